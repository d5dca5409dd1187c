#pragma once
// Yes/no popup over the whole screen: a message, an optional detail text and
// two buttons. Holds no textures of its own, so it may outlive the renderer.
#include <SDL.h>

#include <functional>
#include <string>

namespace ui {

class AssetLoader;
class TextCache;

class Popup {
public:
    static constexpr int kBoxX = 290, kBoxY = 170, kBoxW = 700, kBoxH = 380;
    static constexpr int kButtonY = 452, kButtonW = 220, kButtonH = 68;
    static constexpr int kYesX = 400, kNoX = 660;

    Popup(SDL_Renderer* renderer, AssetLoader* assets, TextCache* textCache);

    // Shows the message; the handler gets true for yes, false for no.
    void show(const std::string& message, std::function<void(bool)> onAnswer, const std::string& detail = "");
    void onTap(int x, int y);
    void confirm();
    void cancel();
    void render();

    bool visible = false;
    std::function<std::string(const std::string&)> textHook;

    SDL_Renderer* renderer = nullptr;
    AssetLoader* assets = nullptr;
    TextCache* textCache = nullptr;
    std::string message;
    std::string detail;
    int focus = 0;  // 0 yes, 1 no

private:
    void answer(bool yes);
    std::string text(const std::string& key) const { return textHook ? textHook(key) : key; }
    std::function<void(bool)> onAnswer_;
};

}  // namespace ui

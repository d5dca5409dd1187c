#pragma once
// Modal list of options with a title; the handler gets the chosen index.
// Holds no textures of its own.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class AssetLoader;
class TextCache;

class ChoiceDialog {
public:
    static constexpr int kBoxX = 340, kBoxW = 600, kRowH = 64, kRowGap = 12;

    ChoiceDialog(SDL_Renderer* renderer, AssetLoader* assets, TextCache* textCache);

    void show(const std::string& title, std::vector<std::string> options, std::function<void(int)> onChoose);
    void onTap(int x, int y);
    void confirm();
    void moveSelection(int step);
    void close();
    void render();

    // Box geometry for the current option count.
    int boxHeight() const;
    int boxTop() const { return (720 - boxHeight()) / 2; }
    int rowTop(int i) const { return boxTop() + 96 + i * (kRowH + kRowGap); }

    bool visible = false;
    std::function<std::string(const std::string&)> textHook;
    SDL_Renderer* renderer = nullptr;
    AssetLoader* assets = nullptr;
    TextCache* textCache = nullptr;
    std::string title;
    std::vector<std::string> options;
    int selected = 0;

private:
    std::string text(const std::string& key) const { return textHook ? textHook(key) : key; }
    std::function<void(int)> onChoose_;
};

}  // namespace ui

#pragma once
// The parking screen: numbered levels from the data files, taps, drags, keys
// and pad over the lot and five panel buttons, and the drawing.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "games/puzzles/parking/parking_controls.h"
#include "games/puzzles/slide_screen.h"

namespace ui {

class NianXingGame : public SlideScreen<parking::Game> {
public:
    struct Layout : SlideLayout {
        // 0 Previous level, 1 Next level, 2 Reset, 3 Rules, 4 Quit.
        SDL_Rect button(int index) const;
    };
    static Layout computeLayout(int w, int h);

    explicit NianXingGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    // For tests and the lab.
    int carAt(int x, int y) const;
    void onTap(int x, int y);
    // The goal vehicle's shown name and its colour.
    std::string goalName() const;
    std::uint32_t goalColor() const;
    // "关" in Chinese after the level number; nothing in English.
    static std::string levelTitle(int level);

private:
    void buildKeys();
    // A vehicle is selected and can move some way.
    bool carCanMove() const;
    void drawBoard(SDL_Renderer* r, TextCache& text, const Layout& l);
    void drawCar(SDL_Renderer* r, TextCache& text, const Layout& l, const parking::Car& car, bool selected);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, const Layout& l);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);
};

}  // namespace ui

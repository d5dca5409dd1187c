#pragma once
// The parking screen: numbered levels from the data files, taps, drags, keys
// and pad over the lot and five panel buttons, and the drawing.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "games/puzzles/parking/parking_controls.h"
#include "minigame/minigame_screen.h"

namespace ui {

class NianXingGame : public MiniGameScreen {
public:
    struct Layout {
        int cell = 0;
        int boardX = 0, boardY = 0, boardW = 0, boardH = 0;
        int panelX = 0, panelY = 0, panelW = 0, panelH = 0;
        SDL_Rect cellRect(int row, int col) const;
        SDL_Rect carRect(int row, int col, int width, int height) const;
        // 0 Previous level, 1 Next level, 2 Reset, 3 Rules, 4 Quit.
        SDL_Rect button(int index) const;
    };
    static Layout computeLayout(int w, int h);

    explicit NianXingGame(const MiniGameContext& context);
    // Its key tables call back into it.
    NianXingGame(const NianXingGame&) = delete;
    NianXingGame& operator=(const NianXingGame&) = delete;

    bool init(std::string* error) override;
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return game_.ui.done; }
    bool won() const override { return game_.ui.won; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // For tests and the lab.
    const parking::Game& game() const { return game_; }
    parking::Game& mutableGame() { return game_; }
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
    void drawPanelButton(SDL_Renderer* r, TextCache& text, int index, const std::string& label, std::uint32_t fill,
                         std::uint32_t textColour, const Layout& l);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    parking::Game game_;
    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable rulesKeys_;
};

}  // namespace ui

#pragma once
// The Huarong road screen: one layout from the data files, taps, keys and pad
// over the board and three panel buttons, and the drawing.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "games/puzzles/huarong/huarong_board.h"
#include "minigame/minigame_screen.h"

namespace ui {

class HuarongRoadGame : public MiniGameScreen {
public:
    // Geometry shared by the drawing and the hit tests.
    struct Layout {
        int cell = 0;
        int boardX = 0, boardY = 0, boardW = 0, boardH = 0;
        int panelX = 0, panelY = 0, panelW = 0, panelH = 0;
        SDL_Rect cellRect(int row, int col) const;
        SDL_Rect pieceRect(const huarong::Piece& piece) const;
        SDL_Rect button(int index) const;  // 0 Reset, 1 Rules, 2 Quit
    };
    static Layout computeLayout(int w, int h);

    explicit HuarongRoadGame(const MiniGameContext& context);
    // Its key tables call back into it.
    HuarongRoadGame(const HuarongRoadGame&) = delete;
    HuarongRoadGame& operator=(const HuarongRoadGame&) = delete;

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
    const huarong::Game& game() const { return game_; }
    huarong::Game& mutableGame() { return game_; }
    void onTap(int x, int y);

private:
    bool loadData(std::string* error);
    void buildKeys();
    // Space/Enter on the focus would select, slide or press something.
    bool focusActs() const;
    void drawPiece(SDL_Renderer* r, TextCache& text, const Layout& l, const huarong::Piece& piece, bool selected);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, const Layout& l);
    void drawPanelButton(SDL_Renderer* r, TextCache& text, int index, const std::string& label, std::uint32_t fill,
                         std::uint32_t textColour, const Layout& l);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    huarong::Game game_;
    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable rulesKeys_;
};

}  // namespace ui

#pragma once
// The Huarong road screen: one layout from the data files, taps, keys and pad
// over the board and three panel buttons, and the drawing.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "games/puzzles/huarong/huarong_board.h"
#include "games/puzzles/slide_screen.h"

namespace ui {

class HuarongRoadGame : public SlideScreen<huarong::Game> {
public:
    // Geometry shared by the drawing and the hit tests.
    struct Layout : SlideLayout {
        SDL_Rect pieceRect(const huarong::Piece& piece) const;
        SDL_Rect button(int index) const;  // 0 Reset, 1 Rules, 2 Quit
    };
    static Layout computeLayout(int w, int h);

    explicit HuarongRoadGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    // For tests and the lab.
    void onTap(int x, int y);

private:
    bool loadData(std::string* error);
    void buildKeys();
    // Space/Enter on the focus would select, slide or press something.
    bool focusActs() const;
    void drawPiece(SDL_Renderer* r, TextCache& text, const Layout& l, const huarong::Piece& piece, bool selected);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, const Layout& l);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);
};

}  // namespace ui

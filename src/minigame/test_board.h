#pragma once
// TestBoard: the framework's own screen, a debug tool dressed as a minigame.
// It draws a square board of 2..19 rows and columns, placed on the lines
// (half a cell of margin) or in the cells, beside a side panel with the
// controls, so a developer can see how a board of any size fits the canvas.
// A tap on the board ends it as a win; the exit button, Back and Start end it
// without one.
#include <SDL.h>

#include <string>

#include "minigame/minigame_screen.h"

namespace ui {

// Board geometry for a canvas of height H (all integer arithmetic).
struct TestBoardLayout {
    int n = 0;       // cells across the square: max(rows, cols), + 1 on lines
    int cell = 0;    // cell size, at least 1
    SDL_Rect board{};  // the square that taps hit
    int margin = 0;  // half a cell on lines, else 0
    int gridX = 0, gridY = 0, gridW = 0, gridH = 0;
};
TestBoardLayout testBoardLayout(int rows, int cols, bool onLine, int height);

class TestBoardGame : public MiniGameScreen {
public:
    explicit TestBoardGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return doneFlag_; }
    bool won() const override { return wonFlag_; }
    // "6x6(lines)", "6x6(cells)".
    std::string debugState() const override;
    const KeyTable* keyTable() const override { return finished_ ? &finishedKeys_ : &keys_; }

    // The action of control 0..3 (rows -, rows +, cols -, cols +) or 4 (the
    // placement toggle); other indices change nothing.
    void applyControl(int index);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int selected() const { return selected_; }
    bool onLine() const { return onLine_; }
    const SDL_Rect& boardRect() const { return boardRect_; }

private:
    void renderPanel(SDL_Renderer* renderer, TextCache& text, int W, int H);
    int controlAt(int x, int y) const;
    void onTap(int x, int y);
    // The control a move would focus: right and left walk the controls,
    // down and up jump a row of the grid.
    int focusAfterMove(int dx, int dy) const;

    MiniGameContext ctx_;
    KeyTable keys_, finishedKeys_;
    int rows_ = 6;
    int cols_ = 6;
    int selected_ = 0;
    bool onLine_ = true;
    SDL_Rect boardRect_{0, 0, 0, 0};
    bool finished_ = false;
    bool wonFlag_ = false;
    bool doneFlag_ = false;
};

}  // namespace ui

#pragma once
// The tangram screen: the silhouette on the board at the left, the seven
// pieces in a tray at the right. Pieces are dragged onto the silhouette and
// snap into slots they fit; a tap turns a piece by 45 degrees; a button
// mirrors the parallelogram.
#include <SDL.h>

#include <string>
#include <vector>

#include "games/puzzles/tangram/tangram_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

void fillPolygon(SDL_Renderer* r, const std::vector<tangram::Point>& points, std::uint32_t colour);
void strokePolygon(SDL_Renderer* r, const std::vector<tangram::Point>& points, std::uint32_t colour, int thickness);
void fillBorderedRoundedRect(SDL_Renderer* r, const SDL_Rect& rect, int radius, std::uint32_t fill,
                             std::uint32_t border, int inset);

class TangramGame : public MiniGameScreen {
public:
    explicit TangramGame(const MiniGameContext& context);
    // Its key tables call back into it.
    TangramGame(const TangramGame&) = delete;
    TangramGame& operator=(const TangramGame&) = delete;

    bool init(std::string* error) override;
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return finished_; }
    bool won() const override { return wonAny_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override { return solved_ ? &solvedKeys_ : &playKeys_; }

    void loadLevel(int n);
    void stepLevel(int delta);
    void flipSelected();
    int pieceAtScreen(int x, int y) const;
    // The layout step every render starts with (public for tests).
    void layout(int w, int h);

    // For tests and the lab.
    const tangram::Board& board() const { return board_; }
    tangram::Board& mutableBoard() { return board_; }
    int level() const { return level_; }
    int puzzleCount() const { return static_cast<int>(puzzles_.size()); }
    bool solved() const { return solved_; }
    bool hintOn() const { return hintOn_; }
    int selected() const { return selected_; }
    int dragSlot() const { return dragSlot_; }
    double scale() const { return scale_; }
    double originX() const { return originX_; }
    double originY() const { return originY_; }
    tangram::Point toCanvas(double x, double y) const { return {originX_ + scale_ * x, originY_ + scale_ * y}; }
    SDL_Rect buttonRect(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    SDL_Rect dialogButton() const { return dialogButtonRect_; }

private:
    void layoutTray();
    void keepInTray(int i);
    tangram::Point toPuzzle(int px, int py) const;
    std::vector<tangram::Point> toScreen(const std::vector<tangram::Point>& outline) const;
    void drawTopBar(SDL_Renderer* r, TextCache& text, int w);
    void drawWinOverlay(SDL_Renderer* r, TextCache& text, int w, int h);
    void goOn();
    void solvedTest();
    void tap(int x, int y);
    void dragStart(int x, int y);
    void dragMove(int x, int y);
    void dragEnd();
    void buildKeys();
    // The selected piece can be mirrored now.
    bool canFlip() const;
    void sound(const char* name) const { playSound(context_, name); }

    MiniGameContext context_;
    std::vector<tangram::Puzzle> puzzles_;
    tangram::Board board_;
    int level_ = 0;
    bool solved_ = false;
    bool finished_ = false;
    bool wonAny_ = false;
    bool hintOn_ = false;
    bool touched_ = false;  // the pieces or the hint changed since the puzzle was laid out
    int selected_ = -1;
    int dragging_ = -1;
    bool dragMoved_ = false;
    int dragSlot_ = -1;
    double dragOffsetX_ = 0;
    double dragOffsetY_ = 0;
    double scale_ = 1.0;
    double originX_ = 0;
    double originY_ = 0;
    int boardHeight_ = 632;
    bool trayLaidOut_ = false;
    // prev, next, flip, retry, hint, exit
    SDL_Rect buttons_[6]{};
    SDL_Rect dialogButtonRect_{500, 363, 280, 60};
    KeyTable playKeys_;
    KeyTable solvedKeys_;
};

}  // namespace ui

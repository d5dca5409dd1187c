/*
 * Declares the state that an input-driven board game keeps between calls: the board, popup flags,
 * drag tracking and the rectangles of its buttons. Input enters through onEvent and drawing
 * through render, while done and won report two separate flags to the caller. Read-only accessors
 * expose the layout and popup state without the drawing or input code.
 */
#pragma once
// The Year5000 screen: the board, a side panel with the era ladder and the
// rules, and the era, win and lose popups. Event-driven: it changes only on
// input.
#include <array>
#include <string>

#include "games/arcade/year5000/year5000_rules.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace ui {

class Year5000Game : public MiniGameScreen {
public:
    explicit Year5000Game(const MiniGameContext& context);
    bool init(std::string* error) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return done_; }
    bool won() const override { return won_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void restart();
    void applyMove(int direction);

    const year5000::Board& board() const { return board_; }
    // Hands out the live board for writing. A change made through it skips applyMove, so the popup
    // and won flags keep their old values.
    year5000::Board& boardForTests() { return board_; }
    bool winPopup() const { return winPopup_; }
    bool losePopup() const { return losePopup_; }
    bool eraPopup() const { return eraPopup_; }
    int selectedEra() const { return selectedEra_; }
    int cellSize() const { return cellSize_; }
    int boardX() const { return boardX_; }
    int boardY() const { return boardY_; }
    const SDL_Rect& restartRect() const { return restartRect_; }
    const SDL_Rect& exitRect() const { return exitRect_; }
    // The index is not checked: i must be 0 to 11, the bounds of eraRects_.
    const SDL_Rect& eraRect(int i) const { return eraRects_[i]; }
    const SDL_Rect& winPrimaryRect() const { return winPrimaryRect_; }
    const SDL_Rect& winRestartRect() const { return winRestartRect_; }
    const SDL_Rect& loseRestartRect() const { return loseRestartRect_; }

private:
    void drawSidePanel(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawStatRow(SDL_Renderer* r, TextCache& text, const char* labelKey, int top, const std::string& value,
                     std::uint32_t colour);
    void drawEraPopup(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawWinPopup(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawLosePopup(SDL_Renderer* r, TextCache& text, int w, int h);
    void handleTap(int x, int y);
    void handleDrag(const input::Event& e);
    void buildKeys();
    bool anyPopup() const { return eraPopup_ || winPopup_ || losePopup_; }
    void play(const char* name) { playSound(context_, name); }

    MiniGameContext context_;
    // Playing, and one table per popup.
    KeyTable playKeys_, eraKeys_, winKeys_, loseKeys_;
    year5000::Board board_;
    CachedLayer boardLayer_;  // the board between moves
    int cellSize_ = 150, boardX_ = 0, boardY_ = 0;
    bool won_ = false, done_ = false;
    bool winPopup_ = false, losePopup_ = false;
    bool dragActive_ = false, dragUsed_ = false;
    int dragStartX_ = 0, dragStartY_ = 0;
    bool eraPopup_ = false;
    int selectedEra_ = 0;
    // Value-initialised to zero width and height, so no rectangle covers a point until it is
    // filled in.
    std::array<SDL_Rect, 12> eraRects_{};
    SDL_Rect restartRect_{890, 520, 160, 54}, exitRect_{1070, 520, 160, 54};
    // The two win buttons span x 360 to 620 and 640 to 880. The lose button below spans 500 to 760
    // at the same height and overlaps both, so a hit means something only together with the popup
    // flag.
    SDL_Rect winPrimaryRect_{360, 300, 260, 58}, winRestartRect_{640, 300, 240, 58};
    SDL_Rect loseRestartRect_{500, 300, 260, 58};
};

}  // namespace ui

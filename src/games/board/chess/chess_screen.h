#pragma once
// Western chess against the computer: the player has white, the computer
// answers with black 550 ms after each move (paced on the turn driver), and
// only checkmating the computer wins. Input, turn flow, status texts and the
// layout that input and drawing share; chess_draw.cpp draws it.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/board/board_screen_kit.h"
#include "games/board/board_screens.h"
#include "games/board/chess/chess.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"
#include "rules/records.h"

namespace ui {

// Geometry for a logical canvas of w x h.
struct ChessLayout {
    int cell = 66;
    int board = 528;
    int panelX = 632;
    int panelW = 584;
    static ChessLayout of(int w, int h);
    SDL_Rect rulesButton() const { return {board + 136, 320, panelW - 64, 50}; }
    SDL_Rect newGameButton() const { return {board + 136, 380, panelW - 64, 50}; }
    static SDL_Rect promotionBox(int w, int h, int i) { return {w / 2 - 211 + 110 * i, h / 2 - 32, 92, 92}; }
    static SDL_Rect rulesPage(int w, int h);
};

class ChessGame : public BoardScreen {
public:
    using Board = chess::Board;
    using Move = chess::Move;

    explicit ChessGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override { return status_; }

    void newGame();
    void selectSquare(int square);
    void tapBoard(int x, int y);
    void confirmCursor();
    void playerMove(const Move& move);
    void afterMove();
    void finishGame(bool forcedDraw);
    // The computer's whole turn.
    void aiMove();

    // State, for tests.
    Board& position() { return position_; }
    const Board& position() const { return position_; }
    int cursor() const { return cursor_; }
    int selected() const { return selected_; }
    const std::vector<Move>& selectedMoves() const { return selectedMoves_; }
    bool over() const { return over_; }
    bool aiPending() const { return aiPending_; }
    bool rulesOpen() const { return rulesOpen_; }
    bool promotionOpen() const { return promotionOpen_; }
    int promotionChoice() const { return promotionChoice_; }
    const std::string& resultText() const { return result_; }
    const std::string& lastMoveText() const { return lastMoveText_; }
    std::uint32_t aiDue() const { return driver_.dueAt(); }
    const core::CountedRng* rng() const { return rng_.get(); }
    // The clock pauses are measured on (SDL's ticks in the program).
    void setClockForTests(FrameClock::Source source);

private:
    TurnDriver<Move>::Rules driverRules();
    void buildKeyTables();
    void tapPlaying(int x, int y);
    bool playerTurn() const { return !over_ && position_.side == chess::kWhite && !aiPending_; }
    // Space selects, moves or drops at the cursor.
    bool cursorActs() const;
    void squareAction(int square);
    void choosePromotion(int choice);
    void cancelPromotion();
    void clearSelection();
    void sound(const char* name) const { playSound(context_, name); }

    void drawBoard(SDL_Renderer* r, TextCache& text, const ChessLayout& l) const;
    void drawPiece(TextCache& text, int cx, int cy, int kind, int side, int size) const;
    void drawSidePanel(SDL_Renderer* r, TextCache& text, const ChessLayout& l) const;
    void drawHintLine(SDL_Renderer* r, TextCache& text, int w, int h) const;
    void drawPromotionDialog(SDL_Renderer* r, TextCache& text, int w, int h) const;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) const;
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h) const;

    MiniGameContext context_;
    std::unique_ptr<core::CountedRng> rng_;
    Board position_;
    int cursor_ = 52;
    int selected_ = -1;
    std::vector<Move> selectedMoves_;
    int lastFrom_ = -1;
    int lastTo_ = -1;
    std::string lastMoveText_;
    bool over_ = false;
    bool aiPending_ = false;
    mutable CachedLayer boardLayer_;  // squares, marks and pieces between moves
    bool promotionOpen_ = false;
    int promotionFrom_ = -1;
    int promotionTo_ = -1;
    int promotionChoice_ = 0;
    std::uint32_t endTicks_ = 0;
    std::string status_;
    std::uint32_t statusColour_ = theme::info;
    std::string result_;
    std::uint32_t resultColour_ = theme::accent;

    FrameClock clock_;
    TurnDriver<Move> driver_;
    KeyTable playKeys_, promotionKeys_, overKeys_, rulesKeys_;
};

}  // namespace ui

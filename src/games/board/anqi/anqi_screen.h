#pragma once
// The dark-chess table: the player against the computer on the 4 x 8 board.
// The player always makes the first flip and so owns the colour it shows;
// the computer answers 380 ms after its turn begins, paced on the turn
// driver. Taps and the keyboard cursor flip, select and move.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/board/anqi/anqi.h"
#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// Board and side-panel geometry for a canvas of w x h.
struct AnqiLayout {
    int cell = 0;
    int y0 = 0;
    int margin = 0;
    int panelX = 0;
    int panelW = 0;

    static AnqiLayout of(int w, int h);
    int centreX(int index) const { return 56 + ((2 * (index % anqi::kColumns) + 1) * cell) / 2; }
    int centreY(int index) const { return y0 + ((2 * (index / anqi::kColumns) + 1) * cell) / 2; }
};

class AnqiGame : public BoardScreen {
public:
    static constexpr std::uint32_t kThinkMs = 380;
    static constexpr int kStartCursor = 27;

    explicit AnqiGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    bool continuous() const override { return thinking_; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override { return status_; }

    void newGame();
    void commitMove(const anqi::Move& move);
    void refreshStatus();
    void finishGame(const anqi::Outcome& outcome);
    void selectPiece(int cell);
    void tapBoard(int x, int y);
    void confirmCursor();

    const anqi::Board& board() const { return board_; }
    anqi::Board& boardForTests() { return board_; }
    int cursor() const { return cursor_; }
    int selected() const { return selected_; }
    const std::vector<anqi::Move>& targets() const { return targets_; }
    // The last move in the player's language; empty before any move.
    std::string lastMoveText() const;
    bool over() const { return over_; }
    bool thinking() const { return thinking_; }
    bool rulesOpen() const { return rulesOpen_; }
    const std::string& resultTitle() const { return resultTitle_; }
    const std::string& resultReason() const { return resultReason_; }
    std::uint32_t resultColour() const { return resultColour_; }
    core::CountedRng& rng() { return rng_; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }

private:
    TurnDriver<anqi::Move>::Rules driverRules();
    void buildKeyTables();
    void tapPlaying(int x, int y);
    // Space changes the board or the selection at the cursor.
    bool cursorActs() const;
    int computerColour() const { return -board_.firstColour; }
    bool playersTurn() const { return board_.firstColour == 0 || board_.sideToMove == board_.firstColour; }
    void clearSelection();
    // The player's action on `cell`, tapped or under the cursor: a target of
    // the selected piece takes the move, a face-down piece flips, an own
    // piece is selected, anything else clears the selection; `loud` plays
    // "illegal" on an enemy piece.
    void actOn(int cell, bool loud);

    void drawBoard(SDL_Renderer* r, TextCache& text, const AnqiLayout& l);
    void drawPiece(SDL_Renderer* r, TextCache& text, int cx, int cy, const anqi::Cell& cell, int size);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, const AnqiLayout& l, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    BoardFace boardFace_;
    CachedLayer boardLayer_;  // board, target dots and pieces between moves
    core::CountedRng rng_;
    anqi::Board board_;
    int cursor_ = kStartCursor;
    int selected_ = -1;
    std::vector<anqi::Move> targets_;
    int markFrom_ = -1;
    int markTo_ = -1;
    std::optional<anqi::MoveRecord> lastMove_;
    bool over_ = false;
    bool thinking_ = false;
    std::string status_;
    std::string resultTitle_;
    std::string resultReason_;
    std::uint32_t resultColour_ = theme::accent;
    FrameClock clock_;
    TurnDriver<anqi::Move> driver_;
    BoardKeyTables keys_;
};

}  // namespace ui

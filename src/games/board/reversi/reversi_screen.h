/*
 * Declares the screen that holds a whole reversi game: board, turn, cursor, timers and the texts
 * of the status line and result. The static rule functions forward to the reversi namespace, while
 * the other public actions change the members directly, so a game can be stepped without input
 * events. init() has to succeed before the first update(), since it seeds rng_ and sets up the
 * opening board.
 */
#pragma once
// The Reversi table: the player's black against the computer's white. White
// answers 500 ms after black's stone on the turn driver; the result shows
// 500 ms after a last white move and leaves by itself 2 s after it shows.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "games/board/board_screen_kit.h"
#include "games/board/reversi/reversi.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

class ReversiGame : public BoardScreen {
public:
    static constexpr int kBoardX = 64;  // the board's top-left corner
    static constexpr int kBoardY = 112;
    static constexpr std::uint32_t kAiDelayMs = 500;
    static constexpr std::uint32_t kEndDelayMs = 500;
    static constexpr std::uint32_t kLeaveAfterMs = 2000;

    explicit ReversiGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    // The rules, as members for the screen and its tests.
    static bool isLegalMove(const reversi::Board& b, int row, int column, int player) {
        return reversi::isLegalMove(b, row, column, player);
    }
    static std::vector<reversi::Move> legalMoves(const reversi::Board& b, int player) {
        return reversi::legalMoves(b, player);
    }
    static void applyMove(reversi::Board& b, int row, int column, int player) {
        reversi::applyMove(b, row, column, player);
    }
    static int evaluate(const reversi::Board& b) { return reversi::evaluate(b); }
    static int minimax(const reversi::Board& b, int depth, bool whiteToMove) {
        return reversi::minimax(b, depth, whiteToMove);
    }
    // Not static like the rules above: it reads board_ and may advance rng_, so the same moves can
    // give another choice on a later call.
    reversi::Move chooseAiMove(const std::vector<reversi::Move>& moves) {
        return reversi::chooseAiMove(board_, moves, &rng_);
    }

    void newGame();
    void placePlayerStone(int row, int column);
    void aiTurn();
    void scheduleEnd();
    void finishGame();
    void updateCounts();
    void snapCursor();
    void tapBoard(int x, int y);
    // The board's cell size for a canvas of w x h.
    static int cellSize(int w, int h);

    const reversi::Board& board() const { return board_; }
    // Changes made through this reference leave blackCount_ and whiteCount_ as they were; call
    // updateCounts() afterwards, or use setBoardForTests(), which does.
    reversi::Board& boardForTests() { return board_; }
    int turn() const { return turn_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool over() const { return over_; }
    bool aiPending() const { return aiPending_; }
    bool endPending() const { return endPending_; }
    bool rulesOpen() const { return rulesOpen_; }
    const std::string& statusText() const { return statusText_; }
    std::uint32_t statusColour() const { return statusColour_; }
    const std::string& resultText() const { return resultText_; }
    const std::string& scoreText() const { return scoreText_; }
    int blackCount() const { return blackCount_; }
    int whiteCount() const { return whiteCount_; }
    core::CountedRng& rng() { return rng_; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    // Replaces the stones and counts alone: turn, cursor, last move and pending flags keep their
    // values.
    void setBoardForTests(const reversi::Board& board) {
        board_ = board;
        updateCounts();
    }

private:
    TurnDriver<reversi::Move>::Rules driverRules();
    void buildKeyTables();
    void tapPlaying(int x, int y);
    void yourTurn();
    void setStatus(const char* key, std::uint32_t colour);

    void drawBoard(SDL_Renderer* r, int c);
    void drawStone(SDL_Renderer* r, int cx, int cy, int radius, int player);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, int c, int w);
    void drawHintLine(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    core::CountedRng rng_;
    // Holds no opening stones until newGame() sets them.
    reversi::Board board_{};
    int turn_ = reversi::kBlack;
    int blackCount_ = 2;
    int whiteCount_ = 2;
    int cursorRow_ = 2;
    int cursorColumn_ = 3;
    // -1 until a stone is placed in the current game.
    int lastRow_ = -1;
    int lastColumn_ = -1;
    bool over_ = false;
    // White's reply is waiting for the driver's timer; set again when black must skip a turn.
    bool aiPending_ = false;
    // The game is decided but the result waits until endDueTicks_.
    bool endPending_ = false;
    std::uint32_t endDueTicks_ = 0;
    // Meaningful once over_ is set; update() adds kLeaveAfterMs to it to know when to leave.
    std::uint32_t finishedTicks_ = 0;
    std::string statusText_;
    std::uint32_t statusColour_ = theme::info;
    std::string resultText_;
    std::string scoreText_;
    std::uint32_t resultColour_ = theme::accent;
    // Has to stay declared before driver_: members are built in declaration order and driver_'s
    // constructor takes clock_.
    FrameClock clock_;
    TurnDriver<reversi::Move> driver_;
    BoardKeyTables keys_;
};

}  // namespace ui

#pragma once
// The animal-chess table: the player's red pieces at the bottom against the
// computer's black ones at the top. The screen decides the turn order, the
// 400 ms pause before the computer answers (paced on the turn driver), what a
// move that breaks the 17-5 or 7-3 rule or repeats a position a third time
// does (its side loses), and how a computer left with only such moves is
// explained. A context seed of 0 becomes a fresh seed once; a seeded game
// searches by its node limit alone, so one seed always gives one game.
// The computer's search runs on a worker thread from the player's move and
// is taken when the pause is over, so no frame waits for it; its result
// does not depend on when the worker runs.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "games/board/board_screen_kit.h"
#include "games/board/doushouqi/doushouqi.h"
#include "games/board/doushouqi/doushouqi_search.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"
#include "rules/records.h"

namespace ui {

class DouShouQiScreen : public BoardScreen {
public:
    explicit DouShouQiScreen(const MiniGameContext& context);
    ~DouShouQiScreen() override;

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    void newGame();
    // The player's action on a cell: select, reselect, drop or move.
    void actAt(int row, int column);
    // Where the cursor may go: the selected piece's targets, else the
    // player's pieces in row-major order.
    std::vector<std::pair<int, int>> cursorTargets() const;
    static std::string pieceName(int rank);
    // The name on a piece's face: the name, or its short form where the
    // language's name is too long for the face.
    static std::string faceName(int rank);
    // The text of a broken rule (17-5, 7-3 or third repetition).
    static std::string banMessage(const doushouqi::RuleEvent& event);

    // State, for tests.
    doushouqi::State& state() { return state_; }
    const doushouqi::State& state() const { return state_; }
    bool selected() const { return selected_; }
    std::pair<int, int> selection() const { return {selRow_, selCol_}; }
    std::pair<int, int> cursor() const { return {cursorRow_, cursorCol_}; }
    bool aiPending() const { return aiPending_; }
    bool aiThinking() const { return aiThinking_ != 0; }
    bool gameOver() const { return gameOver_; }
    bool rulesOpen() const { return rulesOpen_; }
    bool cursorShown() const { return !gameOver_ && aiThinking_ == 0; }
    const std::string& status() const { return status_; }
    const std::string& logLine() const { return logLine_; }
    int resultFocus() const { return resultFocus_; }
    std::uint32_t aiDueAt() const { return driver_.dueAt(); }
    // The clock the pause and the search read (the frame's tick in the
    // program); tests pass a fake one.
    void setClockForTests(FrameClock::Source source);
    // The limits of the computer's search; tests shrink them.
    doushouqi::SearchParams& searchParams() { return params_; }
    void endGameForTests(bool playerWon) { endGame(playerWon); }

private:
    TurnDriver<std::uint32_t>::Rules driverRules();
    void buildKeyTables();
    void tapPlaying(int x, int y);
    void tapResult(int x, int y);
    void playerMove(doushouqi::Move move);
    void aiTurn();
    // Starts the computer's search of the position now on the board.
    void startSearch();
    // Stops a search still running and forgets it.
    void dropSearch();
    // The computer's move, waiting for the search when it has not finished;
    // kNoMove when every legal move is forbidden.
    std::uint32_t computerMove();
    std::string applyComputerMove(std::uint32_t move);
    // The log line and sound of a move `side` made, taking `captured` (0: nothing).
    void logMove(int side, std::uint8_t captured);
    void explainForbidden();
    void endGame(bool playerWon);
    void sound(const char* name) const { playSound(context_, name); }
    void moveCursor(int dx, int dy);

    // The board, its pieces and marks; the cursor is drawn over it.
    void drawBoard(SDL_Renderer* r, TextCache& text) const;
    void drawSidePanel(SDL_Renderer* r, TextCache& text) const;
    void drawHint(SDL_Renderer* r, TextCache& text) const;
    void drawResultDialog(SDL_Renderer* r, TextCache& text, int width, int height) const;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) const;

    static constexpr std::uint32_t kNoMove = 0xFFFFFFFFu;

    MiniGameContext context_;
    core::CountedRng rng_;
    doushouqi::State state_;
    bool selected_ = false;
    int selRow_ = 0, selCol_ = 0;
    int cursorRow_ = 6, cursorCol_ = 0;
    bool hasLastMove_ = false;
    doushouqi::Move lastMove_{};
    int aiThinking_ = 0;
    bool aiPending_ = false;
    bool gameOver_ = false;
    std::string status_;
    std::string logLine_;
    int resultFocus_ = 0;

    FrameClock::Source live_;
    FrameClock clock_;
    TurnDriver<std::uint32_t> driver_;
    doushouqi::SearchParams params_;
    CachedLayer boardLayer_;
    struct SearchJob;
    std::shared_ptr<SearchJob> search_;
    std::thread searchThread_;
    KeyTable playKeys_, resultKeys_, rulesKeys_;
};

std::unique_ptr<MiniGameScreen> makeDouShouQiScreen(const MiniGameContext& context);

}  // namespace ui

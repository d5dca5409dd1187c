#pragma once
// Xiangqi mate puzzles on screen, game id "xiangqi": the player is red;
// black answers from the puzzle's recorded line, then from the game's own
// engine, and from the built-in player whenever the engine is missing, late
// or wrong. The lab walks the whole list and remembers solved puzzles; a
// route plays one puzzle whose length grows with the player's position.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "games/board/xiangqi/xiangqi_board.h"
#include "games/board/xiangqi/xiangqi_engine_client.h"
#include "games/board/xiangqi/xiangqi_entries.h"
#include "games/board/xiangqi/xiangqi_progress.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

class XiangqiGame final : public BoardScreen {
public:
    // Where the screen's lists, progress and engine come from; the program
    // uses the defaults, tests hand in their own.
    struct Hooks {
        std::string dataDir;                    // "" = the data directory
        xiangqi::LabProgress* progress = nullptr;  // null = the lab's own file
        // Null = start the game's engine; a hook answering null plays without one.
        std::function<std::unique_ptr<xiangqi::EngineClient>()> engine;
        FrameClock::Source clock;               // before the first frame
    };

    explicit XiangqiGame(const MiniGameContext& context);
    XiangqiGame(const MiniGameContext& context, Hooks hooks);
    ~XiangqiGame() override;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    // Read by tests.
    const xiangqi::Board& board() const { return board_; }
    const std::vector<xiangqi::PuzzleEntry>& activeList() const { return *active_; }
    int index() const { return index_; }
    bool finished() const { return finished_; }
    bool aiPending() const { return aiPending_; }
    bool searching() const { return searching_; }
    bool hasEngine() const { return engine_ != nullptr; }
    bool rulesOpen() const { return rulesOpen_; }
    bool hasSelection() const { return selection_.file >= 0; }
    int resultFocus() const { return resultFocus_; }
    xiangqi::Square cursor() const { return cursor_; }
    const std::string& statusKey() const { return statusKey_; }
    const std::vector<std::string>& moveTexts() const { return moveTexts_; }
    const xiangqi::RecordCursor& replay() const { return replay_; }
    bool isSolved(const std::string& id);
    void actAt(int file, int rank);
    void moveCursor(int dx, int dy);
    // The result panel of a finished game, the progress file left alone.
    void finishForTests(bool won) {
        finished_ = true;
        won_ = won;
    }

private:
    void buildKeyTables();
    // Black's reply is pending or searched: only leaving and the rules answer.
    bool busy() const { return aiPending_ || searching_; }
    // Space acts on the cursor point: a selection to play or drop, or a red
    // piece under the cursor.
    bool cursorActs() const;
    bool loadPuzzleLists(std::string* error);
    bool loadPuzzleFile(const std::string& name, int kind);
    void startPuzzle();
    void switchPuzzle(int delta);
    void playPlayerMove(xiangqi::Square from, xiangqi::Square to);
    void afterMove();
    bool applyAiMove(xiangqi::Square from, xiangqi::Square to);
    void playBuiltinAi();
    void prepareReply();
    void blackDue();
    void pollEngine();
    void finish(bool won, const std::string& statusKey, const char* sound);
    void markSolved();
    void sound(const char* name);
    void setStatus(const std::string& key, const std::string& suffix = "");
    std::string statusText() const;

    void drawBoard(SDL_Renderer* r);
    void drawPieces(SDL_Renderer* r);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, int width);
    void drawMoveList(SDL_Renderer* r, TextCache& text, int x, int y);
    void drawResultDialog(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width);
    void drawRuleLine(TextCache& text, const std::string& line, int x, int y);
    void onResultTap(int x, int y);
    void onPlayingTap(int x, int y);

    MiniGameContext context_;
    Hooks hooks_;
    FrameClock clock_;
    BoardFace boardFace_;
    CachedLayer boardLayer_;  // board, words, move marks and pieces between moves
    std::mt19937 rng_;
    std::unique_ptr<xiangqi::EngineClient> engine_;
    xiangqi::PuzzleLists lists_;
    const std::vector<xiangqi::PuzzleEntry>* active_ = &lists_.lab;
    xiangqi::Board board_;
    xiangqi::RecordCursor replay_;
    int index_ = 0;
    std::string puzzleName_;
    int aiDepth_ = 2;
    int engineDepth_ = 10;
    xiangqi::Square selection_{-1, -1};
    xiangqi::Square lastFrom_{-1, -1};
    xiangqi::Square lastTo_{-1, -1};
    xiangqi::Square cursor_{4, 0};
    int plies_ = 0;
    bool aiPending_ = false;
    bool searching_ = false;
    // Black's reply, decided at red's move and played when the pause is
    // over: a recorded move, or else the engine's answer when searching_.
    bool recordedReply_ = false;
    xiangqi::Square recordedFrom_{-1, -1};
    xiangqi::Square recordedTo_{-1, -1};
    bool waitForEngine_ = false;
    bool finished_ = false;
    int resultFocus_ = 0;
    std::uint32_t aiDueAt_ = 0;
    std::string pendingSound_;
    std::uint32_t soundDueAt_ = 0;
    std::string statusKey_;     // the status line: a key and what follows it
    std::string statusSuffix_;
    std::vector<std::string> moveTexts_;
    bool inputDebug_ = false;
    KeyTable playKeys_, resultKeys_, rulesKeys_;
};

std::unique_ptr<MiniGameScreen> makeXiangqiGame(const MiniGameContext& context);

}  // namespace ui

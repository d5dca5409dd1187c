#pragma once
// The mancala table: the player (side 0, left column) against the computer
// (side 1, right column). Every board change flies its beans: a sowing bean
// every 150 ms, captures and the final collection straight to the store. The
// computer thinks 1300 ms before each move, on the turn driver.
//
// Layout from the "moreDockLock" block of the minigame views, bean colours
// from minigame/moredocklock_colors.json. OV_INPUT_DEBUG (read at each line)
// prints the turn and focus lines "[mdl-...]" on standard error.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/board/mancala/mancala.h"
#include "games/board/mancala/mancala_layout_view.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"
#include "rules/records.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeMoreDockLockGame(const MiniGameContext& context);

class MoreDockLockGame : public MiniGameScreen {
public:
    enum class Phase { Idle, Sowing, Settling, Capturing, AiWait, Collecting, Ended };

    struct Seed {
        float x = 0.0f;
        float y = 0.0f;
        int colourIndex = 0;
    };

    struct SeedFlight {
        int seed = 0;
        bool toStore = false;
        int side = 0;
        int pit = -1;
        int slot = 0;
        int fromSide = -1;
        int fromPit = -1;
        float fromX = 0, fromY = 0, toX = 0, toY = 0;
        std::uint32_t start = 0;
        std::uint32_t duration = 0;
        bool landed = false;
    };

    explicit MoreDockLockGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    const KeyTable* keyTable() const override;
    bool done() const override { return done_; }
    bool won() const override { return won_; }
    std::string debugState() const override;

    // For tests: the clock the screen paces by, the board and the phase.
    void setClockSource(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    const mancala::Board& board() const { return game_.board; }
    Phase phase() const { return phase_; }
    int turn() const { return game_.turn; }
    int focus() const { return focus_; }
    const std::vector<SeedFlight>& flights() const { return flights_; }
    const MoreDockLockLayout& layout() const { return layout_; }
    const std::vector<std::uint32_t>& palette() const { return palette_; }
    // Starts a move when it is legal now (phase idle or ai-wait, the side to move).
    bool startMove(int side, int pit, std::uint32_t now);
    // How many times the turn has passed since the last restart.
    int turnsPassed() const { return turnsPassed_; }
    // Replaces the board (tests): the phase goes idle with `turn` to move.
    void setBoard(const mancala::Board& board, int turn);
    void finishForTests() { finishGame(); }

private:
    void restart(std::uint32_t now);
    void dealSeedPositions();
    void autoFocus();
    void buildKeyTables();
    void tapPlaying(int x, int y);
    // Where a direction takes the keyboard focus (pits 0-5, restart 6, exit 7).
    int focusAfter(int dx, int dy) const;
    void moveFocus(int dx, int dy);
    void sowFocusedPit(int pit);
    void beginSettling(std::uint32_t now, bool extra);
    void finishSowing(std::uint32_t now);
    void nextTurn(std::uint32_t now, bool extra);
    void startCollecting(std::uint32_t now);
    void finishCollecting(std::uint32_t now);
    void scheduleResult(std::uint32_t now);
    void finishGame();
    void playLandingSounds(std::uint32_t now);
    int computerPit();
    std::uint32_t seedColour(int seed) const;

    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawStore(SDL_Renderer* r, TextCache& text, int side);
    void drawPit(SDL_Renderer* r, TextCache& text, int side, int pit);
    void drawBean(SDL_Renderer* r, float x, float y, std::uint32_t colour) const;
    void drawStatus(SDL_Renderer* r, TextCache& text);
    void drawSidePanel(SDL_Renderer* r, TextCache& text);
    void drawRestartButton(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int width);
    std::string subtitleText() const;
    bool landedBy(const SeedFlight& f) const;
    bool tookOff(const SeedFlight& f) const;

    MiniGameContext context_;
    FrameClock clock_;
    std::unique_ptr<core::CountedRng> rng_;
    std::unique_ptr<TurnDriver<int>> driver_;
    std::uint32_t soundState_ = 0x9e3779b9u;
    std::vector<std::uint32_t> palette_;
    MoreDockLockLayout layout_;
    mancala::Game game_;
    std::vector<Seed> seeds_ = std::vector<Seed>(mancala::kSeeds);
    std::vector<bool> inFlight_ = std::vector<bool>(mancala::kSeeds, false);
    Phase phase_ = Phase::Idle;
    mancala::SowPlan plan_;
    std::vector<SeedFlight> flights_;
    int sowSide_ = 0;
    int sowPit_ = -1;
    int collectSide_ = 0;
    int focus_ = 0;
    int playerScore_ = 0;
    int computerScore_ = 0;
    bool won_ = false;
    bool done_ = false;
    bool finalPending_ = false;
    std::uint32_t finalStart_ = 0;
    std::uint32_t finalAt_ = 0;
    bool collectApplied_ = false;
    std::uint32_t settleAt_ = 0;
    bool extraTurn_ = false;
    std::string resultText_;
    std::uint32_t now_ = 0;
    std::uint32_t phaseEnd_ = 0;
    int turnsPassed_ = 0;
    KeyTable playKeys_, endedKeys_;
};

// The rule lines of the side panel: wrapped to `width`, with a line that
// would start with closing punctuation joined to the line before.
std::vector<std::string> wrapRuleLines(TextCache& cache, const std::string& text, int size, int width);

}  // namespace ui

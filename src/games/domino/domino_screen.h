#pragma once
// The dominoes table: the player (seat 0) against the computer (seat 1) in
// one of four variants, one hand a game. The player picks a tile, then an end
// of the chain and a direction when there is a choice, by tap or by keyboard
// and pad; the computer moves one step per step time on the turn driver.
//
// Switches: OV_DOMINO_AUTO (present: the computer plays seat 0 too, and a
// finished game prints "[domino-auto] ..."), OV_DOMINO_VARIANT (block,
// threes or fives; also over a campaign's variant), OV_DOMINO_STEP_MS (the
// computer's step, read once; 520 ms when absent or not positive) and
// OV_DOMINO_LAYOUT=turn (a fixed three-tile chain with two turns, to look at
// the drawing of corners).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/domino/domino_game.h"
#include "games/domino/domino_layout.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// The computer's step time from the switch's text: its decimal value when
// positive, else 520 ms (also for a missing switch).
std::uint32_t dominoStepMsFrom(const char* text);

class DominoScreen : public MiniGameScreen {
public:
    // One button of the choice row shown while a tile is picked.
    struct Choice {
        enum Kind : std::int32_t { kEnd = 0, kDirection = 1, kBackKind = 2, kCancel = 3 };
        std::int32_t x = 0, y = 0, w = 0, h = 0;
        std::int32_t kind = kEnd;
        std::int32_t end = -1, dx = 0, dy = 0;
        std::int32_t value = 0;  // the end's open pips
    };

    static constexpr int kAutoBudget = 200;

    explicit DominoScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return finished_; }
    bool won() const override { return playerWon_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void newRound();
    std::vector<Choice> choiceButtons() const;
    std::string logText(const domino::LogEntry& entry) const;
    std::string seatName(int seat) const;
    std::string variantName() const;
    std::string plateText(int seat) const;
    std::string statusText() const;
    std::string messageText() const;
    // The result panel's line under the score: how the game was decided.
    std::string resultReason() const;
    // The end (0 head, 1 tail) whose live marker is under the point, or -1.
    int endMarkerAt(int x, int y) const;

    // Player actions (seat 0, its turn, game running).
    void selectTile(int tile);
    void chooseEnd(int end);
    void playMove(int tile, int end, int dx, int dy);
    void drawFromBoneyard();
    void passTurn();
    void cancelSelection();
    void onTap(int x, int y);
    void confirm();
    void moveCursor(int dx, int dy);

    const domino::GameState& state() const { return state_; }
    domino::GameState& stateForTests() { return state_; }
    int selectedTile() const { return selectedTile_; }
    int selectedEnd() const { return selectedEnd_; }
    const std::vector<domino::Move>& selectedMoves() const { return selectedMoves_; }
    int cursor() const { return cursor_; }
    bool keyboardMode() const { return keyboardMode_; }
    bool rulesShown() const { return rulesShown_; }
    bool resultRecorded() const { return resultRecorded_ == 1; }
    int variant() const { return variant_; }
    bool autoPlay() const { return autoPlay_; }
    std::uint32_t stepMs() const { return stepMs_; }
    // When the computer's next step is due, on the screen's clock.
    std::uint32_t nextStepAt() const { return driver_.dueAt(); }
    int movesThisGame() const { return moves_; }
    void setMovesForTests(int moves) { moves_ = moves; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    void setSwitchesForTests(bool autoPlay, std::uint32_t stepMs) {
        autoPlay_ = autoPlay;
        driver_.autoRun.on = autoPlay;
        stepMs_ = stepMs;
    }

private:
    TurnDriver<domino::AiChoice>::Rules driverRules();
    // One computer move for the seat to move: a play, or a draw followed at
    // once by a play or a pass, or a pass. "" when made.
    std::string computerStep(const domino::AiChoice& choice);
    void afterPlay();
    void recordResult();
    void exitGame();
    void buildKeys();
    void onTableTap(int x, int y);
    // The game id whose name the title bar shows: the variant's in a life's
    // challenge, the free game's otherwise.
    std::string gameId() const;
    void clearSelection();
    void activate(const Choice& c);
    bool playersTurn() const { return !state_.over && state_.turn == 0; }
    bool selectedHasEnd(int end) const;
    std::vector<domino::Move> movesAtEnd(int end) const;
    int handIndexAt(int x, int y) const;

    // Drawing (domino_view.cpp).
    void drawOpponent(SDL_Renderer* r, TextCache& text);
    void drawChain(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawActionBar(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    // Play, the result panel and the rules page.
    KeyTable playKeys_, resultKeys_, rulesKeys_;
    core::CountedRng rng_;
    domino::GameState state_;
    int resultRecorded_ = 0;
    int selectedTile_ = -1;
    int selectedEnd_ = -1;
    std::vector<domino::Move> selectedMoves_;
    int cursor_ = -1;
    bool keyboardMode_ = false;
    bool rulesShown_ = false;
    bool finished_ = false;
    bool playerWon_ = false;
    int variant_ = domino::kDraw;
    bool autoPlay_ = false;
    std::uint32_t stepMs_ = 520;
    int moves_ = 0;  // moves of this game, both seats
    int plays_ = 0;  // tiles played in this game
    FrameClock clock_;
    TurnDriver<domino::AiChoice> driver_;
};

// Draws a text (a tile glyph) as large as fits the rectangle, centred on its
// ink. Ink sizes at size 100 are kept per text for the process.
void drawFittedGlyph(SDL_Renderer* r, TextCache& text, const std::string& glyph, int x, int y, int w, int h,
                     std::uint32_t color);

}  // namespace ui

namespace domino {

// The glyph of a face showing a then b (left to right, or top to bottom).
std::string tileGlyph(int a, int b, bool vertical);
// The horizontal tile back.
std::string tileBackGlyph();

}  // namespace domino

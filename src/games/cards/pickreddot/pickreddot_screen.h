#pragma once
// The Pick-red-dot minigame: the player (seat 0) against two computer seats on
// a game of pickreddot_game.h. The player selects a hand card and a sea card
// and captures the pair, or lays the hand card in the sea; after each play
// the turned stock card may capture too, and its seat chooses which. Taps,
// keys and a gamepad move one focus over the hand and the sea (over the
// turned card's partners while it waits). The result panel offers another
// deal or leaving.
//
// Test switches (read by the screen, never by the engine): OV_PRD_SEED (at
// construction), OV_PRD_AUTO, OV_PRD_RULES, OV_PRD_TRACE, OV_PRD_DEMO (turns),
// OV_PRD_PAD_SCRIPT and OV_PRD_AI_ONCE (at init), OV_PRD_AUTO_HOLD (at each
// report).
//
// The layout needs a 1240 x 714 canvas; there is no compact layout.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/cards/fishing/capture_table_screen.h"
#include "games/cards/pickreddot/pickreddot_game.h"

namespace ui {

class PickRedDotScreen : public CaptureTableScreen {
public:
    struct SeaLayout {
        int w = 78;
        int h = 105;
        int columns = 1;
        int rows = 1;
    };

    explicit PickRedDotScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    bool startRound(std::string* error) override;
    void confirmAction() override { confirm(); }
    void secondAction() override { playOrKeep(); }
    void hint() override;
    pickreddot::PlayResult playTraced(int seat, int card, int target);
    pickreddot::FlipResult flipTraced(int seat, int target);
    void aiStep();
    void confirm();
    void playOrKeep();
    void moveFocus(int step);
    void selectByZone(bool select);
    void runDemo(int turns);
    void runPadScript(const std::string& script);

    std::string statusText() const;
    // The line above the key hint about the focus: only while the round is
    // played (the result panel's keys have no such focus).
    std::string focusNote() const;
    static std::string seatStatsText(const pickreddot::Standing& standing);
    std::vector<int> focusableCards() const;

    // Card geometry: the sea's cells for n cells, cell k of n, and the hand
    // card i of n (raised when selected).
    static SeaLayout seaLayout(int cells);
    static SDL_Rect seaCellRect(int index, int cells);
    static SDL_Rect handCardRect(int index, int count, bool selected);

    bool humansTurn() const { return phase_ == 0 && !game_.over && game_.turn == 0; }
    const pickreddot::Game& game() const { return game_; }
    pickreddot::Game& gameForTests() { return game_; }
    int selHand() const { return selHand_; }
    int selSea() const { return selSea_; }
    int focus() const { return focus_; }
    int lastFlipped() const { return lastFlipped_; }
    int turnCount() const { return turnCount_; }
    int flipCount() const { return flipCount_; }
    int assertFails() const { return assertFails_; }
    // Rounds are dealt by this (the engine's newGame from the round's seed,
    // start seat 0, by default); tests make deals fail with it.
    void setDealerForTests(std::function<pickreddot::Game(std::uint32_t seed)> dealer) { dealer_ = std::move(dealer); }

private:
    bool aiToMove() const { return phase_ == 0 && !game_.over && game_.turn != 0; }
    void clampFocus();
    void confirmFlip();
    void syncAfterHumanMove();
    void finishRound();
    void runAutomatic();
    // One computer move for the seat to move, without messages.
    bool silentAiMove();
    void tapBoard(int x, int y) override;
    void moveHorizontal(int dx) override { moveFocus(dx); }
    void moveVertical(int dy) override { selectByZone(dy < 0); }
    bool clearSelection() override;
    bool hasSelection() const override { return selHand_ >= 0 || selSea_ >= 0; }
    std::string humanFlipSuffix(const pickreddot::PlayResult& r) const;
    std::string aiFlipSuffix(int seat, const pickreddot::PlayResult& r) const;
    int handSize(int seat) const;
    bool inSeatZeroHand(int card) const;
    bool inSea(int card) const;
    bool isPendingOption(int card) const;

    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawSea(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawResults(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);

    pickreddot::Game game_;
    int selHand_ = -1;
    int selSea_ = -1;
    int focus_ = -1;
    int lastFlipped_ = -1;
    int lastFlipSeat_ = -1;
    bool trace_ = false;
    int turnCount_ = 0;
    int flipCount_ = 0;
    int assertFails_ = 0;
    bool summaryPrinted_ = false;
    std::function<pickreddot::Game(std::uint32_t seed)> dealer_;
};

}  // namespace ui

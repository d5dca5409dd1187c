#pragma once
// The Fishing minigame: the player (seat 0) against two computer seats on a
// game of fishing_game.h. The player selects one hand card and one table card
// and captures them when their face values make 14, or lays a hand card on
// the table; taps, keys and a gamepad drive a cursor that runs through the
// hand and then the table. The result panel offers another deal or leaving.
//
// Test switches (read by the screen, never by the engine): OV_FISH_SEED (at
// construction, a value above 0 replaces the base seed), OV_FISH_AUTO and
// OV_FISH_RULES and OV_FISH_PAD_SCRIPT (at init), OV_FISH_AUTO_HOLD (at each
// report).
//
// The layout needs a 1240 x 714 canvas; there is no compact layout.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "games/cards/card_table_screen.h"
#include "games/cards/fishing/fishing_game.h"

namespace ui {

class FishingScreen : public CardTableScreen {
public:
    static constexpr int kZoneHand = 0;
    static constexpr int kZoneTable = 1;
    static constexpr std::uint32_t kSeedStep = 7919;

    explicit FishingScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;

    // Deals the next round; false (with the reason in `error`) when the deal
    // failed, leaving the screen as it was.
    bool startRound(std::string* error);
    void aiStep();
    void scheduleAi();
    void collectSelected();
    void playSelected();
    void hint();
    void moveCursor(int direction);
    void runPadScript(const std::string& script);
    // One automatic move for the seat to move (seat 0 included); false when
    // refused or when there is nothing to play.
    bool autoStep();
    void autoFinish();
    void showMessage(const std::string& text, std::uint32_t ms);

    std::string statusText() const;
    std::string selectionTip() const;
    // The seat-stats template filled for one standing (the ranking report).
    static std::string seatStatsText(const fishing::Standing& standing);

    // Card geometry: the hand card i of n (raised when selected) and the table
    // card i of n.
    static SDL_Rect handCardRect(int index, int count, bool selected);
    static SDL_Rect tableCardRect(int index, int count);

    bool humanMayAct() const { return phase_ == 0 && !game_.over && game_.turn == 0; }
    const fishing::Game& game() const { return game_; }
    fishing::Game& gameForTests() { return game_; }
    std::uint32_t baseSeed() const { return seed_; }
    int round() const { return round_; }
    int phase() const { return phase_; }
    int zone() const { return zone_; }
    int handCursor() const { return handCursor_; }
    int tableCursor() const { return tableCursor_; }
    int selectedHand() const { return selectedHand_; }
    int selectedTable() const { return selectedTable_; }
    int endFocus() const { return resultFocus_; }
    std::uint32_t aiDueAt() const { return aiDueAt_; }
    bool autoPlay() const { return autoPlay_; }
    // Pacing and messages read this clock (the runner's ticks by default).
    void setClockForTests(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }
    // Rounds are dealt by this (the engine's newGame from the round's seed,
    // start seat 0, by default); tests make deals fail with it.
    void setDealerForTests(std::function<fishing::Game(std::uint32_t seed)> dealer) { dealer_ = std::move(dealer); }

private:
    std::uint32_t now() const { return clock_ ? clock_() : SDL_GetTicks(); }
    void afterHumanMove();
    void enterEnded();
    void again();
    void verticalMove(int dy);
    void tapBoard(int x, int y);
    void clampCursors();

    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawResults(SDL_Renderer* r, TextCache& text);
    void drawPanel(SDL_Renderer* r, TextCache& text);
    static void drawCursor(SDL_Renderer* r, const SDL_Rect& card);

    std::uint32_t seed_ = 0;
    int round_ = 0;
    fishing::Game game_;
    int phase_ = 0;
    int selectedHand_ = -1;
    int selectedTable_ = -1;
    int handCursor_ = 0;
    int tableCursor_ = 0;
    int zone_ = kZoneHand;
    std::uint32_t aiDueAt_ = 0;
    bool autoPlay_ = false;
    bool autoReported_ = false;
    std::function<std::uint32_t()> clock_;
    std::function<fishing::Game(std::uint32_t seed)> dealer_;
};

}  // namespace ui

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

#include "games/cards/fishing/capture_table_screen.h"
#include "games/cards/fishing/fishing_game.h"

namespace ui {

class FishingScreen : public CaptureTableScreen {
public:
    static constexpr int kZoneHand = 0;
    static constexpr int kZoneTable = 1;

    explicit FishingScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    bool startRound(std::string* error) override;
    void confirmAction() override { collectSelected(); }
    void secondAction() override { playSelected(); }
    void hint() override;
    void aiStep();
    void scheduleAi();
    void collectSelected();
    void playSelected();
    void moveCursor(int direction);
    void runPadScript(const std::string& script);
    // One automatic move for the seat to move (seat 0 included); false when
    // refused or when there is nothing to play.
    bool autoStep();
    void autoFinish();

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
    int zone() const { return zone_; }
    int handCursor() const { return handCursor_; }
    int tableCursor() const { return tableCursor_; }
    int selectedHand() const { return selectedHand_; }
    int selectedTable() const { return selectedTable_; }
    int endFocus() const { return resultFocus_; }
    // Rounds are dealt by this (the engine's newGame from the round's seed,
    // start seat 0, by default); tests make deals fail with it.
    void setDealerForTests(std::function<fishing::Game(std::uint32_t seed)> dealer) { dealer_ = std::move(dealer); }

private:
    void afterHumanMove();
    void enterEnded();
    void tapBoard(int x, int y) override;
    void moveHorizontal(int dx) override { moveCursor(dx); }
    void moveVertical(int dy) override;
    bool clearSelection() override;
    bool hasSelection() const override { return selectedHand_ >= 0 || selectedTable_ >= 0; }
    void clampCursors();

    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawResults(SDL_Renderer* r, TextCache& text);
    static void drawCursor(SDL_Renderer* r, const SDL_Rect& card);

    fishing::Game game_;
    int selectedHand_ = -1;
    int selectedTable_ = -1;
    int handCursor_ = 0;
    int tableCursor_ = 0;
    int zone_ = kZoneHand;
    std::function<fishing::Game(std::uint32_t seed)> dealer_;
};

}  // namespace ui

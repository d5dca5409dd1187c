#pragma once
// The QiWang523 minigame: the player (seat 0) against two computer seats,
// hands of five refilled from the pile, 5/10/K points for every trick taken.
// From the lab's list it is free play with four strength buttons; from a life
// (or a campaign, or with a target in the context) the player must reach a
// target score, and a first round of 35 or more carries into further rounds.
// The rules and the computer seats are the engine's (qiwang523_*.h); this
// screen adds pacing, messages, sounds, drawing and input.
//
// The standard layout needs a 1240 x 714 canvas; a landscape window under 500
// high (at least 320 x 240) gets the compact layout with a top bar.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/qiwang523/qiwang523_game.h"
#include "games/cards/refill_table_screen.h"
#include "games/engine.h"
#include "minigame/minigame_screen.h"

namespace ui {

// Geometry shared by drawing and hit tests; the screen owns its copy.
// The hand cards' size serves the table displays too.
struct QiWang523Layout : cards::TableGeometry {
    int shownStep = 94;  // largest step of a table display
    int backW = 38, backH = 51, backStep = 23;
    // Compact only.
    int sideSlot = 0;
    int aiShownY = 0, meShownY = 0;
    int barY = 0, barGap = 8;
};

// The standard layout: a copy of the shared QiWang523 card-table set.
QiWang523Layout qiWang523StandardLayout();
QiWang523Layout qiWang523CompactLayout(int width, int height);

class QiWang523Screen : public RefillTableScreen<qiwang523::Game, qiwang523::ActionResult, qiwang523::kSeats> {
public:
    explicit QiWang523Screen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    std::string debugState() const override;

    // Round lifecycle.
    void newRound();
    void finishRound();
    void again();
    void afterMove(const qiwang523::ActionResult& result) override;
    void hint() override;
    std::string statusLine() const;

    void applyCompactLayout(int width, int height) override;
    SDL_Rect buttonRect(int slot) const;
    SDL_Rect levelButtonRect(int level) const;
    int handCardX(int index, int count) const { return layout_.handCardX(index, count, layout_.shownStep); }
    bool hitButtons(int x, int y);
    // The card id under the point (topmost first), or -1; moves the cursor.
    int hitHandCard(int x, int y) { return handCardUnder(x, y); }

    const QiWang523Layout& layout() const { return layout_; }
    // Where the status line goes: the side panel, or the compact top bar left
    // of the pile count.
    SDL_Rect statusArea() const;
    int aiTier() const { return aiTier_; }
    int targetScore() const { return targetScore_; }
    int roundStatus() const { return roundStatus_; }
    int roundNumber() const { return roundNumber_; }
    int carriedTotal() const { return carriedTotal_; }
    const std::array<std::vector<int>, 3>& lastPlay() const { return trick_.shown; }
    bool finishing() const { return finishing_; }
    // Ends the deal pause at once (tests and tools).
    void skipDealPause() { dealPauseEnd_ = clock_.now(); }

private:
    std::string topBarRightText() const;
    bool freePlay() const { return targetScore_ == 0; }
    void endDealPause();
    std::vector<int> sortedHandOf(int seat) const override { return qiwang523::sortedHand(game_.seats[seat].hand); }
    std::vector<int> computerPlay(int seat) const override;
    bool holding() const override { return finishing_; }
    bool isCombination(const std::vector<int>& cards) const override;
    const char* refusalKey(const std::string& reason) const override;
    // One step of the automatic run: the end of the deal pause, or a move.
    bool autoStep();
    void chooseLevel(int level);
    void buildKeys();
    void onTap(const input::Event& e) override;
    // A tap on a strength button (free play); true when one took it.
    bool tapLevel(const input::Event& e);

    bool compactLayout() const override { return layout_.compact; }
    bool resultShown() const override { return phase_ == 2; }
    void drawTable(SDL_Renderer* r, TextCache& text) override;
    void drawCompactTable(SDL_Renderer* r, TextCache& text) override;
    void drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool growLeft);
    // align: 0 centred, 1 ending at x (growing left), 2 starting at x.
    void drawLastPlay(SDL_Renderer* r, TextCache& text, int seat, int x, int y, int align);
    void drawHandAndLines(SDL_Renderer* r, TextCache& text);
    const cards::TableGeometry& geometry() const override { return layout_; }
    int handStepLimit() const override { return layout_.shownStep; }
    void drawActionButtons(SDL_Renderer* r, TextCache& text, int labelSize);
    void drawSidePanel(SDL_Renderer* r, TextCache& text) override;
    void drawTopBar(SDL_Renderer* r, TextCache& text) override;
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) override;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) override;

    int targetScore_ = 0;
    int roundTotal_ = 0;
    int roundStatus_ = 0;
    int carriedTotal_ = 0;
    int roundNumber_ = 1;
    int aiTier_ = 2;
    int chosenLevel_ = 2;
    bool finishing_ = false;
    std::uint32_t finishAt_ = 0;
    std::uint32_t dealPauseEnd_ = 0;
    QiWang523Layout layout_;
};

}  // namespace ui

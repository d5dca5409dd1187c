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
#include "games/cards/side_table_screen.h"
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

class QiWang523Screen : public SideTableScreen {
public:
    explicit QiWang523Screen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // Round lifecycle.
    void newRound();
    void finishRound();
    void again();
    // Engine actions: "" when accepted, else the engine's refusal.
    std::string seatPlay(int seat, const std::vector<int>& cards);
    std::string seatPass(int seat);
    void applyResult(const qiwang523::ActionResult& result);
    // The player's actions; each checks phase and turn.
    void humanPlay() override;
    void humanPass() override;
    void hint() override;
    std::string statusLine() const;

    void applyCompactLayout(int width, int height) override;
    SDL_Rect buttonRect(int slot) const;
    SDL_Rect levelButtonRect(int level) const;
    int handCardX(int index, int count) const;
    bool hitButtons(int x, int y);
    // The card id under the point (topmost first), or -1; moves the cursor.
    int hitHandCard(int x, int y);

    const qiwang523::Game& game() const { return game_; }
    qiwang523::Game& gameForTests() { return game_; }
    const QiWang523Layout& layout() const { return layout_; }
    // Where the status line goes: the side panel, or the compact top bar left
    // of the pile count.
    SDL_Rect statusArea() const;
    int phase() const { return phase_; }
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
    bool myTurn() const { return phase_ == 1 && game_.turn == 0 && !game_.over; }
    bool following() const { return game_.current.type != qiwang523::None; }
    std::uint32_t aiDelay() const { return driver_.autoRun.on ? 240u : 800u; }
    void endDealPause();
    TurnDriver<std::vector<int>>::Rules turnRules();
    // One step of the automatic run: the end of the deal pause, or a move.
    bool autoStep();
    void chooseLevel(int level);
    void buildKeys();
    void onTap(const input::Event& e);
    // A tap on a strength button (free play); true when one took it.
    bool tapLevel(const input::Event& e);
    cards::HandRow handRow() const;

    bool compactLayout() const override { return layout_.compact; }
    bool resultShown() const override { return phase_ == 2; }
    void drawTable(SDL_Renderer* r, TextCache& text) override;
    void drawCompactTable(SDL_Renderer* r, TextCache& text) override;
    void drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool growLeft);
    // align: 0 centred, 1 ending at x (growing left), 2 starting at x.
    void drawLastPlay(SDL_Renderer* r, TextCache& text, int seat, int x, int y, int align);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawActionButtons(SDL_Renderer* r, TextCache& text, int labelSize);
    void drawSidePanel(SDL_Renderer* r, TextCache& text) override;
    void drawTopBar(SDL_Renderer* r, TextCache& text) override;
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) override;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) override;

    qiwang523::Game game_;
    int targetScore_ = 0;
    int roundTotal_ = 0;
    int roundStatus_ = 0;
    int carriedTotal_ = 0;
    int roundNumber_ = 1;
    int aiTier_ = 2;
    int chosenLevel_ = 2;
    int phase_ = 1;  // 0 deal pause, 1 play, 2 round over
    TrickDisplay<3> trick_;
    bool finishing_ = false;
    std::uint32_t finishAt_ = 0;
    std::uint32_t dealPauseEnd_ = 0;
    QiWang523Layout layout_;
    // Every deal after the first is dealt from the match seed's next round.
    RoundSeeds seeds_{&games::roundSeed};
    // Moves are card lists; an empty one passes.
    TurnDriver<std::vector<int>> driver_;
    KeyTable playKeys_;
    KeyTable resultKeys_;
};

}  // namespace ui

#pragma once
// The DouDiZhu minigame: the player (seat 0) against two computer seats, one
// bidding pass for the landlord role, then the landlord against the two
// farmers; a result panel after each game offers another or leaving. The
// rules and the computer player are the engine's (doudizhu_game.h); this
// screen adds pacing, messages, sounds, drawing and input.
//
// The wide layout needs a 1240 x 714 canvas; a landscape window under 500
// high (at least 320 x 240) gets the compact layout with a top bar.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/doudizhu/doudizhu_game.h"
#include "games/cards/side_table_screen.h"
#include "minigame/minigame_screen.h"

namespace ui {

// Geometry shared by the drawing and the hit tests. Each screen owns its set.
struct DouDiZhuLayout : cards::TableGeometry {
    int topBarHeight = 0;
    int shownW = 58, shownH = 78, shownStep = 26;  // cards of the current trick
    int smallW = 38, smallH = 51, backStep = 23;   // face-down cards
    int buttonRowY = 0, buttonGap = 0;
    int seatColumnW = 0, seatShownY = 0, playerShownY = 0;
};

// The wide layout, derived from the shared card-table layout values.
DouDiZhuLayout douDiZhuWideLayout();
// The compact layout for a small landscape window.
DouDiZhuLayout douDiZhuCompactLayout(int width, int height);

class DouDiZhuScreen : public SideTableScreen {
public:
    explicit DouDiZhuScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    std::string debugState() const override;

    // Actions (input and update use them; each checks its phase and turn).
    void deal();
    void acceptBid();
    void declineBid();
    void aiBid();
    void setLandlord(int seat);
    // "" when passed or played, else the engine's refusal.
    std::string passTurn(int seat);
    std::string playCards(int seat, const std::vector<int>& cards);
    void humanPlay() override;
    void humanPass() override;
    void hint() override;

    std::string statusText() const;
    void applyCompactLayout(int width, int height) override;
    SDL_Rect buttonRect(int index) const;
    int handCardX(int index, int count) const { return layout_.handCardX(index, count, layout_.cardW + 4); }
    bool tapButtons(int x, int y);
    // The topmost hand card under the point; moves the cursor to it.
    bool handCardHit(int x, int y, int& cardId);

    const doudizhu::Game& game() const { return game_; }
    doudizhu::Game& gameForTests() { return game_; }
    const DouDiZhuLayout& layout() const { return layout_; }
    // Where the status line goes: the side panel, or the compact top bar.
    SDL_Rect statusArea() const;

private:
    // A message for the usual time.
    void say(const std::string& text);
    void afterMove();  // timers and cursor once the turn moved on
    TurnDriver<std::vector<int>>::Rules turnRules();
    // One step of the automatic run: a bid, or a move of the seat on turn.
    bool autoStep();

    bool compactLayout() const override { return layout_.compact; }
    bool resultShown() const override { return game_.phase == doudizhu::Over; }
    void drawTable(SDL_Renderer* r, TextCache& text) override;
    void drawCompactTable(SDL_Renderer* r, TextCache& text) override;
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawShownCards(SDL_Renderer* r, TextCache& text, int seat, int x, int y);
    void drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned);
    void drawButtons(SDL_Renderer* r, TextCache& text, int labelSize);
    void drawSidePanel(SDL_Renderer* r, TextCache& text) override;
    void drawTopBar(SDL_Renderer* r, TextCache& text) override;
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) override;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) override;
    void buildKeys();
    void onTap(const input::Event& e);

    doudizhu::Game game_;
    DouDiZhuLayout layout_;
    // Moves are card lists; an empty one passes.
    TurnDriver<std::vector<int>> driver_;
};

}  // namespace ui

#pragma once
// The 510K screen: the player (seat 0, bottom) against two computer seats
// (seat 1 right, seat 2 left) over a match of rounds to the target score.
// It turns taps, keys and pad buttons into engine moves, paces the computer
// seats 700 ms apart, and shows the round-end and match-result panels.
// Switches: OV_5TK_AUTO plays a whole match inside one update (the player's
// seat by the hint) and prints "[510k-auto] ..." at its end; OV_5TK_AUTO_STEPS
// caps the moves of that run (0 or less: 4000); OV_5TK_RULES opens on the
// rules page.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/fivetenk/fivetenk_game.h"
#include "games/cards/side_table_screen.h"
#include "minigame/minigame_screen.h"

namespace ui {

// The screen's geometry in logical units: the full layout beside a side
// panel on the 1280x720 canvas, or the compact layout (top bar, table, hand,
// one button row) for low landscape windows. The hand's top is handTop, the
// key help starts at messageTop.
struct FiveTenKLayout : cards::TableGeometry {
    int barH = 0;
    int playedW = 90, playedH = 120, playedStep = 94;
    int backW = 38, backH = 51, backStep = 23;
    int fanW = 0;
    int opponentPlayedInset = 60, opponentPlayedY = 208, ownPlayedY = 340;
};

// The full layout: the shared card-table values copied into a record of
// this screen's own (the shared set is never written).
FiveTenKLayout fiveTenKFullLayout();
// The compact layout for a width x height window (at least 320 x 240 is
// assumed). On the lowest windows the cards shrink so that the button row
// stays on the canvas.
FiveTenKLayout fiveTenKCompactLayout(int width, int height);
// Button 0 play, 1 pass, 2 hint, 3 rules, 4 quit.
SDL_Rect fiveTenKButtonRect(const FiveTenKLayout& layout, int index);
// Step between hand cards for a hand of n cards (0 for one card or none).
int fiveTenKHandStep(const FiveTenKLayout& layout, int n);
// Left edge of hand card i of n, the hand centred in the table.
int fiveTenKHandCardX(const FiveTenKLayout& layout, int i, int n);

// The round-end and match-result panel on a width x height canvas: 660 x 380
// centred, its buttons in a row 106 below the centre, whenever that fits;
// on smaller compact canvases a panel shrunk into the canvas with its rows
// stacked from the top and its buttons kept inside it.
struct FiveTenKPanelLayout {
    bool fitted = false;  // the shrunk panel
    SDL_Rect panel{};
    int titleY = 0;  // the heading; the match result's title sits 4 lower
    int lineY = 0;   // the score or target line; the match result's 4 lower
    int rowsY = 0;   // the first score row; the match result's 4 lower
    int rowStep = 34;
    SDL_Rect left{};   // next round / finish
    SDL_Rect right{};  // quit
};
FiveTenKPanelLayout fiveTenKPanelLayout(int width, int height);

class FiveTenKScreen : public SideTableScreen {
public:
    explicit FiveTenKScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    std::string debugState() const override;
    void applyCompactLayout(int width, int height) override;

    // The player's actions; each checks the phase and the turn.
    void humanPlay() override;
    void humanPass() override;
    void hint() override;

    // Read access for tests and the lab.
    const fivetenk::Game& game() const { return game_; }
    fivetenk::Game& gameForTests() { return game_; }
    const FiveTenKLayout& layout() const { return layout_; }
    int phase() const { return phase_; }
    int focus() const { return cursor_; }
    int aiTier() const { return aiTier_; }
    std::uint32_t seed() const { return seed_; }
    bool autoPlay() const { return driver_.autoRun.on; }
    // Where the status line goes: the side panel between title and divider,
    // or the compact bar right of the title.
    SDL_Rect statusArea() const;

private:
    TurnDriver<std::vector<int>>::Rules turnRules();
    void startMatch();
    void startNextRound();
    std::string roundOpeningText() const;
    // "" when passed or played, else the engine's refusal. A refused pass
    // plays the seat's lowest single instead.
    std::string seatPass(int seat);
    std::string seatPlay(int seat, const std::vector<int>& cards);
    void afterMove(const fivetenk::MoveResult& result);
    void showMessage(const std::string& text);
    void scheduleComputer();
    void primaryPanelAction();

    bool compactLayout() const override { return layout_.compact; }
    // The round's end, or the match's.
    bool resultShown() const override { return phase_ != 0; }
    // One table drawing serves both layouts.
    void drawTable(SDL_Renderer* r, TextCache& text) override;
    void drawCompactTable(SDL_Renderer* r, TextCache& text) override { drawTable(r, text); }
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawSidePanel(SDL_Renderer* r, TextCache& text) override;
    void drawTopBar(SDL_Renderer* r, TextCache& text) override;
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) override;
    void drawActionButtons(SDL_Renderer* r, TextCache& text, int labelSize);
    void drawPlayedCards(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned);
    void drawOpponent(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned);
    void drawPanelFrame(SDL_Renderer* r, const FiveTenKPanelLayout& p, int width, int height);
    void drawPanelButtons(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p, const std::string& left);
    void drawPanelLine(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p, const std::string& s, int y,
                       std::uint32_t colour, int size);
    void drawRoundEnd(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawMatchResult(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawScoreRows(SDL_Renderer* r, TextCache& text, const FiveTenKPanelLayout& p, int top);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) override;
    std::string placeLabel(int place) const;
    std::string scoreRowText(int seat) const;
    std::string opponentInfoText(int seat) const;
    std::string statusText() const;

    std::uint32_t seed_ = 0;
    fivetenk::Game game_;
    FiveTenKLayout layout_;
    int phase_ = 0;  // 0 playing, 1 round over, 2 match over
    TrickDisplay<fivetenk::kSeats> trick_;
    int targetScore_ = fivetenk::kDefaultTarget;
    int aiTier_ = 2;
    // Moves are card lists; an empty one passes.
    TurnDriver<std::vector<int>> driver_;
    void buildKeys();
    void onTableTap(const input::Event& e);
    void onPanelTap(const input::Event& e);
};

}  // namespace ui

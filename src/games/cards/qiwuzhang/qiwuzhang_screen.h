#pragma once
// The QiWuZhang minigame: the player (seat 0) against the computer (seat 1),
// hands of five refilled from the pile, collecting every card of the tricks
// they take. A round opens by showing both lowest cards, then play runs until
// a hand is played out with the pile gone; the result panel offers another
// round or leaving. The rules and the computer are the engine's
// (qiwuzhang_game.h); this screen adds pacing, messages, drawing and input.
//
// The table layout needs a 1240 x 714 canvas; a landscape window under 500
// high (at least 320 x 240) gets the compact layout with a top bar.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/qiwuzhang/qiwuzhang_game.h"
#include "games/cards/refill_table_screen.h"
#include "games/engine.h"
#include "minigame/minigame_screen.h"

namespace ui {

// Geometry shared by drawing and hit tests; the screen owns its copy.
// The hand cards' size serves the played cards too.
struct QiWuZhangLayout : cards::TableGeometry {
    int width = 1280, height = 720;
    int centreX = 439;
    int playStep = 94;
    int aiPlayTop = 162, mePlayTop = 362;
    int backW = 38, backH = 51, backStep = 23, backTop = 56;
    int barY = 0, barGap = 8;  // compact button row
};

// The table layout: a copy of the shared QiWuZhang card-table set.
QiWuZhangLayout qiWuZhangTableLayout();
QiWuZhangLayout qiWuZhangCompactLayout(int width, int height);

class QiWuZhangScreen : public RefillTableScreen<qiwuzhang::Game, qiwuzhang::ActionResult, qiwuzhang::kSeats> {
public:
    explicit QiWuZhangScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    std::string debugState() const override;

    void startRound();
    void hint() override;
    void afterMove(const qiwuzhang::ActionResult& result) override;
    std::string seatLabel(int seat) const;
    std::string statusText() const;

    void applyCompactLayout(int width, int height) override;
    SDL_Rect buttonRect(int index) const;
    int handCardX(int index, int count) const { return layout_.handCardX(index, count, layout_.playStep); }
    // The card id under the point (topmost first), or -1; moves the cursor.
    int handCardAt(int x, int y) { return handCardUnder(x, y); }

    const QiWuZhangLayout& layout() const { return layout_; }
    // Where the status line goes: the side panel, or the compact top bar
    // left of the pile count.
    SDL_Rect statusArea() const;
    const std::array<std::vector<int>, 2>& lastPlayed() const { return trick_.shown; }
    // Ends the reveal at once (tests and tools).
    void skipReveal() { revealEndsAt_ = clock_.now(); }

private:
    std::string pileCountText() const;
    void startPlay(std::uint32_t delay);
    std::vector<int> sortedHandOf(int seat) const override { return qiwuzhang::sortedHand(game_.seats[seat]); }
    std::vector<int> sortedMine() const { return sortedHandOf(0); }
    std::vector<int> computerPlay(int seat) const override { return qiwuzhang::aiChoosePlay(game_, seat); }
    bool isCombination(const std::vector<int>& cards) const override;
    const char* refusalKey(const std::string& reason) const override;

    bool compactLayout() const override { return layout_.compact; }
    bool resultShown() const override { return phase_ == 2; }
    void drawTable(SDL_Renderer* r, TextCache& text) override;
    void drawCompactTable(SDL_Renderer* r, TextCache& text) override;
    void drawOpponent(SDL_Renderer* r, TextCache& text);
    void drawCompactOpponent(SDL_Renderer* r, TextCache& text);
    void drawReveal(SDL_Renderer* r, TextCache& text);
    void drawSeatPlay(SDL_Renderer* r, TextCache& text, int seat, int centreX, int top, int labelSize);
    void drawHandAndLines(SDL_Renderer* r, TextCache& text);
    const cards::TableGeometry& geometry() const override { return layout_; }
    int handStepLimit() const override { return layout_.playStep; }
    void drawCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h, bool faceDown,
                  bool outline);
    void drawButtons(SDL_Renderer* r, TextCache& text, int labelSize);
    void drawSidePanel(SDL_Renderer* r, TextCache& text) override;
    void drawTopBar(SDL_Renderer* r, TextCache& text) override;
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) override;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) override;

    std::uint32_t revealEndsAt_ = 0;
    QiWuZhangLayout layout_;
    void buildKeys();
    void onTap(const input::Event& e) override;
};

}  // namespace ui

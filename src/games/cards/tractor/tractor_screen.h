#pragma once
// The tractor minigame screens: "tractor" (two decks) and "shengji" (one
// deck), one deal at a time of the four-seat trump game, the player at seat 0
// and three computer seats. The engine decides; the screen paces the drawing,
// declarations and plays, holds finished tricks, shows the result and carries
// the dealer and the teams' levels into the next deal. The factory builds
// them through makeTractorScreen and makeShengjiScreen (card_screens.h).
//
// Files: tractor_screen.cpp the flow and input, tractor_screen_layout.cpp the
// geometry and texts, tractor_draw.cpp the drawing. The geometry is one
// TractorLayout, recomputed from the window size, the player's hand and the
// phase for every frame and before input is hit-tested.
//
// Switches: OV_TRACTOR_AUTO plays the deal inside the first update and prints
// "[tractor-auto] ..." (with OV_TRACTOR_AUTO_PACED at the computer's pace
// instead; OV_TRACTOR_LAYOUT prints the layouts, OV_TRACTOR_SHOT_DIR writes
// pictures of its stages); OV_TRACTOR_PLAY starts at the player's first turn;
// OV_TRACTOR_RULES opens on the rules page; OV_TRACTOR_HOLD_LOG logs trick
// holds.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_screens.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/tractor/tractor_state.h"
#include "games/engine.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// The table's geometry. The kit's fields hold the table (tableX..tableH), the
// hand cards (cardW, cardH; lift is the room above the first row, a selected
// card rises by half of it), the hand's top (handTop) and the button row
// (buttonTop, buttonH); there is never a side panel.
struct TractorLayout : cards::TableGeometry {
    bool landscape = true;
    int width = 1280;
    int height = 720;
    int topBarHeight = 30;
    int infoBarHeight = 28;
    int handRowGap = 4;
    int handColumnGap = 4;
    int handPerRow = 13;  // portrait: 7; landscape works it out when drawing
    int handRows = 2;
    int tableCardWidth = 40;
    int tableCardHeight = 54;
    int labelSize = 14;
    SDL_Rect playRect{0, 0, 0, 0};
    SDL_Rect declarePanelRect{0, 0, 0, 0};
    std::array<SDL_Rect, 4> seatRects{};

    SDL_Rect tableRect() const { return SDL_Rect{tableX, tableY, tableW, tableH}; }
    // The table's status line: along the table's top edge, inside it.
    SDL_Rect statusArea() const {
        return SDL_Rect{tableX + 12, tableY + 4, std::max(1, tableW - 24), std::max(labelSize + 2, 13) * 3 / 2 + 2};
    }
};

struct TractorActionButton {
    std::string label;  // translated
    int id = 0;         // 1 pass, 2 bury, 3 play, 4 hint, 5 twos-trump switch, 6 rules, 7 exit
    bool disabled = false;
};

class TractorScreen final : public CardTableScreen {
public:
    // `decks` 1 plays shengji with the twos as fixed trumps, 2 plays tractor.
    TractorScreen(const MiniGameContext& context, int decks);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // For tests and tools: the deal, the geometry of a canvas, the buttons.
    const tractor::RoundState& game() const { return round_; }
    tractor::RoundState& gameForTests() { return round_; }
    TractorLayout layout(int width, int height) const;
    std::vector<TractorActionButton> actionButtons() const;
    // 0 the result panel, 1 its next-round button, 2 its leave button.
    SDL_Rect resultRect(int which) const;
    const std::set<int>& selection() const { return selected_; }
    int cursor() const { return cursor_; }
    bool holding() const { return holding_; }
    bool resultShown() const { return resultShown_; }
    std::array<int, 2> teamLevels() const { return teamLevel_; }
    bool fixedTrumpTwo() const { return fixedTrumpTwo_; }
    int aiTier() const { return aiTier_; }
    std::uint32_t nextActionAt() const { return driver_.dueAt(); }
    // Where the last frame put the table's status line, the message band
    // (all 0 without a message) and the player's declaration buttons.
    SDL_Rect tableStatusRect() const;
    SDL_Rect messageBandRect() const { return band_.rect; }
    // The result panel's line on the deal's grade.
    std::string resultGradeLine() const;
    std::vector<SDL_Rect> shownDeclareButtons() const { return declareButtonRects(playerDeclareOptions()); }
    // The announcement of a declaration ("Left · counters: ♣2 pair").
    std::string declarationMessage(const tractor::Declaration& d) const;

private:
    struct SelectionCheck {
        bool ok = false;
        std::string text;
    };

    // --- flow (tractor_screen.cpp) ---
    TurnDriver<std::vector<int>>::Rules turnRules();
    std::string applyPlay(int seat, const std::vector<int>& cards);
    std::string seatStuck(int seat, const std::string& reason);
    void startRound();
    void nextRound();
    void leaveMatch();
    void roundFinished();
    void afterPlay();
    void computerPlay(int seat);
    void stall();
    void finishDealing();
    void buryForComputer();
    bool offerDeclare();
    int bestDeclareStrength() const;
    void updateHold(std::uint32_t now);
    void updateDrawing(std::uint32_t now);
    void skipToPlayerTurn();
    void drawAllWithComputerDeclarations();
    // Plays the computer seats at once, quietly, while `more` holds; a seat
    // whose moves are refused ends the run with the "stalled" line.
    void playQuietly(int limit, const std::function<bool()>& more, const std::function<void()>& afterEach);
    void autoPlayInstant();
    void printLayouts() const;
    void writeLayoutShots(const std::string& stage);
    void renderShot(const std::string& dir, const std::string& file, int w, int h);
    bool matchResultCounts() const { return !requestMode_ && round_.hasResult && round_.result.matchOver; }

    // --- player actions (tractor_screen.cpp) ---
    bool tapHand(int x, int y);
    bool tapAction(int x, int y);
    bool tapDeclareOption(int x, int y);
    void runAction(int id);
    void declareOption(const tractor::Declaration& option);
    void skipDeclare();
    void hint();
    void confirmKitty();
    void playSelected();
    void toggleSelected(int id) {
        if (!selected_.erase(id)) selected_.insert(id);
    }

    // --- geometry and texts (tractor_screen_layout.cpp) ---
    SelectionCheck checkSelection() const;
    std::vector<tractor::Declaration> playerDeclareOptions() const;
    std::vector<SDL_Rect> declareButtonRects(const std::vector<tractor::Declaration>& options) const;
    // The status line's place before the message band is considered.
    SDL_Rect statusRectBesideControls() const;
    // The hand's cards as drawn: index i of the sorted hand at rects[i]; a
    // selected card is drawn raised.
    std::vector<SDL_Rect> handCardRects(const std::vector<int>& hand) const;
    std::vector<SDL_Rect> actionButtonRects(int count) const;
    std::vector<int> sortedPlayerHand() const;
    static int estimateLabelWidth(const std::string& text, int size);
    static std::string declareErrorText(const std::string& reason);
    std::string titleText() const;
    std::string seatName(int seat) const;
    std::string seatLabel(int seat) const;
    std::string tableStatusText() const;
    std::string declarationKindText(const tractor::Declaration& d) const;
    std::string declarationTrumpText(const tractor::Declaration& d) const;
    std::string declareOptionLabel(const tractor::Declaration& d) const;
    static std::string playTypeName(int kind);

    // --- drawing (tractor_draw.cpp) ---
    // The message as the band draws it: its box and its fitted lines.
    struct MessageBand {
        SDL_Rect rect{0, 0, 0, 0};
        FittedText fit;
    };
    MessageBand messageBand(TextCache& text) const;
    void drawTopBar(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawStatusBand(SDL_Renderer* r, TextCache& text);
    void drawDeclarePanel(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawActionButtons(SDL_Renderer* r, TextCache& text);
    void drawTableCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h);
    void drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat);
    void drawSeatLabel(TextCache& text, int seat, int x, int y, bool alignRight, bool highlight, int maxW);
    void drawResultPanel(SDL_Renderer* r, TextCache& text);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height);

    tractor::RoundState round_;
    TractorLayout layout_;
    // The frame's message band, laid out before the table so that the status
    // line can keep clear of it.
    MessageBand band_;
    bool requestMode_ = false;
    int requestLevel_ = 0;
    int deckCount_ = 2;
    bool fixedTrumpTwo_ = false;
    std::array<int, 2> teamLevel_{0, 0};
    bool matchOver_ = false;
    bool dealerKnown_ = false;
    int dealerSeat_ = 0;
    int aiTier_ = 2;
    std::set<int> selected_;
    int cursor_ = 0;
    std::uint32_t nextDrawAt_ = 0;
    std::vector<tractor::TrickPlay> heldTrick_;
    int heldWinner_ = -1;
    int heldTrickNo_ = -1;
    std::uint32_t holdUntil_ = 0;
    bool holding_ = false;
    std::uint32_t aiDeclareAt_ = 0;
    bool aiDeclarePending_ = false;
    int aiDeclareSeat_ = -1;
    std::vector<int> aiDeclareCards_;
    bool declarePrompt_ = false;
    int declinedStrength_ = 0;
    bool resultShown_ = false;
    bool resultSoundPlayed_ = false;
    bool autoPaced_ = false;
    std::uint32_t autoKittyAt_ = 0;
    bool autoStarted_ = false;
    // Plays made at once (the automatic run, the skip to the player's turn)
    // neither sound nor show.
    bool quiet_ = false;
    int quietStallSeat_ = -1;
    std::string quietStallReason_;
    // Every deal after the first is dealt from the match seed's next round.
    RoundSeeds seeds_{&games::roundSeed};
    bool stalled_ = false;  // the deal was ended because no play was accepted
    // Moves are card lists.
    TurnDriver<std::vector<int>> driver_;
    void buildKeys();
    void onTap(const input::Event& e);
    KeyTable playKeys_;
    KeyTable resultKeys_;
};

}  // namespace ui

#pragma once
// Contract bridge at the table: the player sits South (seat 0) with the
// computer partner North (seat 2) against West (1) and East (3). The auction
// through the bidding box, declarer play with North as dummy when South
// declares (the computer plays every hand otherwise), a completed trick kept
// on the table, then each deal's score and the match totals. The computer
// seats are paced on the frame clock; OV_BRIDGE_AUTOPLAY lets the computer
// call for South too and OV_BRIDGE_TURBO_STEPS makes it act every frame
// (up to that many actions of a deal when positive, without limit below 0).
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/cards/bridge/bridge_game.h"
#include "games/cards/card_table_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// A computer seat's call or card.
struct BridgeMove {
    bool call = true;
    bridge::Bid bid;
    int card = -1;
};

// Card sizes of a window width.
struct BridgeCardSizes {
    int cardW = 0, cardH = 0, trickW = 0, trickH = 0, smallW = 0, smallH = 0, gap = 4, rowTop = 0;
};
BridgeCardSizes bridgeCardSizes(int width);
// The text of a call: the translated pass, "X", "XX" or level and strain.
std::string bridgeCallText(int type, int level, int strain);
// The bidding box's entry (pass, double, redouble, then the 35 bids) one step
// across (dx) or along (dy) the box as it is drawn, kept inside it.
int bidBoxStep(int index, int dx, int dy);

class BridgeScreen : public CardTableScreen {
public:
    struct BidButton {
        SDL_Rect rect{};
        bridge::Bid bid;
        bool enabled = false;
        std::string label;
    };

    explicit BridgeScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    bool won() const override { return dealWon_; }
    std::string debugState() const override { return ""; }

    void startMatch();
    void nextDeal();
    void humanCall(const bridge::Bid& bid);
    void humanPlay(int row, int index);

    // The bidding box: pass, double, redouble, then the 35 bids.
    std::vector<BidButton> bidBox() const;
    bool humanMayCall() const;
    bool humanPlays() const;
    // The x of South's card i of n.
    int handCardX(int i, int n) const;
    // How many auction chips fit the strip, measured with the text cache.
    int chipsShown(TextCache& text) const;
    std::string seatName(int seat) const;
    // "N-S 120 · E-W 0": the match totals.
    std::string totalsLine() const;

    const std::optional<bridge::Deal>& deal() const { return deal_; }
    bridge::Deal& dealForTests() { return *deal_; }
    const bridge::MatchScore& match() const { return match_; }
    const bridge::DealResult& lastResult() const { return result_; }
    const std::vector<bridge::TrickCard>& shownTrick() const { return shownTrick_; }
    bool resultShown() const { return resultShown_; }
    int handFocus() const { return handFocus_; }
    int actions() const { return actions_; }
    const BridgeCardSizes& sizes() const { return sizes_; }
    std::uint32_t nextActionAt() const { return driver_.dueAt(); }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    void setSwitchesForTests(bool autoplay, int turbo) {
        autoplay_ = autoplay;
        turbo_ = turbo;
    }

private:
    void buildKeys();
    void tapTable(const input::Event& e);
    void tapResult(const input::Event& e);
    // The card at the hand focus of the seat the player plays may be played.
    bool focusedCardPlayable() const;
    // The bidding box's focused entry may be called now.
    bool focusedCallEnabled() const;
    TurnDriver<BridgeMove>::Rules driverRules();
    int computerSeat() const;
    bool callForSeat(int seat, const bridge::Bid& bid);
    bool playForSeat(int seat, int card);
    void collectTrick();
    void finishDeal();
    void resetDealState();
    std::uint32_t stepMs(std::uint32_t ms) const { return autoplay_ ? 30 : ms; }
    void drawCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha) const;
    void drawTable(SDL_Renderer* r, TextCache& text, int w);
    void drawBottom(SDL_Renderer* r, TextCache& text, int w);
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h);

    KeyTable playKeys_;
    KeyTable resultKeys_;
    TurnDriver<BridgeMove> driver_;
    std::uint32_t seed_ = 0;
    bridge::MatchScore match_;
    std::optional<bridge::Deal> deal_;
    BridgeCardSizes sizes_;
    std::vector<bridge::TrickCard> shownTrick_;
    int shownWinner_ = -1;
    std::uint32_t shownUntil_ = 0;
    bool dealOverPending_ = false;
    bool resultShown_ = false;
    bool dealWon_ = false;
    int bidFocus_ = 0;
    int handFocus_ = 0;
    bridge::DealResult result_;
    bool autoplay_ = false;
    int turbo_ = 0;
    int actions_ = 0;
    bool budgetReported_ = false;
    bool waitReported_ = false;
};

std::unique_ptr<MiniGameScreen> makeBridgeScreen(const MiniGameContext& context);

}  // namespace ui

#pragma once
// The trick table's engine hooks over one rule set's match and hand records.
// The rule set's free functions (legalCards, aiChooseCard, playCard,
// handScores, settleHand) are found beside its hand record; a game adds how
// a match and a hand begin, and what it draws. UI thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "games/cards/trick/trick_deal.h"
#include "games/cards/trick/trick_table_screen.h"

namespace ui {

template <class Match, class Hand>
class TrickRulesScreen : public TrickTableScreen {
public:
    using TrickTableScreen::TrickTableScreen;

    const Match& match() const { return match_; }
    Match& matchForTests() { return match_; }
    std::optional<Hand>& gameForTests() { return game_; }

protected:
    bool hasGame() const override { return game_.has_value(); }
    std::vector<int> hand(int seat) const override { return game_->hands[seat]; }
    int turn() const override { return game_->turn; }
    int tricksPlayed() const override { return game_->tricksPlayed; }
    std::vector<SeatCard> currentTrick() const override { return seatCards(game_->trick); }
    bool handFinished() const override { return game_->handOver; }
    std::vector<int> legal(int seat) const override { return legalCards(*game_, seat); }
    int computerCard(int seat) const override {
        std::uint32_t s = seed();
        return aiChooseCard(*game_, seat, level(), &s);
    }
    Played playOnEngine(int seat, int card) override {
        const trick::PlayResult r = playCard(*game_, seat, card);
        return Played{r.winner, r.handDone, seatCards(r.trick)};
    }
    std::array<int, 4> handPoints() const override { return handScores(*game_); }
    void settle() override { settleHand(match_, *game_); }
    bool engineMatchOver() const override { return match_.over; }
    std::array<int, 4> totals() const override { return match_.scores; }

    Match match_;
    std::optional<Hand> game_;

private:
    static std::vector<SeatCard> seatCards(const std::vector<trick::Play>& plays) {
        std::vector<SeatCard> out;
        for (const trick::Play& p : plays) out.push_back({p.seat, p.card});
        return out;
    }
};

}  // namespace ui

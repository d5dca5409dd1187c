#pragma once
// What the four-seat trick engines share around one rule set's records: a
// card move is one held card of the seat on turn; a finished hand is settled
// and the next one dealt until the match is over; the outcome is the match's
// totals and winner. The rule set's free functions (legalCards, playCard,
// settleHand, aiChooseCard) are found beside its hand record.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/trick/trick_deal.h"
#include "games/engine.h"

namespace trick {

template <class Derived, class Match, class Hand, int CardMove>
class TrickEngine : public games::EngineState {
public:
    explicit TrickEngine(std::uint32_t seed) : seed_(seed) {}

    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    int seatCount() const override { return kSeats; }
    bool over() const override { return match_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(match_.scores.begin(), match_.scores.end());
        if (match_.winner >= 0) o.winners.push_back(match_.winner);
        o.playerWon = match_.over && match_.winner == 0;
        return o;
    }

    // The deck first (see deckBroken), then the rule set's own checks.
    std::string invariant() const final {
        const std::string broken = deckBroken();
        return broken.empty() ? matchInvariant() : broken;
    }

protected:
    // The computer's strength 1 plays level 1, anything stronger level 2.
    static int levelOf(int strength) { return strength >= 2 ? 2 : 1; }

    void addCardMoves(std::vector<games::Move>& moves) const {
        for (cards::CardId id : legalCards(hand_, hand_.turn)) moves.push_back(games::Move::of(CardMove, {id}));
    }

    games::ApplyResult playCardMove(const games::Move& move) {
        if (move.kind != CardMove || move.values.size() != 1) return games::ApplyResult::refused("shape");
        const std::vector<cards::CardId> legal = legalCards(hand_, hand_.turn);
        if (std::find(legal.begin(), legal.end(), move.values[0]) == legal.end())
            return games::ApplyResult::refused(illegalReason());
        if (playCard(hand_, hand_.turn, move.values[0]).handDone) {
            settleHand(match_, hand_);
            if (!match_.over) deal();
        }
        return games::ApplyResult::accepted();
    }

    games::Move computerCard(int strength) const {
        return games::Move::of(CardMove, {aiChooseCard(hand_, hand_.turn, levelOf(strength), &seed_)});
    }

    // "" when the 52 cards and the trick piles add up (see checkDeck).
    std::string deckBroken() const {
        const auto [seats, played] = splitTrick(hand_.trick);
        return checkDeck(hand_.hands, played, seats, hand_.piles, hand_.tricksPlayed);
    }

    // The state text's closing lists: hands, trick and piles.
    void appendHand(std::string& out) const {
        const auto [seats, played] = splitTrick(hand_.trick);
        appendTable(out, hand_.hands, seats, played, hand_.piles);
    }

    // "" when the match and hand agree with the rule set's own rules.
    virtual std::string matchInvariant() const = 0;
    // Deals the next hand of the match.
    virtual void deal() = 0;
    // Why a held card that is not legal is refused.
    virtual const char* illegalReason() const { return "illegal"; }

    std::uint32_t seed_;
    Match match_;
    Hand hand_;
};

}  // namespace trick

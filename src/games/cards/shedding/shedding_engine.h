#pragma once
// The engine contract over a shedding game of hands to a match (BigTwo,
// Paodekuai): the seat in turn plays a card set (kind 0) or passes; the hand
// that goes out is settled and the next hand dealt from the match seed until
// the match is over. A game supplies its records and what differs through a
// rules struct (see bigtwo_engine.cpp); its newGame, playCards, pass,
// settleHand, aiChoosePlay and legalPlays are found through the records'
// namespace. Engine-side: no SDL.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "games/cards/card_moves.h"
#include "games/cards/climbing_engine.h"
#include "games/cards/shedding/shedding_rules.h"

namespace cards {

namespace shedding_detail {
// The game's pass (the engine's member pass() would hide it in the class).
template <class State>
bool passTurn(State& state) {
    return pass(state, state.turn, nullptr);
}
}  // namespace shedding_detail

template <class Rules>
class SheddingEngine final : public ClimbingEngine {
public:
    using State = typename Rules::State;
    using Match = typename Rules::Match;

    explicit SheddingEngine(std::uint32_t seed) : seed_(seed) { game_ = newGame(match_, seed_, -1); }
    SheddingEngine(const Match& match, const State& game, std::uint32_t seed)
        : seed_(seed), match_(match), game_(game) {
        // Cards not in a hand count as played, so a fixture keeps the deck whole.
        std::vector<CardId> held;
        for (const auto& hand : game_.hands) held.insert(held.end(), hand.begin(), hand.end());
        for (CardId id : Rules::deck())
            if (std::find(held.begin(), held.end(), id) == held.end()) played_.push_back(id);
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<SheddingEngine>(*this); }
    int seatCount() const override { return Rules::kSeats; }
    int currentSeat() const override { return match_.over || game_.over ? -1 : game_.turn; }
    bool over() const override { return match_.over; }
    const State& game() const { return game_; }
    const Match& match() const { return match_; }

    games::Move computerMove(int strength) const override {
        if (currentSeat() < 0) return games::Move::pass();
        // Strength 1 plays the weakest level, 3 and up the strongest.
        const int level = std::clamp(strength - 1, 0, 2);
        CardList chosen;
        if (aiChoosePlay(game_, game_.turn, level, &chosen)) return playOrPass(chosen);
        if (mayPass()) return games::Move::pass();
        // A lead is never passed: the lowest card goes instead.
        const CardList& hand = handToMove();
        return playOrPass({Rules::lowestCard(hand)});
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(match_.scores.begin(), match_.scores.end());
        if (match_.over && match_.winner >= 0) o.winners.push_back(match_.winner);
        o.playerWon = match_.over && match_.winner == 0;
        return o;
    }

    std::string invariant() const override {
        CardList all = played_;
        for (const auto& hand : game_.hands) all.insert(all.end(), hand.begin(), hand.end());
        std::sort(all.begin(), all.end());
        if (all != Rules::deck()) return "the cards in hands and played are not the deck";
        if (std::accumulate(match_.scores.begin(), match_.scores.end(), 0) != 0) return "totals do not sum to 0";
        if (match_.handsPlayed > Rules::kHands) return "more hands than a match has";
        if (match_.over != (match_.handsPlayed == Rules::kHands)) return "match end and hands played disagree";
        const bool someEmpty = std::any_of(game_.hands.begin(), game_.hands.end(), [](const auto& h) { return h.empty(); });
        if (someEmpty != game_.over) return "an empty hand and the hand's end disagree";
        if ((game_.lastPlayer >= 0) != (game_.current.type != 0)) return "the table and its player disagree";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "hands", match_.handsPlayed);
        games::appendList(out, "scores", {match_.scores.begin(), match_.scores.end()});
        games::appendValue(out, "matchOver", match_.over);
        games::appendValue(out, "matchWinner", match_.winner);
        games::appendValue(out, "lastWinner", lastWinner_);
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "last", game_.lastPlayer);
        games::appendValue(out, "passes", game_.passes);
        games::appendValue(out, "over", game_.over);
        games::appendValue(out, "winner", game_.winner);
        games::appendValue(out, "type", game_.current.type);
        games::appendValue(out, "key", game_.current.key);
        games::appendList(out, "current", game_.current.cards);
        for (const auto& hand : game_.hands) games::appendList(out, "hand", hand);
        games::appendList(out, "played", played_);
        Rules::appendExtra(out, game_);
        return out;
    }

private:
    const CardList& handToMove() const override { return game_.hands[static_cast<std::size_t>(game_.turn)]; }
    std::vector<CardList> plays() const override { return legalPlays(game_, game_.turn); }
    bool mayPass() const override { return Rules::passRefusal(game_, game_.turn).empty(); }
    int deckSize() const override { return 52; }

    games::ApplyResult play(const CardList& ids) override {
        if (!playCards(game_, game_.turn, ids))
            return games::ApplyResult::refused(shedding::playRefusal(handToMove(), ids, Rules::classify(ids).type));
        played_.insert(played_.end(), ids.begin(), ids.end());
        if (game_.over) {
            settleHand(match_, game_);
            lastWinner_ = game_.winner;
            if (!match_.over) {
                game_ = newGame(match_, seed_, lastWinner_);
                played_.clear();
            }
        }
        return games::ApplyResult::accepted();
    }

    games::ApplyResult pass() override {
        const std::string refusal = Rules::passRefusal(game_, game_.turn);
        if (!refusal.empty()) return games::ApplyResult::refused(refusal);
        shedding_detail::passTurn(game_);
        return games::ApplyResult::accepted();
    }

    std::uint32_t seed_;
    Match match_;
    State game_;
    CardList played_;  // this hand's played cards
    int lastWinner_ = -1;
};

}  // namespace cards

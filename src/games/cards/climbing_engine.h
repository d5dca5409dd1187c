#pragma once
// The engine contract (games/engine.h) for a climbing game, where the seat to
// move plays a set of cards (kind 0) or passes: the listing, the canonical
// order of a card set, the probes and the dispatch of apply live here, and a
// game's adapter supplies its hand, its plays and what a play or a pass does.
// Engine-side: no SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "games/cards/card_moves.h"
#include "games/engine.h"

namespace cards {

class ClimbingEngine : public games::EngineState {
public:
    static constexpr int kMovePlay = 0;

    // The game's own moves first (bids, say), then its plays, each set in
    // ascending ids, then the pass when allowed. Kept until the next move.
    std::vector<games::Move> legalMoves() const final;
    games::ApplyResult apply(const games::Move& move) final;
    games::Move canonical(const games::Move& move) const final;
    // Card sets of the hand to move of 1..probeSize() cards, listed plays
    // with a card swapped or doubled, the empty set, a pass and every move
    // kind the game knows besides plays.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const final;

    // The computer's cards as a move: a pass when there are none.
    static games::Move playOrPass(const CardList& cards);

protected:
    ClimbingEngine() = default;

    // The hand of the seat to move.
    virtual const CardList& handToMove() const = 0;
    // Every card set the seat to move may play now, each once.
    virtual std::vector<CardList> plays() const = 0;
    virtual bool mayPass() const = 0;
    // Both leave the game as it was when they refuse.
    virtual games::ApplyResult play(const CardList& cards) = 0;
    virtual games::ApplyResult pass() = 0;
    // The game's other moves (listed before the plays) and how they apply.
    virtual std::vector<games::Move> ownMoves() const { return {}; }
    virtual std::vector<int> ownKinds() const { return {}; }
    virtual games::ApplyResult applyOwn(const games::Move&) { return games::ApplyResult::refused("illegal"); }
    virtual int deckSize() const { return 54; }
    virtual int probeSize() const { return 5; }

    // Every choice of cards out of the hand to move that `accepted` takes,
    // smallest sets first: the plays of a game whose hands stay small.
    std::vector<CardList> handChoices(const std::function<bool(const CardList&)>& accepted) const;

private:
    mutable std::optional<std::vector<games::Move>> listed_;
};

namespace climbing_detail {
// Reaches the game's own pass through its record's namespace (the engine's
// member pass() would hide it inside the class).
template <class G>
auto passTurn(G& game) {
    return pass(game, game.turn);
}
}  // namespace climbing_detail

// The plumbing of a climbing game whose record G keeps `turn`, `over` and
// the seats' `hand`s, and whose hands stay small: the copy, the seat to move,
// its hand, its plays (every choice of its cards the game's playCards takes
// on a copy of the record), the play (the game's playCards, which refuses a
// set that is no combination with "combo", as the screens do) and the pass
// (the game's pass, allowed when it would take). Self is the engine class.
template <class G, class Self>
class SmallHandEngine : public ClimbingEngine {
public:
    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    int currentSeat() const override { return game_.over ? -1 : game_.turn; }
    bool over() const override { return game_.over; }

protected:
    explicit SmallHandEngine(G game) : game_(std::move(game)) {}

    const CardList& handToMove() const override { return game_.seats[static_cast<std::size_t>(game_.turn)].hand; }

    std::vector<CardList> plays() const override {
        return handChoices([&](const CardList& pick) {
            G copy = game_;
            return playCards(copy, game_.turn, pick).ok;
        });
    }

    bool mayPass() const override {
        G copy = game_;
        return climbing_detail::passTurn(copy).ok;
    }

    games::ApplyResult play(const CardList& cards) override {
        const auto r = playCards(game_, game_.turn, cards);
        if (!r.ok) return games::ApplyResult::refused(r.reason);
        played(r);
        return games::ApplyResult::accepted();
    }

    games::ApplyResult pass() override {
        const auto r = climbing_detail::passTurn(game_);
        return r.ok ? games::ApplyResult::accepted() : games::ApplyResult::refused(r.reason);
    }

    // What the game's playCards answers.
    using PlayResult = decltype(playCards(std::declval<G&>(), 0, std::declval<const CardList&>()));
    // After an accepted play: what the adapter keeps besides the record.
    virtual void played(const PlayResult&) {}

    G game_;
};

}  // namespace cards

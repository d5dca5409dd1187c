/*
 * Plays the slide-and-merge board through the engine interface, keeping a Board as the whole game
 * state in game_. Legality, moves and the computer's choice all rest on slide(), run on a copy so
 * that a trial leaves game_ untouched. apply() is where an accepted move replaces that state, and
 * invariant() checks what the rules promise about it.
 */
#include "games/arcade/year5000/year5000_engine.h"

#include "games/arcade/year5000/year5000_rules.h"
#include "games/engine_trial.h"

namespace year5000 {
namespace {

// slide() also scores and spawns a tile, which is why the trial needs a copy. A finished board
// reports no move in any direction.
bool changes(const Board& board, int direction) {
    Board copy = board;
    return slide(copy, direction).moved;
}

class Year5000Engine final : public games::OneSeatEngine<Year5000Engine, Board> {
public:
    using OneSeatEngine::OneSeatEngine;

    bool over() const override { return game_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (int d = 0; d < 4; ++d)
            if (changes(game_, d)) out.push_back(games::Move::of(d));
        return out;
    }

    // Refuses a finished game, a kind outside 0 to 3, a move that carries values, and a direction
    // that shifts nothing. game_ is assigned after the last refusal, so a refused move leaves it
    // as it was.
    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind < 0 || move.kind > 3 || !move.values.empty()) return games::ApplyResult::refused("illegal");
        Board next = game_;
        if (!slide(next, move.kind).moved) return games::ApplyResult::refused("illegal");
        game_ = next;
        return games::ApplyResult::accepted();
    }

    // Greedy: the direction that gains most, ties going to the corner-keeping
    // order down, left, right, up.
    games::Move computerMove(int) const override {
        static const int kOrder[4] = {Down, Left, Right, Up};
        // Starting at -1 lets a move that gains 0 still count as a choice. The strict comparison
        // keeps the earlier direction on a tie: gains of Down 4, Left 8 and Right 8 choose Left.
        int best = -1, bestGain = -1;
        for (int d : kOrder) {
            Board copy = game_;
            const MoveResult r = slide(copy, d);
            if (r.moved && r.gained > bestGain) {
                best = d;
                bestGain = r.gained;
            }
        }
        return best < 0 ? games::Move::pass() : games::Move::of(best);
    }

    games::Outcome outcome() const override { return games::soloOutcome(game_.score, game_.reached); }

    std::string invariant() const override {
        for (int v : game_.cells)
            if (v != 0 && (tileLevel(v) < 0 || v > kMaxValue)) return "tile " + std::to_string(v);
        // A merge adds twice a tile's value, so the score stays even.
        if (game_.score % 2 != 0) return "odd score";
        // The two must be opposites, so equal values mean that the flag is stale.
        if (game_.over == canMove(game_)) return "over flag disagrees with the board";
        if (game_.reached != (maxTile(game_) >= kMaxValue) && !game_.reached) return "2048 not marked";
        return {};
    }

    // The generator state is part of the text because two boards with equal cells can still differ
    // in the tiles to come.
    std::string text() const override {
        std::string s;
        for (int v : game_.cells) s += std::to_string(v) + ",";
        return s + " s" + std::to_string(game_.score) + " m" + std::to_string(game_.moves) + " r" +
               std::to_string(game_.reached) + " o" + std::to_string(game_.over) + " g" +
               std::to_string(game_.rngState);
    }

    // The first probe runs from -1 to 4, past both ends of the directions apply() accepts.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        return {games::Move::of(static_cast<int>(salt % 6) - 1), games::Move::of(static_cast<int>(salt % 4), {1}),
                games::Move::pass()};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newYear5000Engine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<Year5000Engine>(newBoard(seed));
}

}  // namespace year5000

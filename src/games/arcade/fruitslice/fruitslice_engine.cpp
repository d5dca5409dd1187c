/*
 * Plays the slicing rules as a one-seat engine: a move is checked first, then its cut is made,
 * then the game advances by one frame. The shared state is game_, which slice, autoSlice and step
 * change and which the const queries only read. A refused move returns before anything changes, so
 * no time passes for it. Once game_.over is set, the list of legal moves is empty and apply
 * refuses whatever it is given.
 */
#include "games/arcade/fruitslice/fruitslice_engine.h"

#include <cstdio>

#include "games/arcade/fruitslice/fruitslice_rules.h"
#include "games/engine_trial.h"

namespace fruitslice {
namespace {

// Nine significant digits identify a float exactly, so states that differ in the last bit of a
// coordinate still print differently: 0.1f gives 0.100000001.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The result points into state.items and holds only until an item is added or removed; null means
// no item in the field has this id.
const Item* findItem(const GameState& state, int id) {
    for (const Item& item : state.items)
        if (item.id == id) return &item;
    return nullptr;
}

class FruitSliceEngine : public games::OneSeatEngine<FruitSliceEngine, GameState> {
public:
    using OneSeatEngine::OneSeatEngine;

    bool over() const override { return game_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        out.push_back(games::Move::of(kMoveWait));
        // Bombs are listed too: cutting one is legal, only costly.
        for (const Item& item : game_.items) out.push_back(games::Move::of(kMoveCut, {item.id}));
        out.push_back(games::Move::of(kMoveAuto));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind == kMoveCut) {
            if (move.values.size() != 1) return games::ApplyResult::refused("shape");
            const Item* item = findItem(game_, move.values[0]);
            if (!item) return games::ApplyResult::refused("item");
            // The position is copied out because slice erases from game_.items, after which the
            // pointer must not be used.
            const float x = item->x, y = item->y;
            // The stroke runs through the item's centre, so that item is hit for certain, but
            // neighbours within 21 units of the stroke are hit as well. Cutting a fruit at x 100
            // also takes a bomb at x 120 on the same height, 18 units from the stroke's end.
            slice(game_, x - 2.0f, y, x + 2.0f, y);
        } else if (move.kind == kMoveAuto || move.kind == kMoveWait) {
            if (!move.values.empty()) return games::ApplyResult::refused("shape");
            if (move.kind == kMoveAuto) autoSlice(game_);
        } else {
            return games::ApplyResult::refused("shape");
        }
        // If the cut ended the game, step returns at once and the move still counts as accepted.
        step(game_, kMoveSeconds);
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override { return games::Move::of(kMoveAuto); }

    games::Outcome outcome() const override { return games::soloOutcome(game_.score, isWin(game_)); }

    // Gives the first broken rule, or an empty string when the checks pass.
    std::string invariant() const override {
        if (game_.score < 0) return "negative score";
        if (game_.lives < 0 || game_.lives > kStartLives) return "lives outside 0..3";
        if (game_.over != !game_.reason.empty()) return "end reason and over disagree";
        if (static_cast<int>(game_.items.size()) > kMaxItems) return "more than 8 items in the field";
        if (game_.bestCombo < game_.combo) return "best combo below the chain";
        if (game_.combo > game_.sliced) return "chain longer than the fruits cut";
        // Every item ever thrown is in the field, cut or gone below.
        const int thrown = game_.nextId - 1;
        // This is an upper bound because items that fell out have no counter: with 10 thrown, 3 in
        // the field, 5 sliced and 1 bomb hit, the remaining one has dropped.
        if (static_cast<int>(game_.items.size()) + game_.sliced + game_.bombsHit > thrown)
            return "more items accounted for than were thrown";
        // Ids start at 1 and removal keeps the order, so they must rise strictly through the list;
        // gaps such as 2, 5, 6 are fine.
        int last = 0;
        for (const Item& item : game_.items) {
            if (item.id <= last || item.id > thrown) return "item ids out of spawn order";
            last = item.id;
            if (item.kind < 0 || item.kind > 5 || (item.bomb && item.kind != 0)) return "bad item kind";
        }
        // Ten points a fruit at least; bombs in timed mode take some back.
        if (!game_.timed && game_.score < 10 * game_.sliced) return "score below ten a fruit";
        if (game_.timed && (game_.timeLeft < 0.0f || game_.timeLeft > kTimedSeconds)) return "clock outside 0..60";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "play",
                          {game_.timed, game_.over, game_.score, game_.lives, game_.combo, game_.bestCombo,
                           game_.sliced, game_.bombsHit, game_.nextId});
        out += "reason=" + game_.reason + ";";
        out += "time=" + number(game_.timeLeft) + "," + number(game_.elapsed) + "," + number(game_.comboTimer) +
               "," + number(game_.spawnTimer) + ";";
        games::appendValue(out, "rng", game_.rng);
        // A bomb with id 3 at (160, 120), velocity (20, -300) and no rotation reads
        // "i3b0@160,120,20,-300,0;".
        for (const Item& item : game_.items)
            out += "i" + std::to_string(item.id) + (item.bomb ? "b" : "f") + std::to_string(item.kind) + "@" +
                   number(item.x) + "," + number(item.y) + "," + number(item.vx) + "," + number(item.vy) + "," +
                   number(item.rotation) + ";";
        return out;
    }

    // The first five moves are malformed or of a kind apply does not know, so it must refuse them
    // without touching the state.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveWait, {1}), games::Move::of(kMoveCut, {}),
                                     games::Move::of(kMoveAuto, {0}), games::Move::pass(), games::Move::of(3)};
        // The ids run from 0 to nextId + 3, a mix of items in the field, items already gone and
        // ids not yet thrown. With nextId 5 they are 0 to 8, of which 0 and 5 to 8 match nothing.
        for (int k = 0; k < 4; ++k)
            out.push_back(games::Move::of(kMoveCut, {static_cast<int>(games::probeNext(salt) % (game_.nextId + 4))}));
        return out;
    }
};

}  // namespace

// newGame turns seed 0 into 1, so these two seeds deal the same game.
std::unique_ptr<games::EngineState> newFruitSliceEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<FruitSliceEngine>(newGame(options.variant == "timed", seed));
}

}  // namespace fruitslice

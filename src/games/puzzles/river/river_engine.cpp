/*
 * Puts the river rules behind the engine contract. A level text becomes a Game, and the computer's
 * search copies that Game, plays moves on the copy through play and compares the results as
 * position text. candidates lists more moves than the rules accept; a refused one leaves the
 * position as it was, so the comparison drops it. The search uses the same play as the engine's
 * own moves, so its lines obey the same rules. The rules themselves are the river functions that
 * play calls.
 */
#include "games/puzzles/river/river_engine.h"

#include <deque>
#include <random>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "games/engine_trial.h"

namespace river {
namespace {

Level classicLevel() {
    Level level;
    level.id = 1;
    level.name = "农夫过河";
    level.nearRoles = {names::kRower, names::kWolf, names::kSheep, names::kCabbage};
    level.boatType = names::kSmallBoat;
    level.islandType = names::kNoIsland;
    return level;
}

// Text that fails the JSON limits or parseLevel falls back to the classic level, and the reason
// left in `error` is dropped.
Level levelOf(const games::EngineOptions& options) {
    if (options.variant.empty()) return classicLevel();
    nlohmann::json doc;
    Level level;
    Text error;
    if (!core::parseBoundedJson(options.variant, core::JsonLimits{1u << 20, 8}, "river variant", doc, nullptr) ||
        !parseLevel(doc, 0, level, error))
        return classicLevel();
    return level;
}

// The whole position plus the status line: a refusal that only reports
// still counts as refused, so the status is not part of the position.
std::string stateText(const Game& g) { return positionText(g); }

// A position regardless of how many trips led to it.
std::string placeKey(Game g) {
    // Zeroed on the by-value copy, so the caller's game keeps its count. With the count left in,
    // rowing to and fro would give a new key each time and the search could not recognise a loop.
    g.crossings = 0;
    return positionText(g);
}

class RiverEngine final : public games::TrialEngine<RiverEngine, Game> {
public:
    // Setting up a level runs evaluate, which can already push a sound, so the engine starts with
    // an empty list.
    explicit RiverEngine(Game game) : TrialEngine(std::move(game), "illegal") { game_.sounds.clear(); }

    bool over() const override { return isOver(game_); }

    // The first move of a shortest winning line, counted in moves (so each of
    // its moves brings the win one move nearer, whatever came between); with
    // no win in reach, the quickest ending, else any move.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        if (legal.empty()) return games::Move::pass();
        struct Node {
            Game game;
            int first;  // index in `legal` of the move that started this line
        };
        std::deque<Node> queue;
        std::unordered_set<std::string> seen{placeKey(game_)};
        for (std::size_t i = 0; i < legal.size(); ++i) {
            Game next = game_;
            play(next, legal[i]);
            if (next.won) return legal[i];
            // A lost line is a dead end. A place already seen was reached in as few moves or
            // fewer, because the queue is first in, first out.
            if (next.lost || !seen.insert(placeKey(next)).second) continue;
            queue.push_back({std::move(next), static_cast<int>(i)});
        }
        constexpr std::size_t kNodeCap = 20000;
        // The cap is tested between expansions, so `seen` can end a little above it. Once it is
        // reached the search gives up and the fallbacks below choose.
        while (!queue.empty() && seen.size() < kNodeCap) {
            Node node = std::move(queue.front());
            queue.pop_front();
            for (const games::Move& m : candidates(node.game)) {
                Game next = node.game;
                play(next, m);
                if (next.won) return legal[static_cast<std::size_t>(node.first)];
                if (next.lost || !seen.insert(placeKey(next)).second) continue;
                queue.push_back({std::move(next), node.first});
            }
        }
        for (const games::Move& m : legal) {
            Game next = game_;
            play(next, m);
            if (next.lost) return m;
        }
        return legal.front();
    }

    games::Outcome outcome() const override { return games::soloOutcome(game_.won ? 1 : 0, game_.won); }

    std::string invariant() const override {
        std::vector<int> seen;
        for (Place p : {Place::NearShore, Place::Island, Place::FarShore, Place::Boat})
            for (const Role& r : groupAt(game_, p)) seen.push_back(r.id);
        std::sort(seen.begin(), seen.end());
        const std::size_t total = game_.level.nearRoles.size() + game_.level.farRoles.size();
        if (seen.size() != total) return "role count " + std::to_string(seen.size()) + " of " + std::to_string(total);
        // resetLevel numbers roles from 0 without gaps, so sorted ids must equal their indexes.
        // Ids 0, 1, 1, 3 pass the count above and are caught at i = 2.
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (seen[i] != static_cast<int>(i)) return "role " + std::to_string(i) + " lost or doubled";
        if (static_cast<int>(game_.boat.size()) > boatCapacity(game_.level)) return "boat over capacity";
        if (static_cast<int>(game_.island.size()) > islandCapacity(game_.level)) return "island over capacity";
        if (!hasIsland(game_.level) && (!game_.island.empty() || game_.boatPlace == Place::Island))
            return "island used without one";
        if (game_.nearShore.size() > kShoreCapacity || game_.farShore.size() > kShoreCapacity)
            return "shore over capacity";
        return {};
    }

    std::string text() const override { return stateText(game_); }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::mt19937 rng(salt);
        std::vector<games::Move> out;
        for (int k = 0; k < 8; ++k) {
            const int kind = static_cast<int>(rng() % 3);
            if (kind == kToggleMove)
                out.push_back(games::Move::of(kToggleMove, {static_cast<int>(rng() % 4), static_cast<int>(rng() % 9)}));
            else if (kind == kSailMove)
                out.push_back(games::Move::of(kSailMove));
            else
                out.push_back(games::Move::of(kChooseMove, {static_cast<int>(rng() % 3)}));
        }
        return out;
    }

private:
    friend TrialEngine;

    static bool shapeOk(const games::Move& m) {
        // Only the place is bounded here; toggleRole ignores an index outside its group.
        if (m.kind == kToggleMove) return m.values.size() == 2 && m.values[0] >= 0 && m.values[0] <= 3;
        if (m.kind == kSailMove) return m.values.empty();
        if (m.kind == kChooseMove) return m.values.size() == 1 && m.values[0] >= 0 && m.values[0] <= 2;
        return false;
    }

    // Input goes to the destination panel while a choice is pending, as on screen.
    static void play(Game& g, const games::Move& m) {
        // Reads m.values without a size test, so the move must already have the shape shapeOk asks
        // for.
        if (g.choosingDestination) {
            if (m.kind != kChooseMove) return;
            const Place p = static_cast<Place>(m.values[0]);
            // chooseDestination takes the place as given, so a place that was not offered has to
            // stop here.
            if (std::find(g.destinations.begin(), g.destinations.end(), p) == g.destinations.end()) return;
            chooseDestination(g, p);
            return;
        }
        if (m.kind == kToggleMove) toggleRole(g, static_cast<Place>(m.values[0]), m.values[1]);
        else if (m.kind == kSailMove) sail(g);
    }

    static std::string positionKey(const Game& g) { return stateText(g); }

    std::vector<games::Move> candidates() const { return candidates(game_); }
    // Lists a tap for each role wherever it stands, the sail and all three choices, without asking
    // the rules. The classic start gives 4 + 1 + 3 = 8 moves.
    static std::vector<games::Move> candidates(const Game& game) {
        std::vector<games::Move> out;
        for (Place p : {Place::NearShore, Place::Island, Place::FarShore, Place::Boat})
            for (int i = 0; i < static_cast<int>(groupAt(game, p).size()); ++i)
                out.push_back(games::Move::of(kToggleMove, {static_cast<int>(p), i}));
        out.push_back(games::Move::of(kSailMove));
        for (int p = 0; p < 3; ++p) out.push_back(games::Move::of(kChooseMove, {p}));
        return out;
    }
};

}  // namespace

std::unique_ptr<games::EngineState> riverCrossingEngineFrom(const Game& game) {
    return std::make_unique<RiverEngine>(game);
}

// The seed is ignored because the starting position follows from the level alone.
std::unique_ptr<games::EngineState> newRiverCrossingEngine(std::uint32_t, const games::EngineOptions& options) {
    return riverCrossingEngineFrom(newGame(levelOf(options)));
}

}  // namespace river

/*
 * Runs a two-seat domino game behind the general engine contract. Each incoming move is checked
 * against the rule functions of the domino namespace, applied to the one GameState held here, and
 * followed by the tests for the end of the game. The computer's choice takes the same route as a
 * player's move, through engineMoveOf and apply. The invariant, the text form and the probe moves
 * let a caller check and compare states without knowing the rules.
 */
#include "games/domino/domino_engine.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace domino {
namespace {

class DominoEngine : public games::EngineState {
public:
    explicit DominoEngine(GameState state) : state_(std::move(state)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<DominoEngine>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override { return state_.over ? -1 : state_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (state_.over) return moves;
        for (const Move& m : domino::legalMoves(state_, state_.turn))
            moves.push_back(games::Move::of(kPlayMove, {m.tile, m.end, m.dx, m.dy}));
        // Drawing or passing is offered only when no tile fits, and passing only when the boneyard
        // is empty too, so a running game has at least one move to list.
        if (moves.empty()) moves.push_back(state_.boneyard.empty() ? games::Move::pass() : games::Move::of(kDrawMove));
        return moves;
    }

    // The shape and rule checks come before the first change to the state, and the refusal word
    // tells which one failed. A pass is refused with "play" while a tile fits and with "draw"
    // while the boneyard still has tiles.
    games::ApplyResult apply(const games::Move& move) override {
        if (state_.over) return games::ApplyResult::refused("over");
        const int seat = state_.turn;
        const std::vector<Move> plays = domino::legalMoves(state_, seat);
        if (move.isPass()) {
            if (!move.values.empty()) return games::ApplyResult::refused("shape");
            if (!plays.empty()) return games::ApplyResult::refused("play");
            if (!state_.boneyard.empty()) return games::ApplyResult::refused("draw");
            pass(state_, seat);
            // A pass can leave both seats stuck, so the blocked test has to follow it.
            checkBlocked(state_);
            return games::ApplyResult::accepted();
        }
        if (move.kind == kDrawMove) {
            if (!move.values.empty()) return games::ApplyResult::refused("shape");
            if (!plays.empty()) return games::ApplyResult::refused("play");
            if (state_.boneyard.empty()) return games::ApplyResult::refused("boneyard");
            drawTile(state_, seat);
            return games::ApplyResult::accepted();
        }
        if (move.kind != kPlayMove || move.values.size() != 4) return games::ApplyResult::refused("shape");
        // The fifth field of Move is not part of an engine move; it stays 0 here and is left out
        // of the comparison below.
        const Move wanted{move.values[0], move.values[1], move.values[2], move.values[3], 0};
        const bool listed = std::any_of(plays.begin(), plays.end(), [&](const Move& m) {
            return m.tile == wanted.tile && m.end == wanted.end && m.dx == wanted.dx && m.dy == wanted.dy;
        });
        // Matching against the listed plays rejects wild tile numbers, ends and steps before
        // playTile sees them.
        if (!listed) return games::ApplyResult::refused("illegal");
        if (!playTile(state_, seat, wanted.tile, wanted.end, wanted.dx, wanted.dy))
            return games::ApplyResult::refused("illegal");
        // The blocked test runs only when the play did not already end the game, so one play is
        // not settled twice.
        if (!checkDominoEnd(state_)) checkBlocked(state_);
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override { return engineMoveOf(aiChooseMove(state_)); }

    bool over() const override { return state_.over; }

    // The meaning of scores depends on the variant, so the winner is taken from the state and not
    // from comparing them. While the game runs, or after a draw with winner -1, the winners list
    // stays empty. playerWon speaks for seat 0.
    games::Outcome outcome() const override {
        games::Outcome o;
        // The scoring games count points; the others the pips left in hand.
        if (isScoringVariant(state_.variant))
            o.scores = {state_.scores[0], state_.scores[1]};
        else
            o.scores = {pipTotal(state_, 0), pipTotal(state_, 1)};
        if (state_.over && state_.winner >= 0) o.winners.push_back(state_.winner);
        o.playerWon = state_.over && state_.winner == 0;
        return o;
    }

    // Returns the first fault found as text, or an empty string. The tiles are checked before the
    // chain, so chainFault can look up the pips of ids already known to exist.
    std::string invariant() const override {
        // A multiset keeps repeated ids, which a plain set would swallow before the duplicate test
        // could see them.
        std::multiset<int> seen;
        for (const auto& hand : state_.hands) {
            if (!std::is_sorted(hand.begin(), hand.end())) return "a hand out of order";
            seen.insert(hand.begin(), hand.end());
        }
        seen.insert(state_.boneyard.begin(), state_.boneyard.end());
        for (const ChainTile& t : state_.chain) seen.insert(t.tile);
        for (int id : seen) {
            if (id < 0 || id >= kTileCount) return "tile " + std::to_string(id) + " does not exist";
            if (seen.count(id) > 1) return "tile " + std::to_string(id) + " twice";
        }
        // The block game uses only the two dealt hands; otherwise the whole set is in hands,
        // boneyard and chain. With the ids in range and unique, the right count proves that a full
        // set is complete.
        const std::size_t inPlay = state_.variant == kBlock ? 2 * kHandSize : kTileCount;
        if (seen.size() != inPlay) return std::to_string(inPlay - seen.size()) + " tiles missing";
        if (state_.variant == kBlock && !state_.boneyard.empty()) return "a boneyard in the block game";

        if (const std::string chain = chainFault(); !chain.empty()) return chain;

        const int multiple = scoringMultiple(state_.variant);
        for (int seat = 0; seat < 2; ++seat) {
            const int score = state_.scores[static_cast<std::size_t>(seat)];
            // A multiple of 0 marks a game without points, where the score must stay 0. Were the
            // multiple 5, 15 would pass while 12 and -5 would not.
            if (multiple == 0 ? score != 0 : (score < 0 || score % multiple != 0))
                return "seat " + std::to_string(seat) + " scored " + std::to_string(score);
        }
        if (state_.log.size() > static_cast<std::size_t>(kLogLimit)) return "the log keeps too much";
        if (state_.turn != 0 && state_.turn != 1) return "no seat to move";
        if (state_.over) {
            // The stored pip totals are held to the hands only once the game is over.
            if (state_.pips[0] != pipTotal(state_, 0) || state_.pips[1] != pipTotal(state_, 1))
                return "pip totals do not match the hands";
            // The reason "draw" goes with winner -1, and any other reason needs seat 0 or 1.
            if (state_.reason == "draw" ? state_.winner != -1 : (state_.winner != 0 && state_.winner != 1))
                return "winner and reason disagree";
        }
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "variant", state_.variant);
        games::appendList(out, "hand0", state_.hands[0]);
        games::appendList(out, "hand1", state_.hands[1]);
        games::appendList(out, "boneyard", state_.boneyard);
        std::vector<int> chain;
        // Each tile adds seven numbers, its id, its two halves as laid and its two end points, so
        // the same tiles laid along another path give another text.
        for (const ChainTile& t : state_.chain) chain.insert(chain.end(), {t.tile, t.a, t.b, t.x1, t.y1, t.x2, t.y2});
        games::appendList(out, "chain", chain);
        games::appendValue(out, "head", state_.headValue);
        games::appendValue(out, "tail", state_.tailValue);
        games::appendValue(out, "turn", state_.turn);
        games::appendValue(out, "passes", state_.passes);
        games::appendValue(out, "over", state_.over);
        games::appendValue(out, "winner", state_.winner);
        out += "reason=" + state_.reason + ";";
        games::appendList(out, "pips", {state_.pips[0], state_.pips[1]});
        games::appendList(out, "scores", {state_.scores[0], state_.scores[1]});
        for (const LogEntry& e : state_.log)
            out += "log=" + e.key + "," + std::to_string(e.a) + "," + std::to_string(e.b) + ";";
        return out;
    }

    // The same state and salt give the same probes: pick advances s on each call, and the braces
    // of a value list are evaluated from left to right.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t s = salt;
        const auto pick = [&s](int lo, int hi) {
            // Both bounds are included: for -2 to 2 the divisor is 5, and remainders 0 to 4 give
            // -2 to 2.
            return lo + static_cast<int>(games::probeNext(s) % static_cast<std::uint32_t>(hi - lo + 1));
        };
        std::vector<games::Move> probes;
        // The ranges reach past real plays on purpose: -1 is no tile, and a step of 2 is longer
        // than a chain tile.
        for (int i = 0; i < 12; ++i)
            probes.push_back(games::Move::of(kPlayMove, {pick(-1, 28), pick(-2, 2), pick(-2, 2), pick(-2, 2)}));
        // Hand tiles at every end and step, listed or not.
        const auto& hand = state_.hands[static_cast<std::size_t>(state_.turn == 1 ? 1 : 0)];
        // With an empty hand pick would get the range 0 to -1 and divide by zero.
        if (!hand.empty()) {
            const int t = hand[static_cast<std::size_t>(pick(0, static_cast<int>(hand.size()) - 1))];
            // Three ends times four unit steps give 12 probes for the one tile drawn from the
            // hand.
            for (int end = -1; end <= 1; ++end)
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                    probes.push_back(games::Move::of(kPlayMove, {t, end, dx, dy}));
        }
        probes.push_back(games::Move::of(kDrawMove));
        probes.push_back(games::Move::pass());
        // Two values where a play needs four, which apply answers with "shape" in a running game.
        probes.push_back(games::Move::of(kPlayMove, {0, 1}));
        return probes;
    }

private:
    // The chain is one path: joined tiles whose halves match, one unit step
    // each, inside the lattice, never touching itself.
    std::string chainFault() const {
        // Tiles are stored from head to tail, each running from (x1, y1) with half a to (x2, y2)
        // with half b. Tiles 3-5 and 5-2 laid to the right from the origin visit (0,0), (1,0) and
        // (2,0), with 3 open at the head and 2 at the tail.
        const auto& chain = state_.chain;
        if (chain.empty()) return state_.headValue == -1 && state_.tailValue == -1 ? "" : "open ends without a chain";
        std::set<std::pair<int, int>> points;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const ChainTile& t = chain[i];
            const auto [lo, hi] = tilePips(t.tile);
            // A tile may lie either way round, so both orders of its halves are accepted.
            if (!((t.a == lo && t.b == hi) || (t.a == hi && t.b == lo))) return "a chain tile shows the wrong pips";
            // The sum of both distances must be 1: a step from (0,0) to (1,0) passes, a diagonal
            // to (1,1) gives 2 and fails.
            if (std::abs(t.x2 - t.x1) + std::abs(t.y2 - t.y1) != 1) return "a chain tile is not one step long";
            for (int v : {t.x1, t.y1, t.x2, t.y2})
                if (v < -kLatticeLimit || v > kLatticeLimit) return "the chain leaves the table";
            // Only the first tile adds its starting point. Later tiles start where the one before
            // ended, a point already in the set, and adding it again would look like a touch.
            if (i == 0 && !points.insert({t.x1, t.y1}).second) return "the chain touches itself";
            if (i > 0) {
                const ChainTile& p = chain[i - 1];
                if (p.x2 != t.x1 || p.y2 != t.y1) return "the chain is broken";
                if (p.b != t.a) return "joined halves do not match";
            }
            // The far end must be a new point, so a chain that loops back onto itself is caught at
            // the tile that closes the loop.
            if (!points.insert({t.x2, t.y2}).second) return "the chain touches itself";
        }
        if (state_.headValue != chain.front().a || state_.tailValue != chain.back().b) return "open ends are wrong";
        return "";
    }

    GameState state_;
};

int variantOf(const std::string& name) {
    // A name that variantFromName does not know comes back negative and falls back to the draw
    // game instead of failing.
    const int v = variantFromName(name);
    return v < 0 ? kDraw : v;
}

}  // namespace

// Turns the computer's choice into the same move form that legalMoves lists, so apply can check it
// like any other. Whatever is neither a play nor a draw becomes a pass.
games::Move engineMoveOf(const AiChoice& choice) {
    switch (choice.kind) {
        case AiChoice::kPlay: return games::Move::of(kPlayMove, {choice.tile, choice.end, choice.dx, choice.dy});
        case AiChoice::kDrawTiles: return games::Move::of(kDrawMove);
        default: return games::Move::pass();
    }
}

std::unique_ptr<games::EngineState> newDominoEngine(std::uint32_t seed, const games::EngineOptions& options) {
    // The generator lives only for the deal. Later draws get nothing but the state, so from there
    // on the game depends only on the moves made.
    core::CountedRng rng(seed);
    return std::make_unique<DominoEngine>(newGame(rng, variantOf(options.variant)));
}

// Takes the position as given, without running the invariant on it; a caller that builds a state
// by hand can ask for that check on the new engine.
std::unique_ptr<games::EngineState> dominoEngineFrom(const GameState& state) {
    return std::make_unique<DominoEngine>(state);
}

}  // namespace domino

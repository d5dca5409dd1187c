/*
 * Plays one match-3 level without a display, holding the level, the generator and the last outcome
 * as its whole state. A move passes the shape and adjacency checks in apply(), then playSwap()
 * carries it out and reports how the level stands. legalMoves() tests swaps on board copies, and
 * computerMove() chooses among its results. New gems come from rng_, so the same seed, level and
 * moves give the same game.
 */
#include "games/arcade/match3/match3_engine.h"

#include <algorithm>

#include "games/arcade/match3/match3_rules.h"
#include "games/engine_trial.h"
#include "rules/records.h"

namespace match3 {
namespace {

games::Move swapMove(const Cell& a, const Cell& b) { return games::Move::of(0, {a.row, a.col, b.row, b.col}); }

class Match3Engine final : public games::EngineState {
public:
    // settled_ stays false after the first fill, because startLevel() may hand over a board that
    // already holds a match.
    Match3Engine(std::uint32_t seed, int level) : rng_(seed) {
        level_.level = level;
        startLevel(level_, rng_);
    }

    // The generator is copied with the rest, so a clone given the same moves draws the same gems.
    std::unique_ptr<EngineState> clone() const override { return std::make_unique<Match3Engine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return outcome_ == Settle::Won || outcome_ == Settle::Lost; }

    // Looks only right and down from each cell, so each pair is listed once and with its upper or
    // left cell first, the order canonical() also gives.
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (int row = 0; row < kSize; ++row) {
            for (int col = 0; col < kSize; ++col) {
                if (col < kSize - 1 && matches(level_.board, {row, col}, {row, col + 1}))
                    out.push_back(swapMove({row, col}, {row, col + 1}));
                if (row < kSize - 1 && matches(level_.board, {row, col}, {row + 1, col}))
                    out.push_back(swapMove({row, col}, {row + 1, col}));
            }
        }
        return out;
    }

    // A swap is the same from either end, so the cell earlier in row order goes first: {3, 4, 3,
    // 3} becomes {3, 3, 3, 4}. A move of another shape comes back unchanged, for apply() to
    // refuse.
    games::Move canonical(const games::Move& move) const override {
        if (move.kind != 0 || move.values.size() != 4) return move;
        const auto& v = move.values;
        if (v[0] * kSize + v[1] > v[2] * kSize + v[3]) return games::Move::of(0, {v[2], v[3], v[0], v[1]});
        return move;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        // The count is checked before the values are read, and adjacent() then turns away cells
        // off the board.
        if (move.kind != 0 || move.values.size() != 4) return games::ApplyResult::refused("illegal");
        const Cell a{move.values[0], move.values[1]}, b{move.values[2], move.values[3]};
        if (!adjacent(a, b)) return games::ApplyResult::refused("illegal");
        Settle settle = Settle::Idle;
        if (!playSwap(level_, rng_, a, b, &settle)) return games::ApplyResult::refused("illegal");
        outcome_ = settle;
        settled_ = true;
        // The restart keeps the level number but resets score and moves. The generator runs on
        // from where it was, so the new board is not a repeat of the first. The outcome returns to
        // Idle, so play goes on.
        if (settle == Settle::NoMoves) {
            ++level_.restarts;
            startLevel(level_, rng_);
            outcome_ = Settle::Idle;
            settled_ = false;
        }
        return games::ApplyResult::accepted();
    }

    // The swap that clears most cells at once; ties go to the first in scan
    // order.
    games::Move computerMove(int) const override {
        // Stays a pass when no legal move exists.
        games::Move best = games::Move::pass();
        std::size_t bestCount = 0;
        for (const games::Move& m : legalMoves()) {
            // Only the first clear is counted; cascades depend on gems not yet drawn.
            Board b = level_.board;
            swapCells(b, {m.values[0], m.values[1]}, {m.values[2], m.values[3]});
            const std::size_t n = findMatches(b).size();
            if (n > bestCount) {
                bestCount = n;
                best = m;
            }
        }
        return best;
    }

    games::Outcome outcome() const override { return games::soloOutcome(level_.score, outcome_ == Settle::Won); }

    // Returns an empty string when all is in order, otherwise the first rule broken.
    std::string invariant() const override {
        for (int v : level_.board)
            if (v < 0 || v >= kKinds) return "cell holds " + std::to_string(v);
        // Every gain is a multiple of 5: up to three cells give tens, and beyond that n(n - 1) / 2
        // is whole, so 4 cells give 45 and 5 give 65.
        if (level_.score < 0 || level_.score % 5 != 0) return "score " + std::to_string(level_.score);
        if (level_.movesLeft < 0 || level_.movesLeft > levelMoves(level_.level)) return "moves left out of range";
        if (level_.target != levelTarget(level_.level)) return "target does not follow the level";
        // A fresh fill is exempt, because the last resort in fillBoard() may contain a match.
        if (settled_ && !findMatches(level_.board).empty()) return "a settled board holds a match";
        if (settled_ && outcome_ != settleOutcome(level_)) return "outcome disagrees with the board";
        return {};
    }

    // One digit per cell, then the counters. The number of draws is included so that equal boards
    // with different generator positions still read differently.
    std::string text() const override {
        std::string s;
        for (int v : level_.board) s += static_cast<char>('0' + v);
        games::appendValue(s, " lvl", level_.level);
        games::appendValue(s, "score", level_.score);
        games::appendValue(s, "moves", level_.movesLeft);
        games::appendValue(s, "restarts", level_.restarts);
        games::appendValue(s, "draws", static_cast<long long>(rng_.count()));
        games::appendValue(s, "end", static_cast<int>(outcome_));
        return s;
    }

    // Builds a mix of plausible and malformed moves that depends only on the salt; none is checked
    // here, so many are meant to be refused.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        std::vector<games::Move> out;
        for (int i = 0; i < 6; ++i) {
            const int r = static_cast<int>(games::probeNext(state) % kSize);
            const int c = static_cast<int>(games::probeNext(state) % kSize);
            const int d = static_cast<int>(games::probeNext(state) % 6);
            // Offsets 0 to 3 are the four neighbours, 4 is a diagonal and 5 is two rows down. Near
            // an edge the target may also lie off the board.
            static const int kDr[6] = {0, 1, 0, -1, 1, 2}, kDc[6] = {1, 0, -1, 0, 1, 0};
            out.push_back(swapMove({r, c}, {r + kDr[d], c + kDc[d]}));
        }
        // Three misshapen moves: too few values, an unknown kind and a pass.
        out.push_back(games::Move::of(0, {0, 0, 0}));
        out.push_back(games::Move::of(1, {0, 0, 0, 1}));
        out.push_back(games::Move::pass());
        return out;
    }

private:
    static bool matches(const Board& board, const Cell& a, const Cell& b) {
        Board copy = board;
        swapCells(copy, a, b);
        return !findMatches(copy).empty();
    }

    core::CountedRng rng_;
    Level level_;
    Settle outcome_ = Settle::Idle;
    bool settled_ = false;  // the board is one a move settled, not a fresh fill
};

}  // namespace

// Levels below 1 are raised to 1.
std::unique_ptr<games::EngineState> newMatch3Engine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<Match3Engine>(seed, std::max(1, options.level));
}

}  // namespace match3

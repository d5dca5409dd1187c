#pragma once
// Pieces the board games' engine adapters share: the standing of a game one
// seat wins, and the draws their probe moves are made from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "games/engine.h"

namespace board {

// The standing of a game of `seats` seats that `winner` won (one point), or
// that nobody has won (winner -1: a draw, or a game still going).
inline games::Outcome winnerOutcome(int seats, int winner) {
    games::Outcome o;
    o.scores.assign(static_cast<std::size_t>(seats), 0);
    if (winner >= 0) {
        o.scores[static_cast<std::size_t>(winner)] = 1;
        o.winners = {winner};
        o.playerWon = winner == 0;
    }
    return o;
}

// Whole numbers for probe moves, drawn one after another from a salt.
class ProbeDraws {
public:
    explicit ProbeDraws(std::uint32_t salt) : state_(salt) {}

    // 0 <= value < n.
    int below(int n) { return static_cast<int>(games::probeNext(state_) % static_cast<std::uint32_t>(n)); }
    // One of the values; the list must not be empty.
    template <class T>
    const T& pick(const std::vector<T>& values) {
        return values[static_cast<std::size_t>(below(static_cast<int>(values.size())))];
    }
    // The malformed moves of a board whose `kind` moves name two of its
    // `cells` cells: a target past the board, a source before it, a move a
    // value short, the same values under `otherKind`, and a pass.
    void addMalformedSteps(std::vector<games::Move>& out, int kind, int otherKind, int cells) {
        out.push_back(games::Move::of(kind, {below(cells), cells}));
        out.push_back(games::Move::of(kind, {-1, below(cells)}));
        out.push_back(games::Move::of(kind, {below(cells)}));
        out.push_back(games::Move::of(otherKind, {below(cells), below(cells)}));
        out.push_back(games::Move::pass());
    }

    // Moves of `kind` naming one index of `count`: every index from -1 (before
    // the first) to `count` (past the last), then one drawn from `low` up to
    // below low + spread.
    void addIndexSteps(std::vector<games::Move>& out, int kind, int count, int low, int spread) {
        for (int i = -1; i <= count; ++i) out.push_back(games::Move::of(kind, {i}));
        out.push_back(games::Move::of(kind, {low + below(spread)}));
    }

    // The probe moves of a board whose `kind` moves name two cells as {row,
    // column, row, column} of a `rows` x `columns` grid: eight from the cells
    // in `from` (numbered row * columns + column) to random cells, four from
    // anywhere to anywhere, then the malformed ones: a target past the board, a
    // source before it, a move a value short, the same values under kind + 1,
    // and a pass.
    void addGridSteps(std::vector<games::Move>& out, int kind, const std::vector<int>& from, int rows, int columns) {
        const auto row = [this, rows] { return below(rows); };
        const auto column = [this, columns] { return below(columns); };
        for (int k = 0; k < 8 && !from.empty(); ++k) {
            const int cell = pick(from);
            out.push_back(games::Move::of(kind, {cell / columns, cell % columns, row(), column()}));
        }
        for (int k = 0; k < 4; ++k) out.push_back(games::Move::of(kind, {row(), column(), row(), column()}));
        out.push_back(games::Move::of(kind, {row(), column(), rows, column()}));
        out.push_back(games::Move::of(kind, {row(), -1, row(), column()}));
        out.push_back(games::Move::of(kind, {row(), column(), row()}));
        out.push_back(games::Move::of(kind + 1, {row(), column(), row(), column()}));
        out.push_back(games::Move::pass());
    }

private:
    std::uint32_t state_;
};

}  // namespace board

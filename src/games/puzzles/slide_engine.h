#pragma once
// The engine adapter the sliding-block puzzles share (games/engine.h). Moves:
// kind 0 slides [piece index, direction] one cell (0 up, 1 down, 2 left,
// 3 right); kind 1 leaves the puzzle unsolved. A game supplies its position
// (a board of piece ids, its pieces at `kPieces`, a move count; its
// legalDirections found beside it) and the hooks below.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/engine.h"
#include "games/engine_trial.h"
#include "games/puzzles/slide_grid.h"

namespace puzzles {

inline constexpr int kMoveSlide = 0;
inline constexpr int kMoveLeave = 1;

template <class Derived, class Position, auto kPieces>
class SlideEngine : public games::LeavableEngine {
public:
    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (int i = 0; i < pieceCount(); ++i)
            for (int d : legalDirections(pos_, i)) out.push_back(games::Move::of(kMoveSlide, {i, d}));
        out.push_back(games::Move::of(kMoveLeave));
        return out;
    }

    games::Move computerMove(int strength) const override {
        (void)strength;
        // The first slide that is listed; leaving only when nothing slides.
        return legalMoves().front();
    }

    games::Outcome outcome() const override { return games::soloOutcome(pos_.moves, finished()); }

    std::string text() const override {
        std::string out;
        for (const auto& row : pos_.board) games::appendList(out, "r", std::vector<int>(row.begin(), row.end()));
        games::appendValue(out, "moves", pos_.moves);
        games::appendValue(out, "left", left() ? 1 : 0);
        return out;
    }

    std::string invariant() const override {
        return coverageFault(pos_.board, pos_.*kPieces, cells_, Derived::kPieceNoun);
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        std::uint32_t state = salt;
        const int n = pieceCount() + 2;
        for (int k = 0; k < 8; ++k) {
            const int index = static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(n)) - 1;
            const int dir = static_cast<int>(games::probeNext(state) % 6u) - 1;
            out.push_back(games::Move::of(kMoveSlide, {index, dir}));
        }
        out.push_back(games::Move::of(kMoveLeave, {leaveProbe_}));
        return out;
    }

protected:
    // `leaveProbe` is the value the probe's malformed leave move carries.
    SlideEngine(Position pos, int leaveProbe)
        : LeavableEngine(kMoveLeave), pos_(std::move(pos)), leaveProbe_(leaveProbe) {
        for (const auto& p : pos_.*kPieces) cells_ += p.width * p.height;
    }

    // Slides one cell; false (nothing changes) when it cannot.
    virtual bool slide(int index, int direction) = 0;

    games::ApplyResult play(const games::Move& move) override {
        if (move.kind != kMoveSlide || move.values.size() != 2) return games::ApplyResult::refused("illegal");
        if (!slide(move.values[0], move.values[1])) return games::ApplyResult::refused("blocked");
        return games::ApplyResult::accepted();
    }

    Position pos_;

private:
    int pieceCount() const { return static_cast<int>((pos_.*kPieces).size()); }

    int cells_ = 0;
    int leaveProbe_ = 0;
};

}  // namespace puzzles

#pragma once
// What the puzzle engines share beside the engine contract.
#include <cstdint>
#include <vector>

#include "games/engine.h"
#include "games/engine_trial.h"

namespace puzzles {

// The part of the engine contract a one-seat puzzle that may be left unsolved
// shares: one seat, over once solved or left; leaving is a move of
// `leaveKind` with no values. A puzzle supplies the rest of its moves.
class LeavablePuzzle : public games::EngineState {
public:
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return left_ || isSolved(); }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind == leaveKind_ && move.values.empty()) {
            left_ = true;
            return games::ApplyResult::accepted();
        }
        return play(move);
    }

protected:
    explicit LeavablePuzzle(int leaveKind) : leaveKind_(leaveKind) {}

    virtual bool isSolved() const = 0;
    // Applies a move other than leaving, or refuses it with the state unchanged.
    virtual games::ApplyResult play(const games::Move& move) = 0;
    bool left() const { return left_; }

private:
    int leaveKind_;
    bool left_ = false;
};

// Eight probe moves, each made by `make` from one draw of the probe generator
// seeded with `salt`.
template <class Make>
std::vector<games::Move> probeDraws(std::uint32_t salt, Make make) {
    std::vector<games::Move> out;
    for (int k = 0; k < 8; ++k) out.push_back(make(games::probeNext(salt)));
    return out;
}

}  // namespace puzzles

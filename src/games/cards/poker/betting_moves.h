#pragma once
// The engine-contract moves of a seat at a betting table (ShowHand and
// Texas): kind 0 fold, 1 check, 2 call, 3 raise with the target bet as its one
// value, 4 all in. A raise names the bet it ends at, so every accepted
// raise has exactly one listed form: the targets from the lowest the table
// lifts a raise to, up to the seat's bet plus stack.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/poker/showhand_table.h"
#include "games/engine.h"

namespace poker {

struct BettingOptions {
    bool ok = false;  // the seat in turn may act
    bool canCheck = false;
    bool canCall = false;
    int lowestTarget = 0;  // the smallest bet a raise can end at
    int allInTotal = 0;    // the seat's bet plus its stack
};

std::vector<games::Move> bettingMoves(const BettingOptions& o);

// "" when the move has a listed shape for these options, else the refusal
// reason ("action", "shape" or "amount"). Whether the table then takes the
// action is the table's own decision.
std::string bettingShapeError(const games::Move& m, const BettingOptions& o);

// The listed move for a table action: a raise is turned into the bet it ends
// at (its target, lifted to the lowest and capped at all in).
games::Move bettingMove(int action, int amount, const BettingOptions& o);

// Moves of every kind with random targets and stray values.
std::vector<games::Move> bettingProbes(std::uint32_t salt, int allInTotal);

// "name=1,2,3;" for fixed-size arrays of ints or bools in state texts.
template <typename Array>
void appendArray(std::string& out, const char* name, const Array& values) {
    std::vector<int> v(values.begin(), values.end());
    games::appendList(out, name, v);
}

// What the ShowHand and Texas adapters share: the moves above, one hand per
// game, the computer's choice from a generator seeded by the match seed and
// the number of moves made (the tables' computer has one strength), and
// probes of every kind.
class BettingEngine : public games::EngineState {
public:
    explicit BettingEngine(std::uint32_t seed) : seed_(seed) {}

    int seatCount() const override { return showhand::kSeats; }
    int currentSeat() const override { return over() ? -1 : turn(); }
    std::vector<games::Move> legalMoves() const override;
    games::ApplyResult apply(const games::Move& move) override;
    games::Move computerMove(int strength) const override;
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override;

protected:
    virtual int turn() const = 0;
    virtual BettingOptions options() const = 0;
    // The table's own action for the seat in turn; false when refused.
    virtual bool act(int action, int amount) = 0;
    virtual showhand::Decision decide(core::CountedRng& rng) const = 0;

private:
    std::uint32_t seed_ = 0;
    int moves_ = 0;
};

namespace betting_detail {
// The table's own action, found through its namespace (the engine's member
// act() would hide it inside the class).
template <class Table>
bool tableAct(Table& t, int seat, int action, int amount) {
    return act(t, seat, action, amount);
}
}  // namespace betting_detail

// One game's table held by its adapter: the copy, the end, the seat in turn,
// the table's action and its computer. Self is the adapter class.
template <class Table, class Self>
class BettingTableEngine : public BettingEngine {
public:
    using BettingEngine::BettingEngine;

    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    bool over() const override { return table_.over; }

protected:
    int turn() const override { return table_.turn; }
    BettingOptions options() const override {
        const auto l = legalActions(table_, table_.turn);
        if (!l.ok) return {};
        return {true, l.canCheck, l.canCall, std::min(raiseFloor(l), l.allInTotal), l.allInTotal};
    }
    // The lowest target the table lifts a raise of the seat in turn to.
    virtual int raiseFloor(const showhand::Legal& legal) const = 0;
    bool act(int action, int amount) override { return betting_detail::tableAct(table_, table_.turn, action, amount); }
    showhand::Decision decide(core::CountedRng& rng) const override { return aiDecide(table_, rng); }

    Table table_;
};

// "key(a,b);" for each log entry.
void appendLog(std::string& out, const std::vector<showhand::LogEntry>& log);

}  // namespace poker

#include "games/puzzles/parking/parking_engine.h"

namespace parking {
namespace {

class ParkingEngine : public games::EngineState {
public:
    ParkingEngine(CarDefs defs, const Level& level) : defs_(std::move(defs)), goal_(level.goalId) {
        pos_ = startPosition(defs_, level);
        for (const Car& car : pos_.cars) cells_ += car.width * car.height;
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<ParkingEngine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return left_ || solved(pos_.board, goal_); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (int i = 0; i < static_cast<int>(pos_.cars.size()); ++i)
            for (int d : legalDirections(pos_, i)) out.push_back(games::Move::of(kMoveCar, {i, d}));
        out.push_back(games::Move::of(kMoveLeave));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind == kMoveLeave && move.values.empty()) {
            left_ = true;
            return games::ApplyResult::accepted();
        }
        if (move.kind != kMoveCar || move.values.size() != 2) return games::ApplyResult::refused("illegal");
        if (!moveCar(defs_, pos_, move.values[0], move.values[1])) return games::ApplyResult::refused("blocked");
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int strength) const override {
        (void)strength;
        return legalMoves().front();
    }

    games::Outcome outcome() const override {
        games::Outcome out;
        out.scores = {pos_.moves};
        out.playerWon = solved(pos_.board, goal_);
        if (out.playerWon) out.winners = {0};
        return out;
    }

    std::string invariant() const override {
        int filled = 0;
        for (const auto& row : pos_.board)
            for (int id : row) filled += id != 0;
        if (filled != cells_) return "cells " + std::to_string(filled) + " != " + std::to_string(cells_);
        for (const Car& car : pos_.cars)
            for (int r = car.row; r < car.row + car.height; ++r)
                for (int c = car.col; c < car.col + car.width; ++c)
                    if (r >= kSize || c >= kSize || pos_.board[r][c] != car.id)
                        return "vehicle " + std::to_string(car.id) + " not on its cells";
        return {};
    }

    std::string text() const override {
        std::string out;
        for (const auto& row : pos_.board) games::appendList(out, "r", std::vector<int>(row.begin(), row.end()));
        games::appendValue(out, "moves", pos_.moves);
        games::appendValue(out, "left", left_ ? 1 : 0);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        std::uint32_t state = salt;
        const int n = static_cast<int>(pos_.cars.size()) + 2;
        for (int k = 0; k < 8; ++k) {
            const int index = static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(n)) - 1;
            const int dir = static_cast<int>(games::probeNext(state) % 6u) - 1;
            out.push_back(games::Move::of(kMoveCar, {index, dir}));
        }
        out.push_back(games::Move::of(kMoveLeave, {0}));
        return out;
    }

private:
    CarDefs defs_;
    int goal_ = 1;
    Position pos_;
    int cells_ = 0;
    bool left_ = false;
};

}  // namespace

CarDefs engineCarDefs() {
    CarDefs defs;
    const auto def = [&](int id, int w, int h) { defs[id] = CarDef{id, "", "", w, h, ""}; };
    def(1, 1, 2);
    for (int id : {3, 4, 5, 6}) def(id, 2, 1);
    for (int id : {7, 8, 9, 10}) def(id, 1, 2);
    for (int id : {11, 12}) def(id, 3, 1);
    for (int id : {13, 14}) def(id, 1, 3);
    for (int id : {15, 16}) def(id, 1, 1);
    return defs;
}

std::unique_ptr<games::EngineState> newParkingEngine(std::uint32_t seed, const games::EngineOptions& options) {
    (void)seed;
    (void)options;
    // The goal at the top of column 3 behind a lorry, a car and a tricycle.
    Level level;
    level.goalId = 1;
    level.board = Board{{{7, 0, 0, 1, 0, 13},
                         {7, 0, 0, 1, 0, 13},
                         {0, 11, 11, 11, 0, 13},
                         {0, 0, 3, 3, 0, 8},
                         {15, 0, 0, 0, 0, 8},
                         {0, 0, 4, 4, 0, 0}}};
    return std::make_unique<ParkingEngine>(engineCarDefs(), level);
}

}  // namespace parking

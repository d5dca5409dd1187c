/*
 * Lets a caller play parking one cell at a time, without a screen, from one built-in level that
 * does not depend on the seed or the options.
 */
#include "games/puzzles/parking/parking_engine.h"

namespace parking {
namespace {

// The base class is initialised before the members, so startPosition reads defs while it is still
// whole, and only then is it moved into defs_.
class ParkingEngine : public puzzles::SlideEngine<ParkingEngine, Position, &Position::cars> {
public:
    static constexpr const char* kPieceNoun = "vehicle";
    ParkingEngine(CarDefs defs, const Level& level)
        : SlideEngine(startPosition(defs, level), 0), defs_(std::move(defs)), goal_(level.goalId) {}

private:
    bool slide(int index, int direction) override { return moveCar(defs_, pos_, index, direction); }
    bool finished() const override { return solved(pos_.board, goal_); }

    CarDefs defs_;
    int goal_ = 1;
};

}  // namespace

CarDefs engineCarDefs() {
    CarDefs defs;
    const auto def = [&](int id, int w, int h) { defs[id] = CarDef{{id, "", w, h, ""}, ""}; };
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
    // Zero is an empty cell. An id's cells must form the size engineCarDefs gives it: 11 is 3 by 1
    // and fills columns 1 to 3 of row 2.
    level.board = Board{{{7, 0, 0, 1, 0, 13},
                         {7, 0, 0, 1, 0, 13},
                         {0, 11, 11, 11, 0, 13},
                         {0, 0, 3, 3, 0, 8},
                         {15, 0, 0, 0, 0, 8},
                         {0, 0, 4, 4, 0, 0}}};
    return std::make_unique<ParkingEngine>(engineCarDefs(), level);
}

}  // namespace parking

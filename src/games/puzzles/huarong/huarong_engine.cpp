/*
 * Adapts the sliding-block rules to the shared puzzle engine by supplying the slide and the
 * finished test, and builds the fixed opening that each new engine starts from, whatever the seed.
 */
#include "games/puzzles/huarong/huarong_engine.h"

namespace huarong {
namespace {

class HuarongEngine : public puzzles::SlideEngine<HuarongEngine, Position, &Position::pieces> {
public:
    static constexpr const char* kPieceNoun = "piece";
    explicit HuarongEngine(Position pos) : SlideEngine(std::move(pos), 1) {}

private:
    bool slide(int index, int direction) override { return movePiece(pos_, index, direction); }
    bool finished() const override { return solved(pos_.board); }
};

}  // namespace

Setup classicSetup() {
    Setup setup;
    const auto def = [&](int id, const char* name, int w, int h) { setup.defs[id] = PieceDef{id, name, w, h, ""}; };
    def(1, "曹操", 2, 2);
    def(2, "关羽", 2, 1);
    def(5, "张飞", 1, 2);
    def(7, "赵云", 1, 2);
    def(9, "马超", 1, 2);
    def(11, "黄忠", 1, 2);
    for (int id = 12; id <= 15; ++id) def(id, "兵", 1, 1);
    setup.layoutId = 1;
    setup.layoutName = "横刀立马";
    // Each number is a piece id, repeated in every cell the piece covers, so the shape must agree
    // with its def: id 1 is 2 by 2 and fills rows 0 and 1 of columns 1 and 2. 0 is an empty cell.
    setup.board = Board{{{5, 1, 1, 7}, {5, 1, 1, 7}, {9, 2, 2, 11}, {9, 12, 13, 11}, {14, 0, 0, 15}}};
    buildPieces(setup.defs, setup.board, setup.pieces, nullptr);
    return setup;
}

std::unique_ptr<games::EngineState> newHuarongEngine(std::uint32_t seed, const games::EngineOptions& options) {
    (void)seed;
    (void)options;
    return std::make_unique<HuarongEngine>(startPosition(classicSetup()));
}

}  // namespace huarong

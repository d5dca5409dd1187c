#include "games/puzzles/huarong/huarong_engine.h"

namespace huarong {
namespace {

class HuarongEngine : public games::EngineState {
public:
    explicit HuarongEngine(Position pos) : pos_(std::move(pos)) {
        for (const Piece& p : pos_.pieces) cells_ += p.width * p.height;
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<HuarongEngine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return left_ || solved(pos_.board); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (int i = 0; i < static_cast<int>(pos_.pieces.size()); ++i)
            for (int d : legalDirections(pos_, i)) out.push_back(games::Move::of(kMoveSlide, {i, d}));
        out.push_back(games::Move::of(kMoveLeave));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind == kMoveLeave && move.values.empty()) {
            left_ = true;
            return games::ApplyResult::accepted();
        }
        if (move.kind != kMoveSlide || move.values.size() != 2) return games::ApplyResult::refused("illegal");
        if (!movePiece(pos_, move.values[0], move.values[1])) return games::ApplyResult::refused("blocked");
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int strength) const override {
        (void)strength;
        // The first slide that is listed; leaving only when nothing slides.
        return legalMoves().front();
    }

    games::Outcome outcome() const override {
        games::Outcome out;
        out.scores = {pos_.moves};
        out.playerWon = solved(pos_.board);
        if (out.playerWon) out.winners = {0};
        return out;
    }

    std::string invariant() const override {
        int filled = 0;
        for (const auto& row : pos_.board)
            for (int id : row) filled += id != 0;
        if (filled != cells_) return "cells " + std::to_string(filled) + " != " + std::to_string(cells_);
        for (const Piece& p : pos_.pieces) {
            if (p.row < 0 || p.col < 0 || p.row + p.height > kRows || p.col + p.width > kCols)
                return "piece " + std::to_string(p.id) + " off the board";
            for (int r = p.row; r < p.row + p.height; ++r)
                for (int c = p.col; c < p.col + p.width; ++c)
                    if (pos_.board[r][c] != p.id) return "piece " + std::to_string(p.id) + " not on its cells";
        }
        return {};
    }

    std::string text() const override {
        std::string out;
        for (const auto& row : pos_.board) {
            std::vector<int> v(row.begin(), row.end());
            games::appendList(out, "r", v);
        }
        games::appendValue(out, "moves", pos_.moves);
        games::appendValue(out, "left", left_ ? 1 : 0);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        std::uint32_t state = salt;
        const int n = static_cast<int>(pos_.pieces.size()) + 2;
        for (int k = 0; k < 8; ++k) {
            const int index = static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(n)) - 1;
            const int dir = static_cast<int>(games::probeNext(state) % 6u) - 1;
            out.push_back(games::Move::of(kMoveSlide, {index, dir}));
        }
        out.push_back(games::Move::of(kMoveLeave, {1}));
        return out;
    }

private:
    Position pos_;
    int cells_ = 0;
    bool left_ = false;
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

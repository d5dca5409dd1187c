#include "games/arcade/year5000/year5000_engine.h"

#include "games/arcade/year5000/year5000_rules.h"

namespace year5000 {
namespace {

bool changes(const Board& board, int direction) {
    Board copy = board;
    return slide(copy, direction).moved;
}

class Year5000Engine final : public games::EngineState {
public:
    explicit Year5000Engine(Board board) : board_(board) {}

    std::unique_ptr<EngineState> clone() const override { return std::make_unique<Year5000Engine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return board_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (int d = 0; d < 4; ++d)
            if (changes(board_, d)) out.push_back(games::Move::of(d));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind < 0 || move.kind > 3 || !move.values.empty()) return games::ApplyResult::refused("illegal");
        Board next = board_;
        if (!slide(next, move.kind).moved) return games::ApplyResult::refused("illegal");
        board_ = next;
        return games::ApplyResult::accepted();
    }

    // Greedy: the direction that gains most, ties going to the corner-keeping
    // order down, left, right, up.
    games::Move computerMove(int) const override {
        static const int kOrder[4] = {Down, Left, Right, Up};
        int best = -1, bestGain = -1;
        for (int d : kOrder) {
            Board copy = board_;
            const MoveResult r = slide(copy, d);
            if (r.moved && r.gained > bestGain) {
                best = d;
                bestGain = r.gained;
            }
        }
        return best < 0 ? games::Move::pass() : games::Move::of(best);
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores = {board_.score};
        o.playerWon = board_.reached;
        if (board_.reached) o.winners = {0};
        return o;
    }

    std::string invariant() const override {
        for (int v : board_.cells)
            if (v != 0 && (tileLevel(v) < 0 || v > kMaxValue)) return "tile " + std::to_string(v);
        if (board_.score % 2 != 0) return "odd score";
        if (board_.over == canMove(board_)) return "over flag disagrees with the board";
        if (board_.reached != (maxTile(board_) >= kMaxValue) && !board_.reached) return "2048 not marked";
        return {};
    }

    std::string text() const override {
        std::string s;
        for (int v : board_.cells) s += std::to_string(v) + ",";
        return s + " s" + std::to_string(board_.score) + " m" + std::to_string(board_.moves) + " r" +
               std::to_string(board_.reached) + " o" + std::to_string(board_.over) + " g" +
               std::to_string(board_.rngState);
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        return {games::Move::of(static_cast<int>(salt % 6) - 1), games::Move::of(static_cast<int>(salt % 4), {1}),
                games::Move::pass()};
    }

private:
    Board board_;
};

}  // namespace

std::unique_ptr<games::EngineState> newYear5000Engine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<Year5000Engine>(newBoard(seed));
}

}  // namespace year5000

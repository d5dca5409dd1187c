/*
 * Wraps the reversi rules in the game-neutral EngineState interface. The state is the board, the
 * side to move and two ply counters; whether the game is over and which moves are legal are worked
 * out from the board on each call rather than stored. apply() is the method that changes state,
 * and it refuses a bad move before touching anything. computerMove() derives its random draws from
 * the seed and the ply count, so asking twice in one position seeds the generator alike.
 */
#include "games/board/reversi/reversi_engine.h"

#include "games/board/board_engine_kit.h"
#include "games/board/reversi/reversi.h"

namespace reversi {
namespace {

constexpr int kPlace = 0;

class ReversiState final : public games::EngineState {
public:
    explicit ReversiState(std::uint32_t seed) : seed_(seed), board_(openingBoard()) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<ReversiState>(*this); }
    int seatCount() const override { return 2; }
    // Sides are 1 and 2 on the board, seats 0 and 1 outside; -1 means nobody is to move.
    int currentSeat() const override { return over() ? -1 : turn_ - 1; }
    bool over() const override {
        return reversi::legalMoves(board_, kBlack).empty() && reversi::legalMoves(board_, kWhite).empty();
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const Move& m : reversi::legalMoves(board_, turn_)) out.push_back(games::Move::of(kPlace, {m.row, m.column}));
        // The game is not over, so an empty list means the other side can place: passing is then
        // the one legal move.
        if (out.empty()) out.push_back(games::Move::pass());
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        const bool canPlace = !reversi::legalMoves(board_, turn_).empty();
        if (move.isPass() && move.values.empty()) {
            if (canPlace) return games::ApplyResult::refused("pass");
            // Swaps the sides: 3 - 1 = 2 and 3 - 2 = 1.
            turn_ = 3 - turn_;
            ++passes_;
            return games::ApplyResult::accepted();
        }
        // The size test must come before values[0] and values[1] are read below; a pass that
        // carries values ends up here too.
        if (move.kind != kPlace || move.values.size() != 2) return games::ApplyResult::refused("shape");
        if (!isLegalMove(board_, move.values[0], move.values[1], turn_)) return games::ApplyResult::refused("illegal");
        applyMove(board_, move.values[0], move.values[1], turn_);
        turn_ = 3 - turn_;
        ++placements_;
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        if (over()) return games::Move::pass();
        if (reversi::legalMoves(board_, turn_).empty()) return games::Move::pass();
        // The ply being chosen, counted from 1: after 5 placements and 1 pass it is 7.
        core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(placements_ + passes_) + 1));
        const Move m = chooseMoveFor(board_, turn_, &rng);
        return games::Move::of(kPlace, {m.row, m.column});
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        const int black = countStones(board_, kBlack), white = countStones(board_, kWhite);
        o.scores = {black, white};
        // Equal counts name no winner, so a draw is over() with winners unset.
        if (over() && black != white) o.winners = {black > white ? 0 : 1};
        o.playerWon = over() && black > white;
        return o;
    }

    std::string invariant() const override {
        for (int cell : board_)
            if (cell != kEmpty && cell != kBlack && cell != kWhite) return "a cell holds " + std::to_string(cell);
        const int stones = countStones(board_, kBlack) + countStones(board_, kWhite);
        // Flipping recolours stones without adding any, so 10 placements give 14 stones.
        if (stones != 4 + placements_) return "stones are not the four opening stones plus one per placement";
        if (placements_ > 60) return "more than 60 placements";
        // Rows 3 and 4 by columns 3 and 4, for example 3 * 8 + 4 = 28; stones are never removed.
        for (int c : {27, 28, 35, 36})
            if (board_[static_cast<std::size_t>(c)] == kEmpty) return "a centre cell emptied";
        return {};
    }

    std::string text() const override {
        std::string out;
        for (int cell : board_) out += static_cast<char>(".bw"[cell]);
        out += ';';
        games::appendValue(out, "turn", turn_);
        games::appendValue(out, "placements", placements_);
        games::appendValue(out, "passes", passes_);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        for (int k = 0; k < 12; ++k) out.push_back(games::Move::of(kPlace, {draw.below(kSize), draw.below(kSize)}));
        draw.addMalformedSteps(out, kPlace, 1, kSize);
        return out;
    }

private:
    std::uint32_t seed_;
    Board board_;
    int turn_ = kBlack;
    int placements_ = 0;
    int passes_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> newReversiEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<ReversiState>(seed);
}

}  // namespace reversi

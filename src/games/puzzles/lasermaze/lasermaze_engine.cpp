/*
 * Wraps the laser board in the engine contract, so that a program can list, try and play its
 * moves. Legality has no rules of its own: legalMoves runs each candidate through playOn on a copy
 * of the board, and play uses the same function, so the two can't disagree about a board move.
 * Winning is judged by trace, and it counts only while the laser is on. The factory must call
 * countPieces once after construction, because invariant compares later piece counts with that
 * number.
 */
#include "games/puzzles/lasermaze/lasermaze_engine.h"

#include "games/engine_trial.h"
#include "games/puzzles/puzzle_engine_kit.h"

namespace lasermaze {
namespace {

// Two small boards: a mirror to place, and a splitter feeding two targets.
std::vector<Level> builtInLevels() {
    // The first five values of a row are board cells and the sixth is that row's stock slot. In
    // level two, a splitter of code 6 at column 1, row 2 sends a branch north to the 11, and a
    // mirror of code 3 at column 3 turns the straight beam south to the 9.
    Level one;
    one.rows = {{{0, 0, 20, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 12, 0}, {0, 17, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}};
    Level two;
    two.rows = {{{0, 0, 0, 0, 0, 5}, {0, 11, 0, 0, 0, 1}, {19, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 17, 0}, {0, 0, 0, 9, 0, 0}}};
    return {one, two};
}

class LaserMazeEngine final : public games::LeavableEngine {
public:
    explicit LaserMazeEngine(Board board) : LeavableEngine(kLeaveMove), board_(board) {}

    // The copy constructor takes pieces_ along with the board, so a clone needs no new count.
    std::unique_ptr<EngineState> clone() const override { return std::make_unique<LaserMazeEngine>(*this); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const games::Move& m : candidates())
            if (accepts(m)) out.push_back(m);
        return out;
    }

    games::ApplyResult play(const games::Move& move) override {
        // The move is tried on a copy, so a refused one leaves board_ as it was.
        Board next = board_;
        if (!playOn(next, move)) return games::ApplyResult::refused("illegal");
        board_ = next;
        return games::ApplyResult::accepted();
    }

    // Switches the laser on when that wins; else the first listed move that
    // lights more targets; else places, turns and tries in list order.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        if (legal.empty()) return games::Move::pass();
        // trace ignores laserOn, so the lit count is known even while the laser is off.
        const int litNow = trace(board_).lit;
        for (const games::Move& m : legal) {
            if (m.kind == kLeaveMove) continue;
            Board next = board_;
            playOn(next, m);
            const Trace t = trace(next);
            if (next.laserOn && t.solved) return m;
            // While the laser is on, only switching it off and leaving are legal, so there is no
            // gain to look for and the first legal move, the switch, is returned.
            if (!board_.laserOn && t.lit > litNow) return m;
        }
        return legal.front();
    }

    games::Outcome outcome() const override {
        const bool solved = finished();
        // Leaving an unsolved board scores 0, since only the solved state counts here.
        return games::soloOutcome(solved ? 1 : 0, solved);
    }

    std::string invariant() const override {
        int pieces = 0;
        for (int c : board_.cells) pieces += isPiece(c);
        for (int c : board_.stock) pieces += isPiece(c);
        // Moves shift or turn pieces but never add or remove one, so the total over board and
        // stock must stay the same.
        if (pieces != pieces_) return "pieces " + std::to_string(pieces) + " of " + std::to_string(pieces_);
        // A locked piece can be turned but not moved, so its cell can't become empty.
        for (int i = 0; i < kCells; ++i)
            if (board_.locked[static_cast<std::size_t>(i)] && !isPiece(board_.cells[static_cast<std::size_t>(i)]))
                return "a locked cell without a piece";
        const Trace t = trace(board_);
        if (t.lit > t.targets) return "more lit than targets";
        int segments = 0;
        // A path of n points has n - 1 segments. trace adds at most one point per step, so the sum
        // stays within kTraceSteps.
        for (const BeamPath& p : t.paths) segments += static_cast<int>(p.points.size()) - 1;
        if (segments > kTraceSteps) return "trace past its step bound";
        return {};
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "cells", {board_.cells.begin(), board_.cells.end()});
        games::appendList(out, "locked", {board_.locked.begin(), board_.locked.end()});
        games::appendList(out, "stock", {board_.stock.begin(), board_.stock.end()});
        games::appendValue(out, "laser", board_.laserOn);
        games::appendList(out, "sel",
                          {board_.hasSelection, board_.fromStock, board_.selectedSlot, board_.selectedCol,
                           board_.selectedRow});
        games::appendValue(out, "left", left());
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        return puzzles::probeDraws(salt, [](std::uint32_t r) {
            switch (r % 4) {
                case 0:
                case 1:
                    // Coordinates run from -1 to 5, one past the board on either side, so that
                    // refusals are probed too: r = 0x600 gives column 4 and row 5, which is off
                    // the board.
                    return games::Move::of(kActMove,
                                           {static_cast<int>((r >> 4) % 7) - 1, static_cast<int>((r >> 8) % 7) - 1});
                case 2: return games::Move::of(kStockMove, {static_cast<int>((r >> 4) % 7) - 1});
                default: return games::Move::of(kTurnMove);
            }
        });
    }

    void countPieces() {
        pieces_ = 0;
        for (int c : board_.cells) pieces_ += isPiece(c);
        for (int c : board_.stock) pieces_ += isPiece(c);
    }

private:
    bool finished() const override { return board_.laserOn && trace(board_).solved; }

    // Plays a move on a copy; true when it was taken and changed the board.
    static bool playOn(Board& b, const games::Move& m) {
        // Handled before the laserOn test, since otherwise a laser that is on could not be
        // switched off again.
        if (m.kind == kLaserMove && m.values.empty()) {
            b.setLaser(!b.laserOn);
            return true;
        }
        if (b.laserOn) return false;
        // actAt returns 0 when nothing happened; selecting, placing and turning all count as a
        // move.
        if (m.kind == kActMove && m.values.size() == 2) return b.actAt(m.values[0], m.values[1]) != 0;
        if (m.kind == kStockMove && m.values.size() == 1) {
            const Board before = b;
            // Choosing the slot that is already selected succeeds but changes nothing, so it is
            // refused. The copy is needed because selectStock overwrites the old selection.
            return b.selectStock(m.values[0]) && !sameSelection(before, b);
        }
        if (m.kind == kTurnMove && m.values.empty()) return b.rotateSelected();
        return false;
    }

    static bool sameSelection(const Board& a, const Board& b) {
        return a.hasSelection == b.hasSelection && a.fromStock == b.fromStock && a.selectedSlot == b.selectedSlot;
    }

    bool accepts(const games::Move& m) const {
        if (m.kind == kLeaveMove) return true;
        Board next = board_;
        return playOn(next, m);
    }

    // The order matters: computerMove takes the first move that qualifies and falls back on the
    // first legal one. Leaving comes last, so it is never preferred to another legal move.
    std::vector<games::Move> candidates() const {
        std::vector<games::Move> out;
        for (int r = 0; r < kSize; ++r)
            for (int c = 0; c < kSize; ++c) out.push_back(games::Move::of(kActMove, {c, r}));
        for (int s = 0; s < kStockSlots; ++s) out.push_back(games::Move::of(kStockMove, {s}));
        out.push_back(games::Move::of(kTurnMove));
        out.push_back(games::Move::of(kLaserMove));
        out.push_back(games::Move::of(kLeaveMove));
        return out;
    }

    Board board_;
    // The piece count at the start, set by countPieces; it stays 0 until that call.
    int pieces_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> laserMazeEngineFrom(const Board& board) {
    auto engine = std::make_unique<LaserMazeEngine>(board);
    engine->countPieces();
    return engine;
}

std::unique_ptr<games::EngineState> newLaserMazeEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return laserMazeEngineFrom(newBoard(builtInLevels(), options.level, seed));
}

}  // namespace lasermaze

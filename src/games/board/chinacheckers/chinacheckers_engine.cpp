/*
 * Adapts the Chinese checkers rules to the general engine interface, holding one State by value
 * and turning engine moves into from and to cells and back. Moves from outside go through apply,
 * which checks shape, range and ownership before the rules functions change the state. The two
 * factory functions at the end hand out an engine only when its state passes the invariant check,
 * and a null pointer otherwise.
 */
#include "games/board/chinacheckers/chinacheckers_engine.h"

#include <algorithm>

#include "games/board/board_engine_kit.h"
#include "games/board/chinacheckers/chinacheckers.h"

namespace chinacheckers {
namespace {

// The one kind used besides a pass; its two values are the from cell and the to cell.
constexpr int kMoveKind = 0;

class ChinaCheckersState final : public games::EngineState {
public:
    explicit ChinaCheckersState(const State& state) : state_(state) {}

    // State holds only arrays and plain values, so the copy shares nothing with this object.
    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<ChinaCheckersState>(*this);
    }
    int seatCount() const override { return state_.players; }
    // state_.turn keeps a valid seat after the end, so the finished game has to be reported
    // separately as -1.
    int currentSeat() const override { return state_.over ? -1 : state_.turn; }
    bool over() const override { return state_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (state_.over) return out;
        // The hop count is dropped here, so moves that differ in nothing else become equal and are
        // listed once.
        for (const Move& m : legalMovesForSeat(state_, state_.turn)) {
            games::Move em = games::Move::of(kMoveKind, {m.from, m.to});
            if (std::find(out.begin(), out.end(), em) == out.end()) out.push_back(std::move(em));
        }
        // A pass is offered only when the seat has no other move, the same condition apply tests.
        // The list is therefore empty only when the game is over.
        if (out.empty()) out.push_back(games::Move::pass());
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (state_.over) return games::ApplyResult::refused("over");
        if (move.isPass()) {
            if (!legalMovesForSeat(state_, state_.turn).empty()) return games::ApplyResult::refused("pass");
            passTurn(state_);
            return games::ApplyResult::accepted();
        }
        // Must come before the values are read, since a shorter list would be indexed past its
        // end.
        if (move.kind != kMoveKind || move.values.size() != 2) return games::ApplyResult::refused("shape");
        const int from = move.values[0], to = move.values[1];
        const int count = cellCount(state_.pieces);
        // Keeps the board lookup below inside the array and, on the small board, inside the cells
        // in use.
        if (from < 0 || from >= count || to < 0 || to >= count) return games::ApplyResult::refused("illegal");
        // The move generator accepts any seat's piece, so ownership is tested here. An empty cell
        // passes this test and is left to applyMove, so "turn" is reported only for another seat's
        // piece.
        const int owner = state_.board[static_cast<std::size_t>(from)];
        if (owner != 0 && owner != state_.turn + 1) return games::ApplyResult::refused("turn");
        if (!applyMove(state_, Move{from, to, 0}).ok) return games::ApplyResult::refused("illegal");
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        if (state_.over) return games::Move::pass();
        // chooseMove draws from the generator inside the state. Working on a copy keeps this query
        // from changing the engine's own rng.
        State copy = state_;
        const Move m = chooseMove(copy, state_.turn);
        if (m.from < 0) return games::Move::pass();
        return games::Move::of(kMoveKind, {m.from, m.to});
    }

    games::Outcome outcome() const override {
        return board::winnerOutcome(state_.players, state_.winner);
    }

    // Returns an empty string when every rule holds, else a text for the first one broken.
    std::string invariant() const override {
        const ModeInfo& info = modeInfo(state_.mode);
        if (state_.players != info.players || state_.pieces != info.pieces) return "players or pieces differ from the mode";
        std::vector<int> count(static_cast<std::size_t>(state_.players), 0);
        const int cells = cellCount(state_.pieces);
        // Runs over the whole array and not just the cells in use, so a piece stored past the end
        // of the small board is found as well.
        for (int c = 0; c < kMaxCells; ++c) {
            const int v = state_.board[static_cast<std::size_t>(c)];
            if (v == 0) continue;
            if (c >= cells || v > state_.players) return "cell " + std::to_string(c) + " holds " + std::to_string(v);
            ++count[static_cast<std::size_t>(v - 1)];
        }
        for (int seat = 0; seat < state_.players; ++seat)
            if (count[static_cast<std::size_t>(seat)] != state_.pieces)
                return "seat " + std::to_string(seat) + " has " + std::to_string(count[static_cast<std::size_t>(seat)]) +
                       " pieces";
        if (state_.turn < 0 || state_.turn >= state_.players) return "turn out of range";
        if (state_.moves < 0 || state_.moves > moveCap(state_)) return "move count out of range";
        if (state_.winner >= 0) {
            // The turn must stay with the winner after the deciding move.
            if (!state_.over || state_.winner != state_.turn) return "a winner while playing on";
            // For winner 1, every cell of the target camp must hold 2.
            for (int c : campCells(state_.pieces, targetCamp(state_, state_.winner)))
                if (state_.board[static_cast<std::size_t>(c)] != state_.winner + 1) return "the winner's target camp is not full";
        } else if (state_.over && state_.moves < moveCap(state_)) {
            return "over without a winner before the cap";
        }
        return {};
    }

    std::string text() const override {
        std::string out = "board=";
        const int cells = cellCount(state_.pieces);
        {
            // The inner block ends the builder before appendValue writes to the same string.
            games::TextBuilder board(out);
            // One digit per cell: 0 for empty, else seat + 1. Players and pieces are not written
            // because the mode fixes them.
            for (int c = 0; c < cells; ++c) board.put(static_cast<char>('0' + state_.board[static_cast<std::size_t>(c)]));
            board.put(';');
        }
        games::appendValue(out, "mode", state_.mode);
        games::appendValue(out, "turn", state_.turn);
        games::appendValue(out, "moves", state_.moves);
        games::appendValue(out, "winner", state_.winner);
        games::appendValue(out, "over", state_.over);
        games::appendValue(out, "rng", state_.rng);
        return out;
    }

    // Mixes moves that may be legal with ones that are not, to exercise apply from several sides.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        const int cells = cellCount(state_.pieces);
        std::vector<int> own, others;
        for (int c = 0; c < cells; ++c) {
            const int v = state_.board[static_cast<std::size_t>(c)];
            if (v == state_.turn + 1) own.push_back(c);
            else if (v != 0) others.push_back(c);
        }
        // The seat's own pieces paired with arbitrary cells; the empty test keeps pick from
        // drawing on an empty list.
        for (int k = 0; k < 8 && !own.empty(); ++k)
            out.push_back(games::Move::of(kMoveKind, {draw.pick(own), draw.below(cells)}));
        // Another seat's legal move is refused on this turn.
        for (int k = 0; k < 2 && !others.empty(); ++k) {
            const int from = draw.pick(others);
            // The namespace is needed because the member function of the same name hides the free
            // one. A blocked piece adds no move.
            const std::vector<Move> moves = chinacheckers::legalMoves(state_, from);
            if (!moves.empty())
                out.push_back(games::Move::of(kMoveKind, {from, draw.pick(moves).to}));
        }
        for (int k = 0; k < 3; ++k) out.push_back(games::Move::of(kMoveKind, {draw.below(cells), draw.below(cells)}));
        draw.addMalformedSteps(out, kMoveKind, kMoveKind + 1, cells);
        return out;
    }

private:
    State state_;
};

}  // namespace

std::unique_ptr<games::EngineState> chinaCheckersEngineFrom(const State& state) {
    auto engine = std::make_unique<ChinaCheckersState>(state);
    // A state handed in from outside may break the rules, so it is checked before the engine is
    // given out.
    if (!engine->invariant().empty()) return nullptr;
    return engine;
}

std::unique_ptr<games::EngineState> newChinaCheckersEngine(std::uint32_t seed, const games::EngineOptions& options) {
    // An empty variant selects the default mode. An unknown name gives -1 and ends in a null
    // pointer, not in some other mode.
    const int mode = options.variant.empty() ? defaultMode() : modeIndex(options.variant);
    if (mode < 0) return nullptr;
    return chinaCheckersEngineFrom(newGame(mode, seed));
}

}  // namespace chinacheckers

/*
 * Adapts the animal-chess rules to the engine interface, with moves as four numbers and sides 1
 * and 2 as seats 0 and 1. A move passes shape, range and turn checks before applyMove changes the
 * state; a broken rule is recorded at that point, and the winner is worked out afresh when asked
 * for, from that record, the board and the moves left. The search plays side 2, so for side 1 the
 * position is mirrored first and the move found is mirrored back. Mirroring takes in the histories
 * and position counts as well as the board, because the repetition rules depend on them.
 */
#include "games/board/doushouqi/doushouqi_engine.h"

#include <algorithm>
#include <array>

#include "games/board/board_engine_kit.h"
#include "games/board/doushouqi/doushouqi.h"
#include "games/board/doushouqi/doushouqi_search.h"

namespace doushouqi {
namespace {

constexpr int kMoveKind = 0;

// Flips the row and keeps the column: cell 3 (row 0) becomes 8 * 7 + 3 = 59, and 59 becomes 3
// again. 63 marks a captured piece in a position key and must pass unchanged; the formula would
// turn it into row -1.
int mirrorCell(int cell) { return cell == 63 ? 63 : cellIndex(kRows - 1 - cell / kColumns, cell % kColumns); }

std::uint8_t mirrorPiece(std::uint8_t piece) {
    return piece == 0 ? 0 : pieceByte(ownerOf(piece) == 1 ? 2 : 1, kindOf(piece));
}

// Its own inverse, so the same function turns a move found on the mirrored board back: (2, 0) to
// (3, 0) becomes (6, 0) to (5, 0).
Move mirrorMove(Move m) {
    return Move::of(kRows - 1 - m.fromRow, m.fromColumn, kRows - 1 - m.toRow, m.toColumn);
}

// Six bits per kind, rat first; the cells mirrored.
std::uint64_t mirrorWord(std::uint64_t word) {
    std::uint64_t out = 0;
    // Eight fields of six bits use bits 0 to 47. Anything higher, such as the side-to-move bit,
    // does not come through and has to be set by the caller.
    for (int k = 0; k < 8; ++k) {
        const auto cell = static_cast<int>(word >> (6 * k) & 63u);
        out |= static_cast<std::uint64_t>(mirrorCell(cell)) << (6 * k);
    }
    return out;
}

games::Move toEngineMove(Move m) {
    return games::Move::of(kMoveKind, {m.fromRow, m.fromColumn, m.toRow, m.toColumn});
}

class DouShouQiState final : public games::EngineState {
public:
    explicit DouShouQiState(std::uint32_t seed) : seed_(seed) {}

    // Copies the whole game, histories and position counts included, so a clone can be played on
    // without changing the original.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<DouShouQiState>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override { return over() ? -1 : state_.sideToMove - 1; }

    bool over() const override { return winningSide() != 0; }

    // Moves that would break a repetition rule are listed too, since allMoves looks at the board
    // alone; playing one is accepted and loses the game.
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const Move& m : allMoves(state_.board, state_.sideToMove)) out.push_back(toEngineMove(m));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind != kMoveKind || move.values.size() != 4) return games::ApplyResult::refused("shape");
        // The range check comes before Move::of, which narrows to a byte: 256 would wrap to row 0
        // and pass as a real cell. Even positions hold rows (limit 9), odd ones columns (limit 7).
        for (std::size_t i = 0; i < 4; ++i) {
            const int limit = i % 2 == 0 ? kRows : kColumns;
            if (move.values[i] < 0 || move.values[i] >= limit) return games::ApplyResult::refused("illegal");
        }
        const Move m = Move::of(move.values[0], move.values[1], move.values[2], move.values[3]);
        const std::uint8_t piece = state_.board[static_cast<std::size_t>(cellIndex(m.fromRow, m.fromColumn))];
        // An empty starting cell is not a turn error; it goes on to applyMove and is refused as
        // illegal.
        if (piece != 0 && ownerOf(piece) != state_.sideToMove) return games::ApplyResult::refused("turn");
        // Read before applyMove hands the turn over, because breaker_ has to name the side that
        // moved.
        const int side = state_.sideToMove;
        RuleEvent event;
        if (!applyMove(state_, side, m, &event)) return games::ApplyResult::refused("illegal");
        // The move stays played and is reported as accepted; recording the breaker is what ends
        // the game, through winningSide.
        if (event.type != kNoEvent) {
            breaker_ = side;
            breach_ = event.type;
        }
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int strength) const override {
        if (over()) return games::Move::pass();
        SearchParams params;
        // Strengths outside 1 to 4 are clamped, giving limits of 500, 1000, 2000 and 4000 nodes.
        params.nodeLimit = 250 << std::clamp(strength, 1, 4);
        params.startDepth = 1;
        params.maxDepth = 4;
        params.shuffle = true;
        // The random source is seeded from the game's seed and the number of the coming ply, not
        // kept in the state, so asking twice at the same point gives the same move and this method
        // can stay const.
        core::CountedRng rng(games::roundSeed(seed_, plies() + 1));
        const bool mirrored = state_.sideToMove == 1;
        const SearchResult found =
            mirrored ? searchBestMove(mirroredState(state_), rng, params) : searchBestMove(state_, rng, params);
        // The over() test above has already ruled out a side without moves, so the list is not
        // empty and front() is valid.
        if (!found.found) {
            // Every move breaks a rule: any one of them, and the side loses.
            return toEngineMove(allMoves(state_.board, state_.sideToMove).front());
        }
        const Move m = Move::fromValue(found.move);
        return toEngineMove(mirrored ? mirrorMove(m) : m);
    }

    games::Outcome outcome() const override {
        // While the game goes on winningSide() is 0 and this passes -1 for no winner; otherwise it
        // passes the winning seat.
        return board::winnerOutcome(2, winningSide() - 1);
    }

    // Returns the first inconsistency found as text, or an empty string when the state holds
    // together.
    std::string invariant() const override {
        std::array<std::array<int, 9>, 3> count{};
        for (int i = 0; i < kCells; ++i) {
            const std::uint8_t piece = state_.board[static_cast<std::size_t>(i)];
            if (piece == 0) continue;
            const int owner = ownerOf(piece), kind = kindOf(piece);
            if (owner < 1 || owner > 2 || kind < 1 || kind > 8)
                return "cell " + std::to_string(i) + " holds byte " + std::to_string(piece);
            if (++count[static_cast<std::size_t>(owner)][static_cast<std::size_t>(kind)] > 1)
                return "two pieces of byte " + std::to_string(piece);
            const std::uint8_t terrain = kTerrain[static_cast<std::size_t>(i)];
            if (terrain == kWater && kind != kRat) return "a non-rat in the water at " + std::to_string(i);
            if (terrain == ownDenOf(owner)) return "a piece in its own den at " + std::to_string(i);
        }
        long long counted = 0;
        for (const auto& [key, n] : state_.repetitionCounts) counted += n;
        // A new game counts its opening position once and each ply adds one more, so after 3 plies
        // the counts must sum to 4.
        if (counted != 1 + static_cast<long long>(plies())) return "position counts do not add up to the plies";
        // Side 1 starts, so it is one move ahead exactly when side 2 is to move. The subtraction
        // is unsigned: were side 2 ahead, it would wrap to a huge number and fail the test as
        // well.
        const auto moved = state_.history[1].size() - state_.history[2].size();
        if (moved != (state_.sideToMove == 2 ? 1u : 0u)) return "histories and the side to move disagree";
        return {};
    }

    std::string text() const override {
        std::string out = "board=";
        for (std::uint8_t piece : state_.board) {
            out += "0123456789abcdef"[piece >> 4];
            out += "0123456789abcdef"[piece & 15];
        }
        out += ';';
        games::appendValue(out, "side", state_.sideToMove);
        for (int side = 1; side <= 2; ++side) {
            std::vector<int> cells;
            for (const HistoryEntry& e : state_.history[static_cast<std::size_t>(side)]) {
                cells.push_back(e.pieceId);
                // Packs both cells into one number, from * 63 + to, which is unique because a cell
                // is below 63. A step from (6, 0) to (5, 0) gives 42 * 63 + 35 = 2681.
                cells.push_back(cellIndex(e.fromRow, e.fromColumn) * kCells + cellIndex(e.toRow, e.toColumn));
            }
            games::appendList(out, side == 1 ? "h1" : "h2", cells);
        }
        games::appendValue(out, "breaker", breaker_);
        games::appendValue(out, "breach", breach_);
        return out;
    }

    // Candidates are drawn from the cells of the side to move, with salt feeding the draws. They
    // are not filtered through legalMoves here, so a caller has to expect refusals.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        std::vector<int> own;
        for (int i = 0; i < kCells; ++i) {
            const std::uint8_t piece = state_.board[static_cast<std::size_t>(i)];
            if (piece != 0 && ownerOf(piece) == state_.sideToMove) own.push_back(i);
        }
        draw.addGridSteps(out, kMoveKind, own, kRows, kColumns);
        return out;
    }

private:
    std::uint32_t plies() const {
        return static_cast<std::uint32_t>(state_.history[1].size() + state_.history[2].size());
    }

    // The side that has won, 0 while the game goes on.
    int winningSide() const {
        // The breach is tested first because the offending move was still played: if it also
        // reached the den or took the last piece, its side loses all the same.
        if (breaker_ != 0) return breaker_ == 1 ? 2 : 1;
        const int w = winner(state_.board);
        if (w != 0) return w;
        if (allMoves(state_.board, state_.sideToMove).empty()) return state_.sideToMove == 1 ? 2 : 1;
        return 0;
    }

    std::uint32_t seed_;
    State state_;
    int breaker_ = 0;  // the side whose move broke a rule
    int breach_ = 0;   // the rule it broke
};

}  // namespace

State mirroredState(const State& state) {
    State out;
    // mirrorCell maps the 63 cells one to one, so each cell of out is overwritten and nothing of
    // its initial board remains.
    for (int i = 0; i < kCells; ++i)
        out.board[static_cast<std::size_t>(mirrorCell(i))] = mirrorPiece(state.board[static_cast<std::size_t>(i)]);
    for (int side = 1; side <= 2; ++side) {
        auto& to = out.history[static_cast<std::size_t>(side == 1 ? 2 : 1)];
        to.clear();
        for (HistoryEntry e : state.history[static_cast<std::size_t>(side)]) {
            // The id contains the owner, so it is rebuilt: side 1's rat, 10, becomes 19. Columns,
            // kind and toTrap stay, the last because it does not say whose trap it was.
            e.pieceId = static_cast<std::uint8_t>(pieceId(side == 1 ? 2 : 1, e.kind));
            e.fromRow = static_cast<std::uint8_t>(kRows - 1 - e.fromRow);
            e.toRow = static_cast<std::uint8_t>(kRows - 1 - e.toRow);
            to.push_back(e);
        }
    }
    // Emptied first so that nothing a newly built State already counts is mixed with the copied
    // counts.
    out.repetitionCounts.clear();
    for (const auto& [key, n] : state.repetitionCounts) {
        const bool side2ToMove = (key.word1 >> 48 & 1u) != 0;
        // The words change places because each belongs to a side. The turn bit is masked off and
        // set again below with the opposite meaning: clear for side 1 to move becomes set for side
        // 2. Distinct keys stay distinct, so no count overwrites another.
        PositionKey m{mirrorWord(key.word1 & ((std::uint64_t{1} << 48) - 1)), mirrorWord(key.word0)};
        if (!side2ToMove) m.word1 |= std::uint64_t{1} << 48;
        out.repetitionCounts[m] = n;
    }
    out.sideToMove = static_cast<std::uint8_t>(state.sideToMove == 1 ? 2 : 1);
    return out;
}

std::unique_ptr<games::EngineState> newDouShouQiEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<DouShouQiState>(seed);
}

}  // namespace doushouqi

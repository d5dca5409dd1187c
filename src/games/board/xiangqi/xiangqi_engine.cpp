/*
 * Puts the xiangqi Board behind the generic games::EngineState interface, with seat numbers equal
 * to the board's side codes, 0 red and 1 black. A game starts in newXiangqiEngine, which hands out
 * a state only if its position passes invariant. From then on apply is the one method here that
 * changes the position; the others read the board or work on a copy. The end of the game follows
 * from the board's status and its capture history, so both must stay in step with the cells.
 */
#include "games/board/xiangqi/xiangqi_engine.h"

#include <array>

#include "games/board/board_engine_kit.h"
#include "games/board/xiangqi/xiangqi_board.h"

namespace xiangqi {
namespace {

constexpr int kMoveKind = 0;

// The value order is file, rank, file, rank, and apply reads it back the same way: h2e2 becomes 7,
// 2, 4, 2.
games::Move toEngineMove(const Move& m) {
    return games::Move::of(kMoveKind, {m.from.file, m.from.rank, m.to.file, m.to.rank});
}

// The same position seen from the other side: colours swapped, ranks
// mirrored. The built-in player searches for black; red's computer move is
// black's move on the mirrored board.
Board mirrored(const Board& board) {
    Board out = board;
    // The copy serves one search, so the game's history is not carried along.
    out.moves.clear();
    out.captureHistory.clear();
    for (int f = 0; f < kFiles; ++f)
        for (int r = 0; r < kRanks; ++r) {
            const int code = board.at(f, r);
            const int side = pieceSide(code);
            // A red rook, 5, on a0 (cell 0) becomes 15 on a9 (cell 9); empty cells stay 0.
            const int swapped = side < 0 ? 0 : code + (side == kRed ? 10 : -10);
            out.cells[static_cast<std::size_t>(cellIndex(f, kRanks - 1 - r))] = swapped;
        }
    // The mover changes colour along with its pieces, so whether it stands in check stays the
    // same.
    out.sideToMove = 1 - board.sideToMove;
    out.inCheck = board.inCheck;
    return out;
}

// Its own inverse (rank 2 gives 7, 7 gives 2), so it also turns a move found on the mirrored board
// back into a real one.
Square mirror(Square s) { return Square{s.file, kRanks - 1 - s.rank}; }

// Most pieces of each kind a side starts with, by kind 1..7.
constexpr std::array<int, 8> kMaxOfKind = {0, 1, 2, 2, 2, 2, 2, 5};

int piecesOnBoard(const Board& board) {
    int n = 0;
    for (int code : board.cells) n += code != 0;
    return n;
}

class XiangqiState final : public games::EngineState {
public:
    // start_ is counted from board_, since the parameter has been moved from by then; this needs
    // board_ declared before start_.
    XiangqiState(std::uint32_t seed, Board board)
        : seed_(seed), board_(std::move(board)), start_(piecesOnBoard(board_)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<XiangqiState>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override { return over() ? -1 : board_.sideToMove; }

    bool over() const override {
        return board_.status == kCheckmated || board_.status == kNoMove ||
               pliesSinceCapture(board_) >= kNoCaptureDrawPlies;
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const Move& m : board_.legalMoves()) out.push_back(toEngineMove(m));
        return out;
    }

    // The order of the tests matters: the shape is known before values are read, and the squares
    // are on the board before a cell is indexed. An empty source has side -1, passes the turn test
    // and is refused by tryMove as illegal.
    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind != kMoveKind || move.values.size() != 4) return games::ApplyResult::refused("shape");
        const Square from{move.values[0], move.values[1]}, to{move.values[2], move.values[3]};
        if (!from.onBoard() || !to.onBoard()) return games::ApplyResult::refused("illegal");
        const int side = pieceSide(board_.at(from));
        if (side >= 0 && side != board_.sideToMove) return games::ApplyResult::refused("turn");
        if (!board_.tryMove(from, to)) return games::ApplyResult::refused("illegal");
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int strength) const override {
        // Also protects the fallback below, which takes the front of the legal moves and needs at
        // least one.
        if (over()) return games::Move::pass();
        const int depth = strength <= 1 ? 1 : 2;
        // Depends only on the seed and the number of plies played, so a clone at the same point
        // answers alike.
        const std::uint32_t random =
            games::roundSeed(seed_, static_cast<std::uint32_t>(board_.moves.size()) + 1) % 1000000000u;
        Move m;
        if (board_.sideToMove == kBlack) {
            m = board_.chooseAiMove(depth, random);
        } else {
            const Move seen = mirrored(board_).chooseAiMove(depth, random);
            m = seen.onBoard() ? Move{mirror(seen.from), mirror(seen.to)} : Move::none();
        }
        // The player always answers with a move the rules accept.
        if (!m.onBoard() || !isLegalMove(board_, m.from, m.to)) m = board_.legalMoves().front();
        return toEngineMove(m);
    }

    // The side to move loses when mated and also when it merely has no move. A draw by quiet plies
    // and an unfinished game both pass -1 as the winner.
    games::Outcome outcome() const override {
        const bool decided = board_.status == kCheckmated || board_.status == kNoMove;
        return board::winnerOutcome(2, decided ? 1 - board_.sideToMove : -1);
    }

    // Answers an empty text when all holds, otherwise the first broken rule.
    std::string invariant() const override {
        std::array<std::array<int, 8>, 2> count{};
        for (int i = 0; i < kCells; ++i) {
            const int code = board_.cells[static_cast<std::size_t>(i)];
            if (code == 0) continue;
            const int side = pieceSide(code);
            if (side < 0) return "cell " + std::to_string(i) + " holds code " + std::to_string(code);
            const int kind = pieceKind(code);
            const auto k = static_cast<std::size_t>(kind);
            if (++count[static_cast<std::size_t>(side)][k] > kMaxOfKind[k])
                return "too many pieces of code " + std::to_string(code);
            const int file = i / kRanks, rank = i % kRanks;
            const bool ownHalf = side == kRed ? rank <= 4 : rank >= 5;
            const bool palace = file >= 3 && file <= 5 && (side == kRed ? rank <= 2 : rank >= 7);
            if ((kind == kKing || kind == kAdvisor) && !palace)
                return "code " + std::to_string(code) + " left the palace";
            if (kind == kElephant && !ownHalf) return "an elephant crossed the river";
        }
        // More than one king was already refused in the loop, so this catches a count of zero.
        if (count[0][kKing] != 1 || count[1][kKing] != 1) return "a king is missing";
        if (board_.moves.size() != board_.captureHistory.size()) return "move and capture histories differ in length";
        int captured = 0;
        for (std::uint8_t code : board_.captureHistory) captured += code != 0;
        // With 32 pieces at the start and 2 captures, 30 must remain.
        if (piecesOnBoard(board_) + captured != start_) return "pieces on the board and captured do not add up";
        if (isInCheck(board_, 1 - board_.sideToMove)) return "the side that just moved is in check";
        // updateStatus overwrites its results, so it runs on a copy and the stored values are
        // compared with fresh ones.
        Board check = board_;
        check.updateStatus();
        if (check.status != board_.status || check.inCheck != board_.inCheck) return "status is stale";
        return {};
    }

    std::string text() const override {
        std::string out = board_.toFen() + ";";
        games::appendValue(out, "plies", static_cast<long long>(board_.moves.size()));
        games::appendValue(out, "quiet", pliesSinceCapture(board_));
        games::appendValue(out, "status", board_.status);
        return out;
    }

    // Unlike legalMoves, the list is not filtered by the rules here, so apply may refuse its
    // entries.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        // Own pieces to random cells, then anything to anything; cells are
        // numbered file * kRanks + rank.
        std::vector<int> own;
        for (int i = 0; i < kCells; ++i)
            if (pieceSide(board_.cells[static_cast<std::size_t>(i)]) == board_.sideToMove) own.push_back(i);
        draw.addGridSteps(out, kMoveKind, own, kFiles, kRanks);
        return out;
    }

private:
    std::uint32_t seed_;
    Board board_;
    int start_;  // pieces on the board at the start
};

}  // namespace

// Null means a malformed placement or one that breaks an invariant; an empty variant keeps the
// start position.
std::unique_ptr<games::EngineState> newXiangqiEngine(std::uint32_t seed, const games::EngineOptions& options) {
    Board board;
    if (!options.variant.empty() && !board.loadFen(options.variant)) return nullptr;
    auto state = std::make_unique<XiangqiState>(seed, std::move(board));
    if (!state->invariant().empty()) return nullptr;  // not a position play can start from
    return state;
}

}  // namespace xiangqi

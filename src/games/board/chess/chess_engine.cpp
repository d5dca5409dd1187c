/*
 * Wraps the chess rules in the generic engine contract, with moves crossing over as a kind and
 * three integers. A state keeps the board together with a cached status and a ply count; apply
 * looks an incoming move up in the rules' legal list, plays the listed one and renews both, and
 * the seat, over and outcome answers read that cache. computerMove only proposes, so its result
 * must go back through apply to advance the game. The factories at the end run invariant on a new
 * state and hand out a null pointer when it reports a broken rule.
 */
#include "games/board/chess/chess_engine.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "games/board/board_engine_kit.h"
#include "games/board/chess/chess.h"
#include "rules/records.h"

namespace chess {
namespace {

constexpr int kMoveKind = 0;

// The rules' move flags do not cross over; apply gets them back by finding the matching move in
// the legal list.
games::Move toEngineMove(const Move& m) { return games::Move::of(kMoveKind, {m.from, m.to, m.promotion}); }

class ChessState final : public games::EngineState {
public:
    ChessState(std::uint32_t seed, const Board& board) : seed_(seed), board_(board), status_(status(board)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<ChessState>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override { return over() ? -1 : (board_.side == kWhite ? 0 : 1); }
    bool over() const override { return status_ != Status::Playing; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const Move& m : chess::legalMoves(board_)) out.push_back(toEngineMove(m));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        // The length test has to come before the three values are read by index.
        if (move.kind != kMoveKind || move.values.size() != 3) return games::ApplyResult::refused("shape");
        const int from = move.values[0], to = move.values[1], promotion = move.values[2];
        // Both squares are checked before either is used as an index. The promotion value needs no
        // range check, since an odd one matches no listed move.
        if (from < 0 || from > 63 || to < 0 || to > 63) return games::ApplyResult::refused("illegal");
        const int code = board_.cells[static_cast<std::size_t>(from)];
        // Codes are positive for white and negative for black. An empty square passes this test
        // and is left to the legal list below.
        if (code != 0 && (code > 0 ? kWhite : kBlack) != board_.side) return games::ApplyResult::refused("turn");
        for (const Move& m : legalMovesFrom(board_, from)) {
            // Promotions on one square share from and to, so the promotion kind must match as
            // well.
            if (m.to != to || m.promotion != promotion) continue;
            applyMove(board_, m);
            status_ = status(board_);
            ++plies_;
            return games::ApplyResult::accepted();
        }
        return games::ApplyResult::refused("illegal");
    }

    games::Move computerMove(int strength) const override {
        if (over()) return games::Move::pass();
        const std::vector<Move> moves = chess::legalMoves(board_);
        // The generator is built afresh from the seed and the ply, so the method can stay const
        // and asking again at the same ply starts from the same draws.
        core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(plies_) + 1));
        // Strength is clamped to a depth of 1 to 3: 0 gives 1, 2 gives 2 and 9 gives 3.
        Move m = chooseAiMove(board_, moves, &rng, strength <= 1 ? 1 : (strength == 2 ? 2 : 3));
        if (m.from < 0) m = moves.front();
        return toEngineMove(m);
    }

    games::Outcome outcome() const override {
        if (status_ != Status::Checkmate) return board::winnerOutcome(2, -1);
        // After mate the side to move is the loser, so white to move means seat 1 has won.
        return board::winnerOutcome(2, board_.side == kWhite ? 1 : 0);
    }

    // Returns an empty string when all rules hold, otherwise a message for the first one broken.
    std::string invariant() const override {
        // Per side: kings, pawns and pieces above the starting set (promotions).
        std::array<std::array<int, 7>, 2> count{};
        for (int sq = 0; sq < 64; ++sq) {
            const int code = board_.cells[static_cast<std::size_t>(sq)];
            if (code == 0) continue;
            const int kind = std::abs(code);
            // Must come before the count below, because a kind above kKing would index past the
            // seven slots.
            if (kind > kKing) return "square " + std::to_string(sq) + " holds code " + std::to_string(code);
            if (kind == kPawn && (sq < 8 || sq >= 56)) return "a pawn stands on a back rank";
            ++count[code > 0 ? 0 : 1][static_cast<std::size_t>(kind)];
        }
        for (const auto& c : count) {
            if (c[kKing] != 1) return "a side does not have exactly one king";
            // Each piece beyond the starting set has used up a pawn. With three queens and two
            // rooks, knights and bishops, promoted is 2 and at most 6 pawns may remain.
            const int promoted = std::max(0, c[kQueen] - 1) + std::max(0, c[kRook] - 2) +
                                 std::max(0, c[kBishop] - 2) + std::max(0, c[kKnight] - 2);
            if (c[kPawn] + promoted > 8) return "more pieces than pawns could have become";
        }
        if (inCheck(board_, -board_.side)) return "the side that just moved is in check";
        if (board_.halfMoveClock < 0 || board_.halfMoveClock > kFiftyMovePlies) return "half-move clock out of range";
        // The square lies behind a pawn the other side has just pushed two steps. After d7 to d5
        // white is to move and d6 is 19, in row 2 counted from black's back rank.
        if (board_.enPassant != -1 && board_.enPassant / 8 != (board_.side == kWhite ? 2 : 5))
            return "en-passant square on the wrong rank";
        const auto at = [this](int i) { return board_.cells[static_cast<std::size_t>(i)]; };
        // Each row gives the king's home, the rook's home and the side, in the same order as the
        // castling flags. A right that is already lost is not checked.
        const std::array<std::array<int, 3>, 4> homes = {{{60, 63, kWhite}, {60, 56, kWhite}, {4, 7, kBlack}, {4, 0, kBlack}}};
        for (std::size_t r = 0; r < 4; ++r)
            if (board_.castling[r] && (at(homes[r][0]) != kKing * homes[r][2] || at(homes[r][1]) != kRook * homes[r][2]))
                return "a castling right without its king and rook at home";
        if (status(board_) != status_) return "status is stale";
        return {};
    }

    std::string text() const override {
        std::string out = "cells=";
        // Black codes map past the white letters: -1 gives index 7, 'p', and -6 gives index 12,
        // 'k'. The seed is left out of the text, so states that differ only in seed read the same.
        for (int code : board_.cells) out += ".PNBRQKpnbrqk"[code >= 0 ? code : 6 - code];
        out += ';';
        games::appendValue(out, "side", board_.side);
        out += "castling=";
        for (bool r : board_.castling) out += r ? '1' : '0';
        out += ';';
        games::appendValue(out, "ep", board_.enPassant);
        games::appendValue(out, "clock", board_.halfMoveClock);
        games::appendValue(out, "plies", plies_);
        games::appendValue(out, "status", static_cast<int>(status_));
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        static constexpr int kPromotions[] = {0, 2, 3, 4, 5, 6, 1};
        std::vector<int> own;
        for (int sq = 0; sq < 64; ++sq) {
            const int code = board_.cells[static_cast<std::size_t>(sq)];
            if (code != 0 && (code > 0 ? kWhite : kBlack) == board_.side) own.push_back(sq);
        }
        // Braced values are evaluated left to right, so the draws are taken in a fixed order.
        for (int k = 0; k < 10 && !own.empty(); ++k)
            out.push_back(games::Move::of(kMoveKind, {draw.pick(own),
                                                      draw.below(64), kPromotions[draw.below(7)]}));
        // Listed moves with the wrong promotion, castling king steps, anything to anything.
        for (const Move& m : chess::legalMoves(board_))
            if (draw.below(8) == 0) out.push_back(games::Move::of(kMoveKind, {m.from, m.to, kPromotions[draw.below(7)]}));
        out.push_back(games::Move::of(kMoveKind, {board_.side == kWhite ? 60 : 4, board_.side == kWhite ? 62 : 6, 0}));
        out.push_back(games::Move::of(kMoveKind, {board_.side == kWhite ? 60 : 4, board_.side == kWhite ? 58 : 2, 0}));
        for (int k = 0; k < 4; ++k) out.push_back(games::Move::of(kMoveKind, {draw.below(64), draw.below(64), 0}));
        // From here each move breaks one rule of form. In a running game apply answers "illegal"
        // to the two bad squares and "shape" to the missing value and the wrong kind.
        out.push_back(games::Move::of(kMoveKind, {draw.below(64), 64, 0}));
        out.push_back(games::Move::of(kMoveKind, {-1, draw.below(64), 0}));
        out.push_back(games::Move::of(kMoveKind, {draw.below(64), draw.below(64)}));
        out.push_back(games::Move::of(kMoveKind + 1, {draw.below(64), draw.below(64), 0}));
        out.push_back(games::Move::pass());
        return out;
    }

private:
    std::uint32_t seed_;
    Board board_;
    // Cached status(board_), to be renewed after each change to board_.
    Status status_;
    // Counts moves accepted by apply, so it starts at 0 even on a board from the middle of a game.
    int plies_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> chessEngineFrom(std::uint32_t seed, const Board& board) {
    auto state = std::make_unique<ChessState>(seed, board);
    if (!state->invariant().empty()) return nullptr;
    return state;
}

std::vector<std::unique_ptr<games::EngineState>> chessPositions() {
    // Turns a square name into an index with a8 at 0: "e1" is 4 + 8 * 7 = 60.
    const auto at = [](const char* name) { return (name[0] - 'a') + 8 * (8 - (name[1] - '0')); };
    std::vector<std::unique_ptr<games::EngineState>> out;
    // Both sides may castle either way; pawns poised for en passant.
    Board castles;
    // Castling rights are not set for this board, so they come from Board's defaults.
    castles.cells.fill(0);
    for (const auto& [square, code] : std::initializer_list<std::pair<const char*, int>>{
             {"a8", -kRook}, {"e8", -kKing}, {"h8", -kRook}, {"a1", kRook}, {"e1", kKing}, {"h1", kRook},
             {"d7", -kPawn}, {"f7", -kPawn}, {"e5", kPawn}, {"b2", kPawn}, {"c4", -kPawn}, {"g2", kPawn}})
        castles.cells[static_cast<std::size_t>(at(square))] = code;
    out.push_back(chessEngineFrom(3, castles));
    // Pawns one step from promoting on both sides, with captures to promote by.
    Board promote;
    promote.cells.fill(0);
    for (const auto& [square, code] : std::initializer_list<std::pair<const char*, int>>{
             {"g8", -kKing}, {"b8", -kKnight}, {"a7", kPawn}, {"c7", kPawn}, {"e1", kKing}, {"d1", kRook},
             {"h2", -kPawn}, {"g1", kBishop}, {"b2", -kPawn}})
        promote.cells[static_cast<std::size_t>(at(square))] = code;
    // Neither side has a king and rook at home here, so a right left on would fail invariant and
    // yield a null entry.
    promote.castling = {false, false, false, false};
    out.push_back(chessEngineFrom(4, promote));
    return out;
}

std::unique_ptr<games::EngineState> newChessEngine(std::uint32_t seed, const games::EngineOptions&) {
    Board board;
    board.reset();
    return chessEngineFrom(seed, board);
}

}  // namespace chess

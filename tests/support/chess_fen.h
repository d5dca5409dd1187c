/*
 * Turns FEN text into a board and counts the leaves of its legal-move tree, the usual check on a
 * move generator. Squares run from a8 = 0 along each rank to h1 = 63.
 */
#pragma once
// Test-only: a chess position from FEN text (the game itself has no FEN
// reader), and perft over the rules' legal-move generator.
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>

#include "games/board/chess/chess.h"

namespace chess_test {

inline chess::Board fromFen(const std::string& fen) {
    chess::Board b;
    // Fields missing at the end of the text keep the defaults set below.
    std::istringstream in(fen);
    std::string placement, side = "w", rights = "-", ep = "-";
    int clock = 0;
    in >> placement >> side >> rights >> ep >> clock;
    int sq = 0;
    for (char ch : placement) {
        // A slash moves nothing, so each rank must fill its eight squares by itself.
        if (ch == '/') continue;
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            sq += ch - '0';
            continue;
        }
        int kind = 0;
        switch (std::tolower(static_cast<unsigned char>(ch))) {
            case 'p': kind = chess::kPawn; break;
            case 'n': kind = chess::kKnight; break;
            case 'b': kind = chess::kBishop; break;
            case 'r': kind = chess::kRook; break;
            case 'q': kind = chess::kQueen; break;
            case 'k': kind = chess::kKing; break;
            default: break;
        }
        // The sign carries the colour: positive for White, negative for Black.
        b.cells[static_cast<std::size_t>(sq++)] = std::isupper(static_cast<unsigned char>(ch)) ? kind : -kind;
    }
    b.side = side == "b" ? chess::kBlack : chess::kWhite;
    b.castling = {rights.find('K') != std::string::npos, rights.find('Q') != std::string::npos,
                  rights.find('k') != std::string::npos, rights.find('q') != std::string::npos};
    // Rows count down from rank 8, so "e3" gives 4 + 8 * (8 - 3) = 44.
    b.enPassant = ep == "-" ? -1 : (ep[0] - 'a') + 8 * (8 - (ep[1] - '0'));
    b.halfMoveClock = clock;
    return b;
}

// The square index of "e4".
inline int sq(const char* name) { return (name[0] - 'a') + 8 * (8 - (name[1] - '0')); }

inline std::uint64_t perft(const chess::Board& b, int depth) {
    if (depth == 0) return 1;
    std::uint64_t n = 0;
    for (const chess::Move& m : chess::legalMoves(b)) {
        // One ply from the end each legal move is a leaf, counted without being played.
        if (depth == 1) {
            ++n;
            continue;
        }
        // Each move is played on its own copy, so its siblings still start from b.
        chess::Board c = b;
        chess::applyMove(c, m);
        n += chess_test::perft(c, depth - 1);
    }
    return n;
}

}  // namespace chess_test

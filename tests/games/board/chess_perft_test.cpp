// Move counts of the rules' generator checked against a second, separately
// written generator (0x88 board, make/unmake) on fixed and random positions.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "games/board/chess/chess.h"
#include "support/chess_fen.h"

namespace chess_perft_test {

// The second generator: squares 0x88 (rank 0 = rank 1), pieces as signed kinds.
struct Pos {
    // Each rank takes 16 cells, of which the first 8 are on the board. An index is off the board
    // when index & 0x88 is not zero, so one test catches both side and end overruns. Positive
    // values are white pieces, negative black, and the kinds run 1 pawn, 2 knight, 3 bishop, 4
    // rook, 5 queen, 6 king.
    std::array<int, 128> sq{};
    int side = 1;
    bool rights[4] = {};  // K Q k q
    int ep = -1;          // 0x88 square
};

// The rules' board starts at a8 and runs downwards, while this one starts at a1, hence the flipped
// row. Square 52 (e2) becomes (7 - 6) * 16 + 4 = 20, which is 0x14.
int to88(int s) { return (7 - s / 8) * 16 + s % 8; }

// Cells and castling rights are copied as they are, so both boards must agree on the piece
// numbers, the signs and the order of the four rights.
Pos fromBoard(const chess::Board& b) {
    Pos p;
    for (int s = 0; s < 64; ++s) p.sq[static_cast<std::size_t>(to88(s))] = b.cells[static_cast<std::size_t>(s)];
    p.side = b.side;
    for (int i = 0; i < 4; ++i) p.rights[i] = b.castling[static_cast<std::size_t>(i)];
    p.ep = b.enPassant < 0 ? -1 : to88(b.enPassant);
    return p;
}

// Looks outwards from s for a piece of side by, which is 1 or -1, instead of generating that
// side's moves.
bool attacked(const Pos& p, int s, int by) {
    static const int knight[] = {33, 31, 18, 14, -33, -31, -18, -14};
    static const int king[] = {1, -1, 16, -16, 15, 17, -15, -17};
    // A pawn attacks diagonally forwards, so its origin lies one rank back as seen from its own
    // side. For s = 0x34 (e4) and white these are 0x25 (f3) and 0x23 (d3). An origin below 0 has
    // bit 0x80 set, so the mask rejects it before the array is read.
    const int pawnFrom[2] = {s - 15 * by, s - 17 * by};
    for (int f : pawnFrom)
        if (!(f & 0x88) && p.sq[static_cast<std::size_t>(f)] == by) return true;
    for (int d : knight)
        if (!((s + d) & 0x88) && p.sq[static_cast<std::size_t>(s + d)] == 2 * by) return true;
    for (int d : king)
        if (!((s + d) & 0x88) && p.sq[static_cast<std::size_t>(s + d)] == 6 * by) return true;
    for (int i = 0; i < 8; ++i) {
        // The table lists the four straight steps first and the four diagonal ones after them.
        // Both this test and the slider loop in generate depend on that order.
        const int d = king[i];
        const bool diagonal = i >= 4;
        for (int t = s + d; !(t & 0x88); t += d) {
            const int c = p.sq[static_cast<std::size_t>(t)];
            if (!c) continue;
            if (c == 5 * by || c == (diagonal ? 3 : 4) * by) return true;
            // The first piece met closes the line, whether or not it attacks, so nothing behind it
            // counts.
            break;
        }
    }
    return false;
}

struct M {
    int from, to, promo, kind;  // kind: 0 normal, 1 double, 2 ep, 3 castle
};

// The moves are pseudo-legal: a move may leave its own king attacked, and perft2 drops it after
// playing it. Castling is the exception, as its attacked squares are tested here.
std::vector<M> generate(const Pos& p) {
    std::vector<M> out;
    const int s = p.side;
    static const int knight[] = {33, 31, 18, 14, -33, -31, -18, -14};
    static const int king[] = {1, -1, 16, -16, 15, 17, -15, -17};
    for (int f = 0; f < 128; ++f) {
        if (f & 0x88) continue;
        const int c = p.sq[static_cast<std::size_t>(f)];
        // The product is zero for an empty cell and negative for an enemy piece, so only the
        // mover's pieces go on.
        if (c * s <= 0) continue;
        const int k = std::abs(c);
        const auto add = [&](int t) {
            const int rank = t >> 4;
            if (k == 1 && (rank == 0 || rank == 7)) {
                // One move for each of knight, bishop, rook and queen. Their order is free, since
                // this generator's moves are only counted.
                for (int pr = 2; pr <= 5; ++pr) out.push_back({f, t, pr, 0});
            } else {
                out.push_back({f, t, 0, 0});
            }
        };
        if (k == 1) {
            const int fwd = f + 16 * s;
            if (!(fwd & 0x88) && !p.sq[static_cast<std::size_t>(fwd)]) {
                add(fwd);
                const int startRank = s == 1 ? 1 : 6;
                // Nested in the single step, so a piece directly in front blocks both. From the
                // start rank two steps stay on the board, so no range test is needed.
                if ((f >> 4) == startRank && !p.sq[static_cast<std::size_t>(fwd + 16 * s)]) out.push_back({f, fwd + 16 * s, 0, 1});
            }
            for (int t : {fwd - 1, fwd + 1}) {
                // Off-board targets leave here, so a missing en passant square of -1 can never
                // equal t below.
                if (t & 0x88) continue;
                if (p.sq[static_cast<std::size_t>(t)] * s < 0) add(t);
                else if (t == p.ep) out.push_back({f, t, 0, 2});
            }
        } else if (k == 2 || k == 6) {
            // Both tables have eight entries, so the conditional keeps its array type and the loop
            // can walk it.
            for (int d : (k == 2 ? knight : king)) {
                const int t = f + d;
                if (!(t & 0x88) && p.sq[static_cast<std::size_t>(t)] * s <= 0) out.push_back({f, t, 0, 0});
            }
        } else {
            // Bishops use steps 4 to 7, rooks 0 to 3 and queens all eight.
            for (int i = (k == 3 ? 4 : 0); i < (k == 4 ? 4 : 8); ++i)
                for (int t = f + king[i]; !(t & 0x88); t += king[i]) {
                    const int o = p.sq[static_cast<std::size_t>(t)];
                    if (o * s > 0) break;
                    out.push_back({f, t, 0, 0});
                    // A capture is added first and then ends the line.
                    if (o) break;
                }
        }
    }
    const int home = s == 1 ? 4 : 0x74;
    const int ri = s == 1 ? 0 : 2;
    // A king in check may not castle to either side, so both cases sit inside this test.
    if (p.sq[home] == 6 * s && !attacked(p, home, -s)) {
        if (p.rights[ri] && p.sq[static_cast<std::size_t>(home + 3)] == 4 * s && !p.sq[static_cast<std::size_t>(home + 1)] &&
            !p.sq[static_cast<std::size_t>(home + 2)] && !attacked(p, home + 1, -s) && !attacked(p, home + 2, -s))
            out.push_back({home, home + 2, 0, 3});
        // The square next to the rook (home - 3) must be empty but may be attacked, because the
        // king does not cross it.
        if (p.rights[ri + 1] && p.sq[static_cast<std::size_t>(home - 4)] == 4 * s && !p.sq[static_cast<std::size_t>(home - 1)] &&
            !p.sq[static_cast<std::size_t>(home - 2)] && !p.sq[static_cast<std::size_t>(home - 3)] &&
            !attacked(p, home - 1, -s) && !attacked(p, home - 2, -s))
            out.push_back({home, home - 2, 0, 3});
    }
    return out;
}

// Returns a new position and leaves p alone, so perft2 needs no undo step.
Pos play(const Pos& p, const M& m) {
    Pos q = p;
    const int s = p.side;
    const int c = q.sq[static_cast<std::size_t>(m.from)];
    q.sq[static_cast<std::size_t>(m.to)] = m.promo ? m.promo * s : c;
    q.sq[static_cast<std::size_t>(m.from)] = 0;
    // The pawn taken en passant stands one rank behind the target: for white moving to c6 (0x52)
    // it is on c5 (0x42).
    if (m.kind == 2) q.sq[static_cast<std::size_t>(m.to - 16 * s)] = 0;
    if (m.kind == 3) {
        const bool kingSide = m.to > m.from;
        const int rookFrom = kingSide ? m.from + 3 : m.from - 4, rookTo = kingSide ? m.from + 1 : m.from - 1;
        q.sq[static_cast<std::size_t>(rookTo)] = q.sq[static_cast<std::size_t>(rookFrom)];
        q.sq[static_cast<std::size_t>(rookFrom)] = 0;
    }
    if (std::abs(c) == 6) q.rights[s == 1 ? 0 : 2] = q.rights[s == 1 ? 1 : 3] = false;
    // Same order as rights: h1, a1, h8, a8. Testing the target as well as the origin removes the
    // right when a rook is captured at home.
    static const int corner[4] = {7, 0, 0x77, 0x70};
    for (int i = 0; i < 4; ++i)
        if (m.from == corner[i] || m.to == corner[i]) q.rights[i] = false;
    // Set after each double step, even if no enemy pawn can use it, and cleared by any other move.
    q.ep = m.kind == 1 ? m.from + 16 * s : -1;
    q.side = -s;
    return q;
}

std::uint64_t perft2(const Pos& p, int depth) {
    if (depth == 0) return 1;
    std::uint64_t n = 0;
    for (const M& m : generate(p)) {
        const Pos q = play(p, m);
        // The mover's king is sought after the move, since the move may have been its own. With no
        // king found, the move counts as legal.
        int king = -1;
        for (int t = 0; t < 128; ++t)
            if (!(t & 0x88) && q.sq[static_cast<std::size_t>(t)] == 6 * p.side) king = t;
        if (king >= 0 && attacked(q, king, -p.side)) continue;
        n += perft2(q, depth - 1);
    }
    return n;
}

TEST(ChessPerft, AgreesWithASecondGenerator) {
    // These four must stay at the front, because the search depth below is chosen by index.
    std::vector<chess::Board> positions = {
        chess_test::fromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"),
        chess_test::fromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"),
        chess_test::fromFen("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"),
        chess_test::fromFen("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"),
    };
    // Positions from seeded random play, kept while the game goes on.
    std::mt19937 rng(2026);
    for (int game = 0; game < 6; ++game) {
        chess::Board b;
        b.reset();
        for (int ply = 0; ply < 60; ++ply) {
            const std::vector<chess::Move> moves = chess::legalMoves(b);
            if (moves.empty()) break;
            chess::applyMove(b, moves[rng() % moves.size()]);
            // Samples are taken after plies 12, 24, 36, 48 and 60, so six full games add 30
            // positions.
            if (ply % 12 == 11) positions.push_back(b);
        }
    }
    // Three plies on the fixed positions, two on the random ones.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int depth = i < 4 ? 3 : 2;
        EXPECT_EQ(chess_test::perft(positions[i], depth), perft2(fromBoard(positions[i]), depth)) << "position " << i;
    }
}

// The legal list of odd and tricky positions against the plain filter (play
// each pseudo-legal move on a copy, find the mover's first king, test it),
// and the in-place perft against perft over the move lists.
TEST(ChessPerft, LegalListsMatchThePlainFilterOnOddPositions) {
    const char* fens[] = {
        "8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1",       // en passant would open the rank to the king
        "4k3/8/8/8/1b6/8/3P4/4K3 w - - 0 1",        // a pinned pawn
        "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1",        // a pinned knight
        "4k3/8/8/8/8/8/8/R3K2R b KQ - 0 1",         // black to move against castling rights
        "4k3/8/8/8/8/8/8/8 w - - 0 1",              // white has no king: every move stands
        "K3k3/8/8/8/8/8/8/4K2r w - - 0 1",          // two white kings: the first one counts
        "QQQQk3/QQQQ4/QQQQ4/QQQQ4/8/8/8/4K3 w - - 0 1",  // more pieces than a game can have
    };
    for (const char* fen : fens) {
        const chess::Board b = chess_test::fromFen(fen);
        std::vector<chess::Move> plain;
        for (const chess::Move& m : chess::pseudoLegalMoves(b)) {
            chess::Board after = b;
            chess::applyMove(after, m);
            int king = -1;
            // Counting down makes the last hit the lowest square. With kings on a8 (0) and e1 (60)
            // the result is 0, so the attack on e1 is ignored.
            for (int sq = 63; sq >= 0; --sq)
                if (after.cells[static_cast<std::size_t>(sq)] == chess::kKing * b.side) king = sq;
            if (king < 0 || !chess::isSquareAttacked(after, king, -b.side)) plain.push_back(m);
        }
        // The vectors are compared element by element, so the legal list must also keep the order
        // of the pseudo-legal one.
        EXPECT_EQ(chess::legalMoves(b), plain) << fen;
        for (int depth = 1; depth <= 3; ++depth)
            EXPECT_EQ(chess::perft(b, depth), chess_test::perft(b, depth)) << fen << " depth " << depth;
    }
}

}  // namespace chess_perft_test

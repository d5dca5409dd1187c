/*
 * Wraps the Jieqi rules as an engine state that can be cloned, played, checked and written out as
 * text. newJieqiEngine deals from the seed and hands the position to JieqiState, which keeps the
 * seed and counts plies and captures. apply screens a move step by step before playMove changes
 * the position, and computerMove only proposes one, so its answer must still go through apply.
 * Once the position is over there is no current seat and no legal move.
 */
#include "games/board/jieqi/jieqi_engine.h"

#include <algorithm>

#include "games/board/board_engine_kit.h"
#include "games/board/jieqi/jieqi.h"

namespace jieqi {
namespace {

constexpr int kMoveKind = 0;

// Anything but red becomes seat 1, including 0, so a drawn winner must be sorted out before the
// call.
int seatOf(int side) { return side == kRed ? 0 : 1; }

class JieqiState final : public games::EngineState {
public:
    JieqiState(std::uint32_t seed, Position p) : seed_(seed), p_(std::move(p)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<JieqiState>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override { return p_.over ? -1 : seatOf(p_.sideToMove); }
    bool over() const override { return p_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (p_.over) return out;
        for (const Move& m : jieqi::legalMoves(p_)) out.push_back(games::Move::of(kMoveKind, {m.from, m.to}));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (p_.over) return games::ApplyResult::refused("over");
        if (move.kind != kMoveKind || move.values.size() != 2) return games::ApplyResult::refused("shape");
        const Move m{move.values[0], move.values[1]};
        // The range test has to come before ownerOf, which indexes the board with m.from.
        if (m.from < 0 || m.from >= kCells || m.to < 0 || m.to >= kCells) return games::ApplyResult::refused("illegal");
        const int owner = ownerOf(p_, m.from);
        // An empty start cell has owner 0 and passes this test; it is refused as "illegal" further
        // down, not as "turn".
        if (owner != 0 && owner != p_.sideToMove) return games::ApplyResult::refused("turn");
        const auto legal = jieqi::legalMoves(p_);
        if (std::find(legal.begin(), legal.end(), m) == legal.end()) return games::ApplyResult::refused("illegal");
        if (playMove(p_, m) != 0) ++captures_;
        ++plies_;
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        if (p_.over) return games::Move::pass();
        // The generator is made anew from the seed and the ply count, not kept as state. Asking
        // twice in the same position, or asking a clone, therefore gives the same move, and the
        // call can stay const.
        core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(plies_) + 1));
        Move m;
        if (!chooseMove(p_, p_.sideToMove, &rng, m)) return legalMoves().front();
        return games::Move::of(kMoveKind, {m.from, m.to});
    }

    games::Outcome outcome() const override {
        // A running game and a draw both pass -1 as the winning seat.
        return board::winnerOutcome(2, p_.over && p_.winner != 0 ? seatOf(p_.winner) : -1);
    }

    // Returns an empty string when the state holds together, otherwise the first broken rule.
    // Pieces are counted by stored side and type, so face-down ones count under their true
    // identity.
    std::string invariant() const override {
        // Per colour: kings, advisors, elephants, horses, rooks, cannons, pawns.
        static constexpr int kMax[8] = {0, 1, 2, 2, 2, 2, 2, 5};
        int count[2][8] = {};
        int onBoard = 0;
        for (int i = 0; i < kCells; ++i) {
            const Cell& c = p_.cells[static_cast<std::size_t>(i)];
            if (c.side == 0) {
                if (c.type != 0 || c.hidden) return "an empty cell holds a piece";
                continue;
            }
            // Side and type are checked before they index count and kMax below.
            if ((c.side != kRed && c.side != kBlack) || c.type < 1 || c.type > 7) return "a piece of no side or type";
            // Moving turns a piece face up, so a face-down one can stand only on a start square.
            if (c.hidden && startTypeTable()[static_cast<std::size_t>(i)] == 0) return "a face-down piece left its square";
            if (c.hidden && c.type == kKing) return "a face-down king";
            if (++count[seatOf(c.side)][c.type] > kMax[c.type]) return "too many pieces of one kind";
            ++onBoard;
        }
        // captures_ covers both colours, so together with the pieces on the board it must give the
        // 32 dealt.
        if (onBoard + captures_ != 32) return "pieces on the board and captured do not add up";
        const bool kingsThere = count[0][kKing] == 1 && count[1][kKing] == 1;
        // A king may be gone only after the capture that ended the game.
        if (!kingsThere && !(p_.over && p_.reason == "capture")) return "a king is missing";
        if (p_.pliesSinceCapture < 0 || p_.pliesSinceCapture > kNoCapturePlies) return "no-capture count out of range";
        if (p_.over && p_.reason.empty()) return "over without a reason";
        return {};
    }

    std::string text() const override {
        std::string out;
        for (const Cell& c : p_.cells) {
            if (c.side == 0) {
                out += '.';
                continue;
            }
            // Types 1 to 7 become B to H for red and b to h for black, with a star when face down:
            // a face-down red rook is F*. The true identity is written out, so this text is not
            // for a player's eyes.
            out += static_cast<char>((c.side == kRed ? 'A' : 'a') + c.type);
            if (c.hidden) out += '*';
        }
        out += ';';
        games::appendValue(out, "side", p_.sideToMove);
        games::appendValue(out, "quiet", p_.pliesSinceCapture);
        games::appendList(out, "last", {p_.lastFrom, p_.lastTo});
        games::appendValue(out, "over", p_.over);
        games::appendValue(out, "winner", p_.winner);
        out += "reason=" + p_.reason + ";";
        games::appendValue(out, "plies", plies_);
        games::appendValue(out, "captures", captures_);
        return out;
    }

    // Builds trial moves with no regard to legality: eight from occupied cells to random ones,
    // four between random cells, then malformed ones. The values inside the braces are drawn from
    // left to right, so a salt gives the same moves again.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        std::vector<int> occupied;
        for (int i = 0; i < kCells; ++i)
            if (p_.cells[static_cast<std::size_t>(i)].side != 0) occupied.push_back(i);
        for (int k = 0; k < 8 && !occupied.empty(); ++k)
            out.push_back(games::Move::of(kMoveKind, {draw.pick(occupied), draw.below(kCells)}));
        for (int k = 0; k < 4; ++k) out.push_back(games::Move::of(kMoveKind, {draw.below(kCells), draw.below(kCells)}));
        draw.addMalformedSteps(out, kMoveKind, 1, kCells);
        return out;
    }

private:
    std::uint32_t seed_;
    Position p_;
    int plies_ = 0;
    int captures_ = 0;
};

}  // namespace

// The dealing generator is dropped after use; the state keeps only the seed, from which
// computerMove derives its own draws.
std::unique_ptr<games::EngineState> newJieqiEngine(std::uint32_t seed, const games::EngineOptions&) {
    core::CountedRng rng(seed);
    Position p;
    deal(p, rng);
    return std::make_unique<JieqiState>(seed, std::move(p));
}

}  // namespace jieqi

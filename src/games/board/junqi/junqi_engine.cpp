#include "games/board/junqi/junqi_engine.h"

#include <algorithm>

#include "games/board/board_engine_kit.h"
#include "games/board/junqi/junqi.h"

namespace junqi {
namespace {

constexpr int kMoveKind = 0;
constexpr int kFlipKind = 1;

class JunQiState final : public games::EngineState {
public:
    JunQiState(std::uint32_t seed, State state) : seed_(seed), s_(std::move(state)) { s_.checkEnd(); }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<JunQiState>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override { return s_.over ? -1 : s_.turn - 1; }
    bool over() const override { return s_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (s_.over) return out;
        const int side = s_.sideToAct();
        for (int i = 0; i < static_cast<int>(s_.pieces.size()); ++i) {
            const Piece& p = s_.pieces[static_cast<std::size_t>(i)];
            if (p.dead || p.side != side) continue;
            for (const CellPos& to : junqi::legalMoves(s_, i))
                out.push_back(games::Move::of(kMoveKind, {p.row, p.col, to.first, to.second}));
        }
        if (s_.flipMode)
            for (const CellPos& c : allCells()) {
                const int at = s_.pieceAt(c.first, c.second);
                if (at >= 0 && !s_.pieces[static_cast<std::size_t>(at)].faceUp)
                    out.push_back(games::Move::of(kFlipKind, {c.first, c.second}));
            }
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (s_.over) return games::ApplyResult::refused("over");
        Action a;
        if (move.kind == kMoveKind && move.values.size() == 4) {
            a = Action{1, move.values[0], move.values[1], move.values[2], move.values[3]};
            const int at = s_.pieceAt(a.fromRow, a.fromCol);
            if (at >= 0 && s_.pieces[static_cast<std::size_t>(at)].side != s_.sideToAct())
                return games::ApplyResult::refused("turn");
        } else if (move.kind == kFlipKind && move.values.size() == 2) {
            a = Action{2, -1, -1, move.values[0], move.values[1]};
        } else {
            return games::ApplyResult::refused("shape");
        }
        if (!applyAction(s_, a)) return games::ApplyResult::refused("illegal");
        s_.checkEnd();
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        if (s_.over) return games::Move::pass();
        core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(s_.moveCount) + 1));
        const Action a = chooseAiAction(s_, rng, s_.sideToAct());
        if (a.kind == 1) return games::Move::of(kMoveKind, {a.fromRow, a.fromCol, a.toRow, a.toCol});
        if (a.kind == 2) return games::Move::of(kFlipKind, {a.toRow, a.toCol});
        return legalMoves().front();  // not reached while the end check is current
    }

    games::Outcome outcome() const override {
        if (!s_.over || s_.winner == 0) return board::winnerOutcome(2, -1);
        return board::winnerOutcome(2, s_.winner == s_.humanSide ? 0 : 1);
    }

    std::string invariant() const override {
        if (s_.pieces.size() != static_cast<std::size_t>(2 * kPiecesPerSide)) return "not fifty pieces";
        std::array<std::array<int, 13>, 3> count{};
        for (int i = 0; i < static_cast<int>(s_.pieces.size()); ++i) {
            const Piece& p = s_.pieces[static_cast<std::size_t>(i)];
            if (p.side < 1 || p.side > 2 || p.kind < 1 || p.kind > 12) return "a piece of no side or kind";
            ++count[p.side][p.kind];
            const bool placed = s_.pieceAt(p.row, p.col) == i;
            if (p.dead == placed) return "piece " + std::to_string(i) + " and its cell disagree";
            if (p.dead && !(p.knownTo1 && p.knownTo2)) return "a dead piece stayed hidden";
            if (s_.flipMode && p.faceUp && !(p.knownTo1 && p.knownTo2)) return "a turned piece stayed hidden";
        }
        for (int side = 1; side <= 2; ++side)
            for (int k = 1; k <= 12; ++k)
                if (count[static_cast<std::size_t>(side)][static_cast<std::size_t>(k)] != kindCount(k))
                    return "wrong number of kind " + std::to_string(k);
        for (int c = 0; c < kCells; ++c) {
            const int at = s_.cells[static_cast<std::size_t>(c)];
            if (at < -1 || at >= static_cast<int>(s_.pieces.size())) return "cell holds no piece index";
            if (at >= 0) {
                const Piece& p = s_.pieces[static_cast<std::size_t>(at)];
                if (p.dead || p.row * kCols + p.col != c) return "cell " + std::to_string(c) + " points at a stray piece";
                if (isCamp(p.row, p.col) && (p.kind == kFlag || p.kind == kMine) ) return "an immobile piece in a camp";
            }
        }
        if (s_.quietMoves < 0 || s_.quietMoves > kQuietMoveLimit) return "quiet-move count out of range";
        if (s_.over && s_.reason == kReasonFlag) {
            for (const Piece& p : s_.pieces)
                if (p.kind == kFlag && p.side != s_.winner && !p.dead) return "flag taken but alive";
        }
        if (s_.over && (s_.reason < kReasonFlag || s_.reason > kReasonDraw)) return "over without a reason";
        return {};
    }

    std::string text() const override {
        std::string out;
        {
            games::TextBuilder pieces(out);
            for (const Piece& p : s_.pieces) {
                pieces.number(p.kind).put('.').number(p.side).put('@').number(p.row).put(',').number(p.col);
                if (p.dead) pieces.put('x');
                if (p.faceUp) pieces.put('u');
                if (p.knownTo1) pieces.put('1');
                if (p.knownTo2) pieces.put('2');
                for (std::uint8_t d : p.defeated) pieces.put('>').number(d);
                pieces.put(' ');
            }
            pieces.put(';');
        }
        games::appendValue(out, "flip", s_.flipMode);
        games::appendValue(out, "sides", s_.humanSide * 10 + s_.aiSide);
        games::appendValue(out, "assigned", s_.sidesAssigned);
        games::appendValue(out, "turn", s_.turn);
        games::appendValue(out, "over", s_.over);
        games::appendValue(out, "winner", s_.winner);
        games::appendValue(out, "reason", s_.reason);
        games::appendList(out, "last", {s_.lastFromRow, s_.lastFromCol, s_.lastToRow, s_.lastToCol, s_.lastWasFlip});
        games::appendValue(out, "quiet", s_.quietMoves);
        games::appendValue(out, "moves", s_.moveCount);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        std::vector<CellPos> occupied;
        for (const CellPos& c : allCells())
            if (s_.pieceAt(c.first, c.second) >= 0) occupied.push_back(c);
        for (int k = 0; k < 8 && !occupied.empty(); ++k) {
            const CellPos& from = draw.pick(occupied);
            out.push_back(games::Move::of(kMoveKind, {from.first, from.second, draw.below(kRows), draw.below(kCols)}));
        }
        for (int k = 0; k < 4; ++k) {
            out.push_back(games::Move::of(kMoveKind, {draw.below(kRows), draw.below(kCols), draw.below(kRows), draw.below(kCols)}));
            out.push_back(games::Move::of(kFlipKind, {draw.below(kRows), draw.below(kCols)}));
        }
        out.push_back(games::Move::of(kMoveKind, {draw.below(kRows), draw.below(kCols), kRows, 0}));
        out.push_back(games::Move::of(kFlipKind, {-1, draw.below(kCols)}));
        out.push_back(games::Move::of(kMoveKind, {draw.below(kRows), draw.below(kCols)}));
        out.push_back(games::Move::of(2, {draw.below(kRows), draw.below(kCols)}));
        out.push_back(games::Move::pass());
        return out;
    }

private:
    std::uint32_t seed_;
    State s_;
};

}  // namespace

std::unique_ptr<games::EngineState> newJunQiEngine(std::uint32_t seed, const games::EngineOptions& options) {
    core::CountedRng rng(seed);
    if (options.variant == "flip") return std::make_unique<JunQiState>(seed, newFlipGame(rng));
    const SetupGrid grid = randomSetupGrid(rng);
    return std::make_unique<JunQiState>(seed, startFromGrid(grid, rng));
}

}  // namespace junqi

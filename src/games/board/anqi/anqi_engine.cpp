/*
 * Adapts the dark-chess board to the shared engine contract, so a caller can list moves, apply
 * one, ask for the computer's choice and read the standing without knowing the board's own types.
 * Moves enter through apply, which checks them against the legal list before anything changes and
 * then raises the ply count; that count and the game seed together seed the computer's next
 * choice. The text and invariant views read the same state, so a new field has to be considered in
 * both.
 */
#include "games/board/anqi/anqi_engine.h"

#include <algorithm>

#include "games/board/board_engine_kit.h"
#include "games/board/anqi/anqi.h"

namespace anqi {
namespace {

// A flip carries one value and a step two, the same shapes apply accepts, so a listed move can be
// handed straight back.
games::Move toEngineMove(const Move& m) {
    return m.kind == Move::kFlip ? games::Move::of(Move::kFlip, {m.to}) : games::Move::of(Move::kStep, {m.from, m.to});
}

class AnqiState final : public games::EngineState {
public:
    // This generator lives only for the deal, so the seed alone decides where the pieces lie; the
    // computer's later draws use generators of their own.
    explicit AnqiState(std::uint32_t seed) : seed_(seed) {
        core::CountedRng rng(seed);
        board_ = newBoard(dealPieces(&rng));
    }

    // The copy carries seed_ and plies_ along with the board, so the computer draws the same
    // numbers in the copy as in the original.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<AnqiState>(*this); }
    int seatCount() const override { return 2; }
    int currentSeat() const override {
        if (over()) return -1;
        // Until the first flip firstColour is 0 and seat 0 is to move; from then on seat 0 is
        // whoever plays the colour that flip showed.
        return board_.firstColour == 0 || board_.sideToMove == board_.firstColour ? 0 : 1;
    }
    bool over() const override { return anqi::outcome(board_).over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const Move& m : anqi::legalMoves(board_)) out.push_back(toEngineMove(m));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        Move m;
        if (move.kind == Move::kFlip && move.values.size() == 1) {
            m = Move::flip(move.values[0]);
        } else if (move.kind == Move::kStep && move.values.size() == 2) {
            m = Move::step(move.values[0], move.values[1]);
        } else {
            return games::ApplyResult::refused("shape");
        }
        // The values come from the caller and may lie off the board. Matching them against the
        // legal list first keeps a bad cell number from reaching the index into cells below.
        const std::vector<Move> legal = anqi::legalMoves(board_);
        if (std::find(legal.begin(), legal.end(), m) == legal.end()) return games::ApplyResult::refused("illegal");
        // Read before board_.apply changes the target cell; the type is kept only if apply then
        // returns true.
        const int taken = m.kind == Move::kStep ? board_.cells[static_cast<std::size_t>(m.to)].type : 0;
        if (board_.apply(m)) captured_.push_back(taken);
        ++plies_;
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        if (over()) return games::Move::pass();
        // A fresh generator for this call: asking twice at the same ply draws the same numbers,
        // and the state stays unchanged, as const demands.
        core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(plies_) + 1));
        Move m;
        if (!board_.chooseMove(board_.sideToMove, &rng, m)) return games::Move::pass();
        return toEngineMove(m);
    }

    games::Outcome outcome() const override {
        const Outcome end = anqi::outcome(board_);
        // A draw and a game still going both give no seat a point, so a caller needs over() to
        // tell them apart.
        if (!end.over || end.winner == 0) return board::winnerOutcome(2, -1);
        return board::winnerOutcome(2, end.winner == board_.firstColour ? 0 : 1);
    }

    std::string invariant() const override {
        // Pieces per colour and type: on the board plus captured, as dealt.
        std::array<std::array<int, 8>, 2> count{};
        for (int i = 0; i < kCells; ++i) {
            const Cell& c = board_.cells[static_cast<std::size_t>(i)];
            const std::string where = "cell " + std::to_string(i);
            if (c.empty()) {
                if (c != Cell{}) return where + " is empty but not clear";
                continue;
            }
            // Must come before the count below, which uses the type as an index into eight slots.
            if (c.type < kKing || c.type > kPawn || (c.owner != kRed && c.owner != kBlack))
                return where + " holds no real piece";
            // A face-down piece must not give its colour away, and a face-up one must show its
            // owner's.
            if (c.faceDown ? c.shownColour != 0 : c.shownColour != c.owner)
                return where + " shows the wrong colour";
            ++count[c.owner == kRed ? 0 : 1][static_cast<std::size_t>(c.type)];
        }
        int onBoard = 0;
        for (const auto& side : count)
            for (int n : side) onBoard += n;
        if (onBoard + static_cast<int>(captured_.size()) != kCells)
            return "pieces on the board and captured do not add up to 32";
        // captured_ holds types without colours, so the board can only be held to a ceiling per
        // colour: 1 king, 5 pawns, 2 of any other type.
        for (std::size_t t = kKing; t <= kPawn; ++t) {
            const int perColour = t == kKing ? 1 : t == kPawn ? 5 : 2;
            if (count[0][t] > perColour || count[1][t] > perColour) return "too many pieces of type " + std::to_string(t);
        }
        if (board_.firstColour == 0 && std::any_of(board_.cells.begin(), board_.cells.end(),
                                                    [](const Cell& c) { return c.faceUp(); }))
            return "a piece shows before the first flip";
        if (board_.quietMoves < 0) return "negative quiet count";
        return {};
    }

    std::string text() const override {
        std::string out;
        for (const Cell& c : board_.cells) {
            if (c.empty()) {
                out += '.';
            } else {
                // A filled cell takes three characters: a face-down red piece of type 3 gives x3r,
                // a face-up black one b3 and a space. Hidden pieces are written in full, so boards
                // that look alike to a player can differ here.
                out += c.faceDown ? 'x' : c.owner == kRed ? 'r' : 'b';
                out += static_cast<char>('0' + c.type);
                out += c.faceDown ? static_cast<char>(c.owner == kRed ? 'r' : 'b') : ' ';
            }
        }
        out += ';';
        games::appendValue(out, "side", board_.sideToMove);
        games::appendValue(out, "first", board_.firstColour);
        games::appendValue(out, "quiet", board_.quietMoves);
        // Cell numbers stay below 100, so both fit in one value: a step from 3 to 11 gives 311.
        games::appendValue(out, "last", board_.lastFrom * 100 + board_.lastTo);
        games::appendValue(out, "plies", plies_);
        games::appendList(out, "captured", captured_);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        board::ProbeDraws draw(salt);
        // Braced lists evaluate from left to right, so the draws fall in a fixed order and one
        // salt gives one list.
        const auto cell = [&draw] { return draw.below(kCells); };
        for (int k = 0; k < 6; ++k) out.push_back(games::Move::of(Move::kFlip, {cell()}));
        for (int k = 0; k < 10; ++k) out.push_back(games::Move::of(Move::kStep, {cell(), cell()}));
        // From here on the moves are malformed on purpose: a target one past the last cell, a cell
        // before the first, a step one value short, an unknown kind and a pass.
        out.push_back(games::Move::of(Move::kStep, {cell(), kCells}));
        out.push_back(games::Move::of(Move::kFlip, {-1}));
        out.push_back(games::Move::of(Move::kStep, {cell()}));
        out.push_back(games::Move::of(2, {cell(), cell()}));
        out.push_back(games::Move::pass());
        return out;
    }

private:
    std::uint32_t seed_;
    Board board_;
    int plies_ = 0;
    std::vector<int> captured_;  // types taken, in order
};

}  // namespace

std::unique_ptr<games::EngineState> newAnqiEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<AnqiState>(seed);
}

}  // namespace anqi

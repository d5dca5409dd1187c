/*
 * Wraps one game and its noise generator behind the engine interface and leaves the rules to the
 * free functions of mancala. A caller takes a move from legalMoves or computerMove and hands it to
 * apply, which checks it, advances the generator when the computer is to move and then plays the
 * whole move. computerMove draws from a copy of the generator, so apply later repeats the same
 * draws on the real one. invariant, text and probeMoves check a state, write it out and offer
 * moves to try on it.
 */
#include "games/board/mancala/mancala_engine.h"

#include <vector>

#include "games/board/board_engine_kit.h"
#include "games/board/mancala/mancala.h"
#include "rules/records.h"

namespace mancala {
namespace {

class MancalaEngine : public games::EngineState {
public:
    explicit MancalaEngine(std::uint32_t seed) : game_(newGame()), rng_(seed) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<MancalaEngine>(*this); }
    int seatCount() const override { return kSides; }
    int currentSeat() const override { return game_.over ? -1 : game_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (game_.over) return moves;
        for (int p = 0; p < kPits; ++p)
            if (isLegalMove(game_, game_.turn, p)) moves.push_back(games::Move::of(kSowMove, {p}));
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (game_.over) return games::ApplyResult::refused("over");
        // The size is tested before values[0] is read below, so a move without values is refused
        // here.
        if (move.kind != kSowMove || move.values.size() != 1) return games::ApplyResult::refused("shape");
        if (!isLegalMove(game_, game_.turn, move.values[0])) return games::ApplyResult::refused("illegal");
        // The computer weighed every non-empty pit before its move.
        if (game_.turn == 1) chooseComputerPit(game_.board, 1, [this] { return rng_.uniform(); });
        // Must follow the draws above, which count the non-empty pits before the move: a row of 4,
        // 0, 5, 0, 0, 1 takes three draws.
        playMove(game_, move.values[0]);
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        core::CountedRng rng = rng_;
        int pit = chooseComputerPit(game_.board, game_.turn, [&rng] { return rng.uniform(); });
        return games::Move::of(kSowMove, {pit});
    }

    bool over() const override { return game_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        // The stores as they stand, so a game in progress has scores but no winners; a draw leaves
        // winners empty too.
        o.scores = {storeCount(game_.board, 0), storeCount(game_.board, 1)};
        if (game_.over) {
            const Result r = result(game_.board);
            if (r == Result::PlayerWin) o.winners.push_back(0);
            if (r == Result::ComputerWin) o.winners.push_back(1);
            o.playerWon = r == Result::PlayerWin;
        }
        return o;
    }

    std::string invariant() const override {
        std::vector<int> seen(kSeeds, 0);
        const auto count = [&seen](const std::vector<int>& ids) -> std::string {
            for (int id : ids) {
                // The range test has to come before the index into seen, which has only kSeeds
                // entries.
                if (id < 0 || id >= kSeeds) return "bean " + std::to_string(id) + " does not exist";
                if (++seen[static_cast<std::size_t>(id)] > 1) return "bean " + std::to_string(id) + " twice";
            }
            return "";
        };
        for (const auto& row : game_.board.pits)
            for (const auto& pit : row)
                if (std::string e = count(pit); !e.empty()) return e;
        for (const auto& store : game_.board.stores)
            if (std::string e = count(store); !e.empty()) return e;
        // Duplicates and foreign ids are ruled out by now, so a zero here is a bean that is in no
        // pit and no store.
        for (int id = 0; id < kSeeds; ++id)
            if (!seen[static_cast<std::size_t>(id)]) return "bean " + std::to_string(id) + " lost";
        // The final collection is part of the last move, so a finished game has two empty rows; a
        // single empty row should have ended the game.
        const bool bothEmpty = rowEmpty(game_.board, 0) && rowEmpty(game_.board, 1);
        if (game_.over != bothEmpty) return game_.over ? "over with beans in the pits" : "rows empty but not over";
        if (!game_.over && (rowEmpty(game_.board, 0) || rowEmpty(game_.board, 1))) return "an empty row in play";
        if (game_.turn != 0 && game_.turn != 1) return "no side to move";
        return "";
    }

    std::string text() const override {
        std::string out;
        for (int s = 0; s < kSides; ++s) {
            for (int p = 0; p < kPits; ++p) games::appendList(out, "pit", game_.board.pits[s][p]);
            games::appendList(out, "store", game_.board.stores[s]);
        }
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "over", game_.over);
        // The draw count belongs to the state: with equal boards, a generator further along gives
        // the computer different noise.
        games::appendValue(out, "draws", static_cast<long long>(rng_.count()));
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> probes;
        board::ProbeDraws(salt).addIndexSteps(probes, kSowMove, kPits, -5, 20);
        // This move lacks its pit and the next has a kind other than kSowMove, so apply refuses
        // both by shape.
        probes.push_back(games::Move::of(kSowMove));
        probes.push_back(games::Move::of(1, {0}));
        probes.push_back(games::Move::pass());
        return probes;
    }

private:
    Game game_;
    core::CountedRng rng_;
};

}  // namespace

std::unique_ptr<games::EngineState> newMancalaEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<MancalaEngine>(seed);
}

}  // namespace mancala

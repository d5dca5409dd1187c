/*
 * Drives the counting game one move at a time on a clock of its own instead of real time. An
 * accepted move runs a press or target function at the current clock value, then the clock goes on
 * by one step and update runs, so press locks and time limits depend only on how many moves were
 * taken. The factory at the end builds the game, from a level when the options name a usable one,
 * and moves it into the engine.
 */
#include "games/arcade/se7en/se7en_engine.h"

#include "games/arcade/se7en/se7en_game.h"
#include "games/arcade/se7en/se7en_levels.h"
#include "games/engine_trial.h"

namespace se7en {
namespace {

class Se7enEngine : public games::OneSeatEngine<Se7enEngine, Game> {
public:
    explicit Se7enEngine(Game game) : OneSeatEngine(std::move(game)) {}

    // Ends on finished, not done, so the 1.5 s result pause plays no part in when the engine is
    // over.
    bool over() const override { return game_.finished; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        out.push_back(games::Move::of(kMoveCount));
        if (game_.started) out.push_back(games::Move::of(kMoveAvoid));
        // The current target is left out because apply refuses it too; the two must stay in
        // agreement.
        if (canChooseTarget(game_))
            for (int t = 2; t <= 9; ++t)
                if (t != game_.target) out.push_back(games::Move::of(kMoveTarget, {t}));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        const bool bare = move.values.empty();
        // The lambda below reads values[0] for a target move, and this shape is what guarantees
        // that the element exists.
        const bool shapeOk = ((move.kind == kMoveCount || move.kind == kMoveAvoid) && bare) ||
                             (move.kind == kMoveTarget && move.values.size() == 1);
        const games::ApplyResult result = applyOnCopy(shapeOk, "shape", [&](Game& next) {
            if (move.kind == kMoveCount) return pressForward(next, clock_);
            if (move.kind == kMoveAvoid) return pressAvoid(next, clock_);
            return move.values[0] != next.target && chooseTarget(next, move.values[0]);
        });
        // An accepted press lets the clock run one step; its sounds stay.
        if (result) {
            // 250 ms outlasts both the 100 ms press lock and the 200 ms press gap, so timing does
            // not refuse the next move. With a 1 s limit started at tick 250 the end is 1250:
            // moves at 250, 500, 750 and 1000 fit, and the last one brings the clock to the end.
            clock_ += kStepMs;
            update(game_, clock_);
        }
        return result;
    }

    games::Move computerMove(int) const override {
        if (!game_.started) return games::Move::of(kMoveCount);
        // Tests current + 1 because either press moves the count there before judging it.
        return games::Move::of(mustAvoid(game_, game_.current + 1) ? kMoveAvoid : kMoveCount);
    }

    games::Outcome outcome() const override { return games::soloOutcome(game_.avoided, game_.won); }

    std::string invariant() const override {
        // The goal is also the upper bound, since the knock that reaches it finishes the game at
        // once.
        if (game_.avoided < 0 || game_.avoided > game_.minAvoid) return "avoids outside 0..goal";
        if (game_.won && !game_.finished) return "won before the end";
        if (game_.won && game_.avoided < game_.minAvoid) return "won short of the goal";
        if (game_.started) {
            if (game_.startNumber < 2 || game_.startNumber > 9) return "start number outside 2..9";
            if (game_.current < game_.startNumber) return "counted below the start";
            // A knock raises current as well as avoided, so a game that started at 5 and stands at
            // 9 has at most 4 avoids.
            if (game_.avoided > game_.current - game_.startNumber) return "more avoids than numbers";
        }
        if (game_.target < 2 || game_.target > 9) return "target outside 2..9";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "rule", {game_.level, game_.target, game_.ruleType, game_.minAvoid, game_.timeLimit});
        games::appendList(out, "play", {game_.current, game_.avoided, game_.started, game_.finished, game_.won,
                                        static_cast<int>(game_.status), game_.statusNumber});
        games::appendList(out, "time", {static_cast<int>(clock_), game_.remaining, game_.elapsed,
                                        static_cast<int>(game_.lastPress)});
        games::appendValue(out, "draws", static_cast<long long>(game_.rng.count()));
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveCount), games::Move::of(kMoveAvoid),
                                     games::Move::of(kMoveTarget, {game_.target}), games::Move::of(kMoveTarget, {}),
                                     games::Move::pass()};
        // Remainders 0..11 probe targets below, inside and above the accepted 2..9.
        for (int k = 0; k < 3; ++k)
            out.push_back(games::Move::of(kMoveTarget, {static_cast<int>(games::probeNext(salt) % 12)}));
        return out;
    }

private:
    // Starts at one step: a press at tick 0 would read as "no press yet".
    std::uint32_t clock_ = kStepMs;
};

}  // namespace

std::unique_ptr<games::EngineState> newSe7enEngine(std::uint32_t seed, const games::EngineOptions& options) {
    Game game = newGame(seed);
    if (const nlohmann::json* levels = loadSe7enLevels(nullptr)) {
        Se7enLevel level;
        bool isLevel = false;
        std::string error;
        // Position 0, a position past the list and a malformed level all leave the free practice
        // game as it is.
        if (levelForPos(*levels, options.level, level, isLevel, error) && isLevel) applyLevel(game, level, options.level);
    }
    return std::make_unique<Se7enEngine>(std::move(game));
}

}  // namespace se7en

/*
 * Wraps one GameState as a game engine, turning generic moves into roll and applyMove calls and
 * their failures into refusal words. The phase decides which kind of move is accepted: a roll in
 * phase 0, a plane in phase 1, nothing once the game is over. The state is held by value and
 * includes the random generator, so a clone plays on independently yet meets the same dice for the
 * same moves.
 */
#include "games/board/feixingqi/feixingqi_engine.h"

#include "games/board/board_engine_kit.h"
#include "games/board/feixingqi/feixingqi.h"

namespace feixingqi {
namespace {

class FeiXingQiEngine : public games::EngineState {
public:
    explicit FeiXingQiEngine(const GameState& state) : state_(state) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<FeiXingQiEngine>(*this); }
    int seatCount() const override { return kColours; }
    // Stays on the same seat after a launch or a six, so callers must ask again after each move
    // instead of counting seats round.
    int currentSeat() const override { return state_.over ? -1 : state_.current; }

    // A plane is listed when it is out of the hangar and short of the goal. Phase 1 is entered
    // only with at least one such plane, so the list is not empty while a game started by newGame
    // is running.
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (state_.over) return moves;
        if (state_.phase == 0) {
            moves.push_back(games::Move::of(kRollMove));
            return moves;
        }
        for (int k = 0; k < kPlanes; ++k) {
            const int p = state_.pos[state_.current][k];
            if (p >= 1 && p < kGoal) moves.push_back(games::Move::of(kPlaneMove, {k}));
        }
        return moves;
    }

    // Shape is checked before phase, and both before the rules run, so a refused move leaves the
    // state and its generator untouched.
    games::ApplyResult apply(const games::Move& move) override {
        if (state_.over) return games::ApplyResult::refused("over");
        if (move.kind == kRollMove) {
            if (!move.values.empty()) return games::ApplyResult::refused("shape");
            if (state_.phase != 0) return games::ApplyResult::refused("pick");
            return roll(state_).ok ? games::ApplyResult::accepted() : games::ApplyResult::refused("illegal");
        }
        if (move.kind != kPlaneMove || move.values.size() != 1) return games::ApplyResult::refused("shape");
        if (state_.phase != 1) return games::ApplyResult::refused("roll");
        // The plane number is passed on unchecked here; applyMove refuses one outside 0..3 before
        // using it as an index.
        return applyMove(state_, move.values[0]).ok ? games::ApplyResult::accepted()
                                                    : games::ApplyResult::refused("illegal");
    }

    // The argument is ignored, so the choice is the same at each strength. Call it only while the
    // game runs: afterwards aiChoosePlane returns -1.
    games::Move computerMove(int) const override {
        if (state_.phase == 0) return games::Move::of(kRollMove);
        return games::Move::of(kPlaneMove, {aiChoosePlane(state_)});
    }

    bool over() const override { return state_.over; }

    // Scores are the numbers of planes home in seat order, and can be read during play as well.
    // Winners stay empty until the end.
    games::Outcome outcome() const override {
        games::Outcome o;
        for (int c = 0; c < kColours; ++c) o.scores.push_back(planesHome(state_, c));
        if (state_.over && state_.winner >= 0) o.winners.push_back(state_.winner);
        o.playerWon = state_.over && state_.winner == 0;
        return o;
    }

    // Returns an empty string when the state is consistent, otherwise the first broken rule.
    std::string invariant() const override {
        int planes = 0;
        for (int c = 0; c < kColours; ++c)
            for (int k = 0; k < kPlanes; ++k) {
                const int p = state_.pos[c][k];
                if (p < 0 || p > kGoal) return "plane " + std::to_string(c) + "/" + std::to_string(k) + " at " +
                                               std::to_string(p);
                ++planes;
            }
        if (planes != kColours * kPlanes) return "planes missing";
        if (state_.current < 0 || state_.current >= kColours) return "no seat to move";
        // The over flag and phase 2 are set together in applyMove; code that ends a game must keep
        // the pair in step.
        if (state_.over != (state_.phase == 2)) return "phase and end disagree";
        if (state_.over) {
            if (state_.winner < 0 || planesHome(state_, state_.winner) != kPlanes) return "winner has planes out";
        } else {
            if (state_.winner != -1) return "a winner before the end";
            for (int c = 0; c < kColours; ++c)
                if (planesHome(state_, c) == kPlanes) return "all home but not over";
        }
        // A pending pick needs its die. In phase 0 lastRoll may be 0 after a passed turn or still
        // 6 after a launch.
        if (state_.phase == 1 && (state_.lastRoll < 1 || state_.lastRoll > 6)) return "no die to move with";
        for (int c = 0; c < kColours; ++c)
            if (state_.sixQuota[c] < 0 || state_.sixQuota[c] > 3 || state_.hangarRolls[c] < 0 ||
                state_.hangarRolls[c] > 3)
                return "six quota out of range";
        return "";
    }

    // Writes every field of the state, generator and quota counters included, so states that
    // differ in future dice also differ in text. A new GameState field belongs here too.
    std::string text() const override {
        std::string out;
        games::appendValue(out, "seed", state_.seed);
        games::appendValue(out, "rng", state_.rng);
        for (int c = 0; c < kColours; ++c)
            games::appendList(out, "pos", {state_.pos[c][0], state_.pos[c][1], state_.pos[c][2], state_.pos[c][3]});
        games::appendValue(out, "current", state_.current);
        games::appendValue(out, "roll", state_.lastRoll);
        games::appendValue(out, "phase", state_.phase);
        games::appendValue(out, "over", state_.over);
        games::appendValue(out, "winner", state_.winner);
        games::appendList(out, "quota", {state_.sixQuota[0], state_.sixQuota[1], state_.sixQuota[2], state_.sixQuota[3]});
        games::appendList(out, "hangarRolls",
                          {state_.hangarRolls[0], state_.hangarRolls[1], state_.hangarRolls[2], state_.hangarRolls[3]});
        return out;
    }

    // Mixes moves that can be legal with malformed ones: a roll carrying a value and a plane move
    // without one are both refused for their shape.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> probes;
        board::ProbeDraws(salt).addIndexSteps(probes, kPlaneMove, kPlanes, -2, 9);
        probes.push_back(games::Move::of(kRollMove));
        probes.push_back(games::Move::of(kRollMove, {1}));
        probes.push_back(games::Move::of(kPlaneMove));
        probes.push_back(games::Move::pass());
        return probes;
    }

private:
    GameState state_;
};

}  // namespace

std::unique_ptr<games::EngineState> newFeiXingQiEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FeiXingQiEngine>(newGame(seed));
}

}  // namespace feixingqi

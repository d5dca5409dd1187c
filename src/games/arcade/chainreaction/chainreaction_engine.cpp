/*
 * Runs the game as a turn-based engine state: each move is checked against the phase, turned into
 * a call on the game functions, and accepted or refused. Time exists only as clock_, which wait
 * moves push forward, so the same seed and moves replay the same game. The other members read that
 * state to list moves, choose one for the computer through bestAimPoint, check consistency and
 * write it as text. The functions at the end build engines from loaded levels or from a game
 * already laid out.
 */
#include "games/arcade/chainreaction/chainreaction_engine.h"

#include <algorithm>
#include <set>

#include "games/arcade/chainreaction/chainreaction_levels.h"
#include "games/engine_trial.h"

namespace chainreaction {
namespace {

constexpr int kKindProbe = 9;

bool isOver(const Game& g) {
    return g.done || g.phase == Phase::Failed || g.phase == Phase::AllClear || g.phase == Phase::Wealth;
}

// FNV-1a over raw bytes: the balls go into the state text as one hash, so the
// text stays short however many balls there are.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    // Hashes the value's own bytes, so pass only plain values without padding or pointers;
    // ballsHash therefore feeds single fields rather than a whole Ball.
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

// List order counts: the same balls in another order give another hash. A new Ball field that
// affects play needs a line here, or two different states could share one text.
std::uint64_t ballsHash(const Game& g) {
    Hash h;
    for (const Ball& b : g.balls) {
        h.add(b.hidden);
        h.add(b.player);
        h.add(b.kind);
        h.add(b.radius);
        h.add(b.blastRadius);
        h.add(b.value);
        h.add(b.duration);
        h.add(b.bumps);
        h.add(b.state);
        h.add(b.frames);
        h.add(b.gone);
        h.add(b.exploding);
        h.add(b.dud);
        h.add(b.depth);
        h.add(b.x);
        h.add(b.y);
        h.add(b.vx);
        h.add(b.vy);
        h.add(b.colour);
        h.add(b.endTime);
    }
    for (const FloatingText& t : g.texts) {
        // The characters are hashed, not the string object, whose bytes would hold a pointer that
        // differs from run to run.
        h.bytes(t.text.data(), t.text.size());
        h.add(t.x);
        h.add(t.y);
        h.add(t.startTime);
        h.add(t.colour);
    }
    h.add(g.accumulator);
    return h.h;
}

class ChainReactionEngine : public games::OneSeatEngine<ChainReactionEngine, Game> {
public:
    ChainReactionEngine(Game game, std::uint32_t clock) : OneSeatEngine(std::move(game)), clock_(clock) {
        update(game_, clock_);  // the first frame only starts the frame clock
        game_.sounds.clear();
    }

    bool over() const override { return isOver(game_); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        out.push_back(games::Move::of(kMoveWait));
        if (game_.phase == Phase::Ready) out.push_back(games::Move::of(kMoveStart));
        if (game_.phase == Phase::Aim && game_.aimActive)
            for (int gx = 0; gx < kGridPoints; ++gx)
                for (int gy = 0; gy < kGridPoints; ++gy) out.push_back(games::Move::of(kMovePlace, {gx, gy}));
        if (game_.phase == Phase::LevelDone && game_.levelIndex + 1 < static_cast<int>(game_.levels.size()))
            out.push_back(games::Move::of(kMoveNext));
        return out;
    }

    // A refusal leaves game and clock as they were: the tests here and in the called functions
    // come before any change.
    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        // A place names a grid point; the other moves take no values.
        const auto& v = move.values;
        // This must come before the switch, because the place case reads v[0] and v[1] without
        // checking the size.
        if (v.size() != (move.kind == kMovePlace ? 2u : 0u)) return games::ApplyResult::refused("shape");
        switch (move.kind) {
            case kMoveWait:
                // update counts at most kMaxFrameMs per call, so a larger jump here would lose
                // simulated time.
                clock_ += kMaxFrameMs;
                update(game_, clock_);
                break;
            case kMoveStart:
                if (game_.phase != Phase::Ready) return games::ApplyResult::refused("phase");
                startAim(game_, clock_);
                break;
            case kMovePlace:
                if (v[0] < 0 || v[0] >= kGridPoints || v[1] < 0 || v[1] >= kGridPoints)
                    return games::ApplyResult::refused("cell");
                if (!placeBall(game_, v[0] * kGridStep, v[1] * kGridStep, clock_))
                    return games::ApplyResult::refused("phase");
                break;
            case kMoveNext:
                if (!nextLevel(game_)) return games::ApplyResult::refused("phase");
                break;
            default: return games::ApplyResult::refused("shape");
        }
        // Nothing in this engine plays sounds; left alone, the list would keep growing with bumps
        // and explosions.
        game_.sounds.clear();
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        switch (game_.phase) {
            case Phase::Ready: return games::Move::of(kMoveStart);
            case Phase::Aim:
                if (game_.aimActive) {
                    int gx = 15, gy = 15;
                    bestAimPoint(game_, gx, gy);
                    return games::Move::of(kMovePlace, {gx, gy});
                }
                break;
            case Phase::LevelDone:
                if (game_.levelIndex + 1 < static_cast<int>(game_.levels.size())) return games::Move::of(kMoveNext);
                break;
            default: break;
        }
        return games::Move::of(kMoveWait);
    }

    games::Outcome outcome() const override { return games::soloOutcome(runningTotal(game_), game_.won); }

    // Returns the first broken rule as text, or an empty string when all hold. The level index is
    // checked before currentLevel, which indexes without a bounds check.
    std::string invariant() const override {
        const Game& g = game_;
        if (g.levels.empty()) return "no levels";
        if (g.levelIndex < 0 || g.levelIndex >= static_cast<int>(g.levels.size())) return "level index out of range";
        const Level& level = currentLevel(g);
        // Same formula as setupLevel: index 9 gives 1 black ball, index 29 gives 3. They are
        // spawned even if the level has fewer nuclei, hence the max below.
        const int black = g.levelIndex >= 9 ? (g.levelIndex + 1) / 10 : 0;
        int laid = 0, players = 0, hidden = 0, setOff = 0, exploding = 0;
        for (const Ball& b : g.balls) {
            if (b.hidden) ++hidden;
            else if (b.player) ++players;
            else {
                ++laid;
                if (b.exploding || b.gone) ++setOff;
            }
            if (b.exploding) ++exploding;
            if (b.exploding && b.gone) return "a ball both exploding and gone";
            // Written as a negated range so that a NaN coordinate, which fails each comparison, is
            // reported too.
            if (!(b.x >= 0 && b.x <= kBoardSize && b.y >= 0 && b.y <= kBoardSize)) return "a ball off the board";
            if (b.radius < 0) return "a negative radius";
        }
        if (laid != std::max(level.nuclei, black)) return "balls lost or added";
        if (players > 1 || hidden > 1) return "more than one player or aim ball";
        if (players == 1 && hidden == 1) return "the aim ball outlived the placement";
        if (players != (g.placed ? 1 : 0)) return "player ball without a placement";
        if (setOff != g.triggered) return "triggered count differs from the balls set off";
        if (g.targetReached != (g.triggered >= level.trigger)) return "target flag out of step";
        std::set<int> seen;
        for (const int i : g.chain) {
            if (i < 0 || i >= static_cast<int>(g.balls.size())) return "chain entry out of range";
            if (!seen.insert(i).second) return "a ball twice in the chain";
            if (!g.balls[static_cast<std::size_t>(i)].exploding) return "chain entry not exploding";
        }
        // With distinct entries that all explode, equal sizes prove that the chain lists exactly
        // the exploding balls.
        if (static_cast<int>(g.chain.size()) != exploding) return "an exploding ball outside the chain";
        if (g.won != (g.phase == Phase::AllClear || g.phase == Phase::Wealth)) return "won flag out of step";
        if (g.accumulator < -1e-6 || g.accumulator >= kStepMs * (kMaxStepsPerUpdate + 1)) return "accumulator drift";
        return "";
    }

    // State that steers later play has to show up here, or different positions would read the
    // same. Times from 2^31 up print as negative numbers but stay distinct.
    std::string text() const override {
        const Game& g = game_;
        std::string out;
        games::appendList(out, "lvl", {g.levelIndex, static_cast<int>(g.phase), g.triggered, g.aimX, g.aimY});
        games::appendValue(out, "score", g.levelScore);
        games::appendValue(out, "total", g.totalScore);
        games::appendList(out, "flags", {g.levelBanked, g.targetReached, g.aimActive, g.placed, g.settling, g.won,
                                         g.done, g.updateStarted});
        games::appendList(out, "time",
                          {static_cast<int>(clock_), static_cast<int>(g.now), static_cast<int>(g.aimDeadline),
                           static_cast<int>(g.settleAt), static_cast<int>(g.failAt), static_cast<int>(g.bonusUntil),
                           static_cast<int>(g.lastUpdate)});
        games::appendValue(out, "bonus", g.bonusShown);
        games::appendList(out, "chain", g.chain);
        games::appendValue(out, "draws", static_cast<long long>(g.rng.count()));
        games::appendValue(out, "balls", static_cast<long long>(g.balls.size()));
        games::appendValue(out, "hash", static_cast<long long>(ballsHash(g)));
        out += "msg=" + g.messageKey + ";";
        return out;
    }

    // Mixes moves that apply must refuse, such as a wait with a value or a place with only one,
    // with moves that are legal only in some phases.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveStart), games::Move::of(kMoveNext),
                                     games::Move::of(kMoveWait, {1}), games::Move::of(kMovePlace, {3}),
                                     games::Move::of(kKindProbe), games::Move::pass()};
        for (int k = 0; k < 3; ++k) {
            // A remainder of 0 to 34 becomes -2 to 32, so points land on the grid 0 to 30 and up
            // to two steps off either side.
            const int gx = static_cast<int>(games::probeNext(salt) % 35) - 2;
            const int gy = static_cast<int>(games::probeNext(salt) % 35) - 2;
            out.push_back(games::Move::of(kMovePlace, {gx, gy}));
        }
        return out;
    }

private:
    // Game time in ms, handed to update; only a wait moves it, so starting and placing take no
    // time.
    std::uint32_t clock_;
};

}  // namespace

// Tries each grid point and counts the free balls whose centres lie closer than 40 px; black balls
// add nothing to the count. Ties keep the first point found, the lowest x and then the lowest y.
void bestAimPoint(const Game& g, int& gx, int& gy) {
    constexpr double kReach = 40.0;
    // Starting at -1 makes the first point win even with no ball near, so gx and gy are always
    // written.
    int best = -1;
    for (int x = 0; x < kGridPoints; ++x)
        for (int y = 0; y < kGridPoints; ++y) {
            const double px = x * kGridStep, py = y * kGridStep;
            int n = 0;
            for (const Ball& b : g.balls) {
                if (b.hidden || b.player || b.exploding || b.gone) continue;
                const double dx = b.x - px, dy = b.y - py;
                if (dx * dx + dy * dy < kReach * kReach) n += b.kind == kBlackBall ? 0 : 1;
            }
            if (n > best) {
                best = n;
                gx = x;
                gy = y;
            }
        }
}

std::unique_ptr<games::EngineState> chainReactionEngineFor(Game game, std::uint32_t clock) {
    return std::make_unique<ChainReactionEngine>(std::move(game), clock);
}

std::vector<std::unique_ptr<games::EngineState>> chainReactionPositions() {
    std::vector<Level> levels;
    std::string error;
    std::vector<std::unique_ptr<games::EngineState>> out;
    if (!loadLevels(levels, error)) return out;
    for (const int levelIndex : {9}) {
        if (levelIndex >= static_cast<int>(levels.size())) continue;
        // The file cut after that level: the game ends with it.
        std::vector<Level> upTo(levels.begin(), levels.begin() + levelIndex + 1);
        // newGame has already laid out level 0 with this seed, 9 * 101 + 7 = 916; the index is
        // then moved and resetLevel lays the balls out again from later draws.
        Game g = newGame(static_cast<std::uint32_t>(levelIndex) * 101u + 7u, std::move(upTo), 0, 0, 1000);
        g.levelIndex = levelIndex;
        resetLevel(g);
        out.push_back(chainReactionEngineFor(std::move(g), 1000));
    }
    return out;
}

std::unique_ptr<games::EngineState> newChainReactionEngine(std::uint32_t seed, const games::EngineOptions& options) {
    std::vector<Level> levels;
    std::string error;
    // Two built-in levels stand in when loading fails, because a layout needs at least one level.
    if (!loadLevels(levels, error)) levels = {Level{1, 5}, Level{3, 15}};
    return chainReactionEngineFor(newGame(seed, std::move(levels), options.level, 0, 1000), 1000);
}

}  // namespace chainreaction

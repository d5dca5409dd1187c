/*
 * Lays out a level's moving balls, lets the player place one, and spreads explosions by contact
 * until none is left, then judges the level. update turns frame times into steps of kStepMs and
 * calls tick for each; tick ends blasts, handles settling, the wealth goal and the timeout, then
 * lets stepBalls grow, shrink and move the balls. Contact in moveBall calls triggerBall, which
 * adds the ball to g.chain, the shared index list of exploding balls. Random values come from
 * g.rng alone, so changing the order of draws changes the game a seed produces.
 */
#include "games/arcade/chainreaction/chainreaction_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chainreaction {
namespace {

constexpr double kPi = 3.14159265358979323846;

double draw(Game& g) { return g.rng.uniform(); }

// Measures the current level's score, not the total: with wealthLevel 3 and the default unit of
// 100000, level index 3 or higher needs 300000. The cast keeps the product from overflowing int.
bool wealthReached(const Game& g) {
    return g.wealthLevel > 0 && g.levelIndex >= g.wealthLevel &&
           g.levelScore >= static_cast<long long>(g.wealthLevel) * g.wealthUnit;
}

void sound(Game& g, const char* name) { g.sounds.emplace_back(name); }

}  // namespace

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Ready: return "ready";
        case Phase::Aim: return "aim";
        case Phase::Chain: return "chain";
        case Phase::LevelDone: return "levelDone";
        case Phase::Failed: return "failed";
        case Phase::Failing: return "failing";
        case Phase::AllClear: return "allClear";
        case Phase::Wealth: return "wealth";
    }
    return "?";
}

// A pos below 1 switches the wealth goal off. With no levels the layout is skipped, since
// currentLevel would index an empty list.
Game newGame(std::uint32_t seed, std::vector<Level> levels, int pos, int wealth, std::uint32_t now) {
    Game g;
    g.rng = core::CountedRng(seed);
    g.levels = std::move(levels);
    g.wealthLevel = pos >= 1 ? pos : 0;
    g.wealthUnit = wealth >= 1 ? wealth : 100000;
    g.now = now;
    if (!g.levels.empty()) resetLevel(g);
    return g;
}

const Level& currentLevel(const Game& g) { return g.levels[static_cast<std::size_t>(g.levelIndex)]; }

// Once finishLevel has banked the score it is already in totalScore, and adding it again would
// count it twice.
long long runningTotal(const Game& g) { return g.totalScore + (g.levelBanked ? 0 : g.levelScore); }

int blackBallCount(const Game& g) {
    int n = 0;
    for (const Ball& b : g.balls)
        if (!b.hidden && b.kind == kBlackBall) ++n;
    return n;
}

double playerDuration(int levelIndex) { return std::max((100 - levelIndex) * 30, 0); }

// Index 9 gives 0.015; the cap of 0.05 is reached at index 30.
double dudChance(int levelIndex) { return std::min(static_cast<double>(levelIndex) / 600.0, 0.05); }

long long allClearBonus(int levelIndex) { return std::min<long long>((levelIndex + 1LL) * 100, 5000); }

// Depth 2 gives 8, depth 3 gives 27, and from depth 10 the cap of 1000 holds. Widening first keeps
// the cube of a deep chain from overflowing int.
long long depthPoints(int depth) {
    const long long d = depth;
    return std::min<long long>(d * d * d, 1000);
}

int valueBallStart(int levelIndex) { return 20 + 5 * levelIndex; }

// Clears the state of one level but keeps totalScore, levelIndex and the random generator's
// position. setupLevel comes last: it needs the ball list empty, because spawnBall picks speeds by
// the list's size.
void resetLevel(Game& g) {
    g.balls.clear();
    g.chain.clear();
    g.texts.clear();
    g.levelScore = 0;
    g.levelBanked = false;
    g.triggered = 0;
    g.targetReached = g.settling = g.aimActive = g.placed = false;
    g.settleAt = g.failAt = g.bonusUntil = 0;
    g.bonusShown = 0;
    g.messageKey.clear();
    g.phase = Phase::Ready;
    g.aimX = g.aimY = 300;
    setupLevel(g);
}

void setupLevel(Game& g) {
    const int L = g.levelIndex;
    const int n = currentLevel(g).nuclei;
    g.balls.reserve(static_cast<std::size_t>(n) + 1);
    g.chain.reserve(static_cast<std::size_t>(n) + 1);
    const int black = L >= 9 ? (L + 1) / 10 : 0;
    for (int i = 0; i < black; ++i) spawnBall(g, kBlackBall);
    for (int i = black; i < n; ++i) {
        // Rounding 2 * draw * n gives 0 or 1 below a draw of 0.75 / n, and 2 for the next 0.5 / n.
        // With n = 20 that is 3.75% value balls, 2.5% black and the rest normal.
        const long f = std::lround(2.0 * draw(g) * n);
        spawnBall(g, f <= 1 ? kValueBall : f == 2 ? kBlackBall : kNormalBall);
    }
}

// Separate statements keep the order of the three draws defined. Red takes the lowest byte: red 1,
// green 2, blue 3 gives 0xb2030201.
std::uint32_t randomColour(Game& g) {
    const auto r = static_cast<std::uint32_t>(std::lround(draw(g) * 255));
    const auto gr = static_cast<std::uint32_t>(std::lround(draw(g) * 255));
    const auto b = static_cast<std::uint32_t>(std::lround(draw(g) * 255));
    return 0xb2000000u | b << 16 | gr << 8 | r;
}

void spawnBall(Game& g, int kind) {
    const int L = g.levelIndex;
    Ball b;
    b.kind = kind;
    b.radius = 4 + draw(g) * 3;
    b.blastRadius = 28 + draw(g) * 16;
    b.duration = 100 + draw(g) * 2900;
    if (kind == kBlackBall) {
        b.colour = kBlack;
        b.value = -10 - 2 * L;
    } else {
        b.colour = randomColour(g);
        b.value = kind == kValueBall ? valueBallStart(L) : 0;
    }
    b.x = b.radius + draw(g) * (kBoardSize - 2 * b.radius);
    b.y = b.radius + draw(g) * (kBoardSize - 2 * b.radius);
    const double angle = draw(g) * 2 * kPi;
    double speed;
    // Counts the balls already laid, with integer division: at index 12 the first 2 balls get a
    // speed of 0.5 to 1 or 4 to 6 px a step, the others 1 to 4.
    if (static_cast<int>(g.balls.size()) < L / 5) {
        // The first L / 5 balls of a level are either very slow or very fast.
        speed = draw(g) < 0.5 ? 1 - 0.5 * draw(g) : 6 - 2 * draw(g);
    } else {
        speed = 1 + 3 * draw(g);
    }
    b.vx = std::cos(angle) * speed;
    b.vy = std::sin(angle) * speed;
    g.balls.push_back(b);
}

// The hidden ball added here is passed over by the contact test in moveBall and stays in the list
// until placeBall removes it.
void startAim(Game& g, std::uint32_t now) {
    if (g.phase != Phase::Ready) return;
    g.now = now;
    g.phase = Phase::Aim;
    g.aimActive = true;
    g.placed = false;
    g.aimX = g.aimY = 300;
    Ball b;
    b.hidden = true;
    b.blastRadius = 28 + draw(g) * 16;
    b.duration = 100 + draw(g) * 2900;
    b.colour = randomColour(g);
    b.x = b.y = 300;
    g.balls.push_back(b);
    g.aimDeadline = now + kAimMs;
}

bool placeBall(Game& g, double x, double y, std::uint32_t now) {
    if (g.phase != Phase::Aim || !g.aimActive) return false;
    g.now = now;
    Ball b;
    b.player = true;
    b.radius = 4 + draw(g) * 3;
    b.blastRadius = 28 + draw(g) * 16;
    b.colour = kPlayerColour;
    b.duration = playerDuration(g.levelIndex);
    b.x = std::clamp(x, 0.0, kBoardSize);
    b.y = std::clamp(y, 0.0, kBoardSize);
    const auto hidden = std::find_if(g.balls.begin(), g.balls.end(), [](const Ball& o) { return o.hidden; });
    if (hidden != g.balls.end()) {
        // Later indices move down one: the chain list may name them already.
        const int removed = static_cast<int>(hidden - g.balls.begin());
        g.balls.erase(hidden);
        for (int& c : g.chain)
            if (c > removed) --c;
    }
    g.balls.push_back(b);
    triggerBall(g, static_cast<int>(g.balls.size()) - 1, false);
    g.aimActive = false;
    g.placed = true;
    g.phase = Phase::Chain;
    g.aimX = static_cast<int>(std::clamp<long>(std::lround(x), 8, 592));
    g.aimY = static_cast<int>(std::clamp<long>(std::lround(y), 8, 592));
    return true;
}

void moveAim(Game& g, int dx, int dy) {
    const auto step = [](int v, int d) {
        const long long moved = static_cast<long long>(v) + 24LL * std::clamp(d, -1000, 1000);
        return static_cast<int>(std::clamp<long long>(moved, 8, 592));
    };
    g.aimX = step(g.aimX, dx);
    g.aimY = step(g.aimY, dy);
}

// Sets one ball off: records it in the chain, scores it and fixes its end time. penalty means a
// black ball caused it, which makes the points negative. The depth must be set before the call, as
// the score of a normal ball depends on it.
void triggerBall(Game& g, int index, bool penalty) {
    Ball& b = g.balls[static_cast<std::size_t>(index)];
    if (b.exploding) return;
    sound(g, "bump");
    b.exploding = true;
    g.chain.push_back(index);
    const int L = g.levelIndex;
    const Level& level = currentLevel(g);
    if (!b.player) {
        ++g.triggered;
        if (g.triggered == level.nuclei) {
            const long long bonus = allClearBonus(L);
            g.levelScore += bonus;
            g.bonusShown = bonus;
            g.bonusUntil = g.now + kBonusMs;
        }
    }
    long long points = b.kind == kNormalBall ? depthPoints(b.depth) : b.value;
    if (penalty) points = -std::llabs(points);
    g.levelScore += points;
    addFloatingText(g, b.x, b.y, points);
    b.vx = b.vy = 0;
    const double u = draw(g);
    b.endTime = g.now + static_cast<std::uint32_t>(std::lround(std::max(b.duration, 0.0)));
    if (u < dudChance(L) && !b.player) {
        // A dud does not grow but stays in the chain until endTime, so it can still set off balls
        // that touch it.
        b.dud = true;
        b.state = 0;
    } else {
        b.frames = 0;
        b.state = 1;
        b.dud = false;
    }
    if (g.triggered >= level.trigger) g.targetReached = true;
}

void addFloatingText(Game& g, double x, double y, long long points) {
    if (points == 0) return;
    FloatingText t;
    t.text = points > 0 ? "+" + std::to_string(points) : std::to_string(points);
    t.colour = points > 0 ? kGainColour : kLossColour;
    t.x = static_cast<int>(std::lround(x));
    t.y = static_cast<int>(std::lround(y));
    t.startTime = g.now;
    g.texts.push_back(std::move(t));
}

void tick(Game& g, std::uint32_t now) {
    g.now = now;
    for (std::size_t k = 0; k < g.chain.size();) {
        Ball& b = g.balls[static_cast<std::size_t>(g.chain[k])];
        if (reached(now, b.endTime) && b.state != -1) {
            if (b.dud) {
                b.gone = true;
                b.exploding = false;
                b.state = 0;
                // k stays put, because the next entry has moved into this slot.
                g.chain.erase(g.chain.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            b.state = -1;
            b.frames = kShrinkFrames;
        }
        ++k;
    }
    // The chain ran out, so nothing more can be set off. Balls stand still while settling, as tick
    // returns before stepBalls.
    if (g.phase == Phase::Chain && g.chain.empty() && !g.settling) {
        g.settling = true;
        g.settleAt = now + kSettleMs;
    }
    if (g.settling) {
        if (reached(now, g.settleAt)) finishLevel(g);
        return;
    }
    if (g.phase == Phase::Aim || g.phase == Phase::Chain) {
        if (wealthReached(g)) {
            g.phase = Phase::Wealth;
            g.won = true;
            return;
        }
        if (g.phase == Phase::Aim && reached(now, g.aimDeadline)) {
            g.messageKey = "ui.chain_reaction.rule.timeout_rule";
            // Failing takes no more ticks; update turns it into Failed once failAt is reached.
            g.phase = Phase::Failing;
            g.failAt = now + kFailMs;
            return;
        }
    }
    for (Ball& b : g.balls) {
        if (b.exploding || b.gone) continue;
        if (b.kind == kValueBall) {
            // A 1% chance per step to gain a fifth, rounded: 20, 24, 29 and so on up to 10000.
            if (draw(g) < 0.01) b.value = static_cast<int>(std::min(std::lround(b.value * 1.2), 10000L));
        } else if (b.kind == kBlackBall) {
            if (draw(g) < 0.02 && b.value > -20) b.value += 10;
        }
    }
    stepBalls(g);
}

// Balls are handled in list order. One set off by moveBall starts to grow only in the next step,
// but balls after it in the list can already touch it in this one.
void stepBalls(Game& g) {
    const int count = static_cast<int>(g.balls.size());
    for (int i = 0; i < count; ++i) {
        Ball& b = g.balls[static_cast<std::size_t>(i)];
        if (b.state == 1) {
            ++b.frames;
            // Closes a rising share of the gap left from the current radius: at half of
            // kGrowFrames, 10 heading for 40 becomes 25.
            b.radius = static_cast<double>(std::lround(
                std::min(b.frames / static_cast<double>(kGrowFrames), 1.0) * (b.blastRadius - b.radius) + b.radius));
            if (b.frames >= kGrowFrames) {
                b.radius = b.blastRadius;
                b.state = 0;
            }
        } else if (b.state == -1) {
            --b.frames;
            b.radius = static_cast<double>(
                std::lround(std::max(b.frames / static_cast<double>(kShrinkFrames), 0.0) * b.blastRadius));
            if (b.frames <= 0) {
                b.state = 0;
                b.gone = true;
                b.exploding = false;
                // The gone flag and the chain entry must change together, because tick waits for
                // an empty chain before settling.
                const auto it = std::find(g.chain.begin(), g.chain.end(), i);
                if (it != g.chain.end()) g.chain.erase(it);
            }
        } else if (!b.exploding && !b.gone) {
            moveBall(g, i);
        }
    }
}

void moveBall(Game& g, int index) {
    Ball& b = g.balls[static_cast<std::size_t>(index)];
    b.x += b.vx;
    b.y += b.vy;
    bool bounced = false;
    if (b.x - b.radius <= 0 || b.x + b.radius >= kBoardSize) {
        b.vx = -b.vx;
        // Without the clamp, a ball still past the wall could flip back again in the next step.
        // With radius 5 and vx -2, x = 5.5 moves to 3.5, is set to 5 and leaves at +2.
        b.x = std::clamp(b.x, b.radius, kBoardSize - b.radius);
        bounced = true;
    }
    if (b.y - b.radius <= 0 || b.y + b.radius >= kBoardSize) {
        b.vy = -b.vy;
        b.y = std::clamp(b.y, b.radius, kBoardSize - b.radius);
        bounced = true;
    }
    // A corner hit counts as one bump. The value is rebuilt from the count, replacing any gain
    // made in tick: 3 bumps at index 9 give -40 - 18 = -58.
    if (bounced && b.kind == kBlackBall) {
        ++b.bumps;
        b.value = -10 * (b.bumps + 1) - 2 * g.levelIndex;
        sound(g, "bump");
    }
    if (b.hidden) return;
    for (const int j : g.chain) {
        if (j == index) continue;
        const Ball& o = g.balls[static_cast<std::size_t>(j)];
        const double dx = o.x - b.x, dy = o.y - b.y;
        if (std::sqrt(dx * dx + dy * dy) < o.radius + b.radius) {
            const bool penalty = o.kind == kBlackBall;
            b.depth = o.depth + 1;
            triggerBall(g, index, penalty);
            // triggerBall has appended to g.chain, so going on with this loop would use iterators
            // that may no longer be valid.
            return;
        }
    }
}

void finishLevel(Game& g) {
    g.settling = false;
    if (g.triggered < currentLevel(g).trigger) {
        g.messageKey = "ui.chain_reaction.error.trigger_insufficient";
        g.phase = Phase::Failed;
        g.won = false;
        sound(g, "loseSoft");
        return;
    }
    g.totalScore += g.levelScore;
    g.levelBanked = true;
    sound(g, "winSoft");
    if (wealthReached(g)) {
        g.phase = Phase::Wealth;
        g.won = true;
    } else if (g.levelIndex + 1 < static_cast<int>(g.levels.size())) {
        g.phase = Phase::LevelDone;
    } else {
        g.won = true;
        g.phase = Phase::AllClear;
    }
}

// Only finishLevel sets LevelDone, so the score is banked before resetLevel clears it.
bool nextLevel(Game& g) {
    if (g.phase != Phase::LevelDone || g.levelIndex + 1 >= static_cast<int>(g.levels.size())) return false;
    ++g.levelIndex;
    resetLevel(g);
    return true;
}

void restartGame(Game& g) {
    g.levelIndex = 0;
    g.won = false;
    resetLevel(g);
}

void update(Game& g, std::uint32_t ticks) {
    if (g.done) return;
    g.now = ticks;
    if (!g.updateStarted) {
        g.updateStarted = true;
        g.lastUpdate = ticks;
    }
    const std::uint32_t dt = std::min<std::uint32_t>(ticks - g.lastUpdate, kMaxFrameMs);
    g.lastUpdate = ticks;
    if (g.phase == Phase::Failing) {
        if (reached(ticks, g.failAt)) g.phase = Phase::Failed;
        g.accumulator = 0;
    } else if (g.phase == Phase::Aim || g.phase == Phase::Chain) {
        g.accumulator += dt;
        // tick can leave Aim or Chain, so the phase is tested before each step. The 1e-9 absorbs
        // rounding when the remainder is a hair short of a full step.
        for (int steps = 0; steps < kMaxStepsPerUpdate && g.accumulator + 1e-9 >= kStepMs &&
                            (g.phase == Phase::Aim || g.phase == Phase::Chain);
             ++steps) {
            g.accumulator -= kStepMs;
            tick(g, ticks);
        }
    } else {
        // Time spent in other phases is dropped, so the next aim does not begin with leftover
        // steps.
        g.accumulator = 0;
    }
    // The unsigned difference stays right when the ms clock wraps past 2^32.
    std::erase_if(g.texts, [&](const FloatingText& t) { return ticks - t.startTime >= kFloatMs; });
}

std::string debugLine(const Game& g) {
    if (g.levels.empty()) return "not initialized";
    const Level& level = currentLevel(g);
    char buf[192];
    std::snprintf(buf, sizeof buf, "lvl=%d/%d phase=%s trig=%d/%d score=%lld total=%lld balls=%d placed=%d",
                  g.levelIndex + 1, static_cast<int>(g.levels.size()), phaseName(g.phase), g.triggered, level.trigger,
                  g.levelScore, runningTotal(g), static_cast<int>(g.balls.size()), g.placed ? 1 : 0);
    return buf;
}

}  // namespace chainreaction

#pragma once
// Chain reaction: the player sets off one ball on a 600x600 board of drifting
// balls, and every free ball that touches an exploding one explodes in its
// turn. A level is passed once its trigger count of balls has gone off.
// Plain records and free functions; times are the caller's millisecond
// ticks and every random draw comes from the game's own counted generator.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/records.h"

namespace chainreaction {

struct Level {
    int trigger = 1;  // balls that must explode (the player's own not counted)
    int nuclei = 1;   // balls laid out at the level's start
};

inline constexpr int kMaxNuclei = 400;
inline constexpr double kBoardSize = 600.0;
inline constexpr double kStepMs = 1000.0 / 60.0;
inline constexpr std::uint32_t kMaxFrameMs = 66;
inline constexpr int kMaxStepsPerUpdate = 4;
inline constexpr std::uint32_t kAimMs = 30000;
inline constexpr std::uint32_t kSettleMs = 500;
inline constexpr std::uint32_t kFailMs = 500;
inline constexpr std::uint32_t kFloatMs = 1000;
inline constexpr std::uint32_t kBonusMs = 1000;
inline constexpr int kGrowFrames = 30;
inline constexpr int kShrinkFrames = 20;

inline constexpr std::uint32_t kBlack = 0xff000000u;
inline constexpr std::uint32_t kPlayerColour = 0xb2ffffffu;
inline constexpr std::uint32_t kGainColour = 0xffffffffu;
inline constexpr std::uint32_t kLossColour = 0xff3c46dcu;

enum Kind { kBlackBall = -1, kNormalBall = 0, kValueBall = 1 };

struct Ball {
    bool hidden = false;  // the aim placeholder: never drawn, never collides
    bool player = false;
    int kind = kNormalBall;
    double radius = 0;
    double blastRadius = 0;
    int value = 0;
    double duration = 0;  // ms an explosion holds before it shrinks
    int bumps = 0;        // wall bounces of a black ball
    int state = 0;        // 1 growing, -1 shrinking, 0 still
    int frames = 0;
    bool gone = false;
    bool exploding = false;
    bool dud = false;
    int depth = 0;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    std::uint32_t colour = 0;  // 0xAABBGGRR
    std::uint32_t endTime = 0;
};

struct FloatingText {
    std::string text;
    int x = 0, y = 0;
    std::uint32_t startTime = 0;
    std::uint32_t colour = 0;
};

enum class Phase { Ready = 0, Aim = 1, Chain = 2, LevelDone = 3, Failed = 4, Failing = 5, AllClear = 6, Wealth = 7 };

const char* phaseName(Phase phase);

struct Game {
    core::CountedRng rng;
    std::vector<Level> levels;
    int levelIndex = 0;
    long long totalScore = 0;
    long long levelScore = 0;
    bool levelBanked = false;  // levelScore is already part of totalScore
    int triggered = 0;
    std::vector<Ball> balls;
    std::vector<int> chain;  // exploding balls, in the order they went off
    std::vector<FloatingText> texts;
    int wealthLevel = 0;  // 0: no wealth goal
    long long wealthUnit = 100000;
    bool targetReached = false;
    bool aimActive = false;
    bool placed = false;
    bool settling = false;
    bool won = false;
    bool done = false;
    int aimX = 300, aimY = 300;
    std::uint32_t aimDeadline = 0;
    std::uint32_t settleAt = 0;
    std::uint32_t failAt = 0;
    long long bonusShown = 0;
    std::uint32_t bonusUntil = 0;
    std::uint32_t now = 0;
    std::string messageKey;  // the reason a level failed, as an i18n key
    Phase phase = Phase::Ready;
    // The frame loop.
    bool updateStarted = false;
    std::uint32_t lastUpdate = 0;
    double accumulator = 0;
    // Sounds asked for ("bump", "winSoft", "loseSoft"); the screen plays and
    // clears them.
    std::vector<std::string> sounds;
};

// Wrap-safe now >= t on 32-bit millisecond ticks.
inline bool reached(std::uint32_t now, std::uint32_t t) { return static_cast<std::int32_t>(now - t) >= 0; }

// A game over `levels` at the first level, laid out. pos and wealth are the
// context's: pos >= 1 sets the wealth goal's level, wealth >= 1 its unit.
Game newGame(std::uint32_t seed, std::vector<Level> levels, int pos, int wealth, std::uint32_t now);

const Level& currentLevel(const Game& g);
// The level's points plus the banked total, counting a passed level once.
long long runningTotal(const Game& g);
// Black balls on the board, the hidden placeholder aside.
int blackBallCount(const Game& g);
// The player's blast duration at level index L, ms.
double playerDuration(int levelIndex);
// The chance that a ball set off at level index L is a dud.
double dudChance(int levelIndex);
// The all-clear bonus of level index L.
long long allClearBonus(int levelIndex);
// The points of a normal ball set off at this chain depth.
long long depthPoints(int depth);
// The value a value ball starts with at level index L (no draw).
int valueBallStart(int levelIndex);

void resetLevel(Game& g);
void setupLevel(Game& g);
void spawnBall(Game& g, int kind);
std::uint32_t randomColour(Game& g);
// From the ready phase; nothing in any other.
void startAim(Game& g, std::uint32_t now);
// In the aim phase while aiming; false when it did nothing.
bool placeBall(Game& g, double x, double y, std::uint32_t now);
// Moves the aim point by whole 24 px steps, kept within 8..592.
void moveAim(Game& g, int dx, int dy);
void tick(Game& g, std::uint32_t now);
void stepBalls(Game& g);
void moveBall(Game& g, int index);
void triggerBall(Game& g, int index, bool penalty);
void addFloatingText(Game& g, double x, double y, long long points);
void finishLevel(Game& g);
// From levelDone when a level follows; false otherwise.
bool nextLevel(Game& g);
// The reset button: the first level again; the total is kept.
void restartGame(Game& g);

// One frame: dt since the last frame (at most 66 ms) runs fixed steps of
// 1000/60 ms, at most four, keeping the remainder; failing turns to failed
// once its time is up; score texts older than a second go.
void update(Game& g, std::uint32_t ticks);

// "lvl=…/… phase=… trig=…/… score=… total=… balls=… placed=…", or
// "not initialized" without levels.
std::string debugLine(const Game& g);

}  // namespace chainreaction

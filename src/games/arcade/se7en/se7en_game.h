#pragma once
// Se7en: count up one number at a time and knock instead of saying every
// number the rule names (a multiple of the target, a number ending in it, or
// either). Plain records and free functions; times are the caller's
// millisecond ticks, so the rules never read a clock.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace se7en {

struct Se7enLevel {
    int targetNumber = 7;
    char ruleType = 'B';  // 'T' ends in t, 'M' multiple of t, 'B' either
    int minAvoidCount = 10;
    int timeLimit = 0;  // seconds; 0 = none
};

// What the status line says; the screen turns it into text.
enum class Status { Ready, Goal, AvoidOk, CountFail, AvoidFail, TargetReached, TimeUpFail, TimeUpSuccess };

inline constexpr std::uint32_t kPressLockMs = 100;
inline constexpr std::uint32_t kPressGapMs = 200;
inline constexpr std::uint32_t kResultMs = 1500;

struct Game {
    int level = 0;  // 0 = free practice
    int target = 7;
    char ruleType = 'B';
    int minAvoid = 10;
    int timeLimit = 0;
    int current = 0;
    int startNumber = 0;
    int avoided = 0;
    bool started = false;
    bool finished = false;
    bool won = false;
    bool done = false;
    bool locked = false;
    Status status = Status::Ready;
    int statusNumber = 0;  // the number a fail names
    int remaining = 0;     // tenths of a second left, with a time limit
    int elapsed = 0;       // tenths since the start, without one
    std::uint32_t startTime = 0;
    std::uint32_t endTime = 0;
    bool pressFlash = false;
    std::uint32_t pressFlashUntil = 0;
    std::uint32_t lastPress = 0;
    std::uint32_t finishTime = 0;
    core::CountedRng rng;
    // Sounds the last actions asked for ("step", "pop", "winSoft",
    // "loseSoft"); the screen plays and clears them.
    std::vector<std::string> sounds;
};

// Reads one level object; false with an error key
// ("ui.river_crossing.error.not_object", "ui.se7en.error.…").
bool parseSe7enLevel(const nlohmann::json& object, Se7enLevel& out, std::string& errorKey);

// A game seeded with `seed`: free practice, or `level` (numbered from 1)
// when one is given.
Game newGame(std::uint32_t seed, const Se7enLevel* level = nullptr, int levelNumber = 0);
void applyLevel(Game& game, const Se7enLevel& level, int levelNumber);

bool mustAvoid(const Game& game, int n);
// Free practice before the start only.
bool canChooseTarget(const Game& game);
bool chooseTarget(Game& game, int target);

void start(Game& game, std::uint32_t now);
// The count action: starts the game first; true when it was taken.
bool pressForward(Game& game, std::uint32_t now);
// The avoid action (a knock); true when it was taken.
bool pressAvoid(Game& game, std::uint32_t now);
void finish(Game& game, bool won, Status status, int number, std::uint32_t now);
// The press lock, the clock and the time limit; the game is done 1.5 s
// after its finish.
void update(Game& game, std::uint32_t ticks);

// The fewest presses a perfect player needs at worst (over the start numbers
// 2..9) to reach minAvoid avoids, counting the starting press.
int worstCasePresses(const Se7enLevel& level);

}  // namespace se7en

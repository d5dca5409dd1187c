/*
 * Holds the rules as functions over one Game record: a press is accepted or refused, moves the
 * count, is judged against the rule and may finish the game. The first forward press only starts
 * the game; later ones count or knock. Callers pass the ticks in and must run update between
 * presses, because it releases the press lock, and it also keeps the clock, ends a timed game and
 * marks a finished one done. Sounds pile up in the record for the caller to take.
 */
#include "games/arcade/se7en/se7en_game.h"

#include <algorithm>

namespace se7en {
namespace {

// With t = 7, 'T' matches 17, 'M' matches 14 and the default matches both. t must not be 0, as the
// remainder is taken by it.
bool avoids(char rule, int t, int n) {
    switch (rule) {
        case 'T': return n % 10 == t;
        case 'M': return n % t == 0;
        default: return n % t == 0 || n % 10 == t;
    }
}

bool tooSoon(const Game& game, std::uint32_t now) {
    // A lastPress of 0 stands for no press yet, so ticks handed to a press should start above 0.
    // The unsigned difference stays right when the tick counter wraps.
    return game.lastPress != 0 && now - game.lastPress < kPressGapMs;
}

void takePress(Game& game, std::uint32_t now) {
    game.lastPress = now;
    game.pressFlash = true;
    game.pressFlashUntil = now + kPressLockMs;
}

bool integerMember(const nlohmann::json& object, const char* key, int& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    // Clamping makes the narrowing to int well defined, and a clamped value still fails the range
    // checks of the caller: 5000000000 becomes 1000000, above each upper limit there.
    out = static_cast<int>(std::clamp<long long>(v, -1000000, 1000000));
    return true;
}

}  // namespace

namespace {
constexpr int kMaxAvoids = 10000;
constexpr int kMaxTimeLimit = 24 * 3600;
}  // namespace

// Members are checked for presence and type first, then for range, and the first failure decides
// the key. out is written only after all checks pass, so a failed parse leaves it unchanged.
bool parseSe7enLevel(const nlohmann::json& object, Se7enLevel& out, std::string& errorKey) {
    if (!object.is_object()) return errorKey = "ui.river_crossing.error.not_object", false;
    int target = 0, minAvoid = 0, timeLimit = 0;
    if (!integerMember(object, "targetNumber", target))
        return errorKey = "ui.se7en.error.missing_target_number", false;
    const auto rule = object.find("ruleType");
    if (rule == object.end() || !rule->is_string()) return errorKey = "ui.se7en.error.missing_rule_type", false;
    if (!integerMember(object, "minAvoidCount", minAvoid)) return errorKey = "ui.se7en.error.missing_min_avoid", false;
    if (!integerMember(object, "timeLimit", timeLimit)) return errorKey = "ui.se7en.error.missing_time_limit", false;
    const std::string ruleText = rule->get<std::string>();
    if (ruleText != "T" && ruleText != "M" && ruleText != "B")
        return errorKey = "ui.se7en.error.rule_type_invalid", false;
    if (target < 2 || target > 9) return errorKey = "ui.se7en.error.target_number_range", false;
    // Upper bounds: what a player can reach in one sitting.
    if (minAvoid < 1 || minAvoid > kMaxAvoids) return errorKey = "ui.se7en.error.min_avoid_invalid", false;
    if (timeLimit < 0 || timeLimit > kMaxTimeLimit) return errorKey = "ui.se7en.error.time_limit_invalid", false;
    out = Se7enLevel{target, ruleText[0], minAvoid, timeLimit};
    return true;
}

void applyLevel(Game& game, const Se7enLevel& level, int levelNumber) {
    game.target = level.targetNumber;
    game.ruleType = level.ruleType;
    game.minAvoid = level.minAvoidCount;
    game.timeLimit = level.timeLimit;
    // A number other than 0 also closes canChooseTarget, which keeps the level's target fixed.
    game.level = levelNumber;
    game.locked = true;
}

Game newGame(std::uint32_t seed, const Se7enLevel* level, int levelNumber) {
    Game game;
    game.rng = core::CountedRng(seed);
    // Without a level the record keeps its defaults: target 7, either rule, ten avoids and no time
    // limit.
    if (level) applyLevel(game, *level, levelNumber);
    return game;
}

bool mustAvoid(const Game& game, int n) { return avoids(game.ruleType, game.target, n); }

bool canChooseTarget(const Game& game) { return game.level == 0 && !game.started && !game.finished; }

bool chooseTarget(Game& game, int target) {
    if (!canChooseTarget(game) || target < 2 || target > 9) return false;
    game.target = target;
    return true;
}

void start(Game& game, std::uint32_t now) {
    game.started = true;
    game.startTime = now;
    game.locked = true;
    if (game.timeLimit > 0) {
        game.endTime = now + static_cast<std::uint32_t>(game.timeLimit) * 1000u;
        // remaining is in tenths while timeLimit is in seconds, so a 60 s limit shows as 600.
        game.remaining = game.timeLimit * 10;
    } else {
        game.elapsed = 0;
        game.remaining = 0;
    }
    // The start number (2..9) is never one to knock on.
    const auto startsBad = [&](int n) {
        // Below 10 the last digit is the number itself, so this agrees with avoids. Target 3 rules
        // out 3, 6 and 9 under 'M' but only 3 under 'T'.
        switch (game.ruleType) {
            case 'T': return n == game.target;
            case 'M': return n % game.target == 0;
            default: return n % game.target == 0 || n == game.target;
        }
    };
    bool taken = false;
    for (int i = 0; i < 64 && !taken; ++i) {
        // The mask gives 0..7 and the offset moves it to 2..9; the try limit makes the loop end
        // whatever is drawn.
        game.current = static_cast<int>(game.rng.below(0) & 7u) + 2;
        taken = !startsBad(game.current);
    }
    if (!taken) game.current = static_cast<int>(game.rng.below(0) & 7u) + 2;
    game.startNumber = game.current;
    game.status = Status::Goal;
}

bool pressForward(Game& game, std::uint32_t now) {
    // Refusal comes before takePress, so a press made too early does not push the lock further
    // out.
    if (game.finished || game.pressFlash || tooSoon(game, now)) return false;
    takePress(game, now);
    // The starting press shows the start number and does not count past it.
    if (!game.started) {
        start(game, now);
        return true;
    }
    ++game.current;
    game.sounds.push_back("step");
    if (mustAvoid(game, game.current))
        finish(game, false, Status::CountFail, game.current, now);
    else
        game.status = Status::Goal;
    return true;
}

bool pressAvoid(Game& game, std::uint32_t now) {
    if (!game.started || game.finished || game.pressFlash || tooSoon(game, now)) return false;
    // Must come before a possible finish, which clears the flash that this sets.
    takePress(game, now);
    ++game.current;
    if (mustAvoid(game, game.current)) {
        ++game.avoided;
        game.sounds.push_back("pop");
        game.status = Status::AvoidOk;
        // finish replaces the AvoidOk status set above and adds the win sound after the pop.
        if (game.avoided >= game.minAvoid) finish(game, true, Status::TargetReached, 0, now);
    } else {
        finish(game, false, Status::AvoidFail, game.current, now);
    }
    return true;
}

void finish(Game& game, bool won, Status status, int number, std::uint32_t now) {
    // The first result stands; a later call changes neither the outcome nor finishTime, from which
    // the result pause is measured.
    if (game.finished) return;
    game.finished = true;
    game.won = won;
    game.finishTime = now;
    game.status = status;
    game.statusNumber = number;
    game.pressFlash = false;
    game.sounds.push_back(won ? "winSoft" : "loseSoft");
}

void update(Game& game, std::uint32_t ticks) {
    if (game.done) return;
    // Runs ahead of the early returns below so that the lock is also released before the start and
    // in untimed games.
    if (game.pressFlash && ticks >= game.pressFlashUntil) game.pressFlash = false;
    if (game.finished) {
        if (ticks - game.finishTime >= kResultMs) game.done = true;
        return;
    }
    if (!game.started) return;
    if (game.timeLimit <= 0) {
        // Whole tenths, rounded down: 2350 ms after the start gives 23.
        game.elapsed = static_cast<int>((ticks - game.startTime) / 100);
        return;
    }
    if (ticks < game.endTime) {
        game.remaining = static_cast<int>((game.endTime - ticks) / 100);
        return;
    }
    game.remaining = 0;
    const bool won = game.avoided >= game.minAvoid;
    finish(game, won, won ? Status::TimeUpSuccess : Status::TimeUpFail, 0, ticks);
}

// Plays each allowed start number perfectly and keeps the longest run. For target 7, rule 'B' and
// one avoid, a start at 8 is worst: the starting press plus 9 to 14 makes 7 presses, while a start
// at 2 needs 6. The target must be 2..9, as parsed levels guarantee; then matches keep recurring
// and the inner loop ends.
int worstCasePresses(const Se7enLevel& level) {
    Game probe;
    probe.target = level.targetNumber;
    probe.ruleType = level.ruleType;
    int worst = 0;
    for (int startNumber = 2; startNumber <= 9; ++startNumber) {
        const bool bad = level.ruleType == 'T'   ? startNumber == level.targetNumber
                         : level.ruleType == 'M' ? startNumber % level.targetNumber == 0
                                                 : startNumber % level.targetNumber == 0 || startNumber == level.targetNumber;
        if (bad) continue;
        int presses = 1, avoided = 0;
        for (int n = startNumber + 1; avoided < level.minAvoidCount; ++n, ++presses)
            if (mustAvoid(probe, n)) ++avoided;
        worst = std::max(worst, presses);
    }
    return worst;
}

}  // namespace se7en

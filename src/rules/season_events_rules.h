#pragma once
// The yearly season, its season events, and the weighted four-faced die
// (德, 才, 功, 赃), all from season_events_rules.json.
#include <string>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// Extra weights of the four die faces, in the order 德, 才, 功, 赃. A season
// event adds its bonus to the life's running bonus, which weights every die
// of that life.
struct FaceBonus {
    double de = 0.0;
    double cai = 0.0;
    double gong = 0.0;
    double zang = 0.0;

    FaceBonus& operator+=(const FaceBonus& o) {
        de += o.de;
        cai += o.cai;
        gong += o.gong;
        zang += o.zang;
        return *this;
    }
};

struct SeasonEventContext {
    std::string route;
    int posIndex = 0;                    // 0 = the lowest rung of the route
    bool firstStepOfGeneration = false;  // the first year of the current life
    bool suppressed = false;             // no season event at all (the season is still drawn)
};

struct SeasonEventResult {
    std::string season;    // empty when no season was drawn
    int seasonIndex = -1;  // index of the first "seasons" entry equal to `season`
    bool triggered = false;
    std::string eventName;
    FaceBonus bonus;
    int favor = 0;
    std::string error;
};

// Draws the season (one draw), then, when an event may happen, the chance
// (one draw) and, when it passes, the event (one draw). Errors come back in
// the result; malformed keys raise the JSON library's errors.
SeasonEventResult seasonEventRoll(const nlohmann::json& rules, const SeasonEventContext& ctx,
                                  const RandomSource& random);

// Whether a season event may happen for this context; sets `error` only when
// "roles"."bottomNine" is missing.
bool seasonEventTriggerAllowed(const nlohmann::json& rules, const SeasonEventContext& ctx, std::string& error);

// The condition of one season event ("letteredMen", "routes", "posMin").
bool letteredMenCondition(const nlohmann::json& rules, const nlohmann::json& cond, const SeasonEventContext& ctx);

// Casts the die: one draw, outcome 0..3 (德, 才, 功, 赃). Without "dice"."base",
// or when the weights do not sum above 0, returns 0 without a draw and sets
// `error` when given.
int diceRoll(const nlohmann::json& rules, const FaceBonus& bonus, const RandomSource& random,
             std::string* error = nullptr);

// The calendar season's name for any index: 春, 夏, 秋, 冬 (index mod 4,
// negatives wrapped, so -1 is 冬).
std::string seasonName(int index);

}  // namespace core

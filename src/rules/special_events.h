#pragma once
// Special events of a year: one run over special_events.json (the first event
// that passes its chance and its condition happens) and the small interpreter
// of event conditions and effects.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/game_rules.h"
#include "rules/records.h"
#include "rules/wealth_amounts.h"

namespace core {

struct SpecialEventContext {
    std::string route;
    int position = 0;
    int age = 0;
    bool female = false;
    int emperorAge = 0;
    int wealth = 0;
    int itemCount = 0;  // items in the inheritable list
    int year = 0;       // the year count; carried for the caller, not read by the rules
};

struct SpecialEventResult {
    std::string name;
    int posBefore = 0;
    int posAfter = 0;
    int posDelta = 0;
    int ageChange = 0;
    int stepChange = 0;
    int wealthDelta = 0;
    int wealthMagnitude = 0;
    int charity = 0;
    int itemsTaken = 0;
    std::vector<int> takenItemIndices;  // each refers to the list after the removals before it
    int favor = 0;
    int reignYears = 0;
    int gift = 0;
    std::string health;
    std::string state;  // "mourning", "clearPeace" or empty
};

// One run: true when an event happened, and then `result` holds it. Malformed
// entries raise the JSON library's errors; `result` is left untouched then.
bool specialEventRun(const GameRules& rules, const SpecialEventContext& ctx, CountedRng& rng,
                     SpecialEventResult& result);

double eventChance(const nlohmann::json& chance, const SpecialEventContext& ctx);
bool eventConditionMatches(const nlohmann::json& cond, const SpecialEventContext& ctx, int routeLength);
bool eventRouteListMatches(const nlohmann::json& list, const SpecialEventContext& ctx);

// Applies the position (or age and step) part of an effect, then its wealth
// part; nested effects are applied recursively. On an error nothing is added
// to `result`.
void eventApplyEffect(const nlohmann::json& effect, const SpecialEventContext& ctx, CountedRng& rng,
                      int routeLength, double chance, SpecialEventResult& result);
void eventApplyWealthEffect(const nlohmann::json& effect, const SpecialEventContext& ctx, CountedRng& rng,
                            double chance, SpecialEventResult& result);
void eventReadStateEffects(const nlohmann::json& entry, SpecialEventResult& result);

}  // namespace core

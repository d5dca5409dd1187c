#pragma once
// Money (or items) an event costs or brings: the "wealth" object of an event
// effect turned into a signed amount.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct WealthAmountContext {
    int wealth = 0;
    int position = 0;
    int itemCount = 0;    // items in the inheritable list
    double chance = 0.0;  // the event's own chance (used by a string "gate")
    std::string route;
};

struct WealthAmount {
    int amount = 0;     // signed: what is added to the wealth
    int magnitude = 0;  // the amount before its sign
    int charity = 0;
    int itemsTaken = 0;
    bool skipped = false;
    std::vector<int> itemIndices;  // each into the list after the removals before it
};

// A list of route ids: an array of strings, an object's values, a single
// string as a list of one, null as empty. A non-string element raises the
// JSON library's type error.
bool eventRouteListContains(const nlohmann::json& list, const std::string& route);

WealthAmount eventWealthAmount(const nlohmann::json& wealth, const WealthAmountContext& ctx,
                               const RandomSource& rnd);
// eventWealthAmount for an object, a zero amount for anything else.
WealthAmount eventWealthAmountOrZero(const nlohmann::json& wealth, const WealthAmountContext& ctx,
                                     const RandomSource& rnd);

// The "choices" pick shared by event effects and wealth amounts: the first
// option whose running sum of "p" exceeds u, else the last one. `options`
// must be a non-empty array or object.
const nlohmann::json& eventPickChoice(const nlohmann::json& options, double u);

// double -> int with NaN as 0 and saturation at the int range.
int eventAmountToInt(double v);

}  // namespace core

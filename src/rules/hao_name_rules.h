#pragma once
// Art names (号) and nicknames, by the strategy the route uses
// (hao_name_rules.json): religious names, underworld trade names, outlaw
// nicknames and the scholar's standard art name.
#include <string>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct HaoNameInput {
    std::string gender = "男";  // "女" or "男"
    std::string route;          // empty when none
    int posIndex = 0;
    int routeLength = 0;
    std::string title;  // the current position title, possibly empty
};

struct HaoNameResult {
    std::string name;      // empty when invalid
    std::string strategy;  // the strategy used, or "invalid"
    // "religious", the underworld type or "huamingFallback", "lulin",
    // "standardOfficial", "standardPlain"; for an invalid result the reason
    // "invalid-rules", "invalid-strategy" or "invalid-tables".
    std::string variant;
    int draws = 0;  // 0 for an invalid result
};

// Re-pick loops give up after this many picks; tables that admit no name then
// give "invalid-tables" instead of freezing the game.
constexpr int kHaoMaxPicks = 200;

// One candidate. `rules` may be null.
HaoNameResult haoNameGenerate(const nlohmann::json* rules, const HaoNameInput& input, const RandomSource& random);

}  // namespace core

#pragma once
// Courtesy names (字): when one is due and how candidates are built from the
// given name, gender and birth rank (courtesy_name_rules.json and
// courtesy_name_supplement.json).
#include <string>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// The two documents; either may be absent (null pointer or JSON null).
struct CourtesyRules {
    const nlohmann::json* rules = nullptr;       // courtesy_name_rules.json
    const nlohmann::json* supplement = nullptr;  // courtesy_name_supplement.json
};

struct CourtesyNameResult {
    std::string name;    // empty when invalid
    std::string method;  // "rank", "nameRelated", "nameRelatedFallback", "random" or "invalid"
    int draws = 0;
};

// Whether a person of this route, age and gender is due a courtesy name.
// Missing keys raise the JSON library's errors.
bool courtesyNameDue(const nlohmann::json& rules, const std::string& route, int age, bool female);

// The index into "rankChars" for a birth rank (0 for the eldest).
int courtesyRankIndex(const nlohmann::json& rules, int birthRank);

// One candidate. Draws: the rank chance (only with allowRank), then the
// method's draws; the rank method always takes three.
CourtesyNameResult courtesyNameGenerate(const CourtesyRules& rules, const std::string& givenName, bool allowRank,
                                        int birthRank, bool female, const RandomSource& random);

}  // namespace core

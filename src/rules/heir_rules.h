#pragma once
// Heirs: hereditary succession of the position, the heir's gender, birth
// rank, starting wealth and share of the items (inheritance_rules.json,
// hereditary_positions.json, hereditary_rank_text.json).
#include <string>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct HeirEnv {
    const nlohmann::json* inheritanceRules = nullptr;     // inheritance_rules.json
    const nlohmann::json* hereditaryPositions = nullptr;  // hereditary_positions.json
    int rankCount = 0;  // entries of hereditary_rank_text.json (R)
};

struct BirthRankResult {
    int rank = 0;       // 0 for the eldest
    bool valid = false; // a rank was decided
    int source = 0;     // 0 none, 1 kept by the success rule, 2 drawn
};

struct HeirWealth {
    int wealth = 0;
    double rate = 0.0;       // the inherited share
    bool inherited = false;  // the wealth came from the previous life
    int draws = 0;
};

// The barren check, then one draw against the chance and, on success, one
// for the demotion. A barren or non-hereditary position takes no draw.
HereditaryOutcome hereditarySuccessionRoll(const HeirEnv& env, const std::string& route, const std::string& title,
                                           int pos, int rulingStyle, int favor, const RandomSource& random);
HereditaryOutcome hereditaryBarrenCheck(const HeirEnv& env, const std::string& route, const std::string& title,
                                        int pos);
// The succession chance; 0 for a title that is not hereditary; no lower bound.
double hereditaryProbability(const HeirEnv& env, const std::string& route, const std::string& title,
                             int rulingStyle, int favor);

// True for a daughter. One draw.
bool heirGenderRoll(const HeirEnv& env, bool success, const RandomSource& random);

// The heir's birth rank; with R = 0 ranks every drawn rank is 0.
BirthRankResult heirBirthRank(const HeirEnv& env, bool success, int generation, bool hasPrevious,
                              int previousDeathAge, bool female, const RandomSource& random);

HeirWealth heirBirthWealth(const HeirEnv& env, int previousWealth, bool heirFemale, int heirStartAge,
                           const std::string& courtesyName, const RandomSource& random);
double heirItemMultiplier(const HeirEnv& env, bool heirFemale, const std::string& courtesyName);

// The "add" of the first entry with a character found in the name; 0 otherwise.
double courtesyBonus(const nlohmann::json& list, const std::string& name);

// True when the value is an array holding the route id (entries must be strings).
bool routeListContains(const nlohmann::json& value, const std::string& route);

}  // namespace core

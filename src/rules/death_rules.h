#pragma once
// The end of a life: the cause and age of death with the texts for the family
// record (death_rules.json "death"), and the posthumous title (谥号) from the
// stats, route and position ("posthumous" with posthumous_titles.json).
#include <string>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// Any document may be absent (null pointer or JSON null).
struct DeathRuleSet {
    const nlohmann::json* deathRules = nullptr;        // death_rules.json
    const nlohmann::json* posthumousTitles = nullptr;  // posthumous_titles.json
    const nlohmann::json* attributeRules = nullptr;    // attribute_rules.json
};

struct DeathInput {
    int age = 0;
    int lifespan = 0;
    int maxLifespan = 0;
    std::string route;
    int pos = 0;
    int careerYears = 0;    // years since the route started
    std::string lastEvent;  // the last life event recorded, may be empty
    // The age the person died at when the caller already knows it (the
    // session ends a life at its real age); -1 lets the rules choose one.
    // The draws stay the same either way; only the texts and the years
    // served follow the known age.
    int knownDeathAge = -1;
};

struct DeathOutcome {
    std::string reason;  // empty on error
    int deathAge = 0;
    int servedYears = 0;  // careerYears + deathAge - age
    int careerYears = 0;
    std::string description;  // for the family record
    std::string shownDescription;  // the description in the player's language
    std::string workText;     // the career summary
    bool granted = false;     // an ordered death ("赐死")
    bool suffixMatched = false;
    std::string suffixValue;
    int draws = 0;
    std::string error;
};

struct PosthumousInput {
    int pos = 0;
    std::string route;
    int statDe = 0;
    int statCai = 0;
    int statGong = 0;
    int statZang = 0;
};

struct PosthumousOutcome {
    std::string title;  // empty when none is given or on error
    int statTotal = 0;
    int draws = 0;
    std::string category;  // the guoshi category, else empty
    std::string error;
};

// Cause and age of death. A forced route reason takes one draw; otherwise the
// age draw, the sudden-death draw (only while age < lifespan), the pick and
// the childbirth draw when the reason calls for it.
DeathOutcome deathSimulate(const DeathRuleSet& rules, const DeathInput& input, const RandomSource& random);

// The posthumous title; nothing below "minPos" (no draw).
PosthumousOutcome posthumousGenerate(const DeathRuleSet& rules, const PosthumousInput& input,
                                     const RandomSource& random);

// The first band {"min", "max", "options"} with min <= value <= max, or null.
const nlohmann::json* posthumousFindBand(const nlohmann::json& bands, int value);

// Helpers of the death texts.
bool deathPositionMatches(const nlohmann::json& condition, int pos);
const nlohmann::json& deathWorkText(const nlohmann::json& description, const std::string& route);
// "{reason}", then "{p0}", then "{p1}" replaced, each scan not re-reading what it inserted.
std::string deathFillTemplate(const std::string& tmpl, const std::string& reason, const std::string& p0,
                              const std::string& p1);

}  // namespace core

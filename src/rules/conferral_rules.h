#pragma once
// Conferral of noble titles on the women of the family (conferral_rules.json,
// with the women's prefixes of utils_data.json): the conferral window, the
// choice of the tier, the court's decision, the prefix, revocation, the
// family-record sentence of the conferral history and the posthumous conferral.
//
// A document passed by reference counts as absent when it is JSON null; the
// pointer members of ConferralDocs are absent when null (or pointing at null).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct ConferralDocs {
    const nlohmann::json* conferralRules = nullptr;
    const nlohmann::json* utilsData = nullptr;
};

struct ConferralWindowContext {
    bool emperorChanged = false;  // a new emperor took the throne this year
    int reignYears = 0;           // years the present emperor has reigned
};

struct ConferralChoiceContext {
    bool female = false;
    std::string route;
    int level = 0;      // official level of the current position
    int heldTier = 0;   // 0 for none
    bool revokedBefore = false;
};

struct ConferralChoiceResult {
    bool chosen = false;
    int tier = 0;
    std::string reason;  // "", "gender", "route", "tier" or "held"
    std::string error;
};

struct ConferralTierEntry {
    int tier = 0;
    std::string name;
    int reward = 0;
    std::string group;
};

struct ConferralApplyContext {
    int tier = 0;
    int statZang = 0;
    int impeachCount = 0;
    int partyCount = 0;
    int yearsEnlisted = 0;  // years since she first held an official level, 0 when never
};

struct ConferralApplyResult {
    bool granted = false;
    bool gateFailed = false;
    std::string rolledFace;
    std::string reason;
    int draws = 0;
    std::string error;
};

struct ConferralPrefixResult {
    std::string text;
    int draws = 0;
    std::string error;
};

struct PosthumousConferralContext {
    bool female = false;
    std::string route;
    int favor = 0;
    int heldTier = 0;   // tier held at death, 0 for none
    int levelTier = 0;  // conferralEvenLevel of the last position's official level
    bool naturalDeath = false;
    bool atPenultimate = false;  // position index == route length - 2
};

struct PosthumousConferralResult {
    std::string title;
    int tier = 0;
    bool supreme = false;
    bool rolledDe = false;  // the die showed "德"
    bool rolled = false;    // the die was rolled
    int draws = 0;
    std::string error;
};

// Rolls the four-faced die with the given source and names the face.
using ConferralRollFn = std::function<std::string(const RandomSource&)>;

// The document when it is an object; else a shared empty object and
// "conferral_rules.json not loaded" in *err.
const nlohmann::json& conferralRulesOrEmpty(const nlohmann::json& conferralRules, std::string* err = nullptr);

// The "titles" array, or nullptr ("conferral_rules: missing 'titles'" in *err
// when it is still empty).
const nlohmann::json* conferralTitles(const nlohmann::json& conferralRules, std::string* err = nullptr);

// Whether the object's "routes" array lists the route id.
bool conferralRouteAllowed(const nlohmann::json& rules, const std::string& route);

bool conferralWindowOpen(const ConferralDocs& docs, const ConferralWindowContext& ctx);

// The tier to offer; no draws.
ConferralChoiceResult conferralChooseTitle(const nlohmann::json& conferralRules, const ConferralChoiceContext& ctx);

// The smallest tier of "titles" above the held one; 0 when none.
int conferralNextTier(const nlohmann::json& conferralRules, int heldTier);

// Fills `out` from the first entry of that tier; false (and `out` untouched) when none.
bool conferralTierReward(const nlohmann::json& conferralRules, int tier, ConferralTierEntry& out);

// The court's decision: 1 draw when the gate fails, the roll's draws when
// granted, the roll's draws plus 1 when the die refuses.
ConferralApplyResult conferralApply(const nlohmann::json& conferralRules, const ConferralApplyContext& ctx,
                                    const ConferralRollFn& roll, const RandomSource& rng);

// The honorific prefix of a granted title: 1 or 2 draws.
ConferralPrefixResult conferralPrefix(const ConferralDocs& docs, const std::string& titleName,
                                      const RandomSource& rng);

// One draw; element floor(n * r) of a list of strings.
std::string conferralPickText(const nlohmann::json& list, const RandomSource& rng);

// True when the level fell more than "demoteTolerance" below the level at the grant.
bool conferralShouldRevoke(const ConferralDocs& docs, int levelAtGrant, int currentLevel);

// level - 1 for a positive odd level, the level for a positive even one, else 0.
int conferralEvenLevel(int level);

// Index of the first entry of `titles` with that tier; -1 when none or null.
int conferralTierIndex(const nlohmann::json& titles, int tier);

// One sentence of the family record telling the conferral history; no draws.
std::string conferralGenealogyLines(const nlohmann::json& conferralRules,
                                    const std::vector<ConferralHistoryEntry>& history);

// The posthumous conferral; draws only when the supreme title rolls the die.
PosthumousConferralResult conferralPosthumous(const nlohmann::json& conferralRules,
                                              const PosthumousConferralContext& ctx, const ConferralRollFn& roll,
                                              const RandomSource& rng);

}  // namespace core

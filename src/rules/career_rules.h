#pragma once
// Career rules (career_rules.json): official level of a route position, the two
// salary adjustments, bribery, household consumption, the celebration banquet
// and honorific titles (名号, with the word tables of utils_data.json).
//
// Every operation is a free function over the parsed document and plain values.
// A document passed by reference counts as absent when it is JSON null (or, for
// the pointer members of HonorTitleDocs, a null pointer). Random draws come from
// the caller's RandomSource in the order documented on each operation.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// ---- Document access and band lists ----------------------------------------

// The document when it is a JSON object; otherwise a shared empty object and
// "career_rules.json not loaded" in *err (when err is given).
const nlohmann::json& careerRulesOrEmpty(const nlohmann::json& careerRules, std::string* err = nullptr);

// The first band that lacks `thresholdKey`, has it null, or whose threshold is
// at most `value`; nullptr when `bands` is not an array or none qualifies.
const nlohmann::json* careerBandFor(const nlohmann::json& bands, const std::string& thresholdKey, int value);

// The band's numeric `key` as an integer (floating values truncated toward
// zero); 0 and "career_rules: band missing numeric '<key>'" otherwise.
int careerBandNumber(const nlohmann::json& band, const std::string& key, std::string* err = nullptr);

// ---- Official level and salary ----------------------------------------------

struct PosZeroRandomResult {
    double salary = 0.0;
    bool applied = false;
    std::string error;
};

struct SalaryBonusResult {
    double baseSalary = 0.0;
    double multiplier = 1.0;
    int salary = 0;
    int draws = 0;
    std::string error;
};

// Official level of a route position; no draws, reports nothing.
int officialLevelFor(const nlohmann::json& careerRules, const std::string& route, int pos, int routeLength,
                     bool hasDescribedLevel, int describedLevel);

// The lowest rung's random salary: at most one draw.
PosZeroRandomResult salaryApplyPosZeroRandom(const nlohmann::json& careerRules, double salary, int pos,
                                             const std::string& positionTitle, const RandomSource& rng);

// The die face's salary multiplier; one draw for "赃", none otherwise.
SalaryBonusResult salaryApplyDiceBonus(const nlohmann::json& careerRules, double salary, const std::string& face,
                                       const RandomSource& rng);

// ---- Bribery -----------------------------------------------------------------

struct BriberyItemRef {
    int value = 0;
    std::string category;
};

// Makes one item worth at most the given amount (the session's own draws).
using BribedItemMaker = std::function<BribedItem(int maxWorth)>;

struct BriberyResult {
    double percentage = 0.0;
    std::string positionClass;  // "low" or "high"
    int amount = 0;
    bool itemInvolved = false;
    int itemIndex = -1;
    int itemValue = -1;
    std::string itemName;
    std::string itemCategory;
    int wealthDelta = 0;
    bool itemRefused = false;
    int draws = 0;
    std::string error;
};

struct BriberyPercentageResult {
    double percentage = 0.0;
    int draws = 0;
    std::string error;
};

// True when `list` is an array holding a string equal to `text`.
bool listContainsText(const nlohmann::json& list, const std::string& text);

// Base plus level-band percentage: two draws (one when the level bands fail).
BriberyPercentageResult briberyBasePercentage(const nlohmann::json& careerRules, int officialLevel,
                                              const RandomSource& rng);

// The year's bribe on the face "赃". `items` mirrors the inheritable item list.
BriberyResult briberyGenerate(const nlohmann::json& careerRules, const std::string& route, int routeLength, int pos,
                              int officialLevel, int wealth, double salary, const std::vector<BriberyItemRef>& items,
                              const RandomSource& rng, const BribedItemMaker& makeItem);

// ---- Consumption and banquets --------------------------------------------------

struct ConsumptionResult {
    int bandAmount = 0;
    int amount = 0;
    int draws = 0;
    std::string error;
};

// Base consumption from the route's position bands or the level bands; no draws.
int consumptionBandAmount(const nlohmann::json& careerRules, const std::string& route, int pos, int officialLevel,
                          std::string* err = nullptr);

// The year's household consumption: one draw once the factors are all present.
ConsumptionResult consumptionCompute(const nlohmann::json& careerRules, const std::string& route, int pos,
                                     int officialLevel, int age, bool female, bool mourning, const RandomSource& rng);

// Cost of the banquet that celebrates an honorific title; no draws.
int banquetCost(const nlohmann::json& careerRules, int officialLevel, std::string* err = nullptr);

// ---- Honorific titles -----------------------------------------------------------

struct HonorTitleCheckContext {
    bool hasTitle = false;
    std::string positionTitle;
    std::string route;
    int pos = 0;
    int now = 0;        // the session's year count
    int lastGrant = 0;  // year count of the last grant
};

struct HonorTitleDocs {
    const nlohmann::json* careerRules = nullptr;
    const nlohmann::json* utilsData = nullptr;
};

struct HonorTitleContext {
    std::string gender;  // "男" or "女"
    std::string positionTitle;
    std::string route;
    int pos = 0;
    int routeLength = 0;
};

struct HonorTitleResult {
    std::string title;
    std::string kind;  // "harem", "king-single", "military" or "standard"
    int draws = 0;
    std::string error;
};

// True when some element of `list` occurs in `text` (elements must be strings).
bool textHasKeyword(const std::string& text, const nlohmann::json& list);

// Element floor(n * r) of `list`, clamped to the list; an empty list throws.
const nlohmann::json& honorTitlePick(const nlohmann::json& list, double r);

// Whether a title may be granted this year; no draws.
bool honorTitleGrantAllowed(const nlohmann::json& careerRules, const HonorTitleCheckContext& ctx);

// Composes a title: harem 1 draw, king-single 2, military 2, standard 2 or 3
// (plus 1 when a king at the top of his route missed the one-character draw).
HonorTitleResult honorTitleGenerate(const HonorTitleDocs& docs, const HonorTitleContext& ctx, const RandomSource& rng);

}  // namespace core

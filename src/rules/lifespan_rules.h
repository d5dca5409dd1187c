#pragma once
// Lifespan: a new life's lifespan and cap, the year's life event (illness,
// injury, luck, a rival's attack, a gift) and health profiles of special
// events (lifespan_rules.json).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// Whether the person holds an inheritable item of a category.
using ItemCategoryCheck = std::function<bool(const std::string& category)>;
// Makes `count` items of the given categories, drawing from the source.
using ItemMaker =
    std::function<std::vector<Item>(int count, const std::vector<std::string>& categories, const RandomSource& random)>;

struct GenerationLifespan {
    int maxLifespan = 0;
    int lifespan = 0;
};

struct LifespanInput {
    int lifespan = 0;
    int age = 0;
    int pos = 0;
    int maxLifespan = 0;
    int cooldown = 0;  // years before an event may happen again
    int wealth = 0;
    std::string route;
    std::string season;     // an event tied to a season happens only in it
    std::string mainTrait;  // "文", "忠", "武", "厉", ...
    bool female = false;
    ItemCategoryCheck hasItemCategory;  // may be empty
};

struct LifespanYearResult {
    int lifespan = 0;
    bool happened = false;
    std::string name;
    int cooldown = 0;
    int cost = 0;          // a positive event's cost
    bool paid = false;     // the cost was affordable; the caller takes it from the wealth
    bool unpaid = false;   // not affordable: half the gain
    int gain = 0;          // a positive event's gain before halving
    int treatmentOffer = 0;  // the physician's price after a negative event (0 = none)
    int damage = 0;        // lifespan before minus after the event's delta and cap
    std::string save;      // a rival's attack: "charm", "armor", "halve", "weapon" or "none"
    bool weaponSaved = false;
    int giftCount = 0;
    std::vector<Item> gifts;
    std::string error;
};

// The lifespan and its cap: no draw on the special route, one for a first
// generation (the lifespan), two otherwise (cap first). {0, 0} without rules.
GenerationLifespan generationLifespan(const nlohmann::json* rules, const std::string& route, bool firstGeneration,
                                      const RandomSource& random);

// The year's event. No draw while the cooldown runs or when no event can happen.
LifespanYearResult lifespanYearEvents(const nlohmann::json* rules, const LifespanInput& input,
                                      const RandomSource& random, const ItemMaker& makeItems);

// Extra years of age from a named health profile: one draw against ascending
// probability thresholds ("paid" rows with wealth above 0, else "broke").
// An unknown profile gives 0 without a draw and fills `error` when given.
int healthProfileApply(const nlohmann::json* rules, const std::string& profile, int wealth,
                       const RandomSource& random, std::string* error);

// Helpers of the year's events.
bool lifespanEventFilter(const nlohmann::json& cond, const LifespanInput& input);
// Whether the weight modifier applies, and its value.
bool lifespanModifier(const nlohmann::json& modifier, const LifespanInput& input, double& value);
int lifespanDelta(const nlohmann::json& delta, int value, const RandomSource& random);

}  // namespace core

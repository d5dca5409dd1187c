/*
 * Decides what passes to an heir: hereditary office, gender, birth rank, starting wealth and an
 * item multiplier. The numbers come from two documents reached through HeirEnv, one with title
 * weights and one with inheritance rules. For office, hereditarySuccessionRoll first runs the
 * barren check, then the probability, and draws only if both the route and the title allow it. The
 * functions keep no state between calls, so a caller passes earlier results, such as success or
 * the heir's gender, into the later ones.
 */
#include "rules/heir_rules.h"

#include <algorithm>
#include <cmath>

#include "data/game_rules.h"
#include "data/numbers.h"

namespace core {

using nlohmann::json;

namespace {

// Turns a null pointer into a JSON null, so callers can test the type without a pointer check.
// Calling at() on that null throws, so functions that read inheritanceRules this way need the
// document to be there.
const json& heirDoc(const json* doc) {
    static const json kNull;
    return doc ? *doc : kNull;
}

// Writes weight only when it returns true. The title must be listed with a number, and any number
// counts, even 0.
bool heirTitleWeight(const HeirEnv& env, const std::string& title, double& weight) {
    const json& positions = heirDoc(env.hereditaryPositions);
    if (!positions.is_object()) return false;
    auto it = positions.find(title);
    if (it == positions.end() || !it->is_number()) return false;
    weight = it->get<double>();
    return true;
}

}  // namespace

bool routeListContains(const json& value, const std::string& route) {
    if (!value.is_array()) return false;
    for (const json& e : value) {
        if (e.get_ref<const std::string&>() == route) return true;
    }
    return false;
}

HereditaryOutcome hereditaryBarrenCheck(const HeirEnv& env, const std::string& route, const std::string& title,
                                        int pos) {
    HereditaryOutcome out;
    const json& hereditary = heirDoc(env.inheritanceRules).at("hereditary");
    // The contains check has to come first, because operator[] on a const object requires the key
    // to exist.
    if (hereditary.is_object() && hereditary.contains("barrenRoutes") && hereditary["barrenRoutes"].is_array()) {
        for (const json& e : hereditary["barrenRoutes"]) {
            bool hit = false;
            if (e.is_string()) {
                hit = e.get_ref<const std::string&>() == route;
            } else if (e.is_object()) {
                // An object entry may narrow the match to a range of positions, inclusive at both
                // ends: posMin 3 and posMax 5 cover 3, 4 and 5. A missing bound leaves that side
                // open, and a plain string covers the route at every position.
                hit = e.value("route", std::string()) == route;
                if (hit && e.contains("posMin")) hit = jsonToInt(e.at("posMin")) <= pos;
                if (hit && e.contains("posMax")) hit = jsonToInt(e.at("posMax")) >= pos;
            }
            if (hit) {
                out.barren = true;
                break;
            }
        }
    }
    double weight = 0.0;
    // Set for barren routes as well, so callers have to look at both flags.
    out.eligible = heirTitleWeight(env, title, weight);
    return out;
}

double hereditaryProbability(const HeirEnv& env, const std::string& route, const std::string& title,
                             int rulingStyle, int favor) {
    double weight = 0.0;
    if (!heirTitleWeight(env, title, weight)) return 0.0;
    const json& h = heirDoc(env.inheritanceRules).at("hereditary");
    double p = h.at("posFactor").get<double>() * weight;
    if (h.contains("tyrannyRoutes") && routeListContains(h.at("tyrannyRoutes"), route)) {
        // Only a negative style counts as harsh; -50 becomes 0.5.
        const double harsh = rulingStyle < 0 ? std::fabs(static_cast<double>(rulingStyle)) / 100.0 : 0.0;
        p += h.at("tyrannyFactor").get<double>() * harsh;
    }
    p += h.at("favorPerCount").get<double>() * favor;
    return std::min(h.at("probCap").get<double>(), p);
}

HereditaryOutcome hereditarySuccessionRoll(const HeirEnv& env, const std::string& route, const std::string& title,
                                           int pos, int rulingStyle, int favor, const RandomSource& random) {
    HereditaryOutcome out = hereditaryBarrenCheck(env, route, title, pos);
    if (out.barren || !out.eligible) return out;
    const json& h = heirDoc(env.inheritanceRules).at("hereditary");
    out.prob = hereditaryProbability(env, route, title, rulingStyle, favor);
    const double u = random();
    out.draws = 1;
    // A draw equal to prob fails, so a probability of 0 can't succeed even on a draw of 0.
    if (out.prob <= u) return out;
    out.success = true;
    out.demotion = randomIntInclusive(jsonToInt(h.at("demotionMin")), jsonToInt(h.at("demotionMax")), random);
    out.draws = 2;
    // A demotion larger than the position stops at 0: position 2 with demotion 3 gives 0.
    out.newPos = std::max(0, pos - out.demotion);
    return out;
}

// True means female, because p is the chance of a male heir. One value is drawn either way, and
// the rules are read only after a success.
bool heirGenderRoll(const HeirEnv& env, bool success, const RandomSource& random) {
    const double p =
        success ? heirDoc(env.inheritanceRules).at("heirGender").at("maleChanceOnSuccess").get<double>() : 0.5;
    return random() >= p;
}

// Ranks count from 0. There are three ways to one: after a success, for a first generation, and
// from the age the previous holder reached. Without a previous holder the default result goes back
// and nothing is drawn.
BirthRankResult heirBirthRank(const HeirEnv& env, bool success, int generation, bool hasPrevious,
                              int previousDeathAge, bool female, const RandomSource& random) {
    const json& rank = heirDoc(env.inheritanceRules).at("rank");
    BirthRankResult out;
    // The highest rank index, so that a roll up to this limit stays within rankCount.
    const int longLimit = env.rankCount - 1;
    if (success) {
        const json& onSuccess = rank.at("onSuccess");
        if (random() < onSuccess.at("keepChance").get<double>()) return {0, true, 1};
        const int r = randomIntInclusive(jsonToInt(onSuccess.at("otherwiseMin")),
                                         jsonToInt(onSuccess.at("otherwiseMax")), random);
        return {r, true, 2};
    }
    if (generation <= 0) {
        const json& first = rank.at("firstGeneration");
        const double u = random();
        const int limit = u < first.at("halfChance").get<double>() ? jsonToInt(first.at("shortMax")) : longLimit;
        return {randomIntInclusive(0, limit, random), true, 2};
    }
    if (!hasPrevious) return out;
    const json& prev = rank.at("fromPrevious");
    const int cap = jsonToInt(prev.at(female ? "femaleAgeCap" : "maleAgeCap"));
    const int base = jsonToInt(prev.at(female ? "femaleAgeBase" : "maleAgeBase"));
    const long long div = jsonToInt(prev.at("perChildDiv"));
    const double u = random();
    // The span is divided by perChildDiv twice, each time rounded down; a zero
    // divisor leaves no room for elder siblings.
    const long long span = static_cast<long long>(std::min(cap, previousDeathAge)) - base;
    // With a cap of 45, base 18, divisor 3 and death at 60, the span is 27, then 9, then 3, and k
    // is 2, so the rank lies between 0 and 2 at most. A short life gives k of 0 or less and fixes
    // the rank at 0.
    const long long k = floorDivOrZero(floorDivOrZero(span, div), div) - 1;
    const int bound = k > 0 ? saturateInt(k) : 0;
    const int limit = u < prev.at("halfChance").get<double>() ? jsonToInt(prev.at("shortMax")) : longLimit;
    return {randomIntInclusive(0, std::min(limit, bound), random), true, 2};
}

// The first entry with a character found in the name decides the bonus; later matches are not
// added. An entry without "add" still ends the search, with 0.
double courtesyBonus(const json& list, const std::string& name) {
    if (name.empty() || list.is_null()) return 0.0;
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("chars")) continue;
        for (const json& c : entry.at("chars")) {
            if (name.find(c.get_ref<const std::string&>()) != std::string::npos) return entry.value("add", 0.0);
        }
    }
    return 0.0;
}

// Wealth of 1 or more is passed on at a drawn rate. Zero or a debt is carried over instead and
// grows by a yearly sum for each year of childhood.
HeirWealth heirBirthWealth(const HeirEnv& env, int previousWealth, bool heirFemale, int heirStartAge,
                           const std::string& courtesyName, const RandomSource& random) {
    const json& rules = heirDoc(env.inheritanceRules);
    const json& rateRule = rules.at("wealthRate").at(heirFemale ? "female" : "male");
    HeirWealth out;
    // Drawn on both paths, so rate is filled in even when nothing is inherited.
    const double u = random();
    out.draws = 1;
    out.rate = rateRule.at("base").get<double>() + rateRule.at("span").get<double>() * u;
    if (previousWealth >= 1) {
        // The bonus is added to the rate, not to the sum: rate 0.625 plus 0.125 turns 1000 into
        // 750.
        out.rate += courtesyBonus(rules.at("courtesyBonus").at("wealth"), courtesyName);
        out.wealth = floorToInt(static_cast<double>(previousWealth) * out.rate);
        out.inherited = true;
        return out;
    }
    const json& birth = rules.at("birthWealth");
    const int ageBase = jsonToInt(birth.at(heirFemale ? "femaleAgeBase" : "maleAgeBase"));
    // One draw a year of the childhood; a damaged age never draws without end.
    const int years = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(ageBase) - heirStartAge, 0, kMaxGenerateAttempts));
    const json& perYear = birth.at("perYear");
    const int base = jsonToInt(perYear.at("base"));
    const double span = perYear.at("span").get<double>();
    // Starts from the old amount, so a debt is worked off before anything is gained.
    out.wealth = previousWealth;
    for (int i = 0; i < years; ++i) {
        const double v = random();
        ++out.draws;
        out.wealth = addSaturating(out.wealth, addSaturating(base, floorToInt(v * span)));
    }
    return out;
}

double heirItemMultiplier(const HeirEnv& env, bool heirFemale, const std::string& courtesyName) {
    const json& rules = heirDoc(env.inheritanceRules);
    return rules.at("itemMultiplier").at(heirFemale ? "female" : "male").get<double>() +
           courtesyBonus(rules.at("courtesyBonus").at("item"), courtesyName);
}

}  // namespace core

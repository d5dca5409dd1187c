// career_rules.json, sections "consumption" and "banquet": the household's
// yearly spending and the cost of the banquet for an honorific title.
#include "rules/career_rules.h"
#include "rules/career_rules_internal.h"

namespace core {

using nlohmann::json;
using namespace rules_detail;

// Turns the rule tables into two sums, the household's yearly spending and the price of a banquet.
// The yearly sum starts from a band amount, chosen by position for a route listed under
// "routeBands" and by official level otherwise, and is then scaled by age, gender, one random draw
// and mourning. The banquet needs a single lookup by level. Lookups report failure as 0 plus a
// message, so callers have to test the message and not the number.
int consumptionBandAmount(const json& careerRules, const std::string& route, int pos, int officialLevel,
                          std::string* err) {
    std::string e;
    auto fail = [&](std::string msg) {
        if (err) *err = std::move(msg);
        return 0;
    };
    const json* cit = careerSection(careerRules, "consumption", e);
    if (!cit) return fail(e);
    const json& C = *cit;

    // A route listed here is settled here: if none of its bands fits, the lookup fails and does
    // not fall through to the level bands.
    if (C.is_object() && !route.empty()) {
        auto rbit = C.find("routeBands");
        if (rbit != C.end() && rbit->is_object()) {
            auto rit = rbit->find(route);
            if (rit != rbit->end()) {
                const json* band = careerBandFor(*rit, "minPos", pos);
                if (!band) return fail("career_rules: consumption.routeBands." + route + " has no fallback");
                return careerBandNumber(*band, "value", err);
            }
        }
    }
    // The contains() test must come before C["levelBands"], because operator[] on a const json
    // object has no defined result for a missing key.
    if (!C.is_object() || !C.contains("levelBands") || !C["levelBands"].is_array()) {
        return fail("career_rules: missing 'consumption.levelBands'");
    }
    const json* band = careerBandFor(C["levelBands"], "minLevel", officialLevel);
    if (!band) return fail("career_rules: consumption.levelBands has no fallback");
    return careerBandNumber(*band, "value", err);
}

ConsumptionResult consumptionCompute(const json& careerRules, const std::string& route, int pos, int officialLevel,
                                     int age, bool female, bool mourning, const RandomSource& rng) {
    ConsumptionResult res;
    const json* cit = careerSection(careerRules, "consumption", res.error);
    if (!cit) return res;
    const json& C = *cit;

    std::string bandErr;
    // A failed lookup also returns 0, so the separate message string is what tells failure from an
    // amount.
    res.bandAmount = consumptionBandAmount(careerRules, route, pos, officialLevel, &bandErr);
    if (!bandErr.empty()) {
        res.error = bandErr;
        return res;
    }

    // The band lookup above succeeds only when "consumption" is an object.
    auto ait = C.find("ageFactors");
    if (ait == C.end() || !ait->is_array() || ait->empty()) {
        res.error = "career_rules: missing 'consumption.ageFactors'";
        return res;
    }
    const json* ageEntry = nullptr;
    // The first matching entry wins, so entries must stand in ascending order of "lt", with the
    // one that has no limit last. With limits 20 and 60, age 20 skips the first entry (20 > 20 is
    // false) and takes the second.
    for (const auto& entry : *ait) {
        if (!entry.contains("lt")) {
            ageEntry = &entry;
            break;
        }
        const json& lt = entry["lt"];
        if (lt.is_null() || asInt(lt) > age) {
            ageEntry = &entry;
            break;
        }
    }
    if (!ageEntry) {
        res.error = "career_rules: consumption.ageFactors has no fallback";
        return res;
    }
    // A missing "value" counts as 0 and brings the whole amount to 0, while a missing gender
    // factor below counts as 1 and changes nothing.
    const double ageFactor = readDouble(*ageEntry, "value", 0.0);

    auto git = C.find("genderFactors");
    if (git == C.end()) {
        res.error = "career_rules: missing 'consumption.genderFactors'";
        return res;
    }
    const double genderFactor = readDouble(*git, female ? "female" : "male", 1.0);

    auto rit = C.find("randomFactor");
    if (rit == C.end()) {
        res.error = "career_rules: missing 'consumption.randomFactor'";
        return res;
    }
    // The draw comes after the section checks, so every error return leaves the random source
    // untouched and draws at 0.
    double r = rng();
    res.draws = 1;
    const double span = readDouble(*rit, "span", 0.2);
    const double base = readDouble(*rit, "base", 0.9);

    // Band amount 101, age factor 0.5, gender factor 1, base 0.9, span 0.2 and r = 0.5 give 50.5,
    // floored to 50.
    int amount = floorToInt(static_cast<double>(res.bandAmount) * ageFactor * genderFactor * (base + span * r));
    // Mourning multiplies the floored amount: 50 becomes 150, not the 151 that 50.5 * 3 would
    // floor to. The product is taken in 64 bits and clamped, so 1000000000 * 3 does not overflow
    // an int.
    if (mourning) {
        const int mult = readInt(C, "mourningMultiplier", 3);
        amount = saturate(static_cast<int64_t>(amount) * mult);
    }
    res.amount = amount;
    return res;
}

// Depends on the level alone, with no route bands and no draw. A caller that passes a null err
// gets 0 on failure and no reason for it.
int banquetCost(const json& careerRules, int officialLevel, std::string* err) {
    std::string e;
    auto fail = [&](std::string msg) {
        if (err) *err = std::move(msg);
        return 0;
    };
    const json* bit = careerSection(careerRules, "banquet", e);
    if (!bit) return fail(e);
    const json& B = *bit;
    if (!B.is_object() || !B.contains("levelBands") || !B["levelBands"].is_array()) {
        return fail("career_rules: missing 'banquet.levelBands'");
    }
    const json* band = careerBandFor(B["levelBands"], "minLevel", officialLevel);
    if (!band) return fail("career_rules: banquet.levelBands has no fallback");
    return careerBandNumber(*band, "cost", err);
}

}  // namespace core

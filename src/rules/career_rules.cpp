// career_rules.json: document access, band lists, official level and salary.
#include "rules/career_rules.h"

#include "rules/career_rules_internal.h"

namespace core {

using nlohmann::json;
using namespace rules_detail;

const json& careerRulesOrEmpty(const json& careerRules, std::string* err) {
    if (careerRules.is_object()) return careerRules;
    // Static, so the returned reference stays valid after the call; in the other case it refers to
    // the caller's own document.
    static const json kEmpty = json::object();
    if (err) *err = "career_rules.json not loaded";
    return kEmpty;
}

namespace rules_detail {

// err must be empty on entry, because a text left from an earlier call is taken for a missing
// document and gives nullptr. The section is returned whatever its JSON type, so callers still
// test is_object. The pointer leads into careerRules and lasts only as long as that document.
const json* careerSection(const json& careerRules, const char* name, std::string& err) {
    const json& doc = careerRulesOrEmpty(careerRules, &err);
    if (!err.empty()) return nullptr;
    auto it = doc.find(name);
    if (it == doc.end()) {
        err = std::string("career_rules: missing '") + name + "'";
        return nullptr;
    }
    return &*it;
}

}  // namespace rules_detail

// The first match wins, so bands must be listed from the highest threshold down, with a band
// without a threshold last as the fallback. With thresholds 8, 4 and none, value 5 fails 8 and
// takes the second band, and value 2 takes the third. Listed as 4, 8, a value of 9 would stop at
// 4.
const json* careerBandFor(const json& bands, const std::string& thresholdKey, int value) {
    if (!bands.is_array()) return nullptr;
    for (const auto& band : bands) {
        // An entry that is no object has no threshold either and matches every value;
        // careerBandNumber then reports its missing number.
        if (!band.is_object()) return &band;
        auto it = band.find(thresholdKey);
        if (it == band.end() || it->is_null()) return &band;
        if (asInt(*it) <= value) return &band;
    }
    return nullptr;
}

int careerBandNumber(const json& band, const std::string& key, std::string* err) {
    if (band.is_object()) {
        auto it = band.find(key);
        if (it != band.end() && it->is_number()) return asInt(*it);
    }
    if (err) *err = "career_rules: band missing numeric '" + key + "'";
    return 0;
}

int officialLevelFor(const json& careerRules, const std::string& route, int pos, int routeLength,
                     bool hasDescribedLevel, int describedLevel) {
    if (!careerRules.is_object()) return 0;
    auto lit = careerRules.find("officialLevel");
    if (lit == careerRules.end()) return 0;
    const json& L = *lit;
    // This value is returned as it stands, without the multiplier or the lower clamp below.
    if (pos < 0 || pos >= routeLength) return readInt(L, "invalid", 0);

    int level = hasDescribedLevel ? describedLevel : pos;
    if (!route.empty() && L.is_object()) {
        auto mit = L.find("routeMultipliers");
        if (mit != L.end() && mit->is_object()) {
            auto rit = mit->find(route);
            if (rit != mit->end()) {
                const json& M = *rit;
                // With the default offset of 1 this is the last index of the route, so pos / d
                // runs from 0 to 1. Length 9 gives 8: position 3 is 0.375 and low, position 4 is
                // 0.5 and high at the default threshold. A d of 0 skips the division and counts as
                // high, a negative d as low.
                int64_t d = static_cast<int64_t>(routeLength) - readInt(L, "ratioOffset", 1);
                double threshold = readDouble(L, "ratioThreshold", 0.5);
                bool low = d < 0 || (d > 0 && static_cast<double>(pos) / static_cast<double>(d) < threshold);
                // Unlike the reads with defaults, at() throws when the chosen entry is missing, so
                // a route listed here needs both "low" and "high".
                double multiplier = M.at(low ? "low" : "high").get<double>();
                level = floorToInt(multiplier * static_cast<double>(level));
            }
        }
    }
    int clampMin = readInt(L, "clampMin", 0);
    return level > clampMin ? level : clampMin;
}

PosZeroRandomResult salaryApplyPosZeroRandom(const json& careerRules, double salary, int pos,
                                             const std::string& positionTitle, const RandomSource& rng) {
    PosZeroRandomResult res;
    res.salary = salary;
    const json* sit = careerSection(careerRules, "salary", res.error);
    if (!sit) return res;
    if (!sit->is_object() || !sit->contains("posZeroRandom")) {
        res.error = "career_rules: missing 'salary.posZeroRandom'";
        return res;
    }
    const json& P = (*sit)["posZeroRandom"];
    int rulePos = readInt(P, "pos", 0);
    std::string unlessTitle = readString(P, "unlessTitle", "");
    // The random value replaces the salary passed in. With span 5 and plus 1, a draw of 0.7 gives
    // 1 + floor(3.5) = 4, and draws in [0, 1) give 1 to 5. When the rule does not apply nothing is
    // drawn, so the caller's random sequence does not move.
    if (pos == rulePos && positionTitle != unlessTitle) {
        int span = readInt(P, "span", 5);
        int plus = readInt(P, "plus", 1);
        double r = rng();
        res.salary = static_cast<double>(plus) + std::floor(r * static_cast<double>(span));
        res.applied = true;
    }
    return res;
}

// On an error the result's salary stays 0 and only baseSalary holds the amount passed in, so
// callers must look at error first. A face without a numeric gradeBonus keeps the multiplier 1.
SalaryBonusResult salaryApplyDiceBonus(const json& careerRules, double salary, const std::string& face,
                                       const RandomSource& rng) {
    SalaryBonusResult res;
    res.baseSalary = salary;
    const json* sit = careerSection(careerRules, "salary", res.error);
    if (!sit) return res;
    const json& S = *sit;
    double m = 1.0;
    if (S.is_object()) {
        auto git = S.find("gradeBonus");
        if (git != S.end() && git->is_object()) {
            auto fit = git->find(face);
            if (fit != git->end() && fit->is_number()) m = fit->get<double>();
        }
    }
    // This face computes its own multiplier, which replaces one found in gradeBonus.
    if (face == "赃") {
        if (!S.is_object() || !S.contains("zangBonus")) {
            res.error = "career_rules: missing 'salary.zangBonus'";
            return res;
        }
        const json& Z = S["zangBonus"];
        double base = readDouble(Z, "base", 0.5);
        int lo = readInt(Z, "min", 2);
        int hi = readInt(Z, "max", 5);
        int div = readInt(Z, "div", 10);
        double r = rng();
        res.draws = 1;
        // The + 1.0 makes the upper limit reachable, and working in doubles keeps hi - lo from
        // overflowing an int. With the defaults a draw of 0.6 gives 2 + floor(2.4) = 4, so the
        // multiplier is 4 / 10 + 0.5 = 0.9; the possible results run from 0.7 to 1.0.
        double k = static_cast<double>(lo) +
                   std::floor(r * (static_cast<double>(hi) - static_cast<double>(lo) + 1.0));
        // A divisor of 0 would make the multiplier unbounded; it counts as 1.
        m = k / static_cast<double>(div == 0 ? 1 : div) + base;
    }
    res.multiplier = m;
    res.salary = floorToInt(m * salary);
    return res;
}

}  // namespace core

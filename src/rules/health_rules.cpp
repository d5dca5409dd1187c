/*
 * Works out three results from plain numbers and JSON rules: the lifespan left after an illness,
 * the main trait from four stats, and whether an art name is offered. The three functions are
 * independent and keep no state between calls. Random values are drawn only on the paths that need
 * them, so the number of draws depends on the branch taken. Sums of stats are formed in long long,
 * so four large int values can't overflow.
 */
#include "rules/health_rules.h"

#include "data/game_rules.h"

#include <algorithm>
#include <cmath>

#include "data/numbers.h"

namespace core {

using nlohmann::json;

TreatmentOutcome treatmentOutcome(const json* lifespanRules, const TreatmentRequest& req,
                                  const RandomSource& random) {
    TreatmentOutcome out;
    if (!documentPresent(lifespanRules) || !lifespanRules->is_object() ||
        !lifespanRules->contains("treatmentOutcome")) {
        // Without rules the illness takes its full toll and nothing is drawn.
        out.error = "lifespan_rules.json 缺少 treatmentOutcome";
        out.lifespan = addSaturating(req.original, -req.damage);
        return out;
    }
    const json& t = lifespanRules->at("treatmentOutcome");
    const int untreated = addSaturating(req.original, -req.damage);
    if (req.pay) {
        out.branch = "pay";
        out.draws = 1;
        const double u = random();
        if (u < t.at("paySuccessRate").get<double>()) {
            out.draws = 2;
            const double v = random();
            // removed is the share of the damage taken away, and reducedDamage is what remains.
            // With base 0.5, span 0.5 and v = 0.5 the share is 0.75, so damage 9 leaves
            // floor(2.25) = 2 and an original lifespan of 60 becomes 58.
            const double removed = t.at("payReductionBase").get<double>() + t.at("payReductionSpan").get<double>() * v;
            const int remaining = floorToInt(req.damage * (1.0 - removed));
            out.success = true;
            out.reducedDamage = remaining;
            out.lifespan = addSaturating(req.original, -remaining);
        } else {
            out.lifespan = untreated;
            out.reducedDamage = req.damage;
        }
        return out;
    }
    out.branch = "hoard";
    if (req.spiceCount < 1) {
        out.lifespan = untreated;
        out.reducedDamage = req.damage;
        return out;
    }
    // The chance grows with each item up to the cap: 0.1 an item with 4 items and a cap of 0.3
    // gives 0.3.
    const double chance =
        std::min(t.at("spiceCurePerItem").get<double>() * req.spiceCount, t.at("spiceCureCap").get<double>());
    out.draws = 1;
    out.cured = chance > random();
    if (out.cured) {
        out.lifespan = req.original;
        out.reducedDamage = 0;
    } else {
        out.lifespan = untreated;
        out.reducedDamage = req.damage;
    }
    return out;
}

// Scores are shares of the total, each rounded on its own, so they need not add up to the scale:
// stats 1, 1, 1, 0 at scale 100 give 33, 33, 33, 0. A total of 0 or less leaves every score at 0.
TraitScores mainTraitCompute(const json* attributeRules, int statDe, int statCai, int statGong, int statZang) {
    TraitScores s;
    const long long total = static_cast<long long>(statDe) + statCai + statGong + statZang;
    s.total = saturateInt(total);
    const bool bound = documentPresent(attributeRules);
    const double scale = bound ? attributeRules->at("scores").at("scale").get<double>() : 100.0;
    if (total > 0) {
        auto score = [&](int stat) {
            return floorToInt(static_cast<double>(stat) / static_cast<double>(total) * scale + 0.5);
        };
        s.de = score(statDe);
        s.cai = score(statCai);
        s.gong = score(statGong);
        s.zang = score(statZang);
    }
    if (bound) {
        const json& mt = attributeRules->at("mainTrait");
        s.trait = mt.at("fallback").get<std::string>();
        const int threshold = jsonToInt(mt.at("threshold"));
        // The first entry to reach the threshold wins, even if a later one scores higher, so the
        // order in the list matters. An attr other than de, cai or gong is valued at 0.
        for (const json& entry : mt.at("priority")) {
            const std::string attr = entry.at("attr").get<std::string>();
            const int value = attr == "de" ? s.de : attr == "cai" ? s.cai : attr == "gong" ? s.gong : 0;
            if (value >= threshold) {
                s.trait = entry.at("trait").get<std::string>();
                break;
            }
        }
        return s;
    }
    // Built-in rule for when no document is bound, with the same first-match logic: de 40 and cai
    // 45 give the trait for de.
    s.trait = s.de >= 35 ? "文" : s.cai >= 35 ? "忠" : s.gong >= 35 ? "武" : "厉";
    return s;
}

// Tries the talent way, then the position way, then the guoshi way, and stops at the first that
// makes an offer. A failed talent draw still leaves the later two open.
HaoTimingResult haoTimingCheck(const json* attributeRules, const HaoTimingInput& in, const RandomSource& random) {
    HaoTimingResult out;
    if (!documentPresent(attributeRules) || !attributeRules->is_object() || !attributeRules->contains("haoTiming")) {
        out.error = "lifespan: attribute_rules.json is missing haoTiming";
        return out;
    }
    const json& h = attributeRules->at("haoTiming");
    out.minAge = jsonToInt(h.at("minAgeDefault"));
    const long long sum = static_cast<long long>(in.statDe) + in.statCai + in.statGong + in.statZang;
    // Rounds to one decimal: 1 of 3 is 33.33, becomes floor(333.83) = 333 and then 33.3. This
    // comes before the gates, so a gated result carries the percentage and the minimum age too.
    if (sum >= 1)
        out.caiPercent = std::floor(static_cast<double>(in.statCai) / static_cast<double>(sum) * 100.0 * 10.0 + 0.5) / 10.0;
    for (const json& r : h.at("lowAgeRoutes")) {
        if (r.get_ref<const std::string&>() == in.route) out.minAge = jsonToInt(h.at("minAgeLow"));
    }
    if (in.gate[0] || in.gate[1]) {
        out.reason = "gate";
        return out;
    }
    for (const json& r : h.at("skipRoutes")) {
        if (r.get_ref<const std::string&>() == in.route) {
            out.reason = "gate";
            return out;
        }
    }
    const double chance = h.at("chanceByGender").at(in.female ? "女" : "男").get<double>();
    // The draw happens only when all three conditions hold. The remaining years must exceed the
    // limit: lifespan 60 at age 50 fails a limit of 10.
    if (in.age >= out.minAge && out.caiPercent >= h.at("caiPercentMin").get<double>() &&
        static_cast<long long>(in.lifespan) - in.age > jsonToInt(h.at("remainingLifespanMinExclusive"))) {
        if (chance > random()) {
            out.offer = true;
            out.reason = "cai";
            return out;
        }
    }
    for (const json& r : h.at("positionRoutes")) {
        if (r.get_ref<const std::string&>() != in.route) continue;
        // Divides as floating point, so a length of 9 with divisor 2 needs at least 4.5, which
        // position 5 meets and 4 does not.
        if (in.pos >= static_cast<double>(in.routeLength) / h.at("positionDivisor").get<double>()) {
            out.offer = true;
            out.reason = "position";
            return out;
        }
        break;
    }
    if (in.route == "guoshi" && in.pos >= jsonToInt(h.at("guoshiPosMin"))) {
        out.offer = true;
        out.reason = "guoshi";
    }
    return out;
}

}  // namespace core

/*
 * Rolls the lifespan a generation starts with, then decides year by year whether an event changes
 * it. A year passes through the cooldown, a filter on season and conditions, a weighted pick,
 * gifts, the weapon save and the rolled change, and is settled as a paid gain, a treatable loss, a
 * rival's attack or a plain change. Nothing is stored between calls: lifespan and cooldown come in
 * with the input and go out in the result, so the caller has to carry them into the next year.
 * Rolls share one random source, so their order is part of the outcome.
 */
#include "rules/lifespan_rules.h"

#include "data/game_rules.h"

#include <algorithm>
#include <cmath>

#include "data/numbers.h"

namespace core {

using nlohmann::json;

namespace {

// Matches whole names only; entries that are not strings are skipped.
bool lifespanNameIn(const json& list, const std::string& name) {
    for (const json& e : list) {
        if (e.is_string() && e.get_ref<const std::string&>() == name) return true;
    }
    return false;
}

// The rival's attack: how it is warded off by the main trait and the items held.
void lifespanRival(const json& rules, const LifespanInput& in, int newLifespan, LifespanYearResult& out) {
    const json& rival = rules.at("rival");
    const json& branches = rival.at("branches");
    // A trait without a branch of its own is protected by armor alone.
    std::string action = "armorOnly";
    if (branches.is_object() && branches.contains(in.mainTrait))
        action = branches.at(in.mainTrait).at("action").get<std::string>();
    const std::string armorCategory = rival.value("armorCategory", std::string("防具护甲"));
    const std::string weaponCategory = rival.value("weaponCategory", std::string("兵器军械"));
    // Without an item callback the person counts as holding neither armor nor weapon.
    const bool armor = in.hasItemCategory ? in.hasItemCategory(armorCategory) : false;
    const bool weapon = in.hasItemCategory ? in.hasItemCategory(weaponCategory) : false;
    if (action == "negate") {
        out.save = "charm";
        out.lifespan = in.lifespan;
    } else if (action == "armorOrHalve") {
        if (armor) {
            out.save = "armor";
            out.lifespan = in.lifespan;
        } else {
            out.save = "halve";
            // Needs out.damage to be set by the caller. Half the damage is rounded up and then
            // raised to the minimum: with a minimum of 2, damage 7 costs 4 and damage 1 costs 2.
            const int lost = std::max(ceilToInt(out.damage * 0.5), jsonToInt(rival.at("minHalveDamage")));
            out.lifespan = addSaturating(in.lifespan, -lost);
        }
    } else if (action == "weaponOrArmor" && weapon) {
        // The weapon is tried before armor. Without one, this action falls through to the armor
        // test below, as does any action not named here.
        out.save = "weapon";
        out.lifespan = in.lifespan;
    } else if (armor) {
        out.save = "armor";
        out.lifespan = in.lifespan;
    } else {
        out.save = "none";
        out.lifespan = newLifespan;
    }
}

}  // namespace

// Without a document the default result is returned. The special route uses fixed numbers and no
// roll, a first generation rolls only the lifespan, and later ones roll the cap and then the
// lifespan.
GenerationLifespan generationLifespan(const json* rules, const std::string& route, bool firstGeneration,
                                      const RandomSource& random) {
    GenerationLifespan out;
    if (!documentPresent(rules)) return out;
    const json& gen = rules->at("generation");
    const std::string special = gen.at("specialRoute").get<std::string>();
    const int base = jsonToInt(gen.at("lifespanBase"));
    const int span = jsonToInt(gen.at("lifespanSpan"));
    if (route == special) {
        out.maxLifespan = jsonToInt(gen.at("specialCap"));
        out.lifespan = jsonToInt(gen.at("specialLifespan"));
        return out;
    }
    if (firstGeneration) {
        out.maxLifespan = jsonToInt(gen.at("firstGenerationCap"));
    } else {
        const int capBase = jsonToInt(gen.at("capBase"));
        // capSpan counts the possible values, hence the - 1: base 70 with span 11 gives 70 to 80.
        out.maxLifespan = randomIntInclusive(capBase, addSaturating(capBase, jsonToInt(gen.at("capSpan")) - 1), random);
    }
    out.lifespan = randomIntInclusive(base, addSaturating(base, span - 1), random);
    return out;
}

// Each condition that is present must hold, and a missing one passes. Bounds are inclusive, so
// posMin 3 with posMax 5 accepts 3, 4 and 5. An empty "routes" list rejects every route.
bool lifespanEventFilter(const json& cond, const LifespanInput& in) {
    if (cond.is_null() || !cond.is_object()) return true;
    if (cond.contains("routes")) {
        bool found = false;
        for (const json& r : cond.at("routes")) found = found || r.get_ref<const std::string&>() == in.route;
        if (!found) return false;
    }
    if (cond.contains("posMin") && !(jsonToInt(cond.at("posMin")) <= in.pos)) return false;
    if (cond.contains("posMax") && !(in.pos <= jsonToInt(cond.at("posMax")))) return false;
    if (cond.contains("ageMin") && !(jsonToInt(cond.at("ageMin")) <= in.age)) return false;
    if (cond.contains("ageMax") && !(in.age <= jsonToInt(cond.at("ageMax")))) return false;
    return true;
}

// Returns false and leaves `value` untouched when there is no modifier or its type is unknown.
bool lifespanModifier(const json& modifier, const LifespanInput& in, double& value) {
    if (!modifier.is_object() || modifier.empty()) return false;
    const std::string type = modifier.value("type", std::string());
    if (type == "ageLinear") {
        // At age 60 with ageDiv 50, sign -1 and base 2 the factor is -1.2 + 2 = 0.8.
        value = ratioOrZero(in.age, modifier.at("ageDiv").get<double>()) * modifier.at("sign").get<double>() +
                modifier.at("base").get<double>();
        return true;
    }
    if (type == "byItem") {
        if (in.hasItemCategory) {
            value = in.hasItemCategory(modifier.at("category").get<std::string>()) ? modifier.at("mul").get<double>()
                                                                                 : modifier.at("elseMul").get<double>();
        } else {
            // Without a callback the item counts as not held.
            value = modifier.at("elseMul").get<double>();
        }
        return true;
    }
    return false;
}

// Returns the new lifespan, not the difference: from 30 with a roll of 3, "add" gives 33 and "sub"
// 27. Other types return 0 without a roll, which means a lifespan of 0.
int lifespanDelta(const json& delta, int value, const RandomSource& random) {
    const std::string type = delta.value("type", std::string("zero"));
    if (type != "add" && type != "sub" && type != "subFloor") return 0;
    const int lo = jsonToInt(delta.at("min"));
    const int hi = jsonToInt(delta.at("max"));
    const int r = randomIntInclusive(lo, hi, random);
    if (type == "add") return addSaturating(value, r);
    const int v = addSaturating(value, -r);
    // A result below 1 becomes 0 here, while plain "sub" may go negative: 2 minus 3 gives 0 for
    // "subFloor" and -1 for "sub".
    if (type == "subFloor" && v < 1) return 0;
    return v;
}

LifespanYearResult lifespanYearEvents(const json* rules, const LifespanInput& in, const RandomSource& random,
                                      const ItemMaker& makeItems) {
    LifespanYearResult out;
    // These two copies make each early return mean that the lifespan did not change.
    out.lifespan = in.lifespan;
    out.cooldown = in.cooldown;
    if (!documentPresent(rules)) {
        out.error = "lifespan: env is not bound";
        return out;
    }
    const json& d = *rules;
    // A cooldown of 2 is returned as 1 and then as 0, so an event is possible again in the third
    // year. No roll is made while it runs.
    if (in.cooldown >= 1) {
        out.cooldown = in.cooldown - 1;
        return out;
    }
    // Keeps pointers to the entries in document order, which the pick below depends on.
    std::vector<const json*> candidates;
    for (const json& ev : d.at("events")) {
        if (ev.contains("season") && ev.at("season").get_ref<const std::string&>() != in.season) continue;
        if (ev.contains("cond") && !lifespanEventFilter(ev.at("cond"), in)) continue;
        candidates.push_back(&ev);
    }
    const json& trigger = d.at("trigger");
    const json& ageFactor = trigger.at("ageFactor");
    double a = ratioOrZero(in.age, ageFactor.at("ageDiv").get<double>());
    const double aMax = ageFactor.at("max").get<double>();
    // The upper bound is applied before the lower one, so "min" wins if they cross.
    if (aMax <= a) a = aMax;
    a = std::max(a, ageFactor.at("min").get<double>());
    double total = 0.0;
    for (const json* ev : candidates) total += ev->at("prob").get<double>();
    const double p = std::min(total * a, trigger.at("maxTotalProb").get<double>());
    // The negated test also stops on NaN, and no draw is taken.
    if (!(p > 0.0)) return out;

    // The first event whose running weight exceeds the target is picked. With p = 0.5 and a draw
    // of 0.6 the target is 0.3; weights 0.2 and 0.3 add up to 0.2 and then 0.5, so the second is
    // taken.
    const double target = random() * p;
    const json* picked = nullptr;
    double running = 0.0;
    for (const json* ev : candidates) {
        double w = ev->at("prob").get<double>();
        double mod = 1.0;
        if (ev->contains("probMod") && lifespanModifier(ev->at("probMod"), in, mod)) w *= mod;
        running += w;
        if (running > target) {
            picked = ev;
            break;
        }
    }
    // If the weights end at or below the target, the year passes without an event and without a
    // new cooldown.
    if (!picked) return out;
    const json& ev = *picked;
    out.name = ev.at("name").get<std::string>();
    out.happened = true;

    if (ev.contains("gift")) {
        const json& gift = ev.at("gift");
        // A gift for women only is skipped for others, but the rest of the event still takes
        // place.
        if (!(gift.value("femaleOnly", false) && !in.female)) {
            out.giftCount = randomIntInclusive(jsonToInt(gift.at("countMin")), jsonToInt(gift.at("countMax")), random);
            // giftCount is rolled and reported even without a maker; only the items are then
            // missing.
            if (makeItems) {
                std::vector<std::string> categories;
                for (const json& c : gift.at("categories")) {
                    if (c.is_string()) categories.push_back(c.get<std::string>());
                }
                out.gifts = makeItems(out.giftCount, categories, random);
            }
        }
    }
    const json& cooldown = trigger.at("cooldown");
    auto drawCooldown = [&] {
        return randomIntInclusive(jsonToInt(cooldown.at("min")), jsonToInt(cooldown.at("max")), random);
    };
    if (ev.value("weaponSave", false)) {
        const std::string category = d.at("weaponSave").at("category").get<std::string>();
        // A held weapon cancels the change before it is rolled, so damage stays 0, yet the
        // cooldown still starts.
        if (in.hasItemCategory && in.hasItemCategory(category)) {
            out.weaponSaved = true;
            out.cooldown = drawCooldown();
            return out;
        }
    }
    out.cooldown = drawCooldown();
    // The cap is applied before damage and gain are worked out, so both reflect the real change.
    // Damage is positive for a loss: 50 down to 46 gives 4.
    const int newLifespan = std::min(lifespanDelta(ev.at("delta"), in.lifespan, random), in.maxLifespan);
    out.damage = addSaturating(in.lifespan, -newLifespan);

    const json& costs = d.at("costs");
    // The name lists choose the branch, not the sign of the change, and both lists come before the
    // rival flag.
    if (lifespanNameIn(costs.at("positiveEvents"), out.name)) {
        out.gain = addSaturating(newLifespan, -in.lifespan);
        const json& row = costs.at("table").at(out.name);
        const json& pf = costs.at("positionFactor");
        const double factor = std::max(ratioOrZero(pf.at("offset").get<double>() + in.pos, pf.at("div").get<double>()),
                                       pf.at("min").get<double>());
        // With offset 2, position 4 and divisor 4 the factor is 1.5; base 100 and 20 per year for
        // a gain of 3 then cost 160 * 1.5 = 240.
        out.cost = floorToInt((row.at("base").get<double>() + row.at("perYear").get<double>() * out.gain) * factor);
        if (out.cost > 0 && in.wealth < out.cost) {
            out.unpaid = true;
            // Too little wealth still grants half the gain, rounded down: 3 years become 1. Wealth
            // itself is not changed here; the caller learns of the cost from the result.
            out.lifespan = addSaturating(in.lifespan, floorToInt(out.gain * 0.5));
        } else {
            out.paid = out.cost > 0;
            out.lifespan = newLifespan;
        }
    } else if (lifespanNameIn(costs.at("negativeEvents"), out.name)) {
        const json& t = costs.at("treatment");
        // Damage 4 at 10 to 15 per point gives an offer between 40 and 60. The loss stands in this
        // result whatever becomes of the offer.
        const int lo = floorToInt(t.at("perDamageMin").get<double>() * out.damage);
        const int hi = floorToInt(t.at("perDamageMax").get<double>() * out.damage);
        out.treatmentOffer = randomIntInclusive(lo, hi, random);
        out.lifespan = newLifespan;
    } else if (ev.value("rival", false) && d.at("rival").at("route").get_ref<const std::string&>() == in.route) {
        lifespanRival(d, in, newLifespan, out);
    } else {
        out.lifespan = newLifespan;
    }
    return out;
}

// Returns 0 both for an unknown profile and for a row worth nothing; `error` tells them apart, and
// it is not touched on success.
int healthProfileApply(const json* rules, const std::string& profile, int wealth, const RandomSource& random,
                       std::string* error) {
    const json* entry = nullptr;
    if (documentPresent(rules) && rules->is_object() && rules->contains("healthProfiles")) {
        const json& profiles = rules->at("healthProfiles");
        if (profiles.is_object() && profiles.contains(profile)) entry = &profiles.at(profile);
    }
    if (!entry) {
        if (error) *error = "lifespan: unknown health profile " + profile;
        return 0;
    }
    // A wealth of exactly 0 reads the "broke" rows.
    const json& rows = entry->at(wealth > 0 ? "paid" : "broke");
    const double u = random();
    for (const json& row : rows) {
        // Each row holds an upper bound and an amount, and the first bound above the draw wins, so
        // bounds must ascend. With [0.5, 3] and [1.0, -2], a draw of 0.6 gives -2.
        if (row.at(0).get<double>() > u) return jsonToInt(row.at(1));
    }
    return 0;
}

}  // namespace core

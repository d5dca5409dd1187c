/*
 * Chooses the cause and age of a death and writes the sentences about it. The simulation collects
 * reasons from the base, route, age and position tables into one pool, picks one, settles the age
 * and then has the texts composed from the finished outcome. A forced route reason bypasses the
 * pool. The texts read the reason, the death age and both year counts, so these must be set first.
 * Missing rules or an empty pool come back as an error text in the outcome.
 */
#include "rules/death_rules.h"

#include <algorithm>
#include <vector>

#include "data/game_rules.h"
#include "data/numbers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace core {

using nlohmann::json;

namespace {

// The conditions are joined by "and", and a key that is absent sets no limit. A condition that is
// not an object passes.
bool deathConditionPasses(const json& when, const DeathInput& in) {
    if (!when.is_object()) return true;
    // The limit is exclusive: with 30, age 29 passes and 30 does not.
    if (when.contains("ageMaxExclusive") && !(in.age < jsonToInt(when.at("ageMaxExclusive")))) return false;
    if (when.contains("lastEventNot") && in.lastEvent == when.at("lastEventNot").get_ref<const std::string&>())
        return false;
    return deathPositionMatches(when, in.pos);
}

// Takes one random variation around the lifespan. At age 60 with lifespan 70, a variation of -5
// and a maximum of 100, the result is 65.
int deathExpectedAge(const json& death, const DeathInput& in, const RandomSource& draw) {
    const json& variation = death.at("ageVariation");
    const int lo = jsonToInt(variation.at("min"));
    const int hi = jsonToInt(variation.at("max"));
    const int v = randomIntInclusive(lo, hi, draw);
    const int capped = std::min(addSaturating(in.lifespan, v), in.maxLifespan);
    // The current age is applied last and so wins over the maximum: someone aged 105 under a
    // maximum of 100 gets 105, since nobody can die younger than they are.
    return std::max(in.age, capped);
}

// The record's description (the rules' own words) and the same sentence in
// the player's language: templates and causes are looked up piece by piece,
// since the whole sentence has no entry of its own.
void deathTexts(const json& death, const DeathInput& in, DeathOutcome& out) {
    const json& desc = death.at("description");
    const std::string age = std::to_string(out.deathAge);
    const std::string& check = desc.at("grantedCheck").get_ref<const std::string&>();
    // Tested on the untranslated reason, as are the suffixes below, so both languages follow the
    // same branches whatever the translation says.
    out.granted = out.reason.find(check) != std::string::npos;
    // Runs once per language; `words` is the only difference between the runs. The work text is
    // filled first because the description takes it in as a parameter.
    auto compose = [&](const auto& words, std::string& workText, std::string& description) {
        const std::string reason = words(out.reason);
        auto text = [&](const char* key) { return words(desc.at(key).get<std::string>()); };
        workText = deathFillTemplate(words(deathWorkText(desc, in.route).get<std::string>()), reason,
                                     std::to_string(out.servedYears), std::to_string(out.careerYears));
        // An ordered death is told in two parts, with the target in the first and the age in the
        // second. It returns before the suffixes, so suffixMatched stays false.
        if (out.granted) {
            description = deathFillTemplate(text("grantedPrefix"), reason, text("grantedTarget"), workText) +
                          deathFillTemplate(text("granted"), reason, age, workText);
            return;
        }
        // A death exactly at oldAgeMin already counts as old.
        const char* key = out.deathAge < jsonToInt(desc.at("oldAgeMin")) ? "normalYoung" : "normalOld";
        description = deathFillTemplate(text(key), reason, age, workText);
        // At most one suffix is added, the first whose search text occurs in the reason, so more
        // specific entries need to stand earlier in the rules.
        for (const json& suffix : desc.at("suffixes")) {
            if (out.reason.find(suffix.at("reasonContains").get_ref<const std::string&>()) == std::string::npos)
                continue;
            const std::string p0 = suffix.at("p0").get<std::string>();
            description += deathFillTemplate(words(suffix.at("text").get<std::string>()), reason, words(p0), workText);
            out.suffixMatched = true;
            // Stored untranslated, so the second run writes the same value again.
            out.suffixValue = p0;
            break;
        }
    };
    compose([](const std::string& s) { return s; }, out.workText, out.description);
    // The translated work text is needed just to fill the shown description; out.workText keeps
    // the rules' own words.
    std::string shownWork;
    compose([](const std::string& s) { return ui::translate(s); }, shownWork, out.shownDescription);
}

void deathAppend(std::vector<std::string>& pool, const json& list) {
    for (const json& e : list) pool.push_back(e.get<std::string>());
}

}  // namespace

// Both bounds are inclusive, and every key present must hold. With posMin 3 and posMax 5,
// positions 3, 4 and 5 match.
bool deathPositionMatches(const json& condition, int pos) {
    if (!condition.is_object()) return true;
    if (condition.contains("posEq") && pos != jsonToInt(condition.at("posEq"))) return false;
    if (condition.contains("posMin") && pos < jsonToInt(condition.at("posMin"))) return false;
    if (condition.contains("posMax") && pos > jsonToInt(condition.at("posMax"))) return false;
    return true;
}

// A text for the route goes before the general one; an empty or unlisted route gets "workText".
// The reference leads into `description`, which must outlive it.
const json& deathWorkText(const json& description, const std::string& route) {
    if (!route.empty() && description.contains("workTextByRoute")) {
        const json& byRoute = description.at("workTextByRoute");
        if (byRoute.is_object() && byRoute.contains(route)) return byRoute.at(route);
    }
    return description.at("workText");
}

std::string deathFillTemplate(const std::string& tmpl, const std::string& reason, const std::string& p0,
                              const std::string& p1) {
    // English count words ("{p0:year|years}") agree with the numbers first.
    const std::string counted = ui::chooseCountWords(tmpl, {p0, p1});
    // The order matters when an inserted text holds a placeholder itself: later passes still see
    // it. The work text goes in last as p1, so nothing in it is filled a second time.
    return ui::replaceAll(ui::replaceAll(ui::replaceAll(counted, "{reason}", reason), "{p0}", p0), "{p1}", p1);
}

DeathOutcome deathSimulate(const DeathRuleSet& rules, const DeathInput& in, const RandomSource& random) {
    DeathOutcome out;
    const json* d = rules.deathRules;
    if (!documentPresent(d) || !d->is_object() || !d->contains("death") || !d->at("death").is_object()) {
        out.error = "deathSimulate: death_rules.death is missing";
        return out;
    }
    const json& death = d->at("death");
    const RandomSource draw = randomDrawCounted(random, out.draws);
    const json& base = death.at("baseReasons");
    std::vector<std::string> pool;
    // The base reasons depend on the current age, not on the age of death, which is not drawn yet.
    deathAppend(pool, base.at(in.age < jsonToInt(base.at("youngAgeMaxExclusive")) ? "young" : "old"));

    const std::string* forced = nullptr;
    if (death.contains("routeReasons")) {
        const json& byRoute = death.at("routeReasons");
        if (byRoute.is_object() && byRoute.contains(in.route) && byRoute.at(in.route).contains("parts")) {
            for (const json& part : byRoute.at(in.route).at("parts")) {
                // A part without "when" gets an empty object, which passes the condition test.
                const json when = part.is_object() ? part.value("when", json::object()) : json();
                if (part.is_object() && part.contains("text")) {
                    if (part.value("force", false) && deathConditionPasses(when, in)) {
                        // The first forced part whose condition holds ends the search; reasons
                        // already gathered in the pool are then ignored. The pointer stays valid
                        // because it leads into the rules document.
                        forced = &part.at("text").get_ref<const std::string&>();
                        break;
                    }
                    pool.push_back(part.at("text").get<std::string>());
                } else if (deathConditionPasses(when, in)) {
                    deathAppend(pool, part.at("options"));
                }
            }
        }
    }
    out.careerYears = in.careerYears;
    if (forced) {
        out.reason = *forced;
        out.deathAge = deathExpectedAge(death, in, draw);
        if (in.knownDeathAge >= 0) out.deathAge = in.knownDeathAge;
        // Added as long long so that the sum cannot overflow before it is brought back to int.
        // With 20 career years, age 50 and death at 63, 33 years were served.
        out.servedYears = saturateInt(static_cast<long long>(in.careerYears) + out.deathAge - in.age);
        deathTexts(death, in, out);
        return out;
    }

    // Drawn even if a sudden death then replaces it with the current age, so the sudden-death draw
    // keeps its place in the sequence.
    const int expected = deathExpectedAge(death, in, draw);
    bool sudden = false;
    if (in.age < in.lifespan) sudden = draw() < death.at("suddenDeath").at("chance").get<double>();
    const int deathAge = sudden ? in.age : expected;

    // After a violent death the lifespan is 0: such a death is early, and
    // nothing is divided by it.
    const json& factor = death.at("ageFactor");
    if (in.lifespan <= 0) {
        deathAppend(pool, factor.at("earlyReasons"));
    } else {
        // The casts keep the fraction: death at 40 with a lifespan of 80 gives 0.5. Both limits
        // are exclusive, and a ratio between them adds no reasons.
        const double ratio = static_cast<double>(deathAge) / static_cast<double>(in.lifespan);
        if (ratio < factor.at("earlyMaxExclusive").get<double>()) {
            deathAppend(pool, factor.at("earlyReasons"));
        } else if (ratio > factor.at("lateAbove").get<double>()) {
            deathAppend(pool, factor.at("lateReasons"));
        }
    }
    const json& position = death.at("position");
    // Both limits are inclusive and the high one is tested first; a position between them adds
    // nothing.
    if (in.pos >= jsonToInt(position.at("highMin"))) {
        deathAppend(pool, position.at("highReasons"));
    } else if (in.pos <= jsonToInt(position.at("lowMax"))) {
        deathAppend(pool, position.at("lowReasons"));
    }
    if (pool.empty()) {
        // The career years were filled in before the pool was complete, so they are cleared here
        // to leave the failed outcome without them.
        out.careerYears = 0;
        out.error = "deathSimulate: empty reason table";
        return out;
    }
    const int n = static_cast<int>(pool.size());
    // Each pool entry has the same weight, so a reason that several tables list is picked more
    // often.
    out.reason = pool[static_cast<std::size_t>(pickIndex(draw(), n))];
    out.deathAge = deathAge;
    const json& childbirth = death.at("childbirthOverride");
    // If the picked reason is a listed childbirth one, the age is drawn anew from its own range
    // and replaces even a sudden-death age. The break keeps this to one draw when the list repeats
    // a reason.
    for (const json& r : childbirth.at("reasons")) {
        if (r.get_ref<const std::string&>() != out.reason) continue;
        out.deathAge = randomIntInclusive(jsonToInt(childbirth.at("ageMin")), jsonToInt(childbirth.at("ageMax")), draw);
        break;
    }
    // The pool above was built from the rules' own age so that the pick and
    // the draws do not depend on the caller; the texts tell the real age.
    if (in.knownDeathAge >= 0) out.deathAge = in.knownDeathAge;
    out.servedYears = saturateInt(static_cast<long long>(in.careerYears) + out.deathAge - in.age);
    deathTexts(death, in, out);
    return out;
}

}  // namespace core

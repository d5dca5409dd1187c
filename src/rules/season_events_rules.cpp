/*
 * Draws a season, decides whether one of its events strikes, and separately casts the weighted
 * die. seasonEventRoll draws the season first, asks seasonEventTriggerAllowed about the context,
 * draws chance and event, and finally lets letteredMenCondition veto the pick. Randomness comes
 * from the caller's source, so the number and order of draws is part of the behaviour: moving a
 * check across a draw shifts the later results.
 */
#include "rules/season_events_rules.h"

#include "rules/rule_reads.h"

namespace core {

using nlohmann::json;

namespace {

// True when `list` is an array with a string element equal to `route`. An
// element that is not a string raises the JSON library's type error.
bool routeListed(const json& list, const std::string& route) {
    if (!list.is_array()) return false;
    // The scan ends at the first match, so a non-string element behind it is not reached and
    // raises nothing.
    for (const auto& e : list) {
        if (e.get<std::string>() == route) return true;
    }
    return false;
}

}  // namespace

bool seasonEventTriggerAllowed(const json& rules, const SeasonEventContext& ctx, std::string& error) {
    const json& trigger = rules.at("trigger");
    if (trigger.value("skipFirstStepOfGeneration", true) && ctx.firstStepOfGeneration) return false;
    // The bound is exclusive: with 2, posIndex 2 is refused and 3 passes.
    if (jsonToInt(trigger.at("minPosExclusive")) >= ctx.posIndex) return false;
    // Reported only once the two checks above have passed; a context they refuse returns false
    // with `error` untouched.
    if (!rules.contains("roles") || !rules.at("roles").contains("bottomNine")) {
        error = "season_events_rules.json 缺少 roles.bottomNine";
        return false;
    }
    if (routeListed(rules.at("roles").at("bottomNine"), ctx.route)) return false;
    if (trigger.contains("skipRoutes") && routeListed(trigger.at("skipRoutes"), ctx.route)) return false;
    return true;
}

// The keys that are present must all hold, and a condition that is not an object, such as null,
// holds for everyone. posMin is inclusive and comes last, so its comparison is the answer.
bool letteredMenCondition(const json& rules, const json& cond, const SeasonEventContext& ctx) {
    if (!cond.is_object()) return true;
    if (cond.value("letteredMen", false) && !routeListed(rules.at("roles").at("lettered"), ctx.route)) return false;
    if (cond.contains("routes") && !routeListed(cond.at("routes"), ctx.route)) return false;
    if (cond.contains("posMin")) return ctx.posIndex >= jsonToInt(cond.at("posMin"));
    return true;
}

SeasonEventResult seasonEventRoll(const json& rules, const SeasonEventContext& ctx, const RandomSource& random) {
    SeasonEventResult result;
    if (!rules.is_object() || !rules.contains("seasons") || !rules.contains("events")) {
        result.error = "season_events_rules.json 缺少 seasons/events";
        return result;
    }
    const json& seasons = rules.at("seasons");
    if (!seasons.is_array() || seasons.empty()) {
        result.error = "season_events_rules.json 的 seasons 为空";
        return result;
    }
    const int n = static_cast<int>(seasons.size());
    const int drawn = pickIndex(random(), n);
    result.season = seasons.at(static_cast<size_t>(drawn)).get<std::string>();
    // Equal names share the first index: with 春, 夏, 春 and a draw of 2, seasonIndex becomes 0.
    for (int i = 0; i < n; ++i) {
        const json& s = seasons.at(static_cast<size_t>(i));
        if (s.is_string() && s.get_ref<const std::string&>() == result.season) {
            result.seasonIndex = i;
            break;
        }
    }

    if (ctx.suppressed) return result;
    if (!seasonEventTriggerAllowed(rules, ctx, result.error)) return result;

    const json& events = rules.at("events");
    // Checked before the chance is drawn, so a missing table is reported even on rolls that the
    // chance would have ended.
    if (!events.is_object() || !events.contains(result.season) || !events.at(result.season).is_array() ||
        events.at(result.season).empty()) {
        result.error = "season_events_rules.json 缺少季节事件表: " + result.season;
        return result;
    }
    const json& list = events.at(result.season);
    const double chanceDraw = random();
    // The comparison is strict: with a chance of 0.3, a draw of 0.29 goes on and 0.3 stops.
    if (!(chanceDraw < rules.at("trigger").at("chance").get<double>())) return result;
    const int m = static_cast<int>(list.size());
    const json& event = list.at(static_cast<size_t>(pickIndex(random(), m)));

    // A static null lets `cond` bind to a lasting object when the event has no condition;
    // letteredMenCondition then accepts it.
    static const json kNoCondition;
    const json& cond = event.contains("cond") ? event.at("cond") : kNoCondition;
    if (!letteredMenCondition(rules, cond, ctx)) return result;  // the three draws are spent all the same

    result.triggered = true;
    result.eventName = event.value("name", std::string());
    if (event.contains("bonus")) {
        const json& b = event.at("bonus");
        result.bonus.de += b.value("德", 0.0);
        result.bonus.cai += b.value("才", 0.0);
        result.bonus.gong += b.value("功", 0.0);
        result.bonus.zang += b.value("赃", 0.0);
    }
    result.favor = addSaturating(result.favor, intOr(event, "favor", 0));
    return result;
}

int diceRoll(const json& rules, const FaceBonus& bonus, const RandomSource& random, std::string* error) {
    if (!rules.is_object() || !rules.contains("dice") || !rules.at("dice").contains("base")) {
        if (error) *error = "season_events_rules.json 缺少 dice.base";
        return 0;
    }
    const json& base = rules.at("dice").at("base");
    const double wDe = bonus.de + base.value("德", 0.0);
    const double wCai = bonus.cai + base.value("才", 0.0);
    const double wGong = bonus.gong + base.value("功", 0.0);
    const double wZang = bonus.zang + base.value("赃", 0.0);
    // Floating-point addition depends on grouping, so reordering these terms can change the last
    // bits of the sum and, at a boundary, the face.
    const double sum = wZang + ((wCai + wDe) + wGong);
    // Written as a negation so that a NaN sum is refused too. The 0 returned here is also a valid
    // face, so only `error` tells the two apart.
    if (!(sum > 0.0)) {
        if (error) *error = "season_events_rules.json 的骰子概率和必须大于 0";
        return 0;
    }
    const double u = random();
    // Cumulative bounds: weights 1, 2, 3, 4 sum to 10 and give 0.1, 0.3 and 0.6, so u = 0.45
    // yields face 2. The last face takes whatever remains, which leaves no gap from rounding.
    const double p0 = wDe / sum;
    const double c1 = wCai / sum + p0;
    const double c2 = wGong / sum + c1;
    if (u < p0) return 0;
    if (u < c1) return 1;
    if (u < c2) return 2;
    return 3;
}

std::string seasonName(int index) {
    static const char* kSeasons[4] = {"春", "夏", "秋", "冬"};
    // C++ keeps the dividend's sign in %, so -5 % 4 is -1; adding 4 gives 3, and the second %
    // undoes the addition for indexes that were not negative.
    return kSeasons[((index % 4) + 4) % 4];
}

}  // namespace core

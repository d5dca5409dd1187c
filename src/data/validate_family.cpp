// Checks of the family and lifecycle documents: names, lifespan, funerals,
// genealogy records, death and posthumous titles.
#include "data/validate_rules.h"

#include <algorithm>
#include <cstddef>

namespace core {

// Requires parent[name] to be an object with at least one member. Unlike the steps, it writes err
// itself; prefix is the dotted path of the parent, so the message shows where in the document the
// gap is.
bool checkHaoRulesObject(std::string& err, const nlohmann::json& parent, const std::string& name,
                         const std::string& prefix) {
    // The order matters: the parent must be an object holding the key before [] may be used on it.
    // On success err is left untouched.
    if (parent.is_object() && parent.contains(name) && parent[name].is_object() && !parent[name].empty()) return true;
    err = "hao_name_rules.json " + prefix + "." + name + " must be a non-empty object";
    return false;
}

namespace validate {

// All four groups are compulsory. Further groups are ignored, and the entries inside a group are
// not looked at.
bool stepSurnames(const GameRules& r, std::string& err) {
    if (!nonEmptyObject(r.surnames)) return fail(err, "surnames.json must be a non-empty object");
    for (const char* g : {"single", "double", "ancient", "minority"}) {
        if (!has(r.surnames, g) || !nonEmptyArray(r.surnames[g]))
            return fail(err, std::string("surnames.json missing non-empty group '") + g + "'");
    }
    return true;
}

// Works through the gendered tables first, then the schedule. The schedule keys are read with
// at(), so a missing one throws instead of giving a message of its own.
bool stepCourtesyNameRules(const GameRules& r, std::string& err) {
    const json& d = r.courtesy_name_rules;
    if (!has(d, "chance") || !has(d, "rankIndex") || !has(d, "schedule"))
        return fail(err, "courtesy_name_rules.json must contain chance/rankIndex/schedule");
    for (const char* g : {"男", "女"}) {
        // Each of the four tables is split by gender, which makes eight combinations, and the
        // message names the one that failed, for example prefixes.女.
        for (const char* k : {"rankChars", "prefixes", "suffixes", "nameRelated"}) {
            if (!has(d, k) || !d[k].is_object() || !d[k].contains(g))
                return fail(err, std::string("courtesy_name_rules.json missing ") + k + "." + g);
            const json& v = d[k][g];
            // Tables may be objects or arrays, so emptiness is tested for both. Null is tested
            // separately, and a non-container value such as a string passes.
            if (v.is_null() || ((v.is_object() || v.is_array()) && v.empty()))
                return fail(err, std::string("courtesy_name_rules.json has empty ") + k + "." + g);
        }
    }
    const json& schedule = d["schedule"];
    if (!nonEmptyArray(schedule.at("skipRoutes")))
        return fail(err, "courtesy_name_rules.json schedule.skipRoutes must be non-empty");
    // Whole numbers only: 20 passes, while 20.5 and the string "20" fail.
    if (!schedule.at("maleAge").is_number_integer() || !schedule.at("femaleAge").is_number_integer())
        return fail(err, "courtesy_name_rules.json schedule ages must be integers");
    return true;
}

// Checks a string-to-string map for each gender. Both keys are confirmed up front so that the loop
// can use [] on them.
bool stepCourtesySupplement(const GameRules& r, std::string& err) {
    const json& d = r.courtesy_name_supplement;
    if (!has(d, "男") || !has(d, "女")) return fail(err, "courtesy_name_supplement.json must contain 男/女 objects");
    for (const char* g : {"男", "女"}) {
        const json& map = d[g];
        if (!nonEmptyObject(map))
            return fail(err, std::string("courtesy_name_supplement.json ") + g + " must be a non-empty object");
        for (const auto& [k, v] : map.items()) {
            const std::string where = std::string("courtesy_name_supplement.json ") + g + "['" + k + "']";
            if (!v.is_string()) return fail(err, where + " must be a string");
            // An entry whose value equals its key would map a text to itself. The type test above
            // must come first, because get_ref throws on a value that is not a string.
            if (v.get_ref<const std::string&>() == k) return fail(err, where + " maps to itself");
        }
    }
    return true;
}

// Goes from the outside in: the strategies exist, the references to them resolve, their tables are
// filled, and finally the numbers allow a name to be built. Later parts use [] freely on what
// earlier parts have confirmed, so new checks belong after the ones they depend on.
bool stepHaoNameRules(const GameRules& r, std::string& err) {
    const json& d = r.hao_name_rules;
    if (!has(d, "routeStrategy") || !has(d, "defaultStrategy") || !has(d, "strategies"))
        return fail(err, "hao_name_rules.json must contain routeStrategy/defaultStrategy/strategies");
    const json& strategies = d["strategies"];
    if (!strategies.is_object()) return fail(err, "hao_name_rules.json strategies must be an object");
    // These four are required by name because the table checks below index them directly.
    // Additional strategies are allowed.
    for (const char* s : {"religious", "underworld", "lulin", "standard"}) {
        if (!strategies.contains(s) || !strategies[s].is_object())
            return fail(err, std::string("hao_name_rules.json missing strategy '") + s + "'");
    }
    const json& routeStrategy = d["routeStrategy"];
    if (!nonEmptyObject(routeStrategy)) return fail(err, "hao_name_rules.json routeStrategy must be a non-empty object");
    // A route may point to any key under strategies, not just the four required ones; a misspelt
    // name is caught here.
    for (const auto& [route, s] : routeStrategy.items()) {
        if (!s.is_string() || !strategies.contains(s.get<std::string>()))
            return fail(err, "hao_name_rules.json routeStrategy['" + route + "'] names an unknown strategy");
    }
    const json& def = d["defaultStrategy"];
    if (!def.is_string() || !strategies.contains(def.get<std::string>()))
        return fail(err, "hao_name_rules.json defaultStrategy names an unknown strategy");
    const json& band = d.at("positionBand");
    const json& high = band.at("high");
    const json& mid = band.at("mid");
    // Strictly greater: high 10 with mid 5 passes, but 5 and 5 fails, since the middle band would
    // then be empty.
    if (!high.is_number() || !mid.is_number() || !(high.get<double>() > mid.get<double>()))
        return fail(err, "hao_name_rules.json positionBand needs high > mid");
    // Lists which tables each strategy must provide. To require another table, add its name to the
    // strategy's row; the loop below then covers it.
    static const struct {
        const char* strategy;
        std::initializer_list<const char*> tables;
    } kTables[] = {
        {"religious", {"titles", "titleTypeByGender", "length"}},
        {"underworld", {"typeOrder", "tables", "positionModifiers", "modifier"}},
        {"lulin", {"nicknames", "positionModifiers", "modifier"}},
        {"standard", {"prefixes", "middleChars", "suffixes", "official"}},
    };
    // The result of the helper is passed straight on because it has already written err.
    for (const auto& entry : kTables) {
        for (const char* t : entry.tables) {
            if (!checkHaoRulesObject(err, strategies[entry.strategy], t, std::string("strategies.") + entry.strategy))
                return false;
        }
    }
    const json& standard = strategies["standard"];
    // Relies on the loop above, which proved that these three tables are objects, so contains can
    // look for the gender keys. The fourth table of the strategy, official, is not split by gender
    // here.
    for (const char* g : {"男", "女"}) {
        if (!standard["prefixes"].contains(g) || !standard["middleChars"].contains(g) ||
            !standard["suffixes"].contains(g))
            return fail(err, std::string("hao_name_rules.json standard tables missing gender '") + g + "'");
    }
    for (const char* g : {"男", "女"}) {
        if (!strategies["underworld"]["typeOrder"].contains(g) || !strategies["lulin"]["nicknames"].contains(g))
            return fail(err, std::string("hao_name_rules.json missing gender '") + g + "' in typeOrder/nicknames");
    }
    // Absence of maxAttempts throws; zero, a negative number or a fraction gives the message.
    const json& maxAttempts = strategies["lulin"]["modifier"].at("maxAttempts");
    if (!maxAttempts.is_number_integer() || readInt(maxAttempts) < 1)
        return fail(err, "hao_name_rules.json lulin.modifier.maxAttempts must be a positive integer");
    // Tables must admit a name: the religious target lengths fit the total,
    // and each gender has a nickname short enough to keep.
    const json& length = strategies["religious"]["length"];
    const int maxTotal = readInt(length.at("maxTotal"));
    // Both target lengths are held to the total. With maxTotal 4, lengths 2 and 4 pass, while a
    // long of 5 fails.
    if (readInt(length.at("short")) > maxTotal || readInt(length.at("long")) > maxTotal)
        return fail(err, "hao_name_rules.json religious length.short/long must not exceed maxTotal");
    // Clamping at zero comes before the cast on purpose: a negative limit converted to an unsigned
    // type would become huge, and every nickname would seem to fit.
    const std::size_t maxNick = static_cast<std::size_t>(std::max(0, readInt(strategies["lulin"].at("nicknameMaxLength"))));
    for (const char* g : {"男", "女"}) {
        // Starts afresh for each gender, so a short nickname for one cannot stand in for the
        // other.
        bool fits = false;
        for (const json& n : strategies["lulin"]["nicknames"][g]) {
            // Length is counted in characters, not bytes: a nickname of three Chinese characters
            // takes nine bytes in UTF-8 but counts as 3 and fits a limit of 3. Entries that are
            // not strings are passed over, not rejected, and one fitting entry is enough.
            if (n.is_string() && utf8CharCount(n.get_ref<const std::string&>()) <= maxNick) fits = true;
        }
        if (!fits)
            return fail(err, std::string("hao_name_rules.json lulin has no ") + g + " nickname within nicknameMaxLength");
    }
    return true;
}

// After the section names and the generation numbers, this step looks at the values where a wrong
// sign or order would matter: divisors, the cooldown range and the threshold tables.
bool stepLifespanRules(const GameRules& r, std::string& err) {
    const json& d = r.lifespan_rules;
    for (const char* k : {"generation", "trigger", "costs", "rival", "healthProfiles", "events"}) {
        if (!has(d, k))
            return fail(err, "lifespan_rules.json must contain generation/trigger/costs/rival/healthProfiles/events");
    }
    if (!nonEmptyArray(d["events"])) return fail(err, "lifespan_rules.json events must be a non-empty array");
    const json& gen = d["generation"];
    for (const char* k : {"lifespanBase", "lifespanSpan", "capBase", "capSpan", "specialLifespan", "specialCap",
                          "firstGenerationCap"}) {
        if (!has(gen, k) || !gen[k].is_number_integer())
            return fail(err, std::string("lifespan_rules.json generation.") + k + " must be an integer");
    }
    // Compares the two bases only; the spans are required to be integers but take no part in the
    // comparison. Equal bases fail.
    if (!(readInt(gen["lifespanBase"]) < readInt(gen["capBase"])))
        return fail(err, "lifespan_rules.json generation.capBase must exceed lifespanBase");
    const json& trigger = d["trigger"];
    // An absent maxTotalProb is treated as 0.0 and so fails the test below with the same message
    // as a real zero.
    double maxTotal = has(trigger, "maxTotalProb") ? trigger["maxTotalProb"].get<double>() : 0.0;
    if (!(maxTotal > 0.0)) return fail(err, "lifespan_rules.json trigger.maxTotalProb must be > 0");
    if (!(trigger.at("ageFactor").at("ageDiv").get<double>() > 0.0))
        return fail(err, "lifespan_rules.json trigger.ageFactor.ageDiv must be > 0");
    const json& cooldown = trigger.at("cooldown");
    // Equal limits are accepted and describe a fixed cooldown, such as 3 to 3.
    if (readInt(cooldown.at("min")) > readInt(cooldown.at("max")))
        return fail(err, "lifespan_rules.json trigger.cooldown.min must not exceed max");
    // Zero and negative divisors are both refused, as with ageDiv above, while fractions like 0.5
    // are fine.
    if (!(d["costs"].at("positionFactor").at("div").get<double>() > 0.0))
        return fail(err, "lifespan_rules.json costs.positionFactor.div must be > 0");
    // The profile names are free, but each profile must have both a paid and a broke list; at()
    // throws if one is missing.
    for (const auto& [name, profile] : d["healthProfiles"].items()) {
        for (const char* k : {"paid", "broke"}) {
            // Reset for each list, so the paid and broke thresholds are ordered independently.
            // Starting at zero also makes a first threshold of 0 invalid.
            double last = 0.0;
            for (const json& row : profile.at(k)) {
                // The size test precedes row[0] and row[1], which keeps a short row from being
                // read past its end. The threshold may be a fraction, the years must be an
                // integer.
                const bool shaped = row.is_array() && row.size() == 2 && row[0].is_number() && row[1].is_number_integer();
                const double t = shaped ? row[0].get<double>() : -1.0;
                // Rows [0.3, 1], [0.6, 2], [1.0, 4] pass: each threshold exceeds the last and none
                // exceeds 1. A second row at 0.3 fails as a duplicate, and 1.2 fails the upper
                // limit. A list without rows passes, since there is nothing to compare.
                if (!shaped || !(t > last) || t > 1.0)
                    return fail(err, "lifespan_rules.json healthProfiles." + name + "." + k +
                                         " must be [threshold, years] rows with ascending thresholds in (0, 1]");
                last = t;
            }
        }
    }
    for (const json& ev : d["events"]) {
        if (!has(ev, "name") || !ev["name"].is_string() || !has(ev, "prob") || !has(ev, "delta"))
            return fail(err, "lifespan_rules.json event must be {name,prob,delta}");
        const json& delta = ev["delta"];
        // A missing type becomes an empty string, which matches none of the four names, so it gets
        // the message below. A type that is present but not a string throws.
        std::string type = has(delta, "type") ? delta["type"].get<std::string>() : std::string();
        if (type != "add" && type != "sub" && type != "subFloor" && type != "zero")
            return fail(err, "lifespan_rules.json event delta.type must be add/sub/subFloor/zero");
    }
    return true;
}

// The presence of scores and mainTrait is reported by message, while a missing haoTiming or a
// missing key in it throws through at().
bool stepAttributeRules(const GameRules& r, std::string& err) {
    const json& d = r.attribute_rules;
    // The tests on the inner keys come after the test for mainTrait itself, since || stops before
    // d["mainTrait"] is touched when that key is absent.
    if (!has(d, "scores") || !has(d, "mainTrait") || !has(d["mainTrait"], "priority") ||
        !has(d["mainTrait"], "fallback"))
        return fail(err, "attribute_rules.json must contain scores/mainTrait.priority/fallback");
    const json& count = d.at("haoTiming").at("optionCount");
    if (!count.is_number_integer() || readInt(count) < 1)
        return fail(err, "attribute_rules.json haoTiming.optionCount must be an integer >= 1");
    // Indexing with [] is fine at this point because at("haoTiming") above would have thrown if
    // the key were absent.
    if (!(d["haoTiming"].at("positionDivisor").get<double>() > 0.0))
        return fail(err, "attribute_rules.json haoTiming.positionDivisor must be > 0");
    return true;
}

// Starts with a table of required keys and then checks how the rank numbers relate, including
// their fit with the separate list hereditary_rank_text.
bool stepInheritanceRules(const GameRules& r, std::string& err) {
    const json& d = r.inheritance_rules;
    // One row for each section with the keys it must contain. Only presence is tested from here,
    // so a rule about a value has to be written out separately below.
    static const struct {
        const char* section;
        std::initializer_list<const char*> keys;
    } kRequired[] = {
        {"heirGender", {"maleChanceOnSuccess"}},
        {"hereditary", {"posFactor", "favorPerCount", "probCap", "demotionMin", "demotionMax", "tyrannyFactor"}},
        {"rank", {"onSuccess", "firstGeneration", "fromPrevious"}},
        {"wealthRate", {"female", "male"}},
        {"courtesyBonus", {"wealth", "item"}},
        {"birthWealth", {"femaleAgeBase", "maleAgeBase", "perYear"}},
        {"itemMultiplier", {"female", "male"}},
    };
    for (const auto& entry : kRequired) {
        // The section is confirmed before its keys, both because d[entry.section] needs it and
        // because the message then names the section instead of its first key.
        if (!has(d, entry.section)) return fail(err, std::string("inheritance_rules.json missing ") + entry.section);
        for (const char* k : entry.keys) {
            if (!has(d[entry.section], k))
                return fail(err, std::string("inheritance_rules.json missing ") + entry.section + "." + k);
        }
    }
    const json& rank = d["rank"];
    const json& onSuccess = rank["onSuccess"];
    const json& first = rank["firstGeneration"];
    const json& prev = rank["fromPrevious"];
    // fromPrevious sits one level deeper than the table above reaches, so its keys get their own
    // loop. It has to run before perChildDiv and shortMax are read with [].
    for (const char* k : {"femaleAgeCap", "maleAgeCap", "femaleAgeBase", "maleAgeBase", "perChildDiv", "halfChance",
                          "shortMax"}) {
        if (!has(prev, k)) return fail(err, std::string("inheritance_rules.json missing rank.fromPrevious.") + k);
    }
    // Rules out zero and negative divisors.
    if (readInt(prev["perChildDiv"]) < 1)
        return fail(err, "inheritance_rules.json rank.fromPrevious.perChildDiv must be >= 1");
    // Drawn birth ranks name a hereditary_rank_text entry, so they stay below R.
    const long long top = static_cast<long long>(r.hereditary_rank_text.size()) - 1;
    // The limit is the last index: with 5 texts top is 4, so a rank of 4 passes and 5 fails. The
    // size is made signed before 1 is subtracted, so an empty list gives -1 and even rank 0 is
    // refused instead of the limit wrapping to a huge number. Shortening the text list can
    // therefore break these rules.
    if (readInt(onSuccess.at("otherwiseMax")) > top || readInt(first.at("shortMax")) > top ||
        readInt(prev["shortMax"]) > top)
        return fail(err, "inheritance_rules.json drawn ranks (otherwiseMax, shortMax) must be below the number of "
                         "hereditary_rank_text entries");
    // A range with equal ends is valid. The demotion keys were confirmed by the table above,
    // whereas otherwiseMin and otherwiseMax are read with at() and throw when absent.
    if (readInt(onSuccess.at("otherwiseMin")) > readInt(onSuccess.at("otherwiseMax")) ||
        readInt(d["hereditary"]["demotionMin"]) > readInt(d["hereditary"]["demotionMax"]))
        return fail(err, "inheritance_rules.json ranges need min <= max");
    return true;
}

// Checks for six sections, then looks closer at posConfigs, cost, auction and scale; scaleZero and
// posConfigsXiajiuliu only have to be present.
bool stepFuneralData(const GameRules& r, std::string& err) {
    const json& d = r.funeral_data;
    for (const char* k : {"posConfigs", "cost", "auction", "scale", "scaleZero", "posConfigsXiajiuliu"}) {
        if (!has(d, k))
            return fail(err, "funeral_data.json must contain posConfigs/posConfigsXiajiuliu/cost/auction/scale/scaleZero");
    }
    // The count is exact, so adding or removing a position configuration means changing this
    // number as well.
    if (!d["posConfigs"].is_array() || d["posConfigs"].size() != 19)
        return fail(err, "funeral_data.json posConfigs must have 19 entries");
    const json& cost = d["cost"];
    for (const char* k : {"ratioBase", "ratioSpan", "ratingBase", "ratingScale"}) {
        if (!has(cost, k) || !cost[k].is_number())
            return fail(err, std::string("funeral_data.json cost.") + k + " must be a number");
    }
    // The list has to name at least one route, but the names are not compared with routes.json
    // here.
    if (!has(cost, "noCourtRoutes") || !nonEmptyArray(cost["noCourtRoutes"]))
        return fail(err, "funeral_data.json cost.noCourtRoutes must be a non-empty array");
    const json& auction = d["auction"];
    if (!has(auction, "valueRatioBase") || !auction["valueRatioBase"].is_number() ||
        !has(auction, "valueRatioSpan") || !auction["valueRatioSpan"].is_number())
        return fail(err, "funeral_data.json auction needs numeric valueRatioBase/valueRatioSpan");
    if (!nonEmptyArray(d["scale"])) return fail(err, "funeral_data.json scale must be a non-empty array");
    // This nested value is read with at(), so a missing family or posDivisor throws, while zero or
    // less gives the message.
    if (!(cost.at("family").at("posDivisor").get<double>() > 0.0))
        return fail(err, "funeral_data.json cost.family.posDivisor must be > 0");
    return true;
}

// Confirms the sections, then the evaluation rules, the tenure divisors and the text templates.
bool stepGenealogyData(const GameRules& r, std::string& err) {
    const json& d = r.genealogy_data;
    for (const char* k : {"lifespan", "posthumous", "wealth", "items", "tenure", "evaluation", "description"}) {
        if (!has(d, k))
            return fail(err,
                        "genealogy_data.json must contain lifespan/posthumous/wealth/items/tenure/evaluation/description");
    }
    const json& evaluation = d["evaluation"];
    // The exact size does double duty: it fixes the number of rules, and it guarantees a last
    // element for the back() call below, which is undefined on an empty array.
    if (!has(evaluation, "rules") || !evaluation["rules"].is_array() || evaluation["rules"].size() != 36)
        return fail(err, "genealogy_data.json evaluation.rules must have 36 entries");
    if (!has(evaluation, "unreachableLabels") || !evaluation["unreachableLabels"].is_array())
        return fail(err, "genealogy_data.json evaluation.unreachableLabels must be an array");
    // A last rule that is not an object (or a non-boolean fallback) raises the
    // library's type error, reported as the message.
    if (!evaluation["rules"].back().value("fallback", false))
        return fail(err, "genealogy_data.json evaluation.rules must end with the fallback rule");
    const json& tenure = d["tenure"];
    // Both divisors share one message, so it does not tell which of them was zero or negative.
    if (!(tenure.at("earlyDivisor").get<double>() > 0.0) || !(tenure.at("lateDivisor").get<double>() > 0.0))
        return fail(err, "genealogy_data.json tenure divisors must be > 0");
    const json& desc = d["description"];
    // These keys need only be present. The templates object among them is examined in the next
    // loop, which depends on this one having found it.
    for (const char* k : {"templates", "positionWording", "specialPositions", "civilKeywords", "titleStripPattern",
                          "positionStripPattern"}) {
        if (!has(desc, k)) return fail(err, std::string("genealogy_data.json description.") + k + " missing");
    }
    const json& templates = desc["templates"];
    // Each template must be a string but may be empty. A template that is present with another
    // type is also reported as missing.
    for (const char* k : {"female", "male", "zi", "hao", "servedEmperors", "positions", "positionSep", "victory",
                          "main", "age", "posthumous", "wealth", "treasure", "living", "tail"}) {
        if (!has(templates, k) || !templates[k].is_string())
            return fail(err, std::string("genealogy_data.json templates.") + k + " missing");
    }
    return true;
}

namespace {

// Checks the death section for stepDeathRules: the base reasons, then the reasons for each route,
// then the remaining settings and the description texts.
bool checkDeathPart(const json& death, std::string& err) {
    if (!has(death, "baseReasons") || !has(death["baseReasons"], "young") || !has(death["baseReasons"], "old"))
        return fail(err, "death_rules.json death.baseReasons must contain young/old");
    // The two lists have different fixed lengths, so adding or removing a reason in either one
    // must go together with a change here.
    if (death["baseReasons"]["young"].size() != 8 || death["baseReasons"]["old"].size() != 7)
        return fail(err, "death_rules.json baseReasons must be 8 young / 7 old");
    if (!has(death, "routeReasons") || !death["routeReasons"].is_object())
        return fail(err, "death_rules.json death.routeReasons must be an object");
    // An empty routeReasons object passes; a route that is listed must have at least one part.
    for (const auto& [route, reason] : death["routeReasons"].items()) {
        if (!has(reason, "parts") || !nonEmptyArray(reason["parts"]))
            return fail(err, "death_rules.json routeReasons." + route + ".parts missing");
        for (const json& part : reason["parts"]) {
            // A part needs text or options. Despite the wording of the message, a when key is not
            // tested here, so options alone are enough.
            if (!has(part, "text") && !has(part, "options"))
                return fail(err, "death_rules.json routeReasons." + route + " part must be {text} or {options,when}");
        }
    }
    for (const char* k : {"ageVariation", "suddenDeath", "ageFactor", "position", "childbirthOverride", "description"}) {
        if (!has(death, k)) return fail(err, std::string("death_rules.json death.") + k + " missing");
    }
    const json& desc = death["description"];
    for (const char* k : {"workText", "normalOld", "normalYoung", "grantedPrefix", "grantedTarget", "granted",
                          "suffixes"}) {
        if (!has(desc, k)) return fail(err, std::string("death_rules.json description.") + k + " missing");
    }
    // Exactly two suffixes are required, so neither index 0 nor index 1 can be out of range for a
    // reader.
    if (!desc["suffixes"].is_array() || desc["suffixes"].size() != 2)
        return fail(err, "death_rules.json description.suffixes must have 2 entries");
    return true;
}

// Checks the posthumous section against the separate titles document: names in the rules that
// stand for tables or categories are looked up in titles.
bool checkPosthumousPart(const json& post, const json& titles, std::string& err) {
    for (const char* k : {"minPos", "guoshi", "singleChar", "modifier"}) {
        if (!has(post, k)) return fail(err, std::string("death_rules.json posthumous.") + k + " missing");
    }
    // The value is fixed, not just bounded: 14 and 16 fail as well as a missing rule would.
    if (readInt(post["minPos"]) != 15) return fail(err, "death_rules.json posthumous.minPos must be 15");
    const json& guoshi = post["guoshi"];
    if (!has(guoshi, "categoryOrder") || !guoshi["categoryOrder"].is_array())
        return fail(err, "death_rules.json posthumous.guoshi.categoryOrder missing");
    if (!has(titles, "guoshiTitles") || !titles["guoshiTitles"].is_object())
        return fail(err, "posthumous_titles.json guoshiTitles missing");
    const json& order = guoshi["categoryOrder"];
    const json& categories = titles["guoshiTitles"];
    // With the loop below, equal sizes mean that an order without repeats names each category
    // exactly once. Adding a category to the titles document alone fails here, say 4 names against
    // 5 categories.
    if (order.size() != categories.size())
        return fail(err, "death_rules.json guoshi.categoryOrder size != posthumous_titles keys");
    for (const json& c : order) {
        if (!c.is_string() || !categories.contains(c.get<std::string>()))
            return fail(err, "death_rules.json guoshi.categoryOrder names a missing category");
    }
    if (!has(guoshi, "branches") || !nonEmptyArray(guoshi["branches"]))
        return fail(err, "death_rules.json posthumous.guoshi.branches missing");
    const json& single = post["singleChar"];
    for (const char* k : {"chance", "trait", "femaleRoute", "tables"}) {
        if (!has(single, k)) return fail(err, std::string("death_rules.json singleChar.") + k + " missing");
    }
    for (const char* g : {"female", "male"}) {
        // The rules hold the name of a table, not the table itself. Either at() throws if its key
        // is absent, and get throws if the value is not a string.
        const std::string table = single["tables"].at(g).get<std::string>();
        if (!titles.contains(table) || !titles[table].is_array())
            return fail(err, std::string("death_rules.json singleChar.tables.") + g + " names a missing table");
    }
    const json& modifier = post["modifier"];
    for (const char* k : {"femaleRoute", "tables", "negativeTrait", "negativeTable", "fallbackNegative", "fallback",
                          "prefixTrait"}) {
        // Presence only; negativeTable is then followed into titles below, while the names under
        // tables are not.
        if (!has(modifier, k)) return fail(err, std::string("death_rules.json modifier.") + k + " missing");
    }
    if (!titles.contains(modifier["negativeTable"].get<std::string>()))
        return fail(err, "death_rules.json modifier.negativeTable names a missing table");
    return true;
}

}  // namespace

// Splits the document between two helpers and hands the second one the titles document it has to
// be compared with.
bool stepDeathRules(const GameRules& r, std::string& err) {
    const json& d = r.death_rules;
    if (!has(d, "death") || !has(d, "posthumous")) return fail(err, "death_rules.json must contain death/posthumous");
    // The && keeps the order: the posthumous part is checked only after the death part has passed,
    // so err holds the message of the first part that failed.
    return checkDeathPart(d["death"], err) && checkPosthumousPart(d["posthumous"], r.posthumous_titles, err);
}

}  // namespace validate
}  // namespace core

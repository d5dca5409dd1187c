// Field checks of the family and lifecycle documents: names, lifespan,
// funerals, genealogy records, death, posthumous titles and succession.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/validate_rules.h"

namespace core::validate {

namespace {

using Kind = DataFault::Kind;

// `lo` <= `hi` (see ordered) for the object reached by a path of member names.
bool orderedAt(JsonFields& f, const json& doc, std::initializer_list<const char*> path, const char* lo,
               const char* hi) {
    // node follows the path downwards while f's scopes collect the same names, so a fault found at
    // the end is reported with its full path and not with the bare member name. An empty path
    // compares the two members on doc itself.
    const json* node = &doc;
    // One Scope is opened per path name, a number known only at run time, so they live on the heap
    // in a vector. They have to outlast the call to ordered below; a Scope local to the loop body
    // would end before the comparison and its fault would lose the path.
    std::vector<std::unique_ptr<JsonFields::Scope>> scopes;
    for (const char* name : path) {
        // A path that breaks off is no fault here, because the presence of members is settled by
        // the checkFields tables. The answer is then the state of f so far, which means an earlier
        // fault still gives false.
        if (!node->is_object() || !node->contains(name)) return f.ok();
        // The contains test above must come first: on a const json, operator[] with an absent key
        // is undefined behaviour and does not create the member.
        node = &(*node)[name];
        scopes.push_back(std::make_unique<JsonFields::Scope>(f, name));
    }
    return ordered(f, *node, lo, hi);
}

}  // namespace

// The whole check is a table of paths, so the result is that of checkFields and no member is
// compared with another. In the paths a dot enters an object, [] stands for the elements of an
// array and * for the members of an object. A new field of the rules needs a row here.
bool fieldsAttributeRules(const GameRules& r, JsonFields& f) {
    // The least value of 0.01 for haoTiming.positionDivisor keeps zero and negative divisors out,
    // and scores.scale likewise starts at 1. Chances are bounded by kProb, while caiPercentMin is
    // held on a scale of 0 to 100.
    return checkFields(f, r.attribute_rules, {
        Obj(""),
        Obj("scores"),
        Int("scores.scale", 1, 1000),
        Obj("mainTrait"),
        Text("mainTrait.fallback", kName, 1),
        Int("mainTrait.threshold", 0, 1000),
        Arr("mainTrait.priority"),
        Obj("mainTrait.priority[]"),
        Text("mainTrait.priority[].attr", kName),
        Text("mainTrait.priority[].trait", kName, 1),
        Obj("haoTiming"),
        Int("haoTiming.minAgeDefault", 0, kAge),
        Arr("haoTiming.lowAgeRoutes"),
        Text("haoTiming.lowAgeRoutes[]"),
        Int("haoTiming.minAgeLow", 0, kAge),
        Arr("haoTiming.skipRoutes"),
        Text("haoTiming.skipRoutes[]"),
        Obj("haoTiming.chanceByGender"),
        Num("haoTiming.chanceByGender.男", 0, kProb),
        Num("haoTiming.chanceByGender.女", 0, kProb),
        Num("haoTiming.caiPercentMin", 0, 100),
        Int("haoTiming.remainingLifespanMinExclusive", 0, kAge),
        Arr("haoTiming.positionRoutes"),
        Text("haoTiming.positionRoutes[]"),
        Num("haoTiming.positionDivisor", 0.01, kRungs),
        Int("haoTiming.guoshiPosMin", 0, kTopPos),
        Int("haoTiming.optionCount", 1, kCount),
    });
}

// Works in two passes: the table settles shapes and single ranges, then the code below checks what
// a table row cannot express, namely that the indexes fit the lists of rank characters and that
// rankMin does not exceed rankMax.
bool fieldsCourtesyNameRules(const GameRules& r, JsonFields& f) {
    const json& d = r.courtesy_name_rules;
    // The result is not used directly; f keeps the fault and f.ok() is asked afterwards. Both
    // rankChars arrays need at least one list, and the index check further down relies on that
    // when it computes the highest index allowed.
    checkFields(f, d, {
        Obj(""),
        Obj("schedule"),
        Arr("schedule.skipRoutes"),
        Text("schedule.skipRoutes[]"),
        Int("schedule.maleAge", 0, kAge),
        Int("schedule.femaleAge", 0, kAge),
        Obj("chance"),
        Num("chance.rank", 0, kProb),
        Num("chance.nameRelated", 0, kProb),
        Obj("rankChars"),
        Arr("rankChars.男", 1, 100),
        Arr("rankChars.男[]", 1),
        Text("rankChars.男[][]", kName, 1),
        Arr("rankChars.女", 1, 100),
        Arr("rankChars.女[]", 1),
        Text("rankChars.女[][]", kName, 1),
        Arr("rankIndex"),
        Obj("rankIndex[]"),
        OptInt("rankIndex[].rank", 0, 1000),
        OptInt("rankIndex[].rankMin", 0, 1000),
        OptInt("rankIndex[].rankMax", 0, 1000),
        Int("rankIndex[].index", 0, 99),
        Int("rankIndexFallback", 0, 99),
        Obj("prefixes"),
        Arr("prefixes.男", 1),
        Text("prefixes.男[]", kName, 1),
        Arr("prefixes.女", 1),
        Text("prefixes.女[]", kName, 1),
        Obj("suffixes"),
        Arr("suffixes.男", 1),
        Text("suffixes.男[]", kName, 1),
        Arr("suffixes.女", 1),
        Text("suffixes.女[]", kName, 1),
        Obj("nameRelated"),
        Obj("nameRelated.男"),
        Text("nameRelated.男.*", kName, 1),
        Obj("nameRelated.女"),
        Text("nameRelated.女.*", kName, 1),
    });
    // Everything below indexes d without testing for presence or type, so it may run only once the
    // table has passed.
    if (!f.ok()) return false;
    // The rank index picks a list of rank characters of either gender.
    const std::size_t lists = std::min(d["rankChars"]["男"].size(), d["rankChars"]["女"].size());
    // The smaller of the two list counts is the limit, because one index has to work for both
    // genders. With 6 lists for 男 and 5 for 女, lists is 5: index 4 passes, and index 5 fails with
    // the detail "5 [0, 4]". The subtraction lists - 1 cannot wrap, since the table demanded at
    // least one list on each side.
    auto within = [&](const json& v, const std::string& name) {
        if (static_cast<std::size_t>(jsonToInt(v)) < lists) return true;
        return f.fail(Kind::kOutOfRange, name, std::to_string(jsonToInt(v)) + " [0, " + std::to_string(lists - 1) + "]");
    };
    // Checked before the rankIndex scope is opened, because rankIndexFallback is a member of the
    // root and its fault should not be placed under rankIndex.
    if (!within(d["rankIndexFallback"], "rankIndexFallback")) return false;
    JsonFields::Scope s(f, "rankIndex");
    // The table has already bounded index to 0..99, but the real limit depends on the data, so
    // each row is tested again against lists. The scope for the row ends with each turn of the
    // loop, which keeps the element numbers from piling up in the path.
    for (std::size_t i = 0; i < d["rankIndex"].size(); ++i) {
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        // The index is tested first, and a row that fails there is not compared further. rankMin
        // and rankMax are optional in the table; a row may name a single rank instead.
        if (!within(d["rankIndex"][i]["index"], "index") || !ordered(f, d["rankIndex"][i], "rankMin", "rankMax"))
            return false;
    }
    return true;
}

// The document is two levels deep: the root's members are objects, and their members are texts of
// at least one character. Neither level has fixed names, so new keys need no change here.
bool fieldsCourtesySupplement(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.courtesy_name_supplement, {
        Obj(""),
        Obj("*"),
        Text("*.*", kName, 1),
    });
}

// After the table there is one rule that ties a field to its use: the compound weight, which the
// table leaves optional, is demanded at the end. The strategies share a pattern of named tables
// whose members are lists of words, hence the many rows with .* and .*[].
bool fieldsHaoNameRules(const GameRules& r, JsonFields& f) {
    const json& d = r.hao_name_rules;
    // For the underworld's positionModifiers, high, mid and low are listed by name beside the *
    // row. The named rows make those three bands compulsory, while the * rows extend the check to
    // the words of whichever bands are there. Removing the named rows would let a band go missing
    // unnoticed.
    checkFields(f, d, {
        Obj(""),
        Text("defaultStrategy", kName),
        Obj("routeStrategy"),
        Text("routeStrategy.*", kName),
        Obj("positionBand"),
        Num("positionBand.high", 0, kProb),
        Num("positionBand.mid", 0, kProb),
        Obj("strategies"),
        Obj("strategies.religious.titleTypeByGender"),
        Text("strategies.religious.titleTypeByGender.*", kName),
        Obj("strategies.religious.titles"),
        Arr("strategies.religious.titles.*"),
        Text("strategies.religious.titles.*[]", kName),
        Obj("strategies.religious.length"),
        Num("strategies.religious.length.longChance", 0, kProb),
        Int("strategies.religious.length.short", 1, 20),
        Int("strategies.religious.length.long", 1, 20),
        Int("strategies.religious.length.maxTotal", 1, 20),
        Obj("strategies.underworld.typeOrder"),
        Arr("strategies.underworld.typeOrder.*"),
        Text("strategies.underworld.typeOrder.*[]", kName),
        Obj("strategies.underworld.tables"),
        Obj("strategies.underworld.tables.*"),
        Arr("strategies.underworld.tables.*.*"),
        Text("strategies.underworld.tables.*.*[]", kName),
        OptObj("strategies.underworld.typeFallback"),
        Text("strategies.underworld.typeFallback.*", kName),
        Obj("strategies.underworld.modifier"),
        Num("strategies.underworld.modifier.chance", 0, kProb),
        Num("strategies.underworld.modifier.maxTitleLengthBefore", 0, 20),
        Num("strategies.underworld.modifier.sideChance", 0, kProb),
        // The underworld's modifiers by band, read for each band a position falls in.
        Obj("strategies.underworld.positionModifiers"),
        Arr("strategies.underworld.positionModifiers.high"),
        Arr("strategies.underworld.positionModifiers.mid"),
        Arr("strategies.underworld.positionModifiers.low"),
        Arr("strategies.underworld.positionModifiers.*"),
        Text("strategies.underworld.positionModifiers.*[]", kName),
        Obj("strategies.lulin.nicknames"),
        Arr("strategies.lulin.nicknames.*"),
        Text("strategies.lulin.nicknames.*[]", kName),
        Int("strategies.lulin.nicknameMaxLength", 1, 20),
        Obj("strategies.lulin.modifier"),
        Num("strategies.lulin.modifier.chance", 0, kProb),
        Obj("strategies.lulin.modifier.weights"),
        Num("strategies.lulin.modifier.weights.base", 0, kFactor),
        Num("strategies.lulin.modifier.weights.prefix", 0, kFactor),
        Num("strategies.lulin.modifier.weights.suffix", 0, kFactor),
        OptNum("strategies.lulin.modifier.weights.compound", 0, kFactor),
        Obj("strategies.lulin.modifier.compoundGate"),
        Text("strategies.lulin.modifier.compoundGate.onlyBand", kName),
        Num("strategies.lulin.modifier.compoundGate.chance", 0, kProb),
        Int("strategies.lulin.modifier.maxTotal", 1, 20),
        Int("strategies.lulin.modifier.maxAttempts", 1, kMaxGenerateAttempts),
        Num("strategies.lulin.modifier.compoundReplaceChance", 0, kProb),
        Num("strategies.lulin.modifier.sideChance", 0, kProb),
        Int("strategies.lulin.modifier.trimTo", 1, 20),
        Obj("strategies.lulin.positionModifiers"),
        Arr("strategies.lulin.positionModifiers.*"),
        Text("strategies.lulin.positionModifiers.*[]", kName),
        Obj("strategies.standard.prefixes"),
        Arr("strategies.standard.prefixes.*"),
        Text("strategies.standard.prefixes.*[]", kName),
        Obj("strategies.standard.middleChars"),
        Arr("strategies.standard.middleChars.*"),
        Text("strategies.standard.middleChars.*[]", kName),
        Obj("strategies.standard.suffixes"),
        Arr("strategies.standard.suffixes.*"),
        Text("strategies.standard.suffixes.*[]", kName),
        Obj("strategies.standard.official"),
        Num("strategies.standard.official.chance", 0, kProb),
        Arr("strategies.standard.official.stripChars"),
        Text("strategies.standard.official.stripChars[]", kName),
    });
    // The lookup of weights below walks four levels without testing any of them, which is allowed
    // only after the table has found them all to be objects.
    if (!f.ok()) return false;
    // A weighted draw of the lulin modifier ends only when the compound
    // option, when offered, has its weight.
    const json& weights = d["strategies"]["lulin"]["modifier"]["weights"];
    // The table row for compound is an OptNum, so it checks the range of a value that is there and
    // says nothing when it is absent. This test supplies the missing half, and a weight of 0
    // satisfies it because only presence is asked.
    if (!weights.contains("compound")) {
        // The scope is given the dotted path in one piece, so the fault names the weights object
        // and not just the word compound.
        JsonFields::Scope s(f, "strategies.lulin.modifier.weights");
        return f.fail(Kind::kMissing, "compound");
    }
    return true;
}

namespace {

// [threshold, years] rows: a draw below the threshold costs the years.
bool healthRows(JsonFields& f, const json& v, std::string_view name) {
    // At least one row is required and at most 100. A wrong type or size ends the check here,
    // before the elements are indexed.
    if (!f.arrayValue(v, name, 1, 100)) return false;
    JsonFields::Scope s(f, std::string(name));
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        // A row has exactly two elements, as the least and the most are both 2. [0.1, 3] has the
        // right shape, whereas [0.1] or [0.1, 3, 5] fails before its elements are read.
        if (!f.arrayValue(v[i], at, 2, 2)) return false;
        JsonFields::Scope row(f, at);
        // t and years only receive the values that the checkers read; nothing is done with them
        // afterwards. The threshold may be fractional, the years must be a whole number. That the
        // thresholds rise from row to row is not tested, so the order of rows is the data's own
        // affair.
        double t = 0;
        int years = 0;
        if (!f.numberValue(v[i][0], "[0]", 0, kProb, t) || !f.integerValue(v[i][1], "[1]", 0, kAge, years))
            return false;
    }
    return true;
}

}  // namespace

// The checks run from broad to narrow: the table, then the least and most pairs at fixed paths,
// then the cost rows of the positive events, and last the fields an event needs because of its own
// type. Each stage trusts the shapes that the earlier ones have established.
bool fieldsLifespanRules(const GameRules& r, JsonFields& f) {
    const json& d = r.lifespan_rules;
    // The rows for paid and broke go through healthRows, since their elements are pairs of
    // different types that a Text or Num row cannot describe. Members of delta and probMod are
    // mostly optional or unlisted here, because which of them are needed depends on the type, and
    // the event loop below decides that.
    checkFields(f, d, {
        Obj(""),
        Obj("generation"),
        Text("generation.specialRoute", kName),
        Int("generation.specialLifespan", 1, kAge),
        Int("generation.specialCap", 1, kAge),
        Int("generation.firstGenerationCap", 1, kAge),
        Int("generation.capBase", 1, kAge),
        Int("generation.capSpan", 1, kAge),
        Int("generation.lifespanBase", 1, kAge),
        Int("generation.lifespanSpan", 1, kAge),
        Obj("trigger"),
        Obj("trigger.ageFactor"),
        Num("trigger.ageFactor.ageDiv", 0.01, 1000),
        Num("trigger.ageFactor.max", 0, kFactor),
        Num("trigger.ageFactor.min", 0, kFactor),
        Num("trigger.maxTotalProb", 0, kProb),
        Obj("trigger.cooldown"),
        Int("trigger.cooldown.min", 0, kAge),
        Int("trigger.cooldown.max", 0, kAge),
        OptObj("weaponSave"),
        Text("weaponSave.category", kName),
        Obj("costs"),
        Arr("costs.positiveEvents"),
        Text("costs.positiveEvents[]", kName),
        Arr("costs.negativeEvents"),
        Text("costs.negativeEvents[]", kName),
        Obj("costs.table"),
        Obj("costs.table.*"),
        Num("costs.table.*.base", 0, kMoney),
        Num("costs.table.*.perYear", 0, kMoney),
        Obj("costs.positionFactor"),
        Num("costs.positionFactor.offset", -kRungs, kRungs),
        Num("costs.positionFactor.div", 0.01, 1000),
        Num("costs.positionFactor.min", 0, kFactor),
        Obj("costs.treatment"),
        Num("costs.treatment.perDamageMin", 0, kMoney),
        Num("costs.treatment.perDamageMax", 0, kMoney),
        Obj("rival"),
        Text("rival.route", kName),
        Obj("rival.branches"),
        Obj("rival.branches.*"),
        Text("rival.branches.*.action", kName),
        Int("rival.minHalveDamage", 0, kAge),
        OptText("rival.armorCategory", kName),
        OptText("rival.weaponCategory", kName),
        Obj("healthProfiles"),
        Obj("healthProfiles.*"),
        Custom("healthProfiles.*.paid", healthRows),
        Custom("healthProfiles.*.broke", healthRows),
        Obj("treatmentOutcome"),
        Num("treatmentOutcome.paySuccessRate", 0, kProb),
        Num("treatmentOutcome.payReductionBase", 0, kProb),
        Num("treatmentOutcome.payReductionSpan", 0, kProb),
        Num("treatmentOutcome.spiceCurePerItem", 0, kProb),
        Num("treatmentOutcome.spiceCureCap", 0, kProb),
        Obj("events[]"),
        Text("events[].name", kName),
        Num("events[].prob", 0, kProb),
        OptText("events[].season", kName),
        OptObj("events[].cond"),
        OptArr("events[].cond.routes"),
        Text("events[].cond.routes[]"),
        OptInt("events[].cond.posMin", 0, kTopPos),
        OptInt("events[].cond.posMax", 0, kTopPos),
        OptInt("events[].cond.ageMin", 0, kAge),
        OptInt("events[].cond.ageMax", 0, kAge),
        Obj("events[].delta"),
        OptText("events[].delta.type", kName),
        OptInt("events[].delta.min", 0, kAge),
        OptInt("events[].delta.max", 0, kAge),
        OptObj("events[].gift"),
        OptBool("events[].gift.femaleOnly"),
        Int("events[].gift.countMin", 0, kCount),
        Int("events[].gift.countMax", 0, kCount),
        Arr("events[].gift.categories"),
        Text("events[].gift.categories[]", kName),
        OptBool("events[].weaponSave"),
        OptBool("events[].rival"),
        OptObj("events[].probMod"),
        OptText("events[].probMod.type", kName),
    });
    // The following code reads nested members directly and would meet undefined behaviour on an
    // absent one, so a fault in the table ends the check here.
    if (!f.ok()) return false;
    // The results of the three calls are dropped on purpose of brevity: f remembers a fault, and
    // the single f.ok() after them catches whichever pair was out of order.
    orderedAt(f, d, {"trigger", "ageFactor"}, "min", "max");
    orderedAt(f, d, {"trigger", "cooldown"}, "min", "max");
    orderedAt(f, d, {"costs", "treatment"}, "perDamageMin", "perDamageMax");
    if (!f.ok()) return false;
    // A positive event costs what its row of the cost table says.
    for (const json& name : d["costs"]["positiveEvents"]) {
        // The name is known to be a string from the table row costs.positiveEvents[], so get
        // cannot throw here. Negative events are not looked up in the cost table by this check.
        if (d["costs"]["table"].contains(name.get<std::string>())) continue;
        JsonFields::Scope s(f, "costs.table");
        // The detail is cut to 40 bytes, so a very long name in the data cannot blow up the fault
        // message.
        return f.fail(Kind::kMissing, name.get<std::string>().substr(0, 40));
    }
    JsonFields::Scope s(f, "events");
    // Two scopes are open inside the loop, events and the element number, so a fault in the fourth
    // event is reported under events and [3]. The blocks below add delta, gift or probMod for as
    // long as they need it.
    for (std::size_t i = 0; i < d["events"].size(); ++i) {
        const json& ev = d["events"][i];
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        // An event without a delta type yields the empty string, which matches none of the types
        // below, so it needs no min or max.
        const std::string type = ev["delta"].value("type", std::string());
        // These three types need a range, so min and max become compulsory here although the table
        // lists them as optional. A delta {"type": "sub", "min": 2, "max": 5} passes, one without
        // max fails, and one with min 5 and max 2 fails in ordered. Another type is let through
        // without a range.
        if (type == "add" || type == "sub" || type == "subFloor") {
            // v is a place for the checked number to go; both calls write to it and it is not
            // read.
            int v = 0;
            JsonFields::Scope delta(f, "delta");
            if (!f.integer(ev["delta"], "min", 0, kAge, v) || !f.integer(ev["delta"], "max", 0, kAge, v) ||
                !ordered(f, ev["delta"], "min", "max"))
                return false;
        }
        // A gift is optional, but once there the table has already required both counts, so only
        // their order is left to check.
        if (ev.contains("gift")) {
            JsonFields::Scope gift(f, "gift");
            if (!ordered(f, ev["gift"], "countMin", "countMax")) return false;
        }
        // The top level weaponSave section is optional as long as no event sets its own weaponSave
        // flag. value gives false when the event has no such member, so unflagged events skip the
        // test.
        if (ev.value("weaponSave", false) && !d.contains("weaponSave")) return f.fail(Kind::kMissing, "weaponSave");
        // An empty probMod object is accepted and means nothing further is checked. For a filled
        // one the type selects which other members have to be present.
        if (ev.contains("probMod") && !ev["probMod"].empty()) {
            JsonFields::Scope mod(f, "probMod");
            const json& m = ev["probMod"];
            const std::string kind = m.value("type", std::string());
            double x = 0;
            std::string word;
            // The three numbers are tested in order and the first that fails stops the chain.
            // ageDiv starts at 0.01, which refuses zero and negative divisors, and sign may be any
            // number from -1 to 1, not just the two ends.
            if (kind == "ageLinear" && !(f.number(m, "ageDiv", 0.01, 1000, x) && f.number(m, "sign", -1, 1, x) &&
                                         f.number(m, "base", -kFactor, kFactor, x)))
                return false;
            // This type needs an item category and two factors, mul and elseMul, both of them from
            // 0 up. A type that is neither ageLinear nor byItem passes here with no demands on its
            // members, so a new type needs its own test beside these two.
            if (kind == "byItem" && !(f.text(m, "category", static_cast<std::size_t>(kName), word) &&
                                      f.number(m, "mul", 0, kFactor, x) && f.number(m, "elseMul", 0, kFactor, x)))
                return false;
        }
    }
    return true;
}

// The table covers the fixed fields. Two places hold lists whose elements it cannot describe, the
// barren routes with two possible shapes and the courtesy bonuses with rows that may be skipped,
// and these are walked by hand afterwards.
bool fieldsInheritanceRules(const GameRules& r, JsonFields& f) {
    const json& d = r.inheritance_rules;
    // barrenRoutes, courtesyBonus.wealth and courtesyBonus.item are listed as arrays without a row
    // for their elements. favorPerCount may be negative, unlike the chances around it, and
    // perChildDiv starts at 1 so that zero is refused as a divisor.
    checkFields(f, d, {
        Obj(""),
        Obj("heirGender"),
        Num("heirGender.maleChanceOnSuccess", 0, kProb),
        Obj("hereditary"),
        OptArr("hereditary.barrenRoutes"),
        Num("hereditary.posFactor", 0, kFactor),
        OptArr("hereditary.tyrannyRoutes"),
        Text("hereditary.tyrannyRoutes[]"),
        Num("hereditary.tyrannyFactor", 0, kFactor),
        Num("hereditary.favorPerCount", -kProb, kProb),
        Num("hereditary.probCap", 0, kProb),
        Int("hereditary.demotionMin", 0, kTopPos),
        Int("hereditary.demotionMax", 0, kTopPos),
        Obj("rank"),
        Obj("rank.onSuccess"),
        Num("rank.onSuccess.keepChance", 0, kProb),
        Int("rank.onSuccess.otherwiseMin", 0, 1000),
        Int("rank.onSuccess.otherwiseMax", 0, 1000),
        Obj("rank.firstGeneration"),
        Num("rank.firstGeneration.halfChance", 0, kProb),
        Int("rank.firstGeneration.shortMax", 0, 1000),
        Obj("rank.fromPrevious"),
        Int("rank.fromPrevious.femaleAgeCap", 0, kAge),
        Int("rank.fromPrevious.maleAgeCap", 0, kAge),
        Int("rank.fromPrevious.femaleAgeBase", 0, kAge),
        Int("rank.fromPrevious.maleAgeBase", 0, kAge),
        Int("rank.fromPrevious.perChildDiv", 1, kAge),
        Num("rank.fromPrevious.halfChance", 0, kProb),
        Int("rank.fromPrevious.shortMax", 0, 1000),
        Obj("wealthRate"),
        Obj("wealthRate.female"),
        Num("wealthRate.female.base", 0, kFactor),
        Num("wealthRate.female.span", 0, kFactor),
        Obj("wealthRate.male"),
        Num("wealthRate.male.base", 0, kFactor),
        Num("wealthRate.male.span", 0, kFactor),
        Obj("courtesyBonus"),
        Arr("courtesyBonus.wealth"),
        Arr("courtesyBonus.item"),
        Obj("birthWealth"),
        Int("birthWealth.femaleAgeBase", 0, kAge),
        Int("birthWealth.maleAgeBase", 0, kAge),
        Obj("birthWealth.perYear"),
        Int("birthWealth.perYear.base", 0, kMoney),
        Num("birthWealth.perYear.span", 0, kMoney),
        Obj("itemMultiplier"),
        Num("itemMultiplier.female", 0, kFactor),
        Num("itemMultiplier.male", 0, kFactor),
    });
    // The loops below index hereditary and courtesyBonus without a test of their own and count on
    // the table for it.
    if (!f.ok()) return false;
    // Barren routes are route ids or {route, posMin, posMax}; courtesy bonuses
    // are {chars, add} rows.
    if (d["hereditary"].contains("barrenRoutes")) {
        JsonFields::Scope s(f, "hereditary.barrenRoutes");
        const json& list = d["hereditary"]["barrenRoutes"];
        // The element decides its own check: a string is taken as a route id and the loop moves
        // on, while anything else has to be an object. A number or an array in the list therefore
        // fails at objectValue.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            std::string word;
            int pos = 0;
            if (list[i].is_string()) {
                if (!f.textValue(list[i], at, static_cast<std::size_t>(kName), word)) return false;
                continue;
            }
            if (!f.objectValue(list[i], at, 0, 100)) return false;
            // Opened after objectValue, which was already given the element's position as its
            // name. From here on the members route, posMin and posMax are reported beneath that
            // position.
            JsonFields::Scope e(f, at);
            // The last argument false marks a member that may be absent, so an object can give a
            // route, a lower or an upper position, or leave some of them out. Those that are there
            // still have to keep their type and range.
            if (!f.text(list[i], "route", static_cast<std::size_t>(kName), word, false) ||
                !f.integer(list[i], "posMin", 0, kTopPos, pos, false) ||
                !f.integer(list[i], "posMax", 0, kTopPos, pos, false))
                return false;
        }
    }
    // Both lists have the same row format, so one loop serves them and the list's name goes into
    // the scope. A third kind of bonus would need a table row above as well as its name here.
    for (const char* kind : {"wealth", "item"}) {
        JsonFields::Scope s(f, std::string("courtesyBonus.") + kind);
        const json& list = d["courtesyBonus"][kind];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) continue;  // rows that are not objects are skipped
            JsonFields::Scope e(f, at);
            double add = 0;
            // add is optional and may be negative, down to -kFactor. The bounds are checked only
            // on rows that are objects, since the line above has passed over the others.
            if (!f.number(list[i], "add", -kFactor, kFactor, add, false)) return false;
            // chars is looked up only when present, so a row without it is accepted; when it is
            // there, textArray has to approve it.
            if (list[i].contains("chars") && !textArray(f, list[i]["chars"], "chars")) return false;
        }
    }
    return true;
}

bool fieldsHereditaryPositions(const GameRules& r, JsonFields& f) {
    // A title's weight in the chance that the heir inherits it.
    return checkFields(f, r.hereditary_positions, {
        Obj(""),
        Num("*", 0, kProb),
    });
}

bool fieldsHereditaryRankText(const GameRules& r, JsonFields& f) {
    // The words of the birth ranks: the drawn rank indexes them.
    return checkFields(f, r.hereditary_rank_text, {
        Arr("", 1, 1000),
        Text("[]", kName, 1),
    });
}

// Plain table check with no rules between fields. The four milkNames lists are named one by one so
// that none may be missing, and their words are then covered by the single row milkNames.*[].
bool fieldsNameData(const GameRules& r, JsonFields& f) {
    // tiangan is fixed at exactly 10 entries, and dizhi and shuxiang at exactly 12, because their
    // least and most are equal. An eleventh or thirteenth entry is a fault, just as a missing one
    // is. fangwei and bagua carry no such fixed length.
    return checkFields(f, r.name_data, {
        Obj(""),
        Obj("maleNames"),
        Arr("maleNames.*"),
        Text("maleNames.*[]", kName),
        Obj("femaleNames"),
        Arr("femaleNames.*"),
        Text("femaleNames.*[]", kName),
        Obj("neutralNames"),
        Arr("neutralNames.*"),
        Text("neutralNames.*[]", kName),
        Arr("birthPlaces"),
        Text("birthPlaces[]", kName),
        Obj("milkNames"),
        Arr("milkNames.男"),
        Arr("milkNames.女"),
        Arr("milkNames.男Common"),
        Arr("milkNames.女Common"),
        Text("milkNames.*[]", kName),
        Obj("femaleFoodNicknames"),
        Arr("femaleFoodNicknames.*"),
        Obj("maleFoodNicknames"),
        Arr("maleFoodNicknames.*"),
        Obj("femaleObjectNicknames"),
        Arr("femaleObjectNicknames.*"),
        Obj("maleObjectNicknames"),
        Arr("maleObjectNicknames.*"),
        Arr("tiangan", 10, 10),
        Text("tiangan[]", kName),
        Arr("dizhi", 12, 12),
        Text("dizhi[]", kName),
        Arr("shuxiang", 12, 12),
        Text("shuxiang[]", kName),
        Arr("fangwei"),
        Text("fangwei[]", kName),
        Arr("bagua"),
        Text("bagua[]", kName),
    });
}

// The root has to hold at least one member, so an empty object is refused. Each member is a list
// whose entries are texts of at least one character; the keys themselves are free.
bool fieldsSurnames(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.surnames, {
        Obj("", 1),
        Arr("*"),
        Text("*[]", kName, 1),
    });
}

namespace {

// Checks one list of bands, each of the form {min, max, options}. A band {"min": 2, "max": 5,
// "options": ["x"]} has its range in order, whereas min 5 with max 2 fails. Gaps and overlaps
// between bands are not looked at, and an empty list passes.
bool bandsOfScores(JsonFields& f, const json& v, std::string_view name) {
    if (!f.arrayValue(v, name, 0, 1000)) return false;
    JsonFields::Scope s(f, std::string(name));
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        if (!f.objectValue(v[i], at, 0, 100)) return false;
        JsonFields::Scope b(f, at);
        int x = 0;
        // Both bounds are compulsory whole numbers from -1000 to 1000, and ordered runs last
        // because it compares values that the two calls before it have found present and numeric.
        if (!f.integer(v[i], "min", -1000, 1000, x) || !f.integer(v[i], "max", -1000, 1000, x) ||
            !ordered(f, v[i], "min", "max"))
            return false;
        // Presence is tested separately because the next line indexes options on a const json,
        // which needs the key to exist.
        if (!v[i].contains("options")) return f.fail(Kind::kMissing, "options");
        if (!textArray(f, v[i]["options"], "options")) return false;
    }
    return true;
}

}  // namespace

// This check reads two documents: the titles it validates and the death rules, which say by name
// which members of the titles are used as tables. Renaming a table therefore means changing both
// documents together. The names are free, so the checkFields table can cover only guoshiTitles and
// categories.
bool fieldsPosthumousTitles(const GameRules& r, JsonFields& f) {
    const json& d = r.posthumous_titles;
    checkFields(f, d, {
        Obj(""),
        Obj("guoshiTitles"),
        Arr("guoshiTitles.*"),
        Text("guoshiTitles.*[]", kName),
        OptObj("categories"),
        Arr("categories.*"),
        Text("categories.*[]", kName),
    });
    // The named tables are examined only when the fixed part is sound, which also guarantees that
    // d is an object for the contains calls below.
    if (!f.ok()) return false;
    // The tables the death rules name: lists of words, or (the modifier
    // tables) score bands by trait.
    const json& post = r.death_rules.is_object() ? r.death_rules.value("posthumous", json::object()) : json::object();
    // Gives the name of a table, or the empty string when the holder is no object, lacks the key
    // or holds something other than a string there. Callers treat the empty string as no table
    // named, so badly formed death rules are not reported from here; fieldsDeathRules has rows for
    // the same members.
    auto tableName = [&](const json& holder, const char* key) -> std::string {
        return holder.is_object() && holder.contains(key) && holder[key].is_string() ? holder[key].get<std::string>()
                                                                                   : std::string();
    };
    // json::value throws when it is called on something that is not an object, hence the test
    // before each call. Whatever is missing or of another type turns into an empty object, and the
    // lookups that follow then simply find no name.
    const json single = post.is_object() ? post.value("singleChar", json::object()) : json::object();
    const json modifier = post.is_object() ? post.value("modifier", json::object()) : json::object();
    const json singleTables = single.is_object() ? single.value("tables", json::object()) : json::object();
    const json modifierTables = modifier.is_object() ? modifier.value("tables", json::object()) : json::object();
    // For the single characters a named table is examined only if the titles contain it as an
    // array; a name without such a table is passed over here. The modifier tables in the next loop
    // are treated more strictly.
    for (const std::string& name : {tableName(singleTables, "female"), tableName(singleTables, "male")}) {
        if (!name.empty() && d.contains(name) && d[name].is_array() && !textArray(f, d[name], name.substr(0, 40)))
            return false;
    }
    // A modifier table that is named has to exist and be an object from trait to a list of bands.
    // If the death rules name "a" for female and the titles have no "a", the fault is a missing
    // "a". The two names may be equal, in which case the table is merely checked twice.
    for (const std::string& name : {tableName(modifierTables, "female"), tableName(modifierTables, "common")}) {
        if (name.empty()) continue;
        if (!d.contains(name)) return f.fail(Kind::kMissing, name.substr(0, 40));
        if (!f.objectValue(d[name], name.substr(0, 40), 0, 1000)) return false;
        JsonFields::Scope s(f, name.substr(0, 40));
        // The trait is the member's key and serves as the name in the path, so a fault in a band
        // shows the table, the trait and the band's position.
        for (const auto& [trait, bands] : d[name].items())
            if (!bandsOfScores(f, bands, trait)) return false;
    }
    // The negative table is a single list of bands with no trait level, so it goes to
    // bandsOfScores directly. Its name comes from the modifier object itself and not from the
    // tables inside it, and a name that the titles do not contain is passed over.
    const std::string negative = tableName(modifier, "negativeTable");
    if (!negative.empty() && d.contains(negative) && !bandsOfScores(f, d[negative], negative.substr(0, 40)))
        return false;
    return true;
}

// Free keys with one long text as the value of each; the keys are not compared with the titles
// they explain.
bool fieldsPosthumousExplanations(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.posthumous_title_explanations, {
        Obj(""),
        Text("*", kLongText),
    });
}

bool fieldsDeathRules(const GameRules& r, JsonFields& f) {
    const json& d = r.death_rules;
    // The limits of ageVariation may be negative, so the variation can shorten as well as
    // lengthen. The members of a guoshi branch are optional in the table because a branch comes in
    // several forms, and demanding them here would refuse valid ones.
    checkFields(f, d, {
        Obj(""),
        Obj("death"),
        Obj("death.baseReasons"),
        Int("death.baseReasons.youngAgeMaxExclusive", 0, kAge),
        Text("death.baseReasons.young[]", kName),
        Text("death.baseReasons.old[]", kName),
        Obj("death.routeReasons"),
        Obj("death.routeReasons.*"),
        Obj("death.routeReasons.*.parts[]"),
        OptText("death.routeReasons.*.parts[].text", kName),
        OptBool("death.routeReasons.*.parts[].force"),
        OptArr("death.routeReasons.*.parts[].options"),
        Text("death.routeReasons.*.parts[].options[]", kName),
        OptObj("death.routeReasons.*.parts[].when"),
        OptInt("death.routeReasons.*.parts[].when.ageMaxExclusive", 0, kAge),
        OptText("death.routeReasons.*.parts[].when.lastEventNot", kName),
        OptInt("death.routeReasons.*.parts[].when.posEq", 0, kTopPos),
        OptInt("death.routeReasons.*.parts[].when.posMin", 0, kTopPos),
        OptInt("death.routeReasons.*.parts[].when.posMax", 0, kTopPos),
        Obj("death.ageVariation"),
        Int("death.ageVariation.min", -kAge, kAge),
        Int("death.ageVariation.max", -kAge, kAge),
        Obj("death.suddenDeath"),
        Num("death.suddenDeath.chance", 0, kProb),
        Obj("death.ageFactor"),
        Num("death.ageFactor.earlyMaxExclusive", 0, kFactor),
        Num("death.ageFactor.lateAbove", 0, kFactor),
        Arr("death.ageFactor.earlyReasons"),
        Text("death.ageFactor.earlyReasons[]", kName),
        Arr("death.ageFactor.lateReasons"),
        Text("death.ageFactor.lateReasons[]", kName),
        Obj("death.position"),
        Int("death.position.highMin", 0, kTopPos),
        Int("death.position.lowMax", 0, kTopPos),
        Arr("death.position.highReasons"),
        Text("death.position.highReasons[]", kName),
        Arr("death.position.lowReasons"),
        Text("death.position.lowReasons[]", kName),
        Obj("death.childbirthOverride"),
        Arr("death.childbirthOverride.reasons"),
        Text("death.childbirthOverride.reasons[]", kName),
        Int("death.childbirthOverride.ageMin", 0, kAge),
        Int("death.childbirthOverride.ageMax", 0, kAge),
        Obj("death.description"),
        Text("death.description.grantedCheck", kName),
        Text("death.description.workText", kLongText),
        OptObj("death.description.workTextByRoute"),
        Text("death.description.workTextByRoute.*", kLongText),
        Text("death.description.normalOld", kLongText),
        Text("death.description.normalYoung", kLongText),
        Int("death.description.oldAgeMin", 0, kAge),
        Text("death.description.grantedPrefix", kLongText),
        Text("death.description.grantedTarget", kLongText),
        Text("death.description.granted", kLongText),
        Obj("death.description.suffixes[]"),
        Text("death.description.suffixes[].reasonContains", kName),
        Text("death.description.suffixes[].p0", kName),
        Text("death.description.suffixes[].text", kLongText),
        Obj("posthumous"),
        Int("posthumous.minPos", 0, kTopPos),
        Obj("posthumous.guoshi"),
        Text("posthumous.guoshi.routeKey", kName),
        Num("posthumous.guoshi.preferredChance", 0, kProb),
        Text("posthumous.guoshi.categoryOrder[]", kName),
        Obj("posthumous.guoshi.branches[]"),
        OptText("posthumous.guoshi.branches[].scoreField", kName),
        OptInt("posthumous.guoshi.branches[].minScore", -1000, 1000),
        OptInt("posthumous.guoshi.branches[].maxScore", -1000, 1000),
        OptText("posthumous.guoshi.branches[].primary", kName),
        OptText("posthumous.guoshi.branches[].secondary", kName),
        OptInt("posthumous.guoshi.branches[].totalAbove", -kMoney, kMoney),
        OptArr("posthumous.guoshi.branches[].choices"),
        Text("posthumous.guoshi.branches[].choices[]", kName),
        OptBool("posthumous.guoshi.branches[].categoryOrder"),
        Obj("posthumous.singleChar"),
        Num("posthumous.singleChar.chance", 0, kProb),
        Text("posthumous.singleChar.trait", kName),
        Text("posthumous.singleChar.femaleRoute", kName),
        Obj("posthumous.singleChar.tables"),
        Text("posthumous.singleChar.tables.female", kName),
        Text("posthumous.singleChar.tables.male", kName),
        Obj("posthumous.modifier"),
        Text("posthumous.modifier.femaleRoute", kName),
        Obj("posthumous.modifier.tables"),
        Text("posthumous.modifier.tables.female", kName),
        Text("posthumous.modifier.tables.common", kName),
        Text("posthumous.modifier.negativeTrait", kName),
        Text("posthumous.modifier.negativeTable", kName),
        Text("posthumous.modifier.fallbackNegative", kName),
        Text("posthumous.modifier.fallback", kName),
        Text("posthumous.modifier.prefixTrait", kName),
    });
    if (!f.ok()) return false;
    // Both comparisons may run one after the other even if the first fails, as the f.ok() below
    // covers the two of them.
    orderedAt(f, d, {"death", "ageVariation"}, "min", "max");
    orderedAt(f, d, {"death", "childbirthOverride"}, "min", "max");
    if (!f.ok()) return false;
    // A guoshi branch by score names the categories it gives.
    JsonFields::Scope s(f, "posthumous.guoshi.branches");
    const json& branches = d["posthumous"]["guoshi"]["branches"];
    // Branches fall into three cases: one with scoreField, one with totalAbove and no scoreField,
    // and the rest, which need nothing more here. So {"scoreField": "caiScore", "minScore": 5}
    // fails for want of primary, while {"totalAbove": 0, "choices": ["x"]} passes.
    for (std::size_t i = 0; i < branches.size(); ++i) {
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        const json& b = branches[i];
        if (b.contains("scoreField")) {
            // A new score has to be added to this list and to the wording of the fault below,
            // which repeats the names.
            static const char* const kFields[] = {"deScore", "caiScore", "gongScore", "zangScore"};
            const std::string field = b["scoreField"].get<std::string>();
            // field is a std::string, so the search compares the characters of the names; with two
            // plain char pointers it would compare addresses.
            if (std::find(std::begin(kFields), std::end(kFields), field) == std::end(kFields))
                return f.fail(Kind::kInvalid, "scoreField", "deScore, caiScore, gongScore or zangScore");
            // secondary stays optional for a branch by score, as does either score limit.
            if (!b.contains("primary")) return f.fail(Kind::kMissing, "primary");
        } else if (b.contains("totalAbove") && !b.contains("choices")) {
            // Reached only when there is no scoreField, so a branch that has both scoreField and
            // totalAbove is judged by its score field alone and may leave out choices.
            return f.fail(Kind::kMissing, "choices");
        }
    }
    return true;
}

// The money ranges are not listed in the table, because the graded configurations and the separate
// one for the lower nine share them. A common lambda checks them after the table has settled that
// the configurations are objects.
bool fieldsFuneralData(const GameRules& r, JsonFields& f) {
    // The array of configurations has a fixed size of kTopLevel + 1, which gives the indexes 0 to
    // kTopLevel. A change of kTopLevel makes existing data fail until the array has been extended
    // or cut to match.
    const json& d = r.funeral_data;
    // One configuration per official grade, and the lower nine's own.
    checkFields(f, d, {
        Obj(""),
        Arr("posConfigs", kTopLevel + 1, kTopLevel + 1),
        Obj("posConfigs[]"),
        Obj("posConfigsXiajiuliu"),
        Obj("cost"),
        Num("cost.ratioBase", 0, kFactor),
        Num("cost.ratioSpan", 0, kFactor),
        Int("cost.rangeInclusivePlus", 0, 1),
        Num("cost.ratingBase", 0, kFactor),
        Num("cost.ratingScale", 0, kFactor),
        Num("cost.titleBonusBase", 0, kFactor),
        Num("cost.titleBonusSpan", 0, kFactor),
        OptBool("cost.requirePositiveWealth"),
        Text("cost.noCourtRoutes[]"),
        Obj("cost.favor"),
        OptBool("cost.favor.forwardedFromCaller"),
        Int("cost.favor.minCount", 0, kMoney),
        Num("cost.favor.probCap", 0, kProb),
        Num("cost.favor.probBase", 0, kProb),
        Num("cost.favor.probPerCount", 0, kProb),
        Num("cost.favor.amountBase", 0, kFactor),
        Num("cost.favor.amountRatingScale", 0, kFactor),
        Obj("cost.family"),
        Num("cost.family.baseRatio", 0, kFactor),
        Num("cost.family.maxBonusRatio", 0, kFactor),
        Num("cost.family.posDivisor", 0.01, kRungs),
        Num("cost.family.randomSpan", 0, kFactor),
        Obj("auction"),
        Num("auction.valueRatioBase", 0, kFactor),
        Num("auction.valueRatioSpan", 0, kFactor),
        Num("auction.fallbackValueBase", 0, kMoney),
        Num("auction.fallbackValueSpan", 0, kMoney),
        Obj("scale[]"),
        Int("scale[].above", -kMoney * 1000, kMoney * 1000),
        Text("scale[].label", kName),
        Obj("scaleZero"),
        Arr("scaleZero.routes"),
        Text("scaleZero.routes[]"),
        Text("scaleZero.label", kName),
        Text("scaleZero.default", kName),
    });
    // The loop and the last line index posConfigs and posConfigsXiajiuliu without a test of their
    // own, so a fault up to here has to end the check.
    if (!f.ok()) return false;
    // Sums of money drawn between a least and a most.
    static const char* const kRanges[][2] = {
        {"totalCostMin", "totalCostMax"},           {"courtFundingMin", "courtFundingMax"},
        {"emperorFavorMin", "emperorFavorMax"},     {"colleagueDonationsMin", "colleagueDonationsMax"},
        {"familyDonationsMin", "familyDonationsMax"},
    };
    // Walks the five pairs of names; in each pair both amounts must be present as whole numbers
    // from 0 to kMoney and the least may not exceed the most. Equal values make a fixed sum. The
    // lambda opens no scope, so the caller has to do that first for the path to say which
    // configuration is meant.
    auto checkConfig = [&](const json& c) {
        int x = 0;
        for (const auto& range : kRanges) {
            if (!f.integer(c, range[0], 0, kMoney, x) || !f.integer(c, range[1], 0, kMoney, x) ||
                !ordered(f, c, range[0], range[1]))
                return false;
        }
        return true;
    };
    // Name and index are joined into one scope that ends with each turn, so the last element's
    // number is gone before the lower nine's configuration is examined.
    for (std::size_t i = 0; i < d["posConfigs"].size(); ++i) {
        JsonFields::Scope s(f, "posConfigs[" + std::to_string(i) + "]");
        if (!checkConfig(d["posConfigs"][i])) return false;
    }
    // Has to stay open until the return has been evaluated, as it supplies the path for faults
    // found inside checkConfig.
    JsonFields::Scope s(f, "posConfigsXiajiuliu");
    return checkConfig(d["posConfigsXiajiuliu"]);
}

namespace {

// The evaluation's terms and conditions: variables of the four stats, sums
// of terms (nested) and constants, compared by one of six operators.
bool evaluationTerm(JsonFields& f, const json& t, std::string_view name, int depth) {
    // The type is tested before the depth, and both use the name handed in by the caller, since
    // this term's own scope has not been opened yet.
    if (!f.objectValue(t, name, 0, 100)) return false;
    // The outermost term has depth 0 and each level of terms adds 1, so depth 8 is the last one
    // accepted and a term at depth 9 is a fault. The limit bounds the recursion, which otherwise
    // would go as deep as the data does.
    if (depth > 8) return f.fail(Kind::kInvalid, name, "terms nested too deep");
    JsonFields::Scope s(f, std::string(name));
    // const and __sum are special words among the variables: the second makes the term a sum over
    // its own terms. A new variable must be added here before data may use it.
    static const char* const kVars[] = {"const", "__sum", "de", "cai", "gong", "zang", "total", "net", "maxScore"};
    std::string var;
    double x = 0;
    // value, mult and add are optional and are checked for whichever variable the term names. var
    // may be absent as far as this call goes, but it then stays empty and the search below refuses
    // it.
    if (!f.text(t, "var", static_cast<std::size_t>(kName), var, false) ||
        !f.number(t, "value", -kMoney, kMoney, x, false) || !f.number(t, "mult", -kFactor, kFactor, x, false) ||
        !f.number(t, "add", -kMoney, kMoney, x, false))
        return false;
    if (std::find(std::begin(kVars), std::end(kVars), var) == std::end(kVars))
        return f.fail(Kind::kInvalid, "var", "no such variable");
    // Other variables are leaves. If such a term carries a terms member all the same, it is not
    // looked into.
    if (var != "__sum") return true;
    // array hands back a pointer to the list, or null after it has recorded a fault. Up to 100
    // terms are allowed and an empty list passes, so a sum may have no terms.
    const json* terms = f.array(t, "terms", 0, 100);
    if (!terms) return false;
    // Declared after the term's own scope, so the path of a nested fault grows level by level, for
    // instance rhs, terms, [2].
    JsonFields::Scope ts(f, "terms");
    for (std::size_t i = 0; i < terms->size(); ++i)
        if (!evaluationTerm(f, (*terms)[i], "[" + std::to_string(i) + "]", depth + 1)) return false;
    return true;
}

// A condition has one of three forms, tried in this order: a chance, a difference of two terms
// against a third, or one term against another. The last two also need an operator. For example
// {"diff": [{"var": "de"}, {"var": "cai"}], "than": {"var": "const", "value": 3}, "op": "ge"}
// takes the second branch and then passes the operator test.
bool evaluationCondition(JsonFields& f, const json& c, std::string_view name) {
    if (!f.objectValue(c, name, 0, 100)) return false;
    JsonFields::Scope s(f, std::string(name));
    double x = 0;
    // A chance settles the condition by itself, so the function returns before op is asked for.
    // Other members beside chance are not examined.
    if (c.contains("chance")) return f.number(c, "chance", 0, kProb, x);
    if (c.contains("diff")) {
        // A difference takes exactly two terms. Each term starts again at depth 0, since the limit
        // on nesting counts within one term and not across the condition.
        const json* diff = f.array(c, "diff", 2, 2);
        if (!diff) return false;
        {
            // The inner block closes this scope before than and op are checked. They are
            // neighbours of diff and not members of it, and a longer life would put them under the
            // wrong path.
            JsonFields::Scope ds(f, "diff");
            if (!evaluationTerm(f, (*diff)[0], "[0]", 0) || !evaluationTerm(f, (*diff)[1], "[1]", 0)) return false;
        }
        if (!c.contains("than")) return f.fail(Kind::kMissing, "than");
        if (!evaluationTerm(f, c["than"], "than", 0)) return false;
    } else {
        // Without chance or diff the condition is read as a comparison, so an empty object ends
        // here with lhs reported as missing.
        if (!c.contains("lhs")) return f.fail(Kind::kMissing, "lhs");
        if (!c.contains("rhs")) return f.fail(Kind::kMissing, "rhs");
        if (!evaluationTerm(f, c["lhs"], "lhs", 0) || !evaluationTerm(f, c["rhs"], "rhs", 0)) return false;
    }
    static const char* const kOps[] = {"gt", "ge", "lt", "le", "eq", "ne"};
    std::string op;
    // Needed for both comparing forms, which is why it stands after the branches. The length limit
    // applies first, then the word must be one of the six.
    if (!f.text(c, "op", static_cast<std::size_t>(kName), op)) return false;
    if (std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps))
        return f.fail(Kind::kInvalid, "op", "gt, ge, lt, le, eq or ne");
    return true;
}

// A rule is either a fallback or carries anyOf, a list of clauses that are themselves lists of
// conditions. The label is optional in both cases.
bool evaluationRule(JsonFields& f, const json& rule, std::string_view name) {
    if (!f.objectValue(rule, name, 0, 100)) return false;
    JsonFields::Scope s(f, std::string(name));
    std::string label;
    // Starts as false so that a rule without the member is treated as an ordinary one, which needs
    // anyOf.
    bool fallback = false;
    if (!f.text(rule, "label", static_cast<std::size_t>(kName), label, false) ||
        !f.boolean(rule, "fallback", fallback, false))
        return false;
    // A fallback rule needs no conditions, and an anyOf that stands beside it is not checked.
    // Where in the list the fallback stands is not tested either.
    if (fallback) return true;
    // From here on anyOf is compulsory, though it may be empty, as may a clause within it.
    const json* anyOf = f.array(rule, "anyOf", 0, 100);
    if (!anyOf) return false;
    JsonFields::Scope a(f, "anyOf");
    for (std::size_t i = 0; i < anyOf->size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        if (!f.arrayValue((*anyOf)[i], at, 0, 100)) return false;
        // The clause scope lives for one turn of the outer loop, so a fault in the second
        // condition of the first clause is placed under anyOf, [0], [1].
        JsonFields::Scope clause(f, at);
        for (std::size_t k = 0; k < (*anyOf)[i].size(); ++k)
            if (!evaluationCondition(f, (*anyOf)[i][k], "[" + std::to_string(k) + "]")) return false;
    }
    return true;
}

// Entry point for the Custom row of evaluation.rules, and so it has the same parameters as
// healthRows. At least one rule is needed. From here the check descends through evaluationRule and
// evaluationCondition to evaluationTerm, and the first fault ends the descent at every level.
bool evaluationRules(JsonFields& f, const json& v, std::string_view name) {
    if (!f.arrayValue(v, name, 1, 1000)) return false;
    JsonFields::Scope s(f, std::string(name));
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!evaluationRule(f, v[i], "[" + std::to_string(i) + "]")) return false;
    return true;
}

}  // namespace

// Nearly everything is in the table; the evaluation rules are passed to evaluationRules, and the
// choice between two threshold members of a wealth band is checked by hand at the end.
bool fieldsGenealogyData(const GameRules& r, JsonFields& f) {
    const json& d = r.genealogy_data;
    // Where a named row stands beside a * row, as with the templates, the wordings and the special
    // positions, the named ones are compulsory and the * row covers further keys. The two tenure
    // divisors start at 0.01 so that zero is refused, while lateNumerator may be 0.
    checkFields(f, d, {
        Obj(""),
        Obj("lifespan"),
        Arr("lifespan.deathReasons"),
        Obj("lifespan.deathReasons[]"),
        Arr("lifespan.deathReasons[].contains"),
        Text("lifespan.deathReasons[].contains[]", kName),
        Text("lifespan.deathReasons[].label", kName),
        Arr("lifespan.ageBands"),
        Obj("lifespan.ageBands[]"),
        Int("lifespan.ageBands[].minAge", 0, kAge),
        Text("lifespan.ageBands[].label", kName),
        Text("lifespan.fallback", kName),
        Obj("posthumous"),
        Text("posthumous.none", kName),
        Arr("posthumous.order"),
        Text("posthumous.order[]", kName),
        Obj("posthumous.labels"),
        Text("posthumous.labels.*", kName),
        Text("posthumous.default", kName),
        Obj("wealth"),
        Arr("wealth.bands"),
        Obj("wealth.bands[]"),
        OptInt("wealth.bands[].exclusiveMin", -kMoney * 1000, kMoney * 1000),
        OptInt("wealth.bands[].min", -kMoney * 1000, kMoney * 1000),
        Text("wealth.bands[].label", kName),
        Text("wealth.default", kName),
        Obj("items"),
        Text("items.none", kName),
        Arr("items.inheritable"),
        Arr("items.nonInheritable"),
        Obj("items.inheritable[]"),
        Int("items.inheritable[].min", 0, kMoney),
        Text("items.inheritable[].label", kName),
        Obj("items.nonInheritable[]"),
        Int("items.nonInheritable[].min", 0, kMoney),
        Text("items.nonInheritable[].label", kName),
        Obj("items.fallback"),
        Text("items.fallback.inheritable", kName),
        Text("items.fallback.nonInheritable", kName),
        Obj("tenure"),
        Obj("tenure.labels"),
        Text("tenure.labels.default", kName),
        Text("tenure.labels.early", kName),
        Text("tenure.labels.late", kName),
        Num("tenure.earlyDivisor", 0.01, kRungs),
        Num("tenure.lateNumerator", 0, kRungs),
        Num("tenure.lateDivisor", 0.01, kRungs),
        Obj("evaluation"),
        OptNum("evaluation.maxPossibleScore", 0, kMoney),
        Custom("evaluation.rules", evaluationRules),
        Text("evaluation.unreachableLabels[]", kLongText),
        Obj("description"),
        Obj("description.templates"),
        Text("description.templates.guoshiFemaleZi", kLongText),
        Text("description.templates.guoshiFemale", kLongText),
        Text("description.templates.guoshiMaleZi", kLongText),
        Text("description.templates.guoshiMale", kLongText),
        Text("description.templates.*", kLongText),
        Obj("description.positionWording"),
        Text("description.positionWording.white", kLongText),
        Text("description.positionWording.noLevel", kLongText),
        Obj("description.positionWording.withTitle"),
        Text("description.positionWording.withTitle.guoshi", kLongText),
        Text("description.positionWording.withTitle.hougong", kLongText),
        Text("description.positionWording.withTitle._default", kLongText),
        Text("description.positionWording.withTitle.*", kLongText),
        Obj("description.positionWording.withoutTitle"),
        Text("description.positionWording.withoutTitle.guoshi", kLongText),
        Text("description.positionWording.withoutTitle.hougong", kLongText),
        Text("description.positionWording.withoutTitle.nitu", kLongText),
        Text("description.positionWording.withoutTitle.yueqi", kLongText),
        Text("description.positionWording.withoutTitle.wenxue", kLongText),
        Text("description.positionWording.withoutTitle.xiajiuliu", kLongText),
        Text("description.positionWording.withoutTitle._default", kLongText),
        Text("description.positionWording.withoutTitle.*", kLongText),
        // The wording of a posting by the kind of place it names.
        Obj("description.specialPositions"),
        Text("description.specialPositions.county1", kLongText),
        Text("description.specialPositions.county2", kLongText),
        Text("description.specialPositions.county3", kLongText),
        Text("description.specialPositions.state", kLongText),
        Text("description.specialPositions.city", kLongText),
        Text("description.specialPositions.city2", kLongText),
        Text("description.specialPositions.province", kLongText),
        Text("description.specialPositions.multiprovince", kLongText),
        Text("description.specialPositions.*", kLongText),
        Arr("description.civilKeywords"),
        Text("description.civilKeywords[]", kName),
        Text("description.whiteTitle", kName),
        Text("description.titleStripPattern", kLongText),
        Text("description.positionStripPattern", kLongText),
        Text("description.positionStripReplace", kLongText),
    });
    // The loop reads wealth.bands directly, so it depends on the table having found the array and
    // its objects.
    if (!f.ok()) return false;
    // A wealth band holds its threshold as "min" or as "exclusiveMin".
    JsonFields::Scope s(f, "wealth.bands");
    for (std::size_t i = 0; i < d["wealth"]["bands"].size(); ++i) {
        const json& band = d["wealth"]["bands"][i];
        // Either member is enough and a band with both passes too. Their ranges have been checked
        // by the two optional rows of the table. When neither is there the fault names min, so for
        // the third band it reads "[2].min" within wealth.bands.
        if (!band.contains("min") && !band.contains("exclusiveMin"))
            return f.fail(Kind::kMissing, "[" + std::to_string(i) + "].min");
    }
    return true;
}

}  // namespace core::validate

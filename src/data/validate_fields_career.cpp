// Field checks of the career, court and yearly-event documents: what each
// member means to the rule module that reads it, as a type and a range.
#include <algorithm>
#include <cmath>

#include "data/validate_rules.h"

namespace core::validate {

namespace {

using Kind = DataFault::Kind;

// An ordered list of objects bounded by `key`, ending with one without a
// bound that takes the rest: band lists (see the career rules) fall from the
// highest threshold, the consumption's age brackets rise.
struct BoundList {
    // The member that holds the bound of an entry; if it is absent or null, the entry has no
    // bound.
    const char* key;
    double top;
    bool rising;
    const char* lastOnly;  // the refusal of an unbounded entry before the end
    const char* order;     // ... of bounds out of order
    const char* noLast;    // ... of a list without the unbounded entry
};

// Walks the entries once, holding each bound against the one before. The only way to true is an
// entry without a bound in last place, so a list of one unbounded entry passes and an empty list
// is refused by the size limit.
bool boundList(JsonFields& f, const json& v, std::string_view name, const BoundList& l) {
    if (!f.arrayValue(v, name, 1, 1000)) return false;
    JsonFields::Scope scope(f, std::string(name));
    // Starts just outside the range 0 to top, so that the first bound passes the order test
    // whatever it is: -1 is below a bound of 0, and top + 1 is above a bound of top.
    double previous = l.rising ? -1 : l.top + 1;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        // Must come before find: on a value that is no object find returns end(), and a stray
        // number would count as the unbounded entry.
        if (!f.objectValue(v[i], at, 0, 1000)) return false;
        const auto it = v[i].find(l.key);
        if (it == v[i].end() || it->is_null()) {
            if (i + 1 != v.size()) return f.fail(Kind::kInvalid, at, l.lastOnly);
            return true;
        }
        JsonFields::Scope entry(f, at);
        int bound = 0;
        if (!f.integerValue(*it, l.key, 0, static_cast<long long>(l.top), bound)) return false;
        // Strict both ways, so a repeated bound is refused: falling bounds 15, 9, 9 fail at the
        // third entry.
        if (l.rising ? !(bound > previous) : !(bound < previous)) return f.fail(Kind::kInvalid, l.key, l.order);
        previous = bound;
    }
    // Reached only when every entry had a bound. The empty name puts the refusal on the list
    // itself, whose scope is still open.
    return f.fail(Kind::kInvalid, "", l.noLast);
}

// For falling lists: minLevel 15, 9 and none passes; 9, 15 and none is refused at the second band.
bool bandList(JsonFields& f, const json& v, std::string_view name, const char* key, double top) {
    return boundList(f, v, name,
                     {key, top, false, "a band without threshold must come last", "thresholds must fall",
                      "no fallback band"});
}
// A custom check is called with f, v and name alone, so the key and the top of each kind of list
// are fixed in a function of its own.
bool levelBands(JsonFields& f, const json& v, std::string_view name) { return bandList(f, v, name, "minLevel", kTopLevel); }
bool posBands(JsonFields& f, const json& v, std::string_view name) { return bandList(f, v, name, "minPos", kTopPos); }

// Age brackets of the consumption: rising "lt" ages, the last without one.
bool ageBrackets(JsonFields& f, const json& v, std::string_view name) {
    return boundList(f, v, name,
                     {"lt", static_cast<double>(kAge), true, "a bracket without lt must come last", "ages must rise",
                      "no bracket for the oldest"});
}

// An amount of positions on a ladder of length L: a number, or {"div": d}
// (L / d), {"mul": m} (L x m), {"timesFloorDiv": [a, b]} (a x floor(L / b)).
bool ladderAmount(JsonFields& f, const json& v, std::string_view name) {
    int i = 0;
    double d = 0;
    // A plain number is an amount as it stands and may be negative down to -kTopPos, whereas the
    // numbers in the forms that scale with L may not be negative.
    if (v.is_number()) return f.integerValue(v, name, -kTopPos, kRungs, i);
    if (!v.is_object()) return f.fail(Kind::kWrongType, name, "number or object");
    JsonFields::Scope scope(f, std::string(name));
    // The forms are tried in this order and the first one found decides, so a `mul` beside a `div`
    // is not looked at. The lower bound 0.01 keeps the divisor off 0.
    if (v.contains("div")) return f.number(v, "div", 0.01, kRungs, d);
    if (v.contains("mul")) return f.number(v, "mul", 0, kFactor, d);
    // With neither `div` nor `mul` this form is what remains; the exact size of two is what lets
    // [0] and [1] be read below.
    const json* pair = f.array(v, "timesFloorDiv", 2, 2);
    if (!pair) return false;
    JsonFields::Scope at(f, "timesFloorDiv");
    // b starts at 1 as it divides. [3, 4] on a ladder of 10 is 3 x floor(10 / 4) = 6.
    return f.integerValue((*pair)[0], "[0]", 0, kRungs, i) && f.integerValue((*pair)[1], "[1]", 1, kRungs, i);
}
bool ladderAmountOrNull(JsonFields& f, const json& v, std::string_view name) {
    return v.is_null() || ladderAmount(f, v, name);
}
// Null is the route of a dice entry that holds for any route; fieldsDiceRules reads it as an empty
// name.
bool textOrNull(JsonFields& f, const json& v, std::string_view name) {
    std::string s;
    return v.is_null() || f.textValue(v, name, static_cast<std::size_t>(kName), s);
}

// The level of an official_descriptions entry: decimal digits give the grade
// (0 to 18); any other text stands for no grade ("无品").
bool describedLevel(JsonFields& f, const json& v, std::string_view name) {
    std::string s;
    if (!f.textValue(v, name, static_cast<std::size_t>(kName), s)) return false;
    // Finds out whether a number starts the text, after blanks and at most one sign. " 12" and
    // "+3" go on to the range test, while "+ 3" has a blank after the sign and stands for no
    // grade.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size() || s[i] < '0' || s[i] > '9') return true;
    // Parsed from the whole text, sign included, so "-1" is refused as out of range and not taken
    // for no grade.
    const int level = parseIntSaturating(s);
    if (level < 0 || level > kTopLevel)
        return f.fail(Kind::kOutOfRange, name, s.substr(0, 20) + " [0, " + std::to_string(int(kTopLevel)) + "]");
    return true;
}

// A member already checked as a number, or 0 when absent.
int intOr0(const json& obj, const char* key) {
    const auto it = obj.find(key);
    return it == obj.end() ? 0 : jsonToInt(*it);
}

}  // namespace

bool fieldsCareerRules(const GameRules& r, JsonFields& f) {
    const json& d = r.career_rules;
    // The result is not needed here, as f keeps the refusal. A member below an optional section is
    // asked for only where the section exists: without `title` no title.cooldownYears is missed,
    // with it the member is required.
    checkFields(f, d, {
        Obj(""),
        OptObj("officialLevel"),
        OptInt("officialLevel.invalid", 0, kTopLevel),
        OptObj("officialLevel.routeMultipliers"),
        Obj("officialLevel.routeMultipliers.*"),
        Num("officialLevel.routeMultipliers.*.low", 0, kFactor),
        Num("officialLevel.routeMultipliers.*.high", 0, kFactor),
        OptInt("officialLevel.ratioOffset", -kRungs, kRungs),
        OptNum("officialLevel.ratioThreshold", 0, kProb),
        OptInt("officialLevel.clampMin", 0, kTopLevel),
        Obj("salary"),
        Obj("salary.posZeroRandom"),
        OptInt("salary.posZeroRandom.pos", 0, kTopPos),
        OptText("salary.posZeroRandom.unlessTitle"),
        OptInt("salary.posZeroRandom.span", 0, kMoney),
        OptInt("salary.posZeroRandom.plus", 0, kMoney),
        OptObj("salary.gradeBonus"),
        Num("salary.gradeBonus.*", 0, kFactor),
        Obj("salary.zangBonus"),
        OptNum("salary.zangBonus.base", 0, kFactor),
        OptInt("salary.zangBonus.min", 0, 1000),
        OptInt("salary.zangBonus.max", 0, 1000),
        OptInt("salary.zangBonus.div", 1, 1000),
        Obj("bribery"),
        Obj("bribery.basePercentage"),
        OptNum("bribery.basePercentage.span", 0, 100),
        OptNum("bribery.basePercentage.base", 0, 100),
        Custom("bribery.levelBands", levelBands),
        OptNum("bribery.levelBands[].span", 0, 100),
        OptNum("bribery.levelBands[].base", 0, 100),
        OptObj("bribery.highPosition"),
        OptInt("bribery.highPosition.num", 0, kRungs),
        OptInt("bribery.highPosition.div", 1, kRungs),
        OptObj("bribery.valueWindow"),
        OptNum("bribery.valueWindow.min", 0, kFactor),
        OptNum("bribery.valueWindow.max", 0, kFactor),
        OptObj("bribery.itemBranch"),
        OptInt("bribery.itemBranch.num", 0, 1000),
        OptInt("bribery.itemBranch.den", 0, 1000),
        OptArr("bribery.excludeCategories"),
        Text("bribery.excludeCategories[]"),
        OptArr("bribery.lowerNineRoutes"),
        Text("bribery.lowerNineRoutes[]"),
        OptObj("bribery.lowPosition"),
        OptInt("bribery.lowPosition.minAmountPerLevel", 0, kMoney),
        OptInt("bribery.lowPosition.minAmountFloor", 0, kMoney),
        OptInt("bribery.maxGenerateAttempts", 0, kMaxGenerateAttempts),
        Obj("consumption"),
        OptObj("consumption.routeBands"),
        Custom("consumption.routeBands.*", posBands),
        Int("consumption.routeBands.*[].value", 0, kMoney),
        Custom("consumption.levelBands", levelBands),
        Int("consumption.levelBands[].value", 0, kMoney),
        Custom("consumption.ageFactors", ageBrackets),
        OptNum("consumption.ageFactors[].value", 0, kFactor),
        Obj("consumption.genderFactors"),
        OptNum("consumption.genderFactors.female", 0, kFactor),
        OptNum("consumption.genderFactors.male", 0, kFactor),
        Obj("consumption.randomFactor"),
        OptNum("consumption.randomFactor.span", 0, kFactor),
        OptNum("consumption.randomFactor.base", 0, kFactor),
        OptInt("consumption.mourningMultiplier", 0, kFactor),
        Obj("consumption.starvation"),
        Arr("consumption.starvation.skipRoutes"),
        Text("consumption.starvation.skipRoutes[]"),
        Arr("consumption.starvation.lowerNineRoutes"),
        Text("consumption.starvation.lowerNineRoutes[]"),
        OptInt("consumption.starvation.threshold", 1, kAge),
        OptText("consumption.starvation.onLowerNine"),
        Obj("consumption.starvation.switchTo"),
        Text("consumption.starvation.switchTo.*"),
        OptInt("consumption.starvation.switchPos", 0, kTopPos),
        Obj("banquet"),
        Custom("banquet.levelBands", levelBands),
        Int("banquet.levelBands[].cost", 0, kMoney),
        OptObj("title"),
        Int("title.cooldownYears", 0, kAge),
        Int("title.consortPosMin", 0, kTopPos),
        Arr("title.keywords"),
        Text("title.keywords[]"),
        Arr("title.excludeKeywords"),
        Text("title.excludeKeywords[]"),
        Int("title.haremPosMin", 0, kTopPos),
        Num("title.oneCharKingProbability", 0, kProb),
        Arr("title.militaryExclude"),
        Text("title.militaryExclude[]"),
        OptBool("title.cancelOnDemotion"),
    });
    // Below, d is indexed with [], which on a const json must not meet a missing key. Past this
    // test salary, salary.zangBonus and bribery are known to be objects.
    if (!f.ok()) return false;
    {
        // `ordered` knows only the two member names; the scopes add the way to them, so that the
        // refusal points to max within salary.zangBonus.
        JsonFields::Scope s(f, "salary");
        JsonFields::Scope z(f, "zangBonus");
        // The result may be dropped: after a refusal f.ok() is false, the later calls of ordered
        // return at once, and the last line reports it.
        ordered(f, d["salary"]["zangBonus"], "min", "max");
    }
    const json& bribery = d["bribery"];
    if (bribery.contains("valueWindow")) {
        JsonFields::Scope s(f, "bribery");
        JsonFields::Scope w(f, "valueWindow");
        ordered(f, bribery["valueWindow"], "min", "max");
    }
    // With den 0 or absent the comparison is left out: num 3 with den 0 would otherwise be refused
    // because 0 is below 3. With den 4, num 3 passes and num 5 is refused.
    if (bribery.contains("itemBranch") && intOr0(bribery["itemBranch"], "den") > 0) {
        // A chance: num out of den (a den of 0 is the chance 0).
        JsonFields::Scope s(f, "bribery");
        JsonFields::Scope b(f, "itemBranch");
        ordered(f, bribery["itemBranch"], "num", "den");
    }
    return f.ok();
}

// Checks the shape first, then two ties the list cannot state: the order of the tiers and the link
// from each title to a member of `groups`.
bool fieldsConferralRules(const GameRules& r, JsonFields& f) {
    const json& d = r.conferral_rules;
    checkFields(f, d, {
        Obj(""),
        Arr("titles", 1, 1000),
        Obj("titles[]"),
        Int("titles[].tier", 1, kTopLevel),
        Text("titles[].name", kName, 1),
        Int("titles[].reward", 0, kMoney),
        Text("titles[].group", kName, 1),
        Obj("groups", 1),
        Arr("groups.*", 1, 4),
        Text("groups.*[]"),
        Arr("rejectReasons", 1),
        Text("rejectReasons[]", kLongText),
        Obj("gate"),
        OptInt("gate.negativeFactor", 0, kFactor),
        OptInt("demoteTolerance", 0, kTopLevel),
        OptObj("window"),
        OptInt("window.eraInterval", 1, kAge),
        OptArr("routes"),
        Text("routes[]"),
        OptInt("minTier", 0, kTopLevel),
        OptObj("reinstatement"),
        OptBool("reinstatement.startAtLowest"),
        Obj("posthumous"),
        OptInt("posthumous.favorMin", -kMoney, kMoney),
        Obj("supremeTitle"),
        OptText("supremeTitle.name"),
        OptObj("genealogy"),
        OptText("genealogy.firstGrant", kLongText),
        OptText("genealogy.reGrant", kLongText),
        OptText("genealogy.advance", kLongText),
        OptText("genealogy.revoke", kLongText),
        OptText("genealogy.sep", kLongText),
    });
    // The loop reads tier and group of each title without asking whether they are there; that
    // holds only after the list has passed.
    if (!f.ok()) return false;
    // Tiers rise from the lowest, and each names a group of faces.
    const json& titles = d["titles"];
    JsonFields::Scope s(f, "titles");
    // Tiers start at 1, so 0 lets the first title pass.
    int previous = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        const int tier = jsonToInt(titles[i]["tier"]);
        // Equal tiers are refused too: 1, 2, 2 fails at the third title. Gaps are allowed, so 1,
        // 3, 7 passes.
        if (tier <= previous) return f.fail(Kind::kInvalid, "tier", "tiers must rise");
        previous = tier;
        if (!d["groups"].contains(titles[i]["group"].get<std::string>()))
            return f.fail(Kind::kInvalid, "group", "no such group");
    }
    return true;
}

// Two rounds of limits: the list holds each move to the widest range, -kTopPos to kTopPos, and the
// loop then narrows it to the ladder of the entry's route, which comes from another document,
// r.routes.
bool fieldsDiceRules(const GameRules& r, JsonFields& f) {
    checkFields(f, r.dice_rules, {
        Arr("", 1, 1000),
        Obj("[]"),
        Custom("[].route", textOrNull),
        Custom("[].min", ladderAmount),
        Custom("[].max", ladderAmountOrNull),
        Obj("[].moves"),
        OptInt("[].moves.德", -kTopPos, kTopPos),
        OptInt("[].moves.才", -kTopPos, kTopPos),
        OptInt("[].moves.功", -kTopPos, kTopPos),
        OptInt("[].moves.赃", -kTopPos, kTopPos),
    });
    if (!f.ok()) return false;
    // A move is a number of positions on the ladder of the entry's route (on
    // every ladder for an entry of any route): more than the ladder holds is
    // no move the ladder has.
    auto ladder = [&r](const std::string& route) {
        std::size_t n = 0;
        // The routes are not checked in this method, so their shape is tested before use; a wrong
        // shape gives 0 here and is left for fieldsRoutes to refuse.
        if (!r.routes.is_object()) return n;
        for (const auto& [id, titles] : r.routes.items())
            if ((route.empty() || id == route) && titles.is_array()) n = std::max(n, titles.size());
        return n;
    };
    for (std::size_t i = 0; i < r.dice_rules.size(); ++i) {
        const json& e = r.dice_rules[i];
        // A null route becomes the empty name, which takes the longest ladder of all: with ladders
        // of 5 and 12 positions such an entry is held to the one of 12.
        const std::size_t n = ladder(e["route"].is_string() ? e["route"].get<std::string>() : std::string());
        // A route without a ladder is passed over. This must stand before the limits are made, as
        // n - 1 on an unsigned 0 would wrap to a huge number.
        if (n == 0) continue;
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        JsonFields::Scope moves(f, "moves");
        int v = 0;
        // A ladder of 10 positions allows moves from -9 to 9, the way from one end to the other.
        // The cast comes before the minus sign, so that the lower limit is a signed number.
        for (const char* face : {"德", "才", "功", "赃"})
            if (!f.integer(e["moves"], face, -static_cast<long long>(n - 1), static_cast<long long>(n - 1), v, false))
                return false;
    }
    return true;
}

bool fieldsEmperorRules(const GameRules& r, JsonFields& f) {
    const json& d = r.emperor_rules;
    // eventModifiers has no line that asks for objects, yet an entry of another type is refused:
    // the walker needs an object to look up `below`. The lower bounds of baseMean, meanAgeBase and
    // ageSpan keep these three above 0.
    checkFields(f, d, {
        Obj(""),
        Obj("reign"),
        Int("reign.accessionAgeMin", 0, kAge),
        Int("reign.accessionAgeMax", 0, kAge),
        Num("reign.baseMean", 0.01, kAge),
        Num("reign.meanAgeBase", 1, kAge),
        Int("reign.minReign", 1, kAge),
        Int("reign.maxReign", 1, kAge),
        Int("reign.lifespanCap", 1, kAge),
        Arr("reign.eventModifiers", 1, 100),
        Num("reign.eventModifiers[].below", 0, kProb),
        Num("reign.eventModifiers[].multiplier", 0, kFactor),
        Obj("style"),
        Num("style.baseSpan", 0, 1000),
        Num("style.ageBase", 0, kAge),
        Num("style.ageSpan", 1, kAge),
        Int("style.min", -1000, 1000),
        Int("style.max", -1000, 1000),
        Obj("change"),
        Int("change.minNewReign", 1, kAge),
        Int("change.reignYearsAfterChange", 0, kAge),
        OptBool("change.regenerateEra"),
    });
    return f.ok();
}

// No entry names generate, title or yearNumber alone, so this list passes a document without one
// of them and checks their members wherever the section is there.
bool fieldsEraNameRules(const GameRules& r, JsonFields& f) {
    // unitChars must have exactly ten entries, one for each digit 0 to 9, so that a units digit
    // can be used as an index; tenChars may be shorter or longer.
    return checkFields(f, r.era_name_rules, {
        Obj(""),
        Text("generate.prefixes[]", kName, 1),
        Text("generate.suffixes[]", kName, 1),
        Int("generate.maxAttempts", 1, kMaxGenerateAttempts),
        Int("generate.sameCharShift", 0, 1000),
        Arr("title.honorifics", 1),
        Text("title.honorifics[]", kName, 1),
        Num("title.honorificChance", 0, kProb),
        Text("title.honorificSuffix", kName, 1),
        Text("yearNumber.nonPositive", kName, 1),
        Text("yearNumber.one", kName, 1),
        Text("yearNumber.tenSuffix", kName, 1),
        Text("yearNumber.overflowTenPrefix", kName, 1),
        // Indexed by the tens digit of the year, and by its units digit.
        Arr("yearNumber.tenChars", 1, 100),
        Text("yearNumber.tenChars[]", kName),
        Arr("yearNumber.unitChars", 10, 10),
        Text("yearNumber.unitChars[]", kName),
        Arr("yearNumber.special", 1),
        Int("yearNumber.special[].num", 1, 1000),
        Text("yearNumber.special[].text", kName, 1),
    });
}

// The comparison of the auction ratios runs only after the list has passed, because && stops at a
// refusal; the list's entry for `auction` is what makes the index valid.
bool fieldsItemRules(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.item_rules, {
        Obj(""),
        Obj("catalog"),
        Text("catalog.itemOrder[]", kName, 1),
        Text("catalog.rarityOrder[]", kName, 1),
        Obj("generate"),
        Int("generate.maxAttempts", 1, kMaxGenerateAttempts),
        Num("generate.valueRandomBase", 0, kFactor),
        Num("generate.valueRandomSpan", 0, kFactor),
        Text("generate.excludedCategories[]"),
        Text("generate.militaryRoutes[]"),
        Obj("items"),
        Int("items.attemptsPerItem", 1, kMaxGenerateAttempts),
        Obj("economy"),
        Num("economy.medianPrice", 1, kMoney),
        Obj("auction"),
        Num("auction.minRatio", 0, kFactor),
        Num("auction.maxRatio", 0, kFactor),
        Num("auction.belowMedianBase", -kFactor, kFactor),
        Num("auction.belowMedianAmp", -kFactor, kFactor),
        Num("auction.belowMedianDecay", -kFactor, kFactor),
        Num("auction.atOrAboveMedianBase", -kFactor, kFactor),
        Num("auction.atOrAboveMedianAmp", -kFactor, kFactor),
        Num("auction.atOrAboveMedianDecay", 0, kFactor),
        Obj("purchase"),
        Int("purchase.threshold", 0, kMoney),
        Int("purchase.thresholdLulin", 0, kMoney),
        Int("purchase.thresholdKehan", 0, kMoney),
        Int("purchase.interval", 0, kAge),
        Int("purchase.intervalKehan", 0, kAge),
        Int("purchase.maxValue", 0, kMoney),
        Int("purchase.greatAgeThreshold", 0, kAge),
        Int("purchase.greatAgeStep", 0, kAge),
        Text("purchase.birthdayText", kName),
        Text("purchase.birthdayTextGreat", kName),
        Text("purchase.birthdayTextNormal", kName),
    }) && ordered(f, r.item_rules["auction"], "minRatio", "maxRatio");
}

// After the list come two checks across documents: the rarities are those named in r.item_rules,
// and they are held against the chances and weights given here.
bool fieldsTributeData(const GameRules& r, JsonFields& f) {
    const json& d = r.tribute_data;
    checkFields(f, d, {
        Obj(""),
        Obj("TRIBUTE_CATEGORIES"),
        Obj("TRIBUTE_RARITY", 1),
        Obj("TRIBUTE_RARITY.*"),
        Text("TRIBUTE_RARITY.*.name", kName),
        Num("TRIBUTE_RARITY.*.probability", 0, kProb),
        Int("TRIBUTE_RARITY.*.valueMultiplier", 0, kFactor),
        Obj("TRIBUTE_ITEMS", 1),
        Obj("TRIBUTE_ITEMS.*"),
        Int("TRIBUTE_ITEMS.*.baseValue", 0, kMoney),
        Text("TRIBUTE_ITEMS.*.category", kName),
        Text("TRIBUTE_ITEMS.*.description", kLongText),
        Text("TRIBUTE_ITEMS.*.origin", kName),
        OptBool("TRIBUTE_ITEMS.*.inheritable"),
        OptObj("TRIBUTE_ITEMS.*.effect"),
        OptText("TRIBUTE_ITEMS.*.effect.type", kName),
        OptInt("TRIBUTE_ITEMS.*.effect.value", -kFactor, kFactor),
        OptText("TRIBUTE_ITEMS.*.effect.season", kName),
        Arr("TRIBUTE_ITEMS.*.qualityVariations", 1),
        Text("TRIBUTE_ITEMS.*.qualityVariations[]", kName),
        Obj("TRIBUTE_ITEMS.*.rarityWeight"),
        Int("TRIBUTE_ITEMS.*.rarityWeight.*", 0, kMoney),
    });
    if (!f.ok()) return false;
    // Every rarity the catalogue draws weighs each item (a missing weight is a
    // strict read), and the rarity chances share one draw.
    const json& order = r.item_rules.contains("catalog") ? r.item_rules["catalog"].value("rarityOrder", json::array())
                                                          : json::array();
    double sum = 0;
    // Without a catalog or a rarityOrder the order is an empty array; the loop then does nothing,
    // the sum stays 0 and the document passes.
    for (const json& k : order) {
        // An entry that is not text or names no rarity of this document is skipped, not refused,
        // so it adds no chance and asks for no weight.
        if (!k.is_string() || !d["TRIBUTE_RARITY"].contains(k.get<std::string>())) continue;
        sum += d["TRIBUTE_RARITY"][k.get<std::string>()]["probability"].get<double>();
        for (const auto& [name, item] : d["TRIBUTE_ITEMS"].items()) {
            // A weight of 0 counts as given; only an absent one is refused.
            if (item["rarityWeight"].contains(k.get<std::string>())) continue;
            JsonFields::Scope s(f, "TRIBUTE_ITEMS");
            JsonFields::Scope i(f, name);
            // Returns at the first gap, with the item in the scope and the rarity in the name: for
            // an item "x" and a rarity "y" the refusal is about rarityWeight.y of x in
            // TRIBUTE_ITEMS.
            return f.fail(Kind::kMissing, "rarityWeight." + k.get<std::string>());
        }
    }
    // The slack of 1e-9 keeps rounding in the sum of doubles from refusing chances meant to make
    // up 1. Chances of 0.6 and 0.5 are refused; a sum below 1 passes.
    if (sum > 1.0 + 1e-9) return f.fail(Kind::kInvalid, "TRIBUTE_RARITY", "chances add up to more than 1");
    return true;
}

// Each type present must have baseValue and both rates, while name and description may be left
// out. `types` itself has no entry: if it is absent, the lines under it find nothing to check.
bool fieldsPropertyRules(const GameRules& r, JsonFields& f) {
    // Income and inheritance read the types' rates; "create", "name" and
    // "sell" describe properties the game does not make or sell.
    return checkFields(f, r.property_rules, {
        Obj(""),
        Text("typeOrder[]", kName, 1),
        Obj("types.*"),
        OptText("types.*.name", kName),
        Num("types.*.baseValue", 1, kMoney),
        Num("types.*.annualIncomeRate", 0, kProb),
        Num("types.*.inheritanceRate", 0, kProb),
        OptText("types.*.description", kLongText),
        Obj("income"),
        OptBool("income.qualityApplied"),
        Obj("inherit"),
        OptBool("inherit.whenHereditarySuccess"),
        OptBool("inherit.whenPreviousWealthPositive"),
    });
}

// A path that starts with "*" runs over the members of the document itself, here the routes. Each
// needs at least one title, and kRungs bounds the ladder length that fieldsDiceRules works with.
bool fieldsRoutes(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.routes, {
        Obj("", 1),
        Arr("*", 1, kRungs),
        Text("*[]", kName, 1),
    });
}

bool fieldsRouteColors(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.route_colors, {
        Obj("", 1),
        Obj("*"),
        OptText("*.name", kName),
        OptText("*.primary", 32),
        OptText("*.secondary", 32),
    });
}

namespace {

// [description, level]; a level that is not text stands for no grade.
bool descriptionEntry(JsonFields& f, const json& v, std::string_view name) {
    std::string s;
    // At least two entries are required before v[0] and v[1] are read; what stands after them is
    // not looked at.
    if (!f.arrayValue(v, name, 2, 100)) return false;
    JsonFields::Scope scope(f, std::string(name));
    // The type test comes first because describedLevel refuses anything but text, which here means
    // no grade.
    return f.textValue(v[0], "[0]", static_cast<std::size_t>(kLongText), s) &&
           (!v[1].is_string() || describedLevel(f, v[1], "[1]"));
}

}  // namespace

bool fieldsOfficialDescriptions(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.official_descriptions, {
        Obj("", 1),
        Custom("*", descriptionEntry),
    });
}

// Both limits are equal, so the size is fixed: grades 0 to 18 need 19 entries. A change of
// kTopLevel changes the size demanded here.
bool fieldsOfficialColors(const GameRules& r, JsonFields& f) {
    // One colour per official grade.
    return checkFields(f, r.official_colors, {
        Arr("", kTopLevel + 1, kTopLevel + 1),
        Text("[]", 32, 1),
    });
}

// An empty list is refused by the lower limit of Arr, and an empty text by the 1 at the end of
// Text.
bool fieldsOfficialFigures(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.official_figures, {
        Obj(""),
        Arr("*", 1),
        Text("*[]", kName, 1),
    });
}

bool fieldsColors(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.colors, {
        Obj("", 1),
        Text("*", 32, 1),
    });
}

// "default" is asked for by name, and "*" then covers it again along with the other tables, so
// "*.*" holds for all of them alike. A negative amount is refused.
bool fieldsSalaryScale(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.salary_scale, {
        Obj(""),
        Obj("default"),
        Obj("*"),
        Num("*.*", 0, kMoney),
    });
}

namespace {

// A season event's condition; anything but an object sets none.
bool seasonCondition(JsonFields& f, const json& v, std::string_view name) {
    // Null, a number or a list passes here, so only an object's members are ever tested.
    if (!v.is_object()) return true;
    JsonFields::Scope s(f, std::string(name));
    // Paths in this list start at the condition, not at the document; the scope above supplies the
    // name. The call runs inside the outer walk of fieldsSeasonEventsRules.
    return checkFields(f, v, {
        OptBool("letteredMen"),
        OptInt("posMin", 0, kTopPos),
        OptArr("routes"),
        Text("routes[]"),
    });
}

}  // namespace

// The names under `events`, `dice.base` and `bonus` are free and only the values are tested. Every
// list in `events` needs at least one event, and an event's condition is passed to
// seasonCondition.
bool fieldsSeasonEventsRules(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.season_events_rules, {
        Obj(""),
        Arr("seasons", 1, 4),
        Text("seasons[]", kName, 1),
        Obj("trigger"),
        Num("trigger.chance", 0, kProb),
        Int("trigger.minPosExclusive", -1, kTopPos),
        OptBool("trigger.skipFirstStepOfGeneration"),
        OptArr("trigger.skipRoutes"),
        Text("trigger.skipRoutes[]"),
        Obj("roles"),
        Arr("roles.lettered"),
        Text("roles.lettered[]"),
        Arr("roles.bottomNine"),
        Text("roles.bottomNine[]"),
        Obj("dice"),
        Obj("dice.base"),
        Num("dice.base.*", 0, kProb),
        Obj("events"),
        Arr("events.*", 1),
        Obj("events.*[]"),
        Text("events.*[].name", kName),
        OptObj("events.*[].bonus"),
        Num("events.*[].bonus.*", -kProb, kProb),
        OptInt("events.*[].favor", -kFactor, kFactor),
        Custom("events.*[].cond", seasonCondition, false),
    });
}

namespace {

// The caller opens the scope "cond" first, so the empty path stands for the condition itself. Each
// member is optional, and a condition without members passes.
bool checkCondition(JsonFields& f, const json& cond) {
    return checkFields(f, cond, {
        Obj(""),
        OptArr("routes"),
        Text("routes[]"),
        OptArr("exclude"),
        Text("exclude[]"),
        OptInt("posMin", 0, kTopPos),
        OptInt("posMax", 0, kTopPos),
        OptInt("posFromEnd", 0, kRungs),
        OptInt("ageMin", 0, kAge),
        OptInt("ageMax", 0, kAge),
        OptText("gender", kName),
        OptInt("emperorAgeMin", 0, kAge),
        OptInt("emperorAgeMax", 0, kAge),
        OptInt("wealthMin", -kMoney, kMoney),
    });
}

// The wealth part of an effect (choices nest).
bool checkWealth(JsonFields& f, const json& w, int depth);

bool wealthShare(JsonFields& f, const json& v, std::string_view name) {
    double d = 0;
    // One share, or below a pair of shares with the same limits on both; negative shares are
    // allowed.
    if (v.is_number()) return f.numberValue(v, name, -kProb, kProb, d);
    if (!f.arrayValue(v, name, 2, 2)) return false;
    JsonFields::Scope s(f, std::string(name));
    return f.numberValue(v[0], "[0]", -kProb, kProb, d) && f.numberValue(v[1], "[1]", -kProb, kProb, d);
}

bool wealthFlat(JsonFields& f, const json& v, std::string_view name) {
    int i = 0;
    if (v.is_number()) return f.integerValue(v, name, -kMoney, kMoney, i);
    if (!f.arrayValue(v, name, 2, 2)) return false;
    JsonFields::Scope s(f, std::string(name));
    double d = 0;
    // The two halves differ: the first is read as an integer and may be negative, the second may
    // have a fraction but not be below 0. [-50, 20.5] passes, [20, -1] does not.
    return f.integerValue(v[0], "[0]", -kMoney, kMoney, i) && f.numberValue(v[1], "[1]", 0, kMoney, d);
}

bool wealthGate(JsonFields& f, const json& v, std::string_view name) {
    double d = 0;
    std::string s;
    // Any text within kName passes, whatever it says; everything else must be a number from 0 to
    // kProb.
    return v.is_string() ? f.textValue(v, name, static_cast<std::size_t>(kName), s)
                         : f.numberValue(v, name, 0, kProb, d);
}

bool stringOrList(JsonFields& f, const json& v, std::string_view name) {
    std::string s;
    if (v.is_null()) return true;
    if (v.is_string()) return f.textValue(v, name, static_cast<std::size_t>(kName), s);
    // An object is taken as well as a list: its member values are checked as the entries of a list
    // are.
    if (!v.is_array() && !v.is_object()) return f.fail(Kind::kWrongType, name, "string or array");
    JsonFields::Scope scope(f, std::string(name));
    // items() gives the index of a list entry as text, so k is "0" for the first and is put in
    // brackets; for an object k is the member's name.
    for (const auto& [k, e] : v.items())
        if (!f.textValue(e, v.is_array() ? "[" + k + "]" : k, static_cast<std::size_t>(kName), s)) return false;
    return true;
}

bool checkWealth(JsonFields& f, const json& w, int depth) {
    if (!w.is_object()) return true;  // anything else gains and costs nothing
    // The outermost call has depth 0 and eachChoice adds 1 per level, so eight levels of choices
    // pass and the ninth is refused. This also bounds the recursion on a deeply nested document.
    if (depth > 8) return f.fail(Kind::kInvalid, "", "choices nested too deep");
    checkFields(f, w, {
        Custom("skipRoutes", stringOrList, false),
        Custom("gate", wealthGate, false),
        OptText("type", kName),
        Custom("percent", wealthShare, false),
        Custom("flat", wealthFlat, false),
        OptObj("posPercent"),
        Int("posPercent.atPos", 0, kTopPos),
        Num("posPercent.perPos", -kProb, kProb),
        OptObj("posDiv"),
        Num("posDiv.div", 0.01, kRungs),
        Int("posDiv.cap", -kMoney, kMoney),
        OptObj("items"),
        OptNum("items.chance", 0, kProb),
        OptBool("clampToWealth"),
        OptNum("charity", 0, kProb),
        OptText("kind", kName),
    });
    // Needs the list to have passed: value() throws if `type` is there and is not text. Without a
    // type, or with one other than "choices", the checks end here.
    if (!f.ok() || w.value("type", std::string()) != "choices") return f.ok();
    return eachChoice(f, w, "options", checkWealth, depth);
}

bool checkEffect(JsonFields& f, const json& e, int depth) {
    // Counts effects inside effects: options, the pos of an ageStep and the entries of byRoute
    // each add 1.
    if (depth > 8) return f.fail(Kind::kInvalid, "", "effects nested too deep");
    checkFields(f, e, {
        Obj(""),
        OptText("type", kName),
        OptInt("value", -kTopPos, kTopPos),
        OptInt("min", -kTopPos, kTopPos),
        OptInt("max", -kTopPos, kTopPos),
        OptInt("age", -kAge, kAge),
        OptInt("step", -kAge, kAge),
    });
    if (!f.ok() || !ordered(f, e, "min", "max")) return false;
    if (e.contains("wealth")) {
        JsonFields::Scope s(f, "wealth");
        // The wealth part counts its own depth from 0, however deep the effect lies, since its
        // choices nest by themselves.
        if (!checkWealth(f, e["wealth"], 0)) return false;
    }
    // An effect without a type is taken as "none"; that, like any type not named below, has no
    // nested effects to check.
    const std::string type = e.value("type", std::string("none"));
    if (type == "choices") {
        eachChoice(f, e, "options", checkEffect, depth);
    } else if (type == "ageStep" && e.contains("pos")) {
        JsonFields::Scope s(f, "pos");
        checkEffect(f, e["pos"], depth + 1);
    } else if (type == "byRoute") {
        // A byRoute effect needs its table: a null pointer from f.object ends the check with false
        // before the table is walked.
        const json* routes = f.object(e, "routes", 0, 1000);
        if (!routes) return false;
        JsonFields::Scope s(f, "routes");
        for (const auto& [route, effect] : routes->items()) {
            JsonFields::Scope at(f, route);
            // Leaves only the loop; the refusal is kept in f and comes back as false at the end.
            if (!checkEffect(f, effect, depth + 1)) break;
        }
    }
    return f.ok();
}

bool chanceValue(JsonFields& f, const json& v, std::string_view name) {
    double d = 0;
    // A plain number is the whole chance; in the object form each part is held to its own range,
    // and the chance they make together is not worked out here.
    if (v.is_number()) return f.numberValue(v, name, 0, kProb, d);
    if (!f.objectValue(v, name, 0, 100)) return false;
    JsonFields::Scope s(f, std::string(name));
    int i = 0;
    // The chain stops at the first refused part. perAge and perWealth may be negative, base and
    // cap may not.
    return f.number(v, "base", 0, kProb, d, false) && f.number(v, "perAge", -kProb, kProb, d, false) &&
           f.integer(v, "startAge", 0, kAge, i, false) && f.number(v, "perWealth", -kProb, kProb, d, false) &&
           f.number(v, "cap", 0, kProb, d, false);
}

}  // namespace

bool fieldsSpecialEvents(const GameRules& r, JsonFields& f) {
    const json& d = r.special_events;
    // Conditions and effects have checks of their own, and effects nest, so the list asks at most
    // that they be present in a variant and the loop below goes into them.
    if (!checkFields(f, d, {
            Arr("", 1, 10000),
            Obj("[]"),
            Text("[].name", kName),
            Custom("[].chance", chanceValue),
            OptInt("[].favor", -kFactor, kFactor),
            OptInt("[].reignYears", -kAge, kAge),
            OptInt("[].gift", 0, kCount),
            OptText("[].health", kName),
            OptText("[].state", kName),
            OptArr("[].condVariants"),
            Obj("[].condVariants[]"),
            Present("[].condVariants[].cond"),
            Present("[].condVariants[].effect"),
        }))
        return false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        const json& entry = d[i];
        // Used for an entry and for a variant alike. A condition that is no object is passed over,
        // while an effect that is there must be an object, as checkEffect demands one.
        auto conditionAndEffect = [&f](const json& holder) {
            if (holder.contains("cond") && holder["cond"].is_object()) {
                JsonFields::Scope s(f, "cond");
                if (!checkCondition(f, holder["cond"])) return false;
            }
            if (holder.contains("effect")) {
                JsonFields::Scope s(f, "effect");
                if (!checkEffect(f, holder["effect"], 0)) return false;
            }
            return true;
        };
        // With variants the entry's own cond and effect are not looked at; an entry without them
        // is treated as its own single variant.
        if (entry.contains("condVariants")) {
            JsonFields::Scope s(f, "condVariants");
            for (std::size_t k = 0; k < entry["condVariants"].size(); ++k) {
                JsonFields::Scope v(f, "[" + std::to_string(k) + "]");
                if (!conditionAndEffect(entry["condVariants"][k])) return false;
            }
        } else if (!conditionAndEffect(entry)) {
            return false;
        }
    }
    return true;
}

// Here an entry has one route and a plain range of positions, so beyond the list only min against
// max is left to check.
bool fieldsSpecialEventsRange(const GameRules& r, JsonFields& f) {
    const json& d = r.special_events_range;
    if (!checkFields(f, d, {
            Arr("", 1, 10000),
            Obj("[]"),
            Text("[].name", kName),
            Custom("[].chance", chanceValue),
            Text("[].route", kName),
            Int("[].min", 0, kTopPos),
            Int("[].max", 0, kTopPos),
            Int("[].delta", -kTopPos, kTopPos),
        }))
        return false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        // Both members are required by the list, so the order is really tested; min 4 with max 4
        // passes, min 5 with max 4 is refused on max.
        if (!ordered(f, d[i], "min", "max")) return false;
    }
    return true;
}

// Under placeNames.tables each group must be an object, and its members are texts that name
// tables, not the tables themselves. Where names are free, as in view.genderLineColor.*, each
// member meets the same demands. A dash pattern may be empty and has up to 16 numbers, and a star
// needs three points or more.
bool fieldsRouteMapRules(const GameRules& r, JsonFields& f) {
    // The table names themselves are held to utils_data.json by the
    // structure check; here they must be there.
    return checkFields(f, r.route_map_rules, {
        Obj(""),
        Obj("careerHistory"),
        Obj("careerHistory.highestPosition"),
        OptText("careerHistory.highestPosition.rankBy", kName),
        OptText("careerHistory.highestPosition.tieBreak", kName),
        OptText("careerHistory.highestPosition.emptyTitle", kName),
        Obj("careerHistory.highestPositionsInRoutes"),
        OptText("careerHistory.highestPositionsInRoutes.rankBy", kName),
        Obj("postings"),
        Arr("postings.rules"),
        Obj("postings.rules[]"),
        Text("postings.rules[].title", kName),
        OptText("postings.rules[].field", kName),
        OptText("postings.rules[].kind", kName),
        OptText("postings.rules[].literal", kName),
        OptNum("postings.rules[].capitalProb", 0, kProb),
        OptText("postings.rules[].capitalKind", kName),
        Obj("placeNames"),
        Obj("placeNames.county"),
        Num("placeNames.county.singleProb", 0, kProb),
        Obj("placeNames.city"),
        Num("placeNames.city.singleProb", 0, kProb),
        Obj("placeNames.capitalCity"),
        Num("placeNames.capitalCity.singleProb", 0, kProb),
        Obj("placeNames.state"),
        Text("placeNames.state.defaultType", kName),
        Num("placeNames.state.citySuffixIndex", 0, 1000),
        Num("placeNames.state.singleProb", 0, kProb),
        Obj("placeNames.province"),
        Num("placeNames.province.stateProb", 0, kProb),
        Num("placeNames.province.hanProb", 0, kProb),
        Num("placeNames.province.qinProb", 0, kProb),
        Obj("placeNames.han"),
        Num("placeNames.han.junProb", 0, kProb),
        Num("placeNames.han.guoProb", 0, kProb),
        Text("placeNames.han.junSuffix", kName),
        Text("placeNames.han.guoSuffix", kName),
        Obj("placeNames.qin"),
        Text("placeNames.qin.suffix", kName),
        Obj("placeNames.song"),
        Text("placeNames.song.suffix", kName),
        OptObj("placeNames.multiProvince"),
        OptText("placeNames.multiProvince.separator", kName),
        Obj("placeNames.tables"),
        Obj("placeNames.tables.*"),
        Text("placeNames.tables.county.prefixes", kName),
        Text("placeNames.tables.county.middle", kName),
        Text("placeNames.tables.county.suffixes", kName),
        Text("placeNames.tables.city.prefixes", kName),
        Text("placeNames.tables.city.middle", kName),
        Text("placeNames.tables.city.suffixes", kName),
        Text("placeNames.tables.capitalCity.prefixes", kName),
        Text("placeNames.tables.capitalCity.middle", kName),
        Text("placeNames.tables.capitalCity.suffixes", kName),
        Text("placeNames.tables.state.prefixes", kName),
        Text("placeNames.tables.state.middle", kName),
        Text("placeNames.tables.state.citySuffixes", kName),
        Text("placeNames.tables.state.provinceSuffixes", kName),
        Text("placeNames.tables.province.hanJun", kName),
        Text("placeNames.tables.province.hanGuo", kName),
        Text("placeNames.tables.province.hanOther", kName),
        Text("placeNames.tables.province.qinJun", kName),
        Text("placeNames.tables.province.songLu", kName),
        Text("placeNames.tables.province.combinations", kName),
        Obj("view"),
        Obj("view.canvas"),
        Num("view.canvas.width", 1, 10000),
        Num("view.canvas.height", 1, 10000),
        Obj("view.margin"),
        Num("view.margin.top", 0, 10000),
        Num("view.margin.right", 0, 10000),
        Num("view.margin.bottom", 0, 10000),
        Num("view.margin.left", 0, 10000),
        Obj("view.axes"),
        Num("view.axes.lineWidth", 0, 100),
        Text("view.axes.color", 32),
        OptText("view.axes.emptyColor", 32),
        Num("view.axes.tickHalf", 0, 1000),
        Num("view.axes.fontSize", 1, 200),
        Num("view.axes.titleFontSize", 1, 200),
        Int("view.axes.xTickCount", 0, 100),
        Int("view.axes.yTickCount", 0, 100),
        Num("view.axes.xLabelOffset", -1000, 1000),
        Num("view.axes.yLabelOffset", -1000, 1000),
        Obj("view.axes.xTitle"),
        Text("view.axes.xTitle.text", kName),
        Num("view.axes.xTitle.fromBottom", -10000, 10000),
        Num("view.axes.xTitle.x", -10000, 10000),
        Obj("view.axes.yTitle"),
        Bool("view.axes.yTitle.middle"),
        Text("view.axes.yTitle.text", kName),
        Num("view.axes.yTitle.x", -10000, 10000),
        Num("view.axes.yTitle.rotateDeg", -360, 360),
        OptNum("view.axes.yTitle.y", -10000, 10000),
        Obj("view.line"),
        Num("view.line.width", 0, 100),
        Arr("view.line.dash", 0, 16),
        Num("view.line.dash[]", 0, 1000),
        Num("view.line.dashWidth", 0, 100),
        Text("view.line.dashColor", 32),
        Obj("view.genderLineColor"),
        Obj("view.genderLineColor.*"),
        Text("view.genderLineColor.*.route", kName),
        Text("view.genderLineColor.*.field", kName),
        Obj("view.markers"),
        Num("view.markers.dotRadius", 0, 1000),
        Num("view.markers.starRadius", 0, 1000),
        Int("view.markers.starPoints", 3, 32),
        Num("view.markers.starInnerRatio", 0, 1),
        Int("view.markers.wealthMilestone", 0, kMoney * 1000),
        Text("view.markers.wealthGlyph", kName),
        Text("view.markers.textColor", 32),
        Num("view.markers.wealthFontSize", 1, 200),
        Num("view.markers.generationFontSize", 1, 200),
        Num("view.markers.generationLabelOffset", -1000, 1000),
        OptText("view.pointFallbackColor", 32),
        Obj("view.legend"),
        OptBool("view.legend.enabled"),
    });
}

bool fieldsUtilsData(const GameRules& r, JsonFields& f) {
    const json& d = r.utils_data;
    // The five suffix lists are required by name and as non-empty arrays; the texts in them are
    // checked once through titleSuffixes.*[], which also refuses any further member that is not an
    // array.
    checkFields(f, d, {
        Obj(""),
        Arr("haremTitles", 1),
        Text("haremTitles[]", kName),
        Obj("titlePrefixes"),
        Arr("titlePrefixes.男", 1),
        Text("titlePrefixes.男[]", kName),
        Arr("titlePrefixes.女", 1),
        Text("titlePrefixes.女[]", kName),
        Obj("titleSuffixes"),
        Arr("titleSuffixes.相", 1),
        Arr("titleSuffixes.王", 1),
        Arr("titleSuffixes.公", 1),
        Arr("titleSuffixes.侯", 1),
        Arr("titleSuffixes.伯", 1),
        Text("titleSuffixes.*[]", kName),
        OptArr("excludedKingTitles"),
        Text("excludedKingTitles[]", kName),
        Arr("militaryPrefixes", 1),
        Text("militaryPrefixes[]", kName),
        Arr("directionSuffixes", 1),
        Text("directionSuffixes[]", kName),
    });
    if (!f.ok()) return false;
    // The word tables the place names draw from: words, or for the
    // combinations lists of words.
    for (const auto& [name, table] : d.items()) {
        // Objects such as titlePrefixes are left to the list above; any other value that is not an
        // array is passed over too.
        if (!table.is_array()) continue;
        JsonFields::Scope s(f, name);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            std::string word;
            // Each entry chooses its check by its own type, so words and lists of words may stand
            // in one table. A list needs at least one word; an entry that is neither is refused as
            // no text. Lists such as haremTitles come through here a second time.
            if (table[i].is_array() ? !textArray(f, table[i], at, 1)
                                    : !f.textValue(table[i], at, static_cast<std::size_t>(kName), word))
                return false;
        }
    }
    return true;
}

}  // namespace core::validate

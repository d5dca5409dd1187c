// Checks of the career, court and yearly-event documents.
#include <cmath>

#include "data/validate_rules.h"

namespace core::validate {

// Ties two documents together: a key of the routes object must hold a non-empty array and must
// also be a key of route_colors. Like the other steps here, it stops at the first broken rule and
// hands the message to fail together with err, so the order of the checks decides which of several
// problems is reported.
bool stepRoutes(const GameRules& r, std::string& err) {
    if (!nonEmptyObject(r.routes)) return fail(err, "routes.json must be a non-empty object");
    for (const auto& [id, ladder] : r.routes.items()) {
        if (!nonEmptyArray(ladder)) return fail(err, "route '" + id + "' must be a non-empty array");
        // A new route needs a colour under exactly the same key. With routes a and b and a colour
        // for a alone, the step fails on b.
        if (!has(r.route_colors, id)) return fail(err, "route '" + id + "' has no entry in route_colors.json");
    }
    return true;
}

// Checks shape only: a title's value passes as an array of two or more elements, whatever their
// types. Readers can rely on both positions being there, not on what they hold.
bool stepOfficialDescriptions(const GameRules& r, std::string& err) {
    if (!nonEmptyObject(r.official_descriptions))
        return fail(err, "official_descriptions.json must be a non-empty object");
    for (const auto& [title, v] : r.official_descriptions.items()) {
        // The is_array test is needed beside the size test because size() of a json object counts
        // its keys, so an object with two members would otherwise pass.
        if (!v.is_array() || v.size() < 2)
            return fail(err, "official_descriptions['" + title + "'] must be [description, level]");
    }
    return true;
}

// Of the four required keys, moves alone has its type checked; route, min and max only have to be
// present.
bool stepDiceRules(const GameRules& r, std::string& err) {
    if (!nonEmptyArray(r.dice_rules)) return fail(err, "dice_rules.json must be a non-empty array");
    for (const json& e : r.dice_rules) {
        // The has test for moves must stay ahead of e["moves"]: on a const json, operator[] with
        // an absent key is undefined behaviour, not an exception. The same order of presence
        // first, access second is kept throughout these steps.
        if (!has(e, "route") || !has(e, "min") || !has(e, "max") || !has(e, "moves") || !e["moves"].is_object())
            return fail(err, "dice_rules.json entry must be {route,min,max,moves}");
    }
    return true;
}

// An event's chance may take two forms, a plain number or an object with a base, and each form has
// its own rule.
bool stepSpecialEvents(const GameRules& r, std::string& err) {
    if (!nonEmptyArray(r.special_events)) return fail(err, "special_events.json must be a non-empty array");
    for (const json& e : r.special_events) {
        if (!has(e, "name") || !has(e, "chance")) return fail(err, "special_events.json entry must contain name/chance");
        const json& c = e["chance"];
        if (c.is_object()) {
            // For the object form the step asks only that base is numeric; the 0 to 1 limit below
            // applies to the plain number form.
            if (!has(c, "base") || !c["base"].is_number())
                return fail(err, "special_events.json chance descriptor needs numeric base");
        } else if (c.is_number()) {
            double v = c.get<double>();
            // Both ends are allowed, so 0, 0.25 and 1 pass and 1.5 fails. Written as a negated
            // range, the test also rejects NaN, which compares false with everything.
            if (!(v >= 0.0 && v <= 1.0)) return fail(err, "special_events.json chance out of range");
        } else {
            return fail(err, "special_events.json chance must be number or descriptor");
        }
    }
    return true;
}

// Tests presence alone: types and ranges of the six values are not looked at, unlike the chance in
// stepSpecialEvents.
bool stepSpecialEventsRange(const GameRules& r, std::string& err) {
    if (!nonEmptyArray(r.special_events_range))
        return fail(err, "special_events_range.json must be a non-empty array");
    for (const json& e : r.special_events_range) {
        for (const char* k : {"name", "chance", "route", "min", "max", "delta"}) {
            if (!has(e, k)) return fail(err, "special_events_range.json entry must be {name,chance,route,min,max,delta}");
        }
    }
    return true;
}

bool stepColors(const GameRules& r, std::string& err) {
    if (!nonEmptyObject(r.colors)) return fail(err, "colors.json must be a non-empty object");
    return true;
}

// Only the default table is compulsory. Other tables may be added or dropped without this step
// noticing, and the content of the default table is not examined.
bool stepSalaryScale(const GameRules& r, std::string& err) {
    if (!has(r.salary_scale, "default")) return fail(err, "salary_scale.json must contain a 'default' table");
    return true;
}

// Fails in two ways. Keys tested with has produce a message that names the file and key, while
// keys read with at() make the json library throw when they are absent. Whoever calls the step has
// to deal with an exception as well as with a false result.
bool stepEraNameRules(const GameRules& r, std::string& err) {
    const json& d = r.era_name_rules;
    if (!has(d, "generate") || !has(d, "title") || !has(d, "yearNumber"))
        return fail(err, "era_name_rules.json must contain generate/title/yearNumber");
    const json& gen = d["generate"];
    for (const char* k : {"prefixes", "suffixes"}) {
        if (!has(gen, k) || !nonEmptyArray(gen[k]))
            return fail(err, std::string("era_name_rules.json generate.") + k + " must be a non-empty array");
        // Reached only when the list itself is non-empty, so an empty list and a list holding an
        // empty entry give different messages.
        for (const json& s : gen[k]) {
            if (!nonEmptyString(s)) return fail(err, std::string("era_name_rules.json generate.") + k + " has an empty entry");
        }
    }
    // The type test comes before readInt and is strict: the json library stores 3.0 as a
    // floating-point number, so it is refused although it is whole, while 3 passes.
    const json& maxAttempts = gen.at("maxAttempts");
    if (!maxAttempts.is_number_integer() || readInt(maxAttempts) < 1)
        return fail(err, "era_name_rules.json generate.maxAttempts must be a positive integer");
    // Zero is a legal shift here, whereas maxAttempts above has to be at least 1.
    const json& shift = gen.at("sameCharShift");
    if (!shift.is_number_integer() || readInt(shift) < 0)
        return fail(err, "era_name_rules.json generate.sameCharShift must be a non-negative integer");
    const json& title = d["title"];
    if (!nonEmptyArray(title.at("honorifics")))
        return fail(err, "era_name_rules.json title.honorifics must be a non-empty array");
    // The interval is open: 0.3 passes, but 0 and 1 are both refused, so a chance that never or
    // always hits cannot be configured.
    const json& chance = title.at("honorificChance");
    if (!chance.is_number() || !(chance.get<double>() > 0.0 && chance.get<double>() < 1.0))
        return fail(err, "era_name_rules.json title.honorificChance must be in (0, 1)");
    if (!nonEmptyString(title.at("honorificSuffix")))
        return fail(err, "era_name_rules.json title.honorificSuffix must be a non-empty string");
    const json& yn = d["yearNumber"];
    // These four entries are single strings. The digit tables and the special list further down
    // are arrays and are checked separately.
    for (const char* k : {"nonPositive", "one", "tenSuffix", "overflowTenPrefix"}) {
        if (!has(yn, k) || !nonEmptyString(yn[k]))
            return fail(err, std::string("era_name_rules.json yearNumber.") + k + " must be a non-empty string");
    }
    if (!nonEmptyArray(yn.at("tenChars")) || !nonEmptyArray(yn.at("unitChars")))
        return fail(err, "era_name_rules.json yearNumber tenChars/unitChars must be non-empty arrays");
    // The list may not be left empty, even if no year needs special wording.
    const json& special = yn.at("special");
    if (!nonEmptyArray(special)) return fail(err, "era_name_rules.json yearNumber.special must be a non-empty array");
    for (const json& e : special) {
        // Because at() is used, an entry without num or text throws before the message below can
        // be chosen; the message covers entries whose values have the wrong type.
        if (!e.at("num").is_number_integer() || !e.at("text").is_string())
            return fail(err, "era_name_rules.json yearNumber.special needs integer num + string text");
    }
    return true;
}

namespace {

// Checks one event of a season's table for stepSeasonEvents. The season is passed in only to make
// the message for a nameless event traceable, since such an event cannot be identified otherwise.
bool checkSeasonEvent(const json& ev, const std::string& season, std::string& err) {
    if (!has(ev, "name") || !ev["name"].is_string())
        return fail(err, "season_events_rules.json event without name in season '" + season + "'");
    // One of the two effects is enough and both together are fine. The message may read the name
    // as a string because the check above has already established that it is one.
    if (!has(ev, "bonus") && !has(ev, "favor"))
        return fail(err, "season_events_rules.json event '" + ev["name"].get<std::string>() +
                             "' has neither bonus nor favor");
    if (has(ev, "favor") && !ev["favor"].is_number_integer())
        return fail(err, "season_events_rules.json event favor must be an integer");
    // The whole condition is optional, and so is each key in it. A key that is present must have
    // the right type, so an event without cond, or with an empty one, passes.
    if (has(ev, "cond")) {
        const json& cond = ev["cond"];
        if (has(cond, "letteredMen") && !cond["letteredMen"].is_boolean())
            return fail(err, "season_events_rules.json cond.letteredMen must be a boolean");
        if (has(cond, "posMin") && !cond["posMin"].is_number_integer())
            return fail(err, "season_events_rules.json cond.posMin must be an integer");
        if (has(cond, "routes") && !cond["routes"].is_array())
            return fail(err, "season_events_rules.json cond.routes must be an array");
    }
    return true;
}

}  // namespace

// Checks the fixed parts first and then walks the season list, using each season's name as the key
// into the event tables. The events therefore have to be keyed by exactly the strings listed in
// seasons.
bool stepSeasonEvents(const GameRules& r, std::string& err) {
    const json& d = r.season_events_rules;
    for (const char* k : {"seasons", "trigger", "roles", "dice", "events"}) {
        if (!has(d, k)) return fail(err, "season_events_rules.json must contain seasons/trigger/roles/dice/events");
    }
    if (!nonEmptyArray(d["seasons"])) return fail(err, "season_events_rules.json seasons must be a non-empty array");
    const json& trigger = d["trigger"];
    const json& chance = trigger.at("chance");
    // Both ends are excluded, so a trigger that never fires (0) or fires every time (1) is
    // rejected.
    if (!chance.is_number() || !(chance.get<double>() > 0.0 && chance.get<double>() < 1.0))
        return fail(err, "season_events_rules.json trigger.chance must be in (0,1)");
    if (!trigger.at("minPosExclusive").is_number_integer())
        return fail(err, "season_events_rules.json trigger.minPosExclusive must be an integer");
    const json& roles = d["roles"];
    // The arrays may be empty; only their presence and type matter.
    if (!roles.at("lettered").is_array() || !roles.at("bottomNine").is_array())
        return fail(err, "season_events_rules.json roles needs lettered/bottomNine arrays");
    const json& base = d["dice"].at("base");
    // Adds up the four stat weights while they are being checked, so the total is compared only
    // after each one is known to be a number.
    double sum = 0.0;
    for (const char* stat : {"德", "才", "功", "赃"}) {
        if (!has(base, stat) || !base[stat].is_number())
            return fail(err, std::string("season_events_rules.json dice.base missing '") + stat + "'");
        sum += base[stat].get<double>();
    }
    // An exact comparison would be wrong for binary fractions: weights such as 0.4, 0.3, 0.2 and
    // 0.1 can add up to a value a rounding error away from 1. The tolerance absorbs that, while a
    // real slip such as 0.4, 0.3, 0.2 and 0.11 is off by 0.01 and fails.
    if (std::fabs(sum - 1.0) > 1e-9) return fail(err, "season_events_rules.json dice.base must sum to 1");
    const json& events = d["events"];
    // Runs from the season list to the tables, so a table for a season that is not listed is
    // neither checked nor reported.
    for (const json& s : d["seasons"]) {
        // A season that is not a string makes get throw a type error.
        const std::string season = s.get<std::string>();
        if (!has(events, season) || !nonEmptyArray(events[season]))
            return fail(err, "season_events_rules.json missing event table for season '" + season + "'");
        for (const json& ev : events[season]) {
            // The helper has already filled in err, so the failure is passed on without a second
            // message.
            if (!checkSeasonEvent(ev, season, err)) return false;
        }
    }
    return true;
}

// Checks presence and type of the numbers first, then how they relate to each other. The
// comparisons further down use [] and readInt directly and depend on that first pass.
bool stepEmperorRules(const GameRules& r, std::string& err) {
    const json& d = r.emperor_rules;
    if (!has(d, "reign") || !has(d, "style") || !has(d, "change"))
        return fail(err, "emperor_rules.json must contain reign/style/change");
    const json& reign = d["reign"];
    for (const char* k : {"minReign", "maxReign", "baseMean", "accessionAgeMin", "accessionAgeMax", "meanAgeBase",
                          "lifespanCap"}) {
        if (!has(reign, k) || !reign[k].is_number())
            return fail(err, std::string("emperor_rules.json reign.") + k + " must be a number");
    }
    // Equal bounds are allowed, which pins the reign to one length: 10 and 10 pass, 10 and 9 fail.
    if (readInt(reign["maxReign"]) < readInt(reign["minReign"]))
        return fail(err, "emperor_rules.json reign.maxReign must be >= minReign");
    if (!(reign["baseMean"].get<double>() > 0.0)) return fail(err, "emperor_rules.json reign.baseMean must be > 0");
    if (readInt(reign["accessionAgeMax"]) < readInt(reign["accessionAgeMin"]))
        return fail(err, "emperor_rules.json reign.accessionAgeMax must be >= accessionAgeMin");
    // The cap is compared with the longest reign, not with the accession age: maxReign 60 needs a
    // lifespanCap of 60 or more.
    if (readInt(reign["lifespanCap"]) < readInt(reign["maxReign"]))
        return fail(err, "emperor_rules.json reign.lifespanCap must be >= maxReign");
    const json& mods = reign.at("eventModifiers");
    if (!nonEmptyArray(mods)) return fail(err, "emperor_rules.json reign.eventModifiers must be a non-empty array");
    // Starts below any legal threshold, so the first row is limited by the (0, 1) range alone.
    double previous = -1.0;
    for (const json& m : mods) {
        double below = m.at("below").get<double>();
        // Strict order rules out duplicates as well as reversals: 0.2, 0.5, 0.8 passes, while 0.2,
        // 0.5, 0.5 fails on the third row because 0.5 is not above the previous 0.5. Keep new rows
        // sorted.
        if (!(below > 0.0 && below < 1.0 && below > previous))
            return fail(err, "emperor_rules.json reign.eventModifiers.below must be in (0,1) and strictly increasing");
        if (!(m.at("multiplier").get<double>() > 0.0))
            return fail(err, "emperor_rules.json reign.eventModifiers.multiplier must be > 0");
        previous = below;
    }
    const json& style = d["style"];
    for (const char* k : {"baseSpan", "ageBase", "ageSpan", "min", "max"}) {
        if (!has(style, k) || !style[k].is_number())
            return fail(err, std::string("emperor_rules.json style.") + k + " must be a number");
    }
    // Unlike the reign bounds, equal values fail here: the style range must contain more than one
    // value.
    if (!(readInt(style["min"]) < readInt(style["max"])))
        return fail(err, "emperor_rules.json style.max must be > style.min");
    const json& change = d["change"];
    // The chain relies on short-circuiting: each has test guards the [] access after it, so the
    // terms cannot be reordered freely. A missing key, a wrong type and a bad range all end in the
    // same message.
    bool changeOk = has(change, "minNewReign") && change["minNewReign"].is_number() &&
                    readInt(change["minNewReign"]) >= 1 && has(change, "reignYearsAfterChange") &&
                    change["reignYearsAfterChange"].is_number() &&
                    readInt(change["reignYearsAfterChange"]) >= 0 && has(change, "regenerateEra") &&
                    change["regenerateEra"].is_boolean();
    if (!changeOk)
        return fail(err,
                    "emperor_rules.json change must be {minNewReign>0, reignYearsAfterChange>=0, regenerateEra:bool}");
    return true;
}

// Covers item_rules and tribute_data in one step, because the catalog lists in the first are keys
// into the second.
bool stepItemRules(const GameRules& r, std::string& err) {
    const json& d = r.item_rules;
    for (const char* k : {"catalog", "generate", "economy", "auction", "inherit", "purchase"}) {
        if (!has(d, k)) return fail(err, "item_rules.json must contain catalog/generate/economy/auction/inherit/purchase");
    }
    // These three tables have to be confirmed before the catalog loops below look items and
    // rarities up in them.
    const json& t = r.tribute_data;
    for (const char* k : {"TRIBUTE_CATEGORIES", "TRIBUTE_RARITY", "TRIBUTE_ITEMS"}) {
        if (!has(t, k)) return fail(err, "tribute_data.json must contain TRIBUTE_CATEGORIES/TRIBUTE_RARITY/TRIBUTE_ITEMS");
    }
    const json& catalog = d["catalog"];
    if (!has(catalog, "itemOrder") || !nonEmptyArray(catalog["itemOrder"]))
        return fail(err, "item_rules.json catalog.itemOrder must be a non-empty array");
    if (!has(catalog, "rarityOrder") || !nonEmptyArray(catalog["rarityOrder"]))
        return fail(err, "item_rules.json catalog.rarityOrder must be a non-empty array");
    // One-way check: a listed id must exist in TRIBUTE_ITEMS, but an item that is defined there
    // and left out of itemOrder raises no error. The rarity list below works the same way.
    for (const json& id : catalog["itemOrder"]) {
        if (!id.is_string() || !has(t["TRIBUTE_ITEMS"], id.get<std::string>()))
            return fail(err, "item_rules.json catalog.itemOrder lists an item missing from tribute_data.json");
    }
    for (const json& id : catalog["rarityOrder"]) {
        if (!id.is_string() || !has(t["TRIBUTE_RARITY"], id.get<std::string>()))
            return fail(err, "item_rules.json catalog.rarityOrder lists a rarity missing from tribute_data.json");
    }
    const json& gen = d["generate"];
    if (!has(gen, "maxAttempts") || readInt(gen["maxAttempts"]) < 1)
        return fail(err, "item_rules.json generate.maxAttempts must be a positive integer");
    if (!has(gen, "militaryRoutes") || !nonEmptyArray(gen["militaryRoutes"]))
        return fail(err, "item_rules.json generate.militaryRoutes must be a non-empty array");
    if (!has(gen, "excludedCategories") || !gen["excludedCategories"].is_array() ||
        gen["excludedCategories"].size() != 2)
        return fail(err, "item_rules.json generate.excludedCategories must list WEAPON and ARMOR");
    const json& economy = d["economy"];
    // A price that is present but not numeric makes get throw a type error instead of producing
    // this message.
    if (!has(economy, "medianPrice") || !(economy["medianPrice"].get<double>() > 0.0))
        return fail(err, "item_rules.json economy.medianPrice must be > 0");
    const json& purchase = d["purchase"];
    // Zero is accepted as a limit; only negative values are refused.
    if (!has(purchase, "maxValue") || readInt(purchase["maxValue"]) < 0)
        return fail(err, "item_rules.json purchase.maxValue must be >= 0");
    const json& inherit = d["inherit"];
    // One selection method is accepted, so any other name stops the step. The is_string test must
    // precede get_ref, which throws on a value of another type; get_ref itself avoids copying the
    // string.
    bool shufflePick = has(inherit, "selection") && inherit["selection"].is_string() &&
                       inherit["selection"].get_ref<const std::string&>() == "shufflePick";
    if (!shufflePick) return fail(err, "item_rules.json inherit.selection must be \"shufflePick\"");
    return true;
}

// The typeOrder list drives the check: each name in it is looked up in types, and the entry found
// there is then examined.
bool stepPropertyRules(const GameRules& r, std::string& err) {
    const json& d = r.property_rules;
    for (const char* k : {"types", "typeOrder", "create", "sell", "inherit", "income", "name"}) {
        if (!has(d, k)) return fail(err, "property_rules.json must contain typeOrder/types/create/name/income/sell/inherit");
    }
    const json& order = d["typeOrder"];
    if (!nonEmptyArray(order)) return fail(err, "property_rules.json typeOrder must be a non-empty array");
    const json& types = d["types"];
    // Together with the lookup below, equal sizes mean that an order without repeated names covers
    // the types exactly. Three names against four types fails here, so a new type has to be added
    // in both places.
    if (!types.is_object() || types.size() != order.size())
        return fail(err, "property_rules.json types must match typeOrder");
    for (const json& t : order) {
        if (!t.is_string() || !types.contains(t.get<std::string>()))
            return fail(err, "property_rules.json typeOrder lists an unknown type");
        const std::string name = t.get<std::string>();
        const json& type = types[name];
        // All three values must be numbers, but only baseValue has to be positive as well; the two
        // rates have no range check here.
        for (const char* k : {"baseValue", "annualIncomeRate", "inheritanceRate"}) {
            if (!has(type, k) || !type[k].is_number())
                return fail(err, "property_rules.json type '" + name + "' needs numeric " + k);
        }
        if (!(type["baseValue"].get<double>() > 0.0)) return fail(err, "property_rules.json baseValue must be > 0");
    }
    return true;
}

// Besides the shape of the document, this step follows the table names it contains into utils_data
// and holds a few settings to fixed values.
bool stepRouteMapRules(const GameRules& r, std::string& err) {
    const json& d = r.route_map_rules;
    if (!has(d, "placeNames") || !has(d, "careerHistory") || !has(d, "view"))
        return fail(err, "route_map_rules.json must contain placeNames/careerHistory/view");
    const json& place = d["placeNames"];
    if (!has(place, "tables") || !place["tables"].is_object())
        return fail(err, "route_map_rules.json placeNames.tables must be an object");
    // Two levels of keys lead to a string, and that string names an array in utils_data. An entry
    // {"x": {"y": "towns"}} passes only if utils_data.towns exists and is a non-empty array, so
    // renaming a table there means updating this document too.
    for (const auto& [n, table] : place["tables"].items()) {
        if (!table.is_object()) return fail(err, "route_map_rules.json placeNames.tables['" + n + "'] must be an object");
        for (const auto& [k, s] : table.items()) {
            if (!s.is_string())
                return fail(err, "route_map_rules.json placeNames.tables['" + n + "']['" + k +
                                     "'] must name a utils_data table");
            const std::string name = s.get<std::string>();
            if (!has(r.utils_data, name) || !nonEmptyArray(r.utils_data[name]))
                return fail(err, "route_map_rules.json names utils_data." + name + " which is missing or empty");
        }
    }
    const json& state = place.at("state");
    if (!has(state, "defaultType") || !state["defaultType"].is_string())
        return fail(err, "route_map_rules.json placeNames.state.defaultType must be a string");
    if (!has(place, "unreachableBranches") || !nonEmptyArray(place["unreachableBranches"]))
        return fail(err, "route_map_rules.json placeNames.unreachableBranches must be a non-empty array");
    const json& history = d["careerHistory"];
    // Turns a missing or non-string rankBy into an empty result, which equals neither expected
    // name, so these cases fail with the ranking message below instead of throwing.
    auto rankBy = [](const json& j) -> std::string {
        if (has(j, "rankBy") && j["rankBy"].is_string()) return j["rankBy"].get<std::string>();
        return std::string();
    };
    // The two rankings are fixed and differ: the overall highest position goes by officialLevel,
    // the highest within each route by posIndex. Swapping them fails.
    if (rankBy(history.at("highestPosition")) != "officialLevel" ||
        rankBy(history.at("highestPositionsInRoutes")) != "posIndex")
        return fail(err, "route_map_rules.json careerHistory ranking must be officialLevel/posIndex");
    const json& view = d["view"];
    for (const char* k : {"canvas", "margin", "axes", "line", "genderLineColor", "markers"}) {
        if (!has(view, k)) return fail(err, std::string("route_map_rules.json view.") + k + " missing");
    }
    // The minimum is 3, so 5 passes, 2 fails, and 5.0 fails as well because it is not stored as an
    // integer.
    const json& star = view["markers"].at("starPoints");
    if (!star.is_number_integer() || readInt(star) < 3)
        return fail(err, "route_map_rules.json view.markers.starPoints must be an integer >= 3");
    const json& legend = view.at("legend");
    // Assumes the legend is on until the document says otherwise, so leaving the key out is an
    // error too.
    bool enabled = true;
    // Only a genuine boolean false turns the flag off. The values true, 0 and "false" all leave it
    // true and are rejected.
    if (has(legend, "enabled")) enabled = !(legend["enabled"].is_boolean() && !legend["enabled"].get<bool>());
    if (enabled) return fail(err, "route_map_rules.json view.legend.enabled must be false");
    return true;
}

// These three keys are needed in the same colour table that stepRoutes consults for route ids, so
// they must stay there even if no route carries their names.
bool stepGenderLineColors(const GameRules& r, std::string& err) {
    if (!has(r.route_colors, "taishi") || !has(r.route_colors, "taifu") || !has(r.route_colors, "taibao"))
        return fail(err, "route_colors.json must contain taishi/taifu/taibao (gender line colors)");
    return true;
}

}  // namespace core::validate

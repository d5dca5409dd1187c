// Field checks of the minigame set-up, the save slot's rules and the
// interface documents, and the one step that runs the field checks of all
// 42 documents in load order.
#include <algorithm>

#include "data/validate_rules.h"

namespace core::validate {

namespace {

using Kind = DataFault::Kind;

// Screen layouts: every number a coordinate or a size on the 1280x720
// canvas (with room to spare), nested to any depth the document has.
bool layoutNumbers(JsonFields& f, const json& v, std::string_view name) {
    double d = 0;
    if (v.is_number()) return f.numberValue(v, name, -10000, 10000, d);
    // Text, booleans and null pass untouched, so a layout may mix words with its numbers.
    if (!v.is_object() && !v.is_array()) return true;
    JsonFields::Scope s(f, std::string(name));
    // For an array, items() yields the index as text, so the third element goes down as "[2]"
    // while an object's member keeps its own key; an empty array or object ends the loop at once
    // and passes.
    for (const auto& [k, e] : v.items())
        if (!layoutNumbers(f, e, v.is_array() ? "[" + k + "]" : k)) return false;
    return true;
}

// A cell of the peg board, two whole numbers counted from 0. The largest peg.boardSize allowed is
// 99, so the highest index is 98.
bool cellPair(JsonFields& f, const json& v, std::string_view name) {
    // The size must be settled first: operator[] on a const json array does no bounds check, so
    // v[1] of a one-element array would be undefined behaviour.
    if (!f.arrayValue(v, name, 2, 2)) return false;
    JsonFields::Scope s(f, std::string(name));
    int x = 0;
    return f.integerValue(v[0], "[0]", 0, 98, x) && f.integerValue(v[1], "[1]", 0, 98, x);
}

// The offset from one cell to another, so unlike a cell it may be negative: from index 98 to index
// 0 is -98, the far end of the range.
bool stepPair(JsonFields& f, const json& v, std::string_view name) {
    if (!f.arrayValue(v, name, 2, 2)) return false;
    JsonFields::Scope s(f, std::string(name));
    int x = 0;
    return f.integerValue(v[0], "[0]", -98, 98, x) && f.integerValue(v[1], "[1]", -98, 98, x);
}

// A switch the rules know only one way of: on.
bool mustBeTrue(JsonFields& f, const json& v, std::string_view name) {
    // get<bool>() throws on a value that is not boolean, so the type is settled before the value
    // is read.
    if (!v.is_boolean()) return f.fail(Kind::kWrongType, name, "boolean");
    return v.get<bool>() || f.fail(Kind::kInvalid, name, "must be true");
}

// The most pegs a level allows, or null for the level that takes any count.
bool pegCountOrNull(JsonFields& f, const json& v, std::string_view name) {
    // 99 * 99 = 9801 is every cell of the largest board. The table below marks the field as not
    // required, so a level may also leave it out.
    int x = 0;
    return v.is_null() || f.integerValue(v, name, 0, 99 * 99, x);
}

}  // namespace

bool fieldsMinigameRules(const GameRules& r, JsonFields& f) {
    const json& d = r.minigame_rules;
    // The empty path is the root itself. peg.view appears twice because layoutNumbers alone would
    // accept a plain number or text there; the Obj entry demands an object. Likewise
    // views.minigameList.grid.cols narrows what layoutNumbers lets through: 0 passes as a
    // coordinate but fails the range of 1 to 100.
    checkFields(f, d, {
        Obj(""),
        Obj("system"),
        OptBool("system.enableDefault"),
        Obj("system.trigger"),
        Int("system.trigger.minPos", 0, kTopPos),
        Int("system.trigger.minOfficialLevel", 0, kTopLevel),
        Obj("system.prompt"),
        OptText("system.prompt.question", kLongText),
        Arr("system.prompt.options", 4, 4),
        Text("system.prompt.options[].label", kName),
        Text("system.prompt.options[].mode", kName),
        Obj("games"),
        Arr("games.order", 1),
        Text("games.order[]", kName, 1),
        OptArr("games.mainOnly"),
        Text("games.mainOnly[]", kName),
        Obj("games.catalog"),
        Obj("games.catalog.*"),
        OptText("games.catalog.*.name", kName),
        OptText("games.catalog.*.sub", kLongText),
        OptText("games.catalog.*.group", kName),
        Obj("coverage"),
        Arr("coverage.portedGames", 1),
        Text("coverage.portedGames[]", kName),
        OptText("coverage.unportedPolicy", kName),
        OptText("coverage.substituteGame", kName),
        Obj("dice"),
        Arr("dice.names", 4, 4),
        Text("dice.names[]", kName),
        Obj("reroll"),
        Custom("reroll.excludeCurrent", mustBeTrue),
        Obj("peg"),
        Int("peg.boardSize", 1, 99),
        Obj("peg.validPosition"),
        Custom("peg.validPosition.rowSpan", cellPair),
        Custom("peg.validPosition.colSpan", cellPair),
        Custom("peg.centerHole", cellPair),
        Obj("peg.jump"),
        OptInt("peg.jump.distance", 1, 98),
        Arr("peg.jump.directions", 1, 16),
        Custom("peg.jump.directions[]", stepPair),
        Obj("peg.targetLevel"),
        OptInt("peg.targetLevel.base", 0, 100),
        OptInt("peg.targetLevel.span", 0, 100),
        OptInt("peg.targetLevel.cap", 0, 100),
        Arr("peg.levels", 1, 100),
        Obj("peg.levels[]"),
        Custom("peg.levels[].maxPegs", pegCountOrNull, false),
        OptBool("peg.levels[].requireCenter"),
        OptInt("peg.levels[].level", 0, 100),
        OptText("peg.levels[].title", kName),
        OptText("peg.levels[].description", kLongText),
        Obj("peg.view"),
        Custom("peg.view", layoutNumbers),
        OptObj("stage"),
        Obj("stage.*"),
        OptInt("stage.*.levels", 1, 10000),
        OptObj("scoring"),
        OptObj("scoring.modes"),
        Obj("scoring.modes.*"),
        OptText("scoring.modes.*.base", kName),
        OptNum("scoring.modes.*.factor", -kFactor, kFactor),  // not above 0 counts as 1
        OptArr("scoring.*.table", 1, 1000),
        Int("scoring.*.table[]", 0, kMoney),
        OptObj("views"),
        Custom("views", layoutNumbers, false),
        OptInt("views.minigameList.grid.cols", 1, 100),
    });
    // The reads below index without presence tests, and operator[] on a const json requires the
    // key to exist, so nothing past here may run after a refusal.
    if (!f.ok()) return false;
    // A game that cannot be played is replaced by one that can: the one
    // policy there is, and a substitute among the playable games.
    const json& coverage = d["coverage"];
    if (coverage.contains("unportedPolicy")) {
        JsonFields::Scope c(f, "coverage");
        if (coverage["unportedPolicy"] != "substitutePorted")
            return f.fail(Kind::kInvalid, "unportedPolicy", "substitutePorted");
        // The table has made sure this is an array of at least one text. The search compares whole
        // strings: with "a" and "b" ported, a substitute "c" is refused, and so is a policy with
        // no substitute.
        const json& ported = coverage["portedGames"];
        if (!coverage.contains("substituteGame") ||
            std::find(ported.begin(), ported.end(), coverage["substituteGame"]) == ported.end())
            return f.fail(Kind::kInvalid, "substituteGame", "not among portedGames");
    }
    // The re-roll draws among the four faces other than the one cast.
    JsonFields::Scope dice(f, "dice");
    // The table fixed the count at four and each entry as text, so get_ref cannot throw here. A
    // wrong last name is refused at i = 3 and reported as names[3] under dice.
    for (std::size_t i = 0; i < d["dice"]["names"].size(); ++i) {
        const std::string& name = d["dice"]["names"][i].get_ref<const std::string&>();
        if (name != "德" && name != "才" && name != "功" && name != "赃")
            return f.fail(Kind::kInvalid, "names[" + std::to_string(i) + "]", "德, 才, 功 or 赃");
    }
    return true;
}

// Gives every route and the fallback at least one name and at most 1000. Whether the route keys
// and their games are known is tested by stepMinigameRoutes.
bool fieldsMinigameRoutes(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.minigame_routes, {
        Obj(""),
        Obj("routes"),
        Arr("routes.*", 1, 1000),
        Text("routes.*[]", kName),
        Arr("fallback", 1, 1000),
        Text("fallback[]", kName),
    });
}

bool fieldsPegLayout(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.peg_layout, {
        Arr("", 33, 33),
        Custom("[]", cellPair),
    });
}

// Any key is accepted here; stepPegColors names the ones that must exist. Text takes the maximum
// before the minimum, so each value has 1 to 32 characters.
bool fieldsPegColors(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.peg_colors, {
        Obj(""),
        Text("*", 32, 1),
    });
}

// slot.file needs 6 characters because the shortest name with something before ".json" has that
// many, as in a.json. limits.maxBytes is only tested for presence here; its type and its lower
// bound of 4096 are held by stepSaveRules.
bool fieldsSaveRules(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.save_rules, {
        Obj(""),
        Text("magic", kName, 1),
        Int("version", 1, INT_MAX),
        Obj("slot"),
        OptText("slot.id", kName),
        Text("slot.file", kName, 6),
        Text("slot.label", kName),
        Obj("limits"),
        // The slot's size cap in bytes; a count beyond the int range is read
        // as the largest int.
        Present("limits.maxBytes"),
        Obj("write"),
        Bool("write.atomic"),
        OptText("write.tempSuffix", kName),
    });
}

bool fieldsUiText(const GameRules& r, JsonFields& f) {
    return checkFields(f, r.ui_text, {
        Obj(""),
        Arr("features"),
        Text("features[]", kLongText),
        Arr("tipItems"),
        Text("tipItems[]", kLongText),
    });
}

// A document without updates passes, as does an entry with an empty changes list; an entry lacking
// version, date or changes does not.
bool fieldsUpdateHistory(const GameRules& r, JsonFields& f) {
    // The update history page lists each entry: its version, date and the
    // text keys of its changes.
    return checkFields(f, r.updateHistory, {
        Obj(""),
        Text("version", kName, 1),
        OptArr("updates", 0, 1000),
        Obj("updates[]"),
        Text("updates[].version", kName, 1),
        Text("updates[].date", kName, 1),
        Arr("updates[].changes", 0, 100),
        Text("updates[].changes[]", kName, 1),
    });
}

// The field checks of each document, in the load order.
const FieldStep kFieldSteps[] = {
    {"attribute_rules.json", fieldsAttributeRules},
    {"career_rules.json", fieldsCareerRules},
    {"colors.json", fieldsColors},
    {"conferral_rules.json", fieldsConferralRules},
    {"courtesy_name_rules.json", fieldsCourtesyNameRules},
    {"courtesy_name_supplement.json", fieldsCourtesySupplement},
    {"death_rules.json", fieldsDeathRules},
    {"dice_rules.json", fieldsDiceRules},
    {"emperor_rules.json", fieldsEmperorRules},
    {"era_name_rules.json", fieldsEraNameRules},
    {"funeral_data.json", fieldsFuneralData},
    {"genealogy_data.json", fieldsGenealogyData},
    {"hao_name_rules.json", fieldsHaoNameRules},
    {"hereditary_positions.json", fieldsHereditaryPositions},
    {"hereditary_rank_text.json", fieldsHereditaryRankText},
    {"inheritance_rules.json", fieldsInheritanceRules},
    {"item_rules.json", fieldsItemRules},
    {"lifespan_rules.json", fieldsLifespanRules},
    {"minigame_rules.json", fieldsMinigameRules},
    {"name_data.json", fieldsNameData},
    {"official_colors.json", fieldsOfficialColors},
    {"official_descriptions.json", fieldsOfficialDescriptions},
    {"official_figures.json", fieldsOfficialFigures},
    {"posthumous_title_explanations.json", fieldsPosthumousExplanations},
    {"posthumous_titles.json", fieldsPosthumousTitles},
    {"property_rules.json", fieldsPropertyRules},
    {"route_colors.json", fieldsRouteColors},
    {"route_map_rules.json", fieldsRouteMapRules},
    {"routes.json", fieldsRoutes},
    {"salary_scale.json", fieldsSalaryScale},
    {"save_rules.json", fieldsSaveRules},
    {"season_events_rules.json", fieldsSeasonEventsRules},
    {"surnames.json", fieldsSurnames},
    {"special_events.json", fieldsSpecialEvents},
    {"special_events_range.json", fieldsSpecialEventsRange},
    {"tribute_data.json", fieldsTributeData},
    {"utils_data.json", fieldsUtilsData},
    {"minigame/peg_colors.json", fieldsPegColors},
    {"minigame/peg_layout.json", fieldsPegLayout},
    {"minigame/routes.json", fieldsMinigameRoutes},
    {"updateHistory.json", fieldsUpdateHistory},
    {"ui/text.json", fieldsUiText},
};

// Stops at the first refusal, so a later document's trouble shows only once the earlier ones pass.
// fault is written only when the result is false.
bool fieldStepsRun(const GameRules& r, DataFault& fault) {
    for (const FieldStep& step : kFieldSteps) {
        // A fresh reader for each document ties its refusals to that file and keeps open scopes
        // and an earlier fault from carrying over.
        JsonFields f(step.file);
        bool ok = false;
        // The JSON library's exceptions derive from std::exception, so a wrong read inside a check
        // becomes a refusal and does not leave this function.
        try {
            ok = step.check(r, f);
        } catch (const std::exception& e) {
            // A check that reads past what it tested first still names its file.
            fault = DataFault{};
            fault.kind = Kind::kInvalid;
            fault.file = step.file;
            fault.detail = e.what();
            return false;
        }
        if (!ok) {
            fault = f.fault();
            return false;
        }
    }
    return true;
}

// Turns the structured fault into a single message, as the other steps give; err is left alone on
// success.
bool stepFields(const GameRules& r, std::string& err) {
    DataFault fault;
    if (fieldStepsRun(r, fault)) return true;
    return fail(err, fault.describe());
}

}  // namespace core::validate

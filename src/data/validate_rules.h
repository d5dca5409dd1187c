#pragma once
// Internal pieces of the rule-document validator, shared by its source files.
#include <climits>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/numbers.h"
#include "data/text_chars.h"

#include "data/game_rules.h"

namespace core {

// True when `parent` is an object holding `name` whose value is an object with
// at least one member; otherwise writes
// "hao_name_rules.json <prefix>.<name> must be a non-empty object".
bool checkHaoRulesObject(std::string& err, const nlohmann::json& parent, const std::string& name,
                         const std::string& prefix);

namespace validate {

using nlohmann::json;

// `j` is an object that has a member `key` (a null value counts as present).
inline bool has(const json& j, const char* key) { return j.is_object() && j.contains(key); }
inline bool has(const json& j, const std::string& key) { return j.is_object() && j.contains(key); }

// Non-empty object / array / string.
inline bool nonEmptyObject(const json& j) { return j.is_object() && !j.empty(); }
inline bool nonEmptyArray(const json& j) { return j.is_array() && !j.empty(); }
inline bool nonEmptyString(const json& j) { return j.is_string() && !j.get_ref<const std::string&>().empty(); }

// A member read as a 32-bit integer (truncated, clamped to the int range).
inline int readInt(const json& j) { return jsonToInt(j); }

// Records the message and reports failure, so checks read `return fail(err, "...")`.
inline bool fail(std::string& err, std::string msg) {
    err = std::move(msg);
    return false;
}

// Each step returns false with `err` filled on the first failing check. Steps may
// throw the JSON library's exceptions where a member is read without a presence
// test; validateGameRules then reports what the field checks find, which names
// the file and the field.
bool stepRoutes(const GameRules& r, std::string& err);               // 1
bool stepOfficialDescriptions(const GameRules& r, std::string& err); // 2
bool stepDiceRules(const GameRules& r, std::string& err);            // 3
bool stepSpecialEvents(const GameRules& r, std::string& err);        // 4
bool stepSpecialEventsRange(const GameRules& r, std::string& err);   // 5
bool stepColors(const GameRules& r, std::string& err);               // 6
bool stepSalaryScale(const GameRules& r, std::string& err);          // 7
bool stepSurnames(const GameRules& r, std::string& err);             // 8
bool stepUpdateHistory(const GameRules& r, std::string& err);        // 9
bool stepUiText(const GameRules& r, std::string& err);               // 10
bool stepCourtesyNameRules(const GameRules& r, std::string& err);    // 11
bool stepCourtesySupplement(const GameRules& r, std::string& err);   // 12
bool stepEraNameRules(const GameRules& r, std::string& err);         // 13
bool stepHaoNameRules(const GameRules& r, std::string& err);         // 14
bool stepSeasonEvents(const GameRules& r, std::string& err);         // 15
bool stepEmperorRules(const GameRules& r, std::string& err);         // 16
bool stepItemRules(const GameRules& r, std::string& err);            // 17
bool stepLifespanRules(const GameRules& r, std::string& err);        // 18
bool stepAttributeRules(const GameRules& r, std::string& err);       // 19
bool stepFuneralData(const GameRules& r, std::string& err);          // 20
bool stepPropertyRules(const GameRules& r, std::string& err);        // 21
bool stepGenealogyData(const GameRules& r, std::string& err);        // 22
bool stepDeathRules(const GameRules& r, std::string& err);           // 23
bool stepSaveRules(const GameRules& r, std::string& err);            // 24
bool stepRouteMapRules(const GameRules& r, std::string& err);        // 25
bool stepGenderLineColors(const GameRules& r, std::string& err);     // 26
bool stepMinigameRules(const GameRules& r, std::string& err);        // 27
bool stepMinigameRoutes(const GameRules& r, std::string& err);       // 28
bool stepPegLayout(const GameRules& r, std::string& err);            // 29
bool stepPegColors(const GameRules& r, std::string& err);            // 30
bool stepInheritanceRules(const GameRules& r, std::string& err);     // 31

// The field checks: every member a rule module, the session or a screen
// reads, with its type and the range its meaning allows, for all 42
// documents in load order. A refusal names the file and the field
// ("career_rules.json: bribery.maxGenerateAttempts: out of range (...)").
bool stepFields(const GameRules& r, std::string& err);

// The field checks of one document, and all of them in load order: false
// with the first refusal in `fault`.
struct FieldStep {
    const char* file;
    bool (*check)(const GameRules& r, JsonFields& f);
};
bool fieldStepsRun(const GameRules& r, DataFault& fault);

// The field checks of one document each (false with the refusal in `f`).
bool fieldsAttributeRules(const GameRules&, JsonFields&);
bool fieldsCareerRules(const GameRules&, JsonFields&);
bool fieldsColors(const GameRules&, JsonFields&);
bool fieldsConferralRules(const GameRules&, JsonFields&);
bool fieldsCourtesyNameRules(const GameRules&, JsonFields&);
bool fieldsCourtesySupplement(const GameRules&, JsonFields&);
bool fieldsDeathRules(const GameRules&, JsonFields&);
bool fieldsDiceRules(const GameRules&, JsonFields&);
bool fieldsEmperorRules(const GameRules&, JsonFields&);
bool fieldsEraNameRules(const GameRules&, JsonFields&);
bool fieldsFuneralData(const GameRules&, JsonFields&);
bool fieldsGenealogyData(const GameRules&, JsonFields&);
bool fieldsHaoNameRules(const GameRules&, JsonFields&);
bool fieldsHereditaryPositions(const GameRules&, JsonFields&);
bool fieldsHereditaryRankText(const GameRules&, JsonFields&);
bool fieldsInheritanceRules(const GameRules&, JsonFields&);
bool fieldsItemRules(const GameRules&, JsonFields&);
bool fieldsLifespanRules(const GameRules&, JsonFields&);
bool fieldsNameData(const GameRules&, JsonFields&);
bool fieldsOfficialColors(const GameRules&, JsonFields&);
bool fieldsOfficialDescriptions(const GameRules&, JsonFields&);
bool fieldsOfficialFigures(const GameRules&, JsonFields&);
bool fieldsPosthumousExplanations(const GameRules&, JsonFields&);
bool fieldsPosthumousTitles(const GameRules&, JsonFields&);
bool fieldsPropertyRules(const GameRules&, JsonFields&);
bool fieldsRouteColors(const GameRules&, JsonFields&);
bool fieldsRouteMapRules(const GameRules&, JsonFields&);
bool fieldsRoutes(const GameRules&, JsonFields&);
bool fieldsSalaryScale(const GameRules&, JsonFields&);
bool fieldsSeasonEventsRules(const GameRules&, JsonFields&);
bool fieldsSurnames(const GameRules&, JsonFields&);
bool fieldsSpecialEvents(const GameRules&, JsonFields&);
bool fieldsSpecialEventsRange(const GameRules&, JsonFields&);
bool fieldsTributeData(const GameRules&, JsonFields&);
bool fieldsUtilsData(const GameRules&, JsonFields&);
bool fieldsMinigameRules(const GameRules&, JsonFields&);
bool fieldsMinigameRoutes(const GameRules&, JsonFields&);
bool fieldsPegLayout(const GameRules&, JsonFields&);
bool fieldsPegColors(const GameRules&, JsonFields&);
bool fieldsSaveRules(const GameRules&, JsonFields&);
bool fieldsUiText(const GameRules&, JsonFields&);
bool fieldsUpdateHistory(const GameRules&, JsonFields&);

// One member read from a document, as a path below its root: names joined
// by '.', "[]" for every element of an array, "*" for every member of an
// object ("bribery.levelBands[].minLevel"). Only the last part may be
// missing (when not required); the parts before it are looked through when
// present and must then be of the kind the path says.
using ValueCheck = bool (*)(JsonFields& f, const json& v, std::string_view name);
struct Field {
    enum class Kind { kInt, kNumber, kText, kBool, kArray, kObject, kPresent, kCustom };
    const char* path;
    Kind kind;
    double lo = 0;  // value range (kInt, kNumber), size range (kArray, kObject), characters (kText)
    double hi = 0;
    bool required = true;
    ValueCheck custom = nullptr;
};

// Runs the checks of `fields` in order over `doc`; false at the first refusal
// (kept in `f`).
bool checkFields(JsonFields& f, const json& doc, std::initializer_list<Field> fields);
// The check of one value against a field's kind and range, under `name`.
bool checkValue(JsonFields& f, const json& v, std::string_view name, const Field& field);

// An array of `minSize` or more texts of at most `maxChars` characters each.
bool textArray(JsonFields& f, const json& v, std::string_view name, std::size_t minSize = 0);

// The options of a weighted choice (`key` of `holder`): objects with an
// optional chance "p", each handed to `check` under its own name.
bool eachChoice(JsonFields& f, const json& holder, const char* key, bool (*check)(JsonFields&, const json&, int),
                int depth);

// `lo` <= `hi` for two members of `obj` (under the open scopes) when both
// are numbers; a refusal names `hi`.
bool ordered(JsonFields& f, const json& obj, const char* lo, const char* hi);

// Field constructors; the Opt forms allow the member to be absent.
constexpr Field Int(const char* p, double lo, double hi) { return {p, Field::Kind::kInt, lo, hi, true}; }
constexpr Field OptInt(const char* p, double lo, double hi) { return {p, Field::Kind::kInt, lo, hi, false}; }
constexpr Field Num(const char* p, double lo, double hi) { return {p, Field::Kind::kNumber, lo, hi, true}; }
constexpr Field OptNum(const char* p, double lo, double hi) { return {p, Field::Kind::kNumber, lo, hi, false}; }
constexpr Field Text(const char* p, double maxChars = 200, double minChars = 0) {
    return {p, Field::Kind::kText, minChars, maxChars, true};
}
constexpr Field OptText(const char* p, double maxChars = 200, double minChars = 0) {
    return {p, Field::Kind::kText, minChars, maxChars, false};
}
constexpr Field Bool(const char* p) { return {p, Field::Kind::kBool, 0, 0, true}; }
constexpr Field OptBool(const char* p) { return {p, Field::Kind::kBool, 0, 0, false}; }
constexpr Field Arr(const char* p, double minSize = 0, double maxSize = 1e6) {
    return {p, Field::Kind::kArray, minSize, maxSize, true};
}
constexpr Field OptArr(const char* p, double minSize = 0, double maxSize = 1e6) {
    return {p, Field::Kind::kArray, minSize, maxSize, false};
}
constexpr Field Obj(const char* p, double minSize = 0, double maxSize = 1e6) {
    return {p, Field::Kind::kObject, minSize, maxSize, true};
}
constexpr Field OptObj(const char* p, double minSize = 0, double maxSize = 1e6) {
    return {p, Field::Kind::kObject, minSize, maxSize, false};
}
constexpr Field Present(const char* p) { return {p, Field::Kind::kPresent, 0, 0, true}; }
constexpr Field Custom(const char* p, ValueCheck c, bool required = true) {
    return {p, Field::Kind::kCustom, 0, 0, required, c};
}

// What the numbers of the documents stand for, and the ranges that follow.
inline constexpr double kProb = 1.0;          // chances and shares: 0 to 1
inline constexpr double kTopLevel = 18;       // official grades 0 to 18
inline constexpr double kRungs = 100;         // positions of one ladder at most
inline constexpr double kTopPos = kRungs - 1;  // position indices 0 to 99
inline constexpr double kAge = 150;           // ages and lifespans in years
inline constexpr double kMoney = 1000000;     // one amount of money (两)
inline constexpr double kFactor = 100;        // multipliers and weights
inline constexpr double kCount = 100;         // items or names handed out at once
inline constexpr double kName = 200;          // characters of a name or a word
inline constexpr double kLongText = 4000;     // characters of a template or a description

}  // namespace validate
}  // namespace core

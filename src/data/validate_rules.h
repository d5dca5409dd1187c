#pragma once
// Internal pieces of the rule-document validator, shared by its source files.
#include <climits>
#include <cstdint>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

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
// test; validateGameRules turns those into the error text.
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

}  // namespace validate
}  // namespace core

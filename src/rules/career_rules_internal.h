#pragma once
// Helpers shared by the career and conferral rule sources; not a public interface.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "data/numbers.h"
#include "rules/rule_reads.h"

namespace core::rules_detail {

using core::ceilToInt;
using core::floorToInt;
using core::truncToInt;
inline int saturate(int64_t v) { return core::saturateInt(v); }

// Keyed reads with a default, like json::value(): a missing key gives the
// default, a section that is not an object and a value of the wrong kind raise
// the library's type errors. Numbers are converted with saturation instead of
// the library's unchecked cast.
inline int readInt(const nlohmann::json& section, const char* key, int def) { return intOr(section, key, def); }

inline double readDouble(const nlohmann::json& section, const char* key, double def) {
    if (!section.is_object()) return section.value(key, def);  // raises
    auto it = section.find(key);
    if (it == section.end()) return def;
    return it->get<double>();
}

inline std::string readString(const nlohmann::json& section, const char* key, const std::string& def) {
    if (!section.is_object()) return section.value(key, def);  // raises
    auto it = section.find(key);
    if (it == section.end()) return def;
    return it->get<std::string>();
}

inline bool readBool(const nlohmann::json& section, const char* key, bool def) {
    if (!section.is_object()) return section.value(key, def);  // raises
    auto it = section.find(key);
    if (it == section.end()) return def;
    return it->get<bool>();
}

// A JSON integer or floating value as an int (truncated, saturated); other
// kinds raise the library's type error.
inline int asInt(const nlohmann::json& v) { return jsonToInt(v); }

// The named top-level section of career_rules.json, or null with `err` set to
// "career_rules.json not loaded" or "career_rules: missing '<name>'".
const nlohmann::json* careerSection(const nlohmann::json& careerRules, const char* name, std::string& err);

}  // namespace core::rules_detail

#pragma once
// Era names (年号) and the text of a reign year, from era_name_rules.json.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct EraNameResult {
    std::string name;
    // "unique": not among the existing eras; "fallback": every attempt
    // collided and the last extra draw was taken as it fell; "invalid": the
    // rules are missing and the name is empty.
    std::string status;
};

// Draws an era name that no entry of `existingEras` uses, as far as the
// rules allow. Two draws per attempt; a fallback takes 2 x maxAttempts + 2.
// The list is not changed: callers append the name they adopt.
// A JSON null or non-object `eraRules` counts as missing.
EraNameResult eraNameGenerate(const nlohmann::json& eraRules, const std::vector<std::string>& existingEras,
                              const RandomSource& random);

// The text of a reign year in Chinese numerals ("元", "十五", "二十" ...).
// Rule errors are thrown by the JSON library.
std::string eraYearText(const nlohmann::json& eraRules, int year);

// Index of the first element equal to `text`, or the array's size.
std::size_t eraIndexOf(const nlohmann::json& array, const std::string& text);

}  // namespace core

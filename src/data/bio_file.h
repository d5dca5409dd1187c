#pragma once
// The biography file bio.json: one object whose members are figures, read by
// the main screen's tips and the figure quizzes (through the lab too).
#include <string>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"

namespace core {

// bio.json is a flat file of figures: at most this large and this deep.
inline constexpr JsonLimits kBioLimits{kBiographyMaxBytes, 4};

// Reads `dataDir`/bio.json into whichever of `ordered` (members in file
// order) and `plain` is given. True when it is a non-empty object; otherwise
// both are untouched and `fault` (when given) says why.
bool readBioDocument(const std::string& dataDir, nlohmann::ordered_json* ordered, nlohmann::json* plain,
                     DataFault* fault);

}  // namespace core

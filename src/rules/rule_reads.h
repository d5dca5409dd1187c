#pragma once
// Keyed number reads of rule documents and stored records, through the one
// saturating number reader: a member of 1e300 reads as INT_MAX instead of an
// undefined conversion.
#include <nlohmann/json.hpp>

#include "data/numbers.h"

namespace core {

// `key` of `holder` as an int, as json::value reads it: a missing member gives
// `def`, a holder that is not an object and a value that is not a number
// raise the library's type errors; floating values are truncated.
inline int intOr(const nlohmann::json& holder, const char* key, int def) {
    if (!holder.is_object()) return holder.value(key, def);  // raises
    const auto it = holder.find(key);
    return it == holder.end() ? def : jsonToInt(*it);
}

}  // namespace core

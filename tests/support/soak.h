#pragma once
// The long soaks: ORINVALE_SOAK=deep asks the seeded soak tests for their
// deep run (more seeds, more rounds); the test command runs the short one.
#include <cstdlib>
#include <string>

namespace testutil {

inline bool deepSoak() {
    const char* soak = std::getenv("ORINVALE_SOAK");
    return soak != nullptr && std::string(soak) == "deep";
}

}  // namespace testutil

#pragma once
// What a card table screen checks before its first deal: its presence
// switches (OV_*_AUTOPLAY, OV_*_HOLD and the like).
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "minigame/minigame_screen.h"

namespace cards {

// Whether the environment variable `name` is set, whatever its value; read
// once per process for each name.
inline bool switchPresent(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, bool> seen;
    const std::lock_guard<std::mutex> guard(lock);
    const auto it = seen.find(name);
    if (it != seen.end()) return it->second;
    const bool present = std::getenv(name.c_str()) != nullptr;
    seen.emplace(name, present);
    return present;
}

}  // namespace cards

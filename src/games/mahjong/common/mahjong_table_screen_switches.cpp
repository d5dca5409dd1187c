#include <cstdlib>

#include "games/mahjong/common/mahjong_table_screen.h"

namespace ui {

MahjongSwitches MahjongSwitches::fromEnvironment(const std::string& prefix) {
    auto env = [&prefix](const char* name) { return std::getenv((prefix + name).c_str()); };
    MahjongSwitches s;
    if (const char* v = env("_TARGET")) s.target = std::atoi(v);
    s.autoplay = env("_AUTOPLAY") != nullptr;
    s.turbo = env("_TURBO") != nullptr;
    if (const char* v = env("_TURBO_STEPS")) {
        const int steps = std::atoi(v);
        if (steps > 0) s.turboSteps = steps;
    }
    if (const char* v = env("_SELECT")) s.select = std::atoi(v);
    if (const char* v = env("_DEBUG_SCORE")) {
        s.debugScore = true;
        s.debugScoreValue = std::atoi(v);
    }
    s.rules = env("_RULES") != nullptr;
    return s;
}

}  // namespace ui

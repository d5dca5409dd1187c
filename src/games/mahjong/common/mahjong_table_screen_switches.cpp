#include <algorithm>
#include <cstdlib>

#include "data/numbers.h"
#include "games/mahjong/common/mahjong_table_screen.h"

namespace ui {

MahjongSwitches MahjongSwitches::fromEnvironment(const std::string& prefix) {
    auto env = [&prefix](const char* name) { return std::getenv((prefix + name).c_str()); };
    // Numbers saturate at the int range rather than overflow.
    auto number = [](const char* v) { return core::parseIntSaturating(v); };
    MahjongSwitches s;
    if (const char* v = env("_TARGET")) s.target = number(v);
    s.autoplay = env("_AUTOPLAY") != nullptr;
    s.turbo = env("_TURBO") != nullptr;
    if (const char* v = env("_TURBO_STEPS")) {
        const int steps = number(v);
        if (steps > 0) s.turboSteps = std::min(steps, kMaxTurboSteps);
    }
    // A negative selection selects nothing; one beyond the hand is checked where it is used.
    if (const char* v = env("_SELECT")) s.select = std::max(-1, number(v));
    if (const char* v = env("_DEBUG_SCORE")) {
        s.debugScore = true;
        s.debugScoreValue = number(v);
    }
    s.rules = env("_RULES") != nullptr;
    return s;
}

}  // namespace ui

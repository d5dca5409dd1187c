#include "minigame/turn_driver.h"

#include <cstdio>

#include "app/app_services.h"
#include "data/text_chars.h"

namespace ui {

void turnLog(const std::string& line) {
    std::fprintf(stderr, "%s\n", core::clipForLog(line, 4 * core::kLogValueMaxChars).c_str());
    std::fflush(stderr);
}

void turnReport(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void RoundSeeds::startMatch(int contextSeed) {
    if (contextSeed != 0) {
        match_ = static_cast<std::uint32_t>(contextSeed);
    } else {
        const std::uint32_t drawn = randomSeed();
        match_ = drawn != 0 ? drawn : 1u;
    }
    deals_ = 0;
}

}  // namespace ui

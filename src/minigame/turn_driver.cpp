#include "minigame/turn_driver.h"

#include <cstdio>

#include "app/app_services.h"

namespace ui {

void turnLog(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void turnReport(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::uint32_t RoundSeeds::startMatch(int contextSeed) {
    match_ = contextSeed != 0 ? static_cast<std::uint32_t>(contextSeed) : randomSeed();
    round_ = 0;
    return match_;
}

}  // namespace ui

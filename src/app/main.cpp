// Orinvale: program entry.
#include <cstdio>
#include <string>

#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/paths.h"

int main(int, char**) {
    core::GameRules rules;
    std::string err;
    const std::string dir = core::findDataDir();
    bool ok = core::loadGameRules(dir, rules, err) && core::validateGameRules(rules, err);
    if (!ok) {
        std::fprintf(stderr, "[data] %s\n", err.c_str());
        return 1;
    }
    std::printf("[data] %s routes=%u officials=%u events=%u\n", dir.c_str(),
                static_cast<unsigned>(rules.routes.size()),
                static_cast<unsigned>(rules.official_descriptions.size()),
                static_cast<unsigned>(rules.special_events.size()));
    return 0;
}

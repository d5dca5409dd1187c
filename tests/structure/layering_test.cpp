// The source tree keeps its layers: each folder includes only headers of the
// layers below it, and the simulation, the rule modules and the game engines
// never see SDL. The build cannot catch every such include by itself (src/ is
// on every include path), so this test reads the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each layer may include (its own folder included).
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"data", {"data"}},
    {"services", {"data", "services"}},
    {"rules", {"data", "services", "rules"}},
    {"session", {"data", "services", "rules", "session"}},
    {"app", {"data", "services", "app"}},
    {"net", {"data", "services", "net"}},
    {"minigame", {"data", "services", "rules", "app", "minigame"}},
    {"games.engine", {"data", "services", "rules", "games.engine"}},
    {"games.screen", {"data", "services", "rules", "app", "minigame", "games.engine", "games.screen"}},
    {"games", {"data", "services", "rules", "app", "minigame", "games.engine", "games.screen", "games"}},
    {"screens", {"data", "services", "rules", "session", "app", "net", "minigame", "games.engine", "games.screen",
                 "games", "screens"}},
    {"lab", {"data", "services", "rules", "session", "app", "net", "minigame", "games.engine", "games.screen",
             "games", "screens", "lab"}},
    {"shell", {"data", "services", "rules", "session", "app", "net", "minigame", "games.engine", "games.screen",
               "games", "screens", "lab", "shell"}},
};
// Layers that must build without SDL.
const std::set<std::string> kNoSdl = {"data", "services", "rules", "session", "net", "games.engine"};

// The layer of a path relative to src/ ("games/cards/ddz/ddz_screen.h").
// Game files named *_screen*, *_draw* or *_view* are screens, as the build
// splits them.
std::string layerOf(const fs::path& rel) {
    auto it = rel.begin();
    if (it == rel.end()) return "";
    const std::string top = it->string();
    if (top != "games") return top;
    if (std::distance(rel.begin(), rel.end()) <= 2) {
        // The engine contract and its table are engine code; the rest is the factory's table.
        return rel.filename().string().rfind("engine", 0) == 0 ? "games.engine" : "games";
    }
    static const std::regex screen(R"(_(screen|draw|view))");
    return std::regex_search(rel.filename().string(), screen) ? "games.screen" : "games.engine";
}

struct Include {
    int line;
    std::string target;
    bool angled;
};

std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex inc(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, inc)) out.push_back({n, m[2].str(), m[1].str() == "<"});
    }
    return out;
}

TEST(Layering, EveryIncludeStaysInItsLayerAndBelow) {
    const fs::path src = fs::path(OV_SOURCE_DIR) / "src";
    std::string failures;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".in")) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        if (std::distance(rel.begin(), rel.end()) < 2) continue;  // src/empty.cpp
        const std::string layer = layerOf(rel);
        const auto allowed = kAllowed.find(layer);
        if (allowed == kAllowed.end()) {
            failures += rel.string() + ": folder of no known layer\n";
            continue;
        }
        ++files;
        for (const Include& inc : includesOf(entry.path())) {
            const std::string where = rel.string() + ":" + std::to_string(inc.line) + " ";
            if (inc.angled) {
                if (kNoSdl.count(layer) && inc.target.rfind("SDL", 0) == 0)
                    failures += where + "includes <" + inc.target + "> in a layer without SDL\n";
                continue;
            }
            if (inc.target.find('/') == std::string::npos) continue;  // generated or same-folder header
            if (inc.target.rfind("SDL", 0) == 0 && kNoSdl.count(layer)) {
                failures += where + "includes " + inc.target + " in a layer without SDL\n";
                continue;
            }
            const std::string target = layerOf(fs::path(inc.target));
            if (!allowed->second.count(target))
                failures += where + "(" + layer + ") includes " + inc.target + " (" + target + ")\n";
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_EQ(failures, "");
}

TEST(Layering, GameFilesSortIntoEngineAndScreen) {
    EXPECT_EQ(layerOf("games/registry.cpp"), "games");
    EXPECT_EQ(layerOf("games/engine.h"), "games.engine");
    EXPECT_EQ(layerOf("games/engine_table.cpp"), "games.engine");
    EXPECT_EQ(layerOf("games/cards/card_table.cpp"), "games.engine");
    EXPECT_EQ(layerOf("games/cards/doudizhu/doudizhu_screen.cpp"), "games.screen");
    EXPECT_EQ(layerOf("games/cards/card_draw.h"), "games.screen");
    EXPECT_EQ(layerOf("games/board/xiangqi/xiangqi_view_layout.cpp"), "games.screen");
    EXPECT_EQ(layerOf("rules/records.h"), "rules");
}

}  // namespace

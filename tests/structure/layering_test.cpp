// The source tree keeps its layers: each folder includes only headers of the
// layers below it, and the simulation, the rule modules and the game engines
// never see SDL. The build cannot catch every such include by itself (src/ is
// on every include path), so this test reads the sources.
#include <gtest/gtest.h>

#include <algorithm>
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

// What an engine file may not touch: entropy (random devices, clocks), the
// environment and the console. Engines take a seed and report through
// callbacks; screens read clocks, switches and print.
std::string entropyOrConsole(const std::string& line) {
    const std::string code = line.substr(0, line.find("//"));
    // Most lines hold none of the words; the patterns below are slow.
    static const char* const kWords[] = {"random_device", "chrono", "clock", "time", "GetTicks", "getenv",
                                         "put", "print", "perror", "cout", "cerr", "clog", "stderr", "stdout"};
    if (std::none_of(std::begin(kWords), std::end(kWords),
                     [&](const char* w) { return code.find(w) != std::string::npos; }))
        return "";
    static const std::vector<std::pair<std::regex, const char*>> kBanned = {
        {std::regex(R"(\brandom_device\b)"), "a random device"},
        {std::regex(R"(#\s*include\s*<chrono>|std::chrono|\b(steady|system|high_resolution)_clock\b)"), "a clock"},
        {std::regex(R"(\b(std::)?time\s*\(\s*(nullptr|NULL|0)?\s*\)|\bclock\s*\(\s*\)|SDL_GetTicks)"), "a clock"},
        {std::regex(R"(\b(secure_)?getenv\b)"), "the environment"},
        {std::regex(R"(\b(printf|fprintf|puts|fputs|putchar|perror)\s*\(|std::(cout|cerr|clog)\b|\b(stderr|stdout)\b)"),
         "the console"},
    };
    for (const auto& [pattern, what] : kBanned)
        if (std::regex_search(code, pattern)) return what;
    return "";
}

// Engine files that may read a clock, each with its reason.
const std::set<std::string> kClockAllowed = {
    // The one steady clock behind the xiangqi engine thread's time limits,
    // handed to it through an interface that tests replace.
    "games/board/xiangqi/xiangqi_clock.cpp",
};

TEST(Layering, EntropyAndConsolePatternsAreRecognised) {
    const std::pair<const char*, const char*> cases[] = {
        {"    std::random_device device;", "a random device"},
        {"#include <chrono>", "a clock"},
        {"    auto t = std::chrono::steady_clock::now();", "a clock"},
        {"    const auto now = std::time(nullptr);", "a clock"},
        {"    if (std::getenv(\"BIEQI_GIVE_LOG\")) {", "the environment"},
        {"        std::fputs(line.c_str(), stderr);", "the console"},
        {"    std::printf(\"[x]\\n\");", "the console"},
        {"    std::cerr << seat;", "the console"},
        {"    std::mt19937 generator(seed);", ""},
        {"    int runtime(int x);", ""},
        {"// The engine never prints (no printf) nor reads getenv.", ""},
        {"    log(line);  // instead of fputs", ""},
    };
    for (const auto& [line, what] : cases) EXPECT_EQ(entropyOrConsole(line), what) << line;
}

TEST(Layering, EnginesTakeNoEntropyAndPrintNothing) {
    const fs::path src = fs::path(OV_SOURCE_DIR) / "src";
    std::string failures;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src / "games")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        if (layerOf(rel) != "games.engine") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string what = entropyOrConsole(line);
            if (what.empty() || (what == std::string("a clock") && kClockAllowed.count(rel.generic_string())))
                continue;
            failures += rel.generic_string() + ":" + std::to_string(n) + " reaches " + what + "\n";
        }
    }
    EXPECT_GT(files, 20);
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

#pragma once
// Command-line options. Players start the game without arguments; every
// option drives a test or diagnostic mode. The scans are plain functions over
// the argument vector so that their order rules can be tested directly.
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Windowless modes looked for first, in this priority.
enum class WindowlessMode { None, XiangqiSmoke, XiangqiEngineSmoke, Smoke };

struct Options {
    // Windowless modes.
    WindowlessMode windowless = WindowlessMode::None;
    std::string smokeRoute = "taishi";
    bool saveSmoke = false;
    bool saveKeep = false;

    // First pass: screenshots and diagnostics.
    std::string shotPath;        // --ui-shot; "-" with --share-smoke alone
    bool checkUpdate = false;    // --check-update, implied by --update-shot
    std::string updateShotPath;  // --update-shot
    int turns = 6;               // --turns, below 1 gives 0
    std::string shotScreen = "playing";
    int scroll = 0;              // --scroll, any integer
    int shotWaitMs = 0;          // --shot-wait, below 1 gives 0
    bool hasSeed = false;        // --seed given
    std::uint32_t seed = 0;
    bool windowSmoke = false;
    bool shareSmoke = false;
    bool fullscreen = false;

    // Second pass: the minigame lab.
    bool minigameLab = false;
    std::string labGameId;       // next argument unless it begins with '-'
    int shotFrames = 3;          // below 2 gives 1
    int labBot = 0;              // below 1 gives 0: no bot
    int minigamePos = 0;         // below 1 gives 0
    int minigameRouteLen = 1;    // below 2 gives 1
    int minigameWealth = 0;      // below 1 gives 0
    int minigameDifficulty = 0;  // below 1 gives 0
    bool randomLayout = false;
    bool campaign = false;
    bool labList = true;         // cleared by --minigame-route
    bool routePicker = false;

    // The first value the run cannot use (a seed or a bot count that is not
    // a whole number, a --lab-bot without its count): the run is refused with
    // this line instead of guessing. "" when none.
    std::string refusal;
};

// The screens --shot-screen can prepare, and whether a name is one of them.
const std::vector<std::string>& shotScreenNames();
bool knownShotScreen(const std::string& name);

// argv as strings (argv[0] included).
std::vector<std::string> argumentList(int argc, char** argv);

// Looks for "--xiangqi-smoke", then "--xiangqi-engine-smoke", then the first
// "--smoke" anywhere in the vector; the argument after "--smoke", whatever it
// is, becomes the route. Nothing is scanned with fewer than two arguments.
WindowlessMode scanWindowlessMode(const std::vector<std::string>& args, std::string& route);
// First pass, left to right; options with a value consume the next argument;
// a value option given last is ignored (but --lab-bot is refused), unknown
// arguments too. A --seed or --lab-bot value that is not a whole number
// (digits after an optional sign) sets the refusal.
void scanFirstPass(const std::vector<std::string>& args, Options& opt);
// Second pass: the lab's options.
void scanSecondPass(const std::vector<std::string>& args, Options& opt);
// The first "--save-smoke"; keep only when "--keep" directly follows it.
bool scanSaveSmoke(const std::vector<std::string>& args, bool& keep);
// All scans in start-up order.
Options parseOptions(const std::vector<std::string>& args);

}  // namespace ui

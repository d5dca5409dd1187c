/*
 * Turns the command line into an Options value through four scans, each taking its own switches
 * and passing over the others. A scan does not know which arguments another one took as values, so
 * a value spelled like a switch of a different scan is read there as that switch. Malformed values
 * do not stop the parsing; for the seed and the lab bot they leave a message in refusal for the
 * caller.
 */
#include "app/options.h"

#include <cstdlib>

#include "data/numbers.h"

namespace ui {
namespace {

// Every call here passes min - 1 as `below`, so the result is the larger of the value and `below`:
// with 2 and 1, -5 gives 1 and 2 stays 2.
int atLeast(int value, int min, int below) { return value < min ? below : value; }

// Option numbers saturate at the int limits before their own floor applies,
// so an absurdly large count stays large rather than wrapping.
int number(const std::string& text) { return core::parseIntSaturating(text); }

// Digits after optional leading blanks and a sign, and nothing else: a value
// given in another form ("abc", "5x", "") is refused rather than read as
// atoi would read it.
bool wholeNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    // The length test refuses a lone sign: for "-" the index is 1, already the end, and the search
    // alone would find nothing wrong. A blank after the digits is refused as well.
    return i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
}

void refuse(Options& opt, std::string line) {
    // Only the first message is kept, so one from the first pass hides one from the second.
    if (opt.refusal.empty()) opt.refusal = std::move(line);
}

}  // namespace

std::vector<std::string> argumentList(int argc, char** argv) {
    std::vector<std::string> args;
    // A null entry becomes an empty string, since std::string must not be built from a null
    // pointer, and the later arguments keep their positions.
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return args;
}

WindowlessMode scanWindowlessMode(const std::vector<std::string>& args, std::string& route) {
    if (args.size() < 2) return WindowlessMode::None;
    // One loop per mode gives the modes a fixed rank whatever their order on the line: "--smoke x
    // --xiangqi-smoke" is XiangqiSmoke, and route is not touched.
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--xiangqi-smoke") return WindowlessMode::XiangqiSmoke;
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--xiangqi-engine-smoke") return WindowlessMode::XiangqiEngineSmoke;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--smoke") continue;
        // The next argument is the route whatever it looks like; without one, route keeps the
        // value it came with.
        if (i + 1 < args.size()) route = args[i + 1];
        return WindowlessMode::Smoke;
    }
    return WindowlessMode::None;
}

void scanFirstPass(const std::vector<std::string>& args, Options& opt) {
    if (args.size() < 2) return;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--check-update") {
            opt.checkUpdate = true;
        } else if (a == "--window-smoke") {
            opt.windowSmoke = true;
        } else if (a == "--share-smoke") {
            opt.shareSmoke = true;
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (!hasValue) {
            // The branches below read args[++i], which exists only past this test. A switch that
            // takes a value belongs after it, a plain flag before it; here a valued switch at the
            // end of the line is ignored.
            continue;
        } else if (a == "--ui-shot") {
            opt.shotPath = args[++i];
        } else if (a == "--update-shot") {
            opt.updateShotPath = args[++i];
            opt.checkUpdate = true;
        } else if (a == "--turns") {
            opt.turns = atLeast(number(args[++i]), 1, 0);
        } else if (a == "--shot-screen") {
            opt.shotScreen = args[++i];
        } else if (a == "--scroll") {
            opt.scroll = number(args[++i]);
        } else if (a == "--shot-wait") {
            opt.shotWaitMs = atLeast(number(args[++i]), 1, 0);
        } else if (a == "--seed") {
            const std::string& value = args[++i];
            if (!wholeNumber(value)) refuse(opt, "[options] --seed 需要整数种子，而不是 '" + value + "'");
            // Stored even when refused: "5x" gives 5 and "abc" gives 0. "-1" counts as a whole
            // number and becomes 0xFFFFFFFF.
            opt.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
            opt.hasSeed = true;
        }
    }
    // Waits for the end of the loop because --ui-shot may follow --share-smoke; a path given there
    // is kept.
    if (opt.shareSmoke && opt.shotPath.empty()) opt.shotPath.assign(1, '-');  // assign(): avoids a GCC 12 -Wrestrict false alarm
}

void scanSecondPass(const std::vector<std::string>& args, Options& opt) {
    if (args.size() < 2) return;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--minigame-lab") {
            opt.minigameLab = true;
            // The game id is optional. An argument starting with '-' is left for the next turn of
            // the loop, so "--minigame-lab --route-picker" sets both flags and no id; an empty
            // argument is taken as the id.
            if (hasValue && (args[i + 1].empty() || args[i + 1][0] != '-'))
                opt.labGameId = args[++i];
        } else if (a == "--minigame-random-layout") {
            opt.randomLayout = true;
        } else if (a == "--minigame-campaign") {
            opt.campaign = true;
        } else if (a == "--minigame-route") {
            opt.labList = false;
        } else if (a == "--route-picker") {
            opt.routePicker = true;
        } else if (!hasValue) {
            // The one switch of this pass whose missing value is reported; the others are passed
            // over.
            if (a == "--lab-bot") refuse(opt, "[minigame-lab] --lab-bot 缺少事件数");
            continue;
        } else if (a == "--shot-frames") {
            opt.shotFrames = atLeast(number(args[++i]), 2, 1);
        } else if (a == "--lab-bot") {
            // Below 1: the lab without its bot.
            const std::string& value = args[++i];
            opt.labBot = atLeast(number(value), 1, 0);
            if (!wholeNumber(value)) refuse(opt, "[minigame-lab] --lab-bot 需要整数事件数，而不是 '" + value + "'");
        } else if (a == "--minigame-pos") {
            opt.minigamePos = atLeast(number(args[++i]), 1, 0);
        } else if (a == "--minigame-route-len") {
            opt.minigameRouteLen = atLeast(number(args[++i]), 2, 1);
        } else if (a == "--minigame-wealth") {
            opt.minigameWealth = atLeast(number(args[++i]), 1, 0);
        } else if (a == "--minigame-difficulty") {
            opt.minigameDifficulty = atLeast(number(args[++i]), 1, 0);
        }
    }
}

bool scanSaveSmoke(const std::vector<std::string>& args, bool& keep) {
    // Set before the first return, so the caller's old value never survives.
    keep = false;
    if (args.size() < 2) return false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--save-smoke") continue;
        // Counts only directly after the first --save-smoke; anywhere else --keep has no effect.
        keep = i + 1 < args.size() && args[i + 1] == "--keep";
        return true;
    }
    return false;
}

const std::vector<std::string>& shotScreenNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> kNames = {
        "playing",         "title",       "title_history",    "settings",         "settings_lang",
        "settings_help",   "settings_update", "health",       "zi",               "genealogy",
        "opening",         "opening_test", "opening_playing", "opening_ext",      "opening_minigame",
        "opening_category", "opening_name", "opening_zhuazhou"};
    return kNames;
}

bool knownShotScreen(const std::string& name) {
    for (const std::string& known : shotScreenNames())
        if (name == known) return true;
    return false;
}

Options parseOptions(const std::vector<std::string>& args) {
    Options opt;
    opt.windowless = scanWindowlessMode(args, opt.smokeRoute);
    // The two passes write different fields apart from refusal, so their order decides only which
    // message is kept.
    scanFirstPass(args, opt);
    scanSecondPass(args, opt);
    opt.saveSmoke = scanSaveSmoke(args, opt.saveKeep);
    return opt;
}

}  // namespace ui

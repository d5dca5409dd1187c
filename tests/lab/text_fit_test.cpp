// The fit check over every game in every language. Each registered game is
// drawn in zh, zh_tw, en and ja, in free play (the lab's list) and as a
// life's challenge, through its first frame, its rules page, the result
// panels its switches lead to, and a seeded run of the lab's bot, drawn
// once for every state the screen reports. Every text that leaves its box or
// the canvas, is cut short, holds a character the font lacks or, in
// English, an ideographic space is found, and so is what the text audit
// finds (text_audit.h): a Simplified character left in Traditional Chinese,
// Chinese left in English or Japanese, a text drawn over later in its frame,
// a Japanese line broken where Japanese does not break. Each is named with
// the game, the language, the state and the text.
//
// Findings known today are listed in text_fit_allowed.txt: they are printed,
// not failed, and a listed finding that is no longer found fails until its
// line is removed. OV_FIT_FINDINGS=<file> appends every finding to the file;
// OV_FIT_REPORT_ONLY=1 fails on nothing, OV_FIT_STRICT=1 on every finding,
// listed or not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "services/i18n.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"
#include "support/text_findings.h"

namespace {

using testutil::describeMisfit;
using testutil::useGameScriptTables;

using testutil::escapedText;

// --- What is run --------------------------------------------------------------

// Bot events per run, and a frame drawn every so many events besides the
// frames of a state not seen before in the run.
constexpr int kBotEvents = 60;
constexpr int kDrawEvery = 30;

using Switches = std::vector<std::pair<const char*, const char*>>;

// The switches set for as long as the result lives.
std::vector<std::unique_ptr<testutil::ScopedEnv>> switchedOn(const Switches& switches) {
    std::vector<std::unique_ptr<testutil::ScopedEnv>> env;
    for (const auto& [name, value] : switches) env.push_back(std::make_unique<testutil::ScopedEnv>(name, value));
    return env;
}

// The switches that take a game to a result panel by itself (its automatic
// run, held open; for the mahjong tables whole hands at once with the
// match's score set), the frames it may take, the clock's step between them,
// whether a confirm starts the game (a chooser first), whether the game
// moves only while it is drawn (then every frame is drawn, and looked at
// only in a state not seen before), and whether the run is long enough to be
// made in challenge mode only.
struct ResultRun {
    Switches switches;
    int frames = 600;
    std::uint32_t step = 16;
    bool confirmFirst = false;
    bool movesWhileDrawn = false;
    // Long runs are made in challenge mode only.
    bool challengeOnly = false;
};

const std::map<std::string, std::vector<ResultRun>>& resultRuns() {
    static const std::map<std::string, std::vector<ResultRun>> kRuns = [] {
        std::map<std::string, std::vector<ResultRun>> runs = {
            {"douDiZhu", {{{{"OV_DDZ_AUTO", "1"}}}}},
            {"qiWang523", {{{{"OV_QW523_AUTO", "1"}}}}},
            {"qiWuZhang", {{{{"OV_QWZ_AUTO", "1"}}}}},
            {"fiveTenK", {{{{"OV_5TK_AUTO", "1"}}}}},
            {"tractor", {{{{"OV_TRACTOR_AUTO", "1"}}}}},
            {"shengji", {{{{"OV_TRACTOR_AUTO", "1"}}}}},
            {"fishing", {{{{"OV_FISH_AUTO", "1"}, {"OV_FISH_AUTO_HOLD", "1"}}}}},
            {"pickRedDot", {{{{"OV_PRD_AUTO", "1"}, {"OV_PRD_AUTO_HOLD", "1"}}}}},
            {"daGuaiLuZi", {{{{"OV_DGL_AUTO", "1"}}, 600, 16, false, false, true}}},
            {"zhongGuaiLuZi", {{{{"OV_ZGL_AUTO", "1"}}, 600, 16, false, false, true}}},
            {"chinaCheckers", {{{{"OV_CC_OVER", "lose"}}, 2}, {{{"OV_CC_OVER", "win"}}, 2}, {{{"OV_CC_OVER", "draw"}}, 2}}},
            {"feixingqi", {{{{"OV_FXQ_AUTO", "1"}}}}},
            {"qiangshouqi", {{{{"OV_QSQ_AUTO", "1"}, {"OV_QSQ_RUSH", "1"}}, 3000, 100, false, false, true}}},
            {"paodekuai", {{{{"OV_PDK_AUTOPLAY", "1"}, {"OV_PDK_HOLD", "1"}, {"OV_PDK_WARM", "2000"}}, 40, 400, false, true, true}}},
            {"fruitSlice", {{{{"OV_FRUIT_AUTO", "1"}, {"OV_FRUIT_MODE", "timed"}, {"OV_FRUIT_TIME", "3"}}, 400}}},
            {"guandan", {{{{"OV_GD_AUTOPLAY", "1"}, {"OV_GD_HOLD", "1"}, {"OV_GD_WARM", "2000"}}, 4, 400, false, true}}},
            {"genhua", {{{{"OV_GH_AUTOPLAY", "1"}, {"OV_GH_HOLD", "1"}}, 600, 400, true}}},
            {"genpai", {{{{"OV_GP_AUTOPLAY", "1"}, {"OV_GP_HOLD", "1"}}, 600, 400, true}}},
            {"showHand", {{{{"OV_SH_AUTO", "1"}}, 600, 100}}},
            {"texas", {{{{"OV_TEXAS_AUTO", "1"}}, 600, 100}}},
            {"wuxingTd", {{{{"OV_TD_DEMO", "1"}}, 120}}},
        };
        for (const char* id : {"domino", "domino_draw", "domino_block", "domino_threes", "domino_fives"})
            runs[id] = {{{{"OV_DOMINO_AUTO", "1"}}, 600, 100}};
        for (const char* id : {"mahjong", "mahjong_gd", "mahjong_jp", "mahjong_sh", "mahjong_sh_qm", "mahjong_sh_qhp",
                               "mahjong_wh", "mahjong_gz", "mahjong_hk", "mahjong_tw", "mahjong_cs", "mahjong_sc",
                               "mahjong_sc_battle", "mahjong_sc_river", "mahjong_db", "mahjong_dl"})
            runs[id] = {{{{"OV_MAHJONG_TURBO", "1"}, {"OV_MAHJONG_TURBO_STEPS", "100000"}, {"OV_MAHJONG_TARGET", "50"},
                          {"OV_MAHJONG_DEBUG_SCORE", "-5"}},
                         3, 16, false, false, true},
                        {{{"OV_MAHJONG_TURBO", "1"}, {"OV_MAHJONG_TURBO_STEPS", "100000"}, {"OV_MAHJONG_TARGET", "50"},
                          {"OV_MAHJONG_DEBUG_SCORE", "60"}},
                         3, 16, false, false, true}};
        return runs;
    }();
    return kRuns;
}
constexpr int kResultDrawEvery = 100;

// Short scripted starts, for the states the bot's random events rarely
// reach: a board after a move, later waves, a prompt that waits while
// another seat acts, a refusal after a pass. A step is one of the lab bot's
// script steps (c, x, p, t:X,Y, f:DX,DY: parseBotStep) or "w:N", N ms of frames
// on the clock; the frame after every step is looked at, and so is every new
// state met while waiting. Each script runs in free play, on seed 7 unless
// it names the deal that brings its state about, under the switches it names
// (a game's skip to the player's turn, say).
struct ScriptedStart {
    std::string steps;
    int seed = 7;
    Switches switches = {};
};

const std::map<std::string, std::vector<ScriptedStart>>& scriptedStarts() {
    static const std::map<std::string, std::vector<ScriptedStart>> kScripts = {
        // A move of the player's and the computer's answer.
        {"xiangqi", {{"t:507,260;t:440,125;w:3000"}}},
        {"jieqi", {{"t:170,482;t:170,425;w:3000"}}},
        // The first wave, two more called early one after the other, then
        // the horses of the second wave on the road.
        {"wuxingTd", {{"t:1080,463;w:2500;t:1080,463;w:200;t:1080,463;w:1000;w:6000"}}},
        // The drawing phase through the seats' declarations and their
        // announcements, into the first tricks; and a deal (seed 81) where
        // the right seat declares and the player's declare prompt opens
        // beside its announcement, 2.1 s into the draw. Shengji's one deck
        // holds no level pair, so nobody there can counter a declaration.
        // Then plays refused on the player's own turn, its reason over the
        // table's "Your turn" line: one card where a pair was led (seed 13),
        // two where a single was (seed 11).
        {"tractor",
         {{"w:2000;w:2000;w:2000;w:2000;w:2000;w:2000"}, {"w:2500", 81}, {"c;w:300", 13, {{"OV_TRACTOR_PLAY", "1"}}}}},
        {"shengji",
         {{"w:2000;w:2000;w:2000;w:2000;w:2000;w:2000"},
          {"f:0,1;f:1,0;f:0,1;c;w:300", 11, {{"OV_TRACTOR_PLAY", "1"}}}}},
        // A play refused (no card chosen), then a pass while the refusal
        // still shows: the player's pass mark beside the status line; then a
        // later refusal.
        {"genhua", {{"c;w:4000;c;t:1170,510;w:300;w:3000;c;w:300"}}},
        // Past the deal the player voids characters (the top button of the
        // column) and every seat line names its missing suit: deals where
        // the right side wall (seed 1) and the left one (seed 2) still hold
        // the stacks beside the lines.
        {"mahjong_sc_river", {{"w:12000;t:1140,590;w:1500", 1}, {"w:12000;t:1140,590;w:1500", 2}}},
    };
    return kScripts;
}

struct PlayMode {
    const char* name;
    bool challenge;
    testutil::DrivenGame::Tweak tweak;
};

const std::vector<PlayMode>& playModes() {
    static const std::vector<PlayMode> kModes = {
        {"free play", false, [](ui::MiniGameContext& c) {
             c.labList = true;
             c.campaign = false;
         }},
        {"challenge", true, [](ui::MiniGameContext& c) {
             c.labList = false;
             c.campaign = true;
         }},
    };
    return kModes;
}

// The state a screen reports, reduced to its phase: the values of the
// phase-like fields of a "key=value" line, else the line with its numbers
// taken out ("Hand 2 of 4" and "Hand 3 of 4" are one state).
std::string phaseOf(const std::string& line) {
    static const std::set<std::string> kPhaseKeys = {"phase", "mode", "over", "state", "stage", "winner", "result",
                                                     "view", "screen", "page", "won", "lost", "done", "status"};
    std::istringstream words(line);
    std::string word, phase;
    bool fields = false;
    while (words >> word) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        fields = true;
        if (kPhaseKeys.count(word.substr(0, eq))) phase += word + " ";
    }
    if (fields) return phase;
    std::string out;
    for (char c : line)
        if (c < '0' || c > '9') out += c;
    return out;
}

// --- Known findings --------------------------------------------------------------

struct KnownFindings {
    // (id, language, kind, text)
    std::set<std::tuple<std::string, std::string, std::string, std::string>> entries;
    // Kinds that only report.
    std::set<std::string> reportOnly;
};

// A text as the list holds it: without the spaces it ends in, which
// editors take off a line.
std::string listed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

const KnownFindings& knownFindings() {
    static const KnownFindings kKnown = [] {
        KnownFindings k;
        for (const auto& cols : testutil::allowedFindingRows()) {
            if (cols.size() == 2 && cols[0] == "report") {
                k.reportOnly.insert(cols[1]);
            } else if (cols.size() == 4) {
                k.entries.emplace(cols[0], cols[1], cols[2], listed(unescaped(cols[3])));
            } else {
                ADD_FAILURE() << "text_fit_allowed.txt: a line is neither \"report<TAB>kind\" nor "
                                 "\"id<TAB>language<TAB>kind<TAB>text\": "
                              << cols[0];
            }
        }
        return k;
    }();
    return kKnown;
}

// --- The run ------------------------------------------------------------------------

struct Found {
    std::string state;
    ui::TextMisfit misfit;
};

class TextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFit, EveryTextFitsAndReadsInEveryLanguage) {
    const std::string id = GetParam();
    useGameScriptTables();
    std::map<std::tuple<std::string, int, std::string>, Found> found;  // (language, kind, text) -> first sighting
    std::string lang, state;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        found.emplace(std::make_tuple(lang, static_cast<int>(m.kind), m.text), Found{state, m});
    });
    ui::forgetAuditedLines();
    ui::setTextAuditChecks(ui::kAuditAll);
    const bool trace = std::getenv("OV_FIT_TRACE") != nullptr;
    std::map<std::string, double> cost;  // seconds by stage, printed with OV_FIT_TRACE
    auto clock = std::chrono::steady_clock::now();
    auto lap = [&](const std::string& stage) {
        const auto t = std::chrono::steady_clock::now();
        cost[stage] += std::chrono::duration<double>(t - clock).count();
        clock = t;
    };
    auto look = [&](testutil::DrivenGame& game, const std::string& where) {
        state = where;
        if (trace) std::printf("[fit] %s %s: %s\n", id.c_str(), lang.c_str(), where.c_str());
        game.drawFrame();
    };
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        lang = code;
        testutil::ScopedLanguage language(code);
        for (const PlayMode& mode : playModes()) {
            const std::string where = mode.name;
            // The bot's run from the first frame, then the rules page over
            // the state it ended in.
            {
                testutil::DrivenGame game(id, 7, mode.tweak);
                ASSERT_TRUE(game.init()) << id;
                core::CountedRng rng(11);
                std::set<std::string> seen{phaseOf(game.screen().debugState())};
                state = where + ", first frame: " + game.screen().debugState();
                game.frame();
                for (int i = 0; i < kBotEvents && !game.done(); ++i) {
                    game.send(ui::randomBotEvent(rng, 1280, 720, false));
                    game.frame(false);
                    if (game.done()) break;
                    const std::string now = game.screen().debugState();
                    if (seen.insert(phaseOf(now)).second || i % kDrawEvery == kDrawEvery - 1)
                        look(game, where + ", bot event " + std::to_string(i + 1) + ": " + now);
                }
                if (!game.done() && game.screen().showRules()) {
                    game.frame(false);
                    look(game, where + ", rules page after the bot: " + game.screen().debugState());
                } else {
                    testutil::DrivenGame fresh(id, 7, mode.tweak);
                    ASSERT_TRUE(fresh.init()) << id;
                    fresh.frame(false);
                    if (fresh.screen().showRules()) look(fresh, where + ", rules page");
                }
            }
            lap("bot and rules");
            const auto scripts = scriptedStarts().find(id);
            for (const ScriptedStart& script : scripts == scriptedStarts().end() || mode.challenge
                                                   ? std::vector<ScriptedStart>{}
                                                   : scripts->second) {
                const auto env = switchedOn(script.switches);
                testutil::DrivenGame game(id, script.seed, mode.tweak);
                ASSERT_TRUE(game.init()) << id;
                game.frame(false);
                std::set<std::string> seen{phaseOf(game.screen().debugState())};
                for (const std::string& step : ui::splitBotScript(script.steps)) {
                    if (game.done()) break;
                    const std::string at =
                        where + ", scripted start (seed " + std::to_string(script.seed) + "), after \"" + step + "\": ";
                    if (step.size() > 2 && step[0] == 'w') {
                        for (int ms = std::atoi(step.c_str() + 2); ms > 0 && !game.done(); ms -= 16) {
                            game.frame(false);
                            if (game.done()) break;
                            const std::string now = game.screen().debugState();
                            if (seen.insert(phaseOf(now)).second) look(game, at + now);
                        }
                    } else {
                        input::Event ev{};
                        ASSERT_TRUE(ui::parseBotStep(step, ev)) << id << ": " << step;
                        game.send(ev);
                        game.frame(false);
                    }
                    if (!game.done()) look(game, at + game.screen().debugState());
                }
            }
            lap("scripted start");
            const auto it = resultRuns().find(id);
            if (it == resultRuns().end()) continue;
            for (const ResultRun& run : it->second) {
                if (run.challengeOnly && !mode.challenge) continue;
                std::string switches;
                for (const auto& [name, value] : run.switches) switches += std::string(" ") + name + "=" + value;
                const auto env = switchedOn(run.switches);
                testutil::DrivenGame game(id, 7, mode.tweak);
                ASSERT_TRUE(game.init()) << id;
                if (run.confirmFirst) {
                    game.frame(false);
                    game.send(input::Event{input::Confirm});
                }
                std::set<std::string> seen;
                for (int i = 0; i < run.frames && !game.done(); ++i) {
                    game.now += run.step - 16;
                    if (run.movesWhileDrawn) {
                        // Drawn to move on; the audit looks at new states only.
                        state = where + ", result run" + switches + ", moving on";
                        ui::setTextAuditChecks(0);
                        game.frame();
                        ui::setTextAuditChecks(ui::kAuditAll);
                    } else {
                        game.frame(false);
                    }
                    if (game.done()) break;
                    const std::string now = game.screen().debugState();
                    if (seen.insert(phaseOf(now)).second || i % kResultDrawEvery == kResultDrawEvery - 1)
                        look(game, where + ", result run" + switches + ": " + now);
                }
                if (!game.done()) look(game, where + ", result run" + switches + " end: " + game.screen().debugState());
            }
            lap("result runs");
        }
    }
    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
    if (trace)
        for (const auto& [stage, seconds] : cost) std::printf("[fit] %s %s: %.2f s\n", id.c_str(), stage.c_str(), seconds);

    static const KnownFindings kNone;
    const KnownFindings& known = std::getenv("OV_FIT_STRICT") ? kNone : knownFindings();
    const bool reportOnly = std::getenv("OV_FIT_REPORT_ONLY") != nullptr;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, &std::fclose);
    if (const char* path = std::getenv("OV_FIT_FINDINGS")) log.reset(std::fopen(path, "a"));
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seenKnown;
    for (const auto& [key, f] : found) {
        const std::string kind = ui::textMisfitKindName(f.misfit.kind);
        const std::string& language = std::get<0>(key);
        const auto entry = std::make_tuple(id, language, kind, listed(f.misfit.text));
        if (log)
            std::fprintf(log.get(), "%s\t%s\t%s\t%s\t%s\t%s\n", id.c_str(), kind.c_str(), language.c_str(),
                         escapedText(f.state).c_str(), escapedText(f.misfit.text).c_str(), escapedText(describeMisfit(f.misfit)).c_str());
        const std::string line = id + " [" + language + ", " + f.state + "] " + describeMisfit(f.misfit);
        if (known.entries.count(entry)) {
            seenKnown.insert(entry);
            std::printf("known: %s\n", line.c_str());
        } else if (reportOnly || known.reportOnly.count(kind)) {
            std::printf("found: %s\n", line.c_str());
        } else {
            ADD_FAILURE() << line;
        }
    }
    if (reportOnly) return;
    for (const auto& entry : known.entries)
        if (std::get<0>(entry) == id && !seenKnown.count(entry))
            ADD_FAILURE() << id << ": the known finding " << std::get<2>(entry) << " [" << std::get<1>(entry) << "] \""
                          << std::get<3>(entry) << "\" is no longer found: take its line out of text_fit_allowed.txt";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TextFit, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

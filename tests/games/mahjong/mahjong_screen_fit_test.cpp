// Every text of the mahjong tables fits its place in every language. Each
// rule set's id is played by the computer for seat 0 for a few hands (claim
// buttons, own turns, the result panel after each hand), and taken to the
// result panels of a lost match, a won match, a match that goes on and a
// session without a target, in zh, zh_tw, en and ja, drawn every frame. A
// text that leaves its box or the canvas, is cut short, is drawn too small or
// holds a character the font lacks fails, named with the id, the language,
// the run and the text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/text_cache.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace mahjong_fit_test {

const std::vector<std::string> kMahjongIds{
    "mahjong",    "mahjong_gd",     "mahjong_jp", "mahjong_sh", "mahjong_sh_qm",     "mahjong_sh_qhp",
    "mahjong_wh", "mahjong_gz",     "mahjong_hk", "mahjong_tw", "mahjong_cs",        "mahjong_sc",
    "mahjong_sc_battle", "mahjong_sc_river", "mahjong_db", "mahjong_dl"};

using Switches = std::vector<std::pair<const char*, const char*>>;

struct FitRun {
    const char* name;
    Switches switches;
    int frames;          // frames drawn, the clock moving `step` ms before each
    std::uint32_t step;
};

const std::vector<FitRun> kRuns{
    // Seat 0 played by the computer, hands one after another.
    {"autoplay", {{"OV_MAHJONG_AUTOPLAY", "1"}}, 260, 150},
    // Whole hands in one frame; seat 0's score set when the hand ends.
    {"match lost",
     {{"OV_MAHJONG_TURBO", "1"}, {"OV_MAHJONG_TURBO_STEPS", "100000"}, {"OV_MAHJONG_TARGET", "50"},
      {"OV_MAHJONG_DEBUG_SCORE", "-5"}},
     3, 16},
    {"match won",
     {{"OV_MAHJONG_TURBO", "1"}, {"OV_MAHJONG_TURBO_STEPS", "100000"}, {"OV_MAHJONG_TARGET", "50"},
      {"OV_MAHJONG_DEBUG_SCORE", "60"}},
     3, 16},
    {"match goes on",
     {{"OV_MAHJONG_TURBO", "1"}, {"OV_MAHJONG_TURBO_STEPS", "100000"}, {"OV_MAHJONG_TARGET", "1000000"}}, 3, 16},
    {"no target", {{"OV_MAHJONG_TURBO", "1"}, {"OV_MAHJONG_TURBO_STEPS", "100000"}}, 3, 16},
};

std::string describe(const ui::TextMisfit& m) {
    std::ostringstream out;
    out << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\"";
    if (m.kind == ui::TextMisfit::Kind::Glyph)
        out << " lacks U+" << std::hex << std::uppercase << m.w;
    else
        out << " box(" << m.box.x << "," << m.box.y << " " << m.box.w << "x" << m.box.h << ") measured " << m.w << "x"
            << m.h;
    return out.str();
}

class MahjongTextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(MahjongTextFit, EveryTableTextFitsInEveryLanguage) {
    const std::string id = GetParam();
    std::map<std::tuple<std::string, int, std::string>, std::pair<std::string, ui::TextMisfit>> found;
    std::string lang, run;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        found.emplace(std::make_tuple(lang, static_cast<int>(m.kind), m.text), std::make_pair(run, m));
    });
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        lang = code;
        testutil::ScopedLanguage language(code);
        bool rulesDrawn = false;
        for (const FitRun& r : kRuns) {
            run = r.name;
            std::vector<std::unique_ptr<testutil::ScopedEnv>> env;
            for (const auto& [name, value] : r.switches) env.push_back(std::make_unique<testutil::ScopedEnv>(name, value));
            testutil::DrivenGame game(id, 7);
            ASSERT_TRUE(game.init()) << id;
            for (int i = 0; i < r.frames && !game.done(); ++i) {
                game.now += r.step;
                // Every other frame drawn (the one before a confirm among
                // them): the states still change every frame.
                game.frame(i % 2 == 1 || r.frames < 10);
                // Now and then a confirm: the next hand after a result panel.
                if (i % 40 == 39) game.send(input::Event{input::Confirm});
            }
            if (game.done()) continue;
            // The other result button, and the rules page over the panel:
            // its texts and boxes are the same over every panel, so it is
            // drawn over the first one only.
            run = std::string(r.name) + ", moved";
            game.send(input::Event{input::Move, 0, 0, 1, 0});
            game.frame();
            if (rulesDrawn) continue;
            run = std::string(r.name) + ", rules";
            game.send(input::Event{input::Help});
            game.frame();
            rulesDrawn = true;
        }
    }
    ui::setTextMisfitSink({});
    for (const auto& [key, f] : found)
        ADD_FAILURE() << id << " [" << std::get<0>(key) << ", " << f.first << "] " << describe(f.second);
}

INSTANTIATE_TEST_SUITE_P(EveryRuleSet, MahjongTextFit, ::testing::ValuesIn(kMahjongIds),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace mahjong_fit_test

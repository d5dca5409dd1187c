// The fit check over every game in every language: each registered game is
// drawn in zh, zh_tw, en and ja through its first frame, its rules page, its
// result panel (for the games whose switches lead there; the mahjong tables'
// panels in their own fit test) and a seeded run of the lab's bot; every
// text that leaves its box or the canvas, is cut short, holds a character
// the font lacks or, in English, an ideographic space fails the test, named
// with the game, the language and what was drawn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/text_cache.h"
#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace oldfit {

struct Found {
    std::string phase;
    ui::TextMisfit misfit;
};

std::string describe(const ui::TextMisfit& m) {
    std::ostringstream out;
    out << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\"";
    if (m.kind == ui::TextMisfit::Kind::Glyph || m.kind == ui::TextMisfit::Kind::Spacing) {
        out << (m.kind == ui::TextMisfit::Kind::Glyph ? " lacks U+" : " holds U+") << std::hex << std::uppercase << m.w;
    } else {
        out << " box(" << m.box.x << "," << m.box.y << " " << m.box.w << "x" << m.box.h << ")";
        if (m.kind == ui::TextMisfit::Kind::Box || m.kind == ui::TextMisfit::Kind::Clipped)
            out << " ink " << m.w << "x" << m.h;
        if (m.kind == ui::TextMisfit::Kind::Tiny) out << " size " << m.w;
        if (m.kind == ui::TextMisfit::Kind::Window) out << " reaches " << m.w << "," << m.h;
    }
    return out.str();
}

// Bot events per language run; enough to leave the opening state of most
// games.
constexpr int kBotEvents = 30;

// The switches that take a game to its result panel by itself (its automatic
// run, held open), for the games that have them; those games are also drawn
// there. Frames are run until the game ends or this many have passed.
const std::map<std::string, std::vector<std::pair<const char*, const char*>>>& resultSwitches() {
    // The mahjong tables' result panels (a lost match, a won one, one that
    // goes on, a session without a target) are drawn in every language by
    // the mahjong table fit test (tests/games/mahjong/), with their second
    // button and the rules page over them.
    static const std::map<std::string, std::vector<std::pair<const char*, const char*>>> kSwitches = {
        {"douDiZhu", {{"OV_DDZ_AUTO", "1"}}},
        {"qiWang523", {{"OV_QW523_AUTO", "1"}}},
        {"qiWuZhang", {{"OV_QWZ_AUTO", "1"}}},
        {"fiveTenK", {{"OV_5TK_AUTO", "1"}}},
        {"tractor", {{"OV_TRACTOR_AUTO", "1"}}},
        {"shengji", {{"OV_TRACTOR_AUTO", "1"}}},
        {"fishing", {{"OV_FISH_AUTO", "1"}, {"OV_FISH_AUTO_HOLD", "1"}}},
        {"pickRedDot", {{"OV_PRD_AUTO", "1"}, {"OV_PRD_AUTO_HOLD", "1"}}},
        {"daGuaiLuZi", {{"OV_DGL_AUTO", "1"}}},
        {"zhongGuaiLuZi", {{"OV_ZGL_AUTO", "1"}}},
        {"chinaCheckers", {{"OV_CC_OVER", "lose"}}},
        {"feixingqi", {{"OV_FXQ_AUTO", "1"}}},
        {"qiangshouqi", {{"OV_QSQ_AUTO", "1"}, {"OV_QSQ_RUSH", "1"}}},
    };
    return kSwitches;
}
constexpr int kResultFrames = 600;

class TextFitOld : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFitOld, EveryTextFitsInEveryLanguage) {
    const std::string id = GetParam();
    std::map<std::tuple<std::string, int, std::string>, Found> found;  // (language, kind, text) -> first sighting
    std::string lang, phase;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        found.emplace(std::make_tuple(lang, static_cast<int>(m.kind), m.text), Found{phase, m});
    });
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        lang = code;
        testutil::ScopedLanguage language(code);
        {
            phase = "first frame";
            testutil::DrivenGame game(id);
            ASSERT_TRUE(game.init()) << id;
            game.frame();
            phase = "rules page";
            if (game.screen().showRules()) game.frame();
        }
        if (const auto it = resultSwitches().find(id); it != resultSwitches().end()) {
            phase = "result panel";
            std::vector<std::unique_ptr<testutil::ScopedEnv>> env;
            for (const auto& [name, value] : it->second) env.push_back(std::make_unique<testutil::ScopedEnv>(name, value));
            testutil::DrivenGame game(id);
            ASSERT_TRUE(game.init()) << id;
            for (int i = 0; i < kResultFrames && !game.done(); ++i) game.frame(i % 25 == 0);
            if (!game.done()) game.frame();
        }
        {
            phase = "bot";
            testutil::DrivenGame game(id);
            ASSERT_TRUE(game.init()) << id;
            core::CountedRng rng(11);
            game.frame();
            for (int i = 0; i < kBotEvents && !game.done(); ++i) {
                game.send(ui::randomBotEvent(rng, 1280, 720, false));
                if (!game.done()) game.frame();
            }
        }
    }
    ui::setTextMisfitSink({});
    for (const auto& [key, f] : found)
        ADD_FAILURE() << id << " [" << std::get<0>(key) << ", " << f.phase << "] " << describe(f.misfit);
}

INSTANTIATE_TEST_SUITE_P(Old, TextFitOld, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

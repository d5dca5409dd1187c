// The fit check over every game in every language: each registered game is
// drawn in zh, zh_tw, en and ja through its first frame, its rules page, a
// seeded run of the lab's bot and, where a switch reaches it, its result
// panel; every text that leaves its box or the canvas, is cut short, or
// holds a character the font lacks fails the test, named with the game, the
// language and what was drawn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/text_cache.h"
#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace {

struct Found {
    std::string phase;
    ui::TextMisfit misfit;
};

std::string describe(const ui::TextMisfit& m) {
    std::ostringstream out;
    out << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\"";
    if (m.kind == ui::TextMisfit::Kind::Glyph) {
        out << " lacks U+" << std::hex << std::uppercase << m.w;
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

// Games whose result panel a switch of their own reaches: the switches, by
// id. The game then runs undrawn until its result shows, and that frame is
// checked.
struct ResultSwitch {
    const char* id;
    std::vector<std::pair<const char*, const char*>> env;
};
const ResultSwitch kResultSwitches[] = {
    {"chinaCheckers", {{"OV_CC_OVER", "lose"}}},
    {"feixingqi", {{"OV_FXQ_AUTO", "1"}}},
    {"qiangshouqi", {{"OV_QSQ_AUTO", "1"}, {"OV_QSQ_RUSH", "1"}}},
};
constexpr int kResultFrames = 600;

class TextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFit, EveryTextFitsInEveryLanguage) {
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
        for (const ResultSwitch& result : kResultSwitches) {
            if (id != result.id) continue;
            phase = "result panel";
            std::vector<std::unique_ptr<testutil::ScopedEnv>> env;
            for (const auto& [name, value] : result.env)
                env.push_back(std::make_unique<testutil::ScopedEnv>(name, std::string(value)));
            testutil::DrivenGame game(id);
            ASSERT_TRUE(game.init()) << id;
            for (int i = 0; i < kResultFrames && !game.done(); ++i) game.frame(false);
            if (!game.done()) game.frame();
        }
    }
    ui::setTextMisfitSink({});
    for (const auto& [key, f] : found)
        ADD_FAILURE() << id << " [" << std::get<0>(key) << ", " << f.phase << "] " << describe(f.misfit);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TextFit, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

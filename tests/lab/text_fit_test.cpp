// The fit check over every game in every language: each registered game is
// drawn in zh, zh_tw, en and ja through its first frame, its rules page and a
// seeded run of the lab's bot; every text that leaves its box or the canvas,
// is cut short, or holds a character the font lacks fails the test, named
// with the game, the language and what was drawn.
#include <gtest/gtest.h>

#include <map>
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
    }
    ui::setTextMisfitSink({});
    for (const auto& [key, f] : found)
        ADD_FAILURE() << id << " [" << std::get<0>(key) << ", " << f.phase << "] " << describe(f.misfit);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TextFit, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

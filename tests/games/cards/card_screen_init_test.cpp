// What every card screen's start-up refuses, by the factory's ids: a card
// table that cannot be loaded ends init with its load error (it never throws
// through the runner), and a window under the wide layout's 1240 x 714 is
// refused with a text naming that size in every language.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/data_file.h"
#include "games/cards/card_table.h"
#include "games/minigame_factory.h"
#include "services/i18n.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

const char* const kCardGames[] = {"douDiZhu", "qiWang523", "qiWuZhang", "bieQi",  "fiveTenK", "tractor",
                                  "shengji",  "bigTwo",    "paodekuai", "guandan", "genhua",   "genpai"};

ui::MiniGameContext contextOn(rendertest::TextCanvas& canvas, int w, int h) {
    ui::MiniGameContext c;
    c.renderer = canvas.renderer();
    c.textCache = &canvas.text;
    c.width = w;
    c.height = h;
    c.seed = 3;
    return c;
}

TEST(CardScreenInit, AMissingCardTableFailsInitWithTheLoadError) {
    rendertest::TextCanvas canvas;
    testutil::TempDir data("ov_card_screens_data");
    testutil::writeFile(data.path() / "app.json", "{}");
    {
        testutil::ScopedEnv env("ORINVALE_DATA", data.str());
        core::DataPackage::resetForTests();
        cards::resetCardTableForTests();
        for (const char* id : kCardGames) {
            auto screen = ui::createMiniGame(id, contextOn(canvas, 1280, 720));
            ASSERT_TRUE(screen) << id;
            std::string error;
            bool started = true;
            EXPECT_NO_THROW(started = screen->init(&error)) << id;
            EXPECT_FALSE(started) << id;
            EXPECT_NE(error.find("poker_cards.json"), std::string::npos) << id << ": " << error;
        }
    }
    core::DataPackage::resetForTests();
    cards::resetCardTableForTests();
}

TEST(CardScreenInit, TheWideLayoutsRefusalNamesTheSizeInitAccepts) {
    rendertest::TextCanvas canvas;
    for (const char* id : kCardGames) {
        auto wide = ui::createMiniGame(id, contextOn(canvas, 1240, 714));
        EXPECT_TRUE(wide->init(nullptr)) << id;
        auto narrow = ui::createMiniGame(id, contextOn(canvas, 1239, 714));
        std::string error;
        if (narrow->init(&error)) continue;  // a game with a layout for any window
        EXPECT_NE(error.find("1240\u00d7714"), std::string::npos) << id << ": " << error;
    }
    // The refusal texts of every language name the size their game accepts:
    // the card tables' 1240×714 unless the game's own screen asks otherwise.
    const std::map<std::string, std::string> ownSizes = {
        {"ui.mancala.error.res_1280", "1280\u00d7720"},
        {"ui.xiangqi.error.res_1280", "1180\u00d7700"},
        {"ui.chain_reaction.error.res_1280", "1248\u00d7700"},
        {"ui.snake.error.res_1280", "1200\u00d7600"},
    };
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        int keys = 0;
        for (const auto& [key, text] : ui::languageTable(code)) {
            if (key.find(".error.res_1280") == std::string::npos) continue;
            ++keys;
            const auto own = ownSizes.find(key);
            const std::string size = own != ownSizes.end() ? own->second : "1240\u00d7714";
            EXPECT_NE(text.find(size), std::string::npos) << code << " " << key << ": " << text;
        }
        EXPECT_GE(keys, 5) << code;
    }
}

}  // namespace

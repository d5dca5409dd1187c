// How the card screens seed their deals: a seeded match deals its first round
// from the context's seed and every later one from games::roundSeed of it; a
// context seed of 0 draws a fresh match seed, so two such screens deal apart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/bieqi/bieqi_screen.h"
#include "games/cards/doudizhu/doudizhu_screen.h"
#include "games/cards/qiwang523/qiwang523_screen.h"
#include "games/cards/qiwuzhang/qiwuzhang_screen.h"
#include "games/cards/tractor/tractor_screen.h"
#include "games/engine.h"
#include "games/minigame_factory.h"
#include "support/render_fixture.h"

namespace {

struct SeedCase {
    const char* id;
    // The player's cards (or the pile) of the deal on screen.
    std::function<std::vector<int>(ui::MiniGameScreen&)> deal;
    // Deals the next round on the screen.
    std::function<void(ui::MiniGameScreen&)> next;
    // The same cards as the engine deals them from a seed.
    std::function<std::vector<int>(std::uint32_t seed)> dealt;
};

template <class Screen>
Screen& as(ui::MiniGameScreen& s) {
    return dynamic_cast<Screen&>(s);
}

const std::vector<SeedCase>& cases() {
    static const std::vector<SeedCase> table = {
        {"bieQi", [](ui::MiniGameScreen& s) { return as<ui::BieQiScreen>(s).game().hands[0]; },
         [](ui::MiniGameScreen& s) { as<ui::BieQiScreen>(s).startRound(); },
         [](std::uint32_t seed) { return bieqi::newGame(seed).hands[0]; }},
        {"qiWang523", [](ui::MiniGameScreen& s) { return as<ui::QiWang523Screen>(s).game().seats[0].hand; },
         [](ui::MiniGameScreen& s) { as<ui::QiWang523Screen>(s).again(); },
         [](std::uint32_t seed) { return qiwang523::newGameSeeded(seed, 0).seats[0].hand; }},
        {"qiWuZhang", [](ui::MiniGameScreen& s) { return as<ui::QiWuZhangScreen>(s).game().seats[0].hand; },
         [](ui::MiniGameScreen& s) { as<ui::QiWuZhangScreen>(s).startRound(); },
         [](std::uint32_t seed) { return qiwuzhang::newGameSeeded(seed).seats[0].hand; }},
        {"tractor", [](ui::MiniGameScreen& s) { return as<ui::TractorScreen>(s).game().drawPile; }, {}, {}},
        {"douDiZhu", [](ui::MiniGameScreen& s) { return as<ui::DouDiZhuScreen>(s).game().hands[0]; }, {}, {}},
    };
    return table;
}

struct Rig {
    rendertest::TextCanvas canvas;
    std::unique_ptr<ui::MiniGameScreen> start(const std::string& id, int seed) {
        ui::MiniGameContext c;
        c.renderer = canvas.renderer();
        c.textCache = &canvas.text;
        c.seed = seed;
        c.labList = true;
        auto s = ui::createMiniGame(id, c);
        std::string error;
        EXPECT_TRUE(s && s->init(&error)) << id << ": " << error;
        return s;
    }
};

TEST(CardScreenSeeds, LaterDealsOfASeededMatchFollowTheRoundSeed) {
    Rig rig;
    for (const SeedCase& c : cases()) {
        if (!c.next) continue;
        SCOPED_TRACE(c.id);
        auto s = rig.start(c.id, 41);
        EXPECT_EQ(c.deal(*s), c.dealt(41));
        c.next(*s);
        EXPECT_EQ(c.deal(*s), c.dealt(games::roundSeed(41, 1)));
        c.next(*s);
        EXPECT_EQ(c.deal(*s), c.dealt(games::roundSeed(41, 2)));
        // Another screen of the same seed plays the same match.
        EXPECT_EQ(c.deal(*rig.start(c.id, 41)), c.dealt(41));
    }
}

TEST(CardScreenSeeds, UnseededScreensDrawTheirOwnSeeds) {
    Rig rig;
    for (const SeedCase& c : cases()) {
        SCOPED_TRACE(c.id);
        // Started at once, one after the other: a clock's milliseconds would
        // give both the same deal.
        auto a = rig.start(c.id, 0);
        auto b = rig.start(c.id, 0);
        EXPECT_NE(c.deal(*a), c.deal(*b));
    }
}

}  // namespace

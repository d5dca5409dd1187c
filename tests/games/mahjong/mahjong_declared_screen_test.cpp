// A declared hand shows on seat 0's own turn: the tile just drawn, which the
// table also preselects for the discard, carries the rule set's badge under
// its selection frame (riichi, a knock, a declared ting).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/drawn_text_sink.h"
#include "games/mahjong/db/mahjong_db_screen.h"
#include "games/mahjong/jp/mahjong_jp_screen.h"
#include "games/mahjong/sh/mahjong_sh_screen.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace declared_screen_test {

template <class Screen, class Engine>
void expectBadgeOnTheDrawnTile(const char* id, const std::function<void(typename Engine::State&)>& declare) {
    SCOPED_TRACE(id);
    testutil::ScopedLanguage en("en");
    ui::MahjongSwitches autoplay;
    autoplay.autoplay = true;
    testutil::MahjongScreenTable<Screen> t(7, autoplay, false);
    t.toPlay();
    // Frames until seat 0 is to move with a tile just drawn.
    for (int i = 0; i < 400 && !(t.screen->state().currentSeat == 0 && t.screen->state().lastDrawnTile >= 0 &&
                                 t.screen->state().phase == mahjong::kPhaseAct && !t.screen->handOver());
         ++i)
        t.frame(40);
    ASSERT_EQ(t.screen->state().currentSeat, 0);
    declare(t.screen->mutableState());
    ASSERT_GT(Engine::badgeMode(t.screen->state()), 0);
    std::vector<std::string> drawn;
    ui::setDrawnTextSink([&drawn](const std::string& text) { drawn.push_back(text); });
    t.screen->render(t.fixture.canvas.renderer, t.fixture.text, 1280, 720);
    ui::setDrawnTextSink({});
    ASSERT_GE(t.screen->selected(), 0) << "the drawn tile is preselected";
    const std::string badge = Engine::badgeText(t.screen->state());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), badge), drawn.end()) << "badge \"" << badge << "\" not drawn";
}

TEST(MahjongDeclaredHands, TheSelectedDrawnTileKeepsItsBadge) {
    expectBadgeOnTheDrawnTile<ui::MahjongJpScreen, ui::JpMahjongEngine>(
        "mahjong_jp", [](mahjong::jp::TableState& s) { s.riichi[0] = true; });
    expectBadgeOnTheDrawnTile<ui::MahjongShScreen, ui::ShMahjongEngine>(
        "mahjong_sh", [](mahjong::sh::TableState& s) { s.knocked[0] = true; });
    expectBadgeOnTheDrawnTile<ui::MahjongDbScreen, ui::DbMahjongEngine>(
        "mahjong_db", [](mahjong::db::TableState& s) { s.tingDeclared[0] = true; });
}

// A riichi deposit shows on the seat label at once; the title bar keeps the
// points of the last settled hand until this one ends.
TEST(MahjongDeclaredHands, TheTitleKeepsTheSettledPointsThroughARiichiDeposit) {
    ui::MahjongSwitches autoplay;
    autoplay.autoplay = true;
    testutil::MahjongScreenTable<ui::MahjongJpScreen> t(7, autoplay, false);
    t.toPlay();
    for (int i = 0; i < 400 && !(t.screen->state().currentSeat == 0 && !t.screen->handOver()); ++i) t.frame(40);
    ASSERT_FALSE(t.screen->handOver());
    const int settled = t.screen->session().scores[0];
    t.screen->mutableState().riichi[0] = true;
    t.screen->mutableState().scores[0] = settled - 1000;
    EXPECT_EQ(t.screen->shownScore(), settled);
}

}  // namespace declared_screen_test

// The Wuhan mahjong screen on the shared table template: the Guangdong table
// settings, kong buttons named after the special tiles and what they do, the
// rules page, and turbo matches played by the computer.
#include <gtest/gtest.h>

#include <memory>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/mahjong/wh/mahjong_wh_screen.h"
#include "services/i18n.h"
#include "support/mahjong_fixture.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace wh_screen_test {

struct WhTable : testutil::MahjongScreenTable<ui::MahjongWhScreen> {
    WhTable(int seed, ui::MahjongSwitches switches) : MahjongScreenTable(seed, switches, false) {}
};

ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

TEST(MahjongWhScreen, DealsTheGuangdongTableWithAFlippedTile) {
    WhTable t(1, {});
    EXPECT_EQ(t.screen->view().deckSize, 136);
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{22, 12, 22, 12}));
    const auto& st = t.screen->state();
    EXPECT_EQ(st.flipTile, st.wall.front());
    EXPECT_EQ(st.laiZi, mahjong::wh::laiZiFor(st.flipTile));
    EXPECT_EQ(ui::WhMahjongEngine::infoSubtitle(t.screen->session()), ui::lookupText("ui.mahjong_wh.title_sub"));
}

// Kong buttons in the rules' order, named by the first role that fits: red
// dragon, pi zi, lai zi, then the plain concealed and added kongs.
TEST(MahjongWhScreen, KongButtonsNameTheSpecialTilesAndDeclareTheKan) {
    struct Case {
        const char* flip;
        const char* hand;
        std::vector<const char*> keys;
    };
    const std::vector<Case> cases{
        {"p9", "z5 p9 p1 m1111 s2 m567",
         {"ui.mahjong_wh.action.hongzhong_kan", "ui.mahjong_wh.action.pi_zi_kan", "ui.mahjong_wh.action.lai_zi_kan",
          "ui.mahjong.action.concealed_kan", "ui.mahjong.action.add_kan"}},
        {"z5", "z5 z6 m1111 s2 m567 m8",
         {"ui.mahjong_wh.action.hongzhong_kan", "ui.mahjong_wh.action.hongzhong_kan",
          "ui.mahjong_wh.action.lai_zi_kan", "ui.mahjong.action.concealed_kan", "ui.mahjong.action.add_kan"}},
        {"z4", "z5 z4 m1111 s2 m567 m8",
         {"ui.mahjong_wh.action.hongzhong_kan", "ui.mahjong_wh.action.pi_zi_kan",
          "ui.mahjong_wh.action.hongzhong_kan", "ui.mahjong.action.concealed_kan", "ui.mahjong.action.add_kan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        WhTable t(3, {});
        t.toPlay();
        auto& st = t.screen->mutableState();
        st.handOver = false;
        st.currentSeat = 0;
        st.phase = mahjong::kPhaseAct;
        st.flipTile = testutil::mjTile(c.flip);
        st.laiZi = mahjong::wh::laiZiFor(st.flipTile);
        st.hands[0] = testutil::mjSorted(c.hand);
        st.melds[0] = {testutil::mjMeld(mahjong::kPung, "s222", 2)};
        st.prompt = mahjong::wh::preparePlayerTurn(st);
        t.screen->layoutRegions();
        std::vector<ui::MahjongHitRegion> kongs;
        for (const auto& r : t.screen->regions())
            if (r.kind == ui::MahjongHitRegion::ConcealedKong || r.kind == ui::MahjongHitRegion::AddedKong)
                kongs.push_back(r);
        ASSERT_EQ(kongs.size(), c.keys.size());
        for (std::size_t i = 0; i < kongs.size(); ++i) {
            EXPECT_EQ(kongs[i].label, ui::lookupText(c.keys[i]) + ui::mahjongTileName(kongs[i].index)) << i;
            EXPECT_EQ(kongs[i].kind, i + 1 == kongs.size() ? ui::MahjongHitRegion::AddedKong
                                                           : ui::MahjongHitRegion::ConcealedKong);
        }
        // Every label fits its button, in every language.
        std::vector<std::string> misfits;
        ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(m.text); });
        for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
            testutil::ScopedLanguage language(lang);
            t.screen->render(t.fixture.canvas.renderer, t.fixture.text, 1280, 720);
        }
        ui::setTextMisfitSink({});
        EXPECT_TRUE(misfits.empty()) << misfits.front();
        // The first button declares the red dragon's special kan.
        t.screen->handleClick(kongs.front());
        const auto& after = t.screen->state();
        ASSERT_EQ(after.melds[0].size(), 2u);
        EXPECT_EQ(after.melds[0][1], (mahjong::Meld{mahjong::kExposedKong, {mahjong::kRedDragon}, 0}));
        EXPECT_EQ(after.hands[0].size(), 11u);
        EXPECT_EQ(after.currentSeat, 0);
        // The kan is paid at once: the title bar's score moves with the seat
        // label's, before the hand is settled.
        ASSERT_NE(after.scores[0], t.screen->session().scores[0]);
        EXPECT_EQ(t.screen->shownScore(), after.scores[0]);
    }
}

// Late in a hand the side rivers reach towards the centre: the centre lines
// (the wall count, the rule line, the dealer) keep between them in every
// language, neither laid onto a discard nor cut.
TEST(MahjongWhScreen, TheCentreLinesKeepBetweenFullSideRivers) {
    WhTable t(3, {});
    t.toPlay();
    auto& st = t.screen->mutableState();
    for (int seat = 0; seat < 4; ++seat) st.rivers[static_cast<std::size_t>(seat)] = testutil::mjSorted("m11223344556677889 p1122334");
    std::vector<std::string> found;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        if (m.kind == ui::TextMisfit::Kind::Covered || m.kind == ui::TextMisfit::Kind::Cut)
            found.push_back(std::string(ui::textMisfitKindName(m.kind)) + ": " + m.text + " " + m.detail);
    });
    ui::setTextAuditChecks(ui::kAuditCovered);
    for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage language(lang);
        ui::beginAuditFrame(t.fixture.canvas.renderer);
        t.screen->render(t.fixture.canvas.renderer, t.fixture.text, 1280, 720);
        ui::endAuditFrame();
    }
    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(MahjongWhScreen, TheRulesPageHoldsTheFifteenWuhanParagraphs) {
    const auto& keys = ui::WhMahjongEngine::rulesKeys();
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_STREQ(keys.front(), "ui.mahjong_wh.rule.deck_136");
    EXPECT_STREQ(keys.back(), "ui.mahjong_wh.rule.draw_end");
    for (const char* lang : {"zh", "en", "ja", "zh_tw"}) {
        testutil::ScopedLanguage language(lang);
        for (const char* key : keys) {
            EXPECT_EQ(std::string(key).find("ui.mahjong_wh."), 0u);
            EXPECT_NE(ui::lookupText(key), key) << lang << " " << key;
        }
    }
}

TEST(MahjongWhScreen, TurboMatchesEndWithoutStalling) {
    for (int seed : {7, 31}) {
        WhTable t(seed, turbo(50));
        testing::internal::CaptureStderr();
        int frames = 0;
        while (!t.screen->done() && frames < 1500) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) {
                const auto& st = t.screen->state();
                int sum = 0;
                for (int v : st.scores) sum += v;
                EXPECT_EQ(sum, 0);
                for (const auto& w : st.wins) EXPECT_GE(w.kouCount, 1);
                t.send(input::Confirm);
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        ASSERT_TRUE(t.screen->done()) << "seed " << seed << " hands " << t.screen->session().handsPlayed;
        EXPECT_EQ(t.screen->won(), t.screen->session().scores[0] >= 50);
    }
}

}  // namespace wh_screen_test

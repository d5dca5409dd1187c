// The Shanghai mahjong screen on the shared table template: the rule set
// from the variant and the title-bar switch, the session target, the knock
// button and the fixed hand, the result texts, and turbo matches of both
// rule sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/text_cache.h"
#include "games/mahjong/sh/mahjong_sh_screen.h"
#include "games/minigame_factory.h"
#include "support/mahjong_fixture.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"

namespace sh_screen_test {

using mahjong::sh::kModeQhp;
using mahjong::sh::kModeQm;

// A screen on the shared table fixture. The base class builds it with its default context, and the
// constructor builds it again when a test needs a variant or a campaign.
struct ShTable : testutil::MahjongScreenTable<ui::MahjongShScreen> {
    ShTable(int seed, ui::MahjongSwitches switches, const std::string& variant = "", bool campaign = false)
        : MahjongScreenTable(seed, switches, false, 0) {
        if (variant.empty() && !campaign) return;
        // Again, on the context this test means.
        ui::MiniGameContext context = fixture.context();
        context.variant = variant;
        context.campaign = campaign;
        // The new screen replaces the one the base made, so the clock and init have to be repeated
        // for it. The clock lambda holds this, so the table must stay at its address while the
        // screen is in use.
        screen = std::make_unique<ui::MahjongShScreen>(context, switches);
        screen->setClockSource([this] { return now; });
        std::string error;
        EXPECT_TRUE(screen->init(&error)) << error;
    }
    void tapLogical(int x, int y) { send(input::Tap, x, y); }
};

// Switches for a table that plays itself quickly. With the default target of 0 the switches set no
// goal.
ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

TEST(MahjongShScreen, OnlyTheExactQhpVariantPlaysTheSuitHandRules) {
    const std::pair<const char*, int> cases[] = {
        {"", kModeQm}, {"qm", kModeQm}, {"QHP", kModeQm}, {"qhpx", kModeQm}, {"qh", kModeQm}, {"qhp", kModeQhp},
    };
    // The match is on the whole string and on case: "qh", "qhpx" and "QHP" all fall back to the
    // knock rules, as the empty variant does.
    for (const auto& [variant, want] : cases) EXPECT_EQ(ui::shanghaiMode(variant), want) << variant;
    ShTable t(3, {}, "qhp");
    EXPECT_EQ(t.screen->mode(), kModeQhp);
    EXPECT_EQ(t.screen->state().knockMode, kModeQhp);
    EXPECT_EQ(ui::ShMahjongEngine::infoLine(t.screen->state()),
              ui::lookupText("ui.mahjong_sh.title_qinghunpeng"));
}

TEST(MahjongShScreen, TargetComesFromRequestThenScoringTableThenEnvironment) {
    struct Case {
        const char* name;
        int mode;
        int pos;
        bool campaign;
        bool rules;
        int requestTarget;
        int environmentTarget;
        int want;
    };
    // Campaign targets follow the position, and the suit-hand rules take 0.8 of the knock value:
    // 20 gives 16, 40 gives 32, 300 gives 240. A request target is used as it stands, so 50 stays
    // 50 under the suit-hand rules too.
    const Case cases[] = {
        {"knock rules at the first position", kModeQm, 0, true, true, 0, 500, 20},
        {"knock rules at position 3", kModeQm, 3, true, true, 0, 0, 40},
        {"knock rules past the table's end", kModeQm, 20, true, true, 0, 0, 300},
        {"suit hands at the first position (x0.8)", kModeQhp, 0, true, true, 0, 0, 16},
        {"suit hands at position 3", kModeQhp, 3, true, true, 0, 0, 32},
        {"suit hands at position 14", kModeQhp, 14, true, true, 0, 0, 240},
        {"a request target wins over both", kModeQhp, 3, true, true, 50, 500, 50},
        {"outside a campaign the table is never read", kModeQm, 3, false, true, 0, 500, 500},
        {"a campaign without rules falls back", kModeQm, 3, true, false, 0, 70, 70},
        {"nothing set: no goal", kModeQm, 3, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ui::MiniGameContext context;
        context.pos = c.pos;
        context.campaign = c.campaign;
        context.rules = c.rules ? &testutil::shippedGameRules() : nullptr;
        context.target = c.requestTarget;
        // The environment's target is passed in as a number, so the cases need not change the
        // process environment.
        EXPECT_EQ(ui::shanghaiTarget(context, c.mode, c.environmentTarget), c.want) << c.name;
    }
}

TEST(MahjongShScreen, FanListsShowValuesByTag) {
    testutil::ScopedLanguage en("en");
    auto name = [](const char* key) { return ui::lookupText(key); };
    // The tag decides how a value is written: "mult" puts × before it, while "flowerCount" and
    // "points" show the bare number.
    const std::vector<mahjong::FanEntry> knock{
        {"fan.sh.huaShu", 9, "flowerCount"}, {"fan.sh.qingYiSe", 4, "mult"}, {"fan.sh.dianShu", 360, "points"}};
    EXPECT_EQ(ui::shanghaiFanList(knock),
              name("fan.sh.huaShu") + " 9 · " + name("fan.sh.qingYiSe") + " ×4 · " + name("fan.sh.dianShu") + " 360");
    // Under the suit-hand tags a "base" value is bare, a "flowerBonus" gets a plus sign, and the
    // "total" entry shows its name alone.
    const std::vector<mahjong::FanEntry> suits{
        {"fan.sh.qingYiSe", 40, "base"}, {"fan.sh.liangHua", 6, "flowerBonus"}, {"fan.sh.heJi", 0, "total"}};
    EXPECT_EQ(ui::shanghaiFanList(suits),
              name("fan.sh.qingYiSe") + " 40 · " + name("fan.sh.liangHua") + " +6 · " + name("fan.sh.heJi"));

    mahjong::sh::WinRecord rec;
    rec.flowerCount = 13;
    rec.multiplier = 8;
    rec.capped = true;
    // The knock rules' score says what it counts: the flowers, times the fans.
    EXPECT_EQ(ui::shanghaiScoreText(rec, kModeQm), "13 flowers ×8" + name("ui.mahjong_sh.label.lezi"));
    rec.capped = false;
    EXPECT_EQ(ui::shanghaiScoreText(rec, kModeQm), "13 flowers ×8");
    rec.flowerCount = 1;
    EXPECT_EQ(ui::shanghaiScoreText(rec, kModeQm), "1 flower ×8");
    // flowerCount 1 and multiplier 8 are still set in the record, so "40 pts" shows that the
    // suit-hand text reads only the total.
    rec.total = 40;
    EXPECT_EQ(ui::shanghaiScoreText(rec, kModeQhp), "40 pts");
    rec.total = 1;
    EXPECT_EQ(ui::shanghaiScoreText(rec, kModeQhp), "1 pt");
}

TEST(MahjongShScreen, TheRuleSetButtonDealsTheHandAgainOutsideACampaignOnly) {
    for (bool campaign : {false, true}) {
        SCOPED_TRACE(campaign ? "campaign" : "free play");
        ShTable t(11, {}, campaign ? "qm" : "", campaign);
        t.toPlay();
        const auto& before = t.screen->state();
        // before refers to the screen's live state, so the seed and dice are copied here; after
        // the tap the reference could not be relied on to show the old deal.
        const std::array<int, 3> deal{static_cast<int>(before.seed), before.die1, before.die2};
        // The hit regions are laid out before the tap so that it meets the title bar as it now
        // stands.
        t.screen->layoutRegions();
        t.tapLogical(860, 28);
        // In a campaign the same tap must change nothing: the mode stays with the variant "qm". In
        // free play it goes from the knock rules to the suit-hand rules.
        EXPECT_EQ(t.screen->mode(), campaign ? kModeQm : kModeQhp);
        EXPECT_EQ(t.screen->state().knockMode, t.screen->mode());
        const auto& after = t.screen->state();
        EXPECT_EQ((std::array<int, 3>{static_cast<int>(after.seed), after.die1, after.die2}), deal)
            << "the same seed deals again";
        if (!campaign) { EXPECT_EQ(t.screen->screenPhase(), 0) << "dealt again from the dice"; }
    }
    // With the result panel up the switch deals the hand again under the
    // other rules, as restart does.
    ShTable done(7, turbo());
    // The frame limit turns a hand that never ends into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 400 && !done.screen->handOver(); ++i) done.frame(16);
    ASSERT_TRUE(done.screen->handOver());
    // Plain auto copies the seed, so it keeps the old hand's value after the switch deals again.
    const auto seed = done.screen->state().seed;
    done.screen->layoutRegions();
    done.tapLogical(860, 28);
    EXPECT_EQ(done.screen->mode(), kModeQhp);
    EXPECT_FALSE(done.screen->handOver());
    EXPECT_EQ(done.screen->state().seed, seed);
}

TEST(MahjongShScreen, KnockButtonBadgeAndTheFixedHand) {
    ShTable t(5, {});
    t.toPlay();
    auto& st = t.screen->mutableState();
    // Seat 0 to discard from a hand that is ready without z1 or s5.
    st.hands[0] = testutil::mjSorted("m123 m456 m789 p234 s5 z1");
    st.melds[0].clear();
    st.currentSeat = 0;
    st.phase = mahjong::kPhaseAct;
    st.lastDrawnTile = testutil::mjTile("z1");
    // The prompt is worked out from the hand, seat and phase, so it comes after all of them are
    // set and before the regions are laid out from the new state.
    st.prompt = mahjong::sh::preparePlayerTurn(st);
    t.screen->layoutRegions();
    const auto& regions = t.screen->regions();
    const auto knock = std::find_if(regions.begin(), regions.end(),
                                    [](const ui::MahjongHitRegion& r) { return r.kind == ui::kShKnockRegion; });
    // This has to stop the test, since the lines below dereference the iterator and end() must not
    // be dereferenced.
    ASSERT_NE(knock, regions.end());
    EXPECT_EQ(knock->label, ui::lookupText("ui.mahjong_sh.action.ke"));
    EXPECT_EQ(ui::ShMahjongEngine::badgeMode(st), 0);
    t.screen->handleClick(*knock);
    // The click only declares the knock, which is badge 1; the knock itself is a separate flag,
    // set by hand below, and gives badge 2.
    EXPECT_TRUE(t.screen->state().knockDeclared[0]);
    EXPECT_EQ(ui::ShMahjongEngine::badgeMode(t.screen->state()), 1);

    // Knocked: Left/Right keep the selection, the badge turns red.
    st.knockDeclared[0] = false;
    st.knocked[0] = true;
    t.screen->layoutRegions();
    const int selected = t.screen->selected();
    t.send(input::Move, 0, 0, 1, 0);
    EXPECT_EQ(t.screen->selected(), selected);
    EXPECT_EQ(ui::ShMahjongEngine::badgeMode(st), 2);
    // The regions were laid out again after knocked was set, and a seat that has knocked is no
    // longer offered the button.
    EXPECT_TRUE(t.screen->regions().end() ==
                std::find_if(t.screen->regions().begin(), t.screen->regions().end(),
                             [](const ui::MahjongHitRegion& r) { return r.kind == ui::kShKnockRegion; }));
}

TEST(MahjongShScreen, ResultRowsShowTheHandAndTheFlowersApart) {
    mahjong::sh::TableState s;
    s.hands[0] = testutil::mjSorted("m123 m456 m789 p234 s5");
    s.melds[0] = {testutil::mjMeld(mahjong::kPung, "z111", 2)};
    s.flowers[0] = testutil::mjTiles("f1 z5");
    s.flowers[1] = testutil::mjTiles("f2");
    mahjong::sh::WinRecord win;
    win.seat = 0;
    win.tile = testutil::mjTile("s5");
    s.wins.push_back(win);
    const auto rows = ui::ShMahjongEngine::resultStrips(s, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].tiles.size(), 13u + 1u + 3u) << "hand, the tile won on, the meld";
    // The marks run parallel to the tiles. The hand sorts as nine m tiles at 0 to 8, s5 at 9 and
    // p234 at 10 to 12; the tile won on follows at 13 and the meld fills 14 to 16.
    EXPECT_TRUE(rows[0].marks[9]) << "the held copy of the winning tile";
    EXPECT_TRUE(rows[0].marks[13]) << "the discard won on";
    EXPECT_EQ(rows[1].tiles, s.flowers[0]);
    EXPECT_GT(rows[1].top, rows[0].top);
    // Seat 1 has no hand tiles and no win, yet its flowers are still in row 1, so the hand row is
    // present even when empty. Nothing in that row may be marked.
    const auto other = ui::ShMahjongEngine::resultStrips(s, 1);
    EXPECT_EQ(other[1].tiles, s.flowers[1]);
    EXPECT_EQ(std::count(other[0].marks.begin(), other[0].marks.end(), true), 0);
}

TEST(MahjongShScreen, ChowLabelsSaySuoAndResultNamesCarryTheKnock) {
    for (const char* language : {"zh", "en"}) {
        SCOPED_TRACE(language);
        testutil::ScopedLanguage scoped(language);
        ShTable t(3, {});
        const std::string bamboo = t.screen->chowOptionLabel({testutil::mjTile("s2"), testutil::mjTile("s3")});
        EXPECT_TRUE(bamboo.ends_with(ui::lookupText("ui.mahjong_sh.label.suo"))) << bamboo;
        // If the lookup handed back the key itself, the check above could pass with the raw key on
        // both sides. This rules that out.
        EXPECT_NE(ui::lookupText("ui.mahjong_sh.label.suo"), "ui.mahjong_sh.label.suo");
        const std::string circles = t.screen->chowOptionLabel({testutil::mjTile("p2"), testutil::mjTile("p3")});
        EXPECT_TRUE(circles.ends_with(ui::lookupText("ui.mahjong.label.tong"))) << circles;
    }

    const std::string gap = "\xE3\x80\x80";
    const std::string knock = gap + ui::lookupText("ui.mahjong_sh.fragment.ke_mark");
    const std::string won = gap + ui::lookupText("ui.mahjong_sh.action.hu");
    mahjong::sh::TableState s;
    s.knockMode = kModeQm;
    // Seat 0 has only knocked, seat 1 has knocked and won, and seat 2 has done neither, which
    // covers each mark alone and both in order.
    s.knocked = {true, true, false, false};
    mahjong::sh::WinRecord win;
    win.seat = 1;
    s.wins.push_back(win);
    EXPECT_EQ(ui::ShMahjongEngine::resultNameMarks(s, 0), knock);
    EXPECT_EQ(ui::ShMahjongEngine::resultNameMarks(s, 1), knock + won) << "the knock mark first";
    EXPECT_EQ(ui::ShMahjongEngine::resultNameMarks(s, 2), "");
    // The knocked flags stay set; changing the mode alone must be enough to drop the mark.
    s.knockMode = kModeQhp;
    EXPECT_EQ(ui::ShMahjongEngine::resultNameMarks(s, 1), won) << "no knock without the knock rules";
}

TEST(MahjongShScreen, TheFactoryMakesEachIdWithItsRuleSet) {
    // Declared outside the loop so that its fixture, whose context every created screen is given,
    // outlives them all.
    testutil::MahjongScreenTable<ui::MahjongShScreen> base(9, {});
    const std::pair<const char*, int> rows[] = {
        {"mahjong_sh", kModeQm}, {"mahjong_sh_qm", kModeQm}, {"mahjong_sh_qhp", kModeQhp}};
    for (const auto& [id, mode] : rows) {
        ASSERT_TRUE(ui::hasMiniGame(id)) << id;
        auto screen = ui::createMiniGame(id, base.fixture.context());
        ASSERT_TRUE(screen) << id;
        std::string error;
        ASSERT_TRUE(screen->init(&error)) << error;
        // The factory returns the general screen type, so the cast both proves which screen was
        // made and gives access to mode().
        auto* sh = dynamic_cast<ui::MahjongShScreen*>(screen.get());
        ASSERT_NE(sh, nullptr) << id;
        EXPECT_EQ(sh->mode(), mode) << id;
    }
}

TEST(MahjongShScreen, TurboMatchesOfBothRuleSetsEndWithoutStalling) {
    for (const char* variant : {"qm", "qhp"}) {
        ShTable t(7, turbo(120), variant);
        // A stall in automatic play is reported only as text on stderr, so the output of the whole
        // match is collected and searched afterwards.
        testing::internal::CaptureStderr();
        int frames = 0;
        while (!t.screen->done() && frames < 1500) {
            t.frame(16);
            ++frames;
            // At the end of a hand the points must only have moved between seats, so the four
            // scores add up to 0, and tableInvariant answers with an empty string when it finds
            // nothing wrong. Confirm then leaves the result panel.
            if (t.screen->handOver()) {
                const auto& st = t.screen->state();
                int sum = 0;
                for (int v : st.scores) sum += v;
                EXPECT_EQ(sum, 0);
                EXPECT_EQ(mahjong::tableInvariant(mahjong::sh::rules(st), st), "");
                t.send(input::Confirm);
            }
        }
        // The capture is closed before the assertion below, which returns from the test when it
        // fails and would otherwise leave stderr captured for later tests.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << variant << err;
        ASSERT_TRUE(t.screen->done()) << variant << " hands " << t.screen->session().handsPlayed;
        // Either outcome is accepted, as a match can also end with seat 0 short of 120; won() only
        // has to agree with its score.
        EXPECT_EQ(t.screen->won(), t.screen->session().scores[0] >= 120);
    }
}

// The phase line of a campaign table (the long title, the score against its
// target) with the knock and a contract appended still fits in its two
// lines, in every language and under both rule sets.
TEST(MahjongShScreen, CampaignPhaseLineWithKnockAndContractFits) {
    const std::vector<std::pair<const char*, const char*>> runs{
        {"qm", "zh"},  {"qm", "zh_tw"},  {"qm", "en"},  {"qm", "ja"},
        {"qhp", "zh"}, {"qhp", "zh_tw"}, {"qhp", "en"}, {"qhp", "ja"}};
    for (const auto& [variant, language] : runs) {
        SCOPED_TRACE(std::string(variant) + " " + language);
        testutil::ScopedLanguage scoped(language);
        // This table supplies the fixture and the clock; its own screen is replaced below by a
        // campaign one with a small request target.
        ShTable t(3, {}, "", false);
        ui::MiniGameContext context = t.fixture.context();
        context.variant = variant;
        context.campaign = true;
        context.target = 16;
        context.rules = &testutil::shippedGameRules();
        t.screen = std::make_unique<ui::MahjongShScreen>(context, ui::MahjongSwitches{});
        t.screen->setClockSource([&t] { return t.now; });
        ASSERT_TRUE(t.screen->init(nullptr));
        t.toPlay();
        auto& s = t.screen->mutableState();
        s.currentSeat = 0;
        s.knocked[0] = true;
        // Three claims from the seat before: a contract with it.
        s.melds[0] = {testutil::mjMeld(mahjong::kPung, "m111", 3), testutil::mjMeld(mahjong::kPung, "p999", 3),
                      testutil::mjMeld(mahjong::kPung, "s555", 3)};
        std::vector<int> seats, directions;
        mahjong::sh::contractsOf(s, 0, seats, directions);
        // Makes sure the three melds really form one contract. Without it the phase line would be
        // shorter and the fit check would prove little.
        ASSERT_EQ(seats.size(), 1u);
        // Taken after the knock and melds are set, so it is the long line, and it is also the key
        // by which the sink picks out misfits. Other texts on the screen are ignored here.
        const std::string status = t.screen->statusText();
        std::vector<std::string> misfits;
        ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
            if (m.text == status) misfits.push_back(ui::textMisfitKindName(m.kind));
        });
        t.screen->render(t.fixture.canvas.renderer, t.fixture.text, 1280, 720);
        // The sink holds references to status and misfits, which end with this pass of the loop,
        // so it is removed before any later drawing could call it.
        ui::setTextMisfitSink({});
        EXPECT_TRUE(misfits.empty()) << status << ": " << (misfits.empty() ? "" : misfits.front());
    }
}

}  // namespace sh_screen_test

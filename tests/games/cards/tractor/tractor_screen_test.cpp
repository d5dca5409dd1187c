// The tractor screen through its contract and its test access: init limits,
// the layout of both orientations, pacing on a fake clock (across the tick
// counter's wrap), trick holds over two deals, automatic runs and stalls,
// and the player's input.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "data/data_file.h"
#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"
#include "games/cards/tractor/tractor_screen.h"
#include "games/minigame_factory.h"
#include "services/i18n.h"
#include "support/input_events.h"
#include "app/text_audit.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"
#include "support/tractor_fixture.h"

namespace tractor {
namespace {

using testutil::bigJoker;
using testutil::tcard;
using testutil::Clubs;
using testutil::Diamonds;
using testutil::Hearts;
using testutil::Spades;

struct ScreenRig {
    rendertest::TextCanvas canvas;
    std::vector<std::string> sounds;
    std::unique_ptr<ui::MiniGameScreen> screen;
    ui::TractorScreen* probe = nullptr;
    std::uint32_t clock = 1000;  // the fake clock the screen reads before its first frame

    explicit ScreenRig(const std::string& id, int seed = 5, bool labList = true, int w = 1280, int h = 720,
                       std::uint32_t startClock = 1000)
        : clock(startClock) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.width = w;
        ctx.height = h;
        ctx.seed = seed;
        ctx.labList = labList;
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
        ctx.ticks = [this] { return clock; };
        screen = ui::createMiniGame(id, ctx);
        probe = dynamic_cast<ui::TractorScreen*>(screen.get());
    }
    bool init(std::string* error = nullptr) { return screen && probe && screen->init(error); }
    void event(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) {
        screen->onEvent(testutil::ev(kind, x, y, dx, dy));
    }
};

// A deal in play where every seat holds one card and seat 1 leads.
RoundState oneCardDeal() {
    return testutil::playingDeal({{tcard(Clubs, 4)}, {tcard(Clubs, 9)}, {tcard(Clubs, 13)}, {tcard(Clubs, 3)}}, Hearts,
                                 15, 1, 1, {tcard(Diamonds, 5)});
}

TEST(TractorScreen, InitSizeLimitsAndStartingLevels) {
    struct Case {
        int w, h;
        bool ok;
    };
    for (const Case& c : {Case{319, 240, false}, Case{320, 239, false}, Case{320, 240, true}}) {
        ScreenRig rig("tractor", 5, true, c.w, c.h);
        std::string error;
        EXPECT_EQ(rig.init(&error), c.ok) << c.w << "x" << c.h;
        if (!c.ok) {
            EXPECT_EQ(error, ui::tr("ui.tractor.error.res_320"));
        }
    }
    ui::MiniGameContext none;
    auto bare = ui::createMiniGame("shengji", none);
    std::string error;
    EXPECT_FALSE(bare->init(&error));
    EXPECT_EQ(error, ui::tr("ui.tractor.error.no_renderer_res320"));

    ScreenRig one("shengji");
    ASSERT_TRUE(one.init());
    EXPECT_TRUE(one.probe->fixedTrumpTwo());
    EXPECT_EQ(one.probe->teamLevels(), (std::array<int, 2>{1, 1}));
    EXPECT_EQ(one.probe->gameForTests().decks, 1);
    EXPECT_EQ(one.probe->gameForTests().levelRank, 3);
    ScreenRig two("tractor");
    ASSERT_TRUE(two.init());
    EXPECT_FALSE(two.probe->fixedTrumpTwo());
    EXPECT_EQ(two.probe->teamLevels(), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(two.probe->gameForTests().levelRank, 15);
    EXPECT_EQ(two.probe->aiTier(), 2);
    ScreenRig asked("tractor", 5, false);  // a request: the level and tier follow the position
    ASSERT_TRUE(asked.init());
    EXPECT_EQ(asked.probe->aiTier(), cards::aiTierFromLevel(0));
}

TEST(TractorScreen, MissingCardTableFailsInitWithTheMessage) {
    testutil::TempDir dir{"ov_tractor_data"};
    testutil::writeFile(dir.path() / "app.json", "{}");
    {
        testutil::ScopedEnv env("ORINVALE_DATA", dir.str());
        core::DataPackage::resetForTests();
        cards::resetCardTableForTests();
        ScreenRig rig("tractor");
        std::string error;
        EXPECT_FALSE(rig.init(&error));
        EXPECT_NE(error.find("poker_cards.json"), std::string::npos) << error;
    }
    core::DataPackage::resetForTests();
    cards::resetCardTableForTests();
}

TEST(TractorScreen, LayoutGoldens) {
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    RoundOptions o;
    o.startPhase = Playing;
    o.dealer = 1;
    rig.probe->gameForTests() = newRound(3, o);
    ASSERT_EQ(rig.probe->gameForTests().hands[0].size(), 25u);

    const ui::TractorLayout land = rig.probe->layout(1280, 720);
    EXPECT_EQ(land.handRows, 2);
    EXPECT_EQ(land.cardH, 95);
    EXPECT_EQ(land.buttonH, 76);
    auto same = [](const SDL_Rect& r, std::array<int, 4> want) {
        return r.x == want[0] && r.y == want[1] && r.w == want[2] && r.h == want[3];
    };
    EXPECT_TRUE(same(land.tableRect(), {6, 58, 1268, 374}));
    EXPECT_TRUE(same(land.playRect, {6, 58, 1268, 372}));
    EXPECT_EQ(land.handTop, 437);
    EXPECT_EQ(land.buttonTop, 644);
    EXPECT_TRUE(same(land.seatRects[2], {6, 58, 1268, 186}));
    EXPECT_TRUE(same(land.seatRects[3], {6, 244, 422, 186}));
    EXPECT_TRUE(same(land.seatRects[0], {428, 244, 422, 186}));
    EXPECT_TRUE(same(land.seatRects[1], {850, 244, 422, 186}));
    EXPECT_EQ(land.tableCardHeight, 95);
    EXPECT_EQ(land.tableCardWidth, 70);
    EXPECT_EQ(land.labelSize, 23);

    const ui::TractorLayout port = rig.probe->layout(720, 1280);
    EXPECT_FALSE(port.landscape);
    EXPECT_EQ(port.handRows, 4);
    EXPECT_EQ(port.cardH, 96);
    EXPECT_EQ(port.buttonH, 77);
    EXPECT_TRUE(same(port.tableRect(), {6, 98, 708, 676}));
    EXPECT_EQ(port.handTop, 782);
    EXPECT_EQ(port.buttonTop, 1203);
    EXPECT_TRUE(same(port.seatRects[2], {6, 98, 708, 224}));
    EXPECT_TRUE(same(port.seatRects[3], {6, 322, 354, 224}));
    EXPECT_TRUE(same(port.seatRects[1], {360, 322, 354, 224}));
    EXPECT_TRUE(same(port.seatRects[0], {6, 546, 708, 226}));
    EXPECT_EQ(port.tableCardHeight, 96);
    EXPECT_EQ(port.tableCardWidth, 71);
    EXPECT_FALSE(rig.probe->layout(1000, 1000).landscape);
    EXPECT_EQ(rig.probe->layout(320, 240).cardH, 30);

    // The five action buttons of a two-deck deal, 247 wide from x 6, 261, 516, 771, 1026.
    const std::vector<ui::TractorActionButton> actions = rig.probe->actionButtons();
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].id, 3);
    EXPECT_TRUE(actions[0].disabled);  // not the player's turn
    EXPECT_EQ(actions[3].id, 6);
    rig.event(input::Tap, 1025, 660);  // the gap between rules and exit
    EXPECT_FALSE(rig.probe->rulesOpen());
    EXPECT_FALSE(rig.screen->done());
    rig.event(input::Tap, 771 + 5, 660);
    EXPECT_TRUE(rig.probe->rulesOpen());
    rig.event(input::Back);
    EXPECT_FALSE(rig.probe->rulesOpen());
    rig.event(input::Tap, 1026 + 246, 719);
    EXPECT_TRUE(rig.screen->done());
    EXPECT_FALSE(rig.screen->won());

    // The drawing phase with one row of declaration buttons.
    ScreenRig drawing("tractor");
    ASSERT_TRUE(drawing.init());
    RoundState st = newRound(3, RoundOptions{});
    st.hands[0] = Cards(st.drawPile.begin(), st.drawPile.begin() + 25);
    drawing.probe->gameForTests() = st;
    const ui::TractorLayout d = drawing.probe->layout(1280, 720);
    EXPECT_TRUE(same(d.declarePanelRect, {6, 60, 1268, 46}));
    EXPECT_TRUE(same(d.playRect, {6, 104, 1268, 326}));
    // The result panel and its buttons.
    EXPECT_TRUE(same(rig.probe->resultRect(0), {260, 110, 760, 500}));
    EXPECT_TRUE(same(rig.probe->resultRect(1), {276, 548, 356, 46}));
    EXPECT_TRUE(same(rig.probe->resultRect(2), {648, 548, 356, 46}));
}

// Computer plays come 560 ms apart, 950 ms after a play that closes a trick,
// and the closed trick is held for 900 ms: all across the tick wrap-around.
TEST(TractorScreen, PacingOnAFakeClockAcrossTheWrap) {
    const std::uint32_t t0 = 0xFFFFFFFFu - 700u;
    ScreenRig rig("tractor", 5, true, 1280, 720, t0);
    ASSERT_TRUE(rig.init());
    RoundState st = testutil::playingDeal(
        {{tcard(Clubs, 4), tcard(Clubs, 6)}, {tcard(Clubs, 9), tcard(Clubs, 10)}, {tcard(Clubs, 13), tcard(Clubs, 12)},
         {tcard(Clubs, 3), tcard(Clubs, 5)}},
        Hearts, 15, 1, 1);
    rig.probe->gameForTests() = st;
    RoundState& round = rig.probe->gameForTests();
    EXPECT_EQ(rig.probe->nextActionAt(), t0 + 600u);
    rig.screen->update(t0 + 599u);
    EXPECT_TRUE(round.trick.empty());
    rig.screen->update(t0 + 600u);  // seat 1 leads
    ASSERT_EQ(round.trick.size(), 1u);
    EXPECT_EQ(rig.probe->nextActionAt(), t0 + 1160u);  // past the wrap
    rig.screen->update(t0 + 1159u);
    EXPECT_EQ(round.trick.size(), 1u);
    rig.screen->update(t0 + 1160u);
    EXPECT_EQ(round.trick.size(), 2u);
    rig.screen->update(t0 + 1720u);
    ASSERT_EQ(round.trick.size(), 3u);
    EXPECT_EQ(round.turn, 0);
    // The player's play closes the trick; seat 2's king wins and leads 950 ms later.
    rig.event(input::PagePrev);  // hint
    ASSERT_FALSE(rig.probe->selection().empty());
    rig.event(input::Confirm);
    ASSERT_TRUE(round.trick.empty());
    EXPECT_EQ(round.lastTrickWinner, 2);
    EXPECT_EQ(rig.probe->nextActionAt(), t0 + 1720u + 950u);
    rig.screen->update(t0 + 1800u);
    EXPECT_TRUE(rig.probe->holding());
    rig.screen->update(t0 + 2699u);
    EXPECT_TRUE(rig.probe->holding());
    rig.screen->update(t0 + 2700u);
    EXPECT_FALSE(rig.probe->holding());
    EXPECT_EQ(round.trick.size(), 1u);  // seat 2 led at 1720 + 950
}

// Paced automatic play over two deals: every trick but the last of the second
// deal is held, although the first deal's last hold had the same trick number.
TEST(TractorScreen, EveryTrickOfTheSecondDealIsHeld) {
    testutil::ScopedEnv autoOn("OV_TRACTOR_AUTO", std::string("1"));
    testutil::ScopedEnv paced("OV_TRACTOR_AUTO_PACED", std::string("1"));
    testutil::ScopedEnv holdLog("OV_TRACTOR_HOLD_LOG", std::string("1"));
    ScreenRig rig("shengji", 11);
    ASSERT_TRUE(rig.init());
    std::uint32_t t = 1000;
    auto playDeal = [&]() {
        for (int i = 0; i < 20000 && !rig.probe->resultShown(); ++i) rig.screen->update(t += 50);
        return rig.probe->resultShown();
    };
    ASSERT_TRUE(playDeal());
    const int firstTricks = rig.probe->gameForTests().tricksPlayed;
    rig.event(input::Confirm);  // next deal
    ASSERT_FALSE(rig.probe->resultShown());
    testing::internal::CaptureStdout();
    const bool second = playDeal();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(second);
    const int tricks = rig.probe->gameForTests().tricksPlayed;
    ASSERT_TRUE(rig.probe->gameForTests().hasResult);
    std::set<int> held;
    const std::regex line(R"(\[hold\] trick=(\d+) winner=\d+ last=\d+ start=\d+ until=\d+)");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) held.insert(std::stoi((*it)[1]));
    for (int k = 1; k < tricks; ++k) EXPECT_TRUE(held.count(k)) << "trick " << k << " of " << tricks;
    EXPECT_FALSE(held.count(tricks));  // the last trick is never held
    EXPECT_EQ(firstTricks, 12);
}

TEST(TractorScreen, AutomaticRunIsDoneAfterTheFirstUpdateAndRepeatable) {
    testutil::ScopedEnv autoOn("OV_TRACTOR_AUTO", std::string("1"));
    testutil::ScopedEnv layoutLog("OV_TRACTOR_LAYOUT", std::string("1"));
    std::string lines[2];
    for (std::string& out : lines) {
        ScreenRig rig("tractor", 42);
        ASSERT_TRUE(rig.init());
        testing::internal::CaptureStdout();
        rig.screen->update(2000);
        out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(rig.screen->done());
        EXPECT_EQ(rig.screen->won(), rig.probe->gameForTests().result.playerTeamWon);
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_TRUE(std::regex_search(lines[0], std::regex(R"(\[tractor-auto\] dealer=\d win=[01] attacker=\d+ kitty=\d+ toAttacker=[01]\n)")));
    EXPECT_NE(lines[0].find("[tractor-layout] 1280x720 land=1"), std::string::npos);
    EXPECT_NE(lines[0].find("[tractor-layout] 720x1280 land=0"), std::string::npos);
}

// A deal whose lead has no pattern unit cannot be followed: the automatic run
// and the paced screen both say so once and end the deal instead of spinning.
TEST(TractorScreen, AStalledDealEndsVisibly) {
    RoundState broken = oneCardDeal();
    broken.trick.push_back({1, {tcard(Clubs, 9)}, PlayUnit{}});  // a lead of kind 0
    broken.hands[1].clear();
    broken.turn = 2;
    {
        testutil::ScopedEnv autoOn("OV_TRACTOR_AUTO", std::string("1"));
        ScreenRig rig("tractor");
        ASSERT_TRUE(rig.init());
        rig.probe->gameForTests() = broken;
        testing::internal::CaptureStdout();
        rig.screen->update(2000);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("[tractor-auto] stalled seat=2 reason=empty tricks=0"), std::string::npos) << out;
        EXPECT_TRUE(rig.screen->done());
        EXPECT_FALSE(rig.screen->won());
    }
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    rig.probe->gameForTests() = broken;
    testing::internal::CaptureStderr();
    for (std::uint32_t t = 2000; t < 6000; t += 100) rig.screen->update(t);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;  // one line, not one per frame
    EXPECT_TRUE(rig.probe->resultShown());
    EXPECT_EQ(rig.sounds.back(), "lose");
    rig.event(input::Confirm);  // the panel still offers the next deal
    EXPECT_FALSE(rig.probe->resultShown());
    EXPECT_EQ(rig.probe->gameForTests().phase, Drawing);
}

// The computer answers a standing throw it can only partly match, and the
// deal goes on.
TEST(TractorScreen, ComputerFollowsAThrowOfTwoTractors) {
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    auto pairOf = [](int suit, int rank) { return Cards{tcard(suit, rank), tcard(suit, rank, 1)}; };
    Cards thrown;
    for (int rank : {9, 10, 12, 13}) for (int id : pairOf(Spades, rank)) thrown.push_back(id);
    Cards follower;
    for (int rank : {3, 4, 5}) for (int id : pairOf(Spades, rank)) follower.push_back(id);
    follower.push_back(tcard(Diamonds, 6));
    follower.push_back(tcard(Clubs, 7));
    RoundState st = testutil::playingDeal({thrown, follower,
                                           {tcard(Diamonds, 3), tcard(Diamonds, 4), tcard(Diamonds, 5), tcard(Diamonds, 7),
                                            tcard(Diamonds, 8), tcard(Diamonds, 9), tcard(Diamonds, 10), tcard(Diamonds, 11)},
                                           {tcard(Clubs, 3), tcard(Clubs, 4), tcard(Clubs, 5), tcard(Clubs, 6),
                                            tcard(Clubs, 8), tcard(Clubs, 9), tcard(Clubs, 10), tcard(Clubs, 11)}},
                                          Hearts);
    ASSERT_TRUE(playCards(st, 0, thrown).ok);
    rig.probe->gameForTests() = st;
    for (std::uint32_t t = 2000; t < 6000; t += 100) rig.screen->update(t);
    EXPECT_TRUE(rig.probe->resultShown());
    EXPECT_TRUE(rig.probe->gameForTests().hasResult);
    EXPECT_EQ(rig.probe->gameForTests().lastTrickWinner, 0);
}

TEST(TractorScreen, BackClearsTheSelectionThenLeaves) {
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    RoundOptions o;
    o.startPhase = Playing;
    rig.probe->gameForTests() = newRound(4, o);
    rig.event(input::Move, 0, 0, 0, 1);  // toggles the card under the cursor
    EXPECT_EQ(rig.probe->selection().size(), 1u);
    rig.event(input::Move, 0, 0, 5, 0);
    rig.event(input::Move, 0, 0, -99, 0);  // the cursor stays in the hand
    rig.event(input::Back);
    EXPECT_TRUE(rig.probe->selection().empty());
    EXPECT_FALSE(rig.screen->done());
    rig.event(input::Back);
    EXPECT_TRUE(rig.screen->done());
    EXPECT_FALSE(rig.screen->won());
}

TEST(TractorScreen, KittyConfirmAndDisabledTaps) {
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    RoundOptions o;
    o.startPhase = Burying;
    o.dealer = 0;
    RoundState st = newRound(9, o);
    st.hands[0].insert(st.hands[0].end(), st.kitty.begin(), st.kitty.end());
    st.kitty.clear();
    rig.probe->gameForTests() = st;
    const ui::TractorLayout L = rig.probe->layout(1280, 720);
    const std::vector<ui::TractorActionButton> actions = rig.probe->actionButtons();
    ASSERT_EQ(actions.front().id, 2);
    EXPECT_TRUE(actions.front().disabled);
    // The bury button is disabled: a tap on it changes nothing.
    const int n = static_cast<int>(actions.size());
    const int w = std::max(40, (L.tableRect().w - 8 * n + 8) / n);
    const int firstX = (L.tableRect().w - n * (w + 8) + 8) / 2 + L.handX;
    rig.event(input::Tap, firstX + 5, L.buttonTop + 5);
    EXPECT_EQ(rig.probe->gameForTests().phase, Burying);
    rig.sounds.clear();
    rig.event(input::Confirm);  // the wrong number of cards: the count tip, no sound
    EXPECT_NE(rig.probe->message().find("8"), std::string::npos);
    EXPECT_TRUE(rig.sounds.empty());
    for (int i = 0; i < 8; ++i) {
        rig.event(input::Move, 0, 0, 0, 1);
        rig.event(input::Move, 0, 0, 1, 0);
    }
    ASSERT_EQ(rig.probe->selection().size(), 8u);
    EXPECT_FALSE(rig.probe->actionButtons().front().disabled);
    rig.event(input::Confirm);
    EXPECT_EQ(rig.probe->gameForTests().phase, Playing);
    EXPECT_EQ(rig.probe->gameForTests().hands[0].size(), 25u);
}

TEST(TractorScreen, ResultPanelKeysAndLaterDealsOfAFixedSeed) {
    ScreenRig rig("tractor", 7);
    ASSERT_TRUE(rig.init());
    const Cards firstPile = rig.probe->gameForTests().drawPile;
    auto finishOneCardDeal = [&](std::uint32_t from) {
        rig.probe->gameForTests() = oneCardDeal();
        for (std::uint32_t t = from; t < from + 5000 && rig.probe->gameForTests().turn != 0; t += 100) rig.screen->update(t);
        rig.event(input::Confirm);  // the card under the cursor
        rig.screen->update(from + 5000);
        return rig.probe->resultShown();
    };
    ASSERT_TRUE(finishOneCardDeal(2000));
    EXPECT_TRUE(rig.probe->actionButtons().empty());
    rig.event(input::Tap, 5, 5);  // outside both buttons
    EXPECT_TRUE(rig.probe->resultShown());
    rig.event(input::Enter);  // the next deal, shuffled anew from the seed and the deal number
    EXPECT_FALSE(rig.probe->resultShown());
    const Cards secondPile = rig.probe->gameForTests().drawPile;
    EXPECT_NE(secondPile, firstPile);
    ScreenRig again("tractor", 7);
    ASSERT_TRUE(again.init());
    EXPECT_EQ(again.probe->gameForTests().drawPile, firstPile);

    ASSERT_TRUE(finishOneCardDeal(10000));
    const bool teamWon = rig.probe->gameForTests().result.playerTeamWon;
    rig.event(input::Start);
    EXPECT_TRUE(rig.screen->done());
    EXPECT_EQ(rig.screen->won(), teamWon);
}

// While cards are drawn, the table's status line keeps clear of the
// player's declaration buttons (beside their row, or under the panel), in
// both orientations.
TEST(TractorScreen, TheStatusLineKeepsClearOfTheDeclareButtons) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        ScreenRig drawing("tractor", 5, true, w, h);
        ASSERT_TRUE(drawing.init());
        RoundState st = newRound(3, RoundOptions{});
        st.hands[0] = Cards(st.drawPile.begin(), st.drawPile.begin() + 25);
        drawing.probe->gameForTests() = st;
        rendertest::TextCanvas out(w, h);
        drawing.screen->render(out.renderer(), out.text, w, h);
        const std::vector<SDL_Rect> buttons = drawing.probe->shownDeclareButtons();
        ASSERT_FALSE(buttons.empty()) << "the hand holds a level card";
        const SDL_Rect status = drawing.probe->tableStatusRect();
        for (const SDL_Rect& b : buttons) EXPECT_FALSE(SDL_HasIntersection(&status, &b)) << w << "x" << h;
    }
}

// What the covered-text audit finds drawn over in one frame: each text and
// what covers it.
std::vector<ui::TextMisfit> coveredTexts(ScreenRig& rig, int w, int h) {
    std::vector<ui::TextMisfit> covered;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        if (m.kind == ui::TextMisfit::Kind::Covered) covered.push_back(m);
    });
    ui::setTextAuditChecks(ui::kAuditCovered);
    ui::beginAuditFrame(rig.canvas.renderer());
    rig.screen->render(rig.canvas.renderer(), rig.canvas.text, w, h);
    ui::endAuditFrame();
    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
    return covered;
}

// A play the player may not make on their own turn is refused with its
// reason in the message band across the top of the table; the table's status
// line ("Your turn: choose cards and play") keeps clear of the band, as
// drawn, in every language, with one deck or two, and for every reason a
// refused play can give.
TEST(TractorScreen, TheStatusLineKeepsClearOfARefusedPlaysMessage) {
    // Seat 3 has led; the player's first card (the joker, trumps sort first)
    // cannot answer: a single spade while a spade is held, or a pair.
    struct Refusal {
        const char* id;
        int mode;
        Cards lead;
        const char* key;
    };
    const Refusal refusals[] = {
        {"tractor", 2, {tcard(Spades, 9), tcard(Spades, 9, 1)}, "ui.tractor.error.wrong_count"},
        {"tractor", 2, {tcard(Spades, 9)}, "ui.tractor.error.must_follow_category"},
        {"shengji", 1, {tcard(Spades, 9)}, "ui.tractor.error.must_follow_category"},
    };
    const char* const otherReasons[] = {
        "ui.tractor.error.pairs_must_follow",   "ui.tractor.error.tractor_must_follow",
        "ui.tractor.tip.throw_follow_groups",   "ui.tractor.error.hand_cannot_follow",
        "ui.tractor.rule.one_deck_play",        "ui.tractor.error.must_form_combo",
        "ui.tractor.error.hand_cannot_play",    "ui.doudizhu.toast.select_first",
        "ui.tractor.error.no_playable",         "ui.tractor.toast.hint_selected",
    };
    const std::string yourTurn = "ui.tractor.status.your_turn";
    for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage language(lang);
        for (const Refusal& c : refusals) {
            const std::string where = std::string(lang) + " " + c.id + " " + c.key;
            ScreenRig rig(c.id);
            ASSERT_TRUE(rig.init());
            Cards seat3 = c.lead;
            seat3.push_back(tcard(Clubs, 3));
            RoundState st = testutil::playingDeal({{bigJoker(), tcard(Spades, 4), tcard(Clubs, 5)},
                                                   {tcard(Diamonds, 3), tcard(Diamonds, 4), tcard(Diamonds, 5)},
                                                   {tcard(Diamonds, 6), tcard(Diamonds, 7), tcard(Diamonds, 8)}, seat3},
                                                  Hearts, 15, 1, 3, {}, c.mode);
            ASSERT_TRUE(playCards(st, 3, c.lead).ok) << where;
            ASSERT_EQ(st.turn, 0) << where;
            rig.probe->gameForTests() = st;
            rig.screen->update(2000);
            rig.event(input::Confirm);  // plays the card under the cursor
            ASSERT_EQ(rig.probe->message(), ui::lookupText(c.key)) << where;
            ASSERT_EQ(rig.probe->gameForTests().hands[0].size(), 3u) << where;
            // As drawn: nothing lands on the status line's letters.
            for (const ui::TextMisfit& m : coveredTexts(rig, 1280, 720))
                EXPECT_NE(m.text, ui::lookupText(yourTurn)) << where << ": " << m.detail;
            const SDL_Rect status = rig.probe->tableStatusRect(), band = rig.probe->messageBandRect();
            ASSERT_GT(band.w, 0) << where;
            EXPECT_FALSE(SDL_HasIntersection(&status, &band)) << where;
        }
        // Every other reason the player's turn may be refused with, the
        // longest included; in English also in the portrait layout shots,
        // where the band leaves the line no room beside it.
        std::vector<std::pair<int, int>> sizes{{1280, 720}};
        if (std::string(lang) == "en") sizes.emplace_back(720, 1280);
        for (const auto& [w, h] : sizes) {
            ScreenRig rig("tractor", 5, true, w, h);
            ASSERT_TRUE(rig.init());
            rig.probe->gameForTests() = testutil::playingDeal(
                {{tcard(Clubs, 4)}, {tcard(Clubs, 9)}, {tcard(Clubs, 13)}, {tcard(Clubs, 3)}}, Hearts, 15, 1, 0);
            ASSERT_EQ(rig.probe->game().turn, 0);
            for (const char* key : otherReasons) {
                rig.probe->showToast(ui::lookupText(key), 1900);
                rig.screen->render(rig.canvas.renderer(), rig.canvas.text, w, h);
                const SDL_Rect status = rig.probe->tableStatusRect(), band = rig.probe->messageBandRect();
                EXPECT_FALSE(SDL_HasIntersection(&status, &band)) << lang << " " << key << " " << w << "x" << h;
            }
        }
    }
}

// A side seat's declaration shows its cards beside its label: the label
// ("Left · counters ♣2 pair") keeps clear of them in every language.
TEST(TractorScreen, ADeclaringSeatsLabelKeepsClearOfItsCards) {
    for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage language(lang);
        for (int seat : {1, 3}) {
            ScreenRig drawing("tractor");
            ASSERT_TRUE(drawing.init());
            RoundState st = newRound(3, RoundOptions{});
            st.hands[0] = Cards(st.drawPile.begin(), st.drawPile.begin() + 10);
            st.hasDeclaration = true;
            st.declaration.seat = seat;
            st.declaration.suit = Clubs;
            st.declaration.isPair = true;
            st.declaration.overrides = true;
            st.declaration.strength = 2;
            st.declaration.cards = {tcard(Clubs, 15), tcard(Clubs, 15, 1)};
            drawing.probe->gameForTests() = st;
            std::vector<std::string> covered;
            for (const ui::TextMisfit& m : coveredTexts(drawing, 1280, 720)) covered.push_back(m.text + ": " + m.detail);
            EXPECT_TRUE(covered.empty()) << lang << " seat " << seat << ": " << ::testing::PrintToString(covered);
        }
    }
}

// The announcement a declaration makes: the seat and its verb apart in
// English, joined in Chinese, with a particle in Japanese; a kitty's turn-up
// names no seat.
TEST(TractorScreen, DeclarationAnnouncementsReadInEachLanguage) {
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    rig.probe->gameForTests() = newRound(3, RoundOptions{});
    Declaration counter;
    counter.seat = 3;
    counter.suit = Clubs;
    counter.isPair = true;
    counter.overrides = true;
    Declaration mine;
    mine.seat = 0;
    mine.suit = Spades;
    const std::string club = cards::suitInfo(Clubs)->symbol, spade = cards::suitInfo(Spades)->symbol;
    const std::string level = rankName(rig.probe->game().levelRank);
    struct Case {
        const char* lang;
        std::string counter, mine;
    };
    for (const Case& c : {Case{"en", "Left \xC2\xB7 counters: " + club + level + " pair", "You \xC2\xB7 declares: " + spade + level},
                          Case{"zh", "\xE4\xB8\x8A\xE5\xAE\xB6\xE5\x8F\x8D\xE4\xB8\xBB\xEF\xBC\x9A" + club + level + "\xE5\xAF\xB9",
                               "\xE4\xBD\xA0\xE5\x8F\xAB\xE4\xB8\xBB\xEF\xBC\x9A" + spade + level}}) {
        testutil::ScopedLanguage language(c.lang);
        EXPECT_EQ(rig.probe->declarationMessage(counter), c.counter) << c.lang;
        EXPECT_EQ(rig.probe->declarationMessage(mine), c.mine) << c.lang;
    }
}

// The result panel's grade line reads on after "This deal:" in English, the
// levels gone up counted in words.
TEST(TractorScreen, TheDealsGradeLineReadsInEnglish) {
    testutil::ScopedLanguage language("en");
    ScreenRig rig("tractor");
    ASSERT_TRUE(rig.init());
    tractor::RoundResult& res = rig.probe->gameForTests().result;
    struct Case {
        const char* key;
        int steps;
        const char* line;
    };
    for (const Case& c : {Case{"poker.tractor.grade.attackerUp", 1, "This deal: the attackers take the deal and go up 1 level"},
                          Case{"poker.tractor.grade.attackerUp", 2, "This deal: the attackers take the deal and go up 2 levels"},
                          Case{"poker.tractor.grade.attackerNoUp", 0, "This deal: the attackers take the deal without going up"},
                          Case{"poker.tractor.grade.upOne", 1, "This deal: held, the defenders go up one level"}}) {
        res.gradeKey = c.key;
        res.levelSteps = c.steps;
        EXPECT_EQ(rig.probe->resultGradeLine(), c.line);
    }
}

TEST(TractorScreen, RendersEveryPhaseInBothOrientations) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{320, 240}}) {
        ScreenRig rig("tractor", 3, true, w, h);
        ASSERT_TRUE(rig.init());
        rendertest::TextCanvas out(w, h);
        rig.screen->render(out.renderer(), out.text, w, h);  // drawing
        for (std::uint32_t t = 2000; t < 40000 && rig.probe->gameForTests().phase == Drawing; t += 100) {
            rig.screen->update(t);
            rig.event(input::Enter);
        }
        rig.screen->render(out.renderer(), out.text, w, h);
        rig.screen->showRules();
        rig.screen->render(out.renderer(), out.text, w, h);
        EXPECT_NE(rig.probe->gameForTests().phase, Drawing);
    }
}

}  // namespace
}  // namespace tractor

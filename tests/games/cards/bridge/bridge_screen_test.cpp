// The bridge table: the pacing of the computer seats on the frame clock, the
// turbo switch, passing out, who plays when North declares, the must-follow
// refusal, the player's lead while the last trick is still shown, the bidding
// box against the engine's legal calls, the match totals (a doubled contract
// four down among them), the layout at 1280x720, and an autoplay soak over
// several boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/cards/bridge/bridge_screen.h"
#include "services/i18n.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "support/card_screen_fixture.h"
#include "support/scoped_language.h"

namespace bridge::screen_test {

class BridgeScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::BridgeScreen> {
protected:
    // A screen on the test clock with a fresh match, paced as the player sees it.
    std::unique_ptr<ui::BridgeScreen> table(bool autoplay = false, int turbo = 0, int seedValue = 5) {
        auto s = started(1280, 720, seedValue);
        s->setClockForTests([this] { return now; });
        s->setSwitchesForTests(autoplay, turbo);
        s->startMatch();
        return s;
    }
    // The player's turn taken as the computer would take it, by a player who
    // leads only once the last trick has been collected.
    static bool humanActs(ui::BridgeScreen& s) {
        const Deal& d = *s.deal();
        if (s.humanMayCall()) {
            Bid b = aiBid(d, 0);
            if (!isLegalBid(d, 0, b)) b = Bid{};
            s.humanCall(b);
            return true;
        }
        if (s.humanPlays() && s.shownTrick().empty()) {
            const int seat = d.toPlay;
            const int card = aiChooseCard(d, seat);
            const auto& hand = d.hands[static_cast<size_t>(seat)];
            s.humanPlay(seat, static_cast<int>(std::find(hand.begin(), hand.end(), card) - hand.begin()));
            return true;
        }
        return false;
    }
    // Frames of 16 ms (the player's turns taken as above) until the deal's
    // result panel shows; false when it does not within the frame cap.
    bool playOut(ui::BridgeScreen& s, int cap = 20000) {
        for (int i = 0; i < cap && !s.resultShown(); ++i) {
            if (humanActs(s)) continue;
            now += 16;
            s.update(now);
        }
        return s.resultShown();
    }
    // Calls made straight on the engine from `first` on, South's turn after.
    static void callsBefore(ui::BridgeScreen& s, int first, const std::vector<Bid>& calls) {
        Deal& d = s.dealForTests();
        d.dealer = first;
        d.bidTurn = first;
        for (const Bid& b : calls) ASSERT_FALSE(makeBid(d, d.bidTurn, b).rejected);
        ASSERT_EQ(d.bidTurn, 0);
    }
};

constexpr Bid kPass{kPassCall, 0, 0};
constexpr Bid kX{kDouble, 0, 0};
constexpr Bid bid(int level, int strain) { return Bid{kContractBid, level, strain}; }

TEST_F(BridgeScreenTest, ComputerSeatsKeepTheirPaceOnTheFrameClock) {
    // Every computer action waits for its time to the millisecond, and sets
    // the next one: 420 between calls, 520 after the final pass, 380 between
    // cards, 850 for a completed trick, 420 from its collection to the lead.
    for (int seedValue : {3, 8, 21}) {
        auto s = table(false, 0, seedValue);
        ASSERT_EQ(s->nextActionAt(), now + 420u);
        int actions = 0;
        for (int guard = 0; guard < 400 && !s->resultShown(); ++guard) {
            if (humanActs(*s)) {
                actions = s->actions();
                continue;
            }
            const Deal before = *s->deal();
            const bool trickShown = !s->shownTrick().empty();
            now = s->nextActionAt() - 1;
            s->update(now);
            ASSERT_EQ(s->actions(), actions) << "acted early, seed " << seedValue;
            ASSERT_EQ(s->shownTrick().empty(), !trickShown);
            now += 1;
            s->update(now);
            if (s->resultShown()) break;
            const Deal& d = *s->deal();
            std::uint32_t expected = 0;
            if (trickShown) {
                ASSERT_TRUE(s->shownTrick().empty());
                expected = 420;
            } else {
                ASSERT_EQ(s->actions(), actions + 1) << "seed " << seedValue;
                if (before.phase == kAuction) expected = d.phase == kAuction ? 420 : 520;
                else expected = s->shownTrick().empty() ? 380 : 850;
            }
            actions = s->actions();
            EXPECT_EQ(s->nextActionAt() - now, expected) << "seed " << seedValue << " phase " << d.phase;
        }
        ASSERT_TRUE(playOut(*s)) << seedValue;
    }
}

TEST_F(BridgeScreenTest, TurboActsEveryFrameWithinItsBudget) {
    struct Case {
        int turbo;
        bool dealEnds;
    };
    for (const Case c : {Case{20, false}, Case{-1, true}}) {
        auto s = table(true, c.turbo, 4);
        testing::internal::CaptureStdout();
        int frames = 0;
        // Turbo 20: the clock stands still and the budget alone stops the
        // computer; turbo -1: only the 850 ms of a shown trick are waited for.
        for (; frames < 3000 && !s->resultShown(); ++frames) {
            if (humanActs(*s)) continue;
            if (c.turbo < 0) now += 16;
            s->update(now);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string line = "[bridge-auto] budget 20 reached board=1";
        if (c.dealEnds) {
            EXPECT_TRUE(s->resultShown());
            EXPECT_EQ(out.find("[bridge-auto] budget"), std::string::npos);
        } else {
            EXPECT_FALSE(s->resultShown());
            EXPECT_EQ(s->actions(), 20);
            ASSERT_NE(out.find(line), std::string::npos) << out;
            EXPECT_EQ(out.find(line), out.rfind(line)) << "printed twice";
        }
    }
}

TEST_F(BridgeScreenTest, FourPassesShowThePassedOutPanelAtOnce) {
    auto s = table();
    callsBefore(*s, 1, {kPass, kPass, kPass});
    s->humanCall(kPass);
    ASSERT_TRUE(s->resultShown());
    EXPECT_EQ(s->deal()->phase, kPassedOut);
    EXPECT_EQ(s->lastResult().declarer, -1);
    EXPECT_FALSE(s->won());
    EXPECT_EQ(s->match().boardsPlayed, 1);
    s->onEvent(input::Event{input::Confirm, 0, 0, 0, 0});
    ASSERT_FALSE(s->resultShown());
    EXPECT_EQ(s->deal()->board, 2);
}

TEST_F(BridgeScreenTest, NorthDeclaringLeavesEveryHandToTheComputer) {
    auto s = table();
    Deal& d = s->dealForTests();
    d.dealer = 2;
    d.bidTurn = 2;
    for (const Bid& b : {bid(1, kNoTrump), kPass}) ASSERT_FALSE(makeBid(d, d.bidTurn, b).rejected);
    s->humanCall(kPass);
    ASSERT_FALSE(makeBid(d, d.bidTurn, kPass).rejected);
    ASSERT_EQ(d.declarer, 2);
    for (int i = 0; i < 20000 && !s->resultShown(); ++i) {
        ASSERT_FALSE(s->humanPlays());
        now += 16;
        s->update(now);
    }
    ASSERT_TRUE(s->resultShown());
    EXPECT_EQ(s->deal()->tricksPlayed, 13);
    EXPECT_TRUE(s->deal()->hands[0].empty());
}

// South declares and plays the dummy: late in the deal, as the side
// columns shrink towards the middle and the dummy's row narrows, no label
// lies under a trick card or under the dummy's raised card and focus frame.
TEST_F(BridgeScreenTest, LateInADealNoLabelIsDrawnOver) {
    const testutil::ScopedLanguage english("en");
    auto s = table();
    Deal& d = s->dealForTests();
    d.dealer = 0;
    d.bidTurn = 0;
    s->humanCall(bid(1, kNoTrump));
    for (int k = 0; k < 3; ++k) ASSERT_FALSE(makeBid(d, d.bidTurn, kPass).rejected);
    ASSERT_EQ(d.declarer, 0);
    ASSERT_EQ(d.dummy, 2);
    std::vector<std::string> covered;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        if (m.kind == ui::TextMisfit::Kind::Covered)
            covered.push_back(m.text + ": " + m.detail + " (trick " + std::to_string(d.tricksPlayed + 1) + ")");
    });
    ui::setTextAuditChecks(ui::kAuditCovered);
    int drawnAt = -1;
    for (int i = 0; i < 20000 && !s->resultShown(); ++i) {
        if (d.tricksPlayed >= 7 && s->actions() != drawnAt) {
            drawnAt = s->actions();
            ui::beginAuditFrame(canvas.renderer);
            s->render(canvas.renderer, text, 1280, 720);
            ui::endAuditFrame();
        }
        if (humanActs(*s)) continue;
        now += 16;
        s->update(now);
    }
    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
    EXPECT_TRUE(s->resultShown());
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
}

TEST_F(BridgeScreenTest, AnOffSuitCardWhileHoldingTheLedSuitIsRefused) {
    // South declares 1NT, so the player plays South's and North's cards.
    for (int seedValue = 1; seedValue < 40; ++seedValue) {
        auto s = table(false, 0, seedValue);
        callsBefore(*s, 1, {kPass, kPass, kPass});
        s->humanCall(bid(1, kNoTrump));
        for (int i = 0; i < 3; ++i) ASSERT_FALSE(makeBid(s->dealForTests(), s->deal()->bidTurn, kPass).rejected);
        ASSERT_EQ(s->deal()->declarer, 0);
        for (int i = 0; i < 2000 && !(s->humanPlays() && !s->deal()->trick.empty()); ++i) {
            if (humanActs(*s)) continue;
            now += 16;
            s->update(now);
        }
        ASSERT_TRUE(s->humanPlays());
        const Deal& d = *s->deal();
        const int seat = d.toPlay;
        const int led = d.trick.front().card / 13;
        const auto& hand = d.hands[static_cast<size_t>(seat)];
        const auto follow = std::find_if(hand.begin(), hand.end(), [&](int c) { return c / 13 == led; });
        const auto other = std::find_if(hand.begin(), hand.end(), [&](int c) { return c / 13 != led; });
        if (follow == hand.end() || other == hand.end()) continue;
        const size_t held = hand.size();
        s->humanPlay(seat, static_cast<int>(other - hand.begin()));
        EXPECT_EQ(s->deal()->hands[static_cast<size_t>(seat)].size(), held);
        EXPECT_EQ(s->message(), ui::lookupText("ui.bridge.error.must_follow"));
        now += 1199;
        s->update(now);
        EXPECT_FALSE(s->message().empty());
        now += 1;
        s->update(now);
        EXPECT_TRUE(s->message().empty());
        s->humanPlay(seat, static_cast<int>(follow - hand.begin()));
        EXPECT_EQ(s->deal()->hands[static_cast<size_t>(seat)].size(), held - 1);
        return;
    }
    FAIL() << "no seed gave the player's hand both the led suit and another";
}

TEST_F(BridgeScreenTest, ThePlayerMayLeadWhileTheLastTrickIsStillShown) {
    // South declares 1NT; play on until North-South win a trick, so the
    // player leads while it is still on the table.
    for (int seedValue = 1; seedValue < 40; ++seedValue) {
        auto s = table(false, 0, seedValue);
        callsBefore(*s, 1, {kPass, kPass, kPass});
        s->humanCall(bid(1, kNoTrump));
        for (int i = 0; i < 3; ++i) ASSERT_FALSE(makeBid(s->dealForTests(), s->deal()->bidTurn, kPass).rejected);
        ASSERT_EQ(s->deal()->declarer, 0);
        for (int i = 0; i < 4000 && !s->resultShown() && !(s->humanPlays() && !s->shownTrick().empty()); ++i) {
            if (humanActs(*s)) continue;
            now += 16;
            s->update(now);
        }
        if (s->resultShown() || s->shownTrick().empty()) continue;
        const std::vector<TrickCard> shown = s->shownTrick();
        const std::uint32_t collectAt = s->nextActionAt();  // the trick's 850 ms, set as it was completed
        ASSERT_EQ(collectAt - now, 850u);
        const int seat = s->deal()->toPlay;
        const size_t held = s->deal()->hands[static_cast<size_t>(seat)].size();
        const int actions = s->actions();
        s->humanPlay(seat, 0);  // a lead: any card may be played
        ASSERT_EQ(s->deal()->hands[static_cast<size_t>(seat)].size(), held - 1);
        EXPECT_EQ(s->deal()->trick.size(), 1u);
        EXPECT_EQ(s->actions(), actions + 1);
        // The last trick stays its full time and the computer seats wait for it.
        now = collectAt - 1;
        s->update(now);
        EXPECT_EQ(s->shownTrick().size(), shown.size());
        EXPECT_EQ(s->actions(), actions + 1);
        now += 1;
        s->update(now);
        EXPECT_TRUE(s->shownTrick().empty());
        EXPECT_EQ(s->actions(), actions + 1);
        EXPECT_EQ(s->nextActionAt(), now + 420u);
        now += 420;
        s->update(now);
        EXPECT_EQ(s->actions(), actions + 2);
        return;
    }
    FAIL() << "no seed let North-South win a trick";
}

TEST_F(BridgeScreenTest, TheBiddingBoxEnablesExactlyTheLegalCalls) {
    struct Case {
        const char* name;
        std::vector<Bid> before;  // West, North, East
        size_t enabled;
    };
    const std::vector<Case> cases = {
        {"opening", {kPass, kPass, kPass}, 36},
        {"over an opponent's 1H", {bid(1, 2), kPass, kPass}, 32 + 2},
        {"partner doubled: redouble", {kPass, bid(2, 3), kX}, 26 + 2},
        {"partner bid 7NT, doubled", {kPass, bid(7, kNoTrump), kX}, 2},
        {"opponent's 7NT", {bid(7, kNoTrump), kPass, kPass}, 2},
    };
    for (const Case& c : cases) {
        auto s = table();
        callsBefore(*s, 1, c.before);
        std::vector<Bid> legal = legalBids(*s->deal(), 0);
        std::vector<Bid> enabled;
        const auto box = s->bidBox();
        ASSERT_EQ(box.size(), 38u) << c.name;
        for (const auto& b : box)
            if (b.enabled) enabled.push_back(b.bid);
        // The box lists pass, double, redouble, then the bids; compare as sets.
        auto key = [](const Bid& b) { return b.type * 100 + b.level * 5 + b.strain; };
        auto byKey = [&](const Bid& x, const Bid& y) { return key(x) < key(y); };
        std::sort(enabled.begin(), enabled.end(), byKey);
        std::sort(legal.begin(), legal.end(), byKey);
        EXPECT_EQ(enabled, legal) << c.name;
        EXPECT_EQ(enabled.size(), c.enabled) << c.name;
    }
}

TEST_F(BridgeScreenTest, MatchTotalsSumTheDealsIncludingADoubledFourDown) {
    auto s = table();
    std::array<int, 2> sum{};
    // West declares four spades doubled and makes six tricks: four down.
    callsBefore(*s, 1, {bid(4, 3), kX, kPass});
    s->humanCall(kPass);
    Deal& d = s->dealForTests();
    ASSERT_FALSE(makeBid(d, d.bidTurn, kPass).rejected);
    ASSERT_EQ(d.declarer, 1);
    ASSERT_EQ(d.doubled, 1);
    // Down to the last trick: East-West have six, South wins the last.
    const int hearts = 1 * 13;  // ids 13..25: the three at 13 up to the ace at 24, the deuce at 25
    d.hands = {std::vector<int>{hearts + 11}, std::vector<int>{hearts + 12}, std::vector<int>{hearts + 0},
               std::vector<int>{hearts + 1}};
    ASSERT_EQ(rankKey(d.hands[0][0]), 12);
    d.tricksPlayed = 12;
    d.tricksWon = {3, 3, 3, 3};
    d.trick.clear();
    d.leader = d.toPlay = 2;
    ASSERT_TRUE(playOut(*s));
    const DealResult& r = s->lastResult();
    EXPECT_EQ(r.undertricks, 4);
    EXPECT_EQ(r.doubled, 1);
    EXPECT_GT(r.penalty, 0);
    // The declaring side carries the signed total, the other side nothing.
    EXPECT_EQ(r.scores, (std::array<int, 2>{0, -r.penalty}));
    for (int side : {0, 1}) sum[static_cast<size_t>(side)] += r.scores[static_cast<size_t>(side)];
    EXPECT_FALSE(s->won());
    // Three more boards played out as they come.
    for (int board = 0; board < 3; ++board) {
        s->nextDeal();
        ASSERT_TRUE(playOut(*s));
        for (int side : {0, 1}) sum[static_cast<size_t>(side)] += s->lastResult().scores[static_cast<size_t>(side)];
        s->update(now += 5000);  // a lingering panel scores nothing twice
    }
    EXPECT_EQ(s->match().boardsPlayed, 4);
    EXPECT_EQ(s->match().totals, sum);
}

TEST_F(BridgeScreenTest, LayoutAt1280x720) {
    auto s = table();
    const ui::BridgeCardSizes& z = s->sizes();
    EXPECT_EQ(std::vector<int>({z.cardW, z.cardH, z.trickW, z.trickH, z.smallW, z.smallH}),
              std::vector<int>({69, 95, 49, 68, 30, 42}));
    EXPECT_EQ(z.rowTop, 428);
    EXPECT_EQ(s->handCardX(0, 13), 167);
    EXPECT_EQ(s->handCardX(12, 13) + z.cardW - s->handCardX(0, 13), 945);
}

TEST_F(BridgeScreenTest, TheAuctionStripStopsAtTheFirstChipPastTheEdge) {
    auto s = table();
    Deal& d = s->dealForTests();
    for (int step = 0; step < 30; ++step) {
        const int level = 1 + step / 5, strain = step % 5;
        ASSERT_FALSE(makeBid(d, d.bidTurn, bid(level, strain)).rejected) << step;
    }
    const int shown = s->chipsShown(text);
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 30);
    auto chipWidth = [&](int i) {
        const Call& c = d.auction[static_cast<size_t>(i)];
        int w = 0, h = 0;
        text.measureText(s->seatName(c.seat) + " " + ui::bridgeCallText(c.type, c.level, c.strain), 16, w, h);
        return w + 16;
    };
    int x = 16;
    for (int i = 0; i < shown; ++i) x += chipWidth(i) + 5;
    EXPECT_LE(x - 5, 1280 - 16);
    EXPECT_GT(x + chipWidth(shown), 1280 - 16);
}

TEST_F(BridgeScreenTest, SameSeedSameBoardsAndEachBoardItsOwnShuffle) {
    // One seed rule: the engine varies each board's shuffle from the match seed.
    auto a = table(true, -1, 9);
    auto b = table(true, -1, 9);
    std::vector<std::array<std::vector<int>, 4>> seen;
    for (int board = 1; board <= 3; ++board) {
        MatchScore m = newMatchScore(9);
        m.boardsPlayed = board - 1;
        ASSERT_EQ(a->deal()->board, board);
        EXPECT_EQ(a->deal()->hands, newDeal(m, 9).hands) << board;
        EXPECT_EQ(a->deal()->hands, b->deal()->hands) << board;
        for (const auto& h : seen) EXPECT_NE(h, a->deal()->hands) << board;
        seen.push_back(a->deal()->hands);
        ASSERT_TRUE(playOut(*a));
        ASSERT_TRUE(playOut(*b));
        a->nextDeal();
        b->nextDeal();
    }
}

// The keys move the bidding-box focus over the box as it is drawn: across
// its columns (the specials, then a column a level) and along a column.
TEST(BridgeBidBox, FocusFollowsTheDrawnColumns) {
    struct Case {
        int from, dx, dy, to;
    } cases[] = {
        {0, 1, 0, 3},     // pass -> 1C
        {2, 1, 0, 5},     // redouble -> 1H, the same row
        {7, -1, 0, 2},    // 1NT -> redouble, the specials' last row
        {3, 0, 1, 4},     // 1C -> 1D
        {8, -1, 0, 3},    // 2C -> 1C
        {33, 0, 4, 37},   // 7C -> 7NT
        {37, 1, 0, 37},   // the right edge holds
        {37, 0, 1, 37},   // so does the bottom
        {0, -1, -1, 0},   // and the top-left corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::bidBoxStep(c.from, c.dx, c.dy), c.to) << c.from << " by " << c.dx << "," << c.dy;
}

TEST_F(BridgeScreenTest, AutoplayedBoardsEndWithEveryComputerMoveAccepted) {
    // The computer calls for South too; South's declarer play is driven by
    // the computer's own card choice. No refusal may reach the fallback.
    testing::internal::CaptureStderr();
    for (int seedValue = 1; seedValue <= 6; ++seedValue) {
        auto s = table(true, 0, seedValue);
        for (int board = 1; board <= 2; ++board) {
            ASSERT_TRUE(playOut(*s)) << seedValue << "/" << board;
            const Deal& d = *s->deal();
            if (d.phase != kPassedOut) {
                EXPECT_EQ(d.tricksPlayed, 13);
                EXPECT_EQ(d.tricksWon[0] + d.tricksWon[1] + d.tricksWon[2] + d.tricksWon[3], 13);
                for (const auto& hand : d.hands) EXPECT_TRUE(hand.empty());
            }
            s->nextDeal();
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}

}  // namespace bridge::screen_test

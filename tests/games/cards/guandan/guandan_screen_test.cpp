// The Guandan table: its layout at 1280x720, the player's refused actions,
// selection only on the player's turn, the computer seats' pacing on the
// frame clock, the pass marker, the result of a hand won by the partner, the
// warm-up and hold switches, and an autoplay run to the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/cards/guandan/guandan_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace guandan::screen_test {
namespace {

int card(int rank, int suit, int deck = 0) { return deck * 54 + suit * 13 + (rank - 3); }

class GuandanScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::GuandanScreen> {
protected:
    // A screen on the test clock, switches off, freshly dealt.
    std::unique_ptr<ui::GuandanScreen> table(int seedValue = 5) {
        auto s = started(1280, 720, seedValue);
        s->setClockForTests([this] { return now; });
        s->setSwitchesForTests(false, false);
        s->startMatch();
        sounds.clear();
        return s;
    }
    // Replaces the deal with these hands, `turn` to move on an empty table.
    static void arrange(ui::GuandanScreen& s, std::array<std::vector<int>, 4> hands, int turn) {
        GameState& g = *s.gameForTests();
        g = GameState{};
        g.hands = std::move(hands);
        for (auto& h : g.hands) sortHand(h);
        g.turn = turn;
    }
    // One frame `ms` later: its update, then the pacing step its drawing starts with.
    void frame(ui::GuandanScreen& s, std::uint32_t ms) {
        now += ms;
        s.update(now);
        s.tick();
    }
    void render(ui::GuandanScreen& s) { s.render(canvas.renderer, text, 1280, 720); }
};

TEST_F(GuandanScreenTest, LayoutAt1280x720) {
    const ui::GuandanLayout l = ui::guandanLayout(1280, 720);
    EXPECT_EQ(l.tableH, 417);
    EXPECT_EQ(l.side, 179);
    EXPECT_EQ(l.cw, 88);
    EXPECT_EQ(l.ch, 122);
    EXPECT_EQ(l.tcw, 75);
    EXPECT_EQ(l.tch, 104);
    EXPECT_EQ(l.step, 36);
    EXPECT_EQ(l.handY, 529);
    EXPECT_EQ(l.bh, 34);
    EXPECT_EQ(l.bfont, 21);
    const SDL_Rect play = l.playButton(), pass = l.passButton();
    EXPECT_EQ(play.x, 1087);
    EXPECT_EQ(play.y, 525);
    EXPECT_EQ(play.w, 179);
    EXPECT_EQ(play.h, 40);
    EXPECT_EQ(pass.y, 573);
    EXPECT_EQ(l.rulesButton().w, 122);
    // 27 cards fit the hand area.
    EXPECT_GE(l.cardX(0, 27), 14);
    EXPECT_LE(l.cardX(26, 27) + l.cw, 14 + l.handW);
}

TEST_F(GuandanScreenTest, RefusedActionsOnlyShowTheirMessage) {
    auto s = table();
    s->gameForTests()->turn = 0;
    ASSERT_EQ(s->gameForTests()->hands[0].size(), 27u);

    // A pass while leading, by Enter (which the hint does not offer then)
    // as by the button, only says that the player leads.
    s->onEvent(input::Event{input::Enter, 0, 0, 0, 0});
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.tip.you_lead"));
    EXPECT_EQ(s->gameForTests()->turn, 0);
    EXPECT_EQ(s->gameForTests()->passCount, 0);
    EXPECT_EQ(s->passSeat(), -1);

    s->playSelection();
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.tip.select_first"));
    EXPECT_EQ(s->gameForTests()->turn, 0);
    EXPECT_EQ(s->gameForTests()->playCount, 0);
    EXPECT_TRUE(sounds.empty());

    // Two cards of different ranks form nothing.
    const std::vector<int>& hand = s->gameForTests()->hands[0];
    int other = 1;
    while (other < 27 && cardRank(hand[static_cast<std::size_t>(other)]) == cardRank(hand[0])) ++other;
    s->toggleAt(0);
    s->toggleAt(other);
    EXPECT_EQ(s->selection().size(), 2u);
    s->playSelection();
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.error.wrong_type"));
    EXPECT_EQ(s->gameForTests()->hands[0].size(), 27u);

    // The status clears once its 1200 ms are up.
    now += 1199;
    render(*s);
    EXPECT_FALSE(s->status().empty());
    now += 1;
    render(*s);
    EXPECT_TRUE(s->status().empty());
}

TEST_F(GuandanScreenTest, CardsAreSelectedOnlyOnThePlayersTurn) {
    auto s = table();
    s->gameForTests()->turn = 1;
    const ui::GuandanLayout& l = s->layout();
    s->onEvent(testutil::ev(input::Tap, l.cardX(0, 27) + 5, l.handY + 20));
    s->toggleAt(3);
    s->onEvent(testutil::ev(input::Move, 0, 0, 0, -1));
    EXPECT_TRUE(s->selection().empty());

    s->gameForTests()->turn = 0;
    // The last card drawn is on top: a tap on the overlap takes the later card.
    s->onEvent(testutil::ev(input::Tap, l.cardX(1, 27) + 2, l.handY + 20));
    ASSERT_EQ(s->selection().size(), 1u);
    EXPECT_EQ(*s->selection().begin(), s->gameForTests()->hands[0][1]);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    s->onEvent(testutil::ev(input::Tap, l.cardX(1, 27) + 2, l.handY + 20));
    EXPECT_TRUE(s->selection().empty());
    // Left/Right move the cursor and stop at the hand's ends; Up/Down step
    // it right too; Tab toggles the card under it.
    const input::Event right = testutil::ev(input::Move, 0, 0, 1, 0);
    s->onEvent(right);  // the tap left the cursor on card 1
    EXPECT_EQ(s->cursor(), 2);
    s->onEvent(testutil::ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(s->cursor(), 3);
    s->onEvent(testutil::ev(input::Move, 0, 0, 0, -1));
    EXPECT_EQ(s->cursor(), 4);
    EXPECT_TRUE(s->selection().empty());
    s->onEvent(testutil::ev(input::Tab));
    EXPECT_EQ(s->selection(), std::set<int>{s->gameForTests()->hands[0][4]});
    EXPECT_FALSE(s->rulesOpen());
    s->onEvent(testutil::ev(input::Tab));
    EXPECT_TRUE(s->selection().empty());
    for (int i = 0; i < 30; ++i) s->onEvent(right);
    EXPECT_EQ(s->cursor(), 26);  // 27 cards: held on the last
    s->onEvent(testutil::ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->cursor(), 25);
}

TEST_F(GuandanScreenTest, ComputerSeatsWaitTheirTurnOnTheFrameClock) {
    auto s = table();
    arrange(*s, {std::vector<int>{card(14, 0), card(3, 0)}, {card(9, 0), card(4, 0)}, {card(10, 0), card(4, 2)},
                 {card(8, 0), card(5, 3)}},
            1);
    ASSERT_EQ(s->nextActionAt(), now + 420);
    frame(*s, 419);
    EXPECT_EQ(s->gameForTests()->turn, 1);
    frame(*s, 1);
    EXPECT_EQ(s->gameForTests()->turn, 2);  // seat 1 led its 4
    EXPECT_EQ(s->gameForTests()->playCount, 1);
    frame(*s, 459);
    EXPECT_EQ(s->gameForTests()->turn, 2);
    frame(*s, 1);
    EXPECT_EQ(s->gameForTests()->turn, 3);  // seat 2 beat it with the 10
    frame(*s, 460);
    ASSERT_EQ(s->gameForTests()->turn, 0);  // seat 3 could not
    EXPECT_EQ(s->passSeat(), 3);
    // The player's turn: nothing moves however long it waits.
    frame(*s, 5000);
    EXPECT_EQ(s->gameForTests()->turn, 0);

    // The player passes: the marker moves to seat 0; seat 1's pass then
    // closes the trick, the marker goes and the new lead is announced.
    s->passTurn();
    EXPECT_EQ(s->passSeat(), 0);
    EXPECT_EQ(sounds.back(), "click");
    frame(*s, 16);
    EXPECT_EQ(s->passSeat(), -1);
    EXPECT_EQ(s->gameForTests()->lastPlayer, -1);
    EXPECT_EQ(s->gameForTests()->turn, 2);
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.status.new_lead"));
}

// "Nobody beat it: a new lead" goes as soon as the new lead lies on the
// table: it must not stand above the play it asked for.
TEST_F(GuandanScreenTest, TheNewLeadNoticeLeavesWithTheNewLead) {
    auto s = table();
    arrange(*s,
            {std::vector<int>{card(3, 0), card(3, 1), card(5, 0)},
             {card(14, 0), card(4, 0), card(6, 1), card(12, 1), card(13, 1)},
             {card(10, 0), card(4, 2), card(7, 2), card(12, 2), card(13, 2)},
             {card(8, 0), card(5, 3), card(9, 3), card(11, 3), card(12, 3)}},
            1);
    const std::string notice = ui::lookupText("ui.bigtwo.status.new_lead");
    int checked = 0;
    for (int i = 0; i < 2000 && !s->gameForTests()->over && checked < 2; ++i) {
        const bool shown = s->status() == notice;
        const int plays = s->gameForTests()->playCount;
        if (s->gameForTests()->turn == 0) {
            // The player passes what it could beat, and leads its lowest card.
            if (s->gameForTests()->lastPlayer >= 0) {
                s->passTurn();
            } else {
                s->toggleAt(0);
                s->playSelection();
            }
        }
        frame(*s, 16);
        if (shown && s->gameForTests()->playCount > plays && !s->gameForTests()->over) {
            EXPECT_NE(s->status(), notice) << "the notice stands over the new lead";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(GuandanScreenTest, APlayLiesInPickOrderAndAPassKeepsTheComputersWait) {
    auto s = table();
    arrange(*s, {std::vector<int>{card(9, 0), card(9, 2), card(3, 0)}, {card(14, 0), card(14, 1), card(4, 0)},
                 {card(5, 0), card(6, 2)}, {card(7, 0), card(8, 3)}},
            0);
    const std::vector<int> hand = s->gameForTests()->hands[0];
    ASSERT_EQ(cardRank(hand[0]), 9);
    ASSERT_EQ(cardRank(hand[1]), 9);
    s->toggleAt(1);
    s->toggleAt(0);
    s->playSelection();
    EXPECT_EQ(s->gameForTests()->current.cards, (std::vector<int>{hand[1], hand[0]}));
    // The player's play: the next seat answers 320 ms later.
    EXPECT_EQ(s->nextActionAt(), now + 320);
    frame(*s, 320);  // seat 1 beats the nines with its aces
    ASSERT_EQ(s->gameForTests()->lastPlayer, 1);
    frame(*s, 460);  // seats 2 and 3 cannot
    frame(*s, 460);
    ASSERT_EQ(s->gameForTests()->turn, 0);
    // A pass leaves the wait already running: the next seat may move at once.
    const std::uint32_t due = s->nextActionAt();
    now += 100;
    s->passTurn();
    EXPECT_EQ(s->nextActionAt(), due);
}

TEST_F(GuandanScreenTest, ARefusedComputerPlayFallsBackOnce) {
    // A hand naming one card twice makes the computer pick it twice, which
    // the game refuses: the seat leads its lowest single instead and play
    // goes on.
    auto s = table();
    arrange(*s, {std::vector<int>{card(14, 0), card(3, 0)}, {card(5, 0), card(5, 0), card(9, 0)},
                 {card(10, 0), card(4, 2)}, {card(8, 0), card(5, 3)}},
            1);
    frame(*s, 420);
    EXPECT_EQ(s->gameForTests()->playCount, 1);
    EXPECT_EQ(s->gameForTests()->current.cards, std::vector<int>{card(5, 0)});
    EXPECT_EQ(s->gameForTests()->turn, 2);
    EXPECT_EQ(s->nextActionAt(), now + 460);
}

TEST_F(GuandanScreenTest, ThePassMarkerGoesOnTheFrameAfterItsTrickCloses) {
    auto s = table();
    arrange(*s, {std::vector<int>{card(3, 0), card(4, 0)}, {card(14, 0), card(4, 2)}, {card(10, 0), card(5, 2)},
                 {card(8, 0), card(5, 3)}},
            0);
    ASSERT_TRUE(playCards(*s->gameForTests(), 0, {card(3, 0)}));
    ASSERT_TRUE(playCards(*s->gameForTests(), 1, {card(14, 0)}));
    frame(*s, 420);  // seat 2 cannot beat the ace
    render(*s);
    EXPECT_EQ(s->passSeat(), 2);
    // The trick closes behind the screen's back (as a warm-up would leave it).
    pass(*s->gameForTests(), 3);
    pass(*s->gameForTests(), 0);
    EXPECT_EQ(s->passSeat(), 2);
    render(*s);
    EXPECT_EQ(s->passSeat(), -1);
}

TEST_F(GuandanScreenTest, AHandWonByThePartnerIsAWinUntilAgain) {
    auto s = table();
    arrange(*s, {std::vector<int>{card(3, 0), card(4, 0)}, {card(9, 0), card(4, 2)}, {card(10, 0)},
                 {card(8, 0), card(5, 3)}},
            2);
    frame(*s, 420);
    ASSERT_TRUE(s->gameForTests()->over);
    EXPECT_EQ(s->gameForTests()->winner, 2);
    EXPECT_TRUE(s->resultShown());
    EXPECT_TRUE(s->won());
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.bigtwo.result.congrats"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"cardClick", "winSoft"}));
    EXPECT_EQ(s->match().wins[0], 1);
    render(*s);

    // The result waits: computer seats do not move, play input is ignored.
    frame(*s, 5000);
    s->onEvent(testutil::ev(input::Move, 0, 0, 1));
    EXPECT_EQ(s->resultFocus(), 1);
    EXPECT_TRUE(s->won());
    s->onEvent(testutil::ev(input::Move, 0, 0, -1));
    s->onEvent(testutil::ev(input::Confirm));
    EXPECT_FALSE(s->resultShown());
    EXPECT_FALSE(s->won());
    EXPECT_FALSE(s->done());
    EXPECT_EQ(s->match().wins[0], 0);
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.doudizhu.status.playing"));
}

TEST_F(GuandanScreenTest, ALossReadsAsTheRoundsEndAndQuitLeaves) {
    auto s = table();
    arrange(*s, {std::vector<int>{card(3, 0), card(4, 0)}, {card(9, 0)}, {card(10, 0), card(4, 2)},
                 {card(8, 0), card(5, 3)}},
            1);
    frame(*s, 420);
    ASSERT_TRUE(s->resultShown());
    EXPECT_FALSE(s->won());
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.bigtwo.status.round_end"));
    EXPECT_EQ(sounds.back(), "loseSoft");
    // The Quit button's rectangle.
    s->onEvent(testutil::ev(input::Tap, 640 + 20, 360 + 44));
    EXPECT_TRUE(s->done());
}

TEST_F(GuandanScreenTest, WarmUpFinishesTheHandAndHoldKeepsTheResult) {
    testutil::ScopedEnv warm("OV_GD_WARM", "432");
    for (int seedValue : {1, 2, 3}) {
        auto s = table(seedValue);
        EXPECT_TRUE(s->resultShown()) << seedValue;
        EXPECT_TRUE(s->gameForTests()->over) << seedValue;
        // Only the result's sound: the warm-up's moves are silent.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cardClick"), 0);
        s->setSwitchesForTests(false, true);
        for (int k : {input::Confirm, input::Enter, input::Back, input::Start, input::Tap})
            s->onEvent(testutil::ev(k, 640 - 100, 360 + 60));
        EXPECT_TRUE(s->resultShown());
        EXPECT_FALSE(s->done());
        render(*s);
    }
    testutil::ScopedEnv few("OV_GD_WARM", "3");
    auto s = table(4);
    EXPECT_FALSE(s->resultShown());
    EXPECT_EQ(s->gameForTests()->playCount + s->gameForTests()->passCount, 3);
    EXPECT_EQ(s->nextActionAt(), now + 420);
}

TEST_F(GuandanScreenTest, OneSeedDealsTheSameAndAgainDealsTheNext) {
    auto a = table(9);
    auto b = table(9);
    EXPECT_EQ(a->gameForTests()->hands, b->gameForTests()->hands);
    EXPECT_EQ(a->gameForTests()->turn, b->gameForTests()->turn);
    const auto first = a->gameForTests()->hands;
    a->startMatch();
    EXPECT_NE(a->gameForTests()->hands, first);
    b->startMatch();
    EXPECT_EQ(a->gameForTests()->hands, b->gameForTests()->hands);
    // Seed 0 asks for fresh seeds: two screens deal apart.
    auto c = table(0);
    auto d = table(0);
    EXPECT_NE(c->gameForTests()->hands, d->gameForTests()->hands);
}

TEST_F(GuandanScreenTest, AutoplayPlaysTheHandToItsResult) {
    for (int seedValue : {11, 12}) {
        auto s = table(seedValue);
        s->setSwitchesForTests(true, false);
        int frames = 0;
        for (; frames < 20000 && !s->resultShown(); ++frames) frame(*s, 40);
        ASSERT_TRUE(s->resultShown()) << seedValue;
        std::size_t left = 0;
        for (const auto& h : s->gameForTests()->hands) left += h.size();
        EXPECT_LT(left, 108u);
        EXPECT_EQ(s->won(), teamOf(s->gameForTests()->winner) == 0);
    }
}

TEST_F(GuandanScreenTest, DrawsEveryPartInEachLanguage) {
    for (const char* lang : {"zh", "en", "zh_tw", "ja"}) {
        testutil::ScopedLanguage language(lang);
        auto s = table(7);
        s->gameForTests()->turn = 0;
        s->toggleAt(0);
        render(*s);
        s->onEvent(testutil::ev(input::Tap, 20, 12));  // the rules button
        EXPECT_TRUE(s->rulesOpen());
        render(*s);
        s->onEvent(testutil::ev(input::Confirm));
        EXPECT_FALSE(s->rulesOpen());
        s->finishHandForTests();
        render(*s);
    }
}

}  // namespace
}  // namespace guandan::screen_test

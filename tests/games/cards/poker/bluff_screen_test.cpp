// The Bluff table: who may let a pending win stand, the selection and rank
// limits, leaving, the win kept across the automatic redeal, the hand and
// opponent layout, the rules pause, and a seeded soak of computer-only games
// on the frame clock.
#include <gtest/gtest.h>

#include <sstream>

#include "games/cards/card_table.h"
#include "games/cards/poker/bluff_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/card_text.h"
#include "support/input_events.h"
#include "support/scoped_language.h"

namespace bluff::screen_test {

using testutil::ev;

std::vector<int> ids(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t == "SJ" ? 52 : t == "BJ" ? 53 : testcards::card(t));
    return out;
}

class BluffScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::BluffScreen> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_NE(cards::tryCardTable(error), nullptr) << error;
    }
    // A started screen on the test clock holding the given hands, seat 0 to move.
    std::unique_ptr<ui::BluffScreen> table(const char* h0, const char* h1, const char* h2) {
        auto s = clocked();
        Game& g = s->gameForTests();
        g = Game{};
        g.hands = {ids(h0), ids(h1), ids(h2)};
        for (auto& h : g.hands) sortHand(h);
        return s;
    }
    void frame(ui::BluffScreen& s, std::uint32_t advance) {
        now += advance;
        s.update(now);
    }
    static int handIndex(const ui::BluffScreen& s, int id) {
        const auto& h = s.game().hands[0];
        return static_cast<int>(std::find(h.begin(), h.end(), id) - h.begin());
    }
    static input::Event tapCard(const ui::BluffScreen& s, int id) {
        const SDL_Rect r = s.cardRect(handIndex(s, id));
        return ev(input::Tap, r.x + 2, r.y + 40);
    }
    static constexpr input::Event kTapPlay{input::Tap, 500, 640, 0, 0};
    static constexpr input::Event kTapChallenge{input::Tap, 700, 640, 0, 0};
};

TEST_F(BluffScreenTest, OnlySeatZeroOnItsTurnLetsAnotherSeatsWinStand) {
    // The player empties the hand with a false claim of four sevens (one is an
    // eight); seat 1 holds a seven, so it knows the claim cannot be true.
    auto s = table("7S 7H 7D 8C", "7C 9S 9H", "10S 10H JD");
    for (const char* c : {"7S", "7H", "7D", "8C"}) s->onEvent(tapCard(*s, testcards::card(c)));
    s->onEvent(ev(input::Tap, 85 + 86 * 4 + 10, 590));  // the rank button of 7
    ASSERT_EQ(s->selectedRank(), 7);
    s->onEvent(kTapPlay);
    ASSERT_EQ(s->game().pendingWinner, 0);
    ASSERT_EQ(s->game().turn, 1);

    // During seat 1's pause the player cannot accept its own claim.
    EXPECT_FALSE(s->playEnabled());
    s->onEvent(kTapPlay);
    const int n = static_cast<int>(s->game().hands[0].size());
    while (s->focus() != n + 13) s->onEvent(ev(input::Move, 0, 0, 1));
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->game().over);
    EXPECT_EQ(s->game().pendingWinner, 0);

    // Seat 1 challenges after its pause: the lie returns the pile to the player.
    frame(*s, 419);
    EXPECT_EQ(s->game().turn, 1);
    frame(*s, 1);
    EXPECT_FALSE(s->game().over);
    EXPECT_EQ(s->game().hands[0].size(), 4u);
    EXPECT_EQ(s->game().pendingWinner, -1);
    EXPECT_FALSE(s->won());
}

TEST_F(BluffScreenTest, AcceptOnSeatZerosTurnEndsTheGameForThePendingSeat) {
    auto s = table("3S 4S", "", "5H");
    Game& g = s->gameForTests();
    g.pile = ids("9S");
    g.lastClaimer = 2;
    g.lastClaimCards = ids("9S");
    g.claimRank = 9;
    g.pendingWinner = 2;
    g.hands[2].clear();
    g.turn = 0;
    EXPECT_TRUE(s->playEnabled());
    EXPECT_FALSE(s->rankEnabled(10)) << "no declaring while a win is pending";
    s->onEvent(kTapPlay);
    EXPECT_TRUE(s->game().over);
    EXPECT_EQ(s->game().winner, 2);
    EXPECT_FALSE(s->won());
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.bluff.label.lose"));
}

TEST_F(BluffScreenTest, SelectionRankAndBackFollowTheTable) {
    auto s = table("3S 3H 3D 3C 4S 5S", "6S 6H", "7S 7H");
    for (const char* c : {"3S", "3H", "3D", "3C", "4S"}) s->onEvent(tapCard(*s, testcards::card(c)));
    EXPECT_EQ(s->selection().size(), 4u);
    EXPECT_EQ(s->message(), ui::lookupText("ui.bluff.rule.max_four_per_play"));
    EXPECT_EQ(s->statusText(), s->message());
    frame(*s, 1400);
    EXPECT_NE(s->statusText(), ui::lookupText("ui.bluff.rule.max_four_per_play"));

    // A standing claim of 2 (rank 15): no rank may be named, only a challenge.
    Game& g = s->gameForTests();
    g.pile = ids("9S");
    g.lastClaimer = 2;
    g.lastClaimCards = ids("9S");
    g.claimRank = 15;
    for (int rank = 3; rank <= 15; ++rank) EXPECT_FALSE(s->rankEnabled(rank)) << rank;
    EXPECT_TRUE(s->challengeEnabled());
    g.claimRank = 10;
    s->selectRank(11 - 3);
    EXPECT_EQ(s->selectedRank(), 11);

    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->selection().empty());
    EXPECT_EQ(s->selectedRank(), -1);
    EXPECT_FALSE(s->done());
    s->selectRank(12 - 3);
    s->onEvent(ev(input::Back));
    EXPECT_EQ(s->selectedRank(), -1);
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(BluffScreenTest, AWinIsKeptAcrossTheAutomaticRedeal) {
    // The player's last card stands as a true claim: seat 1 either lets it
    // stand or challenges and takes the pile; both end the game as a win.
    for (std::uint32_t linger : {2199u, 2200u}) {
        auto s = table("", "4S 5S", "6S 7S");
        Game& g = s->gameForTests();
        g.pile = ids("9S");
        g.lastClaimer = 0;
        g.lastClaimCards = ids("9S");
        g.claimRank = 9;
        g.pendingWinner = 0;
        g.turn = 1;
        sounds.clear();
        frame(*s, 420);
        ASSERT_TRUE(s->game().over);
        EXPECT_EQ(s->game().winner, 0);
        EXPECT_TRUE(s->won());
        EXPECT_EQ(sounds.back(), "winSoft");
        EXPECT_EQ(s->debugState(), ui::lookupText("ui.bluff.label.win"));
        frame(*s, linger);
        EXPECT_EQ(s->game().over, linger < 2200) << linger;
        s->onEvent(ev(input::Back));
        s->onEvent(ev(input::Back));
        EXPECT_TRUE(s->done());
        EXPECT_TRUE(s->won()) << "the redeal keeps the finished game's win; linger " << linger;
    }
}

TEST_F(BluffScreenTest, HandAndOpponentLayout) {
    EXPECT_EQ(handSpacing(1), 54);
    EXPECT_EQ(handSpacing(18), 54);
    EXPECT_EQ(handSpacing(50), 22);
    EXPECT_EQ(handLeft(50), (1164 - 49 * 22) / 2);
    EXPECT_EQ(handLeft(1), 582);
    struct Case {
        int count;
        int backs;
        std::string tail;
    } cases[] = {{0, 0, ""}, {8, 8, ""}, {11, 8, " (+3)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(opponentBacks(c.count), c.backs) << c.count;
        const std::string text = opponentCountText(c.count);
        EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << c.count;
    }
}

// In English the player is "You" with its own verbs, counts agree with
// "card", and the opponents' counts are cards, not tiles.
TEST_F(BluffScreenTest, EnglishLinesAboutThePlayerReadAsEnglish) {
    const testutil::ScopedLanguage en("en");
    auto s = table("3S", "4S 5S", "6S 7S");
    Game& g = s->gameForTests();
    g.history = {Event{0, 0, 1, 5, false, -1}, Event{1, 1, 5, 5, false, 0}, Event{1, 0, 3, 6, true, 0},
                 Event{0, 2, 2, 7, false, -1}};
    EXPECT_EQ(s->logLines(), (std::vector<std::string>{"You played 1 card as 5",
                                                       "You were caught lying and took 5 cards",
                                                       "You challenged a true claim and took 3 cards",
                                                       "Previous player played 2 cards as 7"}));
    g.pendingWinner = 0;
    g.turn = 1;
    EXPECT_EQ(s->subtitle(), "Round 1 · Turn: Next player · You are out of cards");
    EXPECT_EQ(opponentCountText(1), "1 card");
    EXPECT_EQ(opponentCountText(11), "11 cards (+3)");
    // The longest lines stay in the log box, clear of the pile's box.
    g.pendingWinner = -1;
    g.history = {Event{1, 2, 13, 5, true, 2}, Event{1, 1, 12, 5, false, 2}, Event{1, 2, 11, 6, true, 2},
                 Event{0, 2, 4, 10, false, -1}};
    std::vector<std::string> misfits;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(ui::textMisfitKindName(m.kind) + (": " + m.text)); });
    s->render(canvas.renderer, text, 1280, 720);
    ui::setTextMisfitSink({});
    EXPECT_EQ(misfits, std::vector<std::string>{});
}

TEST_F(BluffScreenTest, TheRulesPagePausesTheComputerSeats) {
    auto s = table("3S", "4S 5S", "6S 7S");
    s->gameForTests().turn = 1;
    s->onEvent(ev(input::Help));
    frame(*s, 5000);
    EXPECT_EQ(s->game().turn, 1);
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->rulesOpen());
    frame(*s, 420);
    EXPECT_NE(s->game().turn, 1);
}

TEST_F(BluffScreenTest, ComputerOnlyGamesEndWithTheirCardsKept) {
    for (int seed = 1; seed <= 12; ++seed) {
        auto s = started(1280, 720, seed);
        s->setClockForTests([this] { return now; });
        // Seat 0 is played by the computer too, through the same calls.
        core::CountedRng rng(static_cast<std::uint32_t>(seed));
        int steps = 0;
        for (; !s->game().over && steps < 5000; ++steps) {
            if (s->game().turn == 0) {
                ASSERT_NE(aiTurn(s->gameForTests(), 0, rng), 0) << "seed " << seed;
            } else {
                const Game before = s->game();
                frame(*s, 420);
                ASSERT_NE(s->game(), before) << "every computer turn acts; seed " << seed;
            }
            size_t total = s->game().pile.size();
            for (const auto& h : s->game().hands) total += h.size();
            ASSERT_EQ(total, 54u) << "seed " << seed;
        }
        EXPECT_TRUE(s->game().over) << "seed " << seed;
    }
}

}  // namespace bluff::screen_test

// The GenPai table: the deck chooser and the switches that skip it, the
// computer seats' pacing, pairs in the selection, the player's play and draw
// with their statuses, the pause between rounds, the result panel's buttons,
// the layout at 1280x720, and seeded matches played through by autoplay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "games/cards/genpai/genpai_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/card_text.h"
#include "support/input_events.h"
#include "support/temp_env.h"

namespace genpai::screen_test {

using testutil::ev;

int card(const std::string& t) { return testcards::deckCard(t); }

std::vector<int> sortedCards(const std::string& text) {
    std::vector<int> v = testcards::deckCards(text);
    std::sort(v.begin(), v.end(), cardLess);
    return v;
}

class GenPaiScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::GenPaiScreen> {
protected:
    testutil::ScopedEnv decks_{"OV_GP_DECKS", std::nullopt};
    testutil::ScopedEnv warm_{"OV_GP_WARM", std::nullopt};

    std::unique_ptr<ui::GenPaiScreen> chooser(int seedValue = 5) {
        auto s = started(1280, 720, seedValue);
        s->setClockForTests([this] { return now; });
        s->setSwitchesForTests(false, false);
        return s;
    }
    // A match whose round waits for the player on 7H with `hand`.
    std::unique_ptr<ui::GenPaiScreen> playersTurn(const std::string& hand, int decks = 1) {
        auto s = chooser();
        s->startMatch(decks, false);
        GameState& g = s->matchForTests();
        g.turn = 0;
        g.hands[0] = sortedCards(hand);
        g.topCard = card("7H");
        g.suit = 1;
        g.rank = 7;
        s->layout();
        return s;
    }
    void frame(ui::GenPaiScreen& s, std::uint32_t ms = 16) {
        now += ms;
        s.update(now);
    }
    // A match the player has just won: its result panel is open.
    std::unique_ptr<ui::GenPaiScreen> wonMatch() {
        auto s = playersTurn("8H");
        s->matchForTests().scores = {199, 0, 0, 0};
        s->selectCard(0);
        s->humanPlay();
        frame(*s);
        frame(*s, 1600);
        return s;
    }
    static std::string fill(const char* key, const std::string& p0, const std::string& p1 = {}) {
        return ui::fillNumbered(ui::lookupText(key), {p0, p1, ""});
    }
};

TEST_F(GenPaiScreenTest, TheChooserOrTheDecksSwitchStartsAMatch) {
    auto s = chooser();
    EXPECT_EQ(s->debugState(), "choose decks");
    EXPECT_FALSE(s->match());
    s->onEvent(ev(input::Enter));
    ASSERT_TRUE(s->match());
    EXPECT_EQ(s->match()->decks, 1);
    EXPECT_EQ(s->match()->target, 200);

    auto two = chooser();
    two->onEvent(ev(input::Move, 0, 0, 1, 0));
    two->onEvent(ev(input::Confirm));
    ASSERT_TRUE(two->match());
    EXPECT_EQ(two->match()->decks, 2);

    struct Case {
        const char* decks;
        const char* warm;
        int expected;  // 0: the chooser
    };
    const Case cases[] = {{"1", nullptr, 1}, {"2", nullptr, 2}, {"5", "8", 2}, {"0", nullptr, 0}, {"x", "8", 0}};
    for (const Case& c : cases) {
        testutil::ScopedEnv d("OV_GP_DECKS", c.decks);
        testutil::ScopedEnv w("OV_GP_WARM", c.warm ? std::optional<std::string>(c.warm) : std::nullopt);
        auto m = started(1280, 720, 9);
        EXPECT_EQ(m->chooserOpen(), c.expected == 0) << c.decks;
        if (c.expected == 0) continue;
        ASSERT_TRUE(m->match());
        EXPECT_EQ(m->match()->decks, c.expected);
        // The warm-up moved seats: some card left the hands or the stock.
        const bool warmed = m->match()->lastAction != kStarter;
        EXPECT_EQ(warmed, c.warm != nullptr) << c.decks;
    }
}

TEST_F(GenPaiScreenTest, ComputerSeatsMoveEvery470MsAndRoundsPauseFor1600) {
    auto s = chooser();
    s->startMatch(1, false);
    EXPECT_EQ(s->nextAiTick(), now + 420);
    bool sawPause = false;
    for (int i = 0; i < 60000 && !s->resultOpen(); ++i) {
        const GameState before = *s->match();
        frame(*s, 50);
        const GameState& after = *s->match();
        if (before.roundOver) {
            // The pause: armed on its first frame, the next deal 1600 ms later.
            ASSERT_TRUE(s->roundEndDue() || after.round != before.round || s->resultOpen());
            if (after.round != before.round) {
                sawPause = true;
                EXPECT_FALSE(after.roundOver);
                EXPECT_EQ(after.scores, before.scores);
                EXPECT_EQ(s->nextAiTick(), now + 420);
            } else if (!s->resultOpen()) {
                EXPECT_EQ(s->debugState(), "round over");
                EXPECT_LE(*s->roundEndDue() - now, 1600u);
            }
            continue;
        }
        if (before.turn == 0) {
            ASSERT_EQ(after.hands, before.hands) << "the computer moved for the player";
            const int id = aiChooseCard(after, 0);
            if (id < 0) {
                s->humanDraw();
            } else {
                const auto& hand = after.hands[0];
                s->selectCard(static_cast<int>(std::find(hand.begin(), hand.end(), id) - hand.begin()));
                s->humanPlay();
            }
            continue;
        }
        const bool moved = after.turn != before.turn || after.hands != before.hands || after.roundOver;
        if (moved) { EXPECT_EQ(s->nextAiTick(), now + 470); }
    }
    EXPECT_TRUE(sawPause);
    ASSERT_TRUE(s->resultOpen());
    EXPECT_EQ(s->won(), s->match()->matchWinner == 0);
    EXPECT_EQ(s->debugState(), s->won() ? "win" : "lose");
}

TEST_F(GenPaiScreenTest, ThePauseEndsExactlyAfter1600Ms) {
    auto s = playersTurn("8H");
    s->selectCard(0);
    s->humanPlay();
    ASSERT_TRUE(s->match()->roundOver);
    EXPECT_EQ(s->debugState(), "round over");
    frame(*s);
    const std::uint32_t armed = now;
    ASSERT_EQ(s->roundEndDue(), armed + 1600);
    frame(*s, 1599);
    EXPECT_EQ(s->match()->round, 1);
    frame(*s, 1);
    EXPECT_EQ(s->match()->round, 2);
    EXPECT_FALSE(s->roundEndDue());
    EXPECT_EQ(s->match()->hands[0].size(), 5u);
}

TEST_F(GenPaiScreenTest, AHumanKingNamesTheRightSeatInThePenalty) {
    auto s = playersTurn("KH 3D");
    s->matchForTests().stock = testcards::cards("3C 4C 5C 6C");
    s->selectCard(1);  // hand order: 3D, KH
    s->humanPlay();
    EXPECT_EQ(s->match()->turn, 1);
    EXPECT_EQ(s->match()->topCard, card("7H"));
    EXPECT_EQ(s->message(), fill("ui.genpai.state.penalty", ui::lookupText("ui.genpai.label.right"), "3"));
    EXPECT_EQ(s->nextAiTick(), now + 300);
}

TEST_F(GenPaiScreenTest, PlayAndDrawRefusalsAndTheEmptyStock) {
    auto s = playersTurn("8S 9C");
    s->humanPlay();
    EXPECT_EQ(s->message(), ui::lookupText("ui.genpai.tip.select"));
    s->selectCard(0);
    const GameState before = *s->match();
    s->humanPlay();
    EXPECT_EQ(s->message(), ui::lookupText("ui.genpai.tip.not_follow"));
    EXPECT_EQ(s->match()->hands, before.hands);
    // A draw from an empty stock ends the round dead.
    s->matchForTests().stock.clear();
    s->humanDraw();
    EXPECT_EQ(s->message(), ui::lookupText("ui.genpai.tip.deck_empty"));
    EXPECT_TRUE(s->match()->roundOver && s->match()->dead);
    const auto scores = s->match()->scores;
    frame(*s);
    frame(*s, 1600);
    EXPECT_EQ(s->match()->round, 2);
    EXPECT_EQ(s->match()->scores, scores);
}

TEST_F(GenPaiScreenTest, TwoIdenticalCardsFormAPairOnlyWhenThePairIsLegal) {
    auto s = playersTurn("5H +5H 5S +5S", 2);
    // Hand order: 5H, 5H', 5S, 5S'.
    s->selectCard(0);
    s->selectCard(1);
    EXPECT_EQ(s->selection().size(), 2u);
    s->selectCard(1);
    EXPECT_EQ(s->selection(), std::vector<int>{card("5H")});
    // A pair of 5S does not follow 7H: the second copy replaces the first.
    s->selectCard(2);
    EXPECT_EQ(s->selection(), std::vector<int>{card("5S")});
    s->selectCard(3);
    EXPECT_EQ(s->selection(), std::vector<int>{card("+5S")});
    s->selectCard(0);
    s->selectCard(1);
    ASSERT_EQ(s->selection().size(), 2u);
    s->humanPlay();
    EXPECT_EQ(s->match()->hands[0], sortedCards("5S +5S"));
    EXPECT_EQ(s->match()->topCard, card("5H"));
    EXPECT_TRUE(s->selection().empty());

    // One deck: the second copy does not exist, a second card replaces.
    auto one = playersTurn("5H 5S");
    one->selectCard(0);
    one->selectCard(1);
    EXPECT_EQ(one->selection(), std::vector<int>{card("5S")});
}

// Left/Right step the cursor a card and Up/Down a row of the hand (one row
// here: to its ends), stopping at the ends, on any turn; Tab picks or drops
// the card under the cursor on the player's turn; H opens the rules page.
TEST_F(GenPaiScreenTest, TheCursorStepsByCardsAndRowsAndTabPicksTheCardUnderIt) {
    auto s = playersTurn("3S 5H 8C 9D JS");
    ASSERT_EQ(s->metrics().rows, 1);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->cursor(), 1);
    s->onEvent(ev(input::Tab));
    EXPECT_EQ(s->selection(), std::vector<int>{s->match()->hands[0][1]});
    s->onEvent(ev(input::Tab));
    EXPECT_TRUE(s->selection().empty());
    s->onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(s->cursor(), 4);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->cursor(), 4);
    s->onEvent(ev(input::Move, 0, 0, 0, -1));
    EXPECT_EQ(s->cursor(), 0);
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->cursor(), 0);
    EXPECT_FALSE(s->rulesOpen());
    s->matchForTests().turn = 2;
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->cursor(), 1);
    s->onEvent(ev(input::Tab));
    EXPECT_TRUE(s->selection().empty());
    s->onEvent(ev(input::Help));
    EXPECT_TRUE(s->rulesOpen());
}

TEST_F(GenPaiScreenTest, TheResultPanelsButtons) {
    auto s = wonMatch();
    ASSERT_TRUE(s->resultOpen());
    EXPECT_TRUE(s->won());
    EXPECT_EQ(sounds.back(), "winSoft");
    // Left and Right step along the three buttons and stop at the ends.
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->resultFocus(), 0);
    for (int i = 0; i < 3; ++i) s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->resultFocus(), 2);
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    // Change decks: back to the chooser without a match.
    EXPECT_EQ(s->resultFocus(), 1);
    s->onEvent(ev(input::Confirm));
    EXPECT_TRUE(s->chooserOpen());
    EXPECT_FALSE(s->match());
    EXPECT_EQ(s->decks(), 0);
    // Again keeps the decks; Quit leaves.
    auto again = wonMatch();
    again->onEvent(ev(input::Tap, 640 - 300, 360 + 80));
    EXPECT_FALSE(again->resultOpen());
    EXPECT_EQ(again->match()->round, 1);
    auto quit = wonMatch();
    quit->onEvent(ev(input::Tap, 640 + 200, 360 + 80));
    EXPECT_TRUE(quit->done());
    EXPECT_TRUE(quit->won());
}

// The deck chooser stands still, so the runner waits for input instead of
// drawing it every frame; a status line left on it keeps frames coming until
// it expires, and a match in play animates.
TEST_F(GenPaiScreenTest, OnlyAPageThatMovesAsksForFramesWithoutInput) {
    auto s = chooser();
    EXPECT_FALSE(s->continuous());
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_FALSE(s->continuous());
    s->onEvent(ev(input::Enter));
    ASSERT_TRUE(s->match());
    EXPECT_TRUE(s->continuous());

    // A status line left on the chooser keeps frames coming until it expires.
    struct StatusOnChooser : ui::GenPaiScreen {
        using ui::GenPaiScreen::GenPaiScreen;
        void status(const std::string& text, std::uint32_t ms) { setStatus(text, ms); }
    };
    StatusOnChooser shown(context());
    std::string error;
    ASSERT_TRUE(shown.init(&error)) << error;
    shown.setClockForTests([this] { return now; });
    ASSERT_TRUE(shown.chooserOpen());
    shown.status("status", 1200);
    EXPECT_TRUE(shown.continuous());
    frame(shown, 1300);
    shown.render(canvas.renderer, text, 1280, 720);
    EXPECT_TRUE(shown.message().empty());
    EXPECT_FALSE(shown.continuous());
}

TEST_F(GenPaiScreenTest, BackDuringPlayLeavesWithoutAWin) {
    auto s = playersTurn("8S");
    s->onEvent(ev(input::Help));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::Back));  // closes the rules page only
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(GenPaiScreenTest, TheLayoutAt1280x720) {
    struct Case {
        int cards, cardW, cardH;
    };
    for (const Case& c : {Case{5, 74, 102}, Case{7, 74, 102}, Case{14, 71, 98}, Case{20, 49, 68}}) {
        const ui::GenPaiMetrics m = ui::genPaiLayout(1280, 720, c.cards);
        EXPECT_EQ(m.cardW, c.cardW) << c.cards;
        EXPECT_EQ(m.cardH, c.cardH) << c.cards;
    }
    EXPECT_GE(ui::genPaiLayout(1280, 720, 200).cardW, 15);
    // The button labels keep their size at 13 cards and stay readable with a
    // hand of dozens of cards.
    EXPECT_EQ(ui::genPaiLayout(1280, 720, 13).buttonFont, 18);
    for (int cards : {40, 80, 200}) {
        EXPECT_GE(ui::genPaiLayout(1280, 720, cards).buttonFont, 16) << cards;
        EXPECT_GE(ui::genPaiLayout(1280, 720, cards).buttonH, 28) << cards;
    }
    auto s = playersTurn("3D 4D 5D 6D 8D");
    const SDL_Rect follow = s->followCardRect();
    EXPECT_EQ((std::array{follow.w, follow.h, follow.y}), (std::array{77, 107, 228}));
    EXPECT_EQ(s->backSize().x, 43);
    EXPECT_EQ(s->backSize().y, 59);
    const SDL_Rect play = s->playButtonRect(), draw = s->drawButtonRect();
    EXPECT_EQ((std::array{play.x, play.y, play.w, play.h}), (std::array{1076, 441, 190, 40}));
    EXPECT_EQ((std::array{draw.x, draw.y, draw.w, draw.h}), (std::array{1076, 491, 190, 40}));
    // Five cards centred in the 1054-wide hand panel.
    const SDL_Rect first = s->handCardRect(0), last = s->handCardRect(4);
    EXPECT_EQ(first.w, 74);
    EXPECT_LE(std::abs((first.x + last.x + last.w) / 2 - (14 + 1054 / 2)), 3);
}

TEST_F(GenPaiScreenTest, AutoplayPlaysWholeMatches) {
    for (int decks : {1, 2}) {
        auto s = chooser(decks * 7);
        s->setSwitchesForTests(true, false);
        s->startMatch(decks, false);
        for (int i = 0; i < 200000 && !s->resultOpen(); ++i) frame(*s, 40);
        ASSERT_TRUE(s->resultOpen()) << decks;
        EXPECT_GE(s->match()->scores[s->match()->matchWinner], s->match()->target);
    }
}

}  // namespace genpai::screen_test

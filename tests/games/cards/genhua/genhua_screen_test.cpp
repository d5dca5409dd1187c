// The GenHua table: the deck chooser, the computer seats' pacing on the frame
// clock, the player's play, pass and selection with their refusals, the
// warm-up switch ending a game, the layout at 1280x720, and seeded games
// played through by autoplay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/cards/genhua/genhua_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace genhua::screen_test {

using testutil::ev;

class GenHuaScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::GenHuaScreen> {
protected:
    testutil::ScopedEnv decks_{"OV_GH_DECKS", std::nullopt};
    testutil::ScopedEnv warm_{"OV_GH_WARM", std::nullopt};

    // A screen on the test clock, switches off, at the chooser.
    std::unique_ptr<ui::GenHuaScreen> chooser(int seedValue = 5) {
        auto s = started(1280, 720, seedValue);
        s->setClockForTests([this] { return now; });
        s->setSwitchesForTests(false, false);
        return s;
    }
    // A game of `decks` in play, the player to act.
    std::unique_ptr<ui::GenHuaScreen> playersTurn(int decks = 1) {
        auto s = chooser();
        s->startGame(decks, false);
        GameState& g = s->gameForTests();
        g.turn = 0;
        g.follow = -1;
        g.lastPlayer = g.tableSeat = -1;
        return s;
    }
    void frame(ui::GenHuaScreen& s, std::uint32_t ms = 16) {
        now += ms;
        s.update(now);
    }
};

// A deck button whose count and note fit stays one line; one too long for
// that (English) puts the note on a line of its own instead of wrapping a
// word of it off alone.
TEST_F(GenHuaScreenTest, DeckButtonsBreakBeforeTheirNote) {
    auto s = chooser();
    for (int k : {0, 1}) {
        const std::string count = k == 0 ? "ui.genhua.label.deck1" : "ui.genhua.label.deck2";
        {
            const testutil::ScopedLanguage en("en");
            EXPECT_EQ(s->deckButtonLines(text, k),
                      (std::vector<std::string>{ui::lookupText(count), ui::lookupText(count + "_sub")}));
        }
        const testutil::ScopedLanguage zh("zh");
        EXPECT_EQ(s->deckButtonLines(text, k).size(), 1u) << k;
    }
}

// A seat's pass marker reads beside its card backs, never over them: the
// row across included, whose marker once sat on its backs.
TEST_F(GenHuaScreenTest, PassMarkersStayOffTheCardBacks) {
    auto s = playersTurn();
    for (const char* language : {"en", "zh"}) {
        const testutil::ScopedLanguage scoped(language);
        int w = 0, h = 0;
        text.measureText(ui::lookupText("ui.genhua.state.pass"), 20, w, h);
        for (int passer : {1, 2, 3}) {
            const SDL_Point at = s->passMarkerAt(passer);
            const SDL_Rect mark{at.x - w / 2, at.y, w, h};
            for (int seat : {1, 2, 3}) {
                const SDL_Rect backs = s->seatBacksRect(seat);
                ASSERT_GT(backs.w, 0);
                EXPECT_FALSE(SDL_HasIntersection(&mark, &backs))
                    << language << ": seat " << passer << "'s marker over seat " << seat << "'s backs";
            }
        }
    }
}

TEST_F(GenHuaScreenTest, TheChooserStartsOneOrTwoDecks) {
    auto s = chooser();
    EXPECT_TRUE(s->chooserOpen());
    EXPECT_EQ(s->debugState(), "choose decks");
    s->onEvent(ev(input::Enter));
    ASSERT_TRUE(s->game());
    EXPECT_EQ(s->decks(), 1);
    EXPECT_FALSE(s->chooserOpen());
    EXPECT_EQ(s->debugState(), "playing seat " + std::to_string(s->game()->turn));

    auto two = chooser();
    two->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(two->deckChoice(), 1);
    two->onEvent(ev(input::Enter));
    ASSERT_TRUE(two->game());
    EXPECT_EQ(two->game()->decks, 2);

    // Down, like Right, chooses two decks, and pressing it again keeps them;
    // Up or Left go back to one.
    auto down = chooser();
    down->onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(down->deckChoice(), 1);
    down->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(down->deckChoice(), 1);
    down->onEvent(ev(input::Move, 0, 0, 0, -1));
    EXPECT_EQ(down->deckChoice(), 0);

    // Taps on the two buttons, and leaving from the chooser.
    auto tapped = chooser();
    tapped->onEvent(ev(input::Tap, 640 + 100, 360));
    EXPECT_EQ(tapped->decks(), 2);
    auto left = chooser();
    left->onEvent(ev(input::Back));
    EXPECT_TRUE(left->done());
    EXPECT_FALSE(left->won());
}

TEST_F(GenHuaScreenTest, ComputerSeatsMoveEvery470MsAndNeverForThePlayer) {
    auto s = chooser();
    s->startGame(1, false);
    const std::uint32_t start = now;
    EXPECT_EQ(s->nextAiTick(), start + 420);
    // Nothing moves while the rules page is open.
    const GameState dealt = *s->game();
    s->showRules();
    frame(*s, 2000);
    EXPECT_EQ(s->game()->hands, dealt.hands);
    EXPECT_EQ(s->game()->turn, dealt.turn);
    s->onEvent(ev(input::Tab));
    EXPECT_FALSE(s->rulesOpen());
    int computerMoves = 0;
    for (int i = 0; i < 4000 && !s->resultShown(); ++i) {
        const GameState before = *s->game();
        frame(*s);
        const GameState& after = *s->game();
        const bool moved = after.turn != before.turn || after.hands != before.hands || after.over;
        if (before.turn == 0) {
            ASSERT_FALSE(moved) << "the computer moved for the player";
            // The player passes or plays the computer's card by hand.
            const int card = aiChooseCard(after, 0);
            if (card < 0) {
                s->humanPass();
                EXPECT_EQ(s->nextAiTick(), now + 260);
            } else {
                const auto& hand = after.hands[0];
                s->selectCard(static_cast<int>(std::find(hand.begin(), hand.end(), card) - hand.begin()));
                s->humanPlay();
                if (!s->resultShown()) {
                    EXPECT_EQ(s->nextAiTick(), now + 300);
                }
            }
            continue;
        }
        if (moved) {
            ++computerMoves;
            EXPECT_EQ(s->nextAiTick(), now + 470);
        } else {
            EXPECT_LT(static_cast<std::int32_t>(now - s->nextAiTick()), 0) << "a due computer move was not made";
        }
    }
    EXPECT_TRUE(s->resultShown());
    EXPECT_GT(computerMoves, 10);
    // The result panel stops the computer.
    const GameState finished = *s->game();
    frame(*s, 1000);
    EXPECT_EQ(s->game()->hands, finished.hands);
}

TEST_F(GenHuaScreenTest, RefusedActionsShowTheirTipsAndChangeNothing) {
    struct Case {
        const char* name;
        int follow;        // normalised id; -1 a free lead
        int selectHand;    // hand index to select, -1 none
        bool pass;
        const char* tip;
    };
    const Case cases[] = {
        {"play without a selection", 0, -1, false, "ui.genhua.tip.select"},
        {"a card that does not follow", 53 - 1, 0, false, "ui.genhua.tip.not_follow"},
        {"pass on a free lead", -1, -1, true, "ui.genhua.tip.must_lead"},
    };
    for (const Case& c : cases) {
        auto s = playersTurn();
        GameState& g = s->gameForTests();
        g.hands[0] = {0, 1, 2};  // 3D 4D 5D: nothing follows a small joker
        g.follow = c.follow;
        if (c.follow >= 0) g.lastPlayer = g.tableSeat = 3;
        s->layout();
        if (c.selectHand >= 0) s->selectCard(c.selectHand);
        const GameState before = *s->game();
        if (c.pass)
            s->humanPass();
        else
            s->humanPlay();
        EXPECT_EQ(s->message(), ui::lookupText(c.tip)) << c.name;
        EXPECT_EQ(s->statusUntil(), now + 1200) << c.name;
        EXPECT_EQ(s->game()->hands, before.hands) << c.name;
        EXPECT_EQ(s->game()->turn, 0) << c.name;
    }
}

// The player's own pass marker and the status line share a spot under the
// card to follow: a refusal shown while the marker stands takes the spot
// until it expires.
TEST_F(GenHuaScreenTest, ARefusalAfterThePlayersPassIsNotDrawnOverItsMarker) {
    auto s = playersTurn();
    GameState& g = s->gameForTests();
    g.hands[0] = {0, 1, 2};
    g.follow = 2;
    g.lastPlayer = g.tableSeat = 3;
    g.lastPasser = 0;
    s->layout();
    EXPECT_EQ(s->shownPassMarker(), 0);
    s->humanPlay();  // nothing selected: refused
    ASSERT_EQ(s->message(), ui::lookupText("ui.genhua.tip.select"));
    EXPECT_EQ(s->shownPassMarker(), -1);
    std::vector<std::string> covered;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        if (m.kind == ui::TextMisfit::Kind::Covered) covered.push_back(m.text + ": " + m.detail);
    });
    ui::setTextAuditChecks(ui::kAuditCovered);
    ui::beginAuditFrame(canvas.renderer);
    s->render(canvas.renderer, text, 1280, 720);
    ui::endAuditFrame();
    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
    // The marker comes back once the status has expired.
    now += 1200;
    s->render(canvas.renderer, text, 1280, 720);
    EXPECT_EQ(s->shownPassMarker(), 0);
}

TEST_F(GenHuaScreenTest, TheStatusSaysWhoLeadsAfterThreePassesAndExpires) {
    auto s = playersTurn();
    GameState& g = s->gameForTests();
    g.hands[0] = {0, 1, 2};
    g.hands[1] = g.hands[2] = g.hands[3] = {30, 31, 32};  // spades: nothing follows the 5 of diamonds
    g.follow = 2;
    g.lastPlayer = g.tableSeat = 3;
    g.turn = 1;
    s->aiStep();
    s->aiStep();
    EXPECT_EQ(s->game()->lastPasser, 2);
    EXPECT_EQ(s->game()->turn, 3);
    // The player's pass is the third in a row: seat 3, which played last, leads.
    g.turn = 0;
    g.passCount = 2;
    s->humanPass();
    EXPECT_EQ(s->game()->turn, 3);
    EXPECT_EQ(s->game()->follow, -1);
    EXPECT_EQ(s->message(),
              ui::fillNumbered(ui::lookupText("ui.genhua.state.reset"), {ui::lookupText("ui.genhua.label.left")}));
    // The status line clears on the first frame at its expiry.
    now += 1199;
    SDL_Renderer* r = canvas.renderer;
    s->render(r, text, 1280, 720);
    EXPECT_FALSE(s->message().empty());
    now += 1;
    s->render(r, text, 1280, 720);
    EXPECT_TRUE(s->message().empty());
}

// Left/Right step the cursor a card and Up/Down a row of the hand, stopping
// at the ends, on any turn; Tab picks or drops the card under the cursor
// (on the player's turn); H opens the rules page, which Tab closes.
TEST_F(GenHuaScreenTest, TheCursorStepsByCardsAndRowsAndTabPicksTheCardUnderIt) {
    auto s = playersTurn(2);
    const int n = static_cast<int>(s->game()->hands[0].size());
    ASSERT_GE(n, 15);
    ASSERT_EQ(s->metrics().rows, 2);
    const int row = s->metrics().perRow;
    s->selectCard(3);
    EXPECT_EQ(s->selected(), 3);
    s->selectCard(3);
    EXPECT_EQ(s->selected(), -1);
    // A tap on a card selects it and puts the cursor there; Tab on the
    // cursor card drops it, and picks it again.
    const SDL_Rect c = s->handCardRect(5);
    s->onEvent(ev(input::Tap, c.x + c.w, c.y + c.h));
    EXPECT_EQ(s->selected(), 5);
    EXPECT_EQ(s->cursor(), 5);
    s->onEvent(ev(input::Tab));
    EXPECT_EQ(s->selected(), -1);
    s->onEvent(ev(input::Tab));
    EXPECT_EQ(s->selected(), 5);
    EXPECT_FALSE(s->rulesOpen());
    // Down and Up move by a row and leave the selection alone; the hand's
    // ends stop the cursor.
    s->onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(s->cursor(), std::min(5 + row, n - 1));
    EXPECT_EQ(s->selected(), 5);
    s->onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(s->cursor(), n - 1);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->cursor(), n - 1);
    s->onEvent(ev(input::Move, 0, 0, 0, -1));
    EXPECT_EQ(s->cursor(), n - 1 - row);
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->cursor(), n - 2 - row);
    for (int i = 0; i < n + 3; ++i) s->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->cursor(), 0);
    // On a computer seat's turn the cursor still moves; Tab picks nothing.
    s->gameForTests().turn = 1;
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->cursor(), 1);
    s->onEvent(ev(input::Tab));
    EXPECT_EQ(s->selected(), 5);
    // H opens the rules page, and Tab closes it.
    s->onEvent(ev(input::Help));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::Tab));
    EXPECT_FALSE(s->rulesOpen());
}

TEST_F(GenHuaScreenTest, AWarmUpThatEndsTheGameRaisesTheResultPanel) {
    testutil::ScopedEnv decks("OV_GH_DECKS", "1");
    testutil::ScopedEnv warm("OV_GH_WARM", "100000");
    auto s = started(1280, 720, 7);
    ASSERT_TRUE(s->game());
    EXPECT_TRUE(s->game()->over);
    EXPECT_TRUE(s->resultShown());
    EXPECT_EQ(s->won(), s->game()->winner == 0);
    EXPECT_EQ(s->debugState(), s->won() ? "win" : "lose");
    EXPECT_EQ(sounds.back(), s->won() ? "winSoft" : "loseSoft");
    // Right focuses Quit and stays there; Left goes back to Again.
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->resultFocus(), 1);
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(s->resultFocus(), 0);
    // Again deals a new game with the same decks and no warm-up.
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->resultShown());
    EXPECT_FALSE(s->game()->over);
    EXPECT_EQ(s->decks(), 1);

    // A short warm-up leaves the game running; a non-number opens the chooser.
    testutil::ScopedEnv shortWarm("OV_GH_WARM", "6");
    testutil::ScopedEnv twoDecks("OV_GH_DECKS", "3");
    auto w = started(1280, 720, 7);
    EXPECT_EQ(w->game()->decks, 2);
    EXPECT_FALSE(w->resultShown());
    int left = 0;
    for (const auto& h : w->game()->hands) left += static_cast<int>(h.size());
    EXPECT_LT(left, 107);
    testutil::ScopedEnv word("OV_GH_DECKS", "two");
    EXPECT_TRUE(started(1280, 720, 7)->chooserOpen());
}

TEST_F(GenHuaScreenTest, OneSeedReplaysItsGames) {
    auto a = chooser(11), b = chooser(11);
    for (int k = 0; k < 3; ++k) {
        a->startGame(2, false);
        b->startGame(2, false);
        EXPECT_EQ(a->game()->hands, b->game()->hands);
    }
}

TEST_F(GenHuaScreenTest, TheLayoutAt1280x720) {
    struct Case {
        int cards;
        int cardW, cardH, rows, perRow;
    };
    const Case cases[] = {{13, 74, 102, 1, 13}, {15, 74, 102, 2, 8}, {27, 71, 98, 2, 14}};
    for (const Case& c : cases) {
        const ui::GenHuaMetrics m = ui::genHuaLayout(1280, 720, c.cards);
        EXPECT_EQ(m.cardW, c.cardW) << c.cards;
        EXPECT_EQ(m.cardH, c.cardH) << c.cards;
        EXPECT_EQ(m.rows, c.rows) << c.cards;
        EXPECT_EQ(m.perRow, c.perRow) << c.cards;
    }
    const ui::GenHuaMetrics m13 = ui::genHuaLayout(1280, 720, 13);
    EXPECT_EQ(m13.tableCardW, 77);
    EXPECT_EQ(m13.tableCardH, 107);
    EXPECT_EQ(m13.buttonH, 29);
    EXPECT_EQ(m13.buttonFont, 18);

    auto s = playersTurn();
    const SDL_Rect play = s->playButtonRect(), pass = s->passButtonRect();
    EXPECT_EQ((std::array{play.x, play.y, play.w, play.h}), (std::array{1076, 441, 190, 40}));
    EXPECT_EQ((std::array{pass.x, pass.y, pass.w, pass.h}), (std::array{1076, 491, 190, 40}));
    // Fifteen cards: rows of 8 and 7, each centred in the hand area.
    s->gameForTests().hands[0].resize(15);
    s->layout();
    const SDL_Rect first = s->handCardRect(0), eighth = s->handCardRect(7), ninth = s->handCardRect(8),
                   last = s->handCardRect(14);
    EXPECT_EQ(first.y, eighth.y);
    EXPECT_EQ(ninth.y, first.y + 102 + 4);
    EXPECT_EQ(last.y, ninth.y);
    const int areaMid = 14 + 1054 / 2;
    EXPECT_LE(std::abs((first.x + eighth.x + eighth.w) / 2 - areaMid), 4);
    EXPECT_LE(std::abs((ninth.x + last.x + last.w) / 2 - areaMid), 4);
}

TEST_F(GenHuaScreenTest, TheHintNamesTheCardsThatFollow) {
    auto s = playersTurn();
    GameState& g = s->gameForTests();
    struct Case {
        int follow;
        std::string hint;
    };
    const Case cases[] = {
        {2 * 13 + 12, ui::fillNumbered(ui::lookupText("ui.genhua.hint.follow"), {"♠3  /  ♦2"})},
        {0 * 13 + 11, ui::fillNumbered(ui::lookupText("ui.genhua.hint.follow"), {"♦2  /  ♣A"})},
        {kSmallJoker, ui::lookupText("ui.genhua.hint.need_big")},
        {-1, ui::lookupText("ui.genhua.hint.free")},
    };
    for (const Case& c : cases) {
        g.follow = c.follow;
        EXPECT_EQ(s->hintText(), c.hint) << c.follow;
    }
}

TEST_F(GenHuaScreenTest, AutoplayPlaysWholeGamesToTheResultPanel) {
    for (int decks : {1, 2}) {
        for (int seedValue : {1, 2, 3}) {
            auto s = chooser(seedValue);
            s->setSwitchesForTests(true, false);
            s->startGame(decks, false);
            for (int i = 0; i < 2000 && !s->resultShown(); ++i) frame(*s, 40);
            ASSERT_TRUE(s->resultShown()) << decks << " decks, seed " << seedValue;
            EXPECT_TRUE(s->game()->over);
            EXPECT_EQ(s->won(), s->game()->winner == 0);
        }
    }
    // Held, the result panel takes no input.
    auto held = chooser(4);
    held->setSwitchesForTests(true, true);
    held->startGame(1, false);
    for (int i = 0; i < 2000 && !held->resultShown(); ++i) frame(*held, 40);
    ASSERT_TRUE(held->resultShown());
    held->onEvent(ev(input::Back));
    held->onEvent(ev(input::Confirm));
    EXPECT_TRUE(held->resultShown());
    EXPECT_FALSE(held->done());
}

}  // namespace genhua::screen_test

// The BigTwo and Paodekuai tables: the layout, the player's refusals keeping
// the selection, the must-beat pass, the new lead after a cleared table, the
// warm-up that ends a hand, Paodekuai's hands to the end of a match, the
// computer's refused play falling back, and pacing across a tick wrap.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/cards/shedding/bigtwo_screen.h"
#include "games/cards/shedding/paodekuai_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/card_text.h"
#include "support/input_events.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace shedding::screen_test {

using testcards::cards;
using testutil::ev;
using testutil::ScopedEnv;

using BigTwoFixture = testutil::ClockedScreenFixture<ui::BigTwoScreen>;
using PaodekuaiFixture = testutil::ClockedScreenFixture<ui::PaodekuaiScreen>;

// A started screen whose match began on the fixture's clock.
template <class Fixture>
auto fresh(Fixture& f) {
    auto s = f.clocked();
    s->startMatch();
    return s;
}

template <class Screen>
void runFrames(std::uint32_t& now, Screen& s, int frames, std::uint32_t step = 20) {
    for (int i = 0; i < frames; ++i) {
        now += step;
        s.tick();
    }
}

TEST(SheddingTable, LayoutAt1280By720AndOnResize) {
    struct Case {
        bool three;
        int cardW, cardH, tableCardW, tableCardH, buttonH, buttonFont, handY, backW, backH;
    };
    for (const Case& c : {Case{false, 75, 104, 64, 89, 29, 18, 550, 39, 55}, Case{true, 61, 84, 52, 72, 24, 15, 560, 32, 44}}) {
        const ui::SheddingLayout l = ui::layoutShedding(1280, 720, c.three);
        EXPECT_EQ(l.side, 204);
        EXPECT_EQ(l.tableH, 388);
        EXPECT_EQ(l.handTop, 490);
        EXPECT_EQ(l.handW, 1040);
        EXPECT_EQ(l.handH, 224);
        EXPECT_EQ((std::array<int, 9>{l.cardW, l.cardH, l.tableCardW, l.tableCardH, l.buttonH, l.buttonFont, l.handY,
                                      l.backW, l.backH}),
                  (std::array<int, 9>{c.cardW, c.cardH, c.tableCardW, c.tableCardH, c.buttonH, c.buttonFont, c.handY,
                                      c.backW, c.backH}))
            << (c.three ? "three seats" : "four seats");
    }
    BigTwoFixture f;
    auto s = fresh(f);
    EXPECT_EQ(s->layout().cardW, 75);
    s->render(f.canvas.renderer, f.text, 1000, 600);
    EXPECT_EQ(s->layout().handW, ui::layoutShedding(1000, 600, false).handW);
    EXPECT_EQ(s->layout().cardW, ui::layoutShedding(1000, 600, false).cardW);
}

// Seat 0 to move against `table` played by seat 3 (or leading when empty).
void bigTwoPosition(ui::BigTwoScreen& s, const std::string& mine, const std::string& table) {
    bigtwo::GameState& g = *s.gameForTests();
    g = bigtwo::GameState{};
    g.hands = {cards(mine), cards("3C 4C"), cards("3S 4S"), cards("3H 4H")};
    for (auto& h : g.hands) std::sort(h.begin(), h.end(), [](int a, int b) { return bigtwo::powerLess(b, a); });
    if (!table.empty()) {
        g.hands[3] = cards(table + " 4H");
        g.turn = 3;
        ASSERT_TRUE(bigtwo::playCards(g, 3, cards(table)));
    }
    g.turn = 0;
}

TEST(BigTwoTable, RefusalsKeepTheSelection) {
    BigTwoFixture f;
    auto s = fresh(f);
    bigTwoPosition(*s, "5D 6D 7H 9S 9C", "8D");
    s->playSelection();
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.tip.select_first"));
    EXPECT_EQ(s->statusUntil(), f.now + 1200);

    struct Case {
        std::vector<int> picks;  // hand positions
        const char* key;
    };
    // The hand is 9S 9C 7H 6D 5D (highest first).
    for (const Case& c : {Case{{0, 2}, "ui.bigtwo.error.wrong_type"}, Case{{4}, "ui.bigtwo.error.cannot_beat"},
                          Case{{0, 1}, "ui.bigtwo.error.cannot_beat"}}) {
        for (int i : c.picks) s->toggleAt(i);
        const auto before = s->selection();
        s->playSelection();
        EXPECT_EQ(s->status(), ui::lookupText(c.key));
        EXPECT_EQ(s->selection(), before);
        EXPECT_EQ(s->gameForTests()->hands[0].size(), 5u);
        for (int i : c.picks) s->toggleAt(i);
        ASSERT_TRUE(s->selection().empty());
    }
    s->toggleAt(0);
    s->playSelection();
    EXPECT_EQ(s->gameForTests()->hands[0].size(), 4u);
    EXPECT_TRUE(s->selection().empty());
    EXPECT_EQ(s->nextActionAt(), f.now + 320);

    // Leading, a pass by Enter (which the hint does not offer) is refused
    // and the turn stays.
    bigTwoPosition(*s, "5D 6D", "");
    s->toggleAt(0);
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.tip.you_lead"));
    EXPECT_EQ(s->gameForTests()->turn, 0);
    EXPECT_EQ(s->selection().size(), 1u);
}

TEST(BigTwoTable, TheThirdPassShowsTheNewLead) {
    BigTwoFixture f;
    auto s = fresh(f);
    bigTwoPosition(*s, "5D 6D", "2S");
    s->gameForTests()->passes = 2;
    s->passTurn();
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.status.new_lead"));
    EXPECT_EQ(s->statusUntil(), f.now + 900);
    EXPECT_EQ(s->gameForTests()->turn, 3);
    EXPECT_EQ(s->passSeat(), -1);
    EXPECT_EQ(s->nextActionAt(), f.now + 320);
}

// The computer seats move 460 ms apart, also when the tick counter wraps.
TEST(BigTwoTable, ComputerSeatsArePacedAcrossATickWrap) {
    BigTwoFixture f;
    f.now = 0xFFFFFF00u;
    auto s = fresh(f);
    bigTwoPosition(*s, "5D 6D 7D", "");
    s->toggleAt(2);
    s->playSelection();
    ASSERT_EQ(s->gameForTests()->turn, 1);
    f.now += 319;
    s->tick();
    EXPECT_EQ(s->gameForTests()->turn, 1);
    f.now += 1;  // past the wrap
    s->tick();
    EXPECT_EQ(s->gameForTests()->turn, 2);
    EXPECT_EQ(s->nextActionAt(), f.now + 460);
}

// A computer whose play the game refuses: the seat passes while a play
// stands, or leads its lowest card, and the game goes on.
class StubbornBigTwo : public ui::BigTwoScreen {
public:
    using ui::BigTwoScreen::BigTwoScreen;

protected:
    bool computerChoice(int, int, std::vector<int>* out) const override {
        *out = {99};
        return true;
    }
};

TEST(BigTwoTable, ARefusedComputerPlayFallsBack) {
    testutil::ClockedScreenFixture<StubbornBigTwo> f;
    auto s = fresh(f);
    bigTwoPosition(*s, "5D 6D 7D", "");
    s->toggleAt(2);
    s->playSelection();  // 5D on the table
    f.now += 320;
    s->tick();
    EXPECT_EQ(s->gameForTests()->turn, 2);  // seat 1 passed
    EXPECT_EQ(s->gameForTests()->hands[1].size(), 2u);
    s->gameForTests()->lastPlayer = -1;  // seat 2 leads a free table
    s->gameForTests()->current = bigtwo::Combo{};
    f.now += 460;
    s->tick();
    EXPECT_EQ(s->gameForTests()->hands[2].size(), 1u);
    EXPECT_EQ(s->gameForTests()->current.cards, cards("3S"));
}

TEST(BigTwoTable, AWarmUpThatEndsTheHandFinishesIt) {
    ScopedEnv warm("OV_BT_WARM", std::string("400"));
    BigTwoFixture f;
    auto s = fresh(f);
    EXPECT_EQ(s->match().handsPlayed, 1);
    EXPECT_TRUE(s->betweenHands());
    const bigtwo::GameState& g = *s->gameForTests();
    const std::array<int, 4> v = bigtwo::handValues(g);
    EXPECT_EQ(s->status(), ui::fillPlaceholders(ui::lookupText("ui.bigtwo.log.round_row"), std::to_string(v[0]),
                                                std::to_string(v[1]), std::to_string(v[2]), std::to_string(v[3])));
    EXPECT_EQ(s->lastWinner(), g.winner);
    EXPECT_EQ(f.sounds.back(), "winSoft");
    // The next hand comes 2400 ms later, opened after the winner.
    const int winner = g.winner;
    runFrames(f.now, *s, 2400 / 20);
    EXPECT_FALSE(s->betweenHands());
    EXPECT_FALSE(s->gameForTests()->over);
    EXPECT_EQ(s->gameForTests()->turn, (winner + 1) % 4);
}

// Seat 0 to move against `table` played by seat 2 (or leading when empty).
void paodekuaiPosition(ui::PaodekuaiScreen& s, const std::string& mine, const std::string& table) {
    paodekuai::GameState& g = *s.gameForTests();
    g = paodekuai::GameState{};
    g.hands = {cards(mine), cards("3C 4C 5C"), cards("3S 4S 5S")};
    for (auto& h : g.hands) paodekuai::sortHand(h);
    if (!table.empty()) {
        g.hands[2] = cards(table + " 3S");
        ASSERT_TRUE(paodekuai::playCards(g, 2, cards(table)));
    }
    g.turn = 0;
}

TEST(PaodekuaiTable, APassWhileAbleToBeatIsRefused) {
    PaodekuaiFixture f;
    auto s = fresh(f);
    paodekuaiPosition(*s, "9D 9H 3D", "8S 8C");
    EXPECT_TRUE(s->mustPlay());
    EXPECT_EQ(s->keyTable()->rowFor(ev(input::Enter)), nullptr);  // the pass is not offered
    s->onEvent(ev(input::Enter));                                 // but Enter says why
    EXPECT_EQ(s->status(), ui::lookupText("ui.paodekuai.error.must_play_big"));
    EXPECT_EQ(s->gameForTests()->turn, 0);

    // Unable to beat: the pass is taken, and the second clears the table.
    paodekuaiPosition(*s, "4D 3D", "8S 8C");
    EXPECT_FALSE(s->mustPlay());
    s->gameForTests()->passes = 1;
    const std::uint32_t due = s->nextActionAt();
    s->passTurn();
    EXPECT_EQ(s->gameForTests()->turn, 2);
    EXPECT_EQ(s->status(), ui::lookupText("ui.bigtwo.status.new_lead"));
    EXPECT_EQ(s->nextActionAt(), due);  // the next seat may move at once
}

// Seat 0 goes out with its last card.
void winHand(PaodekuaiFixture& f, ui::PaodekuaiScreen& s) {
    paodekuaiPosition(s, "KD", "");
    s.toggleAt(0);
    s.playSelection();
    ASSERT_TRUE(s.resultShown());
    (void)f;
}

TEST(PaodekuaiTable, HandsGoOnToTheEndOfTheMatchAndAgainStartsOver) {
    PaodekuaiFixture f;
    auto s = fresh(f);
    const auto firstDeal = s->gameForTests()->hands;
    for (int hand = 1; hand <= 4; ++hand) {
        // Seat 1 leads the match into its last hand, which the player wins.
        if (hand == 4) s->matchForTests().scores = {-10, 20, -10};
        winHand(f, *s);
        EXPECT_TRUE(s->won());
        // A hand's panel tells the hand; the last one the match, which seat 1 takes.
        const ui::SheddingTableScreen::ResultTitle title = s->resultTitle();
        if (hand < 4) {
            EXPECT_EQ(title.text, ui::fillNumbered(ui::lookupText("ui.paodekuai.result.hand_won"), {std::to_string(hand)}));
            EXPECT_TRUE(title.good);
        } else {
            EXPECT_EQ(title.text, ui::lookupText("ui.bigtwo.result.you_lose"));
            EXPECT_FALSE(title.good);
        }
        EXPECT_EQ(s->match().handsPlayed, hand);
        EXPECT_EQ(s->match().scores[0], hand < 4 ? 6 * hand : -4);  // two seats with three cards pay 3 each
        if (hand < 4) {
            EXPECT_EQ(s->resultLeftLabel(), ui::lookupText("ui.fivetenk.action.next_round"));
            s->onEvent(ev(input::Confirm));
            EXPECT_FALSE(s->resultShown());
            runFrames(f.now, *s, 1400 / 20);
            EXPECT_FALSE(s->betweenHands());
            EXPECT_EQ(s->gameForTests()->hands[0].size(), 16u);
            EXPECT_EQ(s->gameForTests()->turn, 1);  // after the winner
        }
    }
    EXPECT_TRUE(s->match().over);
    EXPECT_EQ(s->resultLeftLabel(), ui::lookupText("ui.common.action.again"));
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->resultShown());
    EXPECT_EQ(s->match().handsPlayed, 0);
    EXPECT_EQ(s->match().scores, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(s->gameForTests()->hands, firstDeal);
}

TEST(PaodekuaiTable, AWarmUpThatEndsTheHandOpensTheResult) {
    ScopedEnv warm("OV_PDK_WARM", std::string("400"));
    PaodekuaiFixture f;
    auto s = fresh(f);
    EXPECT_TRUE(s->resultShown());
    EXPECT_EQ(s->match().handsPlayed, 1);
    EXPECT_EQ(s->won(), s->gameForTests()->winner == 0);
}

TEST(PaodekuaiTable, TheSingleCardSeatIsAnnounced) {
    PaodekuaiFixture f;
    auto s = fresh(f);
    paodekuaiPosition(*s, "9D 3D", "");
    EXPECT_EQ(s->statusLine(), ui::lookupText("ui.bigtwo.status.free_play"));
    s->toggleAt(0);
    s->playSelection();
    ASSERT_EQ(s->gameForTests()->lastSingleSeat, 0);
    EXPECT_EQ(s->statusLine(), ui::fillPlaceholders(ui::lookupText("ui.paodekuai.log.declare_single"),
                                                    ui::lookupText("ui.bigtwo.label.me"), "", "", ""));
    {
        // In English the player is "You" here as on every other line.
        testutil::ScopedLanguage language("en");
        EXPECT_EQ(s->statusLine(), "You: one card left!");
    }
    // The next seat's play that leaves it more cards ends the warning.
    s->gameForTests()->hands[1] = cards("10C JC QC");
    f.now += 320;
    s->tick();
    ASSERT_EQ(s->gameForTests()->turn, 2);
    EXPECT_EQ(s->gameForTests()->lastSingleSeat, -1);
    EXPECT_EQ(s->statusLine(), ui::fillPlaceholders(ui::lookupText("ui.bigtwo.label.need_beat"),
                                                    ui::lookupText("ui.bigtwo.label.single"), "", "", ""));
}

}  // namespace shedding::screen_test

// The BieQi screen: start-up refusals, the hand geometry (a long hand stays on
// the canvas and its topmost card takes the tap), the computer's pacing and a
// hand-over to the player, slots for a joker, chips and the result panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/cards/bieqi/bieqi_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

// Named per file: the test sources are compiled in unity batches.
namespace bieqi::screen_test {

struct Fixture : testutil::CardScreenFixture<ui::BieQiScreen> {
    Fixture() : CardScreenFixture(3, true) {}
};

using testutil::ev;

int nat(int natural, int suit) { return cardAt(suit, natural); }

// Spades opened, seat 0 on turn with the given hand.
void inPlay(ui::BieQiScreen& s, std::vector<int> mine, std::vector<int> next, std::vector<int> prev) {
    Game& g = s.gameForTests();
    g = Game{};
    g.hands = {std::move(mine), std::move(next), std::move(prev)};
    g.phase = "play";
    g.opener = 0;
    extendChain(g, 2, 7);
    g.turn = 0;
}

TEST(BieQiScreenFlow, InitRefusesSmallWindows) {
    Fixture f;
    ui::BieQiScreen s(f.context(800, 600));
    std::string error;
    EXPECT_FALSE(s.init(&error));
    EXPECT_EQ(error, ui::lookupText("ui.bieqi.error.res_1280"));
}

TEST(BieQiScreenLayout, HandGeometryKeepsLongHandsOnTheCanvas) {
    Fixture f;
    auto s = f.started(f.context());
    const ui::BieQiLayout& l = s->layout();
    EXPECT_EQ(l.cardWidth, 67);
    EXPECT_EQ(l.cardHeight, 90);
    EXPECT_EQ(s->handY(), 516);
    EXPECT_EQ(s->handStep(18), 67);
    EXPECT_EQ(s->handCardXAt(0, 18), 57);
    EXPECT_EQ(s->handCardXAt(17, 18) + l.cardWidth, 57 + 1206);
    const SDL_Rect cell = s->cellRect(1, 8);
    EXPECT_EQ(cell.x, 52 + 94 * 7);
    EXPECT_EQ(cell.y, 78 + 108);
    for (int n : {19, 22, 30}) {
        EXPECT_LT(s->handStep(n), 67) << n;
        EXPECT_GE(s->handCardXAt(0, n), l.boardLeft) << n;
        EXPECT_LE(s->handCardXAt(n - 1, n) + l.cardWidth, l.boardLeft + l.handAreaWidth) << n;
    }
    // A 22-card hand: every card can be tapped, the upper card where two overlap.
    std::vector<int> mine;
    for (int id = 0; id < 22; ++id) mine.push_back(id);
    inPlay(*s, mine, {40}, {41});
    const std::vector<int> sorted = sortedHand(s->game().hands[0]);
    for (int i = 0; i < 22; ++i) {
        const int x = s->handCardXAt(i, 22) + l.cardWidth - 2;  // the right strip: covered by card i + 1 unless last
        const int expected = i == 21 ? 21 : i + 1;
        EXPECT_EQ(s->handCardAt(x, s->handY() + 5), sorted[static_cast<size_t>(expected)]) << i;
        EXPECT_EQ(s->handCardAt(s->handCardXAt(i, 22) + 1, s->handY() + 5), sorted[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(s->handCursor(), i);
    }
    s->render(f.canvas.renderer, f.text, 1280, 720);
}

TEST(BieQiScreenFlow, ComputerPacesAndAsksThePlayer) {
    Fixture f;
    auto s = f.started(f.context());
    // Seat 2 cannot lay anything and asks; the next seat with cards is the player.
    inPlay(*s, {nat(2, 0), nat(9, 1)}, {}, {nat(3, 3), nat(6, 2)});
    Game& g = s->gameForTests();
    g.hands[2] = {nat(3, 3)};
    g.hands[1] = {nat(6, 2)};  // keeps the game alive: seat 1 can lay the 6 of spades
    g.turn = 2;
    s->update(f.now + 619);
    EXPECT_EQ(s->pendingGiveTo(), -1);  // 620 ms first
    s->update(f.now + 620);
    ASSERT_EQ(s->pendingGiveTo(), 2);
    EXPECT_EQ(s->message(), ui::lookupText("ui.bieqi.tip.give_to_prev"));
    s->onEvent(ev(input::Back));
    EXPECT_FALSE(s->done());  // no leaving while a card is owed
    s->onEvent(ev(input::Confirm));  // the card under the cursor goes over
    EXPECT_EQ(s->pendingGiveTo(), -1);
    EXPECT_EQ(g.hands[2].size(), 2u);
    EXPECT_EQ(g.hands[0].size(), 1u);
}

// BIEQI_GIVE_LOG makes the screen print the computer's hand-over reasoning
// when the player asks; without it nothing is printed.
TEST(BieQiScreenFlow, GiveLogSwitchPrintsTheHandOverLine) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        Fixture f;
        std::unique_ptr<testutil::ScopedEnv> log;
        if (on) log = std::make_unique<testutil::ScopedEnv>("BIEQI_GIVE_LOG", "1");
        auto s = f.started(f.context());
        inPlay(*s, {nat(2, 0)}, {nat(9, 1), nat(6, 2)}, {nat(3, 3)});
        ::testing::internal::CaptureStderr();
        s->requestCard();
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(s->game().hands[0].size(), 2u);
        EXPECT_EQ(printed.rfind("[bieqi-give] bieqi::aiChooseGive giver=1 hand=", 0) == 0, on) << printed;
    }
}

// The header in every language: the chips start right of their label and
// hold their words; nothing drawn there leaves its box. English names the
// player receiving a card as "you".
TEST(BieQiScreenDrawing, HeaderChipsHoldTheirWordsInEveryLanguage) {
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        SCOPED_TRACE(code);
        const testutil::ScopedLanguage language(code);
        Fixture f;
        auto s = f.started(f.context());
        inPlay(*s, {nat(2, 0)}, {nat(9, 1), nat(6, 2)}, {nat(3, 3)});
        s->requestCard();
        const SDL_Rect label = s->chipLabelRect();
        EXPECT_GE(s->chipRect(1).x, label.x + label.w);
        EXPECT_EQ(s->chipRect(1).x, std::max(200, label.x + label.w + 2));
        for (int k = 1; k <= 4; ++k) {
            const SDL_Rect c = s->chipRect(k);
            EXPECT_GE(c.w, 58);
            if (k > 1) { EXPECT_EQ(c.x, s->chipRect(k - 1).x + c.w + 6); }
        }
        std::vector<std::string> misfits;
        ui::setTextMisfitSink([&misfits](const ui::TextMisfit& m) { misfits.push_back(m.text); });
        s->render(f.canvas.renderer, f.text, 1280, 720);
        ui::setTextMisfitSink({});
        EXPECT_TRUE(misfits.empty()) << misfits.front();
        if (std::string(code) == "en") { EXPECT_EQ(s->logText(), "Next player gave you a card"); }
    }
}

TEST(BieQiScreenInput, JokerSlotsChipsAndResult) {
    Fixture f;
    auto s = f.started(f.context());
    inPlay(*s, {52, nat(2, 0)}, {nat(6, 2), nat(5, 1)}, {nat(8, 2), nat(4, 3)});
    // The joker sorts last; selecting it offers the 6 and the 8 of spades.
    s->moveCursor(1);
    s->humanPlay();
    EXPECT_EQ(s->selectedCard(), 52);
    ASSERT_EQ(s->slots().size(), 2u);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    s->onEvent(ev(input::Confirm));
    const Game& g = s->game();
    EXPECT_TRUE(g.covered[static_cast<size_t>(nat(8, 2))]);
    EXPECT_EQ(g.chainHigh[2], 8);

    // A chip of another tier deals anew; the current tier does nothing.
    const std::vector<int> before = g.hands[0];
    const SDL_Rect chip2 = s->chipRect(2);
    s->onEvent(ev(input::Tap, chip2.x + 3, chip2.y + 3));
    EXPECT_EQ(g.hands[0], before);  // no new deal
    const SDL_Rect chip4 = s->chipRect(4);
    s->onEvent(ev(input::Tap, chip4.x + 3, chip4.y + 3));
    EXPECT_EQ(s->aiTier(), 4);
    EXPECT_EQ(s->message(), ui::lookupText("ui.qiwang523.toast.difficulty_changed"));

    // The game ends on a play that leaves nobody a card to lay.
    inPlay(*s, {nat(6, 2)}, {nat(2, 3)}, {nat(3, 3)});
    s->humanPlay();
    EXPECT_TRUE(s->resultShown());
    EXPECT_TRUE(s->won());
    EXPECT_EQ(f.sounds.back(), "winSoft");
    s->render(f.canvas.renderer, f.text, 1280, 720);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    s->onEvent(ev(input::Confirm));
    EXPECT_TRUE(s->done());
}

TEST(BieQiScreenInput, RouteLaunchHasNoChips) {
    Fixture f;
    ui::MiniGameContext c = f.context();
    c.labList = false;
    c.pos = 16;
    auto s = f.started(c);
    EXPECT_FALSE(s->chipsShown());
    EXPECT_EQ(s->aiTier(), 3);
    s->showRules();
    s->render(f.canvas.renderer, f.text, 1280, 720);
    s->onEvent(ev(input::PageNext));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::Tap, 5, 5));
    EXPECT_FALSE(s->rulesOpen());
}

}  // namespace bieqi::screen_test

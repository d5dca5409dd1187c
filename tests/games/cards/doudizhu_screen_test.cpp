// The DouDiZhu screen: layouts on two window sizes, start-up refusals, the
// automatic game, player actions and the hand's hit test.
#include <gtest/gtest.h>

#include <memory>

#include "app/text_cache.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_table.h"
#include "games/cards/doudizhu/doudizhu_ai.h"
#include "games/cards/doudizhu/doudizhu_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

using doudizhu::Game;

// Unless a test passes a size, started() gives a screen in the wide layout, at the start of
// bidding with seat 0 asked first. Tests that need play under way call acceptBid(), which makes
// seat 0 landlord with 20 cards and the lead.
struct Fixture : testutil::CardScreenFixture<ui::DouDiZhuScreen> {
    Fixture() : CardScreenFixture(7, false) {}
};

using testutil::ev;

TEST(DouDiZhuScreenLayout, WideAndCompactNumbers) {
    const ui::DouDiZhuLayout wide = ui::douDiZhuWideLayout();
    EXPECT_FALSE(wide.compact);
    EXPECT_EQ(wide.handTop, 578);
    EXPECT_EQ(wide.handX, 16);
    EXPECT_EQ(wide.panelX, 887);
    EXPECT_EQ(wide.panelW, 381);
    EXPECT_EQ(wide.buttonX, 927);
    EXPECT_EQ(wide.buttonTop, 220);
    EXPECT_EQ(wide.buttonPitch, 68);
    EXPECT_EQ(wide.messageTop, 568);

    // The vertical figures depend on each other: the hand starts at 34 + 180 + 9 = 223, ends at
    // 223 + 114 = 337, and leaves 17 pixels before the button row at 354. Changing the card or
    // table height moves the others.
    const ui::DouDiZhuLayout c = ui::douDiZhuCompactLayout(800, 400);
    EXPECT_TRUE(c.compact);
    EXPECT_EQ(c.cardH, 114);
    EXPECT_EQ(c.cardW, 86);
    EXPECT_EQ(c.tableH, 180);
    EXPECT_EQ(c.handTop, 34 + 180 + 9);
    EXPECT_EQ(c.buttonRowY, 354);
    EXPECT_EQ(c.lift, 17);
    EXPECT_EQ(c.shownH, 79);
    EXPECT_EQ(c.shownW, 60);
    EXPECT_EQ(c.smallH, 54);
    EXPECT_EQ(c.smallW, 41);
    EXPECT_EQ(c.seatColumnW, 136);
    // Tiny windows are measured as 320 x 240 with the card height clamped.
    EXPECT_EQ(ui::douDiZhuCompactLayout(100, 100).cardH, 56);
    EXPECT_EQ(ui::douDiZhuCompactLayout(100, 100).tableW, 320);
}

TEST(DouDiZhuScreenLayout, RowsAndButtonsOnBothSizes) {
    Fixture f;
    auto wide = f.started();
    EXPECT_EQ(wide->handCardX(0, 1), 394);
    // Twenty cards is the landlord's hand, 17 dealt plus the 3 bottom cards. At a pitch of 39 the
    // last card starts 19 * 39 = 741 pixels right of the first, so spacing has to be asked for
    // with the current card count.
    EXPECT_EQ(wide->handCardX(1, 20) - wide->handCardX(0, 20), 39);
    EXPECT_EQ(wide->buttonRect(4).y, 220 + 4 * 68);

    auto compact = f.started(800, 400);
    ASSERT_TRUE(compact->layout().compact);
    const SDL_Rect b0 = compact->buttonRect(0);
    const SDL_Rect b4 = compact->buttonRect(4);
    EXPECT_EQ(b0.w, 150);
    EXPECT_EQ(b0.y, 354);
    // The row ends exactly on the window's bottom edge, so the buttons are 400 - 354 = 46 pixels
    // high.
    EXPECT_EQ(b0.y + b0.h, 400);
    EXPECT_EQ(b4.x + b4.w, 800 - b0.x);  // centred row
    // The next full-size screen draws the wide layout again.
    EXPECT_FALSE(f.started()->layout().compact);
}

TEST(DouDiZhuScreenInit, RefusesMissingRendererAndSmallWindows) {
    Fixture f;
    struct Case { int w, h; bool renderer; const char* key; };
    // The first case has an accepted size, so only the null renderer can cause its refusal. Width
    // alone does not decide the others: 800 x 400 starts in other tests while the wider 1000 x 720
    // is refused.
    const Case cases[] = {
        {1280, 720, false, "ui.doudizhu.error.no_renderer"},
        {1000, 720, true, "ui.doudizhu.error.res_1280"},
        {600, 600, true, "ui.doudizhu.error.res_1280"},  // not landscape: the wide layout is needed
        {300, 200, true, "ui.doudizhu.error.res_320"},
    };
    for (const Case& c : cases) {
        // A new context for each case keeps the nulled renderer of the first one from reaching the
        // rest.
        ui::MiniGameContext ctx = f.context(c.w, c.h);
        if (!c.renderer) ctx.renderer = nullptr;
        ui::DouDiZhuScreen screen(ctx);
        std::string error;
        EXPECT_FALSE(screen.init(&error));
        EXPECT_EQ(error, ui::tr(c.key)) << c.w << "x" << c.h;
    }
}

// A card table that cannot be loaded refuses the run with its message
// instead of throwing through the runner.
TEST(DouDiZhuScreenInit, MissingCardTableFailsInitWithTheLoadError) {
    Fixture f;
    testutil::TempDir data("ov_ddz_data");
    // The data directory exists but holds nothing except app.json, so the failure comes from the
    // card table and not from a missing directory.
    testutil::writeFile(data.path() / "app.json", "{}");
    {
        testutil::ScopedEnv env("ORINVALE_DATA", data.str());
        // The reset has to follow the environment change and precede init(). A table already
        // loaded by an earlier test would otherwise be reused and init() would not fail.
        cards::resetCardTableForTests();
        ui::DouDiZhuScreen screen(f.context());
        std::string error;
        EXPECT_FALSE(screen.init(&error));
        // rfind with position 0 tests for a prefix, which leaves the rest of the message after the
        // colon free to vary.
        EXPECT_EQ(error.rfind("poker_cards.json 不存在：", 0), 0u) << error;
    }
    // Done after the scoped variable has ended, so the next screen loads its table from the usual
    // data again and later tests are not affected.
    cards::resetCardTableForTests();
    EXPECT_TRUE(f.started()->game().hands[0].size() == 17u);
}

TEST(DouDiZhuScreenAuto, WholeGameInOneUpdateAndOneLinePerScreen) {
    // Declared before the fixture and the screens, so the variable is set for the whole life of
    // both.
    testutil::ScopedEnv autoOn("OV_DDZ_AUTO", "1");
    Fixture f;
    std::string lines[2];
    for (std::string& line : lines) {
        auto s = f.started(1280, 720, 7);
        ::testing::internal::CaptureStdout();
        // The first update plays the game to its end. The second finds it over and must print
        // nothing more.
        s->update(f.now);
        s->update(f.now);
        s->onEvent(ev(input::Confirm));  // again: a second game in the same screen
        s->update(f.now);
        line = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(s->game().phase, doudizhu::Over);
        EXPECT_EQ(s->game().landlord, 0);
    }
    EXPECT_EQ(lines[0].rfind("[ddz-auto] winner=", 0), 0u) << lines[0];
    // Two games were played in this screen, yet one newline is expected: the result line is
    // printed once per screen, not once per game.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\n'), 1);
    EXPECT_EQ(lines[0], lines[1]);  // same seed, same game
}

TEST(DouDiZhuScreenPlay, LeaderCannotPassAndPassingOverAPlayIsAllowed) {
    Fixture f;
    auto s = f.started();
    s->acceptBid();
    ASSERT_EQ(s->game().phase, doudizhu::Playing);
    // Sounds from the start and the bid are dropped, so the check below sees only what the refused
    // pass adds.
    f.sounds.clear();
    s->onEvent(ev(input::Enter));  // the leader's pass: refused with the toast, no sound
    EXPECT_EQ(s->message(), ui::lookupText("ui.doudizhu.toast.lead_cannot_pass"));
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_EQ(s->game().turn, 0);
    // Confirm with nothing selected plays the card under the cursor.
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->game().hands[0].size(), 19u);
    EXPECT_EQ(s->game().turn, 1);
    // The computer seats answer; then the player may pass over another seat's play.
    Game& g = s->gameForTests();
    std::uint32_t t = f.now;
    // Runs until seat 0 has a play to answer or the game ends. When the trick comes back to seat 0
    // as leader it has to play something, since a leader cannot pass; the hint serves for that.
    while (g.phase == doudizhu::Playing && (g.turn != 0 || !doudizhu::mustAnswer(g, 0))) {
        if (g.turn == 0) {
            s->playCards(0, doudizhu::hintMove(g, 0));
        } else {
            s->update(t += 700);  // each computer seat after its delay
        }
    }
    // Guards against a seed whose game finishes before seat 0 ever has to answer, where the checks
    // below would mean nothing.
    ASSERT_EQ(g.phase, doudizhu::Playing);
    f.sounds.clear();
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"illegal", "ddzPass"}));
    // The flag stays set only while the trick is open. A second pass in a row ends the trick and
    // clears the flags, so with another seed this could fail although the pass was accepted.
    EXPECT_TRUE(g.passed[0]);
}

TEST(DouDiZhuScreenPlay, RefusedPlaysKeepTheSelection) {
    Fixture f;
    auto s = f.started();
    s->acceptBid();
    Game& g = s->gameForTests();
    // Seat 0 leads here, so the refusal can only be about the combination and not about failing to
    // beat a play. The 3 and 4 tapped below are ids 0 and 1.
    g.hands[0] = doudizhu::sortedHand({0, 1, 3, 4, 5, 6, 7});  // 3, 4, 6, 7, 8, 9, 10
    int id = -1;
    // Tap two cards that form no combination.
    ASSERT_TRUE(s->handCardHit(s->handCardX(0, 7) + 5, s->layout().handTop + 60, id));
    // The 7 is the hand size: card positions depend on it. Five pixels in from the left edge stays
    // on the strip that the next card does not cover.
    s->onEvent(ev(input::Tap, s->handCardX(0, 7) + 5, s->layout().handTop + 60));
    s->onEvent(ev(input::Tap, s->handCardX(1, 7) + 5, s->layout().handTop + 60));
    ASSERT_EQ(s->selection().size(), 2u);
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->message(), ui::lookupText("ui.doudizhu.error.illegal_combo"));
    EXPECT_EQ(s->selection().size(), 2u);
    EXPECT_EQ(g.hands[0].size(), 7u);
    // Back clears the selection; a second Back quits.
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->selection().empty());
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
}

TEST(DouDiZhuScreenInput, HitTestPrefersTheTopmostCard) {
    Fixture f;
    auto s = f.started();
    s->acceptBid();
    const int n = static_cast<int>(s->game().hands[0].size());
    const int x1 = s->handCardX(1, n);
    const int y = s->layout().handTop + 10;
    int id = -1;
    ASSERT_TRUE(s->handCardHit(x1 - 2, y, id));  // the strip of card 0 left of card 1
    // handCardHit() also moves the cursor to the card it finds, which is how these checks tell
    // which card was hit.
    EXPECT_EQ(s->cursor(), 0);
    ASSERT_TRUE(s->handCardHit(x1 + 2, y, id));  // where card 1 covers card 0
    EXPECT_EQ(s->cursor(), 1);
    // A raised card is hit at its lifted top edge; its neighbour is not.
    s->onEvent(ev(input::Tap, x1 + 2, y));
    ASSERT_EQ(s->selection().size(), 1u);
    // One pixel below the raised card's top edge and still above the top of the cards that are not
    // raised, so only the raised one can be hit at this height.
    const int lifted = s->layout().handTop - s->layout().lift + 1;
    ASSERT_TRUE(s->handCardHit(x1 + 2, lifted, id));
    EXPECT_EQ(s->cursor(), 1);
    // Card 5 starts four pitches right of card 1, 4 * 39 = 156 pixels.
    EXPECT_FALSE(s->handCardHit(s->handCardX(5, n) + 2, lifted, id));  // clear of the raised card
    // The hand area begins at x = 16, so x = 5 lies left of it.
    EXPECT_FALSE(s->handCardHit(5, y, id));
}

TEST(DouDiZhuScreenInput, ButtonTapsFollowThePhase) {
    // A slot's meaning changes with the phase: in bidding 0 takes the landlord role and 1
    // declines, while in play 3 opens the rules. Taking the rectangle from the screen keeps the
    // taps right if the layout moves.
    const auto tap = [](ui::DouDiZhuScreen& s, int slot) {
        const SDL_Rect b = s.buttonRect(slot);
        s.onEvent(ev(input::Tap, b.x + b.w / 2, b.y + b.h / 2));
    };
    Fixture f;
    auto declined = f.started();
    ASSERT_EQ(declined->game().phase, doudizhu::Bidding);
    ASSERT_EQ(declined->game().bidSeat, 0);
    tap(*declined, 1);
    EXPECT_EQ(declined->game().phase, doudizhu::Bidding);
    EXPECT_EQ(declined->game().bidSeat, 1);

    auto taken = f.started();
    tap(*taken, 0);
    EXPECT_EQ(taken->game().phase, doudizhu::Playing);
    EXPECT_EQ(taken->game().landlord, 0);
    tap(*taken, 3);  // the rules button, after play, pass and hint
    EXPECT_TRUE(taken->rulesOpen());
}

TEST(DouDiZhuScreenFlow, NobodyBiddingRedealsWithItsMessage) {
    Fixture f;
    auto s = f.started();
    s->declineBid();
    Game& g = s->gameForTests();
    // Ranks 3 to ace once each, then 4 to 8 again: 17 cards with no two, no joker and no four of a
    // kind. Both computer seats can hold the same ids because the redeal replaces every hand.
    const std::vector<int> weak = doudizhu::sortedHand({0, 14, 28, 42, 4, 18, 32, 46, 8, 22, 36, 50, 1, 15, 29, 43, 5});
    // If the bidding rule changes so that this hand is taken, the test stops here and not at a
    // confusing turn check later.
    ASSERT_FALSE(doudizhu::aiTakesLandlord(weak));
    g.hands[1] = weak;
    g.hands[2] = weak;
    // Each call answers for one seat. Seat 1 declines and the question goes to seat 2, whose
    // refusal then triggers the redeal.
    s->aiBid();
    EXPECT_EQ(g.bidSeat, 2);
    const auto before = g.hands[0];
    s->aiBid();
    EXPECT_EQ(g.phase, doudizhu::Bidding);
    EXPECT_EQ(g.bidSeat, 0);
    EXPECT_NE(g.hands[0], before);
    EXPECT_EQ(s->message(), ui::lookupText("ui.doudizhu.toast.redeal"));
}

TEST(DouDiZhuScreenFlow, RulesPageTakesInputUntilClosed) {
    Fixture f;
    auto s = f.started();
    s->acceptBid();
    s->onEvent(ev(input::Tab));
    ASSERT_TRUE(s->rulesOpen());
    s->onEvent(ev(input::Move, 0, 0, 1));
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->rulesOpen());
    // With the page closed, Confirm and an empty selection would have played the card under the
    // cursor and left 19.
    EXPECT_EQ(s->game().hands[0].size(), 20u);  // the Confirm did not play
}

TEST(DouDiZhuScreenDraw, EveryPhaseDrawsOnBothLayouts) {
    Fixture f;
    // Pixels are not compared; the test checks that drawing completes in each state on both
    // layouts.
    for (auto size : {std::pair{1280, 720}, std::pair{800, 400}}) {
        auto s = f.started(size.first, size.second);
        s->render(f.canvas.renderer, f.text, size.first, size.second);  // bidding
        s->acceptBid();
        s->onEvent(ev(input::PagePrev));
        s->render(f.canvas.renderer, f.text, size.first, size.second);  // playing, hint selected
        s->showRules();
        s->render(f.canvas.renderer, f.text, size.first, size.second);
        s->onEvent(ev(input::Back));  // closes the rules
        s->onEvent(ev(input::Back));  // drops the hint's selection
        // The hand is about to be replaced, and a selection left over could name cards that are no
        // longer in it.
        ASSERT_TRUE(s->selection().empty());
        Game& g = s->gameForTests();
        // With a single card left and nothing selected, humanPlay() plays that card, which empties
        // the landlord's hand and ends the game as a win for seat 0.
        g.hands[0] = {g.hands[0][0]};
        s->humanPlay();
        ASSERT_EQ(g.phase, doudizhu::Over);
        EXPECT_TRUE(s->won());
        s->render(f.canvas.renderer, f.text, size.first, size.second);
    }
}

TEST(DouDiZhuScreenFactory, MakesTheScreen) {
    Fixture f;
    auto s = ui::makeDouDiZhuScreen(f.context());
    ASSERT_NE(s, nullptr);
    std::string error;
    EXPECT_TRUE(s->init(&error)) << error;
    // A newly started screen is in bidding with seat 0 asked first, so its state text is the
    // bidding tip.
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.doudizhu.tip.bid"));
}

}  // namespace

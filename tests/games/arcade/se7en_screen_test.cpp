// The Se7en screen driven by update ticks: start, knock key, focus moves,
// the 1.5 s result pause and the debug line.
#include "games/arcade/se7en/se7en_screen.h"

#include <gtest/gtest.h>

#include "services/i18n.h"
#include "support/canvas_context.h"
#include "support/scoped_language.h"

namespace {

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

TEST(Se7enScreen, SmallWindowRefusesAndLevelFivePlaysIt) {
    ui::MiniGameContext small = testutil::onSharedCanvas({});
    small.width = 1099;
    ui::Se7enGame tooSmall(small);
    std::string error;
    EXPECT_FALSE(tooSmall.init(&error));
    // Compared through tr, so the test holds in whichever language is active.
    EXPECT_EQ(error, ui::tr("ui.se7en.error.window_too_small"));

    ui::MiniGameContext ctx = testutil::onSharedCanvas({});
    ctx.pos = 5;
    ctx.seed = 9;
    ui::Se7enGame game(ctx);
    // The error pointer may be null when the caller does not want the message.
    ASSERT_TRUE(game.init(nullptr));
    EXPECT_EQ(game.game().level, 5);
    // A level fixes its target, so the number buttons cannot change it.
    EXPECT_TRUE(game.game().locked);
    ui::MiniGameContext beyond = ctx;
    // A position past the last level is not an error: it gives free practice, shown as level 0.
    beyond.pos = 500;
    ui::Se7enGame free(beyond);
    ASSERT_TRUE(free.init(nullptr));
    EXPECT_EQ(free.game().level, 0);
}

TEST(Se7enScreen, FocusNumbersThenActionsAndEnterKnocksAfterStart) {
    ui::MiniGameContext ctx = testutil::onSharedCanvas({});
    ctx.seed = 2;
    ui::Se7enGame game(ctx);
    ASSERT_TRUE(game.init(nullptr));
    // Events carry no time of their own, so an update sets the tick before the first press.
    game.update(1000);
    game.moveFocus(1, 0);
    // Focus 0 to 7 are the numbers 2 to 9, so the index is the number minus 2: 8 sits at 6 and 5
    // at 3. Then come count at 8, knock at 9 and exit at 10.
    EXPECT_EQ(game.focus(), 6);  // the number 8
    // A move without a direction leaves the focus alone.
    game.moveFocus(0, 0);
    EXPECT_EQ(game.focus(), 6);
    game.onEvent(ev(input::Confirm));
    EXPECT_EQ(game.game().target, 8);
    // Tap the number 5 (index 3): x 332..413, y 150..201.
    game.onEvent(ev(input::Tap, 340, 160));
    EXPECT_EQ(game.game().target, 5);
    EXPECT_EQ(game.focus(), 3);
    game.onEvent(ev(input::Tap, 100, 520));  // the count button starts
    EXPECT_TRUE(game.game().started);
    EXPECT_EQ(game.focus(), 8);
    // Once the game has started, a tap on a number no longer changes the target.
    game.onEvent(ev(input::Tap, 340, 160));
    EXPECT_EQ(game.game().target, 5);
    game.moveFocus(1, 0);
    EXPECT_EQ(game.focus(), 9);
    game.moveFocus(0, -1);
    EXPECT_EQ(game.focus(), 10);

    // 300 ms after the start, so the press lock is lifted and the spacing between presses is met.
    game.update(1300);
    const int before = game.game().current;
    // Worked out before the key goes in, because the knock moves current on.
    const bool mustKnock = se7en::mustAvoid(game.game(), before + 1);
    game.onEvent(ev(input::Enter));  // knocks, though the exit button holds the focus
    EXPECT_EQ(game.game().current, before + 1);
    EXPECT_FALSE(game.done());
    // The knock advances the number whether it is right or wrong. A right one is counted as
    // avoided; a wrong one ends the game, yet done stays false while the result is shown.
    EXPECT_EQ(game.game().avoided, mustKnock ? 1 : 0);
    EXPECT_EQ(game.game().finished, !mustKnock);
}

TEST(Se7enScreen, TheHintNamesSpaceForTheFocusAndEnterForTheKnock) {
    // The expected texts below are English, so the language is fixed for this test.
    const testutil::ScopedLanguage en("en");
    ui::MiniGameContext ctx = testutil::onSharedCanvas({});
    ctx.seed = 2;
    ui::Se7enGame game(ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.update(1000);
    // Before the start both keys act on the focus: the count button starts.
    EXPECT_NE(game.footerHint().find("Space/Enter Start"), std::string::npos) << game.footerHint();
    game.onEvent(ev(input::Confirm));
    ASSERT_TRUE(game.game().started);
    // Starting leaves the focus on the count button, so Space counts while Enter knocks, and the
    // hint has to list the two keys apart.
    const std::string counting = game.footerHint();
    EXPECT_NE(counting.find("Space Count"), std::string::npos) << counting;
    EXPECT_NE(counting.find("Enter Knock"), std::string::npos) << counting;
    // The merged label would be wrong here, since the keys now do different things.
    EXPECT_EQ(counting.find("Space/Enter"), std::string::npos) << counting;
    // With the knock button focused both keys knock.
    game.moveFocus(1, 0);
    // Moving on to the knock button gives both keys the same action again, and the hint merges
    // them.
    ASSERT_EQ(game.focus(), 9);
    EXPECT_NE(game.footerHint().find("Space/Enter Knock"), std::string::npos) << game.footerHint();
}

TEST(Se7enScreen, ResultStaysThenEndsAndDebugLineNamesIt) {
    ui::languageOverride() = "en";
    ui::MiniGameContext ctx = testutil::onSharedCanvas({});
    ctx.seed = 5;
    ui::Se7enGame game(ctx);
    ASSERT_TRUE(game.init(nullptr));
    game.update(1000);
    game.onEvent(ev(input::Confirm));  // start
    std::uint32_t t = 1000;
    // The tick limit of 60000 ends the loop even if no press finishes the game, and the assertion
    // after it then reports that.
    while (!game.game().finished && t < 60000) {
        // The tick moves before the press, so when the loop ends t is the tick of the press that
        // finished the game. The 1500 ms below are counted from it.
        t += 250;
        game.update(t);
        // A wrong action on purpose: count a number that must be knocked, else knock.
        if (se7en::mustAvoid(game.game(), game.game().current + 1))
            game.onEvent(ev(input::Confirm));
        else
            game.onEvent(ev(input::Enter));
    }
    ASSERT_TRUE(game.game().finished);
    EXPECT_FALSE(game.won());
    // When the game finishes the focus jumps to the exit button.
    EXPECT_EQ(game.focus(), 10);
    // The fragment comes from the same text table, so the check survives a change of wording.
    EXPECT_NE(game.debugState().find(ui::tr("ui.se7en.fragment.fail_suffix")), std::string::npos);
    game.update(t + 1499);
    EXPECT_FALSE(game.done());
    game.update(t + 1500);
    EXPECT_TRUE(game.done());
    ui::languageOverride().clear();
}

}  // namespace

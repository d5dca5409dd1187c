// The Chinese-checkers screen: init and its switches, the mode menu, the
// player's move and its animation, the computer's paced answer (a refused
// computer move passes), taps, Back and the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "games/board/chinacheckers/chinacheckers_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/temp_env.h"

namespace chinacheckers::screen_test {

using ui::ChinaCheckersGame;

input::Event tapAt(int x, int y) { return input::Event{input::Tap, x, y, 0, 0}; }
input::Event key(int kind) { return input::Event{kind, 0, 0, 0, 0}; }

class ChinaCheckersScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ChinaCheckersGame> {
protected:
    // A started game of `mode` (menu skipped through the variant).
    std::unique_ptr<ChinaCheckersGame> game(const char* mode) {
        ui::MiniGameContext c = context();
        c.variant = mode;
        auto s = started(c);
        s->setClockForTests([this] { return now; });
        sounds.clear();
        return s;
    }
    void draw(ChinaCheckersGame& s) { s.render(canvas.renderer, text, 1280, 720); }
    // Frames until the running animation has ended.
    void finishAnimation(ChinaCheckersGame& s) {
        ASSERT_TRUE(s.animating());
        now += 1000;
        s.update(now);
        ASSERT_FALSE(s.animating());
    }
};

TEST_F(ChinaCheckersScreenTest, InitNeedsARendererAndATextCache) {
    ui::MiniGameContext c = context();
    c.textCache = nullptr;
    ChinaCheckersGame s(c);
    std::string error;
    EXPECT_FALSE(s.init(&error));
    EXPECT_EQ(error, ui::trString("ui.chinaCheckers.error.no_renderer"));
    auto menu = started();
    EXPECT_TRUE(menu->menuOpen());
    EXPECT_EQ(menu->debugState(), "mode=p2n10 turn=0 moves=0 winner=-1 over=0 sel=-1");
    EXPECT_EQ(menu->keyNavBuilds(), 1);
}

TEST_F(ChinaCheckersScreenTest, VariantOrCampaignSkipsTheMenu) {
    struct Case {
        const char* variant;
        bool campaign;
        bool menu;
        const char* mode;
    } cases[] = {
        {"p3n6", false, false, "p3n6"},
        {"", true, false, "p2n10"},
        {"nonsense", false, false, "p2n10"},
        {"", false, true, "p2n10"},
    };
    for (const Case& k : cases) {
        ui::MiniGameContext c = context();
        c.variant = k.variant;
        c.campaign = k.campaign;
        auto s = started(c);
        EXPECT_EQ(s->menuOpen(), k.menu) << k.variant;
        EXPECT_EQ(std::string(modeInfo(s->state().mode).name), k.mode) << k.variant;
    }
}

TEST_F(ChinaCheckersScreenTest, SwitchesModeOverAndAnimation) {
    {
        testutil::ScopedEnv mode("OV_CC_MODE", "p6n10");
        auto s = started();
        EXPECT_FALSE(s->menuOpen());
        EXPECT_EQ(s->state().players, 6);
    }
    struct Case {
        const char* value;
        int winner;
        bool won;
    } cases[] = {{"win", 0, true}, {"lose", 1, false}, {"other", -1, false}};
    for (const Case& k : cases) {
        testutil::ScopedEnv over("OV_CC_OVER", k.value);
        auto s = started();
        EXPECT_TRUE(s->resultShown()) << k.value;
        EXPECT_EQ(s->state().winner, k.winner) << k.value;
        EXPECT_EQ(s->won(), k.won) << k.value;
        draw(*s);
    }
    testutil::ScopedEnv anim("OV_CC_ANIM", "0");
    auto s = started();
    s->setClockForTests([this] { return now; });
    ASSERT_TRUE(s->animating());
    EXPECT_GE(s->state().moves, 1);  // seats play until a two-hop chain is there
    s->update(now + 100000);  // a frozen frame never ends
    EXPECT_TRUE(s->animating());
    draw(*s);
}

TEST_F(ChinaCheckersScreenTest, AnimationLengths) {
    EXPECT_EQ(ChinaCheckersGame::animationMs(5), 490u);
    EXPECT_EQ(ChinaCheckersGame::animationMs(4), 520u);
    EXPECT_EQ(ChinaCheckersGame::animationMs(1), 160u);
}

TEST_F(ChinaCheckersScreenTest, PlayerMoveAnimatesThenTheComputerAnswers) {
    auto s = game("p2n6");
    const Move m = legalMovesForSeat(s->state(), 0).front();
    s->activateCell(m.from);
    EXPECT_EQ(s->selected(), m.from);
    EXPECT_FALSE(s->destinations().empty());
    s->activateCell(m.to);
    ASSERT_TRUE(s->animating());
    EXPECT_EQ(s->selected(), -1);
    EXPECT_EQ(s->state().turn, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"select", "move"}));
    // The screen takes no input while the piece travels: not the rules
    // page, nor leaving.
    const int cursor = s->cursor();
    s->onEvent(input::Event{input::Move, 0, 0, 1, 0});
    s->onEvent(key(input::Confirm));
    s->onEvent(tapAt(s->cellX(m.from), s->cellY(m.from)));
    EXPECT_EQ(s->cursor(), cursor);
    EXPECT_EQ(s->selected(), -1);
    EXPECT_FALSE(s->keyTable()->handles(key(input::Confirm)));
    EXPECT_TRUE(s->keyTable()->handles(key(input::Help)));  // taken, so the runner opens no rules page
    for (const std::int32_t kind : {input::Help, input::Back, input::Start}) s->onEvent(key(kind));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());
    finishAnimation(*s);
    ASSERT_TRUE(s->computerPending());
    EXPECT_EQ(s->computerDue(), now + 320);
    s->update(now + 319);
    EXPECT_EQ(s->state().turn, 1);
    now += 320;
    s->update(now);
    EXPECT_FALSE(s->computerPending());
    EXPECT_EQ(s->state().turn, 0);
    EXPECT_EQ(s->state().moves, 2);
    finishAnimation(*s);
    EXPECT_FALSE(s->computerPending());
}

TEST_F(ChinaCheckersScreenTest, RefusedComputerMovePasses) {
    auto s = game("p3n6");
    int asked = 0;
    s->setChooserForTests([&asked](State&, int) {
        ++asked;
        return Move{0, 0, 0};  // never legal
    });
    const Move m = legalMovesForSeat(s->state(), 0).front();
    s->activateCell(m.from);
    s->activateCell(m.to);
    finishAnimation(*s);
    // Seat 1's refused move passes to seat 2, whose refused move passes to the player.
    for (int seat = 1; seat <= 2; ++seat) {
        ASSERT_TRUE(s->computerPending());
        now += 320;
        s->update(now);
        EXPECT_FALSE(s->animating());
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s->state().turn, 0);
    EXPECT_FALSE(s->computerPending());
    EXPECT_EQ(s->state().moves, 1);
}

TEST_F(ChinaCheckersScreenTest, TapsSelectAndBackClearsThenLeaves) {
    auto s = game("p2n10");
    draw(*s);
    s->onTap(25, 20);  // far from every cell
    EXPECT_EQ(s->selected(), -1);
    const Move m = legalMovesForSeat(s->state(), 0).front();
    s->onEvent(tapAt(s->cellX(m.from) + 3, s->cellY(m.from) - 2));
    EXPECT_EQ(s->selected(), m.from);
    EXPECT_EQ(s->cursor(), m.from);
    // The selected piece again deselects with a sound.
    sounds.clear();
    s->onEvent(tapAt(s->cellX(m.from), s->cellY(m.from)));
    EXPECT_EQ(s->selected(), -1);
    EXPECT_EQ(sounds, std::vector<std::string>{"select"});
    s->onEvent(key(input::Confirm));
    EXPECT_EQ(s->selected(), m.from);
    s->onEvent(key(input::Back));
    EXPECT_EQ(s->selected(), -1);
    EXPECT_FALSE(s->done());
    s->onEvent(key(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

// The menu has no keyboard focus: the arrows neither move its mode nor are
// named, and Space starts the mode it opened on.
TEST_F(ChinaCheckersScreenTest, MenuArrowsDoNothingAndSpaceStartsItsMode) {
    auto s = started();
    ASSERT_TRUE(s->menuOpen());
    const int mode = s->modeCursor();
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        s->onEvent(input::Event{input::Move, 0, 0, dx, dy});
        EXPECT_EQ(s->modeCursor(), mode) << dx << "," << dy;
    }
    EXPECT_FALSE(s->keyTable()->handles(input::Event{input::Move, 0, 0, 0, 1}));
    s->onEvent(key(input::Confirm));
    EXPECT_FALSE(s->menuOpen());
    EXPECT_EQ(s->state().mode, mode);
}

TEST_F(ChinaCheckersScreenTest, MenuStartsModesAndBuildsNavigationOncePerMode) {
    auto s = started();
    draw(*s);
    ASSERT_TRUE(s->menuOpen());
    // The fourth mode button (p3n10) at 720 high: row 1, column 1.
    s->onEvent(tapAt(118 + 324 + 10, 142 + 82 + 10));
    EXPECT_FALSE(s->menuOpen());
    EXPECT_EQ(s->state().players, 3);
    EXPECT_EQ(s->state().pieces, 10);
    EXPECT_EQ(s->keyNavBuilds(), 2);
    // From the home tip (the top point) up leads nowhere and down towards
    // the centre.
    const int tip = s->cursor();
    EXPECT_EQ(s->keyNav(tip, 0), -1);
    const int down = s->keyNav(tip, 2);
    ASSERT_GE(down, 0);
    EXPECT_GT(cellAt(10, down).row, cellAt(10, tip).row);
    draw(*s);
    s->onEvent(key(input::Enter));  // Enter on the board does nothing
    EXPECT_EQ(s->keyNavBuilds(), 2);
    // Restart deals game 1 from a seed derived from the context's.
    const State first = s->state();
    s->startMode(s->modeCursor());
    EXPECT_EQ(s->keyNavBuilds(), 3);
    EXPECT_NE(s->state().rng, first.rng);
}

}  // namespace chinacheckers::screen_test

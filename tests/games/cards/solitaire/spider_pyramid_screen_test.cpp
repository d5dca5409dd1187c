/*
 * Drives the Spider and Pyramid solitaire screens through input events and direct calls, then
 * reads back game state, sounds, messages and layout. A test takes a screen from a fixture, often
 * swaps in a hand-built position with setGameForTests, and taps at points taken from cardRect.
 * Time is the fixture's now: tests advance it, or pass a later moment to update, so that the
 * message timeout and the redeal after a win are hit to the millisecond. The fixture's sound list
 * keeps growing, so it is cleared before the steps whose sounds are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "games/cards/solitaire/freecell_screen.h"
#include "games/cards/solitaire/pyramid_screen.h"
#include "games/cards/solitaire/spider_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/single_deck.h"

namespace {

using input::EventKind;
using testutil::ev;

spider::Card up(int id) { return {id, true}; }

// Seven runs removed; column 0 holds the last run from king to two, column 5
// its ace.
spider::State spiderOneMoveFromWin() {
    // Card ids run in blocks of thirteen, ace at 0 and king at 12 within a block, so id 24 is the
    // queen of block 1. The finished runs take blocks 0 to 6, ids 0 to 90, which leaves block 7
    // for the table.
    spider::State s;
    for (int b = 0; b < 7; ++b) {
        std::vector<int> run;
        for (int r = 12; r >= 0; --r) run.push_back(b * 13 + r);
        s.completed.push_back(run);
    }
    for (int r = 12; r >= 1; --r) s.columns[0].push_back(up(91 + r));
    s.columns[5] = {up(91)};
    return s;
}

TEST(SpiderScreen, WinShowsThePanelAndTheWinOutlivesTheRedeal) {
    testutil::ClockedScreenFixture<ui::SpiderScreen> f;
    auto s = f.clocked();
    s->setGameForTests(spiderOneMoveFromWin());
    const SDL_Rect ace = s->cardRect(5, 0);
    s->onEvent(ev(EventKind::Tap, ace.x + 10, ace.y + 10));
    ASSERT_TRUE(s->game().selection.valid);
    // The pick made a sound of its own; clearing here leaves just the winning tap's sounds.
    f.sounds.clear();
    const SDL_Rect two = s->cardRect(0, 11);
    s->onEvent(ev(EventKind::Tap, two.x + 10, two.y + 10));
    ASSERT_EQ(s->phase(), 1);
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"cardClick", "winSoft", "winSoft"}));
    EXPECT_TRUE(s->won());
    EXPECT_TRUE(s->continuous());
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.pyramid.status.cleared"));
    const int deals = s->dealCount();
    // The pause is measured from the win, which happened at f.now because the clock has not moved
    // since. At 2399 ms the finished game still stands; at 2400 the redeal comes, so the limit
    // itself counts as elapsed.
    s->update(f.now + 2399);
    EXPECT_EQ(s->dealCount(), deals);
    s->update(f.now + 2400);
    EXPECT_EQ(s->dealCount(), deals + 1);
    EXPECT_EQ(s->phase(), 0);
    EXPECT_FALSE(s->continuous());
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.doudizhu.status.playing"));
    // Playing on and leaving later still reports the win.
    s->onEvent(ev(EventKind::Back));
    EXPECT_TRUE(s->done());
    EXPECT_TRUE(s->won());
}

TEST(SpiderScreen, DifficultyCyclesHardEasyMediumEachWithTheNextSeed) {
    testutil::CardScreenFixture<ui::SpiderScreen> f(2147483000, true);
    auto s = f.started();
    EXPECT_EQ(s->difficulty(), 4);
    EXPECT_EQ(s->difficultyLabel(), ui::lookupText("ui.spider.label.difficulty_hard"));
    struct Step {
        int suits;
        const char* label;
    } steps[] = {{1, "ui.spider.label.difficulty_easy"},
                 {2, "ui.spider.label.difficulty_medium"},
                 {4, "ui.spider.label.difficulty_hard"}};
    int k = 1;
    for (const Step& st : steps) {
        s->onEvent(ev(EventKind::Tap, 100, 40));
        EXPECT_EQ(s->difficulty(), st.suits);
        EXPECT_EQ(s->difficultyLabel(), ui::lookupText(st.label));
        EXPECT_EQ(s->game().suits, st.suits);
        // The post-increment matters: on the first pass the seed is taken with k = 1, and the
        // dealCount check below then expects 2. The screen must produce the same seeds as
        // FreeCellScreen::dealSeed, so changing the rule on one side alone breaks this.
        const spider::State want = spider::newGame(ui::FreeCellScreen::dealSeed(2147483000u, k++), st.suits);
        EXPECT_EQ(s->game().columns, want.columns) << st.suits;
        EXPECT_EQ(s->dealCount(), k);
    }
    // The focus reaches the button too: fifteen steps back from the first column.
    s->onEvent(ev(EventKind::Move, 0, 0, -1));
    // One step back from focus 0 wraps to the last place. Places 0 to 9 are the columns, 10 begins
    // the stock places and 15 is the difficulty button.
    EXPECT_EQ(s->focus(), 15);
    s->onEvent(ev(EventKind::Confirm));
    EXPECT_EQ(s->difficulty(), 1);
    EXPECT_EQ(s->focus(), 0);
}

TEST(SpiderScreen, TallColumnIsSqueezed) {
    testutil::ClockedScreenFixture<ui::SpiderScreen> f;
    auto s = f.clocked();
    spider::State st;
    for (int i = 0; i < 8; ++i) st.columns[2].push_back({i, false});
    for (int i = 0; i < 12; ++i) st.columns[2].push_back(up(20 + i));
    st.columns[3] = {{40, false}, up(41)};
    s->setGameForTests(st);
    const double scale = 394.0 / 587.0;
    for (int j : {0, 1, 8, 12, 19}) {
        // A card lies 12 below a face-down card and 30 below a face-up one, before scaling. For j
        // = 12 that is 8 * 12 + 4 * 30 = 216, scaled to 144.98, so y is 276 + 145 = 421. Rounding
        // each step by itself would give 8 * 8 + 4 * 20 = 144, one pixel off.
        const int steps = std::min(j, 8) * 12 + std::max(j - 8, 0) * 30;
        EXPECT_EQ(s->cardRect(2, j).y, 276 + static_cast<int>(std::lround(scale * steps))) << j;
        EXPECT_EQ(s->cardRect(2, j).x, 262);
    }
    EXPECT_EQ(s->cardRect(3, 1).y, 288);  // short columns keep their natural steps
}

TEST(SpiderScreen, StockTapsRefusedWithTheirMessages) {
    testutil::ClockedScreenFixture<ui::SpiderScreen> f;
    auto s = f.clocked();
    // Starting from the dealt game keeps the five stock deals, so the empty column 7 is what
    // causes the first refusal.
    spider::State st = s->game();
    st.columns[7].clear();
    s->setGameForTests(st);
    f.sounds.clear();
    s->onEvent(ev(EventKind::Tap, 60, 150));
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.spider.error.must_place_first"));
    EXPECT_EQ(s->game().stock.size(), 5u);
    // Column 7 is filled again so that the empty stock is the one reason left to refuse.
    st.stock.clear();
    st.columns[7] = {up(3)};
    s->setGameForTests(st);
    s->dealFromStock();
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.spider.status.deck_empty"));
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"click", "click"}));
    EXPECT_EQ(s->game().moves, 0);
    f.now += 1400;
    EXPECT_EQ(s->shownMessage(), "");
    // A deal through the focus on a stock place.
    s->setGameForTests(spider::newGame(9, 4));
    for (int i = 0; i < 10; ++i) s->onEvent(ev(EventKind::Move, 0, 0, 1));
    s->onEvent(ev(EventKind::Confirm));
    EXPECT_EQ(s->game().stock.size(), 4u);
    EXPECT_EQ(s->game().moves, 1);
}

TEST(SpiderScreen, PicksMovesAndRefusals) {
    testutil::ClockedScreenFixture<ui::SpiderScreen> f;
    auto s = f.clocked();
    spider::State st;
    st.columns[0] = {up(12), up(11), up(23)};  // king, queen, then a jack of another suit
    st.columns[1] = {up(24)};                  // a queen
    for (int c = 2; c < 9; ++c) st.columns[static_cast<std::size_t>(c)] = {up(c)};
    s->setGameForTests(st);
    // The rectangle is looked up at each tap because moves change the layout. An offset of 5 stays
    // inside the strip a covered face-up card shows above the next one.
    auto tap = [&](int c, int j) {
        const SDL_Rect rc = s->cardRect(c, j);
        s->onEvent(ev(EventKind::Tap, rc.x + 5, rc.y + 5));
    };
    tap(0, 2);
    ASSERT_TRUE(s->game().selection.valid);
    f.sounds.clear();
    tap(0, 1);  // a mixed-suit run: refused, the earlier pick stays
    EXPECT_EQ(f.sounds, std::vector<std::string>{"click"});
    EXPECT_EQ(s->game().selection.start, 2);
    tap(0, 2);  // the same card again drops the pick
    EXPECT_FALSE(s->game().selection.valid);
    tap(0, 2);
    tap(1, 0);  // onto the queen
    EXPECT_EQ(s->game().columns[1].size(), 2u);
    EXPECT_EQ(s->game().moves, 1);
    // A refused drop on an empty column's slot drops the pick silently.
    tap(2, 0);
    f.sounds.clear();
    // Column 9 has no card to ask cardRect for, so the point is worked out: columns are 128 apart
    // from x = 6, which gives x = 1208.
    s->onEvent(ev(EventKind::Tap, 6 + 128 * 9 + 50, 300));
    EXPECT_EQ(s->game().columns[9].size(), 1u);  // any card may go into an empty column
    // With the jack gone, the queen is the last card of column 0 and can be picked. Tapping the
    // slot of that column, which still holds cards, clears the pick without a sound, so the list
    // ends with this pick.
    s->tapCard(0, 1);
    s->tapSlot(0);
    EXPECT_FALSE(s->game().selection.valid);
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"cardClick", "cardClick"}));
}

TEST(PyramidScreen, ChooserOpensFirstAndPicksTheMode) {
    testutil::ClockedScreenFixture<ui::PyramidScreen> f;
    auto s = f.clocked();
    ASSERT_TRUE(s->chooserOpen());
    EXPECT_TRUE(s->continuous());
    const std::vector<int> classicStock = s->game().stock;
    // Move steps with dy before dx and wraps.
    s->onEvent(ev(EventKind::Move, 0, 0, 1, -1));
    // The event carries dx 1 and dy -1. Following dy takes the cursor from 0 back to 6, the last
    // of seven rows; dx would have given 1.
    EXPECT_EQ(s->chooserCursor(), 6);
    s->onEvent(ev(EventKind::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->chooserCursor(), 0);
    s->onEvent(ev(EventKind::Back));
    EXPECT_FALSE(s->chooserOpen());
    EXPECT_EQ(s->game().stock, classicStock);
    EXPECT_EQ(s->dealCount(), 1);
    // The mode button opens it again; a tap on row 3 deals three peaks.
    s->onEvent(ev(EventKind::Tap, 60, 40));
    ASSERT_TRUE(s->chooserOpen());
    // Chooser rows are 68 high from y = 150, so this point lies 10 pixels into row 3.
    s->onEvent(ev(EventKind::Tap, 600, 150 + 68 * 3 + 10));
    EXPECT_FALSE(s->chooserOpen());
    EXPECT_EQ(s->mode(), 3);
    EXPECT_EQ(s->game().rows, 4);
    // Three peaks of 1 + 2 + 3 + 4 cards use 30 of 52, which leaves 22.
    EXPECT_EQ(s->game().stock.size(), 22u);
    EXPECT_EQ(s->game().stock, pyramid::newGame(ui::FreeCellScreen::dealSeed(5, 1), 3).stock);
}

TEST(PyramidScreen, LayoutOfTheModes) {
    testutil::ClockedScreenFixture<ui::PyramidScreen> f;
    auto s = f.clocked();
    // In these modes the bottom row is at y 512, and each row above is 60 higher and starts 50
    // further right. The classic top card is thus at 290 + 6 * 50 = 590 and 512 - 6 * 60 = 152.
    // With three peaks, col counts across the peaks: row 1, col 2 is the first card of the second
    // peak, and 412 is four cards of 100 plus the gap.
    struct Case {
        int mode;
        int row, col, x, y;
    } cases[] = {
        {0, 0, 0, 590, 152},  // classic: x0 290, the top card centred
        {0, 6, 0, 290, 512},  // the bottom row at 512
        {5, 5, 0, 340, 512},  // six rows: x0 340
        {5, 0, 0, 590, 212},
        {3, 3, 0, 28, 512},   // three peaks: x0 28, the top row at 332
        {3, 0, 0, 178, 332},
        {3, 0, 1, 178 + 412, 332},  // the next peak a gap of 12 further
        {3, 1, 2, 28 + 412 + 100, 392},
    };
    for (const Case& c : cases) {
        s->setGameForTests(pyramid::newGame(3, c.mode));
        const SDL_Rect rc = s->cardRect(c.row, c.col);
        EXPECT_EQ(rc.x, c.x) << c.mode << " " << c.row << "," << c.col;
        EXPECT_EQ(rc.y, c.y) << c.mode << " " << c.row << "," << c.col;
    }
}

TEST(PyramidScreen, CursorCoversThePyramidStockAndWaste) {
    testutil::ClockedScreenFixture<ui::PyramidScreen> f;
    auto s = f.clocked();
    s->onEvent(ev(EventKind::Back));  // the chooser
    s->onEvent(ev(EventKind::Move, 0, 0, -1));
    EXPECT_EQ(s->cursor(), 29);  // 28 cards, the stock, the waste
    s->onEvent(ev(EventKind::Move, 0, 0, 1));
    EXPECT_EQ(s->cursor(), 0);
    for (int i = 0; i < 28; ++i) s->onEvent(ev(EventKind::Move, 0, 0, 1));
    s->onEvent(ev(EventKind::Confirm));  // the stock
    EXPECT_EQ(s->game().waste.size(), 1u);
    f.sounds.clear();
    // A single event with dx -28 moves the cursor the whole way and sounds one cardClick, the
    // first entry in the list checked below.
    s->onEvent(ev(EventKind::Move, 0, 0, -28));  // back to the top card: covered
    // Confirm is not named on a covered card, but refuses it as a tap does,
    // saying why.
    EXPECT_EQ(s->keyTable()->rowFor(ev(EventKind::Confirm)), nullptr);
    s->onEvent(ev(EventKind::Confirm));
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.pyramid.error.card_covered"));
    const SDL_Rect top = s->cardRect(0, 0);
    s->onEvent(ev(EventKind::Tap, top.x + 50, top.y + 10));
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.pyramid.error.card_covered"));
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"cardClick", "click", "click"}));
    s->newDeal();
    EXPECT_EQ(s->cursor(), 0);
}

TEST(PyramidScreen, ClearShowsThePanelAndTheWinOutlivesTheRedeal) {
    for (const int mode : {0, 4}) {
        testutil::ClockedScreenFixture<ui::PyramidScreen> f;
        auto s = f.clocked();
        s->onEvent(ev(EventKind::Tap, 600, 150 + 68 * mode + 10));
        pyramid::State st = s->game();
        // -1 marks a removed card. With the rest gone, the cards placed in the bottom row lie
        // uncovered.
        for (auto& row : st.pyramid) std::fill(row.begin(), row.end(), -1);
        st.pyramid[6][0] = testutil::cardOf(0, 13);
        st.pyramid[6][3] = testutil::cardOf(1, 4);
        st.pyramid[6][4] = testutil::cardOf(2, 9);
        st.stock = {testutil::cardOf(3, 13)};
        s->setGameForTests(st);
        const SDL_Rect king = s->cardRect(6, 0);
        s->onEvent(ev(EventKind::Tap, king.x + 10, king.y + 10));
        // cardsLeft counts the pyramid alone: the king still in the stock is not one of these two.
        EXPECT_EQ(pyramid::cardsLeft(s->game()), 2);
        s->tapPyramidCard(6, 3);
        s->tapPyramidCard(6, 4);
        EXPECT_EQ(pyramid::cardsLeft(s->game()), 0);
        if (mode == 4) {
            // The stock's king is left: no clear yet.
            EXPECT_EQ(s->phase(), 0) << mode;
            EXPECT_FALSE(s->won());
            // The first tap turns the stock's king onto the waste, the second takes it from there,
            // which completes the clear.
            s->onEvent(ev(EventKind::Tap, 80, 180));
            s->onEvent(ev(EventKind::Tap, 200, 180));
        }
        ASSERT_EQ(s->phase(), 1) << mode;
        EXPECT_TRUE(s->won());
        const int deals = s->dealCount();
        s->update(f.now + 2399);
        EXPECT_EQ(s->dealCount(), deals);
        s->update(f.now + 2400);
        EXPECT_EQ(s->dealCount(), deals + 1);
        EXPECT_EQ(s->mode(), mode);
        EXPECT_EQ(s->phase(), 0);
        s->onEvent(ev(EventKind::Back));
        EXPECT_TRUE(s->done());
        EXPECT_TRUE(s->won()) << mode;
    }
}

TEST(PyramidScreen, RedrawAllowanceAndEmptyPiles) {
    testutil::ClockedScreenFixture<ui::PyramidScreen> f;
    auto s = f.clocked();
    s->onEvent(ev(EventKind::Tap, 600, 150 + 68 * 6 + 10));  // two redraws
    ASSERT_EQ(s->mode(), 6);
    EXPECT_NE(s->statusText().find(ui::trFormat("ui.pyramid.tpl.redraw_left_times_unit", std::string("2"))),
              std::string::npos);
    auto drain = [&] {
        while (!s->game().stock.empty()) s->tapStock();
    };
    for (int pass = 0; pass < 2; ++pass) {
        drain();
        s->tapStock();  // turns the waste back
    }
    drain();
    // redraws counts the turns already used, not those left. The stock is empty and the waste full
    // again here, so the next tap asks for a third turn.
    ASSERT_EQ(s->game().redraws, 2);
    s->tapStock();
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.pyramid.error.redraw_used"));
    pyramid::State st = s->game();
    // The redraws stay used up, yet the message changes once the waste is empty too: two empty
    // piles are reported ahead of the spent allowance.
    st.waste.clear();
    s->setGameForTests(st);
    s->tapStock();
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.pyramid.status.both_empty"));
}

// With no test clock the tables pace by the context's: a message lasts
// 1400 ms of it and the automatic redeal comes 2400 ms after the win.
TEST(SolitaireScreens, SpiderAndPyramidPaceByTheContextClock) {
    testutil::CardScreenFixture<ui::SpiderScreen> f(5, true);
    auto s = f.started();
    // The columns of this state are empty as well, yet the message is about the stock: an empty
    // stock is reported ahead of an empty column.
    s->setGameForTests(spider::State{});  // an empty stock
    s->dealFromStock();
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.spider.status.deck_empty"));
    f.now += 1399;
    EXPECT_EQ(s->shownMessage(), ui::tr("ui.spider.status.deck_empty"));
    f.now += 1;
    EXPECT_EQ(s->shownMessage(), "");
    s->setGameForTests(spiderOneMoveFromWin());
    s->tapCard(5, 0);
    s->tapCard(0, 11);
    ASSERT_EQ(s->phase(), 1);
    const int deals = s->dealCount();
    s->update(f.now + 2399);
    EXPECT_EQ(s->dealCount(), deals);
    s->update(f.now + 2400);
    EXPECT_EQ(s->dealCount(), deals + 1);

    testutil::CardScreenFixture<ui::PyramidScreen> p(5, true);
    auto py = p.started();
    py->onEvent(ev(EventKind::Back));  // the chooser
    const SDL_Rect top = py->cardRect(0, 0);
    py->onEvent(ev(EventKind::Tap, top.x + 50, top.y + 10));
    EXPECT_EQ(py->shownMessage(), ui::tr("ui.pyramid.error.card_covered"));
    p.now += 1400;
    EXPECT_EQ(py->shownMessage(), "");
}

TEST(SolitaireScreens, SpiderAndPyramidWindowSizes) {
    testutil::CardScreenFixture<ui::SpiderScreen> f(3, true);
    testutil::CardScreenFixture<ui::PyramidScreen> p(3, true);
    // Each refused size is one pixel short on one side and large enough on the other, so width and
    // height are tested apart. The accepted size is exactly the minimum of both.
    struct Case {
        int w, h;
        bool ok;
    } cases[] = {{1239, 720, false}, {1280, 713, false}, {1240, 714, true}};
    for (const Case& c : cases) {
        std::string e1, e2;
        ui::SpiderScreen sp(f.context(c.w, c.h));
        ui::PyramidScreen py(p.context(c.w, c.h));
        EXPECT_EQ(sp.init(&e1), c.ok) << c.w << "x" << c.h;
        EXPECT_EQ(py.init(&e2), c.ok) << c.w << "x" << c.h;
        if (!c.ok) {
            EXPECT_EQ(e1, ui::tr("ui.spider.error.res_1280"));
            EXPECT_EQ(e2, ui::tr("ui.pyramid.error.res_1280"));
        }
    }
}

}  // namespace

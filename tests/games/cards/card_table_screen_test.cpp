// The shared card-table screen helpers: the result panel's input, the hand
// row's hit test and cursor keys, the trick display and the compact frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "support/input_events.h"

namespace card_table_screen_test {

using cards::ResultChoice;
using testutil::ev;

TEST(CardTableScreenHelpers, ResultPanelInput) {
    // Buttons: again at x 410..619, quit at 660..869, y 446..499 (cx 640, top 446).
    struct Case {
        input::Event e;
        int focus;
        ResultChoice want;
        int focusAfter;
    };
    const Case cases[] = {
        {ev(input::Tap, 410, 446), 1, ResultChoice::Again, 1},
        {ev(input::Tap, 619, 499), 1, ResultChoice::Again, 1},
        {ev(input::Tap, 620, 470), 0, ResultChoice::None, 0},   // the gap between the buttons
        {ev(input::Tap, 409, 470), 0, ResultChoice::None, 0},
        {ev(input::Tap, 500, 445), 0, ResultChoice::None, 0},   // above
        {ev(input::Tap, 500, 500), 0, ResultChoice::None, 0},   // below
        {ev(input::Tap, 660, 446), 0, ResultChoice::Quit, 0},
        {ev(input::Tap, 869, 499), 0, ResultChoice::Quit, 0},
        {ev(input::Tap, 870, 470), 0, ResultChoice::None, 0},
        {ev(input::Move, 0, 0, 1), 0, ResultChoice::None, 1},
        {ev(input::Move, 0, 0, -1), 1, ResultChoice::None, 0},
        {ev(input::Move, 0, 0, 0, 1), 1, ResultChoice::None, 1},
        {ev(input::Confirm), 0, ResultChoice::Again, 0},
        {ev(input::Confirm), 1, ResultChoice::Quit, 1},
        {ev(input::Enter), 1, ResultChoice::Quit, 1},
        {ev(input::Back), 0, ResultChoice::Quit, 0},
        {ev(input::Start), 0, ResultChoice::Quit, 0},
        {ev(input::Help), 0, ResultChoice::None, 0},
    };
    for (const Case& c : cases) {
        int focus = c.focus;
        EXPECT_EQ(cards::resultPanelInput(c.e, 640, 446, focus), c.want) << c.e.kind << " " << c.e.x << "," << c.e.y;
        EXPECT_EQ(focus, c.focusAfter) << c.e.kind;
    }
}

TEST(CardTableScreenHelpers, HandHitTakesTheTopmostColumnAndMovesTheCursor) {
    // Cards 60 wide every 20: card i spans x 100 + 20i .. 159 + 20i.
    const cards::HandRow row{[](int index, int) { return 100 + 20 * index; }, 500, 60, 80, 15};
    const std::vector<int> hand = {7, 8, 9};
    int cursor = -1;
    EXPECT_EQ(cards::handCardUnder(row, hand, 145, 520, cursor), 9);  // under all three: the last drawn wins
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(cards::handCardUnder(row, hand, 105, 485, cursor), 7);  // in the lift band
    EXPECT_EQ(cursor, 0);
    cursor = 1;
    EXPECT_EQ(cards::handCardUnder(row, hand, 145, 484, cursor), -1);  // above the lift band
    EXPECT_EQ(cards::handCardUnder(row, hand, 145, 580, cursor), -1);  // below the cards
    EXPECT_EQ(cards::handCardUnder(row, hand, 200, 520, cursor), -1);  // right of the last card
    EXPECT_EQ(cursor, 1);
}

// The hand cursor's steps at the ends, by the game's choice: a clamping hand
// stops there, a wrapping one goes round by (n + (c + dx) rem n) rem n, even
// from past the end of a hand that shrank.
TEST(CardTableScreenHelpers, CursorStopsOrWrapsAtTheHandsEnds) {
    using cards::CursorEnds;
    struct Case {
        CursorEnds ends;
        int from, dx, count, to;
    };
    const Case cases[] = {
        {CursorEnds::Clamp, 0, -1, 4, 0}, {CursorEnds::Clamp, 3, 1, 4, 3},  {CursorEnds::Clamp, 1, 1, 4, 2},
        {CursorEnds::Clamp, 9, -1, 4, 3}, {CursorEnds::Clamp, 2, 1, 0, 2},  {CursorEnds::Wrap, 0, -1, 4, 3},
        {CursorEnds::Wrap, 3, 1, 4, 0},   {CursorEnds::Wrap, 1, 1, 4, 2},   {CursorEnds::Wrap, 4, 1, 4, 1},
        {CursorEnds::Wrap, 4, -1, 4, 3},  {CursorEnds::Wrap, 2, 1, 0, 2},
    };
    for (const Case& c : cases) {
        int cursor = c.from;
        cards::moveHandCursor(ev(input::Move, 0, 0, c.dx), c.count, cursor, c.ends, {});
        EXPECT_EQ(cursor, c.to) << (c.ends == CursorEnds::Clamp ? "clamp" : "wrap") << " from " << c.from
                                << " by " << c.dx << " over " << c.count;
    }
}

TEST(CardTableScreenHelpers, CursorUpDownTogglesTheCardUnderIt) {
    std::vector<int> toggled;
    const auto toggle = [&](int index) { toggled.push_back(index); };
    int cursor = 1;
    cards::moveHandCursor(ev(input::Move, 0, 0, 0, -1), 4, cursor, cards::CursorEnds::Clamp, toggle);
    cursor = 9;  // off a hand that shrank: nothing to toggle
    cards::moveHandCursor(ev(input::Move, 0, 0, 0, 1), 4, cursor, cards::CursorEnds::Clamp, toggle);
    EXPECT_EQ(toggled, std::vector<int>{1});
    EXPECT_EQ(cursor, 9);
}

TEST(CardTableScreenHelpers, TrickDisplayKeepsPlaysAndPasses) {
    ui::TrickDisplay<3> trick;
    trick.play(1, {4, 5});
    trick.pass(2);
    EXPECT_EQ(trick.shown[1], (std::vector<int>{4, 5}));
    EXPECT_TRUE(trick.passed[2]);
    trick.play(2, {9});  // a seat that passed plays again
    EXPECT_FALSE(trick.passed[2]);
    trick.pass(1);
    EXPECT_TRUE(trick.shown[1].empty());
    trick.clear();
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(trick.shown[s].empty());
        EXPECT_FALSE(trick.passed[s]);
    }
}

TEST(CardTableScreenHelpers, CompactFrameKeepsHandAndButtonsOnTheCanvas) {
    // From the lowest window whose 56-unit cards still fit up to the tallest
    // compact one; the button row ends on the canvas's bottom edge.
    const SDL_Point windows[] = {{320, 258}, {480, 320}, {800, 400}, {1000, 499}};
    for (const SDL_Point& w : windows) {
        SCOPED_TRACE(std::to_string(w.x) + "x" + std::to_string(w.y));
        cards::TableGeometry l;
        l.takeCompact(w.x, w.y);
        EXPECT_TRUE(l.compact);
        EXPECT_EQ(l.panelW, 0);
        EXPECT_GE(l.cardH, 56);
        EXPECT_EQ(l.handTop, l.tableY + l.tableH + 9);
        EXPECT_EQ(l.compactButtonY() + l.buttonH, w.y);
        for (int count : {1, 5, 20, 27}) {
            const int first = l.handCardX(0, count, l.cardW + 4);
            const int last = l.handCardX(count - 1, count, l.cardW + 4);
            EXPECT_GE(first, 0) << count;
            EXPECT_LE(last + l.cardW, l.tableW) << count;
            EXPECT_LE(l.handStep(count, l.cardW + 4), l.cardW + 4) << count;
        }
        const SDL_Rect left = l.buttonAt(0, 5, l.compactButtonY(), 8);
        const SDL_Rect right = l.buttonAt(4, 5, l.compactButtonY(), 8);
        EXPECT_GE(left.x, 0);
        EXPECT_LE(right.x + right.w, l.tableW);
        EXPECT_EQ(l.buttonAt(1, 5, l.compactButtonY(), 8).x, left.x + left.w + 8);
    }
}

TEST(CardTableScreenHelpers, WideHandRowAndButtonsFollowTheLayout) {
    cards::TableGeometry l;  // the wide defaults: a 855-wide table, 90-wide cards
    EXPECT_EQ(l.handCardX(0, 1, 94), 394);
    EXPECT_EQ(l.handStep(5, 94), 94);  // room to spare: the widest step
    EXPECT_EQ(l.handStep(20, 94), (855 - 90 - 10) / 19);
    const SDL_Rect third = l.buttonAt(2, 5, 0, 8);  // the panel's column; row and gap do not apply
    EXPECT_EQ(third.x, l.buttonX);
    EXPECT_EQ(third.y, l.buttonTop + 2 * l.buttonPitch);
    EXPECT_EQ(third.w, l.buttonW);
}

}  // namespace card_table_screen_test

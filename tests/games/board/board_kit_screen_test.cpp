// The board tables' shared pieces: the grid cursor's step and the standard
// rules page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/board_screen_kit.h"

namespace {

// Value-initialising leaves the fields not set here at zero, so two events differ only in their
// push.
input::Event direction(int dx, int dy) {
    input::Event e{};
    e.kind = input::Move;
    e.dx = dx;
    e.dy = dy;
    return e;
}

TEST(BoardGridCursor, StepsOneCellAlongEachNamedAxisAndStaysOnTheGrid) {
    // Cells are numbered row by row, so with 9 columns cell 40 is row 4, column 4. The diagonal
    // push gives 40 + 9 - 1 = 48, and the push of 5, -3 counts as 1, -1 and gives 40 + 1 - 9 = 32.
    // Cells 36 and 44 are the ends of row 4, where adding dx unchecked would slip into a
    // neighbouring row.
    struct Case {
        const char* name;
        int cursor, dx, dy, expected;
    };
    // A grid of 9 columns and 10 rows, as jieqi's.
    const Case cases[] = {
        {"right", 40, 1, 0, 41},
        {"up", 40, 0, -1, 31},
        {"diagonal down-left", 40, -1, 1, 48},
        {"a long push still steps once", 40, 5, -3, 32},
        {"left edge keeps its row", 36, -1, 0, 36},
        {"right edge keeps its row", 44, 1, 0, 44},
        {"top row stays", 4, 0, -1, 4},
        {"bottom-right corner stays", 89, 1, 1, 89},
        {"no direction", 40, 0, 0, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::stepGridCursor(c.cursor, 9, 10, direction(c.dx, c.dy)), c.expected) << c.name;
}

TEST(BoardRulesPage, IntroNumberedRulesAndDottedTips) {
    const std::vector<ui::RulesSection> sections =
        ui::boardRulesSections("intro", {"first", "second"}, {"tap", "press"});
    // A wrong count must end the test here, because the lines below index the sections.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].lines, (std::vector<std::string>{"intro"}));
    EXPECT_EQ(sections[1].lines, (std::vector<std::string>{"1. first", "2. second"}));
    EXPECT_EQ(sections[2].lines, (std::vector<std::string>{"\u00b7 tap", "\u00b7 press"}));
    for (const ui::RulesSection& s : sections) EXPECT_FALSE(s.heading.empty());
}

}  // namespace

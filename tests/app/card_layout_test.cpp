// The standard card-table layout: the values every variant derives alike, and
// what the variants change.
#include <gtest/gtest.h>

#include "app/card_layout.h"

namespace {

// Each variant holds a stored-pitch flag and the distance from the divider to the first button:
// 128 + 92 = 220, or 128 + 46 = 174. The message line follows five button rows and a gap of 8: 220
// + 5 * 68 + 8 = 568, or 174 + 348 = 522. The other values must not depend on the variant.
TEST(CardLayoutTest, DerivedValuesOfEachVariant) {
    struct Case {
        const char* name;
        ui::CardLayoutVariant variant;
        int buttonTop;
        int messageTop;
    };
    const Case cases[] = {
        {"pitch from the button height", {false, 92}, 220, 568},
        {"stored pitch", {true, 92}, 220, 568},
        {"buttons close under the divider", {false, 46}, 174, 522},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::CardTableLayout l;
        ui::deriveCardLayout(l, c.variant);
        EXPECT_EQ(l.panelLeft, 887);
        EXPECT_EQ(l.panelWidth, 381);
        EXPECT_EQ(l.panelTop, 12);
        EXPECT_EQ(l.panelHeight, 696);
        EXPECT_EQ(l.handTop, 578);
        EXPECT_EQ(l.handLeft, 16);
        EXPECT_EQ(l.titleY, 30);
        EXPECT_EQ(l.statusY, 82);
        EXPECT_EQ(l.dividerY, 128);
        EXPECT_EQ(l.buttonPitch, 68);
        // (381 - 300) / 2 truncates to 40: 40 left of the column, 41 right.
        EXPECT_EQ(l.buttonX, 927);
        EXPECT_EQ(l.buttonX - l.panelLeft, 40);
        EXPECT_EQ(l.panelLeft + l.panelWidth - l.buttonX - l.buttonWidth, 41);
        EXPECT_EQ(l.buttonTop, c.buttonTop);
        EXPECT_EQ(l.messageTop, c.messageTop);
        EXPECT_EQ(l.panelTop + l.panelHeight - 10, 698);
    }
}

// With a height of 40 the derived pitch is 40 + 12 = 52, while the stored pitch stays 68. The
// default height gives 68 both ways, so the height has to change for the two to differ.
TEST(CardLayoutTest, StoredPitchIgnoresTheButtonHeight) {
    ui::CardTableLayout derived, stored;
    derived.buttonHeight = stored.buttonHeight = 40;
    ui::deriveCardLayout(derived, {false, 92});
    ui::deriveCardLayout(stored, {true, 92});
    EXPECT_EQ(derived.buttonPitch, 52);
    EXPECT_EQ(stored.buttonPitch, 68);
    EXPECT_EQ(stored.messageTop, 220 + 5 * 68 + 8);
}

}  // namespace

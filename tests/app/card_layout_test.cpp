// The card screens' standard layout values derived at start-up.
#include <gtest/gtest.h>

#include "app/card_layout.h"

namespace {

struct Expected {
    const char* name;
    ui::CardTableLayout& (*layout)();
    int buttonTop;
    int messageTop;
};

TEST(CardLayoutTest, DerivedValuesOfTheFourTableScreens) {
    ui::initCardLayouts();
    const Expected screens[] = {
        {"DouDiZhu", ui::douDiZhuLayout, 220, 568},
        {"QiWang523", ui::qiWang523Layout, 220, 568},
        {"QiWuZhang", ui::qiWuZhangLayout, 220, 568},
        {"FiveTenK", ui::fiveTenKLayout, 174, 522},
    };
    for (const Expected& e : screens) {
        const ui::CardTableLayout& l = e.layout();
        SCOPED_TRACE(e.name);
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
        EXPECT_EQ(l.buttonTop, e.buttonTop);
        EXPECT_EQ(l.messageTop, e.messageTop);
        EXPECT_EQ(l.panelTop + l.panelHeight - 10, 698);
    }
}

TEST(CardLayoutTest, StoredPitchIgnoresTheButtonHeight) {
    ui::CardTableLayout derived, stored;
    derived.buttonHeight = stored.buttonHeight = 40;
    ui::deriveCardLayout(derived, {false, 92});
    ui::deriveCardLayout(stored, {true, 92});
    EXPECT_EQ(derived.buttonPitch, 52);
    EXPECT_EQ(stored.buttonPitch, 68);
    EXPECT_EQ(stored.messageTop, 220 + 5 * 68 + 8);
}

TEST(CardLayoutTest, CompactOverwritesSurviveAndInitRestores) {
    ui::initCardLayouts();
    ui::douDiZhuLayout().buttonTop = 100;
    EXPECT_EQ(ui::qiWang523Layout().buttonTop, 220);  // each screen has its own set
    ui::initCardLayouts();
    EXPECT_EQ(ui::douDiZhuLayout().buttonTop, 220);
    EXPECT_EQ(ui::spiderTipColour(), 0xFF9EACB4u);
    EXPECT_EQ(ui::klondikeTipColour(), ui::kMutedTextColour);
    EXPECT_EQ(ui::bluffTipColour(), ui::kMutedTextColour);
}

}  // namespace

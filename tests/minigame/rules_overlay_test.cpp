// The rules overlay's geometry, column split, size search and its cache.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "minigame/rules_overlay.h"
#include "support/render_fixture.h"

namespace {

// Three sections with four lines in total. The layout makes one entry per line, so the tests below
// expect 4 entries over both columns.
std::vector<ui::RulesSection> shortRules() {
    return {{"Goal", {"Leave one peg in the centre."}},
            {"Moves", {"Jump over a neighbour into an empty hole.", "The jumped peg is removed."}},
            {"End", {"The game ends when no jump is left."}}};
}

class RulesOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tc.fontLoaded);
        // The cache outlives a single test. Without clearing it, fromCache and the measured sizes
        // could depend on which tests ran before.
        ui::clearRulesLayoutCache();
    }
    rendertest::TextCanvas tc;
};

TEST_F(RulesOverlayTest, LandscapeCanvasGivesTheFullPanelInTwoColumns) {
    const ui::RulesLayout L = ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", shortRules(), "Esc to close");
    EXPECT_EQ(L.panel.x, 50);
    EXPECT_EQ(L.panel.y, 20);
    EXPECT_EQ(L.panel.w, 1180);
    EXPECT_EQ(L.panel.h, 680);
    EXPECT_EQ(L.titleSize, 40);
    EXPECT_EQ(L.footerSize, 20);
    EXPECT_TRUE(L.twoColumns);
    // The panel's 1180 pixels lose 56 of padding on each side and a gap of 48 between the columns,
    // which leaves 510 for each.
    EXPECT_EQ(L.columnWidth, (1180 - 112 - 48) / 2);
    EXPECT_EQ(L.contentX, 106);
    // 106 + 510 + 48 = 664, so the second column ends at 1174, again 56 short of the panel's right
    // edge at 1230.
    EXPECT_EQ(L.secondColumnX, 106 + L.columnWidth + 48);
    // Short rules take the largest size and spread out.
    EXPECT_EQ(L.bodySize, 40);
    // Line step is 1.34 times the body size, rounded: 40 x 1.34 = 53.6 gives 54.
    EXPECT_EQ(L.lineStep, 54);
    EXPECT_EQ(L.headingSize, 44);
    EXPECT_GT(L.extraGap, 0);
    // Spare height is spread between entries, but by no more than one body size, so short rules
    // don't drift apart.
    EXPECT_LE(L.extraGap, L.bodySize);
    EXPECT_FALSE(L.left.empty());
    EXPECT_FALSE(L.right.empty());
    EXPECT_EQ(L.left.size() + L.right.size(), 4u);
}

TEST_F(RulesOverlayTest, PortraitCanvasUsesOneColumn) {
    const ui::RulesLayout L = ui::layoutRulesOverlay(tc.text, 720, 1280, "Rules", shortRules(), "Esc");
    EXPECT_FALSE(L.twoColumns);
    EXPECT_EQ(L.panel.w, 660);
    // With a single column only the padding is taken off, as there is no gap between columns.
    EXPECT_EQ(L.columnWidth, 660 - 112);
    EXPECT_EQ(L.left.size(), 4u);
    EXPECT_TRUE(L.right.empty());
}

TEST_F(RulesOverlayTest, EntriesAndTheirSplit) {
    // The section "Empty" has a heading but no lines. Entries are made from lines, so it yields
    // none and its heading disappears.
    const std::vector<ui::RulesSection> sections = {{"A", {"x", "y"}}, {"Empty", {}}, {"", {"z"}}};
    const std::vector<ui::RulesEntry> entries = ui::rulesEntries(sections);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].heading, "A");
    EXPECT_EQ(entries[1].heading, "");  // only the first line carries the heading
    EXPECT_EQ(entries[2].heading, "");
    // One entry stays left; weights decide the rest.
    EXPECT_EQ(ui::splitRulesEntries({{"H", "text"}}), 1u);
    EXPECT_EQ(ui::splitRulesEntries({}), 0u);
    // Weights 20+30 | 6+1 | 6+1: half of 64 is reached before the second entry.
    EXPECT_EQ(ui::splitRulesEntries({{"H", std::string(90, 'a')}, {"", "abc"}, {"", "abc"}}), 1u);
    // Four equal weights reach half of the total after the second entry, so the columns get two
    // each.
    EXPECT_EQ(ui::splitRulesEntries({{"", "a"}, {"", "a"}, {"", "a"}, {"", "a"}}), 2u);
}

// What the fit check hears while the overlay draws.
std::vector<ui::TextMisfit> misfitsOfDrawing(rendertest::TextCanvas& tc, const std::vector<ui::RulesSection>& sections) {
    std::vector<ui::TextMisfit> found;
    // The sink is global and refers to the local vector, so it must be removed before this
    // function returns; a later draw would otherwise write to a vector that no longer exists.
    ui::setTextMisfitSink([&found](const ui::TextMisfit& m) { found.push_back(m); });
    ui::drawRulesOverlay(tc.renderer(), tc.text, 1280, 720, "Rules", sections, "Esc");
    ui::setTextMisfitSink({});
    return found;
}

TEST_F(RulesOverlayTest, RulesTooLongForTheUsualFloorGoSmallerAndStillFit) {
    // The fewest entries that no longer fit at 15: balanced columns at a
    // smaller, readable size hold them all.
    std::string paragraph;
    for (int i = 0; i < 36; ++i) paragraph += "wwww ";
    std::vector<ui::RulesSection> sections(10, {"", {paragraph}});
    ui::RulesLayout L;
    // Adds one entry per round and stops at the first layout below 15, so the test adapts to the
    // font's metrics instead of relying on a fixed count. The limit of 60 keeps it finite.
    while (sections.size() < 60) {
        sections.push_back({"", {paragraph}});
        L = ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", sections, "Esc");
        if (L.bodySize < 15) break;
    }
    // Fails here if the loop reached 60 entries without the size dropping, in which case the
    // checks below would prove nothing.
    ASSERT_LT(L.bodySize, 15);
    EXPECT_GE(L.bodySize, ui::kMinReadableTextSize);
    EXPECT_EQ(L.lineStep, static_cast<int>(std::lround(L.bodySize * 1.34)));
    // Shrinking must not drop entries: both columns together still hold each one.
    EXPECT_EQ(L.left.size() + L.right.size(), sections.size());
    EXPECT_TRUE(misfitsOfDrawing(tc, sections).empty());
}

TEST_F(RulesOverlayTest, RulesTooLongEvenSoAreCutAtTheContentFoot) {
    std::string paragraph;
    for (int i = 0; i < 80; ++i) paragraph += "wwww ";
    std::vector<ui::RulesSection> sections;
    // 28 paragraphs of 400 characters each, too much even at the smallest readable size.
    for (int i = 0; i < 14; ++i) sections.push_back({"Section " + std::to_string(i), {paragraph, paragraph}});
    const ui::RulesLayout L = ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", sections, "Esc");
    // The size search stops at the readable minimum instead of shrinking further, and no spare
    // height is left to spread.
    EXPECT_EQ(L.bodySize, ui::kMinReadableTextSize);
    EXPECT_EQ(L.extraGap, 0);
    // The cut is told to the fit check; nothing leaves its box.
    const std::vector<ui::TextMisfit> found = misfitsOfDrawing(tc, sections);
    ASSERT_FALSE(found.empty());
    for (const ui::TextMisfit& m : found) EXPECT_EQ(m.kind, ui::TextMisfit::Kind::Cut) << m.text;
    // Between the content's foot and the footer only the panel shows.
    const int bottom = L.contentY + L.contentHeight;
    // Stops 40 pixels above the panel's foot to stay clear of the footer text. Checking every
    // third column is enough to catch stray glyphs and keeps the scan short.
    for (int y = bottom; y < L.panel.y + L.panel.h - 40; ++y)
        for (int x = L.contentX; x < L.secondColumnX + L.columnWidth; x += 3)
            ASSERT_EQ(tc.canvas.pixel(x, y) & 0xFFFFFF, 0x26221Cu) << x << "," << y;
}

TEST_F(RulesOverlayTest, TheCacheKeysOnContentAndGeometry) {
    std::vector<ui::RulesSection> sections = shortRules();
    for (int i = 0; i < 6; ++i) sections.push_back({"More", {std::string(120, 'r')}});
    const ui::RulesLayout a = ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", sections, "Esc");
    EXPECT_FALSE(a.fromCache);
    // Only the footer differs from the first call, so this must be a hit.
    const ui::RulesLayout b = ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", sections, "Another footer");
    EXPECT_TRUE(b.fromCache);  // the footer is not part of the key
    EXPECT_EQ(b.bodySize, a.bodySize);
    EXPECT_EQ(b.extraGap, a.extraGap);  // kept with the size, not measured again each frame
    // One added character changes the content hash. The next call must measure again, and the one
    // after it finds the new entry.
    sections[0].lines[0] += "!";
    EXPECT_FALSE(ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", sections, "Esc").fromCache);
    EXPECT_TRUE(ui::layoutRulesOverlay(tc.text, 1280, 720, "Rules", sections, "Esc").fromCache);
    // Same content on a narrower canvas: the columns wrap differently, so a size found for 1280
    // must not be reused.
    EXPECT_FALSE(ui::layoutRulesOverlay(tc.text, 1200, 720, "Rules", sections, "Esc").fromCache);
}

TEST_F(RulesOverlayTest, HashSeparatesItsParts) {
    using S = std::vector<ui::RulesSection>;
    const auto h = ui::rulesContentHash;
    // Both sides join to "abcd", so a hash over the bare text would confuse them. The following
    // pairs move the boundary between two lines, and between lines and sections, in the same way.
    EXPECT_NE(h("ab", S{{"c", {"d"}}}), h("a", S{{"bc", {"d"}}}));
    EXPECT_NE(h("t", S{{"", {"ab", "c"}}}), h("t", S{{"", {"a", "bc"}}}));
    EXPECT_NE(h("t", S{{"h", {"x"}}, {"", {"y"}}}), h("t", S{{"h", {"x", "y"}}}));
    EXPECT_EQ(h("t", S{{"h", {"x"}}}), h("t", S{{"h", {"x"}}}));
}

TEST_F(RulesOverlayTest, DrawsDimsAndLeavesBlendingOff) {
    SDL_Renderer* r = tc.renderer();
    // A light, even background makes the dimming measurable: a quarter of 200 is 50, which the
    // range of 40 to 60 below allows for with some rounding.
    SDL_SetRenderDrawColor(r, 200, 200, 200, 255);
    SDL_RenderClear(r);
    const SDL_Rect panel = ui::drawRulesOverlay(r, tc.text, 1280, 720, "Rules", shortRules(), "Esc");
    EXPECT_EQ(panel.x, 50);
    // Starts as invalid so that the check can't pass unless SDL really fills in the mode.
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetRenderDrawBlendMode(r, &mode);
    // Dimming needs blending on; leaving it on would change how the game's own later fills are
    // drawn.
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    // Outside the panel the game is dimmed to a quarter of its brightness.
    const int dim = tc.canvas.red(10, 10);
    EXPECT_GT(dim, 40);
    EXPECT_LT(dim, 60);
    // The panel's fill and frame.
    EXPECT_EQ(tc.canvas.pixel(60, 400) & 0xFFFFFF, 0x26221Cu);
    EXPECT_EQ(tc.canvas.pixel(50, 400) & 0xFFFFFF, 0x8B4513u);
    EXPECT_EQ(tc.canvas.pixel(56, 400) & 0xFFFFFF, 0x5A4E3Cu);
}

}  // namespace

// Chart drawing: colour texts, dash patterns, stars, polygons and the
// primitives drawn where the scale puts them.
#include "screens/line_chart.h"

#include <gtest/gtest.h>

#include "app/box_draw.h"
#include "app/text_cache.h"
#include "support/render_fixture.h"

namespace {

using rendertest::Canvas;

TEST(LineChartTest, ColourTextsAndTheirFallback) {
    struct Case {
        const char* text;
        std::uint32_t packed;
    };
    const Case cases[] = {
        {"#8B1A1A", 0xFF1A1A8Bu}, {"#d4a373", 0xFF73A3D4u}, {"#0000ff80", 0xFFFF0000u},  // first six digits
        {"#12345", 0xFF999999u},  {"#12345G", 0xFF999999u}, {"8B1A1A0", 0xFF999999u},   {"", 0xFF999999u},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::chartColor(c.text), c.packed) << c.text;
}

TEST(LineChartTest, DashPatterns) {
    using Pieces = std::vector<std::pair<double, double>>;
    EXPECT_EQ(ui::dashPieces(10, {4, 2}), (Pieces{{0, 4}, {6, 10}}));
    EXPECT_EQ(ui::dashPieces(11, {4, 2}), (Pieces{{0, 4}, {6, 10}}));
    EXPECT_EQ(ui::dashPieces(13, {4, 2}), (Pieces{{0, 4}, {6, 10}, {12, 13}}));
    // {4, 0}: a solid line made of pieces; {0, 0} and short patterns: one plain line.
    EXPECT_EQ(ui::dashPieces(10, {4, 0}), (Pieces{{0, 4}, {4, 8}, {8, 10}}));
    EXPECT_EQ(ui::dashPieces(10, {0, 0}), (Pieces{{0, 10}}));
    EXPECT_EQ(ui::dashPieces(10, {3}), (Pieces{{0, 10}}));
    EXPECT_EQ(ui::dashPieces(10, {-1, 3}), (Pieces{}));  // only gaps
    EXPECT_EQ(ui::dashPieces(0, {4, 2}), (Pieces{}));
}

TEST(LineChartTest, StarsHaveAtLeastThreePoints) {
    core::ChartPrimitive star;
    star.kind = 3;
    star.x = 10;
    star.y = 10;
    star.radius = 5;
    star.points = 2;
    EXPECT_EQ(ui::starVertices(star, 0, 0, 1, 1).size(), 6u);
    star.points = 5;
    const auto v = ui::starVertices(star, 100, 0, 2, 1);
    ASSERT_EQ(v.size(), 10u);
    EXPECT_DOUBLE_EQ(v[0].x, 120);  // the top point, x scaled by 2 and moved by 100
    EXPECT_DOUBLE_EQ(v[0].y, 5);
    EXPECT_NEAR(v[5].y, 10 + 5 * 0.4, 1e-9);  // the inner vertex straight below the centre
}

TEST(LineChartTest, PrimitivesLandWhereTheScalePutsThem) {
    Canvas canvas(200, 200);
    std::vector<core::ChartPrimitive> list(3);
    list[0].kind = 0;  // a red line from (0,10) to (50,10) in chart units
    list[0].x1 = 0;
    list[0].y1 = 10;
    list[0].x2 = 50;
    list[0].y2 = 10;
    list[0].color = "#FF0000";
    list[1].kind = 3;  // a green star at (50, 50)
    list[1].x = 50;
    list[1].y = 50;
    list[1].radius = 10;
    list[1].color = "#00FF00";
    list[2].kind = 0;  // a bad colour: grey
    list[2].x1 = 0;
    list[2].y1 = 80;
    list[2].x2 = 50;
    list[2].y2 = 80;
    list[2].color = "red";
    ui::drawLineChart(canvas.renderer, nullptr, list, 10, 20, 2, 1);
    EXPECT_EQ(canvas.pixel(50, 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas.pixel(110, 70) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(canvas.pixel(50, 100) & 0xFFFFFF, 0x999999u);
    EXPECT_EQ(canvas.pixel(50, 31) & 0xFFFFFF, 0u);
}

// The main screen scales the 696 x 327 chart into its frame at about two
// thirds: the rules document's 13-unit axis labels in a dark brown would be
// 9 px high and barely visible on the frame's dark fill.
TEST(LineChartTest, TextsStayReadableOnTheChartFrame) {
    EXPECT_EQ(ui::chartTextSize(13, 0.66), ui::kMinReadableTextSize);
    EXPECT_EQ(ui::chartTextSize(30, 0.66), 20);

    rendertest::TextCanvas tc(200, 100);
    ASSERT_TRUE(tc.fontLoaded);
    const std::uint32_t frame = 0xFF1C1C1Cu;
    SDL_SetRenderDrawColor(tc.renderer(), 28, 28, 28, 255);
    SDL_RenderClear(tc.renderer());
    std::vector<ui::TextMisfit> misfits;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(m); });
    // An axis label at the rules document's size, and a large one in the same
    // colour whose strokes are solid enough to show the colour drawn.
    std::vector<core::ChartPrimitive> list(2);
    for (core::ChartPrimitive& p : list) {
        p.kind = 4;
        p.color = "#5b4636";
        p.align = "center";
    }
    list[0].text = "10";
    list[0].fontSize = 13;
    list[0].x = 60;
    list[0].y = 60;
    list[1].text = "88";
    list[1].fontSize = 40;
    list[1].x = 200;
    list[1].y = 120;
    ui::drawLineChart(tc.renderer(), &tc.text, list, 0, 0, 0.66, 0.66, frame);
    ui::setTextMisfitSink(nullptr);
    for (const ui::TextMisfit& m : misfits) ADD_FAILURE() << ui::textMisfitKindName(m.kind) << ": " << m.text;
    // The strongest pixel of the large label reads against the frame.
    double best = 1;
    for (int y = 40; y < 90; ++y)
        for (int x = 100; x < 170; ++x) {
            const Uint32 p = tc.canvas.pixel(x, y);  // 0xAARRGGBB
            const std::uint32_t packed = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
            best = std::max(best, ui::contrastRatio(packed, frame));
        }
    EXPECT_GE(best, 4.5);
}

TEST(LineChartTest, ReadableColoursKeepWhatAlreadyReads) {
    const std::uint32_t dark = 0xFF1C1C1Cu, light = 0xFFF0F0F0u;
    EXPECT_EQ(ui::readableOn(0xFFDCDCDCu, dark), 0xFFDCDCDCu);
    EXPECT_GE(ui::contrastRatio(ui::readableOn(0xFF36465Bu, dark), dark), 4.5);     // #5b4636 lightened
    EXPECT_GE(ui::contrastRatio(ui::readableOn(0xFFE0E0E0u, light), light), 4.5);   // darkened on a light fill
    EXPECT_EQ(ui::readableOn(0x80364656u, dark) >> 24, 0x80u);                     // alpha kept
}

TEST(LineChartTest, DashedLineLeavesGaps) {
    Canvas canvas(40, 4);
    ui::drawDashedLine(canvas.renderer, 0, 1, 30, 1, 0xFFFFFFFFu, {4, 4});
    EXPECT_EQ(canvas.red(1, 1), 255);
    EXPECT_EQ(canvas.red(6, 1), 0);
    EXPECT_EQ(canvas.red(9, 1), 255);
}

TEST(LineChartTest, PolygonFillsItsInsideOnly) {
    Canvas canvas(40, 40);
    ui::fillPolygon(canvas.renderer, {{5, 5}, {35, 5}, {35, 35}, {5, 35}}, 0xFFFFFFFFu);
    EXPECT_EQ(canvas.red(20, 20), 255);
    EXPECT_EQ(canvas.red(2, 20), 0);
    ui::fillPolygon(canvas.renderer, {{0, 0}, {10, 10}}, 0xFF0000FFu);  // fewer than 3: nothing
    EXPECT_EQ(canvas.red(0, 0), 0);
}

}  // namespace

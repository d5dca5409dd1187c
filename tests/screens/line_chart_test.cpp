// Chart drawing: colour texts, dash patterns, stars, polygons and the
// primitives drawn where the scale puts them.
#include "screens/line_chart.h"

#include <gtest/gtest.h>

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

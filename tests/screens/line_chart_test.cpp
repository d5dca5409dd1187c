// Chart drawing: colour texts, dash patterns, stars, polygons and the
// primitives drawn where the scale puts them.
#include "screens/line_chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/box_draw.h"
#include "app/text_cache.h"
#include "screens/main_layout.h"
#include "services/i18n.h"
#include "support/render_fixture.h"
#include "support/shipped_rules.h"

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

// A family in which generation k starts in the k-th year (counted from 0 as
// in the title's simulation, or from 1 as in a family's run), on the lowest
// position or the one above it, and ends a year later at the top.
std::vector<core::CareerPoint> generationsStartingEveryYear(int years, int positions, int firstYear) {
    std::vector<core::CareerPoint> points;
    for (int k = 1; k < years; ++k) {
        core::CareerPoint p;
        p.generation = k;
        p.route = "taishi";
        p.routeLength = 20;
        p.gender = k % 2 ? "男" : "女";
        p.year = firstYear + k - 1;
        p.posIndex = positions > 1 ? (k / 2) % 2 : 0;
        points.push_back(p);
        p.year = firstYear + k;
        p.posIndex = positions - 1;
        points.push_back(p);
    }
    return points;
}

bool inside(const SDL_Rect& box, const SDL_Rect& frame) {
    return box.x >= frame.x && box.y >= frame.y && box.x + box.w <= frame.x + frame.w &&
           box.y + box.h <= frame.y + frame.h;
}

// The career chart as the main screen draws it from the shipped rules: a
// generation's number stands under the point its line starts at, and on the
// lowest position that is under the x axis, where the year labels and the
// axis title hang. Wherever a generation starts (on a year tick or between,
// on the lowest position or one above, on charts of a few years or of
// centuries, of one position or of a whole route), its number meets no axis
// text, and no axis text meets another or leaves the frame.
TEST(LineChartTest, GenerationNumbersNeverMeetTheAxisTexts) {
    rendertest::TextCanvas tc(1280, 720);
    ASSERT_TRUE(tc.fontLoaded);
    const core::GameRules& rules = testutil::shippedGameRules();
    const double generationFont = rules.route_map_rules["view"]["markers"]["generationFontSize"].get<double>();
    const auto& margin = rules.route_map_rules["view"]["margin"];
    const ui::MainLayout layout;
    const ui::ChartPlacement at = ui::chartPlacement(layout);
    const SDL_Rect frame{layout.rightX, layout.chartY, layout.rightWidth, layout.chartHeight};
    struct RestoreLanguage {
        ~RestoreLanguage() { ui::languageOverride().clear(); }
    } restore;
    for (const char* language : {"zh", "en", "ja", "zh_tw"}) {  // the axis titles differ
        ui::languageOverride() = language;
        for (const int years : {10, 61, 250}) {
            for (const int positions : {1, 2, 20}) {
                SCOPED_TRACE(testing::Message() << language << ": " << years << " years, " << positions
                                                << " positions");
                const auto list = core::careerChartBuild(rules.route_map_rules, rules.route_colors,
                                                         generationsStartingEveryYear(years, positions, positions % 2),
                                                         ui::kChartDesignW, ui::kChartDesignH);
                std::vector<SDL_Rect> numbers, axisTexts;
                for (const core::ChartPrimitive& p : list) {
                    if (p.kind != 4 || p.rotateDeg != 0) continue;
                    const SDL_Rect box = ui::chartTextBox(tc.text, p, at.ox, at.oy, at.sx, at.sy);
                    if (p.baseline != "middle")
                        axisTexts.push_back(box);  // tick labels and the x title
                    else if (p.fontSize == generationFont)
                        numbers.push_back(box);
                }
                ASSERT_EQ(numbers.size(), static_cast<std::size_t>(years - 1));
                ASSERT_GT(axisTexts.size(), 4u);
                for (std::size_t i = 0; i < axisTexts.size(); ++i) {
                    EXPECT_TRUE(inside(axisTexts[i], frame)) << "axis text " << i;
                    for (std::size_t j = i + 1; j < axisTexts.size(); ++j)
                        EXPECT_FALSE(SDL_HasIntersection(&axisTexts[i], &axisTexts[j])) << "axis texts " << i << ", " << j;
                }
                // The x axis and its ticks, where the chart draws them.
                const double axisY = at.oy + (ui::kChartDesignH - margin["bottom"].get<double>()) * at.sy;
                const double tickHalf = rules.route_map_rules["view"]["axes"]["tickHalf"].get<double>() * at.sy;
                for (std::size_t g = 0; g < numbers.size(); ++g) {
                    EXPECT_TRUE(inside(numbers[g], frame)) << "generation " << g + 1;
                    EXPECT_GT(numbers[g].y, axisY + tickHalf)
                        << "generation " << g + 1 << " at " << numbers[g].x << "," << numbers[g].y
                        << " is not below the x axis at " << axisY;
                    for (const SDL_Rect& t : axisTexts)
                        EXPECT_FALSE(SDL_HasIntersection(&numbers[g], &t))
                            << "generation " << g + 1 << " at " << numbers[g].x << "," << numbers[g].y << " meets "
                            << t.x << "," << t.y << " " << t.w << "x" << t.h;
                }
            }
        }
    }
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

// The texts a chart keeps from frame to frame are the ones it would make
// now: after a new language, a new chart, another placement or background
// or a new display scale they are made again, and each change shows in them.
TEST(LineChartTest, KeptTextsAreMadeAgainWhenWhatTheyComeFromChanges) {
    rendertest::TextCanvas tc(1280, 720);
    ASSERT_TRUE(tc.fontLoaded);
    const core::GameRules& rules = testutil::shippedGameRules();
    struct Restore {
        ui::TextCache& text;
        ~Restore() {
            ui::languageOverride().clear();
            ui::setUiScale(&text, 1.0f);
        }
    } restore{tc.text};
    ui::languageOverride() = "zh";
    const ui::ChartPlacement at = ui::chartPlacement(ui::MainLayout{});
    struct Drawn {
        std::vector<core::ChartPrimitive> list;
        double ox, oy;
        std::uint32_t background;
    };
    Drawn d{core::careerChartBuild(rules.route_map_rules, rules.route_colors, generationsStartingEveryYear(5, 20, 1),
                                   ui::kChartDesignW, ui::kChartDesignH),
            at.ox, at.oy, 0xFF1C1C1Cu};
    auto asDrawn = [](const ui::ChartTextCache& c) {
        std::vector<std::tuple<std::string, int, std::uint32_t, int, int, int, int>> out;
        for (const auto& t : c.texts) out.emplace_back(t.text, t.size, t.ink, t.box.x, t.box.y, t.box.w, t.box.h);
        return out;
    };
    auto draw = [&](ui::ChartTextCache& cache) {
        ui::drawLineChart(tc.renderer(), &tc.text, d.list, d.ox, d.oy, at.sx, at.sy, d.background, &cache);
        return asDrawn(cache);
    };
    auto fresh = [&] {
        ui::ChartTextCache cache;
        return draw(cache);
    };
    ui::ChartTextCache kept;
    draw(kept);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"language", [] { ui::languageOverride() = "en"; }},
        {"chart", [&] {
             d.list = core::careerChartBuild(rules.route_map_rules, rules.route_colors,
                                             generationsStartingEveryYear(9, 20, 1), ui::kChartDesignW, ui::kChartDesignH);
         }},
        {"placement", [&] { d.ox += 7; }},
        {"background", [&] { d.background = 0xFFF0F0F0u; }},
        {"display scale", [&] { ui::setUiScale(&tc.text, 1.75f); }},
    };
    for (const Change& c : changes) {
        const auto before = asDrawn(kept);
        c.apply();
        const auto now = fresh();
        EXPECT_NE(now, before) << c.name << ": the change does not show in the texts";
        EXPECT_EQ(draw(kept), now) << c.name;
    }
    // Unchanged, the kept texts are drawn as they are.
    const std::string first = kept.texts.front().text;
    kept.texts.front().text = "kept";
    draw(kept);
    EXPECT_EQ(kept.texts.front().text, "kept");
    kept.texts.front().text = first;
}

}  // namespace

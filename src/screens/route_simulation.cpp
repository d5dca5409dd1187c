// The route simulation of the title screen (one made-up life on a random
// route, revealed point by point) and the route description panel of the
// playing screen.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/box_draw.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "screens/line_chart.h"
#include "screens/main_screen.h"
#include "services/i18n.h"

namespace ui {

// Makes one random life as a list of points and resets the reveal to its first point. A built
// count of -1 matches no real count, so the next draw rebuilds the shapes, and clearing simFailed_
// lets the chart builder be tried again.
void MainScreen::buildRouteSimulation() {
    simPoints.clear();
    simShapes.clear();
    simBuiltCount = -1;
    simVisibleCount = 1;
    simLastTick = ticks();
    simFailed_ = false;

    std::vector<std::string> candidates;
    if (rules.routes.is_object())
        for (const auto& [id, ladder] : rules.routes.items())
            if (id != "gongsi" && ladder.is_array() && !ladder.empty()) candidates.push_back(id);
    // With no usable route simPoints stays empty, and drawSimulationChart draws nothing.
    if (candidates.empty()) return;

    const std::string route = candidates[simRng.below(static_cast<std::uint32_t>(candidates.size()))];
    const int length = static_cast<int>(rules.routes[route].size());
    const int top = length - 1;
    // The session's own points carry "男" or "女"; the chart builder colours by
    // that text, so the simulation uses it too, whatever the language.
    const std::string gender = simRng.uniform() > 0.5 ? "男" : "女";

    // One point is reused for the whole life: later steps change only year, position and wealth,
    // and the rest stays as set here.
    core::CareerPoint p;
    p.generation = 1;
    p.year = 0;
    p.route = route;
    p.routeLength = length;
    p.posIndex = 0;
    p.gender = gender;
    p.wealth = static_cast<int>(simRng.below(10000));
    simPoints.push_back(p);

    const int years = std::min(105, 85 + static_cast<int>(std::floor(20 * simRng.uniform())));
    int pos = 0;
    for (int i = 0; i < years; ++i) {
        // A life ends on reaching the last position. A route with a single position therefore has
        // just the starting point.
        if (pos >= top) break;
        const double u = simRng.uniform();
        int move = 0;
        // Half of the draws climb, by at most 3 steps and never past the top: with 10 steps left a
        // second draw of 0.7 gives floor(2.1) + 1 = 3, with 2 left floor(1.4) + 1 = 2. Draws from
        // 0.5 up to 0.7 fall by at most 2, unless already at the bottom; all others stay.
        if (u < 0.5)
            move = std::max(1, static_cast<int>(std::floor(simRng.uniform() * std::min(top - pos, 3))) + 1);
        else if (u < 0.7 && pos > 0)
            move = -std::max(1, static_cast<int>(std::floor(simRng.uniform() * std::min(pos, 2))) + 1);
        pos = std::clamp(pos + move, 0, top);
        if (i + 1 > years - 5 && pos < top) pos = std::min(top, pos + static_cast<int>(simRng.below(0) & 1u) + 1);
        const int prevWealth = simPoints.back().wealth;
        p.year = i + 1;
        p.posIndex = pos;
        // The yearly change is 10000 times the draw less 2000, so 0.1 loses 1000 and 0.5 gains
        // 3000. The sum is capped at 500000 but has no lower limit.
        p.wealth = static_cast<int>(
            std::min<long long>(500000, prevWealth + static_cast<long long>(std::floor(10000 * simRng.uniform() - 2000))));
        simPoints.push_back(p);
    }
    // A life that ran out of years below the top gets one closing point there, a year later, so
    // each simulation ends at the route's last position.
    if (pos < top) {
        const int prevWealth = simPoints.back().wealth;
        p.year = years + 1;
        p.posIndex = top;
        p.wealth = static_cast<int>(std::min<long long>(500000, prevWealth + 10000LL));
        simPoints.push_back(p);
    }
}

// Common end of both charts. The shapes are in design coordinates and are placed and scaled for
// the layout on each draw, so a new layout needs no rebuild. Areas of 8 or less in either
// direction are skipped.
void MainScreen::drawChartShapes(const MainLayout& L, const std::vector<core::ChartPrimitive>& shapes,
                                 ChartTextCache& texts) {
    if (shapes.empty() || L.rightWidth <= 8 || L.chartHeight <= 8) return;
    const ChartPlacement at = chartPlacement(L);
    drawLineChart(renderer, &textCache, shapes, at.ox, at.oy, at.sx, at.sy, panelFillColor, &texts);
}

// Builds the life when there is none yet, reveals it point by point, and rebuilds the shapes only
// when the number of visible points changes. With animate false the reveal stays where it is.
void MainScreen::drawSimulationChart(const MainLayout& L, bool animate) {
    if (!dataOk) {
        // Invalid rules: no simulation; the frame says why the title does nothing.
        int w = 0, h = 0;
        textCache.measureText("DATA ERROR", 32, w, h);
        textCache.drawText("DATA ERROR", L.rightX + (L.rightWidth - w) / 2, L.chartY + (L.chartHeight - h) / 2,
                           badColor, 32);
        return;
    }
    if (simPoints.empty()) buildRouteSimulation();
    if (simPoints.empty()) return;
    const int count = static_cast<int>(simPoints.size());
    if (animate && simVisibleCount < count) {
        const std::uint32_t now = ticks();
        // At most one point is added per call, and the timer restarts from now: after a pause of
        // 350 ms one point appears, not three.
        if (now - simLastTick > 99) {
            ++simVisibleCount;
            simLastTick = now;
        }
    }
    // Kept within 1 and count, so the slice of simPoints below is valid and never empty.
    const int visible = std::min(count, std::max(1, simVisibleCount));
    if (visible != simBuiltCount) {
        simBuiltCount = visible;
        simShapes.clear();
        if (!simFailed_) {
            const std::vector<core::CareerPoint> shown(simPoints.begin(), simPoints.begin() + visible);
            try {
                simShapes = core::careerChartBuild(rules.route_map_rules, rules.route_colors, shown, kChartDesignW,
                                                   kChartDesignH);
            } catch (const std::exception&) {
                // Rules the builder cannot read: an empty frame, and no new try
                // every frame until another simulation is asked for.
                simShapes.clear();
                simFailed_ = true;
            }
        }
    }
    drawChartShapes(L, simShapes, simTexts_);
}

void MainScreen::drawCareerChart(const MainLayout& L, const SessionView& s) {
    const auto points = static_cast<long long>(s.careerPoints);
    const auto lives = static_cast<long long>(s.genealogyRecords);
    // The two counts stand for the whole history: a change that alters neither of them does not
    // refresh the chart. They are stored before the build, so a build that throws is not repeated
    // until a count changes.
    if (points != chartPointCount || lives != chartLifeCount) {
        chartPointCount = points;
        chartLifeCount = lives;
        chartShapes.clear();
        if (run.careerChart) {
            try {
                chartShapes = run.careerChart(kChartDesignW, kChartDesignH);
            } catch (const std::exception&) {
                chartShapes.clear();
            }
        }
    }
    drawChartShapes(L, chartShapes, chartTexts_);
}

// Fills the space between the chart and the buttons, with 9 pixels free on both sides. The same
// bounds and the same limit of 27 are used in layoutRouteDescription; change them together, or the
// text will no longer match the panel.
void MainScreen::drawRouteDescription(const MainLayout& L) {
    const int top = L.chartY + L.chartHeight + 9;
    const int bottom = L.buttonY - 9;
    if (bottom - top <= 27) return;
    fillBox(renderer, L.rightX, top, L.rightWidth, bottom - top, 0xFF101010u);
    frameBox(renderer, L.rightX, top, L.rightWidth, bottom - top, 0xFF444444u);
    for (const PlacedText& line : routeDescriptionLines(L))
        textCache.drawText(line.text, line.x, line.y, line.colour, line.size);
}

const std::vector<PlacedText>& MainScreen::routeDescriptionLines(const MainLayout& L) {
    // The texts are wrapped at several sizes: once, not on every frame.
    const MeasuredFor now = measuredFor();
    // Only measuredFor() decides whether the stored lines are still good; L itself is not
    // compared.
    if (!(routeLinesFor_ == now)) {
        routeLines_ = layoutRouteDescription(L);
        routeLinesFor_ = now;
    }
    return routeLines_;
}

std::vector<PlacedText> MainScreen::layoutRouteDescription(const MainLayout& L) {
    std::vector<PlacedText> lines;
    const int top = L.chartY + L.chartHeight + 9;
    const int bottom = L.buttonY - 9;
    if (bottom - top <= 27) return lines;
    int n = 27;
    const std::string muddy = tr("ui.main.route.muddy_desc");
    // Looks for the largest size at which this one text fits on a single line, from 27 down to 11.
    // If 11 still wraps, n reaches 10 and the size becomes 13, with wrapping accepted.
    while (wrapText(textCache, muddy, n, L.rightWidth - 27).size() > 1) {
        --n;
        if (n <= 10) {
            n = 13;
            break;
        }
    }
    // The heading is a little larger than the body, cut to a whole number: 27 * 1.15 = 31.05 gives
    // 31.
    const int H = static_cast<int>(n * 1.15);
    struct Entry {
        const char* key;
        std::uint32_t color;
        int size;
        bool heading;
    };
    const Entry entries[] = {
        {"ui.main.label.assessment_grade", 0xFF6AC8E8u, H, true},
        {"ui.main.rule.promotion_principle", 0xFFC8D2D8u, n, false},
        {"ui.main.route.civil_desc", 0xFFC8D2D8u, n, false},
        {"ui.main.route.military_desc", 0xFFC8D2D8u, n, false},
        {"ui.main.route.enfeoff_desc", 0xFFC8D2D8u, n, false},
        {"ui.main.route.muddy_desc", 0xFFC8D2D8u, n, false},
    };
    int y = top + 9;
    for (const Entry& e : entries) {
        const int lh = static_cast<int>(e.size * 1.35);
        // This width is 3 more than the one used in the size search, so a text that fitted there
        // also stays on one line here.
        for (std::string& piece : wrapText(textCache, tr(e.key), e.size, L.rightWidth - 24)) {
            // Once a line would come closer than 4 pixels to the bottom, the layout ends: the rest
            // of this text and all later entries are dropped.
            if (y + lh > bottom - 4) return lines;
            lines.push_back(PlacedText{std::move(piece), L.rightX + 12, y, e.size, e.color});
            y += lh;
        }
        if (e.heading) y += 3;
    }
    return lines;
}

}  // namespace ui

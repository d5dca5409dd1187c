/*
 * Handles three jobs driven by JSON rules: ranking the offices of a career, making place names for
 * a posting, and laying out the career chart. A posting flows from postingGenerate through
 * placeNameGenerate to placeNameImpl, which picks words with pickTableWord; the first two turn
 * exceptions into error text, while the ranking and chart builders let them reach the caller. How
 * many random values a name takes, and in what order, depends on its kind and the branch drawn.
 * The chart builders paint nothing but append primitives to a list, frame first, then generations,
 * then the dashed links between them.
 */
#include "rules/route_map_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

#include "data/numbers.h"

namespace core {

using nlohmann::json;

namespace {

// An absent pointer and a document holding JSON null both count as not loaded.
bool loaded(const json* doc) { return doc != nullptr && !doc->is_null(); }

// The default covers only a missing key or a non-object; a key that is present but not a string
// still throws.
std::string stringOr(const json& obj, const char* key, const std::string& def) {
    if (obj.is_object()) {
        auto it = obj.find(key);
        if (it != obj.end()) return it->get<std::string>();
    }
    return def;
}

// Maps a draw to an index: with n 5, a draw of 0.5 gives floor(2.5), 2, and a draw of 1.0 is held
// at 4. n must be at least 1, which callers get from utilsDataTable refusing empty tables.
int clampIndex(double u, size_t n) {
    double f = std::floor(static_cast<double>(n) * u);
    // The negated comparison also catches NaN, which would fail a plain test for f below 0 and
    // reach the cast.
    if (!(f >= 0.0)) return 0;
    if (f >= static_cast<double>(n)) return static_cast<int>(n) - 1;
    return static_cast<int>(f);
}

std::string decimal(long long v) { return std::to_string(v); }

}  // namespace

// The reference points into value, so value must outlive it. The message names only the key that
// failed, not the path to it.
const json& routeMapRequire(const json& value, const std::string& key) {
    if (value.is_object()) {
        auto it = value.find(key);
        if (it != value.end()) return *it;
    }
    throw std::runtime_error("route_map_rules: missing '" + key + "'");
}

// ---------------------------------------------------------------- ranking

std::string careerHighestPosition(const json& rules, const std::vector<CareerPosition>& positions,
                                  const RankContext& ctx) {
    const json& node = routeMapRequire(routeMapRequire(rules, "careerHistory"), "highestPosition");
    // The ordering is coded in the sort below, so the rules have to name exactly that ordering;
    // another value throws instead of being ranked by the wrong measure.
    if (stringOr(node, "rankBy", "") != "officialLevel")
        throw std::runtime_error("route_map_rules: unsupported highestPosition.rankBy");
    if (stringOr(node, "tieBreak", "") != "yearDesc")
        throw std::runtime_error("route_map_rules: unsupported highestPosition.tieBreak");
    // Without any history the current title counts, provided the position lies on the ladder, from
    // 0 to currentRouteLength - 1; otherwise emptyTitle is used.
    if (positions.empty()) {
        if (ctx.hasCurrent && ctx.currentPos >= 0 && ctx.currentPos < ctx.currentRouteLength)
            return ctx.currentTitle;
        return stringOr(node, "emptyTitle", "白丁");
    }
    // With no rankKey callback all ranks stay 0 and the year alone decides.
    std::vector<int> ranks(positions.size(), 0);
    if (ctx.rankKey)
        for (size_t i = 0; i < positions.size(); ++i)
            ranks[i] = ctx.rankKey(positions[i].route, positions[i].posIndex);
    // Indices are sorted instead of the positions, so ranks stays aligned with the caller's
    // unchanged list.
    std::vector<size_t> order(positions.size());
    std::iota(order.begin(), order.end(), 0);
    // Higher rank comes first, then the later year, and the stable sort leaves full ties in
    // history order. Rank 5 in year 10, rank 5 in year 20 and rank 3 in year 30 give the title of
    // year 20.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (ranks[a] != ranks[b]) return ranks[a] > ranks[b];
        return positions[a].year > positions[b].year;
    });
    return positions[order.front()].title;
}

std::vector<RouteHighestPosition> careerHighestPositionsInRoutes(
    const json& rules, const std::vector<CareerPosition>& positions,
    const std::function<std::string(int, int)>& label) {
    const json& node =
        routeMapRequire(routeMapRequire(rules, "careerHistory"), "highestPositionsInRoutes");
    if (stringOr(node, "rankBy", "") != "posIndex")
        throw std::runtime_error("route_map_rules: unsupported highestPositionsInRoutes.rankBy");
    std::vector<RouteHighestPosition> out;
    // Routes appear in the result in the order they were first held, not by rank.
    for (const auto& p : positions) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const RouteHighestPosition& e) { return e.route == p.route; });
        if (it == out.end()) {
            out.push_back({p.route, p.title, p.posIndex, label(p.posIndex, p.routeLength)});
        } else if (p.posIndex > it->posIndex) {
            // Only a strictly higher position replaces the entry, so the earliest holder of the
            // peak stays: indices 2, 4, 4 keep the title of the first 4. Title, index and label
            // change together to describe the same post.
            it->title = p.title;
            it->posIndex = p.posIndex;
            it->label = label(p.posIndex, p.routeLength);
        }
    }
    return out;
}

// ---------------------------------------------------------------- places

const json& utilsDataTable(const json& utils, const std::string& table) {
    // Only a non-empty array is accepted, so callers may index the result without a size check of
    // their own.
    if (utils.is_object()) {
        auto it = utils.find(table);
        if (it != utils.end() && it->is_array() && !it->empty()) return *it;
    }
    throw std::runtime_error("route_map_rules: utils_data." + table + " 缺失或为空");
}

std::string pickTableWord(const json& utils, const std::string& table, const RandomSource& random) {
    // The table is checked before the draw, so a missing table costs no random value.
    const json& t = utilsDataTable(utils, table);
    double u = random();
    return t.at(static_cast<size_t>(clampIndex(u, t.size()))).get<std::string>();
}

namespace {

// Builds the name for one kind; role matters only for a state. Both documents must be loaded, as
// placeNameGenerate ensures. Bad data leaves either through out.error or as an exception.
PlaceName placeNameImpl(const RouteMapEnv& env, const std::string& kind, const RandomSource& random,
                        const std::string& role) {
    const json& rules = *env.routeMapRules;
    const json& utils = *env.utilsData;
    const json& placeNames = routeMapRequire(rules, "placeNames");
    const json& tables = routeMapRequire(placeNames, "tables");
    // Two steps: key gives the name of a table in the rules, and the word is then drawn from that
    // table in the utils data. Each call takes one draw.
    auto pick = [&](const json& t, const char* key) {
        return pickTableWord(utils, t.at(key).get<std::string>(), random);
    };
    PlaceName out;
    if (kind == "county" || kind == "city" || kind == "capitalCity") {
        const json& p = placeNames.at(kind);
        const json& t = tables.at(kind);
        // Table names are read before any draw so a bad table fails without drawing.
        t.at("prefixes").get<std::string>();
        t.at("suffixes").get<std::string>();
        t.at("middle").get<std::string>();
        double singleProb = p.at("singleProb").get<double>();
        double u = random();
        // With singleProb 0.3, a draw of 0.2 makes a short name of prefix and suffix, while 0.3
        // itself adds a middle word. The short form takes three draws in all, the long one four.
        if (singleProb > u) {
            std::string a = pick(t, "prefixes");
            out.name = a + pick(t, "suffixes");
        } else {
            // Each word is drawn in its own statement because C++ does not fix the order in which
            // the operands of + are evaluated; in one expression the same draws could land on
            // different words.
            std::string a = pick(t, "prefixes");
            std::string b = pick(t, "middle");
            out.name = a + b + pick(t, "suffixes");
        }
    } else if (kind == "state") {
        const json& p = placeNames.at("state");
        const json& t = tables.at("state");
        std::string defaultType = p.at("defaultType").get<std::string>();
        t.at("prefixes").get<std::string>();
        t.at("middle").get<std::string>();
        // The default role gets one fixed suffix from the city list and may go without a middle
        // word. Any other role has a middle word and a suffix drawn from the province list.
        if (role == defaultType) {
            const json& suffixes = utilsDataTable(utils, t.at("citySuffixes").get<std::string>());
            // The index is cut to a whole number, 2.7 becoming 2, and checked before the first
            // draw, so a bad index fails without spending one.
            double idx = std::trunc(p.at("citySuffixIndex").get<double>());
            if (!(idx >= 0.0) || idx >= static_cast<double>(suffixes.size())) {
                out.error = "route_map_rules: state.citySuffixIndex 越界";
                return out;
            }
            std::string suffix = suffixes.at(static_cast<size_t>(idx)).get<std::string>();
            double singleProb = p.at("singleProb").get<double>();
            double u = random();
            if (singleProb > u) {
                out.name = pick(t, "prefixes") + suffix;
            } else {
                std::string a = pick(t, "prefixes");
                out.name = a + pick(t, "middle") + suffix;
            }
        } else {
            std::string a = pick(t, "prefixes");
            std::string b = pick(t, "middle");
            out.name = a + b + pick(t, "provinceSuffixes");
        }
    } else if (kind == "province") {
        const json& p = placeNames.at("province");
        const json& t = tables.at("province");
        // One draw is tested against rising limits, so the probabilities are cumulative and must
        // be listed in ascending order. With stateProb 0.2, hanProb 0.5 and qinProb 0.8, a draw of
        // 0.6 takes the qin branch, whose real share is 0.3.
        double e = random();
        if (e < p.at("stateProb").get<double>()) {
            // The draw for e is already spent, and the state name takes its own after it. The role
            // passed on decides the state's suffix.
            return placeNameGenerate(env, "state", random, "province");
        } else if (e < p.at("hanProb").get<double>()) {
            const json& han = placeNames.at("han");
            // A fresh draw splits the han names, again against cumulative limits, with hanOther
            // taking what is left and getting no suffix.
            double h = random();
            if (h < han.at("junProb").get<double>()) {
                out.name = pick(t, "hanJun") + han.at("junSuffix").get<std::string>();
            } else if (h < han.at("guoProb").get<double>()) {
                out.name = pick(t, "hanGuo") + han.at("guoSuffix").get<std::string>();
            } else {
                out.name = pick(t, "hanOther");
            }
        } else if (e < p.at("qinProb").get<double>()) {
            out.name = pick(t, "qinJun") + placeNames.at("qin").at("suffix").get<std::string>();
        } else {
            out.name = pick(t, "songLu") + placeNames.at("song").at("suffix").get<std::string>();
        }
    } else if (kind == "multiProvince") {
        std::string separator;
        // The section is optional, hence find instead of at; without a separator the names are
        // joined directly.
        auto mp = placeNames.find("multiProvince");
        if (mp != placeNames.end() && mp->is_object() && mp->contains("separator"))
            separator = mp->at("separator").get<std::string>();
        const json& t = tables.at("province");
        // The combinations are listed under the province tables, not under a group of their own.
        const json& combos = utilsDataTable(utils, t.at("combinations").get<std::string>());
        // One draw selects a whole combination, and its names are then joined in their stored
        // order without further draws.
        double u = random();
        const json& entry = combos.at(static_cast<size_t>(clampIndex(u, combos.size())));
        if (!entry.is_array() || entry.empty()) {
            out.error =
                "route_map_rules: commonCombinations 里出现了非数组/空项（utils_data 有空洞？跑 "
                "tools/repair_utils_data.mjs）";
            return out;
        }
        for (size_t i = 0; i < entry.size(); ++i) {
            if (i) out.name += separator;
            out.name += entry[i].get<std::string>();
        }
    } else {
        out.error = "route_map_rules: unknown place name kind '" + kind + "'";
    }
    return out;
}

}  // namespace

// Checks the documents that placeNameImpl dereferences and turns its exceptions into error text,
// so a caller needs to look only at error.
PlaceName placeNameGenerate(const RouteMapEnv& env, const std::string& kind,
                            const RandomSource& random, const std::string& role) {
    PlaceName out;
    if (!loaded(env.routeMapRules)) {
        out.error = "route_map_rules: 规则未加载";
        return out;
    }
    if (!loaded(env.utilsData)) {
        out.error = "route_map_rules: utils_data 缺失";
        return out;
    }
    try {
        return placeNameImpl(env, kind, random, role);
    } catch (const std::exception& e) {
        // Whatever part of the name was built is lost with the throw, but draws taken before it
        // remain spent.
        out.name.clear();
        out.error = e.what();
        return out;
    }
}

// Looks up the field a title's posting would fill, without drawing. Malformed rules give an empty
// string here, where postingGenerate would report an error.
std::string postingRuleField(const json& rules, const std::string& title) {
    if (rules.is_null() || !rules.is_object()) return {};
    auto postings = rules.find("postings");
    if (postings == rules.end() || !postings->is_object()) return {};
    auto list = postings->find("rules");
    if (list == postings->end() || !list->is_array()) return {};
    for (const auto& r : *list) {
        if (!r.is_object()) continue;
        auto t = r.find("title");
        if (t == r.end() || !t->is_string() || t->get<std::string>() != title) continue;
        auto f = r.find("field");
        // The first rule with the title decides, even when it has no usable field; later rules
        // with the same title are not tried.
        return (f != r.end() && f->is_string()) ? f->get<std::string>() : std::string();
    }
    return {};
}

Posting postingGenerate(const RouteMapEnv& env, const std::string& title, const RandomSource& random) {
    Posting out;
    if (!loaded(env.routeMapRules)) {
        out.error = "route_map_rules: 规则未加载";
        return out;
    }
    try {
        const json& list = routeMapRequire(routeMapRequire(*env.routeMapRules, "postings"), "rules");
        const json* rule = nullptr;
        for (const auto& r : list) {
            if (stringOr(r, "title", "") == title) {
                rule = &r;
                break;
            }
        }
        // A title without a rule is normal and gives a blank posting with no error.
        if (!rule) return out;
        std::string field = stringOr(*rule, "field", "");
        // A literal wins over kind and capitalProb and takes no draw.
        if (rule->contains("literal")) {
            out.field = field;
            out.text = rule->at("literal").get<std::string>();
            out.kind = "literal";
            return out;
        }
        std::string kind = stringOr(*rule, "kind", "");
        // The capital test spends one draw ahead of those for the name, and only for rules that
        // have capitalProb. A missing capitalKind keeps the ordinary kind.
        if (rule->contains("capitalProb")) {
            double p = rule->at("capitalProb").get<double>();
            double u = random();
            if (u < p) kind = stringOr(*rule, "capitalKind", kind);
        }
        // Set before the name is made, so a failed posting still tells which field it was for.
        out.field = field;
        // The role has an effect only when kind is state, where it is compared with the configured
        // default type.
        PlaceName place = placeNameGenerate(env, kind, random, "city");
        if (!place.error.empty()) {
            out.error = place.error;
            return out;
        }
        out.text = place.name;
        out.kind = kind;
    } catch (const std::exception& e) {
        out.text.clear();
        out.kind.clear();
        out.error = e.what();
    }
    return out;
}

// ---------------------------------------------------------------- chart

void chartAddLine(std::vector<ChartPrimitive>& list, double x1, double y1, double x2, double y2,
                  double lineWidth, const std::string& color) {
    // Goes through the pattern version with an empty dash list, so a line primitive is filled in
    // at one place only.
    chartAddLineWithPattern(list, x1, y1, x2, y2, lineWidth, color, {});
}

void chartAddLineWithPattern(std::vector<ChartPrimitive>& list, double x1, double y1, double x2,
                             double y2, double lineWidth, const std::string& color,
                             const std::vector<double>& dash) {
    ChartPrimitive p;
    // The kinds written by these functions are 0 for a line, 1 for a path, 2 for a dot, 3 for a
    // star and 4 for text; each kind sets only the fields it needs.
    p.kind = 0;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.lineWidth = lineWidth;
    p.color = color;
    p.dash = dash;
    list.push_back(std::move(p));
}

// Position and rotation origin are kept apart: upright text is placed by x and y, while the turned
// axis title is put at 0, 0 and placed by its origin.
void chartAddText(std::vector<ChartPrimitive>& list, double x, double y, const std::string& text,
                  double fontSize, const std::string& color, const std::string& align,
                  const std::string& baseline, double rotateDeg, double originX, double originY) {
    ChartPrimitive p;
    p.kind = 4;
    p.x = x;
    p.y = y;
    p.text = text;
    p.fontSize = fontSize;
    p.color = color;
    p.align = align;
    p.baseline = baseline;
    p.rotateDeg = rotateDeg;
    p.originX = originX;
    p.originY = originY;
    list.push_back(std::move(p));
}

// Does not throw on a missing route, a missing field or a colour that is not a string; each of
// these gives the fallback, so a gap in the colour table cannot stop the chart.
std::string routeColorLookup(const json& routeColors, const std::string& route,
                             const std::string& field, const std::string& fallback) {
    if (!routeColors.is_object() || route.empty()) return fallback;
    auto r = routeColors.find(route);
    if (r == routeColors.end() || !r->is_object()) return fallback;
    auto f = r->find(field);
    if (f == r->end() || !f->is_string()) return fallback;
    return f->get<std::string>();
}

namespace {

std::string pointFallback(const json& view) {
    // The view may leave the colour out, but a value that is not a string throws.
    auto it = view.find("pointFallbackColor");
    if (it != view.end()) return it->get<std::string>();
    return "#999";
}

}  // namespace

// The colour is found in two steps: the gender names a route and a field, and these are then
// looked up in routeColors. Changing a route's colour there also changes the lines that refer to
// it.
std::string routeLineColor(const json& view, const json& routeColors, const std::string& gender) {
    const json& g = routeMapRequire(view, "genderLineColor");
    std::string fallback = pointFallback(view);
    const json* entry = nullptr;
    auto byGender = g.find(gender);
    // A gender entry that is not an object is treated as missing and gives way to _default,
    // whereas a malformed _default throws.
    if (byGender != g.end() && byGender->is_object()) {
        entry = &*byGender;
    } else if (g.contains("_default")) {
        entry = &g.at("_default");
        if (!entry->is_object())
            throw std::runtime_error("route_map_rules: genderLineColor._default must be an object");
    }
    if (!entry) return fallback;
    // An entry without a field uses primary, and one without a route ends at the fallback colour.
    return routeColorLookup(routeColors, stringOr(*entry, "route", ""),
                            stringOr(*entry, "field", "primary"), fallback);
}

namespace {

// The four margins and what follows from them, in chart units: baseY is the height of the x axis,
// plotW and plotH the size of the area inside the margins.
struct Frame {
    double top, right, bottom, left;
    double baseY, plotW, plotH;
};

Frame readFrame(const json& view, int width, int height) {
    const json& margin = routeMapRequire(view, "margin");
    Frame f{};
    f.top = margin.at("top").get<double>();
    f.right = margin.at("right").get<double>();
    f.bottom = margin.at("bottom").get<double>();
    f.left = margin.at("left").get<double>();
    // Y grows downward, so the axis is found by going up from the bottom edge. A chart of 800 by
    // 600 with margins top 20, right 30, bottom 50 and left 60 has baseY 550, plotW 710 and plotH
    // 530.
    f.baseY = height - f.bottom;
    f.plotW = width - f.left - f.right;
    f.plotH = height - f.top - f.bottom;
    return f;
}

void addAxes(std::vector<ChartPrimitive>& list, const json& axes, const Frame& f, int width,
             const std::string& color) {
    // The two lines meet at left, baseY, the corner from which the chart builders measure ticks
    // and points.
    double lw = axes.at("lineWidth").get<double>();
    chartAddLine(list, f.left, f.baseY, width - f.right, f.baseY, lw, color);
    chartAddLine(list, f.left, f.top, f.left, f.baseY, lw, color);
}

void addTitles(std::vector<ChartPrimitive>& list, const json& axes, int height, const std::string& color) {
    double titleSize = axes.at("titleFontSize").get<double>();
    const json& xt = routeMapRequire(axes, "xTitle");
    // fromBottom is measured from the lower edge of the whole chart, not from the axis, so the
    // title stays put when the bottom margin changes.
    chartAddText(list, xt.at("x").get<double>(), height - xt.at("fromBottom").get<double>(),
                 xt.at("text").get<std::string>(), titleSize, color, "center", "alphabetic");
    const json& yt = routeMapRequire(axes, "yTitle");
    // The y title is added only when middle is set, and it is centred on the full height rather
    // than on the plot area.
    if (yt.at("middle").get<bool>()) {
        chartAddText(list, 0, 0, yt.at("text").get<std::string>(), titleSize, color, "center",
                     "alphabetic", yt.at("rotateDeg").get<double>(), yt.at("x").get<double>(),
                     height * 0.5);
    }
}

}  // namespace

// Draws the frame for a career with no points: ten slots each way, labelled 1 to 10 across and 0
// to 9 upward.
std::vector<ChartPrimitive> careerChartEmpty(const json& rules, int width, int height) {
    std::vector<ChartPrimitive> list;
    const json& view = routeMapRequire(rules, "view");
    const json& axes = routeMapRequire(view, "axes");
    Frame f = readFrame(view, width, height);
    // The empty chart may have its own colour; without one it shares the colour of the filled
    // chart.
    std::string color = axes.contains("emptyColor") ? axes.at("emptyColor").get<std::string>()
                                                    : axes.at("color").get<std::string>();
    addAxes(list, axes, f, width, color);
    // Ten steps for ten labels put the first label on the corner and leave one free step after the
    // last.
    double xStep = f.plotW / 10.0, yStep = f.plotH / 10.0;
    double tickHalf = axes.at("tickHalf").get<double>();
    double fontSize = axes.at("fontSize").get<double>();
    double lw = axes.at("lineWidth").get<double>();
    int xTicks = jsonToInt(axes.at("xTickCount"));
    int yTicks = jsonToInt(axes.at("yTickCount"));
    double xLabelOffset = axes.at("xLabelOffset").get<double>();
    double yLabelOffset = axes.at("yLabelOffset").get<double>();
    // A non-positive tick count shows every slot.
    double sx = xTicks > 0 ? std::max(std::ceil(9.0 / xTicks), 1.0) : 1.0;
    // The step is rounded up to a whole number of slots: an xTickCount of 5 gives ceil(1.8), 2,
    // and the labels 1, 3, 5, 7, 9. Without the floor of 1 above, the step could not be relied on
    // to advance.
    for (double u = 1; u <= 10; u += sx) {
        double x = f.left + (u - 1) * xStep;
        chartAddLine(list, x, f.baseY + tickHalf, x, f.baseY - tickHalf, lw, color);
        chartAddText(list, x, f.baseY + xLabelOffset, decimal(static_cast<long long>(u)), fontSize,
                     color, "center", "alphabetic");
    }
    double sy = yTicks > 0 ? std::max(std::ceil(9.0 / yTicks), 1.0) : 1.0;
    // The same rounding from 0: a yTickCount of 4 gives ceil(2.25), 3, and the labels 0, 3, 6, 9.
    for (double v = 0; v <= 9; v += sy) {
        double y = f.baseY - v * yStep;
        chartAddLine(list, f.left - tickHalf, y, f.left + tickHalf, y, lw, color);
        // The text stands on its baseline, so it is lowered by 4 to bring its middle near the
        // tick.
        chartAddText(list, f.left - yLabelOffset, y + 4, decimal(static_cast<long long>(v)), fontSize,
                     color, "right", "alphabetic");
    }
    addTitles(list, axes, height, color);
    return list;
}

std::vector<ChartPrimitive> careerChartBuild(const json& rules, const json& routeColors,
                                             const std::vector<CareerPoint>& points, int width,
                                             int height) {
    std::vector<ChartPrimitive> list;
    // No points give an empty list before the rules are even read; the bare frame has to be asked
    // for through careerChartEmpty.
    if (points.empty()) return list;
    const json& view = routeMapRequire(rules, "view");
    const json& axes = routeMapRequire(view, "axes");
    Frame f = readFrame(view, width, height);

    // The limits are taken over all generations, so every line shares one scale and the links
    // between generations meet their end points.
    int minYear = points[0].year, maxYear = points[0].year;
    int minPos = points[0].posIndex, maxPos = points[0].posIndex;
    for (const auto& p : points) {
        minYear = std::min(minYear, p.year);
        maxYear = std::max(maxYear, p.year);
        minPos = std::min(minPos, p.posIndex);
        maxPos = std::max(maxPos, p.posIndex);
    }
    // The x axis spans at least ten years: years 3 to 7 are widened to 3 to 12. The sums run in 64
    // bits because the difference of two ints, or minYear + 9, may not fit in an int.
    long long xMax = (static_cast<long long>(maxYear) - minYear + 1 >= 10) ? maxYear : minYear + 9LL;
    // Counting slots instead of gaps keeps both divisors at 1 or more, even when all points share
    // a year or a position, and leaves one free slot at the far end.
    double xScale = f.plotW / static_cast<double>(xMax - minYear + 1);
    double yScale = f.plotH / static_cast<double>(static_cast<long long>(maxPos) - minPos + 1);
    // X and Y turn a year and a position into chart coordinates, with minYear on the y axis and
    // minPos on the x axis. With left 50, plotW 500 and years 3 to 12 a year is 50 wide, so year 5
    // lands at 150.
    auto X = [&](double year) { return f.left + (year - minYear) * xScale; };
    auto Y = [&](double pos) { return height - f.bottom - (pos - minPos) * yScale; };

    std::string color = axes.at("color").get<std::string>();
    addAxes(list, axes, f, width, color);
    double tickHalf = axes.at("tickHalf").get<double>();
    double fontSize = axes.at("fontSize").get<double>();
    double lw = axes.at("lineWidth").get<double>();
    int xTicks = jsonToInt(axes.at("xTickCount"));
    int yTicks = jsonToInt(axes.at("yTickCount"));
    double xLabelOffset = axes.at("xLabelOffset").get<double>();
    double yLabelOffset = axes.at("yLabelOffset").get<double>();

    // The step is whole years, rounded up so that the ticks do not crowd: a span of 23 with an
    // xTickCount of 5 gives ceil(4.6), 5, and ticks at offsets 0, 5, 10, 15 and 20.
    long long xs = xTicks > 0 ? static_cast<long long>(std::ceil(static_cast<double>(xMax - minYear) / xTicks)) : 1;
    if (xs < 1) xs = 1;
    // A 64-bit counter lets the last addition pass the int range without overflowing.
    for (long long year = minYear; year <= xMax; year += xs) {
        double x = X(static_cast<double>(year));
        chartAddLine(list, x, f.baseY + tickHalf, x, f.baseY - tickHalf, lw, color);
        chartAddText(list, x, f.baseY + xLabelOffset, decimal(year), fontSize, color, "center", "alphabetic");
    }
    long long ys = yTicks > 0
                       ? static_cast<long long>(std::ceil(static_cast<double>(static_cast<long long>(maxPos) - minPos) / yTicks))
                       : 1;
    // When every point has the same position the span is 0 and so is the rounded step; without
    // this floor the loop below would never end.
    if (ys < 1) ys = 1;
    for (long long pos = minPos; pos <= maxPos; pos += ys) {
        double y = Y(static_cast<double>(pos));
        chartAddLine(list, f.left - tickHalf, y, f.left + tickHalf, y, lw, color);
        chartAddText(list, f.left - yLabelOffset, y + 4, decimal(pos), fontSize, color, "right", "alphabetic");
    }
    addTitles(list, axes, height, color);

    // Generations in ascending order, each in history order then stably by year.
    std::map<int, std::vector<CareerPoint>> groups;
    for (const auto& p : points) groups[p.generation].push_back(p);
    for (auto& [gen, g] : groups)
        std::stable_sort(g.begin(), g.end(),
                         [](const CareerPoint& a, const CareerPoint& b) { return a.year < b.year; });
    // These sections are required even when no generation is long enough to use them, so
    // incomplete rules fail for every non-empty chart.
    const json& markers = routeMapRequire(view, "markers");
    const json& line = routeMapRequire(view, "line");
    std::string fallback = pointFallback(view);

    for (const auto& [gen, g] : groups) {
        // A lone point makes no line, so its generation gets neither path nor markers here, though
        // the dashed links below still run to it.
        if (g.size() < 2) continue;
        ChartPrimitive path;
        path.kind = 1;
        path.startX = X(g[0].year);
        path.startY = Y(g[0].posIndex);
        size_t n = g.size();
        if (n >= 3) {
            // Each inner point ends one Q segment whose control point lies halfway from the
            // previous point. Four points give Q to the second, Q to the third and the closing L
            // to the fourth.
            for (size_t k = 1; k + 1 < n; ++k) {
                ChartSegment s;
                s.command = 'Q';
                s.cx = (X(g[k - 1].year) + X(g[k].year)) / 2.0;
                s.cy = (Y(g[k - 1].posIndex) + Y(g[k].posIndex)) / 2.0;
                s.x = X(g[k].year);
                s.y = Y(g[k].posIndex);
                path.segments.push_back(s);
            }
        }
        // The last point is reached by a straight segment; with two points this is the whole path.
        ChartSegment last;
        last.command = 'L';
        last.x = X(g[n - 1].year);
        last.y = Y(g[n - 1].posIndex);
        path.segments.push_back(last);
        path.lineWidth = line.at("width").get<double>();
        // The whole line takes its colour from the gender of the generation's earliest point.
        path.color = routeLineColor(view, routeColors, g[0].gender);
        // Copied before the move below, which leaves path.color unspecified; the hollow end marker
        // still needs it.
        const std::string pathColor = path.color;
        // The path goes into the list ahead of its markers, so a renderer working in list order
        // puts the markers on top.
        list.push_back(std::move(path));

        double dotRadius = markers.at("dotRadius").get<double>();
        double starRadius = markers.at("starRadius").get<double>();
        int starPoints = jsonToInt(markers.at("starPoints"));
        double starInner = markers.at("starInnerRatio").get<double>();
        long long milestone = jsonToInt(markers.at("wealthMilestone"));
        std::string textColor = markers.at("textColor").get<std::string>();
        double wealthFont = markers.at("wealthFontSize").get<double>();
        double genFont = markers.at("generationFontSize").get<double>();
        double genOffset = markers.at("generationLabelOffset").get<double>();
        std::string glyph = markers.at("wealthGlyph").get<std::string>();

        for (size_t i = 0; i < n; ++i) {
            const auto& p = g[i];
            double x = X(p.year), y = Y(p.posIndex);
            // Wealth comes first: a point at or above the milestone shows only the glyph, even
            // when it is also the top of its route or the end of the line.
            if (p.wealth >= milestone) {
                chartAddText(list, x, y, glyph, wealthFont, textColor, "center", "middle");
            } else {
                ChartPrimitive m;
                m.x = x;
                m.y = y;
                std::string pointColor = routeColorLookup(routeColors, p.route, "primary", fallback);
                // The last index of the route is its top: with routeLength 9 the star appears at
                // posIndex 8.
                if (p.posIndex == p.routeLength - 1) {
                    m.kind = 3;
                    m.radius = starRadius;
                    m.points = starPoints;
                    m.innerRatio = starInner;
                    m.filled = true;
                    m.color = pointColor;
                } else if (i == n - 1) {
                    // The end of the generation is a hollow dot in the line's colour, whereas the
                    // other dots are filled with the colour of their own route.
                    m.kind = 2;
                    m.radius = dotRadius;
                    m.filled = false;
                    m.color = pathColor;
                } else {
                    m.kind = 2;
                    m.radius = dotRadius;
                    m.filled = true;
                    m.color = pointColor;
                }
                list.push_back(std::move(m));
            }
            // The generation number stands below the line's first point, in
            // the row under the x axis at the highest: a line starting a rank
            // or two up would otherwise have its number on the axis.
            if (i == 0)
                chartAddText(list, x, std::max(y, f.baseY) + genOffset, decimal(p.generation), genFont, textColor,
                             "center", "middle");
        }
    }

    std::vector<double> dash;
    for (const auto& d : line.at("dash")) dash.push_back(d.get<double>());
    double dashWidth = line.at("dashWidth").get<double>();
    std::string dashColor = line.at("dashColor").get<std::string>();
    const std::vector<CareerPoint>* prev = nullptr;
    for (const auto& [gen, g] : groups) {
        // Joins the last point of one generation to the first of the next one present, so
        // generations 1 and 3 are linked when 2 has no points. Both lists are already sorted by
        // year, which makes back and front the right ends.
        if (prev) {
            const auto& a = prev->back();
            const auto& b = g.front();
            chartAddLineWithPattern(list, X(a.year), Y(a.posIndex), X(b.year), Y(b.posIndex), dashWidth,
                                    dashColor, dash);
        }
        // The pointer stays valid because groups is not changed while the loop runs.
        prev = &g;
    }
    return list;
}

}  // namespace core

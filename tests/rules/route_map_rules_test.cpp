/*
 * These tests cover three areas driven by JSON rules: ranking past career positions, generating
 * place names and postings, and laying out the career chart as a list of drawing primitives. Small
 * builder functions supply the rule documents, and tests alter local copies to provoke errors.
 * Name generation is fed scripted random draws, so the expected text also fixes the order in which
 * draws are used. The chart tests index into the primitive list, so its drawing order is part of
 * what they check.
 */
#include <gtest/gtest.h>

#include "rules/route_map_rules.h"
#include "support/scripted_random.h"

using nlohmann::json;
using testutil::ScriptedRandom;

namespace {

// The defaults are a ranking and tie-break that the code accepts; passing another value builds a
// document that must be rejected. The per-route section has a rankBy of its own, which these
// arguments do not touch.
json rankingRules(const std::string& rankBy = "officialLevel", const std::string& tie = "yearDesc") {
    return json{{"careerHistory",
                 {{"highestPosition", {{"rankBy", rankBy}, {"tieBreak", tie}, {"emptyTitle", "布衣"}}},
                  {"highestPositionsInRoutes", {{"rankBy", "posIndex"}}}}}};
}

// The year comes before the length in the parameters but after it in the struct, so the
// initializer swaps the two. Both are ints, and a mix-up would compile.
core::CareerPosition pos(const std::string& route, const std::string& title, int idx, int year,
                         int len = 10) {
    return core::CareerPosition{route, title, idx, len, year};
}

}  // namespace

TEST(RouteMapRequire, ThrowsWithKey) {
    json j = {{"a", 1}};
    EXPECT_EQ(core::routeMapRequire(j, "a"), 1);
    // EXPECT_THROW checks just the exception type, so the message is compared in a catch block.
    // FAIL ends the test if nothing was thrown.
    try {
        core::routeMapRequire(j, "view");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "route_map_rules: missing 'view'");
    }
    // An array has no keys, and the call must still raise its own runtime_error.
    EXPECT_THROW(core::routeMapRequire(json::array(), "a"), std::runtime_error);
}

TEST(CareerHighest, EmptyListUsesCurrentOrEmptyTitle) {
    json r = rankingRules();
    core::RankContext ctx;
    EXPECT_EQ(core::careerHighestPosition(r, {}, ctx), "布衣");
    ctx.hasCurrent = true;
    ctx.currentTitle = "知县";
    ctx.currentRouteLength = 5;
    // For a route of length 5 the valid positions are 0 to 4. Both values lie just outside, so the
    // current title is ignored and the empty title is used.
    for (int p : {-1, 5}) {
        ctx.currentPos = p;
        EXPECT_EQ(core::careerHighestPosition(r, {}, ctx), "布衣") << p;
    }
    ctx.currentPos = 4;
    EXPECT_EQ(core::careerHighestPosition(r, {}, ctx), "知县");
    // Without emptyTitle in the rules the function falls back to a title of its own instead of
    // throwing.
    r["careerHistory"]["highestPosition"].erase("emptyTitle");
    ctx.hasCurrent = false;
    EXPECT_EQ(core::careerHighestPosition(r, {}, ctx), "白丁");
}

TEST(CareerHighest, RankThenLaterYearThenListOrder) {
    json r = rankingRules();
    core::RankContext ctx;
    // Halving the index makes neighbouring positions share a rank: 4 and 5 both give 2, while 1
    // gives 0. That is why 丙 loses below despite having the latest year, 30.
    ctx.rankKey = [](const std::string&, int idx) { return idx / 2; };
    // idx 4 and 5 share rank 2; the later year wins.
    EXPECT_EQ(core::careerHighestPosition(r, {pos("a", "甲", 4, 10), pos("a", "乙", 5, 12), pos("a", "丙", 1, 30)}, ctx), "乙");
    // Same rank and year: the first in the list.
    EXPECT_EQ(core::careerHighestPosition(r, {pos("a", "甲", 4, 10), pos("b", "乙", 5, 10)}, ctx), "甲");
    // No rank function: years alone decide.
    core::RankContext none;
    // Index 9 loses to index 0 here because year 11 is later than year 10.
    EXPECT_EQ(core::careerHighestPosition(r, {pos("a", "甲", 9, 10), pos("a", "乙", 0, 11)}, none), "乙");
}

TEST(CareerHighest, UnsupportedRankingsThrowEvenForEmptyList) {
    core::RankContext ctx;
    struct Case { json rules; const char* msg; } cases[] = {
        {rankingRules("posIndex"), "route_map_rules: unsupported highestPosition.rankBy"},
        {rankingRules("officialLevel", "yearAsc"), "route_map_rules: unsupported highestPosition.tieBreak"},
        {json{{"careerHistory", json::object()}}, "route_map_rules: missing 'highestPosition'"},
    };
    for (const auto& c : cases) {
        try {
            // The list is empty on purpose: the ranking settings are checked before the positions
            // matter, so a bad document fails at once and not just when there is a career to rank.
            core::careerHighestPosition(c.rules, {}, ctx);
            ADD_FAILURE() << c.msg;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.msg);
        }
    }
}

TEST(CareerHighestInRoutes, KeepsFirstOrderAndHigherVisits) {
    json r = rankingRules();
    auto label = [](int idx, int len) { return std::to_string(idx) + "/" + std::to_string(len); };
    // Route a is visited at positions 1, 1 and 5, and the last visit wins with its own title and
    // length, hence the label 5/9. Route b goes from 2 down to 0 and keeps 2. The result follows
    // the order in which routes first appear, not their rank.
    auto out = core::careerHighestPositionsInRoutes(
        r,
        {pos("a", "甲1", 1, 1, 8), pos("b", "乙2", 2, 2, 6), pos("a", "甲1b", 1, 3, 8), pos("a", "甲5", 5, 4, 9),
         pos("b", "乙0", 0, 5, 6)},
        label);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].route, "a");
    EXPECT_EQ(out[0].title, "甲5");
    EXPECT_EQ(out[0].posIndex, 5);
    EXPECT_EQ(out[0].label, "5/9");
    EXPECT_EQ(out[1].title, "乙2");
    EXPECT_EQ(out[1].label, "2/6");
    EXPECT_TRUE(core::careerHighestPositionsInRoutes(r, {}, label).empty());
    // officialLevel is accepted for the overall highest position but not for the per-route list,
    // and the empty list does not hide the error.
    r["careerHistory"]["highestPositionsInRoutes"]["rankBy"] = "officialLevel";
    EXPECT_THROW(core::careerHighestPositionsInRoutes(r, {}, label), std::runtime_error);
}

// ------------------------------------------------------------------ places

namespace {

// The tables section holds key names, not words: the county suffixes "cs", for instance, are
// looked up under that key in the utils document. The singleProb values 1 and 0 force the two-word
// and three-word forms, and the last posting rule names an unknown kind to trigger an error.
json placeRules() {
    return json::parse(R"({
      "placeNames": {
        "county": {"singleProb": 0.5}, "city": {"singleProb": 1}, "capitalCity": {"singleProb": 0},
        "state": {"defaultType": "city", "citySuffixIndex": 0, "singleProb": 0.5},
        "province": {"stateProb": 0.2, "hanProb": 0.5, "qinProb": 0.7},
        "han": {"junProb": 0.5, "guoProb": 0.8, "junSuffix": "郡", "guoSuffix": "国"},
        "qin": {"suffix": "郡"}, "song": {"suffix": "路"},
        "multiProvince": {"separator": "、"},
        "tables": {
          "county": {"prefixes": "cp", "middle": "cm", "suffixes": "cs"},
          "city": {"prefixes": "cp", "middle": "cm", "suffixes": "cs"},
          "capitalCity": {"prefixes": "cp", "middle": "cm", "suffixes": "cs"},
          "state": {"prefixes": "cp", "middle": "cm", "citySuffixes": "stc", "provinceSuffixes": "stp"},
          "province": {"hanJun": "hj", "hanGuo": "hg", "hanOther": "ho", "qinJun": "qj", "songLu": "sl",
                       "combinations": "combo"}
        }
      },
      "postings": {"rules": [
        {"title": "知县", "field": "countyname1", "kind": "county"},
        {"title": "顺天府尹", "field": "cityname", "literal": "顺天府", "capitalProb": 0.5},
        {"title": "知府", "field": "cityname", "kind": "city", "capitalProb": 0.3, "capitalKind": "capitalCity"},
        {"title": "巡抚", "field": "provincename", "kind": "province"},
        {"title": "总督", "field": "multiprovincename", "kind": "multiProvince"},
        {"title": "怪官", "field": "statename", "kind": "village"}
      ]}
    })");
}

// The main word lists have two entries, so a draw of 0.0 picks the first and 0.9 the second, since
// 0.9 * 2 = 1.8 falls to index 1.
json placeUtils() {
    return json::parse(R"({
      "cp": ["临", "长"], "cm": ["江", "山"], "cs": ["安", "阳"],
      "stc": ["州"], "stp": ["道"],
      "hj": ["南阳"], "hg": ["梁"], "ho": ["京兆尹"], "qj": ["三川"], "sl": ["两浙"],
      "combo": [["江苏", "安徽", "江西"]]
    })");
}

}  // namespace

TEST(PlaceNames, KindsDrawsAndNames) {
    json rules = placeRules(), utils = placeUtils();
    core::RouteMapEnv env{&rules, &utils};
    // The first county draw chooses the form: 0.4 is below 0.5, so prefix 临 joins suffix 阳, while
    // 0.6 adds a middle word. The province limits are cumulative: 0.1 is below 0.2 and gives the
    // state style, 0.3 han, 0.6 qin and 0.8 song. Han then splits again at 0.5 and 0.8. The form
    // draw is used up even when singleProb is 1; otherwise 0.99 would pick the prefix 长 for the
    // city.
    struct Case {
        const char* kind;
        const char* role;
        std::initializer_list<double> draws;
        const char* name;
    } cases[] = {
        {"county", "city", {0.4, 0.0, 0.9}, "临阳"},              // two words
        {"county", "city", {0.6, 0.9, 0.0, 0.0}, "长江安"},       // three words
        {"city", "city", {0.99, 0.0, 0.0}, "临安"},               // singleProb 1 always two words
        {"capitalCity", "city", {0.0, 0.0, 0.0, 0.0}, "临江安"},  // singleProb 0 always three words
        {"state", "city", {0.1, 0.5, }, "长州"},                  // fixed city suffix
        {"state", "province", {0.0, 0.0, 0.0}, "临江道"},         // province suffix, no singleProb draw
        {"province", "city", {0.1, 0.9, 0.9, 0.0}, "长山道"},     // state style: 1 + state draws
        {"province", "city", {0.3, 0.1, 0.0}, "南阳郡"},          // han jun: 3 draws
        {"province", "city", {0.3, 0.6, 0.0}, "梁国"},
        {"province", "city", {0.3, 0.9, 0.0}, "京兆尹"},
        {"province", "city", {0.6, 0.0}, "三川郡"},               // qin: 2 draws
        {"province", "city", {0.8, 0.0}, "两浙路"},               // song: 2 draws
        {"multiProvince", "city", {0.5}, "江苏、安徽、江西"},
    };
    for (const auto& c : cases) {
        ScriptedRandom r(c.draws);
        auto p = core::placeNameGenerate(env, c.kind, r.source(), c.role);
        EXPECT_EQ(p.error, "") << c.kind;
        EXPECT_EQ(p.name, c.name) << c.kind << " " << c.role;
    }
}

TEST(PlaceNames, ErrorsAndDrawsTaken) {
    json rules = placeRules(), utils = placeUtils();
    json nullDoc;
    // A null pointer and a JSON null count alike as rules that are not loaded. Failures come back
    // in the error field with an empty name, not as exceptions.
    struct Case {
        const json* rules;
        const json* utils;
        const char* kind;
        std::initializer_list<double> draws;
        std::string error;
    } cases[] = {
        {&nullDoc, &utils, "county", {}, "route_map_rules: 规则未加载"},
        {nullptr, &utils, "county", {}, "route_map_rules: 规则未加载"},
        {&rules, &nullDoc, "county", {}, "route_map_rules: utils_data 缺失"},
        {&rules, &utils, "hamlet", {}, "route_map_rules: unknown place name kind 'hamlet'"},
    };
    for (const auto& c : cases) {
        ScriptedRandom r(c.draws);
        core::RouteMapEnv env{c.rules, c.utils};
        auto p = core::placeNameGenerate(env, c.kind, r.source(), "city");
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.name, "");
    }
    {
        json u = utils;
        // Both entries are unusable: draw 0.0 lands on an empty list and 0.9 on a string. The
        // check must therefore look at the chosen entry and not just at the outer array.
        u["combo"] = json::array({json::array(), "x"});
        core::RouteMapEnv e2{&rules, &u};
        for (double d : {0.0, 0.9}) {
            ScriptedRandom r({d});
            auto p = core::placeNameGenerate(e2, "multiProvince", r.source(), "city");
            EXPECT_NE(p.error.find("commonCombinations"), std::string::npos);
        }
    }
    {
        json bad = rules;
        // The city suffix list has one entry, so index 3 is out of range and must be reported
        // rather than read.
        bad["placeNames"]["state"]["citySuffixIndex"] = 3;
        core::RouteMapEnv e2{&bad, &utils};
        ScriptedRandom r({});
        EXPECT_EQ(core::placeNameGenerate(e2, "state", r.source(), "city").error,
                  "route_map_rules: state.citySuffixIndex 越界");
    }
    {
        json u = utils;
        // The error names the utils key "cs", not the role "suffixes", because several tables
        // share that key.
        u["cs"] = json::array();
        core::RouteMapEnv e2{&rules, &u};
        ScriptedRandom r({0.9, 0.0, 0.0});  // singleProb draw, prefix and middle are taken before the failure
        auto p = core::placeNameGenerate(e2, "county", r.source(), "city");
        EXPECT_EQ(p.error, "route_map_rules: utils_data.cs 缺失或为空");
        // The draw 0.1 takes the two-word form, which skips the middle word and meets the same
        // empty suffix list one draw earlier.
        ScriptedRandom r2({0.1, 0.0});
        EXPECT_EQ(core::placeNameGenerate(e2, "county", r2.source(), "city").error,
                  "route_map_rules: utils_data.cs 缺失或为空");
    }
    {
        json bad = rules;
        // A string where a number belongs makes the JSON library throw; the generator catches this
        // and returns the library's message as its error.
        bad["placeNames"]["county"]["singleProb"] = "half";
        core::RouteMapEnv e2{&bad, &utils};
        ScriptedRandom r({});
        auto p = core::placeNameGenerate(e2, "county", r.source(), "city");
        EXPECT_NE(p.error.find("type must be number"), std::string::npos) << p.error;
    }
}

TEST(Postings, RulesFieldsAndDraws) {
    json rules = placeRules(), utils = placeUtils();
    core::RouteMapEnv env{&rules, &utils};
    EXPECT_EQ(core::postingRuleField(rules, "知府"), "cityname");
    // The field lookup answers an empty string for an unlisted title, a null document or a
    // malformed postings section, so callers need no exception handling.
    EXPECT_EQ(core::postingRuleField(rules, "宰相"), "");
    EXPECT_EQ(core::postingRuleField(json(), "知府"), "");
    EXPECT_EQ(core::postingRuleField(json{{"postings", json::array()}}, "知府"), "");

    // A title without a rule gives empty fields and no error. A literal takes precedence over
    // capitalProb and needs no draw. For 知府 the first draw picks the kind: 0.5 is not below 0.3,
    // so it stays a city, while 0.1 switches to capitalCity. The remaining draws then go to the
    // name generator, where 0.9 for the form still gives two words, 长阳.
    struct Case {
        const char* title;
        std::initializer_list<double> draws;
        const char* field;
        const char* text;
        const char* kind;
    } cases[] = {
        {"宰相", {}, "", "", ""},
        {"顺天府尹", {}, "cityname", "顺天府", "literal"},
        {"知县", {0.1, 0.0, 0.0}, "countyname1", "临安", "county"},
        {"知府", {0.5, 0.9, 0.9, 0.9}, "cityname", "长阳", "city"},
        {"知府", {0.1, 0.0, 0.0, 0.0, 0.0}, "cityname", "临江安", "capitalCity"},
        {"总督", {0.0}, "multiprovincename", "江苏、安徽、江西", "multiProvince"},
    };
    for (const auto& c : cases) {
        ScriptedRandom r(c.draws);
        auto p = core::postingGenerate(env, c.title, r.source());
        EXPECT_EQ(p.error, "") << c.title;
        EXPECT_EQ(p.field, c.field) << c.title;
        EXPECT_EQ(p.text, c.text) << c.title;
        EXPECT_EQ(p.kind, c.kind) << c.title;
    }
    ScriptedRandom r({});
    auto bad = core::postingGenerate(env, "怪官", r.source());
    // An error from the name generator is passed through unchanged, and the text stays empty.
    EXPECT_EQ(bad.error, "route_map_rules: unknown place name kind 'village'");
    EXPECT_EQ(bad.text, "");
    json noPostings = json::object();
    core::RouteMapEnv e2{&noPostings, &utils};
    // An empty object is not null, so it passes the loaded check and fails at the first required
    // key.
    EXPECT_EQ(core::postingGenerate(e2, "知县", r.source()).error, "route_map_rules: missing 'postings'");
}

// ------------------------------------------------------------------ chart

namespace {

// The margins leave a plot 700 - 40 - 20 = 640 wide and 330 - 10 - 30 = 290 high, with its left
// edge at x 40 and its bottom at y 300. The chart tests derive their coordinates from these
// numbers.
json chartRules() {
    return json::parse(R"({
      "view": {
        "canvas": {"width": 700, "height": 330},
        "margin": {"top": 10, "right": 20, "bottom": 30, "left": 40},
        "axes": {"lineWidth": 1, "color": "#333", "emptyColor": "#aaa", "tickHalf": 3, "fontSize": 12,
                 "titleFontSize": 14, "xTickCount": 5, "yTickCount": 2, "xLabelOffset": 15, "yLabelOffset": 6,
                 "xTitle": {"text": "年", "fromBottom": 2, "x": 350},
                 "yTitle": {"middle": true, "text": "阶", "x": 12, "rotateDeg": -90}},
        "line": {"width": 3, "dash": [6, 4], "dashWidth": 1.5, "dashColor": "#888"},
        "genderLineColor": {"男": {"route": "taishi", "field": "primary"}, "_default": {"route": "taifu"}},
        "markers": {"dotRadius": 4, "starRadius": 8, "starPoints": 5, "starInnerRatio": 0.5,
                    "wealthMilestone": 1000, "wealthGlyph": "💰", "textColor": "#222",
                    "wealthFontSize": 16, "generationFontSize": 11, "generationLabelOffset": 14},
        "legend": {"enabled": false}
      }
    })");
}

// The three routes have distinct colours, so a primitive's colour tells which route it was looked
// up from.
json chartColors() {
    return json{{"taishi", {{"primary", "#aa0000"}}}, {"taifu", {{"primary", "#00aa00"}}},
                {"yushi", {{"primary", "#0000aa"}}}};
}

// The defaults describe an ordinary point: no wealth, hence below the milestone of 1000, and a
// route of length 10, whose top position is 9.
core::CareerPoint pt(int gen, int year, int idx, int len = 10, int wealth = 0,
                     const char* route = "yushi", const char* gender = "男") {
    return core::CareerPoint{gen, year, route, len, idx, gender, wealth};
}

// Reduces a chart to its kind codes so that the drawing order can be compared in one step. In
// these tests 0 is a line, 1 a path, 2 a dot, 3 a star and 4 a text.
std::vector<int> kinds(const std::vector<core::ChartPrimitive>& l) {
    std::vector<int> k;
    for (const auto& p : l) k.push_back(p.kind);
    return k;
}

}  // namespace

TEST(CareerChart, EmptyChartFrame) {
    auto l = core::careerChartEmpty(chartRules(), 700, 330);
    // 2 axes, x ticks u = 1,3,5,7,9 (step ceil(9/5)=2), y ticks v = 0,5 (step 5), 2 titles.
    ASSERT_EQ(l.size(), 2u + 5 * 2 + 2 * 2 + 2);
    for (const auto& p : l) EXPECT_EQ(p.color, "#aaa");
    // The y axis runs downward on the canvas, so the plot bottom is 330 - 30 = 300.
    EXPECT_DOUBLE_EQ(l[0].y1, 300);
    // Each tick is a line followed by its label. After the two axes, x labels therefore sit at
    // indices 3, 5 and so on, and the y labels start at 13.
    EXPECT_EQ(l[3].text, "1");
    EXPECT_EQ(l[5].text, "3");
    EXPECT_DOUBLE_EQ(l[4].x1, 40 + 2 * 64.0);  // plot width 640 / 10
    EXPECT_EQ(l[13].text, "0");
    EXPECT_EQ(l[15].text, "5");
    EXPECT_EQ(l[15].align, "right");
    EXPECT_DOUBLE_EQ(l[15].y, 300 - 5 * 29.0 + 4);
    EXPECT_EQ(l[17].text, "阶");
    EXPECT_DOUBLE_EQ(l[17].rotateDeg, -90);
    // The title turns around the middle of the canvas, 330 / 2 = 165, not the middle of the plot,
    // which would be 155.
    EXPECT_DOUBLE_EQ(l[17].originY, 165);
}

TEST(CareerChart, OnePointHasFrameOnly) {
    auto l = core::careerChartBuild(chartRules(), chartColors(), {pt(1, 5, 3)}, 700, 330);
    // x range 5..14, step ceil(9/5)=2 → 5,7,9,11,13; one y tick; titles; nothing else.
    EXPECT_EQ(kinds(l), (std::vector<int>{0, 0, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 4, 4}));
    // The first year, 5, sits on the left margin.
    EXPECT_EQ(l[2].x1, 40);
    EXPECT_EQ(l[13].text, "3");
}

TEST(CareerChart, TwoOnePointGenerationsGetOneConnector) {
    // Generation 2 is passed first to show that the input order does not decide the direction of
    // the connector.
    auto l = core::careerChartBuild(chartRules(), chartColors(), {pt(2, 20, 4), pt(1, 3, 2)}, 700, 330);
    const auto& c = l.back();
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.dash, (std::vector<double>{6, 4}));
    EXPECT_EQ(c.color, "#888");
    // From generation 1 (year 3, lowest position) to generation 2.
    EXPECT_DOUBLE_EQ(c.x1, 40);
    EXPECT_DOUBLE_EQ(c.y1, 300);
    int paths = 0, markers = 0;
    for (const auto& p : l) {
        // The comparisons yield 0 or 1 and are summed as counts. A generation with a single point
        // gets neither a curve nor a marker.
        paths += p.kind == 1;
        markers += p.kind == 2 || p.kind == 3;
    }
    EXPECT_EQ(paths, 0);
    EXPECT_EQ(markers, 0);
}

TEST(CareerChart, ThreePointsCurveThenLineAndMarkers) {
    // The points are out of year order on purpose. The year-2 point has wealth 5000, above the
    // milestone of 1000, and the year-3 point holds position 4 of 5, the top of its route.
    std::vector<core::CareerPoint> pts = {pt(1, 1, 0), pt(1, 3, 4, 5, 0, "taishi"), pt(1, 2, 2, 10, 5000)};
    auto l = core::careerChartBuild(chartRules(), chartColors(), pts, 700, 330);
    auto it = std::find_if(l.begin(), l.end(), [](const core::ChartPrimitive& p) { return p.kind == 1; });
    ASSERT_NE(it, l.end());
    const auto& path = *it;
    // Sorted by year: (1,0) (2,2) (3,4). x scale 640/10, y scale 260/5.
    EXPECT_DOUBLE_EQ(path.startX, 40);
    EXPECT_DOUBLE_EQ(path.startY, 300);
    ASSERT_EQ(path.segments.size(), 2u);
    EXPECT_EQ(path.segments[0].command, 'Q');
    // Year 2 lies one step of 64 from the left edge, at 104, and position 2 lies 2 * 58 above the
    // bottom, at 184. The control point is halfway between the first two points, and the curve
    // ends on the second.
    EXPECT_DOUBLE_EQ(path.segments[0].cx, (40 + 104) / 2.0);
    EXPECT_DOUBLE_EQ(path.segments[0].cy, (300 + 184) / 2.0);  // y scale 290 / 5
    EXPECT_DOUBLE_EQ(path.segments[0].x, 104);
    EXPECT_EQ(path.segments[1].command, 'L');
    EXPECT_DOUBLE_EQ(path.segments[1].x, 168);
    EXPECT_EQ(path.color, "#aa0000");  // gender line colour of 男 → taishi primary
    EXPECT_DOUBLE_EQ(path.lineWidth, 3);
    // First point: filled dot in its route colour, then its generation label.
    EXPECT_EQ(it[1].kind, 2);
    EXPECT_TRUE(it[1].filled);
    // A marker takes the colour of its point's own route, while the path is coloured by gender.
    EXPECT_EQ(it[1].color, "#0000aa");
    EXPECT_EQ(it[2].kind, 4);
    EXPECT_EQ(it[2].text, "1");
    // The label hangs below the dot: 300 plus the label offset of 14.
    EXPECT_DOUBLE_EQ(it[2].y, 314);
    // Rich second point: the glyph instead of a marker.
    EXPECT_EQ(it[3].kind, 4);
    EXPECT_EQ(it[3].text, "💰");
    EXPECT_EQ(it[3].baseline, "middle");
    // Last point is at the top of its route: a star even though it is last.
    EXPECT_EQ(it[4].kind, 3);
    EXPECT_EQ(it[4].points, 5);
    EXPECT_EQ(it[4].color, "#aa0000");
    // A single generation needs no connector, so the list ends with the last marker.
    EXPECT_EQ(it + 5, l.end());
}

TEST(CareerChart, LastPointOutlinedInPathColourAndTicks) {
    std::vector<core::CareerPoint> pts;
    // Positions cycle through 3 to 7 on a route of length 20, so no point reaches the top and no
    // star replaces the last marker.
    for (int y = 1; y <= 30; ++y) pts.push_back(pt(1, y, 3 + (y % 5), 20, 0, "yushi", "女"));
    auto l = core::careerChartBuild(chartRules(), chartColors(), pts, 700, 330);
    std::vector<std::string> xs, ys;
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        // Picks out the year labels by alignment and baseline and skips the two titles. The
        // generation label of the first point must not match this filter, or xs would hold a
        // second "1".
        if (l[i].kind == 4 && l[i].align == "center" && l[i].baseline == "alphabetic" && l[i].text != "年" && l[i].text != "阶")
            xs.push_back(l[i].text);
        if (l[i].kind == 4 && l[i].align == "right") ys.push_back(l[i].text);
    }
    // The years span 29, and 29 / 5 rounded up gives a step of 6. Positions span 4 with two ticks
    // wanted, so their step is 2.
    EXPECT_EQ(xs, (std::vector<std::string>{"1", "7", "13", "19", "25"}));
    EXPECT_EQ(ys, (std::vector<std::string>{"3", "5", "7"}));
    const auto& last = l.back();
    EXPECT_EQ(last.kind, 2);
    // The final point of a path is drawn as an outline when it is not at the top of its route.
    EXPECT_FALSE(last.filled);
    EXPECT_EQ(last.color, "#00aa00");  // 女 falls back to _default → taifu primary
}

TEST(CareerChart, MissingKeysThrow) {
    json r = chartRules();
    // The markers section is required even for a single point, which draws no marker.
    r["view"].erase("markers");
    EXPECT_THROW(core::careerChartBuild(r, chartColors(), {pt(1, 1, 0)}, 700, 330), std::runtime_error);
    json r2 = chartRules();
    // The default becomes a plain string instead of an object. The 女 point of year 1 has no entry
    // of its own and so runs into it. The exception type is left open.
    r2["view"]["genderLineColor"]["_default"] = "taifu";
    EXPECT_THROW(core::careerChartBuild(r2, chartColors(), {pt(1, 1, 0, 10, 0, "yushi", "女"), pt(1, 2, 1)}, 700, 330),
                 std::exception);
    // These rules still lack markers, yet an empty career returns an empty list without complaint.
    // The frame for that case comes from careerChartEmpty.
    EXPECT_TRUE(core::careerChartBuild(r, chartColors(), {}, 700, 330).empty());
}

TEST(RouteColors, LookupNeverThrows) {
    json c = chartColors();
    EXPECT_EQ(core::routeColorLookup(c, "taishi", "primary", "#999"), "#aa0000");
    // Wherever the lookup breaks off, at an empty or unknown route, an unknown field or a document
    // that is no object, the caller's fallback colour is returned.
    EXPECT_EQ(core::routeColorLookup(c, "", "primary", "#999"), "#999");
    EXPECT_EQ(core::routeColorLookup(c, "nobody", "primary", "#999"), "#999");
    EXPECT_EQ(core::routeColorLookup(c, "taishi", "secondary", "#999"), "#999");
    EXPECT_EQ(core::routeColorLookup(json::array(), "taishi", "primary", "#999"), "#999");
    // A number stored as the colour is not converted to text; it counts as not found.
    EXPECT_EQ(core::routeColorLookup(json{{"taishi", {{"primary", 5}}}}, "taishi", "primary", "#1"), "#1");
}

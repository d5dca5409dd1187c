/*
 * Declares functions that read rule documents passed in as JSON and hand back plain values, so the
 * header itself keeps no state between calls. Ranking takes the caller's own key and label
 * functions, while name and posting generation draws from a RandomSource the caller supplies.
 * Chart output is a vector of ChartPrimitive records: the chartAdd functions take that vector by
 * reference, and the two careerChart functions return one for a given width and height.
 */
#pragma once
// Readers of route_map_rules.json: career history ranking, place names and
// postings, and the career chart as a list of draw records.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// Strict member lookup; throws "route_map_rules: missing '<key>'".
const nlohmann::json& routeMapRequire(const nlohmann::json& value, const std::string& key);

// ---- Career history ranking ----

struct RankContext {
    // An empty std::function throws std::bad_function_call when called, so this must be set before
    // anything invokes it.
    std::function<int(const std::string& route, int posIndex)> rankKey;
    // currentPos defaults to 0, which is also a usable index, so this flag is what separates "no
    // current position" from index 0.
    bool hasCurrent = false;
    int currentPos = 0;
    int currentRouteLength = 0;
    std::string currentTitle;
};

std::string careerHighestPosition(const nlohmann::json& routeMapRules,
                                  const std::vector<CareerPosition>& positions,
                                  const RankContext& ctx);

std::vector<RouteHighestPosition> careerHighestPositionsInRoutes(
    const nlohmann::json& routeMapRules, const std::vector<CareerPosition>& positions,
    const std::function<std::string(int posIndex, int routeLength)>& label);

// ---- Place names and postings ----

struct RouteMapEnv {
    // Plain pointers, null by default: the struct owns neither document, so both must outlive it.
    const nlohmann::json* routeMapRules = nullptr;
    const nlohmann::json* utilsData = nullptr;
};

struct PlaceName {
    std::string name;
    std::string error;
};

struct Posting {
    std::string field;
    std::string text;
    std::string kind;
    std::string error;
};

const nlohmann::json& utilsDataTable(const nlohmann::json& utilsData, const std::string& table);
std::string pickTableWord(const nlohmann::json& utilsData, const std::string& table,
                          const RandomSource& random);
PlaceName placeNameGenerate(const RouteMapEnv& env, const std::string& kind,
                            const RandomSource& random, const std::string& role);
std::string postingRuleField(const nlohmann::json& routeMapRules, const std::string& title);
Posting postingGenerate(const RouteMapEnv& env, const std::string& title, const RandomSource& random);

// ---- Career chart ----

struct ChartSegment {
    // A line needs only x and y; cx and cy serve the single control point of a quadratic curve.
    char command = 'L';  // 'L' line, 'Q' quadratic curve
    double cx = 0, cy = 0;
    double x = 0, y = 0;
};

// One flat record covers all five kinds, so kind has to be read first to know which of the other
// fields carry meaning.
struct ChartPrimitive {
    int kind = 0;  // 0 line, 1 path, 2 dot, 3 star, 4 text
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Segments store no starting point of their own, so a path needs this one.
    double startX = 0, startY = 0;
    std::vector<ChartSegment> segments;
    double x = 0, y = 0;
    double radius = 0;
    bool filled = true;
    int points = 5;
    double innerRatio = 0.4;
    std::string text;
    double fontSize = 0;
    std::string align;
    std::string baseline;
    double rotateDeg = 0;
    double originX = 0, originY = 0;
    double lineWidth = 0;
    std::string color;
    std::vector<double> dash;
};

struct ChartScale {
    double minimum = 0;
    double scale = 1;
    double offset = 0;
    // Linear map: with minimum 10, scale 2 and offset 5, the value 13 gives (13 - 10) * 2 + 5 =
    // 11. The defaults leave a value unchanged.
    double operator()(double v) const { return (v - minimum) * scale + offset; }
};
using chartScale = ChartScale;

void chartAddLine(std::vector<ChartPrimitive>& list, double x1, double y1, double x2, double y2,
                  double lineWidth, const std::string& color);
void chartAddLineWithPattern(std::vector<ChartPrimitive>& list, double x1, double y1, double x2,
                             double y2, double lineWidth, const std::string& color,
                             const std::vector<double>& dash);
// The defaults for rotation and origin belong to this declaration; C++ does not let the definition
// repeat them.
void chartAddText(std::vector<ChartPrimitive>& list, double x, double y, const std::string& text,
                  double fontSize, const std::string& color, const std::string& align,
                  const std::string& baseline, double rotateDeg = 0, double originX = 0,
                  double originY = 0);

std::string routeColorLookup(const nlohmann::json& routeColors, const std::string& route,
                             const std::string& field, const std::string& fallback);
std::string routeLineColor(const nlohmann::json& view, const nlohmann::json& routeColors,
                           const std::string& gender);

std::vector<ChartPrimitive> careerChartEmpty(const nlohmann::json& routeMapRules, int width, int height);
std::vector<ChartPrimitive> careerChartBuild(const nlohmann::json& routeMapRules,
                                             const nlohmann::json& routeColors,
                                             const std::vector<CareerPoint>& points, int width,
                                             int height);

}  // namespace core

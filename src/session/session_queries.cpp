// Small operations between and inside steps: giving items, the player's
// choices, and the texts and charts the screens read.
#include <algorithm>

#include "data/numbers.h"
#include "rules/era_name_rules.h"
#include "session/game_session.h"

namespace core {

// The result holds copies in recording order, and a generation with no points gives an empty list.
std::vector<CareerPoint> GameSession::careerPointsOfGeneration(int gen) const {
    std::vector<CareerPoint> out;
    for (const CareerPoint& p : careerHistory)
        if (p.generation == gen) out.push_back(p);
    return out;
}

// Each call appends one snapshot without looking for an existing point, so two calls in the same
// year leave two points for that year.
void GameSession::recordCareerPoint() {
    CareerPoint p;
    p.generation = generation;
    p.year = year();
    p.route = route;
    p.routeLength = routeLength(route);
    p.posIndex = pos;
    p.gender = female ? "女" : "男";
    p.wealth = wealth;
    careerHistory.push_back(std::move(p));
}

// The lookup copies the text before the list is cleared. Clearing makes the choice final: a second
// call finds nothing pending and returns false, as does a dead character or an index out of range.
bool GameSession::chooseHaoOption(int index) {
    if (dead || pendingHaoOptions.empty() || index < 0 || index >= static_cast<int>(pendingHaoOptions.size())) return false;
    courtesyHao = pendingHaoOptions[static_cast<std::size_t>(index)];
    pendingHaoOptions.clear();
    return true;
}

bool GameSession::chooseCourtesyName(int index) {
    if (dead || index < 0 || index >= static_cast<int>(pendingCourtesyNames.size())) return false;
    courtesyZi = pendingCourtesyNames[static_cast<std::size_t>(index)];
    pendingCourtesyNames.clear();
    return true;
}

bool GameSession::giveItem(const Item& item, std::string* error) {
    if (item.name.empty()) {
        if (error) *error = "giveItem: empty item";
        return false;
    }
    // The effect acts once, on receipt, whichever list then stores the item. `error` may be null,
    // and a refused item changes nothing.
    applyItemEffect(item);
    (item.inheritable ? items.inheritable : items.nonInheritable).push_back(item);
    return true;
}

// Works through a copy of the stats: fill it, let the rules change it, then write the fields back.
// A new stat that items can change needs a line in both halves.
void GameSession::applyItemEffect(const Item& item) {
    ItemEffectStats stats;
    stats.lifespan = lifespan;
    stats.favor = favor;
    stats.prestige = prestige;
    stats.talent = talent;
    stats.military = military;
    stats.season = "春";
    stats.craftingMaterials = craftingMaterials;
    // With a lifespan of 60, a result of 70 leaves 60, while a result of 55 is taken over.
    itemApplyEffect(item, stats, lifespan);
    // The cap is the current lifespan: an item can shorten a life, never lengthen it.
    lifespan = std::min(lifespan, stats.lifespan);
    favor = stats.favor;
    prestige = stats.prestige;
    talent = stats.talent;
    military = stats.military;
    craftingMaterials = std::move(stats.craftingMaterials);
}

std::string GameSession::currentTitle() const {
    std::string t = positionTitle(route, pos);
    // Only this route puts the personal title in front of the position title. When both steps
    // leave an empty text, the commoner's word is shown instead.
    if (route == "hougong" && !title.empty()) t = title + t;
    return t.empty() ? std::string("白丁") : t;
}

// Negative levels are raised to 0, so callers can test for office with a plain `> 0`.
int GameSession::currentOfficialLevel() const { return std::max(0, titleLevel(positionTitle(route, pos))); }

std::string GameSession::currentPostingText() const {
    const std::string t = positionTitle(route, pos);
    if (t.empty()) return t;
    if (!documentPresent(routeMapEnv.routeMapRules)) return t;
    // The slot is null when the rule names no known place. A null or empty slot, or the one place
    // name excluded here, gives the bare title without a prefix.
    const std::string* place = postingPlaceSlot(postings, postingRuleField(*routeMapEnv.routeMapRules, t));
    if (!place || place->empty() || *place == "直隶州") return t;
    return *place + t;
}

std::string GameSession::currentEraYearText() const {
    if (eraName.empty()) return {};
    return eraYearText(rules.era_name_rules, emperor.reignYears);
}

std::string GameSession::highestPositionText() const {
    if (!documentPresent(routeMapEnv.routeMapRules)) return "白丁";
    RankContext ctx;
    ctx.rankKey = [this](const std::string& r, int p) { return positionLevel(r, p); };
    ctx.hasCurrent = true;
    ctx.currentPos = pos;
    ctx.currentRouteLength = routeLength(route);
    ctx.currentTitle = positionTitle(route, pos);
    return careerHighestPosition(*routeMapEnv.routeMapRules, currentGenerationPositions(), ctx);
}

std::vector<ChartPrimitive> GameSession::careerChart(int width, int height) const {
    if (!documentPresent(routeMapEnv.routeMapRules)) return {};
    // An empty history still draws a chart of its own; only absent route map rules give no
    // primitives.
    if (careerHistory.empty()) return careerChartEmpty(*routeMapEnv.routeMapRules, width, height);
    return careerChartBuild(*routeMapEnv.routeMapRules, rules.route_colors, careerHistory, width, height);
}

}  // namespace core

#pragma once
// The start-route choice for a new life when the player chose none, and the
// old-lineage surname test that sends a first life to the khan route.
#include <string>
#include <vector>

#include "data/game_rules.h"
#include "rules/records.h"

namespace core {

struct StartRouteInput {
    bool female = false;
    int age = 0;
    std::string nameCategory;  // "1".."13", the name category picked on the naming page
    std::string grabCategory;  // the first-birthday grab ("wenhua", "wuguan", ...) or empty
    bool expansion = false;    // the expansion routes nitu, wenxue and yueqi are on
    bool nextGeneration = false;
    std::string previousRoute;
    int previousPos = 0;
    bool hereditarySuccess = false;
    bool boreImperialHeir = false;
};

// A route id, or empty when no route suits (the start screen reports it).
std::string chooseStartRoute(const GameRules& rules, const StartRouteInput& input, CountedRng& rng);

// The grab category's weight for a route; 1.0 when either is not in the table.
double routeCategoryScore(const StartRouteInput& input, const std::string& route);

// An old-lineage surname: listed in surnames.json "ancient" (no draw), or one
// of the fixed list of northern and frontier surnames, with even odds (one draw).
bool surnameIsAncient(const GameRules& rules, const std::string& surname, CountedRng& rng);

bool stringInList(const std::string& text, const std::vector<std::string>& list);

// The title at `index` of the route's ladder in routes.json; empty when there is none.
std::string routeTitleAt(const GameRules& rules, const std::string& route, int index);

}  // namespace core

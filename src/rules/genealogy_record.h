#pragma once
// The family record of one finished life, as the session stores it and the
// family-record rules read it.
#include <string>
#include <vector>

#include "rules/records.h"
#include "rules/route_map_rules.h"

namespace core {

struct GenealogyName {
    std::string familyName;
    std::string givenName;
    std::string courtesyZi;
    std::string courtesyHao;
    std::string gender = "男";
    int hereditaryRank = 0;  // the birth rank
};

struct GenealogyRecord {
    int generation = 0;
    int step = 0;        // the year at the end of the life
    int victorygen = 0;  // the generation of a victory, else 0
    GenealogyName name;
    std::vector<RouteHighestPosition> highestPositionsInRoutes;
    std::vector<std::string> specialPositions;
    std::string highestPosition;
    int servedEmperorsCount = 0;
    std::string titlename;
    int lifespanAge = 0;
    std::string lifespanCategory;
    std::string deathReason;
    std::string posthumousTitle;
    std::string titleType;
    std::string wealthCategory;
    int inheritedWealth = 0;
    int inheritableItemsCount = 0;
    std::string inheritableItemsDescription;
    std::string nonInheritableItemsDescription;
    std::string mainEvaluation;
    int emperorFavorCount = 0;
    int dingyouCount = 0;
    int qingjingCount = 0;
    std::string funeralScale;
    std::string conferralTitle;
    std::string conferralPosthumous;
    std::vector<ConferralHistoryEntry> conferralHistory;
    std::string description;
};

}  // namespace core

#pragma once
// Funerals: the cost by rank, salary and wealth, the support of court,
// emperor, colleagues and family, the auction of the deceased's effects when
// money runs short, and the funeral's scale (funeral_data.json).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct FuneralInput {
    int posIndex = 0;
    int titleLevel = 0;          // official level of the position title, when it has one
    bool hasTitleLevel = false;
    double salary = 0.0;
    double wealth = 0.0;
    std::string route;
    int statDe = 0;
    int statCai = 0;
    int statGong = 0;
    int statZang = 0;
    std::string title;  // conferred title, possibly empty
    int favor = 0;
    std::vector<double> itemValues;  // inheritable items, in list order
};

struct FuneralCost {
    int gross = 0;
    double ratio = 0.0;
    int costBySalary = 0;
    int costByWealth = 0;
    int courtFunding = 0;
    int emperorFavor = 0;
    int colleagueDonations = 0;
    int familyDonations = 0;
    int totalSupport = 0;
    int netCost = 0;
    double rating = 0.0;  // in [0, 1]
    int draws = 0;
    std::string error;
};

struct FuneralAuction {
    int total = 0;
    int soldCount = 0;
    std::vector<int> proceeds;   // one per item sold, in order
    std::vector<double> unsold;  // values not sold, in order
    int draws = 0;               // equal to soldCount
    std::string error;
};

struct FuneralResult {
    bool held = false;
    double remainingWealth = 0.0;
    int itemsSold = 0;  // the caller removes this many items from the front of its list
    std::vector<int> proceeds;
    double paid = 0.0;
    bool hasCost = false;
    FuneralCost cost;
    int draws = 0;
    std::string error;
};

// The whole funeral. No funeral and no draw when the wealth is 0 or less
// (unless the rules say otherwise). `rules` may be null.
FuneralResult funeralHold(const nlohmann::json* rules, const FuneralInput& input, const RandomSource& random);
FuneralCost funeralCost(const nlohmann::json* rules, const FuneralInput& input, const RandomSource& random);
// Sells items from the front until the proceeds reach `need`: one draw per item sold.
FuneralAuction funeralAuction(const nlohmann::json* rules, int need, const std::vector<double>& itemValues,
                              const RandomSource& random);
// The scale label for an amount (the gross cost, or 0 when none was computed).
std::string funeralScaleLabel(const nlohmann::json* rules, int amount, const std::string& route);

}  // namespace core

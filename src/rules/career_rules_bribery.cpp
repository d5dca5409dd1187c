// career_rules.json, section "bribery": the bribe settled on the face "赃".
#include <algorithm>
#include <climits>

#include "data/game_rules.h"
#include "rules/career_rules.h"
#include "rules/career_rules_internal.h"

namespace core {

using nlohmann::json;
using namespace rules_detail;

// Elements that are no strings are skipped. A list that is no array reads as empty, which lets
// callers pass an empty object for a missing section.
bool listContainsText(const json& list, const std::string& text) {
    if (!list.is_array()) return false;
    for (const auto& el : list) {
        if (el.is_string() && el.get_ref<const std::string&>() == text) return true;
    }
    return false;
}

BriberyPercentageResult briberyBasePercentage(const json& careerRules, int officialLevel, const RandomSource& rng) {
    BriberyPercentageResult res;
    const json* bit = careerSection(careerRules, "bribery", res.error);
    if (!bit) return res;
    const json& B = *bit;
    if (!B.is_object() || !B.contains("basePercentage")) {
        res.error = "career_rules: missing 'bribery.basePercentage'";
        return res;
    }
    // Drawn before the level bands are checked, so a failure there has already used one draw.
    // Moving it would shift the values that later draws receive.
    double r1 = rng();
    const json& base = B["basePercentage"];
    double baseSpan = readDouble(base, "span", 5.0);
    double baseBase = readDouble(base, "base", 5.0);
    res.draws = 1;

    auto lit = B.find("levelBands");
    if (lit == B.end() || !lit->is_array()) {
        res.error = "career_rules: missing 'bribery.levelBands'";
        return res;
    }
    const json* band = careerBandFor(*lit, "minLevel", officialLevel);
    if (!band) {
        res.error = "career_rules: bribery.levelBands has no fallback";
        return res;
    }
    double r2 = rng();
    double bandSpan = readDouble(*band, "span", 0.0);
    double bandBase = readDouble(*band, "base", 0.0);
    res.draws = 2;
    // The sum of two independent ranges. With the default base 5 and span 5, r1 = 0.4 gives 7; a
    // band with base 10 and span 4 at r2 = 0.5 gives 12; together 19 percent.
    res.percentage = (bandBase + bandSpan * r2) + (baseBase + baseSpan * r1);
    return res;
}

// A high position receives: the amount comes from the salary, and either a new item is made or
// wealthDelta is positive. A low position pays: the amount comes from wealth, and either an item
// of the list is named or wealthDelta is negative. When an item is involved wealthDelta stays 0,
// and itemIndex is -1 for a newly made one.
BriberyResult briberyGenerate(const json& careerRules, const std::string& route, int routeLength, int pos,
                              int officialLevel, int wealth, double salary, const std::vector<BriberyItemRef>& items,
                              const RandomSource& rng, const BribedItemMaker& makeItem) {
    BriberyResult res;
    const json* bit = careerSection(careerRules, "bribery", res.error);
    if (!bit) return res;
    const json& B = *bit;

    // The draws below go through this wrapper, which is given res.draws to count in, so pct.draws
    // is not added again. Draws made inside makeItem do not pass through it.
    RandomSource counted = randomDrawCounted(rng, res.draws);
    BriberyPercentageResult pct = briberyBasePercentage(careerRules, officialLevel, counted);
    if (!pct.error.empty()) {
        // A failed bribe reports its start values only, whatever was drawn.
        BriberyResult failed;
        failed.error = pct.error;
        return failed;
    }
    res.percentage = pct.percentage;
    const int w = std::max(wealth, 0);

    const json emptyObject = json::object();
    // The explicit reference return type avoids copying a section; emptyObject is a local of the
    // function so that the references kept below stay valid. B is known to be an object here,
    // since briberyBasePercentage fails otherwise.
    auto section = [&](const char* key) -> const json& {
        auto it = B.find(key);
        return it == B.end() ? emptyObject : *it;
    };

    const json& high = section("highPosition");
    const int num = readInt(high, "num", 2);
    const int div = readInt(high, "div", 3);
    // A divisor of 0 puts the threshold out of reach: every position pays.
    int64_t threshold = div == 0 ? INT64_MAX
                                 : static_cast<int64_t>(num) * (static_cast<int64_t>(routeLength) / div);
    // The route length is divided first and loses its remainder: length 11 with 2 and 3 gives 2 *
    // (11 / 3) = 6, not 7, so position 6 is high and 5 is low.
    res.positionClass = pos >= threshold ? "high" : "low";

    const json& window = section("valueWindow");
    const double vmin = readDouble(window, "min", 0.9);
    const double vmax = readDouble(window, "max", 1.1);

    // Used when the document has no itemBranch. A denominator of 0 gives a chance of 0, which no
    // draw from 0 up can fall below, so money is settled instead.
    double itemChance = 2.0 / 3.0;
    if (B.contains("itemBranch")) {
        const json& ib = B["itemBranch"];
        int inum = readInt(ib, "num", 2);
        int iden = readInt(ib, "den", 3);
        itemChance = iden == 0 ? 0.0 : static_cast<double>(inum) / static_cast<double>(iden);
    }

    const json& exclude = B.contains("excludeCategories") ? B["excludeCategories"] : emptyObject;

    if (res.positionClass == "high") {
        res.amount = floorToInt(res.percentage / 100.0 * salary);
        // The window is rounded outwards: an amount of 33 with the default factors gives 29 to 37.
        // For an amount of 1 it is still 0 to 2.
        const int lo = floorToInt(vmin * res.amount);
        const int hi = ceilToInt(vmax * res.amount);
        double r = counted();
        if (itemChance > r) {
            // The maker is called at least once and never more than any
            // generator may try, whatever the document says.
            const int attempts = std::min(readInt(B, "maxGenerateAttempts", 10), kMaxGenerateAttempts);
            BribedItem item;
            bool acceptable = false;
            if (makeItem) {
                int calls = 0;
                do {
                    item = makeItem(hi);
                    ++calls;
                    // Only the lower limit is tested here; the upper one is handed to makeItem as
                    // its maximum. Without a maker, or when the attempts run out, acceptable stays
                    // false and the amount is settled in money.
                    acceptable = !item.name.empty() && item.inheritable && item.value >= lo;
                } while (!acceptable && calls < attempts);
            }
            if (acceptable) {
                const json& lowerNine = B.contains("lowerNineRoutes") ? B["lowerNineRoutes"] : emptyObject;
                // Both conditions are needed: an excluded category is refused only on the listed
                // routes. The refused item is not described in the result; itemRefused is set and
                // the money takes its place.
                if (listContainsText(lowerNine, route) && listContainsText(exclude, item.category)) {
                    res.itemRefused = true;
                    res.wealthDelta = res.amount;
                } else {
                    res.itemInvolved = true;
                    res.itemName = item.name;
                    res.itemValue = item.value;
                    res.itemCategory = item.category;
                }
            } else {
                res.wealthDelta = res.amount;
            }
        } else {
            res.wealthDelta = res.amount;
        }
        return res;
    }

    const json& lowSec = section("lowPosition");
    const int perLevel = readInt(lowSec, "minAmountPerLevel", 5);
    const int floorAmount = readInt(lowSec, "minAmountFloor", 1);
    const int64_t minAmount = std::max<int64_t>(floorAmount, static_cast<int64_t>(perLevel) * officialLevel);
    const int64_t share = floorToInt(res.percentage / 100.0 * static_cast<double>(w));
    // The percentage share is raised to the minimum and then capped by wealth, so nobody pays more
    // than they have. At 12.5 percent, level 6 and 5 per level, wealth 100 gives share 12, minimum
    // 30 and amount 30; wealth 20 gives 20. The 64-bit product keeps a large level from
    // overflowing.
    res.amount = saturate(std::min<int64_t>(w, std::max<int64_t>(share, minAmount)));
    // With no wealth there is nothing to settle, and the function returns before the item draw.
    if (res.amount <= 0) return res;

    const int lo = floorToInt(vmin * res.amount);
    const int hi = ceilToInt(vmax * res.amount);
    std::vector<int> candidates;
    // Keeps positions in items rather than copies, because the result reports the chosen one as
    // itemIndex. Excluded categories are left out here whatever the route.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.value >= lo && it.value <= hi && !listContainsText(exclude, it.category)) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    // Without a fitting item the payment is in money and the item draw is skipped, so the number
    // of draws depends on the list.
    if (candidates.empty()) {
        res.wealthDelta = -res.amount;
        return res;
    }
    double r = counted();
    if (itemChance > r) {
        double r2 = counted();
        int idx = candidates[pickIndex(r2, static_cast<int>(candidates.size()))];
        // items is read only here, so taking the item away is left to the caller, who finds it by
        // itemIndex; itemName stays empty because BriberyItemRef carries no name.
        res.itemInvolved = true;
        res.itemIndex = idx;
        res.itemValue = items[idx].value;
        res.itemCategory = items[idx].category;
    } else {
        res.wealthDelta = -res.amount;
    }
    return res;
}

}  // namespace core

/*
 * Prices a funeral, gathers the support for it and settles the bill. funeralHold drives the rest:
 * funeralCost works out the gross cost and the support, funeralAuction sells items if wealth plus
 * support falls short, and what is left becomes the remaining wealth. Every draw in that chain
 * goes through one counted source, and the order of the draws is part of the result, because
 * moving one shifts the values the later ones get. Missing rule sections are reported in the error
 * field of the result. funeralScaleLabel stands apart and turns an amount into a label without
 * drawing.
 */
#include "rules/funeral_rules.h"

#include <algorithm>

#include "data/game_rules.h"
#include "data/numbers.h"

namespace core {

using nlohmann::json;

namespace {

// The tests run left to right: the pointer is dereferenced after documentPresent accepts it, and
// contains is asked of an object.
bool funeralHas(const json* rules, const char* key) {
    return documentPresent(rules) && rules->is_object() && rules->contains(key);
}

// floor(min + (max - min + plus) x u), the difference taken in integers.
int funeralUniformInt(const json& config, const char* minKey, const char* maxKey, int plus, double u) {
    // With min 10, max 20, plus 1 and u 0.95 this is floor(10 + 11 x 0.95) = 20, so plus 1 brings
    // the maximum within reach for u below 1. With plus 0 the same u gives 19.
    const long long lo = jsonToInt(config.at(minKey));
    const long long hi = jsonToInt(config.at(maxKey));
    return floorToInt(static_cast<double>(lo) + static_cast<double>(hi - lo + plus) * u);
}

// Both spellings of the route are accepted, and each opens the extra config slot in funeralCost.
bool funeralLowerNine(const std::string& route) { return route == "xiajiuliu" || route == "xiajiuliv"; }

}  // namespace

// Takes six draws in every successful call: ratio, total cost, court, colleagues, family share and
// kin. The title bonus, the favor chance and the favor amount add up to three more.
FuneralCost funeralCost(const json* rules, const FuneralInput& in, const RandomSource& random) {
    FuneralCost out;
    if (!funeralHas(rules, "cost") || !rules->contains("posConfigs") || !rules->contains("posConfigsXiajiuliu")) {
        out.error = "funeral_data.json 缺少 cost/posConfigs/posConfigsXiajiuliu";
        return out;
    }
    const json& d = *rules;
    const json& cost = d.at("cost");
    const json& configs = d.at("posConfigs");
    const long long configCount = static_cast<long long>(configs.size());
    // The lower-nine routes get one slot past the end of posConfigs, which stands for
    // posConfigsXiajiuliu. The check below keeps n - 1 from going negative in the clamp.
    const long long n = configCount + (funeralLowerNine(in.route) ? 1 : 0);
    if (n < 1) {
        out.error = "funeral_data.json 缺少 cost/posConfigs/posConfigsXiajiuliu";
        return out;
    }
    RandomSource draw = randomDrawCounted(random, out.draws);
    const json& favorRules = cost.at("favor");
    // Unless the rules set forwardedFromCaller, the caller's favor count is ignored and 0 is used
    // in both the probability and the minCount test.
    const int favorCount = favorRules.value("forwardedFromCaller", false) ? in.favor : 0;
    const int plus = jsonToInt(cost.at("rangeInclusivePlus"));

    out.ratio = cost.at("ratioBase").get<double>() + cost.at("ratioSpan").get<double>() * draw();
    // An out-of-range level is clamped, not refused. With 9 configs, level 12 ends at index 8 on
    // an ordinary route, but at index 9 on a lower-nine route, which selects posConfigsXiajiuliu.
    long long index = in.hasTitleLevel ? in.titleLevel : in.posIndex;
    index = index < n ? std::max(index, 0LL) : n - 1;
    const json& config =
        index < configCount ? configs.at(static_cast<std::size_t>(index)) : d.at("posConfigsXiajiuliu");

    out.costBySalary = floorToInt(out.ratio * in.salary);
    out.costByWealth = floorToInt(out.ratio * in.wealth);
    const int drawn = funeralUniformInt(config, "totalCostMin", "totalCostMax", plus, draw());
    // The dearest of the three prices counts, so the drawn cost of the rank acts as a floor for
    // the poor.
    out.gross = std::max({out.costBySalary, out.costByWealth, drawn});

    // With 30, 20 and 30 for cai, de and gong and 20 for zang, the rating is 0.3 + 0.2 + 0.3 - 0.2
    // = 0.6. A sum of 0 skips the division and leaves 0, and the clamp catches a zang share larger
    // than the others together.
    const double s = static_cast<double>(in.statCai) + in.statDe + in.statGong + in.statZang;
    if (s > 0) out.rating = in.statCai / s + in.statDe / s + in.statGong / s - in.statZang / s;
    out.rating = std::clamp(out.rating, 0.0, 1.0);
    const double support = out.rating * cost.at("ratingScale").get<double>() + cost.at("ratingBase").get<double>();

    out.courtFunding = floorToInt(funeralUniformInt(config, "courtFundingMin", "courtFundingMax", plus, draw()) * support);
    // The bonus draw is taken only with a title and positive funding, so both decide how many
    // draws follow.
    if (!in.title.empty() && out.courtFunding > 0) {
        const double bonus = 1.0 + cost.at("titleBonusBase").get<double>() + cost.at("titleBonusSpan").get<double>() * draw();
        out.courtFunding = floorToInt(out.courtFunding * bonus);
    }

    const double p = std::min(favorCount * favorRules.at("probPerCount").get<double>() +
                                  favorRules.at("probBase").get<double>(),
                              favorRules.at("probCap").get<double>());
    // The count is tested first, so too few favors cost no draw. Swapping the operands would shift
    // every later draw.
    if (favorCount >= jsonToInt(favorRules.at("minCount")) && draw() < p) {
        const int amount = funeralUniformInt(config, "emperorFavorMin", "emperorFavorMax", plus, draw());
        out.emperorFavor = floorToInt(amount * (out.rating * favorRules.at("amountRatingScale").get<double>() +
                                                favorRules.at("amountBase").get<double>()));
    }

    out.colleagueDonations =
        floorToInt(funeralUniformInt(config, "colleagueDonationsMin", "colleagueDonationsMax", plus, draw()) * support);

    const json& family = cost.at("family");
    const double maxBonus = family.at("maxBonusRatio").get<double>();
    // This goes by posIndex even when a title level chose the config, and the outer min caps the
    // bonus at maxBonusRatio.
    const double bonus =
        std::min(ratioOrZero(in.posIndex, family.at("posDivisor").get<double>()) * maxBonus, maxBonus);
    const int own = floorToInt((family.at("randomSpan").get<double>() * draw() + bonus +
                                family.at("baseRatio").get<double>()) * in.wealth);
    const int kin =
        floorToInt(funeralUniformInt(config, "familyDonationsMin", "familyDonationsMax", plus, draw()) * support);
    out.familyDonations = addSaturating(own, kin);

    // Court and emperor money is cancelled here, after the draws for it were made, so being on one
    // of these routes does not change the draw sequence. It must come before the total is summed.
    for (const json& r : cost.at("noCourtRoutes")) {
        if (r.get_ref<const std::string&>() == in.route) {
            out.courtFunding = 0;
            out.emperorFavor = 0;
            break;
        }
    }
    // The first operand is widened so that the four amounts add up in 64 bits, and the sum is
    // narrowed once at the end.
    out.totalSupport = saturateInt(static_cast<long long>(out.colleagueDonations) + out.familyDonations +
                                   out.emperorFavor + out.courtFunding);
    // Support beyond the gross cost shows as a net cost of 0; funeralHold leaves the surplus in
    // the remaining wealth.
    out.netCost = std::max(0, saturateInt(static_cast<long long>(out.gross) - out.totalSupport));
    return out;
}

FuneralAuction funeralAuction(const json* rules, int need, const std::vector<double>& itemValues,
                              const RandomSource& random) {
    FuneralAuction out;
    if (!funeralHas(rules, "auction")) {
        out.error = "funeral_data.json 缺少 auction";
        // Without rules nothing is sold, so the whole list is handed back as unsold.
        out.unsold = itemValues;
        return out;
    }
    const json& a = rules->at("auction");
    std::size_t next = 0;
    long long total = 0;
    // With need 100 and prices 60 and 50, the sale stops after two items at 110. A need of 0 or
    // less sells nothing and draws nothing.
    while (next < itemValues.size() && total < need) {
        const double v = itemValues[next++];
        const double u = random();
        ++out.draws;
        // An item worth exactly 0 gets a price from the fallback range, since a ratio of its value
        // would be 0.
        const int price = v == 0.0
            ? floorToInt(a.at("fallbackValueBase").get<double>() + a.at("fallbackValueSpan").get<double>() * u)
            : floorToInt((a.at("valueRatioBase").get<double>() + a.at("valueRatioSpan").get<double>() * u) * v);
        out.proceeds.push_back(price);
        total += price;
    }
    out.total = saturateInt(total);
    out.soldCount = static_cast<int>(out.proceeds.size());
    // `next` equals the number sold, so proceeds and unsold together cover the list once, in
    // order.
    out.unsold.assign(itemValues.begin() + static_cast<std::ptrdiff_t>(next), itemValues.end());
    return out;
}

FuneralResult funeralHold(const json* rules, const FuneralInput& in, const RandomSource& random) {
    FuneralResult out;
    if (!funeralHas(rules, "cost")) {
        out.error = "funeral_data.json 缺少 cost";
        return out;
    }
    // This is not an error: held stays false, error stays empty and the wealth is returned
    // unchanged.
    if (rules->at("cost").value("requirePositiveWealth", true) && in.wealth <= 0) {
        out.remainingWealth = in.wealth;
        return out;
    }
    int draws = 0;
    // funeralCost and funeralAuction also keep counts of their own; this wrapper sums the draws of
    // both for the result.
    const RandomSource counted = randomDrawCounted(random, draws);
    FuneralCost cost = funeralCost(rules, in, counted);
    if (!cost.error.empty()) {
        out.error = cost.error;
        out.draws = draws;
        return out;
    }
    double available = in.wealth + cost.totalSupport;
    if (cost.gross > available && !in.itemValues.empty()) {
        const FuneralAuction sale = funeralAuction(rules, truncToInt(cost.gross - available), in.itemValues, counted);
        if (!sale.error.empty()) {
            out.error = sale.error;
            out.draws = draws;
            return out;
        }
        available += sale.total;
        out.itemsSold = sale.soldCount;
        out.proceeds = sale.proceeds;
    }
    out.held = true;
    out.hasCost = true;
    // A funeral is held even if the sale did not cover it. Wealth 50, support 30 and a sale of 10
    // against a gross of 100 pay 90 and leave 0. The gross is read here, before cost is moved into
    // the result.
    out.paid = std::min(available, static_cast<double>(cost.gross));
    out.remainingWealth = available - out.paid;
    out.cost = std::move(cost);
    out.draws = draws;
    return out;
}

std::string funeralScaleLabel(const json* rules, int amount, const std::string& route) {
    if (!documentPresent(rules) || !rules->is_object() || !rules->contains("scale") || !rules->contains("scaleZero"))
        return std::string();
    // The first entry whose limit lies below the amount wins, so the data must list the highest
    // limit first. The limit is exclusive: with limits 1000 and 100, an amount of 1000 takes the
    // second label.
    for (const json& entry : rules->at("scale")) {
        if (jsonToInt(entry.at("above")) < amount) return entry.at("label").get<std::string>();
    }
    // Reached when no limit lies below the amount; the route then chooses between a special label
    // and the default.
    const json& zero = rules->at("scaleZero");
    for (const json& r : zero.at("routes")) {
        if (r.is_string() && r.get_ref<const std::string&>() == route) return zero.at("label").get<std::string>();
    }
    return zero.at("default").get<std::string>();
}

}  // namespace core

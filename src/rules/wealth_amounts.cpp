/*
 * Turns an event's wealth object into a signed sum of money or a list of items to take. evaluate
 * runs in a fixed order: skipped routes, gate, type, amount, items, cap, charity and sign, and it
 * calls itself on the picked option when the type is "choices". Each part draws from rnd only when
 * it is present, so the order of the steps decides which number serves which part. The context is
 * only read: applying the result is left to the caller.
 */
#include "rules/wealth_amounts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "data/numbers.h"

namespace core {

using nlohmann::json;

// With p of 0.2 and 0.3, u = 0.1 picks the first option, u = 0.2 the second because the comparison
// is strict, and u = 0.7 passes both sums and falls to the last. A missing p counts as 0. The
// result refers into options, which must outlive it.
const json& eventPickChoice(const json& options, double u) {
    double sum = 0.0;
    const json* last = nullptr;
    for (const auto& opt : options) {
        last = &opt;
        sum += opt.value("p", 0.0);
        if (u < sum) return opt;
    }
    return *last;
}

int eventAmountToInt(double v) { return truncToInt(v); }

namespace {


// Choices may nest; a bound keeps a malformed document from exhausting the stack.
constexpr int kMaxWealthDepth = 32;

// The flag separates an amount held back by route or gate from a plain zero, such as type "none",
// which leaves it false.
WealthAmount skippedAmount() {
    WealthAmount a;
    a.skipped = true;
    return a;
}

WealthAmount evaluate(const json& w, const WealthAmountContext& ctx, const RandomSource& rnd, int depth) {
    // The outermost object has depth 0, so 32 nested picks are accepted and the next one throws.
    if (depth > kMaxWealthDepth) throw std::invalid_argument("wealth: choices nested too deeply");
    WealthAmount out;
    if (!w.is_object()) return out;

    // 1. Routes that never pay or gain here.
    auto skip = w.find("skipRoutes");
    if (skip != w.end() && eventRouteListContains(*skip, ctx.route)) return skippedAmount();

    // 2. Random gate; a string gate stands for the event's own chance.
    auto gate = w.find("gate");
    if (gate != w.end()) {
        double g = gate->is_string() ? ctx.chance : gate->get<double>();
        double u = rnd();
        // With a gate of 0.3 a draw of 0.29 goes on and 0.3 is skipped; a gate of 0 skips every
        // draw from 0 up.
        if (u >= g) return skippedAmount();
    }

    // 3. Type.
    const std::string type = w.value("type", std::string("amount"));
    if (type == "none") return out;
    if (type == "choices") {
        const json& options = w.at("options");
        if (options.is_null() || options.empty()) return out;
        // The picked option is evaluated with its own skipRoutes and gate. Its result is returned
        // as it is, so a charity or cap beside "options" has no effect on it.
        return evaluate(eventPickChoice(options, rnd()), ctx, rnd, depth + 1);
    }

    // 4. An amount from the share, the fixed sum and the position terms.
    const bool hasPercent = w.contains("percent");
    const bool hasFlat = w.contains("flat");
    const bool hasPosPercent = w.contains("posPercent");
    const bool hasPosDiv = w.contains("posDiv");
    if (!hasPercent && !hasFlat && !hasPosPercent && !hasPosDiv) return out;

    double f = 0.0;
    if (hasPercent) {
        const json& p = w.at("percent");
        if (p.is_number()) {
            f = p.get<double>();
        } else {
            // The second number is a width, not an upper bound: [0.1, 0.2] gives shares from 0.1
            // to 0.3.
            double base = p.at(0).get<double>();
            double span = p.at(1).get<double>();
            f = base + span * rnd();
        }
    }
    if (hasPosPercent) {
        const json& pp = w.at("posPercent");
        int atPos = jsonToInt(pp.at("atPos"));
        double perPos = pp.at("perPos").get<double>();
        // Each step below atPos adds perPos: with atPos 10, perPos 0.02 and position 7 the share
        // grows by 0.06. At or above atPos nothing is added. Widening first keeps the subtraction
        // from overflowing.
        long long steps = std::max(0LL, static_cast<long long>(atPos) - ctx.position);
        f += perPos * static_cast<double>(steps);
    }
    long long t = eventAmountToInt(std::floor(static_cast<double>(ctx.wealth) * f));

    long long s = 0;
    if (hasFlat) {
        const json& fl = w.at("flat");
        if (fl.is_number()) {
            s = jsonToInt(fl);
        } else {
            int base = jsonToInt(fl.at(0));
            double span = fl.at(1).get<double>();
            // [50, 100] gives 50 to 149 for draws below 1, since the floor is taken before the
            // base is added.
            s = static_cast<long long>(eventAmountToInt(std::floor(span * rnd()))) + base;
        }
    }
    if (hasPosDiv) {
        const json& pd = w.at("posDiv");
        double div = pd.at("div").get<double>();
        int cap = jsonToInt(pd.at("cap"));
        // A zero divisor would make the term meaningless (infinite or NaN): it adds nothing.
        if (div != 0.0) {
            long long q = eventAmountToInt(std::floor(static_cast<double>(ctx.position) / div));
            // The cap limits only from above: position 7 with div 2 gives 3, or 2 under a cap of
            // 2.
            s += std::min<long long>(cap, q);
        }
    }
    long long total = saturateInt(t + s);

    // 7. Items instead of money.
    auto items = w.find("items");
    if (items != w.end() && ctx.itemCount > 0) {
        double c = items->value("chance", 0.0);
        double u = rnd();
        if (u < c) {
            const int k = ctx.itemCount;
            // Items are taken in proportion to the money at stake: 250 of a wealth of 1000 with 10
            // items gives ceil(2.5) = 3. Without positive wealth the share is 0 and none are
            // taken. The money amount of this result stays 0.
            double share = ctx.wealth > 0 ? static_cast<double>(total) / static_cast<double>(ctx.wealth) : 0.0;
            double want = std::ceil(static_cast<double>(k) * share);
            // The bounds are compared as doubles, so the cast to int sees only values between 0
            // and k.
            int n = want <= 0.0 ? 0 : (want >= k ? k : static_cast<int>(want));
            WealthAmount taken;
            taken.itemsTaken = n;
            for (int i = 0; i < n; ++i) {
                double v = rnd();
                // Each index counts into the list as already shortened, so the caller must remove
                // the items one by one in this order. The same index may occur twice and then
                // means two different items.
                int left = k - i;
                int idx = eventAmountToInt(std::floor(v * left));
                idx = std::max(0, std::min(idx, left - 1));
                taken.itemIndices.push_back(idx);
            }
            return taken;
        }
    }

    // 8.-10. Cap, charity share and sign.
    if (w.value("clampToWealth", false)) total = std::min<long long>(total, ctx.wealth > 0 ? ctx.wealth : 0);
    // Charity is split off after the cap: a total of 250 with a share of 0.25 gives floor(62.5) =
    // 62 to charity and leaves 188 as the magnitude.
    auto charity = w.find("charity");
    if (charity != w.end()) {
        double c = charity->get<double>();
        if (c != 0.0) {
            long long share = eventAmountToInt(std::floor(static_cast<double>(total) * c));
            total -= share;
            out.charity = saturateInt(share);
        }
    }
    out.magnitude = saturateInt(total);
    // Any kind other than "gain" counts as a loss. The negation is done in long long, where it
    // cannot overflow, before the result is narrowed.
    out.amount = w.value("kind", std::string("loss")) == "gain" ? out.magnitude : saturateInt(-total);
    return out;
}

}  // namespace

bool eventRouteListContains(const json& list, const std::string& route) {
    if (list.is_null()) return false;
    if (list.is_array() || list.is_object()) {
        bool found = false;
        for (const auto& el : list) {
            // Every element must be a string, also after a match.
            if (el.get<std::string>() == route) found = true;
        }
        return found;
    }
    return list.get<std::string>() == route;
}

WealthAmount eventWealthAmount(const json& wealth, const WealthAmountContext& ctx, const RandomSource& rnd) {
    return evaluate(wealth, ctx, rnd, 0);
}

WealthAmount eventWealthAmountOrZero(const json& wealth, const WealthAmountContext& ctx, const RandomSource& rnd) {
    if (!wealth.is_object()) return WealthAmount{};
    return eventWealthAmount(wealth, ctx, rnd);
}

}  // namespace core

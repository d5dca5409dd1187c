/*
 * Walks the special event entries in document order and lets at most one of them happen per call.
 * specialEventRun rolls each entry's chance, tests its conditions, applies its effect through
 * eventApplyEffect and clamps the new position to the route. Effects form a tree that applyEffect
 * descends recursively, with position set by the latest writer and wealth summed over the levels.
 * Draws go through the one CountedRng passed down, so reordering entries, checks or draws changes
 * which events follow from the same generator state.
 */
#include "rules/special_events.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "data/numbers.h"
#include "rules/rule_reads.h"

namespace core {

using nlohmann::json;

namespace {


// Effects may nest ("choices", "ageStep", "byRoute"); a bound keeps a
// malformed document from exhausting the stack.
constexpr int kMaxEffectDepth = 32;

// Applies one effect node, then its own "wealth" member. A type not listed here leaves the
// position alone but still gets its wealth applied.
void applyEffect(const json& effect, const SpecialEventContext& ctx, CountedRng& rng, int routeLength,
                 double chance, SpecialEventResult& r, int depth) {
    // The outermost effect has depth 0, so depth 32 is still accepted and depth 33 throws.
    if (depth > kMaxEffectDepth) throw std::invalid_argument("special event: effects nested too deeply");
    const std::string type = effect.value("type", std::string("none"));
    if (type == "none") {
        r.posDelta = 0;
    } else if (type == "delta") {
        r.posDelta = intOr(effect, "value", 0);
    } else if (type == "random") {
        const int lo = intOr(effect, "min", 0);
        const int hi = intOr(effect, "max", lo);
        // Drawn before the range is looked at, so even a range of one value uses up an output.
        const uint32_t raw = rng.below(0);  // one raw 32-bit output, counted
        // Computed in 64 bits because hi - lo can exceed an int. With min -2 and max 1 the span is
        // 4, and a raw value of 10 gives -2 + 10 % 4 = 0. A max below min is treated as a span of
        // 1, which yields min.
        long long span = static_cast<long long>(hi) - lo + 1;
        if (span < 1) span = 1;
        r.posDelta = saturateInt(lo + static_cast<long long>(static_cast<uint64_t>(raw) % static_cast<uint64_t>(span)));
    } else if (type == "setTop") {
        // The distance to the last index: on a route of length 9 at position 3 this is 5, which
        // leads to index 8.
        r.posDelta = saturateInt(static_cast<long long>(routeLength) - ctx.position - 1);
    } else if (type == "choices") {
        const json& options = effect.at("options");
        // The draw comes before the emptiness check, so an empty option list spends it as well.
        const double u = rng.uniform();
        if (!options.is_null() && !options.empty())
            applyEffect(eventPickChoice(options, u), ctx, rng, routeLength, chance, r, depth + 1);
    } else if (type == "ageStep") {
        r.ageChange = intOr(effect, "age", 0);
        r.stepChange = intOr(effect, "step", 0);
        auto pos = effect.find("pos");
        if (pos != effect.end()) applyEffect(*pos, ctx, rng, routeLength, chance, r, depth + 1);
    } else if (type == "byRoute") {
        const json& routes = effect.at("routes");
        if (routes.is_object()) {
            auto it = routes.find(ctx.route);
            // The "_default" entry stands in for a route that is not listed; without either, the
            // position stays as it was.
            if (it == routes.end()) it = routes.find("_default");
            if (it != routes.end()) applyEffect(*it, ctx, rng, routeLength, chance, r, depth + 1);
        }
    }
    // Runs after the recursion, so a nested effect draws before its parent's wealth does, and the
    // amounts of both are added.
    eventApplyWealthEffect(effect, ctx, rng, chance, r);
}

// Finds the first entry whose name, route and inclusive position range all fit; `delta` is written
// only on success. An entry without "max" reads as -1 and so matches no position from 0 upwards.
bool rangeLookup(const json& ranges, const std::string& name, const SpecialEventContext& ctx, int& delta) {
    if (!ranges.is_array()) return false;
    for (const auto& e : ranges) {
        if (e.value("name", std::string()) != name) continue;
        if (e.value("route", std::string()) != ctx.route) continue;
        const int lo = intOr(e, "min", 0);
        const int hi = intOr(e, "max", -1);
        if (ctx.position < lo || ctx.position > hi) continue;
        delta = intOr(e, "delta", 0);
        return true;
    }
    return false;
}

}  // namespace

double eventChance(const json& chance, const SpecialEventContext& ctx) {
    if (chance.is_number()) return chance.get<double>();
    if (!chance.is_object()) return 0.0;
    double x = chance.value("base", 0.0);
    if (chance.contains("perAge")) {
        const int startAge = intOr(chance, "startAge", 0);
        // Ages below startAge count as zero years, so they do not reduce the base chance.
        const long long years = std::max(0LL, static_cast<long long>(ctx.age) - startAge);
        x += chance.at("perAge").get<double>() * static_cast<double>(years);
    }
    if (chance.contains("perWealth")) {
        x += chance.at("perWealth").get<double>() * static_cast<double>(std::max(0, ctx.wealth));
    }
    if (chance.contains("cap")) x = std::min(x, chance.at("cap").get<double>());
    if (!(x >= 0.0)) return 0.0;  // also NaN
    return std::min(x, 1.0);
}

bool eventRouteListMatches(const json& list, const SpecialEventContext& ctx) {
    return eventRouteListContains(list, ctx.route);
}

// Every key present must hold, bounds are inclusive, and a condition that is not an object matches
// everything.
bool eventConditionMatches(const json& cond, const SpecialEventContext& ctx, int routeLength) {
    if (!cond.is_object()) return true;
    auto has = [&](const char* k) { return cond.contains(k); };
    auto num = [&](const char* k) { return jsonToInt(cond.at(k)); };
    if (has("routes") && !eventRouteListMatches(cond.at("routes"), ctx)) return false;
    if (has("exclude") && eventRouteListMatches(cond.at("exclude"), ctx)) return false;
    if (has("posMin") && !(ctx.position >= num("posMin"))) return false;
    if (has("posMax") && !(ctx.position <= num("posMax"))) return false;
    // Counts back from the route's length: with length 9 and a value of 2, positions 7 and 8
    // qualify.
    if (has("posFromEnd") &&
        !(static_cast<long long>(ctx.position) >= static_cast<long long>(routeLength) - num("posFromEnd")))
        return false;
    if (has("ageMin") && !(ctx.age >= num("ageMin"))) return false;
    if (has("ageMax") && !(ctx.age <= num("ageMax"))) return false;
    if (has("gender")) {
        // Only the exact string 女 asks for a woman; another string matches contexts where `female`
        // is false.
        const bool wantsWoman = cond.at("gender").get<std::string>() == "女";
        if (wantsWoman != ctx.female) return false;
    }
    if (has("emperorAgeMin") && !(ctx.emperorAge >= num("emperorAgeMin"))) return false;
    if (has("emperorAgeMax") && !(ctx.emperorAge <= num("emperorAgeMax"))) return false;
    if (has("wealthMin") && !(ctx.wealth >= num("wealthMin"))) return false;
    return true;
}

void eventApplyWealthEffect(const json& effect, const SpecialEventContext& ctx, CountedRng& rng, double chance,
                            SpecialEventResult& r) {
    auto w = effect.find("wealth");
    if (w == effect.end()) return;
    WealthAmountContext wc{ctx.wealth, ctx.position, ctx.itemCount, chance, ctx.route};
    // Captures the generator by reference so that wealth draws advance the same sequence as the
    // rest; the closure must not outlive this call.
    RandomSource src = [&rng] { return rng.uniform(); };
    const WealthAmount a = eventWealthAmountOrZero(*w, wc, src);
    // Adds to what earlier levels contributed, in 64 bits, so the sum saturates at the int limits
    // instead of overflowing.
    r.wealthDelta = saturateInt(static_cast<long long>(r.wealthDelta) + a.amount);
    r.wealthMagnitude = saturateInt(static_cast<long long>(r.wealthMagnitude) + a.magnitude);
    r.charity = saturateInt(static_cast<long long>(r.charity) + a.charity);
    r.itemsTaken = saturateInt(static_cast<long long>(r.itemsTaken) + a.itemsTaken);
    r.takenItemIndices.insert(r.takenItemIndices.end(), a.itemIndices.begin(), a.itemIndices.end());
}

// If an exception leaves applyEffect, `result` is unchanged, but draws already taken from `rng`
// stay spent.
void eventApplyEffect(const json& effect, const SpecialEventContext& ctx, CountedRng& rng, int routeLength,
                      double chance, SpecialEventResult& result) {
    // Work on a copy so that a malformed effect adds nothing to the result.
    SpecialEventResult r = result;
    applyEffect(effect, ctx, rng, routeLength, chance, r, 0);
    result = std::move(r);
}

// Reads from the entry rather than from the chosen effect, so all variants of an entry share these
// values. They are assigned, not added.
void eventReadStateEffects(const json& entry, SpecialEventResult& r) {
    r.favor = intOr(entry, "favor", 0);
    r.reignYears = intOr(entry, "reignYears", 0);
    r.gift = intOr(entry, "gift", 0);
    r.health = entry.value("health", std::string());
    r.state = entry.value("state", std::string());
}

bool specialEventRun(const GameRules& rules, const SpecialEventContext& ctx, CountedRng& rng,
                     SpecialEventResult& result) {
    if (!rules.routes.is_object()) return false;
    auto route = rules.routes.find(ctx.route);
    // An empty ladder has no position to stand on: no event either.
    if (route == rules.routes.end() || !route->is_array() || route->empty()) return false;
    const int L = static_cast<int>(std::min<size_t>(route->size(), INT_MAX));
    if (!rules.special_events.is_array()) return false;

    for (const auto& entry : rules.special_events) {
        const double p = eventChance(entry.at("chance"), ctx);
        // An entry with no chance costs no draw; one with a positive chance costs a draw whether
        // or not it passes.
        if (!(p > 0.0)) continue;
        const double u = rng.uniform();
        if (u >= p) continue;

        SpecialEventResult r;
        r.name = entry.value("name", std::string());
        r.posBefore = ctx.position;
        bool happened = false;
        if (entry.contains("condVariants")) {
            // The first variant whose condition matches wins, so their order in the document
            // matters.
            for (const auto& variant : entry.at("condVariants")) {
                if (!eventConditionMatches(variant.at("cond"), ctx, L)) continue;
                eventApplyEffect(variant.at("effect"), ctx, rng, L, p, r);
                eventReadStateEffects(entry, r);
                happened = true;
                break;
            }
        } else if (entry.contains("cond") && entry.contains("effect")) {
            if (eventConditionMatches(entry.at("cond"), ctx, L)) {
                eventApplyEffect(entry.at("effect"), ctx, rng, L, p, r);
                eventReadStateEffects(entry, r);
                happened = true;
            }
        } else {
            // Entries lacking "cond" or "effect" take their shift from the range table, looked up
            // by event name, route and position.
            int delta = 0;
            if (rangeLookup(rules.special_events_range, r.name, ctx, delta)) {
                r.posDelta = delta;
                eventReadStateEffects(entry, r);
                happened = true;
            }
        }
        // The chance passed but no condition fitted: the draw is spent and the next entry gets its
        // turn.
        if (!happened) continue;

        const long long target = static_cast<long long>(r.posBefore) + r.posDelta;
        // Keeps the position on the route: with length 9, position 7 and a shift of 5 the target
        // 12 becomes 8, and a target of -2 becomes 0. posDelta keeps the unclamped shift.
        r.posAfter = target > L - 1 ? L - 1 : static_cast<int>(std::max(0LL, target));
        result = std::move(r);
        return true;
    }
    return false;
}

}  // namespace core

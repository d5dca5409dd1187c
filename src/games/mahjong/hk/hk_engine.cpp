/*
 * Plugs the rule set into the shared flow engine: a hand starts from the seed with seat 0 dealing,
 * each recorded win is written out as a "win" list, and the invariant check returns the first
 * broken rule as text, or an empty string when the state holds.
 */
#include "games/mahjong/hk/hk_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/hk/hk_rules.h"

namespace mahjong::hk {
namespace {

struct HkOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }

    static void describeOwn(const State& s, std::string& out) {
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.unit});
    }

    static std::string extraInvariant(const State& s) {
        if (std::string why = oneWinnerInvariant(s, s.wins); !why.empty()) return why;
        for (const WinRecord& w : s.wins) {
            if (w.total < kMinFan || w.total > kLimitFan) return "a win outside 3..10 fan";
            // Scoring derives the unit from the capped total, so a 5-fan win must carry 24.
            if (w.unit != unitForFan(w.total)) return "unit does not follow the fans";
            if (!balanced(w.delta)) return "win deltas do not balance";
        }
        for (const auto& flowers : s.flowers)
            for (int f : flowers)
                if (!isFlower(f)) return "a tile among the flowers";
        // Flowers are set aside and replaced, so one left here would occupy a playing tile's
        // place.
        for (const auto& hand : s.hands)
            for (int t : hand)
                if (isFlower(t)) return "a flower kept in a hand";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongHkEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<HkOps>>(seed);
}

}  // namespace mahjong::hk

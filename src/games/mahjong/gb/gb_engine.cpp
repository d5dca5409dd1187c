/*
 * Runs one hand of the gb table behind the engine contract by plugging its start and one extra
 * check into the shared FlowEngine.
 */
#include "games/mahjong/gb/gb_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

struct GbOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0, kEast, 1); }

    static std::string extraInvariant(const State& s) {
        // Flower points are subtracted first, as they do not count towards the minimum.
        if (s.handOver && !s.lastResult.washout &&
            s.lastResult.fanTotal - fanValueOf(s.lastResult.fans, "fan.gb.huaPai") < kMinimumFans)
            return "a win below the minimum";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<GbOps>>(seed);
}

}  // namespace mahjong::gb

#include "games/mahjong/gb/gb_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

struct GbOps {
    using State = TableState;
    static const HandRules& rules() { return gb::rules(); }
    static State newHand(std::uint32_t seed) { return startHand(seed, 0, kEast, 1); }
    static bool discardTile(State& s, int seat, int tile) { return gb::discardTile(s, seat, tile); }
    static int chooseAiDiscard(const State& s, int seat) { return gb::chooseAiDiscard(s, seat); }
    static bool playerDiscard(State& s, int tile) { return gb::playerDiscard(s, tile); }
    static bool playerTsumo(State& s) { return gb::playerTsumo(s); }
    static bool playerSelfKong(State& s, int tile) { return gb::playerSelfKong(s, tile); }
    static bool playerRon(State& s) { return gb::playerRon(s); }
    static bool playerPung(State& s) { return gb::playerPung(s); }
    static bool playerExposedKong(State& s) { return gb::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return gb::playerChow(s, option); }
    static bool playerPass(State& s) { return gb::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return gb::answerRobKong(s, rob); }
    static std::string describe(const State& s) { return describeTable(s); }

    static std::string extraInvariant(const State& s) {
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

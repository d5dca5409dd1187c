#include "games/mahjong/hk/hk_engine.h"

#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/hk/hk_rules.h"

namespace mahjong::hk {
namespace {

struct HkOps {
    using State = TableState;
    static const HandRules& rules() { return hk::rules(); }
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }
    static bool discardTile(State& s, int seat, int tile) { return hk::discardTile(s, seat, tile); }
    static int chooseAiDiscard(const State& s, int seat) { return hk::chooseAiDiscard(s, seat); }
    static bool playerDiscard(State& s, int tile) { return hk::playerDiscard(s, tile); }
    static bool playerTsumo(State& s) { return hk::playerTsumo(s); }
    static bool playerSelfKong(State& s, int tile) { return hk::playerSelfKong(s, tile); }
    static bool playerRon(State& s) { return hk::playerRon(s); }
    static bool playerPung(State& s) { return hk::playerPung(s); }
    static bool playerExposedKong(State& s) { return hk::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return hk::playerChow(s, option); }
    static bool playerPass(State& s) { return hk::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return hk::answerRobKong(s, rob); }

    static std::string describe(const State& s) {
        std::string out = describeTable(s);
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.unit});
        return out;
    }

    static std::string extraInvariant(const State& s) {
        if (s.wins.size() > 1) return "more than one winner";
        if (s.handOver && s.wins.empty() != s.lastResult.washout) return "winner record and washout disagree";
        for (const WinRecord& w : s.wins) {
            if (w.total < kMinFan || w.total > kLimitFan) return "a win outside 3..10 fan";
            if (w.unit != unitForFan(w.total)) return "unit does not follow the fans";
            if (std::accumulate(w.delta.begin(), w.delta.end(), 0) != 0) return "win deltas do not balance";
        }
        for (const auto& flowers : s.flowers)
            for (int f : flowers)
                if (!isFlower(f)) return "a tile among the flowers";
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

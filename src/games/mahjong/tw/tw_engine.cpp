#include "games/mahjong/tw/tw_engine.h"

#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/tw/tw_rules.h"

namespace mahjong::tw {
namespace {

struct TwOps {
    using State = TableState;
    static const HandRules& rules() { return tw::rules(); }
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }
    static bool discardTile(State& s, int seat, int tile) { return tw::discardTile(s, seat, tile); }
    static int chooseAiDiscard(const State& s, int seat) { return tw::chooseAiDiscard(s, seat); }
    static bool playerDiscard(State& s, int tile) { return tw::playerDiscard(s, tile); }
    static bool playerTsumo(State& s) { return tw::playerTsumo(s); }
    static bool playerSelfKong(State& s, int tile) { return tw::playerSelfKong(s, tile); }
    static bool playerRon(State& s) { return tw::playerRon(s); }
    static bool playerPung(State& s) { return tw::playerPung(s); }
    static bool playerExposedKong(State& s) { return tw::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return tw::playerChow(s, option); }
    static bool playerPass(State& s) { return tw::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return tw::answerRobKong(s, rob); }

    static std::string describe(const State& s) {
        std::string out = describeTable(s);
        for (const WinRecord& w : s.resultWins)
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.amount});
        games::appendList(out, "result",
                          {s.resultTotal, s.resultTai, s.resultBase, s.resultPerTai, s.resultAmount});
        return out;
    }

    static std::string extraInvariant(const State& s) {
        if (s.resultWins.size() > 1) return "more than one winner";
        if (s.handOver && s.resultWins.empty() != s.lastResult.washout) return "winner record and washout disagree";
        for (const WinRecord& w : s.resultWins) {
            if (w.amount != paymentAmount(w.tai)) return "amount does not follow the tai";
            if (std::accumulate(w.delta.begin(), w.delta.end(), 0) != 0) return "win deltas do not balance";
            const int payers = w.selfDrawn ? kSeats - 1 : 1;
            if (w.delta[static_cast<std::size_t>(w.seat)] != payers * w.amount) return "winner not paid in full";
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongTwEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<TwOps>>(seed);
}

}  // namespace mahjong::tw

/*
 * Plugs the Taiwan table into the shared FlowEngine through TwOps, which provides the first hand,
 * the state's own text lines and the checks on finished wins.
 */
#include "games/mahjong/tw/tw_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/tw/tw_rules.h"

namespace mahjong::tw {
namespace {

struct TwOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }

    static void describeOwn(const State& s, std::string& out) {
        for (const WinRecord& w : s.resultWins)
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.amount});
        games::appendList(out, "result",
                          {s.resultTotal, s.resultTai, s.resultBase, s.resultPerTai, s.resultAmount});
    }

    // An empty string means the state is consistent; otherwise the first broken rule is returned.
    static std::string extraInvariant(const State& s) {
        if (std::string why = oneWinnerInvariant(s, s.resultWins); !why.empty()) return why;
        for (const WinRecord& w : s.resultWins) {
            if (w.amount != paymentAmount(w.tai)) return "amount does not follow the tai";
            if (!balanced(w.delta)) return "win deltas do not balance";
            // Three seats pay on a self-drawn win and one on a discard: an amount of 50 must bring
            // the winner 150 or 50.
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

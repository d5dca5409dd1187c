#include "games/mahjong/gd/gd_engine.h"

#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {
namespace {

struct GdOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }

    static void describeOwn(const State& s, std::string& out) {
        games::appendList(out, "kongPoints", std::vector<int>(s.kongPoints.begin(), s.kongPoints.end()));
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.fromSeat, w.selfDrawn, w.tile, w.fanTotal, w.points});
    }

    static std::string extraInvariant(const State& s) {
        if (std::accumulate(s.kongPoints.begin(), s.kongPoints.end(), 0) != 0) return "kong payments do not balance";
        if (s.wins.size() > 1) return "more than one winner";
        if (s.handOver && s.wins.empty() != s.lastResult.washout) return "winner record and washout disagree";
        for (const WinRecord& w : s.wins) {
            if (w.points != unitForFans(w.fanTotal)) return "unit does not follow the fans";
            if (std::accumulate(w.deltas.begin(), w.deltas.end(), 0) != 0) return "win deltas do not balance";
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongGdEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<GdOps>>(seed);
}

}  // namespace mahjong::gd

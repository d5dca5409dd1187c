#include "games/mahjong/gd/gd_engine.h"

#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {
namespace {

struct GdOps {
    using State = TableState;
    static const HandRules& rules() { return gd::rules(); }
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }
    static bool discardTile(State& s, int seat, int tile) { return gd::discardTile(s, seat, tile); }
    static int chooseAiDiscard(const State& s, int seat) { return gd::chooseAiDiscard(s, seat); }
    static bool playerDiscard(State& s, int tile) { return gd::playerDiscard(s, tile); }
    static bool playerTsumo(State& s) { return gd::playerTsumo(s); }
    static bool playerSelfKong(State& s, int tile) { return gd::playerSelfKong(s, tile); }
    static bool playerRon(State& s) { return gd::playerRon(s); }
    static bool playerPung(State& s) { return gd::playerPung(s); }
    static bool playerExposedKong(State& s) { return gd::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return gd::playerChow(s, option); }
    static bool playerPass(State& s) { return gd::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return gd::answerRobKong(s, rob); }

    static std::string describe(const State& s) {
        std::string out = describeTable(s);
        games::appendList(out, "kongPoints", std::vector<int>(s.kongPoints.begin(), s.kongPoints.end()));
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.fromSeat, w.selfDrawn, w.tile, w.fanTotal, w.points});
        return out;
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

/*
 * Plugs the Changsha rules into the shared flow engine through a set of static hooks. They start a
 * hand with seat 0 as dealer, write this rule set's own fields into the state text and test rules
 * that must hold between moves. The engine options are ignored; only the seed shapes the game.
 */
#include "games/mahjong/cs/cs_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/cs/cs_rules.h"

namespace mahjong::cs {
namespace {

struct CsOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }
    static bool tsumoAllowed(const State& s) { return cs::tsumoAllowed(s); }

    static void describeOwn(const State& s, std::string& out) {
        if (!s.setAside.empty()) games::appendList(out, "aside", s.setAside);
        games::appendList(out, "kongPoints", std::vector<int>(s.kongPoints.begin(), s.kongPoints.end()));
        games::appendList(out, "dealerTurn", {s.dealerYetToDiscard, s.dealerDiscards, s.multiWin});
        games::appendList(out, "missed", std::vector<int>(s.missedWinTile.begin(), s.missedWinTile.end()));
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.fromSeat, w.selfDrawn, w.tile, w.fanTotal, w.points, w.bigCount,
                                           w.smallCount, w.birdTile, w.birdSeat});
    }

    static std::string extraInvariant(const State& s) {
        if (!balanced(s.kongPoints)) return "kong payments do not balance";
        // A finished hand either has win records or is a washout: both together, or neither, is
        // reported. Before the hand is over nothing is compared.
        if (s.handOver && s.wins.empty() != s.lastResult.washout) return "win records and washout disagree";
        // A bird leaves the wall only with a settled win, and once per hand.
        if (s.setAside.size() > 1 || (!s.setAside.empty() && s.wins.empty())) return "a bird without a settled win";
        for (const WinRecord& w : s.wins) {
            if (!balanced(w.deltas)) return "win deltas do not balance";
            // A negative birdTile means the record has no bird and passes; otherwise it must equal
            // the single tile set aside, so several winners on one discard share the same bird.
            if (w.birdTile >= 0 && (s.setAside.empty() || s.setAside.front() != w.birdTile))
                return "a record's bird is not the tile set aside";
        }
        for (int t : s.wall)
            if (t < 0 || t >= kSuitedKinds) return "a tile outside the suits";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongCsEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<CsOps>>(seed);
}

}  // namespace mahjong::cs

/*
 * Plugs the Guangdong rules into the shared flow engine: GdOps tells it how to start a hand, which
 * extra values to write into the state description and which extra conditions a state must meet.
 * The factory returns that engine and ignores its options.
 */
#include "games/mahjong/gd/gd_engine.h"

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

    // Returns the first broken rule as text, or an empty string if all hold. Kong payments and
    // each win's deltas are checked for balance separately.
    static std::string extraInvariant(const State& s) {
        if (!balanced(s.kongPoints)) return "kong payments do not balance";
        if (std::string why = oneWinnerInvariant(s, s.wins); !why.empty()) return why;
        for (const WinRecord& w : s.wins) {
            if (w.points != unitForFans(w.fanTotal)) return "unit does not follow the fans";
            if (!balanced(w.deltas)) return "win deltas do not balance";
        }
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongGdEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<GdOps>>(seed);
}

}  // namespace mahjong::gd

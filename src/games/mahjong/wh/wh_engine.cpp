/*
 * Puts the Wuhan hand behind the engine contract. WhOps deals the hand, appends Wuhan's own state
 * to the text description and checks the rules that state must keep, and FlowEngine is
 * instantiated with it.
 */
#include "games/mahjong/wh/wh_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/wh/wh_rules.h"

namespace mahjong::wh {
namespace {

struct WhOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }

    static void describeOwn(const State& s, std::string& out) {
        games::appendList(out, "special", {s.flipTile, s.laiZi});
        games::appendList(out, "kongPoints", std::vector<int>(s.kongPoints.begin(), s.kongPoints.end()));
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.fromSeat, w.selfDrawn, w.tile, w.fanTotal, w.points,
                                           w.bigFanCount, w.laiZiHeld, w.kouCount});
        games::appendList(out, "winner", {s.winnerBigFanCount, s.winnerLaiZiHeld});
        out += "class=" + s.winnerSizeClass + ';';
    }

    static std::string extraInvariant(const State& s) {
        // The lai zi is derived from the flipped tile, so a mismatch means one changed without the
        // other.
        if (s.flipTile < 0 || s.laiZi != laiZiFor(s.flipTile)) return "no flipped tile";
        // Each kong payment takes from one seat what it gives another, so the totals of the four
        // seats cancel out.
        if (!balanced(s.kongPoints)) return "kong payments do not balance";
        if (std::string why = oneWinnerInvariant(s, s.wins); !why.empty()) return why;
        for (const WinRecord& w : s.wins) {
            if (w.kouCount < 1) return "a win without an opening";
            if (!balanced(w.deltas)) return "win deltas do not balance";
        }
        // A special tile is never claimed, so no pung or kong is made of one.
        const SpecialTiles special = s.special();
        // Testing the front tile is enough, as a pung or kong is made of one kind. A special kan
        // is exempt because it is declared from the hand, not claimed.
        for (const auto& melds : s.melds)
            for (const Meld& m : melds)
                if (m.kind != kChow && !m.tiles.empty() && special.isSpecial(m.tiles.front()) &&
                    !isSpecialKan(special, m))
                    return "a pung or kong of a special tile";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongWhEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<WhOps>>(seed);
}

}  // namespace mahjong::wh

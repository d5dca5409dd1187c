/*
 * Exposes the Guizhou hand through the engine contract by filling FlowEngine with this rule set's
 * operations. Moves are passed on to the gz functions, which change the table. describeOwn writes
 * the Guizhou fields out as text, and extraInvariant checks that payments, win records and ting
 * flags agree with each other.
 */
#include "games/mahjong/gz/gz_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/gz/gz_rules.h"

namespace mahjong::gz {
namespace {

struct GzOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed) { return startHand(seed, 0); }
    // The gz:: prefix is needed here and below: inside the struct the bare name finds this member,
    // which would call itself without end.
    static bool selfKongAllowed(const State& s, int tile) { return gz::selfKongAllowed(s, tile); }
    static bool playerChow(State&, int) { return false; }  // no chow in these rules
    static bool declareTingAllowed(const State& s) { return gz::declareTingAllowed(s); }
    static bool playerDeclareTing(State& s) { return gz::playerDeclareTing(s); }
    static std::vector<int> winners(const State& s) { return gz::winnerSeats(s); }

    // Adds the fields that only the Guizhou table has. Each win contributes two lists, its record
    // and its payments, in the order the wins were settled.
    static void describeOwn(const State& s, std::string& out) {
        games::appendList(out, "ting", std::vector<int>(s.tingDeclared.begin(), s.tingDeclared.end()));
        games::appendList(out, "window", {s.openingRound, s.tingWindow, s.canDeclareTing, s.promptInTing});
        games::appendList(out, "handDelta", std::vector<int>(s.handDelta.begin(), s.handDelta.end()));
        for (const std::string& kind : s.lastKongKind) out += "kong:" + kind + '\n';
        for (const WinRecord& w : s.wins) {
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.kongDiscardSurcharge,
                                           w.chicken.flippedTile, w.chicken.chickenTile});
            games::appendList(out, "delta", std::vector<int>(w.delta.begin(), w.delta.end()));
        }
        games::appendList(out, "multiWin", {s.multiWin});
    }

    // An empty string means that all checks hold; otherwise the first broken rule is named.
    static std::string extraInvariant(const State& s) {
        if (!balanced(s.handDelta)) return "dou payments do not balance";
        // A finished hand has either win records or a washout, not both and not neither.
        if (s.handOver && s.wins.empty() != s.lastResult.washout) return "win records and washout disagree";
        if (s.multiWin != (s.wins.size() > 1)) return "several winners flag disagrees";
        for (const WinRecord& w : s.wins) {
            if (!balanced(w.delta)) return "win deltas do not balance";
            if (w.seat == w.from && !w.selfDrawn) return "a discard win paid by its winner";
        }
        // Checks one direction only: an offer needs an open window and an undeclared seat 0, but
        // both may hold with no offer when the hand is not waiting.
        if (s.canDeclareTing && (s.tingDeclared[0] || !s.tingWindow)) return "ting offered outside its window";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongGzEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<GzOps>>(seed);
}

}  // namespace mahjong::gz

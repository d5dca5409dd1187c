/*
 * Runs one Dongbei or Dalian hand behind the games::EngineState interface, with DbOps telling the
 * shared FlowEngine how these rules work. Questions about moves are forwarded to the db_flow
 * functions, while DbOps itself adds the state text and the consistency checks. The variant is a
 * template argument, and both the dealt state and the rules are made from it, so the two agree.
 */
#include "games/mahjong/db/db_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/db/db_flow.h"

namespace mahjong::db {
namespace {

template <Variant V>
struct DbOps : RuleSetOps<TableState> {
    // The db:: prefix is needed: inside this struct the plain name would find the member itself.
    static const HandRules& rules() { return db::rules(V); }
    static State newHand(std::uint32_t seed) { return startHand(seed, 0, std::nullopt, V); }
    static bool discardAllowed(const State& s, int seat, int tile) { return db::discardAllowed(s, seat, tile); }
    static bool selfKongAllowed(const State& s, int tile) { return db::selfKongAllowed(s, tile); }
    static bool declareTingAllowed(const State& s) { return canTingNow(s); }
    static bool playerDeclareTing(State& s) { return db::playerDeclareTing(s); }

    static void describeOwn(const State& s, std::string& out) {
        std::vector<int> ting;
        // One list holds both sets of flags: first who has declared, then who still owes the
        // declaring discard.
        for (bool t : s.tingDeclared) ting.push_back(t ? 1 : 0);
        for (bool t : s.declaringTurn) ting.push_back(t ? 1 : 0);
        games::appendList(out, "ting", ting);
        games::appendList(out, "bao", {s.baoTile, s.baoSwapCount});
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.multiplier});
    }

    static std::string extraInvariant(const State& s) {
        if (std::string why = oneWinnerInvariant(s, s.wins); !why.empty()) return why;
        for (const WinRecord& w : s.wins) {
            if (!s.tingDeclared[static_cast<std::size_t>(w.seat)]) return "a seat won without ting";
            if (!balanced(w.delta)) return "win deltas do not balance";
        }
        if (!s.handOver && s.baoTile < 0 && !s.wall.empty()) return "no bao tile while the wall stands";
        // declareTing sets this flag and discardTile clears it, so during play only the seat on
        // turn may carry it. A hand that ends before that discard may keep it.
        for (int seat = 0; seat < kSeats; ++seat)
            if (s.declaringTurn[static_cast<std::size_t>(seat)] && seat != s.currentSeat && !s.handOver)
                return "a declaring turn outlived its discard";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongDbEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<DbOps<Variant::Dongbei>>>(seed);
}

std::unique_ptr<games::EngineState> newMahjongDlEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<DbOps<Variant::Dalian>>>(seed);
}

}  // namespace mahjong::db

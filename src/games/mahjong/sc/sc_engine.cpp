/*
 * Plugs the Sichuan rules into the shared FlowEngine, so that one hand can be played through the
 * common engine contract. FlowEngine is instantiated with ScOps, whose static functions forward to
 * the rule set's named operations and hold no state themselves. Seat 0 deals and is the seat that
 * declares and acts through these hooks; the computer seats already have their missing suit when
 * the hand starts.
 */
#include "games/mahjong/sc/sc_engine.h"

#include <algorithm>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/sc/sc_rules.h"

namespace mahjong::sc {
namespace {

bool listed(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

struct ScOps : RuleSetOps<TableState> {
    static State newHand(std::uint32_t seed, const games::EngineOptions& options) {
        return startHand(seed, 0, std::nullopt, options.variant == "river");
    }
    static bool declaring(const State& s) { return sc::declaring(s); }
    static bool declare(State& s, int suit) { return declareQue(s, 0, suit); }
    static int autoDeclare(const State& s) { return autoQueSuit(s, 0); }
    static bool discardAllowed(const State& s, int seat, int tile) { return listed(allowedDiscards(s, seat), tile); }
    // Adds the missing-suit ban to the shared kong check, in line with playerSelfKong, which
    // refuses the same tiles; a tile of no suit is refused too.
    static bool selfKongAllowed(const State& s, int tile) {
        return playerKongAllowed(sc::rules(), s, tile) && suitOf(tile) >= 0 && suitOf(tile) != s.queSuit[0];
    }
    static bool playerChow(State&, int) { return false; }
    // Lists each winning seat once, in order of its first win: blood-river wins by seats 2, 0, 2
    // give 2, 0.
    static std::vector<int> winners(const State& s) {
        std::vector<int> out;
        for (const WinRecord& w : s.wins)
            if (!listed(out, w.seat)) out.push_back(w.seat);
        return out;
    }

    static void describeOwn(const State& s, std::string& out) {
        games::appendList(out, "que", std::vector<int>(s.queSuit.begin(), s.queSuit.end()));
        games::appendList(out, "won", std::vector<int>(s.seatWon.begin(), s.seatWon.end()));
        games::appendList(out, "riverWon", std::vector<int>(s.riverWon.begin(), s.riverWon.end()));
        games::appendList(out, "mode", {s.riverMode});
        games::appendList(out, "kongPoints", std::vector<int>(s.kongPoints.begin(), s.kongPoints.end()));
        // Each win is written as its own entry, so repeated wins by one seat stay distinct in the
        // description, unlike in winners.
        for (const WinRecord& w : s.wins)
            games::appendList(out, "win", {w.seat, w.fromSeat, w.selfDrawn, w.tile, w.fanTotal, w.points});
    }

    static std::string tableInvariant(const State& s) { return sc::tableInvariant(s); }
    static std::string extraInvariant(const State&) { return {}; }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongScEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<FlowEngine<ScOps>>(seed, options);
}

}  // namespace mahjong::sc

/*
 * Plugs the Shanghai rules into the shared flow engine. ShOps forwards moves and queries to the
 * free functions of sh_rules.h, adds the knock and win fields to the state's text, and checks
 * rules peculiar to this game. The mode is a template argument, so it is fixed once
 * newMahjongShEngine has picked the engine type.
 */
#include "games/mahjong/sh/sh_engine.h"

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/sh/sh_rules.h"

namespace mahjong::sh {
namespace {

template <int Mode>
struct ShOps : RuleSetOps<TableState> {
    static const HandRules& rules() { return sh::rules(Mode); }
    static State newHand(std::uint32_t seed) { return startHand(seed, 0, std::nullopt, Mode); }
    static bool discardAllowed(const State& s, int seat, int tile) { return discardAccepted(s, seat, tile); }
    // Under kModeQhp canKnock returns false at once, so a knock is refused there.
    static bool declareTingAllowed(const State& s) { return canKnock(s); }
    static bool playerDeclareTing(State& s) { return sh::playerDeclareTing(s); }

    static void describeOwn(const State& s, std::string& out) {
        // Mode, four completed knocks, four pending ones: 1 0 0 0 0 1 0 0 0 when only seat 0 has
        // just pressed knock.
        games::appendList(out, "knock", {s.knockMode, s.knocked[0], s.knocked[1], s.knocked[2], s.knocked[3],
                                         s.knockDeclared[0], s.knockDeclared[1], s.knockDeclared[2], s.knockDeclared[3]});
        for (const WinRecord& w : s.wins) {
            games::appendList(out, "win", {w.seat, w.from, w.selfDrawn, w.tile, w.total, w.points, w.flowerCount,
                                           w.multiplier, w.capped, w.contractKind});
            games::appendList(out, "contracts", w.contractSeats);
        }
    }

    // Returns the first broken rule, or an empty string when all hold.
    static std::string extraInvariant(const State& s) {
        if (std::string why = oneWinnerInvariant(s, s.wins); !why.empty()) return why;
        for (const WinRecord& w : s.wins)
            if (!balanced(w.delta)) return "win deltas do not balance";
        for (int seat = 0; seat < kSeats; ++seat) {
            const auto i = static_cast<std::size_t>(seat);
            // The test depends on the mode: under kModeQm a dragon left in hand fails too.
            for (int t : s.hands[i])
                if (isFlowerTile(s, t)) return "a flower tile stays in seat " + std::to_string(seat) + "'s hand";
            if (s.knockMode == kModeQhp && (s.knocked[i] || s.knockDeclared[i])) return "a knock without knock rules";
            // Computer seats set knocked directly on their draw, with no pending step.
            if (seat != 0 && s.knockDeclared[i]) return "a computer seat with a pending knock";
        }
        // discardTile turns the pending knock into a completed one before the turn passes; a hand
        // that ends first is exempt.
        if (s.knockDeclared[0] && !s.handOver && s.currentSeat != 0) return "a pending knock outside seat 0's turn";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongShEngine(std::uint32_t seed, const games::EngineOptions& options) {
    if (options.variant == "qhp") return std::make_unique<FlowEngine<ShOps<kModeQhp>>>(seed);
    return std::make_unique<FlowEngine<ShOps<kModeQm>>>(seed);
}

}  // namespace mahjong::sh

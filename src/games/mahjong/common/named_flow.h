#pragma once
// A rule set's named hand operations (drawNext, claimMeld, playerDiscard ...)
// written once over the shared hand flow. A rule set opts in by declaring,
// beside its TableState (derived from TableCore),
//     const HandRules& rulesOf(const TableState& state);
// and `using namespace mahjong::named_flow;` in its namespace, so that
// mahjong::gd::playerDiscard(state, tile) and an unqualified call on its
// state both reach these. Where an operation of a rule set does more than the
// flow's, the rule set declares its own under the same name, which hides the
// shared one (an exact non-template match wins over these templates too).
#include <array>
#include <concepts>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "games/mahjong/common/hand_flow.h"

namespace mahjong {

template <class State>
concept OnSharedFlow = std::derived_from<State, TableCore> && requires(const State& s) {
    { rulesOf(s) } -> std::same_as<const HandRules&>;
};

// A rule set may also declare, beside rulesOf,
//     void afterSharedStep(TableState& state);
// which runs after every shared step below that changes the table (to
// refresh a prompt or a result of its own).
template <OnSharedFlow State>
void afterSharedStepOf(State& state) {
    if constexpr (requires { afterSharedStep(state); }) afterSharedStep(state);
}
// The result of a shared step, once the rule set's own step has followed.
template <OnSharedFlow State, class Result>
Result stepped(State& state, Result result) {
    afterSharedStepOf(state);
    return result;
}

// ---- the hand --------------------------------------------------------------

template <OnSharedFlow State>
void afterDraw(State& state, int seat) {
    afterDraw(rulesOf(state), state, seat);
    afterSharedStepOf(state);
}
template <OnSharedFlow State>
void drawNext(State& state, int discarder) {
    drawNext(rulesOf(state), state, discarder);
    afterSharedStepOf(state);
}
template <OnSharedFlow State>
void drawReplacement(State& state, int seat) {
    drawReplacement(rulesOf(state), state, seat);
    afterSharedStepOf(state);
}
template <OnSharedFlow State>
bool discardTile(State& state, int seat, int tile) {
    return stepped(state, discardTile(rulesOf(state), state, seat, tile));
}
// False when nobody claimed and the next seat drew.
template <OnSharedFlow State>
bool resolveClaims(State& state, int from, int tile) {
    return stepped(state, rulesOf(state).resolveClaims(state, from, tile));
}
template <OnSharedFlow State>
ClaimOptions claimOptions(const State& state, int seat, int from, int tile) {
    return claimOptions(rulesOf(state), state, seat, from, tile);
}
// Claim types kPung, kExposedKong, kChow (with the held pair); false, with
// nothing changed, unless the tiles are held.
template <OnSharedFlow State>
bool claimMeld(State& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair = {-1, -1}) {
    return stepped(state, claimMeld(rulesOf(state), state, seat, type, tile, from, chowPair));
}
template <OnSharedFlow State>
bool declareKong(State& state, int seat, int tile, bool concealed) {
    return stepped(state, declareKong(rulesOf(state), state, seat, tile, concealed));
}
template <OnSharedFlow State>
PlayerPrompt preparePlayerTurn(const State& state) {
    return preparePlayerTurn(rulesOf(state), state);
}
template <OnSharedFlow State>
TurnOptions turnOptions(const State& state) {
    return turnOptions(rulesOf(state), state);
}
// Computer discards while it is a computer seat's turn, at most `steps`.
template <OnSharedFlow State>
void runAi(State& state, int steps) {
    runAi(rulesOf(state), state, steps);
    afterSharedStepOf(state);
}

// ---- seat 0: true when it acted; false, changing nothing, otherwise ---------

template <OnSharedFlow State>
bool playerDiscard(State& state, int tile) {
    return stepped(state, playerDiscard(rulesOf(state), state, tile));
}
template <OnSharedFlow State>
bool playerChow(State& state, int option) {
    return stepped(state, playerChow(rulesOf(state), state, option));
}
template <OnSharedFlow State>
bool playerPung(State& state) {
    return stepped(state, playerPung(rulesOf(state), state));
}
template <OnSharedFlow State>
bool playerExposedKong(State& state) {
    return stepped(state, playerExposedKong(rulesOf(state), state));
}
template <OnSharedFlow State>
bool playerRon(State& state) {
    return stepped(state, playerRon(rulesOf(state), state));
}
template <OnSharedFlow State>
bool playerPass(State& state) {
    return stepped(state, playerPass(rulesOf(state), state));
}
template <OnSharedFlow State>
bool playerSelfKong(State& state, int tile) {
    return stepped(state, playerSelfKong(rulesOf(state), state, tile));
}
template <OnSharedFlow State>
bool playerTsumo(State& state) {
    return stepped(state, playerTsumo(rulesOf(state), state));
}
template <OnSharedFlow State>
bool answerRobKong(State& state, bool rob) {
    return stepped(state, answerRobKong(rulesOf(state), state, rob));
}

// Deals a hand of the rule set's State under its rules; seat 0 as dealer of
// a running hand has its turn prepared.
template <OnSharedFlow State>
State dealPreparedHand(std::uint32_t seed, int dealer, const std::optional<std::array<int, kSeats>>& scores,
                       int prevailingWind = kEast, int roundNumber = 1) {
    State state;
    startHand(rulesOf(state), state, seed, dealer, prevailingWind, roundNumber, scores ? &*scores : nullptr);
    if (!state.handOver && state.currentSeat == 0) state.prompt = preparePlayerTurn(state);
    return state;
}

namespace flow_calls {
// Unqualified calls: the rule set's own function, found through its state,
// or the shared one of named_flow.h.
template <class S> bool discardTileOf(S& s, int seat, int tile) { return discardTile(s, seat, tile); }
template <class S> int aiDiscardOf(const S& s, int seat) { return chooseAiDiscard(s, seat); }
template <class S> bool discardOf(S& s, int tile) { return playerDiscard(s, tile); }
template <class S> bool tsumoOf(S& s) { return playerTsumo(s); }
template <class S> bool selfKongOf(S& s, int tile) { return playerSelfKong(s, tile); }
template <class S> bool ronOf(S& s) { return playerRon(s); }
template <class S> bool pungOf(S& s) { return playerPung(s); }
template <class S> bool exposedKongOf(S& s) { return playerExposedKong(s); }
template <class S> bool chowOf(S& s, int option) { return playerChow(s, option); }
template <class S> bool passOf(S& s) { return playerPass(s); }
template <class S> bool robKongOf(S& s, bool rob) { return answerRobKong(s, rob); }
template <class S> WinCheck checkWinOf(const S& s, int seat, int tile, const WinContext& context) {
    return checkWin(s, seat, tile, context);
}
template <class S> bool settleWinOf(S& s, int winner, int paying, int tile, bool selfDrawn, const WinContext& context) {
    return settleWin(s, winner, paying, tile, selfDrawn, context);
}
}  // namespace flow_calls

// The HandRules of a rule set on its own State: the flow hands back the state
// the rule set's operations passed in; the computer discard is the rule set's
// chooseAiDiscard and its claims are the regional ones by drawn chances.
template <class State>
class RuleSetRules : public HandRules {
public:
    using HandRules::HandRules;

    static const State& own(const TableCore& core) { return static_cast<const State&>(core); }
    static State& own(TableCore& core) { return static_cast<State&>(core); }

    int chooseDiscard(const TableCore& s, int seat) const override { return flow_calls::aiDiscardOf(own(s), seat); }
    AiClaim claimDecision(TableCore& s, int, const ClaimOptions& options) const override {
        return claimByDrawnChances(s, table.aiChances, options);
    }
};

// ... whose win check and settlement are its checkWin and settleWin on its
// State, in the flow's terms.
template <class State>
class ScoredRuleSetRules : public RuleSetRules<State> {
public:
    using RuleSetRules<State>::RuleSetRules;
    using RuleSetRules<State>::own;

    WinCheck checkWin(const TableCore& s, int seat, int tile, const WinContext& context) const override {
        return flow_calls::checkWinOf(own(s), seat, tile, context);
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return flow_calls::settleWinOf(own(s), winner, paying, tile, selfDrawn, context);
    }
};

// The tiles among `candidates` that the seat's win check (its rule set's
// checkWin) accepts without any special circumstance, in their order.
template <OnSharedFlow State, class Tiles>
std::vector<int> checkedTiles(const State& state, int seat, const Tiles& candidates) {
    std::vector<int> out;
    for (int t : candidates)
        if (checkWin(state, seat, t, {}).ok) out.push_back(t);
    return out;
}
// Of the seat's waits (its rule set's waitingTiles).
template <OnSharedFlow State>
std::vector<int> checkedWaits(const State& state, int seat) {
    return checkedTiles(state, seat, waitingTiles(state, seat));
}
// Of the tile kinds 0 .. kinds - 1.
template <OnSharedFlow State>
std::vector<int> checkedKinds(const State& state, int seat, int kinds) {
    std::vector<int> all(static_cast<std::size_t>(kinds));
    std::iota(all.begin(), all.end(), 0);
    return checkedTiles(state, seat, all);
}

// What a rule set's namespace brings in to name these as its own.
namespace named_flow {
using mahjong::afterDraw;
using mahjong::answerRobKong;
using mahjong::claimMeld;
using mahjong::claimOptions;
using mahjong::declareKong;
using mahjong::discardTile;
using mahjong::drawNext;
using mahjong::drawReplacement;
using mahjong::endHand;
using mahjong::playerChow;
using mahjong::playerDiscard;
using mahjong::playerExposedKong;
using mahjong::playerPass;
using mahjong::playerPung;
using mahjong::playerRon;
using mahjong::playerSelfKong;
using mahjong::playerTsumo;
using mahjong::preparePlayerTurn;
using mahjong::resolveClaims;
using mahjong::runAi;
using mahjong::turnOptions;
}  // namespace named_flow

}  // namespace mahjong

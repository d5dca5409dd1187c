#pragma once
// A rule set's named hand operations (drawNext, claimMeld, playerDiscard ...)
// written once over the shared hand flow. A rule set opts in by declaring,
// beside its TableState (derived from TableCore),
//     const HandRules& rulesOf(const TableState& state);
// and `using namespace mahjong::named_flow;` in its namespace, so that
// mahjong::gd::playerDiscard(state, tile) and an unqualified call on its
// state both reach these. Where an operation of a rule set does more than the
// flow's, the rule set declares its own under the same name, which hides the
// shared one (an exact non-template match wins over these templates too); it
// must take the shared arguments exactly, which RuleSetRules checks when the
// rule set's rules are made.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <type_traits>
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

// Each operation the shared code calls by name, as an unqualified call: the
// rule set's own function of that name, found through its state, or else the
// shared one above. A rule set's own function is the one called only when it
// takes the shared arguments exactly (an exact non-template match beats the
// templates); SharedOperationsMatch below holds every rule set to that.
#define OV_FLOW_CALL(Call, name)                                                         \
    struct Call {                                                                        \
        template <class... A>                                                            \
        auto operator()(A&&... a) const -> decltype(name(std::forward<A>(a)...)) {       \
            return name(std::forward<A>(a)...);                                          \
        }                                                                                \
    };
OV_FLOW_CALL(AfterDraw, afterDraw)
OV_FLOW_CALL(DrawNext, drawNext)
OV_FLOW_CALL(DrawReplacement, drawReplacement)
OV_FLOW_CALL(DiscardTile, discardTile)
OV_FLOW_CALL(ResolveClaims, resolveClaims)
OV_FLOW_CALL(ClaimOptionsOf, claimOptions)
OV_FLOW_CALL(ClaimMeld, claimMeld)
OV_FLOW_CALL(DeclareKong, declareKong)
OV_FLOW_CALL(PreparePlayerTurn, preparePlayerTurn)
OV_FLOW_CALL(TurnOptionsOf, turnOptions)
OV_FLOW_CALL(RunAi, runAi)
OV_FLOW_CALL(EndHand, endHand)
OV_FLOW_CALL(PlayerDiscard, playerDiscard)
OV_FLOW_CALL(PlayerChow, playerChow)
OV_FLOW_CALL(PlayerPung, playerPung)
OV_FLOW_CALL(PlayerExposedKong, playerExposedKong)
OV_FLOW_CALL(PlayerRon, playerRon)
OV_FLOW_CALL(PlayerPass, playerPass)
OV_FLOW_CALL(PlayerSelfKong, playerSelfKong)
OV_FLOW_CALL(PlayerTsumo, playerTsumo)
OV_FLOW_CALL(AnswerRobKong, answerRobKong)
// Only the rule set's own: the flow has none of these.
OV_FLOW_CALL(ChooseAiDiscard, chooseAiDiscard)
OV_FLOW_CALL(WinningTileHint, winningTileHint)
OV_FLOW_CALL(CheckWin, checkWin)
OV_FLOW_CALL(SettleWin, settleWin)
#undef OV_FLOW_CALL

// Stand-ins for the arguments of a trial call, never called.
namespace probe {
// The rule set's state S: it converts to S& or const S& and to nothing else,
// so only functions declared for S take it, never the shared templates (whose
// State would be this) nor the shared functions on TableCore.
template <class S>
struct AnyState {
    template <class T>
        requires std::same_as<std::remove_const_t<T>, S>
    operator T&() const;
};
// The state as the shared code hands it over: as `State&` the rule set's
// state S itself (AnyState), so a parameter S&, const S& or S; as
// `const State&` a const S, which a parameter S& refuses. Neither converts to
// a TableCore (a const one aside), so the shared functions on TableCore stay
// out. (Whether a conversion template constrained to S alone binds a const S&
// depends on the compiler, so the check of const-ness rests on ConstState's
// plain conversion.)
template <class S>
struct ConstState {
    operator const S&() const;
};
struct AnyArg {
    template <class T>
    operator T() const;
};
// An argument of type T: a parameter of another type refuses it.
template <class T>
struct Exactly {
    operator T() const;
    template <class U>
    operator U() const = delete;
};

template <class Call, class S, std::size_t... I>
constexpr bool takesAnyArgs(std::index_sequence<I...>) {
    return std::is_invocable_v<Call, AnyState<S>, decltype((void)I, AnyArg{})...>;
}
// The rule set declares a function of Call's name for its state S, with up to
// six more parameters of any types.
template <class Call, class S>
constexpr bool declaredFor() {
    return []<std::size_t... N>(std::index_sequence<N...>) {
        return (takesAnyArgs<Call, S>(std::make_index_sequence<N>{}) || ...);
    }(std::make_index_sequence<7>{});
}
}  // namespace probe

// True unless the rule set declares its own Call for its state with other
// parameters than the shared ones (State&, or const State& when State is
// const, then Args...), which would leave the shared one the better match:
// it must take the state as the shared code hands it over and, where that is
// a State&, refuse a const one (a const S& loses to the shared State&), and
// take each of Args as exactly that type.
// Its result may differ: the caller that gets it is the one that asked.
template <class Call, class State, class... Args>
constexpr bool takesSharedArguments() {
    using S = std::remove_const_t<State>;
    if constexpr (!probe::declaredFor<Call, S>())
        return true;
    else if constexpr (std::is_const_v<State>)
        return std::is_invocable_v<Call, probe::ConstState<S>, probe::Exactly<Args>...>;
    else
        return std::is_invocable_v<Call, probe::AnyState<S>, probe::Exactly<Args>...> &&
               !std::is_invocable_v<Call, probe::ConstState<S>, probe::Exactly<Args>...>;
}

// Every operation of the shared flow that a rule set may declare as its own:
// one it declares under a shared name must take the shared arguments, or an
// unqualified call would silently run the shared one.
template <class S>
struct SharedOperationsMatch {
    static_assert(takesSharedArguments<AfterDraw, S, int>(), "afterDraw(State&, int seat)");
    static_assert(takesSharedArguments<DrawNext, S, int>(), "drawNext(State&, int discarder)");
    static_assert(takesSharedArguments<DrawReplacement, S, int>(), "drawReplacement(State&, int seat)");
    static_assert(takesSharedArguments<DiscardTile, S, int, int>(), "discardTile(State&, int seat, int tile)");
    static_assert(takesSharedArguments<ResolveClaims, S, int, int>(), "resolveClaims(State&, int from, int tile)");
    static_assert(takesSharedArguments<ClaimOptionsOf, const S, int, int, int>(),
                  "claimOptions(const State&, int seat, int from, int tile)");
    // Rule sets without chows leave the held pair out.
    static_assert(takesSharedArguments<ClaimMeld, S, int, int, int, int>(),
                  "claimMeld(State&, int seat, int type, int tile, int from)");
    static_assert(takesSharedArguments<DeclareKong, S, int, int, bool>(),
                  "declareKong(State&, int seat, int tile, bool concealed)");
    static_assert(takesSharedArguments<PreparePlayerTurn, const S>(), "preparePlayerTurn(const State&)");
    static_assert(takesSharedArguments<TurnOptionsOf, const S>(), "turnOptions(const State&)");
    static_assert(takesSharedArguments<RunAi, S, int>(), "runAi(State&, int steps)");
    static_assert(takesSharedArguments<EndHand, S>(), "endHand(State&)");
    static_assert(takesSharedArguments<PlayerDiscard, S, int>(), "playerDiscard(State&, int tile)");
    static_assert(takesSharedArguments<PlayerChow, S, int>(), "playerChow(State&, int option)");
    static_assert(takesSharedArguments<PlayerPung, S>(), "playerPung(State&)");
    static_assert(takesSharedArguments<PlayerExposedKong, S>(), "playerExposedKong(State&)");
    static_assert(takesSharedArguments<PlayerRon, S>(), "playerRon(State&)");
    static_assert(takesSharedArguments<PlayerPass, S>(), "playerPass(State&)");
    static_assert(takesSharedArguments<PlayerSelfKong, S, int>(), "playerSelfKong(State&, int tile)");
    static_assert(takesSharedArguments<PlayerTsumo, S>(), "playerTsumo(State&)");
    static_assert(takesSharedArguments<AnswerRobKong, S, bool>(), "answerRobKong(State&, bool rob)");
};

}  // namespace flow_calls

// The calls the shared code makes of a rule set, each the rule set's own
// function of that name or the shared one (flow_calls). The engine contract
// (flow_engine.h) and the table screen's adapters derive from it; a member of
// the same name declared beside it replaces one.
template <class S>
struct RuleSetOps {
    using State = S;
    static bool discardTile(State& s, int seat, int tile) { return flow_calls::DiscardTile{}(s, seat, tile); }
    static int chooseAiDiscard(const State& s, int seat) { return flow_calls::ChooseAiDiscard{}(s, seat); }
    static PlayerPrompt preparePlayerTurn(const State& s) { return flow_calls::PreparePlayerTurn{}(s); }
    static void runAi(State& s, int steps) { flow_calls::RunAi{}(s, steps); }
    static void endHand(State& s) { flow_calls::EndHand{}(s); }
    static TileHint winningTileHint(const State& s, int seat) { return flow_calls::WinningTileHint{}(s, seat); }
    static bool playerDiscard(State& s, int tile) { return flow_calls::PlayerDiscard{}(s, tile); }
    static bool playerTsumo(State& s) { return flow_calls::PlayerTsumo{}(s); }
    static bool playerSelfKong(State& s, int tile) { return flow_calls::PlayerSelfKong{}(s, tile); }
    static bool playerRon(State& s) { return flow_calls::PlayerRon{}(s); }
    static bool playerPung(State& s) { return flow_calls::PlayerPung{}(s); }
    static bool playerExposedKong(State& s) { return flow_calls::PlayerExposedKong{}(s); }
    static bool playerChow(State& s, int option) { return flow_calls::PlayerChow{}(s, option); }
    static bool playerPass(State& s) { return flow_calls::PlayerPass{}(s); }
    static bool answerRobKong(State& s, bool rob) { return flow_calls::AnswerRobKong{}(s, rob); }
};

// The HandRules of a rule set on its own State: the flow hands back the state
// the rule set's operations passed in; the computer discard is the rule set's
// chooseAiDiscard and its claims are the regional ones by drawn chances.
template <class State>
class RuleSetRules : public HandRules {
    static_assert(sizeof(flow_calls::SharedOperationsMatch<State>) > 0);

public:
    using HandRules::HandRules;

    static const State& own(const TableCore& core) { return static_cast<const State&>(core); }
    static State& own(TableCore& core) { return static_cast<State&>(core); }

    int chooseDiscard(const TableCore& s, int seat) const override { return flow_calls::ChooseAiDiscard{}(own(s), seat); }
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
        return flow_calls::CheckWin{}(own(s), seat, tile, context);
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return flow_calls::SettleWin{}(own(s), winner, paying, tile, selfDrawn, context);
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

#pragma once
// The engine contract over the shared hand flow, for any rule set that fills
// it: one hand, four seats. Seat 0 answers claim windows and robbing chances
// and plays its own turns; a computer seat's move is its discard (its wins,
// kongs and claims happen by themselves inside the engine's calls).
//
// Moves: kFlowDiscard [tile], kFlowTsumo, kFlowSelfKong [tile], kFlowRon,
// kFlowPung, kFlowExposedKong, kFlowChow [option], kFlowRob, and pass
// (declines a claim or a robbing chance).
//
// A rule set supplies Ops with: State; rules() (or rulesOf(state) beside
// its State, as named_flow.h has it); newHand(seed);
// discardTile(state, seat, tile); chooseAiDiscard(state, seat); the nine
// player actions under their flow names; and extraInvariant(state) for what
// its own fields promise ("" when sound); describeOwn(state, out) adds its
// own fields to the shared table text. Deriving Ops from
// RuleSetOps<State> supplies discardTile, chooseAiDiscard and the player
// actions as the rule set's own functions of those names (or the shared
// ones of named_flow.h); an Ops member of the same name replaces one.
//
// Optional, for rule sets that need them:
// - declaring(state), declare(state, value), autoDeclare(state): seat 0 owes
//   a declaration before play (kFlowDeclare [value], values 0..kFlowDeclareValues-1);
// - ownMoves(state, moves) with applyOwnMove(state, move): seat 0's own-turn
//   moves of the rule set (kinds from kFlowOwnMove, e.g. riichi);
// - declareTingAllowed(state) with playerDeclareTing(state): seat 0's
//   declaration of a ready hand on its own turn (kFlowDeclareTing), which the
//   computer makes whenever it may;
// - discardAllowed(state, seat, tile) and selfKongAllowed(state, tile): the
//   rule set narrows the discards and kongs the flow would allow;
// - tsumoAllowed(state): whether seat 0 may declare a win on its own turn,
//   where the rule set lets it declare more than the win check over the
//   shared context finds;
// - pointsOffSeats(state): points that left the seats but stay in play
//   (deposits on the table);
// - tableInvariant(state): replaces the shared table check;
// - winners(state): every winner of the hand (default: the one result's);
// - newHand(seed, options) in place of newHand(seed): the variant picks the hand.
#include <algorithm>
#include <concepts>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "games/engine.h"
#include "games/mahjong/common/hand_flow.h"
#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/seat_win.h"

namespace mahjong {

// The invariants of a rule set where one seat at most wins a hand, over its
// win records: at most one, and one exactly when the hand did not end in a
// washout. Empty when they hold.
template <class State, class Record>
std::string oneWinnerInvariant(const State& s, const std::vector<Record>& wins) {
    if (wins.size() > 1) return "more than one winner";
    if (s.handOver && wins.empty() != s.lastResult.washout) return "winner record and washout disagree";
    return {};
}

inline constexpr int kFlowDiscard = 1;
inline constexpr int kFlowTsumo = 2;
inline constexpr int kFlowSelfKong = 3;
inline constexpr int kFlowRon = 4;
inline constexpr int kFlowPung = 5;
inline constexpr int kFlowExposedKong = 6;
inline constexpr int kFlowChow = 7;
inline constexpr int kFlowRob = 8;
inline constexpr int kFlowDeclare = 9;
inline constexpr int kFlowDeclareValues = 3;
inline constexpr int kFlowDeclareTing = 10;
inline constexpr int kFlowOwnMove = 16;

template <class Ops>
class FlowEngine final : public games::EngineState {
public:
    using State = typename Ops::State;
    using Move = games::Move;
    using ApplyResult = games::ApplyResult;

    explicit FlowEngine(std::uint32_t seed, const games::EngineOptions& options = {})
        : state_(makeHand(seed, options)) {
        scoreSum_ = pointsInPlay();
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<FlowEngine>(*this); }
    int seatCount() const override { return kSeats; }

    int currentSeat() const override {
        switch (decision()) {
            case Decision::Over: return -1;
            case Decision::Declare:
            case Decision::Claim:
            case Decision::Rob: return 0;
            case Decision::Turn: return state_.currentSeat;
        }
        return -1;
    }

    std::vector<Move> legalMoves() const override {
        std::vector<Move> moves;
        switch (decision()) {
            case Decision::Over: break;
            case Decision::Declare:
                for (int v = 0; v < kFlowDeclareValues; ++v) moves.push_back(Move::of(kFlowDeclare, {v}));
                break;
            case Decision::Claim: {
                const PlayerPrompt& p = state_.prompt;
                moves.push_back(Move::pass());
                if (p.canWin && winOnDiscard()) moves.push_back(Move::of(kFlowRon));
                if (p.canPung) moves.push_back(Move::of(kFlowPung));
                if (p.canKong) moves.push_back(Move::of(kFlowExposedKong));
                for (int i = 0; i < static_cast<int>(p.chowOptions.size()); ++i)
                    moves.push_back(Move::of(kFlowChow, {i}));
                break;
            }
            case Decision::Rob:
                moves.push_back(Move::pass());
                moves.push_back(Move::of(kFlowRob));
                break;
            case Decision::Turn: {
                std::vector<int> tiles = state_.hands[static_cast<std::size_t>(state_.currentSeat)];
                tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
                for (int t : tiles)
                    if (discardAllowed(state_.currentSeat, t)) moves.push_back(Move::of(kFlowDiscard, {t}));
                if (state_.currentSeat != 0) break;
                if (tsumoAllowed()) moves.push_back(Move::of(kFlowTsumo));
                for (int k = 0; k < kKinds; ++k)
                    if (selfKongAllowed(k)) moves.push_back(Move::of(kFlowSelfKong, {k}));
                if constexpr (requires { Ops::ownMoves(state_, moves); }) Ops::ownMoves(state_, moves);
                if (declareTingAllowed()) moves.push_back(Move::of(kFlowDeclareTing));
                break;
            }
        }
        return moves;
    }

    ApplyResult apply(const Move& move) override {
        const Decision now = decision();
        if (now == Decision::Over) return ApplyResult::refused("over");
        const bool bare = move.values.empty();
        const bool oneValue = move.values.size() == 1;
        const int value = oneValue ? move.values.front() : -1;
        bool done = false;
        if (now == Decision::Declare) {
            if (move.kind != kFlowDeclare || !oneValue) return ApplyResult::refused("turn");
            if constexpr (requires { Ops::declare(state_, value); }) done = Ops::declare(state_, value);
        } else if (now == Decision::Claim) {
            if (move.isPass() && bare)
                done = Ops::playerPass(state_);
            else if (move.kind == kFlowRon && bare)
                done = Ops::playerRon(state_);
            else if (move.kind == kFlowPung && bare)
                done = Ops::playerPung(state_);
            else if (move.kind == kFlowExposedKong && bare)
                done = Ops::playerExposedKong(state_);
            else if (move.kind == kFlowChow && oneValue)
                done = Ops::playerChow(state_, value);
            else
                return ApplyResult::refused("turn");
        } else if (now == Decision::Rob) {
            if (move.isPass() && bare)
                done = Ops::answerRobKong(state_, false);
            else if (move.kind == kFlowRob && bare)
                done = Ops::answerRobKong(state_, true);
            else
                return ApplyResult::refused("turn");
        } else {
            const int seat = state_.currentSeat;
            if (move.kind == kFlowDiscard && oneValue)
                done = seat == 0 ? Ops::playerDiscard(state_, value) : Ops::discardTile(state_, seat, value);
            else if (seat == 0 && move.kind == kFlowTsumo && bare)
                done = Ops::playerTsumo(state_);
            else if (seat == 0 && move.kind == kFlowSelfKong && oneValue)
                done = Ops::playerSelfKong(state_, value);
            else if (seat == 0 && move.kind == kFlowDeclareTing && bare && kDeclaresTing)
                done = declareTing();
            else if (seat == 0 && move.kind >= kFlowOwnMove && hasOwnMoves())
                done = applyOwn(move);
            else
                return ApplyResult::refused("turn");
        }
        return done ? ApplyResult::accepted() : ApplyResult::refused("illegal");
    }

    Move computerMove(int) const override {
        switch (decision()) {
            case Decision::Over: return Move::pass();
            case Decision::Declare:
                if constexpr (requires { Ops::autoDeclare(state_); })
                    return Move::of(kFlowDeclare, {Ops::autoDeclare(state_)});
                return Move::of(kFlowDeclare, {0});
            case Decision::Claim:
                return state_.prompt.canWin && winOnDiscard() ? Move::of(kFlowRon) : Move::pass();
            case Decision::Rob: return Move::of(kFlowRob);
            case Decision::Turn: break;
        }
        if (state_.currentSeat == 0 && tsumoAllowed()) return Move::of(kFlowTsumo);
        if (declareTingAllowed()) return Move::of(kFlowDeclareTing);
        return Move::of(kFlowDiscard, {Ops::chooseAiDiscard(state_, state_.currentSeat)});
    }

    bool over() const override { return state_.handOver; }

    games::Outcome outcome() const override {
        games::Outcome out;
        for (int s : state_.scores) out.scores.push_back(s);
        const HandResult& r = state_.lastResult;
        if constexpr (requires { Ops::winners(state_); }) {
            if (state_.handOver) out.winners = Ops::winners(state_);
            out.playerWon = std::find(out.winners.begin(), out.winners.end(), 0) != out.winners.end();
        } else {
            if (state_.handOver && !r.washout && r.winner >= 0) out.winners.push_back(r.winner);
            out.playerWon = state_.handOver && !r.washout && r.winner == 0;
        }
        return out;
    }

    std::string invariant() const override {
        std::string broken;
        if constexpr (requires { Ops::tableInvariant(state_); })
            broken = Ops::tableInvariant(state_);
        else
            broken = tableInvariant(ruleSet(), state_);
        if (!broken.empty()) return broken;
        const int sum = pointsInPlay();
        if (sum != scoreSum_) return "scores sum to " + std::to_string(sum);
        if (decision() != Decision::Declare && !state_.handOver && state_.phase != kPhaseAct &&
            state_.prompt.kind != kPromptClaim && !state_.robKongPending)
            return "a claim window with nobody asked";
        return Ops::extraInvariant(state_);
    }

    std::string text() const override {
        std::string out = describeTable(state_);
        if constexpr (requires { Ops::describeOwn(state_, out); }) Ops::describeOwn(state_, out);
        return out;
    }

    std::vector<Move> probeMoves(std::uint32_t salt) const override {
        std::vector<Move> out;
        std::uint32_t r = salt;
        static constexpr int kKindsTried[] = {Move::kPass, kFlowDiscard, kFlowTsumo,       kFlowSelfKong, kFlowRon,
                                              kFlowPung,   kFlowExposedKong, kFlowChow, kFlowRob, kFlowDeclare};
        // Declarations are tried only where a rule set asks for them.
        const std::size_t kinds = std::size(kKindsTried) - (hasDeclaration() ? 0 : 1);
        for (int i = 0; i < 12; ++i) {
            if (hasOwnMoves() && i % 4 == 3) {
                out.push_back(Move::of(kFlowOwnMove + static_cast<int>(games::probeNext(r) % 2)));
                continue;
            }
            const int kind = kKindsTried[games::probeNext(r) % kinds];
            if (kind == kFlowDiscard || kind == kFlowSelfKong)
                out.push_back(Move::of(kind, {static_cast<int>(games::probeNext(r) % kTileIds)}));
            else if (kind == kFlowChow || kind == kFlowDeclare)
                out.push_back(Move::of(kind, {static_cast<int>(games::probeNext(r) % 4)}));
            else
                out.push_back(Move::of(kind));
        }
        if constexpr (kDeclaresTing) out.push_back(Move::of(kFlowDeclareTing));
        return out;
    }

    const State& state() const { return state_; }

private:
    enum class Decision { Over, Declare, Claim, Rob, Turn };

    const HandRules& ruleSet() const {
        if constexpr (requires { Ops::rules(); })
            return Ops::rules();
        else
            return rulesOf(state_);
    }

    // newHand(seed, options) where the rule set reads the variant.
    static State makeHand(std::uint32_t seed, const games::EngineOptions& options) {
        if constexpr (requires { Ops::newHand(seed, options); })
            return Ops::newHand(seed, options);
        else
            return Ops::newHand(seed);
    }

    static constexpr bool kDeclaresTing = requires(State& s) {
        { Ops::declareTingAllowed(std::as_const(s)) } -> std::convertible_to<bool>;
        { Ops::playerDeclareTing(s) } -> std::convertible_to<bool>;
    };

    bool declareTingAllowed() const {
        if constexpr (kDeclaresTing)
            return state_.currentSeat == 0 && state_.phase == kPhaseAct && !state_.handOver &&
                   Ops::declareTingAllowed(state_);
        return false;
    }

    bool declareTing() {
        if constexpr (kDeclaresTing) return Ops::playerDeclareTing(state_);
        return false;
    }

    static constexpr bool hasDeclaration() { return requires(const State& s) { Ops::declaring(s); }; }

    static constexpr bool hasOwnMoves() {
        return requires(const State& s, State& m, std::vector<Move>& v, const Move& x) {
            Ops::ownMoves(s, v);
            Ops::applyOwnMove(m, x);
        };
    }

    bool applyOwn(const Move& move) {
        if constexpr (hasOwnMoves()) return Ops::applyOwnMove(state_, move);
        return false;
    }

    // The seats' points plus any the rule set holds off the seats.
    int pointsInPlay() const {
        int sum = std::accumulate(state_.scores.begin(), state_.scores.end(), 0);
        if constexpr (requires { Ops::pointsOffSeats(state_); }) sum += Ops::pointsOffSeats(state_);
        return sum;
    }

    Decision decision() const {
        if (state_.handOver) return Decision::Over;
        if constexpr (requires { Ops::declaring(state_); })
            if (Ops::declaring(state_)) return Decision::Declare;
        if (state_.robKongPending) return Decision::Rob;
        if (state_.prompt.kind == kPromptClaim) return Decision::Claim;
        return Decision::Turn;
    }

    bool discardAllowed(int seat, int tile) const {
        if constexpr (requires { Ops::discardAllowed(state_, seat, tile); })
            return Ops::discardAllowed(state_, seat, tile);
        return true;
    }

    bool selfKongAllowed(int tile) const {
        if constexpr (requires { Ops::selfKongAllowed(state_, tile); }) return Ops::selfKongAllowed(state_, tile);
        return playerKongAllowed(ruleSet(), state_, tile);
    }

    bool winOnDiscard() const {
        return ruleSet().checkWin(state_, 0, state_.prompt.tile, WinContext{}).ok;
    }

    bool tsumoAllowed() const {
        if constexpr (requires { Ops::tsumoAllowed(state_); }) return Ops::tsumoAllowed(state_);
        if (state_.currentSeat != 0 || state_.phase != kPhaseAct || !state_.selfDrawAllowed) return false;
        WinContext context;
        context.selfDrawn = true;
        context.lastTileFlag = wallExhausted(ruleSet(), state_);
        context.afterKong = state_.drawWasReplacement;
        return ruleSet().checkWin(state_, 0, kNoTile, context).ok;
    }

    State state_;
    int scoreSum_ = 0;
};

}  // namespace mahjong

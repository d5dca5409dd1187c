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
// A rule set supplies Ops with: State; rules(); newHand(seed);
// discardTile(state, seat, tile); chooseAiDiscard(state, seat); the nine
// player actions under their flow names; and extraInvariant(state) for what
// its own fields promise ("" when sound).
//
// Optional, for rule sets that need them:
// - selfKongAllowed(state, tile): seat 0's kongs instead of playerKongAllowed;
// - discardAllowed(state, seat, tile): the rule set narrows the discards;
// - declareTingAllowed(state) with playerDeclareTing(state): seat 0's
//   ready-hand declaration on its own turn, move kFlowDeclareTing (the
//   computer move declares whenever it may);
// - winnerSeats(state): every seat that won the hand, where several may.
#include <algorithm>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "games/engine.h"
#include "games/mahjong/common/hand_flow.h"

namespace mahjong {

inline constexpr int kFlowDiscard = 1;
inline constexpr int kFlowTsumo = 2;
inline constexpr int kFlowSelfKong = 3;
inline constexpr int kFlowRon = 4;
inline constexpr int kFlowPung = 5;
inline constexpr int kFlowExposedKong = 6;
inline constexpr int kFlowChow = 7;
inline constexpr int kFlowRob = 8;
inline constexpr int kFlowDeclareTing = 9;

template <class Ops>
class FlowEngine final : public games::EngineState {
public:
    using State = typename Ops::State;
    using Move = games::Move;
    using ApplyResult = games::ApplyResult;

    explicit FlowEngine(std::uint32_t seed) : state_(Ops::newHand(seed)) {
        for (int s : state_.scores) scoreSum_ += s;
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<FlowEngine>(*this); }
    int seatCount() const override { return kSeats; }

    int currentSeat() const override {
        switch (decision()) {
            case Decision::Over: return -1;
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
        if (now == Decision::Claim) {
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
            else if (seat == 0 && move.kind == kFlowDeclareTing && bare)
                done = declareTing();
            else
                return ApplyResult::refused("turn");
        }
        return done ? ApplyResult::accepted() : ApplyResult::refused("illegal");
    }

    Move computerMove(int) const override {
        switch (decision()) {
            case Decision::Over: return Move::pass();
            case Decision::Claim:
                return state_.prompt.canWin && winOnDiscard() ? Move::of(kFlowRon) : Move::pass();
            case Decision::Rob: return Move::of(kFlowRob);
            case Decision::Turn: break;
        }
        if (state_.currentSeat == 0 && tsumoAllowed()) return Move::of(kFlowTsumo);
        if (state_.currentSeat == 0 && declareTingAllowed()) return Move::of(kFlowDeclareTing);
        return Move::of(kFlowDiscard, {Ops::chooseAiDiscard(state_, state_.currentSeat)});
    }

    bool over() const override { return state_.handOver; }

    games::Outcome outcome() const override {
        games::Outcome out;
        for (int s : state_.scores) out.scores.push_back(s);
        const HandResult& r = state_.lastResult;
        if constexpr (requires { Ops::winnerSeats(state_); }) {
            if (state_.handOver) out.winners = Ops::winnerSeats(state_);
            out.playerWon = std::find(out.winners.begin(), out.winners.end(), 0) != out.winners.end();
            return out;
        }
        if (state_.handOver && !r.washout && r.winner >= 0) out.winners.push_back(r.winner);
        out.playerWon = state_.handOver && !r.washout && r.winner == 0;
        return out;
    }

    std::string invariant() const override {
        std::string broken = tableInvariant(Ops::rules(), state_);
        if (!broken.empty()) return broken;
        const int sum = std::accumulate(state_.scores.begin(), state_.scores.end(), 0);
        if (sum != scoreSum_) return "scores sum to " + std::to_string(sum);
        if (!state_.handOver && state_.phase != kPhaseAct && state_.prompt.kind != kPromptClaim &&
            !state_.robKongPending)
            return "a claim window with nobody asked";
        return Ops::extraInvariant(state_);
    }

    std::string text() const override { return Ops::describe(state_); }

    std::vector<Move> probeMoves(std::uint32_t salt) const override {
        std::vector<Move> out;
        std::uint32_t r = salt;
        static constexpr int kKindsTried[] = {Move::kPass, kFlowDiscard, kFlowTsumo,       kFlowSelfKong, kFlowRon,
                                              kFlowPung,   kFlowExposedKong, kFlowChow, kFlowRob};
        for (int i = 0; i < 12; ++i) {
            const int kind = kKindsTried[games::probeNext(r) % std::size(kKindsTried)];
            if (kind == kFlowDiscard || kind == kFlowSelfKong)
                out.push_back(Move::of(kind, {static_cast<int>(games::probeNext(r) % kTileIds)}));
            else if (kind == kFlowChow)
                out.push_back(Move::of(kind, {static_cast<int>(games::probeNext(r) % 4)}));
            else
                out.push_back(Move::of(kind));
        }
        if constexpr (requires { Ops::playerDeclareTing(std::declval<State&>()); })
            out.push_back(Move::of(kFlowDeclareTing));
        return out;
    }

    const State& state() const { return state_; }

private:
    enum class Decision { Over, Claim, Rob, Turn };

    Decision decision() const {
        if (state_.handOver) return Decision::Over;
        if (state_.robKongPending) return Decision::Rob;
        if (state_.prompt.kind == kPromptClaim) return Decision::Claim;
        return Decision::Turn;
    }

    bool winOnDiscard() const {
        return Ops::rules().checkWin(state_, 0, state_.prompt.tile, WinContext{}).ok;
    }

    bool discardAllowed(int seat, int tile) const {
        if constexpr (requires { Ops::discardAllowed(state_, seat, tile); })
            return Ops::discardAllowed(state_, seat, tile);
        else
            return true;
    }

    bool selfKongAllowed(int tile) const {
        if constexpr (requires { Ops::selfKongAllowed(state_, tile); })
            return Ops::selfKongAllowed(state_, tile);
        else
            return playerKongAllowed(Ops::rules(), state_, tile);
    }

    bool declareTingAllowed() const {
        if constexpr (requires { Ops::declareTingAllowed(state_); })
            return Ops::declareTingAllowed(state_);
        else
            return false;
    }

    bool declareTing() {
        if constexpr (requires { Ops::playerDeclareTing(state_); })
            return Ops::playerDeclareTing(state_);
        else
            return false;
    }

    bool tsumoAllowed() const {
        if (state_.currentSeat != 0 || state_.phase != kPhaseAct || !state_.selfDrawAllowed) return false;
        WinContext context;
        context.selfDrawn = true;
        context.lastTileFlag = wallExhausted(Ops::rules(), state_);
        context.afterKong = state_.drawWasReplacement;
        return Ops::rules().checkWin(state_, 0, kNoTile, context).ok;
    }

    State state_;
    int scoreSum_ = 0;
};

}  // namespace mahjong

#include "games/mahjong/gb/gb_engine.h"

#include <algorithm>

#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

using games::ApplyResult;
using games::Move;

// What the side to move is deciding.
enum class Decision { Over, Claim, Rob, Turn };

class MahjongEngine final : public games::EngineState {
public:
    explicit MahjongEngine(std::uint32_t seed) : state_(startHand(seed, 0, kEast, 1)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<MahjongEngine>(*this); }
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
                if (p.canWin) moves.push_back(Move::of(kMoveRon));
                if (p.canPung) moves.push_back(Move::of(kMovePung));
                if (p.canKong) moves.push_back(Move::of(kMoveExposedKong));
                for (int i = 0; i < static_cast<int>(p.chowOptions.size()); ++i) moves.push_back(Move::of(kMoveChow, {i}));
                break;
            }
            case Decision::Rob:
                moves.push_back(Move::pass());
                moves.push_back(Move::of(kMoveRob));
                break;
            case Decision::Turn: {
                std::vector<int> tiles = state_.hands[static_cast<std::size_t>(state_.currentSeat)];
                tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
                for (int t : tiles) moves.push_back(Move::of(kMoveDiscard, {t}));
                if (state_.currentSeat != 0) break;
                if (tsumoAllowed()) moves.push_back(Move::of(kMoveTsumo));
                for (int k = 0; k < kKinds; ++k)
                    if (playerKongAllowed(rules(), state_, k)) moves.push_back(Move::of(kMoveSelfKong, {k}));
                break;
            }
        }
        return moves;
    }

    ApplyResult apply(const Move& move) override {
        const Decision now = decision();
        if (now == Decision::Over) return ApplyResult::refused("over");
        const bool oneValue = move.values.size() == 1;
        const int value = oneValue ? move.values.front() : -1;
        bool done = false;
        if (now == Decision::Claim) {
            if (move.isPass() && move.values.empty())
                done = playerPass(state_);
            else if (move.kind == kMoveRon && move.values.empty())
                done = playerRon(state_);
            else if (move.kind == kMovePung && move.values.empty())
                done = playerPung(state_);
            else if (move.kind == kMoveExposedKong && move.values.empty())
                done = playerExposedKong(state_);
            else if (move.kind == kMoveChow && oneValue)
                done = playerChow(state_, value);
            else
                return ApplyResult::refused("turn");
        } else if (now == Decision::Rob) {
            if (move.isPass() && move.values.empty())
                done = answerRobKong(state_, false);
            else if (move.kind == kMoveRob && move.values.empty())
                done = answerRobKong(state_, true);
            else
                return ApplyResult::refused("turn");
        } else {
            const int seat = state_.currentSeat;
            if (move.kind == kMoveDiscard && oneValue)
                done = seat == 0 ? playerDiscard(state_, value) : discardTile(state_, seat, value);
            else if (seat == 0 && move.kind == kMoveTsumo && move.values.empty())
                done = playerTsumo(state_);
            else if (seat == 0 && move.kind == kMoveSelfKong && oneValue)
                done = playerSelfKong(state_, value);
            else
                return ApplyResult::refused("turn");
        }
        return done ? ApplyResult::accepted() : ApplyResult::refused("illegal");
    }

    Move computerMove(int) const override {
        switch (decision()) {
            case Decision::Over: return Move::pass();
            case Decision::Claim: return state_.prompt.canWin ? Move::of(kMoveRon) : Move::pass();
            case Decision::Rob: return Move::of(kMoveRob);
            case Decision::Turn: break;
        }
        if (state_.currentSeat == 0 && tsumoAllowed()) return Move::of(kMoveTsumo);
        return Move::of(kMoveDiscard, {chooseAiDiscard(state_, state_.currentSeat)});
    }

    bool over() const override { return state_.handOver; }

    games::Outcome outcome() const override {
        games::Outcome out;
        for (int s : state_.scores) out.scores.push_back(s);
        if (state_.handOver && !state_.lastResult.washout && state_.lastResult.winner >= 0)
            out.winners.push_back(state_.lastResult.winner);
        out.playerWon = state_.handOver && !state_.lastResult.washout && state_.lastResult.winner == 0;
        return out;
    }

    std::string invariant() const override {
        std::string broken = tableInvariant(rules(), state_);
        if (!broken.empty()) return broken;
        int sum = 0;
        for (int s : state_.scores) sum += s;
        if (sum != 0) return "scores sum to " + std::to_string(sum);
        if (!state_.handOver && state_.phase != kPhaseAct && state_.prompt.kind != kPromptClaim &&
            !state_.robKongPending)
            return "a claim window with nobody asked";
        if (state_.handOver && !state_.lastResult.washout &&
            state_.lastResult.fanTotal - fanValueOf(state_.lastResult.fans, "fan.gb.huaPai") < kMinimumFans)
            return "a win below the minimum";
        return {};
    }

    std::string text() const override { return describeTable(state_); }

    std::vector<Move> probeMoves(std::uint32_t salt) const override {
        std::vector<Move> out;
        std::uint32_t r = salt;
        static constexpr int kKindsTried[] = {Move::kPass, kMoveDiscard, kMoveTsumo, kMoveSelfKong, kMoveRon,
                                              kMovePung,   kMoveExposedKong, kMoveChow, kMoveRob};
        for (int i = 0; i < 12; ++i) {
            const int kind = kKindsTried[games::probeNext(r) % std::size(kKindsTried)];
            if (kind == kMoveDiscard || kind == kMoveSelfKong)
                out.push_back(Move::of(kind, {static_cast<int>(games::probeNext(r) % kTileIds)}));
            else if (kind == kMoveChow)
                out.push_back(Move::of(kind, {static_cast<int>(games::probeNext(r) % 4)}));
            else
                out.push_back(Move::of(kind));
        }
        return out;
    }

private:
    Decision decision() const {
        if (state_.handOver) return Decision::Over;
        if (state_.robKongPending) return Decision::Rob;
        if (state_.prompt.kind == kPromptClaim) return Decision::Claim;
        return Decision::Turn;
    }

    bool tsumoAllowed() const {
        if (state_.currentSeat != 0 || state_.phase != kPhaseAct || !state_.selfDrawAllowed) return false;
        WinContext context;
        context.selfDrawn = true;
        context.lastTileFlag = wallExhausted(rules(), state_);
        context.afterKong = state_.drawWasReplacement;
        return checkWin(state_, 0, kNoTile, context).ok;
    }

    TableState state_;
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<MahjongEngine>(seed);
}

}  // namespace mahjong::gb

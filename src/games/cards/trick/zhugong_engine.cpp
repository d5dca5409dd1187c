#include "games/cards/trick/zhugong_engine.h"

#include <algorithm>

#include "games/cards/trick/trick_deal.h"
#include "games/cards/trick/zhugong_game.h"

namespace zhugong {
namespace {

using cards::CardId;

int levelOf(int strength) { return strength >= 2 ? 2 : 1; }

class ZhuGongEngine : public games::EngineState {
public:
    explicit ZhuGongEngine(std::uint32_t seed) : seed_(seed), hand_(newHand(match_, seed)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<ZhuGongEngine>(*this); }
    int seatCount() const override { return 4; }
    int currentSeat() const override { return match_.over ? -1 : hand_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (match_.over) return moves;
        for (CardId id : legalCards(hand_, hand_.turn)) moves.push_back(games::Move::of(kCardMove, {id}));
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (match_.over) return games::ApplyResult::refused("over");
        if (move.kind != kCardMove || move.values.size() != 1) return games::ApplyResult::refused("shape");
        const std::vector<CardId> legal = legalCards(hand_, hand_.turn);
        if (std::find(legal.begin(), legal.end(), move.values[0]) == legal.end())
            return games::ApplyResult::refused(hand_.trick.empty() ? "lead" : "illegal");
        if (playCard(hand_, hand_.turn, move.values[0]).handDone) {
            settleHand(match_, hand_);
            if (!match_.over) hand_ = newHand(match_, seed_);
        }
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int strength) const override {
        if (match_.over) return games::Move::pass();
        return games::Move::of(kCardMove, {aiChooseCard(hand_, hand_.turn, levelOf(strength), &seed_)});
    }

    bool over() const override { return match_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(match_.scores.begin(), match_.scores.end());
        if (match_.winner >= 0) o.winners.push_back(match_.winner);
        o.playerWon = match_.over && match_.winner == 0;
        return o;
    }

    std::string invariant() const override {
        const auto [seats, played] = trick::splitTrick(hand_.trick);
        std::string broken = trick::checkDeck(hand_.hands, played, seats, hand_.piles, hand_.tricksPlayed);
        if (!broken.empty()) return broken;
        // Every card value, doubled or not, and the 50 of a bare transformer are tens.
        for (int s : match_.scores)
            if (s % 10 != 0) return "a total that is not a multiple of ten";
        if (match_.over != (match_.handsPlayed >= kHandsPerMatch)) return "the match ends after four hands only";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "handsPlayed", match_.handsPlayed);
        games::appendList(out, "scores", {match_.scores.begin(), match_.scores.end()});
        games::appendValue(out, "lastPig", match_.lastPigSeat);
        games::appendValue(out, "over", match_.over);
        games::appendValue(out, "winner", match_.winner);
        games::appendValue(out, "leader", hand_.leader);
        games::appendValue(out, "turn", hand_.turn);
        games::appendValue(out, "tricks", hand_.tricksPlayed);
        games::appendValue(out, "handOver", hand_.handOver);
        const auto [seats, played] = trick::splitTrick(hand_.trick);
        trick::appendTable(out, hand_.hands, seats, played, hand_.piles);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        std::vector<games::Move> probes;
        for (int i = 0; i < 10; ++i)
            probes.push_back(games::Move::of(kCardMove, {static_cast<int>(games::probeNext(state) % 53) - 1}));
        probes.push_back(games::Move::of(kCardMove, {kPig}));
        probes.push_back(games::Move::of(kCardMove, {kSheep}));
        probes.push_back(games::Move::of(kCardMove));
        return probes;
    }

private:
    std::uint32_t seed_;
    MatchScore match_;
    HandState hand_;
};

}  // namespace

std::unique_ptr<games::EngineState> newZhuGongEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<ZhuGongEngine>(seed);
}

}  // namespace zhugong

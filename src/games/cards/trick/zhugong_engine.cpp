/*
 * Wraps the ZhuGong rules in the general engine contract: a card move comes in, is checked, and
 * changes a hand record and a match record kept side by side. Dealing uses the free functions of
 * zhugong_game, while listing and playing cards go through the TrickEngine base. Once the match is
 * over there is no seat to move, the move list is empty and apply refuses.
 */
#include "games/cards/trick/zhugong_engine.h"

#include "games/cards/trick/trick_engine.h"
#include "games/cards/trick/zhugong_game.h"

namespace zhugong {
namespace {

class ZhuGongEngine : public trick::TrickEngine<ZhuGongEngine, MatchScore, HandState, kCardMove> {
public:
    // Deals here because a virtual call made in the base constructor would not reach the deal of
    // this class.
    explicit ZhuGongEngine(std::uint32_t seed) : TrickEngine(seed) { deal(); }

    int currentSeat() const override { return match_.over ? -1 : hand_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (match_.over) return moves;
        addCardMoves(moves);
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (match_.over) return games::ApplyResult::refused("over");
        return playCardMove(move);
    }

    games::Move computerMove(int strength) const override {
        if (match_.over) return games::Move::pass();
        return computerCard(strength);
    }

    std::string matchInvariant() const override {
        // Every card value, doubled or not, and the 50 of a bare transformer are tens.
        for (int s : match_.scores)
            if (s % 10 != 0) return "a total that is not a multiple of ten";
        // Comparing the two conditions catches both a match that ends early and one that runs on:
        // over with 3 hands played fails, and so does 4 hands played without over.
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
        appendHand(out);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        std::vector<games::Move> probes;
        // Remainders 0 to 52 become -1 to 51, so the draw covers the whole deck and one id that is
        // no card.
        for (int i = 0; i < 10; ++i)
            probes.push_back(games::Move::of(kCardMove, {static_cast<int>(games::probeNext(state) % 53) - 1}));
        // The pig and the sheep are probed whatever the salt, since the limit on leading turns on
        // them.
        probes.push_back(games::Move::of(kCardMove, {kPig}));
        probes.push_back(games::Move::of(kCardMove, {kSheep}));
        probes.push_back(games::Move::of(kCardMove));
        return probes;
    }

private:
    void deal() override { hand_ = newHand(match_, seed_); }
    // A card that may not lead is told apart from one that breaks suit.
    const char* illegalReason() const override { return hand_.trick.empty() ? "lead" : "illegal"; }
};

}  // namespace

std::unique_ptr<games::EngineState> newZhuGongEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<ZhuGongEngine>(seed);
}

}  // namespace zhugong

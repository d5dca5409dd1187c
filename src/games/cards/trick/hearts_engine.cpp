/*
 * Drives a whole hearts match through encoded moves, on top of the trick play that TrickEngine
 * supplies. While a hand is passing, apply gathers one choice per seat in chosen_ and hands all
 * four to passCards together; after that, moves go to the shared card play. legalMoves, apply and
 * computerMove test the same states in the same order (match over, passing, card play), so a move
 * that one offers is read the same way by the others. A new hand goes through deal, which also
 * resets the pass bookkeeping.
 */
#include "games/cards/trick/hearts_engine.h"

#include <algorithm>
#include <numeric>

#include "games/cards/trick/hearts_game.h"
#include "games/cards/trick/trick_engine.h"

namespace hearts {
namespace {

using cards::CardId;

class HeartsEngine : public trick::TrickEngine<HeartsEngine, MatchScore, HandState, kCardMove> {
public:
    // Dealing waits for this constructor body: a virtual call made in the base constructor would
    // not reach this class's deal, and chosen_ would not exist yet.
    explicit HeartsEngine(std::uint32_t seed) : TrickEngine(seed) { deal(); }

    int currentSeat() const override {
        if (match_.over) return -1;
        // hand_.turn stays -1 until passCards has found the opener, so during the pass the seat
        // comes from passSeat_.
        return hand_.passing ? passSeat_ : hand_.turn;
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (match_.over) return moves;
        if (hand_.passing) {
            const auto& h = hand_.hands[passSeat_];
            // Rising indices a < b < c yield each set of three once, already in the hand order
            // that apply insists on. A hand of 13 gives 286 moves.
            for (std::size_t a = 0; a < h.size(); ++a)
                for (std::size_t b = a + 1; b < h.size(); ++b)
                    for (std::size_t c = b + 1; c < h.size(); ++c)
                        moves.push_back(games::Move::of(kPassMove, {h[a], h[b], h[c]}));
            return moves;
        }
        addCardMoves(moves);
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (match_.over) return games::ApplyResult::refused("over");
        if (hand_.passing) {
            if (move.kind != kPassMove || move.values.size() != 3) return games::ApplyResult::refused("shape");
            const auto& h = hand_.hands[passSeat_];
            // Position in the hand of the previous card. Positions must rise strictly, so one test
            // refuses both a wrong order and a card named twice: positions 2, 5, 5 fail at the
            // third.
            std::ptrdiff_t last = -1;
            for (int id : move.values) {
                const auto at = std::find(h.begin(), h.end(), id) - h.begin();
                if (at == std::ssize(h)) return games::ApplyResult::refused("cards");
                if (at <= last) return games::ApplyResult::refused("order");
                last = at;
            }
            chosen_[passSeat_] = move.values;
            // No hand changes until the fourth choice is in, so every seat chooses from the cards
            // it was dealt and not from cards passed to it.
            if (++passSeat_ == 4) {
                if (!passCards(hand_, chosen_)) return games::ApplyResult::refused("cards");  // checked above
                chosen_ = {};
                passSeat_ = 0;
            }
            return games::ApplyResult::accepted();
        }
        return playCardMove(move);
    }

    games::Move computerMove(int strength) const override {
        if (match_.over) return games::Move::pass();
        if (hand_.passing) {
            std::vector<CardId> pass = aiChoosePass(hand_, passSeat_, levelOf(strength));
            const auto& h = hand_.hands[passSeat_];
            // aiChoosePass may return its cards in order of strength, while apply refuses anything
            // but hand order, so they are sorted by their position in the hand.
            std::sort(pass.begin(), pass.end(), [&](CardId a, CardId b) {
                return std::find(h.begin(), h.end(), a) < std::find(h.begin(), h.end(), b);
            });
            return games::Move::of(kPassMove, pass);
        }
        return computerCard(strength);
    }

    std::string matchInvariant() const override {
        // Every settled hand hands out 26 points, or 78 when one seat took them all.
        const int sum = std::accumulate(match_.scores.begin(), match_.scores.end(), 0);
        // What the totals hold beyond 26 per hand. A hand where one seat took everything adds 78,
        // or 52 extra: totals of 130 after three hands leave 130 - 78 = 52, which means one such
        // hand.
        const int extra = sum - 26 * match_.handsPlayed;
        if (extra < 0 || extra % 52 != 0 || extra > 52 * match_.handsPlayed) return "totals do not add up";
        if (hand_.passing && hand_.passDirection == -1) return "a hand without passing waits for a pass";
        if (hand_.passDirection != passDirectionFor(match_.handsPlayed) && !match_.over)
            return "wrong pass direction";
        return "";
    }

    // The pass choices and passSeat_ are written too, so two states that differ only in a
    // half-made pass give different texts.
    std::string text() const override {
        std::string out;
        games::appendValue(out, "handsPlayed", match_.handsPlayed);
        games::appendList(out, "scores", {match_.scores.begin(), match_.scores.end()});
        games::appendValue(out, "over", match_.over);
        games::appendValue(out, "winner", match_.winner);
        games::appendValue(out, "passing", hand_.passing);
        games::appendValue(out, "dir", hand_.passDirection);
        games::appendValue(out, "passSeat", passSeat_);
        for (const auto& c : chosen_) games::appendList(out, "chosen", c);
        games::appendValue(out, "leader", hand_.leader);
        games::appendValue(out, "turn", hand_.turn);
        games::appendValue(out, "tricks", hand_.tricksPlayed);
        games::appendValue(out, "broken", hand_.heartsBroken);
        games::appendValue(out, "handOver", hand_.handOver);
        appendHand(out);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        // Gives -1 to 51, so the probes include one id that is no card.
        const auto card = [&state] { return static_cast<int>(games::probeNext(state) % 53) - 1; };
        std::vector<games::Move> probes;
        for (int i = 0; i < 12; ++i) {
            if (i % 2 == 0) {
                probes.push_back(games::Move::of(kCardMove, {card()}));
            } else {
                const int a = card();
                // For i of 3 and 9 the first card is repeated, which makes a pass that names a
                // card twice.
                probes.push_back(games::Move::of(kPassMove, {a, i % 3 == 0 ? a : card(), card()}));
            }
        }
        // A pass of the right cards in the wrong order, and one card short.
        if (hand_.passing && hand_.hands[passSeat_].size() >= 3) {
            const auto& h = hand_.hands[passSeat_];
            probes.push_back(games::Move::of(kPassMove, {h[2], h[1], h[0]}));
            probes.push_back(games::Move::of(kPassMove, {h[0], h[1]}));
            // The repeated first card is refused because its position does not rise.
            probes.push_back(games::Move::of(kPassMove, {h[0], h[0], h[1]}));
        }
        return probes;
    }

private:
    void deal() override {
        hand_ = newHand(match_, seed_);
        chosen_ = {};
        passSeat_ = 0;
        // With no pass the empty lists are just what passCards expects. The call is still needed,
        // because it sorts the hands, sets leader and turn and ends the passing state.
        if (hand_.passDirection == -1) passCards(hand_, chosen_);
    }

    // Indexed by seat; only the seats below passSeat_ have a choice in it.
    std::array<std::vector<CardId>, 4> chosen_;
    int passSeat_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> newHeartsEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<HeartsEngine>(seed);
}

}  // namespace hearts

/*
 * Puts a round-based team card game behind the engine's state interface: a State owns one game
 * value, turns its situation into a list of moves, and passes a chosen move on to the rule
 * functions in R. Accepted plays also add their cards to the state's own list. That list and the
 * hands must together make up the whole deal, which the self-check relies on. The computer's
 * choice is tried on a copy first, so asking for one leaves the state as it was.
 */
#pragma once
// The engine contract over either guailuzi game (G is daguailuzi::Game or
// zhongguailuzi::Game, R names its functions). Moves:
//   kind 0  play the listed cards (ids ascending, and of two equal cards
//           the lower id first: copies of one card are the same play)
//   pass    pass
//   kind 1  the human receiver's return [card]
//   kind 2  start the next round (seat 0 continues a finished round)
// Seat 0 is the human seat whose tribute returns are moves of their own.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "games/cards/guailuzi/daguailuzi_game.h"
#include "games/cards/guailuzi/guailuzi_ai.h"
#include "games/engine.h"

namespace guailuzi::adapter {

inline constexpr int kPlay = 0;
inline constexpr int kReturn = 1;
inline constexpr int kNextRound = 2;

// Every play a hand may make now: one per distinct set of cards, with the
// lowest ids of equal cards, ascending; none that fails to beat `table`.
std::vector<std::vector<int>> canonicalPlays(const std::vector<int>& hand, const Combo& table, int level, int maxId);
// The same cards with the lowest ids of equal cards from the hand, ascending.
std::vector<int> canonicalCards(const std::vector<int>& cards, const std::vector<int>& hand);
// True when the ids strictly ascend and, for each id the hand holds, no lower copy of that card
// stays behind in the hand. If ids 3 and 57 were copies, {3} and {3, 57} would pass and {57} would
// fail. Ids outside the hand are skipped here, so that the rule functions can refuse them with
// their own reason.
bool isCanonical(const std::vector<int>& cards, const std::vector<int>& hand);
// The ids are 0..count-1, each once, in any order.
bool eachCardOnce(const std::vector<int>& ids, int count);

template <class G, class R>
class State final : public games::EngineState {
public:
    // The list of played cards starts empty, so invariant() holds from the start only if the game
    // handed in still has the whole deal in its hands.
    explicit State(G game) : game_(std::move(game)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<State>(*this); }
    int seatCount() const override { return G::kSeatCount; }

    // The tests run in the same order as in legalMoves(), so the seat named here is the one whose
    // moves are listed there; -1 goes with the empty list after the match.
    int currentSeat() const override {
        if (game_.matchOver) return -1;
        if (game_.roundOver) return 0;
        if (game_.tributePending) return game_.pendingReceiver;
        return game_.turn;
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (game_.matchOver) return moves;
        if (game_.roundOver) return {games::Move::of(kNextRound)};
        if (game_.tributePending) {
            std::vector<int> hand = game_.seats[static_cast<std::size_t>(game_.pendingReceiver)].hand;
            std::sort(hand.begin(), hand.end());
            for (int id : hand)
                if (!isJokerId(id) && id != game_.pendingCard) moves.push_back(games::Move::of(kReturn, {id}));
            return moves;
        }
        const auto& hand = game_.seats[static_cast<std::size_t>(game_.turn)].hand;
        for (auto& cards : canonicalPlays(hand, game_.tableCombo, game_.level, G::kCardCount - 1))
            moves.push_back(games::Move::of(kPlay, std::move(cards)));
        if (game_.tableCombo.kind != kNone) moves.push_back(games::Move::pass());
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (game_.matchOver) return games::ApplyResult::refused("over");
        if (move.isPass()) return fromPlay(R::pass(game_, game_.turn), {});
        switch (move.kind) {
            case kNextRound:
                if (!move.values.empty()) return games::ApplyResult::refused("shape");
                if (!R::nextRound(game_)) return games::ApplyResult::refused("round");
                // Cleared once the new round is accepted, not on a refusal: from here the hands
                // alone have to account for the deal.
                played_.clear();
                return games::ApplyResult::accepted();
            case kReturn: {
                if (move.values.size() != 1) return games::ApplyResult::refused("shape");
                const daguailuzi::ReturnResult r = R::giveTributeCard(game_, move.values[0]);
                return r.ok ? games::ApplyResult::accepted() : games::ApplyResult::refused(r.reason);
            }
            case kPlay: {
                if (game_.roundOver) return games::ApplyResult::refused("over");
                const auto& hand = game_.seats[static_cast<std::size_t>(game_.turn)].hand;
                // A higher copy is refused while a lower one stays in hand, which leaves one
                // accepted form per set of cards, the form legalMoves() lists.
                if (!isCanonical(move.values, hand)) return games::ApplyResult::refused("copy");
                return fromPlay(R::playCards(game_, game_.turn, move.values), move.values);
            }
            default: return games::ApplyResult::refused("kind");
        }
    }

    // Tries the chosen move on a copy of the whole state; if that is refused, the first legal move
    // is taken instead, or a pass when the list is empty.
    games::Move computerMove(int strength) const override {
        games::Move m = choose(strength);
        State trial(*this);
        if (trial.apply(m).ok) return m;
        const std::vector<games::Move> legal = legalMoves();
        return legal.empty() ? games::Move::pass() : legal.front();
    }

    bool over() const override { return game_.matchOver; }

    // Teams are the even and the odd seats. With winnerTeam 1, seats 1, 3 and so on score 1, the
    // others 0, and playerWon is false because seat 0 belongs to team 0. Until the match is over
    // the scores are all 0.
    games::Outcome outcome() const override {
        games::Outcome out;
        out.scores.assign(G::kSeatCount, 0);
        if (game_.matchOver && game_.winnerTeam >= 0) {
            for (int s = 0; s < G::kSeatCount; ++s)
                if (s % 2 == game_.winnerTeam) {
                    out.scores[static_cast<std::size_t>(s)] = 1;
                    out.winners.push_back(s);
                }
            out.playerWon = game_.winnerTeam == 0;
        }
        return out;
    }

    std::string invariant() const override {
        std::vector<int> all = played_;
        for (const auto& s : game_.seats) all.insert(all.end(), s.hand.begin(), s.hand.end());
        // Every card of the deal once, counted; sorted only to name a fault.
        if (!eachCardOnce(all, G::kCardCount)) {
            std::sort(all.begin(), all.end());
            // After sorting, position i should hold card i. For a four-card deal, 0, 1, 3 would
            // report card 2, since position 2 holds 3.
            for (int i = 0; i < G::kCardCount; ++i)
                if (i >= static_cast<int>(all.size()) || all[static_cast<std::size_t>(i)] != i)
                    return "card " + std::to_string(i) + " lost or doubled";
            return "more cards than the deal";
        }
        if (game_.level < kMinLevel || game_.level > kMaxLevel) return "level out of range";
        const std::set<int> order(game_.finishOrder.begin(), game_.finishOrder.end());
        if (order.size() != game_.finishOrder.size()) return "a seat finished twice";
        for (int s = 0; s < G::kSeatCount; ++s) {
            const auto& seat = game_.seats[static_cast<std::size_t>(s)];
            if (seat.finished != (order.count(s) == 1)) return "seat " + std::to_string(s) + " finish mark";
            // Seats ranked automatically may be finished with cards still in hand, so the
            // empty-hand rule leaves them out.
            const bool ranked = std::find(game_.autoRankedSeats.begin(), game_.autoRankedSeats.end(), s) !=
                                game_.autoRankedSeats.end();
            if (seat.finished && !ranked && !seat.hand.empty()) return "seat " + std::to_string(s) + " out with cards";
        }
        const auto pending = std::count_if(game_.tributes.begin(), game_.tributes.end(),
                                           [](const daguailuzi::TributeRecord& r) { return r.pending; });
        if (pending != (game_.tributePending ? 1 : 0)) return "pending tribute records";
        if (!game_.roundOver && game_.seats[static_cast<std::size_t>(game_.turn)].finished)
            return "a finished seat to move";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "level", game_.level);
        games::appendValue(out, "round", game_.roundNumber);
        games::appendValue(out, "starter", game_.roundStarter);
        games::appendValue(out, "turn", game_.turn);
        for (const auto& s : game_.seats) {
            games::appendList(out, "hand", s.hand);
            games::appendValue(out, "place", s.finished ? s.place : 0);
        }
        games::appendList(out, "table", game_.tableCards);
        // Packs three numbers into one: kind 2, rank 9 and subRank 0 give 2090.
        games::appendValue(out, "combo", game_.tableCombo.kind * 1000 + game_.tableCombo.rank * 10 + game_.tableCombo.subRank);
        games::appendValue(out, "last", game_.lastPlayer);
        games::appendValue(out, "passes", game_.passCount);
        games::appendList(out, "order", game_.finishOrder);
        games::appendValue(out, "flags", (game_.roundOver ? 1 : 0) + (game_.matchOver ? 2 : 0) +
                                             (game_.autoRanked ? 4 : 0) + (game_.tributePending ? 8 : 0));
        games::appendValue(out, "winner", game_.winnerTeam);
        for (const auto& t : game_.tributes)
            games::appendList(out, "tribute",
                              {t.giver, t.receiver, t.resisted ? 1 : 0, t.tributeCard, t.returnCard, t.pending ? 1 : 0});
        games::appendList(out, "pendingTribute", {game_.pendingGiver, game_.pendingReceiver, game_.pendingCard});
        games::appendValue(out, "draws", static_cast<long long>(game_.draws));
        games::appendList(out, "played", played_);
        return out;
    }

    // Mixes plausible moves with wrong ones; kind 7 has no case in apply() and falls to its
    // default refusal. The draws start from salt and use the receiver's hand while a tribute
    // return is open.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> probes{games::Move::pass(), games::Move::of(kNextRound), games::Move::of(7)};
        std::uint32_t state = salt;
        const int seat = game_.tributePending ? game_.pendingReceiver : game_.turn;
        const auto& hand = game_.seats[static_cast<std::size_t>(seat)].hand;
        for (int k = 0; k < 10; ++k) {
            const std::size_t size = 1 + games::probeNext(state) % 5;
            // The set drops repeated ids and keeps the rest ascending, so a probe may have fewer
            // than size cards but is never out of order.
            std::set<int> pick;
            for (std::size_t i = 0; i < size; ++i) {
                // With a hand to draw on, about five draws in six take a held card; the rest range
                // from -2 to kCardCount + 1, two past either end of the valid ids.
                if (!hand.empty() && games::probeNext(state) % 6 != 0)
                    pick.insert(hand[games::probeNext(state) % hand.size()]);
                else
                    pick.insert(static_cast<int>(games::probeNext(state) % (G::kCardCount + 4)) - 2);
            }
            probes.push_back(games::Move::of(kPlay, {pick.begin(), pick.end()}));
        }
        for (int k = 0; k < 3; ++k) {
            const int id = hand.empty() ? 0 : hand[games::probeNext(state) % hand.size()];
            probes.push_back(games::Move::of(kReturn, {id}));
        }
        probes.push_back(games::Move::of(kReturn, {game_.pendingCard}));
        return probes;
    }

private:
    // Shared by plays and passes: cards enter the played list after the rules accept them, so a
    // refused play leaves the list as it was.
    games::ApplyResult fromPlay(const daguailuzi::PlayResult& r, const std::vector<int>& cards) {
        if (!r.ok) return games::ApplyResult::refused(r.reason);
        played_.insert(played_.end(), cards.begin(), cards.end());
        return games::ApplyResult::accepted();
    }

    games::Move choose(int strength) const {
        if (game_.roundOver) return games::Move::of(kNextRound);
        if (game_.tributePending) {
            const auto& hand = game_.seats[static_cast<std::size_t>(game_.pendingReceiver)].hand;
            return games::Move::of(kReturn, {chooseReturnCard(hand, game_.level, game_.pendingCard)});
        }
        // Strengths 0 and 1 both give tier 2, strength 2 gives 3, and 3 or more gives 4.
        const int tier = std::clamp(strength + 1, 2, 4);
        const std::vector<int> cards = R::aiChoosePlay(game_, game_.turn, tier);
        if (cards.empty()) return games::Move::pass();
        // The chosen cards may name a higher copy of a card, which apply() would refuse, so they
        // are swapped for the lowest copies in the hand.
        return games::Move::of(kPlay, canonicalCards(cards, game_.seats[static_cast<std::size_t>(game_.turn)].hand));
    }

    G game_;
    std::vector<int> played_;  // the cards played this round
};

}  // namespace guailuzi::adapter

/*
 * Presents the claiming game as numbered moves that can be listed, applied, probed and checked.
 * legalMoves() builds claims from claimSets(), and apply() admits claims of that same form through
 * listedShape() before it calls the game functions, which make the actual changes to game_.
 * computerMove() decides on a copy and only returns a move, so the caller still has to pass it to
 * apply(). seed_ and the count of accepted moves together pick the random numbers behind each
 * computer decision.
 */
#include "games/cards/poker/bluff_engine.h"

#include <algorithm>
#include <map>
#include <set>

#include "games/cards/card_table.h"
#include "games/cards/poker/bluff_game.h"

namespace bluff {
namespace {

constexpr int kClaimMove = 1;
constexpr int kChallengeMove = 2;
constexpr int kAcceptMove = 3;

// The card sets the adapter lists for a hand, each in hand order: every
// single card, every 2..4 cards of one natural rank with or without jokers,
// and the two jokers together.
std::vector<std::vector<int>> claimSets(const std::vector<int>& hand) {
    std::vector<std::vector<int>> sets;
    for (int id : hand) sets.push_back({id});
    std::vector<int> jokers;
    // An ordered map, so the sets come out by ascending rank and the list of moves has the same
    // order each time.
    std::map<int, std::vector<int>> byRank;
    for (int id : hand) {
        if (isJoker(id))
            jokers.push_back(id);
        else
            byRank[cards::rankOf(id)].push_back(id);
    }
    for (const auto& [rank, naturals] : byRank) {
        // Naturals first, jokers after them: the same order as in a sorted hand, where jokers come
        // last. Reading the mask from bit 0 upward therefore yields cards in the order
        // listedShape() demands.
        std::vector<int> pool = naturals;
        pool.insert(pool.end(), jokers.begin(), jokers.end());
        const unsigned n = static_cast<unsigned>(pool.size());
        // Each mask is one choice of cards from the pool. Two sevens and one joker give masks 1 to
        // 7, of which 3, 5, 6 and 7 are kept; 1, 2 and 4 are single cards, already listed above.
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            const int size = __builtin_popcount(mask);
            // The low bits stand for the naturals, so the last test drops masks made of jokers
            // alone. Without it the joker pair would be listed once for every rank in the hand
            // instead of once at the end.
            if (size < 2 || size > kMaxClaimCards || !(mask & ((1u << naturals.size()) - 1))) continue;
            std::vector<int> set;
            for (unsigned i = 0; i < n; ++i)
                if (mask & (1u << i)) set.push_back(pool[i]);
            sets.push_back(std::move(set));
        }
    }
    if (jokers.size() == 2) sets.push_back(jokers);
    return sets;
}

// True when the cards are in the hand, in hand order, and their natural
// cards share one rank (any single card qualifies).
bool listedShape(const std::vector<int>& hand, const std::vector<int>& played) {
    if (played.empty() || played.size() > static_cast<std::size_t>(kMaxClaimCards)) return false;
    // Starting at -1 lets the first played card sit at position 0 of the hand.
    std::ptrdiff_t last = -1;
    std::set<int> ranks;
    for (int id : played) {
        const auto it = std::find(hand.begin(), hand.end(), id);
        // Positions must rise strictly, which refuses both a changed order and a repeated card.
        // With hand {5, 9, 20}, playing {9, 5} gives positions 1 then 0 and fails, and {9, 9}
        // fails on the second 9.
        if (it == hand.end() || it - hand.begin() <= last) return false;
        last = it - hand.begin();
        if (!isJoker(id)) ranks.insert(cards::rankOf(id));
    }
    // No rank at all is fine too: that is a claim made of jokers only.
    return ranks.size() <= 1;
}

class BluffEngine : public games::EngineState {
public:
    explicit BluffEngine(std::uint32_t seed) : seed_(seed) {
        core::CountedRng rng(seed);
        game_ = newGame(rng);
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<BluffEngine>(*this); }
    int seatCount() const override { return kSeats; }
    int currentSeat() const override { return game_.over ? -1 : game_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (game_.over) return moves;
        const int seat = game_.turn;
        // With a winner pending, only the challenge and accept moves below can be listed.
        if (game_.pendingWinner < 0) {
            const std::vector<std::vector<int>> sets = claimSets(game_.hands[seat]);
            // Every set is paired with every rank that may be named, whether or not the cards
            // match it, since a false claim is a legal one. An opening turn has 13 ranks, so 30
            // sets make 390 moves. After a claim of rank 15 no rank is left and this adds nothing.
            for (int rank : claimableRanks(game_))
                for (const std::vector<int>& set : sets) {
                    games::Move m = games::Move::of(kClaimMove, {rank});
                    m.values.insert(m.values.end(), set.begin(), set.end());
                    moves.push_back(std::move(m));
                }
        }
        if (canChallenge(game_, seat)) moves.push_back(games::Move::of(kChallengeMove));
        if (pendingWinAvailable()) moves.push_back(games::Move::of(kAcceptMove));
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (game_.over) return games::ApplyResult::refused("over");
        const int seat = game_.turn;
        switch (move.kind) {
            case kClaimMove: {
                // This has to come before claim(), which would end the game for the pending winner
                // and still return false. Refusing here leaves the state untouched.
                if (game_.pendingWinner >= 0) return games::ApplyResult::refused("pending");
                // The first value is the rank, so a claim needs at least two values to hold one
                // card.
                if (move.values.size() < 2) return games::ApplyResult::refused("shape");
                const std::vector<int> played(move.values.begin() + 1, move.values.end());
                if (!listedShape(game_.hands[seat], played)) return games::ApplyResult::refused("cards");
                // listedShape() has already settled the count, the ownership and the absence of
                // repeats, and the seat is the one in turn, so what can still fail here is the
                // rank.
                if (!isValidClaim(game_, seat, played, move.values.front()))
                    return games::ApplyResult::refused("rank");
                if (!claim(game_, seat, played, move.values.front())) return games::ApplyResult::refused("illegal");
                break;
            }
            case kChallengeMove:
                if (!move.values.empty()) return games::ApplyResult::refused("shape");
                if (!challenge(game_, seat, nullptr, nullptr)) return games::ApplyResult::refused("challenge");
                break;
            case kAcceptMove:
                if (!move.values.empty()) return games::ApplyResult::refused("shape");
                if (!pendingWinAvailable() || !acceptPendingWin(game_)) return games::ApplyResult::refused("pending");
                break;
            default:
                return games::ApplyResult::refused("action");
        }
        // Reached only by accepted moves; a refusal returns earlier and so does not shift the
        // computer's random numbers.
        ++moves_;
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        // aiTurn() plays its decision on the game it is given, so it gets a copy and only its
        // result code is used.
        Game trial = game_;
        core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(moves_) + 1));
        switch (aiTurn(trial, game_.turn, rng)) {
            case 1:
                return games::Move::of(kChallengeMove);
            case 2: {
                std::vector<int> chosen;
                int rank = 0;
                // The claim is worked out again on the unchanged game. aiChooseClaim() draws no
                // random numbers, so it returns the same cards and rank that aiTurn() just played
                // on the copy.
                aiChooseClaim(game_, game_.turn, &chosen, &rank);
                games::Move m = games::Move::of(kClaimMove, {rank});
                m.values.insert(m.values.end(), chosen.begin(), chosen.end());
                return m;
            }
            case 3:
                return games::Move::of(kAcceptMove);
            default: {
                // Result 0 means nothing was done: fall back to the first listed move, or to a
                // pass when the list is empty, as it is once the game is over.
                const std::vector<games::Move> moves = legalMoves();
                return moves.empty() ? games::Move::pass() : moves.front();
            }
        }
    }

    bool over() const override { return game_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        // Fewer cards score higher: an empty hand scores 0 and a hand of 18 scores -18.
        for (const auto& hand : game_.hands) o.scores.push_back(-static_cast<long long>(hand.size()));
        if (game_.over && game_.winner >= 0) o.winners.push_back(game_.winner);
        o.playerWon = game_.over && game_.winner == 0;
        return o;
    }

    std::string invariant() const override {
        std::multiset<int> all(game_.pile.begin(), game_.pile.end());
        for (int s = 0; s < kSeats; ++s) {
            const auto& hand = game_.hands[s];
            all.insert(hand.begin(), hand.end());
            std::vector<int> sorted = hand;
            sortHand(sorted);
            if (sorted != hand) return "seat " + std::to_string(s) + " hand is out of order";
        }
        // Both sizes are needed. One card held twice with another missing still totals 54, but
        // leaves only 53 distinct ids.
        if (all.size() != static_cast<std::size_t>(kDeckSize) ||
            std::set<int>(all.begin(), all.end()).size() != static_cast<std::size_t>(kDeckSize))
            return "the 54 cards do not add up";
        // The two fields are set and cleared together: claimer -1 goes with rank 0.
        if ((game_.lastClaimer < 0) != (game_.claimRank == 0)) return "claim rank and claimer disagree";
        const auto& claimed = game_.lastClaimCards;
        // The size test runs first so that the subtraction cannot step before the start of the
        // pile. For a pile of five and a claim of two, the last two pile cards must equal the
        // claim in order.
        if (claimed.size() > game_.pile.size() ||
            !std::equal(claimed.begin(), claimed.end(), game_.pile.end() - static_cast<std::ptrdiff_t>(claimed.size())))
            return "the standing claim is not on top of the pile";
        if (game_.pendingWinner >= 0 && !game_.hands[game_.pendingWinner].empty())
            return "a pending winner still holds cards";
        // A finished game needs a winner, and testing for a negative one first keeps it from being
        // used as an index.
        if (game_.over && (game_.winner < 0 || !game_.hands[game_.winner].empty())) return "the winner holds cards";
        if (game_.history.size() > static_cast<std::size_t>(kHistoryLimit)) return "history too long";
        return "";
    }

    std::string text() const override {
        std::string out;
        // The three hands share one key, so the seat is told by their order.
        for (const auto& hand : game_.hands) games::appendList(out, "hand", hand);
        games::appendList(out, "pile", game_.pile);
        games::appendValue(out, "claimer", game_.lastClaimer);
        games::appendList(out, "claimed", game_.lastClaimCards);
        games::appendValue(out, "rank", game_.claimRank);
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "leader", game_.leader);
        games::appendValue(out, "round", game_.roundNumber);
        games::appendValue(out, "pending", game_.pendingWinner);
        games::appendValue(out, "over", game_.over);
        games::appendValue(out, "winner", game_.winner);
        for (const Event& e : game_.history)
            games::appendList(out, "event", {e.kind, e.seat, e.count, e.rank, e.truthful, e.taker});
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        std::vector<games::Move> probes;
        const std::vector<int>& hand = game_.hands[game_.over ? 0 : game_.turn];
        for (int i = 0; i < 16; ++i) {
            // Kinds 0 and 4 are not handled by apply(), so the refusal of unknown actions is
            // probed as well.
            const int kind = static_cast<int>(games::probeNext(state) % 5);  // 0..4
            games::Move m = games::Move::of(kind);
            if (kind == kClaimMove) {
                // Ranks 0..17 and counts 1..5 reach past the allowed 3..15 and 1..4 on purpose of
                // coverage, so both limits get hit.
                m.values.push_back(static_cast<int>(games::probeNext(state) % 18));
                const int count = 1 + static_cast<int>(games::probeNext(state) % 5);
                for (int c = 0; c < count; ++c) {
                    // The empty test comes first, because the draw from the hand takes a remainder
                    // by its size. About three cards in four come from the hand, the others are
                    // ids from -1 to 54.
                    const bool fromHand = !hand.empty() && games::probeNext(state) % 4 != 0;
                    m.values.push_back(fromHand ? hand[games::probeNext(state) % hand.size()]
                                                : static_cast<int>(games::probeNext(state) % 56) - 1);
                }
            } else if (games::probeNext(state) % 4 == 0) {
                m.values.push_back(static_cast<int>(games::probeNext(state) % 54));
            }
            probes.push_back(std::move(m));
        }
        return probes;
    }

private:
    bool pendingWinAvailable() const {
        // The empty hand is checked as well as the pending seat, matching what acceptPendingWin()
        // requires.
        return !game_.over && game_.pendingWinner >= 0 && game_.hands[game_.pendingWinner].empty();
    }

    std::uint32_t seed_ = 0;
    Game game_;
    int moves_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> newBluffEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<BluffEngine>(seed);
}

}  // namespace bluff

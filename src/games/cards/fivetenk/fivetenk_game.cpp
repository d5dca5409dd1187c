/*
 * Changes a Game from the first deal to the end of the match. initGame picks the leader and
 * dealRound fills the hands; after that playCards and pass test each request first and alter
 * nothing when they refuse. A trick closes in pass, or in endRound, which playCards calls when a
 * second hand empties and which also settles bonus, penalty and match end. nextRound then deals
 * again from the match seed. Played cards stay in roundPlayed until that deal, while trickCards
 * holds the part not yet scored.
 */
#include "games/cards/fivetenk/fivetenk_game.h"

#include <algorithm>
#include <numeric>

#include "games/cards/climbing_core.h"
#include "games/engine.h"

namespace fivetenk {
namespace {

constexpr int kDeckSize = 52;
// 18 + 17 + 17 uses up the 52 cards, so these counts, kDeckSize and kSeats must change together.
constexpr int kLeaderCards = 18;
constexpr int kOtherCards = 17;

}  // namespace

std::vector<int> shuffledDeck(std::mt19937& generator) {
    std::vector<int> deck(kDeckSize);
    std::iota(deck.begin(), deck.end(), 0);
    for (int j = kDeckSize; j >= 2; --j) {
        // r lies in 0 to j - 1, so a card may stay where it is. The output of mt19937 is fixed by
        // the standard, which keeps a seed's deck the same on every platform; std::shuffle does
        // not promise that.
        const auto r = static_cast<int>(generator() % static_cast<std::uint32_t>(j));
        std::swap(deck[j - 1], deck[r]);
    }
    return deck;
}

std::vector<int> deckForRound(std::uint32_t seed, int round) {
    std::mt19937 generator(games::roundSeed(seed, static_cast<std::uint32_t>(std::max(round, 1) - 1)));
    return shuffledDeck(generator);
}

Game newGameSeeded(std::uint32_t seed, int targetScore) {
    const std::uint32_t matchSeed = seed == 0 ? 1u : seed;
    Game g = initGame(deckForRound(matchSeed, 1), targetScore, 0);
    // initGame leaves the seed at 0 and nextRound deals from this field, so it is filled in before
    // the Game is handed out.
    g.seed = matchSeed;
    return g;
}

Game initGame(const std::vector<int>& deck, int targetScore, int dealer) {
    Game g;
    g.targetScore = targetScore > 0 ? targetScore : kDefaultTarget;
    const int firstCard = deck.empty() ? -1 : deck.back();
    const int rank = firstCard < 0 ? 0 : cards::rankOf(firstCard);
    const int countValue = rank == aceRank() ? 1 : rank == twoRank() ? 2 : rank;
    const int dealerSeat = ((dealer % kSeats) + kSeats) % kSeats;
    // The count begins with the dealer as 1: from dealer seat 1, a value of 5 gives (1 + 5 - 1) %
    // 3 = 2.
    const int leader = (((dealerSeat + countValue - 1) % kSeats) + kSeats) % kSeats;
    dealRound(g, deck, leader, firstCard, countValue, dealerSeat);
    return g;
}

// Resets what belongs to one round; scores, round number, roundPlayed and seed are left to the
// caller. leader must be a seat from 0 to 2, as it becomes turn unchanged.
void dealRound(Game& g, const std::vector<int>& deck, int leader, int firstCard, int countValue,
               int dealer) {
    for (Seat& s : g.seats) {
        s.hand.clear();
        s.lastTrick.clear();
        s.finished = false;
        s.place = 0;
        s.handPenalty = 0;
    }
    g.turn = leader;
    g.trickCards.clear();
    g.current = ComboInfo{};
    g.lastPlayer = -1;
    g.passCount = 0;
    g.trickCount = 0;
    g.finishOrder.clear();
    g.roundOver = false;
    g.firstOut = -1;
    g.roundWinner = g.roundSecond = g.roundLast = -1;
    g.roundLastPenalty = 0;
    g.leader = leader;
    g.firstCard = firstCard;
    g.countValue = countValue;
    g.dealer = dealer;

    std::vector<int> rest = deck;
    for (int k = 0; k < kSeats; ++k) {
        // Hands are cut as blocks from the back of the deck, leader first, so the card turned in
        // initGame lands in the leader's hand. A short deck gives short hands.
        Seat& seat = g.seats[(leader + k) % kSeats];
        const int count = k == 0 ? kLeaderCards : kOtherCards;
        for (int i = 0; i < count && !rest.empty(); ++i) {
            seat.hand.push_back(rest.back());
            rest.pop_back();
        }
    }
}

bool nextRound(Game& g) {
    if (g.matchOver || !g.roundOver) return false;
    // Read before dealRound, which empties finishOrder.
    const int leader = g.finishOrder.empty() ? 0 : g.finishOrder.front();
    const int round = g.roundNumber + 1;
    dealRound(g, deckForRound(g.seed, round), leader, -1, 0, -1);
    g.roundNumber = round;
    g.roundPlayed.clear();
    g.matchWinner = -1;
    return true;
}

namespace {

// A seat that has played out takes no more turns.
std::function<bool(int)> seatOut(const Game& g) {
    // Refers to g rather than copying it, so it must not outlive g, and it sees finished flags set
    // after it was made.
    return [&g](int seat) { return g.seats[seat].finished; };
}

}  // namespace

int nextActiveSeat(const Game& g, int seat) { return cards::nextSeatInPlay(seat, kSeats, seatOut(g)); }

MoveResult pass(Game& g, int seat) {
    MoveResult r;
    if (g.matchOver || g.roundOver) {
        r.reason = "over";
    } else if (seat != g.turn) {
        r.reason = "turn";
    } else if (g.current.type == None) {
        r.reason = "leadRequired";
    }
    if (!r.reason.empty()) return r;

    r.ok = true;
    // Every other seat still in play passed (every one, when the seat that
    // played last has gone out): its trick, and it leads, or the seat after.
    const cards::TrickStep step = cards::trickPassed({g.turn, g.lastPlayer, g.passCount}, seat, kSeats, seatOut(g));
    if (!step.closed) return r;

    const int w = step.taker;
    // Points and lastTrick are both taken from trickCards, so the list is cleared only after them.
    const int points = cards::sumRankPoints(g.trickCards);
    g.seats[w].score += points;
    g.seats[w].lastTrick = g.trickCards;
    g.trickCards.clear();
    g.current = ComboInfo{};
    ++g.trickCount;
    r.trickTaken = true;
    r.trickWinner = w;
    r.trickPoints = points;
    return r;
}

std::string checkPlay(const Game& g, int seat, const std::vector<int>& cardsPlayed) {
    if (g.matchOver || g.roundOver) return "over";
    if (seat != g.turn) return "turn";
    const Seat& s = g.seats[seat];
    if (s.finished) return "out";
    for (int c : cardsPlayed) {
        if (std::find(s.hand.begin(), s.hand.end(), c) == s.hand.end()) return "cards";
    }
    // An id listed twice passes the hand test above, but analyzeCombo turns it down, as it does an
    // empty list. playCards relies on this: a second erase of the same id would find nothing to
    // remove.
    const ComboInfo combo = analyzeCombo(cardsPlayed);
    if (combo.type == None) return "combo";
    if (combo.finishOnly && cardsPlayed.size() != s.hand.size()) return "thinFinish";
    // The four cards are known to be in the hand, so a hand of four means this play empties it.
    if (combo.type == TripleWithOne && s.hand.size() != 4) return "tripleOneFinish";
    if (g.current.type != None && !beats(combo, g.current)) return "beat";
    return "";
}

MoveResult playCards(Game& g, int seat, const std::vector<int>& cardsPlayed) {
    MoveResult r;
    r.reason = checkPlay(g, seat, cardsPlayed);
    if (!r.reason.empty()) return r;
    Seat& s = g.seats[seat];
    const ComboInfo combo = analyzeCombo(cardsPlayed);

    for (int c : cardsPlayed) s.hand.erase(std::find(s.hand.begin(), s.hand.end(), c));
    g.roundPlayed.insert(g.roundPlayed.end(), cardsPlayed.begin(), cardsPlayed.end());
    g.trickCards.insert(g.trickCards.end(), cardsPlayed.begin(), cardsPlayed.end());
    g.current = combo;
    // Set before endRound can run, because endRound gives the open trick to lastPlayer.
    g.lastPlayer = seat;
    g.passCount = 0;
    r.ok = true;

    if (s.hand.empty()) {
        s.finished = true;
        g.finishOrder.push_back(seat);
        s.place = static_cast<int>(g.finishOrder.size());
        if (g.firstOut < 0) g.firstOut = seat;
        r.seatFinished = true;
        // Only one hand is left, so the round ends here and the turn is not moved on. When the
        // first seat goes out, the trick stays open and can still fall to that seat.
        if (g.finishOrder.size() >= 2) {
            endRound(g);
            r.roundEnded = true;
            r.matchOver = g.matchOver;
            r.matchWinner = g.matchWinner;
            return r;
        }
    }
    cards::trickPlayed({g.turn, g.lastPlayer, g.passCount}, seat, kSeats, seatOut(g));
    return r;
}

void endRound(Game& g) {
    if (!g.trickCards.empty() && g.lastPlayer >= 0) {
        Seat& taker = g.seats[g.lastPlayer];
        taker.score += cards::sumRankPoints(g.trickCards);
        taker.lastTrick = g.trickCards;
    }
    g.trickCards.clear();
    g.current = ComboInfo{};
    g.passCount = 0;
    g.lastPlayer = -1;

    // Needs two entries in finishOrder; the loop below then finds the one seat still holding
    // cards.
    const int first = g.finishOrder[0];
    g.seats[first].score += kFirstOutBonus;
    g.seats[first].place = 1;
    g.firstOut = g.roundWinner = first;
    g.seats[g.finishOrder[1]].place = 2;
    g.roundSecond = g.finishOrder[1];

    for (int i = 0; i < kSeats; ++i) {
        if (std::find(g.finishOrder.begin(), g.finishOrder.end(), i) != g.finishOrder.end()) continue;
        Seat& last = g.seats[i];
        const int penalty = cards::sumRankPoints(last.hand);
        last.score -= penalty;
        last.handPenalty = penalty;
        last.place = 3;
        g.roundLast = i;
        g.roundLastPenalty = penalty;
    }
    g.roundOver = true;

    int top = 0;
    int topCount = 0;
    int topSeat = -1;
    for (int i = 0; i < kSeats; ++i) {
        const int score = g.seats[i].score;
        // Scores are judged after bonus and penalty: a seat at 105 that still held 10 points
        // stands at 95 and does not end a match to 100.
        if (score < g.targetScore) continue;
        if (topCount == 0 || score > top) {
            top = score;
            topCount = 1;
            topSeat = i;
        } else if (score == top) {
            ++topCount;
        }
    }
    if (topCount > 0) {
        g.matchOver = true;
        // Scores of 110, 110 and 40 put two seats at the top, so the match ends with matchWinner
        // at -1.
        g.matchWinner = topCount == 1 ? topSeat : -1;
    }
}

std::string resultKey(const Game& g) {
    if (!g.matchOver) return "";
    const int mine = g.seats[0].score;
    if (mine < g.targetScore) return "lose";
    for (const Seat& s : g.seats) {
        if (s.score > mine) return "lose";
    }
    return "win";
}

std::string cardLabel(int card) {
    return cards::suitSymbol(cards::suitOf(card)) + cards::rankText(cards::rankOf(card));
}

std::string cardGlyph(int card) { return cards::cardGlyphOrBack(card); }

std::vector<int> sortedHand(const std::vector<int>& hand) {
    std::vector<int> sorted = hand;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](int a, int b) { return cards::rankOf(a) > cards::rankOf(b); });
    return sorted;
}

}  // namespace fivetenk

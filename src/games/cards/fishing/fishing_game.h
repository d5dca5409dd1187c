#pragma once
// Fishing: three seats, one 52-card deck without jokers. Each seat holds five
// cards and five lie face up on the table. On its turn a seat either captures
// one table card with one hand card whose face values add up to 14, or lays
// one hand card face up on the table; then it draws one card while the deck
// lasts. When the deck and every hand are empty the seats are ranked by the
// suit weights of their captures, then by captured cards, then by spades.
//
// Plain records and free functions; rule checks answer with a reason key and
// never throw. Only a malformed deck given to dealFromDeck throws.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fishing {

inline constexpr int kSeats = 3;
inline constexpr int kHandSize = 5;
inline constexpr int kTableSize = 5;
inline constexpr int kPairSum = 14;
// A whole deck weighs 13 x (3 + 6 + 12 + 4) twelfths.
inline constexpr int kDeckWeight = 325;

struct Seat {
    std::vector<int> hand;      // kept in hand order
    std::vector<int> captured;  // hand card then table card, per capture
};

struct Standing {
    int seat = 0;
    int points = 0;  // twelfths
    int cards = 0;
    int spades = 0;
    int rank = 1;
};

struct LastAction {
    std::string kind;  // "", "collect" or "play"
    int seat = -1;
    int handCard = -1;
    int tableCard = -1;
    int sum = 0;
};

struct Game {
    std::vector<Seat> seats = std::vector<Seat>(kSeats);
    std::vector<int> table;
    std::vector<int> deck;  // front card is drawn next
    int turn = -1;
    bool over = false;
    std::vector<Standing> standings;  // ranking order; empty until over
    LastAction last;
};

struct CaptureOption {
    int handCard = -1;
    int tableCard = -1;
    int weight = 0;  // of the table card
};

struct AiMove {
    std::string action;  // "collect" or "play"
    int handCard = -1;
    int tableCard = -1;
};

struct MoveResult {
    bool ok = false;
    std::string reason;
    int sum = 0;
    bool over = false;
};

// Shared with the other single-deck capture game: its seats have hand and
// captured lists too, and its ranking entries a seat and a rank.
template <class SeatRecord>
int capturedCount(const SeatRecord& seat) {
    return static_cast<int>(seat.captured.size());
}
// The sum of `valueOf(card)` over the seat's captured cards.
template <class SeatRecord, class Value>
int capturedSum(const SeatRecord& seat, Value valueOf) {
    int sum = 0;
    for (int c : seat.captured) sum += valueOf(c);
    return sum;
}

struct SeatRank {
    int seat = 0;
    int rank = 0;
};
template <class Entry>
std::vector<SeatRank> seatRanks(const std::vector<Entry>& ranking) {
    std::vector<SeatRank> out;
    for (const Entry& e : ranking) out.push_back({e.seat, e.rank});
    return out;
}
// Competition ranks over a sorted ranking: an entry equal to the one before
// it (by `same`) shares its rank, any other takes its 1-based position.
template <class Entry, class Same>
void assignCompetitionRanks(std::vector<Entry>& ranking, Same same) {
    for (std::size_t i = 0; i < ranking.size(); ++i)
        ranking[i].rank = i > 0 && same(ranking[i - 1], ranking[i]) ? ranking[i - 1].rank : static_cast<int>(i) + 1;
}
// Every pair of a hand card and a table card that `pairs` accepts, as
// `option(handCard, tableCard)`, in hand order, then table order.
template <class Option, class Pairs, class Make>
std::vector<Option> pairOptions(const std::vector<int>& hand, const std::vector<int>& table, Pairs pairs, Make option) {
    std::vector<Option> out;
    for (int h : hand)
        for (int t : table)
            if (pairs(h, t)) out.push_back(option(h, t));
    return out;
}
// The first card of `hand` with the lowest `keyOf` (a tuple compared in
// order); -1 for an empty hand.
template <class Key>
int lowestCard(const std::vector<int>& hand, Key keyOf) {
    int best = -1;
    for (int c : hand)
        if (best < 0 || keyOf(c) < keyOf(best)) best = c;
    return best;
}
// Puts the standings in order, the higher `keyOf` (a tuple compared in
// order) first and the lower seat on equal keys, and ranks them: equal keys
// share a rank.
template <class Entry, class Key>
void rankStandings(std::vector<Entry>& ranking, Key keyOf) {
    std::sort(ranking.begin(), ranking.end(), [&](const Entry& a, const Entry& b) {
        const auto ka = keyOf(a), kb = keyOf(b);
        return ka != kb ? ka > kb : a.seat < b.seat;
    });
    assignCompetitionRanks(ranking, [&](const Entry& a, const Entry& b) { return keyOf(a) == keyOf(b); });
}
// The standings of seats 0..seats-1 (`standingOf(seat)`), ranked as
// rankStandings does.
template <class Entry, class Of, class Key>
std::vector<Entry> rankedStandings(int seats, Of standingOf, Key keyOf) {
    std::vector<Entry> out;
    for (int s = 0; s < seats; ++s) out.push_back(standingOf(s));
    rankStandings(out, keyOf);
    return out;
}

// Throws std::runtime_error "<gameName>：..." unless the deck holds exactly 52
// ids, each in 0..51 and none twice (checked in this order, in deck order).
void checkDeck52(const std::vector<int>& deck, const char* gameName);

// The outcome for seat 0: "" while not over or without a standing for it;
// rank 1 (shared or not) "win", rank 2 "second", else "lose".
std::string resultKey(bool over, const std::vector<SeatRank>& ranking);

// Whether a card list holds the card; removing takes its first occurrence.
bool holdsCard(const std::vector<int>& cards, int card);
void removeCard(std::vector<int>& cards, int card);
// Deals `rounds` rounds of one card to each seat's hand, the start seat
// first, from deck[next] on; returns the index after the last card dealt.
template <class SeatRecord>
std::size_t dealRounds(std::vector<SeatRecord>& seats, const std::vector<int>& deck, std::size_t next, int rounds,
                       int startSeat) {
    const int n = static_cast<int>(seats.size());
    for (int round = 0; round < rounds; ++round)
        for (int k = 0; k < n; ++k) seats[static_cast<std::size_t>((startSeat + k) % n)].hand.push_back(deck[next++]);
    return next;
}

// Face value ascending (ace first, king last), equal values by id.
bool handLess(int a, int b);
void sortHand(std::vector<int>& hand);

// Exactly cards::shuffledDeck52.
std::vector<int> shuffledDeck(std::uint32_t seed);
// Deals five rounds of one card to the seats from startSeat on, then five
// cards to the table; the rest stays the deck. Throws std::runtime_error
// ("钓鱼：...") unless the deck holds the 52 ids 0..51 once each.
Game dealFromDeck(const std::vector<int>& deck, int startSeat);
Game newGame(std::uint32_t seed, int startSeat);

MoveResult checkCollect(const Game& game, int seat, int handCard, int tableCard);
MoveResult collect(Game& game, int seat, int handCard, int tableCard);
MoveResult playToTable(Game& game, int seat, int card);

// Every pair that captures, stably sorted by the table card's weight
// descending, then the hand card's face value descending.
std::vector<CaptureOption> captureOptions(const Game& game, int seat);
AiMove aiChooseMove(const Game& game, int seat);

int pairSum(int a, int b);
int suitWeight(int card);
int suitWeightSum(const Game& game, int seat);
int spadeCount(const Game& game, int seat);
int capturedCount(const Game& game, int seat);
// "%d.%02d" of the rounded hundredths: 325 gives "27.08".
std::string formatTwelfths(int value);

// Steps of a move, exposed for tests.
void drawAfterMove(Game& game, int seat);
void advanceTurn(Game& game);
bool finishIfDone(Game& game);
std::vector<Standing> computeStandings(const Game& game);

}  // namespace fishing

#pragma once
// The shared core of the climbing games (a play must go over the one on the
// table, or the seat passes): the rank shape of a set of cards, and the turn
// of a trick (play, pass, the trick closing after enough passes, including
// when the seat that played last has gone out). Each game keeps only its
// combination table and its `beats`. Engine-side: no SDL.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table.h"
#include "games/engine.h"

namespace cards {

// Rank -> how many of the cards have it, ranks ascending.
using RankHistogram = std::map<int, int>;
// Rank -> the cards of that rank in the order given, ranks ascending.
using RankGroups = std::map<int, std::vector<CardId>>;

RankHistogram rankHistogram(const std::vector<CardId>& ids);
RankGroups cardsByRank(const std::vector<CardId>& ids);
// The ranks held exactly `count` times, ascending.
std::vector<int> ranksWithCount(const RankHistogram& histogram, int count);
// The ranks held at least `count` times, ascending.
std::vector<int> ranksWithAtLeast(const RankHistogram& histogram, int count);
// Ascending ranks, each one above the last, the last no higher than maxRank.
// False for an empty list.
bool isRun(const std::vector<int>& ranks, int maxRank);
// The maximal runs of consecutive ranks each held at least `multiplicity`
// times and none above maxRank, lowest first; each run ascending.
std::vector<std::vector<int>> runsOf(const RankHistogram& histogram, int multiplicity, int maxRank);
// Every window of `length` consecutive ranks inside those runs, lowest first.
std::vector<std::vector<int>> runWindows(const RankHistogram& histogram, int multiplicity, int length, int maxRank);

// Gathers the plays of a hand: a game offers card sets by the shapes of its
// combination table, and those its own check accepts are kept, each set once.
class PlaySearch {
public:
    PlaySearch(const std::vector<CardId>& hand, std::function<bool(const std::vector<CardId>&)> accepted);

    void offer(const std::vector<CardId>& cards);
    // Every choice of 1..4 cards of one rank: singles, pairs, triples, fours.
    void offerSameRank();

    const RankGroups& groups() const { return groups_; }
    const RankHistogram& histogram() const { return histogram_; }
    // The hand's cards whose rank is not one of `ranks`, in hand order.
    std::vector<CardId> cardsOutside(const std::vector<int>& ranks) const;
    // Every set of `width` cards of each of `ranks` (all choices of cards).
    std::vector<std::vector<CardId>> ofEachRank(const std::vector<int>& ranks, int width) const;
    // `count` pairs of distinct ranks held twice or more, none of `ranks`.
    std::vector<std::vector<CardId>> pairsOutside(const std::vector<int>& ranks, int count) const;

    std::vector<std::vector<CardId>> plays() const { return plays_; }

private:
    const std::vector<CardId>& hand_;
    std::function<bool(const std::vector<CardId>&)> accepted_;
    RankGroups groups_;
    RankHistogram histogram_;
    std::set<std::vector<CardId>> seen_;
    std::vector<std::vector<CardId>> plays_;
};

std::vector<CardId> joined(std::vector<CardId> a, const std::vector<CardId>& b);

// Whose turn it is within a trick, over the game's own fields. A seat "out"
// has no cards left and is skipped; a trick closes when every other seat
// still in play has passed in a row, or every seat still in play when the
// seat that played last is out.
struct TrickTurn {
    int& turn;
    int& lastPlayer;  // -1: nothing on the table, `turn` leads
    int& passCount;   // passes in a row since the last play
};

struct TrickStep {
    bool closed = false;  // the pass closed the trick
    int taker = -1;       // the seat whose play took a closed trick
};

// No seat is ever out (games that end when a hand empties, or refill hands).
bool noSeatOut(int seat);

// The next seat after `seat` (mod seatCount) that is not out; `seat` when
// every other seat is out.
int nextSeatInPlay(int seat, int seatCount, const std::function<bool(int)>& isOut);

// `seat` played: it is now the seat to beat and the turn moves on.
void trickPlayed(TrickTurn trick, int seat, int seatCount, const std::function<bool(int)>& isOut = noSeatOut);
// `seat` passed. When the trick closes, the taker (the seat that played
// last) leads the next one, or the next seat in play after it when it is out;
// lastPlayer and passCount start again.
TrickStep trickPassed(TrickTurn trick, int seat, int seatCount, const std::function<bool(int)>& isOut = noSeatOut);

// Games whose hands of at most `handSize` cards are refilled from a draw
// pile taken from the back. Seats is an array of records with a `hand`.
//
// The deal: one card a seat in turn from the back of `deck`, seat 0 first,
// until every hand is full or the deck is out; the rest is the draw pile.
template <class Seats>
void dealSmallHands(Seats& seats, std::vector<CardId>& drawPile, const std::vector<CardId>& deck, int handSize) {
    const int seatCount = static_cast<int>(std::size(seats));
    const int dealt = std::min<int>(seatCount * handSize, static_cast<int>(deck.size()));
    for (int i = 0; i < dealt; ++i) seats[i % seatCount].hand.push_back(deck[deck.size() - 1 - static_cast<size_t>(i)]);
    drawPile.assign(deck.begin(), deck.end() - dealt);
}

// One card a seat in turn from `first` on, until every hand is full or the
// pile is empty.
template <class Seats>
void drawUpHands(Seats& seats, std::vector<CardId>& drawPile, int handSize, int first) {
    const int seatCount = static_cast<int>(std::size(seats));
    first = ((first % seatCount) + seatCount) % seatCount;
    bool took = true;
    while (!drawPile.empty() && took) {
        took = false;
        for (int k = 0; k < seatCount; ++k) {
            auto& hand = seats[(first + k) % seatCount].hand;
            if (hand.size() < static_cast<size_t>(handSize) && !drawPile.empty()) {
                hand.push_back(drawPile.back());
                drawPile.pop_back();
                took = true;
            }
        }
    }
}

// Who leads the first trick: each seat's lowest card by `compare` (negative
// when the first is lower) goes into `lowest` (-1 for an empty hand), and the
// seat holding the lowest of them leads, the earlier seat on a tie.
template <class Seats, class Lowest, class Compare>
int leaderByLowestCard(const Seats& seats, Lowest& lowest, Compare compare) {
    const int seatCount = static_cast<int>(std::size(seats));
    for (int s = 0; s < seatCount; ++s) {
        lowest[s] = -1;
        for (CardId id : seats[s].hand)
            if (lowest[s] < 0 || compare(id, lowest[s]) < 0) lowest[s] = id;
    }
    int leader = 0;
    for (int s = 1; s < seatCount; ++s) {
        if (lowest[s] < 0) continue;
        if (lowest[leader] < 0 || compare(lowest[s], lowest[leader]) < 0) leader = s;
    }
    return leader;
}

// The checks a play of a small-hand game starts with, over its record G
// (`over`, `turn`, the seats' `hand`s): the game goes on, it is the seat's
// turn, the cards make a combination and the seat holds them all. The reason
// key of the first that fails, or null.
template <class G>
const char* playRefusal(const G& g, int seat, const std::vector<CardId>& ids, bool isCombo) {
    if (g.over) return "over";
    if (seat != g.turn) return "turn";
    if (!isCombo) return "combo";
    const auto& hand = g.seats[static_cast<std::size_t>(seat)].hand;
    for (CardId id : ids)
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) return "cards";
    return nullptr;
}

// `seat` plays `ids`, which its hand holds: they go from the hand onto the
// trick, and the turn moves on as trickPlayed says.
void playOntoTrick(std::vector<CardId>& hand, std::vector<CardId>& trick, const std::vector<CardId>& ids,
                   TrickTurn turn, int seat, int seatCount);

// A trick's turn as state lines: "turn", "last" and "passes".
void appendTrickTurn(std::string& out, int turn, int lastPlayer, int passCount);
// Each seat's "hand" and "score" as state lines, seat by seat.
template <class Seats>
void appendHandsAndScores(std::string& out, const Seats& seats) {
    for (const auto& s : seats) {
        games::appendList(out, "hand", s.hand);
        games::appendValue(out, "score", s.score);
    }
}

}  // namespace cards

#pragma once
// Contract bridge for four seats, board by board. Seat 0 is the player and
// seat 2 the partner (side 0, in the North-South role), seats 1 and 3 the
// opponents (side 1). Each board is dealt from its own seed, takes its dealer
// and vulnerability from the board number, is bid in an auction of passes,
// contract bids, doubles and redoubles, and unless passed out is played in
// thirteen tricks with the declarer's partner as dummy; then it is scored
// into the match.
//
// A plain record and free functions. The engine checks the legality of calls
// and plays but not whose turn it is: the screen passes the seat in bidTurn
// or toPlay (for the dummy's cards, the dummy's seat).
//
// Cards are ids 0..51: suit index id / 13 (0 diamonds, 1 hearts, 2 spades,
// 3 clubs) and rank key (id % 13 + 1) % 13 (deuce 0 .. ace 12). Strains run
// 0 clubs, 1 diamonds, 2 hearts, 3 spades, 4 no trump.
#include <array>
#include <string>
#include <vector>

namespace bridge {

inline constexpr int kSeats = 4;
inline constexpr int kTricks = 13;
inline constexpr int kNoTrump = 4;

enum CallType { kPassCall = 0, kContractBid = 1, kDouble = 2, kRedouble = 3 };
enum Phase { kAuction = 0, kPlay = 1, kPlayed = 2, kPassedOut = 3 };

// A call as proposed.
struct Bid {
    int type = kPassCall;
    int level = 0;   // 1..7 for a contract bid
    int strain = 0;  // 0..4 for a contract bid

    bool operator==(const Bid&) const = default;
};

// A call as made, with its seat.
struct Call {
    int seat = -1;
    int type = kPassCall;
    int level = 0;
    int strain = 0;

    bool operator==(const Call&) const = default;
};

struct TrickCard {
    int seat = -1;
    int card = -1;

    bool operator==(const TrickCard&) const = default;
};

struct DealResult {
    bool ok = false;
    int board = 0;
    int declarer = -1;  // -1 when passed out
    int side = 0;
    std::string contract;  // "4Sx": level, strain letters, x or xx
    int level = 0;
    int strain = 0;
    int doubled = 0;
    bool vulnerable = false;
    int tricksTaken = 0;
    int tricksNeeded = 0;
    int overtricks = 0;
    int undertricks = 0;
    bool made = false;
    int contractPoints = 0;
    int partScoreBonus = 0;
    int gameBonus = 0;
    int smallSlamBonus = 0;
    int grandSlamBonus = 0;
    int doubledBonus = 0;
    int redoubledBonus = 0;
    int overtrickPoints = 0;
    int penalty = 0;
    int total = 0;  // signed, for the declaring side
    std::array<int, 2> scores{};

    bool operator==(const DealResult&) const = default;
};

struct MatchScore {
    int seed = 0;
    int boardsPlayed = 0;
    std::array<int, 2> totals{};
    DealResult last;
    bool hasLast = false;

    bool operator==(const MatchScore&) const = default;
};

struct Deal {
    int board = 1;
    int dealer = 0;
    std::array<bool, 2> vulnerable{};
    std::array<std::vector<int>, kSeats> hands;  // hand order; played cards leave
    int phase = kAuction;
    int bidTurn = 0;
    std::vector<Call> auction;
    int lastBidder = -1;
    int level = 0;
    int strain = 0;
    int passes = 0;   // since the last bid, double or redouble
    int doubled = 0;  // 0, 1 doubled, 2 redoubled
    std::array<int, 2> firstBidder{-1, -1};  // per side, its first contract bidder
    int declarer = -1;
    int dummy = -1;
    int trumpSuit = -1;  // suit index, -1 for no trump
    int contractLevel = 0;
    int leader = -1;
    int toPlay = -1;
    std::vector<TrickCard> trick;
    int tricksPlayed = 0;
    std::array<int, kSeats> tricksWon{};
    std::array<std::vector<int>, kSeats> wonCards;
    DealResult result;
    bool scored = false;

    bool operator==(const Deal&) const = default;
};

struct BidResult {
    bool auctionOver = false;
    bool rejected = false;
    bool passedOut = false;
    int declarer = -1;
    int dummy = -1;
    int trumpSuit = -1;
    int level = 0;
    int strain = 0;
    int doubled = 0;
};

struct PlayResult {
    bool trickDone = false;
    bool dealDone = false;
    int winner = -1;
    std::vector<int> cards;
    std::vector<TrickCard> trick;
};

MatchScore newMatchScore(int seed);

// The next board of the match: board boardsPlayed + 1, shuffled from `seed`
// (or the match seed when 0, or 1).
Deal newDeal(const MatchScore& match, int seed);

std::vector<Bid> legalBids(const Deal& d, int seat);
bool isLegalBid(const Deal& d, int seat, const Bid& bid);
BidResult makeBid(Deal& d, int seat, const Bid& bid);
std::vector<int> legalCards(const Deal& d, int seat);
PlayResult playCard(Deal& d, int seat, int card);
int trickWinner(const Deal& d);
bool beats(int card, int best, int ledSuit, int trumpSuit);
int rankKey(int card);

int sideOf(int seat);
int partnerOf(int seat);
int suitOfStrain(int strain);  // -1 for no trump
int strainOfSuit(int suit);
// Dealer seat and vulnerability of a board number (the sixteen-board cycle).
int dealerOfBoard(int board);
std::array<bool, 2> vulnerabilityOfBoard(int board);
// Suit index ascending, then rank key descending.
void sortHand(std::vector<int>& cards);

// Scores a board in phase 2 or 3 into `out`, the board and the match. False,
// with nothing changed, before the board is over or once it is scored.
bool scoreDeal(Deal& d, MatchScore* match, DealResult& out);
std::string contractText(int level, int strain, int doubled);
int highCardPoints(const std::vector<int>& cards);
bool isBalanced(const std::vector<int>& cards);
int lowestCard(const std::vector<int>& cards);  // -1 for an empty list

// The computer's call and card for a seat.
Bid aiBid(const Deal& d, int seat);
int aiChooseCard(const Deal& d, int seat);

}  // namespace bridge

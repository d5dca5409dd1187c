#pragma once
// Bluff: a claiming game for three seats with one 54-card deck. On its turn
// a seat either plays one to four cards face down onto the pile, naming a
// rank above the standing claim's, or challenges the standing claim of
// another seat. A true claim makes the challenger take the whole pile, a
// false one the claimer. Jokers count as the claimed rank. The first seat to
// empty its hand wins, but a seat that empties it with a claim wins only
// when that claim survives: it is the pending winner until the next seat
// challenges (and the claim proves false) or lets it stand.
// Seat 0 is the player, seat 1 the next seat, seat 2 the previous one.
//
// A plain record and free functions; a refused action returns false and
// changes nothing, except that a claim attempted while a pending winner's
// hand is empty ends the game for that seat.
#include <array>
#include <string>
#include <vector>

#include "rules/records.h"

namespace bluff {

inline constexpr int kSeats = 3;
inline constexpr int kDeckSize = 54;
inline constexpr int kHandSize = 18;
inline constexpr int kHistoryLimit = 6;
inline constexpr int kLowestRank = 3;
inline constexpr int kHighestRank = 15;  // the deuce
inline constexpr int kMaxClaimCards = 4;

struct Event {
    int kind = 0;  // 0 claim, 1 challenge
    int seat = -1;  // the claimer or the challenger
    int count = 0;  // cards played, or cards in the pile that was taken
    int rank = 0;   // rank named, or the challenged claim's rank
    bool truthful = false;  // challenge: the claim was true
    int taker = -1;         // challenge: the seat that took the pile

    bool operator==(const Event&) const = default;
};

struct Game {
    std::array<std::vector<int>, kSeats> hands;  // kept in hand order
    std::vector<int> pile;                       // cards played since the last challenge
    int lastClaimer = -1;
    std::vector<int> lastClaimCards;
    int claimRank = 0;  // 0 when no claim stands
    int turn = 0;
    int leader = 0;
    int roundNumber = 1;
    int pendingWinner = -1;
    bool over = false;
    int winner = -1;
    std::vector<Event> history;  // oldest first, at most six

    bool operator==(const Game&) const = default;
};

// Shuffles 54 ids and deals 18 to each seat.
Game newGame(core::CountedRng& rng);
// The same deal from a given order of the 54 ids.
Game dealFrom(const std::vector<int>& deck);

// Ascending by Bluff rank (3..15, jokers 16 and 17), then by suit index.
void sortHand(std::vector<int>& cards);

// The ranks 3..15 that may be named now, ascending.
std::vector<int> claimableRanks(const Game& g);
bool isValidClaim(const Game& g, int seat, const std::vector<int>& cards, int rank);
// Refused (unchanged) when the game is over or it is not the seat's turn;
// then, when a pending winner's hand is empty, the game ends for that seat
// and the claim is not played (false); then the claim must be valid.
bool claim(Game& g, int seat, const std::vector<int>& cards, int rank);
bool canChallenge(const Game& g, int seat);
bool challenge(Game& g, int seat, bool* truthful, int* count);
// Ends the game for a pending winner whose hand is empty.
bool acceptPendingWin(Game& g);

// 0 nothing done, 1 challenged, 2 claimed, 3 confirmed a pending winner.
int aiTurn(Game& g, int seat, core::CountedRng& rng);
bool aiChooseClaim(const Game& g, int seat, std::vector<int>* cards, int* rank);
double challengeChance(const Game& g, int seat);

// "poker.bluff.seat.me", ".next" or ".prev".
const char* seatKey(int seat);
std::string rankLabel(int rank);
std::string cardGlyph(int id);
bool isJoker(int id);

}  // namespace bluff

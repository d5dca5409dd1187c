#pragma once
// GenPai for four seats, a match of rounds on one or two 54-card decks. In
// turn a seat plays a card that follows the suit or the rank of the card to
// follow (J, Q and K by suit only), or, with two decks, a pair of identical
// cards, or draws one card from the stock. J, Q and K make the next seat draw
// one, two or three (pairs twice that); the small joker passes play on, the
// big joker picks a new suit at random. The first seat out wins the round and
// scores the cards left in the other hands (jokers 10, J Q K 5, others 1);
// the first total to reach the target (200 with one deck, 500 with two) wins
// the match. Seat 0 is the player. Plain records and free functions; every
// random draw comes from the seed kept in the state.
#include <array>
#include <cstdint>
#include <vector>

namespace genpai {

constexpr int kSeats = 4;
constexpr int kSmallJoker = 52;
constexpr int kBigJoker = 53;

// What the seat in turn did last.
enum LastAction { kNothing = -1, kPlayed = 0, kDrew = 1, kStockEmpty = 2, kStarter = 3 };

struct GameState {
    int decks = 1;
    int target = 200;
    std::array<std::vector<int>, kSeats> hands;  // raw ids, each in hand order
    std::vector<int> stock;                      // the last element is the top
    std::array<int, kSeats> scores{};
    int turn = 0;
    int round = 1;
    int topCard = -1;  // index (id mod 54) of the card to follow
    int suit = -1;
    int rank = -1;
    int lastPlayer = -1;
    int lastAction = kNothing;
    int lastCard = -1;
    int penalty = 0;  // cards the last play made the next seat draw
    bool roundOver = false;
    bool dead = false;  // the round ended without a winner
    int lastPoints = 0;
    int roundWinner = -1;
    bool matchOver = false;
    int matchWinner = -1;
    std::uint32_t seed = 1;  // replaced after every use
};

struct PlayResult {
    bool ok = false;
    bool roundOver = false;
    bool dead = false;
    bool smallJoker = false;
    int chosenSuit = -1;
    int penalty = 0;
    int played = 1;
    int points = 0;
    bool matchOver = false;
};

struct DrawResult {
    bool ok = false;
    bool roundOver = false;
    int card = -1;
};

// id mod 54, taken non-negative.
int cardIndex(int id);
int cardPoints(int id);
int cardRank(int id);  // numbered: 3..15; jokers: 52 or 53
int cardSuit(int id);  // -1 for jokers
int sortKey(int id);
// Hand order: order key, then raw id.
bool cardLess(int a, int b);
// The computer's preference: points, then order key, then raw id.
bool discardLess(int a, int b);

int targetScore(int decks);
std::vector<int> buildDeck(int decks);
GameState newGame(int decks, std::uint32_t seed);
GameState dealRound(const GameState& s);
void nextRound(GameState& s);

bool canFollow(int suit, int rank, int id);
std::vector<int> legalCards(const GameState& s, int seat);
bool isLegal(const GameState& s, int seat, int id);
// Card indices the seat may play as a pair (two decks only).
std::vector<int> legalPairs(const GameState& s, int seat);
bool isLegalPair(const GameState& s, int seat, int id);

PlayResult playCard(GameState& s, int seat, int id);
PlayResult playPair(GameState& s, int seat, int id);
DrawResult drawCard(GameState& s, int seat);
// A raw id to play, or -1 when the seat must draw.
int aiChooseCard(const GameState& s, int seat);

// Moves up to `count` cards from the top of the stock into the seat's hand;
// the number moved.
int penaltyDraw(GameState& s, int seat, int count);
void scoreRound(GameState& s, int winner);
// The stock is empty and no hand holds a numbered card.
bool isDeadRound(const GameState& s);

}  // namespace genpai

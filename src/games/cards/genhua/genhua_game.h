#pragma once
// GenHua for four seats on one or two 54-card decks. Every card follows the
// one on the table: the next rank of the same suit (3 ... K, A, 2, 3 round)
// or the same rank of the next suit (0 -> 3 -> 1 -> 2 -> 0). A seat without
// such a card may play a joker; after a small joker only a big joker follows,
// and a big joker gives its seat a free lead. Three passes in a row clear the
// table for the seat that played last. The first seat out wins; one game is
// one hand. Seat 0 is the player. Plain records and free functions; no
// drawing, timing or text lookup.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/cards/card_table.h"

namespace genhua {

constexpr int kSeats = 4;
constexpr int kOpeningCard = 12;  // the two of suit 0, the lowest card
constexpr int kSmallJoker = 52;
constexpr int kBigJoker = 53;

struct GameState {
    int decks = 1;
    std::array<std::vector<int>, kSeats> hands;  // raw ids, each in card order
    int turn = 0;
    int follow = -1;      // normalised id to follow; -1 a free lead
    int lastPlayer = -1;  // leads after three passes
    int passCount = 0;
    int tableSeat = -1;   // who played the card on the table; -1 after a clear
    int lastPasser = -1;  // the latest pass since the last card or clear
    bool over = false;
    int winner = -1;
};

struct PlayResult {
    bool ok = false;
    bool over = false;
    bool bigJokerLead = false;  // the same seat leads again
};

struct PassResult {
    bool ok = false;
    bool cleared = false;
    int leader = -1;
};

// A (suit, rank) pair; -1 parts for none.
struct SuitRank {
    int suit = -1;
    int rank = -1;
};

// ((id mod 54) + 54) mod 54: second-deck and negative ids fold into 0..53.
int normalise(int id);
int suitOf(int id);  // -1 for jokers
int rankOf(int id);  // 3..13, ace 14, two 15; jokers 16 and 17
// 3..K go up by one, the ace goes to the two, the two to the three.
int nextRank(int rank);
// 0 -> 3 -> 1 -> 2 -> 0; anything else gives -1.
int nextSuit(int suit);
int sortKey(int id);
// Card order; the two decks' copies of one card by raw id.
bool cardLess(int a, int b);

std::vector<int> buildDeck(int decks);
GameState newGame(int decks, std::uint32_t seed);

std::vector<int> legalCards(const GameState& s, int seat);
bool isLegal(const GameState& s, int seat, int card);
PlayResult playCard(GameState& s, int seat, int card);
PassResult pass(GameState& s, int seat);
// The lowest legal card, a suited one before any joker; -1 to pass.
int aiChooseCard(const GameState& s, int seat);

// The two cards that may follow a suited card: the next rank of its suit,
// then its rank in the next suit. All -1 for jokers and negative ids.
std::array<SuitRank, 2> followTargets(int card);
// Suit symbol and rank text ("♦2"), or the joker's label.
std::string cardName(int card);
// The card's playing-card character; second-deck ids draw as their first-deck
// twin and never as the card back.
std::string cardGlyph(int card);

// Cards dealt to the seats: 52 of one deck (two stay out), all 108 of two.
int dealtCount(int decks);

}  // namespace genhua

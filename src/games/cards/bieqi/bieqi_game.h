#pragma once
// BieQi, a sevens game for three seats with one 54-card deck. The seven of
// spades opens the table; every suit then grows as one chain from A to K, a
// card going only at a free end of its suit's chain, or as the seven that
// starts a new chain. A joker may take the place of the card at a free end,
// which can then never be played. A seat that cannot or will not play asks
// for a card: the next seat that still holds cards hands one over and takes
// the turn. The game ends when nobody can lay a card; fewest cards wins.
// Seat 0 is the player, seat 1 the next player, seat 2 the previous one.
// Refusals come back as short reason keys: "over", "turn", "opening",
// "move", "cards", "noTarget".
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace bieqi {

using cards::CardId;

inline constexpr int kSeats = 3;
inline constexpr int kDeckSize = 54;
inline constexpr int kDealSize = 18;

struct Move {
    int kind = 0;     // 0 none (ask for a card), 1 a card, 2 a joker
    int card = -1;    // kind 1
    int joker = -1;   // kind 2
    int suit = -1;    // the chain a joker joins
    int rank = 0;     // the natural rank a joker takes
    int covers = -1;  // the card a joker stands for
};

struct JokerPlacement {
    int seat = -1;
    int joker = -1;
    int suit = -1;
    int rank = 0;
    int covers = -1;
};

struct MoveResult {
    bool ok = false;
    std::string reason;
    int seat = -1;  // the giver of a hand-over
    int card = -1;  // the card or joker laid, or the card handed over
};

struct RoundResult {
    std::array<int, kSeats> handCounts{};
    int minCount = 0;
    int maxCount = 0;
    std::array<bool, kSeats> winner{};
    std::array<bool, kSeats> loser{};
    bool sharedWin = false;
    bool humanWon = false;
    std::vector<int> finishOrder;
};

struct Game {
    Game() = default;
    // Deals as newGame(seed).
    explicit Game(std::uint32_t seed);

    std::array<std::vector<CardId>, kSeats> hands;
    int turn = 0;
    std::string phase = "opening";  // "opening", "play", "over"
    std::array<bool, 4> suitOpen{};
    std::array<int, 4> chainLow{};
    std::array<int, 4> chainHigh{};
    std::array<bool, kDeckSize> covered{};
    std::vector<JokerPlacement> jokerPlacements;
    std::vector<int> finishOrder;
    int opener = -1;
    bool over = false;
    RoundResult result;
    Move lastMove;
    bool hasLastMove = false;
    bool hasLastGive = false;
    int requester = -1;
    int giver = -1;
    int givenCard = -1;
};

// A fresh state dealt from mt19937(seed): 18 cards each, jokers included.
// The holder of the seven of spades opens. A card table without a seven (no
// opening card) starts in play and ends at once rather than waiting forever.
Game newGame(std::uint32_t seed);

// Natural rank within a suit: A 1, 2 2, ..., K 13; 0 for a joker.
int naturalRank(CardId card);
// The card of that suit and natural rank, or -1.
CardId cardAt(int suit, int natural);
CardId spadeSeven();
bool isJoker(CardId card);
int cardSuit(CardId card);
// The joker's label, or suit symbol + rank text ("♠7").
std::string cardLabel(CardId card);

int nextSeat(int seat);
// The first of s, s + 1, s + 2 (mod 3) holding cards, or -1.
int nextSeatWithCards(const Game& g, int seat);
void addFinisher(Game& g, int seat);
void removeCard(std::vector<CardId>& hand, CardId card);
void extendChain(Game& g, int suit, int natural);

// Cards (no jokers) the seat may lay now, in hand order.
std::vector<CardId> legalMoves(const Game& g, int seat);
// Joker placements at the free ends of open chains, by suit, low end first,
// then by joker in hand order.
std::vector<Move> jokerMoves(const Game& g, int seat);
MoveResult playCard(Game& g, int seat, const Move& move);
bool canRequest(const Game& g, int seat);
// The next seat after the requester that holds cards hands `card` over.
MoveResult giveCard(Game& g, int requester, CardId card);
void checkOver(Game& g);
RoundResult computeResult(const Game& g);
// Spades, hearts, clubs, diamonds; A to K; jokers last.
std::vector<CardId> sortedHand(const std::vector<CardId>& hand);

// Computer seats. Tier 1 lays a joker anywhere; tier 2 never covers its own
// card; tier 3 and up prefers covering an opponent's card. Kind 0: ask.
Move aiChooseMove(const Game& g, int seat, int tier);
// Where the computer's hand-over reasoning goes, one line per choice; the
// screen sets it when asked to (the engine itself never prints).
using GiveLog = std::function<void(const std::string& line)>;
// The card the giver hands over, or -1 for an empty hand. With a log, one
// line "[bieqi-give] ..." per call: every card's score and the choice.
CardId aiChooseGive(const Game& g, int giver, const GiveLog& log = {});
// Higher: handed over sooner.
int giveScore(const Game& g, int giver, CardId card, const std::vector<CardId>& legal,
              const std::vector<Move>& jokers);

}  // namespace bieqi

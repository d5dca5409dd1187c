#pragma once
// One 510K match for three seats, each playing for itself: the deal (18 cards
// to the leader, 17 to the others), turns, passes and plays, the points of
// each trick going to the seat that played last in it, the round end when two
// hands are empty (+20 for the first out, the last seat loses the points it
// still holds) and the match end at the target score. Seat 0 is the player.
// Refusals leave the game unchanged and come back as reason keys.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/cards/fivetenk/fivetenk_rules.h"

namespace fivetenk {

inline constexpr int kSeats = 3;
inline constexpr int kDefaultTarget = 100;
inline constexpr int kFirstOutBonus = 20;

struct Seat {
    std::vector<int> hand;
    int score = 0;                // carried from round to round; may go negative
    std::vector<int> lastTrick;   // the most recent trick this seat took
    bool finished = false;
    int place = 0;                // 0 playing, 1 first out, 2 second, 3 last
    int handPenalty = 0;          // the last seat's points left in hand
};

struct Game {
    std::array<Seat, kSeats> seats;
    int turn = 0;
    std::vector<int> trickCards;  // every card of the open trick, in play order
    ComboInfo current;            // None while the seat to act leads
    int lastPlayer = -1;
    int passCount = 0;
    std::vector<int> roundPlayed;
    int trickCount = 0;
    int roundNumber = 1;
    int targetScore = kDefaultTarget;
    bool matchOver = false;
    bool roundOver = false;
    int matchWinner = -1;         // -1 while running or when the top is shared
    std::vector<int> finishOrder;
    int firstOut = -1;
    int leader = 0;
    int firstCard = -1;           // first round: the turned card
    int countValue = 0;           // first round: its face value
    int dealer = -1;              // first round: the seat counted from
    int roundWinner = -1;
    int roundSecond = -1;
    int roundLast = -1;
    int roundLastPenalty = 0;
    // The match seed: round k (1 the first) is dealt from
    // games::roundSeed(seed, k - 1), so one seed repeats the whole match.
    std::uint32_t seed = 0;
};

struct MoveResult {
    bool ok = false;
    std::string reason;  // "over", "turn", "leadRequired", "out", "cards",
                         // "combo", "thinFinish", "tripleOneFinish", "beat"
    bool trickTaken = false;
    int trickWinner = -1;
    int trickPoints = 0;
    bool seatFinished = false;
    bool roundEnded = false;
    bool matchOver = false;
    int matchWinner = -1;
};

// The ids 0..51 shuffled by `generator`: for j from 52 down to 2 the next
// output modulo j picks the card swapped into position j - 1.
std::vector<int> shuffledDeck(std::mt19937& generator);

// A match dealt from a seed (0 counts as 1); a target of 0 or below plays to
// 100. The same seed gives the same match, round after round.
Game newGameSeeded(std::uint32_t seed, int targetScore);
// The deck of round k (1 the first) of the match played from `seed`.
std::vector<int> deckForRound(std::uint32_t seed, int round);
// The first deal: the deck's last card is turned and counted off from the
// dealer to choose the leader.
Game initGame(const std::vector<int>& deck, int targetScore, int dealer);
void dealRound(Game& g, const std::vector<int>& deck, int leader, int firstCard, int countValue,
               int dealer);
// Deals the next round from its round seed, led by the last round's first
// out. False (and nothing changed) while the round runs or once the match is
// over.
bool nextRound(Game& g);

MoveResult pass(Game& g, int seat);
// "" when `seat` may play these cards now, else playCards' refusal.
std::string checkPlay(const Game& g, int seat, const std::vector<int>& cards);
MoveResult playCards(Game& g, int seat, const std::vector<int>& cards);
// Scores the round when the second hand has emptied.
void endRound(Game& g);
// The next seat after `seat` still holding cards; `seat` when there is none.
int nextActiveSeat(const Game& g, int seat);

// "win" or "lose" for seat 0 once the match is over (a shared top is a win),
// "" while it runs.
std::string resultKey(const Game& g);

// Suit symbol followed by the rank text, e.g. "♠10".
std::string cardLabel(int card);
// The playing-card character; the card back for ids above 51.
std::string cardGlyph(int card);
// Rank descending (2, A, K .. 3), equal ranks in their given order.
std::vector<int> sortedHand(const std::vector<int>& hand);

}  // namespace fivetenk

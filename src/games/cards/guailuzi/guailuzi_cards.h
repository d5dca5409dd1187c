#pragma once
// The card model both guailuzi games share: ids from several 54-card decks
// (id mod 54 is the card), a level rank that sits above the aces, jokers that
// stand in for missing cards, nine combination kinds, the one rule that says
// what may be played over what, the ten straights and the card orders used
// for hands, tribute and the computer player.
//
// Every function is pure: it reads its arguments and the card table only.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace guailuzi {

inline constexpr int kDeckCards = 54;
inline constexpr int kSmallJoker = 52;
inline constexpr int kBigJoker = 53;
inline constexpr int kMinLevel = 2;
inline constexpr int kMaxLevel = 5;

enum ComboKind : int {
    kNone = 0,
    kSingle = 1,
    kPair = 2,
    kTriple = 3,
    kFiveOfAKind = 4,
    kStraightFlush = 5,
    kFourWithOne = 6,
    kFullHouse = 7,
    kFlush = 8,
    kStraight = 9,
};

struct Combo {
    int kind = kNone;
    int cardCount = 0;
    int rank = 0;
    int subRank = 0;
    std::vector<int> cards;

    bool operator==(const Combo&) const = default;
};

Combo makeCombo(int kind, int rank, std::vector<int> cards, int count);

// The card of an id: id mod 54 (0..53), also for negative ids.
int baseCard(int id);
bool isJokerId(int id);
// 3..14 three..ace, 15 two, 16 small joker, 17 big joker.
int cardRank(int id);
// 0..3, -1 for a joker.
int cardSuit(int id);
// The rank value the level names: 15 (the twos) for level 2, else the level.
int levelRank(int level);
int rankPower(int rank, int level);
int cardPower(int id, int level);
// The two 2, three..ace 3..14, jokers 0.
int straightRank(int id);
// The suit's power from the card table; 0 for a joker or a missing suit.
int suitPowerOf(int suit);
int cardSuitPower(int id);
int cardCost(int id, int level);
double cardsCost(const std::vector<int>& cards, int level);
int levelCardCount(const std::vector<int>& cards, int level);
int jokerCount(const std::vector<int>& cards);

// Five of a kind 6, straight flush 5, four with one 4, full house 3, flush 2,
// straight 1, anything else 0.
int fiveCardOrder(int kind);
// 0 without jokers, else jokers x 12 for a five-card play, x 45 otherwise.
int jokerPenalty(const Combo& candidate);

struct Straight {
    std::array<int, 5> ranks{};
    int top = 0;
};
// The ten straights, A-2-3-4-5 (top 5) first and 10-J-Q-K-A (top 14) last.
std::vector<Straight> straightRanks();
const std::vector<Straight>& straights();
// The first straight holding every straightRank of the cards (jokers fill the
// gaps); none for a joker among them or a repeated rank.
std::optional<Straight> matchStraight(const std::vector<int>& cards);
// The index into straights() of the first straight holding every straight
// rank r whose bit (1 << r) is set in `ranks`, or -1.
int straightOfRanks(std::uint32_t ranks);

// Rank value -> ids of that rank, each group in suit order.
std::map<int, std::vector<int>> groupByRank(const std::vector<int>& cards);

struct FullHouse {
    bool found = false;
    int tripleRank = 0;
    int pairRank = 0;
    int power = 0;
    int tripleJokers = 0;
    int pairJokers = 0;
};
FullHouse bestFullHouse(const std::map<int, std::vector<int>>& ranks, int jokers, int level);

// Sorted in suit order and cut to its first n cards.
std::vector<int> takeLowest(std::vector<int> cards, std::size_t n);

// The card orders; every sort keeps the previous order of equal keys.
void sortHandOrder(std::vector<int>& cards, int level);
void sortSuitOrder(std::vector<int>& cards);
void sortCostOrder(std::vector<int>& cards, int level);

// Classifies a play whose ids must lie in 0..maxId.
Combo analyzeCombo(const std::vector<int>& cards, int level, int maxId);
bool comboBeats(const Combo& candidate, const Combo& current);

// The level card of the most powerful suit, else the weakest non-joker card
// (the most powerful suit among equals); -1 for a hand of jokers only.
int chooseTributeCard(const std::vector<int>& hand, int level);
// The weakest non-joker card other than `excluded` (the least powerful suit
// among equals), any card other than it when there is none; -1 when empty.
int chooseReturnCard(const std::vector<int>& hand, int level, int excluded);

}  // namespace guailuzi

namespace daguailuzi {

bool isJoker(int id);
guailuzi::Combo analyzeCombo(const std::vector<int>& cards, int level);
bool comboBeats(const guailuzi::Combo& candidate, const guailuzi::Combo& current);
std::optional<guailuzi::Straight> matchStraight(const std::vector<int>& cards);
std::vector<int> sortedHand(std::vector<int> hand, int level);
// A joker's rank key ("poker.rank.jokerSmall"/"poker.rank.jokerBig"), else
// the suit symbol followed by the rank text.
std::string cardLabel(int id);

}  // namespace daguailuzi

#pragma once
// DouDiZhu combinations: which cards form a legal play, of which type, main
// rank and length, and whether one play may go over another. One deck of 54
// cards; ranks come from the card table (3..13, ace 14, two 15, jokers 16
// and 17). Stateless.
#include <vector>

namespace doudizhu {

// The type numbers are shared with the screen and the computer player.
enum ComboType : int {
    None = 0,
    Single = 1,
    Pair = 2,
    Triple = 3,
    TripleWithSingle = 4,
    TripleWithPair = 5,
    Straight = 6,             // five or more consecutive singles
    PairStraight = 7,         // three or more consecutive pairs
    Airplane = 8,             // two or more consecutive triples
    AirplaneWithSingles = 9,  // G triples and G further cards
    AirplaneWithPairs = 10,   // G triples and G pairs
    FourWithTwoSingles = 11,
    FourWithTwoPairs = 12,
    Bomb = 13,
    Rocket = 14,
};

struct ComboInfo {
    int type = None;
    int rank = 0;    // the rank that decides comparisons
    int length = 0;  // cards of a straight, pairs or triples of a run, else 1
    std::vector<int> cards;  // as given; empty for type None
};

ComboInfo analyzeCombo(const std::vector<int>& cards);
// True when `candidate` may be played over `current` (a None current means an
// empty table). Kickers never count; equal main ranks never beat.
bool beats(const ComboInfo& candidate, const ComboInfo& current);
// Ascending ranks, each one more than the last, ending no higher than
// kMaxStraightRank. Lengths are the callers' business.
bool isStraightRun(const std::vector<int>& ranks);
// Display order: rank ascending, then card id.
std::vector<int> sortedHand(std::vector<int> hand);

inline bool isBombType(int type) { return type == Bomb || type == Rocket; }

// No straight, run of pairs or airplane reaches above the ace.
inline constexpr int kMaxStraightRank = 14;

}  // namespace doudizhu

#pragma once
// The DouDiZhu computer player: a greedy split of a hand into groups, the
// bidding strength, and the choice of cards to lead or follow with (also the
// player's hint and the automatic player). Stateless; seats, partners and
// timing are the game's business.
#include <vector>

#include "games/cards/doudizhu/doudizhu_rules.h"

namespace doudizhu {

// Straight, Bomb, Triple, Pair or Single; rank is the lowest for a straight.
struct HandGroup {
    int type = None;
    int rank = 0;
    std::vector<int> cards;
};

struct Candidate {
    int type = None;
    int rank = 0;
    int length = 0;
    std::vector<int> cards;
    std::vector<int> tried;
};

// Maximal straights of five or more ranks first (one card of each), then the
// rest of every rank ascending as bomb, triple, pair or single.
std::vector<HandGroup> splitHand(const std::vector<int>& hand);

// Computer seats bid at 10 or more.
int bidStrength(const std::vector<int>& hand);
inline constexpr int kBidThreshold = 10;

// Cards to play, empty for a pass. `current` null (or of type None) means the
// seat leads. Bombs and the rocket answer a plain play only when allowed.
std::vector<int> aiChoosePlay(const std::vector<int>& hand, const ComboInfo* current, bool allowBombs);

// Appends the tried cards as a candidate when they form a combination that
// beats `current` (or there is nothing to beat).
void addCandidate(std::vector<Candidate>& out, const ComboInfo* current, const std::vector<int>& tried);

}  // namespace doudizhu

#pragma once
// QiWang523 computer seats and the player's hint. Candidates are enumerated in
// a fixed order and ties keep the earliest, so a game record always gives the
// same answer. Tier 1 and the hint play the cheapest thing that fits; tiers 2
// to 4 weigh the points on the table, the opponents' scores and hand sizes,
// and what a play breaks up in the hand.
#include <vector>

#include "games/cards/qiwang523/qiwang523_game.h"

namespace qiwang523 {

struct AiContext {
    int tier = 1;
    int trickPoints = 0;
    bool pileEmpty = false;
    int target = 0;
    int ownScore = 0;
    int maxOpponentScore = 0;
    int minOpponentHand = 0;
    std::vector<int> opponentHandSizes;
    std::vector<CardId> played;
};

AiContext makeContext(const Game& g, int seat, int tier);

// The cards to play; empty means pass.
std::vector<CardId> aiChoosePlay(const Game& g, int seat, int tier);
// `current` of type 0 means the hand leads. Empty when nothing can be played.
std::vector<CardId> hintPlay(const std::vector<CardId>& hand, const ComboInfo& current);

// Every valid combination of a hand of at most five cards, by subset mask.
std::vector<ComboInfo> allCombos(const std::vector<CardId>& hand);
// The combinations that may go on `current` (all when it is type 0), plus,
// on a single, the two lowest-suited cards of its rank as a pair.
std::vector<ComboInfo> beatingCombos(const std::vector<CardId>& hand, const ComboInfo& current);
std::vector<CardId> aiFollow(const std::vector<CardId>& hand, const ComboInfo& current, const AiContext& ctx);
std::vector<CardId> aiLead(const std::vector<CardId>& hand, const AiContext& ctx);
// The first candidate that no later one is preferred to; `list` must not be empty.
const ComboInfo& bestPlay(const std::vector<ComboInfo>& list, const std::vector<CardId>& hand);
bool preferPlay(const ComboInfo& a, const ComboInfo& b, const std::vector<CardId>& hand);
bool preferLead(const ComboInfo& a, const ComboInfo& b);
double playCost(const ComboInfo& c, const std::vector<CardId>& hand);
double splitPenalty(const ComboInfo& c, const std::vector<CardId>& hand);

}  // namespace qiwang523

#pragma once
// The 510K computer player and the player's hint. Both rank every distinct
// combination a hand can form; stronger tiers keep bombs and high cards back
// while the trick is cheap and no opponent is about to go out. Deterministic:
// the same state, seat and tier always give the same play.
#include <set>
#include <vector>

#include "games/cards/fivetenk/fivetenk_game.h"

namespace fivetenk {

// Sum of the card values, plus 30 for a bomb class.
double comboValue(const ComboInfo& combo);

// Ascending card value (equal values in their given order), cut to n cards.
std::vector<int> lowestValueCards(const std::vector<int>& cards, int n);

// Every run of n consecutive entries of the ascending distinct ranks that
// rises by one each step, by start; none reaches above the ace.
std::vector<std::vector<int>> rankWindows(const std::vector<int>& ranks, int n);

// Appends `cards` as a candidate when it is a combination this hand may play
// (finishing rules included) and no candidate with the same cards exists.
void addCandidate(const std::vector<int>& hand, const std::vector<int>& cards,
                  std::set<std::vector<int>>& seen, std::vector<ComboInfo>& out);

// Every distinct combination the hand can play: singles, pairs and bombs,
// 5-10-K, triples with attachments, straights, pair runs and planes.
std::vector<ComboInfo> enumerateCombos(const std::vector<int>& hand);

// The cards `seat` plays (in the combination's order), empty for a pass.
// Always legal when `seat` is the seat to act. Tier 1..4.
std::vector<int> aiChoosePlay(const Game& g, int seat, int tier);

// A suggested play for `hand` over `current` (null or None: the hand leads);
// empty when nothing beats it.
std::vector<int> hintPlay(const std::vector<int>& hand, const ComboInfo* current);

}  // namespace fivetenk

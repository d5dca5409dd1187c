#pragma once
// Play patterns of tractor: what unit a set of cards forms (single, pair,
// tractor of consecutive pairs), which pairs and tractors a set holds, how a
// throw of several units of one suit class splits, and whether a throw
// stands against the other hands. Pure functions of the cards and the deal.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/cards/tractor/tractor_state.h"

namespace tractor {

struct ThrowBlocker {
    int seat = 0;
    int unitIndex = 0;
    Cards cards;
};

struct LeadInfo {
    bool isThrow = false;
    bool throwOk = false;
    int throwSuitClass = -1;
    int cardCount = 0;
    PlayUnit unit;
    std::vector<PlayUnit> units;
    std::vector<ThrowBlocker> blockers;
};

struct CardGroup {
    std::string key;
    Cards cards;
};

PlayUnit analyzePlay(const RoundState& st, const Cards& played);
// Groups the cards by "keyA:keyB" in order of first appearance.
std::vector<CardGroup> groupCards(const Cards& ids, const std::function<int(CardId)>& keyA,
                                  const std::function<int(CardId)>& keyB);
// One pair (the first two cards) per face held twice, in order of first appearance.
std::vector<Cards> listPairs(const Cards& ids);
// Every window of cardCount / 2 consecutive pairs, overlapping windows included.
std::vector<Cards> listTractors(const RoundState& st, const Cards& ids, int cardCount);
int countPairs(const RoundState& st, const Cards& ids, int suitClass);
// Disjoint tractors, taken greedily from the lowest window.
int countTractors(const RoundState& st, const Cards& ids, int suitClass, int cardCount);
// What a throw asks of an answer: its tractors by card count, and all its
// pairs, those inside its tractors included.
struct ThrowShape {
    std::map<int, int> tractors;
    int pairs = 0;
};
ThrowShape throwShape(const PlayUnit& thrown);
// Tractors of several lengths at once: for each card count of `wanted`
// (longest first) at most that many, each from the lowest window of the cards
// of the class that no longer tractor took. Card count -> tractors found.
std::map<int, int> countTractorsByLength(const RoundState& st, const Cards& ids, int suitClass,
                                         const std::map<int, int>& wanted);
void removeCards(Cards& ids, const Cards& toRemove);
bool decomposeThrow(const RoundState& st, const Cards& ids, int& suitClassOut, std::vector<PlayUnit>& units);
LeadInfo analyzeLead(const RoundState& st, int seat, const Cards& ids);
// The cards of `ids` whose suit class is `cls`, in order.
Cards cardsOfClass(const RoundState& st, const Cards& ids, int cls);

}  // namespace tractor

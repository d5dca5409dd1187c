#pragma once
// The card vocabulary of tractor: ranks and suits of both decks' ids, which
// cards are trumps, their power, the suit class a card follows in, and the
// orders the engine, the computer players and the screen sort by. Pure
// functions of the ids, the shared card table and four fields of the deal.
#include <array>
#include <map>
#include <string>

#include "games/cards/tractor/tractor_state.h"

namespace tractor {

// Cards of each face (id mod 54) in a hand.
using FaceCounts = std::array<int, 54>;

int faceOf(CardId id);
int rankClass(CardId id);  // 3..15, 16 small joker, 17 big joker
int suitOf(CardId id);     // 0..3, -1 for a joker
bool isJoker(CardId id);
bool sameFace(CardId a, CardId b);
int cardPoints(CardId id);
int sumPoints(const Cards& ids);

int plainRank(const RoundState& st, CardId id);
bool isTrump(const RoundState& st, CardId id);
// A trump-suit card that is neither a level card nor a permanent-trump two.
bool isTrumpSuitPlain(const RoundState& st, CardId id);
int powerScore(const RoundState& st, CardId id);
int unitPower(const RoundState& st, CardId id);
int suitClass(const RoundState& st, CardId id);  // 4 trump, else the suit
int maxUnitPower(const RoundState& st, const Cards& ids);
int maxPlainRank(const RoundState& st, const Cards& ids);
// Exactly cardCount / 2 ranks, each held twice, each in 2..14, none equal to
// the excluded rank, each one above the previous.
bool isConsecutivePairs(const std::map<int, int>& counts, int cardCount, int excludedRank);

struct BuryingKey {
    int trump = 0;
    int hasPoints = 0;
    int heldTwice = 0;
    int plainRank = 0;
};
FaceCounts faceCounts(const Cards& hand);
BuryingKey buryingKey(const RoundState& st, const FaceCounts& counts, CardId id);

// Trumps first (strongest first), then spades, hearts, clubs, diamonds from
// the ace down.
Cards sortedHand(const RoundState& st, const Cards& hand);
std::string rankName(int rank);
std::string cardGlyph(CardId id);
// 1 when the twos are permanent trumps (the match never plays the two).
int firstLevelIndex(bool twosTrump);

bool displayLess(const RoundState& st, CardId a, CardId b);
bool buryingLess(const RoundState& st, const FaceCounts& counts, CardId a, CardId b);
bool weakestFirstLess(const RoundState& st, CardId a, CardId b);
bool pointsFirstLess(const RoundState& st, CardId a, CardId b);
bool leadCardLess(const RoundState& st, const Cards& a, const Cards& b);
bool topRankLess(const RoundState& st, const Cards& a, const Cards& b);
bool topPowerLess(const RoundState& st, const Cards& a, const Cards& b);
bool pairCandidateLess(const RoundState& st, bool points, const Cards& a, const Cards& b);
bool tractorCandidateLess(const RoundState& st, bool points, const Cards& a, const Cards& b);
bool leadUnitLess(const PlayUnit& a, const PlayUnit& b);
bool declarationStrongerFirst(const Declaration& a, const Declaration& b);
bool declarationWeakerFirst(const Declaration& a, const Declaration& b);

}  // namespace tractor

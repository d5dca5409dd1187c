/*
 * Turns a finished deal into a score and adds it to the match, and provides the hand measures such
 * as points, shape and lowest card. scoreDeal is the entry point: a passed-out board scores zero,
 * while a played one goes through fillPlayed, which compares the tricks taken by declarer and
 * dummy with the contract. The signed total goes to the declaring side and the other side keeps 0.
 * A deal is marked once scored, so it cannot count twice.
 */
#include <algorithm>

#include "games/cards/bridge/bridge_game.h"

namespace bridge {
namespace {

int trickValue(int strain) { return strain == 0 || strain == 1 ? 20 : 30; }

int trickScore(int level, int strain) {
    // The first no-trump trick is worth 40 and later ones 30, so 3 no trump gives 100 and reaches
    // game.
    if (strain == kNoTrump) return 30 * level + 10;
    return trickValue(strain) * level;
}

// Expects a freshly constructed out: penalties are added onto the existing value, and the fields
// of the branch not taken keep their defaults. Example: 4 spades doubled, vulnerable, with 11
// tricks gives 240 contract points, 500 for game, 50 for the double and 200 for the overtrick, in
// total 990.
void fillPlayed(const Deal& d, DealResult& out) {
    const int side = sideOf(d.declarer);
    const int taken = d.tricksWon[d.declarer] + d.tricksWon[d.dummy];
    const int need = d.contractLevel + 6;
    const int diff = taken - need;
    const bool vul = d.vulnerable[side];
    const int strain = d.trumpSuit == -1 ? kNoTrump : strainOfSuit(d.trumpSuit);
    const int doubling = d.doubled == 2 ? 4 : d.doubled == 1 ? 2 : 1;

    out.ok = true;
    out.board = d.board;
    out.declarer = d.declarer;
    out.side = side;
    out.contract = contractText(d.contractLevel, strain, d.doubled);
    out.level = d.contractLevel;
    out.strain = strain;
    out.doubled = d.doubled;
    out.vulnerable = vul;
    out.tricksTaken = taken;
    out.tricksNeeded = need;
    out.made = diff >= 0;
    out.contractPoints = trickScore(d.contractLevel, strain) * doubling;
    if (out.made) {
        out.overtricks = diff;
        // Game is judged after doubling, so 2 spades doubled (60 * 2 = 120) earns the game bonus
        // instead of the part-score 50.
        if (out.contractPoints >= 100)
            out.gameBonus = vul ? 500 : 300;
        else
            out.partScoreBonus = 50;
        // Slam bonuses come on top of the game bonus, which a contract at level 6 or 7 also earns,
        // since its points exceed 100.
        if (d.contractLevel == 6) out.smallSlamBonus = vul ? 750 : 500;
        if (d.contractLevel == 7) out.grandSlamBonus = vul ? 1500 : 1000;
        if (d.doubled == 1) out.doubledBonus = 50;
        if (d.doubled == 2) out.redoubledBonus = 100;
        if (diff > 0)
            out.overtrickPoints = d.doubled > 0 ? diff * (vul ? 200 : 100) * (d.doubled == 2 ? 2 : 1)
                                                : diff * trickValue(strain);
        out.total = out.contractPoints + out.partScoreBonus + out.gameBonus + out.smallSlamBonus +
                    out.grandSlamBonus + out.doubledBonus + out.redoubledBonus + out.overtrickPoints;
    } else {
        const int down = -diff;
        out.undertricks = down;
        if (d.doubled > 0) {
            for (int i = 0; i < down; ++i) out.penalty += 300 - (vul ? 0 : 100) - (i == 0 ? 100 : 0);
            if (d.doubled == 2) out.penalty *= 2;
        } else {
            out.penalty = down * (vul ? 100 : 50);
        }
        out.total = -out.penalty;
    }
    out.scores = {};
    out.scores[static_cast<std::size_t>(side)] = out.total;
}

}  // namespace

// When it returns false, out and the match are untouched. For a passed-out board the declarer in a
// fresh out stays -1, which is how callers recognise that case.
bool scoreDeal(Deal& d, MatchScore* match, DealResult& out) {
    // A board is added to the match once; a second call would count it again.
    if (d.scored) return false;
    if (d.phase == kPassedOut) {
        out.ok = true;
        out.board = d.board;
        out.scores = {};
    } else if (d.phase == kPlayed && d.declarer >= 0) {
        fillPlayed(d, out);
    } else {
        return false;
    }
    d.result = out;
    d.scored = true;
    // The match may be null; the deal is then still marked as scored.
    if (match) {
        match->totals[0] += out.scores[0];
        match->totals[1] += out.scores[1];
        // newDeal numbers the next board from this count, so raising it is what moves the match
        // on.
        match->boardsPlayed += 1;
        match->last = out;
        match->hasLast = true;
    }
    return true;
}

std::string contractText(int level, int strain, int doubled) {
    static const char* const kLetters[] = {"C", "D", "H", "S", "NT"};
    std::string text = std::to_string(level);
    if (strain >= 0 && strain <= kNoTrump) text += kLetters[strain];
    if (doubled == 1) text += "x";
    if (doubled == 2) text += "xx";
    return text;
}

int highCardPoints(const std::vector<int>& cards) {
    int points = 0;
    // The ten has rank key 8 and gives 0; the clamp stops lower cards from counting negative. A
    // full deck adds up to 40.
    for (int c : cards) points += std::max(0, rankKey(c) - 8);  // J 9 -> 1 .. A 12 -> 4
    return points;
}

bool isBalanced(const std::vector<int>& cards) {
    std::array<int, 4> lengths{};
    for (int c : cards)
        if (c >= 0 && c < 52) ++lengths[static_cast<std::size_t>(c / 13)];
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    // In a 13-card hand, 4-3-3-3, 4-4-3-2, 5-3-3-2 and 5-4-2-2 pass, while a singleton or a
    // six-card suit fails. An empty hand is not balanced, as its shortest suit is 0.
    return *longest <= 5 && *shortest >= 2;
}

int lowestCard(const std::vector<int>& cards) {
    int best = -1;
    for (int c : cards)
        if (best < 0 || rankKey(c) < rankKey(best)) best = c;
    return best;
}

}  // namespace bridge

#pragma once
// QiWang523 combinations: what a set of one to five cards is, how strong it
// is, and whether it may be played on the combination on the table. Every
// number about a card (rank power, suit power, points) comes from the card
// table, so the ladder 7 > jokers > 5 > 2 > 3 > A ... 4 lives in
// poker_cards.json; the straight order is the game's own.
#include <vector>

#include "games/cards/card_table.h"

namespace qiwang523 {

using cards::CardId;

// Combination type numbers; the screen relies on them.
enum ComboType : int {
    None = 0,
    Single = 1,
    Pair = 2,
    Triple = 3,         // a bomb
    Four = 4,           // a bomb
    Straight = 5,       // 3..5 distinct ranks forming a run of the "523" list
    FullHouse = 6,
    FourWithOne = 7,
    SevenJoker523 = 8,  // 7, one joker, 5, 2, 3: the highest bomb
    JokerPair = 9,      // a bomb
};

struct ComboInfo {
    int type = None;
    int count = 0;
    int power = 0;
    bool flush = false;           // straights only: one suit power throughout
    std::vector<int> key;         // tie-break key
    std::vector<CardId> cards;    // as given
};

bool isBomb(const ComboInfo& c);
bool isBombType(int type);

// Higher rank power wins, then higher suit power (jokers count -1); the
// difference of the deciding values.
int compareCards(CardId a, CardId b);

ComboInfo analyzeCombo(const std::vector<CardId>& ids);
// The ranks a straight runs through, in order: the ace low before the three
// (the two is never in a straight), then up to the king and the ace high.
const std::vector<int>& straightOrder();
// Offset of the first window of straightOrder holding exactly these ranks,
// or -1.
int straightIndex(const std::vector<int>& ranks, int n);
// Suit powers sorted from high to low.
std::vector<int> suitPowerKey(const std::vector<CardId>& ids);
// 1000 for 7-joker-5-2-3, 900 four 7s, 800 the joker pair, 700 four 5s,
// 600 four 2s, 500 four 3s, rank power + 100 for any other four; 0 otherwise.
int bombValue(const ComboInfo& c);
// Positive when a is higher. Does not check that the types match.
int compareCombos(const ComboInfo& a, const ComboInfo& b);
int compareKeys(const std::vector<int>& a, const std::vector<int>& b);
int comboPoints(const ComboInfo& c);
// The beating rule: a valid combination beats the current one when either is
// a bomb, or both have one type and one card count, and it compares higher.
bool beats(const ComboInfo& next, const ComboInfo& current);

}  // namespace qiwang523

/*
 * Translates card ids into ranks, suits, trump strength, points and text, and supplies the
 * orderings the computer seats and the hand display sort by. Ids are first reduced to one of 54
 * faces, so both decks' copies of a card read the same. What depends on the round, such as the
 * level rank and the trump suit, is read from the RoundState on each call; nothing is cached here.
 * Most comparators end on the ids, which makes the order total and the results repeatable.
 */
#include "games/cards/tractor/tractor_cards.h"

#include <algorithm>

namespace tractor {

// A rank that isn't a level gives 0, the same answer as the first level, so the result can't be
// used to test membership.
int levelIndexOf(int rank) {
    for (std::size_t i = 0; i < levelRanks.size(); ++i)
        if (levelRanks[i] == rank) return static_cast<int>(i);
    return 0;
}

int faceOf(CardId id) {
    // Ids 6 and 60 both give face 6. In C++ the remainder of a negative id is negative, so 54 is
    // added to stay inside 0..53: id -1 gives 53.
    const int f = id % 54;
    return f < 0 ? f + 54 : f;
}

// The jokers are 16 and 17, above every suit card. The two has class 15, not 2; plainRank turns it
// back where it counts low.
int rankClass(CardId id) {
    const cards::CardTable& t = cards::cardTable();
    const int f = faceOf(id);
    if (f == t.jokerSmallId) return 16;
    if (f == t.jokerBigId) return 17;
    return f % t.ranksPerSuit + t.rankMin;
}

// Gives -1 for both jokers, so callers must not use the result as an index unchecked.
int suitOf(CardId id) {
    const cards::CardTable& t = cards::cardTable();
    const int f = faceOf(id);
    return f < t.jokerSmallId ? f / t.ranksPerSuit : -1;
}

bool isJoker(CardId id) { return faceOf(id) >= cards::cardTable().jokerSmallId; }

// True for the two copies of one card, such as ids 5 and 59. The jokers share suit -1 but differ
// in rank class, so a small and a big one don't match.
bool sameFace(CardId a, CardId b) { return suitOf(a) == suitOf(b) && rankClass(a) == rankClass(b); }

int cardPoints(CardId id) { return cards::rankPoints(rankClass(id)); }

int sumPoints(const Cards& ids) {
    int sum = 0;
    for (CardId id : ids) sum += cardPoints(id);
    return sum;
}

// The two counts as 2 in its suit, except when it is the level rank; then it keeps 15, which lies
// outside the 2..14 that isConsecutivePairs accepts.
int plainRank(const RoundState& st, CardId id) {
    const int rc = rankClass(id);
    return (rc == 15 && st.levelRank != 15) ? 2 : rc;
}

// The order matters: jokers, level cards and, under twosTrump, the twos are trumps even in a
// no-trump round, so they are settled before noTrump is looked at.
bool isTrump(const RoundState& st, CardId id) {
    if (isJoker(id)) return true;
    const int rc = rankClass(id);
    if (rc == st.levelRank) return true;
    if (st.twosTrump && rc == 15) return true;
    if (st.noTrump) return false;
    return st.trumpSuit >= 0 && suitOf(id) == st.trumpSuit;
}

// Leaves the trump suit's ordinary cards, without its level cards and promoted twos.
bool isTrumpSuitPlain(const RoundState& st, CardId id) {
    if (st.noTrump || st.trumpSuit < 0 || isJoker(id)) return false;
    const int rc = rankClass(id);
    return suitOf(id) == st.trumpSuit && rc != st.levelRank && !(st.twosTrump && rc == 15);
}

// Ranks trumps in wide steps: big joker 1000, small joker 900, level card 800 in the trump suit
// and 700 outside it, promoted two 650 or 640, and the rest rank + 100, so a trump ace is 114. It
// doesn't test for trump itself; unitPower does that.
int powerScore(const RoundState& st, CardId id) {
    const int rc = rankClass(id);
    if (rc == 17) return 1000;
    if (rc == 16) return 900;
    // In a no-trump round no suit matches -1, so all level cards score 700. The jokers, whose suit
    // is -1 too, have already returned.
    const int trumpSuit = st.noTrump ? -1 : st.trumpSuit;
    if (rc == st.levelRank) return suitOf(id) == trumpSuit ? 800 : 700;
    if (st.twosTrump && rc == 15) return suitOf(id) == trumpSuit ? 650 : 640;
    return (rc == 15 ? 2 : rc) + 100;
}

// Plain cards give 2..14 and trumps at least 102, so any trump sorts above any plain card.
int unitPower(const RoundState& st, CardId id) {
    return isTrump(st, id) ? powerScore(st, id) : plainRank(st, id);
}

// Trumps form one class of their own: with hearts not trump, a heart of the level rank follows a
// trump lead and not a heart lead.
int suitClass(const RoundState& st, CardId id) { return isTrump(st, id) ? kTrumpClass : suitOf(id); }

int maxUnitPower(const RoundState& st, const Cards& ids) {
    int best = 0;
    for (CardId id : ids) best = std::max(best, unitPower(st, id));
    return best;
}

// Compares by face rank and ignores trump strength; an empty group gives 0.
int maxPlainRank(const RoundState& st, const Cards& ids) {
    int best = 0;
    for (CardId id : ids) best = std::max(best, plainRank(st, id));
    return best;
}

// counts maps a rank to its number of cards, and the map's ascending order lets neighbours be
// compared in one pass. Two 5s and two 6s with cardCount 4 pass; 5s and 7s don't, even when 6 is
// the excluded rank, as the gap isn't bridged.
bool isConsecutivePairs(const std::map<int, int>& counts, int cardCount, int excludedRank) {
    if (static_cast<std::size_t>(cardCount / 2) != counts.size()) return false;
    int previous = 0;
    bool first = true;
    for (const auto& [rank, n] : counts) {
        if (n != 2 || rank < 2 || rank > 14 || rank == excludedRank) return false;
        if (!first && rank != previous + 1) return false;
        previous = rank;
        first = false;
    }
    return true;
}

// Both copies of a card add to the same slot, so a count of 2 means the pair is held.
FaceCounts faceCounts(const Cards& hand) {
    FaceCounts counts{};
    for (CardId id : hand) ++counts[static_cast<std::size_t>(faceOf(id))];
    return counts;
}

// counts must come from the hand that holds id; otherwise heldTwice describes some other hand.
BuryingKey buryingKey(const RoundState& st, const FaceCounts& counts, CardId id) {
    BuryingKey k;
    k.trump = isTrump(st, id) ? 1 : 0;
    k.hasPoints = cardPoints(id) > 0 ? 1 : 0;
    k.heldTwice = counts[static_cast<std::size_t>(faceOf(id))] > 1 ? 1 : 0;
    k.plainRank = plainRank(st, id);
    return k;
}

Cards sortedHand(const RoundState& st, const Cards& hand) {
    Cards out = hand;
    std::stable_sort(out.begin(), out.end(), [&](CardId a, CardId b) { return displayLess(st, a, b); });
    return out;
}

std::string rankName(int rank) {
    if (rank == 16) return "小王";
    if (rank == 17) return "大王";
    // A rank missing from the table falls back to its number as text.
    if (const cards::RankInfo* r = cards::rankInfo(rank)) return r->text;
    return std::to_string(rank);
}

std::string cardGlyph(CardId id) {
    const int f = faceOf(id);
    // f is already a face in 0..53, and faceOf leaves such a value unchanged, so it can be passed
    // on as a card id.
    if (isJoker(f)) return cards::codePointToUtf8(static_cast<std::uint32_t>(cards::jokerGlyph(f)));
    return cards::codePointToUtf8(cards::suitGlyphBase(suitOf(f)) +
                                  static_cast<std::uint32_t>(cards::rankGlyphOffset(rankClass(f))));
}

int firstLevelIndex(bool twosTrump) { return twosTrump ? 1 : 0; }

namespace {

// Display order of the plain suits: spades, hearts, clubs, diamonds.
int displaySuitSlot(int suit) {
    // The default covers the remaining suit. displayLess calls this for plain cards only, so a
    // joker's -1 doesn't get here.
    switch (suit) {
        case 2: return 0;
        case 1: return 1;
        case 3: return 2;
        default: return 3;
    }
}

}  // namespace

// Trumps come first, strongest to weakest, as one block whatever their suits. Plain cards follow
// by suit and then from high to low.
bool displayLess(const RoundState& st, CardId a, CardId b) {
    const bool ta = isTrump(st, a);
    const bool tb = isTrump(st, b);
    if (ta != tb) return ta;
    if (ta) {
        const int pa = unitPower(st, a);
        const int pb = unitPower(st, b);
        if (pa != pb) return pa > pb;
    } else {
        const int sa = displaySuitSlot(suitOf(a));
        const int sb = displaySuitSlot(suitOf(b));
        if (sa != sb) return sa < sb;
        const int ra = plainRank(st, a);
        const int rb = plainRank(st, b);
        if (ra != rb) return ra > rb;
    }
    return a < b;
}

// Puts the cards that cost least to bury first. The keys count in this order, so of two plain
// cards without points a lone queen comes before a paired 4: keeping the pair outweighs the rank.
bool buryingLess(const RoundState& st, const FaceCounts& counts, CardId a, CardId b) {
    const BuryingKey ka = buryingKey(st, counts, a);
    const BuryingKey kb = buryingKey(st, counts, b);
    if (ka.trump != kb.trump) return ka.trump < kb.trump;
    if (ka.hasPoints != kb.hasPoints) return ka.hasPoints < kb.hasPoints;
    if (ka.heldTwice != kb.heldTwice) return ka.heldTwice < kb.heldTwice;
    if (ka.plainRank != kb.plainRank) return ka.plainRank < kb.plainRank;
    return a < b;
}

bool weakestFirstLess(const RoundState& st, CardId a, CardId b) {
    const int pa = unitPower(st, a);
    const int pb = unitPower(st, b);
    if (pa != pb) return pa < pb;
    const int qa = cardPoints(a);
    const int qb = cardPoints(b);
    if (qa != qb) return qa < qb;
    return a < b;
}

// Among cards with equal points the stronger comes first, the opposite of weakestFirstLess.
bool pointsFirstLess(const RoundState& st, CardId a, CardId b) {
    const int qa = cardPoints(a);
    const int qb = cardPoints(b);
    if (qa != qb) return qa > qb;
    const int pa = unitPower(st, a);
    const int pb = unitPower(st, b);
    if (pa != pb) return pa > pb;
    return a < b;
}

// Looks at the first card alone, which is enough for pairs, where both cards share a face. The
// groups must not be empty.
bool leadCardLess(const RoundState& st, const Cards& a, const Cards& b) {
    const int pa = unitPower(st, a.front());
    const int pb = unitPower(st, b.front());
    if (pa != pb) return pa < pb;
    return a < b;
}

bool topRankLess(const RoundState& st, const Cards& a, const Cards& b) {
    const int ra = maxPlainRank(st, a);
    const int rb = maxPlainRank(st, b);
    if (ra != rb) return ra < rb;
    return a < b;
}

// Uses trump strength where topRankLess uses face rank. At level rank 5 the trump suit's 5 counts
// 800 here but just 5 there, so trump groups need this order.
bool topPowerLess(const RoundState& st, const Cards& a, const Cards& b) {
    const int pa = maxUnitPower(st, a);
    const int pb = maxUnitPower(st, b);
    if (pa != pb) return pa < pb;
    return a < b;
}

// With points set the pair worth most comes first; after that, or without it, the weaker pair
// does.
bool pairCandidateLess(const RoundState& st, bool points, const Cards& a, const Cards& b) {
    if (points) {
        const int qa = cardPoints(a.front());
        const int qb = cardPoints(b.front());
        if (qa != qb) return qa > qb;
    }
    const int pa = unitPower(st, a.front());
    const int pb = unitPower(st, b.front());
    if (pa != pb) return pa < pb;
    return a < b;
}

bool tractorCandidateLess(const RoundState& st, bool points, const Cards& a, const Cards& b) {
    if (points) {
        const int qa = sumPoints(a);
        const int qb = sumPoints(b);
        if (qa != qb) return qa < qb;
    }
    const int ra = maxPlainRank(st, a);
    const int rb = maxPlainRank(st, b);
    if (ra != rb) return ra < rb;
    return a < b;
}

// Larger units first, and a tractor before another unit of the same size. Other ties are equal, so
// a stable sort keeps their order.
bool leadUnitLess(const PlayUnit& a, const PlayUnit& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.kind == Tractor && b.kind != Tractor;
}

// Strength alone decides in both orders, so options of equal strength keep their listed order only
// under a stable sort.
bool declarationStrongerFirst(const Declaration& a, const Declaration& b) { return a.strength > b.strength; }
bool declarationWeakerFirst(const Declaration& a, const Declaration& b) { return a.strength < b.strength; }

}  // namespace tractor

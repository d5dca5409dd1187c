/*
 * Judges, compares and chooses BigTwo plays, leaving dealing, turn records and scoring to the
 * shared shedding helpers. classifyCombo reduces cards to a type, a count and a key, and
 * comboBeats needs only those three; canPlay and playCards hand both functions to the helpers. The
 * key is a card power for singles, pairs, triples and flushes but a plain rank for the other
 * shapes, so it ranks strength only within one type. For the computer, candidatePlays proposes
 * combinations and aiChoosePlay picks from them, through chooseLead when the table is free.
 */
#include "games/cards/shedding/bigtwo_game.h"

#include <algorithm>
#include <map>

#include "games/cards/card_utils.h"
#include "games/cards/shedding/shedding_rules.h"

namespace bigtwo {
namespace {

using cards::CardId;

bool validCard(CardId id) { return id >= 0 && id <= 51; }

// Diamonds 0, clubs 1, hearts 2, spades 3, by suit index.
constexpr int kSuitOrder[4] = {0, 2, 3, 1};

std::vector<int> ranksOf(const std::vector<CardId>& ids) {
    std::vector<int> ranks;
    for (CardId id : ids) ranks.push_back(cards::rankOf(id));
    return ranks;
}

bool sameSuit(const std::vector<CardId>& ids) {
    return std::all_of(ids.begin(), ids.end(), [&](CardId id) { return cards::suitOf(id) == cards::suitOf(ids[0]); });
}

// Swapping the arguments turns the order round: hands are kept highest first, while a Combo's
// cards are lowest first.
void sortHighFirst(std::vector<CardId>& hand) {
    std::sort(hand.begin(), hand.end(), [](CardId a, CardId b) { return powerLess(b, a); });
}

}  // namespace

MatchScore newMatch() { return MatchScore{}; }

GameState newGame(const MatchScore& match, std::uint32_t seed, int lastWinner) {
    return shedding::dealHand<GameState, kSeats>(cards::orderedDeck52(), seed, match.handsPlayed, lastWinner,
                                                 sortHighFirst);
}

// Rank outweighs suit because suits add at most 3 and a rank step adds 4: the three of spades is 3
// x 4 + 3 = 15, the four of diamonds 16. An id outside the deck gives 0, below every real card.
int cardPower(CardId id) {
    if (!validCard(id)) return 0;
    return cards::rankOf(id) * 4 + kSuitOrder[cards::suitOf(id)];
}

bool powerLess(CardId a, CardId b) { return cardPower(a) < cardPower(b); }

void sortByPower(std::vector<CardId>& ids) { std::sort(ids.begin(), ids.end(), powerLess); }

int fiveCardCategory(int type) {
    switch (type) {
        case kStraight: return 1;
        case kFlush: return 2;
        case kFullHouse: return 3;
        case kFourWithOne: return 4;
        case kStraightFlush: return 5;
        default: return 0;
    }
}

bool isStraight(const std::vector<int>& ranks) {
    if (ranks.size() != 5) return false;
    std::vector<int> r = ranks;
    std::sort(r.begin(), r.end());
    // Repeats must go first, because the span test below would accept 3, 3, 5, 6, 7 (7 - 3 = 4).
    if (std::adjacent_find(r.begin(), r.end()) != r.end()) return false;
    // A two has rank 15, so J-Q-K-A-2 (11 to 15) also spans 4 and has to be turned away here.
    if (r.back() == 15 || r.back() > 14) return false;
    return r.back() - r.front() == 4;
}

Combo makeCombo(int type, int key, std::vector<CardId> ids) {
    sortByPower(ids);
    return shedding::comboOf<Combo>(type, key, std::move(ids));
}

Combo classifyCombo(const std::vector<CardId>& given) {
    if (given.empty() || !std::all_of(given.begin(), given.end(), validCard)) return Combo{};
    std::vector<CardId> ids = given;
    // The order matters below: the last card is the highest, so it supplies the key of a pair,
    // triple or flush.
    sortByPower(ids);
    const std::vector<int> ranks = ranksOf(ids);
    const auto allOneRank = [&] { return std::all_of(ranks.begin(), ranks.end(), [&](int r) { return r == ranks[0]; }); };
    switch (ids.size()) {
        case 1: return makeCombo(kSingle, cardPower(ids[0]), ids);
        case 2: return allOneRank() ? makeCombo(kPair, cardPower(ids[1]), ids) : Combo{};
        case 3: return allOneRank() ? makeCombo(kTriple, cardPower(ids[2]), ids) : Combo{};
        case 5: break;
        default: return Combo{};
    }
    const bool flush = sameSuit(ids);
    const bool straight = isStraight(ranks);
    const int top = *std::max_element(ranks.begin(), ranks.end());
    if (flush && straight) return makeCombo(kStraightFlush, top, ids);
    std::map<int, int> counts;
    for (int r : ranks) ++counts[r];
    // Five cards of two ranks split 4 + 1 or 3 + 2. The key is the rank of the larger group, so
    // the odd card or the pair adds no strength.
    if (counts.size() == 2) {
        for (const auto& [rank, n] : counts)
            if (n == 4) return makeCombo(kFourWithOne, rank, ids);
        for (const auto& [rank, n] : counts)
            if (n == 3) return makeCombo(kFullHouse, rank, ids);
    }
    if (flush) return makeCombo(kFlush, cardPower(ids.back()), ids);
    // Only the top rank counts, so two straights up to the same rank do not beat each other,
    // whatever their suits.
    if (straight) return makeCombo(kStraight, top, ids);
    return Combo{};
}

const Combo* currentCombo(const GameState& state) { return shedding::tableCombo(state); }

bool comboBeats(const Combo& combo, const Combo* current) {
    if (combo.type == kNone) return false;
    if (!current || current->type == kNone) return true;
    if (combo.count != current->count) return false;
    // The shape decides before the key: a flush beats any straight, and keys are compared only
    // when both shapes are the same, which keeps powers and ranks apart.
    if (combo.count == 5) {
        const int mine = fiveCardCategory(combo.type), theirs = fiveCardCategory(current->type);
        if (mine != theirs) return mine > theirs;
        return combo.key > current->key;
    }
    return combo.type == current->type && combo.key > current->key;
}

bool canPlay(const GameState& state, int seat, const std::vector<CardId>& ids) {
    return shedding::seatCanPlay(state, seat, kSeats, ids, classifyCombo, comboBeats);
}

bool playCards(GameState& state, int seat, const std::vector<CardId>& ids, Combo* out) {
    return shedding::playIfAllowed(state, seat, kSeats, ids, classifyCombo, comboBeats, out);
}

// Three passes are one from every seat but the last player's.
bool pass(GameState& state, int seat, int* next) { return shedding::recordPass(state, seat, kSeats, 3, next); }

// Losers left with 4, 8 and 11 cards pay 4, 16 and 33, and the winner collects 53.
std::array<int, kSeats> handValues(const GameState& state) {
    return shedding::handPayments<GameState, kSeats>(state, [](int n) { return n >= 11 ? 3 : n >= 8 ? 2 : 1; });
}

void settleHand(MatchScore& match, const GameState& state) { shedding::addHand(match, handValues(state), kHandsPerMatch); }

std::vector<Combo> candidatePlays(const std::vector<CardId>& given) {
    // Lowest power first; the rank and suit groups filled from this list inherit the order, so the
    // front of a group is its cheapest card.
    const std::vector<CardId> hand = shedding::deckCards(given, validCard, sortByPower);
    std::map<int, std::vector<CardId>> byRank;
    std::array<std::vector<CardId>, 4> bySuit;
    for (CardId id : hand) {
        byRank[cards::rankOf(id)].push_back(id);
        bySuit[static_cast<std::size_t>(cards::suitOf(id))].push_back(id);
    }
    std::vector<Combo> out;
    for (CardId id : hand) out.push_back(makeCombo(kSingle, cardPower(id), {id}));
    // Taking the lowest cards of a rank costs no winning chance: whoever holds three of a rank
    // leaves only one outside, too few for a rival pair of it.
    for (const auto& [rank, ids] : byRank) {
        if (ids.size() >= 2) out.push_back(makeCombo(kPair, cardPower(ids[1]), {ids[0], ids[1]}));
        if (ids.size() >= 3) out.push_back(makeCombo(kTriple, cardPower(ids[2]), {ids[0], ids[1], ids[2]}));
    }
    for (int top = 7; top <= 14; ++top) {
        std::vector<CardId> run;
        // The count check keeps operator[] from adding an empty rank, which a later run would
        // count as present and call front() on.
        for (int r = top - 4; r <= top; ++r)
            if (byRank.count(r)) run.push_back(byRank[r].front());
        if (run.size() == 5) out.push_back(makeCombo(kStraight, top, run));
    }
    // One flush per suit, from its five lowest cards: with 3, 5, 7, 9, J and K of diamonds the
    // king stays out and the key is 11 x 4 = 44.
    for (const auto& suit : bySuit) {
        if (suit.size() < 5) continue;
        const std::vector<CardId> five(suit.begin(), suit.begin() + 5);
        out.push_back(makeCombo(kFlush, cardPower(five.back()), five));
    }
    // Each triple is paired with every other rank held at least twice, lowest first. These share
    // one key, so the choosers, which keep the earlier of equals, spend the cheapest pair.
    for (const auto& [three, threes] : byRank) {
        if (threes.size() < 3) continue;
        for (const auto& [two, twos] : byRank) {
            if (two == three || twos.size() < 2) continue;
            out.push_back(makeCombo(kFullHouse, three, {threes[0], threes[1], threes[2], twos[0], twos[1]}));
        }
    }
    for (const auto& [rank, ids] : byRank) {
        if (ids.size() != 4) continue;
        // Finds the lowest card of another rank, even if that breaks up a pair; a hand of just the
        // four has none.
        const auto other = std::find_if(hand.begin(), hand.end(), [&](CardId id) { return cards::rankOf(id) != rank; });
        if (other == hand.end()) continue;
        out.push_back(makeCombo(kFourWithOne, rank, {ids[0], ids[1], ids[2], ids[3], *other}));
    }
    for (const auto& suit : bySuit) {
        for (int top = 7; top <= 14; ++top) {
            std::vector<CardId> run;
            for (int r = top - 4; r <= top; ++r) {
                const auto at = std::find_if(suit.begin(), suit.end(), [&](CardId id) { return cards::rankOf(id) == r; });
                if (at != suit.end()) run.push_back(*at);
            }
            if (run.size() == 5) out.push_back(makeCombo(kStraightFlush, top, run));
        }
    }
    return out;
}

// Looks at every card, unlike the key: threes full of twos have key 3 but a highest rank of 15.
int maxRank(const Combo& combo) {
    int best = 0;
    for (CardId id : combo.cards)
        if (validCard(id)) best = std::max(best, cards::rankOf(id));
    return best;
}

Combo chooseLead(const std::vector<Combo>& candidates, const std::vector<CardId>& hand, int level) {
    if (candidates.empty()) return Combo{};
    const Combo* best = nullptr;
    // Near the end the lowest key wins across all shapes. Rank keys are small, so a straight up to
    // seven (key 7) goes before a single three of diamonds (power 12).
    if (hand.size() <= 5) {
        for (const Combo& c : candidates)
            if (!best || c.key < best->key) best = &c;
        return *best;
    }
    if (level <= 0) {
        for (const Combo& c : candidates)
            if (c.type == kSingle && (!best || c.key < best->key)) best = &c;
        if (best) return *best;
    }
    // Longest first, then lowest key. Among five-card plays a flush comes last: its top card is at
    // least a seven, a power of 28 or more, while rank keys stop at 15.
    for (const Combo& c : candidates)
        if (!best || c.count > best->count || (c.count == best->count && c.key < best->key)) best = &c;
    return *best;
}

// A false result means pass and leaves `out` untouched; `out` may be null. The turn is not
// checked.
bool aiChoosePlay(const GameState& state, int seat, int level, std::vector<CardId>* out) {
    if (seat < 0 || seat >= kSeats) return false;
    const std::vector<CardId>& hand = state.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return false;
    std::vector<Combo> candidates = candidatePlays(hand);
    if (candidates.empty()) return false;
    const Combo* table = currentCombo(state);
    const Combo* chosen = nullptr;
    // Declared out here because `chosen` points into `lead` or `beating` until the cards are
    // copied at the end.
    Combo lead;
    std::vector<Combo> beating;
    if (!table) {
        lead = chooseLead(candidates, hand, level);
        if (lead.type == kNone) return false;
        chosen = &lead;
    } else {
        for (Combo& c : candidates)
            if (comboBeats(c, table)) beating.push_back(std::move(c));
        if (beating.empty()) return false;
        // Weakest sufficient play first: five-card plays go by shape and then key, smaller ones by
        // key alone.
        const auto order = [](const Combo& c) { return std::make_pair(c.count == 5 ? fiveCardCategory(c.type) : 0, c.key); };
        std::stable_sort(beating.begin(), beating.end(),
                         [&](const Combo& a, const Combo& b) { return order(a) < order(b); });
        chosen = &beating.front();
        // With seven or more cards, level 0 plays nothing above rank 11 and level 1 nothing above
        // 13, so level 1 holds back aces and twos. From six cards down any beating play will do.
        if (hand.size() > 6 && level < 2) {
            // Lower levels keep their high cards while the hand is long.
            const int limit = level <= 0 ? 11 : 13;
            if (maxRank(beating.front()) > limit) {
                // A later entry can still fit: at level 0 a straight up to rank 12 is over the
                // limit, but fours full of sixes, a stronger shape, reaches only 6.
                const auto within =
                    std::find_if(beating.begin(), beating.end(), [&](const Combo& c) { return maxRank(c) <= limit; });
                if (within == beating.end()) return false;
                chosen = &*within;
            }
        }
    }
    if (out) *out = chosen->cards;
    return true;
}

}  // namespace bigtwo

/*
 * Holds the rules of the three-seat game and the computer's choice of play. Cards become a Combo
 * of type, count and key through classifyCombo, and comboBeats compares two of them by these
 * fields alone, so suits and kickers never decide. canPlay and playCards pass both functions to
 * the shared shedding code, which works on the caller's GameState. On the choosing side
 * candidatePlays lists what a hand can form, and canBeat, chooseLead and aiChoosePlay pick from
 * that list.
 */
#include "games/cards/shedding/paodekuai_game.h"

#include <algorithm>
#include <map>

#include "games/cards/card_utils.h"
#include "games/cards/shedding/shedding_rules.h"

namespace paodekuai {
namespace {

using cards::CardId;

// The 52 ids less these four leave 48, which is 16 for each of three seats.
bool inDeck(CardId id) { return id >= 0 && id <= 51 && id != 11 && id != 12 && id != 25 && id != 51; }

// Ranks ascending, each with its cards in rank-suit order.
std::map<int, std::vector<CardId>> byRank(const std::vector<CardId>& sorted) {
    // Cards keep the order they arrive in, so the input must already be sorted for front() to be
    // the lowest suit of its rank.
    std::map<int, std::vector<CardId>> groups;
    for (CardId id : sorted) groups[cards::rankOf(id)].push_back(id);
    return groups;
}

bool consecutive(const std::vector<int>& ranks, std::size_t from, std::size_t length) {
    // The caller keeps from + length within the list, whose ranks are distinct and ascending. A
    // two ranks above 14 and breaks any run: 13, 14, 15 fails at its last rank.
    for (std::size_t i = from; i < from + length; ++i) {
        if (ranks[i] > 14) return false;
        if (i > from && ranks[i] != ranks[i - 1] + 1) return false;
    }
    return true;
}

}  // namespace

std::vector<CardId> deck48() {
    std::vector<CardId> deck;
    for (CardId id = 0; id < 52; ++id)
        if (inDeck(id)) deck.push_back(id);
    return deck;
}

MatchScore newMatch() { return MatchScore{}; }

GameState newGame(const MatchScore& match, std::uint32_t seed, int lastWinner) {
    // The engine passes the same seed for every hand of a match, so handsPlayed and lastWinner are
    // what differ from deal to deal.
    return shedding::dealHand<GameState, kSeats>(deck48(), seed, match.handsPlayed, lastWinner, sortHand);
}

void sortHand(std::vector<CardId>& hand) {
    std::stable_sort(hand.begin(), hand.end(), [](CardId a, CardId b) { return cards::rankOf(a) > cards::rankOf(b); });
}

bool rankSuitLess(CardId a, CardId b) {
    const int ra = cards::rankOf(a), rb = cards::rankOf(b);
    // The suit only makes the order definite. It gives no card an advantage in play.
    return ra != rb ? ra < rb : cards::suitOf(a) < cards::suitOf(b);
}

void sortByRankSuit(std::vector<CardId>& ids) { std::sort(ids.begin(), ids.end(), rankSuitLess); }

Combo makeCombo(int type, int key, std::vector<CardId> ids) {
    sortByRankSuit(ids);
    return shedding::comboOf<Combo>(type, key, std::move(ids));
}

bool isStraight(const std::vector<int>& ranks) {
    if (ranks.size() < 5) return false;
    std::vector<int> r = ranks;
    std::sort(r.begin(), r.end());
    // Duplicates must go before the span test, which they could fool: 3, 4, 5, 5, 7 spans 7 - 3 +
    // 1 = 5 and has five entries. With distinct ranks an equal span and size prove there is no
    // gap.
    if (std::adjacent_find(r.begin(), r.end()) != r.end()) return false;
    return r.back() <= 14 && r.back() - r.front() + 1 == static_cast<int>(r.size());
}

Combo classifyCombo(const std::vector<CardId>& given) {
    // One card from outside the deck spoils the whole set. Leaving on an empty set also keeps
    // groups.begin() below valid.
    if (given.empty() || !std::all_of(given.begin(), given.end(), inDeck)) return Combo{};
    std::vector<CardId> ids = given;
    sortByRankSuit(ids);
    const auto groups = byRank(ids);
    const int n = static_cast<int>(ids.size());
    const int low = groups.begin()->first, high = groups.rbegin()->first;
    if (n == 1) return makeCombo(kSingle, low, ids);
    if (n == 2) return groups.size() == 1 ? makeCombo(kPair, low, ids) : Combo{};
    if (n == 3) return groups.size() == 1 ? makeCombo(kTriple, low, ids) : Combo{};
    if (n == 4) {
        if (groups.size() == 1) return makeCombo(kBomb, low, ids);
        // The key is the rank of the triple, so 7 7 7 3 and 7 7 7 K are equal in strength. Four
        // cards such as 5 5 6 6 match neither case and go on to the consecutive pairs below.
        for (const auto& [rank, cardsOfRank] : groups)
            if (cardsOfRank.size() == 3) return makeCombo(kThreeWithOne, rank, ids);
    }
    std::vector<int> ranks;
    for (CardId id : ids) ranks.push_back(cards::rankOf(id));
    if (isStraight(ranks)) return makeCombo(kStraight, high, ids);
    const bool allPairs = std::all_of(groups.begin(), groups.end(), [](const auto& g) { return g.second.size() == 2; });
    // With two cards in each rank, the span has to equal the number of ranks: 5 5 6 6 gives 6 - 5
    // + 1 = 2. The highest rank becomes the key.
    if (n % 2 == 0 && n >= 4 && allPairs && high <= 14 && high - low + 1 == static_cast<int>(groups.size()))
        return makeCombo(kConsecutivePairs, high, ids);
    return Combo{};
}

const Combo* currentCombo(const GameState& state) { return shedding::tableCombo(state); }

bool comboBeats(const Combo& combo, const Combo* current) {
    // No combination never wins, not even on a free table, so this test comes before the one for a
    // free table.
    if (combo.type == kNone) return false;
    if (!current || current->type == kNone) return true;
    if (combo.type == kBomb && current->type != kBomb) return true;
    // Runs compare only at equal length: a straight of six does not beat one of five. The key must
    // be strictly higher, and two bombs are also settled here.
    return combo.type == current->type && combo.count == current->count && combo.key > current->key;
}

bool canPlay(const GameState& state, int seat, const std::vector<CardId>& ids) {
    return shedding::seatCanPlay(state, seat, kSeats, ids, classifyCombo, comboBeats);
}

bool playCards(GameState& state, int seat, const std::vector<CardId>& ids, Combo* out) {
    // A refused play returns before the play counter and the one-card warning are touched.
    if (!shedding::playIfAllowed(state, seat, kSeats, ids, classifyCombo, comboBeats, out)) return false;
    ++state.playCount;
    // The seat that goes out keeps the warning as it was.
    const std::size_t left = state.hands[static_cast<std::size_t>(seat)].size();
    // A play that leaves two or more cards clears the warning, even if it named another seat.
    if (left > 0) state.lastSingleSeat = left == 1 ? seat : -1;
    return true;
}

// The 2 is the number of other seats: once both have passed, the table is free again.
bool pass(GameState& state, int seat, int* next) { return shedding::recordPass(state, seat, kSeats, 2, next); }

std::array<int, kSeats> handValues(const GameState& state) {
    // The factor covers all the cards left, so 5 cards cost 5, 6 cost 12, 10 cost 20 and 11 cost
    // 33.
    return shedding::handPayments<GameState, kSeats>(state, [](int n) { return n >= 11 ? 3 : n >= 6 ? 2 : 1; });
}

void settleHand(MatchScore& match, const GameState& state) { shedding::addHand(match, handValues(state), kHandsPerMatch); }

std::vector<Combo> candidatePlays(const std::vector<CardId>& given) {
    const std::vector<CardId> hand = shedding::deckCards(given, inDeck, sortByRankSuit);
    const auto groups = byRank(hand);
    std::vector<Combo> out;
    // Every card gets its own single, so a pair of sevens gives two with key 7. The choosers
    // replace only on a strict improvement and so keep the first, which has the lower suit.
    for (CardId id : hand) out.push_back(makeCombo(kSingle, cards::rankOf(id), {id}));
    for (const auto& [rank, ids] : groups) {
        if (ids.size() >= 2) out.push_back(makeCombo(kPair, rank, {ids[0], ids[1]}));
        if (ids.size() >= 3) {
            out.push_back(makeCombo(kTriple, rank, {ids[0], ids[1], ids[2]}));
            const int r = rank;
            // The hand is sorted, so this finds the lowest card of another rank: 3 5 5 5 K gives 5
            // 5 5 with the 3. A hand of one rank has no kicker and gets no such play.
            const auto kicker = std::find_if(hand.begin(), hand.end(), [r](CardId id) { return cards::rankOf(id) != r; });
            if (kicker != hand.end()) out.push_back(makeCombo(kThreeWithOne, rank, {ids[0], ids[1], ids[2], *kicker}));
        }
        if (ids.size() == 4) out.push_back(makeCombo(kBomb, rank, ids));
    }
    std::vector<int> ranks;
    for (const auto& g : groups) ranks.push_back(g.first);
    const std::size_t d = ranks.size();
    // Every length is listed because a straight can only answer one of its own length. Ranks 3 to
    // 8 give two straights of five, with keys 7 and 8, and one of six with key 8.
    for (std::size_t m = 5; m <= d; ++m) {
        for (std::size_t from = 0; from + m <= d; ++from) {
            if (!consecutive(ranks, from, m)) continue;
            std::vector<CardId> run;
            for (std::size_t i = from; i < from + m; ++i) run.push_back(groups.at(ranks[i]).front());
            out.push_back(makeCombo(kStraight, ranks[from + m - 1], run));
        }
    }
    for (std::size_t p = 2; p <= d; ++p) {
        for (std::size_t from = 0; from + p <= d; ++from) {
            if (!consecutive(ranks, from, p)) continue;
            std::vector<CardId> run;
            bool paired = true;
            for (std::size_t i = from; i < from + p && paired; ++i) {
                const auto& ids = groups.at(ranks[i]);
                // A rank with a single card ends this window and drops it, even if its ranks are
                // consecutive.
                paired = ids.size() >= 2;
                if (paired) run.insert(run.end(), {ids[0], ids[1]});
            }
            if (paired) out.push_back(makeCombo(kConsecutivePairs, ranks[from + p - 1], run));
        }
    }
    return out;
}

bool canBeat(const std::vector<CardId>& hand, const Combo* current) {
    if (!current || current->type == kNone) return true;
    const std::vector<Combo> candidates = candidatePlays(hand);
    // The list leaves out other suits and kickers, yet it is enough here, because comboBeats looks
    // only at type, count and key.
    return std::any_of(candidates.begin(), candidates.end(), [&](const Combo& c) { return comboBeats(c, current); });
}

Combo chooseLead(const std::vector<Combo>& candidates, const std::vector<CardId>& hand) {
    const Combo* best = nullptr;
    // With 9 cards or more the count decides and the lower key breaks ties. With 8 or fewer the
    // lowest key decides and then the smaller count, so a single 3 goes before a pair of 3s.
    const bool long_ = hand.size() > 8;
    for (const Combo& c : candidates) {
        if (!best) {
            best = &c;
            continue;
        }
        // A long hand sheds as many cards as it can; a short one its lowest.
        const bool better = long_ ? (c.count > best->count || (c.count == best->count && c.key < best->key))
                                  : (c.key < best->key || (c.key == best->key && c.count < best->count));
        if (better) best = &c;
    }
    // No candidates give an empty Combo of type kNone, which aiChoosePlay turns into false.
    return best ? *best : Combo{};
}

bool aiChoosePlay(const GameState& state, int seat, int, std::vector<CardId>* out) {
    if (seat < 0 || seat >= kSeats) return false;
    const std::vector<CardId>& hand = state.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return false;
    const std::vector<Combo> candidates = candidatePlays(hand);
    if (candidates.empty()) return false;
    const Combo* table = currentCombo(state);
    Combo chosen;
    if (!table) {
        chosen = chooseLead(candidates, hand);
    } else {
        // A bomb on a table that is no bomb is kept for when nothing else beats.
        const auto spendsBomb = [&](const Combo& c) { return c.type == kBomb && table->type != kBomb; };
        const Combo* best = nullptr;
        for (const Combo& c : candidates) {
            if (!comboBeats(c, table)) continue;
            // A play that spares the bomb replaces one that spends it, whatever the keys;
            // otherwise the lower key wins. Against a pair of 9s, a hand with J J, Q Q and four 4s
            // plays J J.
            if (!best || (spendsBomb(*best) && !spendsBomb(c)) ||
                (spendsBomb(*best) == spendsBomb(c) && c.key < best->key))
                best = &c;
        }
        // False means a pass here, and the engine accepts it: its pass rule asks canBeat, which
        // tests the same candidates with the same comparison.
        if (!best) return false;
        chosen = *best;
    }
    if (chosen.type == kNone) return false;
    if (out) *out = chosen.cards;
    return true;
}

}  // namespace paodekuai

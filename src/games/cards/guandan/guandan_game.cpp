/*
 * Deals a hand of Guandan, recognises and compares combinations, applies plays and passes, and
 * picks the computer's move. classifyCombo turns card ids into a Combo with a type and key, and
 * comboBeats ranks two of them, using bombPower when a bomb is involved. playCards and pass are
 * the functions that advance a GameState, and playCards makes its checks before it changes
 * anything. For the computer, candidatePlays draws cards with pickCards and classifies them, and
 * aiChoosePlay takes the one with the lowest score. Classification and candidate search share the
 * same window tables, built once on first use.
 */
#include "games/cards/guandan/guandan_game.h"

#include <algorithm>
#include <array>
#include <limits>

#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"

namespace guandan {
namespace {

// Maps both decks to 0..53, so 79 becomes 25. In C++ the remainder of a negative number is not
// positive, hence the correction: -1 becomes 53.
int single(int id) {
    const int r = id % 54;
    return r < 0 ? r + 54 : r;
}

bool isJokerRank(int rank) { return rank >= 16; }

// floor(s * 2^-32 * n): the deal's way of turning a generator step into an index.
int scaled(std::uint32_t s, int n) {
    // The product needs 64 bits. As s is below 2^32 the result stays in 0..n-1: s = 2^31 with n =
    // 4 gives 2.
    return static_cast<int>((static_cast<std::uint64_t>(s) * static_cast<std::uint64_t>(n)) >> 32);
}

// The key is the top rank of the run, with ace and 2 counting low in the first two windows, so
// A-2-3-4-5 has key 5 and is the weakest. Keys ascend from 5 to 14, and classification relies on
// that order when wild cards fit several windows.
std::vector<Window> buildStraights() {
    std::vector<Window> w{{{14, 15, 3, 4, 5}, 5}, {{15, 3, 4, 5, 6}, 6}};
    for (int r = 3; r <= 10; ++r) w.push_back({{r, r + 1, r + 2, r + 3, r + 4}, r + 4});
    return w;
}

std::vector<Window> buildDoubleStraights() {
    std::vector<Window> w{{{14, 15, 3}, 3}, {{15, 3, 4}, 4}};
    for (int r = 3; r <= 12; ++r) w.push_back({{r, r + 1, r + 2}, r + 2});
    return w;
}

std::vector<Window> buildSteels() {
    std::vector<Window> w{{{14, 15}, 2}, {{15, 3}, 3}};
    for (int r = 3; r <= 13; ++r) w.push_back({{r, r + 1}, r + 1});
    return w;
}

// Natural cards counted per rank, without allocating: classification runs
// hundreds of times per decision.
struct RankCounts {
    // Indexed directly by rank, 3..17. classifyCombo adds only natural cards, so a count at 15
    // means natural 2s.
    std::array<int, 18> count{};
    int distinct = 0;
    int first = 0;  // the lowest rank present

    void add(int rank) {
        if (count[static_cast<std::size_t>(rank)]++ == 0) {
            if (distinct == 0 || rank < first) first = rank;
            ++distinct;
        }
    }
};

// The fill test over needs of distinct ranks: every natural rank needed, none
// over its need, and the shortfall exactly the wild cards.
template <class NeedOf>
bool fillsExactly(const RankCounts& rc, int needCount, const NeedOf& needOf, int wilds) {
    // With 8 8 9 against three 8s and two 9s the shortfall is 1 + 1 = 2, so exactly two wild cards
    // must be there. A rank listed twice in the needs would count the same cards twice.
    int covered = 0, shortfall = 0;
    for (int k = 0; k < needCount; ++k) {
        const auto [rank, need] = needOf(k);
        const int have = rank >= 0 && rank < 18 ? rc.count[static_cast<std::size_t>(rank)] : 0;
        if (have > need) return false;
        if (have > 0) ++covered;
        shortfall += need - have;
    }
    // Comparing with `distinct` catches a natural card outside the needs: 8 8 8 9 K covers two of
    // its three ranks and fails.
    return covered == rc.distinct && shortfall == wilds;
}

bool fillsWindow(const RankCounts& rc, const Window& w, int each, int wilds) {
    return fillsExactly(rc, static_cast<int>(w.ranks.size()),
                        [&](int k) { return std::pair<int, int>{w.ranks[static_cast<std::size_t>(k)], each}; }, wilds);
}

Needs windowNeeds(const Window& w, int each) {
    Needs needs;
    for (int rank : w.ranks) needs.emplace_back(rank, each);
    return needs;
}

// Only a same-rank bomb gets a bombSize; bombPower values flush straights and the king bomb by
// type alone.
Combo makeCombo(int type, int count, int key, const std::vector<int>& cards) {
    Combo c;
    c.type = type;
    c.count = count;
    c.key = key;
    c.bombSize = type == kBomb ? count : 0;
    c.cards = cards;
    return c;
}

}  // namespace

// Within a suit the ids run from 3 up to the 2: id 25 gives 25 % 13 + 3 = 15.
int cardRank(int id) {
    const int r = single(id);
    if (r == 52) return 16;
    if (r == 53) return 17;
    return r % 13 + 3;
}

int cardSuit(int id) {
    const int r = single(id);
    return r < 52 ? r / 13 : -1;
}

bool isWild(int id) { return cardRank(id) == kLevelRank && cardSuit(id) == kWildSuit; }

// Ranks and keys are different scales: 16 is the small joker as a rank but the 2 as a key.
// Applying this twice would turn a 2 into a joker's strength.
int levelKey(int rank) {
    if (rank == kLevelRank) return 16;
    if (rank == 16) return 17;
    if (rank == 17) return 18;
    return rank;
}

// Negative seats also map to 0 or 1, so a winner of -1 yields team 1; callers must test for a
// winner first.
int teamOf(int seat) {
    const int t = seat % 2;
    return t < 0 ? t + 2 : t;
}

// The final comparison by id leaves no ties between different cards, so a hand has exactly one
// sorted form even though std::sort is not stable. The engine's order check depends on this.
bool handOrderLess(int a, int b) {
    const bool wa = isWild(a), wb = isWild(b);
    if (wa != wb) return !wa;
    const int ka = levelKey(cardRank(a)), kb = levelKey(cardRank(b));
    if (ka != kb) return ka > kb;
    const int sa = cardSuit(a), sb = cardSuit(b);
    if (sa != sb) return sa < sb;
    return a < b;
}

void sortHand(std::vector<int>& hand) { std::sort(hand.begin(), hand.end(), handOrderLess); }

// The table is built on the first call and lives to the end of the program, so callers may keep
// the reference. The two functions below work alike.
const std::vector<Window>& straightWindows() {
    static const std::vector<Window> w = buildStraights();
    return w;
}

const std::vector<Window>& doubleStraightWindows() {
    static const std::vector<Window> w = buildDoubleStraights();
    return w;
}

const std::vector<Window>& steelWindows() {
    static const std::vector<Window> w = buildSteels();
    return w;
}

GameState newGame(const Score& score, std::uint32_t seed) {
    std::vector<int> deck(kDeckSize);
    for (int i = 0; i < kDeckSize; ++i) deck[static_cast<std::size_t>(i)] = i;
    // Mixing in the hands played gives successive hands of one seed different deals. The
    // arithmetic is unsigned, so overflow simply wraps.
    std::uint32_t s = seed + static_cast<std::uint32_t>(score.handsPlayed) * 7919u + 13u;
    // Shuffles from the top down; drawing from i + 1 places lets a card stay where it is. The
    // number and order of generator steps fix which deal a seed gives.
    for (int i = kDeckSize - 1; i >= 1; --i) {
        s = cards::lcgNext(s);
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(scaled(s, i + 1))]);
    }
    GameState state;
    for (int k = 0; k < kDeckSize; ++k) state.hands[static_cast<std::size_t>(k % kSeats)].push_back(deck[static_cast<std::size_t>(k)]);
    for (auto& hand : state.hands) sortHand(hand);
    // A further step picks the first seat, so it does not reuse the number of the last swap.
    s = cards::lcgNext(s);
    state.turn = scaled(s, kSeats);
    return state;
}

// The first loop rejects any rank that is not needed or exceeds its need. Each difference in the
// second loop is then zero or more, so a surplus in one rank cannot hide a gap in another.
bool fillsWithWilds(const std::vector<std::pair<int, int>>& rankCounts, const Needs& needs, int wilds) {
    for (const auto& [rank, count] : rankCounts) {
        const auto need = std::find_if(needs.begin(), needs.end(), [rank](const auto& n) { return n.first == rank; });
        if (need == needs.end() || count > need->second) return false;
    }
    int shortfall = 0;
    for (const auto& [rank, need] : needs) {
        int have = 0;
        for (const auto& [r, count] : rankCounts)
            if (r == rank) have = count;
        shortfall += need - have;
    }
    return shortfall == wilds;
}

// Tests run from special to general, and the first match decides the type. Repeated ids are not
// detected here; playCards does that.
Combo classifyCombo(const std::vector<int>& cards) {
    const int n = static_cast<int>(cards.size());
    if (n == 0) return {};
    RankCounts rc;
    // The start value -2 means no natural card seen yet; it must differ from -1, the suit of a
    // joker.
    int wilds = 0, jokers = 0, suit = -2;
    bool oneSuit = true;
    for (int id : cards) {
        // Wild cards skip the rank and suit bookkeeping, so one of them does not spoil a flush
        // straight in another suit.
        if (isWild(id)) {
            ++wilds;
            continue;
        }
        const int rank = cardRank(id);
        if (isJokerRank(rank)) ++jokers;
        rc.add(rank);
        const int s = cardSuit(id);
        if (suit == -2) suit = s;
        oneSuit = oneSuit && s == suit;
    }
    // This and the single test must precede the refusal of jokers, or neither the four jokers nor
    // one joker could be played.
    if (n == 4 && jokers == 4) return makeCombo(kKingBomb, 4, 18, cards);
    if (n == 1) return makeCombo(kSingle, 1, levelKey(cardRank(cards[0])), cards);
    // Jokers form nothing but the king bomb.
    if (jokers > 0) return {};

    if (rc.distinct <= 1) {
        // No natural rank means wild cards alone, which count as 2s: two of them are a pair with
        // key 16.
        const int key = rc.distinct == 0 ? 16 : levelKey(rc.first);
        if (n == 2) return makeCombo(kPair, 2, key, cards);
        if (n == 3) return makeCombo(kTriple, 3, key, cards);
        if (n >= 4 && n <= 8) return makeCombo(kBomb, n, key, cards);
        return {};
    }
    if (n == 5) {
        // Three of a rank with a pair: i ascending, then j; only the two
        // ranks present can fill it.
        for (int i = 3; i <= 15; ++i)
            for (int j = 3; j <= 15; ++j) {
                if (j == i) continue;
                const std::pair<int, int> needs[2] = {{i, 3}, {j, 2}};
                // The first fit wins, so 8 8 9 9 with a wild card is read as three 8s and two 9s,
                // with key 8.
                if (fillsExactly(rc, 2, [&](int k) { return needs[k]; }, wilds))
                    return makeCombo(kTriplePair, 5, levelKey(i), cards);
            }
        // Windows come in ascending key order: 5 6 7 with two wild cards is read as 3 to 7, key 7.
        for (const Window& w : straightWindows())
            if (fillsWindow(rc, w, 1, wilds)) return makeCombo(oneSuit ? kFlushStraight : kStraight, 5, w.key, cards);
        return {};
    }
    if (n == 6) {
        // Double straights are tried before steels, so 8 8 9 9 with two wild cards is a double
        // straight from 7 to 9, key 9.
        for (const Window& w : doubleStraightWindows())
            if (fillsWindow(rc, w, 2, wilds)) return makeCombo(kDoubleStraight, 6, w.key, cards);
        for (const Window& w : steelWindows())
            if (fillsWindow(rc, w, 3, wilds)) return makeCombo(kSteel, 6, w.key, cards);
    }
    return {};
}

int bombPower(const Combo& combo) {
    switch (combo.type) {
        case kBomb:
            // Six cards give 400 and eight give 600, which leaves 300 free for the flush straight
            // between bombs of five and six.
            return combo.bombSize <= 4 ? 100 : combo.bombSize == 5 ? 200 : (combo.bombSize - 2) * 100;
        case kFlushStraight:
            return 300;
        case kKingBomb:
            return 700;
        default:
            return 0;
    }
}

bool comboBeats(const Combo& candidate, const Combo* current) {
    if (candidate.type == kNone) return false;
    if (!current) return true;
    const int mine = bombPower(candidate), theirs = bombPower(*current);
    // Keys decide only between equal powers: four 9s beat four 8s, but five 3s beat both. An equal
    // key does not beat.
    if (mine > 0 && theirs > 0) return mine != theirs ? mine > theirs : candidate.key > current->key;
    if (mine > 0) return true;
    if (theirs > 0) return false;
    return candidate.type == current->type && candidate.count == current->count && candidate.key > current->key;
}

// The pointer leads into the given state, so it must not be used as the old play once playCards or
// pass has changed that state.
const Combo* currentCombo(const GameState& state) {
    return state.lastPlayer >= 0 && state.current.type != kNone ? &state.current : nullptr;
}

bool playCards(GameState& state, int seat, const std::vector<int>& cards, Combo* played) {
    if (state.over || seat != state.turn || seat < 0 || seat >= kSeats) return false;
    // A card named twice would count twice in the combination but leave the
    // hand once.
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i] == cards[j]) return false;
    const Combo combo = classifyCombo(cards);
    if (combo.type == kNone) return false;
    std::vector<int>& hand = state.hands[static_cast<std::size_t>(seat)];
    for (int id : cards)
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) return false;
    if (!comboBeats(combo, currentCombo(state))) return false;

    // The loop above has found every card and repeats are ruled out, so each find succeeds.
    for (int id : cards) hand.erase(std::find(hand.begin(), hand.end(), id));
    state.lastPlayer = seat;
    state.current = combo;
    state.passCount = 0;
    ++state.playCount;
    if (played) *played = combo;
    // When the hand ends the turn stays with the winner and the last play stays on the table.
    if (hand.empty()) {
        state.over = true;
        state.winner = seat;
    } else {
        state.turn = (seat + 1) % kSeats;
    }
    return true;
}

// If seat 1 plays and seats 2, 3 and 0 pass, the count reaches 3 on seat 0's pass: the table is
// cleared and seat 1 leads. On an empty table no trick can close, so only the turn moves on.
bool pass(GameState& state, int seat, int* leader) {
    ++state.passCount;
    if (state.lastPlayer < 0 || state.passCount < 3) {
        state.turn = ((seat + 1) % kSeats + kSeats) % kSeats;
        if (leader) *leader = -1;
        return false;
    }
    // The turn must be taken from lastPlayer before that field is cleared.
    state.turn = state.lastPlayer;
    state.lastPlayer = -1;
    state.current = Combo{};
    state.passCount = 0;
    if (leader) *leader = state.turn;
    return true;
}

bool pickCards(const std::vector<int>& hand, const Needs& needs, int suit, std::vector<int>* out) {
    // Marks cards across all needs, so a wild card spent on one rank cannot fill another.
    std::vector<bool> picked(hand.size(), false);
    std::vector<int> chosen;
    for (const auto& [rank, need] : needs) {
        int taken = 0;
        for (std::size_t i = 0; i < hand.size() && taken < need; ++i) {
            const int id = hand[i];
            // Wild cards are passed over even when 2s are needed; they enter only in the second
            // loop, after natural cards run short, and there the suit is not checked.
            if (picked[i] || isWild(id) || cardRank(id) != rank) continue;
            if (suit >= 0 && cardSuit(id) != suit) continue;
            picked[i] = true;
            chosen.push_back(id);
            ++taken;
        }
        for (std::size_t i = 0; i < hand.size() && taken < need; ++i) {
            if (picked[i] || !isWild(hand[i])) continue;
            picked[i] = true;
            chosen.push_back(hand[i]);
            ++taken;
        }
        // A failed pick returns before `out` is written, so the caller's list stays as it was.
        if (taken < need) return false;
    }
    if (out) *out = std::move(chosen);
    return true;
}

// Takes one pick per need instead of every choice of suits, so the list is far shorter than that
// of legalPlays. Repeats can occur, for example two wild cards offered as a pair for several
// ranks; they do not affect the choice.
std::vector<Combo> candidatePlays(const std::vector<int>& hand) {
    std::vector<Combo> out;
    const auto offer = [&](const Needs& needs, int suit) {
        std::vector<int> picked;
        if (!pickCards(hand, needs, suit, &picked)) return;
        // The type comes from the picked cards, not from the need: a run picked without regard to
        // suit may turn out to be a flush straight.
        Combo c = classifyCombo(picked);
        if (c.type != kNone) out.push_back(std::move(c));
    };
    // Singles: the first card of each rank, the wild cards as a rank of their own.
    std::vector<int> seenRanks;
    bool wildSeen = false;
    for (int id : hand) {
        if (isWild(id)) {
            if (wildSeen) continue;
            wildSeen = true;
        } else {
            const int rank = cardRank(id);
            if (std::find(seenRanks.begin(), seenRanks.end(), rank) != seenRanks.end()) continue;
            seenRanks.push_back(rank);
        }
        out.push_back(classifyCombo({id}));
    }
    for (int i = 3; i <= 15; ++i) {
        for (int j = 2; j <= 8; ++j) offer({{i, j}}, -1);
        for (int k = 3; k <= 15; ++k)
            if (k != i) offer({{i, 3}, {k, 2}}, -1);
    }
    // The pass with suit -1 takes the first card of each rank and could miss a flush; the passes
    // with suits 0..3 look for one in each suit.
    for (const Window& w : straightWindows())
        for (int suit = -1; suit <= 3; ++suit) offer(windowNeeds(w, 1), suit);
    for (const Window& w : doubleStraightWindows()) offer(windowNeeds(w, 2), -1);
    for (const Window& w : steelWindows()) offer(windowNeeds(w, 3), -1);
    std::vector<int> jokers;
    for (int id : hand)
        if (isJokerRank(cardRank(id))) jokers.push_back(id);
    if (jokers.size() == 4) out.push_back(classifyCombo(jokers));
    return out;
}

// The lowest score wins, and false means no candidate qualified. Neither the turn nor the end of
// the hand is checked here.
bool aiChoosePlay(const GameState& state, int seat, std::vector<int>* cards) {
    if (seat < 0 || seat >= kSeats) return false;
    const Combo* current = currentCombo(state);
    const Combo* best = nullptr;
    long long bestScore = std::numeric_limits<long long>::max();
    const std::vector<Combo> candidates = candidatePlays(state.hands[static_cast<std::size_t>(seat)]);
    for (const Combo& c : candidates) {
        const int power = bombPower(c);
        long long score = 0;
        if (current) {
            if (!comboBeats(c, current)) continue;
            // When following, the weakest play that beats the table wins. A pair of 9s scores 9
            // and four 8s score 10108, so bombs wait until nothing else works.
            score = power > 0 ? power + 10000 + c.key : c.key;
        } else {
            // When leading, each card takes off 100: a single 3 scores -97, a straight with key 7
            // scores -493 and goes first. Four 8s score 99708, so bombs are led last.
            score = power > 0 ? power + 100000 + c.key - c.count * 100 : c.key - c.count * 100;
        }
        // The strict comparison keeps the earlier of two equal candidates, so the order of
        // candidatePlays settles ties. `best` points into that list, which must stay unchanged
        // until the cards are copied.
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (!best) return false;
    if (cards) *cards = best->cards;
    return true;
}

std::vector<int> fallbackPlay(const GameState& state, int seat) {
    if (currentCombo(state) || seat < 0 || seat >= kSeats) return {};
    const std::vector<int>& hand = state.hands[static_cast<std::size_t>(seat)];
    // Compares by level key, because by plain rank a 2 would be below the small joker but without
    // its own key; on equal keys hand order prefers a natural 2 to a wild one.
    const auto lowest = std::min_element(hand.begin(), hand.end(), [](int a, int b) {
        const int ka = levelKey(cardRank(a)), kb = levelKey(cardRank(b));
        return ka != kb ? ka < kb : handOrderLess(a, b);
    });
    if (lowest == hand.end()) return {};
    return {*lowest};
}

std::string comboTypeKey(int type) {
    // Indexed by ComboType, so the entries must keep the order of the enum. A value outside it
    // gets the key for no combination.
    static const char* const kKeys[] = {
        "poker.guandan.type.none",     "poker.guandan.type.single",         "poker.guandan.type.pair",
        "poker.guandan.type.triple",   "poker.guandan.type.triplePair",     "poker.guandan.type.straight",
        "poker.guandan.type.doubleStraight", "poker.guandan.type.steel",    "poker.guandan.type.bomb",
        "poker.guandan.type.flushStraight",  "poker.guandan.type.kingBomb",
    };
    return kKeys[type >= kNone && type <= kKingBomb ? type : kNone];
}

// Each call books again, so a finished hand must be recorded once. The raised handsPlayed also
// changes the next deal of newGame.
bool recordResult(Score& score, const GameState& state) {
    if (!state.over || state.winner < 0) return false;
    ++score.wins[static_cast<std::size_t>(teamOf(state.winner))];
    ++score.handsPlayed;
    return true;
}

std::string cardGlyph(int id) {
    const int r = single(id);
    // Jokers are handled first because the suit and rank lookup below is meant for 0..51. Both
    // copies of a card show the same character.
    if (r >= 52) return cards::codePointToUtf8(static_cast<std::uint32_t>(cards::jokerGlyph(r)));
    return cards::codePointToUtf8(cards::suitGlyphBase(cards::suitOf(r)) +
                                  static_cast<std::uint32_t>(cards::rankGlyphOffset(cards::rankOf(r))));
}

}  // namespace guandan

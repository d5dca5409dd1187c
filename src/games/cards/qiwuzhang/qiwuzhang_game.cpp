/*
 * Holds the rules as free functions over a plain Game value, from the deal to the final count,
 * together with the move chooser. A turn goes through playCards or pass, which check the request
 * before they change anything and answer with an ActionResult. analyzeCombo supplies the type and
 * rank that compareCombos works on, and the move chooser uses the same two, so its suggestions fit
 * what playCards accepts. Hands are refilled in pass and not in playCards, so a hand can stand
 * empty while a trick is still open.
 */
#include "games/cards/qiwuzhang/qiwuzhang_game.h"

#include <algorithm>
#include <numeric>

#include "games/cards/card_refusal.h"
#include "games/cards/card_utils.h"
#include "games/cards/climbing_core.h"

namespace qiwuzhang {
namespace {

ActionResult refuse(const char* reason) { return cards::refusal<ActionResult>(reason); }

int cardSuitPower(CardId id) { return cards::suitPower(cards::suitOf(id)); }

// Negative when a is the lower card: rank first, then suit power.
int compareCards(CardId a, CardId b) {
    const int ra = cards::rankOf(a);
    const int rb = cards::rankOf(b);
    if (ra != rb) return ra - rb;
    return cardSuitPower(a) - cardSuitPower(b);
}

// Returns the table to the state in which the next seat leads. The trick's cards must have been
// copied to a collection before this call, or they are lost.
void clearTable(Game& g) {
    g.trick.clear();
    g.current = {};
    g.lastPlayer = -1;
    g.passes = 0;
}

// Call it after finishGame, which sets the end reason, the result and the final collection read
// here. It replaces the seat and count that pass has already filled in for the trick.
void endedBy(ActionResult& r, const Game& g, int seat) {
    r.gameOver = true;
    r.endReason = g.endReason;
    r.seat = seat;
    r.count = static_cast<int>(g.seats[seat].collected.size());
    r.result = g.result;
}

// a is cheaper than b: non-bombs first, then lower rank, fewer cards, and the
// sorted ids.
bool cheaper(const ComboInfo& a, const ComboInfo& b) {
    // Without this test first, three 3s would count as cheaper than a single 4. Among plain plays
    // of rank 5, the single wins over the pair, and both win over 3-4-5, whose rank is its highest
    // card.
    if (isBomb(a) != isBomb(b)) return !isBomb(a);
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.count != b.count) return a.count < b.count;
    return cards::lessBySortedIds(a.cards, b.cards);
}

}  // namespace

bool isBomb(const ComboInfo& c) { return c.type == Triple || c.type == JokerPair; }

std::vector<CardId> fullDeck() {
    std::vector<CardId> deck(54);
    std::iota(deck.begin(), deck.end(), 0);
    return deck;
}

Game newGameSeeded(std::uint32_t seed) { return dealFromDeck(cards::shuffledDeck54(seed)); }

Game dealFromDeck(const std::vector<CardId>& deck) {
    Game g;
    cards::dealSmallHands(g.seats, g.drawPile, deck, kHandSize);
    // The leader is found from the dealt hands, so the deal has to come first.
    chooseFirstLeader(g);
    return g;
}

void chooseFirstLeader(Game& g) {
    // lowCards belongs to the game because the screen shows both cards during the opening reveal.
    g.firstLeader = cards::leaderByLowestCard(g.seats, g.lowCards, compareCards);
    g.turn = g.firstLeader;
}

// Type None means the cards form no combination. The order of the ids does not affect the type or
// rank, and c.cards keeps them as given.
ComboInfo analyzeCombo(const std::vector<CardId>& ids) {
    const ComboInfo none;
    const int n = static_cast<int>(ids.size());
    if (n < 1 || n > 5) return none;
    // A repeated id is turned down before grouping, or one card listed twice would pass as a pair.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ids[i] == ids[j]) return none;
    const cards::RankHistogram groups = cards::rankHistogram(ids);

    ComboInfo c;
    c.count = n;
    c.cards = ids;
    if (groups.size() == 1) {
        const int rank = groups.begin()->first;
        c.rank = rank;
        // With one rank in the list, 7-7 is a pair and 7-7-7 a triple, while four 7s are no
        // combination. Ranks 16 and 17 are the jokers, which the rank test keeps out of pairs.
        if (n == 1) c.type = Single;
        else if (n == 2 && rank < 16) c.type = Pair;
        else if (n == 3) c.type = Triple;
        else return none;
        return c;
    }
    if (n == 2) {
        // Two cards of different ranks can only be the joker pair, so 8-9 ends here and is not a
        // short straight.
        if (groups.begin()->first == 16 && std::next(groups.begin())->first == 17) {
            c.type = JokerPair;
            c.rank = 17;
            return c;
        }
        return none;
    }
    // A straight: distinct ranks in a run from 3 up to the ace.
    const std::vector<int> ranks = cards::ranksWithCount(groups, 1);
    // A repeated rank shows up as fewer ranks than cards: 5-5-6 leaves just the 6, one rank for
    // three cards. The size test must stay first, because 5-5-6-6 leaves no ranks and front()
    // needs at least one.
    if (static_cast<int>(ranks.size()) != n || ranks.front() < 3 || !cards::isRun(ranks, 14)) return none;
    const int high = ranks.back();
    c.type = Straight;
    c.rank = high;
    return c;
}

// Type and count of plain combinations are not compared here: a single 9 against a pair of 8s
// gives 1, so callers must check the shape first. Zero is a tie, which callers accept as a valid
// answer, and suits play no part.
int compareCombos(const ComboInfo& a, const ComboInfo& b) {
    const bool ba = isBomb(a);
    const bool bb = isBomb(b);
    if (ba && !bb) return 1;
    if (bb && !ba) return -1;
    if (ba && bb && a.type != b.type) return a.type == JokerPair ? 1 : -1;
    return a.rank - b.rank;
}

ActionResult playCards(Game& g, int seat, const std::vector<CardId>& ids) {
    const ComboInfo combo = analyzeCombo(ids);
    if (const char* why = cards::playRefusal(g, seat, ids, combo.type != None)) return refuse(why);
    auto& hand = g.seats[seat].hand;
    if (g.current.type != None) {
        // The shape has to match only between two plain combinations. A plain play against a bomb
        // skips this test and falls to the next one, where compareCombos gives -1.
        if (!isBomb(combo) && !isBomb(g.current) && (combo.type != g.current.type || combo.count != g.current.count))
            return refuse("follow");
        if (compareCombos(combo, g.current) < 0) return refuse("follow");
    }
    cards::playOntoTrick(hand, g.trick, ids, {g.turn, g.lastPlayer, g.passes}, seat, kSeats);
    g.current = combo;

    ActionResult r;
    r.ok = true;
    // Playing the last card ends the game only with an empty draw pile. Otherwise the hand stays
    // empty until the next pass refills it.
    if (g.drawPile.empty() && hand.empty()) {
        finishGame(g, seat);
        endedBy(r, g, seat);
    }
    return r;
}

ActionResult pass(Game& g, int seat) {
    if (g.over) return refuse("over");
    if (seat != g.turn) return refuse("turn");
    if (g.current.type == None) return refuse("leadRequired");
    // With two seats one pass closes the trick: the seat that played takes it.
    const int taker = cards::trickPassed({g.turn, g.lastPlayer, g.passes}, seat, kSeats).taker;
    ActionResult r;
    r.ok = true;
    r.trickTaken = true;
    r.seat = taker;
    // Both the count and the copy below need the trick's cards, so clearTable comes after them.
    r.count = static_cast<int>(g.trick.size());
    auto& pile = g.seats[taker].collected;
    pile.insert(pile.end(), g.trick.begin(), g.trick.end());
    clearTable(g);

    // The refill comes before the end check, so a seat that has played out can draw and go on. Say
    // one card is left, seat 1 is empty and seat 0 holds four: seat 0 draws it, seat 1 stays
    // empty, and the game ends with seat 1 as the seat that played out.
    refillHands(g);
    if (g.drawPile.empty()) {
        for (int s = 0; s < kSeats; ++s) {
            if (g.seats[s].hand.empty()) {
                finishGame(g, s);
                endedBy(r, g, s);
                return r;
            }
        }
    }
    g.turn = g.seats[taker].hand.empty() ? 1 - taker : taker;
    return r;
}

void refillHands(Game& g) { cards::drawUpHands(g.seats, g.drawPile, kHandSize, 0); }

// Gives the seat that played out the table and the other hand, then counts. From playCards the
// trick still holds cards; from pass it is already empty and that step is skipped. Playing out
// does not itself decide the winner: 24 cards for seat 0 and 30 for seat 1 give result 1,
// whichever seat went out, and 27 each gives -1.
void finishGame(Game& g, int seat) {
    auto& pile = g.seats[seat].collected;
    if (!g.trick.empty()) {
        pile.insert(pile.end(), g.trick.begin(), g.trick.end());
        clearTable(g);
    }
    auto& other = g.seats[1 - seat].hand;
    pile.insert(pile.end(), other.begin(), other.end());
    other.clear();
    g.over = true;
    g.endReason = "handEmpty";
    const size_t a = g.seats[0].collected.size();
    const size_t b = g.seats[1].collected.size();
    g.result = a > b ? 0 : b > a ? 1 : -1;
}

// Since result is -1 both in a running game and in a tie, over is tested first. A finished game
// with -1 falls through to the collection sizes.
std::string resultKey(const Game& g) {
    if (!g.over) return "";
    if (g.result == 0) return "win";
    if (g.result == 1) return "lose";
    const size_t a = g.seats[0].collected.size();
    const size_t b = g.seats[1].collected.size();
    return a > b ? "win" : a < b ? "lose" : "draw";
}

std::vector<CardId> sortedHand(const Seat& seat) {
    // Sorting a copy leaves the seat's own hand in draw order.
    std::vector<CardId> out = seat.hand;
    std::stable_sort(out.begin(), out.end(), [](CardId a, CardId b) { return compareCards(a, b) > 0; });
    return out;
}

std::vector<ComboInfo> allCombos(const Seat& seat) {
    std::vector<ComboInfo> out;
    const int n = static_cast<int>(seat.hand.size());
    if (n == 0 || n > kHandSize) return out;
    // Each bit of mask picks one hand position, so five cards give masks 1 to 31; mask 5, binary
    // 101, takes positions 0 and 2. The size check above keeps this loop small.
    for (int mask = 1; mask < (1 << n); ++mask) {
        std::vector<CardId> pick;
        for (int i = 0; i < n; ++i)
            if (mask & (1 << i)) pick.push_back(seat.hand[static_cast<size_t>(i)]);
        ComboInfo c = analyzeCombo(pick);
        if (c.type != None) out.push_back(std::move(c));
    }
    return out;
}

// The result refers into the list, so the list must outlive it; suggestPlay copies the cards out
// before its lists go away.
const ComboInfo& cheapestCombo(const std::vector<ComboInfo>& list) {
    size_t best = 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (cheaper(list[i], list[best])) best = i;
    return list[best];
}

std::vector<CardId> suggestPlay(const Seat& seat, const ComboInfo* current, const std::vector<CardId>& trick) {
    const std::vector<ComboInfo> candidates = allCombos(seat);
    if (candidates.empty()) return {};
    if (current && current->type != None) {
        std::vector<ComboInfo> plain;
        std::vector<ComboInfo> bombs;
        for (const ComboInfo& c : candidates) {
            // This repeats the shape and height tests of playCards. If the two drift apart, the
            // computer and the hint could offer plays that are refused.
            const bool shapeOk = isBomb(c) || isBomb(*current) || (c.type == current->type && c.count == current->count);
            if (!shapeOk || compareCombos(c, *current) < 0) continue;
            (isBomb(c) ? bombs : plain).push_back(c);
        }
        if (!plain.empty()) return cheapestCombo(plain).cards;
        if (bombs.empty()) return {};
        // Against a lone king that opened the trick, a hand whose only answer is three 5s passes,
        // because one card lies on the table. Once three cards lie there, the same hand plays the
        // 5s.
        if (isBomb(*current) || trick.size() >= 3) return cheapestCombo(bombs).cards;
        return {};
    }
    std::vector<ComboInfo> plain;
    for (const ComboInfo& c : candidates)
        if (!isBomb(c)) plain.push_back(c);
    return cheapestCombo(plain.empty() ? candidates : plain).cards;
}

std::vector<CardId> aiChoosePlay(const Game& g, int seat) {
    // An unknown seat or an empty hand gives an empty list, which callers read as a pass.
    if (seat < 0 || seat >= kSeats || g.seats[seat].hand.empty()) return {};
    return suggestPlay(g.seats[seat], g.current.type != None ? &g.current : nullptr, g.trick);
}

}  // namespace qiwuzhang

/*
 * Keeps the rules of the claiming game and the computer's choices on a plain Game record. claim()
 * moves cards from a hand to the pile and passes the turn, while challenge() moves the whole pile
 * into one hand, so no card is lost between them. The standing claim lives in lastClaimer,
 * lastClaimCards and claimRank, which change together. A seat that plays its last card is only
 * marked as pending, and endWith() closes the game once that claim is settled. aiTurn() acts
 * through these same functions and changes the record it receives.
 */
#include "games/cards/poker/bluff_game.h"

#include <algorithm>
#include <numeric>

#include "games/cards/card_table.h"
#include "games/cards/poker/poker_hand.h"

namespace bluff {
namespace {

bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }

void addEvent(Game& g, const Event& e) {
    // Added first and trimmed after, so a seventh event pushes out the oldest.
    g.history.push_back(e);
    while (g.history.size() > static_cast<std::size_t>(kHistoryLimit)) g.history.erase(g.history.begin());
}

void endWith(Game& g, int seat) {
    g.over = true;
    g.winner = seat;
    g.pendingWinner = -1;
}

bool claimStandsByOther(const Game& g, int seat) { return g.lastClaimer >= 0 && g.lastClaimer != seat; }

// The seat's non-joker cards of one rank, in hand order (suit ascending).
std::vector<int> cardsOfRank(const std::vector<int>& hand, int rank) {
    std::vector<int> out;
    for (int id : hand)
        if (!isJoker(id) && cards::rankOf(id) == rank) out.push_back(id);
    return out;
}

}  // namespace

bool isJoker(int id) { return id >= cards::cardTable().jokerSmallId; }

// Jokers have the highest ranks and end up last, an order that the engine's claim sets and shape
// check rely on.
void sortHand(std::vector<int>& hand) {
    std::sort(hand.begin(), hand.end(), [](int a, int b) {
        const int ra = cards::rankOf(a);
        const int rb = cards::rankOf(b);
        if (ra != rb) return ra < rb;
        return cards::suitOf(a) < cards::suitOf(b);
    });
}

Game newGame(core::CountedRng& rng) {
    return dealFrom(poker::shuffledIds(kDeckSize, rng));
}

Game dealFrom(const std::vector<int>& deck) {
    Game g;
    for (int s = 0; s < kSeats; ++s) {
        // Both ends are clamped to the deck, so a short one deals what it has: 40 ids give hands
        // of 18, 18 and 4.
        const std::size_t from = std::min(deck.size(), static_cast<std::size_t>(s * kHandSize));
        const std::size_t to = std::min(deck.size(), static_cast<std::size_t>((s + 1) * kHandSize));
        g.hands[s].assign(deck.begin() + static_cast<std::ptrdiff_t>(from), deck.begin() + static_cast<std::ptrdiff_t>(to));
        sortHand(g.hands[s]);
    }
    return g;
}

std::vector<int> claimableRanks(const Game& g) {
    std::vector<int> out;
    // The new rank must be strictly higher: a standing 13 leaves 14 and 15, a standing 15 leaves
    // nothing.
    for (int r = kLowestRank; r <= kHighestRank; ++r)
        if (g.lastClaimer < 0 || r > g.claimRank) out.push_back(r);
    return out;
}

bool isValidClaim(const Game& g, int seat, const std::vector<int>& played, int rank) {
    if (g.over || !validSeat(seat) || seat != g.turn) return false;
    if (played.empty() || played.size() > static_cast<std::size_t>(kMaxClaimCards)) return false;
    const std::vector<int>& hand = g.hands[seat];
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (std::find(hand.begin(), hand.end(), played[i]) == hand.end()) return false;
        // Searches only the cards before this one, so {7, 7} fails at the second 7. claim()
        // depends on it: it erases each card without checking that the search found one.
        if (std::find(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(i), played[i]) !=
            played.begin() + static_cast<std::ptrdiff_t>(i))
            return false;
    }
    // Only the range and the order of ranks matter here. Whether the cards really have that rank
    // is left for challenge() to find out.
    if (rank < kLowestRank || rank > kHighestRank) return false;
    return g.lastClaimer < 0 || rank > g.claimRank;
}

bool claim(Game& g, int seat, const std::vector<int>& played, int rank) {
    if (g.over || !validSeat(seat) || seat != g.turn) return false;
    if (g.pendingWinner >= 0 && g.hands[g.pendingWinner].empty()) {
        // Playing on lets the pending winner's last claim stand.
        endWith(g, g.pendingWinner);
        return false;
    }
    if (!isValidClaim(g, seat, played, rank)) return false;
    std::vector<int>& hand = g.hands[seat];
    for (int id : played) {
        // Erasing keeps the remaining cards in order, so the hand needs no new sort.
        hand.erase(std::find(hand.begin(), hand.end(), id));
        g.pile.push_back(id);
    }
    g.lastClaimer = seat;
    // The same cards in the same order now end the pile, and the engine's invariant checks for
    // that.
    g.lastClaimCards = played;
    g.claimRank = rank;
    // The truth flag stays false whatever was played; only a challenge event records the real
    // answer.
    addEvent(g, Event{0, seat, static_cast<int>(played.size()), rank, false, -1});
    // Not a win yet: the next seat may still challenge.
    if (hand.empty()) g.pendingWinner = seat;
    g.turn = (seat + 1) % kSeats;
    return true;
}

bool canChallenge(const Game& g, int seat) {
    return !g.over && validSeat(seat) && seat == g.turn && claimStandsByOther(g, seat);
}

bool challenge(Game& g, int seat, bool* truthful, int* count) {
    if (!canChallenge(g, seat)) return false;
    // Claimer and rank are read before the reset below wipes them.
    const int claimer = g.lastClaimer;
    const int rank = g.claimRank;
    bool isTrue = true;
    // One natural card of another rank makes the claim false. A seven and a joker claimed as
    // sevens are true.
    for (int id : g.lastClaimCards)
        if (!isJoker(id) && cards::rankOf(id) != rank) isTrue = false;

    std::vector<int> pile = std::move(g.pile);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    g.pile.clear();
    g.lastClaimer = -1;
    g.lastClaimCards.clear();
    g.claimRank = 0;

    const int taker = isTrue ? seat : claimer;
    g.hands[taker].insert(g.hands[taker].end(), pile.begin(), pile.end());
    sortHand(g.hands[taker]);
    if (isTrue) {
        g.leader = g.turn = claimer;
        // The pile went to the challenger in this branch, so an empty hand here means the
        // claimer's last cards were honestly named.
        if (g.hands[claimer].empty()) endWith(g, claimer);
    } else {
        g.leader = g.turn = seat;
        // The claimer has just taken the pile back and can no longer be waiting to win.
        g.pendingWinner = -1;
    }
    g.roundNumber += 1;
    const int size = static_cast<int>(pile.size());
    addEvent(g, Event{1, seat, size, rank, isTrue, taker});
    if (truthful) *truthful = isTrue;
    if (count) *count = size;
    return true;
}

bool acceptPendingWin(Game& g) {
    if (g.over || g.pendingWinner < 0 || !validSeat(g.pendingWinner) || !g.hands[g.pendingWinner].empty())
        return false;
    endWith(g, g.pendingWinner);
    return true;
}

double challengeChance(const Game& g, int seat) {
    if (g.lastClaimer < 0 || !validSeat(seat)) return 0.0;
    const int held = static_cast<int>(cardsOfRank(g.hands[seat], g.claimRank).size());
    const int claimed = static_cast<int>(g.lastClaimCards.size());
    // More cards claimed than can exist outside this hand (jokers aside).
    if (claimed > cards::cardTable().suitsPerDeck - held) return 1.0;
    double p = claimed >= 3 ? 0.75 : claimed == 2 ? 0.55 : 0.3;
    // Each held card of the rank raises trust in nothing but lowers the chance by 0.15, and a
    // claimer with three cards or fewer adds 0.2. Two claimed, one held and a claimer with three
    // cards left give 0.55 - 0.15 + 0.2 = 0.6.
    p -= 0.15 * held;
    if (validSeat(g.lastClaimer) && g.hands[g.lastClaimer].size() <= 3) p += 0.2;
    // The cap stays below 1.0, so only the early return above means a certain challenge.
    return std::clamp(p, 0.1, 0.95);
}

bool aiChooseClaim(const Game& g, int seat, std::vector<int>* out, int* rankOut) {
    if (!validSeat(seat)) return false;
    const std::vector<int> ranks = claimableRanks(g);
    const std::vector<int>& hand = g.hands[seat];
    if (ranks.empty() || hand.empty()) return false;

    int bestRank = 0;
    std::size_t bestCount = 0;
    for (int r : ranks) {
        const std::size_t n = cardsOfRank(hand, r).size();
        // Strictly greater, so the lowest rank wins a tie: two fives and two nines choose the
        // fives.
        if (n > bestCount) {
            bestCount = n;
            bestRank = r;
        }
    }
    std::vector<int> chosen;
    int named = 0;
    // Ranks start at 3, so 0 means that the hand has no natural card of a rank that may be named.
    if (bestRank) {
        chosen = cardsOfRank(hand, bestRank);
        if (chosen.size() > static_cast<std::size_t>(kMaxClaimCards)) chosen.resize(kMaxClaimCards);
        // Jokers join only a pair or more, up to four cards; a lone natural card is played alone.
        if (chosen.size() >= 2)
            for (int id : hand)
                if (isJoker(id) && chosen.size() < static_cast<std::size_t>(kMaxClaimCards)) chosen.push_back(id);
        named = bestRank;
    } else {
        // A bluff: the lowest natural card (hand order), else the smaller joker.
        int pick = -1;
        for (int id : hand)
            if (!isJoker(id)) {
                pick = id;
                break;
            }
        if (pick < 0) pick = *std::min_element(hand.begin(), hand.end());
        chosen = {pick};
        // The last claimable rank is 15, so the next seat cannot name a higher one.
        named = ranks.back();
    }
    if (out) *out = chosen;
    if (rankOut) *rankOut = named;
    return true;
}

int aiTurn(Game& g, int seat, core::CountedRng& rng) {
    if (g.over || !validSeat(seat) || seat != g.turn) return 0;
    const bool canCall = claimStandsByOther(g, seat);
    auto wantsChallenge = [&] {
        if (!canCall) return false;
        const double p = challengeChance(g, seat);
        // A certain challenge draws no random number.
        return p >= 1.0 || p > rng.uniform();
    };
    // A pending win is either challenged or accepted; no claim is tried, since claim() would end
    // the game instead of playing it.
    if (g.pendingWinner >= 0) {
        if (wantsChallenge()) return challenge(g, seat, nullptr, nullptr) ? 1 : 0;
        return acceptPendingWin(g) ? 3 : 0;
    }
    if (wantsChallenge()) return challenge(g, seat, nullptr, nullptr) ? 1 : 0;
    std::vector<int> chosen;
    int rank = 0;
    if (aiChooseClaim(g, seat, &chosen, &rank) && claim(g, seat, chosen, rank)) return 2;
    // No claim was possible, for example after a standing 15, so the seat challenges even though
    // the draw above said no.
    if (canCall) return challenge(g, seat, nullptr, nullptr) ? 1 : 0;
    return 0;
}

const char* seatKey(int seat) {
    switch (seat) {
        case 0: return "poker.bluff.seat.me";
        case 1: return "poker.bluff.seat.next";
        default: return "poker.bluff.seat.prev";
    }
}

std::string rankLabel(int rank) { return cards::rankText(rank); }

std::string cardGlyph(int id) {
    if (id < cards::cardTable().jokerSmallId)
        return cards::codePointToUtf8(cards::suitGlyphBase(cards::suitOf(id)) +
                                      static_cast<std::uint32_t>(cards::rankGlyphOffset(cards::rankOf(id))));
    return cards::codePointToUtf8(static_cast<std::uint32_t>(cards::jokerGlyph(id)));
}

}  // namespace bluff

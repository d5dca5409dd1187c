/*
 * Deals and runs one hand for four seats on a plain GameState that the caller owns. newGame
 * shuffles, deals and plays the opening card itself, so the state it returns already has a card to
 * follow. From there playCard and pass move the game on; both check the turn first and, when they
 * refuse, return a record with ok false and leave the state untouched. What may be played is
 * decided in legalCards, which isLegal, playCard and aiChooseCard go through. Hands hold raw ids,
 * while follow holds a normalised one.
 */
#include "games/cards/genhua/genhua_game.h"

#include <algorithm>
#include <random>

namespace genhua {
namespace {

bool isJoker(int id) { return normalise(id) >= kSmallJoker; }

void sortHand(std::vector<int>& hand) { std::sort(hand.begin(), hand.end(), cardLess); }

}  // namespace

// The added 54 is for negative ids, since % keeps the sign: -1 gives -1 + 54 = 53, the big joker.
// A follow of -1 must therefore be tested before it is normalised.
int normalise(int id) { return ((id % 54) + 54) % 54; }

int suitOf(int id) {
    const int n = normalise(id);
    return n >= kSmallJoker ? -1 : n / 13;
}

int rankOf(int id) {
    const int n = normalise(id);
    if (n == kSmallJoker) return 16;
    if (n == kBigJoker) return 17;
    return n % 13 + 3;
}

int nextRank(int rank) {
    if (rank == 14) return 15;
    if (rank == 15) return 3;
    return rank + 1;
}

int nextSuit(int suit) {
    switch (suit) {
        case 0: return 3;
        case 3: return 1;
        case 1: return 2;
        case 2: return 0;
        default: return -1;
    }
}

// Suits lie 100 apart in the order of nextSuit, and the two comes first in its suit: id 12 gives
// 0, id 0 gives 1, id 51 gives 100. Jokers land on 400 and 401, above the highest suited key, 312.
int sortKey(int id) {
    const int n = normalise(id);
    if (n >= kSmallJoker) return n + 348;
    static constexpr int kSuitBase[4] = {0, 200, 300, 100};
    const int rank = n % 13 + 3;
    return kSuitBase[n / 13] + (rank == 15 ? 0 : rank - 2);
}

bool cardLess(int a, int b) {
    const int ka = sortKey(a), kb = sortKey(b);
    return ka != kb ? ka < kb : a < b;
}

std::vector<int> buildDeck(int decks) {
    std::vector<int> deck(decks < 2 ? 54 : 108);
    for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = static_cast<int>(i);
    return deck;
}

int dealtCount(int decks) { return decks >= 2 ? 108 : 52; }

GameState newGame(int decks, std::uint32_t seed) {
    GameState s;
    s.decks = decks >= 2 ? 2 : 1;
    std::mt19937 gen(seed == 0 ? 1u : seed);
    std::vector<int> deck = buildDeck(s.decks);
    // Uses raw mt19937 output, which the standard fixes; with std::shuffle the deal of a seed
    // could differ between standard libraries.
    for (std::size_t i = deck.size(); i >= 2; --i) {
        const std::size_t j = gen() % i;
        std::swap(deck[i - 1], deck[j]);
    }
    const std::size_t dealt = deck.size() / 4 * 4;
    // The opening card is always dealt: with one deck it may sit among the two
    // cards left out, and then trades places with a dealt one.
    const auto opening = std::find(deck.begin(), deck.end(), kOpeningCard);
    if (static_cast<std::size_t>(opening - deck.begin()) >= dealt) std::swap(*opening, deck[gen() % dealt]);
    for (std::size_t j = 0; j < dealt; ++j) s.hands[j % 4].push_back(deck[j]);
    for (auto& hand : s.hands) sortHand(hand);

    // The search starts at a random seat, which matters with two decks: ids 12 and 66 are both the
    // opening card, and if two seats hold them, the first one reached from r plays it.
    const int r = static_cast<int>(gen() & 3u);
    int seat = r;
    for (int k = 0; k < kSeats; ++k) {
        const int candidate = (r + k) % kSeats;
        const auto& hand = s.hands[candidate];
        if (std::any_of(hand.begin(), hand.end(), [](int id) { return normalise(id) == kOpeningCard; })) {
            seat = candidate;
            break;
        }
    }
    auto& hand = s.hands[seat];
    // Removes one copy only; a seat holding both keeps 66, as cardLess sorts 12 before it.
    const auto at = std::find_if(hand.begin(), hand.end(), [](int id) { return normalise(id) == kOpeningCard; });
    if (at != hand.end()) hand.erase(at);
    s.turn = (seat + 1) % kSeats;
    s.follow = kOpeningCard;
    s.lastPlayer = seat;
    s.passCount = 0;
    s.tableSeat = seat;
    s.lastPasser = -1;
    if (hand.empty()) {
        s.over = true;
        s.winner = seat;
    }
    return s;
}

std::vector<int> legalCards(const GameState& s, int seat) {
    std::vector<int> out;
    if (seat < 0 || seat >= kSeats) return out;
    const auto& hand = s.hands[seat];
    if (hand.empty()) return out;
    if (s.follow < 0) {
        for (int id : hand)
            if (!isJoker(id)) out.push_back(id);
        // A hand of nothing but jokers may lead one; otherwise the seat could neither play nor
        // pass, as pass refuses on a free lead.
        if (out.empty()) out = hand;
        std::sort(out.begin(), out.end(), cardLess);
        return out;
    }
    if (s.follow < kSmallJoker) {
        // With 12 on the table (suit 0, rank 15) this finds id 0, the three of suit 0, and id 51,
        // the two of suit 3, along with their second-deck twins.
        const int suit = s.follow / 13, rank = s.follow % 13 + 3;
        for (int id : hand) {
            if (isJoker(id)) continue;
            const int cs = suitOf(id), cr = rankOf(id);
            if ((cs == suit && cr == nextRank(rank)) || (cr == rank && cs == nextSuit(suit))) out.push_back(id);
        }
    }
    if (out.empty() && s.follow != kBigJoker) {
        for (int id : hand) {
            const int n = normalise(id);
            if (n == kBigJoker || (n == kSmallJoker && s.follow != kSmallJoker)) out.push_back(id);
        }
    }
    std::sort(out.begin(), out.end(), cardLess);
    return out;
}

bool isLegal(const GameState& s, int seat, int card) {
    const std::vector<int> legal = legalCards(s, seat);
    return std::find(legal.begin(), legal.end(), card) != legal.end();
}

PlayResult playCard(GameState& s, int seat, int card) {
    PlayResult r;
    if (s.over || seat != s.turn || !isLegal(s, seat, card)) return r;
    auto& hand = s.hands[seat];
    hand.erase(std::find(hand.begin(), hand.end(), card));
    s.lastPlayer = seat;
    s.passCount = 0;
    s.tableSeat = seat;
    s.lastPasser = -1;
    s.follow = normalise(card);
    r.ok = true;
    // Tested before the big joker, so a big joker played as the last card ends the hand and leaves
    // follow at 53 instead of opening a free lead.
    if (hand.empty()) {
        s.over = true;
        s.winner = seat;
        r.over = true;
    } else if (s.follow == kBigJoker) {
        s.follow = -1;
        r.bigJokerLead = true;
    } else {
        s.turn = (seat + 1) % kSeats;
    }
    return r;
}

PassResult pass(GameState& s, int seat) {
    PassResult r;
    if (s.over || seat != s.turn || s.follow < 0) return r;
    s.passCount += 1;
    s.lastPasser = seat;
    r.ok = true;
    // If seat 1 played last, seats 2, 3 and 0 pass and the lead returns to seat 1.
    if (s.passCount >= 3) {
        const int leader = s.lastPlayer >= 0 ? s.lastPlayer : (seat + 1) % kSeats;
        s.turn = leader;
        s.follow = -1;
        s.passCount = 0;
        s.tableSeat = -1;
        s.lastPasser = -1;
        r.cleared = true;
        r.leader = leader;
    } else {
        s.turn = (seat + 1) % kSeats;
    }
    return r;
}

int aiChooseCard(const GameState& s, int seat) {
    const std::vector<int> legal = legalCards(s, seat);
    if (legal.empty()) return -1;
    for (int id : legal)
        if (!isJoker(id)) return id;
    return legal.front();
}

std::array<SuitRank, 2> followTargets(int card) {
    std::array<SuitRank, 2> out{};
    if (card < 0 || isJoker(card)) return out;
    const int suit = suitOf(card), rank = rankOf(card);
    out[0] = SuitRank{suit, nextRank(rank)};
    out[1] = SuitRank{nextSuit(suit), rank};
    return out;
}

std::string cardName(int card) {
    const int n = normalise(card);
    if (n >= kSmallJoker) return cards::jokerLabel(n);
    return cards::suitSymbol(n / 13) + cards::rankText(n % 13 + 3);
}

std::string cardGlyph(int card) {
    const int n = normalise(card);
    if (n >= kSmallJoker) return cards::codePointToUtf8(static_cast<std::uint32_t>(cards::jokerGlyph(n)));
    return cards::codePointToUtf8(cards::suitGlyphBase(n / 13) +
                                  static_cast<std::uint32_t>(cards::rankGlyphOffset(n % 13 + 3)));
}

}  // namespace genhua

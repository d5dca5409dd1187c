/*
 * Holds the rules of the round: dealing, laying cards and jokers, asking for a card, and ranking
 * the seats by cards left. Each suit grows as one chain from its seven, kept as chainLow and
 * chainHigh in natural ranks, ace 1 to king 13. playCard and giveCard check everything before
 * their first change, so a refused move leaves the Game as it was. After a change they set the
 * turn and call checkOver, which ends the round and stores the result. A joker takes a card's
 * place in the chain, and covered marks that card.
 */
#include "games/cards/bieqi/bieqi_game.h"

#include <algorithm>

#include "games/cards/card_utils.h"

namespace bieqi {
namespace {

constexpr int kSpades = 2;

bool holds(const std::vector<CardId>& hand, CardId card) {
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

MoveResult refuse(const char* reason) {
    MoveResult r;
    r.reason = reason;
    return r;
}

// Lays a card out of the seat's hand and finishes the move.
MoveResult finishMove(Game& g, int seat, const Move& move, int laid) {
    // Runs after the hand and chain are updated: the turn skips seats with no cards, and checkOver
    // reads the new chain ends. If all the others are out, the turn comes back to the same seat
    // while it still has cards.
    g.lastMove = move;
    g.hasLastMove = true;
    g.turn = nextSeatWithCards(g, nextSeat(seat));
    checkOver(g);
    MoveResult r;
    r.ok = true;
    r.card = laid;
    return r;
}

void takeFromHand(Game& g, int seat, CardId card) {
    removeCard(g.hands[seat], card);
    // Finishing is noted the moment the hand empties, by laying or by giving, since computeResult
    // breaks ties by this order.
    if (g.hands[seat].empty()) addFinisher(g, seat);
}

int suitOrder(int suit) {
    switch (suit) {
        case 2: return 0;  // spades
        case 1: return 1;  // hearts
        case 3: return 2;  // clubs
        default: return 3; // diamonds
    }
}

}  // namespace

Game::Game(std::uint32_t seed) { *this = newGame(seed); }

Game newGame(std::uint32_t seed) {
    const std::vector<CardId> deck = cards::shuffledDeck54(seed);
    Game g;
    for (int k = 0; k < kSeats; ++k)
        g.hands[k].assign(deck.begin() + k * kDealSize, deck.begin() + (k + 1) * kDealSize);
    const CardId seven = spadeSeven();
    for (int k = 0; k < kSeats && seven >= 0; ++k) {
        if (holds(g.hands[k], seven)) {
            g.opener = k;
            g.turn = k;
            break;
        }
    }
    // With no spade seven dealt there is no opening lay. phase must change before checkOver, which
    // returns at once during the opening.
    if (g.opener < 0) {
        g.phase = "play";
        checkOver(g);
    }
    return g;
}

namespace {

// A rank's place in its suit from the ace: the ace 1, the two 2, the three
// to the king their own values.
int naturalOfRank(int rank) {
    if (rank == cards::rankFromText("A")) return 1;
    if (rank == cards::rankFromText("2")) return 2;
    return rank;
}

}  // namespace

int naturalRank(CardId card) {
    if (isJoker(card) || card < 0 || card >= kDeckSize) return 0;
    return naturalOfRank(cards::rankOf(card));
}

// The inverse of naturalRank within a given suit, or -1 when the suit or rank does not exist.
CardId cardAt(int suit, int natural) {
    const cards::CardTable& t = cards::cardTable();
    if (suit < 0 || suit >= t.suitsPerDeck) return -1;
    for (const cards::RankInfo& r : t.ranks)
        if (naturalOfRank(r.value) == natural) return suit * t.ranksPerSuit + r.value - t.rankMin;
    return -1;
}

CardId spadeSeven() { return cardAt(kSpades, 7); }

bool isJoker(CardId card) {
    const cards::CardTable& t = cards::cardTable();
    return card == t.jokerSmallId || card == t.jokerBigId;
}

int cardSuit(CardId card) { return cards::suitOf(card); }

std::string cardLabel(CardId card) {
    if (isJoker(card)) return cards::jokerLabel(card);
    return cards::suitSymbol(cardSuit(card)) + cards::rankText(cards::rankOf(card));
}

int nextSeat(int seat) { return (seat + 1) % kSeats; }

// The search begins at seat itself and wraps round, so callers pass nextSeat to leave their own
// seat until last. It gives -1 when every hand is empty.
int nextSeatWithCards(const Game& g, int seat) {
    const int start = ((seat % kSeats) + kSeats) % kSeats;
    for (int k = 0; k < kSeats; ++k) {
        const int s = (start + k) % kSeats;
        if (!g.hands[s].empty()) return s;
    }
    return -1;
}

void addFinisher(Game& g, int seat) {
    if (std::find(g.finishOrder.begin(), g.finishOrder.end(), seat) == g.finishOrder.end())
        g.finishOrder.push_back(seat);
}

void removeCard(std::vector<CardId>& hand, CardId card) {
    const auto it = std::find(hand.begin(), hand.end(), card);
    if (it != hand.end()) hand.erase(it);
}

// The caller must pass a rank next to the chain, because everything between the two ends counts as
// laid. A chain of 6 to 8 given 9 becomes 6 to 9.
void extendChain(Game& g, int suit, int natural) {
    if (suit < 0 || suit >= 4) return;
    if (!g.suitOpen[suit]) {
        g.suitOpen[suit] = true;
        g.chainLow[suit] = natural;
        g.chainHigh[suit] = natural;
        return;
    }
    g.chainLow[suit] = std::min(g.chainLow[suit], natural);
    g.chainHigh[suit] = std::max(g.chainHigh[suit], natural);
}

// Does not look at whose turn it is, which lets checkOver ask for every seat. Jokers are left to
// jokerMoves.
std::vector<CardId> legalMoves(const Game& g, int seat) {
    std::vector<CardId> out;
    if (seat < 0 || seat >= kSeats) return out;
    if (g.phase == "opening") {
        if (seat == g.opener && holds(g.hands[seat], spadeSeven())) out.push_back(spadeSeven());
        return out;
    }
    if (g.phase != "play") return out;
    for (CardId card : g.hands[seat]) {
        if (isJoker(card) || card < 0 || card >= kDeckSize || g.covered[card]) continue;
        const int r = naturalRank(card);
        const int s = cardSuit(card);
        if (s < 0 || s >= 4) continue;
        // With a chain of 5 to 9 only the 4 and the 10 fit; a full chain of 1 to 13 would want 0
        // or 14 and takes nothing.
        const bool fits = g.suitOpen[s] ? ((r == g.chainLow[s] - 1 || r == g.chainHigh[s] + 1) && r >= 1 && r <= 13)
                                        : r == 7;
        if (fits) out.push_back(card);
    }
    return out;
}

std::vector<Move> jokerMoves(const Game& g, int seat) {
    std::vector<Move> out;
    if (g.phase != "play" || seat < 0 || seat >= kSeats) return out;
    std::vector<CardId> jokers;
    for (CardId card : g.hands[seat])
        if (isJoker(card)) jokers.push_back(card);
    if (jokers.empty()) return out;
    for (int suit = 0; suit < 4; ++suit) {
        // A joker can extend a suit but not open one.
        if (!g.suitOpen[suit]) continue;
        for (const int candidate : {g.chainLow[suit] - 1, g.chainHigh[suit] + 1}) {
            if (candidate < 1 || candidate > 13) continue;
            const CardId cover = cardAt(suit, candidate);
            if (cover < 0 || cover >= kDeckSize || g.covered[cover]) continue;
            // One move per joker and free end: two jokers and a chain of 6 to 8 give four for that
            // suit, on the 5 and the 9.
            for (CardId joker : jokers) out.push_back(Move{2, -1, joker, suit, candidate, cover});
        }
    }
    return out;
}

MoveResult playCard(Game& g, int seat, const Move& move) {
    if (g.over || g.phase == "over") return refuse("over");
    if (seat != g.turn) return refuse("turn");
    if (g.phase == "opening") {
        if (seat != g.opener) return refuse("turn");
        const CardId seven = spadeSeven();
        if (move.kind != 1 || move.card != seven) return refuse("opening");
        if (!holds(g.hands[seat], seven)) return refuse("cards");
        takeFromHand(g, seat, seven);
        extendChain(g, kSpades, 7);
        g.phase = "play";
        return finishMove(g, seat, move, seven);
    }
    if (move.kind == 1) {
        const std::vector<CardId> legal = legalMoves(g, seat);
        if (move.card < 0 || !holds(legal, move.card)) return refuse("move");
        takeFromHand(g, seat, move.card);
        extendChain(g, cardSuit(move.card), naturalRank(move.card));
        return finishMove(g, seat, move, move.card);
    }
    if (move.kind == 2) {
        const std::vector<Move> offered = jokerMoves(g, seat);
        // Matched on joker, suit and rank only; the covered card comes from the offered entry, not
        // from the caller.
        const auto it = std::find_if(offered.begin(), offered.end(), [&](const Move& m) {
            return m.joker == move.joker && m.suit == move.suit && m.rank == move.rank;
        });
        if (it == offered.end()) return refuse("move");
        if (!holds(g.hands[seat], it->joker)) return refuse("cards");
        const Move entry = *it;
        takeFromHand(g, seat, entry.joker);
        // The covered card is not taken from its holder, so it keeps counting in that hand, and
        // legalMoves skips it from now on.
        g.covered[entry.covers] = true;
        extendChain(g, entry.suit, entry.rank);
        g.jokerPlacements.push_back(JokerPlacement{seat, entry.joker, entry.suit, entry.rank, entry.covers});
        return finishMove(g, seat, entry, entry.joker);
    }
    return refuse("move");
}

bool canRequest(const Game& g, int seat) {
    if (g.phase != "play" || g.over) return false;
    const int t = nextSeatWithCards(g, nextSeat(seat));
    return t >= 0 && t != seat;
}

MoveResult giveCard(Game& g, int requester, CardId card) {
    if (g.over || g.phase != "play") return refuse("over");
    if (requester != g.turn) return refuse("turn");
    const int from = nextSeatWithCards(g, nextSeat(requester));
    if (from < 0 || from == requester) return refuse("noTarget");
    if (!holds(g.hands[from], card)) return refuse("cards");
    takeFromHand(g, from, card);
    g.hands[requester].push_back(card);
    g.hasLastGive = true;
    g.requester = requester;
    g.giver = from;
    g.givenCard = card;
    // The giver moves next, not the requester. If that was the giver's last card, the turn passes
    // to the next seat holding any, and one exists because the requester has the card just
    // received.
    g.turn = g.hands[from].empty() ? nextSeatWithCards(g, nextSeat(from)) : from;
    checkOver(g);
    MoveResult r;
    r.ok = true;
    r.seat = from;
    r.card = card;
    return r;
}

void checkOver(Game& g) {
    if (g.phase == "opening") return;
    if (g.phase != "over") {
        // Jokers alone do not keep the round going: it ends once no seat has a natural card to
        // lay, and jokers still held count as cards left.
        for (int s = 0; s < kSeats; ++s)
            if (!legalMoves(g, s).empty()) return;
    }
    g.over = true;
    g.phase = "over";
    g.result = computeResult(g);
}

RoundResult computeResult(const Game& g) {
    RoundResult r;
    for (int s = 0; s < kSeats; ++s) r.handCounts[s] = static_cast<int>(g.hands[s].size());
    r.minCount = *std::min_element(r.handCounts.begin(), r.handCounts.end());
    r.maxCount = *std::max_element(r.handCounts.begin(), r.handCounts.end());
    std::vector<int> winners;
    std::vector<int> losers;
    for (int s = 0; s < kSeats; ++s) {
        if (r.handCounts[s] == r.minCount) winners.push_back(s);
        if (r.handCounts[s] == r.maxCount) losers.push_back(s);
    }
    const auto position = [&](int seat) {
        const auto it = std::find(g.finishOrder.begin(), g.finishOrder.end(), seat);
        return it == g.finishOrder.end() ? 3 : static_cast<int>(it - g.finishOrder.begin());
    };
    // Tied empty hands go to the earliest finisher: with finishOrder {1, 0}, seat 1 is at position
    // 0 and wins alone. Seats tied with cards left are all at 3 and share the win.
    if (winners.size() >= 2) {
        int first = 3;
        for (int s : winners) first = std::min(first, position(s));
        if (first < 3) {
            std::vector<int> kept;
            for (int s : winners)
                if (position(s) == first) kept.push_back(s);
            winners = kept;
        }
    }
    // Only when every tied loser has finished is the loss narrowed to the last one out; seats tied
    // with cards in hand all lose.
    if (losers.size() >= 2 &&
        std::all_of(losers.begin(), losers.end(), [&](int s) { return position(s) <= 2; })) {
        int last = losers.front();
        for (int s : losers)
            if (position(s) > position(last)) last = s;
        losers = {last};
    }
    for (int s : winners) r.winner[s] = true;
    for (int s : losers) r.loser[s] = true;
    r.sharedWin = winners.size() > 1;
    r.humanWon = r.winner[0];
    r.finishOrder = g.finishOrder;
    return r;
}

std::vector<CardId> sortedHand(const std::vector<CardId>& hand) {
    std::vector<CardId> out = hand;
    std::stable_sort(out.begin(), out.end(), [](CardId a, CardId b) {
        const bool ja = isJoker(a);
        const bool jb = isJoker(b);
        // True when b is the joker, which puts jokers after every other card.
        if (ja != jb) return jb;
        if (ja) return a < b;
        const int sa = suitOrder(cardSuit(a));
        const int sb = suitOrder(cardSuit(b));
        if (sa != sb) return sa < sb;
        return naturalRank(a) < naturalRank(b);
    });
    return out;
}

}  // namespace bieqi

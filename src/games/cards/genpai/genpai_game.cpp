/*
 * Holds the game's rules as free functions that change one GameState. newGame and dealRound fill
 * the hands and the stock; playCard, playPair and drawCard then check the turn, move cards, pass
 * the turn on and test for the end of the round. Once roundOver is set these moves are refused
 * until nextRound deals again, and after matchOver nextRound does nothing. Random choices run
 * through the seed in the state, so equal seeds and equal moves give equal matches.
 */
#include "games/cards/genpai/genpai_game.h"

#include <algorithm>
#include <random>

namespace genpai {
namespace {

bool isJoker(int id) { return cardIndex(id) >= kSmallJoker; }
bool isCourt(int rank) { return rank >= 11 && rank <= 13; }

void sortHand(std::vector<int>& hand) { std::sort(hand.begin(), hand.end(), cardLess); }

// The result is odd, so it is never 0 and stays within 1 to 2147483647.
std::uint32_t nextSeed(std::mt19937& gen) { return (static_cast<std::uint32_t>(gen()) % 2147483647u) | 1u; }

// What follows a play that kept the hand: the dead-round test.
void checkDead(GameState& s, PlayResult& r) {
    if (!isDeadRound(s)) return;
    s.roundOver = true;
    s.dead = true;
    r.roundOver = true;
    r.dead = true;
}

// The empty hand is tested first, so going out wins even when the stock is empty and the others
// hold only jokers. deadTest is false after a joker: playing one changes neither the stock nor the
// numbered cards held, so it cannot make a round dead.
void scoreIfOut(GameState& s, int seat, PlayResult& r, bool deadTest) {
    if (s.hands[static_cast<std::size_t>(seat)].empty()) {
        scoreRound(s, seat);
        r.roundOver = true;
        r.points = s.lastPoints;
        r.matchOver = s.matchOver;
    } else if (deadTest) {
        checkDead(s, r);
    }
}

}  // namespace

// % keeps the sign in C++, hence the second step: -1 becomes 53. Raw ids 5 and 59 are the two
// copies of index 5.
int cardIndex(int id) { return ((id % 54) + 54) % 54; }

int cardPoints(int id) {
    const int n = cardIndex(id);
    if (n >= kSmallJoker) return 10;
    return isCourt(n % 13 + 3) ? 5 : 1;
}

int cardRank(int id) {
    const int n = cardIndex(id);
    return n >= kSmallJoker ? n : n % 13 + 3;
}

int cardSuit(int id) {
    const int n = cardIndex(id);
    return n >= kSmallJoker ? -1 : n / 13;
}

// Each suit has a band of 100, with rank 15 first: index 12 gives 0, index 0 gives 1, index 13
// gives 101. Jokers get 400 and 401, above the highest suited key, 312.
int sortKey(int id) {
    const int n = cardIndex(id);
    if (n >= kSmallJoker) return n + 348;
    const int rank = n % 13 + 3;
    return (n / 13) * 100 + (rank == 15 ? 0 : n % 13 + 1);
}

bool cardLess(int a, int b) {
    const int ka = sortKey(a), kb = sortKey(b);
    return ka != kb ? ka < kb : a < b;
}

bool discardLess(int a, int b) {
    const int pa = cardPoints(a), pb = cardPoints(b);
    if (pa != pb) return pa < pb;
    const int ka = sortKey(a), kb = sortKey(b);
    // Equal cards of the two decks by raw id, so the choice never depends on
    // the sort's handling of ties.
    return ka != kb ? ka < kb : a < b;
}

int targetScore(int decks) { return decks < 2 ? 200 : 500; }

std::vector<int> buildDeck(int decks) {
    std::vector<int> deck(decks < 2 ? 54 : 108);
    for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = static_cast<int>(i);
    return deck;
}

GameState newGame(int decks, std::uint32_t seed) {
    GameState s;
    s.decks = decks < 2 ? 1 : 2;
    s.target = targetScore(s.decks);
    s.seed = seed == 0 ? 1u : seed;
    return dealRound(s);
}

// Works on a copy, so decks, target, scores and round number carry over. The order of draws from
// gen is part of the result: shuffle, first seat, next seed. Changing it changes the deals a seed
// gives.
GameState dealRound(const GameState& from) {
    GameState s = from;
    std::mt19937 gen(s.seed);
    std::vector<int> deck = buildDeck(s.decks);
    for (std::size_t i = deck.size(); i >= 2; --i) std::swap(deck[i - 1], deck[gen() % i]);
    // Five cards a seat from one deck, seven from two, which leaves 34 or 80 for the stock.
    const std::size_t dealt = s.decks < 2 ? 20 : 28;
    for (auto& hand : s.hands) hand.clear();
    for (std::size_t k = 0; k < dealt; ++k) s.hands[k % kSeats].push_back(deck[k]);
    for (auto& hand : s.hands) sortHand(hand);
    s.stock.assign(deck.begin() + static_cast<std::ptrdiff_t>(dealt), deck.end());
    s.turn = static_cast<int>(gen() & 3u);
    s.seed = nextSeed(gen);
    // The starter is a numbered card: jokers turned up go to the bottom.
    int starter = s.stock.back();
    s.stock.pop_back();
    while (isJoker(starter)) {
        s.stock.insert(s.stock.begin(), starter);
        starter = s.stock.back();
        s.stock.pop_back();
    }
    s.topCard = cardIndex(starter);
    s.suit = cardSuit(starter);
    s.rank = cardRank(starter);
    s.roundOver = s.dead = s.matchOver = false;
    s.lastPoints = 0;
    s.roundWinner = s.matchWinner = s.lastPlayer = -1;
    s.lastAction = kStarter;
    s.lastCard = s.topCard;
    s.penalty = 0;
    return s;
}

void nextRound(GameState& s) {
    if (s.matchOver) return;
    // The number goes up before the deal, which copies it. The caller decides when a round is
    // finished; only a finished match is refused here.
    s.round += 1;
    s = dealRound(s);
}

bool canFollow(int suit, int rank, int id) {
    if (suit == -1 || isJoker(id)) return false;
    if (cardSuit(id) == suit) return true;
    // With rank 5 to follow, a 5 of another suit fits; with rank 12 to follow, a 12 of another
    // suit does not.
    return rank != -1 && cardRank(id) == rank && !isCourt(rank);
}

std::vector<int> legalCards(const GameState& s, int seat) {
    std::vector<int> numbered, jokers, out;
    if (seat < 0 || seat >= kSeats) return out;
    for (int id : s.hands[static_cast<std::size_t>(seat)]) (isJoker(id) ? jokers : numbered).push_back(id);
    if (s.suit != -1) {
        for (int id : numbered)
            if (canFollow(s.suit, s.rank, id)) out.push_back(id);
    } else {
        // With no suit to follow, J, Q and K are offered only when the hand has no other numbered
        // card.
        for (int id : numbered)
            if (!isCourt(cardRank(id))) out.push_back(id);
        if (out.empty()) out = numbered;
    }
    // One numbered card that fits keeps the jokers out of the list. If the list is still empty,
    // the seat can only draw.
    if (out.empty()) out = jokers;
    std::sort(out.begin(), out.end(), cardLess);
    return out;
}

bool isLegal(const GameState& s, int seat, int id) {
    const std::vector<int> legal = legalCards(s, seat);
    return std::find(legal.begin(), legal.end(), id) != legal.end();
}

std::vector<int> legalPairs(const GameState& s, int seat) {
    std::vector<int> out;
    if (s.decks < 2 || seat < 0 || seat >= kSeats) return out;
    const auto& hand = s.hands[static_cast<std::size_t>(seat)];
    for (int id : hand) {
        const int n = cardIndex(id);
        if (n >= kSmallJoker || std::find(out.begin(), out.end(), n) != out.end()) continue;
        const auto copies = std::count_if(hand.begin(), hand.end(), [n](int c) { return cardIndex(c) == n; });
        if (copies >= 2 && (s.suit == -1 || canFollow(s.suit, s.rank, n))) out.push_back(n);
    }
    std::sort(out.begin(), out.end(), cardLess);
    return out;
}

bool isLegalPair(const GameState& s, int seat, int id) {
    const std::vector<int> pairs = legalPairs(s, seat);
    return std::find(pairs.begin(), pairs.end(), cardIndex(id)) != pairs.end();
}

PlayResult playCard(GameState& s, int seat, int id) {
    PlayResult r;
    // A refused move returns with ok false and leaves the state untouched.
    if (s.roundOver || s.matchOver || seat != s.turn || !isLegal(s, seat, id)) return r;
    auto& hand = s.hands[static_cast<std::size_t>(seat)];
    hand.erase(std::find(hand.begin(), hand.end(), id));
    const int next = (seat + 1) % kSeats;
    const int n = cardIndex(id);
    s.lastPlayer = seat;
    s.lastAction = kPlayed;
    s.lastCard = n;
    s.penalty = 0;
    r.ok = true;
    bool deadTest = true;
    if (n == kSmallJoker) {
        s.turn = next;
        r.smallJoker = true;
        deadTest = false;
    } else if (n == kBigJoker) {
        // Only the suit changes: topCard and rank stay, so a card of the earlier rank can still
        // follow unless that rank is J, Q or K.
        std::mt19937 gen(s.seed);
        s.suit = static_cast<int>(gen() & 3u);
        s.seed = nextSeed(gen);
        s.turn = next;
        r.chosenSuit = s.suit;
        deadTest = false;
    } else if (isCourt(cardRank(n)) && s.suit != -1) {
        // Ranks 11, 12 and 13 cost the next seat 1, 2 and 3 cards. The card to follow stays the
        // earlier one. Going out with such a card makes nobody draw, so the penalty adds nothing
        // to the winner's points.
        if (!hand.empty()) s.penalty = penaltyDraw(s, next, cardRank(n) - 10);
        s.turn = next;
    } else {
        s.topCard = n;
        s.suit = cardSuit(n);
        s.rank = cardRank(n);
        s.turn = next;
    }
    r.penalty = s.penalty;
    // This comes last because scoreRound replaces the turn set above with the winner's seat.
    scoreIfOut(s, seat, r, deadTest);
    return r;
}

PlayResult playPair(GameState& s, int seat, int id) {
    PlayResult r;
    if (s.roundOver || s.matchOver || seat != s.turn || !isLegalPair(s, seat, id)) return r;
    auto& hand = s.hands[static_cast<std::size_t>(seat)];
    const int n = cardIndex(id);
    for (int k = 0; k < 2; ++k) {
        const auto at = std::find_if(hand.rbegin(), hand.rend(), [n](int c) { return cardIndex(c) == n; });
        // base() refers to the element after the one found, so one step further gives the card
        // itself.
        hand.erase(std::next(at).base());
    }
    const int next = (seat + 1) % kSeats;
    s.lastPlayer = seat;
    s.lastAction = kPlayed;
    s.lastCard = n;
    s.penalty = 0;
    if (isCourt(cardRank(n)) && s.suit != -1) {
        if (!hand.empty()) s.penalty = penaltyDraw(s, next, 2 * cardRank(n) - 20);
    } else {
        s.topCard = n;
        s.suit = cardSuit(n);
        s.rank = cardRank(n);
    }
    s.turn = next;
    r.ok = true;
    r.penalty = s.penalty;
    r.played = 2;
    scoreIfOut(s, seat, r, true);
    return r;
}

// The seat in turn may draw even when it could play. With an empty stock the call still returns
// ok, but card stays -1 and the round ends without a winner.
DrawResult drawCard(GameState& s, int seat) {
    DrawResult r;
    if (s.roundOver || s.matchOver || seat != s.turn) return r;
    r.ok = true;
    s.lastPlayer = seat;
    if (s.stock.empty()) {
        s.roundOver = true;
        s.dead = true;
        s.lastAction = kStockEmpty;
        s.lastCard = -1;
        r.roundOver = true;
        return r;
    }
    const int id = s.stock.back();
    s.stock.pop_back();
    auto& hand = s.hands[static_cast<std::size_t>(seat)];
    hand.push_back(id);
    sortHand(hand);
    s.lastAction = kDrew;
    s.penalty = 0;
    s.lastCard = cardIndex(id);
    s.turn = (seat + 1) % kSeats;
    r.card = s.lastCard;
    if (isDeadRound(s)) {
        s.roundOver = true;
        s.dead = true;
        r.roundOver = true;
    }
    return r;
}

// The cheapest numbered card goes first, so J, Q and K are kept while a one-point card fits. Of
// the jokers, the small one goes before the big one.
int aiChooseCard(const GameState& s, int seat) {
    const std::vector<int> legal = legalCards(s, seat);
    if (legal.empty()) return -1;
    std::vector<int> numbered;
    for (int id : legal)
        if (!isJoker(id)) numbered.push_back(id);
    if (!numbered.empty()) return *std::min_element(numbered.begin(), numbered.end(), discardLess);
    for (int id : legal)
        if (cardIndex(id) == kSmallJoker) return id;
    return legal.front();
}

// A short stock gives fewer cards: with 4 left and a count of 6, the result is 4, and that is the
// penalty reported.
int penaltyDraw(GameState& s, int seat, int count) {
    if (count <= 0) return 0;
    auto& hand = s.hands[static_cast<std::size_t>(seat)];
    int moved = 0;
    while (moved < count && !s.stock.empty()) {
        hand.push_back(s.stock.back());
        s.stock.pop_back();
        ++moved;
    }
    if (moved > 0) sortHand(hand);
    return moved;
}

// Other hands holding a joker, a K and two 7s give 10 + 5 + 1 + 1 = 17 points.
void scoreRound(GameState& s, int winner) {
    int sum = 0;
    for (int seat = 0; seat < kSeats; ++seat)
        if (seat != winner)
            for (int id : s.hands[static_cast<std::size_t>(seat)]) sum += cardPoints(id);
    s.scores[static_cast<std::size_t>(winner)] += sum;
    s.lastPoints = sum;
    s.roundOver = true;
    s.roundWinner = winner;
    s.turn = winner;
    if (s.scores[static_cast<std::size_t>(winner)] >= s.target) {
        s.matchOver = true;
        s.matchWinner = winner;
    }
}

bool isDeadRound(const GameState& s) {
    if (!s.stock.empty()) return false;
    for (const auto& hand : s.hands)
        for (int id : hand)
            if (!isJoker(id)) return false;
    return true;
}

}  // namespace genpai

/*
 * Plays the rules of fishing on a plain Game record, from the deal to the ranking. A checked deck
 * is split into hands, table and draw pile; then each collect or playToTable tests the move,
 * shifts the cards, draws for the mover and passes the turn. Passing the turn also detects the end
 * and fills the standings. captureOptions and aiChooseMove only read the game, so their choice
 * still has to be submitted as a move.
 */
#include "games/cards/fishing/fishing_game.h"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"

namespace fishing {
namespace {

bool seatToMove(const Game& game, int seat) { return seat >= 0 && seat < kSeats && seat == game.turn; }

MoveResult refused(const char* reason, int sum = 0) {
    MoveResult r;
    r.reason = reason;
    r.sum = sum;
    return r;
}

}  // namespace

bool holdsCard(const std::vector<int>& cards, int card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void removeCard(std::vector<int>& cards, int card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) cards.erase(it);
}

// With 52 entries, all in range and none twice, every id must be present, so a missing card needs
// no test of its own. The range test has to come before seen is indexed.
void checkDeck52(const std::vector<int>& deck, const char* gameName) {
    const std::string prefix = std::string(gameName) + "\uff1a";
    if (deck.size() != 52)
        throw std::runtime_error(prefix + "牌堆必须恰好 52 张，实际 " + std::to_string(deck.size()));
    std::vector<bool> seen(52, false);
    for (int id : deck) {
        if (id < 0 || id > 51) throw std::runtime_error(prefix + "非法牌 id " + std::to_string(id));
        if (seen[static_cast<size_t>(id)]) throw std::runtime_error(prefix + "牌堆存在重复牌");
        seen[static_cast<size_t>(id)] = true;
    }
}

std::string resultKey(bool over, const std::vector<SeatRank>& ranking) {
    if (!over) return "";
    for (const SeatRank& s : ranking) {
        if (s.seat != 0) continue;
        if (s.rank == 1) return "win";
        if (s.rank == 2) return "second";
        return "lose";
    }
    return "";
}

bool handLess(int a, int b) {
    const int fa = cards::faceValue52(a);
    const int fb = cards::faceValue52(b);
    return fa != fb ? fa < fb : a < b;
}

void sortHand(std::vector<int>& hand) { std::sort(hand.begin(), hand.end(), handLess); }

std::vector<int> shuffledDeck(std::uint32_t seed) { return cards::shuffledDeck52(seed); }

// startSeat is expected in 0..2, as it becomes turn unchanged. The hands take deck[0] to deck[14],
// the table deck[15] to deck[19], and the other 32 cards are left to draw.
Game dealFromDeck(const std::vector<int>& deck, int startSeat) {
    checkDeck52(deck, "钓鱼");
    Game g;
    std::size_t next = dealRounds(g.seats, deck, 0, kHandSize, startSeat);
    for (int k = 0; k < kTableSize; ++k) g.table.push_back(deck[next++]);
    for (Seat& s : g.seats) sortHand(s.hand);
    g.deck.assign(deck.begin() + static_cast<long>(next), deck.end());
    g.turn = startSeat;
    return g;
}

Game newGame(std::uint32_t seed, int startSeat) { return dealFromDeck(shuffledDeck(seed), startSeat); }

// The seat test must pass before seat is used as an index. A refusal for the sum carries the sum
// found, so a caller can show it: a 9 and a 6 give 15.
MoveResult checkCollect(const Game& game, int seat, int handCard, int tableCard) {
    if (game.over) return refused("over");
    if (!seatToMove(game, seat)) return refused("turn");
    if (!holdsCard(game.seats[static_cast<size_t>(seat)].hand, handCard)) return refused("hand");
    if (!holdsCard(game.table, tableCard)) return refused("table");
    const int sum = pairSum(handCard, tableCard);
    if (sum != kPairSum) return refused("sum", sum);
    MoveResult r;
    r.ok = true;
    r.sum = sum;
    return r;
}

MoveResult collect(Game& game, int seat, int handCard, int tableCard) {
    MoveResult r = checkCollect(game, seat, handCard, tableCard);
    if (!r.ok) return r;
    Seat& s = game.seats[static_cast<size_t>(seat)];
    removeCard(s.hand, handCard);
    removeCard(game.table, tableCard);
    s.captured.push_back(handCard);
    s.captured.push_back(tableCard);
    game.last = LastAction{"collect", seat, handCard, tableCard, kPairSum};
    // The draw comes before the turn step so that the end test sees the hand and the deck as this
    // move leaves them.
    drawAfterMove(game, seat);
    advanceTurn(game);
    r.over = game.over;
    return r;
}

MoveResult playToTable(Game& game, int seat, int card) {
    if (game.over) return refused("over");
    if (!seatToMove(game, seat)) return refused("turn");
    Seat& s = game.seats[static_cast<size_t>(seat)];
    if (!holdsCard(s.hand, card)) return refused("hand");
    removeCard(s.hand, card);
    game.table.push_back(card);
    game.last = LastAction{"play", seat, card, -1, 0};
    drawAfterMove(game, seat);
    advanceTurn(game);
    MoveResult r;
    r.ok = true;
    r.over = game.over;
    return r;
}

void drawAfterMove(Game& game, int seat) {
    std::vector<int>& hand = game.seats[static_cast<size_t>(seat)].hand;
    sortHand(hand);
    if (game.deck.empty()) return;
    hand.push_back(game.deck.front());
    game.deck.erase(game.deck.begin());
    sortHand(hand);
}

// Cards still on the table at the end go to no seat. turn becomes -1 together with over, and the
// engine's invariant relies on that pairing.
bool finishIfDone(Game& game) {
    if (!game.deck.empty()) return false;
    for (const Seat& s : game.seats)
        if (!s.hand.empty()) return false;
    game.over = true;
    game.turn = -1;
    game.standings = computeStandings(game);
    return true;
}

void advanceTurn(Game& game) {
    if (finishIfDone(game)) return;
    // The mover is tested last, at i = 3, so it moves again when it alone still holds cards. From
    // seat 2 the first seat tried is (2 + 1) % 3 = 0.
    for (int i = 1; i <= kSeats; ++i) {
        const int next = (game.turn + i) % kSeats;
        if (!game.seats[static_cast<size_t>(next)].hand.empty()) {
            game.turn = next;
            return;
        }
    }
    game.turn = -1;
    finishIfDone(game);
}

// The rank of 1 given here is a placeholder that the ranking step overwrites. Two leaders level on
// points, cards and spades get ranks 1 and 1, and the third seat gets 3.
std::vector<Standing> computeStandings(const Game& game) {
    return rankedStandings<Standing>(
        kSeats, [&](int s) { return Standing{s, suitWeightSum(game, s), capturedCount(game, s), spadeCount(game, s), 1}; },
        [](const Standing& e) { return std::make_tuple(e.points, e.cards, e.spades); });
}

std::vector<CaptureOption> captureOptions(const Game& game, int seat) {
    if (seat < 0 || seat >= kSeats) return {};
    std::vector<CaptureOption> out = pairOptions<CaptureOption>(
        game.seats[static_cast<size_t>(seat)].hand, game.table, [](int h, int t) { return pairSum(h, t) == kPairSum; },
        [](int h, int t) { return CaptureOption{h, t, suitWeight(t)}; });
    std::stable_sort(out.begin(), out.end(), [](const CaptureOption& a, const CaptureOption& b) {
        if (a.weight != b.weight) return a.weight > b.weight;
        return cards::faceValue52(a.handCard) > cards::faceValue52(b.handCard);
    });
    return out;
}

// A capture is taken whenever one exists. Otherwise the card laid is the lowest in suit weight,
// then in face value; an empty hand or a seat out of range gives card -1.
AiMove aiChooseMove(const Game& game, int seat) {
    const std::vector<CaptureOption> options = captureOptions(game, seat);
    if (!options.empty()) return {"collect", options.front().handCard, options.front().tableCard};
    if (seat < 0 || seat >= kSeats) return {"play", -1, -1};
    const int best = lowestCard(game.seats[static_cast<size_t>(seat)].hand,
                                [](int c) { return std::make_pair(suitWeight(c), cards::faceValue52(c)); });
    return {"play", best, -1};
}

int pairSum(int a, int b) { return cards::faceValue52(a) + cards::faceValue52(b); }

// Each run of 13 ids is one suit: id 12 weighs 3, id 13 weighs 6, and id 52 gives index 4 and so
// weighs 0. A negative card needs its own test because -5 / 13 is 0, a valid index.
int suitWeight(int card) {
    static constexpr int kWeights[4] = {3, 6, 12, 4};
    const int suit = card / 13;
    return card >= 0 && suit < 4 ? kWeights[suit] : 0;
}

int suitWeightSum(const Game& game, int seat) {
    return capturedSum(game.seats[static_cast<size_t>(seat)], suitWeight);
}

int spadeCount(const Game& game, int seat) {
    return capturedSum(game.seats[static_cast<size_t>(seat)], [](int c) {
        const cards::SuitInfo* info = cards::suitInfo(c / 13);
        return info && info->key == "spade" ? 1 : 0;
    });
}

// The inner call picks the one-argument template from the header, so this does not recurse.
int capturedCount(const Game& game, int seat) { return capturedCount(game.seats[static_cast<size_t>(seat)]); }

std::string formatTwelfths(int value) {
    // Adding 6, half the divisor, rounds values from zero up to the nearest hundredth: 4 gives 406
    // / 12 = 33, shown as "0.33".
    const int t = (value * 100 + 6) / 12;
    const int frac = t % 100;
    return std::to_string(t / 100) + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
}

}  // namespace fishing

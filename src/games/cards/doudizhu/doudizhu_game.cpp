/*
 * Carries one game's record through deal, bidding, play and result, with no state outside the Game
 * passed in. deal leads to answerBid until a seat takes the role; setLandlord then opens play, and
 * playCards and passTurn move it on until a hand is empty. Both return a reason key and leave the
 * record untouched when they refuse. aiMove and hintMove only read the record and propose cards,
 * which the caller still has to play.
 */
#include "games/cards/doudizhu/doudizhu_game.h"

#include <algorithm>
#include <numeric>

#include "games/cards/climbing_core.h"
#include "games/cards/doudizhu/doudizhu_ai.h"

namespace doudizhu {
namespace {

bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }

void clearTrick(Game& g) {
    g.hasCurrent = false;
    g.current = {};
    g.lastPlayer = -1;
    g.passCount = 0;
    for (int s = 0; s < kSeats; ++s) {
        g.shown[s].clear();
        g.passed[s] = false;
    }
}

}  // namespace

std::vector<int> shuffledDeck(std::uint32_t& state) {
    std::vector<int> deck(54);
    std::iota(deck.begin(), deck.end(), 0);
    // Xorshift maps 0 to 0, which would repeat one draw for the whole shuffle, so 0 starts as 1; a
    // nonzero state never turns into 0.
    std::uint32_t x = state ? state : 1u;
    for (int j = 53; j >= 1; --j) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::swap(deck[static_cast<size_t>(j)], deck[x % static_cast<std::uint32_t>(j + 1)]);
    }
    state = x;
    return deck;
}

void deal(Game& g) {
    // The seats get positions 0..16, 17..33 and 34..50, leaving 51..53 for the bottom. rngState
    // moves on here, so a redeal continues the sequence.
    const std::vector<int> deck = shuffledDeck(g.rngState);
    for (int s = 0; s < kSeats; ++s)
        g.hands[s] = sortedHand(std::vector<int>(deck.begin() + s * 17, deck.begin() + (s + 1) * 17));
    g.bottom.assign(deck.begin() + 51, deck.end());
    g.landlord = -1;
    g.turn = 0;
    g.bidSeat = 0;
    g.winner = -1;
    g.phase = Bidding;
    clearTrick(g);
}

bool aiTakesLandlord(const std::vector<int>& hand) { return bidStrength(hand) >= kBidThreshold; }

BidOutcome answerBid(Game& g, int seat, bool take) {
    if (g.phase != Bidding || seat != g.bidSeat) return BidOutcome::Ignored;
    if (take) {
        setLandlord(g, seat);
        return BidOutcome::Landlord;
    }
    if (seat < kSeats - 1) {
        g.bidSeat = seat + 1;
        return BidOutcome::NextSeat;
    }
    deal(g);
    return BidOutcome::Redeal;
}

void setLandlord(Game& g, int seat) {
    if (!validSeat(seat)) return;
    g.landlord = seat;
    // The landlord goes from 17 cards to 20; the bottom must be copied before it is cleared.
    g.hands[seat].insert(g.hands[seat].end(), g.bottom.begin(), g.bottom.end());
    g.hands[seat] = sortedHand(g.hands[seat]);
    g.bottom.clear();
    g.phase = Playing;
    g.turn = seat;
    clearTrick(g);
}

bool mustAnswer(const Game& g, int seat) { return g.hasCurrent && g.lastPlayer != seat; }

std::string checkPlay(const Game& g, int seat, const std::vector<int>& cards) {
    if (g.phase != Playing) return "over";
    if (seat != g.turn || !validSeat(seat)) return "turn";
    const std::vector<int>& hand = g.hands[seat];
    // A sorted copy puts repeated ids side by side. An empty list passes both card checks and is
    // refused as "combo", since analyzeCombo gives None for it.
    std::vector<int> sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return "cards";
    for (int id : cards)
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) return "cards";
    const ComboInfo info = analyzeCombo(cards);
    if (info.type == None) return "combo";
    if (mustAnswer(g, seat) && !beats(info, g.current)) return "beat";
    return "";
}

std::string playCards(Game& g, int seat, const std::vector<int>& cards) {
    std::string refusal = checkPlay(g, seat, cards);
    if (!refusal.empty()) return refusal;
    std::vector<int>& hand = g.hands[seat];
    hand.erase(std::remove_if(hand.begin(), hand.end(),
                              [&](int id) { return std::find(cards.begin(), cards.end(), id) != cards.end(); }),
               hand.end());
    g.shown[seat] = cards;
    g.passed[seat] = false;
    g.current = analyzeCombo(cards);
    g.hasCurrent = true;
    // The finishing play skips the trick update, so lastPlayer is set here and turn stays with the
    // winner.
    if (hand.empty()) {
        g.lastPlayer = seat;
        g.passCount = 0;
        g.phase = Over;
        g.winner = seat;
        return "";
    }
    cards::trickPlayed({g.turn, g.lastPlayer, g.passCount}, seat, kSeats);
    return "";
}

std::string passTurn(Game& g, int seat) {
    if (g.phase != Playing) return "over";
    if (seat != g.turn || !validSeat(seat)) return "turn";
    if (!mustAnswer(g, seat)) return "lead";
    g.shown[seat].clear();
    g.passed[seat] = true;
    // Two passes in a row: the last player leads again on an empty table.
    if (cards::trickPassed({g.turn, g.lastPlayer, g.passCount}, seat, kSeats).closed) clearTrick(g);
    return "";
}

std::vector<int> aiMove(const Game& g, int seat) {
    if (g.phase != Playing || !validSeat(seat)) return {};
    if (mustAnswer(g, seat)) {
        const int other = g.lastPlayer;
        // With landlord 0, seat 1 passes over seat 2's cards once seat 2 holds five or fewer, even
        // if it could beat them.
        const bool partners = seat != g.landlord && other != g.landlord;
        if (partners && validSeat(other) && g.hands[other].size() <= 5) return {};
    }
    const bool leads = !mustAnswer(g, seat);
    const bool allowBombs = leads || g.current.type == Bomb;
    return aiChoosePlay(g.hands[seat], leads ? nullptr : &g.current, allowBombs);
}

// Unlike aiMove it does not hold back for a partner, and it checks neither phase nor turn.
std::vector<int> hintMove(const Game& g, int seat) {
    if (!validSeat(seat)) return {};
    return aiChoosePlay(g.hands[seat], mustAnswer(g, seat) ? &g.current : nullptr, true);
}

bool sideWon(const Game& g, int seat) {
    if (g.phase != Over || g.landlord < 0) return false;
    // With landlord 0 and winner 2, seat 1 compares false with false and wins, while seat 0
    // compares true with false and loses.
    return (seat == g.landlord) == (g.winner == g.landlord);
}

}  // namespace doudizhu

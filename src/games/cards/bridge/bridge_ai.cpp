// The computer's calls and plays: open with 12 points (no trump with a
// balanced 15 or more), support the partner, never double or compete against
// the other side; win a trick as cheaply as possible, otherwise play low.
#include <algorithm>

#include "games/cards/bridge/bridge_game.h"

namespace bridge {
namespace {

// Picks a computer seat's call and card from the deal alone and changes nothing in it. aiBid lets
// chooseCall judge the hand by points, balance and suit length, then checks the result against the
// auction. aiChooseCard narrows the legal cards to a group worth playing and takes the lowest of
// that group. Cards are numbered so that c / 13 is the suit, which the suit tests here rely on.
int suitLength(const std::vector<int>& hand, int suit) {
    return static_cast<int>(std::count_if(hand.begin(), hand.end(), [&](int c) { return c / 13 == suit; }));
}

Bid chooseCall(const Deal& d, int seat) {
    const Bid pass{kPassCall, 0, 0};
    const std::vector<int>& hand = d.hands[seat];
    const int p = highCardPoints(hand);
    const bool balanced = isBalanced(hand);
    if (d.lastBidder < 0) {
        // A balanced 16 opens 1 no trump and a balanced 18 opens 2. This test must precede the
        // 12-point one, which would catch both hands.
        if (p >= 15 && balanced) return Bid{kContractBid, p <= 17 ? 1 : 2, kNoTrump};
        if (p >= 12) return Bid{kContractBid, 1, 0};
        return pass;
    }
    if (sideOf(d.lastBidder) != sideOf(seat)) return pass;
    if (d.strain == kNoTrump) {
        if (p >= 8) return Bid{kContractBid, 3, kNoTrump};
        if (p >= 6) return Bid{kContractBid, 2, kNoTrump};
        return pass;
    }
    if (suitLength(hand, suitOfStrain(d.strain)) >= 4) {
        // Twelve points go straight to 4 in strains 2 and 3, but to 5 in strains 0 and 1.
        if (p >= 12) return Bid{kContractBid, d.strain >= 2 ? 4 : 5, d.strain};
        if (p >= 6) return Bid{kContractBid, 2, d.strain};
        return pass;
    }
    if (balanced && p >= 10) return Bid{kContractBid, 3, kNoTrump};
    if (balanced && p >= 8) return Bid{kContractBid, 2, kNoTrump};
    return pass;
}

}  // namespace

Bid aiBid(const Deal& d, int seat) {
    if (d.phase != kAuction || seat < 0 || seat >= kSeats) return Bid{};
    const Bid chosen = chooseCall(d, seat);
    // chooseCall ignores the level already reached: over the partner's 3 no trump, 8 points choose
    // 3 no trump again. Such a call is replaced by a default Bid.
    return isLegalBid(d, seat, chosen) ? chosen : Bid{};
}

int aiChooseCard(const Deal& d, int seat) {
    if (seat < 0 || seat >= kSeats || d.hands[seat].empty()) return -1;
    const std::vector<int> legal = legalCards(d, seat);
    if (legal.empty()) return d.hands[seat].front();

    if (d.trick.empty()) {
        std::vector<int> plain;
        for (int c : legal)
            if (d.trumpSuit == -1 || c / 13 != d.trumpSuit) plain.push_back(c);
        if (plain.empty()) return lowestCard(legal);
        int suit = -1;
        int most = 0;
        for (int s = 0; s < 4; ++s) {
            const int n = suitLength(plain, s);
            // The strict comparison keeps the lower-numbered suit when two are equally long.
            if (n > most) {
                most = n;
                suit = s;
            }
        }
        std::vector<int> ofSuit;
        for (int c : plain)
            if (c / 13 == suit) ofSuit.push_back(c);
        return lowestCard(ofSuit);
    }

    const int w = trickWinner(d);
    int winning = -1;
    for (const TrickCard& tc : d.trick)
        if (tc.seat == w) winning = tc.card;
    const int led = d.trick.front().card / 13;
    // A trick the partner already holds is not overtaken.
    if (w == seat || w == partnerOf(seat)) return lowestCard(legal);

    std::vector<int> winners;
    for (int c : legal)
        if (beats(c, winning, led, d.trumpSuit)) winners.push_back(c);
    if (!winners.empty()) return lowestCard(winners);

    if (d.trumpSuit != -1 && suitLength(legal, led) == 0) {
        std::vector<int> trumps;
        for (int c : legal)
            if (c / 13 == d.trumpSuit) trumps.push_back(c);
        if (!trumps.empty()) return lowestCard(trumps);
    }
    return lowestCard(legal);
}

}  // namespace bridge

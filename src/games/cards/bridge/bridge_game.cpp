/*
 * Holds the rules of a bridge board as functions over a plain deal record: shuffling and dealing,
 * the auction, following suit, winning tricks and moving from phase to phase. A deal starts in the
 * auction; makeBid either leaves it there, marks it passed out or sets the contract and opens
 * play, and playCard then collects tricks until the thirteenth ends the board. Scoring is a
 * separate step for the caller. The functions that change a deal check phase and legality
 * themselves but take the seat on trust, so the caller must pass the one whose turn it is.
 */
#include "games/cards/bridge/bridge_game.h"

#include <algorithm>
#include <cstdint>

#include "games/cards/card_utils.h"

namespace bridge {
namespace {

bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }

int suitOfCard(int card) { return card / 13; }

bool holds(const std::vector<int>& hand, int card) {
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

// Vulnerability of boards 1..16: 0 none, 1 side 0, 2 side 1, 3 both.
constexpr std::array<int, 16> kVulnerability{0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};

// Needs a standing contract bid, which makeBid ensures by calling it after three passes behind
// one. The contract is fixed here and the trick counters and piles are emptied, so play starts
// from zero; the result repeats the contract for the caller.
void endAuction(Deal& d, BidResult& r) {
    const int side = sideOf(d.lastBidder);
    d.declarer = d.firstBidder[side] >= 0 ? d.firstBidder[side] : d.lastBidder;
    d.dummy = partnerOf(d.declarer);
    // Trump is kept as a suit index so that it compares directly with cards: strain 3 (spades)
    // becomes suit 2, and no trump becomes -1, which no card matches.
    d.trumpSuit = suitOfStrain(d.strain);
    d.contractLevel = d.level;
    d.phase = kPlay;
    d.leader = d.toPlay = d.declarer;
    d.trick.clear();
    d.tricksPlayed = 0;
    d.tricksWon = {};
    for (auto& won : d.wonCards) won.clear();
    r.auctionOver = true;
    r.declarer = d.declarer;
    r.dummy = d.dummy;
    r.trumpSuit = d.trumpSuit;
    r.level = d.level;
    r.strain = d.strain;
    r.doubled = d.doubled;
}

}  // namespace

// Within a suit the ids start at the three and end with the deuce. Card 11 gives 12, the ace,
// while card 12 wraps round to 0, so ids must not be compared directly for rank.
int rankKey(int card) { return (card % 13 + 1) % 13; }
// Adding 2 before the second remainder keeps the result at 0 or 1 for negative seats too, so it
// can index the per-side arrays.
int sideOf(int seat) { return ((seat % 2) + 2) % 2; }
int partnerOf(int seat) { return (seat + 2) % kSeats; }

int suitOfStrain(int strain) {
    static constexpr std::array<int, 4> kSuit{3, 0, 1, 2};
    return strain >= 0 && strain < 4 ? kSuit[static_cast<std::size_t>(strain)] : -1;
}

// Undoes suitOfStrain. An index outside 0 to 3, such as the -1 of a no-trump contract, comes back
// as no trump.
int strainOfSuit(int suit) {
    static constexpr std::array<int, 4> kStrain{1, 2, 3, 0};
    return suit >= 0 && suit < 4 ? kStrain[static_cast<std::size_t>(suit)] : kNoTrump;
}

int dealerOfBoard(int board) { return (((board - 1) % kSeats) + kSeats) % kSeats; }

std::array<bool, 2> vulnerabilityOfBoard(int board) {
    // Folds the board number into 0 to 15, also for numbers below 1: board 17 reads the entry of
    // board 1, and board 0 that of board 16.
    const int k = (((board - 1) % 16) + 16) % 16;
    const int v = kVulnerability[static_cast<std::size_t>(k)];
    // Bit 0 stands for side 0 and bit 1 for side 1. Board 10 reads index 9, value 3, so both are
    // vulnerable.
    return {(v & 1) != 0, (v & 2) != 0};
}

void sortHand(std::vector<int>& cards) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) {
        if (suitOfCard(a) != suitOfCard(b)) return suitOfCard(a) < suitOfCard(b);
        return rankKey(a) > rankKey(b);
    });
}

MatchScore newMatchScore(int seed) {
    MatchScore m;
    m.seed = seed;
    return m;
}

Deal newDeal(const MatchScore& match, int seed) {
    Deal d;
    d.board = match.boardsPlayed + 1;
    const int shuffleSeed = seed != 0 ? seed : match.seed != 0 ? match.seed : 1;
    // The board number is part of the starting value, so one match seed gives a different shuffle
    // start from board to board. Unsigned arithmetic makes an overflow wrap in a defined way.
    std::uint32_t x = static_cast<std::uint32_t>(shuffleSeed) + static_cast<std::uint32_t>(d.board) * 7919u + 13u;
    std::vector<int> deck = cards::orderedDeck52();
    // A Fisher-Yates shuffle from the top down. Stopping at 1 is enough, as the last card left has
    // nowhere to go, and it keeps the unsigned counter from wrapping below 0.
    for (std::uint32_t n = 51; n >= 1; --n) {
        x = cards::lcgNext(x);
        // Multiplying by n + 1 and keeping the high 32 bits scales x to 0..n without a division.
        // The product needs 64 bits, or the part that is wanted would be lost.
        const auto k = static_cast<std::size_t>((static_cast<std::uint64_t>(x) * (n + 1)) >> 32);
        std::swap(deck[n], deck[k]);
    }
    for (std::size_t i = 0; i < deck.size(); ++i) d.hands[i % kSeats].push_back(deck[i]);
    for (auto& hand : d.hands) sortHand(hand);
    d.dealer = dealerOfBoard(d.board);
    d.vulnerable = vulnerabilityOfBoard(d.board);
    d.phase = kAuction;
    d.bidTurn = d.dealer;
    return d;
}

std::vector<Bid> legalBids(const Deal& d, int seat) {
    std::vector<Bid> out;
    if (d.phase != kAuction) return out;
    out.push_back(Bid{kPassCall, 0, 0});
    // Puts contract bids on one scale, level first and strain second. Over 2 hearts (12), 2 spades
    // (13) and 3 clubs (15) are allowed but 2 diamonds (11) is not; -1 lets any bid open.
    const int standing = d.lastBidder >= 0 ? 5 * d.level + d.strain : -1;
    for (int level = 1; level <= 7; ++level)
        for (int strain = 0; strain <= kNoTrump; ++strain)
            if (5 * level + strain > standing) out.push_back(Bid{kContractBid, level, strain});
    if (d.lastBidder >= 0) {
        // A side may double the opponents' bid and redouble after its own bid was doubled. A new
        // contract bid sets doubled back to 0, so this concerns the latest bid.
        const bool ours = sideOf(d.lastBidder) == sideOf(seat);
        if (d.doubled == 0 && !ours) out.push_back(Bid{kDouble, 0, 0});
        if (d.doubled == 1 && ours) out.push_back(Bid{kRedouble, 0, 0});
    }
    return out;
}

bool isLegalBid(const Deal& d, int seat, const Bid& bid) {
    for (const Bid& b : legalBids(d, seat)) {
        if (b.type != bid.type) continue;
        // Level and strain count for contract bids alone; for a pass, double or redouble the
        // matching type is enough.
        if (b.type != kContractBid || (b.level == bid.level && b.strain == bid.strain)) return true;
    }
    return false;
}

// An illegal call sets rejected and changes nothing. Outside the auction the result comes back
// with its default values, rejected still false, so check the phase before relying on that flag.
BidResult makeBid(Deal& d, int seat, const Bid& bid) {
    BidResult r;
    if (d.phase != kAuction) return r;
    if (!validSeat(seat) || !isLegalBid(d, seat, bid)) {
        r.rejected = true;
        return r;
    }
    switch (bid.type) {
        case kPassCall:
            d.auction.push_back(Call{seat, kPassCall, 0, 0});
            d.passes += 1;
            // Without a bid it takes four passes to end the board, one from each seat; after a
            // bid, three in a row close the auction. Both cases return before the turn moves on.
            if (d.lastBidder < 0 && d.passes >= 4) {
                d.phase = kPassedOut;
                r.auctionOver = true;
                r.passedOut = true;
                return r;
            }
            if (d.lastBidder >= 0 && d.passes >= 3) {
                endAuction(d, r);
                return r;
            }
            break;
        case kContractBid:
            d.auction.push_back(Call{seat, kContractBid, bid.level, bid.strain});
            d.lastBidder = seat;
            d.level = bid.level;
            d.strain = bid.strain;
            d.passes = 0;
            d.doubled = 0;
            if (d.firstBidder[sideOf(seat)] < 0) d.firstBidder[sideOf(seat)] = seat;
            break;
        case kDouble:
        case kRedouble:
            d.auction.push_back(Call{seat, bid.type, 0, 0});
            d.doubled = bid.type == kDouble ? 1 : 2;
            // A double or redouble restarts the pass count, so the other three seats can still
            // answer it.
            d.passes = 0;
            break;
        default:
            break;
    }
    d.bidTurn = (seat + 1) % kSeats;
    return r;
}

// A void seat or one leading to a trick gets its whole hand. An empty list means nothing can be
// played: wrong phase, invalid seat or no cards left.
std::vector<int> legalCards(const Deal& d, int seat) {
    if (d.phase != kPlay || !validSeat(seat) || d.hands[seat].empty()) return {};
    const std::vector<int>& hand = d.hands[seat];
    if (d.trick.empty()) return hand;
    const int led = suitOfCard(d.trick.front().card);
    std::vector<int> follow;
    for (int c : hand)
        if (suitOfCard(c) == led) follow.push_back(c);
    return follow.empty() ? hand : follow;
}

// Any trump beats a plain card, and two trumps compare by rank. Otherwise both cards must be of
// the led suit, so a discard cannot win however high it is.
bool beats(int card, int best, int ledSuit, int trumpSuit) {
    const bool cardTrump = trumpSuit != -1 && suitOfCard(card) == trumpSuit;
    const bool bestTrump = trumpSuit != -1 && suitOfCard(best) == trumpSuit;
    if (cardTrump) return !bestTrump || rankKey(card) > rankKey(best);
    if (bestTrump) return false;
    return suitOfCard(card) == ledSuit && suitOfCard(best) == ledSuit && rankKey(card) > rankKey(best);
}

// Also works on an unfinished trick, naming the seat that is ahead so far. The first card sets the
// led suit and is the first best, so best stays either trump or of that suit.
int trickWinner(const Deal& d) {
    if (d.trick.empty()) return -1;
    const int led = suitOfCard(d.trick.front().card);
    std::size_t best = 0;
    for (std::size_t i = 1; i < d.trick.size(); ++i)
        if (beats(d.trick[i].card, d.trick[best].card, led, d.trumpSuit)) best = i;
    return d.trick[best].seat;
}

// A refused card and an accepted one that leaves the trick open return the same default result.
// Callers that need to tell them apart compare the hand before and after, or check legalCards
// first.
PlayResult playCard(Deal& d, int seat, int card) {
    PlayResult r;
    if (d.phase != kPlay || !validSeat(seat) || !holds(d.hands[seat], card)) return r;
    if (!holds(legalCards(d, seat), card)) return r;
    std::vector<int>& hand = d.hands[seat];
    hand.erase(std::find(hand.begin(), hand.end(), card));
    d.trick.push_back(TrickCard{seat, card});
    if (d.trick.size() < static_cast<std::size_t>(kSeats)) {
        d.toPlay = (seat + 1) % kSeats;
        return r;
    }
    const int w = trickWinner(d);
    // The winner and the copy of the trick must be taken before d.trick is cleared below; the copy
    // is what a caller can still show.
    r.trick = d.trick;
    for (const TrickCard& tc : d.trick) {
        r.cards.push_back(tc.card);
        d.wonCards[w].push_back(tc.card);
    }
    d.tricksWon[w] += 1;
    r.trickDone = true;
    r.winner = w;
    d.trick.clear();
    d.tricksPlayed += 1;
    d.leader = d.toPlay = w;
    if (d.tricksPlayed >= kTricks) {
        r.dealDone = true;
        d.phase = kPlayed;
    }
    return r;
}

}  // namespace bridge

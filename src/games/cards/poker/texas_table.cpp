/*
 * Plays a four-seat hold'em hand on a plain Table record. dealFrom sets the blinds and first turn;
 * act then applies one action, passes the turn, and ends the hand on folds or calls nextStreet,
 * which deals the board and finally calls showdown. The computer goes the same way: aiDecide picks
 * an action and aiStep feeds it to act. Each chip bet leaves stacks and enters both bets, which is
 * cleared every street, and committed, which lasts the whole hand and defines the pot and side
 * pots.
 */
#include "games/cards/poker/texas_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace texas {
namespace {

bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }

void addLog(Table& t, const char* key, int a, int b) { showhand::addLog(t.log, key, a, b); }

// Seats failing this are passed over when the turn moves and when a street opens, yet an all-in
// seat still competes at showdown.
bool canBet(const Table& t, int seat) { return !t.folded[seat] && !t.allIn[seat]; }

// Moves up to `amount` from the stack to the bet and the hand's commitment.
int pay(Table& t, int seat, int amount) {
    // Clamped at both ends: asking 30 of a stack of 20 pays 20 and marks the seat all in, and a
    // negative amount pays nothing.
    const int paid = std::max(0, std::min(t.stacks[seat], amount));
    t.stacks[seat] -= paid;
    t.bets[seat] += paid;
    t.committed[seat] += paid;
    if (t.stacks[seat] == 0) t.allIn[seat] = true;
    return paid;
}

// Texas's side of a betting action: chips go to each seat's committed total
// (side pots), a raise runs to the no-limit minimum and sets the next one,
// and a call that empties the stack is logged as all in.
struct HoldemBet {
    static constexpr const char* kFold = "ui.texas.log.fold";
    static constexpr const char* kCheck = "ui.texas.log.check";
    static constexpr const char* kRaise = "ui.texas.log.raise";
    static constexpr const char* kAllIn = "ui.texas.log.allin";
    static const char* callKey(bool allIn) { return allIn ? "ui.texas.log.allin" : "ui.texas.log.call"; }
    static int pay(Table& t, int seat, int chips) { return texas::pay(t, seat, chips); }
    static int raiseFloor(const Table&, const showhand::Legal& l) { return l.raiseTo; }
    // Needs the old currentBet, so it must run before the new one is stored. Going from 20 to 60
    // makes the next minimum raise 40; a smaller all-in raise leaves the minimum as it was.
    static void raised(Table& t, int seat) { t.minRaise = std::max(t.minRaise, t.bets[seat] - t.currentBet); }
};

// The seats among `seats` whose best hands tie for the best.
std::vector<int> bestOf(const std::vector<int>& seats, const std::array<poker::BestHand, kSeats>& hands) {
    std::vector<int> sharers;
    if (seats.empty()) return sharers;
    int best = seats.front();
    // The first pass settles the best hand and the second collects its equals, so the sharers keep
    // the order of seats.
    for (int s : seats)
        if (compareBest(hands[s], hands[best]) > 0) best = s;
    for (int s : seats)
        if (compareBest(hands[s], hands[best]) == 0) sharers.push_back(s);
    return sharers;
}

// Equal shares; the first sharer also takes what does not divide.
void split(int part, const std::vector<int>& sharers, std::array<int, kSeats>& award) {
    // Needs at least one sharer, as n is a divisor. A part of 101 between two gives 51 and 50, so
    // no chip is lost.
    const int n = static_cast<int>(sharers.size());
    for (int s : sharers) award[s] += part / n;
    award[sharers.front()] += part % n;
}

}  // namespace

// Includes the current street's bets, and stays the same after payout because committed is never
// reduced.
int pot(const Table& t) { return std::accumulate(t.committed.begin(), t.committed.end(), 0); }

Table newMatch(core::CountedRng& rng, const std::int32_t* carried, int dealer) {
    return dealFrom(poker::shuffledIds(52, rng), carried, dealer);
}

Table dealFrom(std::vector<int> deck, const std::int32_t* carried, int dealer) {
    Table t;
    t.deck = std::move(deck);
    // A null pointer, or a carried value of 0 or less, gives the seat the starting chips, so every
    // seat begins with something to bet.
    for (int s = 0; s < kSeats; ++s) t.stacks[s] = carried && carried[s] > 0 ? carried[s] : kStartChips;
    // The second modulo handles a negative dealer: -1 becomes 3.
    t.dealer = ((dealer % kSeats) + kSeats) % kSeats;
    t.smallBlindSeat = (t.dealer + 1) % kSeats;
    t.bigBlindSeat = (t.dealer + 2) % kSeats;
    // One card per seat in each round, always from seat 0 whoever deals: seat 0 gets deck
    // positions 0 and 4. A short deck leaves hands incomplete instead of reading past its end.
    for (int round = 0; round < 2; ++round)
        for (int s = 0; s < kSeats; ++s)
            if (t.next < static_cast<int>(t.deck.size())) t.hole[s].push_back(t.deck[static_cast<std::size_t>(t.next++)]);
    // Posting a blind does not mark the seat as having acted, so the big blind still gets a turn
    // when everyone just calls.
    pay(t, t.smallBlindSeat, kSmallBlind);
    pay(t, t.bigBlindSeat, kBigBlind);
    // Set from the constant, not from what was paid: a big blind with 5 chips left posts 5, but
    // the others still face the full bet.
    t.currentBet = kBigBlind;
    t.minRaise = kBigBlind;
    t.turn = (t.dealer + 3) % kSeats;
    addLog(t, "ui.texas.log.blind", kSmallBlind, kBigBlind);
    return t;
}

Legal legalActions(const Table& t, int seat) {
    Legal l;
    // turn keeps its last value when a hand ends, so over has to be tested too.
    if (t.over || !validSeat(seat) || seat != t.turn || !canBet(t, seat)) return l;
    // Fills only the base part of the Texas Legal; pot is its own member and is set separately.
    static_cast<showhand::Legal&>(l) = showhand::bettingLegal(t.bets[seat], t.stacks[seat], t.currentBet, t.minRaise);
    l.pot = pot(t);
    return l;
}

// The betting is ShowHand's with Texas's chips and raises (HoldemBet); a hand
// won by folds is paid here.
bool act(Table& t, int seat, int action, int amount) {
    const Legal l = legalActions(t, seat);
    if (!l.ok || !showhand::bettingAction<HoldemBet>(t, seat, action, amount, l)) return false;

    // Tested before looking for the next seat, because the last unfolded seat wins at once,
    // without dealing more board or setting showdown.
    if (std::count(t.folded.begin(), t.folded.end(), false) == 1) {
        const int last = static_cast<int>(std::find(t.folded.begin(), t.folded.end(), false) - t.folded.begin());
        const int total = pot(t);
        t.winner = last;
        t.winners = {last, -1, -1, -1};
        t.payouts = {};
        t.stacks[last] += total;
        t.payouts[last] = total;
        t.wonTotal = total;
        t.over = true;
        addLog(t, "ui.texas.log.foldwin", last, total);
        return true;
    }
    // The street goes on while a seat that can bet has not acted or is below the current bet. The
    // last step of the loop returns to the seat that just acted, which has acted and either
    // matched the bet or is all in, so it is not chosen again.
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (t.turn + i) % kSeats;
        if (!canBet(t, s)) continue;
        if (!t.acted[s] || t.bets[s] < t.currentBet) {
            t.turn = s;
            return true;
        }
    }
    nextStreet(t);
    return true;
}

// No card is burned, so next always advances by exactly the cards put on the board.
void dealBoard(Table& t, int n) {
    for (int i = 0; i < n && t.next < static_cast<int>(t.deck.size()); ++i)
        t.board.push_back(t.deck[static_cast<std::size_t>(t.next++)]);
}

void nextStreet(Table& t) {
    // Loops past streets on which fewer than two seats can bet. If everyone is all in before the
    // board, the passes deal 3, 1 and 1 cards and the hand goes straight to showdown.
    while (t.street < 3) {
        t.street += 1;
        dealBoard(t, t.street == 1 ? 3 : 1);
        addLog(t, "ui.texas.log.board", t.street, 0);
        // Only the per-street figures restart; committed must survive for the side pots.
        t.bets.fill(0);
        t.acted.fill(false);
        t.currentBet = 0;
        t.minRaise = kBigBlind;
        int first = -1;
        int bettors = 0;
        // The search starts left of the dealer, and the dealer itself comes last.
        for (int i = 1; i <= kSeats; ++i) {
            const int s = (t.dealer + i) % kSeats;
            if (!canBet(t, s)) continue;
            if (first < 0) first = s;
            ++bettors;
        }
        if (first >= 0 && bettors > 1) {
            t.turn = first;
            return;
        }
    }
    showdown(t);
}

void showdown(Table& t) {
    t.over = true;
    t.showdown = true;
    // Folded seats keep an empty entry, which is never compared because only unfolded seats are
    // passed to bestOf.
    std::array<poker::BestHand, kSeats> hands;
    std::vector<int> unfolded;
    for (int s = 0; s < kSeats; ++s) {
        if (t.folded[s]) continue;
        hands[s] = bestHand(t, s);
        unfolded.push_back(s);
    }

    // Each distinct commitment closes one layer of the pot. Commitments of 20 (folded), 50, 200
    // and 200 give layers of 20 x 4 = 80, 30 x 3 = 90 and 150 x 2 = 300, together the full 470.
    std::vector<int> levels;
    for (int c : t.committed)
        if (c > 0) levels.push_back(c);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::array<int, kSeats> award{};
    std::vector<int> lastSharers;
    int prev = 0;
    for (int level : levels) {
        int part = 0;
        // Folded seats' chips count towards the layer too; folding only removes the right to win
        // it.
        for (int c : t.committed)
            if (c > prev) part += std::min(level, c) - prev;
        std::vector<int> eligible;
        // A seat can win only layers it paid in full. A bet nobody matched forms a layer with one
        // eligible seat and so returns to its owner.
        for (int s : unfolded)
            if (t.committed[s] >= level) eligible.push_back(s);
        if (part > 0) {
            if (!eligible.empty()) {
                lastSharers = bestOf(eligible, hands);
                split(part, lastSharers, award);
            } else {
                // Only folded seats put this level in: it goes to the sharers
                // of the nearest lower level instead of leaving the game.
                split(part, lastSharers.empty() ? bestOf(unfolded, hands) : lastSharers, award);
            }
        }
        // Must advance even when the layer had no eligible seat, or the next layer would count the
        // same chips again.
        prev = level;
    }

    t.winners = {-1, -1, -1, -1};
    t.payouts = {};
    t.wonTotal = 0;
    std::size_t k = 0;
    // Awards are summed over all layers first, so a seat winning several appears once in winners.
    // The list is packed from the front in seat order, making winner the lowest paid seat.
    for (int s = 0; s < kSeats; ++s) {
        if (award[s] <= 0) continue;
        t.stacks[s] += award[s];
        t.winners[k++] = s;
        t.payouts[s] = award[s];
        t.wonTotal += award[s];
    }
    t.winner = t.winners[0];
    addLog(t, "ui.texas.log.showdown", t.winner, t.wonTotal);
}

poker::BestHand bestHand(const Table& t, int seat) {
    // An invalid seat yields an empty result, which compareBest ranks below every valid hand.
    if (!validSeat(seat)) return {};
    std::vector<int> cards = t.hole[seat];
    cards.insert(cards.end(), t.board.begin(), t.board.end());
    return poker::bestFive(cards);
}

int compareBest(const poker::BestHand& a, const poker::BestHand& b) {
    if (!a.valid) return b.valid ? -1 : 0;
    if (!b.valid) return 1;
    const int byValue = poker::compareHands(poker::HandValue{a.category, a.tiebreaks},
                                            poker::HandValue{b.category, b.tiebreaks});
    return byValue != 0 ? byValue : poker::compareSuits(a.cards, b.cards);
}

double preflopStrength(const Table& t, int seat) {
    if (!validSeat(seat) || t.hole[seat].size() < 2) return 0.0;
    const int x = t.hole[seat][0];
    const int y = t.hole[seat][1];
    const int a = poker::rankValue(x);
    const int b = poker::rankValue(y);
    const int hi = std::max(a, b);
    const int lo = std::min(a, b);
    // Pairs run from 0.5 for twos to 0.95 for aces, before the ace bonus. Otherwise the high card
    // weighs more than the low one: ace-king scores 0.45 + 0.183, and suited, with all three
    // bonuses below, about 0.78.
    double s = a == b ? (a - 2) / 12.0 * 0.45 + 0.5 : (lo - 2) / 12.0 * 0.2 + (hi - 2) / 12.0 * 0.45;
    if (poker::suitIndex(x) == poker::suitIndex(y)) s += 0.06;
    if (hi - lo == 1 && hi > 8) s += 0.05;
    if (hi == 14) s += 0.04;
    return std::min(1.0, s);
}

double drawBonus(const Table& t, int seat) {
    // Zero until the board brings the total to five cards, so preflop strength is left alone.
    if (!validSeat(seat) || t.hole[seat].size() + t.board.size() < 5) return 0.0;
    const poker::BestHand best = bestHand(t, seat);
    if (!best.valid || best.category > poker::kOnePair) return 0.0;
    std::array<int, 4> suits{};
    std::array<bool, 15> rank{};
    auto note = [&](int id) {
        ++suits[static_cast<std::size_t>(poker::suitIndex(id))];
        rank[static_cast<std::size_t>(poker::rankValue(id))] = true;
    };
    for (int id : t.hole[seat]) note(id);
    for (int id : t.board) note(id);
    // Exactly four suffices, since five of a suit would be a flush and has already returned.
    double bonus = std::find(suits.begin(), suits.end(), 4) != suits.end() ? 0.12 : 0.0;
    int run = 0;
    int longest = 0;
    // Only unbroken runs count, with the ace high: 10-J-Q-K qualifies, while 5-6-8-9 and A-2-3-4
    // do not.
    for (int r = 2; r <= 14; ++r) {
        run = rank[static_cast<std::size_t>(r)] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    if (longest >= 4) bonus += 0.1;
    return bonus;
}

Decision aiDecide(const Table& t, core::CountedRng& rng) {
    Decision d;
    const int s = t.turn;
    if (t.over) return d;
    const Legal l = legalActions(t, s);
    if (!l.ok) return d;
    d.ok = true;
    // Drawn only once the seat is known to be able to act, so a refused call leaves the generator
    // untouched. The same number serves every test below.
    const double r = rng.uniform();

    double base = preflopStrength(t, s);
    if (t.street > 0) {
        const poker::BestHand best = bestHand(t, s);
        if (best.valid) {
            const int f = best.tiebreaks.empty() ? 2 : best.tiebreaks.front();
            // The category gives up to 0.8 and the leading tiebreak up to 0.2: category 1 led by
            // 13 scores 0.1 + 0.186, about 0.29.
            base = std::min(1.0, best.category * 0.125 * 0.8 + f / 14.0 * 0.2);
        }
    }
    const double strength = std::min(1.0, base + drawBonus(t, s));
    // Share of the enlarged pot that the call would cost: calling 100 into 100 gives 0.5, so a
    // strength below 0.44 may fold on the odds test.
    const double odds = l.toCall > 0 ? static_cast<double>(l.toCall) / (l.toCall + l.pot) : 0.0;
    auto raiseFrom = [&](int from, double share) {
        // The raise is a share of the pot but at least minRaise, and the target never exceeds the
        // seat's chips. From a bet of 20 with 100 in the pot, a 0.6 share aims for 80.
        const int amount = static_cast<int>(std::lround(l.pot * share));
        d.action = kRaise;
        d.amount = std::min(from + std::max(t.minRaise, amount), l.allInTotal);
    };

    if (l.toCall == 0) {
        if (strength > 0.72 && r < 0.72)
            raiseFrom(t.bets[s], strength > 0.85 ? 0.75 : 0.5);
        else if (strength > 0.5 && r < 0.18)
            raiseFrom(t.bets[s], 0.4);
        else
            d.action = kCheck;
        return d;
    }
    // The first matching branch decides, so order matters. A hand under 0.22 that escapes the
    // first fold has r of 0.9 or more, which also fails every later test except the odds one; it
    // therefore calls only when the price is low enough. A call that takes the whole stack is sent
    // as all-in.
    if (strength < 0.22 && r < 0.9)
        d.action = kFold;
    else if (strength < 0.32 && l.toCall > 0.2 * l.pot && r < 0.75)
        d.action = kFold;
    else if (strength > 0.78 && r < 0.5 && l.canRaise)
        raiseFrom(t.currentBet, 0.6);
    else if (l.callAllIn && strength < 0.55 && r < 0.6)
        d.action = kFold;
    else if (strength < odds - 0.06 && r >= 0.3)
        d.action = kFold;
    else
        d.action = l.callAmount >= t.stacks[s] ? kAllIn : kCall;
    return d;
}

bool aiStep(Table& t, core::CountedRng& rng) {
    const Decision d = aiDecide(t, rng);
    // aiDecide worked from the same t.turn, so the decision belongs to the seat acting here; once
    // the hand is over this returns false.
    return d.ok && act(t, t.turn, d.action, d.amount);
}

const char* handNameKey(const std::vector<int>& cards) {
    static const char* const kKeys[] = {"ui.texas.hand.0", "ui.texas.hand.1", "ui.texas.hand.2",
                                        "ui.texas.hand.3", "ui.texas.hand.4", "ui.texas.hand.5",
                                        "ui.texas.hand.6", "ui.texas.hand.7", "ui.texas.hand.8"};
    const poker::BestHand best = poker::bestFive(cards);
    // An invalid hand or a category outside the table falls back to the first key, so the index
    // stays in range.
    return best.valid && best.category >= 0 && best.category <= 8 ? kKeys[best.category] : kKeys[0];
}

const char* seatKey(int seat) {
    switch (seat) {
        case 1: return "ui.texas.seat.1";
        case 2: return "ui.texas.seat.2";
        case 3: return "ui.texas.seat.3";
        default: return "ui.texas.seat.0";
    }
}

const char* streetKey(int street) {
    switch (street) {
        case 1: return "ui.texas.street.1";
        case 2: return "ui.texas.street.2";
        case 3: return "ui.texas.street.3";
        default: return "ui.texas.street.0";
    }
}

int matchStatus(int chips) {
    if (chips > 2000) return 1;
    if (chips > 0) return 0;
    return 2;
}

}  // namespace texas

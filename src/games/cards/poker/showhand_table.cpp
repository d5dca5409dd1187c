/*
 * Holds the rules of ShowHand on a plain Table: dealing, betting turns, streets, showdown, the
 * computer's choices and the naming of hands. dealFrom builds a table ready for the first bet; act
 * then checks a move against legalActions, applies it and calls advance, which passes the turn,
 * opens the next street or awards the pot. aiStep goes through act as well, so computer moves meet
 * the same checks.
 */
#include "games/cards/poker/showhand_table.h"

#include <algorithm>
#include <numeric>

#include "games/cards/poker/poker_hand.h"

namespace showhand {
namespace {

bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }

void addLog(Table& t, const char* key, int a, int b) { showhand::addLog(t.log, key, a, b); }

bool canAct(const Table& t, int seat) { return !t.folded[seat] && !t.allIn[seat]; }

bool anyoneCanAct(const Table& t) {
    for (int s = 0; s < kSeats; ++s)
        if (canAct(t, s)) return true;
    return false;
}

int firstUnfolded(const Table& t) {
    for (int s = 0; s < kSeats; ++s)
        if (!t.folded[s]) return s;
    return -1;
}

// Element by element over the longer length, -1 for missing entries.
int compareKeys(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = i < a.size() ? a[i] : -1;
        const int y = i < b.size() ? b[i] : -1;
        if (x != y) return x - y;
    }
    return 0;
}

// Pays at most what the stack holds and never a negative sum: asked for 100 with 40 left, it pays
// 40 and marks the seat all in. bets covers this street only, while the pot keeps the whole hand.
int payCall(Table& t, int seat, int amount) {
    const int pay = std::max(0, std::min(t.stacks[seat], amount));
    t.stacks[seat] -= pay;
    t.bets[seat] += pay;
    t.pot += pay;
    if (t.stacks[seat] == 0) t.allIn[seat] = true;
    return pay;
}

// ShowHand's side of a betting action: chips go to the one pot, a raise lifts
// the bet by at least a chip, and a call is logged as a call even when it
// empties the stack.
struct StudBet {
    static constexpr const char* kFold = "ui.showhand.log.fold";
    static constexpr const char* kCheck = "ui.showhand.log.check";
    static constexpr const char* kRaise = "ui.showhand.log.raise";
    static constexpr const char* kAllIn = "ui.showhand.log.allin";
    static const char* callKey(bool) { return "ui.showhand.log.call"; }
    static int pay(Table& t, int seat, int chips) { return payCall(t, seat, chips); }
    static int raiseFloor(const Table& t, const Legal&) { return t.currentBet + 1; }
    static void raised(Table&, int) {}
};

// Ends the hand: the whole pot to `winner` (none when -1), logged under `key`.
void award(Table& t, int winner, const char* key) {
    t.over = true;
    t.winner = winner;
    // Saved, like the log entry below, before the pot is cleared.
    t.lastPot = t.pot;
    if (winner >= 0) t.stacks[winner] += t.pot;
    addLog(t, key, winner, t.pot);
    t.pot = 0;
}

void advance(Table& t) {
    if (activeSeats(t) <= 1) {
        award(t, firstUnfolded(t), "ui.showhand.log.foldwin");
        return;
    }
    // The search starts after the current seat and ends on that seat itself. A seat is passed over
    // once it has acted and its bet matches; one that checked at 0 is asked again after a bet of
    // 10. When no seat is left, the street closes.
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (t.turn + i) % kSeats;
        if (!canAct(t, s)) continue;
        if (t.acted[s] && t.bets[s] >= t.currentBet) continue;
        t.turn = s;
        return;
    }
    nextStreet(t);
}

}  // namespace

void showdown(Table& t) {
    int leader = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (t.folded[s]) continue;
        if (leader < 0 || compareShowdown(t.hands[s], t.hands[leader]) > 0) leader = s;
    }
    t.showdown = true;
    award(t, leader, "ui.showhand.log.showdown");
}

// Deals the next street; streets follow at once while nobody can bet.
void nextStreet(Table& t) {
    do {
        if (t.street >= 4) {
            showdown(t);
            return;
        }
        t.street += 1;
        // The card of street 4 goes face down like the first one, so visibleKey leaves it out when
        // the first turn is chosen.
        for (int s = 0; s < kSeats; ++s)
            if (!t.folded[s]) dealCard(t, s, t.street == 4);
        addLog(t, "ui.showhand.log.deal", t.street, 0);
        // Bets start again at zero while the pot carries on. acted must be cleared too, or advance
        // would take matching zero bets for a finished round.
        t.currentBet = 0;
        t.bets.fill(0);
        t.acted.fill(false);
        t.turn = firstToAct(t);
        if (t.turn < 0) t.turn = firstUnfolded(t);
    } while (!anyoneCanAct(t));
}

int activeSeats(const Table& t) {
    return static_cast<int>(std::count(t.folded.begin(), t.folded.end(), false));
}

int dealCard(Table& t, int seat, bool hidden) {
    if (!validSeat(seat) || t.next < 0 || t.next >= static_cast<int>(t.deck.size())) return -1;
    const int card = t.deck[static_cast<std::size_t>(t.next++)];
    t.hands[seat].push_back(card);
    const std::size_t n = t.hands[seat].size();
    if (n <= 5) t.hidden[seat][n - 1] = hidden;
    return card;
}

// Builds a key for compareKeys: the size of the largest rank group, then ranks by group size and
// height, then suit powers from high to low. Up cards of rank 9, 9 and 13 give 2, 9, 13 and three
// powers, which beats a key starting 1, 14, 13, 12 on the first number.
std::vector<int> visibleKey(const Table& t, int seat) {
    std::vector<int> up;
    const std::vector<int>& hand = t.hands[seat];
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (i >= 5 || !t.hidden[seat][i]) up.push_back(hand[i]);

    std::array<int, 15> count{};
    for (int id : up) ++count[static_cast<std::size_t>(poker::rankValue(id))];
    int most = 0;
    for (int c : count) most = std::max(most, c);

    std::vector<int> key{most};
    for (int c = most; c >= 1; --c)
        for (int r = 14; r >= 2; --r)
            if (count[static_cast<std::size_t>(r)] == c) key.push_back(r);
    std::vector<int> powers;
    for (int id : up) powers.push_back(poker::suitPower(id));
    std::sort(powers.begin(), powers.end(), std::greater<>());
    key.insert(key.end(), powers.begin(), powers.end());
    return key;
}

// Needs the up cards already dealt. Gives -1 when every seat is folded or all in; callers then use
// firstUnfolded so that turn stays a valid seat.
int firstToAct(const Table& t) {
    int best = -1;
    std::vector<int> bestKey;
    for (int s = 0; s < kSeats; ++s) {
        if (!canAct(t, s)) continue;
        std::vector<int> key = visibleKey(t, s);
        if (best < 0 || compareKeys(key, bestKey) > 0) {
            best = s;
            bestKey = std::move(key);
        }
    }
    return best;
}

int compareShowdown(const std::vector<int>& a, const std::vector<int>& b) {
    const int byValue = poker::compareHands(poker::evaluateHand(a, true), poker::evaluateHand(b, true));
    return byValue != 0 ? byValue : poker::compareSuits(a, b);
}

Table newMatch(core::CountedRng& rng, const std::int32_t* carried) {
    return dealFrom(poker::shuffledIds(52, rng), carried);
}

Table dealFrom(std::vector<int> deck, const std::int32_t* carried) {
    Table t;
    t.deck = std::move(deck);
    for (int s = 0; s < kSeats; ++s) t.stacks[s] = carried && carried[s] > 0 ? carried[s] : kStartChips;
    for (int s = 0; s < kSeats; ++s) {
        // A short stack antes what it has: with an ante of 10, a stack of 7 puts in 7 and is all
        // in. The ante skips bets, so it does not count towards a later call.
        const int ante = std::min(t.stacks[s], kAnte);
        t.stacks[s] -= ante;
        t.pot += ante;
        if (t.stacks[s] == 0) t.allIn[s] = true;
    }
    for (int round = 0; round < 2; ++round)
        for (int s = 0; s < kSeats; ++s) dealCard(t, s, round == 0);
    addLog(t, "ui.showhand.log.deal", 1, 0);
    t.turn = firstToAct(t);
    if (t.turn < 0) {
        // Nobody has chips to bet with: the hand is dealt out to the showdown.
        t.turn = firstUnfolded(t);
        nextStreet(t);
    }
    return t;
}

Legal legalActions(const Table& t, int seat) {
    Legal l;
    if (t.over || !validSeat(seat) || seat != t.turn || !canAct(t, seat)) return l;
    return bettingLegal(t.bets[seat], t.stacks[seat], t.currentBet, 10);
}

// raiseTo and allInTotal are totals for the street, not chips to add. With bet 10, stack 100,
// currentBet 30 and step 10, the call is 20, raiseTo 40 and allInTotal 110. With a stack of 15 the
// call shrinks to 15 and is all in, and canRaise is false.
Legal bettingLegal(int bet, int stack, int currentBet, int raiseStep) {
    Legal l;
    l.ok = true;
    l.toCall = std::max(0, currentBet - bet);
    l.callAmount = std::min(l.toCall, stack);
    l.canFold = true;
    l.canCheck = currentBet - bet <= 0;
    l.canCall = l.callAmount > 0;
    l.canRaise = l.callAmount < stack;  // the same as currentBet < bet + stack
    l.callAllIn = stack >= 1 && l.callAmount >= stack;
    l.raiseTo = std::min(bet + stack, currentBet + raiseStep);
    l.allInTotal = bet + stack;
    return l;
}

void addLog(std::vector<LogEntry>& log, const char* key, int a, int b) {
    log.push_back(LogEntry{key, a, b});
    while (log.size() > static_cast<std::size_t>(kLogLimit)) log.erase(log.begin());
}

bool act(Table& t, int seat, int action, int amount) {
    const Legal l = legalActions(t, seat);
    if (!l.ok || !bettingAction<StudBet>(t, seat, action, amount, l)) return false;
    advance(t);
    return true;
}

// Scores a hand from 0 to 1 on the seat's own cards, hidden ones included. With five cards,
// category 8 gives 0.75 and the first tiebreak adds up to 0.25. Four cards with one pair and a
// highest rank of 14 score 12 / 36 + 0.28 + 0.05, about 0.66.
double handStrength(const Table& t, int seat) {
    if (!validSeat(seat)) return 0.0;
    const std::vector<int>& hand = t.hands[seat];
    if (hand.size() >= 5) {
        const poker::HandValue v = poker::evaluateHand(hand, true);
        const int f = v.tiebreaks.empty() ? 2 : v.tiebreaks.front();
        return std::min(1.0, v.category * 0.125 * 0.75 + f / 14.0 * 0.25);
    }
    if (hand.empty()) return 0.0;
    std::array<int, 15> count{};
    int highest = 0;
    for (int id : hand) {
        const int r = poker::rankValue(id);
        ++count[static_cast<std::size_t>(r)];
        highest = std::max(highest, r);
    }
    const int most = *std::max_element(count.begin(), count.end());
    double s = (highest - 2) / 36.0;
    if (most == 2) s += 0.28;
    if (most >= 3) s += 0.45;
    if (hand.size() >= 4) s += 0.05;
    return std::min(1.0, s);
}

Decision aiDecide(const Table& t, core::CountedRng& rng) {
    Decision d;
    const int s = t.turn;
    const Legal l = legalActions(t, s);
    if (!l.ok) return d;
    d.ok = true;
    const double h = handStrength(t, s);
    // Share of the enlarged pot that the call would cost: 20 to call into 60 gives 20 / 80 = 0.25.
    const double odds = l.toCall > 0 ? static_cast<double>(l.toCall) / (l.toCall + t.pot) : 0.0;
    // Drawn once, before the branches, so each legal decision uses one number whichever way it
    // goes.
    const double r = rng.uniform();
    auto raiseTo = [&](int target) {
        d.action = kRaise;
        d.amount = std::min(target, l.allInTotal);
    };
    if (l.toCall == 0) {
        if (h > 0.62 && r < 0.75)
            raiseTo(t.currentBet + (h > 0.8 ? 30 : 10));
        else
            d.action = kCheck;
        return d;
    }
    // The tests run in order on the same r, so a draw that misses one can still meet a later one:
    // with h 0.1 and r 0.9 the first two fail, but odds of 0.25 make the last fold test true, as
    // 0.1 <= 0.17. With odds of 0.1 it calls.
    if (h < 0.22 && r < 0.88)
        d.action = kFold;
    else if (h < 0.34 && l.toCall > 0.18 * t.pot && r < 0.7)
        d.action = kFold;
    else if (h > 0.72 && r < 0.55)
        raiseTo(t.currentBet + 20);
    else if (l.callAmount >= t.stacks[s] && h < 0.6 && r < 0.6)
        d.action = kFold;
    else if (h <= odds - 0.08 && r >= 0.35)
        d.action = kFold;
    else
        d.action = kCall;
    return d;
}

bool aiStep(Table& t, core::CountedRng& rng) {
    const Decision d = aiDecide(t, rng);
    return d.ok && act(t, t.turn, d.action, d.amount);
}

const char* handNameKey(const std::vector<int>& cards) {
    static const char* const kKeys[] = {"ui.showhand.hand.0", "ui.showhand.hand.1", "ui.showhand.hand.2",
                                        "ui.showhand.hand.3", "ui.showhand.hand.4", "ui.showhand.hand.5",
                                        "ui.showhand.hand.6", "ui.showhand.hand.7", "ui.showhand.hand.8"};
    if (cards.size() >= 5) {
        const int category = poker::evaluateHand(cards, true).category;
        return category >= 0 && category <= 8 ? kKeys[category] : kKeys[0];
    }
    // Fewer than five cards (a hand ended by folds) make no flush or
    // straight: only their rank groups name them.
    int count[15] = {};
    for (int id : cards) ++count[poker::rankValue(id)];
    int pairs = 0;
    int most = 0;
    for (int c : count) {
        if (c == 2) ++pairs;
        most = std::max(most, c);
    }
    // Ranks 9, 9, 5, 5 leave both most and pairs at 2, which is two pair. The enumerators index
    // kKeys, so its order must follow the category numbers.
    if (most >= 4) return kKeys[poker::kFourOfAKind];
    if (most == 3) return kKeys[poker::kThreeOfAKind];
    if (pairs >= 2) return kKeys[poker::kTwoPair];
    return kKeys[pairs == 1 ? poker::kOnePair : poker::kHighCard];
}

const char* seatKey(int seat) {
    switch (seat) {
        case 0: return "ui.showhand.seat.0";
        case 1: return "ui.showhand.seat.1";
        case 2: return "ui.showhand.seat.2";
        default: return "ui.showhand.seat.3";
    }
}

// Exactly 2000 chips is still undecided: 2001 gives 1, 2000 gives 0, and 0 gives -1.
int matchStatus(int chips) {
    if (chips > 2000) return 1;
    if (chips > 0) return 0;
    return -1;
}

}  // namespace showhand

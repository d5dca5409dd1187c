#pragma once
// ShowHand: five-card stud for four seats with one 52-card deck. Every seat
// antes 10 and gets one card face down and one face up; a betting round
// follows, and another after each of the third, fourth and fifth cards (the
// fifth face down). After the fourth round the best hand (ShowHand straight
// order, then the suit tie-break) takes the whole pot: there are no side
// pots, an all-in seat competes for everything. Seat 0 is the player.
//
// A plain record and free functions: actions return true when taken and
// false when refused, and a refused action changes nothing. The table keeps
// i18n keys with numbers in a short log and never draws or translates.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/records.h"

namespace showhand {

inline constexpr int kSeats = 4;
inline constexpr int kAnte = 10;
inline constexpr int kStartChips = 1000;
inline constexpr int kLogLimit = 8;

enum Action { kFold = 0, kCheck = 1, kCall = 2, kRaise = 3, kAllIn = 4 };

// One log line: an i18n key and its two numbers. Texas keeps the same record.
// The texts take the seat's name (seatKey) as {p0} and b as {p1}; for the
// ShowHand "deal" line {p0} is the betting round, for the Texas "board" line
// the street's name (streetKey), for the "blind" line {p0}/{p1} are a and b.
struct LogEntry {
    std::string key;
    int a = 0;
    int b = 0;

    bool operator==(const LogEntry&) const = default;
};

struct Table {
    std::vector<int> deck;  // the 52 shuffled ids
    int next = 0;           // index in deck of the next card to deal
    std::array<std::vector<int>, kSeats> hands;
    std::array<std::array<bool, 5>, kSeats> hidden{};  // per dealt card: face down
    std::array<bool, kSeats> folded{};
    std::array<bool, kSeats> allIn{};
    std::array<int, kSeats> bets{};    // this betting round
    std::array<int, kSeats> stacks{};  // chips in front of each seat
    int pot = 0;
    int lastPot = 0;  // the pot awarded when the hand ended
    int street = 1;   // betting round 1..4
    int turn = -1;    // seat to act, -1 none
    int currentBet = 0;
    std::array<bool, kSeats> acted{};
    bool over = false;
    int winner = -1;
    bool showdown = false;  // ended by comparing hands, not by folds
    std::vector<LogEntry> log;

    bool operator==(const Table&) const = default;
};

// What a seat may do; every field zero or false when it may not act.
struct Legal {
    bool ok = false;
    int toCall = 0;
    int callAmount = 0;
    bool canFold = false;
    bool canCheck = false;
    bool canCall = false;
    bool canRaise = false;
    bool callAllIn = false;
    int raiseTo = 0;      // the standard raise target
    int allInTotal = 0;   // bet + stack
};

// The computer's choice for the seat in turn.
struct Decision {
    bool ok = false;
    int action = kFold;
    int amount = 0;  // raise target
};

// Shuffles and deals a new hand. `carried` (four values, or null) holds the
// seats' chips from the previous hand; a value of 0 or less re-enters with
// 1000.
Table newMatch(core::CountedRng& rng, const std::int32_t* carried);
// The same deal from a given deck order (newMatch shuffles, then deals here).
Table dealFrom(std::vector<int> deck, const std::int32_t* carried);

Legal legalActions(const Table& t, int seat);

// Actions 0 fold, 1 check, 2 call, 3 raise to `amount`, 4 all-in.
bool act(Table& t, int seat, int action, int amount);

// The computer's action for the seat in turn (one uniform draw); ok false
// when that seat may not act.
Decision aiDecide(const Table& t, core::CountedRng& rng);
// Decides and acts for the seat in turn.
bool aiStep(Table& t, core::CountedRng& rng);

// "ui.showhand.hand.<category>" of the cards in the ShowHand order; fewer
// than five cards name only their rank groups (never a flush or straight).
const char* handNameKey(const std::vector<int>& cards);
const char* seatKey(int seat);
// 1 won (above 2000), 0 play on, -1 lost (0 or less).
int matchStatus(int chips);

// Shared with Texas: what a seat with this bet and stack may do against the
// round's highest bet, raising by at least `raiseStep`; and the log append
// that keeps the newest eight entries.
Legal bettingLegal(int bet, int stack, int currentBet, int raiseStep);
void addLog(std::vector<LogEntry>& log, const char* key, int a, int b);

// One action (codes as in act) of a seat that may act, with its options `l`:
// the betting both tables do alike, the seat then marked as having acted.
// False, with nothing changed, when the options refuse it. `Bet` supplies
// what differs: pay(t, seat, chips) moves up to `chips` from the stack to the
// bet and returns what moved; raiseFloor(t, l) is the lowest raise target;
// raised(t, seat) runs when a raise lifts the round's bet, before the bet is
// set; the log keys kFold, kCheck, kRaise, kAllIn and callKey(allIn).
template <class Bet, class T>
bool bettingAction(T& t, int seat, int action, int amount, const Legal& l) {
    switch (action) {
        case kFold:
            t.folded[seat] = true;
            addLog(t.log, Bet::kFold, seat, 0);
            break;
        case kCheck:
            if (!l.canCheck) return false;
            addLog(t.log, Bet::kCheck, seat, 0);
            break;
        case kCall: {
            if (!l.canCall) return false;
            const int paid = Bet::pay(t, seat, l.toCall);
            addLog(t.log, Bet::callKey(t.allIn[seat]), seat, paid);
            break;
        }
        case kRaise:
        case kAllIn: {
            const int wanted = action == kAllIn ? l.allInTotal : amount;
            const int target = std::min(std::max(wanted, Bet::raiseFloor(t, l)), l.allInTotal);
            if (std::min(t.stacks[seat], target - t.bets[seat]) <= 0) return false;
            Bet::pay(t, seat, target - t.bets[seat]);
            if (t.bets[seat] > t.currentBet) {
                Bet::raised(t, seat);
                t.currentBet = t.bets[seat];
                for (int s = 0; s < static_cast<int>(t.acted.size()); ++s)
                    if (s != seat) t.acted[s] = false;
            }
            addLog(t.log, t.allIn[seat] ? Bet::kAllIn : Bet::kRaise, seat, t.bets[seat]);
            break;
        }
        default:
            return false;
    }
    t.acted[seat] = true;
    return true;
}

// Internal steps, open for the screen and the tests.
int dealCard(Table& t, int seat, bool hidden);
void nextStreet(Table& t);
void showdown(Table& t);
std::vector<int> visibleKey(const Table& t, int seat);
int firstToAct(const Table& t);
int compareShowdown(const std::vector<int>& a, const std::vector<int>& b);
double handStrength(const Table& t, int seat);
int activeSeats(const Table& t);  // seats that have not folded

}  // namespace showhand

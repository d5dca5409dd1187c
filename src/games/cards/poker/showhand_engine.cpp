/*
 * Wraps a ShowHand table so that a generic engine can play one hand, judge it, write it out as
 * text and check it for consistency. The constructor deals table_ and records the chips on it, and
 * invariant compares the current state with that count. The rules of play stay in the table
 * functions; raiseFloor repeats the floor they apply to a raise.
 */
#include "games/cards/poker/showhand_engine.h"

#include <numeric>
#include <set>

#include "games/cards/poker/betting_moves.h"
#include "games/cards/poker/showhand_table.h"

namespace showhand {
namespace {

class ShowHandEngine : public poker::BettingTableEngine<Table, ShowHandEngine> {
public:
    explicit ShowHandEngine(std::uint32_t seed) : BettingTableEngine(seed) {
        core::CountedRng rng(seed);
        table_ = newMatch(rng, nullptr);
        // Taken after the deal, when the antes have already moved from the stacks to the pot;
        // total counts both, so the sum is the same as before them.
        chips_ = total();
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(table_.stacks.begin(), table_.stacks.end());
        if (table_.over && table_.winner >= 0) o.winners.push_back(table_.winner);
        o.playerWon = table_.over && table_.winner == 0;
        return o;
    }

    std::string invariant() const override {
        if (total() != chips_) return "chips " + std::to_string(total()) + " instead of " + std::to_string(chips_);
        if (table_.deck.size() != 52 || std::set<int>(table_.deck.begin(), table_.deck.end()).size() != 52)
            return "the deck is not 52 different cards";
        std::size_t dealt = 0;
        std::set<int> seen;
        for (int s = 0; s < kSeats; ++s) {
            const auto& hand = table_.hands[s];
            // Two cards come with the deal and one on each of streets 2 to 4; a folded seat stops
            // receiving them.
            if (hand.size() < 2 || hand.size() > 5) return "seat " + std::to_string(s) + " holds a wrong count";
            dealt += hand.size();
            seen.insert(hand.begin(), hand.end());
            // Checked only while the hand runs: award pays the pot into the winner's stack without
            // clearing allIn, so an all-in winner ends with the flag set and chips in hand.
            if (!table_.over && table_.allIn[s] != (table_.stacks[s] == 0))
                return "seat " + std::to_string(s) + " all-in flag and stack disagree";
            if (table_.stacks[s] < 0 || table_.bets[s] < 0) return "negative chips";
        }
        if (dealt != static_cast<std::size_t>(table_.next) || seen.size() != dealt) return "dealt cards do not add up";
        if (table_.log.size() > static_cast<std::size_t>(kLogLimit)) return "log too long";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "deck", table_.deck);
        games::appendValue(out, "next", table_.next);
        for (int s = 0; s < kSeats; ++s) {
            // Seats share one label, so only the order of the entries tells them apart.
            games::appendList(out, "hand", table_.hands[s]);
            poker::appendArray(out, "hidden", table_.hidden[s]);
        }
        poker::appendArray(out, "folded", table_.folded);
        poker::appendArray(out, "allIn", table_.allIn);
        poker::appendArray(out, "bets", table_.bets);
        poker::appendArray(out, "stacks", table_.stacks);
        poker::appendArray(out, "acted", table_.acted);
        games::appendValue(out, "pot", table_.pot);
        games::appendValue(out, "lastPot", table_.lastPot);
        games::appendValue(out, "street", table_.street);
        games::appendValue(out, "turn", table_.turn);
        games::appendValue(out, "currentBet", table_.currentBet);
        games::appendValue(out, "over", table_.over);
        games::appendValue(out, "winner", table_.winner);
        games::appendValue(out, "showdown", table_.showdown);
        poker::appendLog(out, table_.log);
        return out;
    }

protected:
    int raiseFloor(const Legal&) const override { return table_.currentBet + 1; }

private:
    // Bets are left out because payCall adds each chip to the pot as it is bet; adding them would
    // count it twice.
    int total() const { return std::accumulate(table_.stacks.begin(), table_.stacks.end(), 0) + table_.pot; }

    int chips_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> newShowHandEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<ShowHandEngine>(seed);
}

}  // namespace showhand

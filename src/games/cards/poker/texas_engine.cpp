/*
 * Runs one hold'em hand behind the engine interface, on top of the shared betting base class. The
 * constructor deals table_ from the seed and records the chip total; outcome, invariant and text
 * then only read that state. The checks lean on two rules of the table functions: cards leave the
 * deck strictly in order, and committed chips stay recorded after the pot is paid.
 */
#include "games/cards/poker/texas_engine.h"

#include <numeric>
#include <set>

#include "games/cards/poker/betting_moves.h"
#include "games/cards/poker/texas_table.h"

namespace texas {
namespace {

class TexasEngine : public poker::BettingTableEngine<Table, TexasEngine> {
public:
    explicit TexasEngine(std::uint32_t seed) : BettingTableEngine(seed) {
        core::CountedRng rng(seed);
        // The seed fixes both the shuffle and the dealer seat: seed 6 with four seats gives dealer
        // 2.
        table_ = newMatch(rng, nullptr, static_cast<int>(seed % kSeats));
        // The blinds have already left the stacks when the deal returns, so the pot is added back
        // to get the full total.
        chips_ = std::accumulate(table_.stacks.begin(), table_.stacks.end(), 0) + pot(table_);
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(table_.stacks.begin(), table_.stacks.end());
        for (int w : table_.winners)
            if (w >= 0) o.winners.push_back(w);
        // Taking chips back is not enough: a seat that committed 200 and is paid 200 from a split
        // has not won.
        o.playerWon = table_.over && table_.payouts[0] > table_.committed[0];
        return o;
    }

    std::string invariant() const override {
        const int stacks = std::accumulate(table_.stacks.begin(), table_.stacks.end(), 0);
        // committed is not cleared at the end, so adding the pot to a finished hand would count
        // those chips twice.
        const int held = table_.over ? stacks : stacks + pot(table_);
        if (held != chips_) return "chips " + std::to_string(held) + " instead of " + std::to_string(chips_);
        if (table_.over && std::accumulate(table_.payouts.begin(), table_.payouts.end(), 0) != table_.wonTotal)
            return "payouts do not sum to the total won";
        if (table_.over && table_.wonTotal != pot(table_)) return "the pot was not paid out whole";
        if (table_.deck.size() != 52 || std::set<int>(table_.deck.begin(), table_.deck.end()).size() != 52)
            return "the deck is not 52 different cards";
        std::set<int> seen(table_.board.begin(), table_.board.end());
        for (int s = 0; s < kSeats; ++s) {
            if (table_.hole[s].size() != 2) return "seat " + std::to_string(s) + " holds a wrong count";
            seen.insert(table_.hole[s].begin(), table_.hole[s].end());
            if (table_.stacks[s] < 0 || table_.bets[s] < 0 || table_.bets[s] > table_.committed[s])
                return "seat " + std::to_string(s) + " chips are inconsistent";
            // Checked only while the hand runs, because a payout refills the stack of an all-in
            // seat without clearing its flag.
            if (!table_.over && table_.allIn[s] != (table_.stacks[s] == 0))
                return "seat " + std::to_string(s) + " all-in flag and stack disagree";
        }
        // Two cards for each of four seats plus the board must all differ, and nothing is burned,
        // so next equals that count: 11 after a three-card board.
        if (seen.size() != 8 + table_.board.size() || static_cast<int>(seen.size()) != table_.next)
            return "dealt cards do not add up";
        // Indexed by street, 0 to 3.
        static const std::size_t kBoardByStreet[] = {0, 3, 4, 5};
        if (!table_.over && table_.board.size() != kBoardByStreet[table_.street]) return "board and street disagree";
        if (table_.log.size() > static_cast<std::size_t>(showhand::kLogLimit)) return "log too long";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "deck", table_.deck);
        games::appendValue(out, "next", table_.next);
        for (const auto& hole : table_.hole) games::appendList(out, "hole", hole);
        games::appendList(out, "board", table_.board);
        poker::appendArray(out, "stacks", table_.stacks);
        poker::appendArray(out, "bets", table_.bets);
        poker::appendArray(out, "committed", table_.committed);
        poker::appendArray(out, "folded", table_.folded);
        poker::appendArray(out, "allIn", table_.allIn);
        poker::appendArray(out, "acted", table_.acted);
        games::appendValue(out, "turn", table_.turn);
        games::appendValue(out, "street", table_.street);
        games::appendValue(out, "currentBet", table_.currentBet);
        games::appendValue(out, "minRaise", table_.minRaise);
        // The blind seats are not written because dealFrom derives both from the dealer.
        games::appendValue(out, "dealer", table_.dealer);
        games::appendValue(out, "over", table_.over);
        games::appendValue(out, "showdown", table_.showdown);
        games::appendValue(out, "winner", table_.winner);
        games::appendValue(out, "wonTotal", table_.wonTotal);
        poker::appendArray(out, "winners", table_.winners);
        poker::appendArray(out, "payouts", table_.payouts);
        poker::appendLog(out, table_.log);
        return out;
    }

protected:
    // Already within the seat's chips.
    int raiseFloor(const showhand::Legal& l) const override { return l.raiseTo; }

private:
    // Total of all stacks and blinds at the deal; no action may change it.
    int chips_ = 0;
};

}  // namespace

// The options are ignored: the seed alone decides the deal.
std::unique_ptr<games::EngineState> newTexasEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<TexasEngine>(seed);
}

}  // namespace texas

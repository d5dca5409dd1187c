#pragma once
// What the engine-contract adapters of the two single-deck capture games
// (fishing and pick-red-dot) share: three seats whose records hold a hand in
// hand order and captures in pairs, a turn that is -1 once over, and an
// outcome read from the game's ranking.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/cards/card_utils.h"
#include "games/cards/fishing/fishing_game.h"
#include "games/engine.h"

namespace capture {

template <class Derived, class Game>
class CaptureEngine : public games::EngineState {
public:
    explicit CaptureEngine(Game game) : game_(std::move(game)) {}

    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    int seatCount() const override { return static_cast<int>(game_.seats.size()); }
    int currentSeat() const override { return game_.over ? -1 : game_.turn; }
    bool over() const override { return game_.over; }

protected:
    // "" when every hand is in hand order and every capture a pair, and the
    // seats' cards together with `elsewhere` are the 52 cards once each.
    std::string seatFault(std::vector<int> elsewhere) const {
        for (const auto& seat : game_.seats) {
            elsewhere.insert(elsewhere.end(), seat.hand.begin(), seat.hand.end());
            elsewhere.insert(elsewhere.end(), seat.captured.begin(), seat.captured.end());
            if (!std::is_sorted(seat.hand.begin(), seat.hand.end(), fishing::handLess)) return "a hand out of order";
            if (seat.captured.size() % 2 != 0) return "captured cards not in pairs";
        }
        if (games::sortedValues(elsewhere) != cards::orderedDeck52()) return "cards lost or doubled";
        return "";
    }

    bool handsEmpty() const {
        return std::all_of(game_.seats.begin(), game_.seats.end(), [](const auto& s) { return s.hand.empty(); });
    }

    // "s0h=...;s0c=...;" for every seat.
    void appendSeats(std::string& out) const {
        for (std::size_t s = 0; s < game_.seats.size(); ++s) {
            const std::string tag = "s" + std::to_string(s);
            games::appendList(out, (tag + "h").c_str(), game_.seats[s].hand);
            games::appendList(out, (tag + "c").c_str(), game_.seats[s].captured);
        }
    }

    // Scores by seat; the winners are the seats ranked first; the player won
    // when the game's result for seat 0 is "win".
    template <class Entry>
    games::Outcome outcomeOf(std::vector<long long> scores, const std::vector<Entry>& ranking) const {
        games::Outcome o;
        o.scores = std::move(scores);
        for (const Entry& e : ranking)
            if (e.rank == 1) o.winners.push_back(e.seat);
        std::sort(o.winners.begin(), o.winners.end());
        o.playerWon = fishing::resultKey(game_.over, fishing::seatRanks(ranking)) == "win";
        return o;
    }

    // Six pairs of card ids drawn from `salt`, for probe moves.
    static std::vector<std::pair<int, int>> probePairs(std::uint32_t salt) {
        std::vector<std::pair<int, int>> out;
        for (int k = 0; k < 6; ++k) {
            const int a = static_cast<int>(games::probeNext(salt) % 52);
            out.emplace_back(a, static_cast<int>(games::probeNext(salt) % 52));
        }
        return out;
    }

    Game game_;
};

}  // namespace capture

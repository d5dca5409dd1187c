/*
 * Fits the BigTwo rules to the shared shedding engine and lists a seat's legal plays. Rules hands
 * the engine its types, deck and refusals at compile time, and the two factories build that engine
 * from a seed or from existing records. legalPlays works on the bare game state: it tries card
 * sets by brute force and keeps those that classifyCombo and comboBeats accept.
 */
#include "games/cards/shedding/bigtwo_engine.h"

#include <algorithm>

#include "games/cards/shedding/shedding_engine.h"
#include "games/cards/shedding/shedding_rules.h"

namespace bigtwo {
namespace {

using cards::CardId;
using cards::CardList;

struct Rules {
    using State = GameState;
    using Match = MatchScore;
    // The qualifier is needed: a bare kSeats here would name the member being declared.
    static constexpr int kSeats = bigtwo::kSeats;
    static constexpr int kHands = kHandsPerMatch;

    static const CardList& deck() {
        static const CardList ids = [] {
            CardList all(52);
            for (int i = 0; i < 52; ++i) all[static_cast<std::size_t>(i)] = i;
            return all;
        }();
        return ids;
    }
    // The hand must hold a card, since the result of the search is dereferenced unchecked.
    static CardId lowestCard(const CardList& hand) { return *std::min_element(hand.begin(), hand.end(), powerLess); }
    // The screen offers the pass only while a combination is on the table.
    static std::string passRefusal(const State& s, int) { return currentCombo(s) ? "" : "lead"; }
    static constexpr auto classify = classifyCombo;
    static void appendExtra(std::string&, const State&) {}
};

}  // namespace

std::vector<std::vector<CardId>> legalPlays(const GameState& state, int seat) {
    std::vector<CardList> out;
    if (state.over || seat < 0 || seat >= kSeats) return out;
    CardList hand = state.hands[static_cast<std::size_t>(seat)];
    // Sorts a copy by id, as the state keeps its hands by power.
    std::sort(hand.begin(), hand.end());
    // On a combination only its own size can follow.
    const Combo* table = currentCombo(state);
    // No four cards form a combination, so 4 is left out; a 13-card hand on a free table means 13
    // + 78 + 286 + 1287 = 1664 sets.
    const std::vector<int> sizes = table ? std::vector<int>{table->count} : std::vector<int>{1, 2, 3, 5};
    for (int k : sizes)
        cards::forEachChoice(hand, k, [&](const CardList& pick) {
            if (comboBeats(classifyCombo(pick), table)) out.push_back(pick);
        });
    return out;
}

std::unique_ptr<games::EngineState> newBigTwoEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<cards::SheddingEngine<Rules>>(seed);
}

std::unique_ptr<games::EngineState> bigTwoEngineFrom(const MatchScore& match, const GameState& game,
                                                     std::uint32_t seed) {
    return std::make_unique<cards::SheddingEngine<Rules>>(match, game, seed);
}

}  // namespace bigtwo

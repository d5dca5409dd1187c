/*
 * Plugs the three-seat game into SheddingEngine and lists the legal plays of a seat. Rules gives
 * the engine its records, deck and pass rule, while the free functions of this namespace do the
 * dealing, playing and settling. legalPlays proposes card sets by shape and hands canPlay to the
 * search as the test, so the rules of play stay in one place.
 */
#include "games/cards/shedding/paodekuai_engine.h"

#include <algorithm>

#include "games/cards/climbing_core.h"
#include "games/cards/shedding/shedding_engine.h"
#include "games/cards/shedding/shedding_rules.h"

namespace paodekuai {
namespace {

using cards::CardId;
using cards::CardList;

struct Rules {
    using State = GameState;
    using Match = MatchScore;
    static constexpr int kSeats = paodekuai::kSeats;
    static constexpr int kHands = kHandsPerMatch;

    static const CardList& deck() {
        // Built once and kept in ascending order, which the engine's invariant needs: it compares
        // a sorted list of all cards with this one.
        static const CardList ids = deck48();
        return ids;
    }
    static CardId lowestCard(const CardList& hand) { return *std::min_element(hand.begin(), hand.end(), rankSuitLess); }
    // No pass on a free table, nor while the seat can beat the table.
    static std::string passRefusal(const State& s, int seat) {
        // An empty answer permits the pass, and the engine's mayPass and pass both read it that
        // way.
        const Combo* table = currentCombo(s);
        if (!table) return "lead";
        return canBeat(s.hands[static_cast<std::size_t>(seat)], table) ? "must" : "";
    }
    static constexpr auto classify = classifyCombo;
    static void appendExtra(std::string& out, const State& s) {
        games::appendValue(out, "single", s.lastSingleSeat);
        games::appendValue(out, "plays", s.playCount);
    }
};

}  // namespace

std::vector<std::vector<CardId>> legalPlays(const GameState& state, int seat) {
    if (state.over || seat < 0 || seat >= kSeats) return {};
    CardList hand = state.hands[static_cast<std::size_t>(seat)];
    std::sort(hand.begin(), hand.end());
    cards::PlaySearch search(hand, [&](const CardList& ids) { return canPlay(state, seat, ids); });
    // Singles, pairs, triples and bombs.
    search.offerSameRank();
    for (const auto& [rank, ids] : search.groups()) {
        if (ids.size() < 3) continue;
        // Kickers come from other ranks, so a bomb is never offered as three with one. In a hand
        // of 16 with four of a rank, 4 choices of three times 12 kickers make 48 offers.
        const CardList kickers = search.cardsOutside({rank});
        for (const CardList& three : cards::choicesOf(ids, 3))
            for (CardId k : kickers) search.offer(cards::joined(three, {k}));
    }
    for (int width = 1; width <= 2; ++width) {
        // Width 1 builds straights from 5 ranks up, width 2 consecutive pairs from 2 ranks up. The
        // limit 14 is the ace, which keeps twos out of runs.
        for (int len = width == 1 ? 5 : 2;; ++len) {
            const auto windows = cards::runWindows(search.histogram(), width, len, 14);
            // A longer run contains a shorter one, so the first length without a window ends the
            // open loop.
            if (windows.empty()) break;
            for (const auto& window : windows)
                for (const CardList& run : search.ofEachRank(window, width)) search.offer(run);
        }
    }
    std::vector<CardList> out = search.plays();
    // A kicker is joined behind its triple whatever its id, so each play is put in order here.
    for (CardList& ids : out) std::sort(ids.begin(), ids.end());
    return out;
}

std::unique_ptr<games::EngineState> newPaodekuaiEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<cards::SheddingEngine<Rules>>(seed);
}

std::unique_ptr<games::EngineState> paodekuaiEngineFrom(const MatchScore& match, const GameState& game,
                                                        std::uint32_t seed) {
    return std::make_unique<cards::SheddingEngine<Rules>>(match, game, seed);
}

}  // namespace paodekuai

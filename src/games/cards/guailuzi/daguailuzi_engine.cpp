/*
 * Builds the six-seat match and wraps it in the shared guailuzi adapter, which receives the rules
 * as a type.
 */
#include "games/cards/guailuzi/daguailuzi_engine.h"

#include "games/cards/guailuzi/daguailuzi_game.h"
#include "games/cards/guailuzi/guailuzi_adapter.h"

namespace daguailuzi {

namespace {
// The daguailuzi:: prefix is needed: a bare nextRound(g) in here would find the member itself and
// call it without end.
struct SixSeatRules {
    static bool nextRound(Game& g) { return daguailuzi::nextRound(g); }
    static PlayResult playCards(Game& g, int seat, const std::vector<int>& cards) {
        return daguailuzi::playCards(g, seat, cards);
    }
    static PlayResult pass(Game& g, int seat) { return daguailuzi::pass(g, seat); }
    static ReturnResult giveTributeCard(Game& g, int card) { return daguailuzi::giveTributeCard(g, card); }
    static std::vector<int> aiChoosePlay(const Game& g, int seat, int tier) { return daguailuzi::aiChoosePlay(g, seat, tier); }
};
}  // namespace

std::unique_ptr<games::EngineState> newDaGuaiLuZiEngine(std::uint32_t seed, const games::EngineOptions&) {
    // Both zeros are seats, start and human; the options are not read.
    return std::make_unique<guailuzi::adapter::State<Game, SixSeatRules>>(newGame(seed, 0, 0));
}

}  // namespace daguailuzi

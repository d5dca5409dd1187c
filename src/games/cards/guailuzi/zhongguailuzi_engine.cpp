/*
 * Lets the shared adapter state run the four-seat game: it is given the Game type and a rules type
 * whose static members forward to the zhongguailuzi functions of the same names.
 */
#include "games/cards/guailuzi/zhongguailuzi_engine.h"

#include "games/cards/guailuzi/guailuzi_adapter.h"
#include "games/cards/guailuzi/zhongguailuzi_game.h"

namespace zhongguailuzi {

namespace {
struct FourSeatRules {
    // The namespace must stay spelled out: inside the struct a bare nextRound(g) would find this
    // member and call itself.
    static bool nextRound(Game& g) { return zhongguailuzi::nextRound(g); }
    static daguailuzi::PlayResult playCards(Game& g, int seat, const std::vector<int>& cards) {
        return zhongguailuzi::playCards(g, seat, cards);
    }
    static daguailuzi::PlayResult pass(Game& g, int seat) { return zhongguailuzi::pass(g, seat); }
    static daguailuzi::ReturnResult giveTributeCard(Game& g, int card) { return zhongguailuzi::giveTributeCard(g, card); }
    static std::vector<int> aiChoosePlay(const Game& g, int seat, int tier) {
        return zhongguailuzi::aiChoosePlay(g, seat, tier);
    }
};
}  // namespace

std::unique_ptr<games::EngineState> newZhongGuaiLuZiEngine(std::uint32_t seed, const games::EngineOptions&) {
    // Start seat and human seat are both 0; the options are ignored.
    return std::make_unique<guailuzi::adapter::State<Game, FourSeatRules>>(newGame(seed, 0, 0));
}

}  // namespace zhongguailuzi

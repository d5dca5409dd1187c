// The invariant checks are worth something only if they fail on a broken
// state: each engine is built from a record with one card planted twice (or
// one card lost) and must say so, while the same record left sound passes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/bieqi/bieqi_engine.h"
#include "games/cards/doudizhu/doudizhu_engine.h"
#include "games/cards/fivetenk/fivetenk_engine.h"
#include "games/cards/qiwang523/qiwang523_engine.h"
#include "games/cards/qiwuzhang/qiwuzhang_engine.h"
#include "games/cards/tractor/tractor_engine.h"

namespace engine_invariant_test {

using Build = std::function<std::unique_ptr<games::EngineState>(bool plant)>;

// Each case builds its record from the fixed seed 9, once sound and once with a fault planted just
// before the engine is made from it. The loop then asks both engines for their invariant text:
// empty for the sound one, naming the fault for the other. tractorInPlay serves the cases that
// need a round already in the playing phase, with hands and kitty to tamper with.
tractor::RoundState tractorInPlay(int mode) {
    tractor::RoundOptions o;
    o.mode = mode;
    o.startPhase = tractor::Playing;
    o.dealer = 0;
    return tractor::newRound(9, o);
}

TEST(EngineInvariant, PlantedFaultsAreCaught) {
    struct Case {
        const char* name;
        Build build;
        const char* fault;  // what the message must name
    };
    const std::vector<Case> cases = {
        {"douDiZhu bidding, a card twice",
         [](bool plant) {
             doudizhu::Game g;
             g.rngState = 9;
             doudizhu::deal(g);
             // Overwriting keeps the hand sizes as dealt, so counting cards would notice nothing:
             // one card is now held twice and another is gone. The message still has to name the
             // double.
             if (plant) g.hands[1][0] = g.hands[0][0];
             return doudizhu::douDiZhuEngineFrom(g);
         },
         "twice"},
        {"douDiZhu in play, a card lost",
         [](bool plant) {
             doudizhu::Game g;
             g.rngState = 9;
             doudizhu::deal(g);
             doudizhu::setLandlord(g, 1);
             // Here the hand does get shorter and no card is doubled, so the loss itself must be
             // named.
             if (plant) g.hands[2].pop_back();
             return doudizhu::douDiZhuEngineFrom(g);
         },
         "missing"},
        {"qiWang523, a card in the pile and a hand",
         [](bool plant) {
             qiwang523::Game g = qiwang523::newGameSeeded(9, 0);
             if (plant) g.drawPile[0] = g.seats[0].hand[0];
             return qiwang523::qiWang523EngineFrom(g);
         },
         "twice"},
        {"qiWang523, points nobody took",
         [](bool plant) {
             qiwang523::Game g = qiwang523::newGameSeeded(9, 0);
             // No card moves, so only a comparison of the scores with the cards taken can find
             // this.
             if (plant) g.seats[2].score += 10;
             return qiwang523::qiWang523EngineFrom(g);
         },
         "scores"},
        {"qiWuZhang, a held card also taken",
         [](bool plant) {
             qiwuzhang::Game g = qiwuzhang::newGameSeeded(9);
             // Appended and not overwritten: no card goes missing, and the double is the only
             // fault.
             if (plant) g.seats[1].collected.push_back(g.seats[0].hand[0]);
             return qiwuzhang::qiWuZhangEngineFrom(g);
         },
         "twice"},
        {"fiveTenK, a card in two hands",
         [](bool plant) {
             fivetenk::Game g = fivetenk::newGameSeeded(9, 100);
             if (plant) g.seats[1].hand[0] = g.seats[0].hand[0];
             return fivetenk::fiveTenKEngineFrom(g);
         },
         "twice"},
        {"bieQi, a card in two hands",
         [](bool plant) {
             bieqi::Game g = bieqi::newGame(9);
             if (plant) g.hands[2][0] = g.hands[1][0];
             return bieqi::bieQiEngineFrom(g);
         },
         "twice"},
        {"tractor drawing, a card twice in the pile",
         [](bool plant) {
             tractor::RoundOptions o;
             tractor::RoundState st = tractor::newRound(9, o);
             // The default options leave the round drawing, so the fault sits among cards not yet
             // dealt.
             if (plant) st.drawPile[1] = st.drawPile[0];
             return tractor::tractorEngineFrom(st);
         },
         "twice"},
        {"tractor in play, a card in two hands",
         [](bool plant) {
             tractor::RoundState st = tractorInPlay(2);
             if (plant) st.hands[3][0] = st.hands[0][0];
             return tractor::tractorEngineFrom(st);
         },
         "twice"},
        {"shengji in play, a kitty card lost",
         [](bool plant) {
             tractor::RoundState st = tractorInPlay(1);
             // The hands stay whole, so the check has to count the kitty as well.
             if (plant) st.kitty.pop_back();
             return tractor::tractorEngineFrom(st);
         },
         "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this half, an invariant that complains about every state would pass the test.
        EXPECT_EQ(c.build(false)->invariant(), "");
        const std::string broken = c.build(true)->invariant();
        // Looks for the word anywhere in the message. An empty message fails too, as the word is
        // not found in it.
        EXPECT_NE(broken.find(c.fault), std::string::npos) << broken;
    }
}

}  // namespace engine_invariant_test

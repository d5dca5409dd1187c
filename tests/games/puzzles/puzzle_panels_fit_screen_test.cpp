// The result panels, overlays and selections of the puzzles fit their boxes
// in every language (the states the all-games run seldom reaches).
#include <gtest/gtest.h>

#include <cstdint>

#include "games/puzzles/codebreaker/codebreaker_screen.h"
#include "games/puzzles/huarong/huarong_screen.h"
#include "games/puzzles/parking/parking_screen.h"
#include "games/puzzles/puzzle_fit.h"
#include "games/puzzles/river/river_screen.h"
#include "games/puzzles/twentyfour/twentyfour_screen.h"

namespace puzzle_panels_fit {

using puzzlefit::kNone;
using puzzlefit::misfits;
using testutil::DrivenGame;

// Gives the lambdas the concrete screen behind the driven game. The cast is to a reference, so a
// screen of another class throws std::bad_cast at once instead of yielding a null pointer; the id
// passed to misfits and the class named here must belong together.
template <class Screen>
Screen& as(DrivenGame& g) {
    return dynamic_cast<Screen&>(g.screen());
}

TEST(PuzzlePanelsFit, RiverCrossingPanels) {
    using ui::RiverCrossingGame;
    using river::Place;
    // Defeat: the rower leaves wolf and sheep.
    EXPECT_EQ(kNone, misfits("riverCrossing", [](DrivenGame& g) {
                    // The index is a position in the near-shore list, and 0 works because the
                    // opening level lists the rower first.
                    as<RiverCrossingGame>(g).playerToggle(Place::NearShore, 0);
                }));
    // The demo runs to the victory panel.
    EXPECT_EQ(kNone, misfits("riverCrossing", [](DrivenGame& g) {
                    auto& s = as<RiverCrossingGame>(g);
                    s.runAction(RiverCrossingGame::Action::Demo);
                    // Each round moves the shared clock on by 500, and the cap of 200 rounds
                    // (100000 in all) ends the loop if the demo stalls. The assertion after it
                    // then tells a finished crossing from a demo that merely ran out of rounds.
                    for (int i = 0; i < 200 && s.demoRunning(); ++i) s.update(g.now += 500);
                    ASSERT_TRUE(s.game().finished);
                }));
    // The demo running, then the destination choice of level 9.
    EXPECT_EQ(kNone, misfits("riverCrossing", [](DrivenGame& g) {
                    as<RiverCrossingGame>(g).runAction(RiverCrossingGame::Action::Demo);
                }));
    EXPECT_EQ(kNone, misfits("riverCrossing", [](DrivenGame& g) {
                    auto& s = as<RiverCrossingGame>(g);
                    while (s.game().level.id != 9) s.runAction(RiverCrossingGame::Action::NextLevel);
                    // The higher index boards first: boarding takes a role out of the list, so
                    // taking index 0 first would move the later roles up one place.
                    s.playerToggle(Place::NearShore, 2);
                    s.playerToggle(Place::NearShore, 0);
                    s.playerSail();
                    ASSERT_TRUE(s.game().choosingDestination);
                }));
}

TEST(PuzzlePanelsFit, SlidingPuzzlesSelectionsAndResults) {
    EXPECT_EQ(kNone, misfits("huarongRoad", [](DrivenGame& g) {
                    // The state is written straight into the game, so no tap or solved board is
                    // needed to reach it.
                    as<ui::HuarongRoadGame>(g).mutableGame().ui.selected = 0;
                }));
    EXPECT_EQ(kNone, misfits("huarongRoad", [](DrivenGame& g) {
                    as<ui::HuarongRoadGame>(g).mutableGame().ui.resultShown = true;
                }));
    EXPECT_EQ(kNone, misfits("nianXing", [](DrivenGame& g) {
                    auto& s = as<ui::NianXingGame>(g);
                    // One selection overwrites the last, so each car needs its own frame; without
                    // the call inside the loop only the final car's selection would be left to
                    // draw.
                    for (int i = 0; i < static_cast<int>(s.game().pos.cars.size()); ++i) {
                        s.mutableGame().ui.selected = i;
                        g.frame();
                    }
                }));
    EXPECT_EQ(kNone, misfits("nianXing", [](DrivenGame& g) {
                    as<ui::NianXingGame>(g).mutableGame().ui.resultShown = true;
                }));
}

TEST(PuzzlePanelsFit, CodeBreakerVerdicts) {
    for (const bool won : {true, false}) {
        EXPECT_EQ(kNone, misfits("codeBreaker", [won](DrivenGame& g) {
                        codebreaker::Game& game = as<ui::CodeBreakerGame>(g).mutableGame();
                        game.gameOver = true;
                        game.won = won;
                        // Matches the "1" passed to the success message below, so the panel and
                        // its text agree on the count.
                        game.attempts = 1;
                        game.message = won ? codebreaker::Message{"ui.codebreaker.tpl.success_attempts_times_attempts",
                                                                  {"1"}, "", codebreaker::Tone::Good}
                                           : codebreaker::Message{"ui.codebreaker.result.fail", {}, "",
                                                                  codebreaker::Tone::Bad};
                    }))
            << won;
    }
}

TEST(PuzzlePanelsFit, TwentyFourVerdicts) {
    using twentyfour::Status;
    for (const Status status : {Status::Won, Status::Not24, Status::UseAllFour, Status::TimeUp}) {
        EXPECT_EQ(kNone, misfits("24Point", [status](DrivenGame& g) {
                        twentyfour::Game& game = as<ui::TwentyFourPointGame>(g).mutableGame();
                        game.status = status;
                        // Works out to 24: 10+(2+3) is 15, times 8 is 120, divided by 5 is 24.
                        game.answer = "(10+(2+3))×8÷5";
                        // Only Won and TimeUp end the round; Not24 and UseAllFour are shown while
                        // play goes on.
                        game.over = status == Status::Won || status == Status::TimeUp;
                    }))
            << static_cast<int>(status);
    }
}

}  // namespace puzzle_panels_fit

#include <gtest/gtest.h>
#include <cstdlib>
#include "support/game_drive.h"
#include "support/temp_env.h"
TEST(Probe, Run) {
    const char* id = std::getenv("PROBE_ID");
    if (!id) GTEST_SKIP();
    const int frames = std::atoi(std::getenv("PROBE_FRAMES"));
    const int step = std::atoi(std::getenv("PROBE_STEP"));
    const int drawEvery = std::getenv("PROBE_DRAW") ? std::atoi(std::getenv("PROBE_DRAW")) : 0;
    testutil::DrivenGame game(id, 7);
    ASSERT_TRUE(game.init());
    std::string last;
    if (std::getenv("PROBE_CONFIRM")) { game.frame(); game.send(input::Event{input::Confirm}); }
    for (int i = 0; i < frames && !game.done(); ++i) {
        game.now += step - 16;
        game.frame(drawEvery > 0 && i % drawEvery == 0);
        const std::string s = game.done() ? "DONE" : game.screen().debugState();
        if (s != last) { std::printf("%d: %s\n", i, s.c_str()); last = s; }
    }
}

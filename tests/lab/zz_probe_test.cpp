/*
 * Sends seeded random events to the game named by PROBE_ID and saves its last frame as a BMP;
 * without PROBE_ID the test is skipped.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"
TEST(Probe, Shot) {
    const char* id = std::getenv("PROBE_ID");
    if (!id) GTEST_SKIP();
    testutil::ScopedLanguage lang(std::getenv("PROBE_LANG") ? std::getenv("PROBE_LANG") : "en");
    const int events = std::getenv("PROBE_EVENTS") ? std::atoi(std::getenv("PROBE_EVENTS")) : 0;
    // Only the presence of PROBE_CHALLENGE counts: even "0" sets campaign and clears labList.
    testutil::DrivenGame game(id, 7, [](ui::MiniGameContext& c) { c.labList = !std::getenv("PROBE_CHALLENGE"); c.campaign = std::getenv("PROBE_CHALLENGE") != nullptr; });
    ASSERT_TRUE(game.init());
    core::CountedRng rng(11);
    game.frame();
    for (int i = 0; i < events && !game.done(); ++i) {
        game.send(ui::randomBotEvent(rng, 1280, 720, false));
        game.frame(false);
    }
    // Called after the events, so none of them lands on the rules page.
    if (std::getenv("PROBE_RULES")) game.screen().showRules();
    game.frame();
    SDL_SaveBMP(testutil::GameBench::get().canvas.canvas.surface, std::getenv("PROBE_SHOT"));
}

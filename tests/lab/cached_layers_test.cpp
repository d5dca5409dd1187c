// Tables that paint their still parts once into a cached layer and copy them
// between moves: along a seeded bot run, every copied frame must be the frame
// painted straight, pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/game_drive.h"

namespace {

// The canvas after drawing the screen's current state (no update, so the
// clock and the game stand still between two calls). Straight: while the fit
// check listens, every layer is painted in place.
std::vector<Uint32> drawn(testutil::DrivenGame& game, bool straight) {
    if (straight) ui::setTextMisfitSink([](const ui::TextMisfit&) {});
    SDL_Renderer* r = game.context().renderer;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 20, 18, 16, 255);
    SDL_RenderClear(r);
    game.screen().render(r, *game.context().textCache, game.context().width, game.context().height);
    SDL_RenderFlush(r);
    if (straight) ui::setTextMisfitSink(nullptr);
    const SDL_Surface* s = testutil::GameBench::get().canvas.canvas.surface;
    std::vector<Uint32> pixels(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w)],
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
    return pixels;
}

class CachedLayers : public ::testing::TestWithParam<std::string> {};

TEST_P(CachedLayers, CopiedFramesMatchFramesPaintedStraight) {
    testutil::DrivenGame game(GetParam(), 7);
    ASSERT_TRUE(game.init());
    core::CountedRng rng(11);
    game.frame();
    for (int step = 1; step <= 32 && !game.done(); ++step) {
        game.send(ui::randomBotEvent(rng, 1280, 720, false));
        if (game.done()) break;
        // Every frame drawn, as in play: a layer is repainted only when its
        // key says the table changed.
        game.frame();
        if (step % 4 == 0) {
            const std::vector<Uint32> copied = drawn(game, false);
            EXPECT_TRUE(copied == drawn(game, true)) << "after " << step << " events";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LayeredTables, CachedLayers,
                         ::testing::Values("freeCell", "klondike", "spider", "pyramid", "chinaCheckers", "douShouQi", "match3", "jieqi", "junqi"),
                         testutil::gameIdName);

}  // namespace

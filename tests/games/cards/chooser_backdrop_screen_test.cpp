// The tables under the deck and mode choosers (GenHua, GenPai, Pyramid) are
// painted dimmed once and copied while the player chooses: a copied frame
// must be the frame painted straight, pixel for pixel, before and after the
// chooser's cursor moves over it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/cards/genhua/genhua_screen.h"
#include "games/cards/genpai/genpai_screen.h"
#include "games/cards/solitaire/pyramid_screen.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/temp_env.h"

namespace chooser_backdrop_test {

struct Fixture : testutil::CardScreenFixture<ui::MiniGameScreen> {
    Fixture() : testutil::CardScreenFixture<ui::MiniGameScreen>(5, true) {}

    std::vector<Uint32> frame(ui::MiniGameScreen& s) {
        now += 16;
        s.update(now);
        SDL_Renderer* r = canvas.renderer;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 20, 18, 16, 255);
        SDL_RenderClear(r);
        s.render(r, text, 1280, 720);
        SDL_RenderFlush(r);
        const SDL_Surface* surface = canvas.surface;
        std::vector<Uint32> pixels(static_cast<std::size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(y) * surface->w],
                        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(surface->w) * 4);
        return pixels;
    }
    // The same frame with the layers bypassed: while the fit check listens,
    // every page is painted straight.
    std::vector<Uint32> paintedFrame(ui::MiniGameScreen& s) {
        ui::setTextMisfitSink([](const ui::TextMisfit&) {});
        std::vector<Uint32> pixels = frame(s);
        ui::setTextMisfitSink({});
        return pixels;
    }
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::MiniGameScreen>(const ui::MiniGameContext&)> make;
};

TEST(ChooserBackdropTest, CopiedFramesMatchPaintedFrames) {
    const testutil::ScopedEnv gh("OV_GH_DECKS", std::nullopt), gp("OV_GP_DECKS", std::nullopt);
    const Case cases[] = {
        {"genhua", [](const ui::MiniGameContext& c) { return std::make_unique<ui::GenHuaScreen>(c); }},
        {"genpai", [](const ui::MiniGameContext& c) { return std::make_unique<ui::GenPaiScreen>(c); }},
        {"pyramid", [](const ui::MiniGameContext& c) { return std::make_unique<ui::PyramidScreen>(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto screen = c.make(f.context());
        std::string error;
        ASSERT_TRUE(screen->init(&error)) << error;
        f.frame(*screen);
        const std::vector<Uint32> copied = f.frame(*screen);
        EXPECT_TRUE(copied == f.paintedFrame(*screen));
        // The hover moves over the copy as the chooser's keys move it.
        screen->onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
        const std::vector<Uint32> moved = f.frame(*screen);
        EXPECT_FALSE(moved == copied);
        EXPECT_TRUE(moved == f.paintedFrame(*screen));
    }
}

}  // namespace chooser_backdrop_test

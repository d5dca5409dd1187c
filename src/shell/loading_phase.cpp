/*
 * Queues the image preload, runs a splash loop that uploads textures until its end conditions
 * hold, then prerenders part of the info panel. Both stages redraw through the same animation and
 * frame counter. A quit during the first loop sets the shared quit flag and returns before any
 * prerendering.
 */
#include "shell/loading_phase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/asset_loader.h"
#include "app/input.h"
#include "app/loading_screen.h"
#include "app/text_cache.h"
#include "screens/main_screen.h"

namespace ui {

namespace {
constexpr std::uint32_t kMinLoadMs = 600;
constexpr int kMinLoadFrames = 40;
}  // namespace

bool runLoadingPhase(Shell& sh) {
    MainScreen& screen = *sh.screen;
    AssetLoader& assets = *sh.assets;
    {
        std::vector<std::string> images;
        listAssetFiles("img", {".png", ".jpg"}, images);
        for (const auto& [path, priority] : preloadRequests(std::move(images))) assets.request(path, priority);
    }

    LoadingAnimation anim;
    const std::uint32_t start = SDL_GetTicks();
    int frames = 0;
    drawSplashBackground(sh.renderer, assets, *sh.text, anim, frames);
    // The pages are built and laid out before the wait, because the slices after the loop
    // prerender the lines of this panel.
    screen.buildInfoPages();
    screen.infoPanel.relayout(747 - 2 * twoThirds(20), twoThirds(29));

    const bool debug = std::getenv("OV_LOAD_DEBUG") != nullptr;
    bool first = true;
    std::uint32_t now = start;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                input::quitRequested = true;
                return false;
            }
        }
        now = SDL_GetTicks();
        // Takes the larger of counted time and wall time. With frames at 39 the counted part is 39
        // * 16 = 624, so once the frame condition holds, the 600 ms condition holds too.
        const std::uint32_t measured = std::max<std::uint32_t>(static_cast<std::uint32_t>(frames) * 16u, now - start);
        assets.uploadReady(1, 8);
        anim.tick(now);
        const bool bio = screen.bioLoaded.load();
        const bool done = assets.pendingCount() == 0 && frames + 1 >= kMinLoadFrames && measured >= kMinLoadMs && bio;
        drawSplashBackground(sh.renderer, assets, *sh.text, anim, frames);
        if (debug && first)
            std::fprintf(stderr, "[load] start=%u pending=%d kMinLoadMs=%u\n", start, assets.pendingCount(), kMinLoadMs);
        first = false;
        if (done) break;
        SDL_Delay(4);
    }
    if (debug) std::fprintf(stderr, "[load] frames=%d wall=%ums anim=%ums\n", frames, now - start, kMinLoadMs);

    // The info panel's lines, in slices of at most 8 ms inside 16 ms frames.
    int budget = 12;
    bool remaining = true;
    while (budget > 0 && remaining) {
        const std::uint32_t t0 = SDL_GetTicks();
        do {
            // The test comes after the call, so each frame makes progress even when one line takes
            // over 8 ms. After 12 calls in total the rest is left unrendered here.
            --budget;
            remaining = screen.infoPanel.prerenderPending(1) > 0;
        } while (remaining && budget > 0 && SDL_GetTicks() - t0 < 8);
        anim.tick(SDL_GetTicks());
        drawSplashBackground(sh.renderer, assets, *sh.text, anim, frames);
        const std::uint32_t spent = SDL_GetTicks() - t0;
        if (spent < 16) SDL_Delay(16 - spent);
    }
    return true;
}

}  // namespace ui

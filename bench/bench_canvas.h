#pragma once
// A 1280x720 software canvas with the game's font, for benchmarks that draw.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>

#include "app/text_cache.h"
#include "data/paths.h"

struct BenchCanvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ui::TextCache> cache;
    bool ok = false;  // false when SDL, the renderer or the font is missing

    BenchCanvas() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return;
        cache = std::make_unique<ui::TextCache>(renderer);
        ok = cache->loadFont(core::joinPath(OV_SOURCE_DIR, "data/fonts/System.ttf"), 24);
    }
};

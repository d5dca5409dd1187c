#pragma once
// Helpers for tests that draw: SDL under the dummy video driver and software
// renderers on plain surfaces whose pixels the tests read back.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"

namespace rendertest {

inline void initSdl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
    }
    if (!TTF_WasInit()) TTF_Init();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// A software renderer drawing into its own ARGB surface.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    Canvas(int w, int h) {
        initSdl();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
    }
    ~Canvas() {
        if (renderer) ui::destroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Pixel of the surface (physical coordinates) as 0xAARRGGBB.
    Uint32 pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    }
    int red(int x, int y) { return static_cast<int>((pixel(x, y) >> 16) & 0xFF); }
};

inline std::string systemFontPath() {
    return core::joinPath(core::dataDir(), "fonts/System.ttf");
}

// Writes a w x h PNG filled with one colour.
inline bool writePng(const std::filesystem::path& path, int w, int h, Uint32 argb = 0xFFFF0000) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, argb);
    bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A 1280x720 canvas with a text cache over the game's font, as minigame
// screens and the lab get them.
struct TextCanvas {
    Canvas canvas;
    ui::TextCache text;
    bool fontLoaded = false;

    explicit TextCanvas(int w = 1280, int h = 720) : canvas(w, h), text(canvas.renderer) {
        fontLoaded = text.loadFont(systemFontPath(), 24);
    }
    SDL_Renderer* renderer() const { return canvas.renderer; }
};

}  // namespace rendertest

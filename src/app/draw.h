#pragma once
// Drawing primitives shared by every screen besides text: packed colours,
// clearing the window, the display scale that maps the 1280x720 logical
// canvas onto the window's pixels, and anti-aliased ellipses, circles and
// rings drawn from small cached coverage textures. UI thread only.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/text_cache.h"

namespace ui {

// 0xAABBGGRR; each component is taken modulo 256.
std::uint32_t packColor(int r, int g, int b, int a = 255);

// Fills the whole window, letterbox bars included.
void clearWindow(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);

struct DisplayScaler {
    SDL_Renderer* renderer = nullptr;
    const std::string* screenshotPath = nullptr;  // k is 1 while it is not empty
    TextCache* textCache = nullptr;
    const BakedTextMap* baked = nullptr;
    int* outW = nullptr;  // last output size seen
    int* outH = nullptr;
};

// Display scale of an output size: min(w/1280, h/720) limited to 1..3, in
// quarter steps downwards; 1 when a screenshot is being taken.
float displayScaleFor(int w, int h, bool screenshot);
// The filter for what SDL's logical-size fit (fitX, fitY) stretches further:
// nearest when the fit is by whole pixels (the canvas at 1280x720, full
// screen, every quarter step), linear when it is by a fraction, where nearest
// doubles some rows and columns of a letter and not others.
SDL_ScaleMode stretchScaleModeFor(float fitX, float fitY);
// Recomputes and installs the display scale for the renderer's output size.
void updateDisplayScale(DisplayScaler& scaler);

struct ShapeKey {
    int w = 0;          // physical pixels
    int h = 0;
    bool filled = false;
    int ringWidth = 0;  // 1/16 physical pixel
    bool operator==(const ShapeKey& o) const {
        return w == o.w && h == o.h && filled == o.filled && ringWidth == o.ringWidth;
    }
};
struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& k) const;
};

void drawCircle(SDL_Renderer* renderer, float cx, float cy, float radius, std::uint32_t color,
                bool filled = true, float ringWidth = 1.0f);
void drawEllipse(SDL_Renderer* renderer, float cx, float cy, float rx, float ry,
                 std::uint32_t color, bool filled = true, float ringWidth = 1.0f);
void drawEllipseImpl(SDL_Renderer* renderer, float cx, float cy, float rx, float ry,
                     std::uint32_t color, bool filled, float ringWidth);
// A white coverage texture of the key's shape (alpha = coverage); null on failure.
SDL_Texture* renderEllipseTexture(SDL_Renderer* renderer, const ShapeKey& key);

void setShapeScale(float scale);
float shapeScale();
// The filter shape textures are made with; a change empties the shape cache.
void setShapeScaleMode(SDL_ScaleMode mode);
SDL_ScaleMode shapeScaleMode();
void resetShapeStats();
int shapeTextureBuilds();

// Shape textures are cached per renderer. A renderer's entries must go before
// the renderer does, or a later renderer at the same address would be handed
// textures that died with the old one. forgetRenderer destroys that
// renderer's shape textures and drops its map; destroyRenderer does that and
// then destroys the renderer; RendererHandle does it automatically.
void forgetRenderer(SDL_Renderer* renderer);
// Caches of per-renderer textures kept above this layer register a hook here;
// forgetRenderer runs every hook with the renderer first. Registering the same
// hook twice keeps one.
using RendererForgetHook = void (*)(SDL_Renderer*);
void addRendererForgetHook(RendererForgetHook hook);
void destroyRenderer(SDL_Renderer* renderer);
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { destroyRenderer(r); }
};
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
// Number of renderers with cached shape textures.
std::size_t shapeCacheRendererCount();

}  // namespace ui

/*
 * Maps a 1280x720 canvas onto the real output and draws ellipses from cached white textures that
 * are tinted at each draw. updateDisplayScale picks a scale k, installs it in the renderer, and
 * passes k and a filter on to the text cache and the shape state. drawEllipseImpl turns a shape
 * into a key in physical pixels, looks it up in the renderer's map and builds the texture on a
 * miss. The scale and filter are shared by all renderers, so changing either empties every map. A
 * renderer has to be forgotten here before it is destroyed, which destroyRenderer takes care of.
 */
#include "app/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace ui {
namespace {

constexpr double kPi = 3.14159265358979323846;

using ShapeMap = std::unordered_map<ShapeKey, SDL_Texture*, ShapeKeyHash>;

// Shape textures per renderer; textures of one renderer are never used with another.
// Never destroyed: a renderer may be destroyed (and forgotten here) by an
// object that outlives every other static.
std::unordered_map<SDL_Renderer*, ShapeMap>& shapeCache() {
    static auto* cache = new std::unordered_map<SDL_Renderer*, ShapeMap>;
    return *cache;
}

float g_shapeScale = 1.0f;
SDL_ScaleMode g_shapeMode = SDL_ScaleModeNearest;
int g_shapeBuilds = 0;

// Empties the map but leaves the renderer's own entry in the outer cache; only forgetRenderer
// removes that.
void destroyAll(ShapeMap& m) {
    for (auto& [key, tex] : m)
        if (tex) SDL_DestroyTexture(tex);
    m.clear();
}

}  // namespace

std::uint32_t packColor(int r, int g, int b, int a) {
    // Masking wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
    auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

void clearWindow(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!renderer) return;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    if (lw <= 0 || lh <= 0) {
        SDL_RenderClear(renderer);
        return;
    }
    float sx = 1.0f, sy = 1.0f;
    // The scale must be read before the logical size is dropped, because SDL resets it whenever
    // the logical size is set. For the same reason it is put back last; otherwise SDL's plain fit
    // would replace the k-multiplied scale of updateDisplayScale.
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (sx <= 0.0f || sy <= 0.0f) sx = sy = 1.0f;
    // Without a logical size the clear covers the letterbox bars too.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderClear(renderer);
    SDL_RenderSetLogicalSize(renderer, lw, lh);
    SDL_RenderSetScale(renderer, sx, sy);
}

SDL_ScaleMode stretchScaleModeFor(float fitX, float fitY) {
    auto whole = [](float f) { return f > 0.0f && std::fabs(f - std::round(f)) < 1e-4f; };
    return whole(fitX) && whole(fitY) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

float displayScaleFor(int w, int h, bool screenshot) {
    if (screenshot) return 1.0f;
    double m = std::min(static_cast<double>(w) / 1280.0, static_cast<double>(h) / 720.0);
    // An output of 1366x768 gives 1.067 and so k = 1; 1920x1080 gives 1.5; 3840x2160 gives 3.
    // Smaller windows stay at 1 and are left to SDL's fit to shrink.
    m = std::clamp(m, 1.0, 3.0);
    return static_cast<float>(std::floor(4.0 * m) / 4.0);
}

void updateDisplayScale(DisplayScaler& s) {
    if (!s.renderer) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(s.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    const bool shot = s.screenshotPath && !s.screenshotPath->empty();
    const float k = displayScaleFor(w, h, shot);
    // Quarter steps of k keep both sides whole: each adds 320 to the width and 180 to the height,
    // so k = 1.25 gives 1600x900.
    const int lw = static_cast<int>(std::lround(k * 1280.0));
    const int lh = static_cast<int>(std::lround(k * 720.0));
    if (SDL_RenderSetLogicalSize(s.renderer, lw, lh) != 0) return;
    float sx = 1.0f, sy = 1.0f;
    // Reads the fit SDL has just computed for the new logical size. Multiplying it by k lets
    // callers go on drawing in 1280x720 coordinates: at 1920x1080 the fit is 1 and the installed
    // scale 1.5.
    SDL_RenderGetScale(s.renderer, &sx, &sy);
    if (sx <= 0.0f || sy <= 0.0f) sx = sy = 1.0f;
    SDL_RenderSetScale(s.renderer, k * sx, k * sy);
    setUiScale(s.textCache, k);
    setShapeScale(k);
    // SDL's fit of the k-sized canvas to the window is what remains of the
    // stretch: by whole pixels it is drawn as today, by a fraction filtered.
    const SDL_ScaleMode filter = stretchScaleModeFor(sx, sy);
    setStretchScaleMode(s.textCache, filter);
    setShapeScaleMode(filter);
    // With k in quarter steps from 1, the baked texts are attached only at k = 1 and detached at
    // any larger scale.
    if (s.textCache) s.textCache->baked = k <= 1.05f ? s.baked : nullptr;
    // Reached only after the logical size was accepted, so the early returns leave the recorded
    // output size as it was.
    if (s.outW) *s.outW = w;
    if (s.outH) *s.outH = h;
    std::printf("[display] out=%dx%d k=%.2f logical=%dx%d scale=%.2fx%.2f\n", w, h, k, lw, lh,
                k * sx, k * sy);
    std::fflush(stdout);
    SDL_Rect vp{0, 0, 0, 0};
    SDL_RenderGetViewport(s.renderer, &vp);
    SDL_RendererInfo info{};
    const char* name = SDL_GetRendererInfo(s.renderer, &info) == 0 && info.name ? info.name : "?";
    SDL_Log("[display] out=%dx%d k=%.2f logical=%dx%d scale=%.2fx%.2f viewport(logical)=%d,%d %dx%d renderer=%s",
            w, h, k, lw, lh, k * sx, k * sy, vp.x, vp.y, vp.w, vp.h, name);
}

std::size_t ShapeKeyHash::operator()(const ShapeKey& k) const {
    // Fields are widened to 64 bits before multiplying, so the products cannot overflow. Every
    // field that operator== compares takes part.
    std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::int64_t>(k.w) * 73856093LL) ^
                      static_cast<std::uint64_t>(static_cast<std::int64_t>(k.ringWidth) * 668265261LL) ^
                      static_cast<std::uint64_t>(static_cast<std::int64_t>(k.h) * 19349663LL) ^
                      (k.filled ? 0x9E3779B9ull : 0x85EBCA6Bull);
    return static_cast<std::size_t>(h);
}

SDL_Texture* renderEllipseTexture(SDL_Renderer* renderer, const ShapeKey& key) {
    // Counts attempts, so a build that fails below is included.
    ++g_shapeBuilds;
    const int W = key.w, H = key.h;
    if (!renderer || W <= 0 || H <= 0) return nullptr;
    const double cx = W / 2.0, cy = H / 2.0;
    const int big = std::max(W, H);
    // Each pixel is tested at n * n points: 64 for shapes up to 96 pixels, 16 up to 256 and 4
    // beyond, which limits the work on large textures.
    const int n = big <= 96 ? 8 : big <= 256 ? 4 : 2;
    const double e = key.ringWidth / 16.0;
    // A ring as thick as the smaller radius has no hole and comes out as a disc. The test also
    // keeps the inner divisions below away from zero.
    const bool hollow = !key.filled && cx - e > 0.0 && cy - e > 0.0;
    const double ix = cx - e, iy = cy - e;
    const double invCx2 = 1.0 / (cx * cx), invCy2 = 1.0 / (cy * cy);
    const double invIx2 = hollow ? 1.0 / (ix * ix) : 0.0;
    const double invIy2 = hollow ? 1.0 / (iy * iy) : 0.0;
    const int n2 = n * n;

    std::vector<Uint32> pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    std::vector<double> off(static_cast<std::size_t>(n));
    // Samples sit at the centres of their sub-cells: n = 2 gives 0.25 and 0.75.
    for (int p = 0; p < n; ++p) off[static_cast<std::size_t>(p)] = (p + 0.5) / n;
    for (int i = 0; i < H; ++i) {
        for (int j = 0; j < W; ++j) {
            int covered = 0;
            for (int q = 0; q < n; ++q) {
                const double dy = i + off[static_cast<std::size_t>(q)] - cy;
                const double dy2o = dy * dy * invCy2;
                const double dy2i = dy * dy * invIy2;
                for (int p = 0; p < n; ++p) {
                    const double dx = j + off[static_cast<std::size_t>(p)] - cx;
                    // A point counts when it is inside the outer ellipse and, for a ring, outside
                    // the inner one.
                    if (dx * dx * invCx2 + dy2o > 1.0) continue;
                    if (hollow && dx * dx * invIx2 + dy2i <= 1.0) continue;
                    ++covered;
                }
            }
            // Adding half of n2 rounds to nearest: with n2 = 16, 8 covered points give (8 + 2040)
            // / 16 = 128, and all 16 give 255.
            const Uint32 alpha = static_cast<Uint32>((n2 / 2 + 255 * covered) / n2);
            pixels[static_cast<std::size_t>(i) * static_cast<std::size_t>(W) + static_cast<std::size_t>(j)] =
                (alpha << 24) | 0xFFFFFFu;
        }
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, W, H);
    if (!tex) return nullptr;
    if (g_shapeMode != SDL_ScaleModeNearest) SDL_SetTextureScaleMode(tex, g_shapeMode);
    if (SDL_UpdateTexture(tex, nullptr, pixels.data(), W * 4) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void drawEllipseImpl(SDL_Renderer* renderer, float cx, float cy, float rx, float ry,
                     std::uint32_t color, bool filled, float ringWidth) {
    // Written as negated comparisons so that a NaN radius is rejected as well.
    if (!renderer || !(rx > 0.0f) || !(ry > 0.0f)) return;
    const Uint8 cr = color & 0xFF, cg = (color >> 8) & 0xFF, cb = (color >> 16) & 0xFF,
                ca = (color >> 24) & 0xFF;
    const float s = g_shapeScale;
    // The box has even sides of at least 2 and the ellipse fills it, so radii are in effect
    // rounded up to whole units: 4.2 is drawn as 5.
    const int W = std::max(2, 2 * static_cast<int>(std::ceil(rx)));
    const int H = std::max(2, 2 * static_cast<int>(std::ceil(ry)));
    const float left = static_cast<float>(std::lround(cx - W / 2.0f));
    const float top = static_cast<float>(std::lround(cy - H / 2.0f));
    const int pw = std::max(1, static_cast<int>(std::lround(W * s)));
    const int ph = std::max(1, static_cast<int>(std::lround(H * s)));

    if (pw > 1024 || ph > 1024) {
        // Too large to cache: lines for a disc, points along the middle of a ring.
        SDL_SetRenderDrawColor(renderer, cr, cg, cb, ca);
        if (filled) {
            const int i0 = static_cast<int>(std::floor(cy - ry));
            const int i1 = static_cast<int>(std::ceil(cy + ry));
            for (int i = i0; i <= i1; ++i) {
                // Each row is measured at its middle; rows whose middle lies outside the ellipse
                // are skipped.
                const double u = (i + 0.5 - cy) / ry;
                if (u < -1.0 || u > 1.0) continue;
                const double v = std::sqrt(std::max(0.0, 1.0 - u * u));
                SDL_RenderDrawLine(renderer, static_cast<int>(std::lround(cx - v * rx)), i,
                                   static_cast<int>(std::lround(cx + v * rx)), i);
            }
        } else {
            // The number of points grows with the outline: a circle of radius 600 gets 3600 for a
            // circumference of about 3770.
            int n = static_cast<int>(std::floor(3.0 * (rx + ry)));
            if (n <= 48) n = 48;
            const double mx = rx - ringWidth / 2.0, my = ry - ringWidth / 2.0;
            std::vector<SDL_Point> pts;
            pts.reserve(static_cast<std::size_t>(n) + 1);
            for (int i = 0; i <= n; ++i) {
                const double a = static_cast<double>(i) / n * 2.0 * kPi;
                pts.push_back(SDL_Point{static_cast<int>(std::lround(std::cos(a) * mx + cx)),
                                        static_cast<int>(std::lround(std::sin(a) * my + cy))});
            }
            SDL_RenderDrawPoints(renderer, pts.data(), static_cast<int>(pts.size()));
        }
        return;
    }

    float r = ringWidth * s;
    if (s < 1.0f) r = std::max(r, 1.0f);
    // The width is kept in sixteenths of a pixel, so close ring widths share a texture: 1.5 units
    // at scale 1.25 is 1.875 pixels, stored as 30.
    const int rw = std::max(0, static_cast<int>(std::lround(r * 16.0f)));
    const ShapeKey key{pw, ph, filled, rw};
    ShapeMap& m = shapeCache()[renderer];
    SDL_Texture* tex = nullptr;
    if (auto it = m.find(key); it != m.end()) {
        tex = it->second;
    } else {
        tex = renderEllipseTexture(renderer, key);
        // A failed build is not cached, so the next draw of the shape tries again.
        if (!tex) return;
        m.emplace(key, tex);
    }
    // One texture serves all colours of a shape, so the tint left by the previous draw must be
    // replaced each time.
    SDL_SetTextureColorMod(tex, cr, cg, cb);
    SDL_SetTextureAlphaMod(tex, ca);
    // The size comes from the rounded pixel size, not from W and H, so that texels match pixels: W
    // = 10 at scale 1.25 gives 13 pixels, drawn 10.4 units wide.
    const SDL_FRect dst{left, top, pw / s, ph / s};
    SDL_RenderCopyF(renderer, tex, nullptr, &dst);
}

void drawEllipse(SDL_Renderer* renderer, float cx, float cy, float rx, float ry,
                 std::uint32_t color, bool filled, float ringWidth) {
    drawEllipseImpl(renderer, cx, cy, rx, ry, color, filled, ringWidth);
}

void drawCircle(SDL_Renderer* renderer, float cx, float cy, float radius, std::uint32_t color,
                bool filled, float ringWidth) {
    drawEllipseImpl(renderer, cx, cy, radius, radius, color, filled, ringWidth);
}

void setShapeScale(float scale) {
    scale = std::clamp(scale, 0.5f, 4.0f);
    // Differences below 0.001 are ignored, so installing the same scale again does not throw the
    // textures away.
    if (std::fabs(scale - g_shapeScale) < 0.001f) return;
    g_shapeScale = scale;
    for (auto& [r, m] : shapeCache()) destroyAll(m);
}

float shapeScale() { return g_shapeScale; }

void setShapeScaleMode(SDL_ScaleMode mode) {
    if (mode == g_shapeMode) return;
    g_shapeMode = mode;
    // A texture keeps the filter it was created with, and the mode is not part of the key, so old
    // textures have to go.
    for (auto& [r, m] : shapeCache()) destroyAll(m);
}

SDL_ScaleMode shapeScaleMode() { return g_shapeMode; }
void resetShapeStats() { g_shapeBuilds = 0; }
int shapeTextureBuilds() { return g_shapeBuilds; }

namespace {
std::vector<RendererForgetHook>& forgetHooks() {
    static auto* hooks = new std::vector<RendererForgetHook>;  // never destroyed, as the shape cache
    return *hooks;
}
}  // namespace

void addRendererForgetHook(RendererForgetHook hook) {
    auto& hooks = forgetHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void forgetRenderer(SDL_Renderer* renderer) {
    // Hooks run even when the renderer has no shapes cached here. A hook must not register another
    // one, as growing the vector would break this loop.
    for (RendererForgetHook hook : forgetHooks()) hook(renderer);
    auto& cache = shapeCache();
    auto it = cache.find(renderer);
    if (it == cache.end()) return;
    destroyAll(it->second);
    cache.erase(it);
}

void destroyRenderer(SDL_Renderer* renderer) {
    if (!renderer) return;
    // Must come first: SDL frees a renderer's textures along with it, and the cached pointers
    // would then dangle.
    forgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
}

std::size_t shapeCacheRendererCount() { return shapeCache().size(); }

}  // namespace ui

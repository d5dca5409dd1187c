/*
 * Keeps a copy of the drawn canvas in memory and puts it back later, optionally with one rectangle
 * blended with a colour. keep reads the frame into pixels_; restore and restoreBlended bring a
 * streaming texture up to date and copy it to the renderer. The range dirtyTop_ to dirtyBottom_
 * names the texture rows that differ from pixels_, so that only those are rewritten. A successful
 * keep must come first, or the restores return false. The blending is done on the CPU by
 * blendPixels.
 */
#include "app/kept_canvas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define OV_BLEND_SSE2 1
#endif

namespace ui {

namespace {

// Two 8-bit channels, at bits 0-7 and 16-23, each times m (at most 255) and
// divided by 255 rounding down: (v + 1 + (v >> 8)) >> 8 is v / 255 for every
// v up to 255 x 255, so both halves are done at once with plain integer
// operations the compiler can run several pixels wide.
inline std::uint32_t scalePair(std::uint32_t pair, std::uint32_t m) {
    // Each product is at most 65025 and fits its 16 bits, so the low channel never carries into
    // the high one. A channel of 200 times 127 is 25400, and (25400 + 1 + 99) >> 8 = 99.
    const std::uint32_t v = pair * m;
    return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

}  // namespace

void blendPixels(const std::uint32_t* from, std::uint32_t* to, std::size_t count, std::uint32_t colour,
                 bool withAlpha) {
    const std::uint32_t a = colour >> 24;
    const std::uint32_t inv = 255 - a;
    // The colour premultiplied by its alpha, as the renderer does it.
    const std::uint32_t r = (colour & 0xFFu) * a / 255;
    // colour has red in its low byte and blue at bits 16-23, the reverse of the pixels, which is
    // why the channels are split and repacked. Rounding down keeps each sum within 255: the scaled
    // pixel is at most inv and the added part at most a.
    const std::uint32_t g = ((colour >> 8) & 0xFFu) * a / 255;
    const std::uint32_t b = ((colour >> 16) & 0xFFu) * a / 255;
    const std::uint32_t top = withAlpha ? a : 0;
    std::size_t i = 0;
#ifdef OV_BLEND_SSE2
    // Four pixels at a time, each channel in a 16-bit lane (a pixel's bytes
    // are blue, green, red, alpha in memory): the same sums, eight at once.
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi16(1);
        const __m128i times = _mm_set1_epi16(static_cast<short>(inv));
        const auto s = [](std::uint32_t v) { return static_cast<short>(v); };
        const __m128i add = _mm_setr_epi16(s(b), s(g), s(r), s(top), s(b), s(g), s(r), s(top));
        // Without alpha the fourth byte is masked to zero, as keepAG does in the plain loop.
        const short k = withAlpha ? 0xFF : 0;
        const __m128i keep = _mm_setr_epi16(0xFF, 0xFF, 0xFF, k, 0xFF, 0xFF, 0xFF, k);
        auto half = [&](__m128i ch) {
            const __m128i v = _mm_mullo_epi16(ch, times);
            // The same division by 255 as scalePair. Its largest sum, 65025 + 1 + 254 = 65280,
            // still fits an unsigned 16-bit lane, so the logical shifts give the right result.
            const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
            return _mm_and_si128(_mm_add_epi16(q, add), keep);
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
        }
    }
#endif
    const std::uint32_t addRB = (r << 16) | b;
    const std::uint32_t addAG = (top << 16) | g;
    const std::uint32_t keepAG = withAlpha ? 0x00FF00FFu : 0x000000FFu;
    // Takes the pixels the block above left over, or all of them without SSE2: of 10 pixels, 8 are
    // done there and 2 here. Both ways give identical values.
    for (; i < count; ++i) {
        const std::uint32_t d = from[i];
        const std::uint32_t rb = scalePair(d & 0x00FF00FFu, inv) + addRB;
        const std::uint32_t ag = (scalePair((d >> 8) & 0x00FF00FFu, inv) + addAG) & keepAG;
        to[i] = rb | (ag << 8);
    }
}

KeptCanvas::KeptCanvas(SDL_Renderer* renderer, std::uint32_t format) : renderer_(renderer), format_(format) {}

KeptCanvas::~KeptCanvas() {
    // SDL destroys a renderer's textures along with it, so this object has to go before its
    // renderer does.
    if (texture_) SDL_DestroyTexture(texture_);
}

bool KeptCanvas::usable() const {
    if (!renderer_ || (format_ != SDL_PIXELFORMAT_RGB888 && format_ != SDL_PIXELFORMAT_ARGB8888)) return false;
    SDL_RendererInfo info{};
    // Reading back and writing pixels on the CPU is accepted for the software renderer only;
    // callers get false from keep otherwise.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    if (SDL_GetRenderTarget(renderer_) || SDL_RenderIsClipEnabled(renderer_)) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != kWidth || h != kHeight) return false;
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    // With no scale, offset, clip or other target, one canvas unit is one output pixel, so a full
    // copy puts each kept pixel back where it was read.
    return sx == 1.0f && sy == 1.0f && vp.x == 0 && vp.y == 0 && vp.w == kWidth && vp.h == kHeight;
}

bool KeptCanvas::ensureTexture() {
    if (texture_) return true;
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!texture_) return false;
    // The copy must replace what is on the canvas; blending would mix the two wherever the kept
    // alpha is below 255.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    dirtyTop_ = 0;
    dirtyBottom_ = kHeight;
    return true;
}

bool KeptCanvas::keep() {
    // Cleared before anything can fail, so a failed keep never lets a restore show an old or
    // half-read frame.
    held_ = false;
    if (!usable() || !ensureTexture()) return false;
    pixels_.resize(static_cast<std::size_t>(kWidth) * kHeight);
    if (SDL_RenderReadPixels(renderer_, nullptr, format_, pixels_.data(), kWidth * 4) != 0) return false;
    // The texture still shows what was kept before.
    dirtyTop_ = 0;
    dirtyBottom_ = kHeight;
    held_ = true;
    return true;
}

bool KeptCanvas::copyOut() { return SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0; }

// An empty rectangle intersects nothing, so this takes the path without a blend and the colour is
// not used.
bool KeptCanvas::restore() { return restoreBlended(SDL_Rect{0, 0, 0, 0}, 0); }

bool KeptCanvas::restoreBlended(const SDL_Rect& rect, std::uint32_t colour) {
    if (!held_ || !texture_) return false;
    SDL_Rect blend{};
    const SDL_Rect all{0, 0, kWidth, kHeight};
    const bool blended = SDL_IntersectRect(&rect, &all, &blend) == SDL_TRUE;
    // When the texture already matches the kept frame and there is nothing to blend, the lock is
    // skipped and only the copy remains.
    if (dirtyTop_ < dirtyBottom_ || blended) {
        void* locked = nullptr;
        int pitch = 0;
        // A failed lock leaves the dirty range as it was, so the next call still repairs those
        // rows.
        if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) != 0) return false;
        auto row = [&](int y) {
            return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                    static_cast<std::ptrdiff_t>(y) * pitch);
        };
        auto kept = [&](int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * kWidth; };
        // Rows the blend writes whole need no copy first.
        const bool wholeRows = blended && blend.x == 0 && blend.w == kWidth;
        for (int y = dirtyTop_; y < dirtyBottom_; ++y)
            if (!wholeRows || y < blend.y || y >= blend.y + blend.h) std::memcpy(row(y), kept(y), kWidth * 4u);
        // From here the texture equals pixels_ except for rows about to be blended, which are
        // marked again below.
        dirtyTop_ = dirtyBottom_ = 0;
        if (blended) {
            const bool withAlpha = format_ == SDL_PIXELFORMAT_ARGB8888;
            // The source is always the kept frame, never the texture, so repeated calls do not
            // darken an earlier blend further.
            for (int y = blend.y; y < blend.y + blend.h; ++y)
                blendPixels(kept(y) + blend.x, row(y) + blend.x, static_cast<std::size_t>(blend.w), colour,
                            withAlpha);
            // After a blend over rows 100 to 299, the next plain restore copies those 200 rows
            // back, and the one after it copies none.
            dirtyTop_ = blend.y;
            dirtyBottom_ = blend.y + blend.h;
        }
        SDL_UnlockTexture(texture_);
    }
    return copyOut();
}

}  // namespace ui

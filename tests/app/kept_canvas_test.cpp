// The kept frame of the software renderer: its blend gives the renderer's
// own pixels, and putting a kept frame back (plain or with a blended
// rectangle) leaves the output as drawing it would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/draw.h"
#include "app/kept_canvas.h"
#include "support/render_fixture.h"

namespace {

constexpr int kW = ui::KeptCanvas::kWidth, kH = ui::KeptCanvas::kHeight;

// A 1280x720 software canvas of the given format.
struct Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Surface(std::uint32_t format, int w = kW, int h = kH) {
        rendertest::initSdl();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Surface() {
        if (renderer) ui::destroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    std::uint32_t* pixels() {
        SDL_RenderFlush(renderer);
        return static_cast<std::uint32_t*>(surface->pixels);
    }
    std::vector<std::uint32_t> copy() {
        const std::uint32_t* p = pixels();
        return std::vector<std::uint32_t>(p, p + static_cast<std::size_t>(surface->w) * surface->h);
    }
    // Every channel takes every value somewhere on the canvas, each with
    // different neighbours, and ARGB pixels every alpha.
    void pattern() {
        std::uint32_t* p = pixels();
        for (int i = 0; i < surface->w * surface->h; ++i) {
            const auto v = static_cast<std::uint32_t>(i);
            p[i] = ((v * 7u) & 0xFFu) << 24 | (v & 0xFFu) << 16 | ((v >> 8) & 0xFFu) << 8 | ((v * 13u + (v >> 16)) & 0xFFu);
        }
    }
    // The renderer's own blended fill (packed colour 0xAABBGGRR).
    void blendFill(const SDL_Rect& rect, std::uint32_t c) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24);
        SDL_RenderFillRect(renderer, &rect);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFlush(renderer);
    }
    void fill(std::uint32_t argb) {
        SDL_RenderFlush(renderer);
        SDL_FillRect(surface, nullptr, argb);
    }
};

// Colours of the overlays (the dialog's, the popup's, the settings
// overlay's dimming, a toast band) and the edges of the alpha range.
const std::uint32_t kColours[] = {0xAA000000u, 0xA0000000u, 0xBE000000u, 0xF20A0A0Au, 0x5A000000u,
                                  0x00FFFFFFu, 0x01FF8040u, 0xFE102030u, 0xFFC0C0C0u};

class BlendPixels : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BlendPixels, EqualTheSoftwareRenderersBlendedFill) {
    for (const std::uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        Surface s(format);
        ASSERT_NE(s.renderer, nullptr);
        s.pattern();
        const std::vector<std::uint32_t> before = s.copy();
        s.blendFill(SDL_Rect{0, 0, kW, kH}, GetParam());
        const std::vector<std::uint32_t> drawn = s.copy();
        // In two runs whose lengths are no multiples of four pixels: both the
        // lanes of several pixels and the single ones are used.
        std::vector<std::uint32_t> blended(before.size());
        const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
        constexpr std::size_t kFirst = 1001;
        ui::blendPixels(before.data(), blended.data(), kFirst, GetParam(), alpha);
        ui::blendPixels(before.data() + kFirst, blended.data() + kFirst, before.size() - kFirst, GetParam(), alpha);
        std::size_t wrong = 0, first = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != blended[i] && wrong++ == 0) first = i;
        EXPECT_EQ(wrong, 0u) << SDL_GetPixelFormatName(format) << ": first at " << first << ", " << std::hex
                             << before[first] << " drawn " << drawn[first] << " blended " << blended[first];
    }
}

INSTANTIATE_TEST_SUITE_P(OverlayColours, BlendPixels, ::testing::ValuesIn(kColours));

TEST(KeptCanvas, PutsBackTheKeptFrameAndBlendsAsTheRendererWould) {
    for (const std::uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        Surface s(format);
        ui::KeptCanvas kept(s.renderer, format);
        ASSERT_TRUE(kept.usable());
        s.pattern();
        ASSERT_TRUE(kept.keep());
        const std::vector<std::uint32_t> frame = s.copy();

        // What drawing each blend on the kept frame leaves.
        auto drawnWith = [&](const SDL_Rect& rect, std::uint32_t colour) {
            Surface ref(format);
            std::memcpy(ref.pixels(), frame.data(), frame.size() * 4);
            ref.blendFill(rect, colour);
            return ref.copy();
        };
        const SDL_Rect band{0, 310, kW, 101}, box{300, 100, 501, 400}, all{0, 0, kW, kH};
        // The dimming of the whole canvas, then a band (the rows dimmed before
        // are the kept ones again), a box inside other rows, and the frame
        // plain again; each over whatever the output showed before.
        s.fill(0xFF336699u);
        ASSERT_TRUE(kept.restoreBlended(all, 0xAA000000u));
        EXPECT_EQ(s.copy(), drawnWith(all, 0xAA000000u)) << SDL_GetPixelFormatName(format);
        ASSERT_TRUE(kept.restoreBlended(band, 0xF20A0A0Au));
        EXPECT_EQ(s.copy(), drawnWith(band, 0xF20A0A0Au)) << SDL_GetPixelFormatName(format);
        s.fill(0xFF000000u);
        ASSERT_TRUE(kept.restoreBlended(box, 0xBE000000u));
        EXPECT_EQ(s.copy(), drawnWith(box, 0xBE000000u)) << SDL_GetPixelFormatName(format);
        s.fill(0xFFFFFFFFu);
        ASSERT_TRUE(kept.restore());
        EXPECT_EQ(s.copy(), frame) << SDL_GetPixelFormatName(format);
        ASSERT_TRUE(kept.restoreBlended(all, 0xA0000000u));
        ASSERT_TRUE(kept.restoreBlended(all, 0xA0000000u));
        EXPECT_EQ(s.copy(), drawnWith(all, 0xA0000000u)) << SDL_GetPixelFormatName(format);
    }
}

TEST(KeptCanvas, KeepsOnlyTheOneToOneSoftwareCanvas) {
    {
        Surface s(SDL_PIXELFORMAT_ARGB8888);
        ui::KeptCanvas kept(s.renderer, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_TRUE(kept.usable());
        EXPECT_FALSE(kept.holds());
        EXPECT_FALSE(kept.restore());  // nothing kept yet
        SDL_Rect clip{0, 0, 10, 10};
        SDL_RenderSetClipRect(s.renderer, &clip);
        EXPECT_FALSE(kept.usable());
        SDL_RenderSetClipRect(s.renderer, nullptr);
        SDL_RenderSetScale(s.renderer, 2.0f, 2.0f);
        EXPECT_FALSE(kept.usable());
        SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
        SDL_Texture* target = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
        ASSERT_NE(target, nullptr);
        SDL_SetRenderTarget(s.renderer, target);
        EXPECT_FALSE(kept.usable());
        EXPECT_FALSE(kept.keep());
        SDL_SetRenderTarget(s.renderer, nullptr);
        SDL_DestroyTexture(target);
        EXPECT_TRUE(kept.keep());
        kept.forget();
        EXPECT_FALSE(kept.restore());
    }
    {
        Surface s(SDL_PIXELFORMAT_ARGB8888, 1600, 900);  // a display scale above 1
        SDL_RenderSetLogicalSize(s.renderer, 1280, 720);
        EXPECT_FALSE(ui::KeptCanvas(s.renderer, SDL_PIXELFORMAT_ARGB8888).usable());
    }
    {
        Surface s(SDL_PIXELFORMAT_ABGR8888);  // a blend of other arithmetic
        EXPECT_FALSE(ui::KeptCanvas(s.renderer, SDL_PIXELFORMAT_ABGR8888).usable());
    }
}

}  // namespace

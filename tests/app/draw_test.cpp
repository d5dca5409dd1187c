#include "app/draw.h"

#include <gtest/gtest.h>

#include "support/render_fixture.h"

namespace {

using rendertest::Canvas;

// Shape and UI scales are process-wide; every test leaves them at 1.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { rendertest::initSdl(); }
    void TearDown() override {
        ui::setShapeScale(1.0f);
        ui::setUiScale(nullptr, 1.0f);
        ui::setShapeScaleMode(SDL_ScaleModeNearest);
        ui::setStretchScaleMode(nullptr, SDL_ScaleModeNearest);
    }
};

TEST(PackColor, PutsRedInTheLowByteAndWrapsComponents) {
    EXPECT_EQ(ui::packColor(255, 220, 100, 255), 0xFF64DCFFu);
    EXPECT_EQ(ui::packColor(300, 0, 0, 255) & 0xFFu, 44u);
    EXPECT_EQ(ui::packColor(0, 0, 0, 0), 0u);
    EXPECT_EQ(ui::packColor(-1, 0, 0, 256), 0x000000FFu);
}

TEST_F(DrawTest, DisplayScaleFollowsTheOutputSizeInQuarterSteps) {
    struct Case {
        int w, h;
        bool shot;
        float k;
    };
    const Case cases[] = {
        {1280, 720, false, 1.0f},  {1600, 900, false, 1.25f}, {2400, 1080, false, 1.5f},
        {3840, 2160, false, 3.0f}, {1366, 768, false, 1.0f},  {1920, 1080, false, 1.5f},
        {960, 540, false, 1.0f},   {2560, 1440, true, 1.0f},  {5120, 2880, false, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ui::displayScaleFor(c.w, c.h, c.shot), c.k) << c.w << "x" << c.h;
}

TEST_F(DrawTest, UpdateDisplayScaleInstallsLogicalSizeScaleAndBakedText) {
    struct Case {
        int w, h;
        float k;
        int lw, lh;
    };
    const Case cases[] = {
        {1280, 720, 1.0f, 1280, 720},
        {1600, 900, 1.25f, 1600, 900},
        {2400, 1080, 1.5f, 1920, 1080},  // pillarboxed: SDL's own fit is 1
        {3840, 2160, 3.0f, 3840, 2160},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.w, c.h);
        ASSERT_NE(canvas.renderer, nullptr);
        ui::TextCache cache(canvas.renderer);
        ui::BakedTextMap baked;
        std::string shot;
        int outW = 0, outH = 0;
        ui::DisplayScaler scaler{canvas.renderer, &shot, &cache, &baked, &outW, &outH};
        ui::updateDisplayScale(scaler);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(canvas.renderer, &lw, &lh);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(canvas.renderer, &sx, &sy);
        EXPECT_EQ(lw, c.lw) << c.w;
        EXPECT_EQ(lh, c.lh) << c.w;
        EXPECT_FLOAT_EQ(sx, c.k) << c.w;
        EXPECT_FLOAT_EQ(sy, c.k) << c.w;
        EXPECT_FLOAT_EQ(ui::uiScale(), c.k);
        EXPECT_FLOAT_EQ(ui::shapeScale(), c.k);
        EXPECT_EQ(cache.baked, c.k <= 1.05f ? &baked : nullptr) << c.w;
        EXPECT_EQ(outW, c.w);
        EXPECT_EQ(outH, c.h);
        // 1280x720 units still span the picture: a square at the far corner of
        // the logical canvas lands in the far corner of the output.
        SDL_SetRenderDrawColor(canvas.renderer, 255, 255, 255, 255);
        SDL_Rect corner{1270, 710, 10, 10};
        SDL_RenderFillRect(canvas.renderer, &corner);
        const int xOff = (c.w - static_cast<int>(1280 * c.k)) / 2;
        auto px = [&](int lx, int ly) {
            return canvas.red(xOff + static_cast<int>(lx * c.k), static_cast<int>(ly * c.k));
        };
        EXPECT_EQ(px(1275, 715), 255) << c.w;
        EXPECT_EQ(px(1262, 715), 0) << c.w;
        EXPECT_EQ(px(1275, 702), 0) << c.w;
    }
}

// What SDL's fit leaves of the stretch decides the filter: whole pixels
// stay nearest (the picture as it always was), a fraction is filtered.
TEST_F(DrawTest, OnlyAFractionalFitIsFiltered) {
    struct Case {
        float fitX, fitY;
        SDL_ScaleMode mode;
    };
    const Case cases[] = {
        {1.0f, 1.0f, SDL_ScaleModeNearest},       {2.0f, 2.0f, SDL_ScaleModeNearest},
        {1.171875f, 1.171875f, SDL_ScaleModeLinear}, {1.178889f, 1.178889f, SDL_ScaleModeLinear},
        {0.75f, 0.75f, SDL_ScaleModeLinear},      {1.0f, 1.5f, SDL_ScaleModeLinear},
        {1.00001f, 1.0f, SDL_ScaleModeNearest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::stretchScaleModeFor(c.fitX, c.fitY), c.mode) << c.fitX << "x" << c.fitY;
}

// Text and shape textures are made with the filter of the window they are
// drawn in: a maximised window (1920x1061: 1.25, then 1.18) and 1500x845 (1,
// then 1.17) filter the rest of the stretch; 1280x720, full screen, every
// quarter step and a screenshot's whole-pixel fit keep nearest.
TEST_F(DrawTest, TextAndShapesAreFilteredWhereTheFitStretchesByAFraction) {
    struct Case {
        int w, h;
        bool shot;
        SDL_ScaleMode mode;
    };
    const Case cases[] = {
        {1500, 845, false, SDL_ScaleModeLinear},  {1280, 720, false, SDL_ScaleModeNearest},
        {1920, 1061, false, SDL_ScaleModeLinear}, {1600, 900, false, SDL_ScaleModeNearest},
        {960, 540, false, SDL_ScaleModeLinear},   {1920, 1080, false, SDL_ScaleModeNearest},
        {2560, 1440, true, SDL_ScaleModeNearest},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.w, c.h);
        ASSERT_NE(canvas.renderer, nullptr);
        ui::TextCache cache(canvas.renderer);
        ASSERT_TRUE(cache.loadFont(rendertest::systemFontPath(), 24));
        const std::string shot = c.shot ? "shot.bmp" : "";
        int outW = 0, outH = 0;
        ui::DisplayScaler scaler{canvas.renderer, &shot, &cache, nullptr, &outW, &outH};
        cache.drawText("官场", 10, 10, 0xFFFFFFFFu, 24);  // made before the window's filter is known
        ui::updateDisplayScale(scaler);
        EXPECT_EQ(ui::stretchScaleMode(), c.mode) << c.w << "x" << c.h;
        EXPECT_EQ(ui::shapeScaleMode(), c.mode) << c.w << "x" << c.h;
        cache.drawText("官场", 10, 10, 0xFFFFFFFFu, 24);
        ASSERT_EQ(cache.texts.size(), 1u) << c.w << "x" << c.h;
        SDL_ScaleMode made = SDL_ScaleModeBest;
        SDL_GetTextureScaleMode(cache.texts.begin()->second.texture, &made);
        EXPECT_EQ(made, c.mode) << c.w << "x" << c.h;
        SDL_Texture* shape = ui::renderEllipseTexture(canvas.renderer, ui::ShapeKey{20, 20, true, 16});
        ASSERT_NE(shape, nullptr);
        SDL_GetTextureScaleMode(shape, &made);
        EXPECT_EQ(made, c.mode) << c.w << "x" << c.h;
        SDL_DestroyTexture(shape);
    }
}

TEST_F(DrawTest, ClearWindowCoversTheLetterboxBars) {
    Canvas canvas(1600, 720);  // 1280x720 centred: 160-pixel bars left and right
    SDL_RenderSetLogicalSize(canvas.renderer, 1280, 720);
    ui::clearWindow(canvas.renderer, 200, 10, 10);
    EXPECT_EQ(canvas.red(5, 5), 200);
    EXPECT_EQ(canvas.red(1595, 700), 200);
    int lw, lh;
    SDL_RenderGetLogicalSize(canvas.renderer, &lw, &lh);
    EXPECT_EQ(lw, 1280);
    EXPECT_EQ(lh, 720);
}

TEST_F(DrawTest, FilledShapesCoverTheirInsideOnly) {
    Canvas canvas(200, 200);
    ui::drawCircle(canvas.renderer, 100, 100, 40, 0xFFFFFFFFu, true);
    EXPECT_EQ(canvas.red(100, 100), 255);
    EXPECT_EQ(canvas.red(100, 62), 255);
    EXPECT_EQ(canvas.red(131, 131), 0);   // outside the disc, inside its box
    EXPECT_EQ(canvas.red(150, 100), 0);
    // Anti-aliased: the boundary along the diagonal passes through partly covered pixels.
    int partial = 0;
    for (int d = 120; d <= 135; ++d) {
        const int v = canvas.red(d, d);
        partial += v > 0 && v < 255;
    }
    EXPECT_GE(partial, 1);

    Canvas oval(200, 200);
    ui::drawEllipse(oval.renderer, 100, 100, 80, 20, ui::packColor(0, 0, 255, 255), true);
    EXPECT_EQ(oval.pixel(170, 100) & 0xFFu, 255u);   // blue channel
    EXPECT_EQ(oval.pixel(100, 125) & 0xFFu, 0u);
    EXPECT_EQ(oval.red(100, 100), 0);
}

TEST_F(DrawTest, RingsLeaveTheirCentreEmpty) {
    Canvas canvas(200, 200);
    ui::drawCircle(canvas.renderer, 100, 100, 40, 0xFFFFFFFFu, false, 4.0f);
    EXPECT_EQ(canvas.red(100, 100), 0);
    EXPECT_EQ(canvas.red(100, 70), 0);
    EXPECT_EQ(canvas.red(100, 62), 255);  // 38 from the centre: inside the 36..40 band
    EXPECT_EQ(canvas.red(138, 100), 255);
    EXPECT_EQ(canvas.red(100, 55), 0);

    // A ring as wide as its radius has no hole left.
    Canvas thick(40, 40);
    ui::drawCircle(thick.renderer, 20, 20, 10, 0xFFFFFFFFu, false, 10.0f);
    EXPECT_EQ(thick.red(20, 20), 255);
}

TEST_F(DrawTest, HalfAlphaColourBlendsOverTheBackground) {
    Canvas canvas(100, 100);
    ui::drawCircle(canvas.renderer, 50, 50, 30, ui::packColor(255, 255, 255, 128), true);
    EXPECT_NEAR(canvas.red(50, 50), 128, 2);
}

TEST_F(DrawTest, LargeShapesAreDrawnWithoutTextures) {
    Canvas canvas(1300, 1300);
    ui::resetShapeStats();
    ui::drawCircle(canvas.renderer, 650, 650, 600, 0xFFFFFFFFu, false, 2.0f);
    EXPECT_EQ(ui::shapeTextureBuilds(), 0);
    EXPECT_EQ(canvas.red(650 + 599, 650), 255);
    EXPECT_EQ(canvas.red(650, 650), 0);
    ui::drawEllipse(canvas.renderer, 650, 650, 600, 300, 0xFFFFFFFFu, true);
    EXPECT_EQ(ui::shapeTextureBuilds(), 0);
    EXPECT_EQ(canvas.red(650, 650), 255);
    EXPECT_EQ(canvas.red(650, 650 + 320), 0);
}

TEST_F(DrawTest, ShapeTexturesAreBuiltOncePerSizeScaleAndRenderer) {
    Canvas a(100, 100), b(100, 100);
    ui::resetShapeStats();
    ui::drawCircle(a.renderer, 50, 50, 20, 0xFFFFFFFFu);
    ui::drawCircle(a.renderer, 30, 30, 20, 0xFF0000FFu);  // colour is a tint, not a key
    EXPECT_EQ(ui::shapeTextureBuilds(), 1);
    ui::drawCircle(b.renderer, 50, 50, 20, 0xFFFFFFFFu);
    EXPECT_EQ(ui::shapeTextureBuilds(), 2);
    ui::setShapeScale(1.0005f);  // too small a change to matter
    ui::drawCircle(a.renderer, 50, 50, 20, 0xFFFFFFFFu);
    EXPECT_EQ(ui::shapeTextureBuilds(), 2);
    ui::setShapeScale(2.0f);
    ui::drawCircle(a.renderer, 50, 50, 20, 0xFFFFFFFFu);
    EXPECT_EQ(ui::shapeTextureBuilds(), 3);
}

// Software renderers are made and destroyed for layout shots; a destroyed
// renderer's shape textures must never be touched again, even when a new
// renderer is allocated at the same address.
TEST_F(DrawTest, DestroyedRenderersLeaveTheShapeCache) {
    const std::size_t before = ui::shapeCacheRendererCount();
    for (int round = 0; round < 3; ++round) {
        ui::resetShapeStats();
        Canvas c(80, 80);
        ui::drawCircle(c.renderer, 40, 40, 16, 0xFFFFFFFFu);
        EXPECT_EQ(ui::shapeTextureBuilds(), 1) << "round " << round;
        EXPECT_EQ(c.red(40, 40), 255);
        EXPECT_EQ(ui::shapeCacheRendererCount(), before + 1);
    }  // each Canvas goes through ui::destroyRenderer
    EXPECT_EQ(ui::shapeCacheRendererCount(), before);
    ui::setShapeScale(1.5f);  // would destroy dead textures if any were left

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        ui::RendererHandle r(SDL_CreateSoftwareRenderer(s));
        ui::drawCircle(r.get(), 25, 25, 10, 0xFFFFFFFFu);
        EXPECT_EQ(ui::shapeCacheRendererCount(), before + 1);
    }
    EXPECT_EQ(ui::shapeCacheRendererCount(), before);
    SDL_FreeSurface(s);
}

TEST(ShapeKeyHash, MixesAllFourFields) {
    ui::ShapeKeyHash h;
    const ui::ShapeKey k{20, 20, true, 16};
    EXPECT_NE(h(k), h(ui::ShapeKey{20, 20, false, 16}));
    EXPECT_NE(h(k), h(ui::ShapeKey{20, 21, true, 16}));
    EXPECT_NE(h(k), h(ui::ShapeKey{20, 20, true, 17}));
    EXPECT_EQ(h(k), static_cast<std::size_t>((20ull * 73856093ull) ^ (16ull * 668265261ull) ^
                                             (20ull * 19349663ull) ^ 0x9E3779B9ull));
}

}  // namespace

// The minigame drawing kit, read back in pixels where the layout matters.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "services/i18n.h"
#include "support/render_fixture.h"

namespace {

// Packed 0xAABBGGRR as the surface's 0x00RRGGBB.
Uint32 rgb(std::uint32_t packed) {
    return ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
}

class DrawKitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tc.fontLoaded); }
    Uint32 at(int x, int y) { return tc.canvas.pixel(x, y) & 0xFFFFFF; }
    // First row in [y0, y1) holding a near-white pixel between x0 and x1.
    int firstWhiteRow(int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Uint32 p = at(x, y);
                if ((p >> 16) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) return y;
            }
        return -1;
    }
    rendertest::TextCanvas tc;
};

TEST_F(DrawKitTest, TranslucentFillSwitchesToBlendAndLeavesIt) {
    SDL_Renderer* r = tc.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    ui::fillRect(r, 0, 0, 10, 10, 0xff00ff00);
    SDL_GetRenderDrawBlendMode(r, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    ui::fillRect(r, 0, 0, 10, 10, 0xfe00ff00);
    SDL_GetRenderDrawBlendMode(r, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    ui::fillRect(r, 0, 0, 10, 10, 0xff0000ff);
    ui::strokeRect(r, 0, 0, 10, 10, 0x80ffffff);
    SDL_GetRenderDrawBlendMode(r, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(at(5, 5), 0xFF0000u);  // opaque red over anything
}

TEST_F(DrawKitTest, RectContainsExcludesTheRightAndBottomEdges) {
    const SDL_Rect r{10, 20, 30, 40};
    struct Case {
        int x, y;
        bool in;
    };
    for (const Case& c : {Case{10, 20, true}, Case{39, 59, true}, Case{40, 30, false}, Case{20, 60, false},
                          Case{9, 30, false}, Case{20, 19, false}}) {
        EXPECT_EQ(ui::rectContains(r, c.x, c.y), c.in) << c.x << "," << c.y;
    }
    EXPECT_FALSE(ui::onExitButton(1280, 1280 - 24, 40));
    EXPECT_TRUE(ui::onExitButton(1280, 1280 - 168, 20));
    EXPECT_FALSE(ui::onExitButton(1280, 1200, 72));
}

TEST_F(DrawKitTest, ButtonFillOutlineAndRing) {
    struct Case {
        bool hovered, disabled, good, bad;
        std::uint32_t fill, expected;
    };
    const Case cases[] = {
        {false, false, false, false, 0, 0xff405c78},
        {true, false, false, false, 0, ui::theme::highlight},
        {false, true, false, false, 0, 0xff404a50},
        {false, true, false, true, 0, ui::theme::bad},
        {false, false, true, true, 0, ui::theme::bad},
        {false, false, true, false, 0, ui::theme::good},
        {false, false, false, false, 0x00123456, 0xff405c78},  // alpha 0: no custom fill
        {false, true, false, false, 0xff123456, 0xff404a50},   // disabled ignores it
        {true, false, true, false, 0xff123456, 0xff123456},
    };
    for (const Case& c : cases) {
        ui::Button b;
        b.hovered = c.hovered;
        b.disabled = c.disabled;
        b.good = c.good;
        b.bad = c.bad;
        b.fill = c.fill;
        EXPECT_EQ(ui::buttonFillColor(b), c.expected);
    }

    // A disabled, hovered button marked bad: bad fill, white outline, no ring.
    ui::Button b;
    b.x = 100;
    b.y = 100;
    b.w = 200;
    b.h = 60;
    b.disabled = b.bad = b.hovered = true;
    ui::drawButton(tc.renderer(), tc.text, b, 24);
    EXPECT_EQ(at(105, 105), rgb(ui::theme::bad));
    EXPECT_EQ(at(100, 130), rgb(ui::theme::white));
    EXPECT_EQ(at(97, 130), 0u);
    // The same button enabled gets the accent ring three pixels out.
    b.disabled = false;
    ui::drawButton(tc.renderer(), tc.text, b, 24);
    EXPECT_EQ(at(97, 130), rgb(ui::theme::accent));
}

TEST_F(DrawKitTest, PlainLabelWrapsOnlyWhenWiderThanTheButtonLessSixteen) {
    const std::string label = "确认落子位置";
    int lw = 0, lh = 0;
    tc.text.measureText(label, 40, lw, lh);
    auto inkTop = [&](int w) {
        SDL_SetRenderDrawColor(tc.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(tc.renderer());
        ui::Button b;
        b.x = 10;
        b.y = 10;
        b.w = w;
        b.h = 300;
        b.label = label;
        ui::drawButton(tc.renderer(), tc.text, b, 40);
        return firstWhiteRow(12, 10 + w - 2, 12, 300);
    };
    const int oneLine = inkTop(lw + 16);
    const int wrapped = inkTop(lw + 15);
    ASSERT_GT(oneLine, 0);
    ASSERT_GT(wrapped, 0);
    // One line is centred on its height; two lines start (size + 4) / 2 higher.
    EXPECT_LT(wrapped, oneLine - 10);
}

TEST_F(DrawKitTest, RichTextEllipsisReplacesTheLastCharacter) {
    std::vector<ui::TextRun> runs = {{"abcd", false}, {"efgh", true}, {"ijkl", false}};
    int cw = 0, ch = 0;
    tc.text.measureText("m", 20, cw, ch);
    std::vector<ui::TextLine> lines = ui::layoutTextLines(tc.text, runs, 20, 3 * cw);
    ASSERT_GE(lines.size(), 3u);
    const size_t firstTwo = lines[0].runs.size() + lines[1].runs.size();
    const std::string secondLast = lines[1].runs[lines[1].runs.size() - 2].text;
    ui::ellipsizeLines(tc.text, lines, 2, 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].runs.size() + lines[1].runs.size(), firstTwo + 1);
    const auto& last = lines[1].runs;
    EXPECT_EQ(last[last.size() - 1].text, "\xE2\x80\xA6");
    EXPECT_EQ(last[last.size() - 2].text, "\xE2\x80\xA6");
    EXPECT_FALSE(last[last.size() - 1].highlight);
    EXPECT_EQ(last[last.size() - 3].text, secondLast);
    EXPECT_EQ(lines[1].width, ui::measureLinesWidth(tc.text, last, 20));

    // Fewer lines than the limit, or no limit: untouched.
    std::vector<ui::TextLine> same = ui::layoutTextLines(tc.text, runs, 20, 3 * cw);
    const size_t count = same.size();
    ui::ellipsizeLines(tc.text, same, 0, 20);
    ui::ellipsizeLines(tc.text, same, static_cast<int>(count), 20);
    EXPECT_EQ(same.size(), count);
    // A character wider than the line keeps a line of its own.
    EXPECT_EQ(ui::layoutTextLines(tc.text, {{"WW", false}}, 20, 1).size(), 2u);
}

// A text of any length stays inside its rectangle: it shrinks, wraps between
// words, and only when even the smallest size cannot hold it is it cut.
TEST_F(DrawKitTest, TextFittedInARectStaysInsideIt) {
    struct Case {
        std::string text;
        SDL_Rect rect;
        int maxSize, minSize;
        bool cut;
    };
    const std::string longEn = "Computer has the lower lowest card and leads";
    const Case cases[] = {
        {"Dou Dizhu", {100, 100, 135, 40}, 24, 14, false},
        {longEn, {100, 100, 330, 30}, 18, 12, false},   // one line, smaller
        {longEn, {100, 100, 200, 60}, 18, 12, false},   // two lines
        {"电脑最小的牌较小，由电脑先出牌；轮到你时请出牌。", {100, 100, 180, 50}, 18, 12, false},
        {longEn + " " + longEn + " " + longEn, {100, 100, 120, 36}, 16, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ui::FittedText fit = ui::fitTextToRect(tc.text, c.text, c.rect.w, c.rect.h, c.maxSize, c.minSize);
        EXPECT_LE(static_cast<int>(fit.lines.size()) * fit.lineStep, c.rect.h);
        EXPECT_GE(fit.size, c.minSize);
        EXPECT_EQ(!fit.lines.empty() && fit.lines.back().ends_with("\xE2\x80\xA6"), c.cut);
        SDL_SetRenderDrawColor(tc.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(tc.renderer());
        ui::drawTextInRectFitted(tc.renderer(), tc.text, c.text, c.rect, 0xffffffff, c.maxSize, c.minSize);
        int ink = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x) {
                if (at(x, y) == 0) continue;
                ++ink;
                const bool inside = x >= c.rect.x && x < c.rect.x + c.rect.w && y >= c.rect.y && y < c.rect.y + c.rect.h;
                ASSERT_TRUE(inside) << "ink at " << x << "," << y;
            }
        EXPECT_GT(ink, 50);
    }
}

TEST_F(DrawKitTest, TextBlockNeverStartsAboveItsRectangle) {
    const SDL_Rect rect{100, 200, 120, 40};
    const int bottom = ui::drawTextBlock(tc.renderer(), tc.text, "a long paragraph of words to wrap", rect,
                                         ui::theme::white, 20, 26, 0, false);
    EXPECT_GT(bottom, rect.y + 26);
    EXPECT_EQ((bottom - rect.y) % 26, 0);
    SDL_SetRenderDrawColor(tc.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(tc.renderer());
    ui::drawTextEllipsized(tc.renderer(), tc.text, "a long paragraph of words to wrap", rect, ui::theme::white, 20, 26,
                           0);
    EXPECT_EQ(firstWhiteRow(90, 240, 150, rect.y), -1);
    EXPECT_GE(firstWhiteRow(90, 240, rect.y, 400), rect.y);
}

// A text cut to its last line keeps that line and its ellipsis inside the box.
TEST_F(DrawKitTest, EllipsizedTextStaysInsideItsBox) {
    const SDL_Rect rect{100, 100, 200, 60};
    SDL_SetRenderDrawColor(tc.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(tc.renderer());
    ui::drawTextEllipsized(tc.renderer(), tc.text, std::string(60, 'm'), rect, ui::theme::white, 20, 26, 2);
    int ink = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            if (at(x, y) == 0) continue;
            ++ink;
            ASSERT_TRUE(x >= rect.x - 1 && x <= rect.x + rect.w) << "ink at " << x << "," << y;
        }
    EXPECT_GT(ink, 50);
}

TEST_F(DrawKitTest, RoundedRectClampsItsRadius) {
    SDL_Renderer* r = tc.renderer();
    ui::fillRoundedRect(r, SDL_Rect{10, 10, 60, 40}, 100, 0xff00ff00);  // radius clamped to 20
    EXPECT_EQ(at(40, 30), 0x00FF00u);
    EXPECT_EQ(at(10, 10), 0u);         // the corners stay empty
    EXPECT_EQ(at(69, 49), 0u);
    EXPECT_EQ(at(30, 10), 0x00FF00u);  // the centre column is 20 wide and full height
    EXPECT_EQ(at(49, 49), 0x00FF00u);
    EXPECT_EQ(at(13, 30), 0x00FF00u);  // the discs reach the side at mid height
    ui::fillRoundedRect(r, SDL_Rect{100, 100, 1, 1}, 5, 0xff0000ff);
    EXPECT_EQ(at(100, 100), 0xFF0000u);
    ui::fillRoundedRect(r, SDL_Rect{200, 200, 0, 10}, 5, 0xff0000ff);
    EXPECT_EQ(at(200, 205), 0u);
}

TEST_F(DrawKitTest, RoundedOutlineHasEdgesAndArcs) {
    SDL_Renderer* r = tc.renderer();
    ui::strokeRoundedRect(r, SDL_Rect{10, 10, 60, 40}, 8, 0xff00ff00);
    EXPECT_EQ(at(40, 10), 0x00FF00u);  // top edge
    EXPECT_EQ(at(40, 49), 0x00FF00u);  // bottom edge
    EXPECT_EQ(at(10, 30), 0x00FF00u);  // left edge
    EXPECT_EQ(at(69, 30), 0x00FF00u);  // right edge
    EXPECT_EQ(at(40, 30), 0u);         // hollow
    EXPECT_EQ(at(10, 10), 0u);         // the corner is cut by the arc
    EXPECT_EQ(at(69, 49), 0u);
    EXPECT_EQ(at(15, 11), 0x00FF00u);  // the arc one row down: t = trunc(sqrt(64 - 49)) = 3, at x + r - t
    ui::strokeRoundedRect(r, SDL_Rect{100, 100, 10, 6}, 50, 0xff0000ff);  // radius clamped to 3
    EXPECT_EQ(at(100, 103), 0xFF0000u);
    EXPECT_EQ(at(100, 100), 0u);
    ui::strokeRoundedRect(r, SDL_Rect{200, 200, 0, 10}, 5, 0xff0000ff);
    EXPECT_EQ(at(200, 205), 0u);
}

TEST_F(DrawKitTest, TitleBarDrawsTheExitButton) {
    ui::drawTitleBar(tc.renderer(), tc.text, 1280, "Title", "Sub");
    EXPECT_EQ(at(5, 5), rgb(0xff161a1e));
    EXPECT_EQ(at(640, 87), rgb(ui::theme::border));
    EXPECT_EQ(at(1112, 20), rgb(ui::theme::border));  // the button's outline
    EXPECT_EQ(at(1116, 24), rgb(0xff323e46));
}

// Opaque fills and copies take a path of their own on the software renderer
// for rows narrower than the canvas: the same pixels as SDL's, for every
// width around the column steps, inside a clip, and with the blend mode left
// as it was.
TEST(OpaqueFillAndCopy, MatchTheRenderersOwnPixels) {
    rendertest::Canvas ours(700, 60), theirs(700, 60);
    SDL_Texture* tex = SDL_CreateTexture(ours.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 700, 40);
    SDL_Texture* ref = SDL_CreateTexture(theirs.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 700, 40);
    ASSERT_TRUE(tex && ref);
    std::vector<Uint32> pixels(700 * 40);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_UpdateTexture(tex, nullptr, pixels.data(), 700 * 4);
    SDL_UpdateTexture(ref, nullptr, pixels.data(), 700 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(ref, SDL_BLENDMODE_NONE);
    for (const int w : {1, 14, 15, 16, 29, 30, 31, 116, 400, 401, 699}) {
        for (rendertest::Canvas* c : {&ours, &theirs}) {
            SDL_SetRenderDrawBlendMode(c->renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(c->renderer, 9, 9, 9, 255);
            SDL_RenderClear(c->renderer);
            const SDL_Rect clip{0, 3, 690, 50};
            SDL_RenderSetClipRect(c->renderer, &clip);
        }
        ui::fillRect(ours.renderer, 1, 1, w, 20, 0xff336699);
        ui::copyOpaque(ours.renderer, tex, SDL_Rect{3, 2, w, 30}, SDL_Rect{1, 24, w, 30});
        SDL_SetRenderDrawBlendMode(theirs.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(theirs.renderer, 0x99, 0x66, 0x33, 255);
        const SDL_Rect fill{1, 1, w, 20}, from{3, 2, w, 30}, to{1, 24, w, 30};
        SDL_RenderFillRect(theirs.renderer, &fill);
        SDL_RenderCopy(theirs.renderer, ref, &from, &to);
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(ours.renderer, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << w;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 700; ++x)
                ASSERT_EQ(ours.pixel(x, y), theirs.pixel(x, y)) << "width " << w << " at " << x << "," << y;
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyTexture(ref);
}

// A page painted through a cached layer: the same pixels as painting it
// straight onto the frame, whatever was on the frame before, and painted
// again only when its key or its area changes (a larger area needs a larger
// texture: the layer holds only the frame's corner up to the area's far one).
TEST(CachedLayerTest, CopiesMatchPaintingStraightAndRepaintOnlyOnANewKey) {
    rendertest::TextCanvas direct(320, 200), cached(320, 200);
    ASSERT_TRUE(direct.fontLoaded && cached.fontLoaded);
    SDL_Rect area{20, 10, 260, 170};
    std::string label = "\u4e00 layer";
    const auto paint = [&](SDL_Renderer* r, ui::TextCache& text) {
        ui::fillRect(r, area.x, area.y, area.w, area.h, 0xff304050);
        ui::drawCircle(r, 90.0f, 80.0f, 40.0f, 0x9000c0ff, true, 1.0f);
        ui::drawTextCentered(r, text, label, 150, 120, ui::theme::white, 24);
        ui::fillRect(r, area.x, area.y, area.w, area.h, 0xb9000000);  // a dim, leaving BLEND on
        ui::setPackedDrawColor(r, 0x80ff0000);
    };
    ui::CachedLayer layer;
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 2) label = "changed";
        if (frame == 4) area = SDL_Rect{30, 5, 285, 190};
        const std::string key = label;
        for (SDL_Renderer* r : {direct.renderer(), cached.renderer()}) {
            // Different leftovers under the page each frame.
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(40 * frame), 200, 7, 255);
            SDL_RenderClear(r);
        }
        paint(direct.renderer(), direct.text);
        layer.draw(cached.renderer(), area, key, [&] { paint(cached.renderer(), cached.text); });
        // What the page left behind: drawing on after it gives the same pixels.
        SDL_Rect after{0, 0, 320, 30};
        SDL_RenderFillRect(direct.renderer(), &after);
        SDL_RenderFillRect(cached.renderer(), &after);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(direct.canvas.pixel(x, y), cached.canvas.pixel(x, y))
                    << "frame " << frame << " at " << x << "," << y;
    }
    EXPECT_EQ(layer.paints(), 3);
}

}  // namespace

// A game refuses a context it cannot draw on with a message in the player's
// language that names the game and the size it needs.
TEST(CanvasReady, RefusesWhatTheGameCannotDrawOn) {
    rendertest::TextCanvas tc;
    struct Case {
        bool renderer;
        int w, h;
        bool ready;
        const char* says;  // a part of the English message; "" when ready
    };
    const Case cases[] = {{false, 1280, 720, false, "no screen or font"},
                          {true, 1239, 720, false, "at least 1240×700"},
                          {true, 1280, 699, false, "at least 1240×700"},
                          {true, 1240, 700, true, ""}};
    ui::languageOverride() = "en";
    for (const Case& c : cases) {
        ui::MiniGameContext ctx;
        ctx.renderer = c.renderer ? tc.renderer() : nullptr;
        ctx.textCache = &tc.text;
        ctx.width = c.w;
        ctx.height = c.h;
        std::string error;
        EXPECT_EQ(ui::canvasReady(ctx, "junqi", 1240, 700, &error), c.ready) << c.w << "x" << c.h;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        if (!c.ready) EXPECT_NE(error.find("junqi"), std::string::npos) << error;
        else EXPECT_EQ(error, "");
    }
    ui::languageOverride().clear();
}

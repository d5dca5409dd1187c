// Card drawing: the body's colours, glyph colours, and the card-back cache
// across renderers and with the picture missing.
#include <gtest/gtest.h>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

// 0xAARRGGBB pixel of a canvas from red, green, blue.
Uint32 argb(int r, int g, int b) { return 0xFF000000u | (Uint32(r) << 16) | (Uint32(g) << 8) | Uint32(b); }

TEST(CardDraw, BodyHasALightUpperPartAndABorder) {
    rendertest::Canvas canvas(200, 200);
    ASSERT_NE(canvas.renderer, nullptr);
    cards::drawCardBase(canvas.renderer, 10, 10, 100, 140);
    EXPECT_EQ(canvas.pixel(50, 30), argb(255, 253, 244));
    EXPECT_EQ(canvas.pixel(50, 130), argb(245, 232, 203));
    EXPECT_EQ(canvas.pixel(10, 60), argb(169, 132, 85));
    EXPECT_EQ(canvas.pixel(50, 160), argb(0, 0, 0));  // nothing outside
    cards::drawCardBase(canvas.renderer, 150, 150, 0, 20);
    EXPECT_EQ(canvas.pixel(150, 155), argb(0, 0, 0));
}

TEST(CardDraw, GlyphColoursFollowSuitAndJoker) {
    struct Case { int id; std::uint32_t ink; };
    const Case cases[] = {{0, cards::kCardRed},    {13, cards::kCardRed},    {26, cards::kCardBlack},
                          {51, cards::kCardBlack}, {52, cards::kCardBlack},  {53, cards::kCardRed},
                          {-1, cards::kCardBackInk}, {54, cards::kCardRed},  {106, cards::kCardBlack}};
    for (const Case& c : cases) EXPECT_EQ(cards::cardInk(c.id), c.ink) << c.id;
}

TEST(CardDraw, FittedGlyphInksTheCardAndSkipsTinyRectangles) {
    rendertest::Canvas canvas(200, 200);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    cards::drawCardFace(canvas.renderer, text, cards::cardGlyph(26 + 11), cards::kCardBlack, 10, 10, 90, 120, false,
                        false);
    int dark = 0;
    for (int y = 10; y < 130; ++y)
        for (int x = 10; x < 100; ++x)
            if (canvas.red(x, y) < 100) ++dark;
    EXPECT_GT(dark, 200);  // the character is drawn and fills a good part of the card
    // Below 8 units no character, but the body still shows.
    rendertest::Canvas small(40, 140);
    ui::TextCache smallText(small.renderer);
    ASSERT_TRUE(smallText.loadFont(rendertest::systemFontPath(), 24));
    cards::drawCardFace(small.renderer, smallText, cards::cardGlyph(0), cards::kCardBlack, 0, 0, 7, 100, false, false);
    EXPECT_EQ(small.pixel(3, 80), argb(245, 232, 203));
}

// A texture made for a renderer must go with it: a later renderer (often at
// the same address) must neither receive nor destroy the dead texture.
TEST(CardDraw, CardBackFollowsTheRendererAndIsReleasedWithIt) {
    for (int round = 0; round < 3; ++round) {
        rendertest::Canvas canvas(120, 160);
        ui::TextCache text(canvas.renderer);
        ASSERT_NE(cards::cardBackTexture(canvas.renderer), nullptr) << round;
        cards::drawCardBack(canvas.renderer, text, 10, 10, 90, 120);
        EXPECT_EQ(cards::cardBackTexture(canvas.renderer), cards::cardBackTexture(canvas.renderer));
    }
    rendertest::Canvas a(50, 50);
    SDL_Texture* first = cards::cardBackTexture(a.renderer);
    ASSERT_NE(first, nullptr);
    ui::forgetRenderer(a.renderer);
    EXPECT_NE(cards::cardBackTexture(a.renderer), nullptr);  // made again after release
}

TEST(CardDraw, MissingCardBackIsReportedOncePerRenderer) {
    testutil::TempDir assets("ov_cardback");
    std::filesystem::create_directories(assets.path() / "img");
    testutil::ScopedEnv env("ORINVALE_ASSETS", assets.str());
    rendertest::Canvas canvas(200, 200);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) cards::drawCardBack(canvas.renderer, text, 10, 10, 60, 80);
    const std::string err = ::testing::internal::GetCapturedStderr();
    size_t lines = 0;
    for (size_t p = err.find("[cards] card back art missing: "); p != std::string::npos;
         p = err.find("[cards] card back art missing: ", p + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find("(fallback to glyph)"), std::string::npos);
    EXPECT_NE(canvas.pixel(40, 50), argb(0, 0, 0));  // the card is drawn all the same
}

}  // namespace

// A score cell keeps its label and number apart: a label too long for the
// room the number leaves is drawn smaller, and nothing leaves the cell.
TEST(CardDraw, ScoreCellLabelsGiveWayToTheirNumbers) {
    rendertest::TextCanvas tc;
    ASSERT_TRUE(tc.fontLoaded);
    std::vector<ui::TextMisfit> misfits;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(m); });
    cards::ScoreTableLayout cells;
    cells.text = &tc.text;
    cells.left = 878;
    cells.pitch = 96;
    cells.numberWidth = 88;
    cells.rowY = {6, 34, 62};
    struct Case {
        const char* label;
        int value;
    };
    for (const Case& c : {Case{"Right", -16}, Case{"Me", 120}, Case{"Left", -120}, Case{"Gauche", -120}}) {
        SCOPED_TRACE(c.label);
        misfits.clear();
        cards::drawScoreRow(cells, 1, 1, c.label, c.value);
        EXPECT_TRUE(misfits.empty()) << (misfits.empty() ? "" : misfits.front().text);
    }
    ui::setTextMisfitSink({});
}

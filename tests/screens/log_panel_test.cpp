// The log panel: line heights and spacing, wrapping and span runs,
// incremental layout, scrolling (including the overflow of a wheel event
// right after scroll-to-top), tags and taps mapped back to characters.
#include "screens/log_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "app/text_cache.h"
#include "support/render_fixture.h"

namespace {

using rendertest::Canvas;

struct LogPanelTest : testing::Test {
    Canvas canvas{1280, 720};
    std::unique_ptr<ui::TextCache> text;
    std::unique_ptr<ui::LogPanel> log;

    void SetUp() override {
        ASSERT_NE(canvas.renderer, nullptr);
        text = std::make_unique<ui::TextCache>(canvas.renderer);
        ASSERT_TRUE(text->loadFont(rendertest::systemFontPath(), 24));
        log = std::make_unique<ui::LogPanel>(text.get());
    }
    int width(const std::string& s, int size) {
        int w = 0, h = 0;
        text->measureText(s, size, w, h);
        return w;
    }
    void addLines(int n, const std::string& prefix = "第") {
        for (int i = 0; i < n; ++i) log->addLine(prefix + std::to_string(i) + "年", 0xFFDCDCDCu);
    }
};

ui::LogLineStyle style(int size, int before, int after, int height) {
    ui::LogLineStyle s;
    s.fontSize = size;
    s.spaceBefore = before;
    s.spaceAfter = after;
    s.lineHeight = height;
    return s;
}

TEST_F(LogPanelTest, LineHeightsAndSpacing) {
    EXPECT_EQ(ui::defaultLineHeight(29), 35);  // max(31, round(34.8))
    EXPECT_EQ(ui::defaultLineHeight(10), 12);  // max(12, 12)
    EXPECT_EQ(ui::defaultLineHeight(5), 7);    // size + 2 wins for small sizes

    log->addLine("", 0, style(0, 10, 5, 0));   // spacing only, no piece
    log->addLine("", 0, style(0, 10, 5, 30));  // a 30-high spacer piece
    log->addLine("甲", 0, style(29, 0, 0, 0));
    log->layout(721, 29, false);
    ASSERT_EQ(log->wrapped().size(), 2u);
    EXPECT_TRUE(log->wrapped()[0].text.empty());
    EXPECT_EQ(log->wrapped()[0].top, 25);
    EXPECT_EQ(log->wrapped()[0].lineHeight, 30);
    EXPECT_EQ(log->wrapped()[1].top, 15 + 45);
    EXPECT_EQ(log->wrapped()[1].lineHeight, 35);
    EXPECT_EQ(log->contentHeight(), 15 + 45 + 35);
}

TEST_F(LogPanelTest, WrapsToTheWidthLessTheScrollbar) {
    const std::string line(60, 'x');
    log->addLine(line, 0xFFFFFFFFu);
    const int each = width("x", 20);
    log->layout(each * 20 + 10, 20, true);  // the scrollbar takes 10
    EXPECT_EQ(log->wrapWidth(), each * 20);
    ASSERT_EQ(log->wrapped().size(), 3u);
    std::string joined;
    for (const auto& p : log->wrapped()) joined += p.text;
    EXPECT_EQ(joined, line);
    EXPECT_EQ(log->wrapped()[1].top, log->wrapped()[0].lineHeight);
}

TEST_F(LogPanelTest, SpansBecomeRunsMergedByRgb) {
    const std::string t = "ab官员cd品级";  // a b 官(3) 员(3) c d 品(3) 级(3) = 16 bytes
    std::vector<ui::ColorSpan> spans = {
        {2, 8, 0xFF0000FFu},   // 官员
        {5, 10, 0x800000FFu},  // overlaps: the first span wins; same RGB, other alpha
        {8, 10, 0xFF00FF00u},  // never used: the second span holds "cd" and is listed first
    };
    log->addLine(t, 0xFFFFFFFFu, {}, spans);
    log->layout(2000, 20, false);
    ASSERT_EQ(log->wrapped().size(), 1u);
    const auto& runs = log->wrapped()[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].start, 0u);
    EXPECT_EQ(runs[0].end, 2u);
    EXPECT_EQ(runs[0].color, 0xFFFFFFFFu);
    // 官员 from the first span and "cd" from the second (alpha differs only): one run.
    EXPECT_EQ(runs[1].start, 2u);
    EXPECT_EQ(runs[1].end, 10u);
    EXPECT_EQ(runs[2].start, 10u);
    EXPECT_EQ(runs[2].end, 16u);
    EXPECT_EQ(runs[2].color, 0xFFFFFFFFu);
}

TEST_F(LogPanelTest, SpanRunsAreRelativeToEachPiece) {
    const std::string t = "一二三四五六";
    log->addLine(t, 0xFFFFFFFFu, {}, {{9, 12, 0xFF00FF00u}});  // 四
    log->layout(width("一", 20) * 3, 20, false);
    ASSERT_EQ(log->wrapped().size(), 2u);
    const auto& second = log->wrapped()[1];
    ASSERT_EQ(second.runs.size(), 2u);
    EXPECT_EQ(second.runs[0].start, 0u);
    EXPECT_EQ(second.runs[0].end, 3u);
    EXPECT_EQ(second.runs[0].color, 0xFF00FF00u);
}

TEST_F(LogPanelTest, AppendedLinesLayOutLikeAFullLayout) {
    for (int i = 0; i < 40; ++i)
        log->addLine("第" + std::to_string(i) + "年，升任知府，俸禄一百二十两。", 0xFFDCDCDCu, style(0, i % 3, i % 2, 0));
    log->layout(300, 24, true);
    for (int i = 0; i < 15; ++i) log->addLine(std::string(i * 3, 'w'), 0xFFB5B5B5u, style(i % 4 * 10, 2, 0, i % 5 ? 0 : 40));
    log->layout(300, 24, true);  // continues from line 40
    ui::LogPanel fresh(text.get());
    for (const auto& l : log->lines()) fresh.addLine(l.text, l.color, l.style, l.spans);
    fresh.layout(300, 24, true);
    ASSERT_EQ(fresh.wrapped().size(), log->wrapped().size());
    for (size_t i = 0; i < fresh.wrapped().size(); ++i) {
        EXPECT_EQ(fresh.wrapped()[i].text, log->wrapped()[i].text) << i;
        EXPECT_EQ(fresh.wrapped()[i].top, log->wrapped()[i].top) << i;
        EXPECT_EQ(fresh.wrapped()[i].sourceIndex, log->wrapped()[i].sourceIndex) << i;
    }
    EXPECT_EQ(fresh.contentHeight(), log->contentHeight());
}

TEST_F(LogPanelTest, ScrollToTopThenWheelBeforeRenderDoesNotOverflow) {
    addLines(100);
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    const int largest = log->largestOffset();
    ASSERT_GT(largest, 0);
    log->scrollToTop();
    EXPECT_EQ(log->offsetFromEnd(), INT_MAX);
    log->scrollBy(40);  // a wheel event before the next render
    EXPECT_EQ(log->offsetFromEnd(), largest);
    EXPECT_FALSE(log->followEnd());
    log->scrollToTop();
    log->scrollBy(-40);  // the sum is clamped, so the view stays at the top
    EXPECT_EQ(log->offsetFromEnd(), largest);
    log->scrollBy(-40);
    EXPECT_EQ(log->offsetFromEnd(), largest - 40);
    log->scrollBy(INT_MIN);
    EXPECT_EQ(log->offsetFromEnd(), 0);
    EXPECT_TRUE(log->followEnd());
}

TEST_F(LogPanelTest, ScrollToTopShowsTheFirstPieceAndSetScrollZeroFollows) {
    addLines(100);
    log->scrollToTop();
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    EXPECT_EQ(log->viewOrigin(41, 640), 41);  // the first piece's top at the view's top
    log->setScroll(0);
    EXPECT_TRUE(log->followEnd());
    addLines(5, "新");
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    EXPECT_EQ(log->offsetFromEnd(), 0);
    // While not following, new lines keep the distance from the end.
    log->scrollBy(100);
    addLines(5, "再");
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    EXPECT_EQ(log->offsetFromEnd(), 100);
}

TEST_F(LogPanelTest, ShortContentHasNoScrollbarAndClampsToZero) {
    addLines(3);
    log->scrollBy(500);
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    EXPECT_EQ(log->offsetFromEnd(), 0);
    EXPECT_EQ(log->wrapWidth(), 721);
    std::string piece;
    size_t at = 0;
    ASSERT_TRUE(log->textAt(41 + 1, 41 + 5, piece, at));
    EXPECT_EQ(piece, "第0年");
    EXPECT_EQ(at, 0u);
}

TEST_F(LogPanelTest, TapsFindCharactersButNotPastTheLastOne) {
    log->addLine("甲乙丙", 0xFFFFFFFFu);
    log->addLine("", 0, style(0, 0, 0, 30));  // spacer
    log->render(canvas.renderer, 100, 100, 600, 400, 29);
    const int one = width("甲", 29), all = width("甲乙丙", 29);
    std::string piece;
    size_t at = 99;
    ASSERT_TRUE(log->textAt(100 + one + 1, 110, piece, at));
    EXPECT_EQ(at, 3u);  // 乙
    EXPECT_FALSE(log->textAt(100 + all + 2, 110, piece, at));  // right of the last character
    EXPECT_FALSE(log->textAt(110, 100 + 35 + 5, piece, at));   // on the spacer
    EXPECT_FALSE(log->textAt(99, 110, piece, at));              // left of the view
}

TEST_F(LogPanelTest, RightAlignedTagIsHitWithItsEdges) {
    ui::LogLineStyle s = style(34, 0, 0, 50);
    s.tagText = "版本号 1.3.1";
    s.tagSize = 23;
    log->addLine("游戏简介", 0xFF00D7FFu, s);
    EXPECT_FALSE(log->tagContains(0, 0));  // nothing drawn yet
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    int tw = 0, th = 0;
    text->measureText(s.tagText, 23, tw, th);
    const int x0 = 41 + 721 - tw, y0 = 41 + 50 - th;
    EXPECT_TRUE(log->tagContains(x0, y0));
    EXPECT_TRUE(log->tagContains(x0 + tw, y0 + th));  // right and bottom edges count
    EXPECT_FALSE(log->tagContains(x0 - 1, y0));
    EXPECT_FALSE(log->tagContains(x0, y0 + th + 1));
}

TEST_F(LogPanelTest, ThumbIsAtLeast24High) {
    addLines(400);
    log->render(canvas.renderer, 0, 0, 300, 20, 29);  // view shorter than the thumb
    // The thumb (85,85,85) fills the track's inside from the bottom at offset 0.
    EXPECT_EQ(canvas.red(300 + 12 - 10 + 3, 19), 85);
}

TEST_F(LogPanelTest, PrerenderCountsDown) {
    addLines(5);
    log->relayout(721, 19);
    EXPECT_EQ(log->prerenderPending(2), 3u);
    EXPECT_EQ(log->prerenderPending(0), 0u);
    log->relayout(721, 19);
    EXPECT_EQ(log->prerenderPending(1), 4u);
}

TEST_F(LogPanelTest, ClearResets) {
    addLines(50);
    log->render(canvas.renderer, 41, 41, 721, 640, 29);
    log->scrollBy(100);
    log->clear();
    EXPECT_TRUE(log->wrapped().empty());
    EXPECT_EQ(log->contentHeight(), 0);
    EXPECT_EQ(log->offsetFromEnd(), 0);
    EXPECT_TRUE(log->followEnd());
}

}  // namespace

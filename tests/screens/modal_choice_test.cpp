// The blocking choice's panel as drawn: each line the title or the detail
// wraps to past the first raises the panel's top edge, so the title keeps its
// margin under that edge, the key hint its margin over the bottom edge, the
// options their places, and no text leaves the panel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screens/modal_choice.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb rgbOf(Uint32 argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

int distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The dialog's colours as the player sees them.
constexpr Rgb kOutline{200, 160, 70};
constexpr Rgb kFill{40, 36, 30};
constexpr Rgb kTitleInk{240, 220, 170};
constexpr Rgb kDetailInk{210, 205, 195};
constexpr Rgb kHintInk{170, 165, 155};

// Rows [top, bottom] of one line of text's ink, and the colour of its
// brightest pixel (a glyph's inside, where the text's own colour shows).
struct Band {
    int top = 0, bottom = 0;
    Rgb peak;
};

// What one frame of the dialog shows.
struct Drawn {
    int panelTop = -1, panelBottom = -1;  // the outline's rows
    std::vector<Band> upper;              // lines between the top edge and the options
    std::vector<Band> lower;              // lines between the options and the bottom edge
    int strays = 0;                       // pixels beside the panel that are not the backdrop
};

class Frame {
public:
    explicit Frame(rendertest::Canvas& canvas) : s_(canvas.surface) { SDL_RenderFlush(canvas.renderer); }
    const Uint32* row(int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s_->pixels) + y * s_->pitch);
    }
    Uint32 raw(int x, int y) const { return row(y)[x]; }
    Rgb at(int x, int y) const { return rgbOf(raw(x, y)); }
    int width() const { return s_->w; }
    int height() const { return s_->h; }

private:
    SDL_Surface* s_;
};

// The inked rows of [from, to] inside the panel's outline, grouped into
// lines of text.
std::vector<Band> bandsBetween(const Frame& f, int from, int to) {
    std::vector<Band> bands;
    bool open = false;
    const Uint32 fill = 0xFF000000u | static_cast<Uint32>(kFill.r << 16 | kFill.g << 8 | kFill.b);
    for (int y = from; y <= to; ++y) {
        bool ink = false;
        const Uint32* row = f.row(y);
        for (int x = 321; x < 959; ++x) {
            if (row[x] == fill) continue;
            const Rgb c = rgbOf(row[x]);
            if (distance(c, kFill) <= 24) continue;
            if (!ink && !open) bands.push_back({y, y, c});
            ink = true;
            Band& b = bands.back();
            if (c.r + c.g + c.b > b.peak.r + b.peak.g + b.peak.b) b.peak = c;
        }
        if (ink) bands.back().bottom = y;
        open = ink;
    }
    return bands;
}

Drawn measure(rendertest::Canvas& canvas, int optionCount) {
    const Frame f(canvas);
    Drawn d;
    // The left edge of the outline runs from its top row to its bottom row.
    for (int y = 0; y < f.height(); ++y) {
        if (distance(f.at(320, y), kOutline) > 6) continue;
        if (d.panelTop < 0) d.panelTop = y;
        d.panelBottom = y;
    }
    if (d.panelTop < 0) return d;
    const ui::ModalChoiceLayout L = ui::modalChoiceLayout(optionCount);
    const SDL_Rect last = L.option(optionCount - 1);
    d.upper = bandsBetween(f, d.panelTop + 1, L.T - 1);
    d.lower = bandsBetween(f, last.y + last.h + 1, d.panelBottom - 1);
    // The dimmed backdrop is one colour wherever nothing is drawn on it.
    const std::vector<Uint32> plain(static_cast<std::size_t>(f.width()), f.raw(0, 0));
    auto strays = [&](const Uint32* from, int count) {
        if (std::memcmp(from, plain.data(), sizeof(Uint32) * static_cast<std::size_t>(count)) == 0) return 0;
        return static_cast<int>(std::count_if(from, from + count, [&](Uint32 p) { return p != plain[0]; }));
    };
    for (int y = 0; y < f.height(); ++y) {
        const Uint32* row = f.row(y);
        if (y < d.panelTop || y > d.panelBottom) {
            d.strays += strays(row, f.width());
        } else {
            d.strays += strays(row, 320) + strays(row + 960, f.width() - 960);
        }
    }
    return d;
}

// Draws one pass of the dialog (the wait gives no event) and reads it back.
Drawn drawDialog(rendertest::TextCanvas& canvas, const std::string& title, const std::string& detail,
                 const std::vector<std::string>& options) {
    ui::runModalChoice(canvas.renderer(), &canvas.text, title, options, 1, [](input::Event&) { return false; },
                       detail);
    return measure(canvas.canvas, static_cast<int>(options.size()));
}

struct Case {
    const char* language;
    const char* title;
    const char* detail;
    int titleLines, detailLines;  // as the texts wrap in the panel
};

// Every language's first case wraps nowhere: the margins the others keep.
// A title's first line starts alike in each language, so its ink reaches
// as high.
const Case kCases[] = {
    {"en", "An offer from the court", "The throne grants you a fief.", 1, 1},
    {"en", "An offer from the court that asks for your answer before the year is out",
     "The throne grants you a fief.", 2, 1},
    {"en", "An offer from the court",
     "The throne grants you the fief of Lady of the Commandery, with one hundred and sixty taels of silver.", 1, 2},
    {"en", "An offer from the court",
     "The throne grants you the fief of Lady of the Commandery, with one hundred and sixty taels of silver and a "
     "house in the capital.",
     1, 3},
    {"en", "An offer from the court that asks for your answer before the year is out",
     "The throne grants you the fief of Lady of the Commandery, with one hundred and sixty taels of silver, a "
     "house in the capital and the thanks of the court for the years you served it.",
     2, 4},
    {"zh", "朝廷有封赏", "朝廷封你为郡夫人。", 1, 1},
    {"zh", "朝廷有封赏，请在年内作答，是否接受这一份来自朝廷的封赏", "朝廷封你为郡夫人。", 2, 1},
    {"zh", "朝廷有封赏", "朝廷封你为郡夫人，赏银一百六十两，另赐京城宅院一座以示恩宠。", 1, 2},
    {"zh", "朝廷有封赏",
     "朝廷封你为郡夫人，赏银一百六十两，另赐京城宅院一座，以谢你多年来为朝廷效力，望你今后仍能尽心尽力，不负圣恩，"
     "光耀门楣，福泽子孙。",
     1, 3},
    {"zh", "朝廷有封赏，请在年内作答，是否接受这一份来自朝廷的封赏",
     "朝廷封你为郡夫人，赏银一百六十两，另赐京城宅院一座，以谢你多年来为朝廷效力，春日宴上为你留一席之地，"
     "你家一日持有封地，此席一日不撤，望你今后仍能尽心尽力，不负圣恩，光耀门楣，福泽子孙。",
     2, 4},
};

TEST(ModalChoicePanelTest, RisesByTheWrappedLinesAndKeepsItsMargins) {
    rendertest::TextCanvas canvas;
    ASSERT_TRUE(canvas.fontLoaded);
    const char* language = "";
    Drawn base;
    for (const Case& c : kCases) {
        const testutil::ScopedLanguage lang(c.language);
        const bool first = std::string(language) != c.language;
        if (first) {
            ASSERT_EQ(c.titleLines + c.detailLines, 2) << c.language << ": the first case wraps nowhere";
        }
        const std::vector<std::string> options = std::string(c.language) == "en"
                                                     ? std::vector<std::string>{"Accept", "Decline"}
                                                     : std::vector<std::string>{"接受", "辞谢"};
        const Drawn d = drawDialog(canvas, c.title, c.detail, options);
        SCOPED_TRACE(testing::Message() << c.language << " " << c.titleLines << "+" << c.detailLines << " lines: "
                                        << c.detail);
        ASSERT_GE(d.panelTop, 0) << "no outline";
        EXPECT_EQ(d.strays, 0) << "drawn beside the panel";
        ASSERT_FALSE(d.upper.empty()) << "no title";
        ASSERT_FALSE(d.lower.empty()) << "no key hint";
        // Above the options, the title's lines, then the detail's, each apart
        // (lines laid over one another read as fewer); below them, the hint.
        const std::size_t lines = static_cast<std::size_t>(c.titleLines + c.detailLines);
        EXPECT_EQ(d.upper.size(), lines) << "lines of text";
        for (std::size_t i = 0; i < std::min(d.upper.size(), lines); ++i) {
            const Rgb& want = i < static_cast<std::size_t>(c.titleLines) ? kTitleInk : kDetailInk;
            EXPECT_LE(distance(d.upper[i].peak, want), 12) << "line " << i;
        }
        EXPECT_LT(d.upper.back().bottom, ui::modalChoiceLayout(2).T - 2) << "the detail runs into the options";
        EXPECT_EQ(d.lower.size(), 1u) << "the key hint";
        EXPECT_LE(distance(d.lower.back().peak, kHintInk), 12);
        const int titleGap = d.upper.front().top - d.panelTop;
        const int hintGap = d.panelBottom - d.lower.back().bottom;
        EXPECT_GT(titleGap, 1);
        EXPECT_GT(hintGap, 1);
        if (first) {
            // The margins the others keep come from a frame drawn right.
            ASSERT_TRUE(d.strays == 0 && d.upper.size() == lines && d.lower.size() == 1 && titleGap > 1 && hintGap > 1)
                << c.language << ": no margins to hold the others to";
            language = c.language;
            base = d;
            continue;
        }
        EXPECT_NEAR(titleGap, base.upper.front().top - base.panelTop, 2) << "the title's margin under the top edge";
        EXPECT_NEAR(hintGap, base.panelBottom - base.lower.back().bottom, 2)
            << "the hint's margin over the bottom edge";
        EXPECT_EQ(d.panelBottom, base.panelBottom) << "the bottom edge stays";
        EXPECT_LT(d.panelTop, base.panelTop) << "the top edge rises";
    }
}

}  // namespace

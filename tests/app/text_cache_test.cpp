#include "app/text_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/draw.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace {

using rendertest::Canvas;

std::uint64_t fnvFromSeed(const std::string& bytes) {
    std::uint64_t h = 0x14650FB0739D0383ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

TEST(TextCacheKey, HashesDecimalFieldsAndTextFromTheSeed) {
    EXPECT_EQ(ui::textCacheKey(24, 0xFFFFFFFFu, "OK"), fnvFromSeed("24|255|255|255|255|OK"));
    // Red sits in the low byte of a packed colour.
    EXPECT_EQ(ui::textCacheKey(18, ui::packColor(230, 190, 80, 255), "官"),
              fnvFromSeed("18|230|190|80|255|官"));
    EXPECT_EQ(ui::measureCacheKey(24, "OK"), fnvFromSeed("24|OK"));
    EXPECT_EQ(ui::measureCacheKey(-3, ""), fnvFromSeed("-3|"));
}

TEST(TextCacheScale, PhysicalAndLogicalSizesFollowTheUiScale) {
    ASSERT_FLOAT_EQ(ui::uiScale(), 1.0f);
    EXPECT_EQ(ui::physicalFontSize(24), 24);
    EXPECT_EQ(ui::physicalFontSize(0), 1);
    EXPECT_EQ(ui::logicalFromPixels(1), 1);
    EXPECT_EQ(ui::logicalFromPixels(0), 1);
    ui::setUiScale(nullptr, 1.25f);
    EXPECT_EQ(ui::physicalFontSize(24), 30);
    EXPECT_EQ(ui::logicalFromPixels(81), 64);
    ui::setUiScale(nullptr, 5.0f);
    EXPECT_FLOAT_EQ(ui::uiScale(), 4.0f);
    ui::setUiScale(nullptr, 1.0f);
    EXPECT_FLOAT_EQ(ui::uiScale(), 1.0f);
}

class TextCacheTest : public ::testing::Test {
protected:
    Canvas canvas{320, 120};
    ui::TextCache cache{canvas.renderer};
    void SetUp() override {
        ASSERT_NE(canvas.renderer, nullptr);
        ASSERT_TRUE(cache.loadFont(rendertest::systemFontPath(), 24))
            << rendertest::systemFontPath();
    }
    void TearDown() override { ui::setUiScale(nullptr, 1.0f); }
};

TEST_F(TextCacheTest, RendersEachTextOnceAndMeasuresIndependentlyOfColour) {
    cache.drawText("官场", 0, 0, 0xFFFFFFFFu, 24);
    cache.drawText("官场", 10, 10, 0xFFFFFFFFu, 0);  // size 0 is the default size
    EXPECT_EQ(cache.drawCount, 2u);
    EXPECT_EQ(cache.missCount, 1u);
    EXPECT_EQ(cache.texts.size(), 1u);
    cache.drawText("官场", 0, 0, 0xFF0000FFu, 24);
    EXPECT_EQ(cache.texts.size(), 2u);

    int w1, h1, w2, h2;
    cache.measureText("官场", 24, w1, h1);
    cache.measureText("官场", 0, w2, h2);
    EXPECT_EQ(cache.measures.size(), 1u);
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(h1, h2);
    // The measurement is the rectangle drawText uses.
    const auto& e = cache.texts.at(ui::textCacheKey(24, 0xFFFFFFFFu, "官场"));
    EXPECT_EQ(e.w, w1);
    EXPECT_EQ(e.h, h1);
}

TEST_F(TextCacheTest, FadedDrawSharesTheOpaqueTextureAndRestoresItsAlpha) {
    cache.drawTextFaded("甲", 0, 0, 0x80FFFFFFu, 24, 100);  // key ignores the colour's alpha
    cache.drawText("甲", 0, 0, 0xFFFFFFFFu, 24);
    ASSERT_EQ(cache.texts.size(), 1u);
    Uint8 alpha = 0;
    SDL_GetTextureAlphaMod(cache.texts.begin()->second.texture, &alpha);
    EXPECT_EQ(alpha, 255);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothingAndMissesEveryTime) {
    cache.drawText("", 0, 0, 0xFFFFFFFFu, 24);
    cache.drawText("", 0, 0, 0xFFFFFFFFu, 24);
    EXPECT_EQ(cache.missCount, 2u);
    EXPECT_TRUE(cache.texts.empty());
}

TEST_F(TextCacheTest, DrawsTextPixels) {
    cache.drawText("国", 10, 10, 0xFFFFFFFFu, 24);
    int lit = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 40; ++x) lit += canvas.red(x, y) > 128;
    EXPECT_GT(lit, 40);
}

// Chinese typesetting's wide gap leaves a hole between English words: the fit
// check reports an ideographic space in a text drawn in English only.
TEST_F(TextCacheTest, AnIdeographicSpaceInEnglishIsReported) {
    std::vector<ui::TextMisfit> found;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { found.push_back(m); });
    const struct {
        const char* language;
        const char* text;
        bool reported;
    } cases[] = {{"en", "One deck\u3000five cards", true},
                 {"en", "One deck \u00b7 five cards", false},
                 {"zh", "一副牌\u3000每人五张", false},
                 {"ja", "一組\u3000五枚ずつ", false}};
    for (const auto& c : cases) {
        testutil::ScopedLanguage language(c.language);
        found.clear();
        cache.drawText(c.text, 0, 0, 0xFFFFFFFFu, 20);
        const bool spacing = std::any_of(found.begin(), found.end(), [](const ui::TextMisfit& m) {
            return m.kind == ui::TextMisfit::Kind::Spacing;
        });
        EXPECT_EQ(spacing, c.reported) << c.language << " " << c.text;
    }
    ui::setTextMisfitSink({});
}

// A text far wider than the window (a damaged language file's 100,000
// characters) is drawn only up to the window's width: one surface of the
// window's width, not of gigabytes. The fit check still says it does not fit.
TEST_F(TextCacheTest, AHugeTextIsDrawnNoWiderThanTheWindow) {
    std::string chinese;
    for (int i = 0; i < 20000; ++i) chinese += "国";
    const struct {
        const char* what;
        std::string text;
        float scale;
    } cases[] = {{"100,000 Latin letters", std::string(100000, 'x'), 1.0f},
                 {"20,000 Chinese characters at twice the scale", chinese, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::setUiScale(&cache, c.scale);
        std::vector<ui::TextMisfit> found;
        ui::setTextMisfitSink([&](const ui::TextMisfit& m) { found.push_back(m); });
        cache.drawText(c.text, 0, 0, 0xFFFFFFFFu, 24);
        ui::setTextMisfitSink({});
        const auto it = cache.texts.find(ui::textCacheKey(24, 0xFFFFFFFFu, c.text.c_str()));
        ASSERT_NE(it, cache.texts.end());
        int tw = 0, th = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &tw, &th);
        EXPECT_LE(tw, static_cast<int>(cache.canvasW * c.scale));
        EXPECT_GT(tw, static_cast<int>(cache.canvasW * c.scale) - 24 * 2 * c.scale);  // cut at the window, not before
        EXPECT_LE(it->second.w, cache.canvasW);
        int ix = 0, iy = 0, iw = 0, ih = 0;
        ASSERT_TRUE(cache.computeInkBounds(c.text.c_str(), 24, ix, iy, iw, ih));
        EXPECT_LE(iw, cache.canvasW);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const ui::TextMisfit& m) {
            return m.kind == ui::TextMisfit::Kind::Window;
        }));
        // A text that fits is drawn whole.
        cache.drawText("官场", 0, 0, 0xFFFFFFFFu, 24);
        int mw = 0, mh = 0;
        cache.measureText("官场", 24, mw, mh);
        EXPECT_EQ(cache.texts.at(ui::textCacheKey(24, 0xFFFFFFFFu, "官场")).w, mw);
    }
}

TEST_F(TextCacheTest, RotatedTextTurnsAboutItsBottomCentre) {
    Canvas c(200, 200);
    ui::TextCache rc(c.renderer);
    ASSERT_TRUE(rc.loadFont(rendertest::systemFontPath(), 24));
    rc.drawTextRotated("国", 100, 100, 180.0, 0xFFFFFFFFu, 24);  // upside down, below the point
    int above = 0, below = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 80; x < 120; ++x) (y < 100 ? above : below) += c.red(x, y) > 128;
    EXPECT_EQ(above, 0);
    EXPECT_GT(below, 40);
}

TEST_F(TextCacheTest, DiagnosticsLogEveryFontRendering) {
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    cache.diagnostics = log;
    cache.drawText("官场\n升迁", 0, 0, 0xFFFFFFFFu, 20);
    cache.drawText("官场\n升迁", 0, 0, 0xFFFFFFFFu, 20);  // cached: no second line
    cache.diagnostics = nullptr;
    std::rewind(log);
    char buf[512] = {0};
    std::string all;
    while (std::fgets(buf, sizeof buf, log)) all += buf;
    std::fclose(log);
    EXPECT_EQ(all.rfind("[miss] size=20 phys=20 chg=1 surf=", 0), 0u) << all;
    EXPECT_NE(all.find(" setUs="), std::string::npos);
    EXPECT_EQ(all.substr(all.size() - 19), "text=官场 升迁\n");
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1);
}

TEST_F(TextCacheTest, WrapsByCharacterWithinTheMaximumWidth) {
    int cw, ch;
    cache.measureText("官", 24, cw, ch);
    ASSERT_GT(cw, 2);
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 100, {}},
        {"官场浮沉", 2 * cw, {"官场", "浮沉"}},
        {"官场浮沉", 2 * cw + cw / 2, {"官场", "浮沉"}},
        {"官场", cw - 1, {"官", "场"}},   // a character wider than the line goes alone
        {"官场浮沉", 1000, {"官场浮沉"}},
        {"官\xE5", 1000, {"官\xE5"}},       // a cut-off character is one short piece
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::wrapText(cache, c.text, 24, c.maxWidth), c.lines) << c.text << " " << c.maxWidth;
    }
    // Full-width text has no kerning or overhang, so the sum of the characters'
    // widths is the line's width.
    const char* mixed = "吏部尚书，正二品；掌天下文官之任免、考课、升降、勋封、调动之事。";
    for (int maxW : {60, 150, 333}) {
        for (const std::string& line : ui::wrapText(cache, mixed, 24, maxW)) {
            int w, h;
            cache.measureText(line, 24, w, h);
            EXPECT_LE(w, maxW) << line;
        }
    }
}

// Latin text breaks between words; the lines joined give back the text.
TEST_F(TextCacheTest, LatinTextWrapsBetweenWords) {
    auto width = [&](const std::string& t) {
        int w = 0, h = 0;
        cache.measureText(t, 24, w, h);
        return w;
    };
    const std::string text = "Inspired by Shengguan Tu, a folk board game played for centuries";
    // A paragraph whose lines sum far below their real width, which
    // narrowing by the excess alone left as it was.
    const std::string paragraph =
        "Northern Song writer, courtesy name Zizhan, art name Dongpo Jushi (1037\u20131101). He served as Hanlin "
        "Academician and Minister of Rites but was banished again and again, to Huangzhou, Huizhou and Danzhou; in "
        "poetry, ci lyrics, calligraphy and painting alike he was the great master of his age.";
    const std::pair<std::string, int> cases[] = {{text, 120}, {text, 200}, {text, 333}, {text, 500}, {paragraph, 1072}};
    for (const auto& [sample, maxW] : cases) {
        const auto lines = ui::wrapText(cache, sample, 24, maxW);
        std::string joined;
        for (const std::string& line : lines) joined += line;
        EXPECT_EQ(joined, sample) << maxW;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].back(), ' ') << maxW << " line " << i << ": " << lines[i];
            // Without its trailing space, every line fits, measured whole (its
            // characters measured one by one add up to less).
            EXPECT_LE(width(lines[i].substr(0, lines[i].size() - 1)), maxW) << lines[i];
        }
    }
    // A word wider than the line is cut; CJK text still breaks anywhere.
    const auto cut = ui::wrapText(cache, "Incomprehensibilities", 24, width("Incompre"));
    EXPECT_GT(cut.size(), 1u);
    EXPECT_EQ(ui::wrapText(cache, "ab 官场浮沉", 24, width("ab 官场")), (std::vector<std::string>{"ab 官场", "浮沉"}));
}

// Widths for line-breaking cases: ASCII 10 units, anything else 20.
int fakeWidth(const std::string& piece) { return static_cast<unsigned char>(piece[0]) < 0x80 ? 10 : 20; }

TEST(LineBreaking, PunctuationKeepsToItsWord) {
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A comma or full stop that does not fit takes the character before along.
        {"官场浮沉，丧仪隆重", 80, {"官场浮", "沉，丧仪", "隆重"}},
        {"好好好好。", 80, {"好好好", "好。"}},
        // Two closers in a row: both stay with the character before them.
        {"（生卒年不详）。为汉", 140, {"（生卒年不", "详）。为汉"}},
        {"且听下回分解……", 120, {"且听下回分", "解……"}},
        // An opening bracket or quote never ends a line.
        {"家资甚丰（约千两）", 100, {"家资甚丰", "（约千两）"}},
        {"他说：“好”。", 80, {"他说：", "“好”。"}},
        // Mixed text: a Latin word goes down whole with the comma after it.
        {"Li Bai，诗仙", 60, {"Li ", "Bai，", "诗仙"}},
        {"官至Grand Tutor。", 100, {"官至Grand ", "Tutor。"}},
        {"官至Grand Tutor。", 80, {"官至", "Grand ", "Tutor。"}},
        {"共3120两(15%)", 80, {"共3120两", "(15%)"}},
        {"共3120两(15%)", 90, {"共3120两", "(15%)"}},
        // Nothing can move down with it: the punctuation hangs.
        {"Shengguan，", 90, {"Shengguan，"}},
        {"甲，", 20, {"甲，"}},
        // Ordinary breaks are unchanged.
        {"官场浮沉", 40, {"官场", "浮沉"}},
        {"", 40, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::wrapMeasured(c.text, c.maxWidth, fakeWidth), c.lines) << c.text << " @" << c.maxWidth;
    }
}

TEST(LineBreaking, NoLineBeginsWithClosingOrEndsWithOpeningPunctuation) {
    const std::string text =
        "第1代享年42岁，溘然长逝。其中：朝廷拨付615两（44%），同僚赙仪262两（19%），"
        "亲友资助263两（19%），家中自付246两（18%）。胤祥：清代亲王（1686—1730）。"
        "He said, “the rites (of the rank) come first.”时人评曰：「忠」。";
    const std::vector<std::string> closers = {"，", "。", "、", "；", "：", "？", "！", "）", "」", "』", "》", "…", ",", ".", ")"};
    const std::vector<std::string> openers = {"（", "「", "『", "《", "“", "("};
    auto startsWith = [](const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; };
    auto endsWith = [](const std::string& s, const std::string& p) {
        return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
    };
    for (int maxW = 40; maxW <= 400; maxW += 10) {
        const auto lines = ui::wrapMeasured(text, maxW, fakeWidth);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            for (const std::string& c : closers)
                EXPECT_FALSE(i > 0 && startsWith(lines[i], c)) << maxW << ": " << lines[i];
            for (const std::string& o : openers)
                EXPECT_FALSE(i + 1 < lines.size() && endsWith(lines[i], o)) << maxW << ": " << lines[i];
        }
        EXPECT_EQ(joined, text) << maxW;
    }
}

// Japanese breaks where Japanese allows: never inside a katakana word that
// fits a line, never before small kana, the long-vowel mark or closing
// punctuation, never after an opening bracket.
TEST(LineBreaking, JapaneseKeepsKatakanaWordsAndKanaRulesTogether) {
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The katakana word moves down whole instead of "カー" / "ソル".
        {"矢印でカーソルを動かす", 100, {"矢印で", "カーソルを", "動かす"}},
        {"光源のレーザーが当たる", 100, {"光源の", "レーザーが", "当たる"}},
        // Small kana and the long-vowel mark never begin a line.
        {"おきゃく", 40, {"お", "きゃ", "く"}},
        {"すごーい", 40, {"す", "ごー", "い"}},
        {"あ同〃", 40, {"あ", "同〃"}},
        {"いあ･", 40, {"い", "あ･"}},
        // Closing punctuation stays with the word before, opening brackets with the word after.
        {"ボタンを押す。", 120, {"ボタンを押", "す。"}},
        {"次は「シャッフル」", 140, {"次は", "「シャッフル」"}},
        // A katakana word longer than the line is cut, still not before "ー".
        {"レーザー", 60, {"レー", "ザー"}},
        {"コンピューター", 80, {"コン", "ピュー", "ター"}},
        // Latin and katakana words are separate words.
        {"Aキーで", 40, {"A", "キー", "で"}},
        // Hiragana and kanji still break anywhere else.
        {"右の数字を選ぶ", 80, {"右の数字", "を選ぶ"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::wrapMeasured(c.text, c.maxWidth, fakeWidth), c.lines) << c.text << " @" << c.maxWidth;

    // Over a range of widths: no forbidden line start or end, no katakana
    // word that fits a line split, and the lines give back the text.
    const std::string text =
        "レーザーを鏡で反射させ、すべてのターゲットに当てよう。カーソルは矢印キーで動かし、"
        "スペースで選ぶ（コンピューターの手番ではボタンが使えない）。ちょっとしたコツ：ショートカットを覚えよう！";
    const std::vector<std::string> neverFirst = {"ー", "ッ", "ャ", "ュ", "ョ", "ァ", "ィ", "ゥ", "ェ", "ォ", "っ", "ゃ",
                                                 "ゅ", "ょ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "、", "。", "）", "」", "：", "！"};
    const std::vector<std::string> neverLast = {"（", "「"};
    const std::vector<std::string> words = {"レーザー", "ターゲット", "カーソル", "キー", "スペース", "コンピューター",
                                            "ボタン", "ショートカット"};
    auto startsWith = [](const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; };
    auto endsWith = [](const std::string& s, const std::string& p) {
        return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
    };
    for (int maxW = 160; maxW <= 400; maxW += 20) {
        const auto lines = ui::wrapMeasured(text, maxW, fakeWidth);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            for (const std::string& c : neverFirst) EXPECT_FALSE(i > 0 && startsWith(lines[i], c)) << maxW << ": " << lines[i];
            for (const std::string& o : neverLast)
                EXPECT_FALSE(i + 1 < lines.size() && endsWith(lines[i], o)) << maxW << ": " << lines[i];
            if (i + 1 == lines.size()) continue;
            for (const std::string& w : words)
                for (std::size_t cut = 3; cut < w.size(); cut += 3)  // every split of the word between two characters
                    EXPECT_FALSE(endsWith(lines[i], w.substr(0, cut)) && startsWith(lines[i + 1], w.substr(cut)))
                        << maxW << ": " << lines[i] << " / " << lines[i + 1];
        }
        EXPECT_EQ(joined, text) << maxW;
    }
}

TEST_F(TextCacheTest, PrerenderStoresWrappedLinesWithoutDrawing) {
    int cw, ch;
    cache.measureText("官", 20, cw, ch);
    cache.prerenderWrapped("官场浮沉", 20, 0xFFDCDCDCu, 2 * cw);
    EXPECT_EQ(cache.texts.size(), 2u);
    EXPECT_EQ(cache.drawCount, 0u);
    EXPECT_EQ(cache.missCount, 0u);
    cache.drawText("浮沉", 0, 0, 0xFFDCDCDCu, 20);
    EXPECT_EQ(cache.missCount, 0u);
}

TEST_F(TextCacheTest, ScaleChangeFlushesTheCacheAndRendersAtThePhysicalSize) {
    cache.drawText("官", 0, 0, 0xFFFFFFFFu, 24);
    int w1, h1;
    cache.measureText("官", 24, w1, h1);
    ui::setUiScale(&cache, 1.0004f);  // below the threshold: nothing changes
    EXPECT_EQ(cache.texts.size(), 1u);
    ui::setUiScale(&cache, 2.0f);
    EXPECT_TRUE(cache.texts.empty());
    EXPECT_TRUE(cache.measures.empty());
    cache.drawText("官", 0, 0, 0xFFFFFFFFu, 24);
    EXPECT_EQ(cache.fontPixelSize, 48);
    int tw, th;
    SDL_QueryTexture(cache.texts.begin()->second.texture, nullptr, nullptr, &tw, &th);
    EXPECT_GE(tw, 2 * w1 - 2);  // twice the pixels ...
    int w2, h2;
    cache.measureText("官", 24, w2, h2);
    EXPECT_NEAR(w2, w1, 1);     // ... for the same logical size
    EXPECT_NEAR(h2, h1, 1);
}

TEST_F(TextCacheTest, InkBoxesDropFrameLinesOnlyWhereThereAreAny) {
    int x, y, w, h, cx, cy, cw, chh;
    ASSERT_TRUE(cache.computeInkBounds("口", 48, x, y, w, h));
    ASSERT_TRUE(cache.inkBounds("口", 48, cx, cy, cw, chh));
    EXPECT_GT(cx, x);
    EXPECT_GT(cy, y);
    EXPECT_LT(cw, w);
    EXPECT_LT(chh, h);

    ASSERT_TRUE(cache.computeInkBounds("人", 48, x, y, w, h));
    ASSERT_TRUE(cache.inkBounds("人", 48, cx, cy, cw, chh));
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({cx, cy, cw, chh}));

    // A single horizontal stroke: wide and flat.
    ASSERT_TRUE(cache.computeInkBounds("一", 48, x, y, w, h));
    EXPECT_GT(w, 4 * h);

    EXPECT_FALSE(cache.computeInkBounds("", 48, x, y, w, h));
    EXPECT_FALSE(cache.inkBounds(" ", 48, x, y, w, h));
    EXPECT_EQ(cache.inkBoxes.size(), 3u);

    // Ink boxes outlive clear(); the font does not.
    int before[4] = {0, 0, 0, 0};
    ASSERT_TRUE(cache.computeInkBounds("口", 48, before[0], before[1], before[2], before[3]));
    cache.clear();
    EXPECT_EQ(cache.font, nullptr);
    ASSERT_TRUE(cache.computeInkBounds("口", 48, x, y, w, h));
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>(before, before + 4));
}

TEST_F(TextCacheTest, FailedFontReloadKeepsTheWorkingFont) {
    EXPECT_FALSE(cache.loadFont("/nonexistent/System.ttf", 30));
    testutil::TempDir tmp("ov_fontdir");
    EXPECT_FALSE(cache.loadFont(tmp.str(), 30));  // a directory in the font's place
    // A font cut short opens lazily and then draws nothing: refused as well.
    const std::string whole = testutil::readFile(rendertest::systemFontPath());
    for (const std::size_t kept : {std::size_t(11), std::size_t(4096), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(kept);
        testutil::writeFile(tmp.path() / "cut.ttf", whole.substr(0, kept));
        EXPECT_FALSE(cache.loadFont((tmp.path() / "cut.ttf").string(), 30));
    }
    EXPECT_EQ(cache.defaultSize, 24);
    cache.drawText("官场", 0, 0, 0xFFFFFFFFu, 24);
    EXPECT_EQ(cache.texts.size(), 1u);
    // Reloading a font resizes it from scratch.
    ASSERT_TRUE(cache.loadFont(rendertest::systemFontPath(), 30));
    EXPECT_EQ(cache.fontPixelSize, -1);
    int w, h;
    cache.measureText("官", 0, w, h);
    EXPECT_EQ(cache.fontPixelSize, 30);
}

TEST_F(TextCacheTest, BakedImageReplacesFontRenderingAtItsOwnSize) {
    testutil::TempDir tmp("ov_baked");
    const auto& dir = tmp.path();
    const std::uint64_t key = ui::textCacheKey(24, 0xFFFFFFFFu, "官");
    char name[17];
    std::snprintf(name, sizeof name, "%016llX", static_cast<unsigned long long>(key));
    ASSERT_TRUE(rendertest::writePng(dir / (std::string(name) + ".png"), 10, 7));
    std::ofstream(dir / "manifest.json") << "[\"" << name << "\"]";
    ui::BakedTextMap baked;
    ASSERT_TRUE(ui::TextCache::loadBakedManifest(baked, dir.string()));
    cache.baked = &baked;
    cache.drawText("官", 0, 0, 0xFFFFFFFFu, 24);
    const auto& e = cache.texts.at(key);
    EXPECT_EQ(e.w, 10);
    EXPECT_EQ(e.h, 7);
}

TEST(BakedManifest, AcceptsOnlyArraysOfSixteenHexDigitNames) {
    rendertest::initSdl();
    testutil::TempDir tmp("ov_manifest");
    const auto& dir = tmp.path();
    ui::BakedTextMap map;
    EXPECT_FALSE(ui::TextCache::loadBakedManifest(map, dir.string()));  // no file
    std::filesystem::create_directory(dir / "manifest.json");
    EXPECT_FALSE(ui::TextCache::loadBakedManifest(map, dir.string()));  // a directory
    std::filesystem::remove(dir / "manifest.json");

    std::ofstream(dir / "manifest.json") << R"({"00000000000000FF": 1})";
    EXPECT_FALSE(ui::TextCache::loadBakedManifest(map, dir.string()));
    std::ofstream(dir / "manifest.json") << "[not json";
    EXPECT_FALSE(ui::TextCache::loadBakedManifest(map, dir.string()));
    // Nested: refused without recursing, however deep.
    std::ofstream(dir / "manifest.json") << "[\"00000000000000FF\", " << std::string(150000, '[')
                                         << std::string(150000, ']') << "]";
    EXPECT_FALSE(ui::TextCache::loadBakedManifest(map, dir.string()));

    std::ofstream(dir / "manifest.json")
        << R"(["00000000000000FF", "123456789abcdef", "zz0000000000000z", 5, "a1B2c3D4e5F60718"])";
    ASSERT_TRUE(ui::TextCache::loadBakedManifest(map, dir.string()));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(255), core::joinPath(dir.string(), "00000000000000FF.png"));
    EXPECT_EQ(map.count(0xa1B2c3D4e5F60718ull), 1u);
}

// Every symbol family the game draws must come from the one system face.
TEST(SystemFont, ProvidesEveryGlyphTheGameDraws) {
    rendertest::initSdl();
    TTF_Font* font = TTF_OpenFont(rendertest::systemFontPath().c_str(), 24);
    ASSERT_NE(font, nullptr) << rendertest::systemFontPath();
    std::vector<Uint32> cps;
    auto range = [&](Uint32 a, Uint32 b) {
        for (Uint32 c = a; c <= b; ++c) cps.push_back(c);
    };
    range(0x2800, 0x28FF);      // Braille (the loading snake)
    range(0x2654, 0x265F);      // chess
    range(0x2680, 0x2685);      // dice
    range(0x1F030, 0x1F093);    // domino tiles
    range(0x1F000, 0x1F02B);    // mahjong tiles
    // Playing cards: every assigned code point of U+1F0A0..1F0DF (1F0AF,
    // 1F0B0, 1F0C0 and 1F0D0 are unassigned).
    for (Uint32 c = 0x1F0A0; c <= 0x1F0DF; ++c)
        if (c != 0x1F0AF && c != 0x1F0B0 && c != 0x1F0C0 && c != 0x1F0D0) cps.push_back(c);
    const char* texts[] = {
        "♠♥♦♣✈➠",
        "🏁🍀🎭💰🏢🏪🏥🏞🎲🚧👦👧👨👩🏚🏠🏡🏘🚑",
        "官场浮沉吏部尚书正一品丞相翰林院",      // simplified
        "國畫門戶漢書禮樂龍鳳與為萬東發",        // traditional
        "あいうえおアイウエオ",                  // kana
        "，。、；：？！「」『』（）【】《》…—",  // fullwidth punctuation
        "0123456789 Orinvale",
    };
    for (const char* t : texts) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(t);
        while (*p) {
            Uint32 c = *p;
            int len = c >= 240 ? 4 : c >= 224 ? 3 : c >= 192 ? 2 : 1;
            c &= len == 4 ? 0x07 : len == 3 ? 0x0F : len == 2 ? 0x1F : 0x7F;
            for (int i = 1; i < len; ++i) c = (c << 6) | (p[i] & 0x3F);
            cps.push_back(c);
            p += len;
        }
    }
    std::vector<Uint32> missing;
    for (Uint32 c : cps)
        if (!TTF_GlyphIsProvided32(font, c)) missing.push_back(c);
    std::string list;
    for (Uint32 c : missing) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " U+%04X", c);
        list += buf;
    }
    EXPECT_TRUE(missing.empty()) << "missing glyphs:" << list;
    TTF_CloseFont(font);
}

}  // namespace

namespace {

// The private faces of the board and mahjong screens.
TEST(GameFonts, BoardAndMahjongFacesHoldTheirCharacters) {
    rendertest::initSdl();
    struct Case {
        const char* file;
        const char* chars;
    };
    const Case cases[] = {
        {"fonts/Board.ttf", "車馬炮砲相象仕士帥將兵卒俥傌楚河漢界"},
        {"fonts/Mahjong.ttf", "一二三四五六七八九萬索筒東南西北中發白立直自摸和"},
    };
    for (const Case& c : cases) {
        const std::string path = core::joinPath(core::dataDir(), c.file);
        TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
        ASSERT_NE(font, nullptr) << path;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(c.chars);
        while (*p) {
            // Every character here is three UTF-8 bytes.
            Uint32 cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << c.file << " " << std::string(
                reinterpret_cast<const char*>(p), 3);
            p += 3;
        }
        TTF_CloseFont(font);
    }
}

}  // namespace

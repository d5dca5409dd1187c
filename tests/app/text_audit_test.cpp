#include "app/text_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/box_draw.h"
#include "app/key_table.h"
#include "app/text_cache.h"
#include "services/i18n.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace {

using Table = std::unordered_map<std::string, std::string>;

// Small language and conversion tables: 汉, 车 and 马 have Traditional forms
// that always differ; 于 is kept as a surname, 后 is written in a
// Traditional text; 出牌 is Chinese that no Japanese text holds.
ui::ScriptTables fixtureTables() {
    const Table zh{{"a", "汉朝的车"}, {"b", "于是"}, {"c", "后面"}, {"d", "出牌"}, {"e", "先手"}, {"f", "马"}};
    const Table zhTw{{"a", "漢朝的車"}, {"b", "於是"}, {"c", "後面"}, {"皇后", "皇后"}, {"f", "馬"}};
    const Table ja{{"a", "漢朝の車"}, {"d", "カードを出す"}, {"e", "先手"}, {"f", "马"}};
    const std::vector<nlohmann::json> conversions{nlohmann::json{{"surname", {{"于", "于"}}}}};
    return ui::ScriptTables::build(zh, zhTw, ja, conversions);
}

TEST(ScriptTables, OnlyCharactersWhoseTraditionalFormAlwaysDiffer) {
    const ui::ScriptTables t = fixtureTables();
    struct Case {
        const char* text;
        const char* left;
    };
    const Case cases[] = {
        {"汉代", "汉"},        // converted by the language tables' pair
        {"车马车", "车马"},    // each character once
        {"漢代", ""},          // already Traditional
        {"于谦", ""},          // kept as a surname by the converter's fixes
        {"皇后", ""},          // 后 is written in Traditional texts
        {"的朝是", ""},        // the same in both scripts
        {"Score 12", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::simplifiedLeft(c.text, t), c.left) << c.text;
}

// One Simplified character, several Traditional forms: each form only where
// its words call for it.
TEST(ScriptTables, OneToManyFormsOnlyWhereTheContextCallsForThem) {
    struct Case {
        const char* text;
        const char* wrong;
    };
    const Case cases[] = {
        {"手裡最多隻能有一張", "隻 (只?)"},
        {"共用同一隻鳥，兩隻船", ""},  // a count before the measure word
        {"船隻之頭領", ""},
        {"花麼九4，清麼九", "麼 (么?)"},
        {"什麼都壓不過；十三么、清么九", ""},
        {"頭遊向末遊進貢", "遊 (游?)"},
        {"遊戲結束：頭游、末游；移動游標", ""},
        {"白迴圈，白之後是中", "迴圈 (循環?)"},
        {"孔明棋自有畫面迴圈，夢迴吹角", ""},
        {"是否開啟擴充套件路線？", "擴充套件 (擴展?)"},
        {"擴展路線：開啟後", ""},
        {"最多隻能、花麼九", "隻 (只?) 麼 (么?)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::wrongTraditionalForm(c.text), c.wrong) << c.text;
}

// Every Traditional text of the language table: no form of a one-to-many
// conversion where the context calls for another.
TEST(ScriptTables, TheTraditionalTableWritesTheFormsItsContextCallsFor) {
    std::string found;
    for (const auto& [key, text] : ui::languageTable("zh_tw")) {
        const std::string wrong = ui::wrongTraditionalForm(text);
        if (!wrong.empty()) found += "  " + key + ": " + wrong + " in " + text + "\n";
    }
    EXPECT_TRUE(found.empty()) << found;
}

TEST(UntranslatedChinese, EnglishHoldsNoChineseButNames) {
    const ui::ScriptTables t = fixtureTables();
    EXPECT_EQ(ui::untranslatedChinese("翻马 4,4", "en", t), "翻马");
    EXPECT_EQ(ui::untranslatedChinese("Score：3（best）", "en", t), "：（）");
    EXPECT_EQ(ui::untranslatedChinese("スコア", "en", t), "スコア");
    EXPECT_EQ(ui::untranslatedChinese("Li Bai · 7 tiles", "en", t), "");
    // A name inside a sentence is taken out; what is left still counts.
    EXPECT_EQ(ui::untranslatedChinese("李白 wins", "en", t, {"李白"}), "");
    EXPECT_EQ(ui::untranslatedChinese("李白 胜", "en", t, {"李白"}), "胜");
    // A wrap may cut a name: the part a line begins with ends a name, the
    // part it ends with begins one; the same Chinese elsewhere still counts.
    EXPECT_EQ(ui::untranslatedChinese("淮, Governor of 河北西路", "en", t, {"两淮", "河北西路"}), "");
    EXPECT_EQ(ui::untranslatedChinese("Prefect of 两", "en", t, {"两淮"}), "");
    EXPECT_EQ(ui::untranslatedChinese("河", "en", t, {"河北西路"}), "");
    EXPECT_EQ(ui::untranslatedChinese("两 Prefect", "en", t, {"两淮"}), "两");
    EXPECT_EQ(ui::untranslatedChinese("Prefect of 淮", "en", t, {"两淮"}), "淮");
    EXPECT_EQ(ui::untranslatedChinese("Prefect of 胜两", "en", t, {"两淮"}), "胜");
    // Chinese and Traditional Chinese are not this check's.
    EXPECT_EQ(ui::untranslatedChinese("翻马", "zh", t), "");
}

TEST(UntranslatedChinese, JapaneseWritesKanjiButNotSimplifiedChinese) {
    const ui::ScriptTables t = fixtureTables();
    EXPECT_FALSE(ui::japaneseWrites(U'马'));
    EXPECT_TRUE(ui::japaneseWrites(U'馬'));
    EXPECT_TRUE(ui::japaneseWrites(U'国'));  // Simplified and Japanese alike
    struct Case {
        const char* text;
        const char* left;
    };
    const Case cases[] = {
        {"翻马 4,4", "马"},           // a Simplified form Japanese does not write
        {"出牌してください", "出牌"},  // a Simplified text no Japanese text holds
        {"先手です", ""},              // the same words in both languages
        {"馬を動かす", ""},
        {"漢朝の車", ""},
        {"カードを出す", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::untranslatedChinese(c.text, "ja", t), c.left) << c.text;
    // A Japanese entry that only repeats a Simplified one vouches for nothing.
    EXPECT_EQ(t.japaneseCorpus.find("马"), std::string::npos);
}

TEST(JapaneseBreaks, OnlyWhereJapaneseBreaks) {
    struct Case {
        const char* before;
        const char* after;
        bool bad;
    };
    const Case cases[] = {
        {"レー", "ザー", true},        // inside a katakana word
        {"カー", "ソル", true},
        {"ゲームを", "始める", false},
        {"レーザーを", "当てる", false},
        {"キ", "ャンセル", true},      // before a small kana
        {"します", "。次へ", true},    // before closing punctuation
        {"押す「", "決定」", true},    // after an opening bracket
        {"ゲーム・", "スタート", false},  // the middle dot separates words
        {"Space ", "キー", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ui::badJapaneseBreak(c.before, c.after).empty(), c.bad) << c.before << "/" << c.after;
}

// "a" and "an" as the next word is read, and Chinese run into Latin words.
TEST(EnglishWording, ArticlesGoByTheSoundAndChineseIsSetOffFromLatin) {
    struct Case {
        const char* text;
        const char* faults;
    };
    const Case cases[] = {
        {"Choose a art name:", "a art (an?)"},
        {"Choose an art name:", ""},
        {"showing a 8", "a 8 (an?)"},
        {"showing a 11 or a 18", "a 11 (an?); a 18 (an?)"},
        {"a 1, a 9, a 10, a 100 or a 80", "a 80 (an?)"},
        {"an 11,000-tael estate, an 800-tael fee, a 110, a 1,100", ""},
        {"a 18,000-tael estate", "a 18,000 (an?)"},
        {"an 1 and an 8.5", "an 1 (a?)"},
        {"showing a A", "a A (an?)"},
        {"a K, an A, an F and a U", ""},
        {"an HP bar, a NPC", "a NPC (an?)"},
        {"a honour, an hour", "a honour (an?)"},
        {"an heir, an heirloom, an honest clerk, an honorary title", ""},
        {"an union", "an union (a?)"},
        {"a union, a one-off, a unit, a university, a European, a eunuch, a useful tool", ""},
        {"an unimportant post, an uninvited guest, an urn", ""},
        {"an great post", "an great (a?)"},
        {"A office is vacant.", "A office (an?)"},
        {"Done. A art name, then", "A art (an?)"},
        {"An year", "An year (a?)"},
        // Not articles: a label, a letter in a word, a placeholder or a name.
        {"Plan A or B; row A is empty", ""},
        {"the An Lushan rebellion", ""},
        {"Press A again", ""},
        {"a {p0} and a 李白", ""},
        {"data, a.m., e.g. a/b, x-a", ""},
        {"a \"art\" name", "a art (an?)"},
        // Chinese joined to a Latin word, either way round.
        {"served as 信勤相Governor-General;", "信勤相|Governor (no space)"},
        {"Governor李白 and 王Li", "Governor|李白 (no space); 王|Li (no space)"},
        {"served as 信勤相 Governor-General; 李白, 4 tiles, 第3", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::englishWordingFaults(c.text), c.faults) << c.text;
}

class TextAuditDraw : public ::testing::Test {
protected:
    rendertest::Canvas canvas{320, 120};
    ui::TextCache cache{canvas.renderer};
    std::vector<ui::TextMisfit> found;

    void SetUp() override {
        ASSERT_TRUE(cache.loadFont(rendertest::systemFontPath(), 24));
        ui::forgetAuditedLines();
        cache.canvasW = 320;
        cache.canvasH = 120;
        ui::setScriptTables(fixtureTables());
        ui::setTextMisfitSink([this](const ui::TextMisfit& m) {
            if (m.kind >= ui::TextMisfit::Kind::Script) found.push_back(m);
        });
        ui::setTextAuditChecks(ui::kAuditAll);
    }
    void TearDown() override {
        ui::setTextAuditChecks(0);
        ui::setTextMisfitSink({});
    }
    void clear() {
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const ui::TextMisfit& m : found) out.push_back(ui::textMisfitKindName(m.kind) + (": " + m.text));
        return out;
    }
};

TEST_F(TextAuditDraw, ContentChecksFollowTheLanguageAndTheRole) {
    {
        testutil::ScopedLanguage language("zh_tw");
        cache.drawText("汉朝", 0, 0, 0xFFFFFFFFu, 20);
        {
            const ui::TextRoleScope era(ui::TextRole::Name);  // names are converted too
            cache.drawText("车", 0, 30, 0xFFFFFFFFu, 20);
        }
        const ui::TextRoleScope badge(ui::TextRole::Artwork);  // and so are faces
        cache.drawText("马", 0, 30, 0xFFFFFFFFu, 20);
    }
    {
        testutil::ScopedLanguage language("en");
        cache.drawText("翻马 4,4", 0, 0, 0xFFFFFFFFu, 20);
        {
            const ui::TextRoleScope name(ui::TextRole::Name);
            cache.drawText("汉", 0, 0, 0xFFFFFFFFu, 20);
        }
        {
            const ui::TextRoleScope face(ui::TextRole::Artwork);
            cache.drawText("车", 0, 0, 0xFFFFFFFFu, 20);
        }
        {
            const ui::TextRoleScope names({std::string("李白")});
            cache.drawText("李白 wins", 0, 0, 0xFFFFFFFFu, 20);
        }
        cache.drawText("\xF0\x9F\x80\x87", 0, 0, 0xFFFFFFFFu, 20);  // a tile face from the font
    }
    EXPECT_EQ(kinds(), (std::vector<std::string>{"script: 汉朝", "script: 车", "script: 马", "untranslated: 翻马 4,4"}));
}

// Every English text of the language table, as written (its placeholders
// are not judged here; the screens' checks read them filled in).
TEST(EnglishWording, TheEnglishTableReadsRight) {
    std::string found;
    for (const auto& [key, text] : ui::languageTable("en")) {
        const std::string faults = ui::englishWordingFaults(text);
        if (!faults.empty()) found += "  " + key + ": " + faults + "\n";
    }
    EXPECT_TRUE(found.empty()) << found;
}

// The wording check reads texts drawn in English as drawn: a name scope keeps
// Chinese but not run into a Latin word, faces are artwork, and an article
// that ends a line of a wrap is read with the word that begins the next.
TEST_F(TextAuditDraw, EnglishWordingIsReadAsDrawnAndAcrossTheLinesOfAWrap) {
    {
        testutil::ScopedLanguage language("zh");
        cache.drawText("Choose a art name:", 0, 0, 0xFFFFFFFFu, 20);  // not English
    }
    testutil::ScopedLanguage language("en");
    cache.drawText("Choose a art name:", 0, 0, 0xFFFFFFFFu, 20);
    {
        const ui::TextRoleScope name(ui::TextRole::Name);
        cache.drawText("信勤相Governor", 0, 30, 0xFFFFFFFFu, 20);
    }
    {
        const ui::TextRoleScope face(ui::TextRole::Artwork);
        cache.drawText("a A", 0, 30, 0xFFFFFFFFu, 20);
    }
    int w = 0, h = 0;
    cache.measureText("Choose a", 20, w, h);
    const std::vector<std::string> lines = ui::wrapText(cache, "Choose a art name", 20, w + 2);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) cache.drawText(lines[i], 0, 60 + 30 * static_cast<int>(i), 0xFFFFFFFFu, 20);
    ASSERT_EQ(kinds(), (std::vector<std::string>{"wording: Choose a art name:", "wording: 信勤相Governor",
                                                 "wording: " + lines[1]}));
    EXPECT_EQ(found[2].detail, "a art (an?) across the lines");
}

// A word a wrap cuts between two lines (游|標) is read whole; a wrong form
// drawn in one piece is reported.
TEST_F(TextAuditDraw, TraditionalFormsAreReadAcrossTheLinesOfAWrap) {
    testutil::ScopedLanguage language("zh_tw");
    int w = 0, h = 0;
    cache.measureText("用左右鍵移動游", 20, w, h);
    const std::vector<std::string> lines = ui::wrapText(cache, "用左右鍵移動游標選牌", 20, w + 1);
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(lines[0], "用左右鍵移動游");
    for (std::size_t i = 0; i < lines.size(); ++i) cache.drawText(lines[i], 0, 30 * static_cast<int>(i), 0xFFFFFFFFu, 20);
    EXPECT_TRUE(found.empty());
    cache.drawText("頭遊", 0, 100, 0xFFFFFFFFu, 20);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"script: 頭遊"}));

    // The log draws a line of a wrap in coloured runs: a run the wrap cut
    // (an office 深州游|擊 at the end of a line) is read with its line.
    found.clear();
    cache.measureText("當前官職：深州游", 20, w, h);
    const std::vector<std::string> office = ui::wrapText(cache, "當前官職：深州游擊", 20, w + 1);
    ASSERT_EQ(office.size(), 2u);
    ASSERT_EQ(office[0], "當前官職：深州游");
    cache.drawText("當前官職：", 0, 200, 0xFFFFFFFFu, 20);
    cache.drawText("深州游", 100, 200, 0xFFFFFFFFu, 20);
    cache.drawText(office[1], 0, 230, 0xFFFFFFFFu, 20);
    EXPECT_TRUE(found.empty()) << testing::PrintToString(kinds());
}

TEST_F(TextAuditDraw, JapaneseLinesDrawnAfterAWrongBreakAreReported) {
    testutil::ScopedLanguage language("ja");
    int w = 0, h = 0;
    cache.measureText("レーザーを", 20, w, h);
    // Wide enough for "レーザーを" but not for the whole text: the line breaks
    // inside レーザー only when the width ends there.
    int one = 0;
    cache.measureText("レー", 20, one, h);
    const std::vector<std::string> lines = ui::wrapText(cache, "レーザーを当てる", 20, one + 1);
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) cache.drawText(lines[i], 0, 22 * static_cast<int>(i), 0xFFFFFFFFu, 20);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].kind, ui::TextMisfit::Kind::Break);
    EXPECT_EQ(found[0].text, lines[1]);
    EXPECT_NE(found[0].detail.find("katakana"), std::string::npos) << found[0].detail;
}

struct CoverCase {
    const char* name;
    bool reported;
};

TEST_F(TextAuditDraw, TextsDrawnOverLaterInTheFrame) {
    testutil::ScopedLanguage language("en");
    const std::uint32_t white = 0xFFFFFFFFu;
    auto frame = [&](const std::function<void()>& draw) {
        found.clear();
        clear();
        ui::beginAuditFrame(canvas.renderer);
        draw();
        ui::endAuditFrame();
        std::vector<std::string> covered;
        for (const ui::TextMisfit& m : found)
            if (m.kind == ui::TextMisfit::Kind::Covered) covered.push_back(m.text + " | " + m.detail);
        return covered;
    };
    // A tile over the left half of the text.
    auto cut = frame([&] {
        cache.drawText("Covered", 20, 20, white, 24);
        ui::fillBox(canvas.renderer, 10, 10, 50, 40, 0xFF336699u);
    });
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("fill 10,10 50x40"), std::string::npos) << cut[0];
    // Another text over it: each is reported, one drawn over, the other onto it.
    const std::vector<std::string> clash = frame([&] {
        cache.drawText("Under", 20, 20, white, 24);
        cache.drawText("Over it", 24, 24, 0xFF00FFFFu, 24);
    });
    ASSERT_EQ(clash.size(), 2u);
    EXPECT_NE(clash[0].find("under text \"Over it\""), std::string::npos) << clash[0];
    EXPECT_NE(clash[1].find("drawn onto text \"Under\""), std::string::npos) << clash[1];
    // A label laid across a row of tiles drawn before it.
    const std::vector<std::string> onTiles = frame([&] {
        for (int x = 10; x < 200; x += 24) ui::fillBox(canvas.renderer, x, 16, 20, 30, 0xFFE0F0F8u);
        cache.drawText("You (dealer)", 20, 20, white, 24);
    });
    ASSERT_EQ(onTiles.size(), 1u);
    EXPECT_NE(onTiles[0].find("drawn onto a picture or shape"), std::string::npos) << onTiles[0];
    // A line whose first letter runs over a button drawn before it, the
    // rest on the ground: however little of the line that is, the button's
    // face and label are hidden under it. The same line beside the button is
    // not.
    auto besideButton = [&](int x) {
        return frame([&] {
            ui::fillBox(canvas.renderer, 10, 10, 34, 36, 0xFF604020u);
            cache.drawText("OK", 13, 16, white, 20);
            cache.drawText("Declare now, or pass and wait", x, 20, 0xFFC9BBA6u, 18);
        });
    };
    const std::vector<std::string> overButton = besideButton(32);
    ASSERT_FALSE(overButton.empty());
    EXPECT_EQ(overButton.back().rfind("Declare now, or pass and wait | drawn onto ", 0), 0u) << overButton.back();
    EXPECT_EQ(besideButton(50), std::vector<std::string>{});
    // A label on a tile picture, and one beside it.
    const std::vector<std::string> onPicture = frame([&] {
        ui::fillBox(canvas.renderer, 150, 10, 60, 60, 0xFF30A050u);
        ui::notePicture(canvas.renderer, SDL_Rect{150, 10, 60, 60});
        cache.drawText("Dealer", 160, 30, white, 24);
        cache.drawText("Beside", 20, 80, white, 24);
    });
    ASSERT_EQ(onPicture.size(), 1u);
    EXPECT_EQ(onPicture[0].rfind("Dealer | drawn onto 1 picture from 150,10 60x60", 0), 0u) << onPicture[0];
    // On its own ground, outlined, it is not.
    EXPECT_EQ(frame([&] {
                  ui::fillBox(canvas.renderer, 10, 10, 220, 40, 0xFF604020u);
                  ui::drawTextInBox(cache, "Outlined", 10, 10, 220, 40, white, 24, 0xFF000000u);
              }),
              std::vector<std::string>{});
    // A shadow under its own text, a fill beside the text and a translucent
    // tint that keeps it readable are no cover.
    EXPECT_EQ(frame([&] {
                  cache.drawText("Shadow", 21, 21, 0xFF000080u, 24);
                  cache.drawText("Shadow", 20, 20, white, 24);
                  ui::fillBox(canvas.renderer, 200, 10, 50, 40, 0xFF336699u);
                  ui::fillBox(canvas.renderer, 0, 0, 160, 60, 0x30000000u);
              }),
              std::vector<std::string>{});
    // A backdrop over the whole canvas covers what is below, and so does a
    // panel that says it covers.
    EXPECT_TRUE(frame([&] {
                    cache.drawText("Below", 20, 20, white, 24);
                    ui::fillBox(canvas.renderer, 0, 0, 320, 120, 0xC0000000u);
                }).empty());
    EXPECT_TRUE(frame([&] {
                    cache.drawText("Below", 20, 20, white, 24);
                    ui::coverBelow(SDL_Rect{0, 0, 200, 80});
                    ui::fillBox(canvas.renderer, 0, 0, 200, 80, 0xFF202020u);
                }).empty());
    // A panel that cuts the text does not.
    EXPECT_EQ(frame([&] {
                  cache.drawText("Half hidden", 20, 20, white, 24);
                  ui::coverBelow(SDL_Rect{0, 0, 60, 80});
                  ui::fillBox(canvas.renderer, 0, 0, 60, 80, 0xFF202020u);
              }).size(),
              1u);
    // A toast laid over the table may cut what it lands on while it shows.
    EXPECT_TRUE(frame([&] {
                    cache.drawText("Half hidden", 20, 20, white, 24);
                    ui::noticeOver(SDL_Rect{0, 0, 60, 80});
                    ui::fillBox(canvas.renderer, 0, 0, 60, 80, 0xFF202020u);
                }).empty());
    // Faces are artwork: stacked tiles hide each other.
    EXPECT_TRUE(frame([&] {
                    const ui::TextRoleScope faces(ui::TextRole::Artwork);
                    cache.drawText("Face", 20, 20, white, 24);
                    ui::fillBox(canvas.renderer, 10, 10, 40, 40, 0xFF336699u);
                }).empty());
}

TEST_F(TextAuditDraw, TheKeyHintIsHiddenWholeOrNotAtAll) {
    testutil::ScopedLanguage language("en");
    ui::KeyTable keys;
    keys.on(input::Confirm, "ui.common.action.confirm", [] {});
    auto frame = [&](std::uint32_t fill, const SDL_Rect& rect) {
        found.clear();
        clear();
        ui::beginAuditFrame(canvas.renderer);
        const std::string hint = keys.hint(ui::InputDevice::Keyboard);
        cache.drawText(hint, 10, 80, 0xFFFFFFFFu, 18);
        ui::fillBox(canvas.renderer, rect.x, rect.y, rect.w, rect.h, fill);
        ui::endAuditFrame();
        return found.size();
    };
    // Under a dimmed backdrop the hint still shows, naming keys that no longer act.
    EXPECT_EQ(frame(0xC0000000u, SDL_Rect{0, 0, 320, 120}), 1u);
    // Under the opaque panel of a page, whole, it is gone.
    EXPECT_EQ(frame(0xFF202020u, SDL_Rect{0, 0, 320, 120}), 0u);
    // Half under a panel it is cut.
    EXPECT_EQ(frame(0xFF202020u, SDL_Rect{0, 0, 320, 90}), 1u);
}

}  // namespace

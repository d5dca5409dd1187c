// The settings overlay's page logic and its controls help rows.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/i18n.h"
#include "services/settings.h"
#include "app/settings_panel.h"
#include "app/text_cache.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace {

// The panel gets null for both constructor arguments because these tests exercise page logic and
// never draw. Its hooks count or record calls instead of acting.
struct PanelTest : testing::Test {
    ui::SettingsPanel panel{nullptr, nullptr};
    std::vector<std::string> stored;
    int toggles = 0, checks = 0, clicks = 0;
    void SetUp() override {
        // Settings are global to the process. Resetting them here and in TearDown keeps a language
        // chosen in one test from reaching the next.
        ui::settings() = ui::Settings{};
        // The hook also writes the language into the settings, because open() takes the marked
        // choice from there when the panel is shown again.
        panel.storeLanguage = [this](const std::string& code) {
            stored.push_back(code);
            ui::settings().language = code;
        };
        panel.toggleSound = [this] { ++toggles; };
        panel.checkUpdate = [this] { ++checks; };
        panel.click = [this] { ++clicks; };
    }
    void TearDown() override { ui::settings() = ui::Settings{}; }
};

// The menu has five items, 0 to 4, and steps past either end come round. A step of 0 must change
// nothing.
TEST_F(PanelTest, MenuSelectionWraps) {
    panel.open();
    panel.selected = 4;
    panel.moveSelection(1);
    EXPECT_EQ(panel.selected, 0);
    panel.moveSelection(-1);
    EXPECT_EQ(panel.selected, 4);
    panel.moveSelection(0);
    EXPECT_EQ(panel.selected, 4);
}

// The taps trace the item boxes: x from 360 to 919, the first top edge at y = 126 and a new item
// every 98. Item 1 starts at 126 + 98 = 224 and still reacts at 299; item 4 starts at 126 + 4 * 98
// = 518.
TEST_F(PanelTest, TapBandsIncludeBothEdgesOfTheColumn) {
    panel.open();
    panel.onTap(920, 126);
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
    panel.onTap(919, 210);  // between items 0 and 1
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
    panel.onTap(919, 126);
    EXPECT_EQ(panel.selected, 0);
    EXPECT_EQ(panel.page, ui::SettingsPanel::Language);
    // Item 0 opened the language page, so the panel has to return to the menu before the next menu
    // taps mean anything.
    panel.back();
    panel.onTap(360, 224 + 75);  // item 1, bottom edge
    EXPECT_EQ(panel.selected, 1);
    EXPECT_EQ(toggles, 1);
    panel.onTap(500, 322);  // item 2
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);  // stays open for the status line
    panel.onTap(500, 518);  // item 4 closes
    EXPECT_EQ(panel.page, ui::SettingsPanel::Closed);
}

TEST_F(PanelTest, LanguageConfirmStoresAndReopenMarksIt) {
    panel.open();
    // Default settings mark the first language.
    EXPECT_EQ(panel.languageChoice, 0);
    panel.selected = 0;
    panel.activate();
    ASSERT_EQ(panel.page, ui::SettingsPanel::Language);
    // On the language page the same call moves the language choice instead of the menu selection.
    // Nothing is stored until activate() confirms it.
    panel.moveSelection(1);
    panel.activate();
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
    ASSERT_EQ(stored, std::vector<std::string>{"zh_tw"});
    panel.back();
    EXPECT_EQ(panel.page, ui::SettingsPanel::Closed);
    // Opening again must read the stored language, so the mark stands on 1 and not on the default.
    panel.open();
    EXPECT_EQ(panel.languageChoice, 1);
    // A tap on the first language button chooses it at once.
    panel.activate();
    panel.onTap(640, 273);
    EXPECT_EQ(stored.back(), "zh");
}

// The help is opened without open(), so there was no menu before it. Both ways out, the button and
// back(), must still end at the menu.
TEST_F(PanelTest, HelpOpenedDirectlyGoesBackToTheMenu) {
    panel.openControlsHelp();
    // Wheeling up at the top would go below 0 and is held there.
    panel.scrollWheel(1);
    EXPECT_EQ(panel.scroll, 0);
    // On the help page a selection step scrolls by 24.
    panel.moveSelection(1);
    EXPECT_EQ(panel.scroll, 24);
    panel.dragStart(300);
    // Dragging up from 300 to 200 adds 100 to the 24 already scrolled. Going on down to 600 would
    // give 24 - 300 = -276, which is held at 0.
    panel.dragMove(200);
    EXPECT_EQ(panel.scroll, 124);
    panel.dragMove(600);
    EXPECT_EQ(panel.scroll, 0);
    panel.dragEnd();
    // x = 499 is just left of the button and does nothing; the tap at 779, 663 is still on it and
    // also makes the click sound hook run.
    panel.onTap(499, 612);
    EXPECT_EQ(panel.page, ui::SettingsPanel::Help);
    panel.onTap(779, 663);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
    panel.openControlsHelp();
    panel.back();
    EXPECT_EQ(panel.page, ui::SettingsPanel::Menu);
}

// Despite its name this puts angle brackets around the text. The expected rows then show which
// parts went through the hook: label, keys and descriptions do, separators do not.
std::string upper(const std::string& s) { return "<" + s + ">"; }

TEST(ControlsHelpTest, RowsFromTheFile) {
    const std::string doc = R"({"platforms":{"pc_keyboard":{"label":"head","rows":[
        {"keys":["Ctrl","Q"],"sep":"+","desc":"quit"},
        {"keys":["Esc","B"],"desc":"back"},
        {"keys":["H"]}]}}})";
    const auto rows = ui::parseControlsHelp(true, doc, upper);
    // The label becomes a heading row of its own, so three rows in the file give four.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "<head>");
    EXPECT_TRUE(rows[0].centred);
    EXPECT_EQ(rows[0].gap, 12);
    EXPECT_EQ(rows[1].text, "<Ctrl> + <Q>   <quit>");
    // Without "sep" the keys are joined by a bar.
    EXPECT_EQ(rows[2].text, "<Esc> | <B>   <back>");
    // A missing description goes through the hook as an empty text; the row is kept.
    EXPECT_EQ(rows[3].text, "<H>   <>");
    EXPECT_EQ(rows[1].size, 26);
    EXPECT_EQ(rows[1].gap, 8);
    EXPECT_FALSE(rows[1].centred);
}

TEST(ControlsHelpTest, FailuresKeepTheRowsReadSoFar) {
    // The second row's key is a number instead of a string. The row before it must survive,
    // followed by the error line.
    const std::string numberKey =
        R"({"platforms":{"pc_keyboard":{"rows":[{"keys":["A"],"desc":"a"},{"keys":[5]}]}}})";
    // A null hook leaves the texts as they stand in the file.
    auto rows = ui::parseControlsHelp(true, numberKey, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "A   a");
    EXPECT_EQ(rows[1].text, "读取 data/ui/controls.json 失败");
    EXPECT_EQ(rows[1].size, 24);
    EXPECT_TRUE(rows[1].centred);

    // Broken JSON, a missing platform and a platform without rows each end in the error line
    // alone.
    for (const std::string bad : {"not json", R"({"platforms":{}})", R"({"platforms":{"pc_keyboard":{}}})"}) {
        rows = ui::parseControlsHelp(true, bad, nullptr);
        ASSERT_EQ(rows.size(), 1u) << bad;
    }
    // The first argument tells whether the file could be read; false gives the error line whatever
    // the content is.
    EXPECT_EQ(ui::parseControlsHelp(false, "", nullptr).size(), 1u);
    // A document nested far deeper than the help needs is refused whole.
    const std::string deep = R"({"platforms":{"pc_keyboard":{"rows":[{"keys":["A"],"desc":"a"}]}},"x":)" +
                             std::string(150000, '[') + std::string(150000, ']') + "}";
    rows = ui::parseControlsHelp(true, deep, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "读取 data/ui/controls.json 失败");
}

TEST(ControlsHelpTest, WrapsEvery800UnitsBetweenWords) {
    ui::HelpRow row{std::string(120, 'x'), 26, 0xFFFFFFFFu, false, 8, {}, "", ""};
    // Each measured piece is 26 wide, so 30 letters take 780 and a 31st would need 806. The 120
    // letters are one word longer than a line, which has to be split: 120 / 30 = 4 lines.
    const auto wrapped = ui::wrapHelpRows({row}, 800, [](const std::string&, int) { return 26; });
    ASSERT_EQ(wrapped.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(wrapped[i].text.size(), 30u);
    // The gap belongs to the row, so only its first line carries it.
    EXPECT_EQ(wrapped[0].gap, 8);
    EXPECT_EQ(wrapped[1].gap, 0);
    EXPECT_EQ(wrapped[3].gap, 0);
    // UTF-8 characters are never split.
    // Punctuation never begins a line: "认" goes down with "；".
    ui::HelpRow zh{"确认；主界面上推进一年", 26, 0, false, 8, {}, "", ""};
    // 52 units hold two characters. Filling the first line with both would push the semicolon to
    // the start of the next, so one character moves down, and the eleven characters need six
    // lines.
    const auto z = ui::wrapHelpRows({zh}, 52, [](const std::string&, int) { return 26; });
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[0].text, "确");
    EXPECT_EQ(z[1].text, "认；");
    // The height is the single gap of 8 plus 28 for each of the six lines of size 26, which is
    // 176.
    EXPECT_EQ(ui::helpRowsHeight(z), 8 + 6 * 28);
}

// The shipped page in every language, measured with the game's font: every
// line is on the page without scrolling, keys and descriptions stay in their
// columns, words are never cut and key names never split.
TEST(ControlsHelpTest, EveryLineFitsInEveryLanguage) {
    rendertest::TextCanvas tc;
    // Without the font the widths would mean nothing, so the test stops here.
    ASSERT_TRUE(tc.fontLoaded);
    std::ifstream in(OV_SOURCE_DIR "/data/ui/controls.json", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // The same measure serves the layout and the checks below, so both judge a line by equal
    // widths.
    auto width = [&tc](const std::string& text, int size) {
        int w = 0, h = 0;
        tc.text.measureText(text, size, w, h);
        return w;
    };
    for (const char* lang : {"zh", "en", "zh_tw", "ja"}) {
        SCOPED_TRACE(lang);
        // This has to come before parsing, because the hook looks the texts up in the current
        // language.
        const testutil::ScopedLanguage language(lang);
        const auto rows = ui::parseControlsHelp(true, content.str(), [](const std::string& k) { return ui::lookupText(k); });
        const ui::HelpLayout layout = ui::layoutHelpRows(rows, 976, ui::SettingsPanel::kHelpViewHeight, width);
        EXPECT_LE(layout.height, ui::SettingsPanel::kHelpViewHeight);
        // The descriptions get what the key column and the space between the columns leave of the
        // 976 units.
        const int descWidth = 976 - layout.keysWidth - ui::SettingsPanel::kHelpColumnGap;
        std::string allDesc, allKeys, expectedDesc, expectedKeys;
        for (const ui::HelpLine& line : layout.lines) {
            // A long language may be set in smaller type to fit the page, but not below 18.
            EXPECT_GE(line.size, 18) << line.keys << line.desc;
            EXPECT_LE(width(line.text, line.size), 976) << line.text;
            EXPECT_LE(width(line.keys, line.size), layout.keysWidth) << line.keys;
            // A line broken after a space keeps that space at its end, so one blank may stick out
            // beyond the column.
            EXPECT_LE(width(line.desc, line.size), descWidth + width(" ", line.size)) << line.desc;
            allDesc += line.desc;
            // The line break between entries keeps a name split over two lines from being found as
            // whole further down.
            allKeys += line.keys + "\n";
        }
        for (const ui::HelpRow& row : rows) {
            expectedDesc += row.desc;
            for (const std::string& name : row.keys) {
                // Each name stands whole on one line.
                EXPECT_NE(allKeys.find(name), std::string::npos) << name;
            }
        }
        // Joined without separators, the lines must give back the descriptions exactly: nothing
        // lost, repeated or added at the breaks.
        EXPECT_EQ(allDesc, expectedDesc);
        // Latin lines end at a word boundary.
        for (size_t i = 0; i + 1 < layout.lines.size(); ++i) {
            const std::string& a = layout.lines[i].desc;
            const std::string& b = layout.lines[i + 1].desc;
            // A line with keys starts a new row, so only continuation lines are compared with the
            // one before them.
            if (a.empty() || b.empty() || !layout.lines[i + 1].keys.empty()) continue;
            const auto isLetter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
            // A letter or digit on both sides of the break would mean a word was cut. The cast
            // matters because isalnum is undefined for negative char values, which UTF-8 bytes can
            // have.
            EXPECT_FALSE(isLetter(a.back()) && isLetter(b.front())) << a << " | " << b;
        }
    }
}

// A file that cannot be opened gives an empty string, so the failure shows up later in whatever
// reads the text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ControlsHelpTest, ShippedFileParsesAndEveryKeyHasItsTexts) {
    const std::string content = readFile(OV_SOURCE_DIR "/data/ui/controls.json");
    std::set<std::string> keys;
    // The hook collects each text key the parser asks for and returns it unchanged, so no
    // translation table is needed at this point.
    const auto rows = ui::parseControlsHelp(true, content, [&keys](const std::string& k) {
        keys.insert(k);
        return k;
    });
    // The error line alone would be one row, so this also rules out a failed read.
    ASSERT_GT(rows.size(), 10u);
    for (const auto& r : rows) EXPECT_NE(r.text, "读取 data/ui/controls.json 失败");
    for (const char* lang : {"zh", "en"}) {
        const auto table = nlohmann::json::parse(readFile(std::string(OV_SOURCE_DIR "/data/i18n_") + lang + ".json"));
        for (const std::string& k : keys) {
            // Only keys starting with "ui." are looked up in the tables; other texts, such as key
            // names, are passed over.
            if (k.rfind("ui.", 0) == 0) {
                EXPECT_TRUE(table.contains(k)) << lang << " lacks " << k;
            }
        }
    }
}

}  // namespace

namespace {

// The help page keeps its layout from frame to frame and makes it again when
// its rows (the file read each time, through the text hook) or what they are
// measured with change; each change shows in the layout.
TEST(ControlsHelpTest, KeptLayoutIsMadeAgainWhenItsRowsOrMeasuresChange) {
    rendertest::TextCanvas tc;
    ASSERT_TRUE(tc.fontLoaded);
    // Puts the display scale back to 1 on every way out, including a failed assertion. It is
    // declared after the canvas and so destroyed before it, while the text cache it refers to
    // still exists.
    struct Restore {
        ui::TextCache& text;
        ~Restore() { ui::setUiScale(&text, 1.0f); }
    } restore{tc.text};
    testutil::ScopedLanguage language("zh");
    ui::SettingsPanel panel(tc.renderer(), &tc.text);
    panel.textHook = ui::lookupText;
    // Turns a layout into plain strings, the measures first and then one per line, so that two
    // layouts can be compared whole and a mismatch prints readably.
    auto flat = [](const ui::HelpLayout& l) {
        std::vector<std::string> out{std::to_string(l.keysWidth) + "/" + std::to_string(l.height)};
        for (const ui::HelpLine& line : l.lines)
            out.push_back(line.text + "|" + line.keys + "|" + line.desc + "|" + std::to_string(line.size));
        return out;
    };
    // Builds the reference layout from scratch with the same file, width and measure. The texts go
    // through panel.text so that a replaced hook counts here too.
    auto fresh = [&] {
        const std::string content = readFile(OV_SOURCE_DIR "/data/ui/controls.json");
        const auto rows = ui::parseControlsHelp(true, content, [&panel](const std::string& k) { return panel.text(k); });
        return flat(ui::layoutHelpRows(rows, 976, ui::SettingsPanel::kHelpViewHeight, [&tc](const std::string& t, int s) {
            int w = 0, h = 0;
            tc.text.measureText(t, s, w, h);
            return w;
        }));
    };
    // The first call fills the kept layout, which must equal one made from nothing.
    EXPECT_EQ(flat(panel.controlsHelpLayout(tc.text)), fresh());
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up: the new hook is applied while the language is already English, and the
    // scale changes on top of both.
    const Change changes[] = {
        {"language", [] { ui::settings().language = "en"; }},
        {"text hook", [&] { panel.textHook = [](const std::string& k) { return ui::lookupText(k) + "!"; }; }},
        {"display scale", [&] { ui::setUiScale(&tc.text, 1.25f); }},
    };
    for (const Change& c : changes) {
        // Asking the panel before the change makes sure a layout is being kept that the change has
        // to push out.
        const auto before = flat(panel.controlsHelpLayout(tc.text));
        c.apply();
        // If the change left the layout as it was, the comparison below would pass even with an
        // outdated one.
        EXPECT_NE(fresh(), before) << c.name << ": the change does not show";
        EXPECT_EQ(flat(panel.controlsHelpLayout(tc.text)), fresh()) << c.name;
    }
}

}  // namespace

/*
 * Checks how text templates are filled with arguments and how the parts of a name are joined.
 * trFormat looks its template up in the current language's table and fills one placeholder number
 * after another, while the fillNumbered functions take a literal template, go through it once and
 * can choose a word form or report ranges. Some tests change the process-wide language, so they
 * keep the old value and put it back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/i18n.h"
#include "services/settings.h"
#include "services/text_format.h"

// Arguments are filled in order over the whole text, which explains the two cases with
// placeholders as arguments. With "{p1}" and "B", "{p0}-{p1}" first becomes "{p1}-{p1}" and then
// "B-B". With "x" and "{p0}", the number 0 is already done when "{p0}" arrives, so it stays.
TEST(TextFormat, PlaceholderTable) {
    struct Case { const char* tmpl; std::string a, b; const char* want; } cases[] = {
        {"{p0} and {p0}", "x", "y", "x and x"},                // repeated; an unused argument is ignored
        {"{p1} before {p0}", "first", "second", "second before first"},
        {"{p0}{p2}", "a", "b", "a{p2}"},                       // no third argument: stays
        {"{p0}-{p1}", "{p1}", "B", "B-B"},                     // a later placeholder inside an argument is filled
        {"{p0}|{p1}", "x", "{p0}", "x|{p0}"},                  // an argument's own earlier placeholder stays
        {"{p} {p0 {{p0}} {p10} {P0} p0", "v", "w", "{p} {p0 {v} {p10} {P0} p0"},
        {"no placeholders", "a", "b", "no placeholders"},
        {"{p0}", "", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::trFormat(std::string(c.tmpl), c.a, c.b), c.want) << c.tmpl;
}

TEST(TextFormat, FillPlaceholdersAndReplaceAll) {
    EXPECT_EQ(ui::fillPlaceholders("{p3}{p2}{p1}{p0}", "a", "b", "c", "d"), "dcba");
    // A replacement is not searched again for the same placeholder; otherwise an argument equal to
    // its own placeholder would never come to an end.
    EXPECT_EQ(ui::fillPlaceholders("[{p0}] [{p0}]", "{p0}", "", "", ""), "[{p0}] [{p0}]");
    EXPECT_EQ(ui::fillPlaceholders("{p0}{p4}", "x", "", "", ""), "x{p4}");
    EXPECT_EQ(ui::replaceAll("a{cell}b{cell}", "{cell}", "{cell}{cell}"), "a{cell}{cell}b{cell}{cell}");
    // An empty search text matches at every position, so it has to be treated as nothing to
    // replace.
    EXPECT_EQ(ui::replaceAll("abc", "", "x"), "abc");
    // The first two letters become one "a" and the search goes on behind it, where a single "a" is
    // left. Searching the result again would give "a".
    EXPECT_EQ(ui::replaceAll("aaa", "aa", "a"), "aa");
}

TEST(TextFormat, LooksTemplatesUpAndTakesTextPointers) {
    const std::string saved = ui::settings().language;
    ui::settings().language = "en";
    ui::languageTable("zh")["test.format.age"] = "{p0}岁，{p1}两";
    ui::languageTable("en")["test.format.age"] = "age {p0}, {p1} taels";

    const char* ptr = "12";
    const char* none = nullptr;
    EXPECT_EQ(ui::trFormat("test.format.age", ptr, std::string("300")), "age 12, 300 taels");
    // A null text pointer counts as an empty argument, so its place is left blank and the next
    // argument keeps its number.
    EXPECT_EQ(ui::trFormat(std::string("test.format.age"), none, "5"), "age , 5 taels");
    EXPECT_EQ(ui::trFormat("{p0}/{p1}/{p2}/{p3}/{p4}/{p5}", "a", "b", "c", std::string("d"), "e", "f"), "a/b/c/d/e/f");
    EXPECT_EQ(ui::trFormat("{p6}:{p0}/{p1}/{p2}/{p3}/{p4}/{p5}/{p6}", "a", "b", "c", std::string("d"), "e", "f", "g"),
              "g:a/b/c/d/e/f/g");
    // A key that no table holds serves as the template itself; having no placeholders, it comes
    // back unchanged and the argument is ignored.
    EXPECT_EQ(ui::trFormat("test.format.absent", "x"), "test.format.absent");
    EXPECT_EQ(ui::trFormat(none), "");
    // A Chinese literal template is used as it is outside Traditional Chinese.
    EXPECT_EQ(ui::trFormat("第{p0}代", "3"), "第3代");
    EXPECT_EQ(ui::trFormatP0("test.format.age", "7"), "age 7, {p1} taels");

    // Both tables hold the key, so the changed result shows that the language is looked up at each
    // call.
    ui::settings().language = "zh";
    EXPECT_EQ(ui::trFormat("test.format.age", "12", "300"), "12岁，300两");
    ui::settings().language = saved;
}

TEST(TextFormat, TrackedFillReportsWhereEachArgumentLanded) {
    std::vector<ui::FilledRange> where;
    // The ranges come in the order of the output, not of the arguments: argument 1 is used first
    // and again last, which makes three ranges for two arguments.
    const std::string out = ui::fillNumberedTracked("{p1} and {p0}, {p1}! {p9} {p", {"甲", "Bob"}, where);
    EXPECT_EQ(out, "Bob and 甲, Bob! {p9} {p");
    // Stops the test before the indexing below if the number of ranges is wrong.
    ASSERT_EQ(where.size(), 3u);
    EXPECT_EQ(where[0].arg, 1);
    EXPECT_EQ(out.substr(where[1].start, where[1].end - where[1].start), "甲");
    // Ranges count bytes and the end is exclusive: "Bob and " takes 8, the Chinese character 3 and
    // ", " 2, so the last range starts at 13.
    EXPECT_EQ(where[2].start, std::string("Bob and 甲, ").size());
    // An argument that looks like a placeholder is not filled again.
    EXPECT_EQ(ui::fillNumberedTracked("{p0}", {"{p0}"}, where), "{p0}");
}

TEST(TextFormat, CountWordsAgreeWithTheirNumber) {
    struct Case {
        const char* tmpl;
        std::vector<std::string> args;
        const char* want;
    };
    // The argument "1" takes the word before the bar and other numbers, 0 included, the one after
    // it. A placeholder ends at its first closing brace, so "{p0:a}|b}" has no bar inside and
    // stays as written.
    const Case cases[] = {
        {"{p0}: {p1} {p1:year|years} lost", {"Ill", "1"}, "Ill: 1 year lost"},
        {"{p0}: {p1} {p1:year|years} lost", {"Ill", "12"}, "Ill: 12 years lost"},
        {"{p0} {p0:tael|taels}", {"0"}, "0 taels"},
        {"{p0} {p0:|s}", {"1"}, "1 "},
        {"{p2:a|b} {p0", {"1"}, "{p2:a|b} {p0"},  // no such argument, unclosed placeholder
        {"{p0:no bar} {p0}", {"1"}, "{p0:no bar} 1"},
        {"{p0:a}|b}", {"1"}, "{p0:a}|b}"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::fillNumbered(c.tmpl, c.args), c.want) << c.tmpl;
    std::vector<ui::FilledRange> where;
    const std::string out = ui::fillNumberedTracked("{p0} {p0:item|items} for {p1}", {"1", "30"}, where);
    EXPECT_EQ(out, "1 item for 30");
    // Three placeholders give only two ranges, because the chosen word "item" is not an argument
    // and is not reported.
    ASSERT_EQ(where.size(), 2u);
    EXPECT_EQ(out.substr(where[1].start, where[1].end - where[1].start), "30");
}

// A place or honorific kept in Chinese characters before a translated office.
TEST(TextFormat, NamePartsGetASpaceWhereScriptsMeet) {
    const struct {
        const char* left;
        const char* right;
        const char* joined;
    } cases[] = {
        {"鄱湖安", "Tax Office Commissioner", "鄱湖安 Tax Office Commissioner"},
        {"鄱湖安", "税课司大使", "鄱湖安税课司大使"},
        {"Grand", "太保", "Grand 太保"},
        {"忠勇", "公", "忠勇公"},
        {"", "Duke", "Duke"},
        {"鄱湖安", "", "鄱湖安"},
        {"Vice", " General", "Vice General"},  // a part that brings its own space keeps it
    };
    // No language is set here, so these results hold for a current language other than English,
    // where "忠勇" and "公" would get a space between them.
    for (const auto& c : cases) EXPECT_EQ(ui::joinNameParts(c.left, c.right), c.joined) << c.left << "|" << c.right;
}

// English parts every name from the next, whatever the script of each part;
// Chinese and Japanese keep their own rule.
TEST(TextFormat, NamePartsFollowTheLanguagesWordSpaces) {
    struct Case {
        const char* lang;
        const char* left;
        const char* right;
        const char* joined;
    };
    // The same pair "忠勇" and "公" stands under "en" and "ja" to show that the language decides, not
    // the script. A space that a part already brings is not doubled.
    const Case cases[] = {
        {"en", "Loyal", "Duke", "Loyal Duke"},
        {"en", "信勤相", "Governor-General", "信勤相 Governor-General"},
        {"en", "忠勇", "公", "忠勇 公"},
        {"en", "Vice ", "General", "Vice General"},
        {"en", "", "Duke", "Duke"},
        {"ja", "忠勇", "公", "忠勇公"},
        {"zh_tw", "信勤相", "總督", "信勤相總督"},
    };
    const std::string saved = ui::languageOverride();
    for (const Case& c : cases) {
        ui::languageOverride() = c.lang;
        // EXPECT lets the loop run on after a mismatch, so the override is still put back below;
        // an ASSERT would return before that.
        EXPECT_EQ(ui::joinNameParts(c.left, c.right), c.joined) << c.lang << ": " << c.left << "|" << c.right;
    }
    ui::languageOverride() = saved;
}

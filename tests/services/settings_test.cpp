/*
 * Writes settings texts into a temporary folder and checks what loading, saving and the scanning
 * readers make of them. Loading returns a record and also replaces the process-wide one, so the
 * shared fixture saves that record before a test and puts it back after. Tests with a damaged file
 * follow one order: write the text, load it, then save to the same path and look for the ".bad"
 * copy. Limits and type checks go through parseSettings, which needs no file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "services/settings.h"
#include "support/temp_env.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the path is made here, not the file, so a test that writes nothing sees a missing
        // settings file.
        path_ = (dir_ / "settings.json").string();
        saved_ = ui::settings();
    }
    // Loading changes ui::settings(), and without this step a language or a switch set by one test
    // would reach the later tests of the same process.
    void TearDown() override { ui::settings() = saved_; }
    void write(const std::string& text) {
        // Binary mode keeps line ends and odd bytes as given. Opening truncates the earlier text,
        // and the stream closes when the function returns, so a load right after it sees the whole
        // text.
        std::ofstream f(path_, std::ios::binary);
        f << text;
    }
    std::string read() const {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    // tmp_ must stay declared before dir_: members are initialised in declaration order, and dir_
    // is a reference to the path held by tmp_.
    testutil::TempDir tmp_{"ov_settings"};
    const fs::path& dir_ = tmp_.path();
    std::string path_;
    ui::Settings saved_;
};

// Gives each of the sixteen saved keys a value within its limits (llkStage 17 of at most 34,
// hbFail 3 of at most 64, did as 32 lowercase hex digits), so a load has no reason to change one
// and the round trip can compare whole records.
ui::Settings sample() {
    ui::Settings s;
    s.sfx = false;
    s.notification = false;
    s.language = "zh_tw";
    s.llkStage = 17;
    s.llkStyle = "poker";
    s.match3High = 123456;
    s.agreeNet = true;
    s.netAsked = true;
    s.did = "0123456789abcdef0123456789abcdef";
    s.uid = "u_42-Ab";
    s.uidAt = 1767225600;
    s.hbSeq = 999;
    s.hbLastTs = 1767225601;
    s.hbTryTs = 1767225602;
    s.hbFail = 3;
    // Holds what could mislead a search for keys in the raw text: an escaped key with a value, a
    // backslash before a quote, a line feed and unbalanced braces.
    s.notice = "年终\"公告\": {\"language\": \"en\"}, C:\\path\\\"x\\\nsecond line }{";
    return s;
}

}  // namespace

TEST_F(SettingsFile, HostileTextsRoundTripByteForByte) {
    const ui::Settings s = sample();
    ASSERT_TRUE(s.saveTo(path_));
    const std::string first = read();

    ui::Settings loaded = ui::loadSettingsFrom(path_);
    EXPECT_EQ(loaded, s);
    EXPECT_EQ(ui::settings(), s);  // the process-wide record holds what was loaded
    EXPECT_EQ(loaded.language, "zh_tw");
    EXPECT_EQ(loaded.notice, s.notice);

    // Saving the loaded record again must give the same bytes, so neither the escaping nor the
    // order may drift from one save to the next.
    ASSERT_TRUE(loaded.saveTo(path_));
    EXPECT_EQ(read(), first);
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));

    // Proper JSON with the keys in field order, one per line, line feeds only.
    auto j = nlohmann::ordered_json::parse(first);
    const char* keys[] = {"sfx",      "notification", "language", "llkStage", "llkStyle", "match3High",
                          "agreeNet", "netAsked",     "did",      "uid",      "uidAt",    "hbSeq",
                          "hbLastTs", "hbTryTs",      "hbFail",   "notice"};
    // Must stop the test on a mismatch, because the loop below indexes keys with the position of
    // each member.
    ASSERT_EQ(j.size(), std::size(keys));
    size_t i = 0;
    // ordered_json keeps the members as they stand in the text; the plain json type sorts its keys
    // and would hide a changed order.
    for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), keys[i]);
    EXPECT_EQ(first.rfind("{\n  \"sfx\": false,\n  \"notification\": false,\n  \"language\": \"zh_tw\",\n", 0), 0u);
    // The last member ends with its quote and no comma, followed by the closing brace and a final
    // line feed.
    EXPECT_EQ(first.substr(first.size() - 4), "\"\n}\n");
    EXPECT_EQ(first.find('\r'), std::string::npos);
    // One line for the opening brace, sixteen for the members and one for the closing brace make
    // 18. The line feed inside the notice is written as an escape and adds none.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 18);
}

TEST_F(SettingsFile, ServerTextsCannotRewriteOtherSettings) {
    ui::Settings s;
    s.language = "zh";
    // Pasted between quotes without escaping, this text and the notice below would end their own
    // strings and add members such as "language": "en" and "hbFail": 64.
    s.uid = "x\", \"language\": \"en\", \"y\": \"";
    s.notice = "\", \"sfx\": false, \"hbFail\": 64, \"z\": \"";
    ASSERT_TRUE(s.saveTo(path_));
    ui::Settings loaded = ui::loadSettingsFrom(path_);
    EXPECT_EQ(loaded.language, "zh");
    EXPECT_TRUE(loaded.sfx);
    EXPECT_EQ(loaded.hbFail, 0);
    EXPECT_EQ(loaded.uid, "");  // not a well-formed id: never written
    EXPECT_EQ(loaded.notice, s.notice);
}

TEST_F(SettingsFile, UidAndNoticeAreCheckedOnLoad) {
    // In a raw string the escapes reach the JSON parser as they stand. Of the decoded control
    // characters only the line feed survives: the bell, carriage return, tab and delete are
    // dropped, which leaves "ab", a line feed and "cd".
    write(R"({"uid": "has space", "notice": "a\u0007b\r\nc\td\u007f"})");
    ui::Settings s = ui::loadSettingsFrom(path_);
    EXPECT_EQ(s.uid, "");
    EXPECT_EQ(s.notice, "ab\ncd");

    struct Case { const char* uid; bool ok; } cases[] = {
        {"abc_DEF-09", true}, {"", false}, {"a.b", false}, {"a\"b", false}, {"\xe5\xbc\xa0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::isValidUid(c.uid), c.ok) << c.uid;
    // Sixty-four characters is the longest id accepted, and one more is refused rather than cut.
    EXPECT_TRUE(ui::isValidUid(std::string(64, 'a')));
    EXPECT_FALSE(ui::isValidUid(std::string(65, 'a')));
}

TEST_F(SettingsFile, MissingOrUnusableFileGivesDefaults) {
    const ui::Settings defaults;
    // Starting from a filled record shows that the load itself resets it; with defaults already
    // there, the check on ui::settings() would prove nothing.
    ui::settings() = sample();
    EXPECT_EQ(ui::loadSettingsFrom(path_), defaults);  // no file
    EXPECT_EQ(ui::settings(), defaults);
    EXPECT_EQ(defaults.language, "zh");
    EXPECT_TRUE(defaults.sfx);

    // Runs from no text at all to well-formed JSON of the wrong shape. The last one is an object,
    // but neither its key nor the nested one is a known setting.
    for (const char* text : {"", "garbage", "[1, 2]", "null", "{\"x\": {\"y\": false}}"}) {
        write(text);
        ui::settings() = sample();
        EXPECT_EQ(ui::loadSettingsFrom(path_), defaults) << text;
    }
    // A directory in the file's place is no file, and nothing is moved.
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
    ui::settings() = sample();
    EXPECT_EQ(ui::loadSettingsFrom(path_), defaults);
    EXPECT_FALSE(fs::exists(path_ + ".bad"));
    std::filesystem::remove(path_);
}

// One damaged spot costs only the members it touches; the damaged file is
// kept as settings.json.bad when the next save replaces it.
TEST_F(SettingsFile, DamagedFileKeepsEveryReadableMember) {
    const std::string did = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        std::string text;
        bool keepsLanguage;  // the damage spares "language"
    } cases[] = {
        {"trailing comma", "{\"match3High\":5000,\"did\":\"" + did + "\",\"hbSeq\":41,\"language\":\"en\",}", true},
        {"invalid UTF-8", "{\"match3High\": 5000, \"notice\": \"\xff\xfe\", \"did\": \"" + did +
                              "\", \"hbSeq\": 41, \"language\": \"en\"}",
         true},
        {"NUL byte", std::string("{\"match3High\": 5000,") + '\0' + " \"did\": \"" + did +
                         "\", \"hbSeq\": 41, \"language\": \"en\"}",
         true},
        {"cut off", "{\n  \"match3High\": 5000,\n  \"did\": \"" + did + "\",\n  \"hbSeq\": 41,\n  \"lang", false},
        {"broken quote", "{\n  \"notice\": \"abc,\n  \"match3High\": 5000,\n  \"did\": \"" + did +
                             "\",\n  \"hbSeq\": 41,\n  \"language\": \"en\"\n}\n",
         true},
        {"first byte lost", "\n  \"match3High\": 5000,\n  \"did\": \"" + did + "\",\n  \"hbSeq\": 41,\n  \"language\": \"en\"\n}\n",
         true},
        {"broken escape", "{\"notice\": \"\\uZZ\", \"match3High\": 5000, \"did\": \"" + did +
                              "\", \"hbSeq\": 41, \"language\": \"en\"}",
         true},
        {"duplicate key (the first one counts)",
         "{\"match3High\": 5000, \"did\": \"" + did + "\", \"hbSeq\": 41, \"language\": \"en\", \"hbSeq\": 7}", true},
        {"over 1 MiB", "{\"match3High\": 5000, \"did\": \"" + did + "\", \"hbSeq\": 41, \"language\": \"en\", " +
                           "\"pad\": \"" + std::string(1u << 20, 'x') + "\"}",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a copy found later comes from this case and not from the
        // one before.
        fs::remove(path_ + ".bad");
        write(c.text);
        const ui::Settings s = ui::loadSettingsFrom(path_);
        EXPECT_EQ(s.match3High, 5000);
        EXPECT_EQ(s.did, did);
        EXPECT_EQ(s.hbSeq, 41);
        // The text that is cut off ends inside the key "lang", so no value can be read and the
        // default "zh" stands.
        EXPECT_EQ(s.language, c.keepsLanguage ? "en" : "zh");

        // The next save (here the update check's) keeps the damaged text aside.
        ui::Settings next = s;
        // Raising hbSeq from 41 to 42 sets the new file apart from the damaged text, so the 42
        // read back below can only come from this save.
        next.hbSeq = s.hbSeq + 1;
        ASSERT_TRUE(next.saveTo(path_));
        std::ifstream bad(path_ + ".bad", std::ios::binary);
        std::stringstream held;
        held << bad.rdbuf();
        EXPECT_EQ(held.str(), c.text);
        // This load reads a sound file, and from then on a save has nothing to put aside. The
        // check at the end of the loop relies on it.
        const ui::Settings again = ui::loadSettingsFrom(path_);
        EXPECT_EQ(again.match3High, 5000);
        EXPECT_EQ(again.did, did);
        EXPECT_EQ(again.hbSeq, 42);

        // A sound file is replaced without a copy.
        fs::remove(path_ + ".bad");
        ASSERT_TRUE(again.saveTo(path_));
        EXPECT_FALSE(fs::exists(path_ + ".bad"));
    }
}

// A file wrapped in one more bracket or brace, or with members moved into a
// nested object, still gives every member a scan for each key anywhere in
// the text would (the outermost object's own first, then the first
// occurrence), and the device id is not lost.
TEST_F(SettingsFile, AWrappedFileKeepsItsMembers) {
    const std::string did = "0123456789abcdef0123456789abcdef";
    // The same three members go into most of the wrappings below, so one set of expected values
    // serves every case. The cases written out in full repeat those values and add a differing
    // "language" that must lose.
    const std::string members = R"("language": "en", "llkStage": 7, "did": ")" + did + "\"";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"one more bracket", "[{" + members + "}]"},
        {"two more brackets", "[[\n{" + members + "}\n]]\n"},
        {"one more brace", "{{" + members + "}}"},
        {"after other values", "[1, \"x\", null, {" + members + "}]"},
        {"each key's first occurrence", R"([{"language":"en","did":")" + did + R"("},{"language":"zh_tw","llkStage":7}])"},
        {"wrapped and cut off", "[{" + members},
        {"some members nested", R"({"language": "en", "x": {"llkStage": 7, "did": ")" + did + R"(", "language": "zh_tw"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_ + ".bad");
        write(c.text);
        const ui::Settings s = ui::loadSettingsFrom(path_);
        // Where "language" occurs twice, the "zh_tw" comes later or deeper and loses. In the
        // first-occurrence case "llkStage" stands only in the second object and is still found
        // there.
        EXPECT_EQ(s.language, "en");
        EXPECT_EQ(s.llkStage, 7);
        EXPECT_EQ(s.did, did);
        EXPECT_TRUE(s.sfx);  // what is not there keeps its default
        // The next save writes what was kept, and keeps the wrapped file.
        ASSERT_TRUE(s.saveTo(path_));
        EXPECT_EQ(testutil::readFile(path_ + ".bad"), c.text);
        // The saved file is a plain object again, so loading it gives back the same record without
        // any searching.
        EXPECT_EQ(ui::loadSettingsFrom(path_), s);
    }
}

// Two faults at once: a damaged file, then a save whose write fails (a full
// disk, a kill at the first write). The damaged file stays in place, so the
// next run still reads every member it held.
TEST_F(SettingsFile, ASaveThatFailsAfterADamagedFileLeavesItInPlace) {
    // The comma before the closing brace is the damage; all three members before it remain
    // readable.
    const std::string damaged = "{\"language\": \"en\", \"match3High\": 5000, \"uid\": \"u-1\",}";
    write(damaged);
    ui::Settings s = ui::loadSettingsFrom(path_);
    ASSERT_EQ(s.language, "en");
    // The temporary file's place is taken: its first write fails.
    fs::create_directories(path_ + ".tmp/inside");
    // Marks the new record: the damaged text has no "sfx", whose default is true, so the false
    // read at the end proves that the second save reached the file.
    s.sfx = false;
    EXPECT_FALSE(s.saveTo(path_));
    // The old file may be moved to ".bad" only once the new text has been written. Moved earlier,
    // a failed write would leave nothing at path_ for the next run.
    EXPECT_EQ(testutil::readFile(path_), damaged);
    EXPECT_FALSE(fs::exists(path_ + ".bad"));
    const ui::Settings next = ui::loadSettingsFrom(path_);
    EXPECT_EQ(next.language, "en");
    EXPECT_EQ(next.match3High, 5000);
    EXPECT_EQ(next.uid, "u-1");
    // Once it can be written, the new file is in place and the damaged one kept.
    fs::remove_all(path_ + ".tmp");
    // The same record is saved again after the failure. Now the write succeeds, and the damaged
    // text is put aside at this point.
    EXPECT_TRUE(s.saveTo(path_));
    EXPECT_EQ(testutil::readFile(path_ + ".bad"), damaged);
    EXPECT_FALSE(ui::loadSettingsFrom(path_).sfx);
}

// Two rules decide each case. A value of the wrong type or outside the known choices gives way to
// the default: "ja" becomes "zh", and 2.5 becomes 0 rather than 2. A whole number out of range is
// clamped to the nearest limit: llkStage 99 becomes 34 and -5 becomes 0. The lambdas capture
// nothing, which lets them convert to the plain function pointer in the table.
TEST_F(SettingsFile, AcceptedValuesAndLimits) {
    struct Case {
        const char* json;
        void (*check)(const ui::Settings&);
    } cases[] = {
        {R"({"language": "ja"})", [](const ui::Settings& s) { EXPECT_EQ(s.language, "zh"); }},
        {R"({"language": "en"})", [](const ui::Settings& s) { EXPECT_EQ(s.language, "en"); }},
        {R"({"language": 3})", [](const ui::Settings& s) { EXPECT_EQ(s.language, "zh"); }},
        {R"({"llkStage": 99})", [](const ui::Settings& s) { EXPECT_EQ(s.llkStage, 34); }},
        {R"({"llkStage": -5})", [](const ui::Settings& s) { EXPECT_EQ(s.llkStage, 0); }},
        {R"({"llkStage": 2.5})", [](const ui::Settings& s) { EXPECT_EQ(s.llkStage, 0); }},
        {R"({"llkStyle": "poker"})", [](const ui::Settings& s) { EXPECT_EQ(s.llkStyle, "poker"); }},
        {R"({"llkStyle": "cards"})", [](const ui::Settings& s) { EXPECT_EQ(s.llkStyle, "mahjong"); }},
        {R"({"sfx": false})", [](const ui::Settings& s) { EXPECT_FALSE(s.sfx); }},
        // A bool of the wrong type keeps its default, as the other keys do.
        {R"({"sfx": "yes"})", [](const ui::Settings& s) { EXPECT_TRUE(s.sfx); }},
        {R"({"sfx": 0})", [](const ui::Settings& s) { EXPECT_TRUE(s.sfx); }},
        {R"({"sfx": "false"})", [](const ui::Settings& s) { EXPECT_TRUE(s.sfx); }},
        {R"({"sfx": null})", [](const ui::Settings& s) { EXPECT_TRUE(s.sfx); }},
        {R"({"notification": false, "agreeNet": true, "netAsked": 1})",
         [](const ui::Settings& s) {
             EXPECT_FALSE(s.notification);
             EXPECT_TRUE(s.sfx);  // other bools keep their defaults
             EXPECT_TRUE(s.agreeNet);
             EXPECT_FALSE(s.netAsked);  // not a bool: its default
         }},
        {R"({"agreeNet": "true", "netAsked": true})",
         [](const ui::Settings& s) {
             EXPECT_FALSE(s.agreeNet);
             EXPECT_TRUE(s.netAsked);
         }},
        {R"({"did": "0123456789ABCDEF0123456789ABCDEF"})", [](const ui::Settings& s) { EXPECT_EQ(s.did, ""); }},
        {R"({"did": "0123456789abcdef0123456789abcde"})", [](const ui::Settings& s) { EXPECT_EQ(s.did, ""); }},
        {R"({"hbFail": 500, "hbSeq": 2000000000})",
         [](const ui::Settings& s) {
             // Both numbers lie above their limits, 500 over 64 and 2000000000 over 1000000000,
             // and end at the limit instead of the default.
             EXPECT_EQ(s.hbFail, 64);
             EXPECT_EQ(s.hbSeq, 1000000000);
         }},
        {R"({"match3High": 99999999999, "uidAt": 18446744073709551615})",
         [](const ui::Settings& s) {
             EXPECT_EQ(s.match3High, INT32_MAX);
             // The text holds 2 to the power of 64 minus 1, which fits only an unsigned 64-bit
             // number. Converted without a check it would turn into -1; here it stops at the
             // largest signed value.
             EXPECT_EQ(s.uidAt, INT64_MAX);
         }},
        {R"({"hbLastTs": -1, "hbTryTs": 1767225600})",
         [](const ui::Settings& s) {
             EXPECT_EQ(s.hbLastTs, 0);
             EXPECT_EQ(s.hbTryTs, 1767225600);
         }},
    };
    for (const auto& c : cases) {
        // The checks run inside lambdas that don't know their case, so without this trace a
        // failure would not show which text caused it.
        SCOPED_TRACE(c.json);
        c.check(ui::parseSettings(c.json));
    }
}

TEST_F(SettingsFile, ProcessWideSaveGoesToDataDirectory) {
    { std::ofstream(dir_ / "app.json") << "{}"; }
    // Must be set before the first call that works out the settings path, and it lasts until the
    // end of the test so that loads and saves use the same folder.
    testutil::ScopedEnv data("ORINVALE_DATA", dir_.string());

    EXPECT_EQ(ui::settingsPath(), path_);
    ui::loadSettings();
    ui::settings().llkStyle = "text";
    ui::settings().match3High = 880;
    EXPECT_TRUE(ui::settings().save());
    // Wipes the record in memory, so the values found below can only have come from the file.
    ui::settings() = ui::Settings();
    ui::Settings copy = ui::loadSettings();
    // One check looks at the returned copy and the next at the process-wide record, since
    // loadSettings fills both.
    EXPECT_EQ(copy.llkStyle, "text");
    EXPECT_EQ(ui::settings().match3High, 880);
}

TEST_F(SettingsFile, SaveIntoMissingDirectoryFails) {
    ui::Settings s;
    // Saving reports the failure instead of creating the missing parent folder.
    EXPECT_FALSE(s.saveTo((dir_ / "no_such_dir" / "settings.json").string()));
}

TEST_F(SettingsFile, ScanningReadersReadJsonMembers) {
    const std::string text = R"({"a": true, "b": "x\"y", "c": 42, "d": -3, "quoted": "\"c\": 7"})";
    bool b = false;
    // The readers write to their output only on success. These starting values, and later the
    // values read, show whether a failed call left the output alone.
    std::string s = "keep";
    int64_t n = 5;
    EXPECT_TRUE(ui::readJsonBool(text, "a", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(ui::readJsonString(text, "b", s));
    EXPECT_EQ(s, "x\"y");
    EXPECT_TRUE(ui::readJsonInt64(text, "c", n));  // the pattern inside "quoted" does not win
    EXPECT_EQ(n, 42);
    // A negative number is refused rather than read as -3 or 3, so n still holds the 42 of the
    // call before.
    EXPECT_FALSE(ui::readJsonInt64(text, "d", n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(ui::readJsonString(text, "missing", s));
    EXPECT_EQ(s, "x\"y");
}

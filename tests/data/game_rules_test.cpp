// Loading the rule documents: file order, error texts and the report line.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/game_rules.h"

namespace fs = std::filesystem;

namespace {

// The 42 documents in load order, relative to the data directory.
const std::vector<std::string>& loadOrder() {
    // The lambda runs once, on the first call, and the returned reference stays valid for the
    // whole run. A position in this list is the index SetUp writes into that file, so moving a
    // name changes the numbers the tests expect.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> v;
        for (const char* f :
             {"attribute_rules", "career_rules", "colors", "conferral_rules", "courtesy_name_rules",
              "courtesy_name_supplement", "death_rules", "dice_rules", "emperor_rules", "era_name_rules",
              "funeral_data", "genealogy_data", "hao_name_rules", "hereditary_positions", "hereditary_rank_text",
              "inheritance_rules", "item_rules", "lifespan_rules", "minigame_rules", "name_data", "official_colors",
              "official_descriptions", "official_figures", "posthumous_title_explanations", "posthumous_titles",
              "property_rules", "route_colors", "route_map_rules", "routes", "salary_scale", "save_rules",
              "season_events_rules", "surnames", "special_events", "special_events_range", "tribute_data",
              "utils_data"})
            v.push_back(std::string("game/") + f + ".json");
        // The game/ names above take 0 to 36, so this one is 37 and ui/text.json, the last, is 41.
        v.push_back("minigame/peg_colors.json");
        v.push_back("minigame/peg_layout.json");
        v.push_back("minigame/routes.json");
        v.push_back("updateHistory.json");
        v.push_back("ui/text.json");
        return v;
    }();
    return files;
}

// Gives each test a complete data directory that loads without error; a test then removes or
// overwrites one file and checks how the load ends. SetUp sets dir_, so it has to run before write
// or path is used.
class LoadRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel from sharing a directory.
        dir_ = fs::temp_directory_path() /
               ("ov_rules_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left, and lets a test call SetUp again in a loop to
        // get back to 42 good files.
        fs::remove_all(dir_);
        // Each document holds its own index, so a test can see which file filled which member.
        for (size_t i = 0; i < loadOrder().size(); ++i) write(loadOrder()[i], "{\"index\": " + std::to_string(i) + "}");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the file if it exists and creates its folders first. Binary mode keeps the bytes as
    // given, and the unnamed stream closes at the end of its statement, so the text is on disk
    // before a load reads it.
    void write(const std::string& rel, const std::string& text) {
        fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Joined as plain text with one slash, as the loader's messages have it, so that expected
    // errors can be compared as strings.
    std::string path(const std::string& rel) const { return dir_.string() + "/" + rel; }

    fs::path dir_;
};

TEST_F(LoadRules, FillsEveryMemberFromItsFile) {
    core::GameRules rules;
    // A load that succeeds must not write to err, so a marker is put there to be found again.
    std::string err = "untouched";
    ASSERT_TRUE(core::loadGameRules(dir_.string(), rules, err));
    EXPECT_EQ(err, "untouched");
    EXPECT_EQ(rules.attribute_rules["index"], 0);
    EXPECT_EQ(rules.colors["index"], 2);
    EXPECT_EQ(rules.salary_scale["index"], 29);
    EXPECT_EQ(rules.save_rules["index"], 30);
    EXPECT_EQ(rules.surnames["index"], 32);
    EXPECT_EQ(rules.special_events["index"], 33);
    EXPECT_EQ(rules.utils_data["index"], 36);
    EXPECT_EQ(rules.peg_colors["index"], 37);
    EXPECT_EQ(rules.peg_layout["index"], 38);
    // Two documents are called routes.json: the one under minigame/ has index 39 and belongs here,
    // the one under game/ has index 28 and belongs in routes.
    EXPECT_EQ(rules.minigame_routes["index"], 39);
    EXPECT_EQ(rules.routes["index"], 28);
    EXPECT_EQ(rules.updateHistory["index"], 40);
    EXPECT_EQ(rules.ui_text["index"], 41);
}

// career_rules is second in the order. The document before it is filled, while its own member and
// the later ones keep the null of a default-constructed json value.
TEST_F(LoadRules, MissingFileStopsTheLoadAtThatFile) {
    fs::remove(dir_ / "game/career_rules.json");
    core::GameRules rules;
    std::string err;
    ASSERT_FALSE(core::loadGameRules(dir_.string(), rules, err));
    EXPECT_EQ(err, "cannot open " + path("game/career_rules.json"));
    EXPECT_EQ(rules.attribute_rules["index"], 0);
    EXPECT_TRUE(rules.career_rules.is_null());
    EXPECT_TRUE(rules.colors.is_null());
    EXPECT_TRUE(rules.ui_text.is_null());
}

TEST_F(LoadRules, LastFileMissingLeavesTheOthersFilled) {
    fs::remove(dir_ / "ui/text.json");
    core::GameRules rules;
    std::string err;
    ASSERT_FALSE(core::loadGameRules(dir_.string(), rules, err));
    EXPECT_EQ(err, "cannot open " + path("ui/text.json"));
    EXPECT_EQ(rules.updateHistory["index"], 40);
    EXPECT_EQ(rules.minigame_routes["index"], 39);
    EXPECT_TRUE(rules.ui_text.is_null());
}

// Each refusal names the file; a syntax fault also its line and column, a
// file over its size cap says so beside "cannot open".
TEST_F(LoadRules, BadContentErrors) {
    // With an empty said the whole message must match. Otherwise only its start is compared,
    // because the parser's own reason follows the column. Columns count characters, not bytes: in
    // the last case the two Chinese characters take columns 8 and 9, which puts the brace after
    // "tru" at 21, where a count of UTF-8 bytes would give 25.
    struct Case {
        const char* file;
        std::string text;
        std::string said;  // after the path
    } cases[] = {
        {"game/colors.json", "", ""},
        {"game/routes.json", "{\"a\": 1 // note\n}", " (line 1, column 9: "},
        {"game/routes.json", "/* note */ {\"a\": 1}", " (line 1, column 1: "},
        {"minigame/peg_layout.json", "[1, 2,]", " (line 1, column 7: "},
        {"updateHistory.json", "{\"version\": \"1\",}", " (line 1, column 17: "},
        {"game/dice_rules.json", "[1] [2]", " (line 1, column 5: "},
        {"game/dice_rules.json", "[\n  1,\n  \"二\", 3,\n]", " (line 4, column 1: "},
        {"game/colors.json", "{\"a\": \"\u4e00\u4e8c\", \"b\": tru}", " (line 1, column 21: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Undoes the case before. The empty colors.json of the first case, for example, comes
        // earlier in the order than routes.json and would stop the next load before it got there.
        SetUp();
        write(c.file, c.text);
        core::GameRules rules;
        std::string err;
        EXPECT_FALSE(core::loadGameRules(dir_.string(), rules, err)) << c.file;
        // An empty file is reported like one that cannot be opened, not as a syntax fault.
        const std::string start = (c.text.empty() ? "cannot open " : "invalid JSON ") + path(c.file) + c.said;
        if (c.said.empty())
            EXPECT_EQ(err, start);
        else
            EXPECT_EQ(err.substr(0, start.size()), start) << err;
    }
}

// Rule documents are capped near their real size: a swollen file (sparse, so
// it costs no disk) is refused by its size before it is read, and the error
// says so beside "cannot open"; a long value in a syntax fault is not copied.
TEST_F(LoadRules, OversizeAndLongValuesAreSaidShortly) {
    const std::string cap = std::to_string(core::kRuleDocumentMaxBytes);
    for (const char* rel : {"game/colors.json", "minigame/peg_layout.json", "ui/text.json"}) {
        SCOPED_TRACE(rel);
        SetUp();
        write(rel, "");
        // resize_file needs an existing file, hence the empty write before it. The new size is 60
        // MiB, which has to stay above kRuleDocumentMaxBytes for this test to mean anything.
        fs::resize_file(dir_ / rel, 60ull << 20);
        core::GameRules rules;
        std::string err;
        EXPECT_FALSE(core::loadGameRules(dir_.string(), rules, err));
        EXPECT_EQ(err, "cannot open " + path(rel) + " (over its size cap of " + cap + " bytes)");
    }
    SetUp();
    write("game/routes.json", "{\"a\": \"" + std::string(100000, 'x'));  // cut off inside a long string
    core::GameRules rules;
    std::string err;
    EXPECT_FALSE(core::loadGameRules(dir_.string(), rules, err));
    // rfind with position 0 can match only at the start, so this is a prefix test. The column is
    // left open.
    EXPECT_EQ(err.rfind("invalid JSON " + path("game/routes.json") + " (line 1, column ", 0), 0u) << err;
    // The string value has 100000 characters, so a message that quoted it whole would be far over
    // this limit.
    EXPECT_LT(err.size(), path("game/routes.json").size() + 200) << err;
    EXPECT_NE(err.find("\xE2\x80\xA6"), std::string::npos) << err;  // cut with an ellipsis
}

// Tells two states apart: the member whose text failed to parse is discarded, while
// conferral_rules, next in the order, was not reached and is still null.
TEST_F(LoadRules, ParseFailureLeavesDiscardedMember) {
    write("game/colors.json", "{");
    core::GameRules rules;
    std::string err;
    ASSERT_FALSE(core::loadGameRules(dir_.string(), rules, err));
    EXPECT_TRUE(rules.colors.is_discarded());
    EXPECT_TRUE(rules.conferral_rules.is_null());
    // Nested far deeper than any rule file: refused before it is parsed or copied.
    write("game/colors.json", "{\"a\": " + std::string(150000, '[') + std::string(150000, ']') + "}");
    ASSERT_FALSE(core::loadGameRules(dir_.string(), rules, err));
    // The first load failed on a syntax fault too and left its text in err, so this prefix alone
    // does not tell the two loads apart; the words about depth do.
    EXPECT_EQ(err.rfind("invalid JSON ", 0), 0u);
    EXPECT_NE(err.find("nested too deep"), std::string::npos) << err;
}

// The loader adds its slash even when the directory already ends in one, and the message shows the
// doubled slash unchanged. The first document is the one removed, so no other file can fail before
// it.
TEST_F(LoadRules, PathsAreJoinedWithASlashAsGiven) {
    core::GameRules rules;
    std::string err;
    fs::remove(dir_ / "game/attribute_rules.json");
    ASSERT_FALSE(core::loadGameRules(dir_.string() + "/", rules, err));
    EXPECT_EQ(err, "cannot open " + dir_.string() + "//game/attribute_rules.json");
}

// Works on a single file outside the fixture. The same err serves both halves: it keeps its text
// through the successful read and is replaced once the file is gone.
TEST(LoadJsonFile, ReadsOneDocumentAndLeavesErrorAlone) {
    fs::path p = fs::temp_directory_path() / ("ov_rules_single_" + std::to_string(::getpid()) + ".json");
    std::ofstream(p) << "{\"k\": [1, 2]}";
    nlohmann::json j;
    std::string err = "keep";
    ASSERT_TRUE(core::loadJsonFile(p.string(), j, err));
    EXPECT_EQ(err, "keep");
    EXPECT_EQ(j["k"].size(), 2u);
    fs::remove(p);
    EXPECT_FALSE(core::loadJsonFile(p.string(), j, err));
    EXPECT_EQ(err, "cannot open " + p.string());
}

// Routes and officials are counted by their top-level keys, events by the array's length.
// special_events_range has three entries of its own, which must not be added to the twelve.
TEST(DataReportLine, CountsRoutesTitlesAndEvents) {
    core::GameRules rules;
    rules.routes = {{"taishi", {"a"}}, {"lulin", {"b"}}};
    rules.official_descriptions = {{"a", {"x", "1"}}, {"b", {"y", "2"}}, {"c", {"z", "3"}}};
    rules.special_events = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) rules.special_events.push_back({{"name", "e"}, {"chance", 0.1}});
    rules.special_events_range = nlohmann::json::array({1, 2, 3});
    EXPECT_EQ(core::dataReportLine("data", rules), "[data] data routes=2 officials=3 events=12");
}

}  // namespace

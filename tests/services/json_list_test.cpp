// The reader of a data file holding one non-empty JSON array: text that is
// no JSON is told apart from a document of the wrong shape, and a file that
// cannot be read from both.
#include <gtest/gtest.h>

#include <string>

#include "data/bounded_json.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/json_list.h"

namespace {

const ui::JsonListTexts kTexts{"Levels: ", "Cannot read "};

TEST(JsonList, TellsEachRefusalApart) {
    const std::string shape = "Levels: lv.json" + std::string(ui::tr("ui.chain_reaction.error.parse_empty"));
    core::DataFault syntax;
    nlohmann::json scratch;
    ASSERT_FALSE(core::parseBoundedJson("[[1,2]", core::JsonLimits{}, "lv.json", scratch, &syntax));
    struct Case {
        const char* content;
        std::string failure;
    };
    for (const Case& c : {Case{"", "Cannot read lv.json"}, Case{"[[1,2]", ui::dataFaultText(syntax)},
                          Case{"{\"a\":1}", shape}, Case{"[]", shape}, Case{"7", shape}}) {
        nlohmann::json out = "untouched";
        std::string failure;
        EXPECT_FALSE(ui::parseJsonList(c.content, "lv.json", "lv.json", kTexts, out, failure)) << c.content;
        EXPECT_EQ(failure, c.failure) << c.content;
        EXPECT_EQ(out, "untouched") << c.content;
    }
    nlohmann::json out;
    std::string failure;
    ASSERT_TRUE(ui::parseJsonList("[[1,2]]", "lv.json", "lv.json", kTexts, out, failure)) << failure;
    EXPECT_EQ(out, nlohmann::json::parse("[[1,2]]"));
}

TEST(JsonList, AMissingFileCannotBeRead) {
    const std::string path = "/nonexistent/ov/lv.json";
    nlohmann::json out;
    std::string failure;
    EXPECT_FALSE(ui::readJsonList(path, "lv.json", kTexts, out, failure));
    EXPECT_EQ(failure, "Cannot read " + path);
}

}  // namespace

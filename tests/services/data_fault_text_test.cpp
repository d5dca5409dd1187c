// The player's text of a refused data file names the type a field should
// have in the player's own words.
#include <gtest/gtest.h>

#include <string>

#include "data/bounded_json.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/scoped_language.h"

namespace {

using Kind = core::DataFault::Kind;

// Expected messages are built from the same language keys rather than written out, so rewording a
// translation does not break the comparisons. The second half then looks at the Chinese text
// itself for leftover English.
TEST(DataFaultText, TheExpectedTypeIsInThePlayersWords) {
    for (const char* language : {"en", "zh"}) {
        testutil::ScopedLanguage scoped(language);
        const auto wrongType = [](const char* detail) {
            return ui::dataFaultText(core::DataFault{Kind::kWrongType, "f.json", "cars.width", detail});
        };
        const auto expect = [](const std::string& type) {
            return ui::trFormat("ui.data_file.error.wrong_type", "f.json", "cars.width", type);
        };
        EXPECT_EQ(wrongType("integer"), expect(ui::trString("ui.data_file.type.integer"))) << language;
        // The two sides of " or " are translated separately and then joined by the language's own
        // "either" pattern.
        EXPECT_EQ(wrongType("string or array"),
                  expect(ui::trFormat("ui.data_file.type.either", ui::trString("ui.data_file.type.string"),
                                      ui::trString("ui.data_file.type.array"))))
            << language;
        // Words it does not know stay as the reader wrote them.
        EXPECT_EQ(wrongType("integer or vehicle"), expect("integer or vehicle")) << language;
        EXPECT_EQ(wrongType(""), expect("")) << language;
    }
    // The path here is "x", and neither it nor "f.json" contains a type word, so a match can only
    // come from an untranslated type. For "number or object" only the whole phrase is searched
    // for.
    testutil::ScopedLanguage zh("zh");
    for (const char* type : {"array", "boolean", "integer", "number", "object", "string", "number or object"}) {
        const std::string text = ui::dataFaultText(core::DataFault{Kind::kWrongType, "f.json", "x", type});
        EXPECT_EQ(text.find(type), std::string::npos) << text;
    }
    EXPECT_STREQ(ui::dataFaultKey(core::DataFault{Kind::kMissing, "f.json", "x", ""}), "ui.data_file.error.missing");
    // A default-constructed fault has no message key, so callers must expect a null pointer.
    EXPECT_EQ(ui::dataFaultKey(core::DataFault{}), nullptr);
}

}  // namespace

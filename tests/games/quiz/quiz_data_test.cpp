// The shipped quiz data: literary questions that can all be asked and
// answered on screen, and post descriptions that do not name their post.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "games/quiz/literary_questions.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;

// Counts the bytes that do not have the form 10xxxxxx, so a multi-byte character adds one through
// its lead byte: "春a" is E6 98 A5 61, four bytes, and gives 2. An empty string gives 0. Malformed
// UTF-8 is not detected.
std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(QuizData, EveryLiteraryQuestionIsCompleteAndFitsTheScreen) {
    const json file = json::parse(testutil::readFile(OV_SOURCE_DIR "/data/minigame/literaryKnowledge.json"));
    ASSERT_TRUE(file.is_array());
    EXPECT_GE(file.size(), 120u);
    const std::regex tag("<[^>]*>");
    // Narrower than what parseRichText takes: "</br>" and a span with attributes are parsed there,
    // but they fail here, so the shipped file keeps to the four plain forms.
    const std::regex allowed("<(/?span|br/?)>");
    std::set<std::string> questions;
    for (std::size_t i = 0; i < file.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        quiz::LiteraryQuestion q;
        // An assertion, because the checks below read q and mean nothing when parsing failed.
        ASSERT_TRUE(quiz::parseLiteraryQuestion(file[i], q));
        // Three rows fit above the explanation panel; a fourth would lie under it.
        EXPECT_GE(q.options.size(), 2u);
        EXPECT_LE(q.options.size(), 3u);
        // The raw count against the parsed one: an option dropped by the parser would otherwise
        // pass unnoticed as a shorter list.
        EXPECT_EQ(file[i]["options"].size(), q.options.size());
        EXPECT_EQ(std::set<std::string>(q.options.begin(), q.options.end()).size(), q.options.size());
        // Exact string comparison, each match adding 1. A count of 0 would leave no right option
        // and a count of 2 would leave two.
        int matches = 0;
        for (const std::string& o : q.options) matches += o == q.correctAnswer;
        EXPECT_EQ(matches, 1);
        EXPECT_FALSE(q.explanation.empty());
        // The limit counts characters: 150 Chinese characters at three bytes each are 450 bytes,
        // which size() would reject.
        EXPECT_LE(utf8Length(q.explanation), 150u);
        EXPECT_TRUE(questions.insert(q.question).second) << "asked twice: " << q.question;
        for (const char* key : {"question", "correctAnswer", "explanation"}) {
            const std::string text = file[i][key].get<std::string>();
            // The iterators point into text, so it has to be a named string that outlives the
            // loop. A "<" with no ">" after it is no match and is not reported.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
                EXPECT_TRUE(std::regex_match(it->str(), allowed)) << it->str();
        }
    }
}

// The title must not occur anywhere in its description, or the clue would hand over the answer.
// Only the first array element, the description, is searched.
TEST(QuizData, NoPostDescriptionNamesItsPost) {
    const json& d = testutil::shippedGameRules().official_descriptions;
    for (auto it = d.begin(); it != d.end(); ++it) {
        // The order matters: the value has to be an array, and not an empty one, before element 0
        // may be read. Entries of another shape are passed over, as usableOfficials leaves them
        // out too.
        if (!it.value().is_array() || it.value().empty() || !it.value()[0].is_string()) continue;
        EXPECT_EQ(it.value()[0].get<std::string>().find(it.key()), std::string::npos) << it.key();
    }
}

// The banks read in every language: each figure's name and biography, each
// post's title and description and each literary text has an English and a
// Japanese entry (Traditional Chinese has its own check over all data texts),
// and no translated clue gives its answer away.
TEST(QuizData, EveryBankTextHasEnglishAndJapanese) {
    const json bio = json::parse(testutil::readFile(OV_SOURCE_DIR "/data/bio.json"));
    const json& posts = testutil::shippedGameRules().official_descriptions;
    const json literary = json::parse(testutil::readFile(OV_SOURCE_DIR "/data/minigame/literaryKnowledge.json"));
    for (const char* code : {"en", "ja"}) {
        SCOPED_TRACE(code);
        const json table =
            json::parse(testutil::readFile(std::string(OV_SOURCE_DIR "/data/i18n_") + code + ".json"));
        std::string missing;
        // Looks a Chinese text up in the language table. A miss does not fail at once: it is
        // gathered in missing and gives an empty string, so that one run lists every gap of the
        // language.
        const auto text = [&](const std::string& zh) {
            const auto it = table.find(zh);
            if (it != table.end() && it->is_string()) return it->get<std::string>();
            missing += "  " + zh + "\n";
            return std::string();
        };
        // An empty answer counts as hidden because find("") succeeds at position 0. Without that
        // test an untranslated name would be reported as given away as well as missing.
        const auto hidden = [](const std::string& clue, const std::string& answer) {
            return answer.empty() || clue.find(answer) == std::string::npos;
        };
        for (auto it = bio.begin(); it != bio.end(); ++it) {
            const std::string name = text(it.key());
            EXPECT_TRUE(hidden(text(it.value().at("bio").get<std::string>()), name)) << it.key();
        }
        for (auto it = posts.begin(); it != posts.end(); ++it) {
            const std::string title = text(it.key());
            EXPECT_TRUE(hidden(text(it.value().at(0).get<std::string>()), title)) << it.key();
        }
        for (const json& q : literary) {
            text(q.at("question").get<std::string>());
            text(q.at("explanation").get<std::string>());
            std::set<std::string> options;
            // The set holds translations, so two options that differ in Chinese but read alike
            // here shrink it. Two untranslated options both become "" and shrink it too.
            for (const json& o : q.at("options")) options.insert(text(o.get<std::string>()));
            EXPECT_EQ(options.size(), q.at("options").size()) << "options alike in " << code << ": " << q.at("question");
        }
        EXPECT_EQ(missing, "") << "quiz texts without an entry in i18n_" << code << ".json";
    }
}

}  // namespace

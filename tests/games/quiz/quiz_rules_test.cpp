// The quizzes' rules: markup, cursor moves, one answer, and seeded draws of
// the figure, official and literary questions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/quiz/guess_quizzes.h"
#include "games/quiz/literary_questions.h"
#include "games/quiz/quiz_core.h"
#include "games/quiz/rich_text.h"
#include "services/i18n.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;
using quiz::RichRun;

// Each case lists the expected runs, where the flag marks text inside a span. The plain text must
// equal those runs joined, which ties richTextPlain to parseRichText.
TEST(QuizRichText, ParsesSpansBreaksAndStrayBrackets) {
    struct Case {
        const char* text;
        std::vector<RichRun> runs;
    };
    // A break becomes one space, but none is added at the start, at the end or after an existing
    // space. Unknown tags vanish and their text stays; a "<" that is never closed is ordinary
    // text. Spans do not nest: in the eighth case the first closing tag already ends the
    // highlight, so 丙 is plain. Tag names are case-sensitive, so SPAN counts as unknown.
    const Case cases[] = {
        {"杜甫<span>春望</span>", {{"杜甫", false}, {"春望", true}}},
        {"上句<br>下句", {{"上句 下句", false}}},
        {"上句 <br>下句", {{"上句 下句", false}}},
        {"<br>下句", {{"下句", false}}},
        {"a<br/>b</br>c", {{"a b c", false}}},
        {"<b>粗</b>", {{"粗", false}}},
        {"a<b", {{"a<b", false}}},
        {"<span>甲<span>乙</span>丙", {{"甲乙", true}, {"丙", false}}},
        {"<SPAN>甲</SPAN>", {{"甲", false}}},
        {"<span class='a'>甲</span>乙", {{"甲", true}, {"乙", false}}},
        {"尾<br>", {{"尾", false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quiz::parseRichText(c.text), c.runs) << c.text;
        std::string plain;
        for (const RichRun& r : c.runs) plain += r.text;
        EXPECT_EQ(quiz::richTextPlain(c.text), plain) << c.text;
    }
}

TEST(QuizCursor, GridAndListMovesNeverWrap) {
    struct Case {
        int from, dx, dy, to;
    };
    // Four options in two columns, 0 and 1 above 2 and 3, so a step down adds 2: from 1 to 3. A
    // step over an edge leaves the cursor where it is. When both directions are given the vertical
    // one wins: from 0 with 1,1 the cursor goes to 2, not 3.
    const Case grid[] = {{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 3}, {2, 0, -1, 0},
                         {3, -1, 0, 2}, {0, 1, 1, 2}, {0, 0, 0, 0}, {3, 0, 1, 3}};
    for (const Case& c : grid)
        EXPECT_EQ(quiz::moveGridCursor(c.from, c.dx, c.dy, 4), c.to) << c.from << " " << c.dx << "," << c.dy;
    // In a list of three either axis moves by one, so right works like down. The vertical step
    // again takes precedence: from 1 with -1,1 the cursor goes to 2. Both ends hold, as 0 and 2
    // show.
    const Case list[] = {{0, -1, 0, 0}, {0, 1, 0, 1}, {1, 0, -1, 0}, {2, 0, 1, 2}, {1, -1, 1, 2}};
    for (const Case& c : list)
        EXPECT_EQ(quiz::moveListCursor(c.from, c.dx, c.dy, 3), c.to) << c.from << " " << c.dx << "," << c.dy;
}

TEST(QuizAnswer, AnswersOnceAndIgnoresIndicesOutside) {
    quiz::QuizState s;
    s.options = {"甲", "乙", "丙", "丁"};
    s.answer = "丙";
    s.correctIndex = 2;
    // The two indices just outside 0 to 3. A refused index must not use up the single answer, so
    // the question is still open afterwards.
    EXPECT_FALSE(quiz::answerQuiz(s, -1));
    EXPECT_FALSE(quiz::answerQuiz(s, 4));
    EXPECT_FALSE(s.answered);
    EXPECT_TRUE(quiz::answerQuiz(s, 1));
    EXPECT_TRUE(s.answered);
    EXPECT_FALSE(s.correct);
    // The second try names the right option, so a state that could still be changed would show up
    // as correct or as chosen 2.
    EXPECT_FALSE(quiz::answerQuiz(s, 2));
    EXPECT_EQ(s.chosen, 1);
    EXPECT_FALSE(s.correct);
}

// Builds one biography entry with the three fields the figure tests vary.
json figure(const std::string& history, const std::string& bio, const std::string& gender) {
    return json{{"history", history}, {"bio", bio}, {"gender", gender}};
}

TEST(GuessFigure, UsesOnlyHistoricalFiguresWhoseBioHidesTheName) {
    json bio = json::object();
    bio["甲"] = figure("史实", "一位将军。", "男");
    bio["乙"] = figure("史实", "一位诗人。", "男");
    bio["丙"] = figure("史实", "一位宰相。", "男");
    bio["丁"] = figure("史实", "一位女词人。", "女");
    // The entries from here on each break one condition: 戊 is fictional, 己 has its own name in the
    // biography, 庚 has no gender and 辛 is not an object. That leaves the first four.
    bio["戊"] = figure("虚构", "小说人物。", "男");
    bio["己"] = figure("史实", "己字是他的名。", "男");
    bio["庚"] = figure("史实", "没有性别。", "");
    bio["辛"] = "not an object";
    std::vector<std::string> names;
    for (const quiz::Figure& f : quiz::usableFigures(bio)) names.push_back(f.name);
    // The order follows the UTF-8 bytes of the keys, not the order of insertion: 丁 is E4 B8 81, 丙
    // E4 B8 99, 乙 E4 B9 99 and 甲 E7 94 B2.
    EXPECT_EQ(names, (std::vector<std::string>{"丁", "丙", "乙", "甲"}));  // byte order

    // Four usable: every seed shows all four, the lone woman among them.
    for (std::uint32_t seed : {1u, 2u, 7u, 99u}) {
        quiz::FigureQuestion q;
        std::string error;
        ASSERT_TRUE(quiz::drawFigureQuestion(&bio, seed, q, error));
        EXPECT_EQ(std::set<std::string>(q.quiz.options.begin(), q.quiz.options.end()),
                  (std::set<std::string>{"甲", "乙", "丙", "丁"}));
        // The index has to point at the answer in the final order of the options, since a set
        // comparison says nothing about position.
        EXPECT_EQ(q.quiz.options[static_cast<std::size_t>(q.quiz.correctIndex)], q.solution.name);
    }
}

TEST(GuessFigure, DistractorsShareTheGenderWhenThreeOthersDo) {
    json bio = json::object();
    // Five men leave four others for any man asked, enough for three distractors of the same
    // gender. Two women leave only one other, so a woman's question has to draw on the men.
    for (const char* n : {"男一", "男二", "男三", "男四", "男五"}) bio[n] = figure("史实", "生平。", "男");
    for (const char* n : {"女一", "女二"}) bio[n] = figure("史实", "生平。", "女");
    // These flags keep the test from passing emptily: without a seed that asks for a woman, the
    // fallback to all figures would never have been exercised.
    bool sawWoman = false, sawMixed = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        quiz::FigureQuestion q;
        std::string error;
        ASSERT_TRUE(quiz::drawFigureQuestion(&bio, seed, q, error));
        std::set<std::string> genders;
        for (const std::string& o : q.quiz.options) genders.insert(bio[o]["gender"].get<std::string>());
        if (q.solution.gender == "男") {
            // One gender among the options means that no woman was offered beside a man who is the
            // answer.
            EXPECT_EQ(genders.size(), 1u) << seed;
        }
        if (q.solution.gender == "女") {
            sawWoman = true;
            sawMixed = sawMixed || genders.size() > 1;  // one other woman only: all figures serve
        }
    }
    EXPECT_TRUE(sawWoman);
    EXPECT_TRUE(sawMixed);
}

TEST(GuessFigure, FailsWithoutBiographyOrEnoughFigures) {
    struct Case {
        json doc;
        bool present;
        const char* key;
    };
    json three = json::object();
    for (const char* n : {"甲", "乙", "丙"}) three[n] = figure("史实", "生平。", "男");
    // A missing document, an empty object and a document that is no object all count as not
    // loaded. Three good figures are a different fault: the data is there, but an answer and three
    // distractors need four.
    const Case cases[] = {{json(), false, "ui.guessfigure.error.bio_not_loaded"},
                          {json::object(), true, "ui.guessfigure.error.bio_not_loaded"},
                          {json::array({1}), true, "ui.guessfigure.error.bio_not_loaded"},
                          {three, true, "ui.guessfigure.error.not_enough"}};
    for (const Case& c : cases) {
        quiz::FigureQuestion q;
        std::string error;
        // The present flag chooses between a null pointer and a real document, so the first case
        // tests the pointer and not the null json value it carries.
        EXPECT_FALSE(quiz::drawFigureQuestion(c.present ? &c.doc : nullptr, 1, q, error));
        EXPECT_EQ(error, c.key);
    }
}

TEST(GuessOfficial, SkipsMalformedPostsAndNeedsFour) {
    json d = json::object();
    d["甲"] = json::array({"掌管甲事。", 3});
    d["乙"] = json::array({"掌管乙事。", 2});
    d["丙"] = json::array({"掌管丙事。", 1});
    // An empty description, a number in its place and a bare string instead of an array: each is
    // skipped without an error, which leaves three usable posts.
    d["丁"] = json::array({"", 1});
    d["戊"] = json::array({5, 1});
    d["己"] = "掌管己事。";
    quiz::OfficialQuestion q;
    std::string error;
    EXPECT_EQ(quiz::usableOfficials(d).size(), 3u);
    EXPECT_FALSE(quiz::drawOfficialQuestion(&d, 1, q, error));
    EXPECT_EQ(error, "ui.guessofficial.error.not_enough");
    // The fourth usable post is all that was lacking, so the same call with the same seed now
    // succeeds.
    d["庚"] = json::array({"掌管庚事。", 9});
    ASSERT_TRUE(quiz::drawOfficialQuestion(&d, 1, q, error));
    // Compared as a set because the order of the options depends on the seed, while with exactly
    // four posts the choice does not.
    EXPECT_EQ(std::set<std::string>(q.quiz.options.begin(), q.quiz.options.end()),
              (std::set<std::string>{"甲", "乙", "丙", "庚"}));
    EXPECT_FALSE(quiz::drawOfficialQuestion(nullptr, 1, q, error));
    EXPECT_EQ(error, "ui.guessofficial.error.not_loaded");
}

// Posts described alike (the four consorts share one description) are never
// offered against each other, which would make two options right; with too
// few others to fill the options they still are, rather than no question.
TEST(GuessOfficial, NeverOffersAPostDescribedLikeTheAnswer) {
    json d = json::object();
    for (const char* t : {"德妃", "淑妃", "贤妃"}) d[t] = json::array({"正一品，四妃之一", "1"});
    // Exactly three posts with descriptions of their own: a question about a consort must take all
    // of them as distractors. For a question about 甲, consorts may appear, even two together,
    // since none of them fits its description.
    for (const char* t : {"甲", "乙", "丙"}) d[t] = json::array({std::string("掌管") + t + "事。", "3"});
    int asked = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        quiz::OfficialQuestion q;
        std::string error;
        ASSERT_TRUE(quiz::drawOfficialQuestion(&d, seed, q, error));
        // Counts the options whose description equals the clue. The answer itself gives 1, so a 2
        // means that a second option would be just as right.
        int right = 0;
        for (const std::string& o : q.quiz.options) right += d.at(o).at(0) == q.solution.description;
        EXPECT_EQ(right, 1) << "seed " << seed << ": " << q.solution.title;
        asked += q.solution.description == "正一品，四妃之一";
    }
    // At least one seed must have asked for a consort, or the rule above would have gone untested.
    EXPECT_GT(asked, 0);
    // With 甲 and 乙 left, a consort's question lacks one distractor, and only another consort can
    // fill the place. The draw has to succeed all the same.
    d.erase("丙");  // two others left: the alike posts fill the options again
    quiz::OfficialQuestion q;
    std::string error;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) EXPECT_TRUE(quiz::drawOfficialQuestion(&d, seed, q, error));
}

// Two posts with one title in the player's language (Han's 司空 and Tang's
// 工部尚书 are both "Minister of Works" in English) are never offered
// together; with too few titles shown otherwise, they still are.
TEST(GuessOfficial, NeverOffersTwoTitlesShownAlike) {
    json d = json::object();
    // Five posts but four shown titles, because the function below maps 工部尚书 to 司空. A valid draw
    // therefore shows 甲, 乙, 丙 and exactly one of the pair.
    for (const char* t : {"司空", "工部尚书", "甲", "乙", "丙"}) d[t] = json::array({std::string("掌管") + t + "事。", "3"});
    const auto shown = [](const std::string& t) { return t == "工部尚书" ? std::string("司空") : t; };
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        quiz::OfficialQuestion q;
        std::string error;
        ASSERT_TRUE(quiz::drawOfficialQuestion(&d, seed, q, error, shown));
        std::set<std::string> labels;
        for (const std::string& o : q.quiz.options) labels.insert(shown(o));
        // The labels are compared as shown, not as stored: with both posts of the pair among four
        // options the set would hold only 3. This also covers pairs in which neither is the
        // answer.
        EXPECT_EQ(labels.size(), 4u) << "seed " << seed;
    }
    // Four posts remain with three shown titles, so four options cannot be filled without using
    // both of the pair.
    d.erase("丙");  // two other titles left: the pair fills the options again
    quiz::OfficialQuestion q;
    std::string error;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        EXPECT_TRUE(quiz::drawOfficialQuestion(&d, seed, q, error, shown));
}

// Parsed on the first call and kept for the rest of the run, so the reference stays valid and the
// draws below do not read the file again.
const json& shippedBio() {
    static const json doc = json::parse(testutil::readFile(OV_SOURCE_DIR "/data/bio.json"));
    return doc;
}

// Each quiz: one seed is one question, with its options and their order.
TEST(QuizDraws, SameSeedSameQuestionForEveryQuiz) {
    const json& descriptions = testutil::shippedGameRules().official_descriptions;
    // The error string is optional here; the assertion on the pointer catches a failed load before
    // it is dereferenced.
    const json* literary = quiz::loadLiteraryQuestions(nullptr);
    ASSERT_NE(literary, nullptr);
    std::set<std::string> figureAnswers, officialAnswers, literaryAnswers;
    for (std::uint32_t seed : {1u, 2u, 7u}) {
        std::string error;
        // Two separate results for each seed: both draws start from fresh objects, so equality can
        // only come from the seed and the data.
        quiz::FigureQuestion f1, f2;
        ASSERT_TRUE(quiz::drawFigureQuestion(&shippedBio(), seed, f1, error)) << error;
        ASSERT_TRUE(quiz::drawFigureQuestion(&shippedBio(), seed, f2, error));
        EXPECT_EQ(f1.quiz.options, f2.quiz.options);
        EXPECT_EQ(f1.solution.bio, f2.solution.bio);
        // Four distinct names; a figure offered twice would make the set smaller.
        EXPECT_EQ(std::set<std::string>(f1.quiz.options.begin(), f1.quiz.options.end()).size(), 4u);
        EXPECT_EQ(f1.quiz.options[static_cast<std::size_t>(f1.quiz.correctIndex)], f1.solution.name);
        figureAnswers.insert(f1.solution.name);

        quiz::OfficialQuestion o1, o2;
        ASSERT_TRUE(quiz::drawOfficialQuestion(&descriptions, seed, o1, error)) << error;
        ASSERT_TRUE(quiz::drawOfficialQuestion(&descriptions, seed, o2, error));
        EXPECT_EQ(o1.quiz.options, o2.quiz.options);
        EXPECT_EQ(std::set<std::string>(o1.quiz.options.begin(), o1.quiz.options.end()).size(), 4u);
        EXPECT_EQ(o1.quiz.options[static_cast<std::size_t>(o1.quiz.correctIndex)], o1.solution.title);
        officialAnswers.insert(o1.solution.title);

        quiz::LiteraryDraw l1, l2;
        // The -1 means no fixed index, so the seed decides which question is asked.
        ASSERT_TRUE(quiz::drawLiteraryQuestion(*literary, seed, -1, l1, error)) << error;
        ASSERT_TRUE(quiz::drawLiteraryQuestion(*literary, seed, -1, l2, error));
        EXPECT_EQ(l1.current.question, l2.current.question);
        EXPECT_EQ(l1.quiz.options, l2.quiz.options);
        EXPECT_EQ(l1.quiz.options[static_cast<std::size_t>(l1.quiz.correctIndex)], l1.current.correctAnswer);
        // Holds the question texts, not the answers, since two different questions may share an
        // answer.
        literaryAnswers.insert(l1.current.question);
    }
    // Different seeds are not stuck on one question.
    EXPECT_GT(figureAnswers.size(), 1u);
    // Three seeds need to give only two different results: this catches a draw that ignores its
    // seed without demanding that no two seeds agree.
    EXPECT_GT(officialAnswers.size(), 1u);
    EXPECT_GT(literaryAnswers.size(), 1u);
}

// Builds one entry in the layout of the question file. The explanation is the same for all, as no
// test here depends on it.
json question(const std::string& q, std::vector<std::string> options, const std::string& answer) {
    return json{{"question", q}, {"options", options}, {"correctAnswer", answer}, {"explanation", "说明"}};
}

TEST(LiteraryDraw, FixedIndexInRangeOutOfRangeAndIncomplete) {
    json file = json::array();
    for (int i = 0; i < 5; ++i) file.push_back(question("问" + std::to_string(i), {"甲", "乙", "丙"}, "乙"));
    // Question 3 stays in the file at its index, so the tests can reach it by a fixed index and
    // can see whether a random draw avoids it.
    file[3] = question("问3", {"甲"}, "甲");  // one option: incomplete
    struct Case {
        int fixed;
        bool ok;
        const char* question;
    };
    // A fixed index is taken literally: 3 points at the incomplete question and fails instead of
    // moving on to another. The seed has no say in this, hence the two seeds for each case.
    const Case cases[] = {{2, true, "问2"}, {0, true, "问0"}, {3, false, ""}};
    for (const Case& c : cases)
        for (std::uint32_t seed : {1u, 5u}) {
            quiz::LiteraryDraw d;
            std::string error;
            EXPECT_EQ(quiz::drawLiteraryQuestion(file, seed, c.fixed, d, error), c.ok) << c.fixed;
            if (c.ok) {
                EXPECT_EQ(d.current.question, c.question);
            } else {
                EXPECT_EQ(error, "ui.literary.error.incomplete_question");
            }
        }
    // Out of range draws at random, exactly as with no index.
    std::set<std::string> drawn;
    // Index 9 lies beyond the five entries. It must not fail, and it must not disturb the random
    // sequence either, so each seed gives the same question as -1.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        quiz::LiteraryDraw fixed9, free;
        std::string error;
        ASSERT_TRUE(quiz::drawLiteraryQuestion(file, seed, 9, fixed9, error));
        ASSERT_TRUE(quiz::drawLiteraryQuestion(file, seed, -1, free, error));
        EXPECT_EQ(fixed9.current.question, free.current.question);
        EXPECT_NE(free.current.question, "问3");
        drawn.insert(free.current.question);
    }
    // Questions 0, 1, 2 and 4 all have to turn up within the 30 seeds: skipping the incomplete
    // entry must not make a good one unreachable.
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(quiz::literaryFixedIndex(nullptr), -1);
    // Text that is no number reads as 0 and so fixes the first question; only an absent value
    // gives -1 and leaves the draw free.
    EXPECT_EQ(quiz::literaryFixedIndex("abc"), 0);
    EXPECT_EQ(quiz::literaryFixedIndex("12"), 12);
}

TEST(LiteraryDraw, OneGoodQuestionAmongManyBadNeverFails) {
    json file = json::array();
    // Odd places hold a bare number and even places a question with a single option, so both kinds
    // of unusable entry surround the good one put at 257.
    for (int i = 0; i < 400; ++i) file.push_back(i % 2 ? json(7) : question("坏", {"独"}, "独"));
    file[257] = question("好问题", {"对", "错"}, "对");
    for (std::uint32_t seed : {1u, 2u, 3u, 7u, 11u}) {
        quiz::LiteraryDraw d;
        std::string error;
        // One usable entry in 400 must be found on every seed. A draw that gave up after a limited
        // number of random picks would miss it on some of them.
        ASSERT_TRUE(quiz::drawLiteraryQuestion(file, seed, -1, d, error)) << error;
        EXPECT_EQ(d.current.question, "好问题");
    }
    // Three ways to be unusable: a single option, an entry that is no object and an empty question
    // text. With nothing else to ask, the draw must end with an error and not keep searching.
    json none = json::array({question("坏", {"独"}, "独"), json("x"), question("", {"a", "b"}, "a")});
    quiz::LiteraryDraw d;
    std::string error;
    EXPECT_FALSE(quiz::drawLiteraryQuestion(none, 1, -1, d, error));
    EXPECT_EQ(error, "ui.literary.error.incomplete_question");
}

TEST(LiteraryDraw, CircledAnswersKeepFileOrderAndMarkupComparesPlain) {
    // Options that are circled numbers stay in file order on every seed, so ② is always at index 1
    // and the numbers still read in sequence.
    const json circled = json::array({question("哪一句？", {"①", "②", "③"}, "②")});
    // The option carries a span and the answer does not, so they match only once the markup is
    // removed from the comparison.
    const json marked = json::array({question("杜甫名篇？", {"<span>春望</span>", "登高"}, "春望")});
    const json missing = json::array({question("问", {"甲", "乙"}, "丙")});
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        quiz::LiteraryDraw d;
        std::string error;
        ASSERT_TRUE(quiz::drawLiteraryQuestion(circled, seed, -1, d, error));
        EXPECT_EQ(d.quiz.options, (std::vector<std::string>{"①", "②", "③"}));
        EXPECT_EQ(d.quiz.correctIndex, 1);
        ASSERT_TRUE(quiz::drawLiteraryQuestion(marked, seed, -1, d, error));
        // The options of the quiz state are plain text, while optionRuns keeps the highlighting
        // under the same index. Both have to be shuffled together, or the marked run would belong
        // to another option.
        EXPECT_EQ(d.quiz.options[static_cast<std::size_t>(d.quiz.correctIndex)], "春望");
        EXPECT_TRUE(d.optionRuns[static_cast<std::size_t>(d.quiz.correctIndex)][0].highlighted);
        // Both options are well formed, but neither is the answer. This has its own error key,
        // apart from that of an incomplete question.
        EXPECT_FALSE(quiz::drawLiteraryQuestion(missing, seed, -1, d, error));
        EXPECT_EQ(error, "ui.literary.error.answer_not_in_options");
    }
}

// What the player reads when no question can be asked names the question
// file, as every data fault names its file.
TEST(LiteraryDraw, RefusalsNameTheQuestionFile) {
    // An empty file, a file with no complete question and a complete question whose answer is not
    // among its options.
    const json cases[] = {
        json::array(),
        json::array({question("坏", {"独"}, "独"), json(7)}),
        json::array({question("问", {"甲", "乙"}, "丙")}),
    };
    for (const char* language : {"en", "zh", "zh_tw", "ja"}) {
        const testutil::ScopedLanguage scoped(language);
        // Built after the language is set, because the colon is itself a translated text and has
        // to be the one the message uses.
        const std::string named = std::string("literaryKnowledge.json") + ui::tr("ui.common.punct.colon");
        for (const json& file : cases) {
            quiz::LiteraryDraw d;
            std::string error;
            ASSERT_FALSE(quiz::drawLiteraryQuestion(file, 1, -1, d, error)) << file.dump();
            // Searching backwards from position 0 can only match at the very start, so this tests
            // that the message begins with the file name and colon. A key without a translation of
            // that form fails here.
            EXPECT_EQ(std::string(ui::tr(error.c_str())).rfind(named, 0), 0u) << language << ": " << ui::tr(error.c_str());
        }
    }
}

}  // namespace

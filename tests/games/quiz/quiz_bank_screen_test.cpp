// Every entry of the three quiz banks drawn on its screen in every language,
// answered so that the verdict and the explanation show too: no text may
// leave its box, be cut or lack a glyph. A bot run meets a handful of entries;
// the translations of all the others are only checked here.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/text_cache.h"
#include "games/quiz/guess_quizzes.h"
#include "games/quiz/literary_questions.h"
#include "games/quiz/quiz_screen.h"
#include "services/i18n.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;
const char* const kLanguages[] = {"zh", "zh_tw", "en", "ja"};

// Collects the fit check's reports, each with the language and the entry.
class MisfitLog {
public:
    MisfitLog() {
        ui::setTextMisfitSink([this](const ui::TextMisfit& m) {
            found.insert(where + ": " + ui::textMisfitKindName(m.kind) + " " + std::to_string(m.w) + "x" +
                         std::to_string(m.h) + " in " + std::to_string(m.box.w) + "x" + std::to_string(m.box.h) +
                         " \"" + m.text + "\"");
        });
    }
    ~MisfitLog() { ui::setTextMisfitSink({}); }
    std::string where;
    std::set<std::string> found;
};

// Answers the question wrongly (the verdict then names the right answer) and
// draws it: the answered page shows every text of the entry, the clue or
// question, the options, the verdict and the explanation.
void drawAnswered(testutil::DrivenGame& game) {
    ASSERT_TRUE(game.init()) << "does not start";
    if (auto* guess = dynamic_cast<ui::GuessQuizGame*>(&game.screen())) {
        const quiz::QuizState& q = guess->quiz();
        guess->answer((q.correctIndex + 1) % static_cast<int>(q.options.size()));
    } else {
        auto& literary = dynamic_cast<ui::LiteraryKnowledgeGame&>(game.screen());
        const quiz::QuizState& q = literary.draw().quiz;
        literary.answer((q.correctIndex + 1) % static_cast<int>(q.options.size()));
    }
    game.frame();
}

// The first seed whose draw from `pool` asks for `wanted`.
template <class Draw>
std::uint32_t seedAsking(const std::string& wanted, Draw draw) {
    for (std::uint32_t seed = 1; seed < 512; ++seed)
        if (draw(seed) == wanted) return seed;
    ADD_FAILURE() << "no seed asks for " << wanted;
    return 1;
}

// The entries in groups of four (the last group topped up from the first
// entries): a draw from a pool of four asks for one of them and offers all.
template <class Entry>
std::vector<std::vector<Entry>> inFours(const std::vector<Entry>& all) {
    std::vector<std::vector<Entry>> out;
    for (std::size_t i = 0; i < all.size(); i += 4) {
        std::vector<Entry> group;
        for (std::size_t k = 0; k < 4; ++k) group.push_back(all[(i + k) % all.size()]);
        out.push_back(group);
    }
    return out;
}

// Draws every entry of a guessing quiz as its question in every language.
// The entries, by the names the quiz answers with, go in pools of four:
// `makePool` makes a pool the game's data, `asked` names the entry a seed's
// draw from that pool asks for and `tweak` hands the pool to the game.
void drawEveryEntry(const char* id, const std::vector<std::string>& names, MisfitLog& log,
                    const std::function<void(const std::vector<std::string>&)>& makePool,
                    const std::function<std::string(std::uint32_t)>& asked,
                    const testutil::DrivenGame::Tweak& tweak) {
    for (const std::vector<std::string>& group : inFours(names)) {
        makePool(group);
        for (const std::string& name : group) {
            const std::uint32_t seed = seedAsking(name, asked);
            for (const char* code : kLanguages) {
                const testutil::ScopedLanguage language(code);
                log.where = std::string(code) + " " + name;
                testutil::DrivenGame game(id, static_cast<int>(seed), tweak);
                drawAnswered(game);
            }
        }
    }
}

TEST(QuizBankScreen, EveryFigureFitsInEveryLanguage) {
    const json& bio = testutil::GameBench::get().bio;
    std::vector<std::string> names;
    for (const quiz::Figure& f : quiz::usableFigures(bio)) names.push_back(f.name);
    ASSERT_GE(names.size(), 100u);
    MisfitLog log;
    json pool;
    drawEveryEntry(
        "guessFigure", names, log,
        [&](const std::vector<std::string>& group) {
            pool = json::object();
            for (const std::string& name : group) pool[name] = bio.at(name);
        },
        [&pool](std::uint32_t seed) {
            quiz::FigureQuestion q;
            std::string key;
            return quiz::drawFigureQuestion(&pool, seed, q, key) ? q.solution.name : std::string();
        },
        [&pool](ui::MiniGameContext& c) { c.bio = &pool; });
    EXPECT_EQ(log.found, std::set<std::string>{});
}

TEST(QuizBankScreen, EveryPostFitsInEveryLanguage) {
    const core::GameRules& shipped = testutil::shippedGameRules();
    std::vector<std::string> titles;
    for (const quiz::Official& p : quiz::usableOfficials(shipped.official_descriptions)) titles.push_back(p.title);
    ASSERT_GE(titles.size(), 100u);
    MisfitLog log;
    core::GameRules rules = shipped;
    json& pool = rules.official_descriptions;
    drawEveryEntry(
        "guessOfficial", titles, log,
        [&](const std::vector<std::string>& group) {
            pool = json::object();
            for (const std::string& title : group) pool[title] = shipped.official_descriptions.at(title);
        },
        [&pool](std::uint32_t seed) {
            quiz::OfficialQuestion q;
            std::string key;
            return quiz::drawOfficialQuestion(&pool, seed, q, key) ? q.solution.title : std::string();
        },
        [&rules](ui::MiniGameContext& c) { c.rules = &rules; });
    EXPECT_EQ(log.found, std::set<std::string>{});
}

// The English office quiz never shows two options with one title: the
// posts that share an English title are offered with a few others on every
// seed.
TEST(QuizBankScreen, OfficeOptionsReadApartInEnglish) {
    const testutil::ScopedLanguage english("en");
    const core::GameRules& shipped = testutil::shippedGameRules();
    core::GameRules rules = shipped;
    rules.official_descriptions = json::object();
    std::set<std::string> shownTitles;
    int pairs = 0;
    for (const quiz::Official& p : quiz::usableOfficials(shipped.official_descriptions)) {
        const bool twin = !shownTitles.insert(ui::translate(p.title)).second;
        pairs += twin;
        if (twin || rules.official_descriptions.size() < 6)
            rules.official_descriptions[p.title] = shipped.official_descriptions.at(p.title);
    }
    ASSERT_GT(pairs, 0);
    // Each twin's partner too.
    std::vector<std::string> partners;
    for (const quiz::Official& p : quiz::usableOfficials(shipped.official_descriptions))
        for (auto it = rules.official_descriptions.begin(); it != rules.official_descriptions.end(); ++it)
            if (it.key() != p.title && ui::translate(it.key()) == ui::translate(p.title)) partners.push_back(p.title);
    for (const std::string& t : partners) rules.official_descriptions[t] = shipped.official_descriptions.at(t);
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        testutil::DrivenGame game("guessOfficial", static_cast<int>(seed),
                                  [&rules](ui::MiniGameContext& c) { c.rules = &rules; });
        ASSERT_TRUE(game.init());
        const auto& screen = dynamic_cast<const ui::GuessOfficialGame&>(game.screen());
        std::set<std::string> labels;
        for (const std::string& o : screen.quiz().options) labels.insert(ui::translate(o));
        EXPECT_EQ(labels.size(), screen.quiz().options.size()) << "seed " << seed;
    }
}

TEST(QuizBankScreen, EveryLiteraryQuestionFitsInEveryLanguage) {
    std::string error;
    const json* questions = quiz::loadLiteraryQuestions(&error);
    ASSERT_NE(questions, nullptr) << error;
    MisfitLog log;
    for (std::size_t i = 0; i < questions->size(); ++i) {
        const testutil::ScopedEnv index("OV_LK_INDEX", std::to_string(i));
        for (const char* code : kLanguages) {
            const testutil::ScopedLanguage language(code);
            log.where = std::string(code) + " question " + std::to_string(i);
            testutil::DrivenGame game("literaryKnowledge");
            drawAnswered(game);
        }
    }
    EXPECT_EQ(log.found, std::set<std::string>{});
}

}  // namespace

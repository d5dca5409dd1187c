// The quiz screens: input before and after the answer, the verdict line,
// the literary rows and OV_LK_INDEX.
#include "games/quiz/quiz_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_rules.h"
#include "games/puzzles/puzzle_fit.h"
#include "services/i18n.h"
#include "support/canvas_context.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace {

// Parts left out are zero: a key needs only its kind, a Tap adds its point in x and y, and a Move
// its step in dx and dy.
input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

// The sound callback keeps the caller's pointer, so the vector must outlive the game built on this
// context. With nullptr no callback is set and sounds go unrecorded.
ui::MiniGameContext officialContext(int seed, std::vector<std::string>* sounds) {
    ui::MiniGameContext ctx;
    ctx.rules = &testutil::shippedGameRules();
    ctx.seed = seed;
    if (sounds) ctx.playSound = [sounds](const std::string& s) { sounds->push_back(s); };
    return testutil::onSharedCanvas(ctx);
}

TEST(QuizScreen, WrongTapNamesTheAnswerAndTheNextTapEnds) {
    ui::languageOverride() = "zh";
    std::vector<std::string> sounds;
    ui::GuessOfficialGame game(officialContext(1, &sounds));
    ASSERT_TRUE(game.init(nullptr));
    const int right = game.quiz().correctIndex;
    // Any option but the right one: 1 gives 2, and 3 wraps round to 0.
    const int wrong = (right + 1) % 4;
    const SDL_Rect r = ui::GuessQuizGame::optionRect(1280, wrong);
    // Pins the layout at a width of 1280, where the last option starts at (652, 582).
    EXPECT_EQ(ui::GuessQuizGame::optionRect(1280, 3).x, 652);
    EXPECT_EQ(ui::GuessQuizGame::optionRect(1280, 3).y, 582);
    // Help comes before any answer and must neither count as one nor stop the tap after it from
    // being taken.
    game.onEvent(ev(input::Help));
    game.onEvent(ev(input::Tap, r.x + 10, r.y + 83));
    EXPECT_TRUE(game.quiz().answered);
    EXPECT_FALSE(game.won());
    EXPECT_EQ(sounds, std::vector<std::string>{"loseSoft"});
    EXPECT_EQ(game.resultText(), std::string(ui::tr("ui.guessfigure.result.wrong_answer")) + game.quiz().answer + "。");
    // Once answered, a Move must not close the screen; Confirm does, and the choice made by the
    // tap stays as it was.
    game.onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_FALSE(game.done());
    game.onEvent(ev(input::Confirm));
    EXPECT_TRUE(game.done());
    EXPECT_EQ(game.quiz().chosen, wrong);
    // The override lives outside the test, so it is cleared for the tests that run next.
    ui::languageOverride().clear();
}

TEST(QuizScreen, EnglishVerdictEndsWithAnEnglishFullStop) {
    ui::languageOverride() = "en";
    ui::GuessOfficialGame game(officialContext(1, nullptr));
    ASSERT_TRUE(game.init(nullptr));
    game.answer((game.quiz().correctIndex + 1) % 4);
    // The answer in English too: the post's title from the language table.
    EXPECT_EQ(game.resultText(), "Wrong. The answer is " + ui::translate(game.quiz().answer) + ".");
    // The line above would also hold if translate() gave back its key unchanged, so one known pair
    // is pinned here.
    EXPECT_EQ(ui::translate("奉恩镇国公"), "Defender Duke by Grace");
    ui::languageOverride().clear();
}

TEST(QuizScreen, KeysMoveAnswerAndBackLosesSilently) {
    std::vector<std::string> sounds;
    ui::GuessOfficialGame game(officialContext(2, &sounds));
    ASSERT_TRUE(game.init(nullptr));
    // One event with a step both ways lands on 2, which the keys below reach from 0 by one step
    // down; it is not taken as a diagonal to 3.
    game.onEvent(ev(input::Move, 0, 0, 1, 1));
    EXPECT_EQ(game.quiz().cursor, 2);
    game.onEvent(ev(input::Back));
    EXPECT_TRUE(game.done());
    EXPECT_FALSE(game.won());
    // Unlike a wrong answer, which plays loseSoft, leaving by Back plays nothing.
    EXPECT_TRUE(sounds.empty());

    ui::GuessOfficialGame right(officialContext(2, nullptr));
    ASSERT_TRUE(right.init(nullptr));
    const int c = right.quiz().correctIndex;
    // The options stand in two columns, index = row * 2 + column: 3 takes one step right and one
    // down, 0 takes none.
    if (c % 2 == 1) right.onEvent(ev(input::Move, 0, 0, 1, 0));
    if (c >= 2) right.onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(right.quiz().cursor, right.quiz().correctIndex);
    right.onEvent(ev(input::Enter));
    EXPECT_TRUE(right.quiz().correct);
    right.onEvent(ev(input::Tap, 5, 5));
    EXPECT_TRUE(right.done());
    EXPECT_TRUE(right.won());
}

TEST(QuizScreen, FigureQuizWithoutBiographyRefuses) {
    // The context carries no rules, so init() must fail and say why.
    ui::GuessFigureGame game(testutil::onSharedCanvas({}));
    std::string error;
    EXPECT_FALSE(game.init(&error));
    EXPECT_EQ(error, ui::tr("ui.guessfigure.error.bio_not_loaded"));
}

TEST(QuizScreen, LiteraryIndexSwitchRowsAndExitButton) {
    ui::MiniGameContext ctx = testutil::onSharedCanvas({});
    ctx.seed = 4;
    {
        // The switch counts from zero, so "2" picks the third question. It holds only inside this
        // block, which therefore has to cover both init() calls.
        testutil::ScopedEnv env("OV_LK_INDEX", std::string("2"));
        ui::LiteraryKnowledgeGame a(ctx), b(ui::MiniGameContext{ctx});
        ASSERT_TRUE(a.init(nullptr));
        b.init(nullptr);
        quiz::LiteraryQuestion third;
        quiz::parseLiteraryQuestion((*quiz::loadLiteraryQuestions(nullptr))[2], third);
        EXPECT_EQ(a.draw().current.question, third.question);
        const int n = static_cast<int>(a.draw().quiz.options.size());
        // A step left must not wrap to the last row: the cursor reads 0, and one step right then
        // gives 1.
        a.onEvent(ev(input::Move, 0, 0, -1, 0));
        EXPECT_EQ(a.draw().quiz.cursor, 0);
        a.onEvent(ev(input::Move, 0, 0, 1, 0));
        EXPECT_EQ(a.draw().quiz.cursor, 1);
        const SDL_Rect row = ui::LiteraryKnowledgeGame::rowRect(1280, n - 1);
        a.onEvent(ev(input::Tap, row.x + 1, row.y + 1));
        EXPECT_EQ(a.draw().quiz.chosen, n - 1);
        b.onEvent(ev(input::Tap, 1280 - 100, 40));  // the exit button
        EXPECT_TRUE(b.done());
        EXPECT_FALSE(b.draw().quiz.answered);
    }
}

// Answers a quiz screen of any of the three kinds, rightly or not.
void answerQuiz(ui::MiniGameScreen& screen, bool right) {
    // Both guessing screens share this base. For the literary screen the pointer cast gives null,
    // and the reference cast below throws on any other kind.
    if (auto* guess = dynamic_cast<ui::GuessQuizGame*>(&screen)) {
        const int c = guess->quiz().correctIndex;
        guess->answer(right ? c : (c + 1) % 4);
        return;
    }
    auto& literary = dynamic_cast<ui::LiteraryKnowledgeGame&>(screen);
    const int c = literary.draw().quiz.correctIndex;
    // The number of rows comes from the question, so the wrong choice wraps at that count and not
    // at 4.
    literary.answer(right ? c : (c + 1) % static_cast<int>(literary.draw().quiz.options.size()));
}

// The verdicts, right and wrong, fit in every language.
TEST(QuizScreen, VerdictsFitInEveryLanguage) {
    // Both verdicts are tried because their texts differ in length: the guessing screens' wrong
    // one also names the answer.
    for (const char* id : {"guessFigure", "guessOfficial", "literaryKnowledge"})
        for (const bool right : {true, false})
            EXPECT_EQ(puzzlefit::kNone,
                      puzzlefit::misfits(id, [right](testutil::DrivenGame& g) { answerQuiz(g.screen(), right); }))
                << id << (right ? " right" : " wrong");
}

}  // namespace

#pragma once
// The literary quiz's questions: minigame/literaryKnowledge.json, a JSON
// array of {"question", "options", "correctAnswer", "explanation"} whose
// texts may carry the quiz markup (rich_text.h).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/quiz/quiz_core.h"
#include "games/quiz/rich_text.h"

namespace quiz {

struct LiteraryQuestion {
    // The file's texts with their markup: the screen translates these whole.
    std::string rawQuestion;
    std::string rawExplanation;
    std::vector<std::string> rawOptions;
    std::string question;
    std::string correctAnswer;
    std::string explanation;
    std::vector<std::string> options;
    std::vector<RichRun> questionRuns;
    std::vector<RichRun> explanationRuns;
    std::vector<std::vector<RichRun>> optionRuns;
};

// Reads one element of the file; true when it is a usable question (a plain
// question, at least two text options and a plain correct answer). A member
// of the wrong type makes the question unusable.
bool parseLiteraryQuestion(const nlohmann::json& element, LiteraryQuestion& out);

struct LiteraryDraw {
    LiteraryQuestion current;
    std::vector<std::vector<RichRun>> optionRuns;  // in the order of quiz.options
    std::vector<std::string> rawOptions;           // likewise
    QuizState quiz;
};

// The fixed question index from OV_LK_INDEX's text: -1 when unset, else its
// decimal value (a text without digits gives 0).
int literaryFixedIndex(const char* value);

// Draws one question with the generator seeded by `seed`: up to 20 draws
// (or `fixedIndex` when it is in range). When all 20 miss, the first usable
// question in file order is taken, so a file with one good question never
// fails. Options are shuffled unless the answer is "①", "②" or "③". False
// with "ui.literary.error.incomplete_question" or
// "ui.literary.error.answer_not_in_options".
bool drawLiteraryQuestion(const nlohmann::json& questions, std::uint32_t seed, int fixedIndex, LiteraryDraw& out,
                          std::string& errorKey);

// The question file, read once per process: the array, or null with the
// error text kept for the whole run.
const nlohmann::json* loadLiteraryQuestions(std::string* error);

}  // namespace quiz

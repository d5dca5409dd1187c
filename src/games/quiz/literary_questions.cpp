/*
 * Reads the literary questions from disk, checks each one only when it is drawn, and makes a
 * shuffled quiz of it. parseLiteraryQuestion keeps each text in raw, plain and run form; the plain
 * form is what options and answer are compared in. drawLiteraryQuestion picks an element, copies
 * its options into the quiz and shuffles the parallel lists together. loadLiteraryQuestions
 * supplies the array, which stays in memory until the process ends.
 */
#include "games/quiz/literary_questions.h"

#include <cstdlib>

#include "data/bounded_json.h"
#include "data/paths.h"
#include "services/i18n.h"
#include "services/json_list.h"

namespace quiz {
namespace {

// What the quiz panel can show: a question of a few lines, options on one
// line each, an explanation of a few lines.
constexpr std::size_t kMaxQuestionChars = 200;
constexpr std::size_t kMaxOptionChars = 60;
constexpr std::size_t kMaxExplanationChars = 500;
constexpr std::size_t kMaxOptions = 6;

// A missing member is the empty text; one of another type or longer than
// `maxChars` characters (markup included) is a fault.
bool textMember(const nlohmann::json& object, const char* key, std::size_t maxChars, std::string& out) {
    out.clear();
    core::JsonFields f("literaryKnowledge.json");
    return f.text(object, key, maxChars, out, false);
}

}  // namespace

bool parseLiteraryQuestion(const nlohmann::json& element, LiteraryQuestion& out) {
    // Nothing of an earlier question survives the reset. After a false result `out` may be partly
    // filled, so callers must go by the return value.
    out = LiteraryQuestion{};
    if (!element.is_object()) return false;
    std::string question, answer, explanation;
    if (!textMember(element, "question", kMaxQuestionChars, question) ||
        !textMember(element, "correctAnswer", kMaxOptionChars, answer) ||
        !textMember(element, "explanation", kMaxExplanationChars, explanation))
        return false;
    out.rawQuestion = question;
    out.rawExplanation = explanation;
    out.questionRuns = parseRichText(question);
    out.explanationRuns = parseRichText(explanation);
    out.question = richTextPlain(question);
    out.correctAnswer = richTextPlain(answer);
    out.explanation = richTextPlain(explanation);
    const auto options = element.find("options");
    if (options != element.end() && options->is_array())
        for (const nlohmann::json& o : *options) {
            // An option that is not a string is passed over and does not count towards the six.
            if (!o.is_string()) continue;
            // A seventh text option, or one with a negative or too large length, rejects the whole
            // question instead of being cut.
            if (out.options.size() == kMaxOptions || core::utf8Length(o.get_ref<const std::string&>()) < 0 ||
                core::utf8Length(o.get_ref<const std::string&>()) > static_cast<long long>(kMaxOptionChars))
                return false;
            out.rawOptions.push_back(o.get<std::string>());
            out.options.push_back(richTextPlain(o.get<std::string>()));
            out.optionRuns.push_back(parseRichText(o.get<std::string>()));
        }
    return !out.question.empty() && out.options.size() >= 2 && !out.correctAnswer.empty();
}

// A negative text such as "-3" ends up like an unset one, since drawLiteraryQuestion takes only
// indices from 0 up.
int literaryFixedIndex(const char* value) { return value ? std::atoi(value) : -1; }

bool drawLiteraryQuestion(const nlohmann::json& questions, std::uint32_t seed, int fixedIndex, LiteraryDraw& out,
                          std::string& errorKey) {
    out = LiteraryDraw{};
    const std::size_t n = questions.is_array() ? questions.size() : 0;
    if (n == 0) {
        errorKey = "ui.literary.error.incomplete_question";
        return false;
    }
    core::CountedRng rng(seed);
    // The sign is tested before the cast, which would turn -1 into a huge index. An index past the
    // end falls back to random draws.
    const bool fixed = fixedIndex >= 0 && static_cast<std::size_t>(fixedIndex) < n;
    bool accepted = false;
    for (int attempt = 0; attempt < 20 && !accepted; ++attempt) {
        // A fixed index spends no draw, so the shuffle then starts from the seed's first number.
        const std::size_t index = fixed ? static_cast<std::size_t>(fixedIndex) : rng.below(0) % n;
        accepted = parseLiteraryQuestion(questions[index], out.current);
    }
    // Twenty unlucky draws must not cost the player a challenge.
    for (std::size_t i = 0; !accepted && !fixed && i < n; ++i) accepted = parseLiteraryQuestion(questions[i], out.current);
    // Reached when no element is usable, or when the fixed one is not: the scan above is skipped
    // for a fixed index, so no other question takes its place.
    if (!accepted) {
        errorKey = "ui.literary.error.incomplete_question";
        return false;
    }
    out.quiz.options = out.current.options;
    out.quiz.answer = out.current.correctAnswer;
    out.optionRuns = out.current.optionRuns;
    out.rawOptions = out.current.rawOptions;
    const std::string& a = out.current.correctAnswer;
    // A usable question has at least two options, so size() - 1 cannot wrap below zero.
    if (a != "①" && a != "②" && a != "③")
        for (std::size_t i = out.quiz.options.size() - 1; i >= 1; --i) {
            // With four options i runs 3, 2, 1 and j falls in 0 to i. All three lists take the
            // same swap, or the runs and raw texts would belong to other options.
            const std::size_t j = rng.below(0) % (i + 1);
            std::swap(out.quiz.options[i], out.quiz.options[j]);
            std::swap(out.optionRuns[i], out.optionRuns[j]);
            std::swap(out.rawOptions[i], out.rawOptions[j]);
        }
    for (std::size_t i = 0; i < out.quiz.options.size(); ++i)
        if (out.quiz.options[i] == a) out.quiz.correctIndex = static_cast<int>(i);
    // The match is exact on plain text. By now `out` already holds the options, so a failure here
    // leaves a filled quiz behind.
    if (out.quiz.correctIndex < 0) {
        errorKey = "ui.literary.error.answer_not_in_options";
        return false;
    }
    return true;
}

const nlohmann::json* loadLiteraryQuestions(std::string* error) {
    static bool loaded = false;
    static nlohmann::json questions;
    static std::string failure;
    if (!loaded) {
        // Set before the read, so a failed read is not tried again. The translated error texts are
        // likewise those of the first call.
        loaded = true;
        const std::string path = core::joinPath(core::findDataDir(), "minigame/literaryKnowledge.json");
        ui::readJsonList(path, "literaryKnowledge.json",
                         {ui::tr("ui.literary.title_colon"), ui::tr("ui.literary.error.cannot_read")}, questions,
                         failure);
    }
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    return &questions;
}

}  // namespace quiz

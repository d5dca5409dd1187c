/*
 * Wraps the three quizzes as engines for a game of a single move. Each factory draws a question
 * from the seed and hands only its QuizState to QuizEngine, which checks the shape of a move and
 * leaves the answering to answerQuiz. A failed draw is not reported: it gives a state without
 * options, and such an engine is over from the start and offers no moves.
 */
#include "games/quiz/quiz_engine.h"

#include <map>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "games/engine_trial.h"
#include "games/quiz/guess_quizzes.h"
#include "games/quiz/literary_questions.h"

namespace quiz {
namespace {

class QuizEngine : public games::OneSeatEngine<QuizEngine, QuizState> {
public:
    using OneSeatEngine::OneSeatEngine;

    bool over() const override { return game_.answered || game_.options.empty(); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (std::size_t i = 0; i < game_.options.size(); ++i)
            out.push_back(games::Move::of(kMoveAnswer, {static_cast<int>(i)}));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind != kMoveAnswer || move.values.size() != 1) return games::ApplyResult::refused("shape");
        // The finished and the empty game are refused above, so answerQuiz can fail here only for
        // an index outside the options.
        return answerQuiz(game_, move.values[0]) ? games::ApplyResult::accepted()
                                                  : games::ApplyResult::refused("illegal");
    }

    // Plays the right option. Without a question the index is -1, and apply refuses the move as
    // "over".
    games::Move computerMove(int) const override { return games::Move::of(kMoveAnswer, {game_.correctIndex}); }

    games::Outcome outcome() const override { return games::soloOutcome(game_.correct ? 1 : 0, game_.correct); }

    std::string invariant() const override {
        const int n = static_cast<int>(game_.options.size());
        if (n == 0) return "";
        // The range is tested first because the next check indexes with correctIndex. In the same
        // way, the check of `answered` against `chosen` keeps a negative index out of the verdict
        // check.
        if (game_.correctIndex < 0 || game_.correctIndex >= n) return "the right option is missing";
        if (game_.options[static_cast<std::size_t>(game_.correctIndex)] != game_.answer)
            return "the right option does not hold the answer";
        if (game_.answered != (game_.chosen >= 0)) return "answered does not match the chosen option";
        if (game_.answered &&
            game_.correct != (game_.options[static_cast<std::size_t>(game_.chosen)] == game_.answer))
            return "the verdict does not match the chosen option";
        return "";
    }

    std::string text() const override {
        std::string out = "options=";
        for (const std::string& o : game_.options) out += o + "|";
        out += ";answer=" + game_.answer + ";";
        games::appendList(out, "state", {game_.correctIndex, game_.chosen, game_.answered ? 1 : 0,
                                         game_.correct ? 1 : 0});
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveAnswer, {-1}), games::Move::of(kMoveAnswer, {}),
                                     games::Move::pass()};
        // Numbers modulo 8 can pass the end of four options, so these probes may be legal or not;
        // the three before them never are.
        for (int k = 0; k < 4; ++k) out.push_back(games::Move::of(kMoveAnswer, {static_cast<int>(games::probeNext(salt) % 8)}));
        return out;
    }
};

// The reference stays valid while other documents are added, since a std::map does not move its
// entries.
const nlohmann::json& dataDocument(const char* relative) {
    // Read once per process per document; a missing file gives null.
    static std::map<std::string, nlohmann::json> cache;
    auto it = cache.find(relative);
    if (it != cache.end()) return it->second;
    nlohmann::json doc;
    std::string content;
    // A file that cannot be read leaves `doc` at its initial null, and a failed parse is set back
    // to null. Either null is cached, so the file is not tried again.
    if (core::readDataFile(core::joinPath(core::findDataDir(), relative), content) &&
        !core::parseBoundedJson(content, core::JsonLimits{}, relative, doc, nullptr))
        doc = nullptr;
    return cache.emplace(relative, std::move(doc)).first->second;
}

}  // namespace

std::unique_ptr<games::EngineState> newGuessFigureEngine(std::uint32_t seed, const games::EngineOptions&) {
    FigureQuestion q;
    std::string error;
    // The result can be ignored because a failed draw leaves `q` untouched, with no options.
    drawFigureQuestion(&dataDocument("bio.json"), seed, q, error);
    return std::make_unique<QuizEngine>(q.quiz);
}

std::unique_ptr<games::EngineState> newGuessOfficialEngine(std::uint32_t seed, const games::EngineOptions&) {
    OfficialQuestion q;
    std::string error;
    drawOfficialQuestion(&dataDocument("game/official_descriptions.json"), seed, q, error);
    return std::make_unique<QuizEngine>(q.quiz);
}

std::unique_ptr<games::EngineState> newLiteraryEngine(std::uint32_t seed, const games::EngineOptions&) {
    LiteraryDraw d;
    std::string error;
    // Here a failed draw needs the reset: when the answer is not among the options, the quiz has
    // already been filled. The -1 asks for no fixed question.
    if (const nlohmann::json* questions = loadLiteraryQuestions(nullptr))
        if (!drawLiteraryQuestion(*questions, seed, -1, d, error)) d = LiteraryDraw{};
    return std::make_unique<QuizEngine>(d.quiz);
}

}  // namespace quiz

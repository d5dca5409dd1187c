#include "games/quiz/quiz_engine.h"

#include <map>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "games/quiz/guess_quizzes.h"
#include "games/quiz/literary_questions.h"

namespace quiz {
namespace {

class QuizEngine : public games::EngineState {
public:
    explicit QuizEngine(QuizState state) : state_(std::move(state)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<QuizEngine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return state_.answered || state_.options.empty(); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (std::size_t i = 0; i < state_.options.size(); ++i)
            out.push_back(games::Move::of(kMoveAnswer, {static_cast<int>(i)}));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind != kMoveAnswer || move.values.size() != 1) return games::ApplyResult::refused("shape");
        return answerQuiz(state_, move.values[0]) ? games::ApplyResult::accepted()
                                                  : games::ApplyResult::refused("illegal");
    }

    games::Move computerMove(int) const override { return games::Move::of(kMoveAnswer, {state_.correctIndex}); }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores = {state_.correct ? 1 : 0};
        if (state_.correct) o.winners = {0};
        o.playerWon = state_.correct;
        return o;
    }

    std::string invariant() const override {
        const int n = static_cast<int>(state_.options.size());
        if (n == 0) return "";
        if (state_.correctIndex < 0 || state_.correctIndex >= n) return "the right option is missing";
        if (state_.options[static_cast<std::size_t>(state_.correctIndex)] != state_.answer)
            return "the right option does not hold the answer";
        if (state_.answered != (state_.chosen >= 0)) return "answered does not match the chosen option";
        if (state_.answered &&
            state_.correct != (state_.options[static_cast<std::size_t>(state_.chosen)] == state_.answer))
            return "the verdict does not match the chosen option";
        return "";
    }

    std::string text() const override {
        std::string out = "options=";
        for (const std::string& o : state_.options) out += o + "|";
        out += ";answer=" + state_.answer + ";";
        games::appendList(out, "state", {state_.correctIndex, state_.chosen, state_.answered ? 1 : 0,
                                         state_.correct ? 1 : 0});
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveAnswer, {-1}), games::Move::of(kMoveAnswer, {}),
                                     games::Move::pass()};
        for (int k = 0; k < 4; ++k) out.push_back(games::Move::of(kMoveAnswer, {static_cast<int>(games::probeNext(salt) % 8)}));
        return out;
    }

private:
    QuizState state_;
};

const nlohmann::json& dataDocument(const char* relative) {
    // Read once per process per document; a missing file gives null.
    static std::map<std::string, nlohmann::json> cache;
    auto it = cache.find(relative);
    if (it != cache.end()) return it->second;
    nlohmann::json doc;
    std::string content;
    if (core::readDataFile(core::joinPath(core::findDataDir(), relative), content) &&
        !core::parseBoundedJson(content, core::JsonLimits{}, relative, doc, nullptr))
        doc = nullptr;
    return cache.emplace(relative, std::move(doc)).first->second;
}

}  // namespace

std::unique_ptr<games::EngineState> newGuessFigureEngine(std::uint32_t seed, const games::EngineOptions&) {
    FigureQuestion q;
    std::string error;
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
    if (const nlohmann::json* questions = loadLiteraryQuestions(nullptr))
        if (!drawLiteraryQuestion(*questions, seed, -1, d, error)) d = LiteraryDraw{};
    return std::make_unique<QuizEngine>(d.quiz);
}

}  // namespace quiz

#pragma once
// The one-question quiz shared by the figure, official and literary quizzes:
// a list of options, one right answer, a single answer, then the verdict.
// Plain records and free functions; the screens draw and route input.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/records.h"

namespace quiz {

struct QuizState {
    std::vector<std::string> options;  // names or plain option texts, display order
    std::string answer;                // the right name or plain answer text
    int correctIndex = -1;
    int cursor = 0;
    int chosen = -1;
    bool answered = false;
    bool correct = false;
};

// Answers once. False (nothing changes) for an index outside the options or
// a second answer.
bool answerQuiz(QuizState& state, int index);

// The cursor after a Move on the 2 x 2 option grid (index = row * 2 + col);
// never wraps.
int moveGridCursor(int cursor, int dx, int dy, int count);
// The cursor after a Move on a one-column list: dy steps, and dx only when
// dy is 0 (left/up, right/down); never wraps.
int moveListCursor(int cursor, int dx, int dy, int count);

// Fills four options from a solution name and a candidate drawer: a drawn
// name already used is skipped (its draw stays spent), then the options are
// shuffled and correctIndex set. `drawCandidate` returns "" for a spent draw.
template <class Draw>
void buildFourOptions(QuizState& state, core::CountedRng& rng, Draw drawCandidate) {
    state.options = {state.answer};
    while (state.options.size() < 4) {
        std::string name = drawCandidate(rng);
        if (name.empty()) continue;
        bool used = false;
        for (const std::string& o : state.options) used = used || o == name;
        if (!used) state.options.push_back(std::move(name));
    }
    for (std::size_t i = state.options.size(); i >= 2; --i) {
        const std::size_t j = rng.below(0) % i;
        std::swap(state.options[i - 1], state.options[j]);
    }
    state.correctIndex = -1;
    for (std::size_t i = 0; i < state.options.size(); ++i)
        if (state.options[i] == state.answer) state.correctIndex = static_cast<int>(i);
}

}  // namespace quiz

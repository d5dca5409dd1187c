/*
 * Holds the rule that a question is answered once, and the cursor steps for options in a grid or a
 * list.
 */
#include "games/quiz/quiz_core.h"

#include <algorithm>

namespace quiz {

bool answerQuiz(QuizState& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.options.size()) || state.answered) return false;
    state.chosen = index;
    state.answered = true;
    // Judged by text, not by correctIndex.
    state.correct = state.options[static_cast<std::size_t>(index)] == state.answer;
    return true;
}

int moveGridCursor(int cursor, int dx, int dy, int count) {
    if (count <= 0) return 0;
    if (dx == 0 && dy == 0) return cursor;
    int next = cursor;
    if (dx < 0 && cursor % 2 == 1) next = cursor - 1;
    if (dx > 0 && cursor % 2 == 0) next = cursor + 1;
    if (dy < 0 && cursor > 1) next = cursor - 2;
    if (dy > 0 && cursor < 2) next = cursor + 2;
    // The clamp handles an incomplete last row: with three options, down from 1 gives 3 and lands
    // on 2.
    return std::clamp(next, 0, count - 1);
}

int moveListCursor(int cursor, int dx, int dy, int count) {
    if (count <= 0) return 0;
    const int step = dy != 0 ? (dy < 0 ? -1 : 1) : (dx < 0 ? -1 : dx > 0 ? 1 : 0);
    return std::clamp(cursor + step, 0, count - 1);
}

}  // namespace quiz

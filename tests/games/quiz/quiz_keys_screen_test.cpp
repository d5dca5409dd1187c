// Each key the quizzes' hints name does what the hint says, pressed in the
// states the lab's bot reaches: before the answer and on the verdict.
#include <gtest/gtest.h>

#include <string>

#include "games/quiz/quiz_screen.h"
#include "support/key_press.h"

namespace {

const quiz::QuizState& stateOf(const ui::GuessQuizGame& s) { return s.quiz(); }
const quiz::QuizState& stateOf(const ui::LiteraryKnowledgeGame& s) { return s.draw().quiz; }

template <class S>
keypress::KeyEffects<S> quizKeys() {
    using keypress::changes;
    using keypress::ends;
    using keypress::turnsOn;
    keypress::KeyEffects<S> keys;
    // An answer is given once, on the cursor's option, and its verdict
    // sounds.
    const auto answered = [](const S& s) { return stateOf(s).answered; };
    const auto verdict = [](const keypress::Side<S>& side) {
        if (side.sounds)
            for (const std::string& n : *side.sounds)
                if (n == "winSoft" || n == "loseSoft") return std::string("1");
        return std::string("0");
    };
    const keypress::Effect<S> sounds{"the verdict sounds", verdict, [](const std::string&, const std::string& b) {
                                         return b == "1" ? keypress::Verdict::Holds : keypress::Verdict::Fails;
                                     }};
    keys.on(input::Move, "ui.puzzles.key.choose",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(stateOf(s).cursor); }))
        .on(input::Back, "ui.quiz.key.leave", ends<S>("the quiz left"));
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        keys.on(kind, "ui.quiz.key.answer",
                keypress::both(keypress::both(turnsOn<S>("the quiz answered", answered), sounds),
                               changes<S>("the cursor's option chosen", [](const S& s) {
                                   return std::to_string(stateOf(s).chosen == stateOf(s).cursor);
                               })));
    }
    // The verdict: the next key ends the game.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back})
        keys.on(kind, "ui.puzzles.key.back", ends<S>("the quiz ends"));
    return keys;
}

TEST(QuizKeys, GuessFigureNamedKeysDoWhatTheHintSays) {
    keypress::checkKeys("guessFigure", quizKeys<ui::GuessQuizGame>());
}
TEST(QuizKeys, GuessOfficialNamedKeysDoWhatTheHintSays) {
    keypress::checkKeys("guessOfficial", quizKeys<ui::GuessQuizGame>());
}
TEST(QuizKeys, LiteraryNamedKeysDoWhatTheHintSays) {
    keypress::checkKeys("literaryKnowledge", quizKeys<ui::LiteraryKnowledgeGame>());
}

}  // namespace

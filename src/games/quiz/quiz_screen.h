#pragma once
// The quiz screens: a clue, the answer buttons, one answer, the verdict, and
// the next key press or tap ends the game (won when the answer was right).
#include <string>
#include <vector>

#include "games/quiz/guess_quizzes.h"
#include "games/quiz/literary_questions.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace ui {

// The figure and official quizzes: the clue in a panel, four names on a
// 2 x 2 grid.
class GuessQuizGame : public MiniGameScreen {
public:
    // What tells the two quizzes apart besides their clue: the game id of
    // the title, the prompt and verdict keys, and the clue's line step and
    // line count.
    struct Look {
        const char* gameId;
        const char* promptKey;
        const char* rightKey;
        int clueLineStep;
        int clueMaxLines;
    };

    GuessQuizGame(const MiniGameContext& context, const Look& look);
    // Its key tables call back into it.
    GuessQuizGame(const GuessQuizGame&) = delete;
    GuessQuizGame& operator=(const GuessQuizGame&) = delete;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool continuous() const override { return false; }
    bool done() const override { return finished_; }
    bool won() const override { return quiz_.correct; }
    const KeyTable* keyTable() const override { return quiz_.answered ? &afterKeys_ : &questionKeys_; }

    void answer(int index);
    const quiz::QuizState& quiz() const { return quiz_; }
    const std::string& resultText() const { return resultText_; }
    // The hit rectangle of option i on a canvas `width` wide.
    static SDL_Rect optionRect(int width, int i);

protected:
    // Takes a drawn question's quiz and clue; false, with the text of
    // `errorKey` in *error when given, when none was drawn.
    bool takeQuestion(bool drawn, const std::string& errorKey, quiz::QuizState quiz, std::string clue,
                      std::string* error);

    Look look_;
    MiniGameContext context_;
    quiz::QuizState quiz_;
    std::string clue_;
    bool finished_ = false;
    std::string resultText_;
    KeyTable questionKeys_;
    KeyTable afterKeys_;
};

class GuessFigureGame : public GuessQuizGame {
public:
    explicit GuessFigureGame(const MiniGameContext& context);
    bool init(std::string* error) override;
};

class GuessOfficialGame : public GuessQuizGame {
public:
    explicit GuessOfficialGame(const MiniGameContext& context);
    bool init(std::string* error) override;
};

// The literary quiz: the question on top, one row per option, and the
// explanation below once answered.
class LiteraryKnowledgeGame : public MiniGameScreen {
public:
    explicit LiteraryKnowledgeGame(const MiniGameContext& context);
    // Its key tables call back into it.
    LiteraryKnowledgeGame(const LiteraryKnowledgeGame&) = delete;
    LiteraryKnowledgeGame& operator=(const LiteraryKnowledgeGame&) = delete;
    bool init(std::string* error) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool continuous() const override { return false; }
    bool done() const override { return finished_; }
    bool won() const override { return draw_.quiz.correct; }
    const KeyTable* keyTable() const override { return draw_.quiz.answered ? &afterKeys_ : &questionKeys_; }

    void answer(int index);
    const quiz::LiteraryDraw& draw() const { return draw_; }
    static SDL_Rect rowRect(int width, int i);

private:
    MiniGameContext context_;
    quiz::LiteraryDraw draw_;
    bool finished_ = false;
    KeyTable questionKeys_;
    KeyTable afterKeys_;
};

}  // namespace ui

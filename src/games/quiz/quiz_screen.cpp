#include "games/quiz/quiz_screen.h"

#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "games/quiz/quiz_screens.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

std::uint32_t seedOf(const MiniGameContext& context) {
    return context.seed != 0 ? static_cast<std::uint32_t>(context.seed) : randomSeed();
}

// A marked file text in the current language: translated whole (markup
// included), then split into runs.
std::vector<TextRun> shownRuns(const std::string& raw) {
    std::vector<TextRun> out;
    for (const quiz::RichRun& r : quiz::parseRichText(translate(raw))) out.push_back(TextRun{r.text, r.highlighted});
    return out;
}

bool endsAfterAnswer(int kind) {
    return kind == input::Tap || kind == input::Confirm || kind == input::Back || kind == input::Enter ||
           kind == input::Start;
}

// The input rules both quiz layouts share: before the answer, the exit
// button, a tap on an option, keys to move and answer, Back/Start to leave;
// after it, the next tap or key ends the game.
template <class RectOf, class MoveCursor, class Answer>
void routeQuizEvent(const input::Event& e, quiz::QuizState& q, bool& finished, int width, RectOf rectOf,
                    MoveCursor moveCursor, Answer answer) {
    if (e.kind == input::Quit) return;
    if (q.answered) {
        if (endsAfterAnswer(e.kind)) finished = true;
        return;
    }
    switch (e.kind) {
        case input::Tap:
            if (onExitButton(width, e.x, e.y)) {
                finished = true;
                return;
            }
            for (int i = 0; i < static_cast<int>(q.options.size()); ++i)
                if (rectContains(rectOf(width, i), e.x, e.y)) {
                    q.cursor = i;
                    answer(i);
                    return;
                }
            return;
        case input::Confirm:
        case input::Enter: answer(q.cursor); return;
        case input::Back:
        case input::Start: finished = true; return;
        case input::Move: q.cursor = moveCursor(q.cursor, e.dx, e.dy, static_cast<int>(q.options.size())); return;
        default: return;
    }
}

void drawHint(SDL_Renderer* r, TextCache& text, int w, int h, bool answered) {
    const std::string hint = answered ? std::string(tr("ui.common.key.space_enter")) + tr("ui.se7en.tip.back_click")
                                      : trFormat("ui.common.tpl.select_sep_answer_click_exit",
                                                 tr("ui.common.key.arrows_wasd"), tr("ui.common.key.space_enter"),
                                                 "Esc");
    drawTextCentered(r, text, hint, w / 2, h - 40, theme::textDim, 18);
}

void playVerdict(const MiniGameContext& context, bool correct) {
    MiniGameScreen::playSound(context, correct ? "winSoft" : "loseSoft");
}

}  // namespace

// --- The guessing quizzes ----------------------------------------------------

SDL_Rect GuessQuizGame::optionRect(int width, int i) {
    return SDL_Rect{(width - 1064) / 2 + (i % 2) * 544, 480 + (i / 2) * 102, 520, 84};
}

void GuessQuizGame::answer(int index) {
    if (!quiz::answerQuiz(quiz_, index)) return;
    playVerdict(context_, quiz_.correct);
    resultText_ = std::string(tr(quiz_.correct ? rightKey() : "ui.guessfigure.result.wrong_answer")) +
                  translate(quiz_.answer) + "。";
}

void GuessQuizGame::onEvent(const input::Event& e) {
    routeQuizEvent(e, quiz_, finished_, context_.width, &GuessQuizGame::optionRect, &quiz::moveGridCursor,
                   [this](int i) { answer(i); });
}

void GuessQuizGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawTitleBar(r, text, w, tr(titleKey()), "");
    const std::string status = quiz_.answered ? resultText_ : std::string(tr(promptKey()));
    const std::uint32_t statusColour = !quiz_.answered ? theme::info : quiz_.correct ? theme::good : theme::bad;
    drawTextCentered(r, text, status, w / 2, 92, statusColour, 28);
    fillRect(r, 80, 146, w - 160, 310, theme::panel);
    strokeRect(r, 80, 146, w - 160, 310, theme::border);
    drawTextEllipsized(r, text, translate(clue()), SDL_Rect{104, 164, w - 208, 274}, theme::text, 22, clueLineStep(),
                       clueMaxLines());
    for (int i = 0; i < static_cast<int>(quiz_.options.size()); ++i) {
        const SDL_Rect rect = optionRect(w, i);
        Button b;
        b.x = rect.x;
        b.y = rect.y;
        b.w = rect.w;
        b.h = rect.h;
        b.label = translate(quiz_.options[static_cast<std::size_t>(i)]);
        b.hovered = i == quiz_.cursor && !quiz_.answered;
        b.good = quiz_.answered && i == quiz_.correctIndex;
        b.bad = quiz_.answered && i == quiz_.chosen && !quiz_.correct;
        drawButton(r, text, b, 28);
    }
    drawHint(r, text, w, h, quiz_.answered);
}

bool GuessFigureGame::init(std::string* error) {
    quiz::FigureQuestion q;
    std::string key;
    if (!quiz::drawFigureQuestion(context_.bio, seedOf(context_), q, key)) {
        if (error) *error = tr(key.c_str());
        return false;
    }
    solution_ = q.solution;
    quiz_ = q.quiz;
    return true;
}

bool GuessOfficialGame::init(std::string* error) {
    quiz::OfficialQuestion q;
    std::string key;
    const nlohmann::json* descriptions = context_.rules ? &context_.rules->official_descriptions : nullptr;
    if (!quiz::drawOfficialQuestion(descriptions, seedOf(context_), q, key)) {
        if (error) *error = tr(key.c_str());
        return false;
    }
    solution_ = q.solution;
    quiz_ = q.quiz;
    return true;
}

// --- The literary quiz -------------------------------------------------------

SDL_Rect LiteraryKnowledgeGame::rowRect(int width, int i) { return SDL_Rect{100, 244 + 96 * i, width - 200, 84}; }

bool LiteraryKnowledgeGame::init(std::string* error) {
    const nlohmann::json* questions = quiz::loadLiteraryQuestions(error);
    if (!questions) return false;
    std::string key;
    if (!quiz::drawLiteraryQuestion(*questions, seedOf(context_), quiz::literaryFixedIndex(std::getenv("OV_LK_INDEX")),
                                    draw_, key)) {
        if (error) *error = tr(key.c_str());
        return false;
    }
    return true;
}

void LiteraryKnowledgeGame::answer(int index) {
    if (quiz::answerQuiz(draw_.quiz, index)) playVerdict(context_, draw_.quiz.correct);
}

void LiteraryKnowledgeGame::onEvent(const input::Event& e) {
    routeQuizEvent(e, draw_.quiz, finished_, context_.width, &LiteraryKnowledgeGame::rowRect, &quiz::moveListCursor,
                   [this](int i) { answer(i); });
}

void LiteraryKnowledgeGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const quiz::QuizState& q = draw_.quiz;
    drawTitleBar(r, text, w, tr("ui.literary.title"), "");
    const SDL_Rect questionArea{80, 94, w - 160, 96};
    if (!draw_.current.questionRuns.empty())
        drawTextInRect(r, text, shownRuns(draw_.current.rawQuestion), questionArea, theme::white, 26, 30, 3, false,
                       theme::yellow);
    else
        drawTextBlock(r, text, translate(draw_.current.question), questionArea, theme::white, 26, 30, 3, false);
    const char* statusKey = !q.answered ? "ui.literary.tip.choose"
                            : q.correct ? "ui.literary.result.right"
                                        : "ui.literary.result.wrong";
    drawTextCentered(r, text, tr(statusKey), w / 2, 190, !q.answered ? theme::info : q.correct ? theme::good : theme::bad,
                     22);
    for (int i = 0; i < static_cast<int>(q.options.size()); ++i) {
        const SDL_Rect rect = rowRect(w, i);
        Button b;
        b.x = rect.x;
        b.y = rect.y;
        b.w = rect.w;
        b.h = rect.h;
        b.label = translate(q.options[static_cast<std::size_t>(i)]);
        b.runs = shownRuns(draw_.rawOptions[static_cast<std::size_t>(i)]);
        b.hovered = i == q.cursor && !q.answered;
        b.good = q.answered && i == q.correctIndex;
        b.bad = q.answered && i == q.chosen && !q.correct;
        drawButton(r, text, b, 24);
    }
    fillRect(r, 80, 548, w - 160, 96, theme::panel);
    strokeRect(r, 80, 548, w - 160, 96, theme::border);
    const SDL_Rect explainArea{98, 560, w - 196, 72};
    if (q.answered && !draw_.current.explanationRuns.empty())
        drawTextInRect(r, text, shownRuns(draw_.current.rawExplanation), explainArea, theme::textDim, 19, 26, 3,
                       false, theme::yellow);
    else if (q.answered)
        drawTextBlock(r, text, tr("ui.literary.tip.no_explain"), explainArea, theme::textDim, 19, 26, 3, false);
    else
        drawTextCentered(r, text, tr("ui.literary.tip.show_explain"), 80 + (w - 160) / 2, 582, theme::textDim, 19);
    drawHint(r, text, w, h, q.answered);
}

std::unique_ptr<MiniGameScreen> makeGuessFigureGame(const MiniGameContext& context) {
    return std::make_unique<GuessFigureGame>(context);
}
std::unique_ptr<MiniGameScreen> makeGuessOfficialGame(const MiniGameContext& context) {
    return std::make_unique<GuessOfficialGame>(context);
}
std::unique_ptr<MiniGameScreen> makeLiteraryKnowledgeGame(const MiniGameContext& context) {
    return std::make_unique<LiteraryKnowledgeGame>(context);
}

}  // namespace ui

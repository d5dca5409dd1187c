/*
 * Runs the quiz screens: init draws a question into a QuizState, events change that state and
 * render shows it. onEvent hands an event to the table that keyTable() picks, the question keys
 * until the answer and the after keys from then on. The answer handlers call answer(), which
 * records the choice through quiz::answerQuiz and plays the verdict; the leave handlers set the
 * flag that done() reports. Hit tests and drawing share the same rectangle functions, so moving a
 * button moves its tap area too. init has to succeed first, since the options come from it.
 */
#include "games/quiz/quiz_screen.h"

#include <cstdlib>
#include <utility>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Option i as a button on `rect`: under the cursor while unanswered; once
// answered, the right one marked good and a wrong choice bad.
Button optionButton(const SDL_Rect& rect, const quiz::QuizState& q, int i) {
    Button b = buttonOn(rect, translate(q.options[static_cast<std::size_t>(i)]));
    b.hovered = i == q.cursor && !q.answered;
    // With correctIndex 2 and a wrong choice of 0, button 2 turns good, button 0 bad and the
    // others stay plain; a right choice leaves no button bad.
    b.good = q.answered && i == q.correctIndex;
    b.bad = q.answered && i == q.chosen && !q.correct;
    return b;
}

std::uint32_t seedOf(const MiniGameContext& context) {
    return contextSeed(context);
}

// A marked file text in the current language: translated whole (markup
// included), then split into runs.
std::vector<TextRun> shownRuns(const std::string& raw) {
    std::vector<TextRun> out;
    // Parsing comes after translation, so the tags inside the translated text decide which pieces
    // are highlighted.
    for (const quiz::RichRun& r : quiz::parseRichText(translate(raw))) out.push_back(TextRun{r.text, r.highlighted});
    return out;
}

// The key rows both quiz layouts share. Before the answer: move the cursor,
// answer with a tap on an option or Space/Enter, leave with Esc (a tap on the
// exit button too). After it, the next tap or key ends the game.
template <class RectOf, class MoveCursor, class Answer>
void buildQuizKeys(KeyTable& question, KeyTable& after, quiz::QuizState& q, bool& finished, int width, RectOf rectOf,
                   MoveCursor moveCursor, Answer answer) {
    // The tables keep these handlers, which hold q and finished by reference: both must stay at
    // the same address for as long as the tables are in use.
    const auto leave = [&finished] { finished = true; };
    question
        .on(input::Move, "ui.puzzles.key.choose",
            [&q, moveCursor](const input::Event& e) {
                q.cursor = moveCursor(q.cursor, e.dx, e.dy, static_cast<int>(q.options.size()));
            })
        .on(input::Tap, "ui.quiz.key.answer",
            [&q, &finished, width, rectOf, answer](const input::Event& e) {
                // Tested before the options, so a tap here leaves with the quiz unanswered. width
                // is the value copied when the table was built; taps match the drawn buttons as
                // long as render gets the same width.
                if (onExitButton(width, e.x, e.y)) {
                    finished = true;
                    return;
                }
                for (int i = 0; i < static_cast<int>(q.options.size()); ++i)
                    if (rectContains(rectOf(width, i), e.x, e.y)) {
                        // The cursor follows the tap before the answer is recorded. A tap that
                        // hits no option changes nothing.
                        q.cursor = i;
                        answer(i);
                        return;
                    }
            })
        .on(input::Confirm, "ui.quiz.key.answer", [&q, answer] { answer(q.cursor); })
        .on(input::Enter, "ui.quiz.key.answer", [&q, answer] { answer(q.cursor); })
        .on(input::Back, "ui.quiz.key.leave", leave)
        .on(input::Start, "", leave);
    // A tap ends the game wherever it lands, as no rectangle is tested here. Move has no handler
    // in this table.
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back})
        after.on(kind, "ui.puzzles.key.back", leave);
    after.on(input::Start, "", leave);
}

// The hint line: the keys of the current table, in a box that fits.
void drawHint(SDL_Renderer* r, TextCache& text, int w, int h, const KeyTable& keys) {
    drawTextInRectFitted(r, text, keys.hint(), SDL_Rect{40, h - 52, w - 80, 36}, theme::textDim, 18, 12);
}

std::string quizTitle(const MiniGameContext& context, const char* id) {
    // Without rules there is no display name to look up, so the raw id becomes the title.
    return context.rules ? gameDisplayName(context.rules->minigame_rules, id) : std::string(id);
}

void playVerdict(const MiniGameContext& context, bool correct) {
    MiniGameScreen::playSound(context, correct ? "winSoft" : "loseSoft");
}

}  // namespace

// --- The guessing quizzes ----------------------------------------------------

GuessQuizGame::GuessQuizGame(const MiniGameContext& context, const Look& look) : look_(look), context_(context) {
    // Runs before init has drawn a question. That works because the handlers read quiz_ when an
    // event arrives, and takeQuestion assigns into the same quiz_ object instead of replacing it.
    buildQuizKeys(questionKeys_, afterKeys_, quiz_, finished_, context_.width, &GuessQuizGame::optionRect,
                  &quiz::moveGridCursor, [this](int i) { answer(i); });
}

SDL_Rect GuessQuizGame::optionRect(int width, int i) {
    // Two columns of 520 with a gap of 24 make the 1064 that is centred; rows are 84 high with a
    // gap of 18. On a canvas 1280 wide, option 3 lands at x = 108 + 544 = 652, y = 480 + 102 =
    // 582.
    return SDL_Rect{(width - 1064) / 2 + (i % 2) * 544, 480 + (i / 2) * 102, 520, 84};
}

void GuessQuizGame::answer(int index) {
    // When answerQuiz refuses the index, no sound is played and the result text stays as it was.
    if (!quiz::answerQuiz(quiz_, index)) return;
    playVerdict(context_, quiz_.correct);
    // Built once, so the sentence keeps the language in force at the moment of the answer, while
    // the clue and the options are translated again at each draw.
    resultText_ = std::string(tr(quiz_.correct ? look_.rightKey : "ui.guessfigure.result.wrong_answer")) +
                  translate(quiz_.answer) + tr("ui.guessfigure.fragment.full_stop");
}

// The table is picked before the handler runs, so the event that answers the quiz can't also end
// the game.
void GuessQuizGame::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

void GuessQuizGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawTitleBar(r, text, w, quizTitle(context_, look_.gameId), "");
    const std::string status = quiz_.answered ? resultText_ : std::string(tr(look_.promptKey));
    const std::uint32_t statusColour = !quiz_.answered ? theme::info : quiz_.correct ? theme::good : theme::bad;
    drawTextInRectFitted(r, text, status, SDL_Rect{80, 84, w - 160, 56}, statusColour, 28, 16);
    fillRect(r, 80, 146, w - 160, 310, theme::panel);
    strokeRect(r, 80, 146, w - 160, 310, theme::border);
    drawTextEllipsized(r, text, translate(clue_), SDL_Rect{104, 164, w - 208, 274}, theme::text, 22,
                       look_.clueLineStep, look_.clueMaxLines);
    for (int i = 0; i < static_cast<int>(quiz_.options.size()); ++i) {
        drawButton(r, text, optionButton(optionRect(w, i), quiz_, i), 28);
    }
    drawHint(r, text, w, h, *keyTable());
}

GuessFigureGame::GuessFigureGame(const MiniGameContext& context)
    : GuessQuizGame(context,
                    {"guessFigure", "ui.guessfigure.tip.guess_prompt", "ui.guessfigure.result.right_person", 30, 10}) {}

bool GuessQuizGame::takeQuestion(bool drawn, const std::string& errorKey, quiz::QuizState quiz, std::string clue,
                                 std::string* error) {
    // On failure quiz_ and clue_ keep their earlier values. The error pointer may be null, and the
    // caller then learns only that the draw failed.
    if (!drawn) {
        if (error) *error = tr(errorKey.c_str());
        return false;
    }
    quiz_ = std::move(quiz);
    clue_ = std::move(clue);
    return true;
}

bool GuessFigureGame::init(std::string* error) {
    if (!canvasReady(context_, look_.gameId, 0, 0, error)) return false;
    quiz::FigureQuestion q;
    std::string key;
    // key is filled by the draw and turned into the error text by takeQuestion if nothing was
    // drawn. The solution's bio serves as the clue.
    const bool drawn = quiz::drawFigureQuestion(context_.bio, seedOf(context_), q, key);
    return takeQuestion(drawn, key, q.quiz, q.solution.bio, error);
}

GuessOfficialGame::GuessOfficialGame(const MiniGameContext& context)
    : GuessQuizGame(context, {"guessOfficial", "ui.guessofficial.tip.guess_prompt",
                              "ui.guessofficial.result.right_official", 32, 9}) {}

bool GuessOfficialGame::init(std::string* error) {
    if (!canvasReady(context_, look_.gameId, 0, 0, error)) return false;
    quiz::OfficialQuestion q;
    std::string key;
    // Without rules a null pointer is handed on, which leaves it to the draw to deal with the
    // missing descriptions.
    const nlohmann::json* descriptions = context_.rules ? &context_.rules->official_descriptions : nullptr;
    const bool drawn = quiz::drawOfficialQuestion(descriptions, seedOf(context_), q, key,
                                                  [](const std::string& title) { return translate(title); });
    return takeQuestion(drawn, key, q.quiz, q.solution.description, error);
}

// --- The literary quiz -------------------------------------------------------

LiteraryKnowledgeGame::LiteraryKnowledgeGame(const MiniGameContext& context) : context_(context) {
    // The quiz state lives inside draw_, so the handlers stay bound to draw_.quiz while init fills
    // draw_ in place.
    buildQuizKeys(questionKeys_, afterKeys_, draw_.quiz, finished_, context_.width, &LiteraryKnowledgeGame::rowRect,
                  &quiz::moveListCursor, [this](int i) { answer(i); });
}

// Rows repeat every 96 pixels. Three of them end at 244 + 192 + 84 = 520, above the explanation
// box at 548; a fourth would start at 532 and run into it.
SDL_Rect LiteraryKnowledgeGame::rowRect(int width, int i) { return SDL_Rect{100, 244 + 96 * i, width - 200, 84}; }

bool LiteraryKnowledgeGame::init(std::string* error) {
    if (!canvasReady(context_, "literaryKnowledge", 0, 0, error)) return false;
    const nlohmann::json* questions = quiz::loadLiteraryQuestions(error);
    // The loader was given the error pointer itself, so no text is set here, unlike the failed
    // draw below.
    if (!questions) return false;
    std::string key;
    // getenv returns null when OV_LK_INDEX is unset, so literaryFixedIndex has to accept null.
    if (!quiz::drawLiteraryQuestion(*questions, seedOf(context_), quiz::literaryFixedIndex(std::getenv("OV_LK_INDEX")),
                                    draw_, key)) {
        if (error) *error = tr(key.c_str());
        return false;
    }
    return true;
}

void LiteraryKnowledgeGame::answer(int index) {
    // No result text is stored: render derives the status line from the quiz state.
    if (quiz::answerQuiz(draw_.quiz, index)) playVerdict(context_, draw_.quiz.correct);
}

void LiteraryKnowledgeGame::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

void LiteraryKnowledgeGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const quiz::QuizState& q = draw_.quiz;
    drawTitleBar(r, text, w, quizTitle(context_, "literaryKnowledge"), "");
    const SDL_Rect questionArea{80, 94, w - 160, 96};
    // questionRuns only decides which path is taken. The text drawn is parsed anew from the
    // translated rawQuestion, since the stored runs hold untranslated text.
    if (!draw_.current.questionRuns.empty())
        drawTextInRect(r, text, shownRuns(draw_.current.rawQuestion), questionArea, theme::white, 26, 30, 3, false,
                       theme::yellow);
    else
        drawTextBlock(r, text, translate(draw_.current.question), questionArea, theme::white, 26, 30, 3, false);
    const char* statusKey = !q.answered ? "ui.literary.tip.choose"
                            : q.correct ? "ui.literary.result.right"
                                        : "ui.literary.result.wrong";
    drawTextInRectFitted(r, text, tr(statusKey), SDL_Rect{80, 190, w - 160, 40},
                         !q.answered ? theme::info : q.correct ? theme::good : theme::bad, 22, 14);
    for (int i = 0; i < static_cast<int>(q.options.size()); ++i) {
        Button b = optionButton(rowRect(w, i), q, i);
        // rawOptions runs parallel to options: entry i of both must describe the same answer, and
        // rawOptions must be at least as long.
        b.runs = shownRuns(draw_.rawOptions[static_cast<std::size_t>(i)]);
        drawButton(r, text, b, 24);
    }
    fillRect(r, 80, 548, w - 160, 96, theme::panel);
    strokeRect(r, 80, 548, w - 160, 96, theme::border);
    // Three lines of Latin text, descenders included, fit; one or two sit
    // where they always did.
    const SDL_Rect explainArea{98, 557, w - 196, 78};
    // The box has three states: a tip before the answer, then the explanation, or a line saying
    // there is none when its runs are empty.
    if (q.answered && !draw_.current.explanationRuns.empty())
        drawTextInRect(r, text, shownRuns(draw_.current.rawExplanation), explainArea, theme::textDim, 19, 26, 3,
                       false, theme::yellow);
    else if (q.answered)
        drawTextBlock(r, text, tr("ui.literary.tip.no_explain"), explainArea, theme::textDim, 19, 26, 3, false);
    else
        drawTextInRectFitted(r, text, tr("ui.literary.tip.show_explain"), explainArea, theme::textDim, 19, 13);
    drawHint(r, text, w, h, *keyTable());
}


}  // namespace ui

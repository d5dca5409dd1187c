/*
 * Runs the snake game inside the mini-game frame, from one game record that every method here
 * shares. Key presses and taps go through the key table to the free functions of the snake
 * namespace, update() advances the same record by the frame's ticks, and render() only reads it.
 * The record collects sound names, which are played and emptied after each update and each handled
 * event. init() has to succeed before play, since it measures the label to decide how wide the
 * board is.
 */
#include "games/arcade/snake/snake_screen.h"

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr int kButtonW = 1120;
constexpr int kButtonY = 300;
constexpr int kButtonH = 168;
constexpr int kBigSize = 44;
constexpr std::uint32_t kLabelColour = 0xffdce6eb;

}  // namespace

ButtonSnakeGame::ButtonSnakeGame(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)) {
    // The stop wins only once armed; a tap acts where it lands.
    const auto armed = [this] { return this->armed(); };
    const auto tap = [this](const input::Event& e) { handleTap(e.x, e.y); };
    const auto stop = [this] { snake::stopSnake(game_); };
    const auto quit = [this] { snake::quit(game_); };
    // Under the autopilot any direction takes over; while the player steers,
    // the keys steer, and a turn the queue refuses is not offered, yet
    // pressed it still ticks (the unnamed row after them).
    const auto move = [this](int dx, int dy) { snake::playerMove(game_, dx, dy); };
    keys_.onMoves("ui.snake.key.take_over", move, [this](int, int) { return game_.autoPilot; });
    // queueTurn changes the queue it is asked about, so the question goes to a copy. With the
    // snake heading right and nothing queued, left is refused and not offered, while up is.
    keys_.onMoves("ui.snake.key.steer", move, [this](int dx, int dy) {
        snake::Game trial = game_;
        return !game_.autoPilot && snake::queueTurn(trial, snake::Dir{dx, dy});
    });
    keys_.on(input::Move, "", [move](const input::Event& e) { move(e.dx, e.dy); });
    // Two rows share the tap: the first names it as the stop once armed, the second still passes
    // it on before that, so the exit button works from the start.
    keys_.on(input::Tap, "ui.snake.key.stop", tap, armed)
        .on(input::Tap, "", tap)
        .on(input::Confirm, "ui.snake.key.stop", stop, armed)
        .on(input::Enter, "ui.snake.key.stop", stop, armed)
        .on(input::Back, "ui.snake.key.leave", quit)
        .on(input::Start, "", quit);
}

bool ButtonSnakeGame::init(std::string* error) {
    if (!canvasReady(context_, "buttonSnake", 1200, 600, error, {"ui.snake.error.no_renderer", "ui.snake.error.res_1280"}))
        return false;
    // Both widths are taken at the size render() draws with, so the board fits the button. The
    // dots begin 36 past the label's left margin edge, and 1048 - labelW leaves 36 free on the
    // right. A label of 700 and a cell of 30 give 348 / 30 = 11 characters.
    int exitW = 0, cellW = 0, h = 0;
    context_.textCache->measureText(tr("ui.snake.action.click_exit"), kBigSize, exitW, h);
    context_.textCache->measureText("\u28ff", kBigSize, cellW, h);
    const std::uint32_t seed = contextSeed(context_);
    game_ = snake::newGame(seed, snake::brailleCellsFor(exitW, cellW), clock_.now());
    return true;
}

void ButtonSnakeGame::flushSounds() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    // Without the clear, the next flush would play the same sounds again.
    game_.sounds.clear();
}

void ButtonSnakeGame::update(std::uint32_t ticks) {
    clock_.frame(ticks);
    snake::update(game_, ticks);
    flushSounds();
}

void ButtonSnakeGame::handleTap(int x, int y) {
    // The same left edge as in render(): at a width of 1280 it is 80, so the button takes x
    // 80..1199 and y 300..467. The exit button is tested first, and a tap outside both does
    // nothing.
    const int x0 = (context_.width - kButtonW) / 2;
    if (onExitButton(context_.width, x, y))
        snake::quit(game_);
    else if (x >= x0 && x < x0 + kButtonW && y >= kButtonY && y < kButtonY + kButtonH)
        snake::stopSnake(game_);
}

void ButtonSnakeGame::onEvent(const input::Event& e) {
    // A finished game keeps its result: a late quit or stop no longer reaches it.
    if (game_.finished) return;
    // armed() compares game_.now with armTime, so the time must be set before dispatch. With
    // armTime 1400 and a last update at 1390, a press at 1405 would otherwise count as too early.
    game_.now = clock_.now();
    keys_.dispatch(e);
    flushSounds();
}

std::string ButtonSnakeGame::noticeText() const {
    if (snake::noticeShown(game_))
        return trFormat("ui.snake.tpl.restarted_suffix", tr("ui.snake.fragment.hit_prefix"),
                        tr(game_.crash == snake::Crash::Border ? "ui.snake.label.border" : "ui.snake.label.self"));
    // The stop keys as the footer names them (the button is named in
    // words): none while the stop is not armed yet.
    for (const KeyTable::HintItem& item : keys_.hintItems()) {
        if (item.action != "ui.snake.key.stop") continue;
        KeyTable::HintItem keys{{}, item.action};
        for (const KeyInput& in : item.inputs)
            if (in.kind != input::Tap) keys.inputs.push_back(in);
        return trFormat("ui.snake.tpl.stop_now", tr("ui.snake.rule.auto_restart"), KeyTable::keyNames(keys, lastInputDevice()));
    }
    return tr("ui.snake.rule.auto_restart");
}

std::string ButtonSnakeGame::statusLine() const {
    // While the player steers, the turns waiting for the next steps show as
    // arrows after the mode.
    std::string mode = tr(game_.autoPilot ? "ui.snake.label.ai_auto" : "ui.snake.status.player_takeover");
    if (!game_.autoPilot && !game_.pendingTurns.empty()) {
        mode += " ";
        // Oldest turn first: up then left shows as "↑←".
        for (const snake::Dir& d : game_.pendingTurns)
            mode += d.dx < 0 ? "\u2190" : d.dx > 0 ? "\u2192" : d.dy < 0 ? "\u2191" : "\u2193";
    }
    return trFormat("ui.snake.tpl.length_cell_death_times_sep_endless_note", std::to_string(game_.segments.size()),
                    std::to_string(game_.deaths), mode);
}

void ButtonSnakeGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const int x0 = (w - kButtonW) / 2;
    drawTitleBar(r, text, w, contextGameName(context_, "buttonSnake"),
                 trFormat("ui.snake.tpl.subtitle", keyName(input::Move)));
    fillRect(r, x0, kButtonY, kButtonW, kButtonH, 0xff2a2a2a);
    strokeRect(r, x0, kButtonY, kButtonW, kButtonH, theme::border);
    strokeRect(r, x0 + 3, kButtonY + 3, kButtonW - 6, kButtonH - 6, 0xff36424a);
    const TextBox buttonBox(text, SDL_Rect{x0, kButtonY, kButtonW, kButtonH});
    const std::string label = tr("ui.snake.action.click_exit");
    int labelW = 0, labelH = 0;
    text.measureText(label, kBigSize, labelW, labelH);
    text.drawText(label, x0 + 28, kButtonY + (kButtonH - labelH) / 2, kLabelColour, kBigSize);
    const std::string dots = snake::brailleText(game_);
    int dotsW = 0, dotsH = 0;
    text.measureText(dots, kBigSize, dotsW, dotsH);
    text.drawText(dots, x0 + 36 + labelW, kButtonY + (kButtonH - dotsH) / 2, kLabelColour, kBigSize);

    fillRect(r, x0, 494, kButtonW, 80, theme::panel);
    strokeRect(r, x0, 494, kButtonW, 80, theme::border);
    drawTextInRectFitted(r, text, statusLine(), SDL_Rect{x0 + 20, 500, kButtonW - 40, 30},
                         game_.autoPilot ? theme::info : theme::good, 20, 14, false);
    drawTextInRectFitted(r, text, noticeText(), SDL_Rect{x0 + 20, 532, kButtonW - 40, 30}, theme::textDim, 18, 12,
                         false);
    drawTextInRectFitted(r, text, keys_.hint(), SDL_Rect{24, h - 44, w - 48, 30}, theme::textDim, 18, 12);
}

std::string ButtonSnakeGame::debugState() const { return snake::debugLine(game_); }

}  // namespace ui

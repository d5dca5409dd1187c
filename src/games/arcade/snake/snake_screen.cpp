#include "games/arcade/snake/snake_screen.h"

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_screens.h"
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

bool ButtonSnakeGame::init(std::string* error) {
    if (!context_.renderer || !context_.textCache) {
        if (error) *error = tr("ui.snake.error.no_renderer");
        return false;
    }
    if (context_.width < 1200 || context_.height < 600) {
        if (error) *error = tr("ui.snake.error.res_1280");
        return false;
    }
    int exitW = 0, cellW = 0, h = 0;
    context_.textCache->measureText(tr("ui.snake.action.click_exit"), kBigSize, exitW, h);
    context_.textCache->measureText("\u28ff", kBigSize, cellW, h);
    const std::uint32_t seed = context_.seed != 0 ? static_cast<std::uint32_t>(context_.seed) : randomSeed();
    game_ = snake::newGame(seed, snake::brailleCellsFor(exitW, cellW), clock_.now());
    return true;
}

void ButtonSnakeGame::flushSounds() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    game_.sounds.clear();
}

void ButtonSnakeGame::update(std::uint32_t ticks) {
    clock_.frame(ticks);
    snake::update(game_, ticks);
    flushSounds();
}

void ButtonSnakeGame::onEvent(const input::Event& e) {
    if (game_.finished || e.kind == input::Quit || e.kind > input::Move) return;
    game_.now = clock_.now();
    const int x0 = (context_.width - kButtonW) / 2;
    switch (e.kind) {
        case input::Tap:
            if (onExitButton(context_.width, e.x, e.y))
                snake::quit(game_);
            else if (e.x >= x0 && e.x < x0 + kButtonW && e.y >= kButtonY && e.y < kButtonY + kButtonH)
                snake::stopSnake(game_);
            break;
        case input::Confirm:
        case input::Enter: snake::stopSnake(game_); break;
        case input::Back:
        case input::Start: snake::quit(game_); break;
        case input::Move: snake::playerMove(game_, e.dx, e.dy); break;
        default: break;
    }
    flushSounds();
}

std::string ButtonSnakeGame::noticeText() const {
    if (snake::noticeShown(game_))
        return trFormat("ui.snake.tpl.restarted_suffix", tr("ui.snake.fragment.hit_prefix"),
                        tr(game_.crash == snake::Crash::Border ? "ui.snake.label.border" : "ui.snake.label.self"));
    return trFormat("ui.snake.tpl.stop_now", tr("ui.snake.rule.auto_restart"), tr("ui.common.key.space_enter"));
}

std::string ButtonSnakeGame::statusLine() const {
    return trFormat("ui.snake.tpl.length_cell_death_times_sep_endless_note", std::to_string(game_.segments.size()),
                    std::to_string(game_.deaths),
                    tr(game_.autoPilot ? "ui.snake.label.ai_auto" : "ui.snake.status.player_takeover"));
}

void ButtonSnakeGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const int x0 = (w - kButtonW) / 2;
    drawTitleBar(r, text, w, tr("ui.snake.title"),
                 std::string(tr("ui.snake.rule.hint_bullet")) + tr("ui.common.key.arrows_wasd") +
                     tr("ui.snake.action.takeover"));
    fillRect(r, x0, kButtonY, kButtonW, kButtonH, 0xff2a2a2a);
    strokeRect(r, x0, kButtonY, kButtonW, kButtonH, 0xff13458b);
    strokeRect(r, x0 + 3, kButtonY + 3, kButtonW - 6, kButtonH - 6, 0xff36424a);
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
    text.drawText(statusLine(), x0 + 20, 504, game_.autoPilot ? theme::info : theme::good, 20);
    text.drawText(noticeText(), x0 + 20, 536, theme::textDim, 18);
    drawTextCentered(r, text,
                     trFormat("ui.snake.tpl.stop_sep_takeover_sep_exit", tr("ui.snake.tip.click_button"),
                              tr("ui.common.key.space_enter"), tr("ui.common.key.arrows_wasd"), "Esc"),
                     w / 2, h - 40, theme::textDim, 18);
}

std::string ButtonSnakeGame::debugState() const { return snake::debugLine(game_); }

std::unique_ptr<MiniGameScreen> makeButtonSnakeGame(const MiniGameContext& context) {
    return std::make_unique<ButtonSnakeGame>(context);
}

}  // namespace ui

#include "games/arcade/arcade_frame_screen.h"

#include <SDL.h>

#include "minigame/minigame_draw.h"
#include "minigame/turn_driver.h"
#include "services/i18n.h"

namespace ui {

FrameWake::~FrameWake() {
    if (pending_ > 0) SDL_FlushEvent(SDL_MOUSEWHEEL);
}

void FrameWake::afterFrame(const MiniGameContext& context) {
    if (context.poll || pending_ >= 1) return;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.timestamp = contextTicks(context)();
    if (SDL_PushEvent(&event) == 1) ++pending_;
}

std::uint32_t paceFrame(const MiniGameContext& context, std::uint32_t lastFrameTick) {
    const auto ticks = contextTicks(context);
    const std::uint32_t t = ticks();
    if (lastFrameTick != 0 && t - lastFrameTick <= 5) {
        const std::uint32_t wait = 6 - (t - lastFrameTick);
        if (context.sleep)
            context.sleep(wait);
        else
            SDL_Delay(wait);
    }
    return ticks();
}

bool AutoBudget::spend(const char* tag) {
    if (used < budget) {
        ++used;
        return true;
    }
    if (!reported) {
        reported = true;
        turnReport(std::string("[") + tag + "-auto] budget exhausted");
    }
    return false;
}

void drawResultButtons(SDL_Renderer* renderer, TextCache& text, int top, const std::string& retryLabel) {
    Button retry;
    retry.x = 400;
    retry.y = top;
    retry.w = 180;
    retry.h = 52;
    retry.label = retryLabel;
    retry.fill = 0xFF504A2E;
    drawButton(renderer, text, retry, 20);
    Button exit = retry;
    exit.x = 700;
    exit.label = tr("ui.common.action.exit");
    exit.fill = 0xFF222E7A;
    drawButton(renderer, text, exit, 20);
}

ResultButton resultButtonAt(int x, int y, int top) {
    if (y < top || y >= top + 52) return ResultButton::None;
    if (x >= 400 && x < 580) return ResultButton::Retry;
    if (x >= 700 && x < 880) return ResultButton::Exit;
    return ResultButton::None;
}

ResultButton resultPanelAction(const input::Event& event, int top) {
    switch (event.kind) {
        case input::Tap: return resultButtonAt(event.x, event.y, top);
        case input::Confirm: return ResultButton::Retry;
        case input::Back:
        case input::Start: return ResultButton::Exit;
        default: return ResultButton::None;
    }
}

bool takeFrameEvent(const input::Event& event, FrameWake& wake, bool done, bool& rulesOpen) {
    if (event.kind == input::Quit) return true;
    if (event.kind == input::Wheel) {
        wake.wheelReceived();
        return true;
    }
    if (done) return true;
    if (!rulesOpen) return false;
    if (event.kind == input::Tap || event.kind == input::Confirm || event.kind == input::Back ||
        event.kind == input::Start)
        rulesOpen = false;
    return true;
}

}  // namespace ui

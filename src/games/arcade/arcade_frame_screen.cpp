/*
 * Runs the parts of a frame and of input handling that do not depend on the game. An event passes
 * takeFrameEvent first and then the one key table in force; the rules flag is tested before the
 * result, so an open rules page takes the input even over a result panel. A frame's step comes
 * from frameSeconds, and endFrame closes the frame by queueing a wake-up and sleeping. That
 * wake-up comes back as a wheel event through takeFrameEvent, which allows the next one to be
 * pushed.
 */
#include "games/arcade/arcade_frame_screen.h"

#include <SDL.h>

#include "games/arcade/arcade_colour.h"
#include "minigame/minigame_draw.h"
#include "minigame/turn_driver.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

FrameWake::~FrameWake() {
    // The flush drops every queued wheel event, the mouse's own included, so it runs only while a
    // wake-up is still counted.
    if (pending_ > 0) SDL_FlushEvent(SDL_MOUSEWHEEL);
}

void FrameWake::afterFrame(const MiniGameContext& context) {
    if (context.poll || pending_ >= 1) return;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.timestamp = contextTicks(context)();
    // SDL_PushEvent returns 1 only for an event that was queued. Counting a filtered or failed one
    // would hold back further wake-ups with nothing in the queue to release them.
    if (SDL_PushEvent(&event) == 1) ++pending_;
}

std::uint32_t paceFrame(const MiniGameContext& context, std::uint32_t lastFrameTick) {
    const auto ticks = contextTicks(context);
    const std::uint32_t t = ticks();
    // A last tick of 0 stands for no frame yet and skips the wait. The unsigned difference stays
    // right when the tick counter wraps. With a last tick of 100 and t at 103, 3 ms have passed
    // and the wait is 3.
    if (lastFrameTick != 0 && t - lastFrameTick <= 5) {
        const std::uint32_t wait = 6 - (t - lastFrameTick);
        if (context.sleep)
            context.sleep(wait);
        else
            SDL_Delay(wait);
    }
    // The clock is read again so that the next interval starts after the sleep.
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

void ageSparks(std::vector<Spark>& sparks, float dt, float gravity) {
    ageEffects(sparks, dt, [dt, gravity](Spark& p) {
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        // Gravity is added after the move, so it first shows in the next step: from rest with
        // gravity 600 and dt 0.1, a spark stays put once and then falls 6 pixels.
        p.vy += gravity * dt;
    });
}

void drawSparks(SDL_Renderer* r, const std::vector<Spark>& sparks) {
    for (const Spark& p : sparks) {
        const int alpha = static_cast<int>(std::max(p.life / p.maxLife, 0.0f) * 255.0f);
        const int side = static_cast<int>(p.size);
        fillRect(r, static_cast<int>(p.x), static_cast<int>(p.y), side, side, withAlpha(p.colour, alpha));
    }
}

void drawResultButtons(SDL_Renderer* renderer, TextCache& text, int top, const std::string& retryLabel) {
    drawButton(renderer, text, buttonOn(SDL_Rect{400, top, 180, 52}, retryLabel, 0xFF504A2E), 20);
    drawButton(renderer, text, buttonOn(SDL_Rect{700, top, 180, 52}, tr("ui.common.action.exit"), 0xFF222E7A), 20);
}

// The numbers repeat the rectangles of drawResultButtons and must change with them. Far edges are
// excluded: x 579 is still retry, 580 is nothing.
ResultButton resultButtonAt(int x, int y, int top) {
    if (y < top || y >= top + 52) return ResultButton::None;
    if (x >= 400 && x < 580) return ResultButton::Retry;
    if (x >= 700 && x < 880) return ResultButton::Exit;
    return ResultButton::None;
}

void addResultPanelKeys(KeyTable& keys, int top, const std::string& retryWords, const std::string& leaveWords,
                        const KeyTable::Action& retry, const KeyTable::Action& leave) {
    keys.on(input::Tap, "",
            [top, retry, leave](const input::Event& e) {
                switch (resultButtonAt(e.x, e.y, top)) {
                    case ResultButton::Retry: retry(); break;
                    case ResultButton::Exit: leave(); break;
                    case ResultButton::None: break;
                }
            })
        .on(input::Confirm, retryWords, retry)
        .on(input::Back, leaveWords, leave)
        .on(input::Start, "", leave);
}

void addRulesPageKeys(KeyTable& keys, const std::string& closeWords, bool& rulesOpen) {
    // The handlers keep a reference to the flag, so it must live as long as the table they are
    // stored in.
    const auto close = [&rulesOpen] { rulesOpen = false; };
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Back}) keys.on(kind, closeWords, close);
    keys.on(input::Start, "", close);
}

void addRulesPanelKeys(KeyTable& keys, const std::string& closeWords, bool& rulesOpen) {
    const auto close = [&rulesOpen] { rulesOpen = false; };
    keys.on(input::Tap, closeWords, [&rulesOpen](const input::Event& e) {
        // Both tests include their edge pixels. A tap at (600, 300) is in the panel but off the
        // close area, and leaves the page open.
        const bool closeArea = e.x >= 540 && e.x <= 739 && e.y >= 630 && e.y <= 673;
        const bool outside = e.x < 170 || e.x > 1109 || e.y < 100 || e.y > 689;
        if (closeArea || outside) rulesOpen = false;
    });
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back}) keys.on(kind, closeWords, close);
    keys.on(input::Start, "", close);
}

bool takeFrameEvent(const input::Event& event, FrameWake& wake, bool done) {
    if (event.kind == input::Quit) return true;
    // Tested before the done flag, so a finished screen still counts off its wake-up.
    if (event.kind == input::Wheel) {
        wake.wheelReceived();
        return true;
    }
    return done;
}

void ArcadeFrameScreen::onEvent(const input::Event& event) {
    if (takeFrameEvent(event, wake_, done_)) return;
    keyTable()->dispatch(event);
}

bool ArcadeFrameScreen::canvasUsable(const char* id, std::string* error) const {
    return canvasReady(context_, id, 1248, 700, error);
}

const KeyTable* ArcadeFrameScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    return resultShown() ? &resultKeys_ : &playKeys_;
}

float ArcadeFrameScreen::frameSeconds(std::uint32_t now, float maxStep) {
    const bool firstFrame = lastUpdateTick_ == 0;
    float dt = firstFrame ? 0.0f : static_cast<float>(now - lastUpdateTick_) / 1000.0f;
    lastUpdateTick_ = now;
    dt = std::min(dt, maxStep);
    // Set after the cap, so maxStep does not limit an unattended step; the first frame keeps its
    // zero.
    if (autoplay_ && !firstFrame) dt = 1.0f / 60.0f;
    return dt;
}

void ArcadeFrameScreen::endFrame() {
    wake_.afterFrame(context_);
    lastFrameTick_ = paceFrame(context_, lastFrameTick_);
}

std::vector<std::string> keyHintLines(const KeyTable& table) {
    std::vector<std::string> lines;
    for (const KeyTable::HintItem& item : table.hintItems()) {
        // Items without a key name for the device used last are left out, so the lines can change
        // with the device.
        const std::string names = KeyTable::keyNames(item, lastInputDevice());
        if (!names.empty()) lines.push_back(trFormat("ui.key.tpl.item", names, translate(item.action)));
    }
    return lines;
}

}  // namespace ui

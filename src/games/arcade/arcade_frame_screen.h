#pragma once
// What the animated arcade screens (fruit slicing, breakout) share around
// their frames: the wake-up event that keeps a runner which waits for events
// drawing, the short-frame pacing, and the frame budget of an unattended run.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "app/input.h"
#include "minigame/minigame_screen.h"

namespace ui {

class TextCache;

// Without a poll function in the context the runner blocks for input between
// frames; one zero mouse-wheel event pushed per frame wakes it. Wheel events
// received are counted off, so at most one of ours waits at a time.
class FrameWake {
public:
    FrameWake() = default;
    FrameWake(const FrameWake&) = delete;
    FrameWake& operator=(const FrameWake&) = delete;
    // Wake-ups still queued when the screen goes are taken back with it.
    ~FrameWake();

    // Pushes one event when the context has no poll function and none of ours
    // is pending; a failed push is tried again next frame.
    void afterFrame(const MiniGameContext& context);
    void wheelReceived() {
        if (pending_ > 0) --pending_;
    }
    int pending() const { return pending_; }

private:
    int pending_ = 0;
};

// Sleeps the rest of 6 ms when at most 5 ms passed since the last frame, on
// the context's clock; returns the new last-frame tick.
std::uint32_t paceFrame(const MiniGameContext& context, std::uint32_t lastFrameTick);

// The frame budget of an automatic run: when it is spent the run stops and
// says so once with "[<tag>-auto] budget exhausted" on standard output.
struct AutoBudget {
    int budget = 0;
    int used = 0;
    bool reported = false;
    // Counts one frame; false once the budget is spent, printing the line
    // on the first frame refused.
    bool spend(const char* tag);
    bool exhausted() const { return used >= budget; }
    void reset() {
        used = 0;
        reported = false;
    }
};

// The result panel's two buttons, 180 x 52 at the given top: retry at x 400
// (fill 0xFF504A2E) and exit at x 700 (fill 0xFF222E7A), labels at size 20.
enum class ResultButton { None, Retry, Exit };
void drawResultButtons(SDL_Renderer* renderer, TextCache& text, int top, const std::string& retryLabel);
ResultButton resultButtonAt(int x, int y, int top);
// What an event does while the result panel is up: a tap on a button, Confirm
// retries, Back and Start leave; anything else nothing.
ResultButton resultPanelAction(const input::Event& event, int top);

// The handling both screens share before their own: Quit is the runner's, a
// Wheel counts off a wake-up, nothing reaches a finished screen, and an open
// rules page takes every event, closing on Tap, Confirm, Back or Start. True
// when the event was taken here.
bool takeFrameEvent(const input::Event& event, FrameWake& wake, bool done, bool& rulesOpen);

}  // namespace ui

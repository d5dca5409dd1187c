#pragma once
// What the animated arcade screens (fruit slicing, breakout) share around
// their frames: the wake-up event that keeps a runner which waits for events
// drawing, the short-frame pacing, and the frame budget of an unattended run.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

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
// The result panel's rows: a tap on a button, Confirm retries, Back and
// Start leave.
void addResultPanelKeys(KeyTable& keys, int top, const std::string& retryWords, const std::string& leaveWords,
                        const KeyTable::Action& retry, const KeyTable::Action& leave);
// The rules page's rows: Tap, Confirm, Back and Start close it.
void addRulesPageKeys(KeyTable& keys, const std::string& closeWords, bool& rulesOpen);
// The same for a page whose taps close it only on its close area (x 540 to
// 739, y 630 to 673) or outside its panel (x 170 to 1109, y 100 to 689), and
// which Enter closes too.
void addRulesPanelKeys(KeyTable& keys, const std::string& closeWords, bool& rulesOpen);

// The handling both screens share before their key tables: Quit is the
// runner's, a Wheel counts off a wake-up, and nothing reaches a finished
// screen. True when the event was taken here.
bool takeFrameEvent(const input::Event& event, FrameWake& wake, bool done);

// A key table's hint items one per line ("Arrows/WASD Aim"), for panels and
// rules pages that list the controls.
std::vector<std::string> keyHintLines(const KeyTable& table);

}  // namespace ui

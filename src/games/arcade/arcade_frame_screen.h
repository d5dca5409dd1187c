#pragma once
// What the animated arcade screens (fruit slicing, breakout) share around
// their frames: the wake-up event that keeps a runner which waits for events
// drawing, the short-frame pacing, and the frame budget of an unattended run.
#include <SDL.h>

#include <algorithm>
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

// Moves and ages a list of effects (items with a `life` in seconds), dropping
// those whose life ran out.
template <class T, class Advance>
void ageEffects(std::vector<T>& list, float dt, Advance advance) {
    for (T& item : list) {
        item.life -= dt;
        advance(item);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const T& item) { return item.life <= 0.0f; }), list.end());
}

// A square spark in canvas pixels (a brick's splinter, a drop of juice) that
// falls and fades out over its life.
struct Spark {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float life = 0, maxLife = 0;
    float size = 0;
    std::uint32_t colour = 0;
};
// Moves the sparks, pulls them down by `gravity` pixels a second squared
// and ages them (ageEffects).
void ageSparks(std::vector<Spark>& sparks, float dt, float gravity);
// Each spark as a square of its size, its alpha the share of its life left.
void drawSparks(SDL_Renderer* r, const std::vector<Spark>& sparks);

// The base of the animated screens: their context, the three key tables
// (play, result panel, rules page), the done, won and rules-open flags, and
// the frame pacing and budget of an unattended run.
class ArcadeFrameScreen : public MiniGameScreen {
public:
    bool showRules() override {
        rulesOpen_ = true;
        return true;
    }
    bool done() const override { return done_; }
    bool won() const override { return won_; }
    // The frame's own events first (takeFrameEvent), then the key table.
    void onEvent(const input::Event& event) override;
    // The rules page's table while it is open, else the result panel's once
    // the result shows, else the play table.
    const KeyTable* keyTable() const override;

    // For tests.
    bool rulesOpen() const { return rulesOpen_; }
    bool autoplay() const { return autoplay_; }
    int pendingWake() const { return wake_.pending(); }
    const AutoBudget& autoBudget() const { return autoBudget_; }
    AutoBudget& mutableAutoBudget() { return autoBudget_; }

    // Frames an unattended run may play before it stops (ten minutes at 60
    // frames a second); breakout counts them per level.
    static constexpr int kAutoFrameBudget = 36000;

protected:
    explicit ArcadeFrameScreen(const MiniGameContext& context) : context_(context) {}

    // Whether the result panel shows.
    virtual bool resultShown() const = 0;

    // canvasReady for the game `id` on a canvas of at least 1248 x 700.
    bool canvasUsable(const char* id, std::string* error) const;
    // The seconds to step this frame: those since the last update (none on
    // the first), at most maxStep; an unattended run steps a fixed 1/60 so
    // that it replays exactly.
    float frameSeconds(std::uint32_t now, float maxStep);
    // Keeps a waiting runner drawing and paces the frame; last in update.
    void endFrame();

    MiniGameContext context_;
    KeyTable playKeys_, resultKeys_, rulesKeys_;
    bool done_ = false, won_ = false;
    bool rulesOpen_ = false, autoplay_ = false;
    std::uint32_t lastUpdateTick_ = 0, lastFrameTick_ = 0;
    FrameWake wake_;
    AutoBudget autoBudget_{kAutoFrameBudget};
};

// A key table's hint items one per line ("Arrows/WASD Aim"), for panels and
// rules pages that list the controls.
std::vector<std::string> keyHintLines(const KeyTable& table);

}  // namespace ui

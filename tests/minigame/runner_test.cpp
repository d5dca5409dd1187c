// The minigame runner: every way a run ends, what reaches the screen, frame
// pacing, the profile log and screens that throw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "minigame/minigame_runner.h"
#include "services/i18n.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

// A screen that records its calls and does what the test scripts.
class ProbeScreen : public ui::MiniGameScreen {
public:
    // With the defaults init succeeds and done() stays false, so such a run ends only from
    // outside: a quit, a frame hook returning false, a throw or a wait function that returns
    // false.
    bool initOk = true;
    std::string initText;
    bool isContinuous = false;
    bool doneAfterUpdate = false;
    int doneAfterEvents = -1;  // done once this many events reached onEvent
    bool winning = true;
    std::string throwIn;  // "init", "update", "render", "onEvent"
    // Runs after the tick is recorded, so a hook that moves a fake clock shows up in the next
    // recorded tick, not in the current one.
    std::function<void()> onUpdate;  // runs in every update

    int inits = 0, updates = 0, renders = 0, rulesAsked = 0;
    std::vector<int> eventKinds;
    std::vector<std::uint32_t> ticks;

    bool init(std::string* error) override {
        // Counted before maybeThrow, as in the other callbacks, so a call that throws still shows
        // in the counters.
        ++inits;
        maybeThrow("init");
        if (!initOk && error) *error = initText;
        return initOk;
    }
    void update(std::uint32_t now) override {
        ++updates;
        ticks.push_back(now);
        if (onUpdate) onUpdate();
        maybeThrow("update");
    }
    bool continuous() const override { return isContinuous; }
    void render(SDL_Renderer*, ui::TextCache&, int, int) override {
        ++renders;
        maybeThrow("render");
    }
    void onEvent(const input::Event& ev) override {
        eventKinds.push_back(ev.kind);
        maybeThrow("onEvent");
    }
    bool showRules() override {
        ++rulesAsked;
        return true;
    }
    bool done() const override {
        // The two conditions are independent. The updates > 0 test keeps done() false until one
        // update has run, and a negative doneAfterEvents switches the event condition off, since
        // the event count is compared only when the limit is 0 or more.
        return (doneAfterUpdate && updates > 0) ||
               (doneAfterEvents >= 0 && static_cast<int>(eventKinds.size()) >= doneAfterEvents);
    }
    bool won() const override { return winning; }

private:
    void maybeThrow(const char* where) const {
        if (throwIn == where) throw std::runtime_error(std::string("probe failed in ") + where);
    }
};

// A wait function over a fixed queue; false once it runs dry.
struct ScriptedEvents {
    // fn() captures this, so the object has to outlive the function it returns and must not be
    // moved while a run uses it.
    std::deque<input::Event> events;
    int calls = 0;
    ui::MiniGameWaitEvent fn() {
        return [this](input::Event& ev) {
            // The call that finds the queue empty counts too, so three queued events followed by a
            // dry queue give calls == 4.
            ++calls;
            if (events.empty()) return false;
            ev = events.front();
            events.pop_front();
            return true;
        };
    }
};

using testutil::ev;

class RunnerTest : public ::testing::Test {
protected:
    // quitRequested is a global the runner reads. It is cleared before and after the test body so
    // that a quit set in one test can't end a run in the next.
    void SetUp() override {
        ASSERT_NE(tc.renderer(), nullptr);
        ctx.renderer = tc.renderer();
        ctx.textCache = &tc.text;
        input::quitRequested = false;
    }
    void TearDown() override { input::quitRequested = false; }

    // Declared before ctx because ctx keeps raw pointers to its renderer and text cache; members
    // are destroyed in reverse order, so tc goes last.
    rendertest::TextCanvas tc;
    ui::MiniGameContext ctx;
};

// The three counters pin down where in the loop a run stopped. A screen that is done after its
// first update gives 1, 1, 0, because done() is asked between update and render. One that is done
// after an event gives 1, 1, 1, because done() is asked again before a second update. A quit flag
// set early gives 1, 0, 0: init has run, but no frame has started.
TEST_F(RunnerTest, EveryExitGivesItsResult) {
    struct Case {
        const char* name;
        // noWait is a separate switch because the wait function is built only after setUp returns,
        // so a case can't clear it through the other arguments.
        std::function<void(ProbeScreen&, ui::MiniGameContext&, ScriptedEvents&, bool& noWait)> setUp;
        bool finished, won, aborted;
        std::string error, message;
        int inits, updates, renders;
    };
    // Expected texts come from the same ui::tr lookup the runner's results are compared with, so
    // the table doesn't depend on the wording of a language.
    const std::string ok = ui::tr("ui.common.result.ok"), fail = ui::tr("ui.common.result.fail");
    const std::string aborted = ui::tr("ui.minigame_screen.status.aborted");
    const std::vector<Case> cases = {
        {"no renderer", [](ProbeScreen&, ui::MiniGameContext& c, ScriptedEvents&, bool&) { c.renderer = nullptr; },
         false, false, false, ui::tr("ui.minigame_screen.error.driver"), "", 0, 0, 0},
        {"no text cache", [](ProbeScreen&, ui::MiniGameContext& c, ScriptedEvents&, bool&) { c.textCache = nullptr; },
         false, false, false, ui::tr("ui.minigame_screen.error.driver"), "", 0, 0, 0},
        {"no wait function", [](ProbeScreen&, ui::MiniGameContext&, ScriptedEvents&, bool& noWait) { noWait = true; },
         false, false, false, ui::tr("ui.minigame_screen.error.driver"), "", 0, 0, 0},
        {"init refuses silently", [](ProbeScreen& s, ui::MiniGameContext&, ScriptedEvents&, bool&) { s.initOk = false; },
         false, false, false, ui::tr("ui.minigame_screen.error.init"), "", 1, 0, 0},
        {"init refuses with a reason",
         [](ProbeScreen& s, ui::MiniGameContext&, ScriptedEvents&, bool&) {
             s.initOk = false;
             s.initText = "no levels";
         },
         false, false, false, "no levels", "", 1, 0, 0},
        {"done after the first update",
         [](ProbeScreen& s, ui::MiniGameContext&, ScriptedEvents&, bool&) { s.doneAfterUpdate = true; }, true, true,
         false, "", ok, 1, 1, 0},
        {"lost after an event",
         [](ProbeScreen& s, ui::MiniGameContext&, ScriptedEvents& e, bool&) {
             // One tap reaches onEvent, the count hits 1 and done() turns true, so the run
             // finishes normally: aborted stays false and won follows the screen's own answer.
             s.doneAfterEvents = 1;
             s.winning = false;
             e.events = {ev(input::Tap, 5, 5)};
         },
         true, false, false, "", fail, 1, 1, 1},
        {"wait function fails", [](ProbeScreen&, ui::MiniGameContext&, ScriptedEvents&, bool&) {}, true, false, true, "",
         aborted, 1, 1, 1},
        {"quit event",
         [](ProbeScreen&, ui::MiniGameContext&, ScriptedEvents& e, bool&) { e.events = {ev(input::Quit)}; }, true,
         false, true, "", aborted, 1, 1, 1},
        {"quit flag before the first frame",
         [](ProbeScreen&, ui::MiniGameContext&, ScriptedEvents&, bool&) { input::quitRequested = true; }, true, false,
         true, "", ui::tr("ui.minigame_screen.abort.quit"), 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the flag has to be cleared here for each case;
        // the last case sets it.
        input::quitRequested = false;
        ProbeScreen screen;
        // A fresh copy per case, because some cases null the renderer or the text cache, and that
        // must not carry over to the next one.
        ui::MiniGameContext context = ctx;
        ScriptedEvents events;
        bool noWait = false;
        c.setUp(screen, context, events, noWait);
        // A default-constructed MiniGameWaitEvent stands for a caller that passes no wait
        // function.
        const ui::MiniGameResult r =
            ui::runMiniGame(screen, context, noWait ? ui::MiniGameWaitEvent() : events.fn(), nullptr);
        EXPECT_EQ(r.finished, c.finished);
        EXPECT_EQ(r.won, c.won);
        EXPECT_EQ(r.aborted, c.aborted);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.gameId, "");
        EXPECT_EQ(screen.inits, c.inits);
        EXPECT_EQ(screen.updates, c.updates);
        EXPECT_EQ(screen.renders, c.renders);
    }
}

TEST_F(RunnerTest, FrameHookEndsTheRunAfterOnePresentedFrame) {
    ProbeScreen screen;
    ScriptedEvents events;
    // Read before the run so that the check below measures the advance and doesn't depend on the
    // counter's starting value.
    const std::uint64_t before = tc.text.frameCounter;
    std::vector<int> seen;
    // Frames are numbered from 1 and returning false stops the run. The hook comes after render
    // but before waiting for input, which is why renders is 1 and the wait function is never
    // called.
    const ui::MiniGameResult r = ui::runMiniGame(screen, ctx, events.fn(), [&](int frame) {
        seen.push_back(frame);
        return false;
    });
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.aborted);
    // The probe's winning flag is true by default, so this shows that an aborted run doesn't take
    // the screen's won() answer.
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.message, ui::tr("ui.minigame_screen.abort.screenshot"));
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(screen.renders, 1);
    EXPECT_EQ(events.calls, 0);
    EXPECT_EQ(tc.text.frameCounter, before + 1);
}

TEST_F(RunnerTest, QuitNeverReachesTheScreenAndHelpGoesOnlyToTheRules) {
    ProbeScreen screen;
    ScriptedEvents events;
    // Help, Tap and Help are taken and the run goes on; the fourth event, Quit, ends it and leaves
    // the last Tap in the queue. That makes two calls of showRules, one kind recorded in onEvent
    // and four rendered frames.
    events.events = {ev(input::Help), ev(input::Tap, 1, 2), ev(input::Help), ev(input::Quit), ev(input::Tap)};
    const ui::MiniGameResult r = ui::runMiniGame(screen, ctx, events.fn(), nullptr);
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(screen.rulesAsked, 2);
    EXPECT_EQ(screen.eventKinds, std::vector<int>{input::Tap});
    EXPECT_EQ(events.events.size(), 1u);  // nothing taken after Quit
    EXPECT_EQ(screen.renders, 4);         // one frame per event taken
}

TEST_F(RunnerTest, AScreenThatThrowsEndsAsAborted) {
    for (const char* where : {"init", "update", "render", "onEvent"}) {
        SCOPED_TRACE(where);
        ProbeScreen screen;
        // The probe throws the first time the named callback is reached, so the second queued tap
        // is never needed.
        screen.throwIn = where;
        ScriptedEvents events;
        events.events = {ev(input::Tap), ev(input::Tap)};
        ::testing::internal::CaptureStderr();
        const ui::MiniGameResult r = ui::runMiniGame(screen, ctx, events.fn(), nullptr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(r.aborted);
        EXPECT_FALSE(r.won);
        EXPECT_EQ(r.message, std::string("probe failed in ") + where);
        // init is the dividing line: a throw there means the run never started, so finished is
        // false and the message is also given as the error. A throw in a later callback counts as
        // a finished, aborted run.
        EXPECT_EQ(r.finished, std::string(where) != "init");
        // A screen that never started says why.
        EXPECT_EQ(r.error, std::string(where) == "init" ? r.message : "");
        EXPECT_NE(err.find(std::string("[minigame] probe failed in ") + where), std::string::npos) << err;
        // The text cache outlives the run, so its diagnostics pointer has to be null again even
        // when an exception cut the run short.
        EXPECT_EQ(tc.text.diagnostics, nullptr);
    }
}

// The pacing holds 15 ms between the ticks the screen sees, on a fake clock
// whose waits come back a millisecond early, as truncated ticks do.
TEST_F(RunnerTest, ContinuousFramesAreAtLeast15MillisecondsApartOnTheScreensClock) {
    struct Case {
        const char* name;
        // For example, with a cost of 7 there are 8 ms left to wait. A wait of 8 moves the fake
        // clock by 7, to 14, so one more wait of 1 is needed to reach 15. Pacing that trusted a
        // single wait would show a gap of 14.
        std::uint32_t frameCost;  // what update takes on the clock
        std::uint32_t gap;        // between the ticks the screen sees
    };
    for (const Case& c : {Case{"an idle frame waits", 0, 15}, Case{"a busy frame waits the rest", 7, 15},
                          Case{"a slow frame does not wait", 20, 20}}) {
        SCOPED_TRACE(c.name);
        // This is 41 ms short of zero, while five gaps of 15 ms take 75, so the clock wraps during
        // the run.
        std::uint32_t fake = 0xFFFFFFFFu - 40;  // across the wrap
        std::vector<std::uint32_t> waits;
        ui::MiniGameContext context = ctx;
        context.ticks = [&fake] { return fake; };
        context.sleep = [&fake, &waits](std::uint32_t ms) {
            waits.push_back(ms);
            // A wait of 1 ms still moves the clock by 1; if it moved by 0, a loop waiting for the
            // last millisecond would never end.
            fake += ms > 1 ? ms - 1 : 1;
        };
        int polls = 0;
        context.poll = [&polls](input::Event&) {
            ++polls;
            return false;
        };
        ProbeScreen screen;
        screen.isContinuous = true;
        screen.onUpdate = [&fake, &c] { fake += c.frameCost; };
        ScriptedEvents events;
        // The hook lets frames 1 to 5 go on and stops at 6. Polling comes after the hook, so there
        // are six updates but only five polls.
        const ui::MiniGameResult r = ui::runMiniGame(screen, context, events.fn(), [](int frame) { return frame < 6; });
        EXPECT_TRUE(r.aborted);
        EXPECT_EQ(events.calls, 0);  // polled, never blocked
        EXPECT_EQ(polls, 5);
        ASSERT_EQ(screen.ticks.size(), 6u);
        // Unsigned subtraction keeps the gap right over the wrap: in the idle case the ticks
        // 0xFFFFFFF5 and 4 are 15 apart.
        for (size_t i = 1; i < screen.ticks.size(); ++i) EXPECT_EQ(screen.ticks[i] - screen.ticks[i - 1], c.gap) << i;
        // An update that takes 20 ms has already used up the 15, so sleep must not be called at
        // all.
        EXPECT_EQ(waits.empty(), c.frameCost >= 15);
    }
}

TEST_F(RunnerTest, StaticScreensAndAnEmptyPollBlockOnTheWaitFunction) {
    // A static screen gets a poll function that must stay unused, and a continuous screen gets
    // none. Both have to end up on the blocking wait function.
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous);
        ProbeScreen screen;
        screen.isContinuous = continuous;
        int polls = 0;
        ui::MiniGameContext context = ctx;
        if (!continuous)
            context.poll = [&polls](input::Event&) {
                ++polls;
                return false;
            };
        ScriptedEvents events;
        events.events = {ev(input::Confirm), ev(input::Move), ev(input::Back)};
        ui::runMiniGame(screen, context, events.fn(), nullptr);
        EXPECT_EQ(polls, 0);
        // Three events and the dry call that ends the run.
        EXPECT_EQ(events.calls, 4);
        EXPECT_EQ(screen.eventKinds, (std::vector<int>{input::Confirm, input::Move, input::Back}));
    }
}

TEST_F(RunnerTest, ProfileLogIsWrittenAndHandedBackBeforeItCloses) {
    // Declared before the two ScopedEnv objects and so destroyed after them: the directory is
    // still there while the environment points at it.
    testutil::TempDir data("ov_profile");
    testutil::writeFile(data.path() / "app.json", "{}");
    testutil::writeFile(data.path() / "phase.on", "");
    testutil::ScopedEnv dataEnv("ORINVALE_DATA", data.str());
    testutil::ScopedEnv profileEnv("OV_PROFILE", std::string("1"));
    // Asserted rather than expected, because the log checks further down mean nothing if logging
    // is off.
    ASSERT_TRUE(ui::miniGameProfileEnabled());
    ASSERT_TRUE(ui::miniGamePhaseLogEnabled());

    ProbeScreen screen;
    // Two taps make the screen done, so the run ends by itself and not on the empty queue; that is
    // why aborted is false.
    screen.doneAfterEvents = 2;
    ScriptedEvents events;
    events.events = {ev(input::Tap, 3, 4), ev(input::Tap, 5, 6)};
    ::testing::internal::CaptureStdout();
    const ui::MiniGameResult r = ui::runMiniGame(screen, ctx, events.fn(), nullptr);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(r.aborted);
    // The cache lives on after the run, so it must not keep a pointer to a log that has been
    // closed.
    EXPECT_EQ(tc.text.diagnostics, nullptr);
    EXPECT_NE(out.find("[prof] enabled (freq="), std::string::npos) << out;
    const std::string log = testutil::readFile(data.path() / "profile.log");
    EXPECT_NE(log.find("[prof] enabled (freq="), std::string::npos) << log;
    const std::string phases = testutil::readFile(data.path() / "phase.log");
    // Only the fixed parts of the line are matched, since the time after t= differs from run to
    // run. Frames in this log count from 0, unlike the frame hook's.
    EXPECT_NE(phases.find("[phase] f=0 t="), std::string::npos) << phases;
    EXPECT_NE(phases.find(" onEvent.done a=0 b=0 c=0"), std::string::npos) << phases;
}

TEST_F(RunnerTest, FpsAndInputDebugLines) {
    testutil::ScopedEnv fpsEnv("OV_FPS_DEBUG", std::string("1"));
    testutil::ScopedEnv inputEnv("OV_INPUT_DEBUG", std::string("1"));
    ProbeScreen screen;
    screen.doneAfterEvents = 1;
    ScriptedEvents events;
    events.events = {ev(input::Tap, 12, 34)};
    ::testing::internal::CaptureStderr();
    ui::runMiniGame(screen, ctx, events.fn(), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[mg-event] type=0 tap=(12,34)\n"), std::string::npos) << err;

    ui::FpsStats fps;
    // Switched on directly, so this half doesn't depend on the environment variable set above.
    fps.enabled = true;
    ::testing::internal::CaptureStdout();
    ui::countFpsFrame(fps, 16, 100);
    ui::countFpsFrame(fps, 20, 600);  // 500 ms after the last report: printed
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The average is (16 + 20) / 2 = 18.0. Comparing the whole output also shows that the first
    // call printed nothing, and the report sets the frame count back to 0.
    EXPECT_EQ(out, "[fps] frames=2 avg=18.0ms max=20ms\n");
    EXPECT_EQ(fps.frames, 0);
}

TEST_F(RunnerTest, OutputSizeChangeCallsTheRefreshHook) {
    int calls = 0;
    // The hook is set through a reference that outlives this test and captures a local by
    // reference, so it has to be cleared before calls goes out of scope.
    ui::displayRefreshHook() = [&calls] { ++calls; };
    ProbeScreen screen;
    ScriptedEvents events;
    ui::runMiniGame(screen, ctx, events.fn(), nullptr);
    const int first = calls;
    ui::runMiniGame(screen, ctx, events.fn(), nullptr);
    ui::displayRefreshHook() = nullptr;
    // The first run may or may not count as a size change, so 0 and 1 are both accepted; what is
    // fixed is that the second run adds none.
    EXPECT_LE(first, 1);
    EXPECT_EQ(calls, first);  // same output size: no second call
}

TEST(MiniGameContextTest, CopiesAreIndependentAndEmptySoundIsSilent) {
    int played = 0;
    ui::MiniGameContext a;
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    EXPECT_EQ(a.routeLength, 1);
    // Calling an empty std::function throws, so playSound has to check for one first.
    ui::MiniGameScreen::playSound(a, "winSoft");  // empty: nothing happens
    a.playSound = [&played](const std::string&) { ++played; };
    // Copied while a still has its sound. Clearing a afterwards leaves b's function in place, so
    // of the last two calls only b's raises the counter.
    ui::MiniGameContext b(a);
    a.playSound = nullptr;
    ui::MiniGameScreen::playSound(a, "winSoft");
    ui::MiniGameScreen::playSound(b, "winSoft");
    EXPECT_EQ(played, 1);
}

}  // namespace

/*
 * Runs one minigame screen from init to a win, a loss, an abort or an exception. After init,
 * runFrames repeats update, draw, present, input and pacing, and writes the outcome into the
 * result owned by runMiniGame, which can therefore still complete it after a throw. Two optional
 * measurements run alongside: FpsStats covers the gaps between frames, FrameProfile the steps
 * inside a frame. Both collect sums that their report functions print and reset. The last seen
 * output size is the one piece of state here that outlives a run.
 */
#include "minigame/minigame_runner.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "services/i18n.h"
#include "data/text_chars.h"

namespace ui {
namespace {

// Tests for a file by opening it; the content is not looked at, so an empty file works as a
// switch.
bool fileReadable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The run's log files. The text cache writes its own diagnostics into
// profile.log, so its pointer is cleared before the file is closed, at every
// exit of the run (exceptions included).
class ProfileFiles {
public:
    ProfileFiles(TextCache& text, FrameProfile& profile) : text_(text), profile_(profile) {}
    ~ProfileFiles() {
        text_.diagnostics = nullptr;
        if (profile_.log) std::fclose(profile_.log);
        if (profile_.phaseLog) std::fclose(profile_.phaseLog);
        profile_.log = nullptr;
        profile_.phaseLog = nullptr;
    }
    ProfileFiles(const ProfileFiles&) = delete;
    ProfileFiles& operator=(const ProfileFiles&) = delete;

private:
    TextCache& text_;
    FrameProfile& profile_;
};

// Flushes after the line, so it is out of the program's buffers even if the run stops abruptly
// afterwards. A null log leaves stdout as the one target.
void printBoth(std::FILE* log, const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
    if (log) {
        std::fputs(line, log);
        std::fflush(log);
    }
}

// Settles for the whole run whether profiling is on, opens the logs and sets the baselines
// (lastReport, lastInput) that the first report subtracts from. Switching profiling on costs a
// single 100 ms delay here.
void startProfile(FrameProfile& profile, SDL_Renderer* renderer, TextCache& text, bool continuous) {
    profile.enabled = miniGameProfileEnabled();
    if (!profile.enabled) {
        text.diagnostics = nullptr;
        return;
    }
    const std::string dir = core::dataDir();
    // Appends, so the lines of earlier runs stay. If the open fails, log is null and the report
    // lines still reach stdout.
    profile.log = std::fopen(core::joinPath(dir, "profile.log").c_str(), "a");
    // Must be set before microsSince is used, which divides by it.
    profile.frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_Delay(100);
    // Times the 100 ms delay with the performance counter. A value near 100000 us in the log shows
    // that the counter, its frequency and SDL_Delay agree.
    const double delayUs = static_cast<double>(SDL_GetPerformanceCounter() - before) * 1e6 / profile.frequency;
    SDL_RendererInfo info{};
    const bool haveInfo = SDL_GetRendererInfo(renderer, &info) == 0;
    char line[256];
    std::snprintf(line, sizeof line, "[prof] enabled (freq=%.0f rt=%d renderer=%s flags=0x%x) calib_delay100=%.0fus\n",
                  profile.frequency, continuous ? 1 : 0, haveInfo && info.name ? info.name : "?",
                  haveInfo ? info.flags : 0u, delayUs);
    printBoth(profile.log, line);
    text.diagnostics = profile.log;
    profile.lastReport = SDL_GetTicks();
    profile.lastInput = input::stats();
    if (miniGamePhaseLogEnabled()) {
        // Starts afresh with each run, unlike profile.log, and is unbuffered, so after a hang or
        // crash the last line names the phase that was reached.
        profile.phaseLog = std::fopen(core::joinPath(dir, "phase.log").c_str(), "w");
        if (profile.phaseLog) std::setvbuf(profile.phaseLog, nullptr, _IONBF, 0);
    }
}

// Both times are raw performance counter values: with a frequency of 10000000, a difference of
// 25000 is 2500 us.
double microsSince(const FrameProfile& profile, Uint64 start, Uint64 end) {
    return static_cast<double>(end - start) * 1e6 / profile.frequency;
}

// The renderer output size seen last, shared by every run of the process.
struct OutputSize {
    int w = 0;
    int h = 0;
};
// Starts at 0 by 0, so the first real size seen in the process counts as a change and runs the
// hook.
OutputSize& lastOutputSize() {
    static OutputSize size;
    return size;
}

void refreshOnResize(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    // A failed query keeps the remembered size, and the next frame asks again.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
    OutputSize& last = lastOutputSize();
    if (w == last.w && h == last.h) return;
    // Stored before the hook runs, so one change of size triggers one refresh.
    last.w = w;
    last.h = h;
    if (displayRefreshHook()) displayRefreshHook()();
}

// The shortest frame of an animated screen, by the clock the screen sees.
constexpr std::uint32_t kMinFrameMs = 15;

// Marks the run as aborted but leaves finished and error alone; the callers return right after it.
void abortWith(MiniGameResult& result, const char* key) {
    result.aborted = true;
    result.message = tr(key);
}

// Frames until the run ends; fills `result` and returns at every exit.
void runFrames(MiniGameScreen& screen, const MiniGameContext& context, const MiniGameWaitEvent& waitEvent,
               const MiniGameFrameHook& frameHook, FrameProfile& profile, MiniGameResult& result) {
    SDL_Renderer* renderer = context.renderer;
    TextCache& text = *context.textCache;
    // The context may bring its own clock and sleep. Screen updates and pacing then follow them,
    // while the profile's timings stay on SDL's clocks.
    const std::function<std::uint32_t()> ticks =
        context.ticks ? context.ticks : std::function<std::uint32_t()>(&SDL_GetTicks);
    const std::function<void(std::uint32_t)> sleep =
        context.sleep ? context.sleep : std::function<void(std::uint32_t)>(&SDL_Delay);

    std::string initError;
    // A failed init leaves finished false and reports through error; the screen's own text is
    // preferred to the general one.
    if (!screen.init(&initError)) {
        result.error = initError.empty() ? std::string(tr("ui.minigame_screen.error.init")) : initError;
        return;
    }
    // Means that init succeeded, not that the game was played out: it stays true after an abort.
    // The handler in runMiniGame uses it to tell a throw in init from a later one.
    result.finished = true;

    FpsStats fps;
    fps.enabled = std::getenv("OV_FPS_DEBUG") != nullptr;
    Uint32 prevTick = ticks();
    fps.lastReport = prevTick;

    startProfile(profile, renderer, text, screen.continuous());

    // A quit that was requested before the loop ends the run without drawing a frame.
    if (input::quitRequested) {
        abortWith(result, "ui.minigame_screen.abort.quit");
        return;
    }

    int frames = 0;
    for (;;) {
        refreshOnResize(renderer);
        const Uint32 now = ticks();
        if (fps.enabled && now > prevTick) countFpsFrame(fps, now - prevTick, now);

        Uint64 t0 = 0;
        if (profile.enabled) {
            // The gap is taken once a frame has been counted, which keeps the calibration delay in
            // startProfile out of it. It is capped at 1000 ms.
            if (profile.frames > 0) profile.lastGapMs = static_cast<int>(std::min<Uint32>(now - prevTick, 1000));
            t0 = SDL_GetPerformanceCounter();
        }
        logFramePhase(profile, frames, "tick");
        screen.update(now);
        // A screen finished by its update is not drawn again. The report is forced so that frames
        // counted since the last one still reach the log.
        if (screen.done()) {
            reportFrameProfile(profile, SDL_GetTicks(), true);
            finishMiniGameResult(result, screen, fps);
            return;
        }

        // With profiling off the time stamps stay 0; the block that subtracts them is behind the
        // same flag.
        const Uint64 t1 = profile.enabled ? SDL_GetPerformanceCounter() : 0;
        clearWindow(renderer, 20, 18, 16, 255);  // theme::background, letterbox bars included
        Uint64 t2 = 0;
        if (profile.enabled) {
            t2 = SDL_GetPerformanceCounter();
            // Reset just before drawing, so that shapeTextureBuilds read below covers this frame
            // alone.
            resetShapeStats();
        }
        logFramePhase(profile, frames, "draw");
        screen.render(renderer, text, context.width, context.height);
        const Uint64 t3 = profile.enabled ? SDL_GetPerformanceCounter() : 0;
        logFramePhase(profile, frames, "flush");
        // Comes after t3, so the time the flush takes is counted as present, not as draw.
        SDL_RenderFlush(renderer);
        logFramePhase(profile, frames, "present");
        SDL_RenderPresent(renderer);

        if (profile.enabled) {
            const Uint64 t4 = SDL_GetPerformanceCounter();
            const double tick = microsSince(profile, t0, t1), clear = microsSince(profile, t1, t2);
            const double draw = microsSince(profile, t2, t3), present = microsSince(profile, t3, t4);
            profile.tickUs += tick;
            profile.clearUs += clear;
            profile.drawUs += draw;
            profile.presentUs += present;
            // Adds the four steps and rounds to whole milliseconds: 12600 us becomes 12.6 + 0.5,
            // cut to 13. Waiting for input and pacing are not part of it.
            profile.maxFrameMs =
                std::max(profile.maxFrameMs, static_cast<int>((tick + clear + draw + present) / 1000.0 + 0.5));
            profile.textDraws += text.drawCount;
            profile.textMisses += text.missCount;
            profile.shapes += static_cast<std::uint64_t>(std::max(0, shapeTextureBuilds()));
            // Moved into the profile's sums above, so the cache's counters must restart or the
            // next frame would add them again.
            text.drawCount = 0;
            text.missCount = 0;
            ++profile.frames;
        }
        ++text.frameCounter;
        ++frames;
        reportFrameProfile(profile, SDL_GetTicks(), false);

        // Runs after the present and after the count went up, so the hook gets 1 for the first
        // frame. A false return ends the run.
        if (frameHook && !frameHook(frames)) {
            abortWith(result, "ui.minigame_screen.abort.screenshot");
            return;
        }

        input::Event ev{};
        bool pace = false;
        bool haveEvent = true;
        // An animated screen with a poll function goes on to its next frame even when there is no
        // event. Otherwise the loop depends on waitEvent to return, and false from it aborts the
        // run.
        if (screen.continuous() && context.poll) {
            logFramePhase(profile, frames, "poll");
            if (context.poll(ev)) {
                logFramePhase(profile, frames, "event", ev.kind, ev.x, ev.y);
            } else {
                haveEvent = false;
                pace = screen.continuous();
            }
        } else if (!waitEvent(ev)) {
            abortWith(result, "ui.minigame_screen.status.aborted");
            return;
        }

        // Idle carries no input: it is kept from the screen and from rumble, and the loop goes on
        // to another frame.
        if (haveEvent && ev.kind == input::Idle) {
            haveEvent = false;
            pace = screen.continuous();
        }
        if (haveEvent) {
            if (std::getenv("OV_INPUT_DEBUG"))
                std::fprintf(stderr, "[mg-event] type=%d tap=(%d,%d)\n", ev.kind, ev.x, ev.y);
            if (ev.kind == input::Quit) {
                abortWith(result, "ui.minigame_screen.status.aborted");
                return;
            }
            input::rumble(ev.kind);
            const KeyTable* keys = screen.keyTable();
            // Help opens the rules unless the screen's key table claims the event, in which case
            // it reaches onEvent like other input.
            if (ev.kind == input::Help && !(keys && keys->handles(ev))) {
                screen.showRules();
            } else {
                screen.onEvent(ev);
                logFramePhase(profile, frames, "onEvent.done", ev.kind);
                // Checked right after the event, so a deciding move ends the run without another
                // update or draw.
                if (screen.done()) {
                    finishMiniGameResult(result, screen, fps);
                    return;
                }
            }
            // Asked again after the event, since handling it may have started or stopped the
            // animation.
            pace = screen.continuous();
        }

        // After 4 ms of work the first sleep is 11 ms; if that ends at 14 ms, one more of 1 ms
        // follows. A frame that took 15 ms or longer does not sleep. The clock must advance while
        // sleep runs, or this loop would not end.
        if (pace) {
            // The next frame's tick comes at least kMinFrameMs after this one's
            // on the same clock: a wait that returns early (ticks cut to whole
            // milliseconds) is followed by another.
            for (std::uint32_t elapsed = ticks() - now; elapsed < kMinFrameMs; elapsed = ticks() - now)
                sleep(kMinFrameMs - elapsed);
        }
        // Catches a quit flagged during event handling or the wait, before another frame is drawn.
        if (input::quitRequested) {
            abortWith(result, "ui.minigame_screen.abort.quit");
            return;
        }
        // Keeps the start of this frame, so the next gap includes its drawing, input wait and
        // pacing.
        prevTick = now;
    }
}

}  // namespace

bool miniGameProfileEnabled() {
    // The variable merely has to exist; its value is not read.
    if (std::getenv("OV_PROFILE")) return true;
    return fileReadable(core::joinPath(core::dataDir(), "profile.on"));
}

// The phase log needs profiling on as well; phase.on alone does nothing.
bool miniGamePhaseLogEnabled() {
    return miniGameProfileEnabled() && fileReadable(core::joinPath(core::dataDir(), "phase.on"));
}

// Callers need no check of their own: without an open phase log this returns at once. The meaning
// of a, b and c depends on the phase; for "event" they are the kind and the position.
void logFramePhase(const FrameProfile& profile, int frame, const char* phase, int a, int b, int c) {
    if (!profile.phaseLog) return;
    std::fprintf(profile.phaseLog, "[phase] f=%d t=%u %s a=%d b=%d c=%d\n", frame, SDL_GetTicks(), phase, a, b, c);
}

void countFpsFrame(FpsStats& fps, std::uint32_t gapMs, std::uint32_t now) {
    fps.sumMs += gapMs;
    fps.maxMs = std::max(fps.maxMs, gapMs);
    ++fps.frames;
    // The report moves lastReport to now and starts a new window. With steady 16 ms frames the
    // 32nd one, at 512 ms, triggers it.
    if (now - fps.lastReport >= 500) reportFpsStats(fps, now);
}

void reportFpsStats(FpsStats& fps, std::uint32_t now) {
    if (fps.frames > 0) {
        std::printf("[fps] frames=%d avg=%.1fms max=%dms\n", fps.frames,
                    static_cast<double>(fps.sumMs) / fps.frames, static_cast<int>(fps.maxMs));
        std::fflush(stdout);
    }
    // The window restarts even when there was no frame to print.
    fps.lastReport = now;
    fps.frames = 0;
    fps.sumMs = 0;
    fps.maxMs = 0;
}

void reportFrameProfile(FrameProfile& profile, std::uint32_t now, bool forced) {
    if (!profile.enabled) return;
    const std::uint32_t since = now - profile.lastReport;
    // Without force a report needs at least one frame and one of three reasons: a frame of 50 ms
    // or more, a gap above 200 ms, or 500 ms since the last report. Slow frames are thus logged at
    // once instead of vanishing in an average.
    if (!forced &&
        (profile.frames < 1 || (profile.maxFrameMs < 50 && profile.lastGapMs <= 200 && since < 500)))
        return;
    // A forced report can come with no frames counted; dividing by 1 then gives averages of 0.
    const int n = std::max(profile.frames, 1);
    // The elapsed time is raised to at least 1 ms to avoid dividing by zero. 30 frames in 500 ms
    // give 60.0.
    const double fpsValue = profile.frames > 0 ? profile.frames * 1000.0 / std::max<std::uint32_t>(since, 1) : 0.0;
    const input::Stats in = input::stats();
    char line[512];
    std::snprintf(line, sizeof line, "[prof] frames=%d fps=%.1f max=%dms | tick=%.0f clear=%.0f draw=%.0f present=%.0f us\n",
                  profile.frames, fpsValue, profile.maxFrameMs, profile.tickUs / n, profile.clearUs / n,
                  profile.drawUs / n, profile.presentUs / n);
    printBoth(profile.log, line);
    // Average per frame, rounded to the nearest whole number: 7 draws in 2 frames give 4. The
    // input counts below are instead totals since the last report.
    auto perFrame = [n](std::uint64_t sum) { return static_cast<unsigned>(static_cast<double>(sum) / n + 0.5); };
    std::snprintf(line, sizeof line,
                  "[prof2] copy=%u fill=%u rect=%u line=%u point=%u clip=%u | copypx=%.0f fillpx=%.0f | text=%u "
                  "miss=%u sprite=%u | front=%llu back=%llu tap=%llu evfull=%llu pad=%llu\n",
                  0u, 0u, 0u, 0u, 0u, 0u, 0.0, 0.0, perFrame(profile.textDraws), perFrame(profile.textMisses),
                  perFrame(profile.shapes),
                  static_cast<unsigned long long>(in.fingerDowns - profile.lastInput.fingerDowns),
                  static_cast<unsigned long long>(in.unused - profile.lastInput.unused),
                  static_cast<unsigned long long>(in.taps - profile.lastInput.taps),
                  static_cast<unsigned long long>(in.fullPolls - profile.lastInput.fullPolls),
                  static_cast<unsigned long long>(in.presses - profile.lastInput.presses));
    printBoth(profile.log, line);
    // Becomes the baseline for the next differences; the input counters themselves are not reset.
    profile.lastInput = in;
    profile.frames = 0;
    profile.tickUs = profile.clearUs = profile.drawUs = profile.presentUs = 0;
    profile.maxFrameMs = 0;
    profile.textDraws = profile.textMisses = profile.shapes = 0;
    profile.lastReport = now;
}

// To be called once the screen is done, since it takes won() as final. Frames not yet printed by
// the FPS count are reported here, so a short last window is not lost.
void finishMiniGameResult(MiniGameResult& result, const MiniGameScreen& screen, FpsStats& fps) {
    result.won = screen.won();
    result.message = tr(result.won ? "ui.common.result.ok" : "ui.common.result.fail");
    input::gamepad().rumble(result.won ? 2 : 1);
    if (fps.enabled && fps.frames > 0) reportFpsStats(fps, SDL_GetTicks());
}

MiniGameResult runMiniGame(MiniGameScreen& screen, const MiniGameContext& context, const MiniGameWaitEvent& waitEvent,
                           const MiniGameFrameHook& frameHook) {
    MiniGameResult result;
    // A run without a renderer, text cache or event source is refused before the screen is
    // touched; the reason goes into error.
    if (!context.renderer || !context.textCache || !waitEvent) {
        result.error = tr("ui.minigame_screen.error.driver");
        return result;
    }
    FrameProfile profile;
    // Declared after profile, so it is destroyed first, while the profile it refers to still
    // exists. Being outside the try block, it closes the logs after the handler has run.
    ProfileFiles files(*context.textCache, profile);
    try {
        runFrames(screen, context, waitEvent, frameHook, profile, result);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[minigame] %s\n", core::clipForLog(e.what(), 4 * core::kLogValueMaxChars).c_str());
        // Cleared because finishMiniGameResult may have set it before something threw.
        result.won = false;
        result.aborted = true;
        result.message = e.what();
        // A screen that throws in init never started: say why.
        if (!result.finished && result.error.empty()) result.error = e.what();
    }
    return result;
}

}  // namespace ui

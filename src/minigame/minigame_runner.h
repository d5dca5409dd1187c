#pragma once
// The minigame runner: drives one MiniGameScreen from init to its end in a
// loop of its own. It clears, lets the screen draw, presents, takes at most
// one input event per frame and paces animated screens at about 66 frames a
// second; static screens cost nothing between events because the runner
// blocks in the caller's wait function. It also carries the minigame
// diagnostics: the "[fps]" line (OV_FPS_DEBUG), profile.log ("[prof]",
// "[prof2]"; OV_PROFILE or profile.on in the data directory), phase.log
// (phase.on) and "[mg-event]" (OV_INPUT_DEBUG). UI thread only.
//
// Whatever a screen throws (std::exception) ends the run as aborted with the
// exception's text as the message; it is also logged as "[minigame] ..." on
// standard error. The program goes on.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/input.h"
#include "minigame/minigame_screen.h"

namespace ui {

// Blocking event source: waits for an event, fills it and returns true;
// false when the program is quitting. An input::Idle event only makes the
// runner draw its next frame (headless runs that must not wait for input).
using MiniGameWaitEvent = std::function<bool(input::Event&)>;
// Called after every presented frame with the frames presented so far;
// false ends the run (the lab's screenshots).
using MiniGameFrameHook = std::function<bool(int)>;

MiniGameResult runMiniGame(MiniGameScreen& screen, const MiniGameContext& context, const MiniGameWaitEvent& waitEvent,
                           const MiniGameFrameHook& frameHook);

// Frame gaps for the "[fps] frames=%d avg=%.1fms max=%dms" line.
struct FpsStats {
    bool enabled = false;
    int frames = 0;
    std::uint32_t sumMs = 0;
    std::uint32_t maxMs = 0;
    std::uint32_t lastReport = 0;
};
// Counts one frame gap and prints the line when 500 ms have passed since the
// last one.
void countFpsFrame(FpsStats& fps, std::uint32_t gapMs, std::uint32_t now);
// Prints the line for the frames counted (nothing when none) and resets.
void reportFpsStats(FpsStats& fps, std::uint32_t now);

// The profile of the frames since the last report.
struct FrameProfile {
    bool enabled = false;
    std::FILE* log = nullptr;       // profile.log, or null (standard output only)
    std::FILE* phaseLog = nullptr;  // phase.log, or null
    double frequency = 1.0;         // performance counter counts per second
    int frames = 0;                 // profiled frames since the last report
    double tickUs = 0, clearUs = 0, drawUs = 0, presentUs = 0;
    int maxFrameMs = 0;
    int lastGapMs = 0;
    std::uint64_t textDraws = 0, textMisses = 0, shapes = 0;
    std::uint32_t lastReport = 0;
    input::Stats lastInput{};
};
// OV_PROFILE is set or profile.on in the data directory can be read.
bool miniGameProfileEnabled();
// Profiling is on and phase.on in the data directory can be read.
bool miniGamePhaseLogEnabled();
// One "[phase] f=%d t=%u %s a=%d b=%d c=%d" line while phase.log is open.
void logFramePhase(const FrameProfile& profile, int frame, const char* phase, int a = 0, int b = 0, int c = 0);
// The "[prof]" and "[prof2]" lines to standard output and profile.log; when
// not forced only after a slow frame, a long gap or 500 ms.
void reportFrameProfile(FrameProfile& profile, std::uint32_t now, bool forced);

// The normal end: won from the screen, the translated result line, gamepad
// rumble and a last "[fps]" line.
void finishMiniGameResult(MiniGameResult& result, const MiniGameScreen& screen, FpsStats& fps);

}  // namespace ui

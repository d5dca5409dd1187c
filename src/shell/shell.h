#pragma once
// The application shell: what main owns and what its frame loop, loading
// phase and test modes share. Every object lives in runApplication and is
// reached from here by pointer; nothing here owns anything.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "app/frame_logic.h"
#include "app/input.h"
#include "app/options.h"

namespace core {
struct GameRules;
class GameSession;
}

namespace ui {

class AssetLoader;
class TextCache;
class SoundBank;
class SettingsPanel;
class MainScreen;
struct LabRequest;
struct DisplayScaler;
struct FrameKeep;

struct Shell {
    Options opt;
    core::GameRules* rules = nullptr;
    bool dataOk = false;
    std::string ruleError;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    AssetLoader* assets = nullptr;
    TextCache* text = nullptr;
    DisplayScaler* scaler = nullptr;
    int outW = 0;
    int outH = 0;
    input::PadLists* pads = nullptr;
    SoundBank* sound = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    input::EventQueue* events = nullptr;
    MainScreen* screen = nullptr;
    core::GameSession* session = nullptr;
    // The screen kept from frame to frame (software renderer); none: every
    // frame is drawn whole.
    FrameKeep* keep = nullptr;

    // Frame-loop state.
    bool running = true;
    bool fullscreen = false;
    std::string statusText;
    int shotFrameCounter = 0;
    std::uint32_t loopStart = 0;
    int exitCode = 0;
};

// Plays an effect through the shell's sound bank.
void playSound(Shell& sh, const char* name);
void playClick(Shell& sh);
// Flips the sound setting, saves it and plays "click" when sound is now on.
void toggleSfx(Shell& sh);

// Draws one whole frame (screen, settings button and panel, toasts, popup,
// choice dialog) without presenting it.
void drawFrame(Shell& sh);
// The frame loop's frame: the same pixels as drawFrame. With a FrameKeep
// whose canvas is usable, the screen (with the settings button) is drawn
// only when it changed: `changed` (the loop routed input, showed a new update
// state or changed the display scale), a new drawn state, or a change of its
// own (the title chart's next point); otherwise the kept screen is put back,
// and the first overlay's dimming is blended from it. The overlays are drawn
// every frame.
void drawLoopFrame(Shell& sh, bool changed);

// The frame loop; returns the exit code.
int runFrameLoop(Shell& sh);
// Routes one input event to the first open layer or the current state.
void routeEvent(Shell& sh, const input::Event& ev);
// Edge-triggered handling of the shared update state; true when a new state
// was shown.
bool handleUpdateState(Shell& sh);

// Test modes with a window.
int runWindowSmoke(Shell& sh);
int runCheckUpdateMode(Shell& sh);
// Prepares the screen named by --shot-screen; false (and the exit code set)
// when that screen cannot be prepared.
bool prepareScreenshot(Shell& sh);

// Windowless test modes; each returns the exit code.
int runWindowlessMode(const Options& opt, bool dataOk, const core::GameRules& rules);
int runSaveSmoke(const Options& opt, bool dataOk, const core::GameRules& rules);
// --xiangqi-smoke: the endgame data, a fixed mate and a seeded self-play game.
int runXiangqiSmoke();
// The windowless engine test (--xiangqi-engine-smoke).
int runXiangqiEngineSmoke();
// The minigame lab (--minigame-lab) with a sound bank of its own; returns the
// lab's exit code (1 when the rule documents did not load).
int runMinigameLabMode(Shell& sh);
// The lab opened from the main screen (the title's entry, the ending's route
// picker), with the shell's sound bank.
void runLabFromScreen(Shell& sh, const LabRequest& request);

// Program entry.
int runApplication(int argc, char** argv);

}  // namespace ui

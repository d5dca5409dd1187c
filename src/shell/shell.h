#pragma once
// The application shell: what main owns and what its frame loop, screen
// drawing and test modes share. Every object lives in runApplication and is
// reached from here by pointer; nothing here owns anything.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/frame_logic.h"
#include "app/input.h"
#include "app/options.h"

namespace core {
struct GameRules;
}

namespace ui {

class AssetLoader;
class TextCache;
class SoundBank;
class SettingsPanel;
class Popup;
class ChoiceDialog;
class OptionGrid;
class ToastQueue;
class LogPanel;
struct DisplayScaler;

// What the frame loop reads of the family run. The life-simulation session
// fills it once it exists; until then no run is ever playing.
struct SessionView {
    bool playing = false;
    int step = 0;
    int generation = 0;
    std::size_t careerPoints = 0;
    std::size_t genealogyRecords = 0;
    std::string routeSimulationMarker;
};

// Closures of the life-simulation screens that the shell calls. An empty one
// is skipped. The title screen's own closures are installed by the shell.
struct MainScreen {
    std::function<void()> buildInfoPages;
    std::function<void(const MainLayout&)> drawTitle;
    std::function<void(const MainLayout&)> drawRouteDescription;
    std::function<void()> drawTipBox;
    std::function<int()> tipBoxHeight;
    std::function<void(bool focused)> drawSettingsButton;
    std::function<void()> figureBioText;
    std::function<void()> buildRouteSimulation;
    std::function<void(int x, int y)> copyCommunityLink;
    std::function<std::string()> uidLine;
    // The new-run action: resets the opening state and starts the opening pages.
    std::function<void(bool continueRun)> runRouteSimulation;
    std::function<void()> playStep;
    std::function<void(const input::Event&)> onLogTap;
    std::function<void()> copyShareText;
    std::function<int(const std::string& marker)> openLabFromTitle;
    std::function<void()> abandonRun;      // Back on the playing screen
    std::function<void()> leaveOpening;    // Back on the opening pages
    std::function<SessionView()> session;  // empty: no session yet
    std::function<void()> drawCareerChart;
};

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
    Popup* popup = nullptr;
    ChoiceDialog* choice = nullptr;
    OptionGrid* grid = nullptr;
    ToastQueue* toasts = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    LogPanel* mainLog = nullptr;
    LogPanel* titleLog = nullptr;
    input::EventQueue* events = nullptr;
    MainScreen screen;

    // Frame-loop state.
    int state = Title;
    bool running = true;
    int titleFocus = 1;  // 1 start button, 0 settings button
    bool started = false;
    bool showUpdateHistory = false;
    bool fullscreen = false;
    std::string statusText;
    LogPanel* dragTarget = nullptr;
    int dragLastY = 0;
    int shotFrameCounter = 0;
    std::uint32_t loopStart = 0;
    std::string shareText;
    bool shareCopied = false;
    int exitCode = 0;

    // Title screen.
    std::string tipText;            // transient tip and its expiry
    std::uint32_t tipExpiry = 0;
    std::string bioText;            // the tip box's current entry
    int tipIndex = -1;
    int infoPagesMode = -1;         // what the title log holds (-1 nothing yet)
    std::string infoPagesLanguage;

    SessionView session() const { return screen.session ? screen.session() : SessionView{}; }
    bool layerOpen() const;
};

// Plays an effect through the shell's sound bank.
void playSound(Shell& sh, const char* name);
void playClick(Shell& sh);
// Flips the sound setting, saves it and plays "click" when sound is now on.
void toggleSfx(Shell& sh);

// Title-screen closures of the shell itself.
void installTitleScreen(Shell& sh);
// Draws the current screen state.
void drawScreenState(Shell& sh);

// The frame loop; returns the exit code.
int runFrameLoop(Shell& sh);
// Routes one input event to the first open layer or the current state.
void routeEvent(Shell& sh, const input::Event& ev);
// Edge-triggered handling of the shared update state.
void handleUpdateState(Shell& sh);

// Reads the drawn 1280x720 frame (ARGB8888) into a new surface; null on failure.
SDL_Surface* captureFrame(SDL_Renderer* renderer, std::string& error);
// Saves the frame as BMP; false (with the reason) when the file was not written.
bool saveFrameBmp(SDL_Surface* frame, const std::string& path, std::string& error);

// Test modes with a window.
int runWindowSmoke(Shell& sh);
int runCheckUpdateMode(Shell& sh);  // ends the process itself
// Prepares the screen named by --shot-screen; false (and the exit code set)
// when that screen cannot be prepared.
bool prepareScreenshot(Shell& sh);

// Windowless test modes; each returns the exit code.
int runWindowlessMode(const Options& opt, bool dataOk, const core::GameRules& rules);
int runSaveSmoke(const Options& opt, bool dataOk, const core::GameRules& rules);
int runMinigameLabUnavailable(const Options& opt, bool dataOk, const std::string& ruleError);

// Program entry.
int runApplication(int argc, char** argv);

}  // namespace ui

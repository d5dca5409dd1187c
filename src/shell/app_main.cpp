// Start-up and shut-down of the program, as named phases: SDL, the rule
// documents, the windowless test modes, the media libraries, the window, the
// long-lived objects with the main screen and its biography loader, the
// loading phase and the frame loop. Every SDL object and every thread is held
// by an owner that releases it when its scope ends, so each way out of the
// program takes the same path back, in reverse order of creation.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/app_services.h"
#include "app/asset_loader.h"
#include "app/draw.h"
#include "app/input.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "net/update_state.h"
#include "screens/main_screen.h"
#include "session/game_session.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "shell/frame_keep.h"
#include "shell/loading_phase.h"
#include "shell/shell.h"
#include "shell/stop_signals.h"
#include "data/text_chars.h"

namespace ui {

namespace {

// SDL and its companion libraries; each one started is shut down again.
struct SdlLibraries {
    bool video = false, image = false, ttf = false, audio = false;
    SdlLibraries() = default;
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries() {
        if (audio) Mix_CloseAudio();
        if (ttf) TTF_Quit();
        if (image) IMG_Quit();
        if (video) SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

// The biography loader thread: runs MainScreen::loadBioJson, then marks the
// screen's biography as loaded. Joined before the screen goes, on every path.
class BioLoader {
public:
    explicit BioLoader(MainScreen& screen) : screen_(screen) {}
    BioLoader(const BioLoader&) = delete;
    BioLoader& operator=(const BioLoader&) = delete;
    ~BioLoader() { join(); }

    void start() {
        try {
            thread_ = std::thread([this] { load(); });
        } catch (const std::system_error&) {
            load();  // no thread to be had: load here and go on
        }
    }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    void load() {
        screen_.loadBioJson();
        screen_.bioLoaded.store(true);
    }
    MainScreen& screen_;
    std::thread thread_;
};

// Process-wide hooks and pads that point at objects of the windowed phase.
struct WindowedCleanup {
    input::PadLists& pads;
    ~WindowedCleanup() {
        inputPumps() = InputPumps{};
        displayRefreshHook() = nullptr;
        input::closeAllGamepads(pads);
    }
};

void showFontErrorScreen(SDL_Renderer* renderer) {
    SurfaceHandle surf(loadImageLocked(core::joinPath(core::assetsDir(), "assets/font_error.png")));
    if (!surf) return;
    TextureHandle tex(SDL_CreateTextureFromSurface(renderer, surf.get()));
    if (!tex) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, tex.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const Uint32 shown = SDL_GetTicks();
    bool done = false;
    while (!done && SDL_GetTicks() - shown < 10000) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN ||
                e.type == SDL_FINGERDOWN)
                done = true;
        }
        if (input::quitRequested) done = true;
        if (!done) SDL_Delay(16);
    }
}

bool startSdl(SdlLibraries& libs) {
    installProcessSignals();
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    libs.video = true;
    if (char* base = SDL_GetBasePath()) {
        core::setBaseDir(base);
        SDL_free(base);
    }
    return true;
}

// Loads and validates the rule documents and prints the data report.
bool loadRules(core::GameRules& rules, std::string& ruleError) {
    const std::string dir = core::findDataDir();
    bool ok = core::loadGameRules(dir, rules, ruleError);
    if (ok) ok = core::validateGameRules(rules, ruleError);
    if (ok) {
        std::printf("%s\n", core::dataReportLine(dir, rules).c_str());
        std::printf("%s\n", core::dataPackageReportLine().c_str());
    } else {
        // A value quoted by a refusal may be huge: the line keeps its start.
        std::fprintf(stderr, "[data] %s\n", core::clipForLog(ruleError, 4 * core::kLogValueMaxChars).c_str());
    }
    std::fflush(stdout);
    return ok;
}

bool startMediaLibraries(SdlLibraries& libs) {
    // No input-method window may open: text input stays off.
    SDL_StopTextInput();
    const int imgFlags = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(imgFlags) & imgFlags) != imgFlags) {
        std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
        return false;
    }
    libs.image = true;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
        return false;
    }
    libs.ttf = true;
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) == 0)
        libs.audio = true;
    else
        std::fprintf(stderr, "Mix_OpenAudio: %s\n", Mix_GetError());
    Mix_AllocateChannels(16);
    return true;
}

// Renderer: accelerated with vsync, then accelerated, then software.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

bool openWindow(WindowHandle& window, RendererHandle& renderer) {
    float hdpi = 0.0f;
    const bool dpiOk = SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) == 0;
    int winW = 1280, winH = 720;
    windowSizeForDpi(dpiOk, hdpi, winW, winH);
    window.reset(SDL_CreateWindow("Orinvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "window/renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window.get(), 960, 540);
    if (SurfaceHandle icon{loadImageLocked(core::joinPath(core::assetsDir(), "assets/logo.png"))})
        SDL_SetWindowIcon(window.get(), icon.get());
    renderer.reset(createRenderer(window.get()));
    if (!renderer) {
        std::fprintf(stderr, "window/renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_RenderSetLogicalSize(renderer.get(), 1280, 720);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    return true;
}

void wireSettingsPanel(SettingsPanel& panel, Shell& sh, MainScreen& screen) {
    panel.textHook = lookupText;
    panel.click = [&sh] { playClick(sh); };
    panel.soundOn = [] { return settings().sfx; };
    panel.toggleSound = [&sh] { toggleSfx(sh); };
    panel.checkUpdate = update::startCheck;
    panel.uidText = [&screen] { return screen.uidLine(); };
    panel.statusText = [&sh] { return sh.statusText; };
    panel.storeLanguage = [](const std::string& code) {
        changeSettings([&code](Settings& s) { s.language = code; });
    };
}

// Everything that needs the window: the long-lived objects, the main screen
// and its biography loader, the loading phase and the frame loop. Objects are
// declared in creation order and so released in reverse when this returns;
// the text cache and the asset loader free their textures before the
// renderer goes (it is owned by the caller).
int runWindowed(Shell& sh) {
    AssetLoader assets(sh.renderer);
    assets.budget = 0x10000000;
    TextCache text(sh.renderer);
    sh.assets = &assets;
    sh.text = &text;
    const std::string fontPath = core::joinPath(core::findDataDir(), "fonts/System.ttf");
    if (!text.loadFont(fontPath, 24)) {
        std::fprintf(stderr, "Font load fail: %s\n", fontPath.c_str());
        showFontErrorScreen(sh.renderer);
        return 1;
    }
    BakedTextMap baked;
    if (TextCache::loadBakedManifest(baked, core::joinPath(core::assetsDir(), "baked")))
        std::printf("[font] baked text lines: %u\n", static_cast<unsigned>(baked.size()));

    // Display scale and full screen.
    input::PadLists pads;
    sh.pads = &pads;
    WindowedCleanup cleanup{pads};
    DisplayScaler scaler{sh.renderer, &sh.opt.shotPath, &text, &baked, &sh.outW, &sh.outH};
    sh.scaler = &scaler;
    updateDisplayScale(scaler);
    displayRefreshHook() = [&scaler] { updateDisplayScale(scaler); };
    sh.fullscreen = sh.opt.fullscreen;
    if (sh.opt.fullscreen) {
        SDL_SetWindowFullscreen(sh.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_PumpEvents();
        updateDisplayScale(scaler);
    }
    if (sh.opt.windowSmoke) return runWindowSmoke(sh);

    // Game controllers.
    SDL_GameControllerEventState(SDL_ENABLE);
    SDL_JoystickEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) input::openGamepad(pads, i);
    input::bindGamepad(pads);
    if (sh.opt.minigameLab) return runMinigameLabMode(sh);

    // Sound, settings and the update state.
    SoundBank sound;
    sound.load();
    sh.sound = &sound;
    sound.enabled = loadSettings().sfx;
    update::resetState();

    // The main screen, then its biography loader.
    SettingsPanel settingsPanel(sh.renderer, &text);
    sh.settingsPanel = &settingsPanel;
    MainScreen screen(*sh.rules, sh.renderer, text, assets, sound, settingsPanel, sh.dataOk);
    sh.screen = &screen;
    wireSettingsPanel(settingsPanel, sh, screen);
    screen.screenshotPath = sh.opt.shotPath;
    if (sh.opt.hasSeed) screen.seedGenerators(sh.opt.seed);
    screen.drawFrame = [&sh] { drawFrame(sh); };
    screen.runLab = [&sh](const LabRequest& request) { runLabFromScreen(sh, request); };
    // The family run. Its callbacks point at the screen, so it goes first.
    core::GameSession session(*sh.rules, sh.opt.hasSeed ? deriveScreenSeed(sh.opt.seed, 0) : randomSeed());
    sh.session = &session;
    screen.attachSession(session);
    BioLoader bioLoader(screen);
    bioLoader.start();

    if (sh.opt.checkUpdate) {
        // The update-check mode: one check, its report, and the exit.
        bioLoader.join();
        return runCheckUpdateMode(sh);
    }

    const bool loaded = runLoadingPhase(sh);
    bioLoader.join();
    if (!loaded) return 0;

    // Input, set-up, the screenshot preparation and the frame loop.
    FrameKeep keep(sh.renderer, SDL_GetWindowPixelFormat(sh.window));
    sh.keep = &keep;
    input::EventQueue events(sh.renderer);
    sh.events = &events;
    inputPumps().queue = &events;
    inputPumps().pads = &pads;
    screen.setUp();
    sh.running = true;
    if (!sh.opt.shotPath.empty() && !prepareScreenshot(sh)) return sh.exitCode;
    return runFrameLoop(sh);
}

int runProgram(int argc, char** argv) {
    // The network library is set up here, on the main thread, and a running
    // update check is stopped and joined before it is released.
    update::NetRuntime net;
    SdlLibraries libs;
    if (!startSdl(libs)) return 1;

    core::GameRules rules;
    std::string ruleError;
    const bool dataOk = loadRules(rules, ruleError);

    // Windowless modes and the option passes.
    const std::vector<std::string> args = argumentList(argc, argv);
    Options opt;
    opt.windowless = scanWindowlessMode(args, opt.smokeRoute);
    if (opt.windowless != WindowlessMode::None) return runWindowlessMode(opt, dataOk, rules);
    scanFirstPass(args, opt);
    scanSecondPass(args, opt);
    opt.saveSmoke = scanSaveSmoke(args, opt.saveKeep);
    if (opt.saveSmoke) return runSaveSmoke(opt, dataOk, rules);
    // A run never guesses a value it cannot use.
    if (!opt.refusal.empty()) {
        std::fprintf(stderr, "%s\n", opt.refusal.c_str());
        return 1;
    }
    if (!opt.minigameLab && !opt.shotPath.empty() && !knownShotScreen(opt.shotScreen)) {
        std::fprintf(stderr, "[ui-shot] 未知的截图画面：%s\n", opt.shotScreen.c_str());
        return 1;
    }

    if (!startMediaLibraries(libs)) return 1;
    WindowHandle window;
    RendererHandle renderer;
    if (!openWindow(window, renderer)) return 1;

    Shell sh;
    sh.opt = opt;
    sh.rules = &rules;
    sh.dataOk = dataOk;
    sh.ruleError = ruleError;
    sh.window = window.get();
    sh.renderer = renderer.get();
    return runWindowed(sh);
}

}  // namespace

int runApplication(int argc, char** argv) {
    // Ends a run that does not obey a stop signal in time.
    StopWatchdog watchdog;
    const int code = runProgram(argc, argv);
    if (const int sig = stopSignal()) {
        std::fprintf(stderr, "[shell] stopped by signal %d\n", sig);
        return 128 + sig;
    }
    return code;
}

}  // namespace ui

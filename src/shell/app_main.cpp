// Start-up and shut-down of the program: SDL and its companion libraries, the
// rule documents, the windowless test modes, the window and every long-lived
// object, then the loading phase and the frame loop. Objects are created in a
// fixed order and torn down in reverse.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/asset_loader.h"
#include "app/card_layout.h"
#include "app/draw.h"
#include "services/i18n.h"
#include "app/input.h"
#include "app/loading_screen.h"
#include "services/settings.h"
#include "app/settings_panel.h"
#include "shell/loading_phase.h"
#include "shell/shell.h"
#include "app/app_services.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "net/update_state.h"
#include "screens/choice_dialog.h"
#include "screens/log_panel.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"

namespace ui {

// Log lines go to the streams the program was started with; there is no
// console to attach to on this platform.
void attachParentConsole() {}

void showFontErrorScreen(SDL_Renderer* renderer) {
    SDL_Surface* surf = loadImageLocked(core::joinPath(core::assetsDir(), "assets/font_error.png"));
    if (!surf) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    SDL_FreeSurface(surf);
    if (!tex) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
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
    SDL_DestroyTexture(tex);
}

unsigned documentCount(const nlohmann::json& j) {
    if (j.is_object() || j.is_array()) return static_cast<unsigned>(j.size());
    return j.is_null() ? 0u : 1u;
}

namespace {

// Renderer: accelerated with vsync, then accelerated, then software.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

void loadBioJson(nlohmann::json& doc, bool& ok) {
    std::string content;
    if (!core::readDataFile(core::joinPath(core::dataDir(), "bio.json"), content)) return;
    nlohmann::json j = nlohmann::json::parse(content, nullptr, false);
    if (j.is_object() && !j.empty()) {
        doc = std::move(j);
        ok = true;
    }
}

}  // namespace

int runApplication(int argc, char** argv) {
    // 1-3: console, DPI awareness, SDL.
    attachParentConsole();
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // 4: base directory.
    if (char* base = SDL_GetBasePath()) {
        core::setBaseDir(base);
        SDL_free(base);
    }
    initCardLayouts();

    // 5-6: rules and the report.
    core::GameRules rules;
    std::string ruleError;
    const std::string dataDirPath = core::findDataDir();
    bool dataOk = core::loadGameRules(dataDirPath, rules, ruleError);
    if (dataOk) dataOk = core::validateGameRules(rules, ruleError);
    if (dataOk) {
        std::printf("%s\n", core::dataReportLine(dataDirPath, rules).c_str());
        std::printf("%s\n", core::dataPackageReportLine().c_str());
    } else {
        std::fprintf(stderr, "[data] %s\n", ruleError.c_str());
    }
    std::fflush(stdout);

    // 7: windowless modes, the option passes, the save mode.
    const std::vector<std::string> args = argumentList(argc, argv);
    Options opt;
    opt.windowless = scanWindowlessMode(args, opt.smokeRoute);
    if (opt.windowless != WindowlessMode::None) return runWindowlessMode(opt, dataOk, rules);
    scanFirstPass(args, opt);
    scanSecondPass(args, opt);
    opt.saveSmoke = scanSaveSmoke(args, opt.saveKeep);
    if (opt.saveSmoke) return runSaveSmoke(opt, dataOk, rules);

    // 8-11: text input off, companion libraries.
    SDL_StopTextInput();
    const int imgFlags = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(imgFlags) & imgFlags) != imgFlags) {
        std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
        return 1;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0)
        std::fprintf(stderr, "Mix_OpenAudio: %s\n", Mix_GetError());
    Mix_AllocateChannels(16);

    // 12-17: window and renderer.
    float hdpi = 0.0f;
    const bool dpiOk = SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) == 0;
    int winW = 1280, winH = 720;
    windowSizeForDpi(dpiOk, hdpi, winW, winH);
    SDL_Window* window = SDL_CreateWindow("Orinvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "window/renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 960, 540);
    if (SDL_Surface* icon = loadImageLocked(core::joinPath(core::assetsDir(), "assets/logo.png"))) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) {
        std::fprintf(stderr, "window/renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // 18: no input-method window can open: text input is off (step 8).

    // Tears down the window, renderer and libraries; the caller has already
    // stopped the loader and cleared the text cache.
    auto closeVideo = [&](bool closeAudio) {
        destroyRenderer(renderer);
        renderer = nullptr;
        SDL_DestroyWindow(window);
        window = nullptr;
        if (closeAudio) Mix_CloseAudio();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    };

    // 19-21: asset loader, text cache and font, baked text.
    int exitCode = 0;
    {
        AssetLoader assets(renderer);
        assets.budget = 0x10000000;
        TextCache text(renderer);
        const std::string fontPath = core::joinPath(core::findDataDir(), "fonts/System.ttf");
        if (!text.loadFont(fontPath, 24)) {
            std::fprintf(stderr, "Font load fail: %s\n", fontPath.c_str());
            showFontErrorScreen(renderer);
            assets.stop();
            text.clear();
            closeVideo(true);
            return 1;
        }
        BakedTextMap baked;
        if (TextCache::loadBakedManifest(baked, core::joinPath(core::assetsDir(), "baked")))
            std::printf("[font] baked text lines: %u\n", static_cast<unsigned>(baked.size()));

        // 22-23: display scale, fullscreen.
        Shell sh;
        sh.opt = opt;
        sh.rules = &rules;
        sh.dataOk = dataOk;
        sh.ruleError = ruleError;
        sh.window = window;
        sh.renderer = renderer;
        sh.assets = &assets;
        sh.text = &text;
        DisplayScaler scaler{renderer, &sh.opt.shotPath, &text, &baked, &sh.outW, &sh.outH};
        sh.scaler = &scaler;
        updateDisplayScale(scaler);
        displayRefreshHook() = [&scaler] { updateDisplayScale(scaler); };
        sh.fullscreen = opt.fullscreen;
        if (opt.fullscreen) {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            SDL_PumpEvents();
            updateDisplayScale(scaler);
        }

        // 24: window test.
        if (opt.windowSmoke) {
            exitCode = runWindowSmoke(sh);
            displayRefreshHook() = nullptr;
            assets.stop();
            text.clear();
            closeVideo(true);
            return exitCode;
        }

        // 25: controllers.
        input::PadLists pads;
        sh.pads = &pads;
        SDL_GameControllerEventState(SDL_ENABLE);
        SDL_JoystickEventState(SDL_ENABLE);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) input::openGamepad(pads, i);
        input::bindGamepad(pads);

        // 26: the minigame lab.
        if (opt.minigameLab) {
            exitCode = runMinigameLabUnavailable(opt, dataOk, ruleError);
            displayRefreshHook() = nullptr;
            input::closeAllGamepads(pads);
            assets.stop();
            text.clear();
            closeVideo(false);
            return exitCode;
        }

        // 27-28: sound, settings, update state.
        SoundBank sound;
        sound.load();
        sh.sound = &sound;
        {
            Settings loaded = loadSettings();
            sound.enabled = loaded.sfx;
        }
        update::resetState();

        // 29: biography loader.
        nlohmann::json bioDoc;
        bool bioOk = false;
        std::atomic<bool> bioDone{false};
        std::thread bioThread;
        try {
            bioThread = std::thread([&] {
                loadBioJson(bioDoc, bioOk);
                bioDone.store(true);
            });
        } catch (const std::exception&) {
            loadBioJson(bioDoc, bioOk);
            bioDone.store(true);
        }

        // 30: popup; the update-check mode ends the process.
        Popup popup(renderer, &assets, &text);
        popup.textHook = lookupText;
        sh.popup = &popup;
        if (opt.checkUpdate) runCheckUpdateMode(sh);

        // 31: the other widgets and the settings overlay with its hooks.
        ChoiceDialog choice(renderer, &assets, &text);
        choice.textHook = lookupText;
        OptionGrid grid;
        grid.textHook = lookupText;
        ToastQueue toasts(renderer, &assets, &text);
        toasts.textHook = lookupText;
        SettingsPanel settingsPanel(renderer, &text);
        settingsPanel.textHook = lookupText;
        sh.choice = &choice;
        sh.grid = &grid;
        sh.toasts = &toasts;
        sh.settingsPanel = &settingsPanel;
        settingsPanel.click = [&sh] { playClick(sh); };
        settingsPanel.soundOn = [] { return settings().sfx; };
        settingsPanel.toggleSound = [&sh] { toggleSfx(sh); };
        settingsPanel.checkUpdate = update::startCheck;
        settingsPanel.uidText = [&sh] { return sh.screen.uidLine ? sh.screen.uidLine() : std::string(); };
        settingsPanel.statusText = [&sh] { return sh.statusText; };
        settingsPanel.storeLanguage = [](const std::string& code) {
            changeSettings([&code](Settings& s) { s.language = code; });
        };

        // 32: the seed; the session plugs in here once it exists.
        const std::uint32_t seed = opt.hasSeed ? opt.seed : randomSeed();
        (void)seed;

        // 33: log panels, info pages, preload and the loading phase.
        LogPanel mainLog(&text);
        LogPanel titleLog(&text);
        sh.mainLog = &mainLog;
        sh.titleLog = &titleLog;
        installTitleScreen(sh);
        const bool quitDuringLoad = !runLoadingPhase(sh, bioDone);

        // 35: the biography thread is always joined before its objects go.
        if (bioThread.joinable()) bioThread.join();

        if (!quitDuringLoad) {
            // 36-37: input queue and pumps; the session's callbacks come with it.
            input::EventQueue events(renderer);
            sh.events = &events;
            inputPumps().queue = &events;
            inputPumps().pads = &pads;

            // 38-39: start values, screenshot preparation, the frame loop.
            sh.running = true;
            sh.titleFocus = 1;
            sh.state = Title;
            bool prepared = true;
            if (!sh.opt.shotPath.empty()) prepared = prepareScreenshot(sh);
            exitCode = prepared ? runFrameLoop(sh) : sh.exitCode;
            inputPumps() = InputPumps{};
        }

        // Shut-down, in reverse.
        displayRefreshHook() = nullptr;
        assets.stop();
        text.clear();
        sound.unload();
        input::closeAllGamepads(pads);
        closeVideo(true);
        // The locals (widgets, sound bank, text cache, loader) go out of scope
        // now; none of them touches a texture of the destroyed renderer.
    }
    return exitCode;
}

}  // namespace ui

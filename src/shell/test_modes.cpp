// Test modes: the windowless runs, the window and display test, the update
// check mode, the minigame lab and the screen preparation for screenshots.
// Modes whose subsystem is not part of this build fail with a tagged line.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/sound.h"
#include "data/paths.h"
#include "data/save_slot.h"
#include "lab/minigame_lab.h"
#include "rules/season_events_rules.h"
#include "session/game_session.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "app/settings_panel.h"
#include "shell/shell.h"
#include "services/text_format.h"
#include "net/update_state.h"
#include "app/frame_capture.h"
#include "screens/main_screen.h"
#include "session/game_session.h"
#include "data/text_chars.h"

namespace ui {

namespace {

// One family's first life, headless, with a fixed seed: the same lines every run.
int runSmoke(const Options& opt, bool dataOk, const core::GameRules& rules) {
    const std::string& route = opt.smokeRoute;
    // The message names only the route here; the reason the data failed to load is not printed.
    if (!dataOk) {
        std::fprintf(stderr, "[smoke] cannot start route %s\n", route.c_str());
        return 1;
    }
    core::GameSession session(rules, 20261019u);
    if (!session.startRoute(route, false, "", -1)) {
        std::fprintf(stderr, "[smoke] cannot start route %s\n", route.c_str());
        return 1;
    }
    std::printf("[smoke] route=%s age=%d lifespan=%d\n", route.c_str(), session.age, session.lifespan);
    // A life that has not ended after 120 steps stops here and still counts as a passed run; only
    // a route that cannot start fails.
    for (int i = 0; i < 120 && session.playing; ++i) {
        const core::GameSession::StepResult r = session.advanceStep();
        const bool event = !r.specialEvent.empty();
        std::printf("[smoke] y=%d %s age=%d wealth=%d %s->%s%s%s\n", r.step, core::seasonName(r.season).c_str(),
                    r.age, r.wealth, r.fromTitle.c_str(), r.toTitle.c_str(), event ? " event=" : "",
                    event ? r.specialEvent.c_str() : "");
        if (r.died) std::printf("[smoke] died age=%d wealth=%d\n", r.age, r.wealth);
        if (r.victory)
            std::printf("[smoke] achieved gen=%d age=%d year=%d title=%s\n", session.generation, session.age, r.year,
                        session.currentTitle().c_str());
    }
    return 0;
}

}  // namespace

int runWindowlessMode(const Options& opt, bool dataOk, const core::GameRules& rules) {
    switch (opt.windowless) {
    case WindowlessMode::XiangqiSmoke:
        return runXiangqiSmoke();
    case WindowlessMode::XiangqiEngineSmoke:
        return runXiangqiEngineSmoke();
    case WindowlessMode::Smoke:
        return runSmoke(opt, dataOk, rules);
    case WindowlessMode::None:
        break;
    }
    return 0;
}

// A round trip through the save file: plays up to eight steps, writes, reads the summary, loads,
// restores into a second session and compares. Each stage has its own message and returns 1 at
// once, so the last line printed tells which stage broke.
int runSaveSmoke(const Options& opt, bool dataOk, const core::GameRules& rules) {
    core::GameSession session(rules, 20261020u);
    if (!dataOk || !session.startRoute("taishi", false, tr("ui.main.label.smoke"), -1)) {
        std::fprintf(stderr, "[save-smoke] cannot start session\n");
        return 1;
    }
    for (int i = 0; i < 8 && session.playing; ++i) session.advanceStep();

    // The write, the summary, the load and the delete must all use this directory with the same
    // save_rules, or they would not address the same file.
    const std::string dir = core::dataDir();
    std::string error;
    const nlohmann::json uiState = {{"surname", tr("ui.main.label.ce")}};
    if (!core::writeSave(dir, rules.save_rules, uiState, session.toJson(), static_cast<int64_t>(std::time(nullptr)),
                         &error)) {
        std::fprintf(stderr, "[save-smoke] write failed: %s\n", error.c_str());
        return 1;
    }
    // The summary is read on its own path, apart from the full load below, so both ways of reading
    // the file are exercised.
    const core::SaveSummary summary = core::readSaveSummary(dir, rules.save_rules);
    if (!summary.exists || !summary.ok) {
        std::fprintf(stderr, "[save-smoke] peek failed: %s\n", summary.error.c_str());
        return 1;
    }
    core::LoadedSave loaded;
    if (!core::loadSave(dir, rules.save_rules, loaded, &error)) {
        std::fprintf(stderr, "[save-smoke] read failed: %s\n", error.c_str());
        return 1;
    }
    // Built with another seed and never started, so the values compared below can match only
    // through what fromJson() brought in.
    core::GameSession restored(rules, 1u);
    if (!restored.fromJson(loaded.session, &error)) {
        std::fprintf(stderr, "[save-smoke] loadState failed: %s\n", error.c_str());
        return 1;
    }
    // Four values stand for the whole state; a difference in any other field does not fail the
    // test.
    if (restored.step != session.step || restored.age != session.age || restored.wealth != session.wealth ||
        restored.generation != session.generation) {
        std::fprintf(stderr, "[save-smoke] state mismatch after reload\n");
        return 1;
    }
    // With saveKeep set the file stays on disk after the run. Otherwise a failed delete fails the
    // test, even though the round trip itself worked.
    if (!opt.saveKeep && !core::deleteSave(dir, rules.save_rules, &error)) {
        std::fprintf(stderr, "[save-smoke] clear failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("[save-smoke] ok gen=%d step=%d age=%d wealth=%d era=%s%d name=%s file=%s\n", restored.generation,
                restored.step, restored.age, restored.wealth, restored.eraName.c_str(), restored.emperor.reignYears,
                summary.name.c_str(), core::saveFilePath(dir, rules.save_rules).c_str());
    return 0;
}

namespace {

// The lab's context: the canvas, the rules and the lab's defaults from the
// command line; sounds through `sound`.
MiniGameContext labContext(Shell& sh, SoundBank& sound) {
    const Options& opt = sh.opt;
    MiniGameContext ctx;
    ctx.renderer = sh.renderer;
    ctx.textCache = sh.text;
    ctx.rules = sh.rules;
    ctx.width = 1280;
    ctx.height = 720;
    // 0 when the command line gave no seed. The lab's own seed is set apart from this one, in
    // labOptions(), where a missing seed is replaced by a random one.
    ctx.seed = opt.hasSeed ? static_cast<int>(opt.seed) : 0;
    ctx.pos = opt.minigamePos;
    ctx.routeLength = opt.minigameRouteLen;
    ctx.wealth = opt.minigameWealth;
    ctx.difficulty = opt.minigameDifficulty;
    ctx.randomLayout = opt.randomLayout;
    ctx.campaign = opt.campaign;
    ctx.labList = opt.labList;
    // Holds a reference to the sound bank, so the bank must outlive the context and every copy of
    // this callback.
    ctx.playSound = [&sound](const std::string& name) { sound.play(name); };
    return ctx;
}

MiniGameLabOptions labOptions(Shell& sh, SoundBank& sound) {
    const Options& opt = sh.opt;
    MiniGameLabOptions lab;
    lab.seed = opt.hasSeed ? opt.seed : randomSeed();
    // The pad callbacks keep a reference to the shell's lists, so those must live as long as the
    // returned options.
    input::PadLists& pads = *sh.pads;
    lab.onPadAdded = [&pads](int device) {
        input::openGamepad(pads, device);
        // Binding again after every arrival or removal keeps the bindings in step with the list of
        // open pads.
        input::bindGamepad(pads);
    };
    lab.onPadRemoved = [&pads](int instance) {
        input::closeGamepad(pads, instance);
        input::bindGamepad(pads);
    };
    lab.onClick = [&sound] { sound.play("click"); };
    return lab;
}

}  // namespace

// Starts the lab from the command line: checks the data, loads a sound bank of its own, fills in
// the options and hands back the lab's result as the exit code.
int runMinigameLabMode(Shell& sh) {
    if (!sh.dataOk) {
        std::fprintf(stderr, "[minigame-lab] 数据表未加载，无法试玩：%s\n", core::clipForLog(sh.ruleError, 4 * core::kLogValueMaxChars).c_str());
        return 1;
    }
    const Options& opt = sh.opt;
    // The lab runs before the shell's own sound bank exists: it has one of its own.
    SoundBank sound;
    sound.load();
    // The player's saved setting decides whether effects sound, since no other part of the shell
    // has applied it to this bank.
    sound.enabled = loadSettings().sfx;

    const MiniGameContext ctx = labContext(sh, sound);
    MiniGameLabOptions lab = labOptions(sh, sound);
    lab.startId = opt.labGameId;
    lab.shotPath = opt.shotPath;
    lab.shotFrames = opt.shotFrames;
    lab.botEvents = opt.labBot;
    // The picker is opened with a callback that does nothing: the route chosen there is dropped.
    if (opt.routePicker) {
        lab.routePicker = true;
        lab.onRouteChosen = [](const std::string&) {};
    }
    const int code = runMiniGameLab(ctx, lab);
    // Must come after the lab has returned, because the context and the options play through this
    // bank until then.
    sound.unload();
    return code;
}

// The same lab opened from a running screen: it borrows the shell's sound bank, takes list, picker
// and route from the request, and leaves the result code unused.
void runLabFromScreen(Shell& sh, const LabRequest& request) {
    MiniGameContext ctx = labContext(sh, *sh.sound);
    ctx.labList = request.labList;
    // Drops a command-line seed from the context only; lab.seed, set by labOptions(), still
    // follows it.
    ctx.seed = 0;
    MiniGameLabOptions lab = labOptions(sh, *sh.sound);
    lab.routePicker = request.routePicker;
    lab.initialRoute = request.pickerRoute;
    lab.onRouteChosen = request.onRouteChosen;
    runMiniGameLab(ctx, lab);
}

namespace {

// Counts as well as words the result, so it must be called exactly once per check: a second call
// for one failed check would count it twice, and the total decides the exit code.
const char* verdict(bool ok, int& failures) {
    if (!ok) ++failures;
    return ok ? "ok" : "FAIL";
}

// Sets the window size and waits briefly for the window system to apply it.
void resizeWindow(SDL_Window* w, int width, int height) {
    SDL_SetWindowSize(w, width, height);
    // At most 30 rounds of 10 ms, about 0.3 s. Running out is not reported here, so a caller that
    // cares must read the size again.
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        int cw = 0, ch = 0;
        SDL_GetWindowSize(w, &cw, &ch);
        // One point of difference is accepted, as a window system may round the size it was asked
        // for.
        if (std::abs(cw - width) <= 1 && std::abs(ch - height) <= 1) break;
        SDL_Delay(10);
    }
    SDL_PumpEvents();
}

bool setFullscreen(SDL_Window* w, bool on) {
    // The desktop variant keeps the display's current mode and stretches the window over it; 0
    // goes back to a normal window.
    const bool ok = SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    SDL_PumpEvents();
    return ok;
}

// Logical point of a window point through the renderer's current mapping.
void windowToLogical(SDL_Renderer* r, SDL_Window* w, int wx, int wy, float& lx, float& ly) {
    // Window points are in screen coordinates; the renderer works in pixels.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    // On a high-density display the two sizes differ: with a window 1280 wide and an output of
    // 2560, point 640 becomes pixel 1280. A zero window size leaves the point as it is, which
    // avoids a division by zero.
    const float px = ww > 0 ? wx * static_cast<float>(ow) / ww : static_cast<float>(wx);
    const float py = wh > 0 ? wy * static_cast<float>(oh) / wh : static_cast<float>(wy);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(r, &vp);
    // The viewport is given in scaled units, so its offset comes off after the division. At
    // 2400x1080 with scale 1.5 and vp.x 160, pixel 1200 gives 800 - 160 = 640, the middle of the
    // canvas.
    lx = px / sx - vp.x;
    ly = py / sy - vp.y;
}

// Where a window point should land on the canvas: the 16:9 canvas is centred
// in the window with bars on the longer side.
void expectedLogical(int ww, int wh, float wx, float wy, float& ex, float& ey) {
    // The smaller ratio is the one at which the canvas fits both ways. For 2400x1080 the ratios
    // are 1.875 and 1.5, so s is 1.5, the canvas is 1920 wide and each side bar takes 240. Nothing
    // is asked of the renderer, so the result is an independent check on windowToLogical().
    const float s = std::min(ww / 1280.0f, wh / 720.0f);
    const float offX = (ww - 1280.0f * s) / 2.0f, offY = (wh - 720.0f * s) / 2.0f;
    ex = (wx - offX) / s;
    ey = (wy - offY) / s;
}

bool readPixelWhite(SDL_Renderer* r, int x, int y, bool& white) {
    Uint32 pixel = 0;
    SDL_Rect rc{x, y, 1, 1};
    if (SDL_RenderReadPixels(r, &rc, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    // Looks at the red channel alone, which is enough to tell the white canvas from black bars.
    // `white` is left untouched when the read fails, so the return value has to be tested first.
    white = ((pixel >> 16) & 0xFF) > 200;
    return true;
}

}  // namespace

// Runs its checks in order on the real window and keeps going after a failure, so one run shows
// all results. The steps share the window: each leaves a size and a mapping that the next one
// starts from or replaces.
int runWindowSmoke(Shell& sh) {
    SDL_Window* win = sh.window;
    SDL_Renderer* r = sh.renderer;
    int failures = 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    std::printf("[window-smoke] initial=%dx%d\n", w, h);

    // Both sizes are 16:9, so no bars appear yet and only the resizing itself is judged.
    const int sizes[2][2] = {{960, 540}, {1600, 900}};
    for (const auto& s : sizes) {
        resizeWindow(win, s[0], s[1]);
        SDL_GetWindowSize(win, &w, &h);
        const bool ok = std::abs(w - s[0]) <= 1 && std::abs(h - s[1]) <= 1;
        std::printf("[window-smoke] resize %dx%d -> %dx%d %s\n", s[0], s[1], w, h, verdict(ok, failures));
    }

    // The mapping has to be recomputed after a resize. At 1600x900 the centre (800,450) must then
    // come out as (640,360), with two units allowed for rounding.
    updateDisplayScale(*sh.scaler);
    {
        SDL_GetWindowSize(win, &w, &h);
        float lx = 0, ly = 0;
        windowToLogical(r, win, w / 2, h / 2, lx, ly);
        const bool ok = std::fabs(lx - 640.0f) <= 2.0f && std::fabs(ly - 360.0f) <= 2.0f;
        std::printf("[window-smoke] window(%d,%d) -> logical(%.1f,%.1f) %s\n", w / 2, h / 2, lx, ly,
                    verdict(ok, failures));
    }

    {
        setFullscreen(win, true);
        // Both flags are tested, so either kind of full screen counts as on. The check passes only
        // if the flag appears and then goes away again.
        const Uint32 on = SDL_GetWindowFlags(win) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
        setFullscreen(win, false);
        const Uint32 off = SDL_GetWindowFlags(win) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
        std::printf("[window-smoke] fullscreen on=%d off=%d %s\n", on != 0, off != 0,
                    verdict(on != 0 && off == 0, failures));
    }

    {
        resizeWindow(win, 1600, 900);
        updateDisplayScale(*sh.scaler);
        int lw = 0, lh = 0;
        float sx = 0, sy = 0;
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        SDL_RenderGetScale(r, &sx, &sy);
        // The logical size is expected to follow the output, not the 1280x720 canvas; the scale
        // carries the difference: 1600 / 1280 = 1.25.
        const bool ok = lw == 1600 && lh == 900 && std::fabs(sx - 1.25f) <= 0.001f;
        std::printf("[window-smoke] display logical=%dx%d scale=%.2f %s\n", lw, lh, sx, verdict(ok, failures));
    }

    {
        // Wider than 16:9: the height sets the scale, 1080 / 720 = 1.5, so the canvas takes 1280 *
        // 1.5 = 1920 pixels and leaves (2400 - 1920) / 2 = 240 on each side.
        resizeWindow(win, 2400, 1080);
        updateDisplayScale(*sh.scaler);
        int lw = 0, lh = 0;
        float sx = 0, sy = 0;
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        SDL_RenderGetScale(r, &sx, &sy);
        SDL_Rect vp{};
        SDL_RenderGetViewport(r, &vp);
        // Multiplying by the scale turns the viewport back into pixels: 160 * 1.5 = 240 for the
        // left edge, 1280 * 1.5 = 1920 for the width.
        const int vx = static_cast<int>(std::lround(vp.x * sx));
        const int vw = static_cast<int>(std::lround(vp.w * sx));
        const int vh = static_cast<int>(std::lround(vp.h * sy));
        const bool ok = lw == 1920 && lh == 1080 && std::fabs(sx - 1.5f) <= 0.001f && vx == 240 && vw == lw &&
                        vh == lh;
        std::printf("[window-smoke] wide 2400x1080 logical=%dx%d scale=%.2f viewport(phys)=%d,%d %dx%d %s\n", lw,
                    lh, sx, vx, 0, vw, vh, verdict(ok, failures));

        // White canvas on black bars, read back in pixels with the logical
        // mapping switched off so that the bars themselves are read.
        clearWindow(r, 0, 0, 0);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        // Drawn while the mapping still holds, so this canvas-sized rectangle should fill exactly
        // the area between the bars.
        SDL_Rect canvas{0, 0, 1280, 720};
        SDL_RenderFillRect(r, &canvas);
        SDL_RenderSetLogicalSize(r, 0, 0);
        SDL_RenderSetScale(r, 1.0f, 1.0f);
        SDL_RenderSetViewport(r, nullptr);
        // The canvas covers pixels 240 to 2159. 200 lies in the left bar, 250 and 2150 lie just
        // inside the canvas, 2200 and 2390 in the right bar.
        const int xs[5] = {200, 250, 2150, 2200, 2390};
        const bool expect[5] = {false, true, true, false, false};
        bool ok2 = true;
        for (int i = 0; i < 5; ++i) {
            bool white = false;
            // A failed read counts as a wrong colour.
            if (!readPixelWhite(r, xs[i], 540, white) || white != expect[i]) ok2 = false;
        }
        // Presented only after the reads, since the back buffer's contents are not defined once it
        // has been presented.
        SDL_RenderPresent(r);
        // Puts back the logical mapping that was switched off for the reads; the checks after this
        // rely on it.
        updateDisplayScale(*sh.scaler);
        std::printf("[window-smoke] wide pixels 200/250/2150/2200/2390 %s\n", verdict(ok2, failures));
    }

    {
        setFullscreen(win, true);
        // Gives the window system time to finish the switch before the sizes are read.
        SDL_Delay(300);
        SDL_PumpEvents();
        updateDisplayScale(*sh.scaler);
        int ow = 0, oh = 0, lw = 0, lh = 0;
        float sx = 0, sy = 0;
        SDL_GetWindowSize(win, &w, &h);
        SDL_GetRendererOutputSize(r, &ow, &oh);
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        SDL_RenderGetScale(r, &sx, &sy);
        std::printf("[window-smoke] fullscreen window=%dx%d out=%dx%d logical=%dx%d scale=%.2f\n", w, h, ow, oh, lw,
                    lh, sx);
        // The display's size is not known beforehand, so the probes are fractions of it and
        // expectedLogical() works out their targets. On 1024x768, s is 0.8 and the top bar 96, so
        // the probe at y = 192 should land on (192 - 96) / 0.8 = 120.
        const int probes[3][2] = {{w / 2, h / 2}, {w / 4, h / 4}, {3 * w / 4, 3 * h / 4}};
        for (const auto& p : probes) {
            float lx = 0, ly = 0, ex = 0, ey = 0;
            windowToLogical(r, win, p[0], p[1], lx, ly);
            expectedLogical(w, h, static_cast<float>(p[0]), static_cast<float>(p[1]), ex, ey);
            const bool ok = std::fabs(lx - ex) <= 3.0f && std::fabs(ly - ey) <= 3.0f;
            std::printf("[window-smoke] fs probe (%.0f,%.0f) -> (%.1f,%.1f) %s\n", static_cast<float>(p[0]),
                        static_cast<float>(p[1]), lx, ly, verdict(ok, failures));
        }
        setFullscreen(win, false);
        updateDisplayScale(*sh.scaler);
    }

    std::printf("[window-smoke] failures=%d\n", failures);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

int runCheckUpdateMode(Shell& sh) {
    update::startCheck();
    update::UpdateStatus snap;
    // A whole check takes at most three attempts and two pauses (about 20 s).
    for (int i = 0; i < 250; ++i) {
        snap = update::snapshot();
        // Relies on the order of the states: those up to Checking mean no result yet, those above
        // it mean the check is over.
        if (snap.state > update::Checking) break;
        SDL_Delay(100);
    }
    update::applyPendingOutcome();
    const update::HeartbeatInfo hb = update::heartbeatInfo();
    std::fprintf(stderr, "[check-update] state=%d current=%s latest=%s url=%s notes=%s uid=%s\n", snap.state,
                 core::clipForLog(snap.current).c_str(), core::clipForLog(snap.latest).c_str(),
                 core::clipForLog(snap.url).c_str(), core::clipForLog(snap.notes).c_str(), hb.uid.c_str());
    std::fflush(stderr);
    // Still no result after the wait: the check is stopped and the mode fails, without trying for
    // a picture.
    if (snap.state <= update::Checking) {
        update::stopCheck();
        return 1;
    }

    // A check succeeded only when the service answered.
    bool ok = snap.state == update::UpToDate || snap.state == update::UpdateAvailable;
    if (!sh.opt.updateShotPath.empty()) {
        // The picture shows the offer, so it needs an available update with an address. Asking for
        // a picture when there is none turns even a successful check into exit code 1.
        if (snap.state == update::UpdateAvailable && !snap.url.empty()) {
            sh.screen->popup.show(trFormat("ui.updateFoundAsk", snap.latest), nullptr, snap.notes);
            SDL_SetRenderDrawColor(sh.renderer, 24, 18, 10, 255);
            SDL_RenderClear(sh.renderer);
            sh.screen->popup.render();
            std::string error;
            // The frame is taken before it is presented, while the drawn pixels are still sure to
            // be in the back buffer.
            SDL_Surface* frame = captureFrame(sh.renderer, error);
            SDL_RenderPresent(sh.renderer);
            if (saveFrameBmp(frame, sh.opt.updateShotPath, error)) {
                std::fprintf(stderr, "[update-shot] %s\n", sh.opt.updateShotPath.c_str());
            } else {
                std::fprintf(stderr, "[update-shot] save failed: %s\n", error.c_str());
                ok = false;
            }
            if (frame) SDL_FreeSurface(frame);
        } else {
            std::fprintf(stderr, "[update-shot] no update offered, nothing captured\n");
            ok = false;
        }
    }
    std::fflush(stderr);
    return ok ? 0 : 1;
}

namespace {

// The set-up of the stepping shots: no minigames, no player choices, no
// questions in the middle of a year.
void usualSetUp(MainScreen& screen, core::GameSession& session, bool choices) {
    // Switches minigames off in the screen and in the session and removes both callbacks, so a
    // year can run through without waiting for anyone. `choices` decides whether the session still
    // leaves its questions to the player.
    screen.minigamesEnabled = false;
    session.manualChoices = choices;
    session.miniGameCallback = nullptr;
    session.conferralCallback = nullptr;
    session.miniGameEnabled = false;
}

// After a death the heir's pages are open: the heir starts at once, so that
// the shots go on through the family.
bool continueWithHeir(MainScreen& screen) {
    // Only an opening that belongs to an heir is skipped. Any other state returns false, which
    // ends the stepping loops through stepOnce().
    if (screen.state != Opening || !screen.pendingPerson.isHeir) return false;
    screen.optionGrid.close();
    screen.quickStartDefaults(true);
    return screen.state == Playing;
}

// One year, and the heir's start when the year ended a life.
bool stepOnce(MainScreen& screen, core::GameSession& session) {
    // False means the family cannot go on, and the callers' loops stop there even if turns are
    // left. The second test covers an heir's start that left the session not playing.
    if (!session.playing && !continueWithHeir(screen)) return false;
    if (!session.playing) return false;
    screen.playStep();
    return true;
}

// Answers the art-name dialog with the first option, as a player might.
void answerArtNames(MainScreen& screen, core::GameSession& session) {
    if (!session.pendingHaoOptions.empty()) {
        screen.choiceDialog.close();
        screen.onSelfTitleChosen(0);
    }
    // Runs whether or not names were pending, so whatever dialog is still open does not hold up
    // the next year.
    screen.choiceDialog.close();
}

// Needs a share text, which the years played before this call may or may not have produced;
// without one the test fails. Otherwise it copies the text and reads the clipboard back to
// compare.
int shareSmoke(Shell& sh) {
    MainScreen& screen = *sh.screen;
    if (screen.shareText.empty()) {
        std::printf("[share-smoke] no achievement in %d turns\n", sh.opt.turns);
        return 1;
    }
    screen.copyShareText();
    bool match = false;
    // SDL hands over a copy that must be released with SDL_free(); a null result leaves `match`
    // false.
    if (char* clip = SDL_GetClipboardText()) {
        match = screen.shareText == clip;
        SDL_free(clip);
    }
    std::printf("[share-smoke] copied=%d clipboardMatch=%d\n", screen.shareCopied ? 1 : 0, match ? 1 : 0);
    return screen.shareCopied && match ? 0 : 1;
}

// Brings the game to the state named by shotScreen. False tells the caller to take no picture,
// with the outcome left in sh.exitCode. The order of the name tests matters: "opening_test" and
// "opening_playing" also start with "opening" and would be caught by the prefix test further down.
bool prepareRunScreen(Shell& sh) {
    const std::string& name = sh.opt.shotScreen;
    MainScreen& screen = *sh.screen;
    core::GameSession& session = *sh.session;
    const int turns = sh.opt.turns;
    if (!sh.dataOk) {
        std::fprintf(stderr, "[ui-shot] %s\n", core::clipForLog(sh.ruleError, 4 * core::kLogValueMaxChars).c_str());
        sh.exitCode = 1;
        return false;
    }
    if (name == "opening_test") {
        screen.beginNewPerson(false);
        // Moves the selection twice without confirming, so the first page stays open with another
        // option marked.
        screen.optionGrid.moveSelection(1, 0);
        screen.optionGrid.moveSelection(1, 0);
        return true;
    }
    if (name == "opening_playing") {
        screen.beginNewPerson(false);
        // Accepts the marked option on page after page until play begins; the limit of 12 keeps a
        // page that never closes from looping for good.
        for (int i = 0; i < 12 && screen.state == Opening && screen.optionGrid.visible; ++i) screen.optionGrid.confirm();
        usualSetUp(screen, session, false);
        for (int i = 0; i < turns && stepOnce(screen, session); ++i) {
        }
        return true;
    }
    // Plays on until the wanted question comes up, then leaves it unanswered for the picture: a
    // treatment for "health", a courtesy name for "zi". Manual choices must be on, so that the
    // session leaves these questions pending.
    if (name == "health" || name == "zi") {
        usualSetUp(screen, session, true);
        screen.quickStartDefaults(false);
        const bool health = name == "health";
        // The limit bounds the search. If the question has not come by then, the picture shows
        // whatever state was reached.
        for (int i = 0; i < (health ? 80 : 40); ++i) {
            if (health ? session.pendingTreatment.valid : !session.pendingCourtesyNames.empty()) break;
            if (!stepOnce(screen, session)) break;
            // An illness on the way to the courtesy name is answered with no treatment, and the
            // screen's own record of it is cleared too, so the years can go on.
            if (!health && session.pendingTreatment.valid) {
                screen.choiceDialog.close();
                session.resolveTreatment(false);
                screen.pendingIllness.clear();
                screen.pendingReduction = 0;
            }
            // In the "health" run this goes back to the test at the top of the loop, which then
            // breaks with the treatment still pending.
            if (session.pendingTreatment.valid) continue;
            // The reverse case: a courtesy name met while waiting for an illness takes the first
            // option.
            if (health && !session.pendingCourtesyNames.empty()) {
                screen.choiceDialog.close();
                screen.onCourtesyNameChosen(0);
            }
            answerArtNames(screen, session);
        }
        // Closes whatever is open and shows the pending question afresh, so the picture holds that
        // dialog and no left-over one.
        screen.choiceDialog.close();
        screen.showPendingChoice();
        return true;
    }
    if (name.rfind("opening", 0) == 0) {
        screen.beginNewPerson(false);
        // The number of pages to confirm before the wanted one is on view: "opening_name" confirms
        // four times and shows the fifth page. Plain "opening", or an unknown name with that
        // prefix, stays on the first page.
        int times = 0;
        if (name == "opening_ext") times = 1;
        if (name == "opening_minigame") times = 2;
        if (name == "opening_category") times = 3;
        if (name == "opening_name") times = 4;
        if (name == "opening_zhuazhou") times = 5;
        for (int i = 0; i < times && screen.optionGrid.visible; ++i) screen.optionGrid.confirm();
        return true;
    }
    // Every other name, known or not, lands here: a quick start and then up to `turns` years.
    usualSetUp(screen, session, false);
    screen.quickStartDefaults(false);
    for (int i = 0; i < turns && stepOnce(screen, session); ++i) {
    }
    if (name == "genealogy") {
        screen.showGenealogy();
        return true;
    }
    std::printf("[ui-shot] achievement=%d gen=%d records=%u\n", session.achievement ? 1 : 0, session.generation,
                static_cast<unsigned>(session.genealogy.size()));
    if (sharePending(screen)) std::printf("[ui-shot] share=%s\n", screen.shareText.c_str());
    std::fflush(stdout);
    if (sh.opt.shareSmoke) {
        sh.exitCode = shareSmoke(sh);
        std::fflush(stdout);
        // A path of "-" asks for the share test alone: it ends here with exit code 0 when the test
        // passed. A failed test ends here whatever the path.
        if (sh.exitCode != 0 || sh.opt.shotPath == "-") return false;
    }
    return true;
}

}  // namespace

// Handles the title and settings pages itself, as they need neither a game nor loaded rules; all
// other names go to prepareRunScreen(), which refuses to run without data.
bool prepareScreenshot(Shell& sh) {
    const std::string& name = sh.opt.shotScreen;
    MainScreen& screen = *sh.screen;
    if (name == "title" || name == "title_history") {
        screen.state = Title;
        screen.showUpdateHistory = name == "title_history";
        return true;
    }
    if (name == "settings" || name == "settings_lang") {
        screen.state = Title;
        sh.settingsPanel->open();
        // Acts on the entry that is selected when the panel has just opened, so open() must come
        // first.
        if (name == "settings_lang") sh.settingsPanel->activate();
        return true;
    }
    if (name == "settings_help") {
        screen.state = Title;
        sh.settingsPanel->openControlsHelp();
        return true;
    }
    if (name == "settings_update") {
        screen.state = Title;
        sh.settingsPanel->open();
        // No update check runs for this picture: the program's own version number fills the texts
        // where a newer one would appear.
        sh.statusText = trFormat("ui.updateFound", update::kCurrentVersion);
        // The callback does nothing, so answering the popup has no effect.
        screen.popup.show(trFormat("ui.updateFoundAsk", update::kCurrentVersion), [](bool) {},
                          lookupText("ui.update.1_3_0.peg"));
        return true;
    }
    return prepareRunScreen(sh);
}

}  // namespace ui

// The main frame loop: update-state notices, input routing to the first open
// layer or the main screen, toasts, display scale, drawing in a fixed order,
// the screenshot step and 16 ms pacing.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/asset_loader.h"
#include "app/draw.h"
#include "app/frame_capture.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "net/update_state.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "shell/frame_keep.h"
#include "shell/shell.h"

namespace ui {

namespace {

int gLastSeenUpdateState = update::Idle;

bool inputDebug() { return std::getenv("OV_INPUT_DEBUG") != nullptr; }

void openSettings(Shell& sh) {
    playClick(sh);
    sh.settingsPanel->open();
}

// The settings overlay takes every event while it is open.
void routeToSettings(SettingsPanel& panel, const input::Event& ev) {
    switch (ev.kind) {
    case input::Tap: panel.onTap(ev.x, ev.y); break;
    case input::Confirm: panel.activate(); break;
    case input::Back:
    case input::Start: panel.back(); break;
    case input::Move: if (ev.dy != 0) panel.moveSelection(ev.dy); break;
    case input::Wheel: panel.scrollWheel(ev.dy); break;
    case input::DragStart: panel.dragStart(ev.y); break;
    case input::DragMove: panel.dragMove(ev.y); break;
    case input::DragEnd: panel.dragEnd(); break;
    default: break;
    }
}

}  // namespace

void playSound(Shell& sh, const char* name) {
    if (sh.sound) sh.sound->play(name);
}

void playClick(Shell& sh) { playSound(sh, "click"); }

void toggleSfx(Shell& sh) {
    bool on = false;
    changeSettings([&on](Settings& s) {
        s.sfx = !s.sfx;
        on = s.sfx;
    });
    if (sh.sound) sh.sound->enabled = on;
    if (on) playClick(sh);
}

bool handleUpdateState(Shell& sh) {
    // A finished check's ids and counters are saved here, on the UI thread.
    update::applyPendingOutcome();
    const update::UpdateStatus snap = update::snapshot();
    if (snap.state == gLastSeenUpdateState) return false;
    gLastSeenUpdateState = snap.state;
    if (snap.state == update::Idle) return true;
    const UpdateStatusView view = updateStatusView(snap.state, snap.current, snap.latest, snap.url, snap.error);
    sh.statusText = view.statusText;
    if (view.notice == UpdateNotice::Toast) {
        sh.screen->toasts.push(view.statusText, 2600);
    } else if (view.notice == UpdateNotice::Popup) {
        const std::string url = snap.url;
        sh.screen->popup.show(view.popupText, [url](bool yes) {
            if (yes) update::openUrl(url);
        }, snap.notes);
    }
    if (view.dismiss) {
        update::dismissResult();
        gLastSeenUpdateState = update::Idle;
    }
    return true;
}

void routeEvent(Shell& sh, const input::Event& ev) {
    SettingsPanel& panel = *sh.settingsPanel;
    MainScreen& screen = *sh.screen;
    switch (ev.kind) {
    case input::PadAdded:
        input::openGamepad(*sh.pads, ev.x);
        input::bindGamepad(*sh.pads);
        return;
    case input::PadRemoved:
        input::closeGamepad(*sh.pads, ev.x);
        input::bindGamepad(*sh.pads);
        return;
    default:
        break;
    }
    // Before the layers: full screen, the settings button, title focus, help.
    if (ev.kind == input::ToggleFullscreen) {
        if (sh.window) {
            sh.fullscreen = !sh.fullscreen;
            SDL_SetWindowFullscreen(sh.window, sh.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        return;
    }
    if (ev.kind == input::Tap && !panel.isOpen() && (screen.state == Title || screen.state == Opening) &&
        onSettingsButton(ev.x, ev.y)) {
        openSettings(sh);
        return;
    }
    if (ev.kind == input::Move && screen.state == Title && !panel.isOpen()) {
        screen.titleFocus = screen.titleFocus == 1 ? 0 : 1;
        if (inputDebug()) std::fprintf(stderr, "[title-focus] -> %d\n", screen.titleFocus);
        return;
    }
    if (ev.kind == input::Help && !panel.isOpen()) {
        playClick(sh);
        panel.openControlsHelp();
        return;
    }
    // The layers, first open one takes the event.
    if (screen.popup.visible) {
        if (ev.kind == input::Tap) screen.popup.onTap(ev.x, ev.y);
        else if (ev.kind == input::Confirm) screen.popup.confirm();
        else if (ev.kind == input::Back) screen.popup.cancel();
        return;
    }
    if (panel.isOpen()) {
        routeToSettings(panel, ev);
        return;
    }
    if (screen.choiceDialog.visible) {
        if (ev.kind == input::Tap) screen.choiceDialog.onTap(ev.x, ev.y);
        else if (ev.kind == input::Confirm) screen.choiceDialog.confirm();
        else if (ev.kind == input::Move) screen.choiceDialog.moveSelection(ev.dy);
        return;
    }
    if (screen.optionGrid.visible) {
        if (ev.kind == input::Tap) {
            playClick(sh);
            screen.optionGrid.onTap(ev.x, ev.y);
        } else if (ev.kind == input::Confirm) {
            playClick(sh);
            screen.optionGrid.confirm();
        } else if (ev.kind == input::Move) {
            screen.optionGrid.moveSelection(ev.dx, ev.dy);
        } else if (ev.kind == input::Wheel) {
            screen.logPanel.scrollBy(ev.dy * 40);
        }
        return;
    }
    screen.handleEvent(ev);
    if (screen.exitRequested) sh.running = false;
}

namespace {

// The screen with the settings button on it, from a cleared output.
void drawScreen(Shell& sh) {
    MainScreen& screen = *sh.screen;
    clearWindow(sh.renderer, 0, 0, 0);
    screen.render();
    if (!sh.settingsPanel->isOpen() && screen.state < Playing)
        screen.drawSettingsButton(screen.state == Title && screen.titleFocus == 0);
}

}  // namespace

void drawFrame(Shell& sh) {
    MainScreen& screen = *sh.screen;
    // Names stay in Chinese characters in English and Japanese: the text
    // audit is told which they are while it watches.
    std::optional<TextRoleScope> names;
    if (textMisfitsWatched()) names.emplace(screen.shownNames());
    drawScreen(sh);
    sh.settingsPanel->render();
    screen.toasts.render();
    screen.popup.render();
    screen.choiceDialog.render();
}

void drawLoopFrame(Shell& sh, bool changed) {
    MainScreen& screen = *sh.screen;
    KeptCanvas* kept = sh.keep ? &sh.keep->canvas : nullptr;
    // The checks that watch every draw see every frame drawn whole.
    if (!kept || textMisfitsWatched() || audit::active() || !kept->usable()) {
        if (kept) kept->forget();
        drawFrame(sh);
        return;
    }
    // The title builds its info pages every frame; a new build is a change
    // like any other.
    if (screen.state == Title) screen.buildInfoPages();
    const bool same = kept->holds() && !changed && !screen.changesOnItsOwn() && screen.drawnState() == sh.keep->drawn;
    if (!same) {
        drawScreen(sh);
        if (kept->keep()) sh.keep->drawn = screen.drawnState();
    }
    // `pending`: the output still shows the last frame, and the kept screen
    // has to go back on it before anything is drawn over it. `onKept`: the
    // output is (or is about to be) the kept screen, so that the first
    // overlay's dimming can be blended from the kept pixels.
    bool pending = same;
    bool onKept = kept->holds();
    auto dimFromKept = [&](const SDL_Rect& rect, std::uint32_t colour) {
        if (!onKept) return false;
        onKept = false;
        const bool wasPending = pending;
        pending = false;
        if (kept->restoreBlended(rect, colour)) return true;
        kept->forget();
        if (wasPending) drawScreen(sh);
        return false;
    };
    auto putBack = [&] {
        if (!pending) return;
        pending = false;
        onKept = false;
        if (!kept->restore()) {
            kept->forget();
            drawScreen(sh);
        }
    };
    const SDL_Rect canvas{0, 0, KeptCanvas::kWidth, KeptCanvas::kHeight};
    SettingsPanel& panel = *sh.settingsPanel;
    if (panel.isOpen()) {
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(sh.renderer, &mode);
        if (!dimFromKept(canvas, SettingsPanel::kDim)) panel.renderDim();
        panel.renderPage();
        SDL_SetRenderDrawBlendMode(sh.renderer, mode);
    }
    SDL_Rect band{};
    std::uint32_t bandColour = 0;
    if (screen.toasts.band(band, bandColour)) {
        if (!dimFromKept(band, bandColour)) screen.toasts.renderBand();
        screen.toasts.renderText();
    }
    if (screen.popup.visible) {
        if (!dimFromKept(canvas, Popup::kDim)) screen.popup.renderDim();
        screen.popup.renderPanel();
    }
    if (screen.choiceDialog.visible) {
        if (!dimFromKept(canvas, ChoiceDialog::kDim)) screen.choiceDialog.renderDim();
        screen.choiceDialog.renderPanel();
    }
    putBack();
}

int runFrameLoop(Shell& sh) {
    sh.loopStart = SDL_GetTicks();
    sh.shotFrameCounter = 0;
    int exitCode = 0;
    while (true) {
        const Uint32 frameStart = SDL_GetTicks();
        // Whatever the input or a new update state does, the screen is drawn
        // anew in this frame.
        bool changed = handleUpdateState(sh);
        if (input::quitRequested) break;

        sh.events->poll();
        while (auto ev = sh.events->pop()) {
            changed = true;
            routeEvent(sh, *ev);
            if (!sh.running) break;
        }
        sh.screen->toasts.advance(16);

        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(sh.renderer, &w, &h) == 0 && (w != sh.outW || h != sh.outH)) {
            updateDisplayScale(*sh.scaler);
            changed = true;
        }
        // Images first asked for after the loading phase still appear.
        sh.assets->pump();

        drawLoopFrame(sh, changed);

        // Screenshot: the frame is read before it is presented.
        SDL_Surface* shot = nullptr;
        std::string shotError;
        bool shotDue = false;
        if (!sh.opt.shotPath.empty()) {
            const int n = sh.shotFrameCounter;
            if (n == 1 && sh.opt.scroll != 0)
                (sh.screen->state == Title ? sh.screen->infoPanel : sh.screen->logPanel).scrollBy(sh.opt.scroll);
            sh.shotFrameCounter = n + 1;
            if (n + 1 >= 3 && SDL_GetTicks() - sh.loopStart >= static_cast<Uint32>(sh.opt.shotWaitMs)) {
                shotDue = true;
                shot = captureFrame(sh.renderer, shotError);
            }
        }
        SDL_RenderPresent(sh.renderer);
        ++sh.text->frameCounter;
        if (shotDue) {
            if (saveFrameBmp(shot, sh.opt.shotPath, shotError)) {
                std::printf("[ui-shot] %s (%dx%d)\n", sh.opt.shotPath.c_str(), 1280, 720);
            } else {
                std::fprintf(stderr, "[ui-shot] save failed: %s\n", shotError.c_str());
                exitCode = 1;
            }
            if (shot) SDL_FreeSurface(shot);
            sh.running = false;
        }

        const Uint32 elapsed = SDL_GetTicks() - frameStart;
        if (sh.running && elapsed < 16) SDL_Delay(16 - elapsed);
        if (!sh.running) break;
    }
    std::fflush(stdout);
    return exitCode;
}

}  // namespace ui

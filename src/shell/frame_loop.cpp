// The main frame loop: update-state notices, input routing to the first open
// layer or the current screen state, toasts, display scale, drawing in a fixed
// order, the screenshot step and 16 ms pacing.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/asset_loader.h"
#include "app/draw.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "app/settings_panel.h"
#include "shell/shell.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "net/update_state.h"
#include "screens/choice_dialog.h"
#include "screens/log_panel.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"

namespace ui {

namespace {

int gLastSeenUpdateState = update::Idle;

bool inputDebug() { return std::getenv("OV_INPUT_DEBUG") != nullptr; }

void openSettings(Shell& sh) {
    playClick(sh);
    sh.settingsPanel->open();
}

void routeTitleAction(Shell& sh, const input::Event& ev) {
    const bool tap = ev.kind == input::Tap;
    const int tipH = sh.screen.tipBoxHeight ? sh.screen.tipBoxHeight() : 0;
    const bool onVersion = tap && sh.titleLog->contains(ev.x, ev.y);
    const TitleHit hit = titleHit(tap, ev.x, ev.y, sh.titleFocus, tipH, onVersion);
    if (inputDebug())
        std::fprintf(stderr,
                     "[title-tap] (%d,%d) inRight=%d map=%d bio=%d start=%d ver=%d  rightX=%d..%d startY=%d..%d\n",
                     ev.x, ev.y, hit.inRight, hit.map, hit.bio, hit.start, hit.ver, 788, 1253, 613, 693);
    if (!tap && sh.titleFocus == 0) {
        openSettings(sh);
        return;
    }
    switch (titleTarget(tap, hit)) {
    case TitleTarget::UpdateHistory:
        sh.showUpdateHistory = true;
        break;
    case TitleTarget::RouteChart:
        if (sh.screen.buildRouteSimulation) sh.screen.buildRouteSimulation();
        break;
    case TitleTarget::Biography:
        if (sh.screen.figureBioText) sh.screen.figureBioText();
        break;
    case TitleTarget::Start:
        if (sh.showUpdateHistory)
            sh.showUpdateHistory = false;
        else if (sh.screen.runRouteSimulation)
            sh.screen.runRouteSimulation(false);
        break;
    case TitleTarget::CommunityLink:
        if (sh.screen.copyCommunityLink) sh.screen.copyCommunityLink(ev.x, ev.y);
        break;
    case TitleTarget::None:
        break;
    }
}

void routeStateAction(Shell& sh, const input::Event& ev) {
    playClick(sh);
    if (!sh.dataOk) {
        sh.toasts->push("DATA ERROR", "", 1200);
        return;
    }
    const SessionView s = sh.session();
    const bool onButton = ev.kind == input::Confirm || onActionButton(ev.x, ev.y);
    switch (sh.state) {
    case Title:
        routeTitleAction(sh, ev);
        break;
    case Playing:
        if (!s.playing) {
            sh.state = Title;
            break;
        }
        if (inputDebug())
            std::fprintf(stderr, "[play-tap] (%d,%d) onButton=%d rightX=%d..%d buttonY=%d..%d\n", ev.x, ev.y,
                         onButton, 788, 1253, 613, 693);
        if (onButton) {
            if (sh.screen.playStep) sh.screen.playStep();
        } else if (sh.screen.onLogTap) {
            sh.screen.onLogTap(ev);
        }
        break;
    case Ending:
        if (!onButton) {
            if (sh.screen.onLogTap) sh.screen.onLogTap(ev);
            break;
        }
        if (!s.routeSimulationMarker.empty() && sh.screen.openLabFromTitle) {
            const std::string marker = s.routeSimulationMarker;
            if (sh.screen.openLabFromTitle(marker) == 0) {
                sh.shareText.clear();
                sh.shareCopied = false;
                sh.state = Title;
            }
        } else if (sharePending(sh.shareText, sh.shareCopied) && sh.screen.copyShareText) {
            sh.screen.copyShareText();
        } else {
            sh.shareText.clear();
            sh.shareCopied = false;
            sh.state = Title;
        }
        break;
    default:
        break;
    }
}

void routeToState(Shell& sh, const input::Event& ev) {
    switch (ev.kind) {
    case input::Tap:
    case input::Confirm:
        routeStateAction(sh, ev);
        return;
    case input::Back:
        if (sh.state == Playing) {
            if (sh.screen.abandonRun) sh.screen.abandonRun();
            sh.state = Title;
        } else if (sh.state == Opening) {
            if (sh.screen.leaveOpening) sh.screen.leaveOpening();
            sh.grid->close();
            sh.state = Title;
        } else if (sh.state == Ending) {
            sh.shareText.clear();
            sh.shareCopied = false;
            sh.state = Title;
        } else if (sh.state == Title) {
            sh.running = false;
        }
        return;
    case input::Start:
        openSettings(sh);
        return;
    case input::Move:
        if (ev.dy != 0 && sh.state != Title) sh.mainLog->scrollBy(-360 * ev.dy);
        return;
    case input::Wheel:
        (sh.state == Title ? sh.titleLog : sh.mainLog)->scrollBy(40 * ev.dy);
        return;
    case input::DragStart:
        sh.dragTarget = sh.state == Title ? sh.titleLog : sh.mainLog;
        sh.dragLastY = ev.y;
        return;
    case input::DragMove:
        if (sh.dragTarget) {
            sh.dragTarget->scrollBy(ev.y - sh.dragLastY);
            sh.dragLastY = ev.y;
        }
        return;
    case input::DragEnd:
        sh.dragTarget = nullptr;
        return;
    case input::Quit:
        sh.running = false;
        return;
    default:
        return;
    }
}

}  // namespace

bool Shell::layerOpen() const {
    return (popup && popup->visible) || (choice && choice->visible) || (grid && grid->visible) ||
           (settingsPanel && settingsPanel->isOpen());
}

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

void handleUpdateState(Shell& sh) {
    const update::UpdateStatus snap = update::snapshot();
    if (snap.state == gLastSeenUpdateState) return;
    gLastSeenUpdateState = snap.state;
    if (snap.state == update::Idle) return;
    const UpdateStatusView view = updateStatusView(snap.state, snap.current, snap.latest, snap.url, snap.error);
    sh.statusText = view.statusText;
    if (view.notice == UpdateNotice::Toast) {
        sh.toasts->push(view.statusText, "", 2600);
    } else if (view.notice == UpdateNotice::Popup) {
        const std::string url = snap.url;
        sh.popup->show(view.popupText, [url](bool yes) {
            if (yes) update::openUrl(url);
        }, snap.notes);
    }
    if (view.dismiss) {
        update::dismissResult();
        gLastSeenUpdateState = update::Idle;
    }
}

void routeEvent(Shell& sh, const input::Event& ev) {
    SettingsPanel& panel = *sh.settingsPanel;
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
    if (ev.kind == input::Move && sh.state == Title && !panel.isOpen()) {
        sh.titleFocus = sh.titleFocus == 1 ? 0 : 1;
        if (inputDebug()) std::fprintf(stderr, "[title-focus] -> %d\n", sh.titleFocus);
        return;
    }
    if (ev.kind == input::ToggleFullscreen) {
        if (sh.window) {
            sh.fullscreen = !sh.fullscreen;
            SDL_SetWindowFullscreen(sh.window, sh.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        return;
    }
    if (ev.kind == input::Tap && !panel.isOpen() && (sh.state == Title || sh.state == Opening) &&
        onSettingsButton(ev.x, ev.y)) {
        openSettings(sh);
        return;
    }
    if (ev.kind == input::Help && !panel.isOpen()) {
        playClick(sh);
        panel.openControlsHelp();
        return;
    }
    if (sh.popup->visible) {
        if (ev.kind == input::Tap) sh.popup->onTap(ev.x, ev.y);
        else if (ev.kind == input::Confirm) sh.popup->confirm();
        else if (ev.kind == input::Back) sh.popup->cancel();
        return;
    }
    if (panel.isOpen()) {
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
        return;
    }
    if (sh.choice->visible) {
        if (ev.kind == input::Tap) sh.choice->onTap(ev.x, ev.y);
        else if (ev.kind == input::Confirm) sh.choice->confirm();
        else if (ev.kind == input::Move) sh.choice->moveSelection(ev.dy);
        return;
    }
    if (sh.grid->visible) {
        if (ev.kind == input::Tap) {
            playClick(sh);
            sh.grid->onTap(ev.x, ev.y);
        } else if (ev.kind == input::Confirm) {
            playClick(sh);
            sh.grid->confirm();
        } else if (ev.kind == input::Move) {
            sh.grid->moveSelection(ev.dx, ev.dy);
        } else if (ev.kind == input::Wheel) {
            sh.mainLog->scrollBy(ev.dy * 40);
        }
        return;
    }
    routeToState(sh, ev);
}

SDL_Surface* captureFrame(SDL_Renderer* renderer, std::string& error) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The whole output, read without the logical mapping so that the rectangle
    // is in pixels and never larger than the buffer.
    int lw = 0, lh = 0;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer, &vp);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
    // The canvas area inside the letterbox: the viewport in pixels.
    SDL_Rect area{static_cast<int>(vp.x * sx + 0.5f), static_cast<int>(vp.y * sy + 0.5f),
                  static_cast<int>(vp.w * sx + 0.5f), static_cast<int>(vp.h * sy + 0.5f)};
    if (area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > ow || area.y + area.h > oh)
        area = SDL_Rect{0, 0, ow, oh};
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = false;
    if (full) {
        SDL_memset(full->pixels, 0, static_cast<size_t>(full->pitch) * static_cast<size_t>(full->h));
        ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch) == 0;
        if (!ok) error = SDL_GetError();
    } else {
        error = SDL_GetError();
    }
    if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer, lw, lh);
    SDL_RenderSetScale(renderer, sx, sy);
    if (!ok) {
        if (full) SDL_FreeSurface(full);
        return nullptr;
    }
    if (full->w == 1280 && full->h == 720) return full;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame || SDL_BlitScaled(full, nullptr, frame, nullptr) != 0) {
        error = SDL_GetError();
        if (frame) SDL_FreeSurface(frame);
        frame = nullptr;
    }
    SDL_FreeSurface(full);
    return frame;
}

bool saveFrameBmp(SDL_Surface* frame, const std::string& path, std::string& error) {
    if (!frame) {
        if (error.empty()) error = "no frame was read";
        return false;
    }
    if (SDL_SaveBMP(frame, path.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

int runFrameLoop(Shell& sh) {
    sh.loopStart = SDL_GetTicks();
    sh.shotFrameCounter = 0;
    int exitCode = 0;
    while (true) {
        const Uint32 frameStart = SDL_GetTicks();
        handleUpdateState(sh);
        if (input::quitRequested) break;

        sh.events->poll();
        while (auto ev = sh.events->pop()) {
            routeEvent(sh, *ev);
            if (!sh.running) break;
        }
        sh.toasts->advance(16);

        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(sh.renderer, &w, &h) == 0 && (w != sh.outW || h != sh.outH))
            updateDisplayScale(*sh.scaler);
        // Images first asked for after the loading phase still appear.
        sh.assets->pump();

        clearWindow(sh.renderer, 0, 0, 0);
        SDL_SetRenderDrawColor(sh.renderer, 17, 17, 17, 255);
        SDL_Rect canvas{0, 0, 1280, 720};
        SDL_RenderFillRect(sh.renderer, &canvas);
        drawScreenState(sh);
        if (!sh.settingsPanel->isOpen() && (sh.state == Title || sh.state == Opening) &&
            sh.screen.drawSettingsButton)
            sh.screen.drawSettingsButton(sh.state == Title && sh.titleFocus == 0);
        sh.settingsPanel->render();
        sh.toasts->render();
        sh.popup->render();
        sh.choice->render();

        // Screenshot: the frame is read before it is presented, since the back
        // buffer's content is undefined after a present.
        SDL_Surface* shot = nullptr;
        std::string shotError;
        bool shotDue = false;
        if (!sh.opt.shotPath.empty()) {
            const int n = sh.shotFrameCounter;
            if (n == 1 && sh.opt.scroll != 0) sh.mainLog->scrollBy(sh.opt.scroll);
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

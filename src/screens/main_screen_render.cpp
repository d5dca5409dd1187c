// What the main screen draws in each state and what each input event does
// there. The frame loop draws the overlays (settings button and panel,
// toasts, popup, choice dialog) afterwards and routes events through the open
// layers first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "app/asset_loader.h"
#include "app/box_draw.h"
#include "app/settings_panel.h"
#include "app/text_cache.h"
#include "screens/line_chart.h"
#include "screens/main_screen.h"
#include "services/i18n.h"

namespace ui {

namespace {

constexpr std::uint32_t kCanvas = 0xFF111111u;       // 17,17,17
constexpr std::uint32_t kPanelFill = panelFillColor;
constexpr std::uint32_t kPanelOutline = 0xFF333333u;  // 51,51,51
constexpr std::uint32_t kButtonActive = 0xFF3A3A3Au;  // 58
constexpr std::uint32_t kButtonIdle = 0xFF2A2A2Au;    // 42
// The lowest byte is red: E6 is 230, BE is 190 and 50 is 80.
constexpr std::uint32_t kFocusRing = 0xFF50BEE6u;     // 230,190,80

// Only the presence of the variable counts, so setting it to 0 turns the output on as well.
bool inputDebug() { return std::getenv("OV_INPUT_DEBUG") != nullptr; }

void fillCanvas(SDL_Renderer* r) { fillBox(r, 0, 0, 1280, 720, kCanvas); }

}  // namespace

// Compares two snapshots field by field through tuples of references, so no text or option list is
// copied. Both tuples must name the same fields in the same order. A new field has to be added on
// both sides and filled in drawnState, or a change in it goes unnoticed.
bool DrawnState::operator==(const DrawnState& o) const {
    // The session part has its own short tuple, so a new field in the session view must be added
    // here as well.
    auto view = [](const SessionView& s) {
        return std::tie(s.playing, s.step, s.generation, s.careerPoints, s.genealogyRecords, s.routeOverride);
    };
    return std::tie(state, titleFocus, showUpdateHistory, dataOk, language, uiScale, font, baked, logoLoaded, notice,
                    tipText, logRevision, infoRevision, gridVisible, gridSelection, gridStyle, gridColumns,
                    gridOptions, dialogOpen, popupOpen, settingsOpen, shareText, shareCopied, simPoints, simVisible,
                    simBuilt, chartPoints, chartLives) ==
               std::tie(o.state, o.titleFocus, o.showUpdateHistory, o.dataOk, o.language, o.uiScale, o.font, o.baked,
                        o.logoLoaded, o.notice, o.tipText, o.logRevision, o.infoRevision, o.gridVisible,
                        o.gridSelection, o.gridStyle, o.gridColumns, o.gridOptions, o.dialogOpen, o.popupOpen,
                        o.settingsOpen, o.shareText, o.shareCopied, o.simPoints, o.simVisible, o.simBuilt,
                        o.chartPoints, o.chartLives) &&
           view(session) == view(o.session);
}

// Records what the picture depends on. The two panels are stood for by their revision numbers and
// the simulation by its counts, which keeps the snapshot small compared with copying their
// contents.
DrawnState MainScreen::drawnState() const {
    DrawnState d;
    d.state = state;
    d.titleFocus = titleFocus;
    d.showUpdateHistory = showUpdateHistory;
    d.dataOk = dataOk;
    d.language = currentLanguage();
    d.uiScale = uiScale();
    d.font = textCache.font;
    d.baked = textCache.baked;
    d.logoLoaded = assets.hasEntry(kLogoPath);
    d.notice = notice;
    d.tipText = tipText;
    d.logRevision = logPanel.revision();
    d.infoRevision = infoPanel.revision();
    d.gridVisible = optionGrid.visible;
    d.gridSelection = optionGrid.selection;
    d.gridStyle = optionGrid.style;
    d.gridColumns = optionGrid.columns;
    d.gridOptions = optionGrid.options;
    d.dialogOpen = choiceDialog.visible;
    d.popupOpen = popup.visible;
    d.settingsOpen = settingsPanel.isOpen();
    d.session = session();
    d.shareText = shareText;
    d.shareCopied = shareCopied;
    d.simPoints = simPoints.size();
    d.simVisible = simVisibleCount;
    d.simBuilt = simBuiltCount;
    d.chartPoints = chartPointCount;
    d.chartLives = chartLifeCount;
    return d;
}

// Tells whether the picture will change without any input. Only the title does: a notice runs out,
// or the simulation chart grows.
bool MainScreen::changesOnItsOwn() const {
    if (state != Title) return false;
    const std::uint32_t now = ticks();
    // The signed difference keeps the test right when the 32-bit counter wraps: with an end time
    // of 0xFFFFFFFE and a current time of 5 the difference is 7, so the notice has run out.
    if (!notice.empty() && static_cast<std::int32_t>(now - noticeUntil) >= 0) return true;
    // With no points the chart still has to be built. Otherwise the next point is due once more
    // than 99 ticks have passed: after a tick at 1000, not at 1099 but at 1100.
    return simPoints.empty() || (simVisibleCount < static_cast<int>(simPoints.size()) && now - simLastTick > 99);
}

void MainScreen::render() {
    if (state == Title)
        renderTitle();
    else
        renderRun();
}

void MainScreen::drawActionButton(const std::string& label, bool active) {
    const MainLayout L;
    // The ring is three units thick and starts three units outside the button, so the fill drawn
    // after it leaves it visible.
    if (active)
        frameBox(renderer, L.rightX - 3, L.buttonY - 3, L.rightWidth + 6, L.buttonHeight + 6, kFocusRing, 3);
    fillBox(renderer, L.rightX, L.buttonY, L.rightWidth, L.buttonHeight, active ? kButtonActive : kButtonIdle);
    drawTextInBox(textCache, label, L.rightX, L.buttonY, L.rightWidth, L.buttonHeight, 0xFFFFFFFFu, 32);
}

void MainScreen::renderTitle() {
    const MainLayout L;
    // Uses the same test as changesOnItsOwn. Once the text is cleared, an expired notice no longer
    // asks for another picture.
    if (!notice.empty() && static_cast<std::int32_t>(ticks() - noticeUntil) >= 0) notice.clear();
    fillCanvas(renderer);
    drawPanelRect(renderer, L.leftX, L.leftY, L.leftWidth, L.leftHeight, kPanelFill, kPanelOutline);
    buildInfoPages();
    infoPanel.render(renderer, kLogX, kLogY, kLogWidth, kLogHeight, kLogTextSize);
    drawTitle(L);
    drawPanelRect(renderer, L.rightX, L.chartY, L.rightWidth, L.chartHeight, kPanelFill, kPanelOutline);
    drawSimulationChart(L, true);
    // The box is drawn from tipText, so an empty one has to be filled first.
    if (tipText.empty()) figureBioText();
    drawTipBox();
    drawActionButton(tr(showUpdateHistory ? "ui.main.action.show_intro" : "ui.main.action.start_game"),
                     titleFocus == 1);
}

// Without options the log has the full height. With them the grid follows the text, and once both
// no longer fit, the grid is fixed at the bottom and the log gives up height.
void MainScreen::drawLogAndGrid() {
    if (!optionGrid.visible) {
        logPanel.render(renderer, kLogX, kLogY, kLogWidth, kLogHeight, kLogTextSize);
        return;
    }
    const int g = optionGrid.height();
    const int c = logPanel.layoutFor(kLogWidth, kLogTextSize, kLogHeight);
    int gridY = c + 48;
    int logHeight = kLogHeight;
    // The grid starts 48 below the text and must end by 680. A grid of 200 after 100 of text
    // starts at 148. After 600 of text it would end at 848, so it starts at 480 and the log gets
    // 632 - 200 = 432. The log keeps at least 40.
    if (g + c + 48 > 680) {
        gridY = 680 - g;
        logHeight = std::max(40, 632 - g);
    }
    logPanel.render(renderer, kLogX, kLogY, kLogWidth, logHeight, kLogTextSize);
    // A very tall grid could start above the log area; the maximum holds it at the top edge.
    optionGrid.place(kLogX, std::max(kLogY, gridY), 711);
    optionGrid.render(renderer, &textCache);
}

std::string MainScreen::actionLabel() const {
    const SessionView s = session();
    if (state == Opening) return tr("ui.main.action.start_game");
    // These labels follow the same order of tests as the ending branch of handleTap. Change the
    // two together, or the button will say one thing and do another.
    if (state == Ending) {
        if (!s.routeOverride.empty()) return tr("ui.main.action.back_route_sim");
        if (shareText.empty() || shareCopied) return tr("ui.main.action.restart_game");
        return tr("ui.main.action.share");
    }
    // A generation of 0 or 1 adds nothing, so the first label appears only before the first step
    // of the first person.
    if (s.step + std::max(0, s.generation - 1) == 0) return tr("ui.main.log.enter_officials");
    // Each generation after the first adds one to the step count: step 5 in generation 3 gives 7,
    // while in generation 1 it gives 5.
    const int year = s.generation < 1 ? s.step : s.step + s.generation - 1;
    return std::string(tr("ui.main.label.huali")) + std::to_string(year) + tr("ui.main.log.assessment_start");
}

void MainScreen::renderRun() {
    const MainLayout L;
    const SessionView s = session();
    fillCanvas(renderer);
    drawPanelRect(renderer, L.leftX, L.leftY, L.leftWidth, L.leftHeight, kPanelFill, kPanelOutline);
    drawLogAndGrid();
    drawTitle(L);
    drawPanelRect(renderer, L.rightX, L.chartY, L.rightWidth, L.chartHeight, kPanelFill, kPanelOutline);
    // A new family's opening has no career to draw while the session's generation is 0, so the
    // simulation chart and a biography fill the right side. Later openings show the career chart,
    // but without a route description.
    if (state != Opening || s.generation != 0) {
        drawCareerChart(L, s);
        if (state == Playing || state == Ending) drawRouteDescription(L);
    } else {
        drawSimulationChart(L, false);
        if (tipText.empty()) figureBioText();
        drawTipBox();
    }

    // The button loses its highlight while another layer is open.
    const bool layerOpen = choiceDialog.visible || optionGrid.visible || popup.visible || settingsPanel.isOpen();
    drawActionButton(actionLabel(), !layerOpen);
}

// A tap acts by where it lands, any other event by the focused control. The areas are tested in a
// fixed order and the first match wins.
void MainScreen::handleTitleAction(const input::Event& ev) {
    const MainLayout L;
    const bool tap = ev.kind == input::Tap;
    const bool inRight = ev.x >= L.rightX && ev.x <= L.rightX + L.rightWidth;
    const int startTop = L.leftY + L.leftHeight - 80, startBottom = L.leftY + L.leftHeight;
    const bool version = tap && infoPanel.tagContains(ev.x, ev.y);
    const bool chart = tap && inRight && ev.y >= L.chartY && ev.y <= L.chartY + L.chartHeight;
    const bool bioHit = tap && inRight && ev.y >= L.tipY && ev.y <= L.tipY + tipBoxHeight();
    // The start area is the lowest 80 units of the panel height, within the right column.
    const bool start = tap ? inRight && ev.y >= startTop && ev.y <= startBottom : titleFocus == 1;
    if (tap && inputDebug())
        std::fprintf(stderr,
                     "[title-tap] (%d,%d) inRight=%d map=%d bio=%d start=%d ver=%d  rightX=%d..%d startY=%d..%d\n",
                     ev.x, ev.y, inRight, chart, bioHit, start, version, L.rightX, L.rightX + L.rightWidth, startTop,
                     startBottom);
    // Focus 0 stands for the settings button, which a confirm opens from here.
    if (!tap && titleFocus == 0) {
        if (openSettings) openSettings();
        return;
    }
    if (version) {
        showUpdateHistory = true;
    } else if (chart) {
        buildRouteSimulation();
    } else if (bioHit) {
        figureBioText();
    } else if (start) {
        // While the update history is shown, the button reads as a way back to the introduction,
        // so this press only closes the history and doesn't start a life.
        if (showUpdateHistory)
            showUpdateHistory = false;
        else if (run.beginNewPerson)
            run.beginNewPerson(false);
        else
            toasts.push("ui.main.error.life_sim_unavailable", 2600);
    } else if (tap && run.onCommunityTap) {
        run.onCommunityTap(ev.x, ev.y);
    }
}

void MainScreen::handleTap(const input::Event& ev) {
    playClick();
    // Without usable data no state acts on a tap; the player gets the message instead.
    if (!dataOk) {
        toasts.push("DATA ERROR", 1200);
        return;
    }
    const MainLayout L;
    // A confirm has no meaningful position, so it counts as a press of the action button.
    const bool onButton = ev.kind == input::Confirm ||
                          (ev.x >= L.rightX && ev.x <= L.rightX + L.rightWidth && ev.y >= L.buttonY &&
                           ev.y <= L.buttonY + L.buttonHeight);
    switch (state) {
    case Title:
        handleTitleAction(ev);
        break;
    case Playing: {
        const SessionView s = session();
        // The session can stop playing before the screen notices. The next tap then leads back to
        // the title instead of playing another step.
        if (!s.playing) {
            state = Title;
            break;
        }
        if (inputDebug())
            std::fprintf(stderr, "[play-tap] (%d,%d) onButton=%d rightX=%d..%d buttonY=%d..%d\n", ev.x, ev.y,
                         onButton, L.rightX, L.rightX + L.rightWidth, L.buttonY, L.buttonY + L.buttonHeight);
        if (onButton) {
            if (run.playStep) run.playStep();
        } else if (run.onLogTap) {
            run.onLogTap(ev.x, ev.y);
        }
        break;
    }
    case Ending: {
        if (!onButton) {
            if (run.onLogTap) run.onLogTap(ev.x, ev.y);
            break;
        }
        const SessionView s = session();
        if (!s.routeOverride.empty()) {
            // If the lab can't be opened for this route, the lock is dropped as well, so the next
            // life isn't bound to it.
            if (!openLabFromEnding(s.routeOverride)) {
                lockedRoute.clear();
                shareText.clear();
                shareCopied = false;
                state = Title;
            }
        } else if (!shareText.empty() && !shareCopied && run.copyShareText) {
            // A press with unshared text copies it and stays on the ending. Once shareCopied is
            // set, the next press takes the branch below and leaves.
            run.copyShareText();
        } else {
            shareText.clear();
            shareCopied = false;
            state = Title;
        }
        break;
    }
    // The opening has no case of its own: its choices are made on the option grid, and the action
    // button does nothing here.
    default:
        break;
    }
}

void MainScreen::handleEvent(const input::Event& ev) {
    switch (ev.kind) {
    case input::Tap:
    case input::Confirm:
        handleTap(ev);
        return;
    case input::Back:
        // Back leads to the title from every running state and asks to exit only from the title.
        // Each way out tidies up first: play is stopped, the opening's grid closed, or the share
        // text dropped.
        if (state == Playing) {
            if (run.stopPlaying) run.stopPlaying();
            state = Title;
        } else if (state == Opening) {
            pendingPerson.openingActive = false;
            optionGrid.close();
            state = Title;
        } else if (state == Ending) {
            shareText.clear();
            shareCopied = false;
            state = Title;
        } else {
            exitRequested = true;
        }
        return;
    case input::Start:
        if (openSettings) openSettings();
        return;
    case input::Move:
        // One step moves the log by 360, with the sign turned round: dy 1 scrolls by -360. The
        // title doesn't scroll this way.
        if (state != Title && ev.dy != 0) logPanel.scrollBy(ev.dy * -360);
        return;
    case input::Wheel:
        (state == Title ? infoPanel : logPanel).scrollBy(ev.dy * 40);
        return;
    case input::DragStart:
        // The panel is chosen when the drag begins and kept until it ends, so a change of state
        // halfway doesn't switch the drag to the other panel.
        dragPanel_ = state == Title ? &infoPanel : &logPanel;
        dragLastY_ = ev.y;
        return;
    case input::DragMove:
        if (dragPanel_) {
            // Scrolls by the movement since the last event, not since the start: going from 300 to
            // 290 and then to 285 scrolls by -10 and then -5. A move without a start is ignored.
            dragPanel_->scrollBy(ev.y - dragLastY_);
            dragLastY_ = ev.y;
        }
        return;
    case input::DragEnd:
        dragPanel_ = nullptr;
        return;
    case input::Quit:
        exitRequested = true;
        return;
    default:
        return;
    }
}

}  // namespace ui

// Drawing of the main screen's fixed frame (left panel with its log, chart
// box, tip box, settings and action buttons) and the title screen's own
// closures: introduction and update history in the title log, the header of
// the right column, the tip box and the settings button.
#include <SDL.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/asset_loader.h"
#include "app/box_draw.h"
#include "services/i18n.h"
#include "shell/shell.h"
#include "app/text_cache.h"
#include "services/text_format.h"
#include "data/game_rules.h"
#include "net/update_state.h"
#include "screens/log_panel.h"
#include "screens/option_grid.h"
#include "screens/toast_queue.h"

namespace ui {

namespace {

// Colours are packed as 0xAABBGGRR, with red in the lowest byte: 0xFF50BEE6 is red 0xE6 = 230,
// green 0xBE = 190, blue 0x50 = 80, fully opaque. Swapping the outer colour bytes would turn gold
// into blue.
constexpr std::uint32_t kPanelFill = 0xE01C1C1Cu;     // 28,28,28, the backdrop faintly through
constexpr std::uint32_t kPanelOutline = 0xFF333333u;  // 51,51,51
constexpr std::uint32_t kButtonActive = 0xF03A3A3Au;  // 58
constexpr std::uint32_t kButtonIdle = 0xF02A2A2Au;    // 42
constexpr std::uint32_t kFocusRing = 0xFF50BEE6u;     // 230,190,80
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kText = 0xFFDCDCDCu;
constexpr std::uint32_t kGold = 0xFF50BEE6u;
constexpr std::uint32_t kMuted = 0xFFB4B4B4u;
constexpr std::uint32_t kFaint = 0xFF6E6E6Eu;
// Used both to draw the tip box and to answer the tipBoxHeight hook, so the reported height and
// the drawn one stay equal.
constexpr int kTipBoxHeight = 140;

using L = MainLayout;

void panel(Shell& sh, int x, int y, int w, int h) {
    fillBox(sh.renderer, x, y, w, h, kPanelFill);
    frameBox(sh.renderer, x, y, w, h, kPanelOutline);
}

// The ring goes down first and reaches 3 pixels above and below the button, so the fill that
// follows does not cover those strips. Fill shade and ring are separate arguments, though the
// callers here pass the same value for both.
void button(Shell& sh, int y, int h, const std::string& label, bool active, bool ring) {
    if (ring) frameBox(sh.renderer, L::ringX, y - 3, L::ringW, h + 6, kFocusRing, 3);
    fillBox(sh.renderer, L::rightX, y, L::rightW, h, active ? kButtonActive : kButtonIdle);
    drawTextInBox(*sh.text, label, L::rightX, y, L::rightW, h, kWhite, 32);
}

void chartBox(Shell& sh) { panel(sh, L::rightX, L::chartY, L::rightW, L::chartH); }

// The chart box before any family exists: the nine ranks as a faint axis and
// a caption saying what will be drawn there.
void emptyChart(Shell& sh) {
    static const char* kRanks[9] = {"一品", "二品", "三品", "四品", "五品", "六品", "七品", "八品", "九品"};
    const int top = L::chartY + 16, bottom = L::chartY + L::chartH - 16;
    for (int i = 0; i < 9; ++i) {
        // Nine ranks span eight gaps. Multiplying before dividing keeps the rounding from adding
        // up: with a span of 100 the offsets run 0, 12, 25 and so on to exactly 100, whereas a
        // rounded step of 12 would end at 96.
        const int y = top + (bottom - top) * i / 8;
        sh.text->drawText(translate(kRanks[i]), L::rightX + 12, y - 8, kFaint, 14);
        // The line starts 52 pixels in, leaving room for the rank name, and its width of rightW -
        // 68 stops it 16 pixels short of the box's right edge.
        fillBox(sh.renderer, L::rightX + 52, y, L::rightW - 68, 1, 0xFF262626u);
    }
    int w = 0, h = 0;
    const char* caption = tr("ui.title.chart_empty");
    sh.text->measureText(caption, 22, w, h);
    const int cx = L::rightX + 52 + (L::rightW - 68) / 2;
    // The caption is centred on the axis lines, not on the whole box. Its backing reaches 14
    // pixels past the text at the sides and 8 above and below, and has to be drawn after the lines
    // and before the text to keep the lines from running through the words.
    fillBox(sh.renderer, cx - w / 2 - 14, L::chartY + (L::chartH - h) / 2 - 8, w + 28, h + 16, 0xE61C1C1Cu);
    sh.text->drawText(caption, cx - w / 2, L::chartY + (L::chartH - h) / 2, kMuted, 22);
}

// Fills the title log with either the introduction or the update history. It is called on every
// title frame, so it remembers the mode and language it last built for and returns early while
// both match. Anything else that should alter the text must also invalidate one of those two
// remembered values, or the old lines stay.
void buildTitleLog(Shell& sh) {
    const int mode = sh.showUpdateHistory ? 1 : 0;
    const std::string& lang = currentLanguage();
    if (mode == sh.infoPagesMode && lang == sh.infoPagesLanguage) return;
    sh.infoPagesMode = mode;
    sh.infoPagesLanguage = lang;
    LogPanel& log = *sh.titleLog;
    log.clear();
    // A null JSON value stands in when there are no rules. It fails the is_object tests below, so
    // the lists are skipped while the headings are still added.
    const nlohmann::json empty;
    const nlohmann::json& uiText = sh.rules ? sh.rules->ui_text : empty;
    const nlohmann::json& history = sh.rules ? sh.rules->updateHistory : empty;
    if (mode == 0) {
        log.add(lookupText("ui.title.intro.heading"), kGold, false, true);
        log.addBlank();
        log.add(lookupText("ui.title.intro.lead"), kText);
        log.addBlank();
        log.add(lookupText("ui.title.intro.features"), kGold);
        if (uiText.is_object() && uiText.contains("features") && uiText["features"].is_array())
            for (const auto& f : uiText["features"])
                if (f.is_string()) log.add("· " + translate(f.get<std::string>()), kText);
        log.addBlank();
        log.add(lookupText("ui.title.intro.tips"), kGold);
        if (uiText.is_object() && uiText.contains("tipItems") && uiText["tipItems"].is_array())
            for (const auto& t : uiText["tipItems"])
                if (t.is_string()) log.add("· " + translate(t.get<std::string>()), kText);
        log.addBlank();
        // The is_object test must come first, because value() throws on JSON that is not an
        // object. The built-in version is used when the history is no object or has no version
        // key.
        const std::string version =
            history.is_object() ? history.value("version", std::string(update::kCurrentVersion)) : update::kCurrentVersion;
        log.add(trFormat("ui.title.view_updates", version), kGold, true);
    } else {
        log.add(lookupText("ui.title.update_history"), kGold, false, true);
        log.addBlank();
        if (history.is_object() && history.contains("updates") && history["updates"].is_array()) {
            for (const auto& u : history["updates"]) {
                // A malformed entry is passed over without losing the ones after it; inside an
                // entry, missing version or date keys become empty strings.
                if (!u.is_object()) continue;
                log.add(trFormat("ui.title.update_entry", u.value("version", std::string()),
                                 u.value("date", std::string())),
                        kGold);
                if (u.contains("changes") && u["changes"].is_array())
                    for (const auto& c : u["changes"])
                        if (c.is_string()) log.add("· " + translate(c.get<std::string>()), kText);
                log.addBlank();
            }
        }
    }
}

// Puts the next tip into bioText, wrapping at the end of the list: with three tips, index 2
// becomes (2 + 1) % 3 = 0. The emptiness check above guards that modulo against a zero divisor.
// The list entry is stored untranslated, since drawTipBox translates it on each draw.
void nextTip(Shell& sh) {
    const nlohmann::json* tips = nullptr;
    if (sh.rules && sh.rules->ui_text.is_object() && sh.rules->ui_text.contains("tipItems") &&
        sh.rules->ui_text["tipItems"].is_array() && !sh.rules->ui_text["tipItems"].empty())
        tips = &sh.rules->ui_text["tipItems"];
    if (!tips) {
        sh.bioText = lookupText("ui.title.tip_none");
        return;
    }
    sh.tipIndex = (sh.tipIndex + 1) % static_cast<int>(tips->size());
    const auto& t = (*tips)[static_cast<size_t>(sh.tipIndex)];
    // An entry that is not a string leaves bioText empty, which makes drawTitleState ask for
    // another tip on its next frame.
    sh.bioText = t.is_string() ? t.get<std::string>() : std::string();
}

void drawTipBox(Shell& sh) {
    const int h = kTipBoxHeight;
    panel(sh, L::rightX, L::tipY, L::rightW, h);
    sh.text->drawText(tr("ui.title.tip_heading"), L::rightX + 20, L::tipY + 14, kGold, 24);
    int y = L::tipY + 52;
    for (const std::string& line : wrapText(*sh.text, translate(sh.bioText), 24, L::rightW - 40)) {
        // Stops before a line would cross the bottom edge. Lines start 52, 84 and 116 pixels down;
        // 84 + 28 = 112 fits into 140 but 116 + 28 = 144 does not, so at most two lines are shown
        // and the rest of a long tip is dropped.
        if (y + 28 > L::tipY + h) break;
        sh.text->drawText(line, L::rightX + 20, y, kText, 24);
        y += 32;
    }
    const char* more = tr("ui.title.tip_more");
    int w = 0, th = 0;
    sh.text->measureText(more, 16, w, th);
    // Right-aligned from the measured width, so translations of different lengths all end 16
    // pixels from the box edge.
    sh.text->drawText(more, L::rightX + L::rightW - 16 - w, L::tipY + 18, kFaint, 16);
}

void drawTitleHeader(Shell& sh) {
    if (SDL_Texture* logo = sh.assets->texture("img/logo.png")) {
        int tw = 0, th = 0;
        SDL_QueryTexture(logo, nullptr, nullptr, &tw, &th);
        // The height is divided by the texture width, so a zero size has to be ruled out. The logo
        // is scaled to 84 pixels wide in proportion: a 200 by 100 image becomes 84 by 42.
        if (tw > 0 && th > 0) {
            const int size = 84;
            SDL_Rect dst{L::rightX + 4, 30, size, size * th / tw};
            SDL_RenderCopy(sh.renderer, logo, nullptr, &dst);
        }
    }
    // A fixed column, so the title text stays in place whether or not the logo could be drawn.
    const int textX = L::rightX + 104;
    sh.text->drawText(lookupText("fw.title"), textX, 32, kGold, 44);
    sh.text->drawText(lookupText("ui.title.subtitle"), textX, 88, kMuted, 20);
}

void drawGridAndLog(Shell& sh) {
    if (sh.grid->visible) {
        // The log's content height is measured first, because the placement derives both the log's
        // visible height and the grid's top from it and the grid's own height. The grid must be
        // placed before it is rendered.
        const int content = sh.mainLog->layoutFor(L::logW, L::logText, L::logH);
        const GridPlacement g = placeOptionGrid(content, sh.grid->height());
        sh.mainLog->render(sh.renderer, L::logX, L::logY, L::logW, g.logHeight, L::logText);
        sh.grid->place(L::logX, g.gridY, 711);
        sh.grid->render(sh.renderer, *sh.text);
    } else {
        sh.mainLog->render(sh.renderer, L::logX, L::logY, L::logW, L::logH, L::logText);
    }
}

void drawTitleState(Shell& sh) {
    const Uint32 now = SDL_GetTicks();
    // The signed difference keeps the comparison right when the 32-bit tick counter wraps: with an
    // expiry of 0xFFFFFFFB and now at 5, the difference is 10, so the tip counts as expired. A
    // plain now >= expiry would say the opposite.
    if (!sh.tipText.empty() && static_cast<Sint32>(now - sh.tipExpiry) >= 0) sh.tipText.clear();
    panel(sh, L::panelX, L::panelY, L::panelW, L::panelH);
    // Runs ahead of the log's render so that a change of page or language shows in this same
    // frame.
    if (sh.screen.buildInfoPages) sh.screen.buildInfoPages();
    sh.titleLog->render(sh.renderer, L::logX, L::logY, L::logW, L::logH, L::logText);
    if (sh.screen.drawTitle) sh.screen.drawTitle(MainLayout{});
    chartBox(sh);
    if (sh.screen.drawCareerChart)
        sh.screen.drawCareerChart();
    else
        emptyChart(sh);
    // Chooses a tip only while none is set, and does so before the box is drawn, so the tip stays
    // the same from frame to frame.
    if (sh.bioText.empty() && sh.screen.figureBioText) sh.screen.figureBioText();
    if (sh.screen.drawTipBox) sh.screen.drawTipBox();
    // Focus value 1 means this action button; the settings button is highlighted for 0 by the
    // frame code.
    button(sh, L::actionY, L::actionH,
           tr(sh.showUpdateHistory ? "ui.main.action.show_intro" : "ui.main.action.start_game"),
           sh.titleFocus == 1, sh.titleFocus == 1);
}

// Draws the opening, playing and ending states, which share the panel, log, header and action
// button. The session view is taken once, so the chart choice and the button label work from the
// same step and generation.
void drawRunState(Shell& sh) {
    const SessionView s = sh.session();
    panel(sh, L::panelX, L::panelY, L::panelW, L::panelH);
    drawGridAndLog(sh);
    if (sh.screen.drawTitle) sh.screen.drawTitle(MainLayout{});
    chartBox(sh);
    // Only an opening with generation 0 takes the other branch, with the placeholder chart and the
    // tip box. An opening with a later generation gets the career chart but no route description.
    if (sh.state != Opening || s.generation != 0) {
        if (sh.screen.drawCareerChart) sh.screen.drawCareerChart();
        if (sh.state != Opening && sh.screen.drawRouteDescription) sh.screen.drawRouteDescription(MainLayout{});
    } else {
        if (sh.screen.drawCareerChart)
            sh.screen.drawCareerChart();
        else
            emptyChart(sh);
        if (sh.screen.drawTipBox) sh.screen.drawTipBox();
    }
    // The order of the tests sets the priority. After the opening and playing cases only the
    // ending is left, where a route simulation marker wins over a pending share, and restart is
    // the fallback.
    std::string label;
    if (sh.state == Opening) {
        label = tr("ui.main.action.start_game");
    } else if (sh.state == Playing) {
        label = playingActionLabel(s.step, s.generation);
    } else if (!s.routeSimulationMarker.empty()) {
        label = tr("ui.main.action.back_route_sim");
    } else if (sharePending(sh.shareText, sh.shareCopied)) {
        label = tr("ui.main.action.share");
    } else {
        label = tr("ui.main.action.restart_game");
    }
    // While a layer is open the button loses its ring and takes the idle fill, showing that input
    // goes elsewhere.
    const bool active = !sh.layerOpen();
    button(sh, L::actionY, L::actionH, label, active, active);
}

}  // namespace

// Connects the title drawing to the main screen's hooks. The closures hold the shell by reference,
// so it must outlive their last call. The draw functions above test the hooks they call and skip
// or replace unset ones, so drawing before this has run leaves out the header and the tip box.
void installTitleScreen(Shell& sh) {
    MainScreen& m = sh.screen;
    m.buildInfoPages = [&sh] { buildTitleLog(sh); };
    m.drawTitle = [&sh](const MainLayout&) { drawTitleHeader(sh); };
    m.drawTipBox = [&sh] { drawTipBox(sh); };
    m.tipBoxHeight = [] { return kTipBoxHeight; };
    m.figureBioText = [&sh] { nextTip(sh); };
    m.drawSettingsButton = [&sh](bool focused) {
        button(sh, L::settingsY, L::settingsH, lookupText("psv.settings"), focused, focused);
    };
    m.uidLine = [] {
        // Read afresh on each call, so an id that arrives later is picked up; until then the line
        // is an empty string.
        const update::HeartbeatInfo info = update::heartbeatInfo();
        return info.hasUid ? "UID: " + info.uid : std::string();
    };
    // The family run needs the life-simulation session, which this build does
    // not have yet: say so instead of pretending to start.
    m.runRouteSimulation = [&sh](bool) { sh.toasts->push("ui.main.error.life_sim_unavailable", "", 2600); };
}

// Paints the backdrop, then hands over to the drawing for the current state. The range test relies
// on the opening and playing states lying between Title and Ending in the enum's order. A state
// outside the four cases draws nothing.
void drawScreenState(Shell& sh) {
    // The ink-wash landscape behind every state, dimmed so that text on the
    // panels keeps its contrast.
    if (sh.state >= Title && sh.state <= Ending) {
        if (SDL_Texture* bg = sh.assets->texture("img/bg.jpg")) {
            SDL_Rect all{0, 0, 1280, 720};
            SDL_RenderCopy(sh.renderer, bg, nullptr, &all);
            // Alpha 0xB4 is 180 of 255, which leaves about 29 percent of the picture visible. The
            // dimming is tied to the texture, so without the image no fill is drawn either.
            fillBox(sh.renderer, 0, 0, 1280, 720, 0xB4111111u);
        }
    }
    switch (sh.state) {
    case Title: drawTitleState(sh); break;
    case Opening:
    case Playing:
    case Ending: drawRunState(sh); break;
    default: break;
    }
}

}  // namespace ui

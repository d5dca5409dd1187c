#include "games/cards/fishing/capture_table_screen.h"

#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "games/cards/fishing/capture_table_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

CaptureTableScreen::CaptureTableScreen(const MiniGameContext& context, const char* seedSwitch)
    : CardTableScreen(context) {
    clock_ = context.ticks;
    baseSeed_ = context_.seed != 0 ? static_cast<std::uint32_t>(context_.seed) : randomSeed();
    if (const int v = envInt(seedSwitch).value_or(0); v > 0) baseSeed_ = static_cast<std::uint32_t>(v);
}

void CaptureTableScreen::showMessage(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = now() + ms;
}

void CaptureTableScreen::again() {
    std::string error;
    if (!startRound(&error)) showMessage(error, 1800);
}

void CaptureTableScreen::reportStall(const char* tag, int turn) {
    std::printf("%s stalled turn=%d phase=%d\n", tag, turn, phase_);
    std::fflush(stdout);
    autoPlay_ = false;
}

void CaptureTableScreen::reportRanking(const std::string& head, const std::vector<std::string>& entries,
                                       const std::string& tail, const char* holdSwitch) {
    if (!autoReported_) {
        autoReported_ = true;
        std::string line = head;
        for (const std::string& entry : entries) line += entry;
        line += tail;
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }
    if (!std::getenv(holdSwitch)) quitRequested_ = true;
}

void CaptureTableScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    if (rulesOpen_) {
        if (cards::closesRules(e)) rulesOpen_ = false;
        return;
    }
    if (phase_ == 1) {
        switch (e.kind) {
        case input::Move:
            if (e.dx < 0) resultFocus_ = 0;
            if (e.dx > 0) resultFocus_ = 1;
            break;
        case input::Confirm:
        case input::Enter:
            if (resultFocus_ == 1)
                quitRequested_ = true;
            else
                again();
            break;
        case input::Back:
        case input::Start:
            quitRequested_ = true;
            break;
        case input::Tap: {
            const int slot = capture::buttonSlotAt(e.x, e.y);
            if (slot == 0) again();
            if (slot == 1 || slot == 4) quitRequested_ = true;
            if (slot == 3) rulesOpen_ = true;
            break;
        }
        default:
            break;
        }
        return;
    }
    switch (e.kind) {
    case input::Tap:
        switch (capture::buttonSlotAt(e.x, e.y)) {
        case 0: confirmAction(); return;
        case 1: secondAction(); return;
        case 2: hint(); return;
        case 3: rulesOpen_ = true; return;
        case 4: quitRequested_ = true; return;
        default: break;
        }
        tapBoard(e.x, e.y);
        break;
    case input::Confirm:
        confirmAction();
        break;
    case input::Enter:
        secondAction();
        break;
    case input::Back:
    case input::Start:
        if (!clearSelection()) quitRequested_ = true;
        break;
    case input::Move:
        if (e.dx != 0)
            moveHorizontal(e.dx);
        else if (e.dy != 0)
            moveVertical(e.dy);
        break;
    case input::Help:
    case input::Tab:
    case input::PageNext:
        rulesOpen_ = true;
        break;
    case input::PagePrev:
        hint();
        break;
    default:
        break;
    }
}

void CaptureTableScreen::drawPanel(SDL_Renderer* r, TextCache& text, const std::string& title,
                                   const std::string& status, int wrappedLines, int deckSize,
                                   const std::array<std::string, 3>& actions, bool actionsEnabled,
                                   const std::vector<std::string>& keyLines) {
    capture::drawSidePanel(r, text, title, status, wrappedLines,
                           trFormatP0("ui.qiwang523.label.deck_count", std::to_string(deckSize)));
    if (phase_ == 1) {
        capture::drawPanelButtons(r, text,
                                  {{lookupText("ui.common.action.again"), true, resultFocus_ == 0},
                                   {lookupText("ui.fishing.status.ended"), true, resultFocus_ == 1}},
                                  0, 24);
    } else {
        capture::drawPanelButtons(r, text,
                                  {{actions[0], actionsEnabled, false},
                                   {actions[1], actionsEnabled, false},
                                   {actions[2], actionsEnabled, false}},
                                  0, 26);
    }
    capture::drawPanelButtons(r, text,
                              {{lookupText("ui.common.action.rules"), true, false},
                               {lookupText("ui.common.action.quit"), true, false}},
                              3, 26);
    capture::drawKeyLines(r, text, keyLines);
}

}  // namespace ui

/*
 * Runs the parts of a round that do not depend on which capture game is played: choosing the seed,
 * routing input, timing messages, dealing again and reporting automatic runs. phase_ and
 * rulesOpen_ steer it: keyTable turns them into one key table, onEvent dispatches to that table
 * and drawPanel prints its hints, so shown and working keys come from the same choice. resultKeys_
 * is filled here, playKeys_ by the game's constructor through addChoosingKeys and addActionExits.
 */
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
    baseSeed_ = contextSeed(context_);
    // Runs after contextSeed so that the switch wins; unset, zero and negative values leave the
    // context's seed in place.
    if (const int v = envInt(seedSwitch).value_or(0); v > 0) baseSeed_ = static_cast<std::uint32_t>(v);
    cards::ResultPanelKeys panel;
    panel.focus = &resultFocus_;
    panel.quitKey = cards::keys::kFinish;
    // These callbacks hold this, so the screen must not be copied or moved. They are meant to run
    // on input, after construction, when again() can reach the derived class's startRound.
    panel.again = [this] { again(); };
    panel.quit = [this] { quitRequested_ = true; };
    panel.tap = [this](const input::Event& e) {
        // Mirrors the slots drawPanel fills in the ended phase: slot 2 is blank there, so a tap on
        // it does nothing, and slots 1 and 4 both leave.
        const int slot = capture::buttonSlotAt(e.x, e.y);
        if (slot == 0) again();
        if (slot == 1 || slot == 4) quitRequested_ = true;
        if (slot == 3) rulesOpen_ = true;
    };
    resultKeys_ = cards::resultPanelKeys(panel);
}

void CaptureTableScreen::addChoosingKeys(const std::function<bool()>& mayAct) {
    auto tap = [this](const input::Event& e) {
        switch (capture::buttonSlotAt(e.x, e.y)) {
        case 0: confirmAction(); return;
        case 1: secondAction(); return;
        case 2: hint(); return;
        case 3: rulesOpen_ = true; return;
        case 4: quitRequested_ = true; return;
        default: tapBoard(e.x, e.y); return;
        }
    };
    // The same handler is added twice, once under mayAct and once without a condition, so the
    // rules and quit slots do not depend on whose turn it is. The actions behind slots 0 to 2
    // therefore have to check for themselves.
    playKeys_.on(input::Tap, cards::actions::kChooseCards, tap, mayAct).on(input::Tap, "", tap);
    playKeys_.on(KeyInput(input::Move, MoveAxis::Horizontal), cards::actions::kChooseCards,
                 [this](const input::Event& e) { moveHorizontal(e.dx); }, mayAct);
    playKeys_.on(KeyInput(input::Move, MoveAxis::Vertical), cards::actions::kPickCard,
                 [this](const input::Event& e) { moveVertical(e.dy); }, mayAct);
}

void CaptureTableScreen::addActionExits(const std::function<bool()>& mayAct) {
    playKeys_.on(input::PagePrev, cards::actions::kHint, [this] { hint(); }, mayAct);
    cards::addTableExits(
        playKeys_, [this] { rulesOpen_ = true; }, [this] { return hasSelection(); }, [this] { clearSelection(); },
        [this] { quitRequested_ = true; });
}

const KeyTable* CaptureTableScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    return phase_ == 1 ? &resultKeys_ : &playKeys_;
}

void CaptureTableScreen::showMessage(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = now() + ms;
}

std::string CaptureTableScreen::playerRankText(const std::vector<fishing::SeatRank>& ranking, const char* key) {
    for (const fishing::SeatRank& s : ranking)
        if (s.seat == 0) return trFormatP0(key, std::to_string(s.rank));
    return lookupText("ui.qiwang523.status.this_round_over");
}

void CaptureTableScreen::again() {
    std::string error;
    if (!startRound(&error)) showMessage(error, 1800);
}

void CaptureTableScreen::reportStall(const char* tag, int turn) {
    std::printf("%s stalled turn=%d phase=%d\n", tag, turn, phase_);
    std::fflush(stdout);
    // Only the automatic run stops; quitRequested_ is untouched, so the screen stays open at the
    // position where it stalled.
    autoPlay_ = false;
}

void CaptureTableScreen::reportRanking(const std::string& head, const std::vector<std::string>& entries,
                                       const std::string& tail, const char* holdSwitch) {
    // Guards the output only, so repeated calls print one report. dealRound does not clear the
    // flag, so a later round dealt through it stays silent too.
    if (!autoReported_) {
        autoReported_ = true;
        std::string line = head;
        for (const std::string& entry : entries) line += entry;
        line += tail;
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }
    // Presence alone counts: even a switch set to 0 keeps the screen open.
    if (!std::getenv(holdSwitch)) quitRequested_ = true;
}

void CaptureTableScreen::onEvent(const input::Event& e) {
    if (const KeyTable* keys = keyTable()) keys->dispatch(e);
}

void CaptureTableScreen::drawPanel(SDL_Renderer* r, TextCache& text, const std::string& title,
                                   const std::string& status, int wrappedLines, int deckSize,
                                   const std::array<std::string, 3>& actions, bool actionsEnabled,
                                   const std::string& note) {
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
    // The hints fill y 498 to 702, below slot 4, which ends at 484. A note takes the top 40 px and
    // a 6 px gap; the height shrinks by the same 46, so the hints start at 544 and still end at
    // 702.
    SDL_Rect keys{capture::kPanelCentreX - 172, 498, 344, 204};
    if (!note.empty()) {
        drawTextInRectFitted(r, text, note, SDL_Rect{keys.x, keys.y, keys.w, 40}, cards::palette::kMuted, 16, 12);
        keys.y += 46;
        keys.h -= 46;
    }
    if (const KeyTable* table = keyTable()) cards::drawKeyHints(r, text, *table, keys, cards::palette::kMuted, 16);
}

}  // namespace ui

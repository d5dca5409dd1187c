#include "games/cards/genpai/gen_table_screen.h"

#include <algorithm>

#include "app/app_services.h"
#include "games/cards/genpai/gen_table_view.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"

namespace ui {

GenTableScreen::GenTableScreen(const MiniGameContext& context, const char* tag, TurnDriver<int>::Rules rules,
                               bool autoplay, bool hold)
    : CardTableScreen(context),
      clock_(contextTicks(context)),
      driver_(tag, clock_, std::move(rules)),
      autoplay_(autoplay),
      hold_(hold) {
    driver_.autoRun.on = autoplay_;
}

void GenTableScreen::setSwitchesForTests(bool autoplay, bool hold) {
    autoplay_ = autoplay;
    hold_ = hold;
    driver_.autoRun.on = autoplay;
}

bool GenTableScreen::tableReady(std::string* error) const {
    if (!context_.renderer || !context_.textCache) {
        if (error) *error = "renderer/fonts missing";
        return false;
    }
    return cardTableReady(error);
}

int GenTableScreen::deckSwitch(const char* name) {
    const std::optional<int> decks = envInt(name);
    if (!decks || *decks <= 0) return 0;
    return *decks >= 2 ? 2 : 1;
}

void GenTableScreen::setStatus(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = clock_.after(ms);
}

bool GenTableScreen::sizeChanged(int width, int height) {
    if (width == lastW_ && height == lastH_) return false;
    lastW_ = width;
    lastH_ = height;
    return true;
}

void GenTableScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    pace();
}

void GenTableScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    if (rulesOpen_) {
        if (cards::closesRules(e) || e.kind == input::Tab) rulesOpen_ = false;
        return;
    }
    if (resultOpenNow()) {
        if (!hold_) onResultEvent(e);
    } else if (chooserOpenNow()) {
        onChooserEvent(e);
    } else {
        onPlayEvent(e);
    }
}

void GenTableScreen::onChooserEvent(const input::Event& e) {
    const int w = context_.width, h = context_.height;
    const DeckChooserLook& look = chooserLook();
    switch (e.kind) {
        case input::Tap:
            if (e.y >= h / 2 - 36 && e.y < h / 2 + 56) {
                if (e.x >= w / 2 + look.oneDeckDx && e.x < w / 2 + look.oneDeckDx + look.buttonW) {
                    startFromChooser(1);
                    return;
                }
                if (e.x >= w / 2 + look.twoDecksDx && e.x < w / 2 + look.twoDecksDx + look.buttonW) {
                    startFromChooser(2);
                    return;
                }
            }
            if (onExitButton(w, e.x, e.y)) quitRequested_ = true;
            break;
        case input::Move:
            if (e.dy != 0) deckChoice_ = e.dy > 0 ? 1 : 0;
            if (e.dx != 0) deckChoice_ = e.dx > 0 ? 1 : 0;
            break;
        case input::Confirm:
        case input::Enter: startFromChooser(deckChoice_ == 1 ? 2 : 1); break;
        case input::Back:
        case input::Start: quitRequested_ = true; break;
        default: break;
    }
}

void GenTableScreen::onPlayEvent(const input::Event& e) {
    const int n = handSize();
    switch (e.kind) {
        case input::Tap:
            if (rectContains(rulesButtonRect(), e.x, e.y))
                rulesOpen_ = true;
            else if (onExitButton(context_.width, e.x, e.y))
                quitRequested_ = true;
            else if (rectContains(playButtonRect(), e.x, e.y))
                humanPlay();
            else if (rectContains(secondButtonRect(), e.x, e.y))
                secondAction();
            else if (const int i = handCardAt(e.x, e.y, n); i >= 0)
                selectCard(i);
            break;
        case input::Confirm: humanPlay(); break;
        case input::Enter: secondAction(); break;
        case input::Back:
        case input::Start: quitRequested_ = true; break;
        case input::Help: rulesOpen_ = true; break;
        case input::Move:
            if (n > 0) {
                if (e.dx != 0)
                    cursor_ += e.dx > 0 ? 1 : -1;
                else if (e.dy != 0)
                    cursor_ += e.dy > 0 ? rowStep() : -rowStep();
                cursor_ = std::clamp(cursor_, 0, n - 1);
            }
            break;
        case input::Tab:
            if (n > 0) selectCard(std::clamp(cursor_, 0, n - 1));
            break;
        default: break;
    }
}

SDL_Rect GenTableScreen::rulesButtonRect() const {
    return SDL_Rect{14, 8, gen::rulesButtonWidth(buttonHeight()), buttonHeight()};
}

SDL_Rect GenTableScreen::playButtonRect() const {
    const int w = context_.width, h = context_.height;
    return SDL_Rect{w - gen::side(w) - 14, gen::tableHeight(h) + 110, gen::side(w), std::clamp(buttonHeight(), 40, 62)};
}

SDL_Rect GenTableScreen::secondButtonRect() const {
    SDL_Rect r = playButtonRect();
    r.y += r.h + 10;
    return r;
}

int GenTableScreen::handCardAt(int x, int y, int count) const {
    for (int i = 0; i < count; ++i) {
        const SDL_Rect c = handCardRect(i);
        if (x >= c.x && x <= c.x + c.w && y >= c.y && y <= c.y + c.h) return i;
    }
    return -1;
}

void GenTableScreen::drawDeckChooser(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, gen::kChooserDim);
    const int cx = context_.width / 2, cy = context_.height / 2;
    const DeckChooserLook& look = chooserLook();
    drawTextCentered(r, text, lookupText(look.titleKey), cx, cy + look.titleDy, gen::kLabel, 34);
    for (int k = 0; k < 2; ++k) {
        Button b = button(SDL_Rect{cx + (k == 0 ? look.oneDeckDx : look.twoDecksDx), cy - 36, look.buttonW, 92},
                          lookupText(look.labels[k][0]) + "\u3000" + lookupText(look.labels[k][1]));
        b.hovered = deckChoice_ == k;
        drawButton(r, text, b, look.labelSize);
    }
    drawTextCentered(r, text, lookupText("ui.common.key.space_enter") + " " + lookupText(look.confirmKey), cx, cy + 78,
                     gen::kMuted, 20);
}

void GenTableScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h, const char* titleKey,
                                   std::initializer_list<const char*> keys) {
    std::vector<RulesSection> sections;
    for (const char* key : keys) sections.push_back(RulesSection{"", {lookupText(key)}});
    drawRulesOverlay(r, text, w, h, lookupText(titleKey), sections,
                     lookupText("ui.common.key.space_enter") + " " + lookupText("ui.common.action.close"));
}

std::string GenTableScreen::resultKeyHint(const char* againKey, const char* confirmKey) {
    return lookupText("ui.common.key.arrows_wasd") + " " + lookupText(againKey) + "\u3000" +
           lookupText("ui.common.key.space_enter") + " " + lookupText(confirmKey);
}

Button GenTableScreen::button(const SDL_Rect& rect, const std::string& label) {
    Button b;
    b.x = rect.x, b.y = rect.y, b.w = rect.w, b.h = rect.h;
    b.label = label;
    return b;
}

}  // namespace ui

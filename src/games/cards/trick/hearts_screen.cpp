/*
 * Adds the pass phase, rule list and header of hearts to the shared trick screen, with the player
 * at seat 0. dealHand settles the computer seats' passes at once, while the player's cards collect
 * in passSelection_ by tap, confirm or autoplay. confirmPass then gives all four lists to the
 * rules and schedules the driver to go on with the hand.
 */
#include "games/cards/trick/hearts_screen.h"

#include <algorithm>
#include <cstdlib>

#include "games/cards/card_screens.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

HeartsScreen::HeartsScreen(const MiniGameContext& context) : TrickRulesScreen(context, "hearts") {
    // The variable only has to exist; its value is not read.
    setAutoplay(std::getenv("OV_HEARTS_AUTOPLAY") != nullptr);
}

void HeartsScreen::dealHand() {
    game_ = hearts::newHand(match_, seed());
    passSelection_.clear();
    aiPass_ = {};
    // Nobody chooses on such a hand, but passCards must still run with empty lists to end the
    // passing state and find the opener.
    if (game_->passDirection == -1) {
        hearts::passCards(*game_, aiPass_);
        return;
    }
    // The computer seats choose from their hands as dealt. Slot 0 stays empty, because confirmPass
    // puts the player's selection there.
    for (int s = 1; s < 4; ++s) aiPass_[s] = hearts::aiChoosePass(*game_, s, level());
}

void HeartsScreen::togglePassCard(int index) {
    if (!passing() || index < 0 || index >= static_cast<int>(game_->hands[0].size())) return;
    const int card = game_->hands[0][static_cast<std::size_t>(index)];
    const auto at = std::find(passSelection_.begin(), passSelection_.end(), card);
    if (at != passSelection_.end()) {
        passSelection_.erase(at);
    } else {
        // A fourth card is ignored until one of the chosen three is taken back.
        if (passSelection_.size() >= 3) return;
        passSelection_.push_back(card);
    }
    playSound(context_, "click");
}

void HeartsScreen::confirmPass() {
    if (!passing() || passSelection_.size() != 3) return;
    // The selection may be in any order, since passCards checks only that the cards are held and
    // distinct. It is cleared only after the pass has gone through.
    if (!hearts::passCards(*game_, {passSelection_, aiPass_[1], aiPass_[2], aiPass_[3]})) return;
    passSelection_.clear();
    playSound(context_, "click");
    driver_.schedule(320);
}

// Names the receiver as seen from seat 0, in line with passTarget: direction 0 goes to seat 3, 1
// to seat 1 and 2 to the seat opposite.
std::string HeartsScreen::passDirectionLabel(int direction) {
    switch (direction) {
        case 0: return lookupText("seat.3");
        case 1: return lookupText("seat.1");
        case 2: return lookupText("ui.bigtwo.label.opponent");
        default: return "";
    }
}

SDL_Rect HeartsScreen::passButtonRect() const {
    return SDL_Rect{context_.width / 2 - 100, layout_.tableH + layout_.handAreaH - layout_.buttonH + 98, 200,
                    layout_.buttonH};
}

// Starting from an empty selection, autoplay takes two ticks: one fills it, the next confirms it.
void HeartsScreen::passingTick() {
    if (!autoplay()) return;
    if (!passSelection_.empty())
        confirmPass();
    else
        passSelection_ = hearts::aiChoosePass(*game_, 0, level());
}

void HeartsScreen::passingTap(int x, int y) {
    // The button is tested first and ends the tap even when fewer than three cards are chosen, so
    // a tap there never toggles a card.
    if (rectContains(passButtonRect(), x, y)) {
        confirmPass();
        return;
    }
    const int i = handCardAt(x, y);
    if (i >= 0) togglePassCard(i);
}

void HeartsScreen::passingConfirm() {
    // Confirm toggles the card under the cursor until three are chosen; from then on it makes the
    // pass.
    if (passSelection_.size() == 3)
        confirmPass();
    else
        togglePassCard(cursor_);
}

std::string HeartsScreen::passingTip() const {
    return fillPlaceholders(lookupText("ui.hearts.tip.pass_cards"), "3", passDirectionLabel(game_->passDirection), "",
                            "");
}

bool HeartsScreen::passChosen(int card) const {
    // False for every card once the pass is over.
    return passing() && std::find(passSelection_.begin(), passSelection_.end(), card) != passSelection_.end();
}

void HeartsScreen::drawPassButton(SDL_Renderer* r, TextCache& text) {
    const std::string label = fillPlaceholders(lookupText("ui.hearts.action.confirm_pass"),
                                               std::to_string(passSelection_.size()), "", "", "");
    drawButton(r, text, buttonOn(passButtonRect(), label, 0, passSelection_.size() != 3), layout_.buttonFont);
}

std::vector<const char*> HeartsScreen::ruleKeys() const {
    return {"ui.hearts.rule.setup",         "ui.hearts.rule.passing", "ui.hearts.rule.first_trick",
            "ui.hearts.rule.hearts_broken", "ui.hearts.rule.penalty", "ui.hearts.rule.end_condition"};
}

void HeartsScreen::drawHeader(SDL_Renderer* r, TextCache& text, int x0) {
    drawTextRight(r, text,
                  fillPlaceholders(lookupText("ui.hearts.label.round_index"), std::to_string(match_.handsPlayed + 1),
                                   "", "", ""),
                  x0 + 172, 6, 0xff9eacb4, 20);
    drawSeatTotals(r, text, x0, match_.scores);
}

std::unique_ptr<MiniGameScreen> makeHeartsScreen(const MiniGameContext& context) {
    return std::make_unique<HeartsScreen>(context);
}

}  // namespace ui

/*
 * Fits ZhuGong to the shared trick table: it sets the computer's level, the score target, the rule
 * texts and the header line. The constructor reads the environment and the level, init fixes the
 * target before the base starts, and the win test and the header then read that target, where 0
 * means none.
 */
#include "games/cards/trick/zhugong_screen.h"

#include <algorithm>
#include <cstdlib>

#include "data/numbers.h"
#include "games/cards/card_screens.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

ZhuGongScreen::ZhuGongScreen(const MiniGameContext& context) : TrickRulesScreen(context, "zhugong") {
    // Only the presence of the variable counts, so even a value of 0 switches it on.
    setAutoplay(std::getenv("OV_ZG_AUTOPLAY") != nullptr);
    hold_ = std::getenv("OV_ZG_HOLD") != nullptr;
    // In a life's challenge the computer plays harder from position 12.
    if (context_.campaign) setLevel(std::min(2, std::max(context_.pos, 0) / 12 + 1));
}

bool ZhuGongScreen::init(std::string* error) {
    if (context_.target > 0)
        target_ = context_.target;
    else if (context_.campaign)
        target_ = core::saturateInt(5 * (static_cast<long long>(std::max(context_.pos, 0)) + 20));
    else
        target_ = 0;
    return TrickTableScreen::init(error);
}

bool ZhuGongScreen::playerWonMatch() const {
    // Either condition is enough: with a target of 160, a total of 170 wins even if another seat
    // has 300, and the best total wins even below the target.
    return (target_ > 0 && match_.scores[0] >= target_) || match_.winner == 0;
}

std::vector<const char*> ZhuGongScreen::ruleKeys() const {
    return {"ui.hearts.rule.setup",         "ui.zhugong.rule.card_values",      "ui.zhugong.rule.hearts_values",
            "ui.zhugong.rule.all_positive", "ui.zhugong.rule.lead_restriction", "ui.zhugong.rule.total_score"};
}

void ZhuGongScreen::drawHeader(SDL_Renderer* r, TextCache& text, int x0) {
    // After the last hand handsPlayed is already 4, and without the cap the header would show hand
    // 5 of 4.
    const int hand = std::min(match_.handsPlayed + 1, zhugong::kHandsPerMatch);
    drawTextRight(r, text,
                  fillPlaceholders(lookupText("ui.bigtwo.label.round_of_total"), std::to_string(hand),
                                   std::to_string(zhugong::kHandsPerMatch), "", ""),
                  x0 + 172, 6, 0xff9eacb4, 20);
    if (target_ > 0)
        drawTextRight(r, text,
                      fillPlaceholders(lookupText("ui.zhugong.label.target"), std::to_string(target_), "", "", ""),
                      x0 - 14, 6, 0xff9eacb4, 20);
    drawSeatTotals(r, text, x0, match_.scores);
}

std::unique_ptr<MiniGameScreen> makeZhuGongScreen(const MiniGameContext& context) {
    return std::make_unique<ZhuGongScreen>(context);
}

}  // namespace ui

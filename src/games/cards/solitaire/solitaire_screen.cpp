#include "games/cards/solitaire/solitaire_screen.h"

#include "app/app_services.h"
#include "games/cards/solitaire/freecell_screen.h"
#include "services/i18n.h"

namespace ui {
namespace solv {

constexpr std::uint32_t kRedealMs = 2400;
constexpr std::uint32_t kMessageMs = 1400;

}  // namespace solv

SolitaireScreen::SolitaireScreen(const MiniGameContext& context) : CardTableScreen(context) {
    baseSeed_ = context.seed != 0 ? static_cast<std::uint32_t>(context.seed) : ui::randomSeed();
}

std::uint32_t SolitaireScreen::ticks() const { return clock_ ? clock_() : SDL_GetTicks(); }

std::string SolitaireScreen::debugState() const {
    return lookupText(phase_ == 1 ? "ui.pyramid.status.cleared" : "ui.doudizhu.status.playing");
}

std::uint32_t SolitaireScreen::startDeal() {
    const std::uint32_t seed = FreeCellScreen::dealSeed(baseSeed_, dealCount_);
    ++dealCount_;
    phase_ = 0;
    quitRequested_ = false;
    // won_ stays: a redeal after a win must not take the win back.
    winTick_ = 0;
    tipTick_ = 0;
    tip_.clear();
    playSound(context_, "ddzDeal");
    return seed;
}

void SolitaireScreen::say(const std::string& text) {
    tip_ = text;
    tipTick_ = ticks();
}

std::string SolitaireScreen::shownMessage() const {
    return !tip_.empty() && ticks() - tipTick_ < solv::kMessageMs ? tip_ : std::string();
}

void SolitaireScreen::enterWon() {
    phase_ = 1;
    won_ = true;
    winTick_ = ticks();
    playSound(context_, "winSoft");
}

bool SolitaireScreen::redealDue(std::uint32_t now) const {
    return phase_ == 1 && !quitRequested_ && now - winTick_ >= solv::kRedealMs;
}

}  // namespace ui

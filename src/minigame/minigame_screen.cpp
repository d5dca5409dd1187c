#include "minigame/minigame_screen.h"

namespace ui {

void MiniGameScreen::update(std::uint32_t) {}

bool MiniGameScreen::continuous() const { return true; }

bool MiniGameScreen::showRules() { return false; }

std::string MiniGameScreen::debugState() const { return std::string(); }

void MiniGameScreen::playSound(const MiniGameContext& context, const char* name) {
    if (context.playSound) context.playSound(name ? name : "");
}

}  // namespace ui

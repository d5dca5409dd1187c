#pragma once
// Screens of the board family, built by the minigame factory.
#include <memory>

#include "minigame/minigame_screen.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeJieqiGame(const MiniGameContext& context);

}  // namespace ui

#pragma once
// Screens of the board family, built by the minigame factory.
#include <memory>

#include "minigame/minigame_screen.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeAnqiGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeReversiGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeChessGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeChinaCheckersGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeJieqiGame(const MiniGameContext& context);
// "junqi", "junqi_dark" and "junqi_flip" (the factory sets the variant).
std::unique_ptr<MiniGameScreen> makeJunQiGame(const MiniGameContext& context);

}  // namespace ui

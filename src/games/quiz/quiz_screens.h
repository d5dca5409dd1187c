#pragma once
// Makers of the quiz screens, one per game id in the factory table.
#include <memory>

#include "minigame/minigame_screen.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeGuessFigureGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeGuessOfficialGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeLiteraryKnowledgeGame(const MiniGameContext& context);

}  // namespace ui

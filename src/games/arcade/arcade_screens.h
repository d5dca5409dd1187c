/*
 * Declares the functions through which a caller gets an arcade game as a MiniGameScreen without
 * needing its concrete class. Each one takes the context by reference and returns the screen in a
 * unique_ptr, so the caller owns it and decides when it is destroyed.
 */
#pragma once
// Makers of the arcade screens, one per game id in the factory table.
#include <memory>

#include "minigame/minigame_screen.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeSe7enGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeLianLianKanScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeFruitSliceGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeBreakoutGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeChainReactionGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeButtonSnakeGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeWuxingTdGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeYear5000Game(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeMatch3Game(const MiniGameContext& context);

}  // namespace ui

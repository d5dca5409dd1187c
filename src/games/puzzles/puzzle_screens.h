/*
 * Declares makers that hand back puzzle screens through their common base, so a caller can build
 * them without their own headers.
 */
#pragma once
// Makers of the puzzle family's screens, for the factory table.
#include <memory>

#include "minigame/minigame_screen.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeRiverCrossingGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeHuarongRoadGame(const MiniGameContext& context);
// The screen comes back with its keys bound but no level loaded; init() has to succeed before it
// is played.
std::unique_ptr<MiniGameScreen> makeNianXingGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeCodeBreakerGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeTwentyFourPointGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeSokobanGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeLaserMazeGame(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeTangramGame(const MiniGameContext& context);

}  // namespace ui

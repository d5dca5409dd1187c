/*
 * Declares the functions that build the card games' screens, one for each game or variant. They
 * share one signature, so a single function pointer type can hold them and a caller can pick one
 * at run time. Each takes the context by const reference and returns a MiniGameScreen through
 * unique_ptr, which gives the caller sole ownership and keeps the concrete screen class out of
 * this header. A caller therefore depends only on the base class, whose header is included here.
 */
#pragma once
// Constructors of the card family's screens, for the factory table.
#include <memory>

#include "minigame/minigame_screen.h"

namespace ui {

// Keep this exact form when a game is added: a different parameter or return type would no longer
// fit a table of pointers to these functions.
std::unique_ptr<MiniGameScreen> makeDouDiZhuScreen(const MiniGameContext& context);
// Tractor: two decks ("tractor") or one ("shengji").
std::unique_ptr<MiniGameScreen> makeTractorScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeShengjiScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeFiveTenKScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeQiWang523Screen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeQiWuZhangScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeBieQiScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeFishingScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makePickRedDotScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeFreeCellScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeKlondikeScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeSpiderScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makePyramidScreen(const MiniGameContext& context);
// Guailuzi: six seats and three decks, or four seats and two.
std::unique_ptr<MiniGameScreen> makeDaGuaiLuZiScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeZhongGuaiLuZiScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeHeartsScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeZhuGongScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeShowHandScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeTexasScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeBluffScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeBridgeScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeGenHuaScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeGenPaiScreen(const MiniGameContext& context);
// Shedding games: BigTwo (four seats) and Paodekuai (three).
std::unique_ptr<MiniGameScreen> makeBigTwoScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makePaodekuaiScreen(const MiniGameContext& context);
std::unique_ptr<MiniGameScreen> makeGuandanScreen(const MiniGameContext& context);

}  // namespace ui

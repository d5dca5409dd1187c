#pragma once
// Pieces the small board-game tables share: the start-up check of the
// canvas, the game's name, the tap that closes a rules page, and the result
// panel's frame.
#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "minigame/minigame_screen.h"

namespace ui {

// False, with the key's text in *error when given, for a context without a
// renderer or text cache or a canvas below 1024 x 700.
bool boardCanvasUsable(const MiniGameContext& context, const char* noRendererKey, const char* tooSmallKey,
                       std::string* error);

// The game's one name (the catalogue's, translated) for its title; the id
// when the context carries no rule documents.
std::string boardGameName(const MiniGameContext& context, const char* id);

// The names of keys for a sentence of a rules page ("Space/Enter"), on the
// device in use: the same names the key hints give.
std::string boardKeyNames(std::initializer_list<KeyInput> inputs);

// Whether a tap closes a rules page whose hit box is at most maxW x maxH,
// centred on the w x h canvas: outside the box, or on its close zone.
bool rulesTapCloses(int w, int h, int maxW, int maxH, int x, int y);

// Dims the canvas and frames the 660 x 300 result panel at its centre.
void drawResultFrame(SDL_Renderer* r, int w, int h, std::uint32_t fill, std::uint32_t outline,
                     std::uint32_t innerOutline);

}  // namespace ui

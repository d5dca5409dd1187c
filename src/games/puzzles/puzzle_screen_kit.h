#pragma once
// What the puzzle screens share on top of the drawing kit: the game's one
// name and the key rows of a page laid over the board.
#include <initializer_list>
#include <string>

#include "app/key_table.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace ui {

// The catalogue name of game `id` in the current language (the id without
// rule documents): what the title bar and the rules page show.
std::string puzzleTitle(const MiniGameContext& context, const char* id);

// The names of the keys behind some inputs on the device in use, joined by
// "/" ("Space/Enter"), for the texts that say what a key does.
std::string keyNames(std::initializer_list<KeyInput> inputs);

// A page laid over the board (the rules, a result) that a click, Space,
// Enter or Esc closes, all named with `words`; F2 (Start) closes it too,
// unnamed, since it stands for Esc.
void addPageCloseRows(KeyTable& keys, const char* words, const KeyTable::Action& close);

// A plain button over `rc` with its (translated) label.
Button buttonIn(const SDL_Rect& rc, const std::string& label, bool disabled);

}  // namespace ui

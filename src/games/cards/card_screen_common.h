#pragma once
// Pieces the solitaire, trick, poker and bridge tables share: the game's one
// name for the title bar, the key rows of an open rules page, a hand cursor
// that stops at both ends, and the hint line drawn from a key table. UI
// thread only.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/key_table.h"

namespace ui {
class TextCache;
struct MiniGameContext;
}  // namespace ui

namespace cards {

// The game's name as the catalogue gives it (the lab and the life's
// challenges use the same); the id when the context has no rule documents.
std::string gameTitle(const ui::MiniGameContext& context, const char* id);

// The rows of an open rules page: Space, Enter and Esc close it and are named
// "Close"; a tap and each kind of `alsoClose` close it without being named.
void addRulesCloseRows(ui::KeyTable& keys, const std::function<void()>& close,
                       std::initializer_list<std::int32_t> alsoClose);

// A cursor over a row of places that stops at both ends. Left and Right are
// rows only while they can move it, so the hint never names a key that would
// do nothing; with `verticalStepsRight`, Up and Down step right unnamed.
struct EndStopCursor {
    std::function<int()> at;          // the cursor's place
    std::function<int()> count;       // places in the row
    std::function<void(int)> step;    // moves the cursor by -1 or +1
    std::function<bool()> when;       // empty: whenever the row has places
};
void addEndStopCursorRows(ui::KeyTable& keys, const std::string& words, const EndStopCursor& cursor,
                          bool verticalStepsRight);

// The table's hint centred in the rectangle, one line at the largest size up
// to maxSize that fits (wrapped at 12 when it must).
void drawKeyHint(SDL_Renderer* r, ui::TextCache& text, const ui::KeyTable& keys, const SDL_Rect& rect,
                 std::uint32_t colour, int maxSize);

}  // namespace cards

/*
 * Small helpers shared by the puzzle screens for titles, key names, page-closing rows and buttons.
 */
#include "games/puzzles/puzzle_screen_kit.h"

#include "data/game_rules.h"
#include "minigame/minigame_helpers.h"

namespace ui {

std::string puzzleTitle(const MiniGameContext& context, const char* id) {
    return context.rules ? gameDisplayName(context.rules->minigame_rules, id) : std::string(id);
}

// The names follow the device used last, so a text holding them has to be built again for each
// drawing, not stored.
std::string keyNames(std::initializer_list<KeyInput> inputs) {
    return KeyTable::keyNames(KeyTable::HintItem{std::vector<KeyInput>(inputs), ""}, lastInputDevice());
}

void addPageCloseRows(KeyTable& keys, const char* words, const KeyTable::Action& close) {
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back}) keys.on(kind, words, close);
    keys.on(input::Start, "", close);
}

Button buttonIn(const SDL_Rect& rc, const std::string& label, bool disabled) {
    return Button{rc.x, rc.y, rc.w, rc.h, label, {}, false, disabled};
}

}  // namespace ui

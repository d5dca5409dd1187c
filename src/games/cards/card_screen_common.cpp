/*
 * Turns the shared cursor, rules page and hint pieces into key table rows and drawn text. Each row
 * holds copies of the caller's callbacks and asks them again when its condition is tested, so the
 * rows follow the hand as it changes.
 */
#include "games/cards/card_screen_common.h"

#include "data/game_rules.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/minigame_screen.h"

namespace cards {

std::string gameTitle(const ui::MiniGameContext& context, const char* id) {
    return context.rules ? ui::gameDisplayName(context.rules->minigame_rules, id) : std::string(id);
}

void addRulesCloseRows(ui::KeyTable& keys, const std::function<void()>& close,
                       std::initializer_list<std::int32_t> alsoClose) {
    for (std::int32_t kind : {input::Confirm, input::Enter, input::Back})
        keys.on(kind, "ui.common.action.close", close);
    keys.on(input::Tap, "", close);
    for (std::int32_t kind : alsoClose) keys.on(kind, "", close);
}

void addEndStopCursorRows(ui::KeyTable& keys, const std::string& words, const EndStopCursor& cursor,
                          bool verticalStepsRight) {
    // An empty `when` must be tested before it is called, since calling an empty std::function
    // throws. The cursor is captured by value, so the caller's struct may go once the rows are
    // added.
    const auto usable = [cursor] { return (!cursor.when || cursor.when()) && cursor.count() > 0; };
    const auto canLeft = [cursor, usable] { return usable() && cursor.at() > 0; };
    // With 5 places, place 3 may still step right and place 4 may not.
    const auto canRight = [cursor, usable] { return usable() && cursor.at() < cursor.count() - 1; };
    const auto left = [cursor] { cursor.step(-1); };
    const auto right = [cursor] { cursor.step(1); };
    keys.on(ui::KeyInput(input::Move, ui::MoveAxis::Left), words, left, canLeft)
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Right), words, right, canRight);
    if (verticalStepsRight) keys.on(ui::KeyInput(input::Move, ui::MoveAxis::Vertical), "", right, canRight);
}

void drawKeyHint(SDL_Renderer* r, ui::TextCache& text, const ui::KeyTable& keys, const SDL_Rect& rect,
                 std::uint32_t colour, int maxSize) {
    const std::string hint = keys.hint();
    if (!hint.empty()) ui::drawTextInRectFitted(r, text, hint, rect, colour, maxSize, 12);
}

}  // namespace cards

// Each key the test board's hint names does what the hint says, pressed in
// the states the lab's bot reaches (its winning tap ends the screen at once).
#include <gtest/gtest.h>

#include <string>

#include "minigame/test_board.h"
#include "support/key_press.h"

namespace {

using S = ui::TestBoardGame;

TEST(TestBoardKeys, EachNamedKeyDoesWhatItsHintSays) {
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.test_board.key.select",
            keypress::alters<S>("another control chosen", [](const S& s) { return std::to_string(s.selected()); }));
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        keys.on(kind, "ui.test_board.key.adjust",
                keypress::alters<S>("the chosen control applied", [](const S& s) { return s.debugState(); }));
    keys.on(input::Back, "ui.test_board.key.leave", keypress::endsAs<S>(false));
    keypress::checkKeys("testBoard", keys);
}

}  // namespace

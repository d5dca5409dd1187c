// The key table: dispatch and hint come from the same rows, rows that do not
// hold now are neither run nor named, and key names follow the device.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/key_table.h"
#include "support/scoped_language.h"

namespace {

using ui::InputDevice;
using ui::KeyInput;
using ui::KeyTable;
using ui::MoveAxis;

// The event is value-initialised, so any field not set here is zero. Rows for plain keys need only
// the kind; dx and dy matter for Move, where the direction decides which row takes the event.
input::Event key(std::int32_t kind, int dx = 0, int dy = 0) {
    input::Event ev{};
    ev.kind = kind;
    ev.dx = dx;
    ev.dy = dy;
    return ev;
}

// The last input device lives outside any table and would carry over into later tests. The
// destructor sets it to Keyboard, not to whatever it was before.
struct DeviceGuard {
    ~DeviceGuard() { ui::setLastInputDevice(InputDevice::Keyboard); }
};

TEST(KeyTable, DispatchesTheFirstActiveRowAndNamesWhatItRuns) {
    const testutil::ScopedLanguage en("en");
    // The row conditions capture this by reference, so changing it alters what the same table runs
    // and names without rebuilding the rows.
    bool canPass = false;
    std::string log;
    KeyTable keys;
    // A row is an input, a label key, an action and an optional condition. Rows without a
    // condition hold at all times, and an empty label keeps a row out of the hint only.
    keys.on(input::Confirm, "ui.common.action.play", [&] { log += "play;"; })
        .on(input::Enter, "ui.common.action.pass", [&] { log += "pass;"; }, [&] { return canPass; })
        .on(input::Help, "ui.common.action.rules", [&] { log += "rules;"; })
        .on(input::Back, "", [&] { log += "leave;"; });

    EXPECT_TRUE(keys.dispatch(key(input::Confirm)));
    EXPECT_FALSE(keys.dispatch(key(input::Enter)));  // not allowed now: not run, not named
    EXPECT_TRUE(keys.dispatch(key(input::Back)));    // run, though the hint does not name it
    EXPECT_FALSE(keys.dispatch(key(input::Tab)));
    // The refused Enter and the unbound Tab left no trace in the log.
    EXPECT_EQ(log, "play;leave;");
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Space Play · H Rules");

    canPass = true;
    EXPECT_TRUE(keys.handles(key(input::Enter)));
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Space Play · Enter Pass · H Rules");
    // The device argument changes the key names only; the items and their order stay those of the
    // rows.
    EXPECT_EQ(keys.hint(InputDevice::Gamepad), "A Play · X Pass · Y Rules");
}

TEST(KeyTable, RowsWithTheSameWordsAreOneItem) {
    const testutil::ScopedLanguage zh("zh");
    KeyTable keys;
    int closed = 0;
    // Four rows share one label, so the hint has a single item that lists their keys in the order
    // the rows were added.
    for (std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.common.action.close", [&] { ++closed; });
    ASSERT_EQ(keys.hintItems().size(), 1u);
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "空格/回车/Esc/H 关闭");
    // The joining concerns the hint alone: each kind still dispatches to its own row, which brings
    // the count to four.
    for (std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help}) keys.dispatch(key(kind));
    EXPECT_EQ(closed, 4);
}

TEST(KeyTable, MoveRowsTakeTheirDirections) {
    const testutil::ScopedLanguage en("en");
    std::string log;
    KeyTable keys;
    // Horizontal takes both signs of dx, while Up takes only dy = -1, since y grows downwards. No
    // row takes a move down.
    keys.on(KeyInput(input::Move, MoveAxis::Horizontal), "ui.common.action.play", [&] { log += "h"; })
        .on(KeyInput(input::Move, MoveAxis::Up), "ui.common.action.pass", [&] { log += "u"; });
    EXPECT_TRUE(keys.dispatch(key(input::Move, 1, 0)));
    EXPECT_TRUE(keys.dispatch(key(input::Move, -1, 0)));
    EXPECT_TRUE(keys.dispatch(key(input::Move, 0, -1)));
    EXPECT_FALSE(keys.dispatch(key(input::Move, 0, 1)));
    EXPECT_EQ(log, "hhu");
    // The event a row stands for is one it takes.
    for (const auto& row : keys.rows()) EXPECT_TRUE(row.input.matches(row.input.event()));
}

TEST(KeyTable, BothDirectionsOfAnAxisAreNamedByTheAxis) {
    const testutil::ScopedLanguage en("en");
    bool atLeftEnd = false;
    KeyTable keys;
    // Only the Left row has a condition, so it can drop out while Right and Confirm stay.
    keys.on(KeyInput(input::Move, MoveAxis::Left), "ui.common.action.play", [] {}, [&] { return !atLeftEnd; })
        .on(KeyInput(input::Move, MoveAxis::Right), "ui.common.action.play", [] {})
        .on(input::Confirm, "ui.common.action.play", [] {});
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Left/Right/AD/Space Play");
    EXPECT_EQ(keys.hint(InputDevice::Gamepad), "D-pad Left/Right/A Play");
    atLeftEnd = true;  // one direction alone keeps its own name
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Right/D/Space Play");
    atLeftEnd = false;  // and both axes are the arrows
    // These rows come after Confirm, yet the arrows are named before Space: the joined directions
    // stand where the first of them stood.
    keys.on(KeyInput(input::Move, MoveAxis::Up), "ui.common.action.play", [] {})
        .on(KeyInput(input::Move, MoveAxis::Down), "ui.common.action.play", [] {});
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Arrows/WASD/Space Play");
}

TEST(KeyTable, DirectionRowsActOnlyWhereAMoveDoesSomethingAndAreNamedTogether) {
    const testutil::ScopedLanguage en("en");
    // A cursor on a row of three cells that stops at both ends.
    int cursor = 0;
    KeyTable keys;
    // The condition gets the same dx and dy as the action and judges the cell the move would
    // reach. At cursor 0, dx = -1 gives -1 and is refused, while dx = 1 gives 1 and is allowed;
    // any move with dy is refused.
    keys.onMoves("ui.common.action.play", [&](int dx, int) { cursor += dx; },
                 [&](int dx, int dy) { return dy == 0 && cursor + dx >= 0 && cursor + dx <= 2; });
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Right/D Play");
    EXPECT_FALSE(keys.dispatch(key(input::Move, -1, 0)));  // the wall: not run, not named
    EXPECT_TRUE(keys.dispatch(key(input::Move, 1, 0)));
    EXPECT_EQ(cursor, 1);
    // From cell 1 both neighbours, 0 and 2, are in range, so Left now joins Right in the hint.
    EXPECT_EQ(keys.hint(InputDevice::Keyboard), "Left/Right/AD Play");
    EXPECT_EQ(keys.hint(InputDevice::Gamepad), "D-pad Left/Right Play");
    // All four directions are the arrows.
    KeyTable free;
    free.onMoves("ui.common.action.play", [](int, int) {}, [](int, int) { return true; });
    EXPECT_EQ(free.hint(InputDevice::Keyboard), "Arrows/WASD Play");
    // An input that is no direction but has the same label is added after the joined arrows.
    free.on(input::DragMove, "ui.common.action.play", [] {});
    EXPECT_EQ(free.hint(InputDevice::Keyboard), "Arrows/WASD/Drag Play");
}

TEST(KeyTable, KeyNamesFollowTheLastDevice) {
    // Declared first and so destroyed last, after the table and the language are gone.
    const DeviceGuard guard;
    const testutil::ScopedLanguage en("en");
    KeyTable keys;
    keys.on(input::Help, "ui.common.action.rules", [] {});
    // hint() without an argument reads the last device, so the test sets it first and does not
    // rely on the state it starts in.
    ui::setLastInputDevice(InputDevice::Keyboard);
    EXPECT_EQ(keys.hint(), "H Rules");
    ui::setLastInputDevice(InputDevice::Gamepad);
    EXPECT_EQ(keys.hint(), "Y Rules");
    // Every key kind has a keyboard name, and pointer inputs are named.
    for (std::int32_t kind : {input::Confirm, input::Back, input::Enter, input::Start, input::Move, input::KeyF,
                              input::Help, input::KeyP, input::Tab, input::PagePrev, input::PageNext, input::Tap})
        EXPECT_FALSE(ui::keyName(KeyInput(kind), InputDevice::Keyboard).empty()) << kind;
}

TEST(KeyTable, EveryLanguageNamesTheLetterKeysOfTheDirections) {
    // The letter keys move as the arrows do; each language says so.
    const std::pair<MoveAxis, const char*> cases[] = {{MoveAxis::Horizontal, "/AD"}, {MoveAxis::Vertical, "/WS"},
                                                      {MoveAxis::Left, "/A"},         {MoveAxis::Right, "/D"},
                                                      {MoveAxis::Up, "/W"},           {MoveAxis::Down, "/S"},
                                                      {MoveAxis::Any, "/WASD"}};
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        // Made anew in each pass, so the names below are looked up in the language under test.
        const testutil::ScopedLanguage language(code);
        for (const auto& [axis, letters] : cases) {
            const std::string name = ui::keyName(KeyInput(input::Move, axis), InputDevice::Keyboard);
            // The name must end in the letters and have something before them. "Right/D" has 7
            // bytes and "/D" has 2, so the comparison starts at 5. The size test comes first
            // because the unsigned subtraction would wrap on a shorter name. Sizes count bytes, so
            // the multi-byte text of other languages in front does no harm.
            EXPECT_TRUE(name.size() > std::string(letters).size() &&
                        name.compare(name.size() - std::string(letters).size(), std::string::npos, letters) == 0)
                << code << ": " << name;
        }
    }
}

}  // namespace

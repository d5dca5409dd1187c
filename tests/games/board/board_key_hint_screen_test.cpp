// The board games' key hints over whole played stretches: after every input
// of a seeded random player (taps, the keys the tables name, directions),
// the hint of the screen's current mode names no input twice. A row that a
// row before it shadows for the same input (Esc "Deselect" and Esc "Exit",
// Space "Play again" and Space "Exit") must not be listed with it.
#include <gtest/gtest.h>

#include <string>

#include "app/key_table.h"
#include "rules/records.h"
#include "support/game_drive.h"
#include "support/key_hints.h"

namespace {

const char* const kBoardIds[] = {"xiangqi", "junqi",        "junqi_dark", "junqi_flip", "jieqi",
                                 "douShouQi", "anqi",       "reversi",    "moreDockLock", "feixingqi",
                                 "chess",    "chinaCheckers", "qiangshouqi"};

// Taps on the canvas half the time; otherwise one of the keys the tables use.
input::Event randomInput(core::CountedRng& rng) {
    static const std::int32_t kKinds[] = {input::Confirm, input::Enter, input::Move, input::Move,
                                          input::Move,    input::PagePrev, input::PageNext};
    input::Event ev{};
    if (rng.below(2) == 0) {
        ev.kind = input::Tap;
        ev.x = static_cast<int>(rng.below(1280));
        ev.y = static_cast<int>(rng.below(720));
        return ev;
    }
    ev.kind = kKinds[rng.below(sizeof kKinds / sizeof kKinds[0])];
    if (ev.kind == input::Move) {
        static const int kDirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const auto d = rng.below(4);
        ev.dx = kDirs[d][0];
        ev.dy = kDirs[d][1];
    }
    return ev;
}

TEST(BoardKeyHints, NoInputIsNamedTwiceWhilePlaying) {
    for (const char* id : kBoardIds) {
        for (const std::uint32_t seed : {3u, 8u}) {
            testutil::DrivenGame game(id, static_cast<int>(seed));
            ASSERT_TRUE(game.init()) << id;
            core::CountedRng rng(seed);
            game.frame();
            for (int i = 0; i < 150 && !game.done(); ++i) {
                game.send(randomInput(rng));
                if (game.done()) break;
                game.frame();
                const ui::KeyTable* keys = game.screen().keyTable();
                ASSERT_NE(keys, nullptr) << id;
                ASSERT_TRUE(keyhints::inputsNamedTwice(*keys).empty())
                    << id << " seed " << seed << " after " << i + 1 << " inputs names a key twice: \""
                    << keys->hint(ui::InputDevice::Keyboard) << "\"";
            }
        }
    }
}

}  // namespace

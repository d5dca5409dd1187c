// Key hints that tell the truth, for every game: each screen dispatches its
// keys through a key table and draws its hint from it. At its first frame and
// after seeded runs of the lab's bot, no input is named twice in the hint,
// and every key the hint names does something: the screen draws differently,
// says a different state, ends, or opens its rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/key_table.h"
#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/game_drive.h"

namespace {

// States a game is checked in: its first frame, and after this many events of
// the lab's bot (seeded), for the games still running by then.
const int kBotSteps[] = {0, 25};

// A game replayed to a state: the first frame, then `steps` bot events, the
// frames between them updated but only the last drawn.
struct Replay {
    explicit Replay(const std::string& id, int steps) : game(id) {
        ok = game.init();
        if (!ok) return;
        game.frame();
        core::CountedRng rng(5);
        for (int i = 0; i < steps && !game.done(); ++i) {
            game.send(ui::randomBotEvent(rng, 1280, 720, false));
            if (!game.done()) game.frame(i + 1 == steps);
        }
    }
    testutil::DrivenGame game;
    bool ok = false;
};

// The key presses an input of the hint stands for: one event, or for a Move
// row the one event of each direction it takes ("Arrows/WASD" names four
// directions; at the edge of a board one of them rightly does nothing).
std::vector<input::Event> pressesOf(const ui::KeyInput& in) {
    if (in.kind != input::Move) return {in.event()};
    std::vector<input::Event> presses;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        input::Event ev{};
        ev.kind = input::Move;
        ev.dx = dx;
        ev.dy = dy;
        if (in.matches(ev)) presses.push_back(ev);
    }
    return presses;
}

std::string inputName(const ui::KeyInput& in) {
    return "kind " + std::to_string(in.kind) + " axis " + std::to_string(static_cast<int>(in.axis));
}

class KeyHints : public ::testing::TestWithParam<std::string> {};

TEST_P(KeyHints, EveryNamedKeyDoesWhatTheHintSays) {
    const std::string id = GetParam();
    for (const int steps : kBotSteps) {
        SCOPED_TRACE("after " + std::to_string(steps) + " bot events");
        Replay state(id, steps);
        ASSERT_TRUE(state.ok) << id;
        if (state.game.done()) continue;
        const ui::KeyTable* keys = state.game.screen().keyTable();
        ASSERT_NE(keys, nullptr) << id << " has no key table";
        const std::vector<ui::KeyTable::HintItem> items = keys->hintItems();
        EXPECT_FALSE(items.empty()) << id << " names no key";
        // No input twice.
        std::vector<ui::KeyInput> seen;
        for (const auto& item : items)
            for (const ui::KeyInput& in : item.inputs) {
                for (const ui::KeyInput& before : seen)
                    EXPECT_FALSE(before == in) << id << ": " << inputName(in) << " is named twice in \"" << keys->hint()
                                               << "\"";
                seen.push_back(in);
            }
        // Every named key acts: against the same state left alone for one
        // more frame, the pressed one draws or says something else, or ends.
        // Pointer inputs act where they land, so only keys are pressed here.
        state.game.frame();
        const std::string stateAlone = state.game.screen().debugState();
        const std::uint64_t alone = state.game.frameHash();
        for (const auto& item : items) {
            for (const ui::KeyInput& in : item.inputs) {
                if (in.kind == input::Tap || in.kind == input::Wheel || in.kind == input::DragStart ||
                    in.kind == input::DragMove || in.kind == input::DragEnd)
                    continue;
                bool changed = false;
                for (const input::Event& press : pressesOf(in)) {
                    Replay pressed(id, steps);
                    pressed.game.send(press);
                    if (!pressed.game.done()) pressed.game.frame();
                    changed = pressed.game.done() || pressed.game.frameHash() != alone ||
                              pressed.game.screen().debugState() != stateAlone;
                    if (changed) break;
                }
                EXPECT_TRUE(changed) << id << ": \"" << ui::KeyTable::keyNames(item, ui::InputDevice::Keyboard)
                                     << "\" (" << item.action << ") changes nothing; hint \"" << keys->hint() << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, KeyHints, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

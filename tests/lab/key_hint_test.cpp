// Key hints that tell the truth, for every game: each screen dispatches its
// keys through a key table and draws its hint from it. In every state of a
// seeded run of the lab's bot, on the rules page and on the result panel
// where the run reaches it, no input is named twice in the hint, and every
// key the hint names does something: the screen draws differently, says a
// different state, ends, or opens its rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/key_table.h"
#include "support/key_walk.h"

namespace {

using keywalk::Named;
using keywalk::Recipe;
using keywalk::Replay;

// What a state looks like one frame on, drawn.
struct Look {
    bool done = false;
    std::uint64_t frame = 0;
    std::string state;
    bool operator!=(const Look& o) const { return done != o.done || (!done && (frame != o.frame || state != o.state)); }
};

Look lookAfter(Replay& r) {
    Look look;
    if (!r.done()) r.game().frame();
    look.done = r.done();
    if (!look.done) {
        look.frame = r.game().frameHash();
        look.state = r.screen().debugState();
    }
    return look;
}

class KeyHints : public ::testing::TestWithParam<std::string> {};

TEST_P(KeyHints, EveryNamedKeyDoesSomethingAndNoKeyIsNamedTwice) {
    const std::string id = GetParam();
    const std::vector<Named> named = keywalk::namedKeys(id, {}, [&](const Recipe& at, Replay& r) {
        const ui::KeyTable* keys = r.keys();
        if (!keys) {
            ADD_FAILURE() << id << " has no key table " << at.describe();
            return;
        }
        std::vector<ui::KeyInput> seen;
        for (const ui::KeyTable::HintItem& item : keys->hintItems())
            for (const ui::KeyInput& in : item.inputs) {
                for (const ui::KeyInput& before : seen)
                    EXPECT_FALSE(before == in) << id << " " << at.describe() << ": " << keywalk::inputName(in)
                                               << " is named twice in \"" << keys->hint(ui::InputDevice::Keyboard)
                                               << "\"";
                seen.push_back(in);
            }
    });
    // Against the same state left alone for one frame, each named key, pressed
    // in the first state that names it, draws or says something else, or ends.
    std::map<std::string, Look> alone;
    for (const Named& key : named) {
        const std::string where = key.at.describe() + "/" + std::to_string(key.at.steps);
        if (!alone.count(where)) {
            Replay still(id, key.at);
            if (!keywalk::replayed(still, id, key.at.describe(), key.hint, key.state)) continue;
            alone[where] = lookAfter(still);
        }
        bool changed = false;
        for (const input::Event& press : keywalk::pressesOf(key.input)) {
            Replay pressed(id, key.at);
            pressed.game().send(press);
            changed = lookAfter(pressed) != alone[where];
            if (changed) break;
        }
        if (keywalk::tracing())
            std::printf("[keys] %s %s: %s \"%s\" %s\n", id.c_str(), key.at.describe().c_str(),
                        keywalk::inputName(key.input).c_str(), key.words.c_str(), changed ? "acts" : "DOES NOTHING");
        EXPECT_TRUE(changed) << id << " " << key.at.describe() << ": " << keywalk::inputName(key.input) << " ("
                             << key.words << ") changes nothing; hint \"" << key.hint << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, KeyHints, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

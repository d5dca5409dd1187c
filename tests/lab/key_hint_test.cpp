// Key hints that tell the truth, for every game: each screen dispatches its
// keys through a key table and draws its hint from it. In every state of a
// seeded run of the lab's bot, on the rules page, and on the result panel of
// a game that can play itself, no input is named twice in the hint, and
// every key the hint names does something: the screen draws differently,
// says a different state, ends, or opens its rules. The footer is read as
// drawn: it names no row the hint leaves out (one that cannot act now).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/key_table.h"
#include "support/autoplay_switches.h"
#include "support/key_hints.h"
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

// Where a key table lies inside its screen: the same member in every
// instance of the screen, so the walk's tables can be told from a new one.
std::ptrdiff_t tablePlace(Replay& r) {
    return reinterpret_cast<const char*>(r.keys()) - reinterpret_cast<const char*>(&r.screen());
}

// The result panel, for a game that can play itself: the computer plays on
// (the player's seat too) until the screen shows a key table the walk did
// not meet, within a few thousand frames.
Recipe resultPanel(const std::string& id, std::shared_ptr<std::set<std::ptrdiff_t>> seen) {
    Recipe recipe;
    recipe.label = "the first new page under autoplay (the result panel)";
    recipe.env = testutil::autoplayEnv(id);
    recipe.arrange = [seen](Replay& r) {
        for (int i = 0; i < 3000 && !r.done() && r.keys() && seen->count(tablePlace(r)); ++i) r.game().frame(false);
    };
    return recipe;
}

TEST_P(KeyHints, EveryNamedKeyDoesSomethingAndNoKeyIsNamedTwice) {
    const std::string id = GetParam();
    keywalk::Replay::stats() = {};
    auto seen = std::make_shared<std::set<std::ptrdiff_t>>();
    std::vector<Recipe> extra;
    if (!testutil::autoplayEnv(id).empty()) extra.push_back(resultPanel(id, seen));
    const std::vector<Named> named = keywalk::namedKeys(id, extra, [&](const Recipe& at, Replay& r) {
        if (at.env.empty() && r.keys()) seen->insert(tablePlace(r));
        if (!r.keys()) {
            ADD_FAILURE() << id << " has no key table " << at.describe();
            return;
        }
        keyhints::expectHintReadsTrue(id, at.describe(), r);
    });
    const keywalk::Replay::Stats walked = keywalk::Replay::stats();
    // Against the same state left alone for one frame, each named key, pressed
    // in the first state that names it, draws or says something else, or ends.
    std::map<std::string, Look> alone;
    for (const Named& key : named) {
        const std::string where = key.at.describe() + "/" + std::to_string(key.at.steps);
        if (!alone.count(where)) {
            const std::unique_ptr<Replay> still = keywalk::replayTo(id, key);
            if (!still) continue;
            alone[where] = lookAfter(*still);
        }
        bool changed = false;
        for (const input::Event& press : keywalk::pressesOf(key.input)) {
            const std::unique_ptr<Replay> pressed = keywalk::replayTo(id, key);
            if (!pressed) break;
            pressed->game().send(press);
            changed = lookAfter(*pressed) != alone[where];
            if (changed) break;
        }
        if (keywalk::tracing())
            std::printf("[keys] %s %s: %s \"%s\" %s\n", id.c_str(), key.at.describe().c_str(),
                        keywalk::inputName(key.input).c_str(), key.words.c_str(), changed ? "acts" : "DOES NOTHING");
        EXPECT_TRUE(changed) << id << " " << key.at.describe() << ": " << keywalk::inputName(key.input) << " ("
                             << key.words << ") changes nothing; hint \"" << key.hint << "\"";
    }
    if (keywalk::tracing())
        std::printf("[keys] %s: after the walk %d replays %d events; in all %d replays %d events\n", id.c_str(),
                    walked.replays, walked.steps, keywalk::Replay::stats().replays, keywalk::Replay::stats().steps);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, KeyHints, ::testing::ValuesIn(testutil::registeredGameIds()), testutil::gameIdName);

}  // namespace

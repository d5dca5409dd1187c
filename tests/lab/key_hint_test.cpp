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

#include "app/drawn_text_sink.h"
#include "app/key_table.h"
#include "services/i18n.h"
#include "support/autoplay_switches.h"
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

// The texts the screen draws in its state, without moving it on.
std::vector<std::string> textsDrawn(Replay& r) {
    std::vector<std::string> texts;
    ui::setDrawnTextSink([&texts](const std::string& text) { texts.push_back(text); });
    r.game().drawFrame();
    ui::setDrawnTextSink(nullptr);
    return texts;
}

bool sameItem(const ui::KeyTable::HintItem& a, const ui::KeyTable::HintItem& b) {
    return a.action == b.action && a.inputs == b.inputs;
}

// The items of a drawn text, as a hint joins them (a line of a wrapped hint
// gives its whole items and a piece at either end).
std::vector<std::string> drawnItems(const std::string& text) {
    const std::string separator = ui::lookupText("ui.key.separator");
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        std::string item = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const std::size_t first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
        if (first != std::string::npos) items.push_back(item.substr(first, last - first + 1));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return items;
}

// No item of the table that the hint leaves out is drawn as an item of a
// hint: a footer made from every worded row (a key named twice, a key that
// does nothing now) shows here, whatever the table's hint says.
void expectOnlyHintItemsDrawn(const std::string& id, const std::string& where, const ui::KeyTable& keys,
                              const std::vector<std::string>& drawn) {
    const ui::InputDevice device = ui::lastInputDevice();
    const std::vector<ui::KeyTable::HintItem> shown = keys.hintItems();
    std::set<std::string> shownTexts, leftOut;
    for (const ui::KeyTable::HintItem& item : shown) shownTexts.insert(ui::KeyTable::itemsText({item}, device));
    for (const ui::KeyTable::HintItem& item : keys.everyItem()) {
        if (std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return sameItem(s, item); })) continue;
        const std::string text = ui::KeyTable::itemsText({item}, device);
        if (!text.empty() && !shownTexts.count(text)) leftOut.insert(text);
    }
    for (const std::string& text : drawn)
        for (const std::string& item : drawnItems(text))
            EXPECT_FALSE(leftOut.count(item)) << id << " " << where << ": draws \"" << item << "\", which its hint \""
                                              << keys.hint(device) << "\" leaves out, in \"" << text << "\"";
}

TEST_P(KeyHints, EveryNamedKeyDoesSomethingAndNoKeyIsNamedTwice) {
    const std::string id = GetParam();
    keywalk::Replay::stats() = {};
    auto seen = std::make_shared<std::set<std::ptrdiff_t>>();
    std::vector<Recipe> extra;
    if (!testutil::autoplayEnv(id).empty()) extra.push_back(resultPanel(id, seen));
    const std::vector<Named> named = keywalk::namedKeys(id, extra, [&](const Recipe& at, Replay& r) {
        if (at.env.empty() && r.keys()) seen->insert(tablePlace(r));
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
        expectOnlyHintItemsDrawn(id, at.describe(), *keys, textsDrawn(r));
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

#pragma once
// Press-each-key tables: for a screen, what each key its hint names must do
// (a hint shown, the board reshuffled, a card selected, the rules page
// opened...), checked by pressing the key through the screen's key table in
// the states a walk reaches (key_walk.h: a seeded bot run, the rules page,
// and states the table adds).
//
// A table row is (input, the hint's words for it, the effect). In each
// state the walk visits, every key the hint names must have a row with the
// same input and the same words, and pressing it (in the first state that
// names it) must bring the row's effect about. So a row whose action or
// words are swapped with another's fails: the key does the other thing, or
// its words have no row.
//
// An effect looks at the screen before and after the press: `changes`
// (what `look` reports differs; `alters` where the screen must stay on),
// `turnsOn` (a test goes from false to true), `ends` (the screen is done;
// `endsAs` won or lost), `plays` (a sound), `redraws` (the picture
// changes: the weakest, for a screen's own words), or `both` of two; and
// `after` some time, for a move the screen carries out on a later step. Where
// the before state leaves an effect undecided (the hint already shown),
// the key is tried again in the next state that names it.
//
// Example, LianLianKan (tests/games/arcade/lianliankan_keys_screen_test.cpp
// holds its whole table; its screen class is ui::LianLianKanScreen):
//
//     using S = ui::LianLianKanScreen;
//     keypress::KeyEffects<S> keys;
//     keys.on(input::PagePrev, "ui.lianlian_kan.key.hint",
//             keypress::turnsOn<S>("a pair shown", [](const S& s) { return s.hintShown; }))
//         .on(input::PageNext, "ui.lianlian_kan.key.shuffle",
//             keypress::changes<S>("the tiles reshuffled", cells))  // cells: the board as text
//         .on(input::Back, "ui.lianlian_kan.key.leave", keypress::ends<S>())
//         .state("the end dialog of a won board", [](S& s) { s.gameOver = s.wonBoard = true; });
//     keypress::checkKeys("lianLianKan", keys);
//
// Writing a table for a screen: run the test with OV_KEY_WALK_TRACE=1, which
// prints every key pressed, where and what came of it; a key the hint names
// without a row fails with its input and words, so the table grows from the
// failures. Look at the screen through its own accessors (the test links the
// game libraries); read a state that other keys leave alone, so that two
// rows' actions swapped fail. A later row for the same input and words
// replaces an earlier one.
//
// A Move row may be given for the whole pad (input::Move) and then answers
// for every direction the hint names; its effect must hold for one of the
// directions the hinted input stands for. Rows for states the walk does not
// reach are allowed; add such states with KeyEffects::state (an `arrange`
// on the typed screen after its first frame; it may run frames). The
// walk's cost grows with every state and key: keep states few.
//
// Keys the hint does not name (Tab or PageNext opening the rules, a cursor
// held at the hand's end, a refused key's sound and message) are pressed
// through KeyEffects::press: a state arranged from the first frame (send()
// keys, runUntil() the player's turn), the event, and its effect (`keeps`,
// `becomes`, `shows` and `refuses` — a sound and the message — besides the
// effects above). Example:
//
//     keys.press("the cursor on the last card", toLastCard, keypress::key(input::Move, 1, 0),
//                keypress::keeps<S>("the cursor held at the end", cursorOf));
//
// KeyEffects::readHints has the walk read each state's hint as the player
// does too (key_hints.h): a footer that names a key twice fails there,
// without the lab's slower walk of every game.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/key_hints.h"
#include "support/key_walk.h"

namespace keypress {

enum class Verdict { Holds, Fails, Undecided };

// One side of a press: the screen, whether it ended, the sounds the press
// played (empty before it).
template <class Screen>
struct Side {
    const Screen* screen = nullptr;  // null once the screen is done
    bool done = false;
    const std::vector<std::string>* sounds = nullptr;
    keywalk::Replay* replay = nullptr;  // its last frame drawn
};

template <class Screen>
struct Effect {
    std::string what;
    // What the effect looks at, taken before the press (text, to be shown in
    // messages).
    std::function<std::string(const Side<Screen>&)> look;
    std::function<Verdict(const std::string& before, const std::string& after)> judge;
    // How long after the press the effect is looked for (the clock runs on
    // in frames); 0: the frame right after it.
    std::uint32_t settleMs = 0;
};

// The effect, looked for `ms` after the press: for screens that carry out the
// player's move on a later step.
template <class Screen>
Effect<Screen> after(std::uint32_t ms, Effect<Screen> effect) {
    effect.settleMs = ms;
    effect.what += " (" + std::to_string(ms) + " ms on)";
    return effect;
}

// What `look` reports changes.
template <class Screen>
Effect<Screen> changes(std::string what, std::function<std::string(const Screen&)> look) {
    return {std::move(what),
            [look](const Side<Screen>& s) { return s.screen ? look(*s.screen) : std::string("(ended)"); },
            [](const std::string& a, const std::string& b) { return a != b ? Verdict::Holds : Verdict::Fails; }};
}

// What `look` reports changes while the screen stays on: a key that ends the
// screen instead does not count (as it does for `changes`).
template <class Screen>
Effect<Screen> alters(std::string what, std::function<std::string(const Screen&)> look) {
    Effect<Screen> effect = changes<Screen>(std::move(what), std::move(look));
    effect.judge = [](const std::string& a, const std::string& b) {
        return a != b && b != "(ended)" ? Verdict::Holds : Verdict::Fails;
    };
    return effect;
}

// `test` goes from false to true; undecided where it already held.
template <class Screen>
Effect<Screen> turnsOn(std::string what, std::function<bool(const Screen&)> test) {
    return {std::move(what),
            [test](const Side<Screen>& s) { return s.screen && test(*s.screen) ? std::string("1") : std::string("0"); },
            [](const std::string& a, const std::string& b) {
                if (a == "1") return Verdict::Undecided;
                return b == "1" ? Verdict::Holds : Verdict::Fails;
            }};
}

// The screen is done.
template <class Screen>
Effect<Screen> ends(std::string what = "the screen ends") {
    return {std::move(what), [](const Side<Screen>& s) { return s.done ? std::string("1") : std::string("0"); },
            [](const std::string&, const std::string& b) { return b == "1" ? Verdict::Holds : Verdict::Fails; }};
}

// The screen is done, won or lost as given: tells a stop that wins from a
// leave.
template <class Screen>
Effect<Screen> endsAs(bool won) {
    return {won ? "the screen ends won" : "the screen ends lost",
            [](const Side<Screen>& s) {
                if (!s.done) return std::string("on");
                return s.replay && s.replay->screen().won() ? std::string("won") : std::string("lost");
            },
            [won](const std::string&, const std::string& b) {
                return b == (won ? "won" : "lost") ? Verdict::Holds : Verdict::Fails;
            }};
}

// The press plays the sound.
template <class Screen>
Effect<Screen> plays(const std::string& sound) {
    return {"plays \"" + sound + "\"",
            [sound](const Side<Screen>& s) {
                if (!s.sounds) return std::string("0");
                for (const std::string& n : *s.sounds)
                    if (n == sound) return std::string("1");
                return std::string("0");
            },
            [](const std::string&, const std::string& b) { return b == "1" ? Verdict::Holds : Verdict::Fails; }};
}

// The screen draws differently (or ends): for a key whose effect is the
// screen's own (a bid, a declaration), where nothing else names it.
template <class Screen>
Effect<Screen> redraws(std::string what) {
    return {std::move(what),
            [](const Side<Screen>& s) {
                return s.done || !s.replay ? std::string("ended") : std::to_string(s.replay->game().frameHash());
            },
            [](const std::string& a, const std::string& b) { return a != b ? Verdict::Holds : Verdict::Fails; }};
}

// What `look` reports stays as it was (a cursor held at the hand's end, a key
// that must do nothing there); the screen stays on.
template <class Screen>
Effect<Screen> keeps(std::string what, std::function<std::string(const Screen&)> look) {
    Effect<Screen> effect = changes<Screen>(std::move(what), std::move(look));
    effect.judge = [](const std::string& a, const std::string& b) {
        return a == b && b != "(ended)" ? Verdict::Holds : Verdict::Fails;
    };
    return effect;
}

// What `look` reports becomes `value`, whatever it was.
template <class Screen>
Effect<Screen> becomes(std::string what, std::function<std::string(const Screen&)> look, std::string value) {
    Effect<Screen> effect = changes<Screen>(std::move(what) + " (\"" + value + "\")", std::move(look));
    effect.judge = [value](const std::string&, const std::string& b) {
        return b == value ? Verdict::Holds : Verdict::Fails;
    };
    return effect;
}

// The screen's message (read by `message`) is the text of `key` after the
// press.
template <class Screen>
Effect<Screen> shows(const std::string& key, std::function<std::string(const Screen&)> message) {
    Effect<Screen> effect = changes<Screen>("shows \"" + key + "\"", std::move(message));
    effect.judge = [key](const std::string&, const std::string& b) {
        return b == ui::lookupText(key) ? Verdict::Holds : Verdict::Fails;
    };
    return effect;
}

// Both effects.
template <class Screen>
Effect<Screen> both(Effect<Screen> a, Effect<Screen> b) {
    const std::string sep = "\x1f";
    return {a.what + " and " + b.what,
            [a, b, sep](const Side<Screen>& s) { return a.look(s) + sep + b.look(s); },
            [a, b, sep](const std::string& before, const std::string& after) {
                const auto split = [&](const std::string& t) {
                    const std::size_t k = t.find(sep);
                    return std::pair{t.substr(0, k), t.substr(k + sep.size())};
                };
                const auto [b1, b2] = split(before);
                const auto [a1, a2] = split(after);
                const Verdict x = a.judge(b1, a1), y = b.judge(b2, a2);
                if (x == Verdict::Fails || y == Verdict::Fails) return Verdict::Fails;
                return x == Verdict::Holds && y == Verdict::Holds ? Verdict::Holds : Verdict::Undecided;
            }};
}

// A refusal: the sound, and the text of `key` as the message (no message
// asked when `key` is empty).
template <class Screen>
Effect<Screen> refuses(const std::string& sound, const std::string& key,
                       std::function<std::string(const Screen&)> message = {}) {
    if (key.empty()) return plays<Screen>(sound);
    return both(plays<Screen>(sound), shows<Screen>(key, std::move(message)));
}

template <class Screen>
class KeyEffects {
public:
    struct Row {
        ui::KeyInput input;
        std::string words;
        Effect<Screen> effect;
    };

    // While the hint names `input` with `words`, pressing it brings `effect`.
    // A later row for the same input and words replaces the earlier one (a
    // screen's own row over a shared one).
    KeyEffects& on(ui::KeyInput input, std::string words, Effect<Screen> effect) {
        for (Row& row : rows_)
            if (row.input == input && row.words == words) {
                row.effect = std::move(effect);
                return *this;
            }
        rows_.push_back(Row{input, std::move(words), std::move(effect)});
        return *this;
    }
    // A state the bot walk may not reach: `arrange` brings the screen there
    // from its first frame; it may run frames (replay.game().frame(false)),
    // which keeps the screen on the walk's clock.
    KeyEffects& state(std::string label, std::function<void(Screen&, keywalk::Replay&)> arrange) {
        keywalk::Recipe recipe;
        recipe.label = std::move(label);
        recipe.arrange = [arrange](keywalk::Replay& r) {
            if (auto* typed = dynamic_cast<Screen*>(&r.screen())) arrange(*typed, r);
        };
        states_.push_back(std::move(recipe));
        return *this;
    }
    KeyEffects& state(std::string label, std::function<void(Screen&)> arrange) {
        return state(std::move(label), [arrange](Screen& s, keywalk::Replay&) { arrange(s); });
    }
    // A state the screen opens in under environment switches (a test shot's,
    // an autoplay switch), then `arrange` when given.
    KeyEffects& state(std::string label, std::vector<std::pair<std::string, std::string>> env,
                      std::function<void(Screen&, keywalk::Replay&)> arrange = {}) {
        state(std::move(label), arrange ? arrange : [](Screen&, keywalk::Replay&) {});
        states_.back().env = std::move(env);
        return *this;
    }

    // A key pressed whether the hint names it or not (a key the footer
    // leaves out, a cursor at the hand's end, a refusal's sound and
    // message): in the state `arrange` brings the screen to from its first
    // frame, pressing `event` must bring `effect`. checkKeys presses these
    // after the walk.
    struct Press {
        keywalk::Recipe at;
        input::Event event;
        Effect<Screen> effect;
    };
    KeyEffects& press(std::string label, std::function<void(Screen&, keywalk::Replay&)> arrange,
                      const input::Event& event, Effect<Screen> effect) {
        keywalk::Recipe recipe;
        recipe.label = std::move(label);
        recipe.arrange = [arrange](keywalk::Replay& r) {
            if (auto* typed = dynamic_cast<Screen*>(&r.screen())) arrange(*typed, r);
        };
        presses_.push_back(Press{std::move(recipe), event, std::move(effect)});
        return *this;
    }
    // The last press's state opens under environment switches (a test
    // shot's, a skip to the player's turn).
    KeyEffects& withEnv(std::vector<std::pair<std::string, std::string>> env) {
        if (!presses_.empty()) presses_.back().at.env = std::move(env);
        return *this;
    }
    const std::vector<Press>& presses() const { return presses_; }

    // The walk also reads the hint of every state it visits as the player
    // does: no input named twice, and no row the hint leaves out drawn in
    // the footer (key_hints.h).
    KeyEffects& readHints() {
        readHints_ = true;
        return *this;
    }
    bool readsHints() const { return readHints_; }

    // The row for a hinted input and words; null when there is none. A Move
    // row for the whole pad answers for every direction.
    const Row* find(const ui::KeyInput& in, const std::string& words) const {
        for (const Row& row : rows_) {
            if (row.words != words || row.input.kind != in.kind) continue;
            if (row.input == in || (in.kind == input::Move && row.input.axis == ui::MoveAxis::Any)) return &row;
        }
        return nullptr;
    }
    const std::vector<keywalk::Recipe>& states() const { return states_; }

private:
    std::vector<Row> rows_;
    std::vector<keywalk::Recipe> states_;
    std::vector<Press> presses_;
    bool readHints_ = false;
};

// An event of `kind` (a Move by dx, dy).
inline input::Event key(std::int32_t kind, int dx = 0, int dy = 0) {
    input::Event e{};
    e.kind = kind;
    e.dx = dx;
    e.dy = dy;
    return e;
}

// For an arrange: the event sent as the runner sends it, then a frame.
inline void send(keywalk::Replay& r, const input::Event& e) {
    r.game().send(e);
    if (!r.done()) r.game().frame();
}

// For an arrange: frames run and drawn (some tables pace their computer
// seats as they draw) until `ready` holds, at most `ms` of the clock; false
// when it never did.
template <class Screen>
bool runUntil(Screen& s, keywalk::Replay& r, const std::function<bool(const Screen&)>& ready,
              std::uint32_t ms = 60000) {
    const std::uint32_t end = r.game().now + ms;
    while (!ready(s)) {
        if (r.done() || static_cast<std::int32_t>(r.game().now - end) >= 0) return false;
        r.game().frame();
    }
    return true;
}

// Presses one of a table's unhinted keys in its state.
template <class Screen>
void checkPress(const std::string& id, const typename KeyEffects<Screen>::Press& p) {
    keywalk::Baseline::take();
    keywalk::Replay r(id, p.at);
    const auto* typed = r.ok && !r.done() ? dynamic_cast<const Screen*>(&r.screen()) : nullptr;
    if (!typed) {
        ADD_FAILURE() << id << " " << p.at.describe() << ": the state is not reached";
        return;
    }
    const std::vector<std::string> none;
    const std::string before = p.effect.look(Side<Screen>{typed, false, &none, &r});
    r.step(p.event, true, 1 + static_cast<int>(p.effect.settleMs / 16), 0);
    const Side<Screen> after{r.done() ? nullptr : dynamic_cast<const Screen*>(&r.screen()), r.done(), &r.sounds, &r};
    const std::string now = p.effect.look(after);
    const Verdict v = p.effect.judge(before, now);
    if (keywalk::tracing())
        std::printf("[keys] %s %s: kind %d (%d,%d) -> %s (%s)\n", id.c_str(), p.at.describe().c_str(), p.event.kind,
                    p.event.dx, p.event.dy, p.effect.what.c_str(), v == Verdict::Holds ? "holds" : "FAILS");
    EXPECT_EQ(v, Verdict::Holds) << id << " " << p.at.describe() << ": kind " << p.event.kind << " (" << p.event.dx
                                 << "," << p.event.dy << ") should bring " << p.effect.what << "; before \"" << before
                                 << "\", after \"" << now << "\"";
}

// Tries one named key in the state the walk found it in.
template <class Screen>
Verdict pressOnce(const std::string& id, const keywalk::Named& key, const Effect<Screen>& effect,
                  std::string* report) {
    Verdict best = Verdict::Fails;
    for (const input::Event& press : keywalk::pressesOf(key.input)) {
        const std::unique_ptr<keywalk::Replay> replay = keywalk::replayTo(id, key);
        if (!replay) {
            *report = "the replay went astray";
            return Verdict::Fails;
        }
        keywalk::Replay& r = *replay;
        const auto* typed = dynamic_cast<const Screen*>(&r.screen());
        if (!typed) {
            *report = id + " is not the screen its key table is for";
            return Verdict::Fails;
        }
        const std::vector<std::string> none;
        const std::string before = effect.look(Side<Screen>{typed, false, &none, &r});
        r.step(press, true, 1 + static_cast<int>(effect.settleMs / 16), 0);
        const Side<Screen> after{r.done() ? nullptr : dynamic_cast<const Screen*>(&r.screen()), r.done(), &r.sounds,
                                 &r};
        const std::string now = effect.look(after);
        const Verdict v = effect.judge(before, now);
        if (v == Verdict::Holds) return v;
        if (v == Verdict::Undecided) best = v;
        *report = "before \"" + before + "\", after \"" + now + "\"";
    }
    return best;
}

// Walks the game `id` and checks every key its hints name against the table,
// then the arranged presses.
template <class Screen>
void checkKeys(const std::string& id, const KeyEffects<Screen>& table) {
    SCOPED_TRACE(id);
    struct Pending {
        keywalk::Named key;
        const typename KeyEffects<Screen>::Row* row;
        bool settled = false;
        int tries = 0;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<ui::KeyInput, std::string>> missing;
    keywalk::walk(id, table.states(), [&](const keywalk::Recipe& at, keywalk::Replay& r) {
        const ui::KeyTable* keys = r.keys();
        if (!keys) return;
        if (table.readsHints()) keyhints::expectHintReadsTrue(id, at.describe(), r);
        for (const ui::KeyTable::HintItem& item : keys->hintItems()) {
            for (const ui::KeyInput& in : item.inputs) {
                if (keywalk::isPointer(in)) continue;
                const auto* row = table.find(in, item.action);
                if (!row) {
                    const std::pair<ui::KeyInput, std::string> key{in, item.action};
                    if (std::find(missing.begin(), missing.end(), key) == missing.end()) {
                        missing.push_back(key);
                        ADD_FAILURE() << id << " " << at.describe() << ": the hint names "
                                      << keywalk::inputName(in) << " \"" << item.action
                                      << "\", which the table has no row for; hint \""
                                      << keys->hint(ui::InputDevice::Keyboard) << "\"";
                    }
                    continue;
                }
                Pending* same = nullptr;
                for (Pending& p : pending)
                    if (p.key.input == in && p.key.words == item.action) same = &p;
                // Each key is pressed where it is first named, and again at
                // later states only while its effect stayed undecided.
                if (same && (same->settled || same->tries >= 3 || same->key.at.steps == at.steps)) continue;
                keywalk::Named named{at, in, item.action, keys->hint(ui::InputDevice::Keyboard),
                                     r.screen().debugState()};
                if (!same) {
                    pending.push_back(Pending{named, row});
                    same = &pending.back();
                } else {
                    same->key = named;
                }
                ++same->tries;
                std::string report;
                const Verdict v = pressOnce<Screen>(id, named, row->effect, &report);
                if (keywalk::tracing())
                    std::printf("[keys] %s %s: %s \"%s\" -> %s (%s)\n", id.c_str(), at.describe().c_str(),
                                keywalk::inputName(in).c_str(), item.action.c_str(), row->effect.what.c_str(),
                                v == Verdict::Holds ? "holds" : v == Verdict::Fails ? "FAILS" : "undecided");
                if (v == Verdict::Undecided) continue;
                same->settled = true;
                EXPECT_EQ(v, Verdict::Holds) << id << " " << at.describe() << ": " << keywalk::inputName(in) << " \""
                                             << item.action << "\" should bring " << row->effect.what << "; "
                                             << report << "; hint \"" << named.hint << "\"";
            }
        }
    });
    for (const Pending& p : pending)
        EXPECT_TRUE(p.settled) << id << ": " << keywalk::inputName(p.key.input) << " \"" << p.key.words
                               << "\" never showed " << p.row->effect.what << " (undecided in every state tried)";
    for (const auto& p : table.presses()) checkPress<Screen>(id, p);
}

// Keys pressed where a table lays the screen out, whether its hint names
// them or not: the keys a footer leaves out, a cursor's ends, refusals and
// keys a state must ignore. Each press is a fresh replay of the first frame,
// `arrange` on the typed screen, then `presses` sent in turn; the effect is
// judged around the last of them (its sounds only).
template <class Screen>
void checkPress(const std::string& id, const std::string& label,
                const std::function<void(Screen&, keywalk::Replay&)>& arrange,
                const std::vector<input::Event>& presses, const Effect<Screen>& effect) {
    SCOPED_TRACE(id + " " + label);
    keywalk::Baseline::take();
    keywalk::Recipe recipe;
    recipe.label = label;
    recipe.arrange = [arrange](keywalk::Replay& r) {
        if (auto* typed = dynamic_cast<Screen*>(&r.screen())) arrange(*typed, r);
    };
    keywalk::Replay r(id, recipe);
    ASSERT_TRUE(r.ok && !r.done()) << id << " " << label << ": the state is not reached";
    ASSERT_FALSE(presses.empty());
    for (std::size_t i = 0; i + 1 < presses.size() && !r.done(); ++i) r.step(presses[i], false);
    ASSERT_FALSE(r.done()) << label << ": the screen ended before the last press";
    const auto* typed = dynamic_cast<const Screen*>(&r.screen());
    ASSERT_NE(typed, nullptr) << id << " is not the screen its key table is for";
    r.sounds.clear();
    const std::vector<std::string> none;
    const std::string before = effect.look(Side<Screen>{typed, false, &none, &r});
    r.step(presses.back(), true, 1 + static_cast<int>(effect.settleMs / 16), 0);
    const Side<Screen> after{r.done() ? nullptr : dynamic_cast<const Screen*>(&r.screen()), r.done(), &r.sounds, &r};
    const std::string now = effect.look(after);
    EXPECT_EQ(effect.judge(before, now), Verdict::Holds)
        << id << " " << label << ": the press should bring " << effect.what << "; before \"" << before
        << "\", after \"" << now << "\"";
}
template <class Screen>
void checkPress(const std::string& id, const std::string& label, const std::function<void(Screen&)>& arrange,
                const std::vector<input::Event>& presses, const Effect<Screen>& effect) {
    checkPress<Screen>(
        id, label, [arrange](Screen& s, keywalk::Replay&) { arrange(s); }, presses, effect);
}

// What `look` reports stays as it was and the press plays no sound: a key
// the state ignores.
template <class Screen>
Effect<Screen> ignores(std::string what, std::function<std::string(const Screen&)> look) {
    Effect<Screen> quiet = changes<Screen>(std::move(what), std::move(look));
    quiet.what = "nothing (" + quiet.what + " unchanged, no sound)";
    const auto inner = quiet.look;
    quiet.look = [inner](const Side<Screen>& s) {
        return inner(s) + "|" + std::to_string(s.sounds ? s.sounds->size() : 0) + (s.done ? "|ended" : "");
    };
    quiet.judge = [](const std::string& a, const std::string& b) { return a == b ? Verdict::Holds : Verdict::Fails; };
    return quiet;
}

// A page that every input closes (a rules page): after `arrange` opens it,
// each key and the wheel close it, the arrows too when `arrowsClose` (else
// they leave it open), and a drag never does (a touch starts with one, and
// its tap must not act on what lies below).
template <class Screen>
void checkPageClosesOnAnyInput(const std::string& id, const std::function<void(Screen&, keywalk::Replay&)>& arrange,
                               const std::function<bool(const Screen&)>& open, bool arrowsClose) {
    const auto look = [open](const Screen& s) { return std::string(open(s) ? "open" : "closed"); };
    const auto event = [](std::int32_t kind, int dx = 0, int dy = 0) {
        input::Event e{};
        e.kind = kind;
        e.x = 640;
        e.y = 360;
        e.dx = dx;
        e.dy = dy;
        return e;
    };
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Start, input::Help, input::Tab,
                                    input::PagePrev, input::PageNext, input::KeyF, input::KeyP, input::TriggerLeft})
        checkPress<Screen>(id, "the page open, input kind " + std::to_string(kind), arrange, {event(kind)},
                           becomes<Screen>("the page", look, "closed"));
    checkPress<Screen>(id, "the page open, the wheel", arrange, {event(input::Wheel, 0, -1)},
                       becomes<Screen>("the page", look, "closed"));
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, -1}})
        checkPress<Screen>(id, "the page open, an arrow", arrange, {event(input::Move, dx, dy)},
                           becomes<Screen>("the page", look, arrowsClose ? "closed" : "open"));
    for (const std::int32_t kind : {input::DragStart, input::DragMove, input::DragEnd})
        checkPress<Screen>(id, "the page open, a drag (kind " + std::to_string(kind) + ")", arrange, {event(kind)},
                           becomes<Screen>("the page", look, "open"));
}

}  // namespace keypress

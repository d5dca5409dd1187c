#pragma once
// Walks the states of a game that a player's keys meet, and presses the keys
// its hint names there: the ground of the key hint test (every named key
// does something, none is named twice) and of the press-each-key tables
// (key_press.h: every named key does what its table says).
//
// A walk is a seeded run of the lab's bot from the first frame: the state
// after each of its events is visited. Besides it, the rules page opened at
// the walk's end and from the first frame, and any state a caller adds (a
// Recipe with an `arrange`, or an autoplay switch in its `env`, for a result
// panel the bot does not reach). Screens cannot be copied, so a press is
// tried on a replay: a fresh screen brought to the same state by the same
// recipe (everything runs on the fake clock, so a replay is exact; a replay
// that misses the walk's state fails the check). OV_KEY_WALK_TRACE=1 prints
// what each pressed key did.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/key_table.h"
#include "minigame/bot_event.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "support/game_drive.h"
#include "support/temp_env.h"

namespace keywalk {

// Events of the walk's bot run (the lab bot, seeded); after each, the clock
// moves on as a player would take their time, then a few frames are run.
inline constexpr int kWalkSteps = 30;
inline constexpr std::uint32_t kThinkMs = 300;
inline constexpr int kFramesPerStep = 2;
inline constexpr int kScreenSeed = 7;
inline constexpr int kBotSeed = 5;

class Replay;

// How to bring a fresh screen to a state: the first frame, `steps` events of
// the seeded bot with their frames, then `then` (a frame after each), then
// `arrange` on the replay (which may run frames of its own) and one more
// frame.
struct Recipe {
    int steps = 0;
    std::vector<input::Event> then;
    std::function<void(Replay&)> arrange;
    std::string label;  // what the state is, for messages
    // Environment switches set while the screen is made and played (an
    // autoplay switch, say).
    std::vector<std::pair<std::string, std::string>> env;

    std::string describe() const {
        if (!label.empty()) return label;
        return "after " + std::to_string(steps) + " bot events";
    }
};

// The settings and language a walk started with. Some keys change what the
// games keep in the settings (LianLianKan's faces and stage, match-3's best
// score, the riichi table's language), so every replay starts from these
// and leaves the process as it found it.
struct Baseline {
    ui::Settings settings;
    std::string language;
    static Baseline& get() {
        static Baseline b;
        return b;
    }
    static void take() {
        get().settings = ui::settings();
        get().language = ui::languageOverride();
    }
};

// A game replayed to a recipe's state; the sounds played from then on are
// kept (those of the replay itself are dropped). A walk's own game draws the
// frame after every event, since some screens lay out what the keys and
// taps act on as they draw; a replay draws only its last frame, which is
// cheaper, unless told to draw them all (replayTo() asks for that where the
// cheap replay misses the walk's state).
class Replay {
public:
    Replay(const std::string& id, const Recipe& recipe, bool drawEveryFrame = true)
        : savedSettings_(ui::settings()), savedLanguage_(ui::languageOverride()), drawEvery_(drawEveryFrame) {
        ui::settings() = Baseline::get().settings;
        ui::languageOverride() = Baseline::get().language;
        for (const auto& [name, value] : recipe.env) env_.push_back(std::make_unique<testutil::ScopedEnv>(name.c_str(), value));
        game_ = std::make_unique<testutil::DrivenGame>(id, kScreenSeed, [this](ui::MiniGameContext& ctx) {
            ctx.playSound = [this](const std::string& name) { sounds.push_back(name); };
        });
        // The hint checks read the texts of the state's drawn frame.
        game_->recordDrawnTexts();
        ++stats().replays;
        ok = game_->init();
        if (!ok) return;
        const int events = recipe.steps + static_cast<int>(recipe.then.size());
        game_->frame(drawEvery_ || (events == 0 && !recipe.arrange));
        core::CountedRng rng(kBotSeed);
        int sent = 0;
        const auto last = [&] { return ++sent == events && !recipe.arrange; };
        for (int i = 0; i < recipe.steps && !done(); ++i) step(ui::randomBotEvent(rng, 1280, 720, false), last());
        for (const input::Event& ev : recipe.then)
            if (!done()) step(ev, last());
        if (recipe.arrange && !done()) {
            recipe.arrange(*this);
            if (!done()) game_->frame();
        }
        sounds.clear();
    }

    // One event as the runner hands it on, then the player's pause and the
    // frames after it, the last one drawn when `draw` (or when every frame is).
    void step(const input::Event& ev, bool draw = true, int frames = kFramesPerStep, std::uint32_t pauseMs = kThinkMs) {
        game_->send(ev);
        game_->now += pauseMs;
        for (int f = 0; f < frames && !done(); ++f) game_->frame(f + 1 == frames && (draw || drawEvery_));
        ++stats().steps;
    }
    // Replays made and events replayed in this process, for the trace.
    struct Stats {
        int replays = 0;
        int steps = 0;
    };
    static Stats& stats() {
        static Stats s;
        return s;
    }
    bool done() const { return game_->done(); }
    testutil::DrivenGame& game() { return *game_; }
    ui::MiniGameScreen& screen() { return game_->screen(); }
    const ui::KeyTable* keys() { return game_->screen().keyTable(); }

    ~Replay() {
        game_.reset();
        while (!env_.empty()) env_.pop_back();
        ui::settings() = savedSettings_;
        ui::languageOverride() = savedLanguage_;
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    bool ok = false;
    std::vector<std::string> sounds;

private:
    ui::Settings savedSettings_;
    std::string savedLanguage_;
    bool drawEvery_ = true;
    std::vector<std::unique_ptr<testutil::ScopedEnv>> env_;
    std::unique_ptr<testutil::DrivenGame> game_;
};

// Whether a replay reached the state its walk saw: the same hint and the
// same state line. A failure, when asked for, names where it was replayed to.
inline bool replayed(Replay& r, const std::string& id, const std::string& where, const std::string& hint,
                     const std::string& state, bool report = true) {
    const ui::KeyTable* keys = r.keys();
    const std::string now = keys ? keys->hint(ui::InputDevice::Keyboard) : std::string();
    if (!r.done() && now == hint && r.screen().debugState() == state) return true;
    if (!report) return false;
    ADD_FAILURE() << id << " " << where << ": the replay does not reach the walk's state (hint \"" << now
                  << "\", walk's \"" << hint << "\"; state \"" << (r.done() ? "ended" : r.screen().debugState())
                  << "\", walk's \"" << state << "\")";
    return false;
}

// The key presses an input of the hint stands for: one event, or for a Move
// row one per direction it takes ("Arrows/WASD" names four directions; at
// the edge of a board one of them rightly does nothing).
inline std::vector<input::Event> pressesOf(const ui::KeyInput& in) { return ui::KeyTable::eventsOf(in); }

// Pointer inputs act where they land: a walk presses only keys.
inline bool isPointer(const ui::KeyInput& in) {
    return in.kind == input::Tap || in.kind == input::Wheel || in.kind == input::DragStart ||
           in.kind == input::DragMove || in.kind == input::DragEnd;
}

// OV_KEY_WALK_TRACE set: the walks print each key they press and what came of it.
inline bool tracing() { return std::getenv("OV_KEY_WALK_TRACE") != nullptr; }

inline std::string inputName(const ui::KeyInput& in) {
    const std::string name = ui::keyName(in, ui::InputDevice::Keyboard);
    return (name.empty() ? "kind " + std::to_string(in.kind) : name) + " (kind " + std::to_string(in.kind) +
           " axis " + std::to_string(static_cast<int>(in.axis)) + ")";
}

// A key the hint named in a state: where, which input, under which words.
struct Named {
    Recipe at;
    ui::KeyInput input;
    std::string words;
    std::string hint;   // the whole hint there
    std::string state;  // the screen's state line there
};

// A replay at the state where the walk named a key: the cheap one, else one
// that draws every frame; null, with a failure, when neither reaches it.
inline std::unique_ptr<Replay> replayTo(const std::string& id, const Named& key) {
    auto r = std::make_unique<Replay>(id, key.at, false);
    if (r->ok && replayed(*r, id, key.at.describe(), key.hint, key.state, false)) return r;
    r.reset();
    r = std::make_unique<Replay>(id, key.at, true);
    if (r->ok && replayed(*r, id, key.at.describe(), key.hint, key.state)) return r;
    return nullptr;
}

// The states of a walk, in order: every state of the bot run (until the
// game ends), the rules page from the first frame and from the bot run's
// last state, then the caller's extra recipes. `visit` sees each state with
// its replay (or the walk's own game) and must not change it.
inline void walk(const std::string& id, const std::vector<Recipe>& extra,
                 const std::function<void(const Recipe&, Replay&)>& visit) {
    Baseline::take();
    Replay run(id, Recipe{});
    if (!run.ok) {
        ADD_FAILURE() << id << " does not start";
        return;
    }
    core::CountedRng rng(kBotSeed);
    int steps = 0;
    for (;; ++steps) {
        if (run.done()) break;
        visit(Recipe{steps, {}, {}, "", {}}, run);
        if (steps == kWalkSteps) break;
        run.step(ui::randomBotEvent(rng, 1280, 720, false));
    }
    input::Event help{};
    help.kind = input::Help;
    // The rules page from the first frame comes before the one at the walk's
    // end: a key first named there is pressed on a replay of one event, not
    // of the whole run (which replays every move a computer player searched).
    const Recipe firstRules{0, {help}, {}, "the rules page from the first frame", {}};
    {
        Replay at(id, firstRules);
        if (at.ok && !at.done()) visit(firstRules, at);
    }
    // The walk's own game is done with: the rules page opened on it costs
    // no replay.
    if (!run.done() && steps > 0) {
        run.step(help);
        if (!run.done()) visit(Recipe{steps, {help}, {}, "the rules page at the walk's end", {}}, run);
    }
    for (const Recipe& recipe : extra) {
        Replay at(id, recipe);
        if (!at.ok || at.done()) continue;
        visit(recipe, at);
    }
}

// Every key a walk's hints name, each (input, words) once: at the first
// state that names it. `eachState` sees every state too (for checks of the
// hint itself).
inline std::vector<Named> namedKeys(const std::string& id, const std::vector<Recipe>& extra = {},
                                    const std::function<void(const Recipe&, Replay&)>& eachState = {}) {
    std::vector<Named> out;
    std::vector<std::pair<ui::KeyInput, std::string>> seen;
    walk(id, extra, [&](const Recipe& at, Replay& r) {
        if (eachState) eachState(at, r);
        const ui::KeyTable* keys = r.keys();
        if (!keys) return;
        for (const ui::KeyTable::HintItem& item : keys->hintItems()) {
            for (const ui::KeyInput& in : item.inputs) {
                if (isPointer(in)) continue;
                const std::pair<ui::KeyInput, std::string> key{in, item.action};
                if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
                seen.push_back(key);
                out.push_back(Named{at, in, item.action, keys->hint(ui::InputDevice::Keyboard), r.screen().debugState()});
            }
        }
    });
    return out;
}

}  // namespace keywalk

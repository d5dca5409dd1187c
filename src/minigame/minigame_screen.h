#pragma once
// The contract every minigame screen fulfils. A screen never runs a loop of
// its own, never reads input itself and never presents: the runner
// (minigame_runner.h) calls init once, then per frame update, done and render,
// and hands it one input event at a time, until done answers true. The
// factory (games/minigame_factory.h) builds screens by game id from a
// MiniGameContext; peg solitaire (peg_game.h) is the one game outside it.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/input.h"
#include "app/key_table.h"

namespace core {
struct GameRules;
}

namespace ui {

class TextCache;

// What a screen is built from. A plain record passed by value; each screen
// keeps its own copy as its first member. Nothing here is owned.
struct MiniGameContext {
    SDL_Renderer* renderer = nullptr;
    TextCache* textCache = nullptr;
    // The loaded rule documents; minigame_rules.json also holds the screens'
    // layouts under "views".
    const core::GameRules* rules = nullptr;
    // bio.json when the caller has it loaded, else null.
    const nlohmann::json* bio = nullptr;
    int width = 1280;  // logical canvas
    int height = 720;
    int pos = 0;          // the player's position on the route, from 0
    int routeLength = 1;  // positions on the route, at least 1
    int wealth = 0;
    int officialLevel = 0;
    std::string routeId;  // "" when none
    int difficulty = 0;   // 0: none given
    bool randomLayout = false;  // a random layout instead of the progression's
    bool labList = false;       // opened from the lab's list for free play
    bool campaign = false;      // played as a life's challenge
    // "dark"/"flip", "draw"/"block"/"threes"/"fives", "battle"/"river",
    // "qm"/"qhp"; "" is the game's default.
    std::string variant;
    int seed = 0;    // 0: the game seeds itself from time and entropy
    int target = 0;  // goal override when positive; 0 = the game's own goal
    // Optional non-blocking event source: fills the event and returns true
    // when one is pending, false at once when none is.
    std::function<bool(input::Event&)> poll;
    // Plays a named sound effect ("winSoft", "cardClick", ...); may be empty.
    std::function<void(const std::string&)> playSound;
    // The run's millisecond clock and its wait; empty: SDL's ticks and
    // SDL_Delay. The runner hands the clock's tick to update and paces frames
    // by it; screens read it before their first frame. Tests set fakes.
    std::function<std::uint32_t()> ticks;
    std::function<void(std::uint32_t ms)> sleep;
};

// The clock a screen reads before its first frame: the context's ticks when
// set (tests set fakes), else SDL's.
std::function<std::uint32_t()> contextTicks(const MiniGameContext& context);

// The seed a screen starts from: the context's, or a fresh one from time and
// entropy when the context gives 0.
std::uint32_t contextSeed(const MiniGameContext& context);

// A game's own words for refusing a canvas (i18n keys): no renderer or text
// cache, and a canvas too small. A key left out takes the shared text.
struct CanvasRefusals {
    const char* noRenderer = nullptr;
    const char* tooSmall = nullptr;
};

// Whether the context can hold the game `id`: a renderer and a text cache, and
// a canvas of at least minWidth x minHeight. When not, the error says what it
// lacks in the player's language: in the game's own words when it has them,
// else naming the game. Every screen's init starts with it.
bool canvasReady(const MiniGameContext& context, const std::string& id, int minWidth, int minHeight,
                 std::string* error, const CanvasRefusals& own = {});

// The game's one name (gameDisplayName) from the context's rule documents;
// the id when the context has none.
std::string contextGameName(const MiniGameContext& context, const std::string& id);

// The outcome of one run. A caller counts a minigame as won only when
// finished is true, aborted is false and won is true.
struct MiniGameResult {
    bool finished = false;  // init succeeded and the game ran (stays true on abort)
    bool won = false;       // the screen's won() when the run ended through done()
    bool aborted = false;   // ended without done(): quit, event source, frame hook, exception
    std::string error;      // why the run failed to start; "" otherwise
    std::string gameId;     // left "" by the runner; the caller fills it
    std::string message;    // translated result line or abort reason
};

class MiniGameScreen {
public:
    virtual ~MiniGameScreen() = default;
    // Once before the first frame: checks what the game needs, seeds its
    // generator from the context's seed and loads its files. False refuses
    // the run, optionally with a message in *error.
    virtual bool init(std::string* error) = 0;
    // Once per frame before drawing, with that frame's millisecond tick.
    virtual void update(std::uint32_t nowTicks);
    // True: the screen animates by itself, so the runner polls and paces
    // frames; false: it changes only on input and the runner blocks.
    virtual bool continuous() const;
    // Draws the whole frame on the width x height logical canvas; the runner
    // has cleared it already.
    virtual void render(SDL_Renderer* renderer, TextCache& text, int width, int height) = 0;
    // Every input event except Quit (ends the run) and Help (showRules).
    virtual void onEvent(const input::Event& event) = 0;
    // Opens the game's rules page; false when it has none.
    virtual bool showRules();
    virtual bool done() const = 0;
    // Read once, right after done() answered true.
    virtual bool won() const = 0;
    // One line of state for logs and the lab's bot.
    virtual std::string debugState() const;
    // The key table of the screen's current mode: the screen's input goes
    // through it and its footer hint is made from it. A Help row in it takes
    // the Help key (else the runner opens the rules). Null: no table.
    virtual const KeyTable* keyTable() const;

    // Plays a named effect through the context's playSound; nothing when it
    // is empty.
    static void playSound(const MiniGameContext& context, const char* name);
};

}  // namespace ui

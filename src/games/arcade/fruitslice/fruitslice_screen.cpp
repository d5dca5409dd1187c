/*
 * Puts the slicing rules on screen as a real-time arcade game: pointer moves become slice calls,
 * each update steps the game, and the events that come back become sounds and short-lived effects.
 * The rules alone decide score and end, in state_; the trail, halves, sparks and popups are
 * decoration and do not feed back into it. Key tables built once in the constructor route input to
 * the handlers for play, the result panel and the rules page. init must run before play, as it
 * picks mode and seed and resets the rest.
 */
#include "games/arcade/fruitslice/fruitslice_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/app_services.h"
#include "minigame/minigame_draw.h"
#include "minigame/turn_driver.h"
#include "services/text_format.h"

namespace ui {
namespace {

// "#RRGGBB" as an opaque packed colour (red in the low byte).
constexpr std::uint32_t hexColour(const char* text) {
    // Reads exactly six digits after the first character, so the text must have that many.
    // "#F7A8B8" becomes 0xFFB8A8F7: red and blue change places and green stays.
    std::uint32_t rgb = 0;
    for (int i = 1; i <= 6; ++i) {
        const char c = text[i];
        // Lowercase is tested first because its letters also compare above 'A'.
        const std::uint32_t v = c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0';
        rgb = rgb << 4 | v;
    }
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

// The row number is the fruit kind that spawnItem draws, so the table needs six rows; fruitLook
// folds by the same number.
constexpr FruitSliceGame::FruitLook kFruits[6] = {
    {"桃", hexColour("#F7A8B8"), hexColour("#FFD1DC"), hexColour("#8A2C44")},
    {"李", hexColour("#7D3C98"), hexColour("#C39BD3"), hexColour("#FFFFFF")},
    {"杏", hexColour("#F4A261"), hexColour("#FFD8A8"), hexColour("#6B3400")},
    {"梨", hexColour("#C5E384"), hexColour("#F1F8E9"), hexColour("#3C5A17")},
    {"橙", hexColour("#F28C28"), hexColour("#FFC078"), hexColour("#663000")},
    {"柚", hexColour("#E9C46A"), hexColour("#F4E1A1"), hexColour("#6B4E00")},
};
constexpr FruitSliceGame::FruitLook kBomb{"炸", hexColour("#5A1E1E"), hexColour("#C0392B"), hexColour("#FFE9E4")};

constexpr float kHalfLife = 0.36f;
constexpr std::uint32_t kTrailMs = 220;
constexpr std::size_t kTrailMax = 64;

// The right and bottom edges are outside, so areas that touch do not share a pixel: with left 804
// and width 144, x 947 is in and 948 is out.
bool inside(int x, int y, int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
}

// Gives 0 to 0.999 for the effects. Using rand and not the game's own generator keeps the looks
// from altering which items are thrown.
float unit() { return static_cast<float>(std::rand() % 1000) / 1000.0f; }

}  // namespace

// The game made here only gives state_ a valid value; init replaces it with the chosen mode and
// seed.
FruitSliceGame::FruitSliceGame(const MiniGameContext& context)
    : ArcadeFrameScreen(context), state_(fruitslice::newGame(false, 1)) {
    buildKeys();
}

// The handlers hold this, so the screen must stay at the same address while the tables are in use.
void FruitSliceGame::buildKeys() {
    const auto drag = [this](const input::Event& e) { onDrag(e); };
    const auto restart = [this] { this->restart(); };
    // A game that has not begun looks like the one a restart deals: the hint
    // offers no restart then, though the keys still deal anew (unnamed rows).
    const auto begun = [this] {
        // The clock is rounded up, so a timed game counts as begun by time only after a full
        // second: 59.5 rounds to 60 and does not count, 59.0 does. A visible item usually makes it
        // true sooner.
        return !state_.items.empty() || state_.sliced > 0 || state_.lives < fruitslice::kStartLives ||
               (state_.timed && std::ceil(state_.timeLeft) < fruitslice::kTimedSeconds);
    };
    // Leaving during play reports no win, even with twenty fruits cut; leaving from the result
    // panel goes through finish(true) and can.
    const auto quit = [this] { finish(false); };
    playKeys_.on(input::Tap, "", [this](const input::Event& e) { onPlayTap(e.x, e.y); })
        .on(input::DragStart, "", drag)
        .on(input::DragMove, "ui.fruit.key.slice", drag)
        .on(input::DragEnd, "", drag)
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "ui.fruit.key.mode", [this] { setMode(!state_.timed); },
            [this] { return !context_.campaign; })
        .on(input::Confirm, "ui.fruit.key.restart", restart, begun)
        .on(input::Enter, "ui.fruit.key.restart", restart, begun)
        .on(input::Confirm, "", restart)
        .on(input::Enter, "", restart)
        .on(input::Help, "ui.fruit.key.rules", [this] { rulesOpen_ = true; })
        .on(input::Back, "ui.fruit.key.leave", quit)
        .on(input::Start, "", quit);
    addResultPanelKeys(resultKeys_, 412, "ui.fruit.key.retry", "ui.fruit.key.leave", restart, [this] { finish(true); });
    resultKeys_.on(input::Help, "ui.fruit.key.rules", [this] { rulesOpen_ = true; });
    addRulesPageKeys(rulesKeys_, "ui.fruit.key.close", rulesOpen_);
}

const FruitSliceGame::FruitLook& FruitSliceGame::fruitLook(int kind, bool bomb) {
    if (bomb) return kBomb;
    // The second remainder covers negative kinds, which would otherwise index before the table: -1
    // becomes 5.
    return kFruits[((kind % 6) + 6) % 6];
}

bool FruitSliceGame::init(std::string* error) {
    if (!canvasUsable("fruitSlice", error)) return false;
    bool timed = context_.variant == "timed";
    // When set, the environment variable overrides the context's variant, and a value other than
    // "timed" means classic. It has to be read before newGame, which takes the mode.
    if (const char* mode = std::getenv("OV_FRUIT_MODE")) timed = std::strcmp(mode, "timed") == 0;
    if (const char* autoSwitch = std::getenv("OV_FRUIT_AUTO")) autoplay_ = std::strcmp(autoSwitch, "1") == 0;
    // Seed 0 asks for a fresh game each time.
    const std::uint32_t seed = contextSeed(context_);
    state_ = fruitslice::newGame(timed, seed);
    if (const char* limit = std::getenv("OV_FRUIT_TIME")) {
        const double seconds = std::strtod(limit, nullptr);
        // Text that is not a number parses as 0 and is ignored, as are negative values; a huge or
        // infinite one is held to a million seconds. Classic games ignore the limit.
        if (seconds > 0 && timed) state_.timeLeft = static_cast<float>(std::min(seconds, 1e6));
    }
    done_ = won_ = false;
    rulesOpen_ = false;
    dragging_ = hasPrevPoint_ = touched_ = false;
    flash_ = 0;
    tipFade_ = 0;
    // Zero stands for no update yet, and addTrailPoint then asks the context's clock.
    lastUpdateTick_ = 0;
    autoBudget_.reset();
    trail_.clear();
    halves_.clear();
    particles_.clear();
    popups_.clear();
    return true;
}

void FruitSliceGame::finish(bool withResult) {
    done_ = true;
    // Judged from the state at the moment of leaving, replacing what update stored before.
    won_ = withResult && fruitslice::isWin(state_);
}

void FruitSliceGame::restart() {
    // Seeds the next game from where the generator now stands. The added 1 makes the deal differ
    // even if nothing has been drawn since the last one; should the sum wrap to 0, newGame takes
    // 1.
    state_ = fruitslice::newGame(state_.timed, state_.rng + 1);
    clearEffects();
    autoBudget_.reset();
    playSound(context_, "click");
}

void FruitSliceGame::setMode(bool timed) {
    // Choosing the mode already in play does nothing, so a stray tap on its button does not throw
    // away the running game. Campaign play keeps its given mode, by tap as well as by key.
    if (context_.campaign || state_.timed == timed) return;
    state_ = fruitslice::newGame(timed, state_.rng);
    clearEffects();
    autoBudget_.reset();
    playSound(context_, "click");
}

// Also ends the current stroke, so a blade held down through a restart does not cut from its old
// position in the new game.
void FruitSliceGame::clearEffects() {
    trail_.clear();
    halves_.clear();
    particles_.clear();
    popups_.clear();
    flash_ = 0;
    dragging_ = hasPrevPoint_ = touched_ = false;
}

// Works in canvas pixels. The last area is the 320 x 240 field drawn at 2.5 pixels a unit, hence
// 800 x 600.
void FruitSliceGame::onPlayTap(int x, int y) {
    if (inside(x, y, 804, 20, 144, 52)) {
        rulesOpen_ = true;
    } else if (inside(x, y, 958, 20, 144, 52)) {
        restart();
    } else if (inside(x, y, 34, 136, 85, 38)) {
        setMode(false);
    } else if (inside(x, y, 125, 136, 85, 38)) {
        setMode(true);
    } else if (onExitButton(context_.width, x, y)) {
        finish(false);
    } else if (inside(x, y, 240, 96, 800, 600)) {
        // A tap marks the blade but cuts nothing.
        dragging_ = true;
        // Without a previous point, a drag that follows begins a stroke of its own and does not
        // cut from an older position.
        hasPrevPoint_ = false;
        addTrailPoint(static_cast<float>(x), static_cast<float>(y));
        touched_ = true;
    }
}

// The blade follows the pointer; each move cuts along the segment from the
// point before.
void FruitSliceGame::onDrag(const input::Event& event) {
    switch (event.kind) {
        case input::DragStart:
            dragging_ = true;
            hasPrevPoint_ = false;
            addTrailPoint(static_cast<float>(event.x), static_cast<float>(event.y));
            touched_ = true;
            break;
        case input::DragMove: {
            // A move can arrive without a start, for example after clearEffects ended the stroke;
            // it then begins a new one.
            if (!dragging_) {
                dragging_ = true;
                hasPrevPoint_ = false;
            }
            addTrailPoint(static_cast<float>(event.x), static_cast<float>(event.y));
            const float px = fieldX(static_cast<float>(event.x)), py = fieldY(static_cast<float>(event.y));
            // The first move of a stroke only records its point; with moves at A, B and C the cuts
            // are A-B and B-C. Cutting along the segment means a fast swipe does not skip items
            // between two moves. Points go to slice in field units, not canvas pixels.
            if (hasPrevPoint_ && !state_.over) handleEvents(fruitslice::slice(state_, prevX_, prevY_, px, py));
            prevX_ = px;
            prevY_ = py;
            hasPrevPoint_ = true;
            break;
        }
        default:
            dragging_ = false;
            hasPrevPoint_ = false;
            break;
    }
}

// Play stands still while the rules are open or the screen is done, but the effects below keep
// ageing and fading.
void FruitSliceGame::update(std::uint32_t now) {
    const float dt = frameSeconds(now, fruitslice::kMaxStep);

    if (std::getenv("OV_FRUIT_TRACE")) {
        static int traceFrames = 0;
        // The counter is static, so it runs on across games and screens; one line is logged every
        // 60 updates.
        if (++traceFrames % 60 == 0) {
            char line[160];
            std::snprintf(line, sizeof line, "[fruit-trace] dt=%.3f elapsed=%.2f items=%d score=%d phase=%d",
                          static_cast<double>(dt), static_cast<double>(state_.elapsed),
                          static_cast<int>(state_.items.size()), state_.score, state_.over ? 1 : 0);
            turnLog(line);
        }
    }

    if (!done_ && !rulesOpen_) {
        if (autoplay_ && !state_.over) {
            // Autoplay goes on only while the budget allows it; once refused, it stays off until
            // init reads the switch again.
            if (autoBudget_.spend("fruit")) {
                const std::vector<fruitslice::Event> events = fruitslice::autoSlice(state_);
                if (!events.empty()) touched_ = true;
                handleEvents(events);
            } else {
                autoplay_ = false;  // the player takes over
            }
        }
        // The automatic cut comes before the step, as in the engine's apply. After the end step
        // returns no events, so the closing sound is not repeated.
        handleEvents(fruitslice::step(state_, dt));
        if (state_.over) won_ = fruitslice::isWin(state_);
    }

    while (!trail_.empty() && now - trail_.front().tick > kTrailMs) trail_.erase(trail_.begin());
    // Halves live in field units and are pulled down a little more gently than the items. Their
    // gap starts at 4 units a side and grows by 46 a second, to about 20 over kHalfLife.
    ageEffects(halves_, dt, [dt](Half& h) {
        h.x += h.vx * dt;
        h.y += h.vy * dt;
        h.vy += 260.0f * dt;
        h.separation += h.side * 46.0f * dt;
    });
    // Sparks are kept in canvas pixels, unlike halves and popups, so their speeds are not
    // comparable with those.
    ageSparks(particles_, dt, 300.0f);
    ageEffects(popups_, dt, [dt](Popup& p) { p.y -= 26.0f * dt; });
    // A full flash fades in 1 / 1.8, about 0.56 s.
    if (flash_ > 0) flash_ = std::max(flash_ - 1.8f * dt, 0.0f);
    if (touched_) tipFade_ = std::min(tipFade_ + 3.0f * dt, 1.0f);

    endFrame();
}

// Events are taken in order, after the rules have already finished changing state_. What is read
// from state_ here is therefore the final result, while a position must come from the event
// because the item is gone.
void FruitSliceGame::handleEvents(const std::vector<fruitslice::Event>& events) {
    for (const fruitslice::Event& e : events) {
        switch (e.kind) {
            case fruitslice::EventKind::Spawned: break;
            case fruitslice::EventKind::Sliced: {
                const FruitLook& look = fruitLook(e.fruitKind, false);
                spawnJuice(e.x, e.y, look.skin, look.flesh);
                for (float side : {-1.0f, 1.0f}) {
                    Half h;
                    h.x = e.x;
                    h.y = e.y;
                    h.kind = e.fruitKind;
                    h.radius = fruitslice::kItemRadius;
                    h.side = side;
                    h.separation = 4.0f * side;
                    // Each half keeps 0.3 of the fruit's speed and is pushed 26 units a second to
                    // its own side: a fruit moving at 50 gives halves at 41 and -11.
                    h.vx = 26.0f * side + 0.3f * e.vx;
                    h.vy = 0.3f * e.vy;
                    h.life = kHalfLife;
                    h.colour = look.flesh;
                    h.glyphColour = look.glyphColour;
                    h.glyph = look.glyph;
                    halves_.push_back(std::move(h));
                }
                // The brighter cue starts with the third fruit of a chain, the same point at which
                // slice begins to pay a bonus.
                playSound(context_, e.combo >= 3 ? "select" : "pop");
                if (e.bonus >= 1) {
                    Popup p;
                    p.text = trFormat("ui.fruit.combo", std::to_string(e.combo)) + " +" + std::to_string(e.bonus);
                    // The limits keep the text off the field's edges. A popup starting at y 28
                    // rises 26 x 0.9 = 23.4 units in its life and so ends near 4.6, still inside.
                    p.x = std::clamp(e.x, 60.0f, 260.0f);
                    p.y = std::max(e.y - 22.0f, 28.0f);
                    p.life = p.maxLife = 0.9f;
                    popups_.push_back(std::move(p));
                }
                break;
            }
            case fruitslice::EventKind::Dropped: playSound(context_, "lose"); break;
            // In classic mode a GameOver event follows in the same list, so both sounds are asked
            // for.
            case fruitslice::EventKind::BombHit:
                flash_ = 1.0f;
                spawnExplosion(e.x, e.y);
                playSound(context_, "lose");
                break;
            case fruitslice::EventKind::GameOver:
                playSound(context_, fruitslice::isWin(state_) ? "win" : "lose");
                break;
        }
    }
}

void FruitSliceGame::addTrailPoint(float x, float y) {
    // Stamps the point with the last update's tick, so that its age in update is measured on the
    // same clock as now.
    const std::uint32_t tick = lastUpdateTick_ != 0 ? lastUpdateTick_ : contextTicks(context_)();
    trail_.push_back(TrailPoint{x, y, tick});
    // Many moves can arrive between two updates, so the length is limited here as well as by age:
    // the 65th point pushes out the first.
    if (trail_.size() > kTrailMax) trail_.erase(trail_.begin());
}

// Takes field units and converts them once, at birth. The drops start upwards at 30 to 100 pixels
// a second, since y grows downwards, and fall back under the pull in update.
void FruitSliceGame::spawnJuice(float fx, float fy, std::uint32_t skin, std::uint32_t flesh) {
    for (int i = 0; i < 7; ++i) {
        Spark p;
        p.x = static_cast<float>(canvasX(fx));
        p.y = static_cast<float>(canvasY(fy));
        p.vx = (unit() - 0.5f) * 90.0f;
        p.vy = -30.0f - 70.0f * unit();
        p.size = 4.0f * unit() + 3.0f;
        p.colour = unit() < 0.5f ? skin : flesh;
        p.life = p.maxLife = 0.5f;
        particles_.push_back(p);
    }
}

void FruitSliceGame::spawnExplosion(float fx, float fy) {
    for (int i = 0; i < 16; ++i) {
        Spark p;
        p.x = static_cast<float>(canvasX(fx));
        p.y = static_cast<float>(canvasY(fy));
        // Centred on zero in both directions, up to 110 pixels a second each way, so the burst
        // spreads to all sides.
        p.vx = (unit() - 0.5f) * 220.0f;
        p.vy = (unit() - 0.5f) * 220.0f;
        p.size = 5.0f * unit() + 3.0f;
        // Packed like the results of hexColour, red in the low byte: these are #E74C3C and
        // #F5B041.
        p.colour = unit() < 0.5f ? 0xFF3C4CE7u : 0xFF41B0F5u;
        p.life = p.maxLife = 0.6f;
        particles_.push_back(p);
    }
}

std::string FruitSliceGame::subtitle() const {
    // The subtitle names the standard minute even when OV_FRUIT_TIME changed it.
    return state_.timed ? trFormat("ui.fruit.subtitle.timed", "60") : std::string(tr("ui.fruit.subtitle.classic"));
}

// phase is 1 once the game is over and 0 before, as in the trace line of update.
std::string FruitSliceGame::debugState() const {
    char buf[224];
    std::snprintf(buf, sizeof buf, "mode=%s score=%d lives=%d time=%.1f sliced=%d bombs=%d best=%d phase=%d",
                  state_.timed ? "timed" : "classic", state_.score, state_.lives, static_cast<double>(state_.timeLeft),
                  state_.sliced, state_.bombsHit, state_.bestCombo, state_.over ? 1 : 0);
    return buf;
}

}  // namespace ui

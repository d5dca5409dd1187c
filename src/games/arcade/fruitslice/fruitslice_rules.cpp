/*
 * Moves the thrown items, settles cuts and keeps score, with everything held in the GameState that
 * the caller passes in. step runs the clock, the combo window, the waves and the motion, while
 * slice removes what a stroke touches and autoSlice picks strokes and hands them to slice. Each of
 * these three changes the state at once and returns events in the order things happened, or
 * nothing once the game is over. Chance comes only from draw, so the same seed and the same calls
 * replay the same game; adding, dropping or reordering a draw changes each later throw.
 */
#include "games/arcade/fruitslice/fruitslice_rules.h"

#include <algorithm>
#include <cmath>

namespace fruitslice {
namespace {

// Copies reason and score from the state, so the caller must set both before calling it.
Event gameOver(const GameState& state) {
    Event e;
    e.kind = EventKind::GameOver;
    e.reason = state.reason;
    e.score = state.score;
    return e;
}

// Squared distance from (px, py) to the segment; a segment of no length is
// its first point.
float segmentDistanceSq(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float l2 = dx * dx + dy * dy;
    float t = 0.0f;
    // t is the nearest point's place along the segment, held to its ends. For (0, 0)-(10, 0), the
    // point (5, 3) gives t 0.5 and 9, while (13, 4) is held at t 1 and gives 9 + 16 = 25. The
    // length check keeps a stroke without length from dividing by zero.
    if (l2 > 1e-9f) t = std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0f, 1.0f);
    const float cx = x0 + t * dx - px, cy = y0 + t * dy - py;
    return cx * cx + cy * cy;
}

// Takes the item with this id off the field into `out`; false when none has it.
bool takeItem(GameState& state, int id, Item& out) {
    const auto it = std::find_if(state.items.begin(), state.items.end(), [id](const Item& i) { return i.id == id; });
    if (it == state.items.end()) return false;
    // Copied before the erase, which destroys the original; erase also keeps the others in spawn
    // order.
    out = *it;
    state.items.erase(it);
    return true;
}

// An event about an item, at its place.
Event eventAt(const Item& item) {
    Event e;
    e.itemId = item.id;
    e.x = item.x;
    e.y = item.y;
    return e;
}

}  // namespace

// The unsigned product wraps at 2^32, which is the generator's modulus. From state 1 the next
// state is 1015568748, so the draw is about 0.2365.
float draw(GameState& state) {
    state.rng = state.rng * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<double>(state.rng) / 4294967296.0);
}

GameState newGame(bool timed, std::uint32_t seed) {
    GameState s;
    s.timed = timed;
    s.rng = seed != 0 ? seed : 1u;
    return s;
}

// Looks only at the fruits cut, not at how the game ended: a classic game stopped by a bomb after
// twenty fruits is still a win.
bool isWin(const GameState& state) { return state.sliced >= kWinFruits; }

// Uses five draws for a fruit and four for a bomb, which has no kind to pick.
void spawnItem(GameState& state, bool bomb, float x) {
    Item item;
    item.bomb = bomb;
    item.x = x;
    // The launch speed of 330 to 380 against the pull of 300 in step lifts an item about 180 to
    // 240 units, so from kSpawnY it peaks inside the field, near y 65 at the slowest and y 5 at
    // the fastest.
    item.vy = -(draw(state) * 50.0f + 330.0f);
    const float vx = draw(state) * 55.0f + 20.0f;
    // Thrown towards the middle: items starting in the left half drift right, the others left.
    item.vx = x < kFieldWidth / 2 ? vx : -vx;
    item.id = state.nextId++;
    // A draw of exactly 1.0 would give kind 6; the remainder folds it back to 0.
    if (!bomb) item.kind = static_cast<int>(std::floor(draw(state) * 6.0f)) % 6;
    item.y = kSpawnY;
    item.radius = kItemRadius;
    item.rotation = draw(state) * 50.0f - 25.0f;
    item.spin = draw(state) * 110.0f - 55.0f;
    state.items.push_back(item);
}

std::vector<Event> spawnWave(GameState& state) {
    std::vector<Event> events;
    int n = 1;
    if (draw(state) < 0.42f) ++n;
    // The time test comes first, so no number is drawn here during the first 15 seconds.
    if (state.elapsed > 15.0f && draw(state) < 0.5f) ++n;
    // Keeps the field at kMaxItems: with seven items there, a wave of three shrinks to one.
    n = std::min(n, kMaxItems - static_cast<int>(state.items.size()));
    if (n <= 0) return events;
    const float spacing = 200.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Each item gets its own slot between x 60 and 260, with up to 18 units of scatter. Two
        // items have slots 100 wide and centre on 110 and 210.
        float x = draw(state) * 36.0f - 18.0f + (static_cast<float>(i) + 0.5f) * spacing + 60.0f;
        const bool bomb = state.elapsed > 3.0f && draw(state) < 0.1f;
        x = std::max(std::min(x, 290.0f), 30.0f);
        spawnItem(state, bomb, x);
        const Item& item = state.items.back();
        Event e;
        e.kind = EventKind::Spawned;
        e.itemId = item.id;
        e.bomb = item.bomb;
        e.x = item.x;
        e.y = item.y;
        events.push_back(e);
    }
    return events;
}

std::vector<Event> step(GameState& state, float dt) {
    std::vector<Event> events;
    if (state.over) return events;
    // Longer frames are cut to kMaxStep, so the game slows down instead of letting items leap.
    const float d = dt > kMaxStep ? kMaxStep : (dt < 0.0f ? 0.0f : dt);
    state.elapsed += d;

    if (state.timed) {
        state.timeLeft = std::max(state.timeLeft - d, 0.0f);
        // Time running out ends the game before anything moves, falls or is thrown in that frame.
        if (state.timeLeft <= 0.0f) {
            state.over = true;
            state.reason = "time";
            events.push_back(gameOver(state));
            return events;
        }
    }

    if (state.comboTimer > 0.0f) {
        state.comboTimer = std::max(state.comboTimer - d, 0.0f);
        if (state.comboTimer == 0.0f) state.combo = 0;
    }

    state.spawnTimer -= d;
    // The gap is 0.83 s after 10 s of play and stays at 0.45 s from about 42 s on. Even that is
    // longer than the longest step, so one wave a step is enough. New items join the list before
    // the motion below and already move in this step.
    if (state.spawnTimer <= 0.0f) {
        // The gap shortens with play; the overshoot carries into the next one.
        state.spawnTimer += std::max(0.95f - 0.012f * state.elapsed, 0.45f);
        std::vector<Event> spawned = spawnWave(state);
        events.insert(events.end(), spawned.begin(), spawned.end());
    }

    // Only ids are gathered here, since erasing inside the loop would upset the iteration.
    std::vector<int> left;
    for (Item& item : state.items) {
        item.vy += 300.0f * d;
        item.x += item.vx * d;
        item.y += item.vy * d;
        item.rotation += item.spin * d;
        if (item.x < item.radius) {
            item.x = item.radius;
            // fabs sets the direction whatever the sign was, so an item at the wall is always sent
            // inwards, with 0.6 of its speed.
            item.vx = std::fabs(item.vx) * 0.6f;
        }
        if (item.x > kFieldWidth - item.radius) {
            item.x = kFieldWidth - item.radius;
            item.vx = -std::fabs(item.vx) * 0.6f;
        }
        // An item leaves once it is wholly below the field, at y above 255 for radius 15. A new
        // one starts at 246 and is therefore not taken for a dropped one.
        if (item.y - item.radius > kFieldHeight) left.push_back(item.id);
    }

    for (int id : left) {
        Item item;
        if (!takeItem(state, id, item)) continue;
        // A bomb that falls out costs nothing and raises no event.
        if (item.bomb) continue;
        Event e = eventAt(item);
        e.kind = EventKind::Dropped;
        events.push_back(e);
        if (!state.timed) {
            state.lives -= 1;
            if (state.lives <= 0) {
                state.lives = 0;
                state.over = true;
                state.reason = "lives";
                events.push_back(gameOver(state));
                // Other items that fell in the same frame stay in the list, as the game has ended.
                return events;
            }
        }
    }
    return events;
}

std::vector<Event> slice(GameState& state, float x0, float y0, float x1, float y1) {
    std::vector<Event> events;
    if (state.over) return events;
    std::vector<int> hits;
    for (const Item& item : state.items) {
        // The blade is 6 units wider than the item on each side: radius 15 gives a reach of 21.
        const float reach = item.radius + 6.0f;
        if (segmentDistanceSq(item.x, item.y, x0, y0, x1, y1) <= reach * reach) hits.push_back(item.id);
    }
    // Hits are settled from the oldest throw on, which decides the chain and what a classic bomb
    // still lets through. With fruit 4, bomb 5 and fruit 6 under one stroke, 4 scores, 5 ends the
    // game and 6 stays uncut.
    std::sort(hits.begin(), hits.end());
    for (int id : hits) {
        Item item;
        if (!takeItem(state, id, item)) continue;
        Event e = eventAt(item);
        if (item.bomb) {
            state.bombsHit += 1;
            e.kind = EventKind::BombHit;
            e.bomb = true;
            events.push_back(e);
            if (!state.timed) {
                state.over = true;
                state.reason = "bomb";
                events.push_back(gameOver(state));
                return events;
            }
            // The score stops at zero: 20 points less the penalty leaves 0, not -10.
            state.score = std::max(state.score - kBombPenalty, 0);
            state.combo = 0;
            state.comboTimer = 0.0f;
            continue;
        }
        state.sliced += 1;
        // Must read the timer before the next line refills it. The refill also chains the fruits
        // of a single stroke.
        state.combo = state.comboTimer > 0.0f ? state.combo + 1 : 1;
        state.comboTimer = kComboWindow;
        state.bestCombo = std::max(state.bestCombo, state.combo);
        // The first two fruits of a chain give 10 each, the third 15, the fourth 20, so three in
        // one stroke bring 35. No fruit gives less than 10, which the engine's classic score check
        // relies on.
        const int points = state.combo < 3 ? 10 : 5 * state.combo;
        state.score += points;
        e.kind = EventKind::Sliced;
        e.vx = item.vx;
        e.vy = item.vy;
        e.fruitKind = item.kind;
        e.combo = state.combo;
        e.bonus = points - 10;
        events.push_back(e);
    }
    return events;
}

std::vector<Event> autoSlice(GameState& state) {
    std::vector<Event> events;
    if (state.over) return events;
    // Holds copies, because slice removes items from the state while the list is walked. A
    // candidate already taken by a neighbour's stroke is simply no longer there to be hit.
    std::vector<Item> candidates;
    for (const Item& fruit : state.items) {
        if (fruit.bomb || fruit.y >= 234.0f) continue;
        bool nearBomb = false;
        for (const Item& bomb : state.items) {
            if (!bomb.bomb) continue;
            const float dx = bomb.x - fruit.x, dy = bomb.y - fruit.y;
            // Bombs nearer than 25 units rule a fruit out. The stroke below reaches at most 2 + 21
            // = 23 units from the fruit's centre, so it cannot touch a bomb; widening the stroke
            // or the reach in slice means raising this number too.
            if (dx * dx + dy * dy < 625.0f) nearBomb = true;
        }
        if (!nearBomb) candidates.push_back(fruit);
    }
    std::sort(candidates.begin(), candidates.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    for (const Item& c : candidates) {
        std::vector<Event> cut = slice(state, c.x - 2.0f, c.y, c.x + 2.0f, c.y);
        events.insert(events.end(), cut.begin(), cut.end());
        if (state.over) break;
    }
    return events;
}

}  // namespace fruitslice

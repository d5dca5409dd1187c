#pragma once
// Fruit slicing: fruits and bombs are thrown up from below a 320 x 240 field
// (x to the right, y downwards); a swipe cuts the fruits it passes and must
// miss the bombs. Classic mode has three lives (a dropped fruit costs one, a
// cut bomb ends the game); timed mode runs 60 s and a cut bomb costs 30
// points. Twenty fruits cut win. Plain records and free functions over one
// seeded generator: the caller hands in every frame time.
#include <cstdint>
#include <string>
#include <vector>

namespace fruitslice {

inline constexpr float kFieldWidth = 320.0f;
inline constexpr float kFieldHeight = 240.0f;
inline constexpr float kSpawnY = 246.0f;
inline constexpr float kItemRadius = 15.0f;
inline constexpr float kMaxStep = 0.05f;      // longest frame time one step advances
inline constexpr float kComboWindow = 0.45f;  // a cut within this continues the chain
inline constexpr float kTimedSeconds = 60.0f;
inline constexpr int kStartLives = 3;
inline constexpr int kMaxItems = 8;
inline constexpr int kWinFruits = 20;
inline constexpr int kBombPenalty = 30;

struct Item {
    int id = 0;
    bool bomb = false;
    int kind = 0;  // fruit kind 0..5; 0 for bombs
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float radius = kItemRadius;
    float rotation = 0;
    float spin = 0;
};

enum class EventKind { Spawned = 0, Sliced = 1, Dropped = 2, BombHit = 3, GameOver = 4 };

struct Event {
    EventKind kind = EventKind::Spawned;
    int itemId = 0;
    bool bomb = false;
    float x = 0, y = 0, vx = 0, vy = 0;
    int fruitKind = 0;
    int combo = 0;
    int bonus = 0;  // points above the base 10
    int score = 0;
    std::string reason;
};

struct GameState {
    bool timed = false;
    bool over = false;
    std::string reason;  // "time", "lives" or "bomb" once over
    int score = 0;
    int lives = kStartLives;
    float timeLeft = kTimedSeconds;
    float elapsed = 0;
    int combo = 0;
    float comboTimer = 0;
    int bestCombo = 0;
    int sliced = 0;
    int bombsHit = 0;
    std::vector<Item> items;  // in spawn order
    float spawnTimer = 0.45f;
    int nextId = 1;
    std::uint32_t rng = 1;
};

// The generator: one linear congruential step, u = state / 2^32 as the
// nearest float (1.0 can occur).
float draw(GameState& state);

GameState newGame(bool timed, std::uint32_t seed);
// Advances the game by dt seconds (at most kMaxStep, negative counts as 0).
std::vector<Event> step(GameState& state, float dt);
// Cuts along the segment (x0, y0)-(x1, y1) in field units.
std::vector<Event> slice(GameState& state, float x0, float y0, float x1, float y1);
// The unattended cutter: a short stroke through every fruit in the field
// that no bomb lies close to.
std::vector<Event> autoSlice(GameState& state);
std::vector<Event> spawnWave(GameState& state);
void spawnItem(GameState& state, bool bomb, float x);
bool isWin(const GameState& state);

}  // namespace fruitslice

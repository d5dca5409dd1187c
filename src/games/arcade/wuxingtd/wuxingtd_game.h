#pragma once
// The five-element tower defence as plain records and free functions: the
// board (14 x 9 cells of 62 px), enemies walking the map's paths, towers,
// bolts, rings, patches and the fixed-order step that advances the world by
// one frame. The screen holds one Game and calls these; nothing here reads a
// clock or draws.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/arcade/wuxingtd/wuxingtd_maps.h"
#include "games/arcade/wuxingtd/wuxingtd_rules.h"

namespace wuxingtd {

inline constexpr int kCell = 62;
inline constexpr int kBoardX = 30;
inline constexpr int kBoardY = 96;
inline constexpr int kBoardW = kCell * kBoardCols;  // 868
inline constexpr int kBoardH = kCell * kBoardRows;  // 558

struct PointF {
    float x = 0;
    float y = 0;
};

struct Path {
    std::vector<PointF> points;  // cell centres, start first, camp last
    std::vector<float> cumulative;
    float total = 0;
};

struct Enemy {
    int id = 0;
    int kind = 0;
    int element = kNoElement;
    int lane = 0;
    std::string name;
    float x = 0, y = 0;
    float distance = 0;
    float speed = 0;
    float hp = 0;
    float maxHp = 0;
    float radius = 0;
    int bounty = 0;
    int livesCost = 0;
    float slowUntil = 0;
    float slowFactor = 1;
    float poisonUntil = 0;
    float poisonDps = 0;
    float revealedUntil = 0;
    float shield = 0;
    bool dashing = true;
    bool barren = false;
    float dashDistance = 0;
    float restTime = 0;
    float growAt = 0;
    bool dead = false;
    bool leaked = false;
};

struct Tower {
    int id = 0;
    int column = 0;
    int row = 0;
    float x = 0, y = 0;
    int element = 0;
    int level = 1;
    int invested = 0;
    float cooldown = 0;
    int targetId = -1;
};

// A bolt of a 金 or 木 tower.
struct Projectile {
    int id = 0;
    float x = 0, y = 0;
    int targetId = -1;
    float speed = 460;
    float damage = 0;
    int element = 0;
    int effectElement = 0;  // 木 poisons
    float poisonDps = 0;
    float poisonTime = 0;
    float angle = 0;
    bool done = false;
};

// The expanding ring of a 水 tower.
struct WaveRing {
    int id = 0;
    float x = 0, y = 0;
    float radius = 8;
    float maxRadius = 0;
    float speed = 0;
    float width = 0;
    float damage = 0;
    float phase = 0;
    int element = kWater;
    float slowFactor = 1;
    float slowTime = 0;
    std::vector<int> hitIds;
    bool done = false;
};

// The burning ground of a 土 tower.
struct Patch {
    int id = 0;
    int towerId = 0;
    float x = 0, y = 0;
    float radius = 0;
    float timeLeft = 0;
    float duration = 0;
    float dps = 0;
    int element = kEarth;
    bool expired = false;
};

struct Particle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float life = 0;
    float maxLife = 0;
    float size = 0;
    std::uint32_t colour = 0;
};

struct FloatingText {
    float x = 0, y = 0;
    float life = 0;
    float maxLife = 0;
    // A number as drawn, or the value a language key's template wraps.
    std::string text;
    std::uint32_t colour = 0;
    // The template's language key ("{p0}" takes `text`); empty for a bare number.
    std::string key;
};

// A young rabbit waiting to be placed after the enemies have moved.
struct PendingBirth {
    int lane = 0;
    float distance = 0;
    float hp = 0;
};

enum State : int { kPreparing = 0, kBattle = 1, kWon = 2, kLost = 3 };

struct Game {
    std::mt19937 rng{5489u};
    std::uint64_t draws = 0;  // uniform draws taken since seeding
    int nextId = 1;           // one counter for every id; never reset

    int levelIndex = 0;
    bool endless = false;
    std::vector<Path> paths;
    std::vector<GridPoint> buildableCells;    // row by row
    std::vector<std::string> occupiedCells;  // "col,row"

    int gold = 0;
    int lives = 0;
    int wave = 0;       // current wave number, 0 before the first
    int waveCount = 0;  // 0 in endless mode

    bool waveRunning = false;
    std::vector<SpawnEntry> spawnQueue;  // in time order
    float waveClock = 0;

    std::vector<Enemy> enemies;
    std::vector<Tower> towers;
    std::vector<Projectile> bolts;
    std::vector<WaveRing> rings;
    std::vector<Patch> patches;
    std::vector<Particle> particles;
    std::vector<FloatingText> texts;
    std::vector<PendingBirth> births;

    int state = kPreparing;
    bool paused = false;
    int speed = 1;  // 1 or 2
    float now = 0;  // game clock, seconds
    int kills = 0;
    int merit = 0;

    // Selection, shared with the screen.
    int selectedTower = -1;
    GridPoint selectedCell{-1, -1};
    GridPoint buildCell{-1, -1};
    bool buildMenuOpen = false;

    // Bookkeeping for the sums: gold = goldBase + goldIn - goldOut, and
    // merit = 10 x bountyPaid.
    long long goldBase = 0;
    long long goldIn = 0;
    long long goldOut = 0;
    long long bountyPaid = 0;
};

// Reseeds the generator the standard way.
void seedGame(Game& game, std::uint32_t seed);
// A uniform draw in [0, 1): (next output >> 8) x 2^-24.
float uniform(Game& game);

const LevelMap& currentMap(const Game& game);
PointF cellCentre(int column, int row);

void buildPaths(Game& game);
// The point at distance d along the path (clamped to it); the heading of its
// segment when asked.
PointF pointOnPath(const Path& path, float d, float* heading = nullptr);

// (Re)starts a map in a mode; the id counter and the generator go on.
void startLevel(Game& game, int levelIndex, bool endless);

void addGroup(const Game& game, std::vector<SpawnEntry>& list, int kind, int count, int element);
std::vector<SpawnEntry> buildWave(Game& game, int n);
// Calls the next wave, or the next wave early; false when refused.
bool startWave(Game& game);
// What calling the next wave now would pay.
int earlyCallBonus(const Game& game);
// Whether another wave may be called now.
bool canStartWave(const Game& game);

bool isOccupied(const Game& game, int column, int row);
bool canBuild(const Game& game, int column, int row);
bool placeTower(Game& game, int column, int row, int element);
const Tower* findTower(const Game& game, int id);
const Tower* towerAt(const Game& game, int column, int row);
// Upgrades the selected tower; false when there is none, it is at the last
// level or the gold is short.
bool upgradeSelected(Game& game);
// The refund; 0 and no change when no tower has the id.
int sellTower(Game& game, int id);

void spawnEntry(Game& game, const SpawnEntry& entry);
void spawnBirths(Game& game);
bool targetable(const Game& game, const Enemy& enemy, int element);
void damageEnemy(Game& game, Enemy& enemy, float amount, int towerElement, bool silent);
void fireRing(Game& game, const Tower& tower, const TowerStats& stats);
void burst(Game& game, float x, float y, std::uint32_t colour, int count);

// One frame: dt seconds of real time (at most 0.05 s counts), times the speed.
void step(Game& game, float dt);

bool finished(const Game& game);
int livingRabbits(const Game& game);

// The set-ups the screen's demo switches ask for: two phantoms before a 金
// and a 土 tower; a turtle shielding a sheep and a horse before a 金 tower;
// rabbits before a 土 tower. The battle state with no wave running.
enum class Demo { Phantoms, Shield, Rabbits };
void setupDemo(Game& game, Demo demo);

// "五行塔防 波次%d/%d 金币%d 生命%d".
std::string statusLine(const Game& game);

}  // namespace wuxingtd

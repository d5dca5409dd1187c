#pragma once
// The constant tables and formulas of the five-element tower defence: the
// elements and their counter cycle, the five towers and their levels, the ten
// enemy kinds, enemy numbers by map and wave, the economy and the damage rule.
#include <array>
#include <cstdint>
#include <string>

namespace wuxingtd {

// 0 金, 1 木, 2 水, 3 火, 4 土. Enemies use kNoElement; a spawn entry uses
// kDrawElement to have the element drawn when the enemy appears.
using Element = int;
inline constexpr Element kMetal = 0;
inline constexpr Element kWood = 1;
inline constexpr Element kWater = 2;
inline constexpr Element kFire = 3;
inline constexpr Element kEarth = 4;
inline constexpr Element kNoElement = -2;
inline constexpr Element kDrawElement = -1;

// The element each one overcomes: 金克木、木克土、水克火、土克水、火克金.
inline constexpr std::array<int, 5> counterTable{1, 4, 3, 0, 2};

// Packed 0xAABBGGRR; white outside 0..4.
std::uint32_t elementColor(int element);
// "金" .. "土"; "" outside 0..4.
const char* elementGlyph(int element);

struct TowerType {
    int element;
    int cost;
    int range;
    float rate;
    int damage;
    const char* effect;       // "single", "poison", "wave", "beam", "patch"
    const char* description;  // shown in the catalogue and the build menu
};
extern const std::array<TowerType, 5> towerTable;

inline constexpr int kMaxTowerLevel = 3;

struct TowerStats {
    float damage = 0;
    float range = 0;
    float rate = 0;
    float ringSpeed = 0;
    float ringWidth = 0;
    float slowFactor = 1;
    float slowTime = 0;
    float burnDps = 0;
    float splashRadius = 0;
    float splashFraction = 0;
    float patchRadius = 0;
    float patchTime = 0;
    float patchDps = 0;
    float poisonDps = 0;
    float poisonTime = 0;
};
// Level 1..3; single-precision throughout.
TowerStats towerStats(int element, int level);
// Gold to go from `level` to the next; 0 at the last level.
int upgradeCost(int element, int level);
// What selling returns for the gold put into a tower.
int sellRefund(int invested);

enum EnemyKind : int {
    kSheep = 0,
    kHorse = 1,
    kOx = 2,
    kElephant = 3,
    kMarten = 4,
    kPhantom = 5,
    kTurtle = 6,
    kGreatBeast = 7,
    kRabbit = 8,
    kYoungRabbit = 9,
};
inline constexpr int kEnemyKinds = 10;

struct EnemyType {
    const char* glyph;
    int hp;
    int speed;
    int bounty;
    int livesCost;
    int radius;
};
extern const std::array<EnemyType, kEnemyKinds> enemyTable;
// Five names per kind, one per element column.
extern const std::array<std::array<const char*, 5>, kEnemyKinds> enemyGlyphs;
// The name of a piece of a kind and element ("羊" for kinds outside 0..9;
// column 0 for elements outside 0..4).
const char* enemyName(int kind, int element);

// Hit points at spawn on map `levelIndex` in wave `wave` (1-based).
int enemyHp(int kind, int levelIndex, int wave, bool endless);

// One element of a wave list.
struct SpawnEntry {
    float time = 0;  // seconds on the wave clock
    int kind = 0;
    int element = kNoElement;
    int lane = 0;  // path index, taken modulo the map's path count
};

// The multiplier of the damage rule: counter 1.5, countered 0.7, 1 against
// no element; a water tower hits rabbits at least twice as hard.
float damageMultiplier(int towerElement, int enemyElement, int enemyKind);

// Rabbits: dash length, rest time and the birth cap.
inline constexpr float kDashLength = 186.0f;
inline constexpr float kRabbitRest = 1.3191489f;
inline constexpr int kRabbitCap = 200;
inline constexpr float kGrowDistance = 310.0f;

// Shields from turtles.
inline constexpr float kShieldReach = 96.0f;
inline constexpr float kShieldCap = 60.0f;
inline constexpr float kShieldGain = 30.0f;
inline constexpr float kShieldDecay = 20.0f;

}  // namespace wuxingtd

/*
 * Turns an element, level, enemy kind or wave number into the numbers and names the game runs on.
 * Constant tables hold the base values and small functions scale them, so results depend only on
 * the arguments. Tables are indexed directly by element or kind, which makes row order part of the
 * contract, and out-of-range indices are clamped or given a fallback before a lookup.
 */
#include "games/arcade/wuxingtd/wuxingtd_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wuxingtd {

std::uint32_t elementColor(int element) {
    // Red sits in the lowest byte: 0xff3a6af0 is opaque with red f0, green 6a, blue 3a.
    static constexpr std::array<std::uint32_t, 5> colours{0xff4bd2f2, 0xff6ac45f, 0xffe8a84f, 0xff3a6af0, 0xff5b9ac7};
    return element >= 0 && element < 5 ? colours[static_cast<std::size_t>(element)] : 0xffffffffu;
}

const char* elementGlyph(int element) {
    static constexpr std::array<const char*, 5> glyphs{"金", "木", "水", "火", "土"};
    return element >= 0 && element < 5 ? glyphs[static_cast<std::size_t>(element)] : "";
}

// Row n must describe element n, because lookups go by position and not by the element field. The
// effect strings must match the ones towerStats compares, or that tower silently loses its special
// values.
const std::array<TowerType, 5> towerTable{{
    {kMetal, 60, 132, 1.15f, 18, "single", "单体高伤"},
    {kWood, 70, 122, 0.9f, 8, "poison", "持续毒伤"},
    {kWater, 65, 126, 1.0f, 6, "wave", "同心波纹"},
    {kFire, 85, 116, 0.7f, 14, "beam", "持续灼烧溅射"},
    {kEarth, 75, 112, 0.8f, 10, "patch", "地滩衰减伤害"},
}};

TowerStats towerStats(int element, int level) {
    const TowerType& base = towerTable[static_cast<std::size_t>(std::clamp(element, 0, 4))];
    // Steps above level 1, so 0 to 2; level 1 yields the table values unchanged.
    const float e = static_cast<float>(std::clamp(level, 1, kMaxTowerLevel) - 1);
    TowerStats s;
    s.damage = static_cast<float>(base.damage) * (1.0f + 0.42f * e);
    s.range = static_cast<float>(base.range) * (1.0f + 0.12f * e);
    s.rate = base.rate * (1.0f + 0.16f * e);
    s.splashFraction = 0.6f;
    if (std::strcmp(base.effect, "wave") == 0) {
        s.ringSpeed = 230.0f + 20.0f * e;
        s.ringWidth = 14.0f + 2.0f * e;
        // Lower means slower: 0.55, 0.47, 0.39 over the three levels, so the 0.3 floor only
        // matters if more levels are added.
        s.slowFactor = std::max(0.3f, 0.55f - 0.08f * e);
        s.slowTime = 1.4f + 0.3f * e;
    }
    if (std::strcmp(base.effect, "beam") == 0) {
        // Uses the already scaled rate and damage, so it grows with both: fire gives 0.7 x 14 x
        // 1.5 = 14.7 at level 1 and about 35.7 at level 3.
        s.burnDps = s.rate * s.damage * 1.5f;
        s.splashRadius = 46.0f + 8.0f * e;
    }
    if (std::strcmp(base.effect, "patch") == 0) {
        s.patchRadius = 46.0f + 8.0f * e;
        s.patchTime = 3.2f + 0.4f * e;
        s.patchDps = s.rate * s.damage * 2.2f;
    }
    if (std::strcmp(base.effect, "poison") == 0) {
        s.poisonDps = 6.0f + 4.0f * e;
        s.poisonTime = 3.0f + 0.4f * e;
    }
    return s;
}

int upgradeCost(int element, int level) {
    const int cost = towerTable[static_cast<std::size_t>(std::clamp(element, 0, 4))].cost;
    if (level == 1) return static_cast<int>(std::lround(cost * 0.8));
    if (level == 2) return static_cast<int>(std::lround(cost * 1.2));
    return 0;
}

// floor(invested x 0.7), in whole numbers so that no rounding of 0.7 creeps in.
int sellRefund(int invested) { return invested > 0 ? invested / 10 * 7 + invested % 10 * 7 / 10 : 0; }

// Rows follow the EnemyKind order.
const std::array<EnemyType, kEnemyKinds> enemyTable{{
    {"羊", 60, 52, 8, 1, 16},
    {"马", 38, 94, 9, 1, 16},
    {"牛", 180, 38, 14, 1, 16},
    {"象", 115, 58, 12, 1, 16},
    {"貂", 140, 44, 13, 1, 16},
    {"狐", 150, 46, 15, 1, 16},
    {"龟", 200, 34, 16, 1, 16},
    {"虎", 640, 40, 60, 3, 22},
    {"兔", 65, 94, 12, 1, 16},
    {"兔", 26, 94, 6, 1, 14},
}};

// Only the rows of kPhantom and kGreatBeast vary by element.
const std::array<std::array<const char*, 5>, kEnemyKinds> enemyGlyphs{{
    {"羊", "羊", "羊", "羊", "羊"},
    {"马", "马", "马", "马", "马"},
    {"牛", "牛", "牛", "牛", "牛"},
    {"象", "象", "象", "象", "象"},
    {"貂", "貂", "貂", "貂", "貂"},
    {"狐", "豕", "鹿", "狼", "犬"},
    {"龟", "龟", "龟", "龟", "龟"},
    {"虎", "熊", "鳄", "豹", "狮"},
    {"兔", "兔", "兔", "兔", "兔"},
    {"兔", "兔", "兔", "兔", "兔"},
}};

const char* enemyName(int kind, int element) {
    if (kind < 0 || kind >= kEnemyKinds) return "羊";
    const int column = element >= 0 && element < 5 ? element : 0;
    return enemyGlyphs[static_cast<std::size_t>(kind)][static_cast<std::size_t>(column)];
}

int enemyHp(int kind, int levelIndex, int wave, bool endless) {
    const EnemyType& base = enemyTable[static_cast<std::size_t>(std::clamp(kind, 0, kEnemyKinds - 1))];
    const float n = static_cast<float>(wave);
    // Endless mode adds to the wave growth instead of multiplying it: a sheep on map index 1 in
    // wave 5 has 60 x 1.35 x 1.8, rounded to 146, or 60 x 1.35 x 2.05, rounded to 166, in endless
    // mode.
    const float b = endless ? 0.05f * n : 0.0f;
    const float hp = static_cast<float>(base.hp) * (1.0f + 0.35f * static_cast<float>(levelIndex)) *
                     (1.0f + 0.16f * n + b);
    return static_cast<int>(std::lround(hp));
}

float damageMultiplier(int towerElement, int enemyElement, int enemyKind) {
    float m = 1.0f;
    if (enemyElement >= 0 && enemyElement < 5 && towerElement >= 0 && towerElement < 5) {
        if (counterTable[static_cast<std::size_t>(towerElement)] == enemyElement)
            m = 1.5f;
        else if (counterTable[static_cast<std::size_t>(enemyElement)] == towerElement)
            m = 0.7f;
    }
    // A minimum, not a further factor: water against a fire rabbit gives 2.0 rather than 3.0, and
    // against an earth rabbit 0.7 is raised to 2.0.
    if (towerElement == kWater && (enemyKind == kRabbit || enemyKind == kYoungRabbit)) m = std::max(m, 2.0f);
    return m;
}

}  // namespace wuxingtd

/*
 * Simulates the tower defence itself, with the level, waves, towers, enemies, gold and result held
 * in one Game value. startLevel() has to run first, since it builds the paths and buildable cells
 * the rest reads; startWave() then fills a spawn queue ordered by time. A running step() advances
 * the clock, releases the enemies that are due, moves them, lets towers and their bolts, rings and
 * patches do damage, and removes what has died or expired. During those phases enemies are only
 * marked dead, so later phases can still refer to them. Chance comes from uniform(), which makes a
 * run repeatable from its seed.
 */
#include "games/arcade/wuxingtd/wuxingtd_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wuxingtd {
namespace {

constexpr std::uint32_t kRewardColour = 0xff8ae0ff;
constexpr float kTau = 6.28318f;

float dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// Key format of occupiedCells: column 3, row 4 gives "3,4". Placing, selling and looking up all
// build the key here, because they match cells by comparing this text.
std::string cellText(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

// The life is stored twice: step() counts one copy down while the other keeps the starting length.
void addText(Game& game, float x, float y, std::string text, float life, std::uint32_t colour,
             std::string key = {}) {
    game.texts.push_back(FloatingText{x, y, life, life, std::move(text), colour, std::move(key)});
}

// Raises goldIn along with gold, so that gold stays equal to goldBase + goldIn - goldOut; spend()
// is the counterpart. Neither checks its amount, so a caller must test that the gold suffices
// before spending.
void earn(Game& game, int amount) {
    game.gold += amount;
    game.goldIn += amount;
}

void spend(Game& game, int amount) {
    game.gold -= amount;
    game.goldOut += amount;
}

// Distance from p to the segment a-b.
float segmentDistance(PointF p, PointF a, PointF b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // t is the position of the nearest point along the segment, with 0 at a and 1 at b. For a =
    // (0,0), b = (10,0) and p = (13,4) it is 1.3, is clamped to 1, and the distance is 5. A
    // segment of zero length uses t = 0 and so measures to a, avoiding a division by zero.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return dist(p.x, p.y, a.x + t * dx, a.y + t * dy);
}

// Dead enemies count as missing, so a bolt whose target was killed earlier in the same step finds
// nothing. The pointer goes stale as soon as game.enemies grows or shrinks.
Enemy* findEnemy(Game& game, int id) {
    for (Enemy& e : game.enemies)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

// Seconds that buildWave() leaves between an enemy of this kind and the one after it.
float gap(int kind) {
    switch (kind) {
        case kGreatBeast: return 2.2f;
        case kOx: return 1.15f;
        case kTurtle: return 1.35f;
        case kMarten: return 1.05f;
        default: return 0.8f;
    }
}

// An enemy placed directly on path 0 by a demo set-up.
Enemy& placeStanding(Game& game, int kind, int element, float distance, float hp, float speed) {
    // Needs at least one path. Health and speed are the caller's, without the wave scaling and
    // random speed spread of spawnEntry(), and no random number is drawn. The returned reference
    // is good only until another enemy is added.
    const EnemyType& base = enemyTable[static_cast<std::size_t>(kind)];
    Enemy e;
    e.id = game.nextId++;
    e.kind = kind;
    e.element = element;
    e.lane = 0;
    e.name = enemyName(kind, element);
    e.distance = std::max(0.0f, distance);
    const PointF p = pointOnPath(game.paths[0], e.distance);
    e.x = p.x;
    e.y = p.y;
    e.speed = speed;
    e.hp = e.maxHp = hp;
    e.radius = static_cast<float>(base.radius);
    e.bounty = base.bounty;
    e.livesCost = base.livesCost;
    game.enemies.push_back(e);
    return game.enemies.back();
}

// Index into buildableCells of the cell nearest to (or, farthest from) p
// among those at least minDistance away; -1 when none.
int pickCell(const Game& game, PointF p, float minDistance, bool farthest) {
    int best = -1;
    float bestD = 0;
    for (std::size_t i = 0; i < game.buildableCells.size(); ++i) {
        const PointF c = cellCentre(game.buildableCells[i].col, game.buildableCells[i].row);
        const float d = dist(c.x, c.y, p.x, p.y);
        if (d < minDistance) continue;
        // The strict comparisons leave a tie with the lower index, which keeps the choice
        // repeatable.
        if (best < 0 || (farthest ? d > bestD : d < bestD)) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    return best;
}

// A tower of `element` on the buildable cell nearest p among those at least
// minDistance away, when there is one.
void placeTowerNear(Game& game, PointF p, float minDistance, int element) {
    const int cell = pickCell(game, p, minDistance, false);
    if (cell < 0) return;
    const GridPoint at = game.buildableCells[static_cast<std::size_t>(cell)];
    placeTower(game, at.col, at.row, element);
}

}  // namespace

void seedGame(Game& game, std::uint32_t seed) {
    game.rng.seed(seed);
    // The counter restarts with the generator; only while the two move together does it tell how
    // far the generator has advanced.
    game.draws = 0;
}

float uniform(Game& game) {
    ++game.draws;
    // Dropping 8 bits of a 32-bit draw leaves 24, as many as a float holds exactly, and the factor
    // is 1/2^24. The result is therefore at least 0 and strictly below 1, so 5 * uniform()
    // truncates to 0..4 and can serve as an element index.
    return static_cast<float>(game.rng() >> 8) * (1.0f / 16777216.0f);
}

const LevelMap& currentMap(const Game& game) {
    const std::vector<LevelMap>& maps = levelMaps();
    // An index outside the list falls back to the first or last map instead of reading past the
    // end.
    return maps[static_cast<std::size_t>(std::clamp(game.levelIndex, 0, static_cast<int>(maps.size()) - 1))];
}

PointF cellCentre(int column, int row) {
    return PointF{static_cast<float>(kBoardX + kCell * column + kCell / 2),
                  static_cast<float>(kBoardY + kCell * row + kCell / 2)};
}

// Derives the paths and the buildable cells from the current map, so levelIndex must already be
// set. Cells are stored row by row; that order also decides ties in pickCell().
void buildPaths(Game& game) {
    game.paths.clear();
    for (const std::vector<GridPoint>& points : currentMap(game).paths) {
        Path path;
        for (const GridPoint& g : points) {
            const PointF c = cellCentre(g.col, g.row);
            // cumulative[i] is the walking distance from the start to points[i], so the two
            // vectors keep the same length. Stretches of 100 and 50 give 0, 100, 150 and a total
            // of 150.
            if (path.points.empty())
                path.cumulative.push_back(0.0f);
            else
                path.cumulative.push_back(path.cumulative.back() +
                                          dist(c.x, c.y, path.points.back().x, path.points.back().y));
            path.points.push_back(c);
        }
        path.total = path.cumulative.empty() ? 0.0f : path.cumulative.back();
        game.paths.push_back(std::move(path));
    }
    game.buildableCells.clear();
    for (int row = 0; row < kBoardRows; ++row)
        for (int column = 0; column < kBoardCols; ++column) {
            const PointF c = cellCentre(column, row);
            bool blocked = false;
            for (const Path& path : game.paths) {
                if (path.points.size() < 2) continue;
                // A cell is blocked when its centre is closer than 37.2 to a stretch of path. The
                // !blocked condition also keeps a hit found on an earlier path; without it the
                // next stretch would overwrite the result.
                for (std::size_t i = 1; i < path.points.size() && !blocked; ++i)
                    blocked = segmentDistance(c, path.points[i - 1], path.points[i]) < 37.2f;
            }
            if (!blocked) game.buildableCells.push_back(GridPoint{column, row});
        }
}

// Turns a walked distance into a position, holding it at the two ends when d is out of range. With
// cumulative distances 0, 100, 150 and d = 120, the loop stops at waypoint 2 and f is 20 / 50 =
// 0.4 of the way from waypoint 1. The heading is written only when the path has at least two
// waypoints.
PointF pointOnPath(const Path& path, float d, float* heading) {
    const std::size_t n = path.points.size();
    if (n == 0) return PointF{};
    if (n == 1) return path.points[0];
    d = std::clamp(d, 0.0f, path.total);
    std::size_t i = n - 1;
    for (std::size_t k = 1; k < n; ++k)
        if (path.cumulative[k] >= d) {
            i = k;
            break;
        }
    float span = path.cumulative[i] - path.cumulative[i - 1];
    // Two equal waypoints in a row give a span of 0; using 1 avoids dividing by it.
    if (span <= 0) span = 1;
    const float f = (d - path.cumulative[i - 1]) / span;
    const PointF a = path.points[i - 1], b = path.points[i];
    if (heading) *heading = std::atan2(b.y - a.y, b.x - a.x);
    return PointF{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
}

// Resets the play state for a new run but leaves nextId and the random generator as they are, so
// seeding is a separate step. The index is clamped and stored before buildPaths(), which reads it
// through currentMap().
void startLevel(Game& game, int levelIndex, bool endless) {
    game.levelIndex = std::clamp(levelIndex, 0, static_cast<int>(levelMaps().size()) - 1);
    game.endless = endless;
    buildPaths(game);
    const LevelMap& map = currentMap(game);
    game.gold = map.startCoins;
    game.lives = map.lives;
    game.wave = 0;
    // Endless mode has no last wave; canStartWave() and step() test the endless flag before they
    // look at this 0.
    game.waveCount = endless ? 0 : map.waves;
    game.waveRunning = false;
    game.spawnQueue.clear();
    game.waveClock = 0;
    game.enemies.clear();
    game.towers.clear();
    game.bolts.clear();
    game.rings.clear();
    game.patches.clear();
    game.particles.clear();
    game.texts.clear();
    game.births.clear();
    game.occupiedCells.clear();
    game.state = kPreparing;
    game.paused = false;
    game.kills = 0;
    game.merit = 0;
    game.speed = 1;
    game.now = 0;
    game.buildMenuOpen = false;
    game.buildCell = game.selectedCell = GridPoint{-1, -1};
    game.selectedTower = -1;
    // The ledger starts from the map's coins, so this must come after gold is set.
    game.goldBase = game.gold;
    game.goldIn = game.goldOut = game.bountyPaid = 0;
}

// The lane follows the position in the whole list, not in the group, so lanes keep alternating
// from one group to the next: on two paths, the entry after six sheep takes lane 0. The time of 0
// is a placeholder that buildWave() fills in.
void addGroup(const Game& game, std::vector<SpawnEntry>& list, int kind, int count, int element) {
    const int lanes = std::max(1, static_cast<int>(game.paths.size()));
    for (int i = 0; i < count; ++i)
        list.push_back(SpawnEntry{0.0f, kind, element, static_cast<int>(list.size()) % lanes});
}

std::vector<SpawnEntry> buildWave(Game& game, int n) {
    // Products in single precision, truncated: 0.7f x 10 is 7.
    const auto part = [n](float f) { return static_cast<int>(f * static_cast<float>(n)); };
    std::vector<SpawnEntry> list;
    // Group sizes grow with the wave number and truncate. Wave 4 has 5 + 4 sheep, 3 + 3 horses, 1
    // + 2 oxen, 1 + 1 martens, 2 + 2 elephants and 1 + 1 phantoms, 26 entries in all.
    addGroup(game, list, kSheep, 5 + part(1.2f), kNoElement);
    if (n >= 2) addGroup(game, list, kHorse, 3 + part(0.8f), kFire);
    if (n >= 3) {
        addGroup(game, list, kOx, 1 + part(0.5f), kWood);
        addGroup(game, list, kMarten, 1 + part(0.4f), kEarth);
    }
    if (n >= 4) {
        addGroup(game, list, kElephant, 2 + part(0.7f), kMetal);
        addGroup(game, list, kPhantom, 1 + part(0.3f), kDrawElement);
    }
    if (game.endless && n >= 3) addGroup(game, list, kRabbit, 2 * (1 + part(0.15f)), kFire);
    // Every fifth wave adds great beasts: one in wave 5, two in wave 10. Their elements count up
    // from one random start s, so with s = 3 two beasts get 3 and 4, and up to five of them all
    // differ.
    if (n % 5 == 0) {
        const int count = n / 10 + 1;
        const int s = static_cast<int>(5.0f * uniform(game));
        const std::size_t first = list.size();
        addGroup(game, list, kGreatBeast, count, 0);
        for (int i = 0; i < count; ++i) list[first + static_cast<std::size_t>(i)].element = (i + s) % 5;
    }
    // Times run in list order, each entry pushing the next back by its own gap: the sheep come at
    // 0.6, 1.4, 2.2 and so on.
    float t = 0.6f;
    for (SpawnEntry& e : list) {
        e.time = t;
        t += gap(e.kind);
    }
    if (n >= 5) {
        const int lanes = std::max(1, static_cast<int>(game.paths.size()));
        const int turtles = 1 + part(0.25f);
        // Turtles go in after the times are set, each at a random place k from 0 to the current
        // count. A turtle takes the time of the entry it is put in front of, so the two appear
        // together; at the very end it comes 0.8 s after the last. Either way the times never
        // decrease, which step() needs because it looks only at the front of the queue.
        for (int i = 0; i < turtles; ++i) {
            const float u = uniform(game);
            const int count = static_cast<int>(list.size());
            const int k = std::min(count, static_cast<int>(u * static_cast<float>(count + 1)));
            float time = 0.6f;
            if (k < count)
                time = list[static_cast<std::size_t>(k)].time;
            else if (count > 0)
                time = list.back().time + 0.8f;
            list.insert(list.begin() + k, SpawnEntry{time, kTurtle, kEarth, k % lanes});
        }
    }
    return list;
}

// Pays 1 for each enemy on the field and each one still queued, plus 3 for each whole second,
// rounded, until the last spawn. With 4 walking, 6 queued and the last due in 5.4 s that is 10 +
// 15 = 25. The back of the queue is the latest entry only because the queue is kept sorted.
int earlyCallBonus(const Game& game) {
    if (!game.waveRunning) return 0;
    int bonus = static_cast<int>(game.enemies.size()) + static_cast<int>(game.spawnQueue.size());
    if (!game.spawnQueue.empty())
        bonus += 3 * static_cast<int>(std::lround(std::max(0.0f, game.spawnQueue.back().time - game.waveClock)));
    return bonus;
}

// A wave already running is no obstacle; startWave() treats that case as an early call.
bool canStartWave(const Game& game) {
    if (game.state == kWon || game.state == kLost) return false;
    return game.endless || game.wave < game.waveCount;
}

bool startWave(Game& game) {
    if (!canStartWave(game)) return false;
    const bool early = game.waveRunning;
    if (early) {
        // The bonus has to be worked out before the new wave joins the queue, or the player would
        // be paid for its enemies too.
        const int bonus = earlyCallBonus(game);
        if (bonus > 0) {
            earn(game, bonus);
            // Calls in quick succession: the newest bonus replaces the one
            // still rising at the same spot, rather than printing over it.
            std::erase_if(game.texts, [](const FloatingText& t) { return t.key == "ui.wuxing_td.wave_early"; });
            addText(game, 640, 150, std::to_string(bonus), 1.6f, kRewardColour, "ui.wuxing_td.wave_early");
        }
    }
    game.wave += 1;
    game.buildMenuOpen = false;
    std::vector<SpawnEntry> entries = buildWave(game, game.wave);
    if (early) {
        // On an early call the clock keeps running and the new times are shifted onto it: at
        // waveClock 12 the entry planned for 0.6 is due at 12.6. Otherwise the queue is replaced
        // and the clock restarts at 0.
        for (SpawnEntry& e : entries) {
            e.time += game.waveClock;
            game.spawnQueue.push_back(e);
        }
        // Stable, so that equal times keep their order and a seed replays.
        std::stable_sort(game.spawnQueue.begin(), game.spawnQueue.end(),
                         [](const SpawnEntry& a, const SpawnEntry& b) { return a.time < b.time; });
    } else {
        game.spawnQueue = std::move(entries);
        game.waveClock = 0;
    }
    game.waveRunning = true;
    game.state = kBattle;
    return true;
}

bool isOccupied(const Game& game, int column, int row) {
    const std::string key = cellText(column, row);
    return std::find(game.occupiedCells.begin(), game.occupiedCells.end(), key) != game.occupiedCells.end();
}

// Looks at the cell only; whether the gold suffices is for the caller to check.
bool canBuild(const Game& game, int column, int row) {
    if (isOccupied(game, column, row)) return false;
    return std::find(game.buildableCells.begin(), game.buildableCells.end(), GridPoint{column, row}) !=
           game.buildableCells.end();
}

// Checks element, cell and gold before changing anything and returns false if one fails. On
// success the tower, its occupiedCells key and the payment are recorded together, and the new
// tower becomes the selection.
bool placeTower(Game& game, int column, int row, int element) {
    if (element < 0 || element >= 5) return false;
    const TowerType& base = towerTable[static_cast<std::size_t>(element)];
    if (!canBuild(game, column, row) || game.gold < base.cost) return false;
    Tower t;
    t.id = game.nextId++;
    t.column = column;
    t.row = row;
    const PointF c = cellCentre(column, row);
    t.x = c.x;
    t.y = c.y;
    t.element = element;
    t.level = 1;
    t.invested = base.cost;
    game.towers.push_back(t);
    game.occupiedCells.push_back(cellText(column, row));
    spend(game, base.cost);
    game.selectedTower = t.id;
    game.selectedCell = GridPoint{column, row};
    burst(game, t.x, t.y, elementColor(element), 10);
    return true;
}

// Returns null for an unknown id. The pointer does not outlast a build or a sale, since both
// change the vector it points into.
const Tower* findTower(const Game& game, int id) {
    for (const Tower& t : game.towers)
        if (t.id == id) return &t;
    return nullptr;
}

const Tower* towerAt(const Game& game, int column, int row) {
    for (const Tower& t : game.towers)
        if (t.column == column && t.row == row) return &t;
    return nullptr;
}

// Acts on game.selectedTower and returns false when that tower is gone, already at the top level
// or too dear to upgrade. The cost is read before the level rises, because it depends on the level
// being left. Adding it to invested raises the later refund and keeps the sum the engine checks.
bool upgradeSelected(Game& game) {
    auto it = std::find_if(game.towers.begin(), game.towers.end(),
                           [&](const Tower& t) { return t.id == game.selectedTower; });
    if (it == game.towers.end() || it->level >= kMaxTowerLevel) return false;
    const int cost = upgradeCost(it->element, it->level);
    if (game.gold < cost) return false;
    spend(game, cost);
    it->level += 1;
    it->invested += cost;
    const float x = it->x, y = it->y;
    burst(game, x, y, 0xffffffffu, 12);
    return true;
}

// Returns the gold paid back, or 0 for an unknown id. The refund is based on the base price plus
// upgrades, through invested.
int sellTower(Game& game, int id) {
    auto it = std::find_if(game.towers.begin(), game.towers.end(), [&](const Tower& t) { return t.id == id; });
    if (it == game.towers.end()) return 0;
    const int refund = sellRefund(it->invested);
    earn(game, refund);
    const std::string key = cellText(it->column, it->row);
    game.occupiedCells.erase(std::remove(game.occupiedCells.begin(), game.occupiedCells.end(), key),
                             game.occupiedCells.end());
    // erase() invalidates the iterator, so the position for the particles is copied first.
    const float x = it->x, y = it->y;
    game.towers.erase(it);
    burst(game, x, y, 0xff8ab4c9, 8);
    if (game.selectedTower == id) game.selectedTower = -1;
    return refund;
}

void spawnEntry(Game& game, const SpawnEntry& entry) {
    if (game.paths.empty()) return;
    const int kind = std::clamp(entry.kind, 0, kEnemyKinds - 1);
    const EnemyType& base = enemyTable[static_cast<std::size_t>(kind)];
    Enemy e;
    e.kind = kind;
    // Health is worked out from game.wave at the moment of spawning. Enemies still queued from
    // wave 3 when wave 4 is called early are therefore given health for wave 4.
    e.hp = e.maxHp = static_cast<float>(enemyHp(kind, game.levelIndex, game.wave, game.endless));
    // Spreads the speed between 0.96 and 1.04 of the base, so equal enemies drift apart.
    e.speed = static_cast<float>(base.speed) * (0.96f + 0.08f * uniform(game));
    e.element = entry.element;
    // A negative element other than kNoElement asks for a random one from 0 to 4. The draw is
    // taken only in that case and after the one for speed, an order that a replay from the same
    // seed depends on.
    if (entry.element < 0 && entry.element != kNoElement) e.element = static_cast<int>(5.0f * uniform(game));
    e.id = game.nextId++;
    e.lane = entry.lane;
    e.name = enemyName(kind, e.element);
    e.radius = static_cast<float>(base.radius);
    e.bounty = base.bounty;
    e.livesCost = base.livesCost;
    const Path& path = game.paths[static_cast<std::size_t>(entry.lane) % game.paths.size()];
    const PointF p = pointOnPath(path, 0);
    e.x = p.x;
    e.y = p.y;
    game.enemies.push_back(std::move(e));
}

// moveEnemies() only queues births, because adding to game.enemies inside its loop would
// invalidate the references it holds. Young rabbits thus appear after the movement of this step:
// towers can hit them at once, but they first walk in the next step. The growth mark growAt is a
// position on the path, not a distance still to go.
void spawnBirths(Game& game) {
    if (game.paths.empty()) {
        game.births.clear();
        return;
    }
    const EnemyType& base = enemyTable[kYoungRabbit];
    for (const PendingBirth& b : game.births) {
        Enemy e;
        e.id = game.nextId++;
        e.kind = kYoungRabbit;
        e.name = "兔";
        e.element = kFire;
        e.lane = b.lane;
        const Path& path = game.paths[static_cast<std::size_t>(b.lane) % game.paths.size()];
        const PointF p = pointOnPath(path, b.distance);
        e.x = p.x;
        e.y = p.y;
        e.distance = b.distance;
        e.speed = static_cast<float>(base.speed);
        e.hp = e.maxHp = b.hp;
        e.radius = static_cast<float>(base.radius);
        e.bounty = base.bounty;
        e.livesCost = base.livesCost;
        e.growAt = b.distance + kGrowDistance;
        game.enemies.push_back(std::move(e));
    }
    game.births.clear();
}

// A hidden phantom can be aimed at only by the element that counters its own; once revealed, by
// any until revealedUntil passes.
bool targetable(const Game& game, const Enemy& enemy, int element) {
    if (enemy.kind != kPhantom || game.now < enemy.revealedUntil) return true;
    return element >= 0 && element < 5 && enemy.element == counterTable[static_cast<std::size_t>(element)];
}

// Applies one hit and pays out if it kills. Silent hits leave out the number and the small burst,
// which suits burning and patches that deal damage every step. A dead enemy or an amount of 0 or
// less is ignored, so a bounty is paid once.
void damageEnemy(Game& game, Enemy& enemy, float amount, int towerElement, bool silent) {
    if (enemy.dead || amount <= 0) return;
    if (enemy.kind == kPhantom) {
        // Damage to a revealed phantom renews the 3 s. On a hidden one, a hit of the countering
        // element reveals it and goes on to do damage, while any other ends here without effect.
        if (game.now < enemy.revealedUntil) {
            enemy.revealedUntil = game.now + 3.0f;
        } else {
            if (towerElement < 0 || towerElement >= 5 ||
                enemy.element != counterTable[static_cast<std::size_t>(towerElement)])
                return;
            enemy.revealedUntil = game.now + 3.0f;
            const std::uint32_t c = elementColor(enemy.element);
            addText(game, enemy.x, enemy.y - enemy.radius - 20, "", 0.9f, c, "ui.wuxing_td.revealed");
            burst(game, enemy.x, enemy.y, c, 12);
        }
    }
    const float m = damageMultiplier(towerElement, enemy.element, enemy.kind);
    // The multiplier comes before the shield. With 20 damage, a multiplier of 1.5 and a shield of
    // 12, a is 30, the shield drops to 0 and health loses 18.
    const float a = amount * m;
    const float absorbed = std::min(a, std::max(0.0f, enemy.shield));
    enemy.shield = std::max(0.0f, enemy.shield - absorbed);
    enemy.hp -= a - absorbed;
    if (!silent) {
        const std::uint32_t c = m > 1 ? 0xff6bd8ffu : (m < 1 ? 0xffb9b9b9u : 0xffffffffu);
        // The number starts clear of the health and shield bars above the piece.
        addText(game, enemy.x, enemy.y - enemy.radius - 18, std::to_string(std::lround(a)), 0.7f, c);
        burst(game, enemy.x, enemy.y, elementColor(towerElement), 5);
    }
    if (enemy.hp <= 0 && !enemy.dead) {
        // Only marks the enemy; step() removes it at the end, so pointers and loops in the callers
        // stay valid. Bounty, bountyPaid and merit change together because the engine checks that
        // merit is ten times the bounties.
        enemy.dead = true;
        earn(game, enemy.bounty);
        game.bountyPaid += enemy.bounty;
        game.kills += 1;
        game.merit += 10 * enemy.bounty;
        addText(game, enemy.x, enemy.y, "+" + std::to_string(enemy.bounty), 0.9f, kRewardColour);
        burst(game, enemy.x, enemy.y, kRewardColour, 12);
    }
}

// Copies the tower's figures into the ring, so upgrading or selling the tower later does not alter
// a ring already on its way. The damage is done by growRings().
void fireRing(Game& game, const Tower& tower, const TowerStats& stats) {
    WaveRing ring;
    ring.id = game.nextId++;
    ring.x = tower.x;
    ring.y = tower.y;
    ring.radius = 8;
    ring.maxRadius = stats.range;
    ring.speed = stats.ringSpeed;
    ring.width = stats.ringWidth;
    ring.damage = stats.damage;
    ring.phase = kTau * uniform(game);
    ring.element = tower.element;
    ring.slowFactor = stats.slowFactor;
    ring.slowTime = stats.slowTime;
    game.rings.push_back(std::move(ring));
    burst(game, tower.x, tower.y, elementColor(tower.element), 4);
}

// Takes four random draws for each particle from the same generator as the game rules. Changing a
// count, or adding a burst, therefore changes every later random result for the same seed.
void burst(Game& game, float x, float y, std::uint32_t colour, int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = kTau * uniform(game);
        const float speed = 30.0f + 70.0f * uniform(game);
        const float life = 0.4f + 0.3f * uniform(game);
        const float size = 1.5f + 2.0f * uniform(game);
        game.particles.push_back(
            Particle{x, y, std::cos(angle) * speed, std::sin(angle) * speed - 20.0f, life, 0.7f, size, colour});
    }
}

int livingRabbits(const Game& game) {
    int n = 0;
    for (const Enemy& e : game.enemies)
        if (!e.dead && (e.kind == kRabbit || e.kind == kYoungRabbit)) ++n;
    return n;
}

namespace {

// Moves each living enemy, applies poison and then checks for the end of the path. Adult rabbits
// alternate between rest and a dash at three times their speed; the other kinds walk steadily.
void moveEnemies(Game& game, float h) {
    for (Enemy& e : game.enemies) {
        if (e.dead) continue;
        if (e.slowUntil <= game.now) e.slowFactor = 1;
        const float v = e.slowUntil > game.now ? e.speed * e.slowFactor : e.speed;
        if (e.kind == kRabbit) {
            if (e.dashing) {
                // The last stride is cut short so that a dash does not run past kDashLength.
                const float s = std::min(kDashLength - e.dashDistance, 3.0f * v * h);
                e.distance += s;
                e.dashDistance += s;
                if (e.dashDistance >= 185.9999f) {
                    e.dashDistance = e.restTime = 0;
                    e.dashing = false;
                    // Young rabbits already waiting count towards the cap too.
                    const int alive = livingRabbits(game) + static_cast<int>(game.births.size());
                    if (!e.barren && alive < kRabbitCap) {
                        // A young rabbit starts with the mother's full health divided by 2.5 and
                        // gets it back on growing up: 250 becomes 100, then 250 again. The two
                        // births are placed 12 and 56 behind her, but not before the start of the
                        // path.
                        const float hp = e.maxHp / 2.5f;
                        game.births.push_back(PendingBirth{e.lane, std::max(0.0f, e.distance - 12.0f), hp});
                        game.births.push_back(PendingBirth{e.lane, std::max(0.0f, e.distance - 56.0f), hp});
                    }
                }
            } else {
                e.restTime += h;
                if (e.restTime >= kRabbitRest) {
                    e.dashDistance = e.restTime = 0;
                    e.dashing = true;
                }
            }
        } else {
            e.distance += v * h;
            if (e.kind == kYoungRabbit && e.distance >= e.growAt) {
                const EnemyType& base = enemyTable[kRabbit];
                e.kind = kRabbit;
                e.name = "兔";
                e.radius = static_cast<float>(base.radius);
                e.bounty = base.bounty;
                // Health and maximum are scaled together, so the wounded share stays the same: 40
                // of 100 becomes 100 of 250. The speed is carried over as it was.
                e.hp *= 2.5f;
                e.maxHp *= 2.5f;
                e.dashing = true;
                e.dashDistance = e.restTime = 0;
                burst(game, e.x, e.y, 0xff3a6af0, 6);
            }
        }
        // Poison ignores elements but has to get through the shield first. On a phantom it does
        // nothing while the phantom is hidden, though its time keeps running.
        if (game.now < e.poisonUntil && (e.kind != kPhantom || game.now < e.revealedUntil)) {
            // No kill check: an enemy brought to 0 here falls at its next hit.
            const float p = h * e.poisonDps;
            const float absorbed = std::min(p, std::max(0.0f, e.shield));
            e.shield = std::max(0.0f, e.shield - absorbed);
            e.hp -= p - absorbed;
            // Gives about six particles a second at any step length: with h = 0.1 the chance is 60
            // percent.
            if (6.0f * h > uniform(game)) {
                const float u = uniform(game);
                game.particles.push_back(Particle{e.x + (u - 0.5f) * 14.0f, e.y - 10.0f, 0, -14.0f, 0.5f, 0.5f, 2.0f,
                                                  0xff8ae07b});
            }
        }
        const Path& path = game.paths[static_cast<std::size_t>(e.lane) % game.paths.size()];
        // Reaching the end marks the enemy dead without a bounty and takes its livesCost. Lives
        // may drop below 0 here; step() sets them back to 0.
        if (e.distance >= path.total) {
            e.dead = true;
            e.leaked = true;
            game.lives -= e.livesCost;
        } else {
            const PointF p = pointOnPath(path, e.distance);
            e.x = p.x;
            e.y = p.y;
        }
    }
}

// Uses the positions just updated by moveEnemies(). Each turtle in reach adds its own gain, so two
// of them charge a shield twice as fast, up to kShieldCap, and a turtle also charges itself.
// Enemies that no turtle reached lose shield instead.
void updateShields(Game& game, float h) {
    std::vector<int> reached;
    for (const Enemy& turtle : game.enemies) {
        if (turtle.dead || turtle.kind != kTurtle) continue;
        for (Enemy& e : game.enemies) {
            if (e.dead) continue;
            if (dist(e.x, e.y, turtle.x, turtle.y) <= e.radius + kShieldReach) {
                e.shield = std::min(kShieldCap, e.shield + kShieldGain * h);
                reached.push_back(e.id);
            }
        }
    }
    for (Enemy& e : game.enemies)
        if (e.shield > 0 && std::find(reached.begin(), reached.end(), e.id) == reached.end())
            e.shield = std::max(0.0f, e.shield - kShieldDecay * h);
}

void runTowers(Game& game, float h) {
    for (std::size_t ti = 0; ti < game.towers.size(); ++ti) {
        Tower& tower = game.towers[ti];
        // Runs down even without a target, so a tower that has been idle long enough fires as soon
        // as an enemy comes into range.
        tower.cooldown -= h;
        const TowerStats stats = towerStats(tower.element, tower.level);
        Enemy* target = nullptr;
        for (Enemy& e : game.enemies) {
            if (e.dead || !targetable(game, e, tower.element)) continue;
            if (dist(e.x, e.y, tower.x, tower.y) > stats.range + e.radius) continue;
            // Picks the enemy that has walked furthest, whichever path it is on; on a tie the
            // earlier one in the list wins.
            if (!target || e.distance > target->distance) target = &e;
        }
        tower.targetId = -1;
        if (!target) continue;
        switch (tower.element) {
            case kWater:
                if (tower.cooldown <= 0) {
                    tower.cooldown = 1.0f / stats.rate;
                    fireRing(game, tower, stats);
                }
                break;
            case kFire: {
                tower.targetId = target->id;
                // Burning is continuous, so the damage per second is multiplied by h and the
                // cooldown plays no part.
                damageEnemy(game, *target, stats.burnDps * h, kFire, true);
                for (Enemy& e : game.enemies) {
                    if (&e == target || e.dead) continue;
                    const float u = stats.splashRadius + e.radius;
                    const float d = dist(e.x, e.y, target->x, target->y);
                    // Splash falls off in a straight line from full at the target to 0.6 at the
                    // rim u; halfway out it is 0.8.
                    if (d <= u) damageEnemy(game, e, (1.0f - 0.4f * d / u) * stats.splashFraction * stats.burnDps * h,
                                            kFire, true);
                }
                // At h = 0.1 the left side is 2.4, so the burst comes every step, yet the random
                // number is still drawn.
                if (24.0f * h > uniform(game)) burst(game, target->x, target->y, 0xff3a6af0, 2);
                break;
            }
            case kEarth: {
                if (tower.cooldown > 0) break;
                // A tower keeps at most one patch burning, even if its cooldown runs out first.
                const bool active = std::any_of(game.patches.begin(), game.patches.end(), [&](const Patch& p) {
                    return p.towerId == tower.id && !p.expired;
                });
                if (active) break;
                Patch p;
                p.id = game.nextId++;
                p.towerId = tower.id;
                p.x = target->x;
                p.y = target->y;
                p.radius = stats.patchRadius;
                p.timeLeft = p.duration = stats.patchTime;
                p.dps = stats.patchDps;
                p.element = kEarth;
                game.patches.push_back(p);
                burst(game, target->x, target->y, 0xff5b9ac7, 8);
                tower.cooldown = stats.patchTime;
                break;
            }
            default: {
                if (tower.cooldown > 0) break;
                // The cooldown is set afresh instead of added to, so time overshot in a long step
                // is not carried into the next shot.
                tower.cooldown = 1.0f / stats.rate;
                Projectile b;
                b.id = game.nextId++;
                b.x = tower.x;
                b.y = tower.y - 6;
                b.targetId = target->id;
                b.speed = 460;
                b.damage = stats.damage;
                b.element = b.effectElement = tower.element;
                b.poisonDps = stats.poisonDps;
                b.poisonTime = stats.poisonTime;
                b.angle = std::atan2(target->y - b.y, target->x - b.x);
                game.bolts.push_back(b);
                burst(game, tower.x, tower.y - 8, elementColor(tower.element), 3);
                break;
            }
        }
    }
}

// Bolts follow their target and vanish without damage when it is gone. Those fired by runTowers()
// already move in the same step.
void moveBolts(Game& game, float h) {
    for (std::size_t i = 0; i < game.bolts.size(); ++i) {
        Projectile& b = game.bolts[i];
        if (b.done) continue;
        Enemy* target = findEnemy(game, b.targetId);
        if (!target) {
            b.done = true;
            continue;
        }
        const float d = dist(target->x, target->y, b.x, b.y);
        if (d > 0.001f) b.angle = std::atan2(target->y - b.y, target->x - b.x);
        // Counts this step's travel in the reach, so a fast bolt cannot jump over its target: 460
        // * 0.1 is 46 units, plus the enemy's radius.
        if (d <= b.speed * h + target->radius) {
            damageEnemy(game, *target, b.damage, b.element, false);
            // Tested after the damage, because that very hit may have revealed the phantom. A new
            // poisoning replaces the old one and does not add to it.
            if (b.effectElement == kWood && (target->kind != kPhantom || game.now < target->revealedUntil)) {
                target->poisonUntil = game.now + b.poisonTime;
                target->poisonDps = b.poisonDps;
            }
            game.bolts[i].done = true;
        } else {
            b.x += std::cos(b.angle) * b.speed * h;
            b.y += std::sin(b.angle) * b.speed * h;
        }
    }
}

void growRings(Game& game, float h) {
    for (std::size_t i = 0; i < game.rings.size(); ++i) {
        if (game.rings[i].done) continue;
        game.rings[i].radius += game.rings[i].speed * h;
        game.rings[i].phase += 6.0f * h;
        for (Enemy& e : game.enemies) {
            WaveRing& ring = game.rings[i];
            if (e.dead || !targetable(game, e, ring.element)) continue;
            if (std::find(ring.hitIds.begin(), ring.hitIds.end(), e.id) != ring.hitIds.end()) continue;
            const float d = dist(e.x, e.y, ring.x, ring.y);
            // Only the moving front hurts, not the inside. With radius 80, width 10 and an enemy
            // radius of 12, the hit lands at distances from 63 to 97. hitIds then limits each ring
            // to one hit per enemy.
            if (std::fabs(d - ring.radius) > ring.width * 0.5f + e.radius) continue;
            ring.hitIds.push_back(e.id);
            const int element = ring.element;
            const float slowTime = ring.slowTime, slowFactor = ring.slowFactor;
            damageEnemy(game, e, ring.damage, element, false);
            if (slowTime > 0) {
                e.slowUntil = game.now + slowTime;
                e.slowFactor = slowFactor;
            }
            burst(game, e.x, e.y, elementColor(element), 4);
        }
        // Checked after the hits, so a ring still strikes in the step in which it reaches full
        // size.
        if (game.rings[i].radius >= game.rings[i].maxRadius) game.rings[i].done = true;
    }
}

void burnPatches(Game& game, float h) {
    for (std::size_t i = 0; i < game.patches.size(); ++i) {
        if (game.patches[i].expired) continue;
        game.patches[i].timeLeft -= h;
        const Patch p = game.patches[i];
        // Damage fades in a straight line with the time left: a 4 s patch does three quarters of
        // its dps after 1 s and nothing at the end.
        const float k = std::max(0.0f, p.timeLeft / p.duration) * p.dps;
        if (k > 0)
            for (Enemy& e : game.enemies)
                if (!e.dead && dist(e.x, e.y, p.x, p.y) <= e.radius + p.radius)
                    damageEnemy(game, e, k * h, p.element, true);
        if (p.timeLeft <= 0) game.patches[i].expired = true;
    }
}

template <class T, class Pred>
void eraseIf(std::vector<T>& v, Pred pred) {
    // The survivors keep their order, which runTowers() uses to settle ties between targets.
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

}  // namespace

void step(Game& game, float dt) {
    if (game.paused || game.state == kWon || game.state == kLost) return;
    if (game.paths.empty()) return;
    // The frame time is capped before the speed is applied, so a long pause between frames moves
    // the game by at most 0.05 times the speed.
    const float h = static_cast<float>(game.speed) * std::min(dt, 0.05f);
    // Written this way round so that a NaN frame time is rejected as well as 0 or a negative one.
    if (!(h > 0)) return;
    game.now += h;

    if (game.waveRunning) {
        game.waveClock += h;
        // A loop and not a single test, since a turtle shares its time with the entry behind it
        // and several can fall due in one step.
        while (!game.spawnQueue.empty() && game.spawnQueue.front().time <= game.waveClock) {
            const SpawnEntry entry = game.spawnQueue.front();
            game.spawnQueue.erase(game.spawnQueue.begin());
            spawnEntry(game, entry);
        }
    }
    // The order matters: births need the finished movement loop, shields need the new positions,
    // and towers run before bolts and rings so that new shots advance in this step.
    moveEnemies(game, h);
    spawnBirths(game);
    updateShields(game, h);
    runTowers(game, h);
    moveBolts(game, h);
    growRings(game, h);
    burnPatches(game, h);

    for (Particle& p : game.particles) {
        p.life -= h;
        p.x += p.vx * h;
        p.y += p.vy * h;
        p.vy += 30.0f * h;
    }
    for (FloatingText& t : game.texts) {
        t.life -= h;
        t.y -= 26.0f * h;
    }
    eraseIf(game.enemies, [](const Enemy& e) { return e.dead; });
    eraseIf(game.bolts, [](const Projectile& b) { return b.done; });
    eraseIf(game.rings, [](const WaveRing& r) { return r.done; });
    eraseIf(game.patches, [](const Patch& p) { return p.expired; });
    eraseIf(game.particles, [](const Particle& p) { return p.life <= 0; });
    eraseIf(game.texts, [](const FloatingText& t) { return t.life <= 0; });

    // Relies on dead enemies having been removed just above. The bonus is 5 * wave + 25, so 40 for
    // wave 3, and it is paid once when several waves were run together by early calls.
    if (game.waveRunning && game.spawnQueue.empty() && game.enemies.empty()) {
        game.waveRunning = false;
        const int bonus = 5 * game.wave + 25;
        earn(game, bonus);
        addText(game, 640, 120, std::to_string(bonus), 1.6f, kRewardColour, "ui.wuxing_td.wave_cleared");
        game.state = game.endless || game.wave < game.waveCount ? kPreparing : kWon;
    }
    // Comes last so that losing overrides winning when the final enemy takes the last life.
    if (game.lives < 1) {
        game.lives = 0;
        game.state = kLost;
    }
}

bool finished(const Game& game) { return game.state == kWon || game.state == kLost; }

void setupDemo(Game& game, Demo demo) {
    if (game.paths.empty()) return;
    game.gold = 9999;
    // The ledger restarts together with the gold, so the towers bought below still add up.
    game.goldBase = 9999;
    game.goldIn = game.goldOut = 0;
    const Path& path = game.paths[0];
    const float f = demo == Demo::Rabbits ? 0.45f : 0.5f;
    const float d = path.total * f;
    const PointF p = pointOnPath(path, d);
    switch (demo) {
        case Demo::Phantoms: {
            const int nearest = pickCell(game, p, 0.0f, false);
            const int farthest = pickCell(game, p, 0.0f, true);
            // With a minimum distance of 0, finding a nearest cell means a farthest one exists
            // too, so one test covers both.
            if (nearest >= 0) {
                const GridPoint a = game.buildableCells[static_cast<std::size_t>(nearest)];
                const GridPoint b = game.buildableCells[static_cast<std::size_t>(farthest)];
                placeTower(game, a.col, a.row, kMetal);
                placeTower(game, b.col, b.row, kEarth);
            }
            placeStanding(game, kPhantom, kWood, d, 400, 0).bounty = 15;
            placeStanding(game, kPhantom, kEarth, 40, 400, 0).bounty = 15;
            break;
        }
        case Demo::Shield: {
            placeTowerNear(game, p, 70.0f, kMetal);
            placeStanding(game, kTurtle, kEarth, d, 1200, 0);
            placeStanding(game, kSheep, kNoElement, d + 34, 1200, 0);
            placeStanding(game, kHorse, kFire, d + 62, 1200, 0);
            // placeTower() selected the new cell; this clears that mark again.
            game.selectedCell = GridPoint{-1, -1};
            break;
        }
        case Demo::Rabbits: {
            placeTowerNear(game, p, 70.0f, kEarth);
            placeStanding(game, kRabbit, kFire, d, 9000, 94).barren = true;
            // The reference is finished with before the next placeStanding(), which may move the
            // enemies in memory.
            Enemy& young = placeStanding(game, kYoungRabbit, kFire, d - 118, 9000, 94);
            young.barren = true;
            young.growAt = 1e9f;  // never grows up
            placeStanding(game, kRabbit, kFire, d + 260, 9000, 94);
            game.selectedCell = GridPoint{-1, -1};
            break;
        }
    }
    game.state = kBattle;
    // With no wave running, step() neither spawns anything nor pays a clearing bonus or declares a
    // win when the enemies are gone.
    game.waveRunning = false;
}

std::string statusLine(const Game& game) {
    char buf[128];
    // In endless mode the wave count prints as 0.
    std::snprintf(buf, sizeof buf, "五行塔防 波次%d/%d 金币%d 生命%d", game.wave, game.waveCount, game.gold, game.lives);
    return buf;
}

}  // namespace wuxingtd

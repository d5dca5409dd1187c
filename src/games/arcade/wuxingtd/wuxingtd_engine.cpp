/*
 * Turns the real-time game into a turn-based engine: a caller picks a move, apply() checks it and
 * changes game_, then runs a fixed batch of simulation steps. legalMoves() and computerMove() read
 * the same state to offer or choose moves, while invariant() checks its bookkeeping and text()
 * writes it out as a string. The factory near the end seeds the Game, starts the level and sets
 * the speed, in that order, before the engine takes ownership.
 */
#include "games/arcade/wuxingtd/wuxingtd_engine.h"

#include <cmath>
#include <cstdio>

#include "games/arcade/wuxingtd/wuxingtd_game.h"
#include "games/engine_trial.h"

namespace wuxingtd {
namespace {

// Writes v in hexadecimal floating form, which is exact, so values that differ only in the last
// bit give different text. The longest finite result, such as -0x1.fffffep+127 with its comma, is
// 17 characters and fits buf.
void appendFloat(std::string& out, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%a,", static_cast<double>(v));
    out += buf;
}

class WuxingTdEngine : public games::OneSeatEngine<WuxingTdEngine, Game> {
public:
    using OneSeatEngine::OneSeatEngine;

    bool over() const override { return finished(game_); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        out.push_back(games::Move::of(kMoveWait));
        if (canStartWave(game_)) out.push_back(games::Move::of(kMoveWave));
        for (const GridPoint& cell : game_.buildableCells) {
            if (isOccupied(game_, cell.col, cell.row)) continue;
            for (int element = 0; element < 5; ++element)
                if (game_.gold >= towerTable[static_cast<std::size_t>(element)].cost)
                    out.push_back(games::Move::of(kMoveBuild, {cell.col, cell.row, element}));
        }
        for (const Tower& t : game_.towers) {
            if (t.level < kMaxTowerLevel && game_.gold >= upgradeCost(t.element, t.level))
                out.push_back(games::Move::of(kMoveUpgrade, {t.id}));
            out.push_back(games::Move::of(kMoveSell, {t.id}));
        }
        return out;
    }

    // Does not assume the move came from legalMoves(). A wrong number of values or an unknown kind
    // gives "shape", an unknown tower id gives "tower", and a move the state forbids gives
    // "illegal". A refused move costs no game time, because only accepted ones reach the steps at
    // the end.
    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        const std::vector<int>& v = move.values;
        // Every refusal is decided before anything changes; an accepted
        // action cannot fail afterwards.
        switch (move.kind) {
            case kMoveWait:
                if (!v.empty()) return games::ApplyResult::refused("shape");
                break;
            case kMoveWave:
                if (!v.empty()) return games::ApplyResult::refused("shape");
                if (!canStartWave(game_)) return games::ApplyResult::refused("illegal");
                startWave(game_);
                break;
            case kMoveBuild:
                if (v.size() != 3) return games::ApplyResult::refused("shape");
                // The element range must be tested before the price, since v[2] then indexes
                // towerTable.
                if (v[2] < 0 || v[2] >= 5 || !canBuild(game_, v[0], v[1]) ||
                    game_.gold < towerTable[static_cast<std::size_t>(v[2])].cost)
                    return games::ApplyResult::refused("illegal");
                placeTower(game_, v[0], v[1], v[2]);
                break;
            case kMoveUpgrade: {
                if (v.size() != 1) return games::ApplyResult::refused("shape");
                const Tower* t = findTower(game_, v[0]);
                if (!t) return games::ApplyResult::refused("tower");
                if (t->level >= kMaxTowerLevel || game_.gold < upgradeCost(t->element, t->level))
                    return games::ApplyResult::refused("illegal");
                // upgradeSelected() takes no id and works on the selection, so the id is stored
                // there first. The selection stays on this tower afterwards and shows up in
                // text().
                game_.selectedTower = v[0];
                upgradeSelected(game_);
                break;
            }
            case kMoveSell:
                if (v.size() != 1) return games::ApplyResult::refused("shape");
                if (!findTower(game_, v[0])) return games::ApplyResult::refused("tower");
                sellTower(game_, v[0]);
                break;
            default: return games::ApplyResult::refused("shape");
        }
        // step() multiplies 0.05 by the speed of 2 set at creation, which gives the 0.1 s frame.
        // If the game ends on an early frame, the remaining calls return without effect.
        for (int i = 0; i < kFramesPerMove; ++i) step(game_, 0.05f);
        return games::ApplyResult::accepted();
    }

    // Builds where the paths pass closest, upgrades with spare gold and
    // calls the next wave as soon as the last one has fully walked out.
    games::Move computerMove(int strength) const override {
        // With no wave running and under 60 gold, this goes straight to the next wave. The test on
        // wave > 0 keeps the shortcut from applying before the first one.
        if (!game_.waveRunning && canStartWave(game_) && game_.wave > 0 && game_.gold < 60)
            return games::Move::of(kMoveWave);
        // Strength only selects the element to build; a strength of 7 gives element 2.
        const int element = strength % 5;
        const int cost = towerTable[static_cast<std::size_t>(element)].cost;
        if (game_.gold >= cost) {
            const GridPoint* best = nullptr;
            float bestD = 0;
            for (const GridPoint& cell : game_.buildableCells) {
                if (isOccupied(game_, cell.col, cell.row)) continue;
                const PointF c = cellCentre(cell.col, cell.row);
                // Measures to the waypoints of each path, not to the stretches between them, so a
                // cell beside a corner beats one beside the middle of a long straight run.
                float d = 1e9f;
                for (const Path& path : game_.paths)
                    for (const PointF& p : path.points) d = std::min(d, std::hypot(p.x - c.x, p.y - c.y));
                if (!best || d < bestD) {
                    best = &cell;
                    bestD = d;
                }
            }
            if (best) return games::Move::of(kMoveBuild, {best->col, best->row, element});
        }
        // Reached when the chosen element is too dear or no cell is free. Takes the first tower in
        // building order whose upgrade leaves at least 60 gold: an upgrade costing 80 needs 140.
        for (const Tower& t : game_.towers)
            if (t.level < kMaxTowerLevel && game_.gold >= upgradeCost(t.element, t.level) + 60)
                return games::Move::of(kMoveUpgrade, {t.id});
        // During a wave the next one is called once the spawn queue is empty, even with enemies
        // still walking; startWave() then pays the early bonus for them.
        if (canStartWave(game_) && (!game_.waveRunning || game_.spawnQueue.empty()))
            return games::Move::of(kMoveWave);
        return games::Move::of(kMoveWait);
    }

    games::Outcome outcome() const override { return games::soloOutcome(game_.merit, game_.state == kWon); }

    std::string invariant() const override {
        const LevelMap& map = currentMap(game_);
        if (game_.gold < 0) return "gold below 0";
        if (game_.lives < 0 || game_.lives > map.lives) return "lives outside 0..start";
        // Holds because play changes gold through earn() and spend(), which also keep the totals.
        // A direct write to gold would break it.
        if (game_.gold != game_.goldBase + game_.goldIn - game_.goldOut) return "gold does not add up";
        if (game_.merit != 10 * game_.bountyPaid) return "merit is not ten times the bounties";
        if (game_.state < kPreparing || game_.state > kLost) return "state outside 0..3";
        if (!game_.endless && game_.wave > game_.waveCount) return "wave beyond the map's count";
        if (game_.occupiedCells.size() != game_.towers.size()) return "occupied cells and towers differ";
        for (const Tower& t : game_.towers) {
            if (t.level < 1 || t.level > kMaxTowerLevel) return "tower level outside 1..3";
            if (!isOccupied(game_, t.column, t.row)) return "tower on a cell not marked occupied";
            int invested = towerTable[static_cast<std::size_t>(t.element)].cost;
            // Rebuilds what the tower must have cost: at level 3, the base price plus the upgrades
            // from level 1 and from level 2.
            for (int l = 1; l < t.level; ++l) invested += upgradeCost(t.element, l);
            if (t.invested != invested) return "tower's invested gold is wrong";
            bool buildable = false;
            for (const GridPoint& c : game_.buildableCells) buildable = buildable || (c.col == t.column && c.row == t.row);
            if (!buildable) return "tower on a path";
        }
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "game", {game_.levelIndex, game_.endless, game_.gold, game_.lives, game_.wave,
                                        game_.waveCount, game_.waveRunning, game_.state, game_.speed, game_.kills,
                                        game_.merit, game_.nextId, game_.selectedTower});
        // Together with the seed, the number of draws fixes the position of the random generator
        // without writing out its state.
        games::appendValue(out, "draws", static_cast<long long>(game_.draws));
        out += "clock=";
        appendFloat(out, game_.now);
        appendFloat(out, game_.waveClock);
        out += ";queue=";
        for (const SpawnEntry& e : game_.spawnQueue) {
            appendFloat(out, e.time);
            out += std::to_string(e.kind) + ":" + std::to_string(e.element) + ":" + std::to_string(e.lane) + ",";
        }
        out += ";enemies=";
        for (const Enemy& e : game_.enemies) {
            out += std::to_string(e.id) + ":" + std::to_string(e.kind) + ":" + std::to_string(e.element) + ":";
            for (float f : {e.distance, e.speed, e.hp, e.maxHp, e.shield, e.slowUntil, e.poisonUntil, e.revealedUntil,
                            e.dashDistance, e.restTime})
                appendFloat(out, f);
            out += e.dashing ? "d" : "r";
            out += "|";
        }
        out += ";towers=";
        for (const Tower& t : game_.towers) {
            out += std::to_string(t.id) + ":" + std::to_string(t.column) + ":" + std::to_string(t.row) + ":" +
                   std::to_string(t.element) + ":" + std::to_string(t.level) + ":";
            appendFloat(out, t.cooldown);
        }
        // Effects are written as counts only, so states whose bolts differ just in position give
        // the same field here.
        out += ";effects=" + std::to_string(game_.bolts.size()) + "," + std::to_string(game_.rings.size()) + "," +
               std::to_string(game_.patches.size()) + "," + std::to_string(game_.particles.size()) + "," +
               std::to_string(game_.texts.size()) + ";";
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        // Apart from the wave call, these cover malformed shapes: a wait with a value, a build
        // with one value too few, an upgrade without an id, an unknown kind and a pass.
        std::vector<games::Move> out{games::Move::of(kMoveWave),          games::Move::of(kMoveWait, {1}),
                                     games::Move::of(kMoveBuild, {0, 1}), games::Move::of(kMoveUpgrade, {}),
                                     games::Move::of(7),                   games::Move::pass()};
        // Columns run from -1 to 14, rows from -1 to 9 and elements from -1 to 5. The tower ids
        // below run from 0 to nextId + 2, so they can include ids not handed out yet.
        for (int k = 0; k < 6; ++k) {
            const int col = static_cast<int>(games::probeNext(salt) % 16) - 1;
            const int row = static_cast<int>(games::probeNext(salt) % 11) - 1;
            const int element = static_cast<int>(games::probeNext(salt) % 7) - 1;
            out.push_back(games::Move::of(kMoveBuild, {col, row, element}));
        }
        for (int k = 0; k < 3; ++k) {
            const int id = static_cast<int>(games::probeNext(salt) % static_cast<std::uint32_t>(game_.nextId + 3));
            out.push_back(games::Move::of(kMoveUpgrade, {id}));
            out.push_back(games::Move::of(kMoveSell, {id}));
        }
        return out;
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newWuxingTdEngine(std::uint32_t seed, const games::EngineOptions& options) {
    Game game;
    seedGame(game, seed);
    startLevel(game, options.level, options.variant == "endless");
    // Must follow startLevel(), which resets the speed to 1.
    game.speed = 2;
    return std::make_unique<WuxingTdEngine>(std::move(game));
}

std::vector<std::unique_ptr<games::EngineState>> wuxingTdPositions() {
    std::vector<std::unique_ptr<games::EngineState>> out;
    out.push_back(newWuxingTdEngine(21, games::EngineOptions{"", 1}));
    return out;
}

}  // namespace wuxingtd

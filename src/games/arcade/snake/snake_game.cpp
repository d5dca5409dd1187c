/*
 * Keeps a snake on a small grid that can be shown as one line of braille characters. update
 * decides when a step is due; step takes one queued turn, moves or crashes, and lets the autopilot
 * queue the next turn. A crash only resets the board, while stopSnake and quit end the game. The
 * grid and the segment list describe the same snake and must change together. Times are unsigned
 * 32-bit values compared through signed differences, so they survive a wrap.
 */
#include "games/arcade/snake/snake_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace snake {
namespace {

bool isReverse(Dir a, Dir b) { return a.dx == -b.dx && a.dy == -b.dy; }

bool inside(const Game& g, Cell c) { return c.x >= 0 && c.x < g.cols && c.y >= 0 && c.y < kRows; }

// Writes the three-byte UTF-8 form, which fits code points from 0x800 to 0xFFFF; 0x2800 becomes E2
// A0 80.
void appendUtf8(std::string& out, unsigned cp) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

int brailleCellsFor(int labelWidth, int cellWidth) {
    // Avoids a division by zero when no usable width was measured. A label wider than 1048 makes
    // the quotient zero or negative, and the clamp lifts it to the minimum.
    if (cellWidth < 1) cellWidth = 18;
    return std::clamp((1048 - labelWidth) / cellWidth, kMinBrailleCells, kMaxBrailleCells);
}

Game newGame(std::uint32_t seed, int cells, std::uint32_t now) {
    Game g;
    g.rng = core::CountedRng(seed);
    g.brailleCells = std::clamp(cells, kMinBrailleCells, kMaxBrailleCells);
    g.cols = 2 * g.brailleCells;
    g.stepInterval = kStepMs;
    // Set only here, so a crash does not make the player wait for arming again.
    g.armTime = now + kArmMs;
    g.now = g.lastTick = now;
    // Comes last, since reset needs the columns, the step interval and the generator.
    reset(g, now);
    return g;
}

unsigned char& cellAt(Game& g, int x, int y) { return g.grid[static_cast<std::size_t>(y * g.cols + x)]; }
unsigned char cellAt(const Game& g, int x, int y) { return g.grid[static_cast<std::size_t>(y * g.cols + x)]; }

bool noticeShown(const Game& g) { return g.crash != Crash::None; }

// Starts a new snake but leaves deaths, the crash notice and the arming time alone. The autopilot
// takes over again even if the player was steering.
void reset(Game& g, std::uint32_t now) {
    g.grid.assign(static_cast<std::size_t>(g.cols * kRows), kEmpty);
    g.segments = {Cell{2, 2}, Cell{1, 2}, Cell{0, 2}};
    for (const Cell& c : g.segments) cellAt(g, c.x, c.y) = kSnake;
    g.direction = kRight;
    g.pendingTurns.clear();
    g.autoPilot = true;
    g.nextStepAt = now + static_cast<std::uint32_t>(g.stepInterval);
    // The snake has to be on the grid and in the list by now, because spawnFood counts one and
    // skips the other.
    spawnFood(g);
}

// Picks the free cell numbered r, counting from 0 and passing over the snake: with 10 free cells a
// draw of 23 gives r = 3, the fourth one. Old food would count as free, so none may be on the
// board. A full board gets no food.
void spawnFood(Game& g) {
    const int free = g.cols * kRows - static_cast<int>(g.segments.size());
    if (free <= 0) return;
    const std::uint32_t r = g.rng.below(0) % static_cast<std::uint32_t>(free);
    std::uint32_t passed = 0;
    for (unsigned char& cell : g.grid) {
        if (cell == kSnake) continue;
        if (passed == r) {
            cell = kFood;
            return;
        }
        ++passed;
    }
}

bool queueTurn(Game& g, Dir d) {
    // Compares with the last queued turn, not the current direction: a snake going right refuses
    // left, but accepts up and then left.
    const Dir last = g.pendingTurns.empty() ? g.direction : g.pendingTurns.back();
    if (isReverse(d, last) || static_cast<int>(g.pendingTurns.size()) >= kMaxQueued) return false;
    g.pendingTurns.push_back(d);
    return true;
}

void step(Game& g, std::uint32_t now) {
    if (!g.pendingTurns.empty()) {
        g.direction = g.pendingTurns.front();
        g.pendingTurns.pop_front();
    }
    const Cell head = g.segments.front();
    const Cell target{head.x + g.direction.dx, head.y + g.direction.dy};
    Crash crash = Crash::None;
    if (!inside(g, target))
        crash = Crash::Border;
    else if (cellAt(g, target.x, target.y) == kSnake && !(target == g.segments.back()))
        crash = Crash::Self;
    if (crash != Crash::None) {
        g.sounds.emplace_back("thud");
        ++g.deaths;
        g.crash = crash;
        g.noticeUntil = now + kNoticeMs;
        reset(g, now);
        return;
    }
    const bool ate = cellAt(g, target.x, target.y) == kFood;
    if (!ate) {
        const Cell tail = g.segments.back();
        g.segments.pop_back();
        // The tail is cleared before the head is marked. When the head enters the old tail cell,
        // the other order would erase it from the grid.
        cellAt(g, tail.x, tail.y) = kEmpty;
    }
    cellAt(g, target.x, target.y) = kSnake;
    g.segments.push_front(target);
    // New food waits until the head is in both grid and list, so it cannot land under the head.
    if (ate) {
        spawnFood(g);
        g.sounds.emplace_back("pop");
    }
    if (g.autoPilot) chooseAutoTurn(g);
}

// Ranks the four directions: free before blocked, forward before reverse, then nearer to the food,
// then further from a wall, with ties in the order up, down, left, right. From (2,2) with food at
// (5,2), right leaves distance 2 and up leaves 4. With no way out it queues nothing and the snake
// goes straight on.
void chooseAutoTurn(Game& g) {
    const auto food = std::find(g.grid.begin(), g.grid.end(), kFood);
    if (food == g.grid.end()) return;
    const int index = static_cast<int>(food - g.grid.begin());
    const Cell f{index % g.cols, index / g.cols};
    struct Candidate {
        Dir d;
        bool safe;
        bool reverse;
        int dist;
        int wall;
    };
    const Cell head = g.segments.front();
    std::array<Candidate, 4> candidates{};
    const std::array<Dir, 4> order{kUp, kDown, kLeft, kRight};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Dir d = order[i];
        const Cell t{head.x + d.dx, head.y + d.dy};
        Candidate& c = candidates[i];
        c.d = d;
        // Stricter than step: the tail's cell counts as blocked here.
        c.safe = inside(g, t) && cellAt(g, t.x, t.y) != kSnake;
        c.reverse = isReverse(d, g.direction);
        c.dist = std::abs(f.x - t.x) + std::abs(f.y - t.y);
        c.wall = std::min({t.x, g.cols - 1 - t.x, t.y, kRows - 1 - t.y});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.safe != b.safe) return a.safe;
        if (a.reverse != b.reverse) return !a.reverse;
        if (a.dist != b.dist) return a.dist < b.dist;
        return a.wall > b.wall;
    });
    for (const Candidate& c : candidates)
        if (c.safe && !c.reverse) {
            queueTurn(g, c.d);
            return;
        }
}

void update(Game& g, std::uint32_t t) {
    if (g.finished) return;
    // Smaller jumps back, up to 100 ms, are ignored.
    if (static_cast<std::int32_t>(t - g.lastTick) < -100) {
        // The clock went back: start the step timer and the notice afresh.
        g.nextStepAt = t + static_cast<std::uint32_t>(g.stepInterval);
        g.noticeUntil = 0;
        g.crash = Crash::None;
    }
    g.lastTick = t;
    g.now = t;
    if (g.crash != Crash::None && static_cast<std::int32_t>(t - g.noticeUntil) >= 0) g.crash = Crash::None;
    const auto ahead = static_cast<std::int32_t>(t - g.nextStepAt);
    // A late call makes one step, not several, and the next is timed from t. A step that lies more
    // than 5 seconds ahead is taken at once, so a stale due time cannot freeze the snake.
    if (ahead >= 0 || (g.stepInterval > 0 && ahead < -5000)) {
        g.nextStepAt = t + static_cast<std::uint32_t>(g.stepInterval);
        step(g, t);
    }
}

std::string brailleText(const Game& g) {
    // Each entry is the column and row, within a 2 by 4 block, of the dot for that bit. Snake
    // cells at (0,2) and (1,2) set bits 2 and 5, which gives 0x2800 + 0x24. Food raises a dot just
    // like the snake.
    static constexpr int kBits[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}};
    std::string out;
    for (int k = 0; k < g.brailleCells; ++k) {
        unsigned bits = 0;
        for (int b = 0; b < 8; ++b) {
            const int x = 2 * k + kBits[b][0], y = kBits[b][1];
            if (x < g.cols && cellAt(g, x, y) != kEmpty) bits |= 1u << b;
        }
        appendUtf8(out, 0x2800 + bits);
    }
    return out;
}

bool playerMove(Game& g, int dx, int dy) {
    if (g.finished || (dx == 0 && dy == 0)) return false;
    g.autoPilot = false;
    g.sounds.emplace_back("tick");
    // A sideways part wins over a vertical one, so (1, 1) turns right. queueTurn may refuse, yet
    // the call still returns true because the player has taken control.
    queueTurn(g, dx > 0 ? kRight : dx < 0 ? kLeft : dy > 0 ? kDown : kUp);
    return true;
}

bool stopSnake(Game& g) {
    if (g.finished || static_cast<std::int32_t>(g.now - g.armTime) < 0) return false;
    g.stopped = true;
    g.finished = true;
    return true;
}

void quit(Game& g) { g.finished = true; }

std::string debugLine(const Game& g) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "len=%d deaths=%d mode=%s", static_cast<int>(g.segments.size()), g.deaths,
                  g.stopped ? "stopped" : "quit");
    return buf;
}

}  // namespace snake

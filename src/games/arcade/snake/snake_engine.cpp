/*
 * Lets the snake game be played move by move through the one-seat engine interface. apply checks a
 * move, passes it to the game functions and, for waits and turns, advances the game's own clock by
 * one step interval; no real clock is read. legalMoves and computerMove look at the same arming
 * time that stopSnake checks. text writes out the state, and snakeInvariant tests that grid,
 * segments and turn queue agree.
 */
#include "games/arcade/snake/snake_engine.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "games/engine_trial.h"

namespace snake {
namespace {

constexpr std::uint32_t kStartClock = 1000;

// Codes follow the order up, down, left, right. Anything else would count as right, so apply
// checks for 0..3 before calling this.
Dir dirOf(int code) {
    switch (code) {
        case 0: return kUp;
        case 1: return kDown;
        case 2: return kLeft;
        default: return kRight;
    }
}

class ButtonSnakeEngine : public games::OneSeatEngine<ButtonSnakeEngine, Game> {
public:
    explicit ButtonSnakeEngine(Game game) : OneSeatEngine(std::move(game)) {}

    bool over() const override { return game_.finished; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        out.push_back(games::Move::of(kMoveWait));
        // All four turns are listed, even a reverse or one too many for the queue: apply accepts
        // them, and they still switch the autopilot off.
        for (int d = 0; d < 4; ++d) out.push_back(games::Move::of(kMoveTurn, {d}));
        if (armed()) out.push_back(games::Move::of(kMoveStop));
        out.push_back(games::Move::of(kMoveQuit));
        return out;
    }

    // Each refusal comes before the game is changed, so a refused move leaves the state as it was.
    // That includes stopSnake, which returns false without touching anything.
    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        const auto& v = move.values;
        switch (move.kind) {
            case kMoveWait:
                if (!v.empty()) return games::ApplyResult::refused("shape");
                advance();
                break;
            case kMoveTurn: {
                if (v.size() != 1 || v[0] < 0 || v[0] > 3) return games::ApplyResult::refused("shape");
                const Dir d = dirOf(v[0]);
                // The result can be ignored: the game is not over at this point and the direction
                // is not zero, the two cases in which playerMove returns false.
                playerMove(game_, d.dx, d.dy);
                advance();
                break;
            }
            case kMoveStop:
                if (!v.empty()) return games::ApplyResult::refused("shape");
                if (!stopSnake(game_)) return games::ApplyResult::refused("armed");
                break;
            case kMoveQuit:
                if (!v.empty()) return games::ApplyResult::refused("shape");
                quit(game_);
                break;
            default: return games::ApplyResult::refused("shape");
        }
        // Nothing plays sounds here, so they are dropped after each accepted move instead of
        // piling up.
        game_.sounds.clear();
        return games::ApplyResult::accepted();
    }

    // The autopilot plays; the computer stops the snake as soon as it may.
    games::Move computerMove(int) const override {
        return games::Move::of(armed() ? kMoveStop : kMoveWait);
    }

    // The score is the snake's length. Quitting finishes the game without setting stopped, so it
    // does not count as a win.
    games::Outcome outcome() const override {
        return games::soloOutcome(static_cast<long long>(game_.segments.size()), game_.stopped);
    }

    std::string invariant() const override { return snakeInvariant(game_); }

    std::string text() const override {
        const Game& g = game_;
        std::string out;
        std::vector<int> cells;
        // Cells are written head first as row-major indexes: on 24 columns the starting snake
        // reads 50, 49, 48.
        for (const Cell& c : g.segments) cells.push_back(c.y * g.cols + c.x);
        games::appendList(out, "snake", cells);
        std::vector<int> grid(g.grid.begin(), g.grid.end());
        games::appendList(out, "grid", grid);
        std::vector<int> turns;
        // Gives each direction its own number: right 3, left -3, down 1 and up -1.
        for (const Dir& d : g.pendingTurns) turns.push_back(d.dx * 3 + d.dy);
        games::appendList(out, "turns", turns);
        games::appendList(out, "state", {g.direction.dx, g.direction.dy, g.deaths, g.autoPilot, g.stopped, g.finished,
                                         static_cast<int>(g.crash), g.cols});
        games::appendList(out, "time", {static_cast<int>(g.now), static_cast<int>(g.lastTick),
                                        static_cast<int>(g.armTime), static_cast<int>(g.nextStepAt),
                                        static_cast<int>(g.noticeUntil)});
        // Boards that look alike can get different food later if their generators have made
        // different numbers of draws, so the count belongs to the state.
        games::appendValue(out, "draws", static_cast<long long>(g.rng.count()));
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveStop), games::Move::of(kMoveWait, {0}),
                                     games::Move::of(kMoveTurn, {}), games::Move::of(kMoveQuit, {1}),
                                     games::Move::of(7), games::Move::pass()};
        // The remainder minus 2 runs from -2 to 6, which mixes valid turn codes with ones that
        // apply must refuse.
        for (int k = 0; k < 2; ++k)
            out.push_back(games::Move::of(kMoveTurn, {static_cast<int>(games::probeNext(salt) % 9) - 2}));
        return out;
    }

private:
    // The signed difference keeps the comparison right when the 32-bit clock wraps, as in
    // stopSnake.
    bool armed() const { return static_cast<std::int32_t>(game_.now - game_.armTime) >= 0; }
    // Lands exactly on nextStepAt, so update makes one step: with 200 ms steps the first call goes
    // from 1000 to 1200 and the next step is due at 1400.
    void advance() { update(game_, game_.now + static_cast<std::uint32_t>(game_.stepInterval)); }
};

}  // namespace

// Returns at the first problem, and the order matters: the size is checked before any cell is
// read, and each segment's bounds before cellAt, which does no checking itself.
std::string snakeInvariant(const Game& g) {
    if (g.cols != 2 * g.brailleCells || g.grid.size() != static_cast<std::size_t>(g.cols * kRows))
        return "board size out of step";
    int food = 0, snakeCells = 0;
    for (unsigned char c : g.grid) {
        if (c == kFood) ++food;
        if (c == kSnake) ++snakeCells;
        // Relies on kFood being the highest cell code.
        if (c > kFood) return "unknown cell";
    }
    if (food > 1) return "more than one food cell";
    // Equal counts alone prove little. Together with the checks below, that each segment lies on a
    // snake cell and none repeats, they show that both hold the same cells.
    if (snakeCells != static_cast<int>(g.segments.size())) return "snake cells differ from its segments";
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < g.segments.size(); ++i) {
        const Cell& c = g.segments[i];
        if (c.x < 0 || c.x >= g.cols || c.y < 0 || c.y >= kRows) return "segment off the board";
        if (cellAt(g, c.x, c.y) != kSnake) return "segment on a cell not marked snake";
        if (!seen.insert({c.x, c.y}).second) return "segment twice";
        if (i > 0) {
            const Cell& p = g.segments[i - 1];
            if (std::abs(p.x - c.x) + std::abs(p.y - c.y) != 1) return "body not connected";
        }
    }
    if (g.segments.size() < 3) return "snake shorter than 3";
    if (g.pendingTurns.size() > static_cast<std::size_t>(kMaxQueued)) return "more than four queued turns";
    // Each turn is compared with the one before it, starting from the current direction, just as
    // queueTurn does.
    Dir last = g.direction;
    for (const Dir& d : g.pendingTurns) {
        if (d.dx == -last.dx && d.dy == -last.dy) return "a reverse queued";
        last = d;
    }
    if (g.stopped && !g.finished) return "stopped but not finished";
    return "";
}

std::unique_ptr<games::EngineState> newButtonSnakeEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<ButtonSnakeEngine>(newGame(seed, 12, kStartClock));
}

}  // namespace snake

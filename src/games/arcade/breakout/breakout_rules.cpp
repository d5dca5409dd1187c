/*
 * Runs the play of a breakout game as plain functions over a GameState the caller owns. Loading a
 * level fills the bricks and enters Serve, a launch turns that into Play, and a frame of play is
 * cut into short sub-steps that move the ball, bounce it and append events for the caller. The
 * phase decides what a frame may do, so a launch outside Serve or a frame after the end changes
 * nothing. Score, lives and the hit count carry over from level to level.
 */
#include "games/arcade/breakout/breakout_rules.h"

#include <algorithm>
#include <cmath>

namespace breakout {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

void restOnPaddle(GameState& s) {
    s.ballX = s.paddleX + s.paddleWidth / 2;
    s.ballY = s.paddleY - s.ballRadius;
    s.ballVX = 0;
    s.ballVY = 0;
}

// With the 48-unit paddle the left edge stays within 56..216. While serving, the ball has to be
// put back on the paddle after a move, or it would hang where the paddle was.
void clampPaddle(GameState& s) {
    s.paddleX = std::max(std::min(s.paddleX, kRightWall - s.paddleWidth), kLeftWall);
    if (s.phase == Serve) restOnPaddle(s);
}

// Never flatter than the angle whose sine is 0.35, at the same speed.
void steepen(GameState& s) {
    // At speed 150 the vertical part is at least 52.5: a ball with 30 gets 52.5 and a horizontal
    // part of about 140.5, so the speed stays 150. A vertical part of exactly 0 turns downwards.
    const float speed = std::hypot(s.ballVX, s.ballVY);
    if (speed > 0 && 0.35f * speed > std::fabs(s.ballVY) && s.phase == Play) {
        s.ballVY = std::copysign(0.35f * speed, s.ballVY < 0 ? -1.0f : 1.0f);
        s.ballVX =
            std::copysign(std::sqrt(std::max(speed * speed - s.ballVY * s.ballVY, 0.0f)), s.ballVX < 0 ? -1.0f : 1.0f);
    }
}

Event brickEvent(int kind, const Brick& b) {
    Event e;
    e.kind = kind;
    e.x = b.x;
    e.y = b.y;
    e.brickKind = b.kind;
    e.destroyed = kind == BrickDestroyed;
    return e;
}

Event simple(int kind) {
    Event e;
    e.kind = kind;
    return e;
}

}  // namespace

GameState newGame(int levelIndex) {
    GameState s;
    loadLevel(s, levelIndex);
    return s;
}

// Paddle position, score, lives and hitCount are left as they are, so the same call serves a new
// game and the next level.
void loadLevel(GameState& state, int levelIndex) {
    state.levelIndex = clampLevel(levelIndex);
    state.bricks.clear();
    const std::vector<std::string>& rows = levelLayouts()[static_cast<std::size_t>(state.levelIndex)];
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const char c = rows[i][j];
            if (c == '.') continue;
            Brick b;
            b.x = kLeftWall + kBrickWidth * static_cast<float>(j);
            b.y = 12.0f + kBrickHeight * static_cast<float>(i);
            b.kind = c;
            b.hitPoints = b.maxHitPoints = hitPointsOf(c);
            state.bricks.push_back(b);
        }
    state.phase = Serve;
    state.clearTimer = 0;
    restOnPaddle(state);
}

bool launchBall(GameState& state) {
    if (state.phase != Serve) return false;
    const float half = state.paddleWidth / 2;
    // A ball resting on the middle of the paddle gives 0 and leaves straight up; one at the
    // paddle's end would lean 25 degrees.
    const float rel = std::clamp((state.ballX - (state.paddleX + half)) / half, -1.0f, 1.0f);
    const float angle = rel * 25.0f * kDegrees;
    const float speed = levelSpeed(state.levelIndex);
    state.ballVX = std::sin(angle) * speed;
    state.ballVY = -std::cos(angle) * speed;
    state.phase = Play;
    return true;
}

void movePaddleTo(GameState& state, float x) {
    state.paddleX = x - state.paddleWidth / 2;
    clampPaddle(state);
}

void nudgePaddle(GameState& state, int direction, float seconds) {
    if (direction == 0) return;
    state.paddleX += static_cast<float>(direction) * kNudgeSpeed * seconds;
    clampPaddle(state);
}

float autoAim(const GameState& state) {
    if (state.ballVY <= 0) return state.ballX;
    // Unfold the path between the side walls onto a line, then fold it back.
    const float r = state.ballRadius;
    const float span = (kRightWall - kLeftWall) - 2 * r;
    const float period = 2 * span;
    // u is the unfolded x at the paddle line, measured from the leftmost centre position, 59. A
    // ball at (200, 122) with velocity (100, 50) falls for two seconds: u is 341, past the span of
    // 202, so it folds to 404 - 341 = 63, which is x 122. Bricks in the way are not considered.
    const float u = (state.paddleY - state.ballY) / state.ballVY * state.ballVX + state.ballX - kLeftWall - r;
    float m = std::fmod(u, period);
    // fmod keeps the sign of u, which is negative when the path runs past the left wall.
    if (m < 0) m += period;
    if (m > span) m = period - m;
    return m + kLeftWall + r;
}

int bricksRemaining(const GameState& state) {
    return static_cast<int>(
        std::count_if(state.bricks.begin(), state.bricks.end(), [](const Brick& b) { return b.alive; }));
}

void subStep(GameState& s, float h, std::vector<Event>& events) {
    const float r = s.ballRadius;
    const float prevX = s.ballX, prevY = s.ballY;
    s.ballX += s.ballVX * h;
    s.ballY += s.ballVY * h;

    // Walls: the position is always clamped, the bounce only counts when the
    // ball was moving into the wall.
    if (s.ballX - r < kLeftWall) {
        s.ballX = kLeftWall + r;
        if (s.ballVX < 0) {
            s.ballVX = -s.ballVX;
            events.push_back(simple(WallBounce));
        }
    }
    if (s.ballX + r > kRightWall) {
        s.ballX = kRightWall - r;
        if (s.ballVX > 0) {
            s.ballVX = -s.ballVX;
            events.push_back(simple(WallBounce));
        }
    }
    if (s.ballY - r < 0) {
        s.ballY = r;
        if (s.ballVY < 0) {
            s.ballVY = -s.ballVY;
            events.push_back(simple(WallBounce));
        }
    }

    // Paddle: only a falling ball bounces; where it lands aims it.
    if (s.ballVY > 0 && s.ballY + r >= s.paddleY && s.ballY - r <= s.paddleY + s.paddleHeight &&
        s.ballX + r >= s.paddleX && s.ballX - r <= s.paddleX + s.paddleWidth) {
        s.ballY = s.paddleY - r;
        const float speed = std::max(std::hypot(s.ballVX, s.ballVY), 0.001f);
        const float half = s.paddleWidth / 2;
        const float rel = std::clamp((s.ballX - (s.paddleX + half)) / half, -1.0f, 1.0f);
        // Landing 12 units right of the middle gives rel 0.5 and 30 degrees from upright; 4 units
        // would give 10 and is raised to 20. Within 0.48 units of the middle the parity of
        // hitCount picks the side, so the ball does not go straight up and down for ever.
        float angle = rel * 60.0f;
        if (std::fabs(angle) < 20.0f) {
            if (std::fabs(rel) > 0.02f)
                angle = rel < 0 ? -20.0f : 20.0f;
            else
                angle = (s.hitCount & 1) ? -20.0f : 20.0f;
        }
        s.ballVX = std::sin(angle * kDegrees) * speed;
        s.ballVY = -std::cos(angle * kDegrees) * speed;
        events.push_back(simple(PaddleHit));
    }

    // Bricks: the deepest overlap wins, the first in layout order on a tie.
    Brick* hit = nullptr;
    // Below 0, so that a ball that just touches a brick, with overlap 0, still counts as a hit.
    float depth = -1.0f;
    for (Brick& b : s.bricks) {
        if (!b.alive) continue;
        if (!(b.x <= s.ballX + r && s.ballX - r <= b.x + kBrickWidth && b.y <= s.ballY + r &&
              s.ballY - r <= b.y + kBrickHeight))
            continue;
        const float m = std::min(std::min(b.y + kBrickHeight - (s.ballY - r), (s.ballY + r) - b.y),
                                 std::min(b.x + kBrickWidth - (s.ballX - r), (s.ballX + r) - b.x));
        if (m > depth) {
            depth = m;
            hit = &b;
        }
    }
    if (hit) {
        Brick& b = *hit;
        // True when the ball had no overlap with the brick in x before this sub-step; clearV says
        // the same for y. If just one holds, it names the side that was hit. If both or neither
        // hold, the depth decides: up to the radius of 3 the bounce is vertical.
        const bool clearH = b.x >= prevX + r || prevX - r >= b.x + kBrickWidth;
        const bool clearV = b.y >= prevY + r || prevY - r >= b.y + kBrickHeight;
        if (clearH && !clearV) {
            s.ballVX = -s.ballVX;
            s.ballX = prevX;
        } else if (clearV && !clearH) {
            s.ballVY = -s.ballVY;
            s.ballY = prevY;
        } else {
            if (depth <= std::min(kBrickHeight, r))
                s.ballVY = -s.ballVY;
            else
                s.ballVX = -s.ballVX;
            s.ballX = prevX;
            s.ballY = prevY;
        }
        s.hitCount += 1;
        b.hitPoints -= 1;
        if (b.hitPoints > 0) {
            events.push_back(brickEvent(BrickDamaged, b));
        } else {
            b.alive = false;
            s.score += 10;
            events.push_back(brickEvent(BrickDestroyed, b));
        }
    }

    // The ball is lost once its top is past y 240, which is a centre below 243. With lives left,
    // play goes back to Serve and the bricks stay as they are.
    if (s.ballY - r > kFloor) {
        s.lives -= 1;
        Event e = simple(LifeLost);
        e.value = s.lives;
        events.push_back(e);
        if (s.lives > 0) {
            s.phase = Serve;
            restOnPaddle(s);
        } else {
            s.phase = Lost;
        }
    }
}

std::vector<Event> step(GameState& state, float dt) {
    std::vector<Event> events;
    if (state.phase == Cleared) {
        state.clearTimer -= dt;
        if (state.clearTimer > 0) return events;
        if (state.levelIndex + 1 < kLevelCount) {
            loadLevel(state, state.levelIndex + 1);
            Event e = simple(LevelStarted);
            e.level = state.levelIndex;
            events.push_back(e);
        } else {
            state.phase = Won;
            Event e = simple(AllCleared);
            e.level = state.levelIndex;
            events.push_back(e);
        }
        return events;
    }
    if (state.phase != Play) return events;

    // A full 0.1 second frame is about 24 sub-steps. At the top serving speed of 230 the ball
    // moves less than 1 unit in each, so it cannot jump over a brick 8 units high.
    float remaining = std::clamp(dt, 0.0f, kMaxFrame);
    // A float remainder left by rounding is no sub-step of its own.
    while (remaining > 1e-6f) {
        if (state.phase != Play) return events;
        const float h = std::min(remaining, kSubStep);
        subStep(state, h, events);
        remaining -= h;
        steepen(state);
    }
    if (state.phase != Play) return events;
    if (bricksRemaining(state) == 0) {
        state.score += 100;
        state.clearTimer = kClearPause;
        state.phase = Cleared;
        Event e = simple(LevelCleared);
        e.level = state.levelIndex;
        e.last = state.levelIndex + 1 >= kLevelCount;
        events.push_back(e);
    }
    return events;
}

}  // namespace breakout

#pragma once
// Breakout: keep a ball in play with a paddle until every brick of the level
// is gone. World units: the field spans x 56..264 and y 0..240 (y grows
// downwards); the paddle's top is at y 222. The rules draw no random numbers:
// the same inputs and frame times play the same game.
#include <cstdint>
#include <vector>

#include "games/arcade/breakout/breakout_levels.h"

namespace breakout {

inline constexpr float kLeftWall = 56.0f;
inline constexpr float kRightWall = 264.0f;
inline constexpr float kFloor = 240.0f;
inline constexpr float kBrickWidth = 16.0f;
inline constexpr float kBrickHeight = 8.0f;
inline constexpr float kMaxFrame = 0.1f;          // play advanced by one step at most
inline constexpr float kSubStep = 1.0f / 240.0f;  // longest physics sub-step
inline constexpr float kClearPause = 1.1f;        // seconds between a cleared level and the next
inline constexpr float kNudgeSpeed = 280.0f;      // keyboard paddle speed, units per second

struct Brick {
    float x = 0;  // left edge
    float y = 0;  // top edge
    char kind = '0';
    int hitPoints = 1;
    int maxHitPoints = 1;
    bool alive = true;
};

enum Phase { Serve = 0, Play = 1, Cleared = 2, Lost = 3, Won = 4 };

enum EventKind {
    WallBounce = 0,
    PaddleHit = 1,
    BrickDamaged = 2,
    BrickDestroyed = 3,
    LifeLost = 4,
    LevelCleared = 5,
    AllCleared = 6,
    LevelStarted = 7,
};

struct Event {
    int kind = WallBounce;
    float x = 0, y = 0;  // a brick's left and top edge
    char brickKind = 0;
    bool destroyed = false;
    int value = 0;      // lives left, for LifeLost
    int level = 0;      // the cleared or the new level index
    bool last = false;  // the cleared level was the last one
};

struct GameState {
    int levelIndex = 0;
    int lives = 3;
    int score = 0;
    int phase = Serve;
    float paddleX = 136;  // left edge
    float paddleY = 222;  // top edge
    float paddleWidth = 48;
    float paddleHeight = 6;
    float ballX = 0, ballY = 0;  // centre
    float ballVX = 0, ballVY = 0;
    float ballRadius = 3;
    std::vector<Brick> bricks;  // layout order; destroyed bricks stay with alive false
    float clearTimer = 0;
    int hitCount = 0;  // brick hits since the new game
};

GameState newGame(int levelIndex);
// Replaces the bricks with the level's and puts the ball back on the paddle.
void loadLevel(GameState& state, int levelIndex);
bool launchBall(GameState& state);
// Centres the paddle on world x (pointer control).
void movePaddleTo(GameState& state, float x);
// Moves the paddle for `seconds` in direction -1, 0 or +1 (keyboard control).
void nudgePaddle(GameState& state, int direction, float seconds);
// One frame of play; the events in the order they happened.
std::vector<Event> step(GameState& state, float dt);
// One physics sub-step of h seconds.
void subStep(GameState& state, float h, std::vector<Event>& events);
int bricksRemaining(const GameState& state);
// Where the unattended player puts the paddle's centre: under the point where
// a falling ball will reach the paddle line (its path folded at the side
// walls), else under the ball.
float autoAim(const GameState& state);

}  // namespace breakout

/*
 * Connects the breakout rules to the screen: key tables turn input into paddle moves, serves,
 * restarts and leaving, and the frame update steps the rules and turns their events into sounds
 * and sparks. Init has to succeed first, as it sets the start level and the game state that later
 * frames build on. Unattended play uses the same paddle and serve functions as the player, just
 * before the step. A campaign game ends won as soon as its one level is cleared; a free game runs
 * on through the levels.
 */
#include "games/arcade/breakout/breakout_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/game_rules.h"
#include "games/arcade/arcade_frame_screen.h"
#include "minigame/minigame_draw.h"
#include "rules/minigame_rules.h"

namespace ui {
namespace {

// The right and bottom edges are outside: the field takes x 380..899 and y 96..695.
bool inside(int x, int y, int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
}

bool inField(int x, int y) { return inside(x, y, 380, 96, 520, 600); }

}  // namespace

BreakoutGame::BreakoutGame(const MiniGameContext& context) : ArcadeFrameScreen(context) { buildKeys(); }

void BreakoutGame::buildKeys() {
    const auto serving = [this] { return state_.phase == breakout::Serve; };
    const auto tap = [this](const input::Event& e) { onPlayTap(e.x, e.y); };
    const auto rules = [this] { rulesOpen_ = true; };
    const auto quit = [this] { finish(); };
    // The keys nudge the paddle (a nudge into a wall is not offered); a drag
    // takes it along.
    for (const int dir : {-1, 1})
        playKeys_.on(KeyInput(input::Move, dir < 0 ? MoveAxis::Left : MoveAxis::Right), "ui.breakout.key.paddle",
                     [this, dir] { breakout::nudgePaddle(state_, dir, 0.02f); },
                     [this, dir] {
                         // The nudge is tried on a copy: 0.02 seconds is 5.6 units, and at a wall
                         // the clamp leaves paddleX unchanged, so the key is not offered there.
                         breakout::GameState trial = state_;
                         breakout::nudgePaddle(trial, dir, 0.02f);
                         return trial.paddleX != state_.paddleX;
                     });
    // A drag in progress is followed even outside the field, with the paddle held at the walls;
    // the start of a drag counts only inside it.
    playKeys_
        .on(input::DragMove, "ui.breakout.key.paddle",
            [this](const input::Event& e) { breakout::movePaddleTo(state_, worldX(e.x)); })
        .on(input::DragStart, "",
            [this](const input::Event& e) {
                if (inField(e.x, e.y)) breakout::movePaddleTo(state_, worldX(e.x));
            })
        .on(input::Tap, "ui.breakout.key.serve", tap, serving)
        .on(input::Tap, "", tap)
        .on(input::Confirm, "ui.breakout.key.serve", [this] { breakout::launchBall(state_); }, serving)
        .on(input::Help, "ui.breakout.key.rules", rules)
        .on(input::Back, "ui.breakout.key.leave", quit)
        .on(input::Start, "", quit);
    addResultPanelKeys(resultKeys_, 402, "ui.breakout.key.retry", "ui.breakout.key.leave", [this] { restart(); },
                       quit);
    resultKeys_.on(input::Help, "ui.breakout.key.rules", rules);
    addRulesPageKeys(rulesKeys_, "ui.breakout.key.close", rulesOpen_);
}

bool BreakoutGame::init(std::string* error) {
    if (!canvasUsable("breakout", error)) return false;
    int stage = 1;
    if (context_.campaign && context_.rules)
        stage = core::miniGameStageLevel(context_.rules->minigame_rules, "breakout", context_.pos, context_.routeLength,
                                         breakout::kLevelCount);
    // startLevel_ counts from 1 and newGame from 0. In campaign play the environment switch is not
    // read, so it cannot change the level the route gives.
    startLevel_ =
        breakout::startLevel(context_.campaign, stage, context_.campaign ? nullptr : std::getenv("OV_BREAKOUT_LEVEL"));
    if (const char* autoSwitch = std::getenv("OV_BREAKOUT_AUTO")) autoplay_ = std::strcmp(autoSwitch, "1") == 0;
    state_ = breakout::newGame(startLevel_ - 1);
    done_ = won_ = false;
    rulesOpen_ = false;
    lastUpdateTick_ = 0;
    autoplayFrames_ = 0;
    // No level has index -1, so the first unattended frame resets the budget.
    levelOfBudget_ = -1;
    sparks_.clear();
    return true;
}

void BreakoutGame::finish() {
    done_ = true;
    won_ = false;
}

void BreakoutGame::restart() {
    // A free game starts again at level 1, even when the switch began it at a later one.
    state_ = breakout::newGame(context_.campaign ? startLevel_ - 1 : 0);
    autoplayFrames_ = 0;
    levelOfBudget_ = -1;
    sparks_.clear();
}

// A tap in the field moves the paddle there and serves a waiting ball.
void BreakoutGame::onPlayTap(int x, int y) {
    if (inField(x, y)) {
        // Moved first, so that the waiting ball is carried along and leaves from the tapped place.
        breakout::movePaddleTo(state_, worldX(x));
        if (state_.phase == breakout::Serve) breakout::launchBall(state_);
    } else if (onExitButton(context_.width, x, y)) {
        finish();
    }
}

void BreakoutGame::autoplayFrame() {
    // The budget counts the frames of one level, so a ball caught in an
    // endless loop ends the unattended run instead of playing for ever.
    if (levelOfBudget_ != state_.levelIndex) {
        levelOfBudget_ = state_.levelIndex;
        autoBudget_.reset();
    }
    ++autoplayFrames_;
    // The pause after a cleared level and a finished game spend nothing of the budget.
    if (state_.phase != breakout::Serve && state_.phase != breakout::Play) return;
    if (!autoBudget_.spend("breakout")) {
        autoplay_ = false;  // the player takes over
        return;
    }
    if (state_.phase == breakout::Serve) {
        breakout::launchBall(state_);
        return;
    }
    // The sway of up to 14 units stays within the paddle's half width of 24, so the aimed point is
    // still covered, but off the middle, which varies the angle of the bounce.
    const float sway = std::sin(static_cast<float>(autoplayFrames_) * 0.027f) * 14.0f;
    breakout::movePaddleTo(state_, breakout::autoAim(state_) + sway);
}

void BreakoutGame::update(std::uint32_t now) {
    const float dt = frameSeconds(now, 0.05f);

    if (!done_ && !rulesOpen_) {
        if (autoplay_) autoplayFrame();
        handleEvents(breakout::step(state_, dt));
        // Checked right after the step, before the 1.1 second pause can run out and load the next
        // level.
        if (context_.campaign && state_.phase == breakout::Cleared) {
            done_ = true;
            won_ = true;
        }
    }

    ageSparks(sparks_, dt, 260.0f);
    endFrame();
}

void BreakoutGame::handleEvents(const std::vector<breakout::Event>& events) {
    for (const breakout::Event& e : events) {
        switch (e.kind) {
            case breakout::PaddleHit: playSound(context_, "select"); break;
            case breakout::BrickDamaged: playSound(context_, "move"); break;
            case breakout::BrickDestroyed:
                spawnSparks(e.x, e.y, e.brickKind);
                playSound(context_, "pop");
                break;
            case breakout::LifeLost: playSound(context_, "lose"); break;
            case breakout::LevelCleared:
            case breakout::AllCleared: playSound(context_, "win"); break;
            default: break;
        }
    }
}

void BreakoutGame::spawnSparks(float brickX, float brickY, char kind) {
    for (int i = 0; i < 6; ++i) {
        Spark p;
        // The same mapping as canvasX, plus a random offset of up to 39.6 of the 40 pixels a brick
        // is wide, and below 19.8 of its 20 down. A brick at x 72 has its sparks start from 420.
        p.x = 380.0f + static_cast<float>(static_cast<int>((brickX - 56.0f) * 2.5f)) +
              static_cast<float>(std::rand() % 100) * 0.01f * 16.0f * 2.5f;
        p.y = 96.0f + static_cast<float>(static_cast<int>(brickY * 2.5f)) +
              static_cast<float>(std::rand() % 100) * 0.01f * 8.0f * 2.5f;
        p.vx = (static_cast<float>(std::rand() % 100) / 100.0f - 0.5f) * 90.0f;
        p.vy = -static_cast<float>(std::rand() % 70);
        p.size = static_cast<float>(std::rand() % 3 + 2);
        p.life = p.maxLife = 0.45f;
        p.colour = breakout::brickColour(kind);
        sparks_.push_back(p);
    }
}

std::string BreakoutGame::debugState() const {
    char buf[192];
    std::snprintf(buf, sizeof buf, "lvl=%d lives=%d score=%d remain=%d phase=%d", state_.levelIndex + 1, state_.lives,
                  state_.score, breakout::bricksRemaining(state_), state_.phase);
    return buf;
}

}  // namespace ui

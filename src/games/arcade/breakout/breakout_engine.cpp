/*
 * Wraps the breakout rules as a one-seat engine driven by discrete moves. Each accepted move acts
 * on the paddle or the ball, or just waits, and then advances the game by one fixed time step, so
 * no clock is read. legalMoves, apply and computerMove share the same paddle grid and phase tests,
 * while invariant and text only read the state. Once over() holds, no moves are offered and apply
 * refuses whatever it is given.
 */
#include "games/arcade/breakout/breakout_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "games/arcade/breakout/breakout_rules.h"
#include "games/engine_trial.h"

namespace breakout {
namespace {

// Paddle targets are the multiples of 4 from 80 to 240, 41 in all. A target of 82 is in range but
// off the grid, and is refused.
constexpr int kGridStep = 4;
constexpr int kGridLow = 80;    // the paddle's centre nearest the left wall
constexpr int kGridHigh = 240;  // and the right one

// Nine significant digits tell any two different floats apart, so even a last-bit difference shows
// in text().
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

bool onGrid(int x) { return x >= kGridLow && x <= kGridHigh && x % kGridStep == 0; }

class BreakoutEngine : public games::EngineState {
public:
    BreakoutEngine(GameState state, std::uint32_t wobble)
        : brickCount_(state.bricks.size()), state_(std::move(state)), wobble_(wobble) {}

    // The copy takes frames_ and wobble_ along, so it continues with the same budget and the same
    // sway.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<BreakoutEngine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override {
        // The move budget ends a game that would otherwise go on; outcome() then does not report
        // it as won, because its phase is neither Cleared nor Won.
        return state_.phase == Cleared || state_.phase == Lost || state_.phase == Won || frames_ >= kMoveBudget;
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        out.push_back(games::Move::of(kMoveWait));
        if (state_.phase == Serve) out.push_back(games::Move::of(kMoveServe));
        for (int x = kGridLow; x <= kGridHigh; x += kGridStep) out.push_back(games::Move::of(kMovePaddle, {x}));
        out.push_back(games::Move::of(kMoveNudge, {-1}));
        out.push_back(games::Move::of(kMoveNudge, {1}));
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        // Paddle and nudge moves carry one value, the others none. This is checked before the
        // switch, which reads values[0] without testing the size. The range test needs kMoveWait
        // and kMoveNudge to stay the lowest and highest kinds.
        const std::size_t wanted = move.kind == kMovePaddle || move.kind == kMoveNudge ? 1 : 0;
        if (move.kind < kMoveWait || move.kind > kMoveNudge || move.values.size() != wanted)
            return games::ApplyResult::refused("shape");
        switch (move.kind) {
            case kMoveServe:
                if (state_.phase != Serve) return games::ApplyResult::refused("illegal");
                launchBall(state_);
                break;
            case kMovePaddle:
                if (!onGrid(move.values[0])) return games::ApplyResult::refused("illegal");
                movePaddleTo(state_, static_cast<float>(move.values[0]));
                break;
            case kMoveNudge:
                if (move.values[0] != -1 && move.values[0] != 1) return games::ApplyResult::refused("illegal");
                nudgePaddle(state_, move.values[0], 0.02f);
                break;
            default: break;
        }
        // Refused moves have returned by now, so only an accepted one costs game time and a frame.
        // For a wait this step is the whole effect.
        step(state_, kMoveSeconds);
        ++frames_;
        return games::ApplyResult::accepted();
    }

    // The unattended player: serve, then follow the ball's landing point with
    // a slow sway so that it leaves the paddle at varied angles.
    games::Move computerMove(int) const override {
        if (state_.phase == Serve) return games::Move::of(kMoveServe);
        // Swings up to 14 units to either side, with a full cycle about every 39 frames; wobble_
        // shifts where it begins.
        const float sway = std::sin(static_cast<float>(frames_ + wobble_) * 0.027f * 6.0f) * 14.0f;
        const float aim = autoAim(state_) + sway;
        // Rounds to the nearest grid position: an aim of 131 becomes 33 steps, or 132. Both clamp
        // bounds are multiples of 4, so the result stays a legal target.
        int x = static_cast<int>(std::lround(aim / kGridStep)) * kGridStep;
        x = std::clamp(x, kGridLow, kGridHigh);
        return games::Move::of(kMovePaddle, {x});
    }

    games::Outcome outcome() const override {
        return games::soloOutcome(state_.score, state_.phase == Cleared || state_.phase == Won);
    }

    std::string invariant() const override {
        if (state_.lives < 0 || state_.lives > 3) return "lives outside 0..3";
        if ((state_.lives == 0) != (state_.phase == Lost)) return "no life left but not lost, or lost with lives";
        if (state_.bricks.size() != brickCount_) return "bricks appeared or vanished";
        int destroyed = 0, hits = 0;
        for (const Brick& b : state_.bricks) {
            if (b.hitPoints < 0 || b.hitPoints > b.maxHitPoints) return "hit points outside 0..max";
            if (b.alive != (b.hitPoints > 0)) return "a brick alive without hit points";
            if (!b.alive) ++destroyed;
            hits += b.maxHitPoints - b.hitPoints;
        }
        if (hits != state_.hitCount) return "hit count and brick damage disagree";
        // Twelve destroyed bricks make 120, or 220 once the level is cleared. Damage short of
        // destruction scores nothing.
        const int expected = 10 * destroyed + (state_.phase == Cleared ? 100 : 0);
        if (state_.score != expected) return "score is not ten a brick plus the clear bonus";
        if (state_.paddleX < kLeftWall || state_.paddleX + state_.paddleWidth > kRightWall)
            return "paddle off the field";
        // A lost game is exempt because its ball has dropped below the floor.
        if (state_.phase != Lost &&
            (state_.ballX < kLeftWall || state_.ballX > kRightWall || state_.ballY < 0 || state_.ballY > kFloor + 3))
            return "ball off the field";
        return "";
    }

    // Leaves out wobble_, which matters only to computerMove, so equal texts do not promise equal
    // computer moves.
    std::string text() const override {
        std::string out;
        games::appendList(out, "play",
                          {state_.levelIndex, state_.lives, state_.score, state_.phase, state_.hitCount, frames_});
        out += "geo=" + number(state_.paddleX) + "," + number(state_.ballX) + "," + number(state_.ballY) + "," +
               number(state_.ballVX) + "," + number(state_.ballVY) + "," + number(state_.clearTimer) + ";";
        std::vector<int> hp;
        for (const Brick& b : state_.bricks) hp.push_back(b.hitPoints);
        games::appendList(out, "hp", hp);
        return out;
    }

    // Offers mainly moves to be refused. While the game runs, a wait with a value or a paddle move
    // without one fails on shape, nudges of 0 and 2 are illegal, and a serve passes only in the
    // Serve phase.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveServe),
                                     games::Move::of(kMoveWait, {1}),
                                     games::Move::of(kMovePaddle, {}),
                                     games::Move::of(kMoveNudge, {0}),
                                     games::Move::of(kMoveNudge, {2}),
                                     games::Move::pass(),
                                     games::Move::of(9)};
        // Targets run from 0 to 319, so some can be legal: 100 is accepted, 101 is not.
        for (int k = 0; k < 4; ++k)
            out.push_back(games::Move::of(kMovePaddle, {static_cast<int>(games::probeNext(salt) % 320)}));
        return out;
    }

private:
    // Must stay declared before state_: members initialise in declaration order, and this one
    // reads the brick count before the constructor moves the state away.
    std::size_t brickCount_ = 0;
    GameState state_;
    std::uint32_t wobble_ = 0;  // the sway's phase, from the seed
    int frames_ = 0;
};

}  // namespace

std::unique_ptr<games::EngineState> newBreakoutEngine(std::uint32_t seed, const games::EngineOptions& options) {
    // Levels count from 1 and the game's index from 0; levels of 0 and below start the first level
    // too. The seed sets nothing but the sway, and seeds 7 and 1007 give the same one.
    return std::make_unique<BreakoutEngine>(newGame(std::max(options.level, 1) - 1), seed % 1000u);
}

}  // namespace breakout

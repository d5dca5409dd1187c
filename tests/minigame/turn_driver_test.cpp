// The turn driver on a fake clock: pacing across the tick wrap, a refused
// computer move falling back once with one line, a seat whose moves are all
// refused waiting instead of spinning, the automatic run's end and budget
// lines, round seeds, and a games::EngineState driven through its contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "games/engine.h"
#include "minigame/turn_driver.h"

namespace {

// Three seats take one or two tokens in turn from a pile; the one who takes
// the last wins. `badSeat` plays an illegal take of three.
class TokenPile final : public games::EngineState {
public:
    explicit TokenPile(int tokens) : tokens_(tokens) {}
    int badSeat = -2;

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<TokenPile>(*this); }
    int seatCount() const override { return 3; }
    int currentSeat() const override { return over() ? -1 : turn_; }
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        for (int take = 1; take <= 2 && take <= tokens_; ++take) moves.push_back(games::Move::of(0, {take}));
        return over() ? std::vector<games::Move>{} : moves;
    }
    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.values.size() != 1 || move.values[0] < 1 || move.values[0] > 2 || move.values[0] > tokens_)
            return games::ApplyResult::refused("illegal");
        tokens_ -= move.values[0];
        last_ = turn_;
        turn_ = (turn_ + 1) % 3;
        ++moves_;
        return games::ApplyResult::accepted();
    }
    games::Move computerMove(int) const override {
        return games::Move::of(0, {turn_ == badSeat ? 3 : (tokens_ % 3 == 0 ? 1 : tokens_ % 3)});
    }
    bool over() const override { return tokens_ == 0; }
    games::Outcome outcome() const override { return {{0, 0, 0}, {last_}, last_ == 0}; }
    std::string invariant() const override { return tokens_ >= 0 ? "" : "negative pile"; }
    std::string text() const override { return "t=" + std::to_string(tokens_) + ";s=" + std::to_string(turn_); }
    std::vector<games::Move> probeMoves(std::uint32_t) const override { return {games::Move::of(0, {3})}; }

    int moves() const { return moves_; }
    int turn() const { return turn_; }

private:
    int tokens_;
    int turn_ = 0;
    int last_ = -1;
    int moves_ = 0;
};

struct Rig {
    std::uint32_t fakeNow = 1000;
    ui::FrameClock clock{[this] { return fakeNow; }};
    TokenPile pile{12};
    ui::TurnDriver<games::Move> driver{"toy", clock, ui::engineRules(pile, 2)};

    // One frame at `t`: the clock takes the tick and the driver its turn.
    bool frame(std::uint32_t t) {
        clock.frame(t);
        return driver.turn();
    }
};

TEST(TurnDriver, PacesComputerSeatsOnTheScreensClockAcrossTheWrap) {
    Rig rig;
    rig.pile.apply(games::Move::of(0, {1}));  // the player's take: seat 1 is next
    const std::uint32_t t0 = 0xFFFFFFFFu - 300u;
    rig.fakeNow = t0;  // before the first frame the clock's source counts
    rig.driver.schedule(700);
    EXPECT_EQ(rig.driver.dueAt(), t0 + 700u);
    EXPECT_FALSE(rig.frame(t0 + 699u));
    EXPECT_EQ(rig.pile.turn(), 1);
    EXPECT_TRUE(rig.frame(t0 + 700u));  // past the wrap
    EXPECT_EQ(rig.pile.turn(), 2);
    // Once a frame has been seen, time between frames is the frame's tick.
    rig.fakeNow = 5;
    rig.driver.schedule(100);
    EXPECT_EQ(rig.driver.dueAt(), t0 + 800u);
    EXPECT_TRUE(rig.frame(t0 + 800u));
    // The player's seat is never played outside the automatic run.
    ASSERT_EQ(rig.pile.turn(), 0);
    EXPECT_FALSE(rig.frame(t0 + 5000u));
    EXPECT_EQ(rig.pile.turn(), 0);
}

TEST(TurnDriver, ARefusedComputerMoveFallsBackOnceWithOneLine) {
    struct Case {
        const char* name;
        bool customFallback;
        int expectedTake;  // what the fallback took
    };
    for (const Case& c : {Case{"first legal move", false, 1}, Case{"the game's own fallback", true, 2}}) {
        SCOPED_TRACE(c.name);
        std::uint32_t now = 0;
        ui::FrameClock clock{[&now] { return now; }};
        TokenPile pile{12};
        pile.badSeat = 1;
        auto rules = ui::engineRules(pile, 1);
        if (c.customFallback) rules.fallbackMove = [](int) { return games::Move::of(0, {2}); };
        ui::TurnDriver<games::Move> driver{"toy", clock, rules};
        pile.apply(games::Move::of(0, {1}));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(driver.play(1));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "[toy] seat 1: computer move refused (illegal), falling back\n");
        EXPECT_EQ(pile.text(), "t=" + std::to_string(11 - c.expectedTake) + ";s=2");
    }
}

TEST(TurnDriver, ASeatWithEveryMoveRefusedWaitsInsteadOfSpinning) {
    Rig rig;
    rig.driver.retryMs = 700;
    rig.pile.badSeat = 1;
    rig.pile.apply(games::Move::of(0, {1}));
    auto rules = ui::engineRules(rig.pile, 1);
    rules.fallbackMove = [](int) { return games::Move::of(0, {5}); };  // refused as well
    ui::TurnDriver<games::Move> driver{"toy", rig.clock, rules};
    rig.clock.frame(2000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(driver.turn());
    for (std::uint32_t t = 2016; t < 2700; t += 16) {
        rig.clock.frame(t);
        EXPECT_FALSE(driver.turn());
    }
    const std::string waited = testing::internal::GetCapturedStderr();
    EXPECT_EQ(waited,
              "[toy] seat 1: computer move refused (illegal), falling back; the fallback was refused too (illegal), "
              "waiting\n");
    EXPECT_EQ(rig.pile.moves(), 1);
    // Asked again after the wait, once; a screen may end the round instead.
    testing::internal::CaptureStderr();
    rig.clock.frame(2700);
    driver.turn();
    const std::string again = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 1);

    rules.stuck = [](int seat, const std::string& reason) { return "seat " + std::to_string(seat) + " out: " + reason; };
    ui::TurnDriver<games::Move> ending{"toy", rig.clock, rules};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ending.play(1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(", seat 1 out: illegal\n"), std::string::npos);
}

TEST(TurnDriver, AutomaticRunEndsWithTheGamesLineOrSaysItsBudgetRanOut) {
    const auto report = [](const TokenPile& pile) {
        return [&pile](bool finished) {
            return finished ? "winner=" + std::to_string(pile.outcome().winners.front()) : pile.text();
        };
    };
    {
        Rig rig;
        rig.driver.autoRun.on = true;
        testing::internal::CaptureStdout();
        EXPECT_EQ(rig.driver.runAuto(report(rig.pile)), 8);  // 12 tokens, taken down to multiples of three
        rig.driver.runAuto(report(rig.pile));                 // the end line comes once
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "[toy-auto] winner=" +
                                                              std::to_string(rig.pile.outcome().winners.front()) + "\n");
        EXPECT_TRUE(rig.pile.over());
        EXPECT_TRUE(rig.driver.autoRun.on);
    }
    Rig rig;
    rig.driver.autoRun = {true, 3, false};
    testing::internal::CaptureStdout();
    EXPECT_EQ(rig.driver.runAuto(report(rig.pile)), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[toy-auto] budget=3 exhausted " + rig.pile.text() + "\n");
    EXPECT_FALSE(rig.driver.autoRun.on);  // the game goes on by hand
    EXPECT_EQ(rig.pile.moves(), 3);
    // A step that makes no move stops the run quietly until the next frame.
    rig.driver.autoRun.on = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(rig.driver.runAuto(report(rig.pile), [] { return false; }), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(TurnDriver, RoundSeedsStartFromTheMatchSeedAndDeriveTheRest) {
    ui::RoundSeeds seeds(&games::roundSeed);
    seeds.startMatch(77);
    EXPECT_EQ(seeds.nextDeal(), 77u);
    EXPECT_EQ(seeds.nextDeal(), games::roundSeed(77, 1));
    EXPECT_EQ(seeds.nextDeal(), games::roundSeed(77, 2));
    EXPECT_EQ(seeds.deals(), 3u);
    seeds.startMatch(77);  // a new match starts over
    EXPECT_EQ(seeds.nextDeal(), 77u);
    // Seed 0 draws a match seed once; its deals follow from it.
    seeds.startMatch(0);
    const std::uint32_t drawn = seeds.matchSeed();
    EXPECT_NE(drawn, 0u);
    EXPECT_EQ(seeds.nextDeal(), drawn);
    EXPECT_EQ(seeds.nextDeal(), games::roundSeed(drawn, 1));
    ui::RoundSeeds other(&games::roundSeed);
    other.startMatch(0);
    EXPECT_NE(other.matchSeed(), drawn);
}

}  // namespace

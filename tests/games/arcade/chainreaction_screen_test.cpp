// The chain-reaction screen on a fake clock: start-up checks, the missing
// ball picture, input in each phase, the rules page, the reset and exit
// buttons, the board's colours and a replayed run.
#include "games/arcade/chainreaction/chainreaction_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/drawn_text_sink.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace chainscreen {

using chainreaction::Phase;

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

// Holds what a context borrows: the canvas, the clock and the sound list. The context's lambdas
// capture `this`, so a Fixture has to stay in place and outlive the games made from it; the tests
// ensure this by declaring it before the game.
struct Fixture {
    rendertest::TextCanvas canvas;
    std::uint32_t now = 1000;
    std::vector<std::string> sounds;

    ui::MiniGameContext context(int seed = 4) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = seed;
        ctx.ticks = [this] { return now; };
        // Having a poll function at all matters, even one that yields nothing: without it the
        // screen posts wake events to SDL's queue, as the wake test shows.
        ctx.poll = [](input::Event&) { return false; };
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
        return ctx;
    }
    // Brings a game to its first frame at the current clock, in the ready phase. It uses EXPECT
    // because gtest's ASSERT macros need a function that returns void.
    std::unique_ptr<ui::ChainReactionGame> start(int seed = 4) {
        auto game = std::make_unique<ui::ChainReactionGame>(context(seed));
        EXPECT_TRUE(game->init(nullptr));
        game->update(now);
        return game;
    }
    void frames(ui::ChainReactionGame& game, int n, std::uint32_t step = 17) {
        for (int i = 0; i < n; ++i) {
            now += step;
            game.update(now);
        }
    }
};

TEST(ChainReactionScreen, InitRefusesWithoutRendererOrRoom) {
    Fixture f;
    struct Case {
        bool renderer;
        int w, h;
        const char* key;
    };
    // One case per reason to refuse, then a size that just fits: 1247 is one pixel too narrow, 699
    // one too low, and 1248 by 700 passes.
    const Case cases[] = {{false, 1280, 720, "ui.chain_reaction.error.no_renderer"},
                          {true, 1247, 720, "ui.chain_reaction.error.res_1280"},
                          {true, 1248, 699, "ui.chain_reaction.error.res_1280"},
                          {true, 1248, 700, ""}};
    for (const Case& c : cases) {
        ui::MiniGameContext ctx = f.context();
        if (!c.renderer) ctx.renderer = nullptr;
        ctx.width = c.w;
        ctx.height = c.h;
        ui::ChainReactionGame game(ctx);
        std::string error;
        EXPECT_EQ(game.init(&error), c.key[0] == '\0') << c.w << "x" << c.h;
        EXPECT_EQ(error, c.key[0] ? std::string(ui::tr(c.key)) : std::string()) << c.w << "x" << c.h;
    }
}

TEST(ChainReactionScreen, MissingBallPictureIsLoggedAndPlayGoesOn) {
    Fixture f;
    testutil::TempDir assets("ov_chain_assets");
    std::filesystem::create_directories(assets.path() / "img");
    // The variable has to point at the temporary folder before init, which looks for the picture
    // there; `img` exists but holds no ball file.
    testutil::ScopedEnv env("ORINVALE_ASSETS", assets.str());
    ui::ChainReactionGame game(f.context());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(game.init(nullptr));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "[chainReaction] ball texture missing: " + (assets / "img/chainreaction_ball.png") + "\n");
    EXPECT_FALSE(game.hasBallTexture());
    game.update(f.now);
    // Drawing without the texture has no result to check; it just has to get through, after which
    // Confirm still leads from Ready to Aim.
    game.render(f.canvas.renderer(), f.canvas.text, 1280, 720);
    game.onEvent(ev(input::Confirm));
    EXPECT_EQ(game.gameForTests().phase, Phase::Aim);
}

TEST(ChainReactionScreen, ShippedBallPictureLoads) {
    Fixture f;
    auto game = f.start();
    EXPECT_TRUE(game->hasBallTexture());
    EXPECT_EQ(game->debugState(), "lvl=1/25 phase=ready trig=0/1 score=0 total=0 balls=5 placed=0");
}

TEST(ChainReactionScreen, WithoutPollOneWakeEventIsPostedAtATime) {
    Fixture f;
    ui::MiniGameContext ctx = f.context();
    ctx.poll = nullptr;
    ui::ChainReactionGame game(ctx);
    ASSERT_TRUE(game.init(nullptr));
    // SDL's queue is shared by the whole process, so wheel events left by earlier code would spoil
    // the count.
    SDL_FlushEvent(SDL_MOUSEWHEEL);
    game.update(f.now);
    // A second frame with the first wake still pending must not post another, or a slow runner
    // would see them pile up.
    game.update(f.now + 17);
    EXPECT_EQ(game.pendingWakes(), 1);
    // With a null array SDL_PeepEvents copies nothing and just counts the matching events, which
    // stay queued.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 8, SDL_PEEKEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 1);
    // Flushing and then handing over a Wheel plays the runner's part: the event leaves SDL's queue
    // and reaches onEvent, which lowers the pending count so that the next update may post again.
    SDL_FlushEvent(SDL_MOUSEWHEEL);
    game.onEvent(ev(input::Wheel));
    EXPECT_EQ(game.pendingWakes(), 0);
    EXPECT_EQ(game.gameForTests().phase, Phase::Ready);  // the wake does not act
    game.update(f.now + 34);
    EXPECT_EQ(game.pendingWakes(), 1);
    SDL_FlushEvent(SDL_MOUSEWHEEL);
    // With a poll function the runner keeps the frames coming by itself.
    auto polled = f.start();
    polled->update(f.now + 17);
    EXPECT_EQ(polled->pendingWakes(), 0);
}

TEST(ChainReactionScreen, AimMovesInSteppedClampedStepsAndConfirmPlaces) {
    Fixture f;
    auto game = f.start();
    game->onEvent(ev(input::Start));  // Start begins aiming in ready
    ASSERT_EQ(game->gameForTests().phase, Phase::Aim);
    game->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(game->gameForTests().aimX, 324);
    // Twenty steps up are more than the board has room for, so the aim stops at its upper limit of
    // 8 and does not run off the edge.
    for (int i = 0; i < 20; ++i) game->onEvent(ev(input::Move, 0, 0, 0, -1));
    EXPECT_EQ(game->gameForTests().aimY, 8);
    game->onEvent(ev(input::Tap, 200, 300));  // outside the board: nothing
    EXPECT_EQ(game->gameForTests().phase, Phase::Aim);
    game->onEvent(ev(input::Confirm));
    EXPECT_EQ(game->gameForTests().phase, Phase::Chain);
    EXPECT_EQ(game->gameForTests().balls.back().x, 324);
    EXPECT_EQ(game->gameForTests().balls.back().y, 8);
    EXPECT_FALSE(f.sounds.empty());
    EXPECT_EQ(f.sounds.front(), "bump");
}

TEST(ChainReactionScreen, RulesOverlayTakesTapsUntilClosed) {
    Fixture f;
    auto game = f.start();
    game->onEvent(ev(input::Tap, 600, 300));  // starts aiming
    ASSERT_TRUE(game->showRules());
    game->onEvent(ev(input::Tap, 600, 300));  // on the board, inside the page: stays open
    EXPECT_TRUE(game->rulesOpen());
    EXPECT_EQ(game->gameForTests().phase, Phase::Aim);
    game->onEvent(ev(input::Tap, 600, 650));  // the close area
    EXPECT_FALSE(game->rulesOpen());
    game->onEvent(ev(input::Tap, 100, 550));  // the rules button
    EXPECT_TRUE(game->rulesOpen());
    game->onEvent(ev(input::Tap, 1200, 400));  // outside the page
    EXPECT_FALSE(game->rulesOpen());
    game->showRules();
    // Back closes the page first; `done()` staying false shows that it did not also leave the
    // game.
    game->onEvent(ev(input::Back));
    EXPECT_FALSE(game->rulesOpen());
    EXPECT_FALSE(game->done());
}

TEST(ChainReactionScreen, ResetButtonRestartsTheFirstLevelKeepingTheTotal) {
    Fixture f;
    auto game = f.start();
    chainreaction::Game& g = game->gameForTests();
    g.levelIndex = 2;
    g.totalScore = 77;
    // Changing the index does not rebuild the level. resetLevel does, and it leaves the game in
    // Ready, from which two Confirms lead through Aim to Chain.
    chainreaction::resetLevel(g);
    game->onEvent(ev(input::Confirm));
    game->onEvent(ev(input::Confirm));
    ASSERT_EQ(g.phase, Phase::Chain);
    game->showRules();
    game->onEvent(ev(input::Back));
    game->onEvent(ev(input::Tap, 100, 500));
    EXPECT_EQ(g.levelIndex, 0);
    EXPECT_EQ(g.phase, Phase::Ready);
    EXPECT_EQ(g.totalScore, 77);
    EXPECT_FALSE(game->rulesOpen());
}

TEST(ChainReactionScreen, ExitButtonWinsOnlyInAllClearAndWealth) {
    Fixture f;
    struct Case {
        Phase phase;
        bool won;
    };
    const Case cases[] = {{Phase::Ready, false}, {Phase::Aim, false},     {Phase::Chain, false},
                          {Phase::LevelDone, false}, {Phase::Failed, false}, {Phase::AllClear, true},
                          {Phase::Wealth, true}};
    for (const Case& c : cases) {
        auto game = f.start();
        // The phase is forced and the tap follows with no update between, so the outcome depends
        // on the phase at the moment of leaving.
        game->gameForTests().phase = c.phase;
        game->onEvent(ev(input::Tap, 1200, 40));
        EXPECT_TRUE(game->done());
        EXPECT_EQ(game->won(), c.won) << static_cast<int>(c.phase);
    }
}

TEST(ChainReactionScreen, FailingTakesOnlyLeavingThenFailedEndsOnAnyKey) {
    Fixture f;
    auto game = f.start();
    game->onEvent(ev(input::Confirm));
    // 460 frames of 66 ms are 30,360 ms. The limit passes on frame 455 (30,030 ms), so about 330
    // ms are spent in Failing here, and the ten frames further down add 660 ms to reach Failed.
    f.frames(*game, 460, 66);  // past the 30 s aim limit
    ASSERT_EQ(game->gameForTests().phase, Phase::Failing);
    game->onEvent(ev(input::Confirm));
    game->onEvent(ev(input::Tap, 600, 300));
    EXPECT_FALSE(game->done());
    f.frames(*game, 10, 66);
    ASSERT_EQ(game->gameForTests().phase, Phase::Failed);
    game->onEvent(ev(input::Enter));
    EXPECT_TRUE(game->done());
    EXPECT_FALSE(game->won());
}

// The failed dialog's heading: a life's challenge failed, a free game over.
TEST(ChainReactionScreen, OnlyAChallengeIsHeadedAsFailed) {
    for (const bool campaign : {false, true}) {
        SCOPED_TRACE(campaign ? "a life's challenge" : "a free game");
        Fixture f;
        ui::MiniGameContext ctx = f.context();
        ctx.campaign = campaign;
        ui::ChainReactionGame game(ctx);
        ASSERT_TRUE(game.init(nullptr));
        game.update(f.now);
        game.gameForTests().phase = Phase::Failed;
        std::vector<std::string> drawn;
        // The sink keeps a reference to `drawn`, so it is removed right after drawing, before the
        // list goes out of scope at the end of the loop body.
        ui::setDrawnTextSink([&drawn](const std::string& text) { drawn.push_back(text); });
        game.render(f.canvas.renderer(), f.canvas.text, 1280, 720);
        ui::setDrawnTextSink(nullptr);
        const auto has = [&drawn](const char* key) {
            return std::find(drawn.begin(), drawn.end(), ui::trString(key)) != drawn.end();
        };
        // Both headings are checked in both runs, so showing the two together fails as well as
        // showing the wrong one.
        EXPECT_EQ(has("ui.chain_reaction.result.game_fail"), campaign);
        EXPECT_EQ(has("ui.chain_reaction.result.free_game_over"), !campaign);
    }
}

TEST(ChainReactionScreen, RemainingTimeCountsUpToWholeSeconds) {
    Fixture f;
    auto game = f.start();
    std::uint32_t colour = 0;
    game->remainingTimeText(colour);
    game->onEvent(ev(input::Confirm));
    // One millisecond into aiming, 29,999 ms are left, which rounds up to 30; rounding down would
    // show 29.
    f.frames(*game, 1, 1);
    EXPECT_EQ(game->remainingTimeText(colour), ui::trFormat("ui.chain_reaction.tpl.seconds", "30"));
    EXPECT_EQ(colour, ui::theme::text);
    // Exactly 10,000 ms left shows 10 and already has the warning colour, so the switch includes
    // the ten-second mark.
    game->gameForTests().aimDeadline = f.now + 10000;
    EXPECT_EQ(game->remainingTimeText(colour), ui::trFormat("ui.chain_reaction.tpl.seconds", "10"));
    EXPECT_EQ(colour, ui::theme::bad);
    // LevelDone has no countdown, so a dash takes the place of the seconds even though the
    // deadline is still ahead.
    game->gameForTests().phase = Phase::LevelDone;
    EXPECT_EQ(game->remainingTimeText(colour), "—");
}

TEST(ChainReactionScreen, TipsRulesTextIsTranslatedInEveryLanguage) {
    for (const char* language : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage scoped(language);
        const std::string tips = ui::ChainReactionGame::tipsRulesText();
        EXPECT_FALSE(tips.empty()) << language;
        // Catches a key that was put into the text in place of its translation.
        EXPECT_EQ(tips.find("ui.chain_reaction"), std::string::npos) << language;
    }
    testutil::ScopedLanguage zh("zh");
    // The sentence names the 30-second aim limit and has to change with it.
    EXPECT_EQ(ui::ChainReactionGame::tipsRulesText(),
              "黑球是扣分球；全清全部核子有额外奖励。瞄准限时 30 秒，超时本关失败。");
    Fixture f;
    auto game = f.start();
    const std::vector<ui::RulesSection> sections = game->rulesSections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].lines.size(), 8u);
}

TEST(ChainReactionScreen, BoardBrightensOnceTheTargetIsReached) {
    Fixture f;
    auto game = f.start();
    // No balls and no dialog: one grid cell's inside shows the board colour.
    game->gameForTests().balls.clear();
    game->gameForTests().phase = Phase::Chain;
    game->render(f.canvas.renderer(), f.canvas.text, 1280, 720);
    // The mask drops the alpha byte. Both greys have three equal channels, so byte order does not
    // matter here.
    EXPECT_EQ(f.canvas.canvas.pixel(350, 106) & 0xffffff, 0x333333u);
    game->gameForTests().targetReached = true;
    game->render(f.canvas.renderer(), f.canvas.text, 1280, 720);
    EXPECT_EQ(f.canvas.canvas.pixel(350, 106) & 0xffffff, 0x525252u);
}

// The deep frame inside the board's border is the theme's accentDark
// (0xff3e78be, read back as RGB 0xbe783e), not a colour of the game's own.
TEST(ChainReactionScreen, InnerFramesUseTheThemesDeepAccent) {
    Fixture f;
    auto game = f.start();
    game->gameForTests().balls.clear();
    game->gameForTests().phase = Phase::Chain;
    game->render(f.canvas.renderer(), f.canvas.text, 1280, 720);
    EXPECT_EQ(f.canvas.canvas.pixel(338, 400) & 0xffffff, 0xbe783eu);
    EXPECT_EQ(f.canvas.canvas.pixel(640, 94) & 0xffffff, 0xbe783eu);
}

TEST(ChainReactionScreen, EveryPhaseDraws) {
    Fixture f;
    auto game = f.start();
    // Eight is the number of Phase values that these tests name; a further phase needs a higher
    // bound to be drawn here.
    for (int p = 0; p < 8; ++p) {
        game->gameForTests().phase = static_cast<Phase>(p);
        game->gameForTests().bonusShown = 300;
        game->gameForTests().bonusUntil = f.now + 500;
        game->render(f.canvas.renderer(), f.canvas.text, 1280, 720);
    }
    game->showRules();
    game->render(f.canvas.renderer(), f.canvas.text, 1280, 720);
}

TEST(ChainReactionScreen, SameSeedAndInputsGiveTheSameRun) {
    // Each run builds its own Fixture, so the clock starts at 1000 again and the seed is the sole
    // difference between runs.
    const auto run = [](int seed) {
        Fixture f;
        auto game = f.start(seed);
        std::vector<std::string> lines;
        for (int frame = 1; frame <= 60 * 30; ++frame) {
            f.now += 17;
            // Input goes in after the clock has moved and before the update, at fixed frame
            // numbers, so two runs get it at the same moments.
            if (frame == 20) game->onEvent(ev(input::Tap, 640, 400));
            if (frame == 80) game->onEvent(ev(input::Tap, 610, 390));
            if (frame % 400 == 0) game->onEvent(ev(input::Confirm));
            game->update(f.now);
            if (frame % 60 == 0) lines.push_back(game->debugState());
        }
        return lines;
    };
    EXPECT_EQ(run(4), run(4));
    // Without this check, a debug line that ignored the seed would pass the comparison above.
    EXPECT_NE(run(4), run(9));
}

}  // namespace chainscreen

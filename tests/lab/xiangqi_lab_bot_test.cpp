// A seeded lab bot run of the xiangqi puzzles in which the game's own engine
// answers: run twice, the second time with the machine kept busy, it plays
// the same game to the same end. The screen waits for the engine thread's
// answer on the lab's clock, so how fast that thread runs cannot show.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lab/minigame_lab.h"
#include "support/game_drive.h"
#include "support/temp_env.h"

namespace {

struct BotRun {
    std::string result;
    int events = 0;
    std::vector<std::string> moves;  // the engine's moves, in order
    std::string log;                 // the screen's own lines
};

// The second lab puzzle (a rook and a horse against the king and one guard):
// red leaves the recorded line with the rook (a9a8), the engine answers,
// the rook goes back (a8a9) and the engine answers again; between the moves
// the bot taps the side panel, where a tap does nothing, until black is
// due, and one event more. A reply that came a frame late would swallow
// red's next move.
std::string script() {
    const auto tap = [](int file, int rank) {
        return "t:" + std::to_string(38 + 67 * file) + "," + std::to_string(661 - 67 * rank) + ";";
    };
    std::string wait;
    for (int i = 0; i < 24; ++i) wait += "t:700,400;";
    return tap(0, 9) + tap(0, 8) + wait + tap(0, 8) + tap(0, 9) + wait;
}

BotRun runBot() {
    const std::string steps = script();
    const testutil::ScopedEnv scripted("OV_BOT_SCRIPT", steps);
    ui::resetBotScript();
    testutil::GameBench& bench = testutil::GameBench::get();
    ui::MiniGameContext ctx;
    ctx.renderer = bench.canvas.renderer();
    ctx.textCache = &bench.canvas.text;
    ctx.rules = &testutil::shippedGameRules();
    ctx.labList = true;
    ctx.pos = 1;
    ctx.seed = 7;
    ui::MiniGameLabOptions opt;
    opt.startId = "xiangqi";
    opt.botEvents = static_cast<int>(ui::splitBotScript(steps).size());
    opt.seed = 11;
    BotRun run;
    {
        ui::MiniGameLab lab(ctx, opt);
        testing::internal::CaptureStderr();
        lab.run();
        const std::string err = testing::internal::GetCapturedStderr();
        run.result = lab.resultText;
        run.events = lab.botEventCount;
        for (std::size_t at = 0; (at = err.find("[xiangqi]", at)) != std::string::npos;) {
            const std::size_t end = err.find('\n', at);
            const std::string line = err.substr(at, end - at);
            run.log += line + "\n";
            const std::string engineMove = "[xiangqi] engine move ";
            if (line.rfind(engineMove, 0) == 0) run.moves.push_back(line.substr(engineMove.size()));
            at = end;
        }
    }
    ui::resetBotScript();
    return run;
}

TEST(XiangqiLabBot, ASeededRunWithTheEngineRepeatsUnderLoad) {
    const BotRun quiet = runBot();
    ASSERT_EQ(quiet.moves.size(), 2u) << quiet.log;
    EXPECT_EQ(quiet.events, static_cast<int>(ui::splitBotScript(script()).size()));

    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < 3; ++i)
        busy.emplace_back([&stop] {
            volatile unsigned spin = 0;
            while (!stop.load(std::memory_order_relaxed)) spin = spin + 1;
        });
    const BotRun loaded = runBot();
    stop = true;
    for (std::thread& t : busy) t.join();

    EXPECT_EQ(loaded.moves, quiet.moves);
    EXPECT_EQ(loaded.log, quiet.log);
    EXPECT_EQ(loaded.result, quiet.result);
    EXPECT_EQ(loaded.events, quiet.events);
}

}  // namespace

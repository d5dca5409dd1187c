// The engine client: poll time-outs on an injected clock, answer parsing,
// stale answers, and the engine thread's life (one at a time, quit mid-search).
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "games/board/xiangqi/xiangqi_board.h"
#include "games/board/xiangqi/xiangqi_bridge.h"
#include "games/board/xiangqi/xiangqi_engine_client.h"
#include "support/xiangqi_engine_support.h"

namespace {

// The last command sent, draining the command ring.
std::string lastCommand() {
    char buffer[512];
    std::string last;
    while (xiangqi::bridgePopCommand(buffer, sizeof buffer)) last = buffer;
    return last;
}

TEST(XiangqiEngineClient, PollsCountTimeAndAnswers) {
    ASSERT_FALSE(xiangqi::engineThreadAlive());
    xiangqi::bridgeReset();
    testutil::ManualClock clock;
    xiangqi::EngineClient client(clock);
    std::string move = "keep";

    // No line exactly t ms after "go": nothing yet; one ms later: time-out and "stop".
    client.startSearch(8, 0, true);
    EXPECT_EQ(lastCommand(), "go depth 8");
    clock.advanceMs(3000);
    EXPECT_EQ(client.pollResult(move, 3000), xiangqi::kPollNothing);
    EXPECT_EQ(move, "keep");
    clock.advanceMs(1);
    EXPECT_EQ(client.pollResult(move, 3000), xiangqi::kPollTimeout);
    EXPECT_EQ(move, "");
    EXPECT_EQ(lastCommand(), "stop");

    struct Case {
        const char* what;
        const char* staleLine;  // printed by the earlier search after the new "go"
        const char* line;
        int result;
        const char* move;
    };
    const Case cases[] = {
        // The timed-out search above answers only after the next "go".
        {"a late answer of the timed-out search", "bestmove a0a1", "bestmove b0c2", xiangqi::kPollBestMove, "b0c2"},
        {"a move and its ponder", nullptr, "bestmove h2e2 ponder h9g7", xiangqi::kPollBestMove, "h2e2"},
        {"no move", nullptr, "bestmove ", xiangqi::kPollBestMove, ""},
        {"no move to offer", nullptr, "nobestmove", xiangqi::kPollNoBestMove, ""},
    };
    for (const Case& c : cases) {
        client.startSearch(3, 0, false);
        EXPECT_EQ(lastCommand(), "go time 3") << c.what;
        if (c.staleLine) xiangqi::bridgePrintf("%s\n", c.staleLine);
        xiangqi::bridgePrintf("info depth 1 score 0 time 0 nodes 1 pv h2e2\n%s\n", c.line);
        EXPECT_EQ(client.pollResult(move, 3000), c.result) << c.what;
        EXPECT_EQ(move, c.move) << c.what;
    }
}

TEST(XiangqiEngineClient, OneEngineThreadAtATime) {
    xiangqi::EngineClient first;
    xiangqi::EngineClient second;
    ASSERT_TRUE(first.start());
    EXPECT_TRUE(first.start());  // already running: no new thread
    EXPECT_FALSE(second.start());
    EXPECT_FALSE(second.running.load());

    // Quit mid-search ends and joins the thread; then another engine may start.
    first.sendPosition("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", {});
    first.startSearch(40, 3000, true);
    first.shutdown();
    EXPECT_EQ(first.thread, 0u);
    EXPECT_FALSE(xiangqi::engineThreadAlive());
    first.shutdown();  // no longer running: nothing happens
    ASSERT_TRUE(second.start());
    second.shutdown();
}

TEST(XiangqiEngineClient, IdleStopDoesNotAnswerTheNextSearch) {
    const std::string fen = "2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4 w - - 0 1";
    xiangqi::Board board;
    ASSERT_TRUE(board.loadFen(fen));
    xiangqi::EngineClient client;
    ASSERT_TRUE(client.start());
    auto request = [&](int depth, std::string& move) {
        client.sendPosition(fen, {});
        client.startSearch(depth, 3000, true);
        int r = xiangqi::kPollNothing;
        while ((r = client.pollResult(move, 60000)) == xiangqi::kPollNothing) std::this_thread::yield();
        return r;
    };
    std::string first, second;
    EXPECT_EQ(request(3, first), xiangqi::kPollBestMove);
    client.sendStop();
    EXPECT_EQ(request(3, second), xiangqi::kPollBestMove);
    client.shutdown();
    for (const std::string& m : {first, second}) {
        xiangqi::Move mv;
        ASSERT_TRUE(xiangqi::parseMoveText(m, mv)) << m;
        xiangqi::Board b = board;
        EXPECT_TRUE(b.tryMove(mv.from, mv.to)) << m;
    }
}

}  // namespace

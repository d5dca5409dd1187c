// The engine's line rings: lengths, fullness, line assembly of the engine's
// output, small and zero buffers, and order under two threads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "games/board/xiangqi/xiangqi_bridge.h"
#include "support/soak.h"

namespace {

std::vector<std::string> drainOutput() {
    std::vector<std::string> lines;
    std::string line;
    while (xiangqi::bridgePopOutput(line)) lines.push_back(line);
    return lines;
}

TEST(XiangqiBridge, RingsKeepLinesWhole) {
    struct Case {
        const char* what;
        std::vector<std::string> prints;
        std::vector<std::string> lines;
    };
    const std::string longLine(400, 'x');
    const Case cases[] = {
        {"a line over two calls", {"a\nb", "c\n"}, {"a", "bc"}},
        {"blank lines", {"\n\n"}, {"", ""}},
        {"too long in one call", {longLine + "\nok\n"}, {"", "ok"}},
        {"too long over calls, then more text", {std::string(300, 'y'), std::string(100, 'z'), "tail\nnext\n"},
         {"", "next"}},
        {"exactly 383 characters", {std::string(383, 'q') + "\n"}, {std::string(383, 'q')}},
    };
    for (const Case& c : cases) {
        xiangqi::bridgeReset();
        for (const std::string& p : c.prints) xiangqi::bridgePrintf("%s", p.c_str());
        EXPECT_EQ(drainOutput(), c.lines) << c.what;
    }
}

TEST(XiangqiBridge, CommandRingCutsDropsAndCopiesSafely) {
    xiangqi::bridgeReset();
    char buffer[8192];
    // A 400-byte command arrives as its first 383 bytes.
    xiangqi::bridgePushCommand(std::string(400, 'c').c_str());
    ASSERT_TRUE(xiangqi::bridgePopCommand(buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), std::string(383, 'c'));

    // 512 waiting lines fill the ring; the 513th is dropped; one pop frees a slot.
    for (int i = 0; i < 513; ++i) xiangqi::bridgePushCommand(std::to_string(i).c_str());
    ASSERT_TRUE(xiangqi::bridgePopCommand(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "0");
    xiangqi::bridgePushCommand("after");
    std::vector<std::string> rest;
    while (xiangqi::bridgePopCommand(buffer, sizeof buffer)) rest.push_back(buffer);
    ASSERT_EQ(rest.size(), 512u);
    EXPECT_EQ(rest[510], "511");
    EXPECT_EQ(rest[511], "after");

    // Size 4 takes three bytes and the line; size 0 takes nothing.
    xiangqi::bridgePushCommand("isready");
    EXPECT_FALSE(xiangqi::bridgePopCommand(buffer, 0));
    char small[4];
    ASSERT_TRUE(xiangqi::bridgePopCommand(small, sizeof small));
    EXPECT_STREQ(small, "isr");
    EXPECT_FALSE(xiangqi::bridgePopCommand(buffer, sizeof buffer));

    // Empty texts are not lines; reset empties both rings.
    xiangqi::bridgePushCommand("");
    xiangqi::bridgePushCommand(nullptr);
    EXPECT_FALSE(xiangqi::bridgePopCommand(buffer, sizeof buffer));
    xiangqi::bridgePushCommand("go");
    xiangqi::bridgePrintf("bestmove a0a1\n");
    xiangqi::bridgeReset();
    EXPECT_FALSE(xiangqi::bridgePopCommand(buffer, sizeof buffer));
    EXPECT_TRUE(drainOutput().empty());
}

TEST(XiangqiBridge, TheEngineWaitsForACommand) {
    xiangqi::bridgeReset();
    char buffer[64];
    // A waiting line: the wait returns at once.
    xiangqi::bridgePushCommand("isready");
    xiangqi::bridgeWaitCommand();
    ASSERT_TRUE(xiangqi::bridgePopCommand(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "isready");
    // An empty ring: the engine side blocks until the client pushes, however
    // the two threads interleave, and every command wakes it.
    std::string got;
    std::thread engine([&got] {
        char line[64];
        for (int i = 0; i < 3; ++i) {
            xiangqi::bridgeWaitCommand();
            ASSERT_TRUE(xiangqi::bridgePopCommand(line, sizeof line));
            got += line;
        }
    });
    xiangqi::bridgePushCommand("a");
    std::this_thread::yield();
    xiangqi::bridgePushCommand("b");
    xiangqi::bridgePushCommand("c");
    engine.join();
    EXPECT_EQ(got, "abc");
}

TEST(XiangqiBridge, TwoThreadsKeepOrderWithoutLoss) {
    xiangqi::bridgeReset();
    // A hundred thousand lines wrap both rings some two hundred times; the
    // deep soak sends a million.
    const int lineCount = testutil::deepSoak() ? 1000000 : 100000;
    // The engine side echoes every command as output; the client pushes only
    // while the rings have room, so nothing may be dropped.
    std::thread engine([lineCount] {
        char buffer[64];
        for (int got = 0; got < lineCount;) {
            if (!xiangqi::bridgePopCommand(buffer, sizeof buffer)) {
                std::this_thread::yield();
                continue;
            }
            xiangqi::bridgePrintf("%s\n", buffer);
            ++got;
        }
    });
    int sent = 0, received = 0;
    bool inOrder = true;
    std::string line;
    char text[16];
    while (received < lineCount) {
        // At most 256 lines in flight keeps both rings below their 512.
        if (sent < lineCount && sent - received < 256) {
            std::snprintf(text, sizeof text, "%d", sent++);
            xiangqi::bridgePushCommand(text);
        }
        while (xiangqi::bridgePopOutput(line)) {
            inOrder = inOrder && line == std::to_string(received);
            ++received;
        }
    }
    engine.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(received, lineCount);
}

}  // namespace

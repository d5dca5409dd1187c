// The engine's line protocol, driven by scripts: the handshake, one answer
// per "go" also when commands arrive mid-search, positions with a side field
// and moves, the empty and the "no move" answers, and repeatable output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"
#include "support/xiangqi_engine_support.h"

namespace {

using testutil::runUcciScript;

std::vector<std::string> linesStartingWith(const std::vector<std::string>& out, const std::string& word) {
    std::vector<std::string> lines;
    for (const std::string& l : out)
        if (l.rfind(word, 0) == 0) lines.push_back(l);
    return lines;
}

// The index of the first line starting with `word`, -1 when none.
int indexOf(const std::vector<std::string>& out, const std::string& word, int from = 0) {
    for (int i = from; i < static_cast<int>(out.size()); ++i)
        if (out[static_cast<std::size_t>(i)].rfind(word, 0) == 0) return i;
    return -1;
}

TEST(XiangqiUcci, HandshakeNamesOurEngineAndQuitSaysBye) {
    const std::vector<std::string> out = runUcciScript({{"ucci"}, {"stop"}, {"banmoves h2e2"}, {"isready"}});
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out.front(), std::string("id name ") + xiangqi::kEngineName);
    const int ok = indexOf(out, "ucciok");
    ASSERT_GT(ok, 0);
    // The idle stop and the unknown command print nothing.
    EXPECT_EQ(out[static_cast<std::size_t>(ok) + 1], "readyok");
    EXPECT_EQ(out.back(), "bye");
    EXPECT_EQ(out.size(), static_cast<std::size_t>(ok) + 3);
}

TEST(XiangqiUcci, EveryGoGetsExactlyOneAnswer) {
    struct Case {
        const char* what;
        std::vector<testutil::ScriptedCommand> script;
        std::vector<std::string> answers;  // "" stands for any legal bestmove
    };
    const std::string mated = "position fen 3k5/3R5/3R5/9/9/9/9/9/9/4K4 b - - 0 1";
    const Case cases[] = {
        {"no position yet", {{"go depth 3"}}, {"bestmove "}},
        {"a placement without a black king", {{"position fen 9/9/9/9/9/9/9/9/9/4K4 w"}, {"go depth 3"}},
         {"bestmove "}},
        {"an unreadable placement", {{"position fen rnbakabnr/9/x w"}, {"go depth 2"}}, {"bestmove "}},
        {"black to move and mated", {{mated}, {"go depth 3"}}, {"nobestmove"}},
        {"go during a search ends it first",
         {{"position startpos"}, {"go depth 64"}, {"go depth 2"}, {"quit", 2}},
         {"", ""}},
        {"quit during a search abandons it", {{"position startpos"}, {"go depth 64"}, {"quit"}}, {""}},
        {"go time and go nodes", {{"position startpos"}, {"go time 50"}, {"go nodes 3000", 1}}, {"", ""}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> out = runUcciScript(c.script);
        std::vector<std::string> answers = linesStartingWith(out, "bestmove");
        for (const std::string& l : linesStartingWith(out, "nobestmove")) answers.push_back(l);
        ASSERT_EQ(answers.size(), c.answers.size()) << c.what;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (!c.answers[i].empty()) {
                EXPECT_EQ(answers[i], c.answers[i]) << c.what;
                continue;
            }
            xiangqi::Board start;
            xiangqi::Move m;
            ASSERT_TRUE(xiangqi::parseMoveText(answers[i].substr(9), m)) << c.what << ": " << answers[i];
            EXPECT_TRUE(start.tryMove(m.from, m.to)) << c.what << ": " << answers[i];
        }
        EXPECT_EQ(out.back(), "bye") << c.what;
    }
}

TEST(XiangqiUcci, ANodeLimitAloneAnswersAlikeOnAnyClock) {
    // On a clock that crawls a second per look, a search the clock bounds
    // ends at its first look; one bounded by nodes alone runs to its depth
    // and answers as it does on a fast clock.
    const testutil::CrawlingClock crawling;
    const std::string fen = "position fen r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB1R w - - 0 1";
    auto lastInfoDepth = [](const std::vector<std::string>& out) {
        const std::vector<std::string> info = linesStartingWith(out, "info depth ");
        return info.empty() ? 0 : std::atoi(info.back().c_str() + 11);
    };
    const std::vector<std::string> slow = runUcciScript({{fen}, {"go depth 4 nodes 5000000"}, {"quit", 1}}, &crawling);
    const std::vector<std::string> fast = runUcciScript({{fen}, {"go depth 4 nodes 5000000"}, {"quit", 1}});
    EXPECT_EQ(lastInfoDepth(slow), 4);
    EXPECT_EQ(linesStartingWith(slow, "bestmove "), linesStartingWith(fast, "bestmove "));
    EXPECT_LT(lastInfoDepth(runUcciScript({{fen}, {"go depth 4"}, {"quit", 1}}, &crawling)), 4);
}

TEST(XiangqiUcci, ReadyMidSearchAndStopBeforeReady) {
    // isready during a search answers at once and the search goes on; a stop
    // then an isready gives the answer before readyok.
    const std::vector<std::string> out = runUcciScript(
        {{"position startpos"}, {"go depth 64"}, {"isready"}, {"stop"}, {"isready"}});
    const int firstReady = indexOf(out, "readyok");
    const int best = indexOf(out, "bestmove ");
    ASSERT_GE(firstReady, 0);
    ASSERT_GT(best, firstReady);
    EXPECT_GT(indexOf(out, "readyok", best), best);
    for (const std::string& l : linesStartingWith(out, "info ")) {
        EXPECT_LT(l.size(), 384u);
        EXPECT_NE(l.find(" score "), std::string::npos) << l;
        EXPECT_NE(l.find(" pv "), std::string::npos) << l;
    }
}

TEST(XiangqiUcci, PositionsHonourSideAndMoves) {
    struct Case {
        const char* position;
        const char* fenAfter;  // the position the answer must be legal in
    };
    const Case cases[] = {
        // Black to move by the side field.
        {"position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"},
        // Moves in order; the illegal third one and the rest are not played.
        {"position startpos moves h2e2 h9g7 a0a5 b9c7",
         "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> out = runUcciScript({{c.position}, {"go depth 3"}});
        const std::vector<std::string> best = linesStartingWith(out, "bestmove ");
        ASSERT_EQ(best.size(), 1u) << c.position;
        xiangqi::Board board;
        ASSERT_TRUE(board.loadFen(c.fenAfter));
        const std::string fen = c.fenAfter;
        board.sideToMove = fen.back() == 'b' ? xiangqi::kBlack : xiangqi::kRed;
        xiangqi::Move m;
        ASSERT_TRUE(xiangqi::parseMoveText(best[0].substr(9), m)) << best[0];
        EXPECT_TRUE(board.tryMove(m.from, m.to)) << c.position << " -> " << best[0];
    }
}

// A script released one command per wait: the loop may only look for a
// command after asking to wait for one.
struct WaitScript {
    std::vector<std::string> lines;
    std::size_t released = 0;
    std::size_t next = 0;
    int waits = 0;
    std::vector<std::string> output;
};
WaitScript gWait;

TEST(XiangqiUcci, IdleBlocksOnTheCommandSourceInsteadOfSleeping) {
    gWait = WaitScript{};
    gWait.lines = {"ucci", "position startpos", "go depth 2", "isready", "quit"};
    const testutil::ManualClock clock;
    const std::int64_t start = clock.nowNs();
    xiangqi::UcciIo io;
    io.popCommand = [](char* buffer, std::size_t size) {
        if (gWait.next >= gWait.released) return false;
        std::snprintf(buffer, size, "%s", gWait.lines[gWait.next++].c_str());
        return true;
    };
    io.waitCommand = [] {
        ++gWait.waits;
        if (gWait.released < gWait.lines.size()) ++gWait.released;
    };
    io.printLine = [](const char* line) { gWait.output.push_back(line); };
    io.clock = &clock;
    xiangqi::runUcciLoop(io);
    // One wait per command and no sleep in between.
    EXPECT_EQ(gWait.waits, 5);
    EXPECT_EQ(clock.nowNs(), start);
    EXPECT_EQ(linesStartingWith(gWait.output, "bestmove ").size(), 1u);
    EXPECT_EQ(gWait.output.back(), "bye");
}

TEST(XiangqiUcci, TheMovesOfAPositionAreItsHistory) {
    // Red, a rook up, answers with its preferred move m; after the game went
    // m, a black reply and both moves back, m would bring back a position of
    // the game, and red plays another move.
    const std::string fen = "4k4/9/9/9/9/9/9/9/9/R2K5 w - - 0 1";
    const auto bestOf = [](const std::vector<std::string>& out) {
        const std::vector<std::string> best = linesStartingWith(out, "bestmove ");
        return best.size() == 1 ? best[0].substr(9) : std::string("?");
    };
    const std::string m = bestOf(runUcciScript({{"position fen " + fen}, {"go depth 2"}}));
    ASSERT_EQ(m.size(), 4u) << m;
    const std::string back = m.substr(2, 2) + m.substr(0, 2);
    // A black reply that the position lets both sides take back.
    xiangqi::Board board;
    ASSERT_TRUE(board.loadFen(fen));
    xiangqi::Move mv;
    ASSERT_TRUE(xiangqi::parseMoveText(m, mv));
    ASSERT_TRUE(board.tryMove(mv.from, mv.to));
    std::string reply;
    for (const xiangqi::Move& b : board.legalMoves()) {
        xiangqi::Board q = board;
        q.applyMove(b.from, b.to);
        xiangqi::Move mBack;
        xiangqi::parseMoveText(back, mBack);
        if (!q.tryMove(mBack.from, mBack.to) || !q.tryMove(b.to, b.from)) continue;
        reply = xiangqi::moveText(b.from, b.to);
        break;
    }
    ASSERT_FALSE(reply.empty());
    const std::string undo = reply.substr(2, 2) + reply.substr(0, 2);
    const std::string again = bestOf(runUcciScript(
        {{"position fen " + fen + " moves " + m + " " + reply + " " + back + " " + undo}, {"go depth 2"}}));
    EXPECT_NE(again, m);
    EXPECT_EQ(again.size(), 4u) << again;
}

TEST(XiangqiUcci, SameCommandsSameOutput) {
    const std::vector<testutil::ScriptedCommand> script = {
        {"ucci"},
        {"setoption randomness none"},
        {"setoption hashsize 4"},
        {"position fen 2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4 w - - 0 1"},
        {"go depth 5"},
        {"position startpos moves h2e2 h9g7", 1},
        {"go depth 4", 1},
    };
    const std::vector<std::string> a = runUcciScript(script);
    const std::vector<std::string> b = runUcciScript(script);
    EXPECT_EQ(a, b);
    EXPECT_EQ(linesStartingWith(a, "bestmove ").size(), 2u);
}

}  // namespace

// The windowless engine test (--xiangqi-engine-smoke): the engine thread
// starts and answers a fixed position with a legal move; after a "stop" sent
// to the idle engine the same request still gets a legal move, not a stale
// or false answer.
#include <cstdio>
#include <string>

#include "games/board/xiangqi/xiangqi_board.h"
#include "games/board/xiangqi/xiangqi_clock.h"
#include "games/board/xiangqi/xiangqi_engine_client.h"
#include "shell/shell.h"

namespace ui {
namespace {

constexpr const char* kSmokeFen = "2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4";
constexpr int kSmokeDepth = 8;
constexpr int kSmokeWaitMs = 4000;
constexpr int kSmokeRequestMs = 5000;

// Sends the position, starts a depth-8 search and polls every 10 ms until an
// answer or 5 s; 0 when none came.
int smokeRequestEngineMove(xiangqi::EngineClient& client, const xiangqi::Board& board, std::string& move) {
    client.sendPosition(board.toFen(), {});
    client.startSearch(kSmokeDepth, kSmokeWaitMs, true);
    const xiangqi::EngineClock& clock = *client.clock;
    const std::int64_t started = clock.nowMs();
    while (clock.nowMs() - started < kSmokeRequestMs) {
        const int r = client.pollResult(move, kSmokeWaitMs);
        if (r != xiangqi::kPollNothing) return r;
        clock.sleepMs(10);
    }
    return xiangqi::kPollNothing;
}

bool smokeCheckBestMove(const char* name, const xiangqi::Board& board, const std::string& move) {
    if (move.size() <= 3) {
        std::fprintf(stderr, "[xiangqi-engine-smoke] %s: no bestmove\n", name);
        return false;
    }
    xiangqi::Move m;
    if (!xiangqi::parseMoveText(move, m) || !xiangqi::isLegalMove(board, m.from, m.to) ||
        xiangqi::pieceSide(board.at(m.from)) != board.sideToMove) {
        std::fprintf(stderr, "[xiangqi-engine-smoke] %s: illegal bestmove %s\n", name, move.c_str());
        return false;
    }
    return true;
}

}  // namespace

int runXiangqiEngineSmoke() {
    xiangqi::EngineClient client;
    if (!client.start()) {
        std::fprintf(stderr, "[xiangqi-engine-smoke] engine start failed\n");
        return 1;
    }
    xiangqi::Board board;
    if (!board.loadFen(kSmokeFen)) {
        std::fprintf(stderr, "[xiangqi-engine-smoke] FEN load failed\n");
        client.shutdown();
        return 1;
    }
    std::string first;
    if (smokeRequestEngineMove(client, board, first) != xiangqi::kPollBestMove ||
        !smokeCheckBestMove("first", board, first)) {
        client.shutdown();
        return 1;
    }
    client.sendStop();
    client.clock->sleepMs(380);
    std::string second;
    const int r = smokeRequestEngineMove(client, board, second);
    client.shutdown();
    if (r == xiangqi::kPollNoBestMove) {
        std::fprintf(stderr, "[xiangqi-engine-smoke] false draw after idle stop\n");
        return 1;
    }
    if (r != xiangqi::kPollBestMove || !smokeCheckBestMove("after-stop", board, second)) return 1;
    std::printf("[xiangqi-engine-smoke] ok best=%s after-stop=%s\n", first.c_str(), second.c_str());
    return 0;
}

}  // namespace ui

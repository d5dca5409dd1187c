// The xiangqi engine: search speed in the middle game, depth-8 and depth-10
// searches on the smoke and puzzle positions, black's replies in every puzzle
// as the screen asks for them, the protocol's handshake, stop and quit
// latencies through the engine client and its thread, and the CPU the idle
// engine thread uses.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "games/board/xiangqi/xiangqi_clock.h"
#include "games/board/xiangqi/xiangqi_engine_client.h"
#include "games/board/xiangqi/xiangqi_puzzles.h"
#include "games/board/xiangqi/xiangqi_search.h"
#include "games/board/xiangqi/xiangqi_ucci.h"

namespace {

constexpr const char* kMiddleGame = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB1R w - - 0 1";
constexpr const char* kSmoke = "2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4 w - - 0 1";

void searchFen(benchmark::State& state, const char* fen, int depth) {
    xiangqi::EnginePosition p;
    p.loadFen(fen);
    xiangqi::Searcher searcher;
    searcher.setHashMb(25);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        searcher.clearHash();
        nodes += searcher.search(p, {depth, 0}, nullptr).nodes;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// Budget: at least 300,000 nodes/s.
void BM_MiddleGameDepth7(benchmark::State& state) { searchFen(state, kMiddleGame, 7); }
BENCHMARK(BM_MiddleGameDepth7)->Unit(benchmark::kMillisecond);

// Budget: under 1 s.
void BM_SmokeDepth8(benchmark::State& state) { searchFen(state, kSmoke, 8); }
BENCHMARK(BM_SmokeDepth8)->Unit(benchmark::kMillisecond);

// Budget: median under 1 s over the checkmate list's positions.
void BM_PuzzleDepth10(benchmark::State& state) {
    const auto rows = xiangqi::loadPuzzleTsv(OV_SOURCE_DIR "/data/minigame/cbl_checkmate_puzzles.tsv", nullptr);
    const std::string fen = rows.empty() ? kSmoke : rows[static_cast<std::size_t>(state.range(0)) % rows.size()].fen;
    searchFen(state, fen.c_str(), 10);
}
BENCHMARK(BM_PuzzleDepth10)->DenseRange(0, 40, 8)->Unit(benchmark::kMillisecond);

// The calling thread's CPU time: on a shared machine the engine's time limit
// and the reply times then read as on an idle one.
class ThreadCpuClock final : public xiangqi::EngineClock {
public:
    std::int64_t nowNs() const override {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    void sleepMs(int ms) const override { xiangqi::sleepMs(ms); }
};

// One engine per puzzle fed a fixed script; the time from "go" to its answer.
struct ReplyScript {
    std::vector<std::string> lines;
    std::size_t next = 0;
    std::int64_t goNs = 0;
    double answerMs = 0;  // 0 until the answer
    std::string lastInfo;
};
ReplyScript gReply;
const xiangqi::EngineClock* gReplyClock = &xiangqi::steadyClock();

double replyMs(const std::string& fen) {
    gReply = ReplyScript{};
    gReply.lines = {"ucci",         "setoption usebook off", "setoption usehash on", "setoption hashsize 25",
                    "setoption randomness none", "position fen " + fen, "go depth 10", "quit"};
    xiangqi::UcciIo io;
    io.popCommand = [](char* buffer, std::size_t size) {
        if (gReply.next >= gReply.lines.size()) return false;
        // "quit" waits for the answer: arriving mid-search it would end it.
        if (gReply.next + 1 == gReply.lines.size() && gReply.answerMs == 0) return false;
        const std::string& line = gReply.lines[gReply.next++];
        if (line.rfind("go ", 0) == 0) gReply.goNs = gReplyClock->nowNs();
        std::snprintf(buffer, size, "%s", line.c_str());
        return true;
    };
    io.printLine = [](const char* line) {
        if (std::strncmp(line, "info ", 5) == 0) gReply.lastInfo = line;
        if (std::strncmp(line, "bestmove", 8) == 0 || std::strncmp(line, "nobestmove", 10) == 0)
            gReply.answerMs = std::max(1e-6, static_cast<double>(gReplyClock->nowNs() - gReply.goNs) / 1e6);
    };
    io.clock = gReplyClock;
    xiangqi::runUcciLoop(io);
    return gReply.answerMs;
}

// Black's reply after red's first recorded move, "go depth 10" as the puzzle
// screen asks it, for every row of a list (0 checkmates, 1 solvable), timed
// on the steady clock (second argument 0) or on the thread's CPU time (1).
// Budget: every reply under 0.5 s.
void BM_PuzzleReplies(benchmark::State& state) {
    static const ThreadCpuClock cpuClock;
    gReplyClock = state.range(1) == 1 ? static_cast<const xiangqi::EngineClock*>(&cpuClock) : &xiangqi::steadyClock();
    const char* file = state.range(0) == 0 ? "cbl_checkmate_puzzles.tsv" : "solvable_moves.tsv";
    const auto rows = xiangqi::loadPuzzleTsv(std::string(OV_SOURCE_DIR "/data/minigame/") + file, nullptr);
    std::vector<std::string> fens;
    for (const xiangqi::PuzzleRecord& r : rows) {
        if (r.recordedMoves.empty()) continue;
        xiangqi::Board b;
        if (!b.loadFen(r.fen)) continue;
        const xiangqi::RecordedMove& m = r.recordedMoves.front();
        if (!b.tryMove({m.fromFile, m.fromRank}, {m.toFile, m.toRank})) continue;
        fens.push_back(b.toFen());
    }
    fens.resize(benchutil::entriesToRun(fens.size(), 4));
    std::vector<double> times;
    for (auto _ : state)
        for (const std::string& fen : fens) {
            times.push_back(replyMs(fen));
            // The slow ones, with the last iteration they completed.
            if (times.back() > 500)
                std::fprintf(stderr, "%s: %.0f ms, %.120s\n", fen.c_str(), times.back(), gReply.lastInfo.c_str());
        }
    if (times.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    std::sort(times.begin(), times.end());
    state.counters["puzzles"] = static_cast<double>(fens.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["over_500ms"] = static_cast<double>(
        std::count_if(times.begin(), times.end(), [](double t) { return t > 500; }));
    state.counters["at_ceiling"] = static_cast<double>(std::count_if(
        times.begin(), times.end(), [](double t) { return t >= xiangqi::kSearchCeilingMs - 50; }));
}
BENCHMARK(BM_PuzzleReplies)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

// Budgets: handshake under 50 ms, stop answered within 20 ms, quit within 100 ms.
void BM_EngineStartStopQuit(benchmark::State& state) {
    const xiangqi::EngineClock& clock = xiangqi::steadyClock();
    double startMs = 0, stopMs = 0, quitMs = 0;
    for (auto _ : state) {
        xiangqi::EngineClient client;
        std::int64_t t = clock.nowNs();
        if (!client.start()) {
            state.SkipWithError("engine start failed");
            return;
        }
        startMs += static_cast<double>(clock.nowNs() - t) / 1e6;
        client.sendPosition(kMiddleGame, {});
        client.startSearch(40, 1000, true);
        xiangqi::sleepMs(50);
        t = clock.nowNs();
        client.sendStop();
        std::string move;
        while (client.pollResult(move, 5000) == xiangqi::kPollNothing) {
        }
        stopMs += static_cast<double>(clock.nowNs() - t) / 1e6;
        client.startSearch(40, 1000, true);
        xiangqi::sleepMs(50);
        t = clock.nowNs();
        client.shutdown();
        quitMs += static_cast<double>(clock.nowNs() - t) / 1e6;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = startMs / n;
    state.counters["stop_ms"] = stopMs / n;
    state.counters["quit_ms"] = quitMs / n;
}
BENCHMARK(BM_EngineStartStopQuit)->Iterations(5)->Unit(benchmark::kMillisecond);

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The process's CPU time while the engine thread waits for commands and the
// caller sleeps. Budget: under 5 ms per idle second.
void BM_EngineIdleCpu(benchmark::State& state) {
    double cpuMs = 0;
    for (auto _ : state) {
        xiangqi::EngineClient client;
        if (!client.start()) {
            state.SkipWithError("engine start failed");
            return;
        }
        xiangqi::sleepMs(100);  // the handshake's options are taken
        const double before = processCpuMs();
        xiangqi::sleepMs(1000);
        cpuMs += processCpuMs() - before;
        client.shutdown();
    }
    state.counters["cpu_ms_per_idle_s"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineIdleCpu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

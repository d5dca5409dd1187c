// The xiangqi engine: search speed in the middle game, depth-8 and depth-10
// searches on the smoke and puzzle positions, black's replies as the puzzle
// screen asks for them wherever it asks (a red move off a recorded line),
// the protocol's handshake, stop and quit latencies through the engine
// client and its thread, and the CPU the idle engine thread uses. With
// --reply-times it times every such reply instead (see replyTimes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <utility>
#include <cstdio>
#include <cstring>
#include <fstream>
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

// What the puzzle screen sends after "go " for black's reply in play (the
// time limit counts on the engine's clock, here the thread's CPU time).
std::string screenGo() {
    return "depth " + std::to_string(xiangqi::kReplyDepth) + " nodes " + std::to_string(xiangqi::kReplyNodes) +
           " time " + std::to_string(xiangqi::kReplyTimeMs);
}

// A position where the puzzle screen asks the engine for black's reply: red
// has just left a recorded line (the screen plays the recorded replies while
// red keeps to it). Every legal red move but the recorded one, at every red
// turn of every line of both lists, that does not end the game at once.
struct ReplyPosition {
    std::string fen;  // as the screen sends it, black to move
    int list = 0;     // xiangqi::kSolvableList or kCheckmateList
    int number = 0;   // the row's 序号
    int ply = 0;      // the recorded move red left the line at
};

std::vector<ReplyPosition> replyPositions() {
    std::vector<ReplyPosition> out;
    const std::pair<int, const char*> lists[] = {{xiangqi::kSolvableList, "solvable_moves.tsv"},
                                                 {xiangqi::kCheckmateList, "cbl_checkmate_puzzles.tsv"}};
    for (const auto& [kind, file] : lists) {
        const auto rows = xiangqi::loadPuzzleTsv(std::string(OV_SOURCE_DIR "/data/minigame/") + file, nullptr);
        for (const xiangqi::PuzzleRecord& r : rows) {
            xiangqi::Board b;
            if (r.recordedMoves.empty() || !b.loadFen(r.fen)) continue;
            for (std::size_t i = 0; i < r.recordedMoves.size(); ++i) {
                const xiangqi::RecordedMove& rec = r.recordedMoves[i];
                const xiangqi::Square from{rec.fromFile, rec.fromRank}, to{rec.toFile, rec.toRank};
                if (rec.side == xiangqi::kRed)
                    for (const xiangqi::Move& m : b.legalMoves()) {
                        if (m.from == from && m.to == to) continue;
                        xiangqi::Board after = b;
                        after.tryMove(m.from, m.to);
                        if (after.status >= xiangqi::kCheckmated ||
                            xiangqi::pliesSinceCapture(after) >= xiangqi::kNoCaptureDrawPlies)
                            continue;
                        out.push_back({after.toFen(), kind, r.number, static_cast<int>(i)});
                    }
                if (!b.tryMove(from, to)) break;
            }
        }
    }
    return out;
}

// One engine fed a fixed script on the calling thread: the time from "go" to
// its answer, and what the last iteration reached.
struct Reply {
    double ms = 0;
    int depth = 0;
    int score = 0;
    long long nodes = 0;
    std::string move;
};

struct ReplyScript {
    std::vector<std::string> lines;
    std::size_t next = 0;
    std::int64_t goNs = 0;
    bool answered = false;
    Reply reply;
    std::string lastInfo;
    const xiangqi::EngineClock* clock = nullptr;
};
thread_local ReplyScript tReply;
bool tTrace = false;  // --trace: every line the engines print, on standard error

Reply replyTo(const std::string& fen, const std::string& go, int hashMb, const xiangqi::EngineClock& clock) {
    tReply = ReplyScript{};
    tReply.clock = &clock;
    tReply.lines = {"ucci", "setoption usebook off", "setoption usehash on", "setoption hashsize 25",
                    "setoption randomness none"};
    if (hashMb > 0) tReply.lines.push_back("setoption hashsize " + std::to_string(hashMb));
    tReply.lines.push_back("position fen " + fen);
    tReply.lines.push_back("go " + go);
    tReply.lines.push_back("quit");
    xiangqi::UcciIo io;
    io.popCommand = [](char* buffer, std::size_t size) {
        if (tReply.next >= tReply.lines.size()) return false;
        // "quit" waits for the answer: arriving mid-search it would end it.
        if (tReply.next + 1 == tReply.lines.size() && !tReply.answered) return false;
        const std::string& line = tReply.lines[tReply.next++];
        if (line.rfind("go ", 0) == 0) tReply.goNs = tReply.clock->nowNs();
        std::snprintf(buffer, size, "%s", line.c_str());
        return true;
    };
    io.printLine = [](const char* line) {
        if (std::strncmp(line, "info ", 5) == 0) tReply.lastInfo = line;
        if (tTrace) std::fprintf(stderr, "%s\n", line);
        if (std::strncmp(line, "bestmove", 8) == 0 || std::strncmp(line, "nobestmove", 10) == 0) {
            tReply.answered = true;
            tReply.reply.ms = static_cast<double>(tReply.clock->nowNs() - tReply.goNs) / 1e6;
            tReply.reply.move = line;
        }
    };
    io.clock = &clock;
    xiangqi::runUcciLoop(io);
    std::sscanf(tReply.lastInfo.c_str(), "info depth %d score %d time %*d nodes %lld", &tReply.reply.depth,
                &tReply.reply.score, &tReply.reply.nodes);
    return tReply.reply;
}

struct Distribution {
    std::size_t count = 0;
    double median = 0, p99 = 0, max = 0;
    std::size_t over500 = 0, over1000 = 0;
};

Distribution distribution(std::vector<double> ms) {
    Distribution d;
    if (ms.empty()) return d;
    std::sort(ms.begin(), ms.end());
    d.count = ms.size();
    d.median = ms[ms.size() / 2];
    d.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    d.max = ms.back();
    for (double t : ms) {
        d.over500 += t > 500;
        d.over1000 += t > 1000;
    }
    return d;
}

// The screen's pause before black moves, the engine client's wait for
// "readyok" before each "go" (one 10 ms poll), and whether the search waits
// for the pause (it starts once the pause is over) or runs during it (the
// reply is played when both are over). The frame that shows the reply adds
// up to one frame to either.
struct Pacing {
    double pauseMs = 380;
    double readyMs = 10;
    bool searchAfterPause = false;
    double fromMove(double searchMs) const {
        return searchAfterPause ? pauseMs + readyMs + searchMs : std::max(pauseMs, readyMs + searchMs);
    }
};

// Black's replies over a seeded sample of the positions the screen asks about,
// as the screen asks them, timed on the thread's CPU time.
// Budget: every reply at or under 0.5 s from the player's move, pause included.
void BM_PuzzleReplies(benchmark::State& state) {
    static const ThreadCpuClock cpuClock;
    std::vector<ReplyPosition> all = replyPositions();
    std::mt19937 rng(93);
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(benchutil::entriesToRun(std::min<std::size_t>(all.size(), 400), 4));
    const Pacing pacing;
    std::vector<double> search, reply;
    for (auto _ : state)
        for (const ReplyPosition& p : all) {
            search.push_back(replyTo(p.fen, screenGo(), 0, cpuClock).ms);
            reply.push_back(pacing.fromMove(search.back()));
        }
    const Distribution s = distribution(search), r = distribution(reply);
    state.counters["positions"] = static_cast<double>(s.count);
    state.counters["search_median_ms"] = s.median;
    state.counters["search_p99_ms"] = s.p99;
    state.counters["search_max_ms"] = s.max;
    state.counters["reply_max_ms"] = r.max;
    state.counters["reply_over_500ms"] = static_cast<double>(r.over500);
}
BENCHMARK(BM_PuzzleReplies)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// --reply-times: every position of replyPositions() instead of the benchmarks,
// one fresh engine each, on worker threads, timed on each thread's CPU time;
// prints the distributions of the search and of the reply from the player's
// move. Options: --go "<what follows go>" (the screen's by default), --hash
// <MB> (sent after the client's own hashsize), --threads <n>, --every <k>
// (every k-th position), --pause <ms>, --search-after-pause (pacing of a
// screen that starts the search once the pause is over), --csv <file> (one
// row per position), --fen <FEN> (that position alone), --fens <file> (the
// positions of a file, one FEN a line), --trace (the engines' lines).
int replyTimes(int argc, char** argv) {
    std::string go = screenGo(), csv, fen, fensFile;
    int hashMb = 0, threads = 4, every = 1;
    Pacing pacing;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--go" && more) go = argv[++i];
        else if (a == "--hash" && more) hashMb = std::atoi(argv[++i]);
        else if (a == "--threads" && more) threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--every" && more) every = std::max(1, std::atoi(argv[++i]));
        else if (a == "--pause" && more) pacing.pauseMs = std::atof(argv[++i]);
        else if (a == "--search-after-pause") pacing.searchAfterPause = true;
        else if (a == "--csv" && more) csv = argv[++i];
        else if (a == "--fen" && more) fen = argv[++i];
        else if (a == "--fens" && more) fensFile = argv[++i];
        else if (a == "--trace") tTrace = true;
    }
    std::vector<ReplyPosition> positions;
    if (!fen.empty()) {
        positions.push_back({fen, -1, 0, 0});
    } else if (!fensFile.empty()) {
        std::ifstream in(fensFile);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) positions.push_back({line, -1, 0, 0});
    } else {
        const std::vector<ReplyPosition> all = replyPositions();
        for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(every)) positions.push_back(all[i]);
    }
    std::vector<Reply> replies(positions.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            const ThreadCpuClock clock;
            for (std::size_t i; (i = next++) < positions.size();)
                replies[i] = replyTo(positions[i].fen, go, hashMb, clock);
        });
    for (std::thread& w : workers) w.join();

    std::vector<double> search, reply;
    std::size_t shallow = 0;
    for (const Reply& r : replies) {
        search.push_back(r.ms);
        reply.push_back(pacing.fromMove(r.ms));
        shallow += r.depth < 10;
    }
    std::printf("go %s, hash %d, pause %.0f ms %s, %zu positions, %zu answered below depth 10\n", go.c_str(),
                hashMb, pacing.pauseMs, pacing.searchAfterPause ? "then search" : "during search",
                positions.size(), shallow);
    std::printf("%-16s %8s %8s %8s %8s %8s\n", "ms (CPU)", "median", "p99", "max", ">500", ">1000");
    for (const auto& [name, values] : {std::pair<const char*, std::vector<double>&>{"search", search},
                                       std::pair<const char*, std::vector<double>&>{"from the move", reply}}) {
        const Distribution d = distribution(values);
        std::printf("%-16s %8.1f %8.1f %8.1f %8zu %8zu\n", name, d.median, d.p99, d.max, d.over500, d.over1000);
    }
    if (!csv.empty()) {
        std::FILE* f = std::fopen(csv.c_str(), "w");
        if (!f) return 1;
        std::fprintf(f, "list,number,ply,fen,ms,depth,score,nodes,answer\n");
        for (std::size_t i = 0; i < positions.size(); ++i)
            std::fprintf(f, "%d,%d,%d,%s,%.2f,%d,%d,%lld,%s\n", positions[i].list, positions[i].number,
                         positions[i].ply, positions[i].fen.c_str(), replies[i].ms, replies[i].depth, replies[i].score,
                         replies[i].nodes, replies[i].move.c_str());
        std::fclose(f);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--reply-times") return replyTimes(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

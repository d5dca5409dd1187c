// The chess rules' generator (perft from the start, through the public move
// lists and in place), the chess computer's three-ply search on seeded
// middle-game positions (it runs inside one frame), and the Chinese-checkers
// computer's move choice. Budgets (Release): the three-ply search's 99th
// percentile under 10 ms over the positions; Chinese-checkers choice under
// 1 ms. Perft reports leaves per second ("leaves" counter, rate).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "games/board/chess/chess.h"
#include "games/board/chinacheckers/chinacheckers.h"
#include "rules/records.h"

namespace {

// Black to move after 16 to 40 random plies from the start, game going on.
chess::Board middleGame(std::uint32_t seed) {
    std::mt19937 rng(seed);
    for (;;) {
        chess::Board b;
        b.reset();
        const int plies = 16 + 2 * static_cast<int>(rng() % 13) + 1;
        bool ok = true;
        for (int i = 0; i < plies && ok; ++i) {
            const std::vector<chess::Move> moves = chess::legalMoves(b);
            if (moves.empty()) ok = false;
            else chess::applyMove(b, moves[rng() % moves.size()]);
        }
        if (ok && b.side == chess::kBlack && chess::status(b) == chess::Status::Playing) return b;
    }
}

// Perft through legalMoves and applyMove on board copies, as a caller of
// the public functions counts.
std::uint64_t perftByLists(const chess::Board& b, int depth) {
    const std::vector<chess::Move> moves = chess::legalMoves(b);
    if (depth == 1) return moves.size();
    std::uint64_t n = 0;
    for (const chess::Move& m : moves) {
        chess::Board child = b;
        chess::applyMove(child, m);
        n += perftByLists(child, depth - 1);
    }
    return n;
}

// Times count(start position, 5) and reports leaves per second.
template <typename Count>
void timePerft5(benchmark::State& state, Count&& count) {
    chess::Board start;
    start.reset();
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        const std::uint64_t n = count(start, 5);
        if (n != 4865609) state.SkipWithError("wrong perft count");
        leaves += n;
    }
    state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}

void BM_ChessPerft5ByLists(benchmark::State& state) { timePerft5(state, perftByLists); }
BENCHMARK(BM_ChessPerft5ByLists)->Unit(benchmark::kMillisecond);

void BM_ChessPerft5InPlace(benchmark::State& state) {
    timePerft5(state, [](const chess::Board& b, int depth) { return chess::perft(b, depth); });
}
BENCHMARK(BM_ChessPerft5InPlace)->Unit(benchmark::kMillisecond);

void BM_ChessThreePly(benchmark::State& state) {
    std::vector<chess::Board> positions;
    for (std::uint32_t s = 1; s <= 40; ++s) positions.push_back(middleGame(s));
    std::vector<double> ms;
    std::size_t i = 0;
    for (auto _ : state) {
        const chess::Board& b = positions[i++ % positions.size()];
        core::CountedRng rng(7);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(chess::chooseAiMove(b, chess::legalMoves(b), &rng));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
BENCHMARK(BM_ChessThreePly)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ChinaCheckersChoice(benchmark::State& state) {
    chinacheckers::State s = chinacheckers::newGame(static_cast<int>(state.range(0)), 5);
    // Some moves in, so hops are plentiful.
    for (int k = 0; k < 40 && !s.over; ++k) {
        const chinacheckers::Move m = chinacheckers::chooseMove(s, s.turn);
        if (m.from < 0) chinacheckers::passTurn(s);
        else chinacheckers::applyMove(s, m);
    }
    for (auto _ : state) {
        chinacheckers::State copy = s;
        benchmark::DoNotOptimize(chinacheckers::chooseMove(copy, copy.turn));
    }
}
BENCHMARK(BM_ChinaCheckersChoice)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

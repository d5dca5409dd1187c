// The two small board games' computer players on seeded middle-game
// positions, and Reversi's perft from the opening. Budgets (Release):
// Reversi's four-ply choice median under 16 ms and 99th percentile under
// 60 ms; dark chess's two-ply choice under 5 ms. Perft reports leaves per
// second ("leaves" counter, rate).
#include <benchmark/benchmark.h>

#include <vector>

#include "games/board/anqi/anqi.h"
#include "games/board/reversi/reversi.h"

namespace {

// A position after `plies` random placements from the opening, white to move.
reversi::Board reversiMiddleGame(std::uint32_t seed, int plies) {
    core::CountedRng rng(seed);
    reversi::Board b = reversi::openingBoard();
    int player = reversi::kBlack;
    for (int ply = 0; ply < plies || player != reversi::kWhite; ++ply) {
        std::vector<reversi::Move> moves = reversi::legalMoves(b, player);
        if (moves.empty()) {
            if (reversi::legalMoves(b, 3 - player).empty()) return reversi::openingBoard();
            player = 3 - player;
            continue;
        }
        const reversi::Move m = moves[rng.below(static_cast<std::uint32_t>(moves.size()))];
        reversi::applyMove(b, m.row, m.column, player);
        player = 3 - player;
    }
    return b;
}

void BM_ReversiPerft9(benchmark::State& state) {
    const reversi::Board open = reversi::openingBoard();
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        const std::uint64_t n = reversi::perft(open, reversi::kBlack, 9);
        if (n != 3005288) state.SkipWithError("wrong perft count");
        leaves += n;
    }
    state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReversiPerft9)->Unit(benchmark::kMillisecond);

void BM_ReversiChoice(benchmark::State& state) {
    const reversi::Board b = reversiMiddleGame(static_cast<std::uint32_t>(state.range(0)), 20);
    const std::vector<reversi::Move> moves = reversi::legalMoves(b, reversi::kWhite);
    core::CountedRng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(reversi::chooseAiMove(b, moves, &rng));
}
BENCHMARK(BM_ReversiChoice)->DenseRange(1, 16, 1)->Unit(benchmark::kMillisecond);

// A position after `plies` random moves from a seeded deal.
anqi::Board anqiMiddleGame(std::uint32_t seed, int plies) {
    core::CountedRng rng(seed);
    anqi::Board b = anqi::newBoard(anqi::dealPieces(&rng));
    for (int ply = 0; ply < plies && !anqi::outcome(b).over; ++ply) {
        const std::vector<anqi::Move> moves = anqi::legalMoves(b);
        b.apply(moves[rng.below(static_cast<std::uint32_t>(moves.size()))]);
    }
    return b;
}

void BM_AnqiChoice(benchmark::State& state) {
    const anqi::Board b = anqiMiddleGame(static_cast<std::uint32_t>(state.range(0)), 24);
    core::CountedRng rng(1);
    anqi::Move m;
    for (auto _ : state) benchmark::DoNotOptimize(b.chooseMove(b.sideToMove, &rng, m));
}
BENCHMARK(BM_AnqiChoice)->DenseRange(1, 8, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

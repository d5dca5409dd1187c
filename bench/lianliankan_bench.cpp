// LianLianKan: the deadlock test runs after every removal and up to 80 times
// per reshuffle. Budget: an 80-try reshuffle of a 60-pair board within one
// 16 ms frame (Release). The failing case is the costly one: every try scans
// every pair of equal tiles, so it is measured on a packed board where no
// pair can be joined.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "games/arcade/lianliankan/lianliankan_board.h"

namespace {

// A 12 x 10 board, packed with 60 pairs none of which can be joined: border
// pairs sit on opposite sides in different lines, inner pairs four rows apart.
lianliankan::Board deadlockedBoard() {
    const lianliankan::FaceCatalog& catalog = lianliankan::faceCatalog();
    std::vector<int> faces;
    for (int i = 0; i < 34; ++i) faces.push_back(i);
    for (int i = 0; static_cast<int>(faces.size()) < 60; ++i) faces.push_back(catalog.pokerBegin + i);
    lianliankan::Board b;
    b.cols = 12;
    b.rows = 10;
    b.cells.assign(120, -1);
    int next = 0;
    for (int c = 0; c < 12; ++c, ++next) {
        b.set({0, c}, faces[static_cast<std::size_t>(next)]);
        b.set({9, 11 - c}, faces[static_cast<std::size_t>(next)]);
    }
    for (int r = 1; r <= 8; ++r, ++next) {
        b.set({r, 0}, faces[static_cast<std::size_t>(next)]);
        b.set({9 - r, 11}, faces[static_cast<std::size_t>(next)]);
    }
    for (int i = 0; i < 40; ++i, ++next) {
        b.set({1 + i / 10, 1 + i % 10}, faces[static_cast<std::size_t>(next)]);
        b.set({5 + i / 10, 1 + i % 10}, faces[static_cast<std::size_t>(next)]);
    }
    return b;
}

// The failing half of a reshuffle: 80 deadlock tests of a packed 60-pair board.
void BM_LianLianKanDeadlockTests80(benchmark::State& state) {
    ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0);
    const lianliankan::Board board = deadlockedBoard();
    if (board.hasMove()) {
        state.SkipWithError("the bench board is not deadlocked");
        return;
    }
    for (auto _ : state) {
        bool any = false;
        for (int t = 0; t < 80; ++t) any |= board.hasMove();
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_LianLianKanDeadlockTests80)->Unit(benchmark::kMillisecond);

// A whole 80-try reshuffle of the last stage's 60-pair board.
void BM_LianLianKanReshuffle80(benchmark::State& state) {
    ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0);
    core::CountedRng rng(34);
    int style = lianliankan::kMahjongStyle, mask = 0;
    const lianliankan::Board start =
        lianliankan::generateBoard(lianliankan::stageConfig(lianliankan::kLastStage, style, mask, rng), rng);
    for (auto _ : state) {
        lianliankan::Board board = start;
        benchmark::DoNotOptimize(board.reshuffle(rng, 80));
    }
}
BENCHMARK(BM_LianLianKanReshuffle80)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Xiangqi move generation and the built-in player. The screen asks the player
// for black's move at depth 2 on the UI thread, so one choice must stay well
// inside a frame: budget, median below 10 ms in Release on middle-game and
// puzzle positions. Perft to depth 4 from the start (3,290,240 leaves)
// measures the rules' generator itself, beside the same count on the
// engine's own position (make and unmake) for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"
#include "games/board/xiangqi/xiangqi_search.h"

namespace {

long long perft(const xiangqi::Board& board, int depth) {
    const std::vector<xiangqi::Move> moves = board.legalMoves();
    if (depth == 1) return static_cast<long long>(moves.size());
    long long n = 0;
    for (const xiangqi::Move& m : moves) {
        xiangqi::Board child = board;
        xiangqi::applyMoveQuick(child, m.from, m.to);
        n += perft(child, depth - 1);
    }
    return n;
}

// Times count() (perft 4 from the start) and reports leaves per second.
template <typename Count>
void timePerft4(benchmark::State& state, Count&& count) {
    long long leaves = 0;
    for (auto _ : state) {
        const long long n = count();
        if (n != 3290240) state.SkipWithError("wrong perft count");
        leaves += n;
    }
    state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}

void BM_XiangqiPerft4(benchmark::State& state) {
    const xiangqi::Board start;
    timePerft4(state, [&] { return perft(start, 4); });
}
BENCHMARK(BM_XiangqiPerft4)->Unit(benchmark::kMillisecond);

long long enginePerft(xiangqi::EnginePosition& position, int depth) {
    xiangqi::PackedMove moves[128];
    const int n = position.legalMoves(moves);
    if (depth == 1) return n;
    long long total = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t captured = position.make(moves[i]);
        total += enginePerft(position, depth - 1);
        position.unmake(moves[i], captured);
    }
    return total;
}

void BM_XiangqiEnginePerft4(benchmark::State& state) {
    xiangqi::EnginePosition start;
    start.fromBoard(xiangqi::Board());
    timePerft4(state, [&] { return enginePerft(start, 4); });
}
BENCHMARK(BM_XiangqiEnginePerft4)->Unit(benchmark::kMillisecond);

// Black to move in: two openings played into the middle game, and a
// checkmate-puzzle position.
bool position(int which, xiangqi::Board& board) {
    static const std::vector<std::vector<std::string>> lines = {
        // Central cannon against the screen horses.
        {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7", "c3c4", "g6g5", "h0h6", "h7i7", "h6g6", "i7i8", "b0c2",
         "d9e8", "a0a1"},
        // The pawn opening.
        {"c3c4", "g6g5", "b0c2", "h9g7", "h0g2", "b9c7", "h2i2", "i9h9", "i0h0", "h7h3", "b2a2", "a9b9", "a0b0"},
    };
    if (which < static_cast<int>(lines.size())) {
        board = xiangqi::Board();
        for (const std::string& text : lines[static_cast<std::size_t>(which)]) {
            xiangqi::Move m;
            if (!xiangqi::parseMoveText(text, m) || !board.tryMove(m.from, m.to)) return false;
        }
        return board.sideToMove == xiangqi::kBlack;
    }
    if (!board.loadFen("2b1ka3/4aP3/4b1N2/9/9/7R1/9/6r1B/2ppA2n1/2BAK4")) return false;
    board.sideToMove = xiangqi::kBlack;
    board.updateStatus();
    return true;
}

void BM_XiangqiBuiltInDepth2(benchmark::State& state) {
    xiangqi::Board board;
    if (!position(static_cast<int>(state.range(0)), board)) {
        state.SkipWithError("position does not load");
        return;
    }
    std::uint32_t random = 1;
    for (auto _ : state) {
        const xiangqi::Move m = board.chooseAiMove(2, random++);
        if (!m.onBoard()) state.SkipWithError("no move");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_XiangqiBuiltInDepth2)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The two shipped puzzle lists: format, legal positions, recorded lines that
// end in mate, and a proof by the engine's mate prover that red mates within
// the stated number of moves against every defence (full width up to three
// moves, where no shorter mate may exist; longer rows may limit red to
// checks, or to checks after a free first move, which is still a proof).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "games/board/xiangqi/xiangqi_puzzles.h"
#include "games/board/xiangqi/xiangqi_search.h"
#include "support/temp_env.h"
#include "support/xiangqi_boards.h"

namespace {

struct ListFile {
    const char* path;
    int minTurns;
    int maxTurns;
};

const ListFile kLists[] = {
    {OV_SOURCE_DIR "/data/minigame/cbl_checkmate_puzzles.tsv", 1, 26},
    {OV_SOURCE_DIR "/data/minigame/solvable_moves.tsv", 1, 10},
};

TEST(XiangqiPuzzleData, RowsAreWellFormedLegalAndEndInMate) {
    std::set<std::string> fens;
    std::map<int, int> cblTurns;
    for (const ListFile& list : kLists) {
        const std::string raw = testutil::readFile(list.path);
        ASSERT_GE(raw.size(), 3u) << list.path;
        EXPECT_NE(raw.substr(0, 3), "\xEF\xBB\xBF") << list.path;
        EXPECT_EQ(raw.substr(0, raw.find('\n')), "序号\t系列名\t局名\tFEN\t结果\t着数\t回合数\t完整着法");
        std::string error;
        const std::vector<xiangqi::PuzzleRecord> rows = xiangqi::loadPuzzleTsv(list.path, &error);
        EXPECT_EQ(error, "");
        ASSERT_FALSE(rows.empty()) << list.path;
        // Every data line survived the reader's filters.
        std::size_t lines = 0;
        for (char c : raw) lines += c == '\n';
        EXPECT_EQ(rows.size() + 1, lines) << list.path;
        std::set<int> numbers;
        for (const xiangqi::PuzzleRecord& r : rows) {
            SCOPED_TRACE(std::string(list.path) + " #" + std::to_string(r.number) + " " + r.fen);
            EXPECT_TRUE(numbers.insert(r.number).second);
            EXPECT_TRUE(fens.insert(r.fen).second) << "FEN shared";
            EXPECT_EQ(r.result, "红胜");
            EXPECT_EQ(r.fen.substr(r.fen.find(' ')), " w - - 0 1");
            EXPECT_TRUE(r.seriesName == "杀法" || r.seriesName == "连将杀") << r.seriesName;
            EXPECT_EQ(r.firstBadMove, -1);
            EXPECT_EQ(r.moveCount, static_cast<int>(r.recordedMoves.size()));
            EXPECT_EQ(r.turns, (r.moveCount + 1) / 2);
            EXPECT_GE(r.turns, list.minTurns);
            EXPECT_LE(r.turns, list.maxTurns);
            if (list.maxTurns == 26) ++cblTurns[r.turns];

            xiangqi::Board board;
            ASSERT_TRUE(board.loadFen(r.fen));
            int counts[18] = {};
            for (int f = 0; f < xiangqi::kFiles; ++f)
                for (int k = 0; k < xiangqi::kRanks; ++k)
                    if (const int code = board.at(f, k)) {
                        ++counts[code];
                        EXPECT_TRUE(testutil::xiangqiPossibleSquare(code, f, k)) << code << " on " << f << "," << k;
                    }
            for (int side = 0; side < 2; ++side) {
                EXPECT_EQ(counts[side * 10 + xiangqi::kKing], 1);
                for (int kind = xiangqi::kAdvisor; kind <= xiangqi::kCannon; ++kind)
                    EXPECT_LE(counts[side * 10 + kind], 2);
                EXPECT_LE(counts[side * 10 + xiangqi::kPawn], 5);
            }
            EXPECT_FALSE(xiangqi::isInCheck(board, xiangqi::kBlack));
            EXPECT_EQ(board.status, xiangqi::kPlaying);

            // The line alternates from red and ends with black unable to move.
            for (std::size_t i = 0; i < r.recordedMoves.size(); ++i) {
                const xiangqi::RecordedMove& m = r.recordedMoves[i];
                EXPECT_EQ(m.side, static_cast<int>(i % 2));
                ASSERT_TRUE(board.tryMove({m.fromFile, m.fromRank}, {m.toFile, m.toRank}));
            }
            EXPECT_EQ(board.sideToMove, xiangqi::kBlack);
            EXPECT_TRUE(board.legalMoves().empty());
        }
    }
    // The route asks for one more move at each position: three puzzles for
    // each of the first twelve positions, two for the longer ones.
    for (int turns = 1; turns <= 12; ++turns) EXPECT_GE(cblTurns[turns], 3) << turns << " moves";
    for (int turns = 13; turns <= 20; ++turns) EXPECT_GE(cblTurns[turns], 2) << turns << " moves";
}

// The sums the data carries vouch for the shipped lists, so the lab prunes
// stale solved marks against them (and against nothing else).
TEST(XiangqiPuzzleData, TheListSumsDescribeTheShippedLists) {
    std::map<std::string, xiangqi::ListSum> sums;
    std::string error;
    ASSERT_TRUE(xiangqi::loadListSums(OV_SOURCE_DIR "/data/" + std::string(xiangqi::kListSumsFile), sums, &error))
        << error;
    ASSERT_EQ(sums.size(), 2u);
    for (const char* file : {"minigame/cbl_checkmate_puzzles.tsv", "minigame/solvable_moves.tsv"}) {
        xiangqi::TsvDamage damage;
        const auto rows = xiangqi::loadPuzzleTsv(OV_SOURCE_DIR "/data/" + std::string(file), nullptr, &damage);
        ASSERT_EQ(sums.count(file), 1u) << file;
        EXPECT_EQ(sums[file].rows, static_cast<int>(rows.size())) << file << ": update " << xiangqi::kListSumsFile;
        EXPECT_EQ(sums[file].crc32, damage.crc32) << file << ": update " << xiangqi::kListSumsFile;
    }
}

TEST(XiangqiPuzzleData, TheEngineProvesEveryMate) {
    for (const ListFile& list : kLists) {
        for (const xiangqi::PuzzleRecord& r : xiangqi::loadPuzzleTsv(list.path, nullptr)) {
            SCOPED_TRACE(std::string(list.path) + " #" + std::to_string(r.number) + " " + r.fen);
            xiangqi::EnginePosition p;
            ASSERT_TRUE(p.loadFen(r.fen));
            if (r.turns <= 3) {
                EXPECT_TRUE(xiangqi::provesMate(p, r.turns, r.turns));
                EXPECT_FALSE(xiangqi::provesMate(p, r.turns - 1, r.turns)) << "a shorter mate exists";
            } else {
                EXPECT_TRUE(xiangqi::provesMate(p, r.turns, 0) || xiangqi::provesMate(p, r.turns, 1));
            }
        }
    }
}

}  // namespace

// The puzzle screen's entries: display names, progress ids and the lab's
// index for a position.
#include <gtest/gtest.h>

#include <map>

#include "games/board/xiangqi/xiangqi_entries.h"

namespace {

xiangqi::PuzzleRecord row(int number, const char* series, const char* game, const char* fen) {
    xiangqi::PuzzleRecord r;
    r.number = number;
    r.seriesName = series;
    r.gameName = game;
    r.fen = fen;
    r.turns = 2;
    return r;
}

TEST(XiangqiEntries, NamesAndIdsFollowTheKindOfList) {
    const char* fen = "3a1k1N1/9/9/9/5C3/9/9/4K4/9/9 w - - 0 1";
    xiangqi::PuzzleLists lists;
    lists.add(xiangqi::kSolvableList, {row(12, "杀法", "", fen), row(13, "连将杀", "马后炮", fen)});
    lists.add(xiangqi::kCheckmateList, {row(12, "杀法", "", fen), row(13, "杀法", "马后炮", fen)});
    ASSERT_EQ(lists.lab.size(), 4u);
    ASSERT_EQ(lists.route.size(), 2u);
    EXPECT_EQ(lists.routeLengths, (std::vector<int>{2, 2}));
    EXPECT_EQ(lists.lab[0].name, "#12");
    EXPECT_EQ(lists.lab[1].name, "马后炮");
    // Solvable ids are the FEN's alone: two rows of one position share theirs.
    EXPECT_EQ(lists.lab[0].puzzleId, lists.lab[1].puzzleId);
    EXPECT_EQ(lists.lab[0].puzzleId, xiangqi::puzzleKey(xiangqi::kSolvableList, "", "", fen));
    // Checkmate ids carry the series and the name, "#" and the number when nameless.
    EXPECT_EQ(lists.lab[2].puzzleId, xiangqi::puzzleKey(xiangqi::kCheckmateList, "杀法", "#12", fen));
    EXPECT_NE(lists.lab[2].puzzleId, lists.lab[3].puzzleId);
    EXPECT_EQ(lists.route[0].puzzleId, lists.lab[2].puzzleId);
    EXPECT_EQ(lists.lab[2].puzzleId.size(), 16u);
}

TEST(XiangqiEntries, LabIndexAndPruning) {
    for (auto [pos, count, index] : {std::tuple{-1, 3, 0}, {0, 3, 0}, {2, 3, 2}, {5, 3, 2}, {7, 1, 0}})
        EXPECT_EQ(xiangqi::labIndexFor(pos, count), index) << pos << " of " << count;
    // Pruning needs both lists loaded, no damaged row, and each list what
    // the data's sums say it is.
    const std::map<std::string, xiangqi::ListSum> sums = {{"s.tsv", {25, 0x1234}}, {"c.tsv", {64, 0xabcd}}};
    xiangqi::PuzzleLists lists;
    lists.found = sums;
    EXPECT_FALSE(lists.mayPrune(sums));
    lists.solvableLoaded = true;
    EXPECT_FALSE(lists.mayPrune(sums));
    lists.checkmateLoaded = true;
    std::string why;
    EXPECT_TRUE(lists.mayPrune(sums, &why)) << why;
    lists.damagedRows = 1;
    EXPECT_FALSE(lists.mayPrune(sums));
    lists.damagedRows = 0;
    for (const auto& [file, sum] : {std::pair<std::string, xiangqi::ListSum>{"c.tsv", {63, 0xabcd}},
                                    {"c.tsv", {64, 0xabce}}, {"other.tsv", {64, 0xabcd}}}) {
        xiangqi::PuzzleLists changed = lists;
        changed.found.erase("c.tsv");
        changed.found[file] = sum;
        EXPECT_FALSE(changed.mayPrune(sums, &why)) << file << " " << sum.rows;
    }
    EXPECT_FALSE(lists.mayPrune({}, &why));
    EXPECT_EQ(why, "c.tsv has no sum to check");
}

}  // namespace

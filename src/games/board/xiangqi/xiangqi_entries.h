#pragma once
// The puzzle screen's view of the two puzzle lists: one entry per row with
// its display name and progress id, the lab's index for a route position,
// and the lists the lab and the route play.
#include <map>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_puzzles.h"

namespace xiangqi {

struct PuzzleEntry {
    int kind = kSolvableList;
    int number = 0;     // 序号
    int fullMoves = 0;  // 回合数, 0 when missing
    std::string name;   // 局名, or "#" and the number when it has none
    std::string series;
    std::string fen;
    std::string puzzleId;  // see puzzleKey
    bool hasLine = false;  // the row carries at least one playable recorded move
    PuzzleRecord record;
};

PuzzleEntry makePuzzleEntry(int kind, const PuzzleRecord& record);

struct PuzzleLists {
    std::vector<PuzzleEntry> lab;    // the solvable rows, then the checkmate rows
    std::vector<PuzzleEntry> route;  // the checkmate rows
    std::vector<int> routeLengths;   // their full moves, in the same order
    bool solvableLoaded = false;
    bool checkmateLoaded = false;
    int damagedRows = 0;  // in both lists together
    std::map<std::string, ListSum> found;  // what each list read was, by file name

    // Appends a list's rows by kind.
    void add(int kind, const std::vector<PuzzleRecord>& rows);
    // Every lab entry's progress id.
    std::vector<std::string> labIds() const;
    // Solved marks may be pruned to the lab's ids only against lists known to
    // be whole: both loaded, no row damaged, and each one's rows and checksum
    // the ones the data carries for it (`expected`). A list cut right after a
    // line, or with a row changed, looks whole and is not; a mark for a puzzle
    // it lost would be lost for good. `why` (when given) says what is missing.
    bool mayPrune(const std::map<std::string, ListSum>& expected, std::string* why = nullptr) const;
};

// The lab's entry for a position: pos mod n, positions below 1 giving 0.
int labIndexFor(int pos, int count);

}  // namespace xiangqi

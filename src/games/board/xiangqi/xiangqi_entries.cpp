/*
 * Turns puzzle records into display entries, gathers them into the lab and route lists, and
 * decides whether what was loaded is complete enough to prune solved marks against.
 */
#include "games/board/xiangqi/xiangqi_entries.h"

namespace xiangqi {

PuzzleEntry makePuzzleEntry(int kind, const PuzzleRecord& record) {
    PuzzleEntry e;
    e.kind = kind;
    e.number = record.number;
    e.fullMoves = record.turns;
    e.name = record.gameName.empty() ? "#" + std::to_string(record.number) : record.gameName;
    e.series = record.seriesName;
    e.fen = record.fen;
    e.puzzleId = puzzleKey(kind, record);
    e.hasLine = !record.recordedMoves.empty();
    e.record = record;
    return e;
}

// The order of the calls fixes the order of the lab. route and routeLengths grow together, so an
// index into one fits the other.
void PuzzleLists::add(int kind, const std::vector<PuzzleRecord>& rows) {
    for (const PuzzleRecord& r : rows) {
        lab.push_back(makePuzzleEntry(kind, r));
        if (kind == kCheckmateList) {
            route.push_back(lab.back());
            routeLengths.push_back(r.turns);
        }
    }
}

std::vector<std::string> PuzzleLists::labIds() const {
    std::vector<std::string> ids;
    ids.reserve(lab.size());
    for (const PuzzleEntry& e : lab) ids.push_back(e.puzzleId);
    return ids;
}

bool PuzzleLists::mayPrune(const std::map<std::string, ListSum>& expected, std::string* why) const {
    auto no = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!solvableLoaded || !checkmateLoaded) return no("a puzzle list did not load");
    if (damagedRows > 0) return no("a puzzle list has damaged rows");
    // The map is keyed by file name, so two lists read under one name count once and are refused
    // here.
    if (found.size() != 2) return no("a puzzle list did not load");
    for (const auto& [file, sum] : found) {
        const auto it = expected.find(file);
        if (it == expected.end()) return no(file + " has no sum to check");
        if (!(it->second == sum)) return no(file + " is not the list its sum describes");
    }
    return true;
}

// Wraps round: with 5 entries, position 7 gives 2 and position 5 gives 0. An empty list gives 0
// too, so check for entries before indexing.
int labIndexFor(int pos, int count) {
    if (count <= 0) return 0;
    return pos < 1 ? 0 : pos % count;
}

}  // namespace xiangqi

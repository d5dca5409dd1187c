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

int labIndexFor(int pos, int count) {
    if (count <= 0) return 0;
    return pos < 1 ? 0 : pos % count;
}

}  // namespace xiangqi

#include "games/cards/climbing_core.h"

namespace cards {

RankHistogram rankHistogram(const std::vector<CardId>& ids) {
    RankHistogram h;
    for (CardId id : ids) ++h[rankOf(id)];
    return h;
}

RankGroups cardsByRank(const std::vector<CardId>& ids) {
    RankGroups g;
    for (CardId id : ids) g[rankOf(id)].push_back(id);
    return g;
}

std::vector<int> ranksWithCount(const RankHistogram& histogram, int count) {
    std::vector<int> out;
    for (const auto& [rank, n] : histogram)
        if (n == count) out.push_back(rank);
    return out;
}

std::vector<int> ranksWithAtLeast(const RankHistogram& histogram, int count) {
    std::vector<int> out;
    for (const auto& [rank, n] : histogram)
        if (n >= count) out.push_back(rank);
    return out;
}

bool isRun(const std::vector<int>& ranks, int maxRank) {
    if (ranks.empty() || ranks.back() > maxRank) return false;
    for (std::size_t i = 1; i < ranks.size(); ++i)
        if (ranks[i] != ranks[i - 1] + 1) return false;
    return true;
}

std::vector<std::vector<int>> runsOf(const RankHistogram& histogram, int multiplicity, int maxRank) {
    std::vector<std::vector<int>> runs;
    for (const auto& [rank, n] : histogram) {
        if (rank > maxRank || n < multiplicity) continue;
        if (runs.empty() || runs.back().back() != rank - 1) runs.emplace_back();
        runs.back().push_back(rank);
    }
    return runs;
}

std::vector<std::vector<int>> runWindows(const RankHistogram& histogram, int multiplicity, int length, int maxRank) {
    std::vector<std::vector<int>> out;
    if (length < 1) return out;
    for (const std::vector<int>& run : runsOf(histogram, multiplicity, maxRank)) {
        const std::size_t len = static_cast<std::size_t>(length);
        for (std::size_t i = 0; i + len <= run.size(); ++i)
            out.emplace_back(run.begin() + static_cast<long>(i), run.begin() + static_cast<long>(i + len));
    }
    return out;
}

bool noSeatOut(int) { return false; }

int nextSeatInPlay(int seat, int seatCount, const std::function<bool(int)>& isOut) {
    for (int k = 1; k <= seatCount; ++k) {
        const int s = (seat + k) % seatCount;
        if (!isOut(s)) return s;
    }
    return seat;
}

void trickPlayed(TrickTurn trick, int seat, int seatCount, const std::function<bool(int)>& isOut) {
    trick.lastPlayer = seat;
    trick.passCount = 0;
    trick.turn = nextSeatInPlay(seat, seatCount, isOut);
}

TrickStep trickPassed(TrickTurn trick, int seat, int seatCount, const std::function<bool(int)>& isOut) {
    TrickStep step;
    ++trick.passCount;
    int inPlay = 0;
    for (int s = 0; s < seatCount; ++s) inPlay += isOut(s) ? 0 : 1;
    const bool lastOut = trick.lastPlayer >= 0 && isOut(trick.lastPlayer);
    const int needed = lastOut ? inPlay : inPlay - 1;
    if (trick.passCount < needed) {
        trick.turn = nextSeatInPlay(seat, seatCount, isOut);
        return step;
    }
    step.closed = true;
    step.taker = trick.lastPlayer;
    trick.turn = lastOut ? nextSeatInPlay(trick.lastPlayer, seatCount, isOut) : trick.lastPlayer;
    trick.lastPlayer = -1;
    trick.passCount = 0;
    return step;
}

}  // namespace cards

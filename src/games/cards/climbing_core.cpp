/*
 * Analyses a hand by rank, collects the plays it allows and moves the turn around the table during
 * a trick. Rank counts feed the run finders, while PlaySearch builds candidate card sets and
 * passes them through one filter that drops repeats and rejected sets. The trick functions share
 * the turn, the last player and the pass count: a play resets the passes, and enough passes close
 * the trick.
 */
#include "games/cards/climbing_core.h"

#include <algorithm>

#include "games/cards/card_moves.h"
#include "games/engine.h"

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

// Matches the exact count: a rank held four times is not listed for count 2, though
// ranksWithAtLeast lists it.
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

// Expects ascending ranks without repeats. Checking only the last one against maxRank is enough,
// since the steps of one make it the highest.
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
        // Relies on the histogram iterating in ascending rank. A rank that was skipped or is
        // absent leaves a gap, which starts a new run: 3, 4, 6 become {3, 4} and {6}.
        if (runs.empty() || runs.back().back() != rank - 1) runs.emplace_back();
        runs.back().push_back(rank);
    }
    return runs;
}

std::vector<std::vector<int>> runWindows(const RankHistogram& histogram, int multiplicity, int length, int maxRank) {
    std::vector<std::vector<int>> out;
    // Stops a negative length from turning into a huge unsigned value below, and a zero length
    // from yielding empty windows.
    if (length < 1) return out;
    for (const std::vector<int>& run : runsOf(histogram, multiplicity, maxRank)) {
        const std::size_t len = static_cast<std::size_t>(length);
        // Windows overlap: a run 3..8 with length 5 gives 3..7 and 4..8, and a run shorter than
        // length gives none.
        for (std::size_t i = 0; i + len <= run.size(); ++i)
            out.emplace_back(run.begin() + static_cast<long>(i), run.begin() + static_cast<long>(i + len));
    }
    return out;
}

// The groups and counts are computed once from the hand given here; the search methods do not
// refresh them.
PlaySearch::PlaySearch(const std::vector<CardId>& hand, std::function<bool(const std::vector<CardId>&)> accepted)
    : hand_(hand), accepted_(std::move(accepted)), groups_(cardsByRank(hand)), histogram_(rankHistogram(hand)) {}

void PlaySearch::offer(const std::vector<CardId>& cards) {
    std::vector<CardId> key = cards;
    std::sort(key.begin(), key.end());
    // The sorted key makes the same cards in another order a duplicate. It is stored before the
    // test, so a rejected set is not tested again either, while plays_ keeps the card order of the
    // first offer.
    if (!seen_.insert(std::move(key)).second) return;
    if (accepted_(cards)) plays_.push_back(cards);
}

void PlaySearch::offerSameRank() {
    for (const auto& [rank, ids] : groups_)
        for (int k = 1; k <= static_cast<int>(ids.size()) && k <= 4; ++k)
            forEachChoice(ids, k, [&](const CardList& c) { offer(c); });
}

std::vector<CardId> PlaySearch::cardsOutside(const std::vector<int>& ranks) const {
    std::vector<CardId> rest;
    for (CardId id : hand_)
        if (std::find(ranks.begin(), ranks.end(), rankOf(id)) == ranks.end()) rest.push_back(id);
    return rest;
}

std::vector<std::vector<CardId>> PlaySearch::ofEachRank(const std::vector<int>& ranks, int width) const {
    std::vector<std::vector<CardList>> slots;
    for (int r : ranks) {
        const auto it = groups_.find(r);
        // A rank missing from the hand still gets a slot, an empty one, so that it is not silently
        // left out of the join.
        slots.push_back(it == groups_.end() ? std::vector<CardList>{} : choicesOf(it->second, width));
    }
    return crossJoin(slots);
}

// Chooses count ranks outside the given ones, then two cards from each. A rank enters pairRanks
// once, even when the hand holds four of it.
std::vector<std::vector<CardId>> PlaySearch::pairsOutside(const std::vector<int>& ranks, int count) const {
    std::vector<int> pairRanks;
    for (int r : ranksWithAtLeast(histogram_, 2))
        if (std::find(ranks.begin(), ranks.end(), r) == ranks.end()) pairRanks.push_back(r);
    std::vector<std::vector<CardId>> sets;
    forEachChoice(pairRanks, count, [&](const std::vector<int>& chosen) {
        for (CardList& s : ofEachRank(chosen, 2)) sets.push_back(std::move(s));
    });
    return sets;
}

std::vector<CardId> joined(std::vector<CardId> a, const std::vector<CardId>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool noSeatOut(int) { return false; }

int nextSeatInPlay(int seat, int seatCount, const std::function<bool(int)>& isOut) {
    // Counting up to seatCount tests the starting seat last, so it can get the turn back. If all
    // seats are out, it is returned anyway.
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
    // A last player still in need not pass against their own play: with four seats in play, three
    // passes close the trick. If that player has gone out, inPlay already excludes them and all
    // remaining seats must pass.
    const int needed = lastOut ? inPlay : inPlay - 1;
    if (trick.passCount < needed) {
        trick.turn = nextSeatInPlay(seat, seatCount, isOut);
        return step;
    }
    step.closed = true;
    step.taker = trick.lastPlayer;
    // The taker leads next, or the next seat in play after them if they are out.
    trick.turn = lastOut ? nextSeatInPlay(trick.lastPlayer, seatCount, isOut) : trick.lastPlayer;
    // Reset only after the taker and the next turn have been read from it; -1 means that nobody
    // has played yet.
    trick.lastPlayer = -1;
    trick.passCount = 0;
    return step;
}

void playOntoTrick(std::vector<CardId>& hand, std::vector<CardId>& trick, const std::vector<CardId>& ids,
                   TrickTurn turn, int seat, int seatCount) {
    // Each id must be in the hand, because erasing at end() is undefined. One matching card is
    // removed per id.
    for (CardId id : ids) hand.erase(std::find(hand.begin(), hand.end(), id));
    trick.insert(trick.end(), ids.begin(), ids.end());
    trickPlayed(turn, seat, seatCount);
}

void appendTrickTurn(std::string& out, int turn, int lastPlayer, int passCount) {
    games::appendValue(out, "turn", turn);
    games::appendValue(out, "last", lastPlayer);
    games::appendValue(out, "passes", passCount);
}

}  // namespace cards

/*
 * Holds the small edits and lookups on the shared table state, plus the routine that flattens that
 * state into one text. Hands stay in ascending order because tiles go in at their sorted place and
 * come out without disturbing the rest. Lookups that take a seat answer an off-table seat with an
 * empty list, 0 or -1 instead of indexing the seat arrays. The log helper trims as it appends, so
 * the list stays bounded.
 */
#include "games/mahjong/common/table_core.h"

#include <algorithm>

#include "games/engine.h"

namespace mahjong {

void appendLog(TableCore& state, const std::string& key, int a, int b, int c) {
    std::string line = key;
    // Skipped values leave no gap: 3, -1, 5 gives "key 3 5", so a reader of the line cannot tell
    // which argument was absent.
    for (int v : {a, b, c})
        if (v >= 0) line += ' ' + std::to_string(v);
    state.log.push_back(std::move(line));
    // Trimming takes the oldest lines from the front: 61 lines lose one, and the newest 60 remain.
    if (state.log.size() > kMaxLogLines)
        state.log.erase(state.log.begin(), state.log.begin() + static_cast<long>(state.log.size() - kMaxLogLines));
}

std::vector<int> concealedWithoutFlowers(const TableCore& state, int seat) {
    std::vector<int> out;
    if (!isSeat(seat)) return out;
    for (int t : state.hands[static_cast<std::size_t>(seat)])
        if (!isFlower(t)) out.push_back(t);
    return out;
}

int heldCount(const TableCore& state, int seat, int tile) {
    if (!isSeat(seat)) return 0;
    const auto& hand = state.hands[static_cast<std::size_t>(seat)];
    return static_cast<int>(std::count(hand.begin(), hand.end(), tile));
}

bool removeOneTile(std::vector<int>& hand, int tile) {
    const auto it = std::find(hand.begin(), hand.end(), tile);
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

void addTileSorted(std::vector<int>& hand, int tile) {
    // Needs a hand that is already sorted, since the position comes from a binary search. Adding 5
    // to {3, 5, 9} puts it after the equal tile and gives {3, 5, 5, 9}.
    hand.insert(std::upper_bound(hand.begin(), hand.end(), tile), tile);
}

namespace {

void putMelds(std::string& out, const std::vector<Meld>& melds) {
    out += "melds=";
    for (const Meld& m : melds) {
        // A pung (kind 0) of tile 5 claimed from seat 2 is written "0:2:5,5,5,|". The bar closes
        // each meld, so neighbouring melds cannot run together.
        out += std::to_string(m.kind) + ':' + std::to_string(m.fromSeat) + ':';
        for (int t : m.tiles) out += std::to_string(t) + ',';
        out += '|';
    }
    out += ';';
}

void putFans(std::string& out, const std::vector<FanEntry>& fans) {
    out += "fans=";
    for (const FanEntry& f : fans) out += f.key + ':' + std::to_string(f.value) + ',';
    out += ';';
}

}  // namespace

// Takes the core only, so fields a rule set adds to its derived state must be written by that rule
// set. A new core field shows in the text only once it is appended here.
std::string describeTable(const TableCore& s) {
    std::string out;
    games::appendValue(out, "seed", s.seed);
    // The generator's current state is written beside the seed, so two tables that look alike but
    // would draw different random numbers still give different texts.
    games::appendValue(out, "rng", s.rng.state);
    games::appendList(out, "wall", s.wall);
    games::appendValue(out, "draw", s.drawIndex);
    games::appendValue(out, "break", s.breakOffset);
    games::appendList(out, "dice", {s.die1, s.die2});
    games::appendList(out, "table", {s.dealer, s.prevailingWind, s.roundNumber});
    for (int seat = 0; seat < kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        out += "seat" + std::to_string(seat) + '{';
        games::appendList(out, "hand", s.hands[i]);
        putMelds(out, s.melds[i]);
        games::appendList(out, "river", s.rivers[i]);
        games::appendList(out, "flowers", s.flowers[i]);
        games::appendValue(out, "score", s.scores[i]);
        out += '}';
    }
    games::appendList(out, "turn", {s.currentSeat, s.phase, s.discardPending, s.lastDiscardSeat, s.lastDiscardTile,
                          s.lastDrawnTile, s.replacementPending, s.drawWasReplacement, s.selfDrawAllowed,
                          s.replacementSeat, s.kongDiscardSeat});
    const PlayerPrompt& p = s.prompt;
    games::appendList(out, "prompt", {p.kind, p.seat, p.tile, p.canWin, p.canPung, p.canKong, p.canSelfDraw});
    out += "chows=";
    for (const auto& [a, b] : p.chowOptions) out += std::to_string(a) + '-' + std::to_string(b) + ',';
    out += ";kongs=";
    for (const KongOption& k : p.kongOptions) out += std::to_string(k.tile) + (k.added ? "a," : "c,");
    out += ';';
    games::appendList(out, "waits", p.waitingTiles);
    games::appendList(out, "rob", {s.robKongPending, s.robKongSeat, s.robKongTile});
    const HandResult& r = s.lastResult;
    games::appendList(out, "result", {s.handOver, r.washout, r.winner, r.fromSeat, r.selfDrawn, r.winTile, r.fanTotal,
                            r.winnerDelta, r.readingKind, r.pairTile});
    games::appendList(out, "deltas", std::vector<int>(r.deltas.begin(), r.deltas.end()));
    putFans(out, r.fans);
    out += "log=";
    for (const std::string& line : s.log) out += line + '|';
    out += ';';
    return out;
}

int pungIndex(const TableCore& state, int seat, int tile) {
    if (!isSeat(seat)) return -1;
    const auto& melds = state.melds[static_cast<std::size_t>(seat)];
    // Comparing the first tile is enough because a pung holds three equal tiles; the empty test
    // must come before front(). The index is good only while the seat's meld list is unchanged.
    for (std::size_t i = 0; i < melds.size(); ++i)
        if (melds[i].kind == kPung && !melds[i].tiles.empty() && melds[i].tiles.front() == tile)
            return static_cast<int>(i);
    return -1;
}

}  // namespace mahjong

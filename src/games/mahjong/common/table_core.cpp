#include "games/mahjong/common/table_core.h"

#include <algorithm>

namespace mahjong {

void appendLog(TableCore& state, const std::string& key, int a, int b, int c) {
    std::string line = key;
    for (int v : {a, b, c})
        if (v >= 0) line += ' ' + std::to_string(v);
    state.log.push_back(std::move(line));
    if (state.log.size() > kMaxLogLines)
        state.log.erase(state.log.begin(), state.log.begin() + static_cast<long>(state.log.size() - kMaxLogLines));
}

std::vector<int> concealedWithoutFlowers(const TableCore& state, int seat) {
    std::vector<int> out;
    if (seat < 0 || seat >= kSeats) return out;
    for (int t : state.hands[static_cast<std::size_t>(seat)])
        if (!isFlower(t)) out.push_back(t);
    return out;
}

int heldCount(const TableCore& state, int seat, int tile) {
    if (seat < 0 || seat >= kSeats) return 0;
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
    hand.insert(std::upper_bound(hand.begin(), hand.end(), tile), tile);
}

namespace {

void putInts(std::string& out, const char* name, const std::vector<int>& values) {
    out += name;
    out += '=';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    out += ';';
}

void putInt(std::string& out, const char* name, long long value) {
    out += name;
    out += '=';
    out += std::to_string(value);
    out += ';';
}

void putMelds(std::string& out, const std::vector<Meld>& melds) {
    out += "melds=";
    for (const Meld& m : melds) {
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

std::string describeTable(const TableCore& s) {
    std::string out;
    putInt(out, "seed", s.seed);
    putInt(out, "rng", s.rng.state);
    putInts(out, "wall", s.wall);
    putInt(out, "draw", s.drawIndex);
    putInt(out, "break", s.breakOffset);
    putInts(out, "dice", {s.die1, s.die2});
    putInts(out, "table", {s.dealer, s.prevailingWind, s.roundNumber});
    for (int seat = 0; seat < kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        out += "seat" + std::to_string(seat) + '{';
        putInts(out, "hand", s.hands[i]);
        putMelds(out, s.melds[i]);
        putInts(out, "river", s.rivers[i]);
        putInts(out, "flowers", s.flowers[i]);
        putInt(out, "score", s.scores[i]);
        out += '}';
    }
    putInts(out, "turn", {s.currentSeat, s.phase, s.discardPending, s.lastDiscardSeat, s.lastDiscardTile,
                          s.lastDrawnTile, s.replacementPending, s.drawWasReplacement, s.selfDrawAllowed});
    const PlayerPrompt& p = s.prompt;
    putInts(out, "prompt", {p.kind, p.seat, p.tile, p.canWin, p.canPung, p.canKong, p.canSelfDraw});
    out += "chows=";
    for (const auto& [a, b] : p.chowOptions) out += std::to_string(a) + '-' + std::to_string(b) + ',';
    out += ";kongs=";
    for (const KongOption& k : p.kongOptions) out += std::to_string(k.tile) + (k.added ? "a," : "c,");
    out += ';';
    putInts(out, "waits", p.waitingTiles);
    putInts(out, "rob", {s.robKongPending, s.robKongSeat, s.robKongTile});
    const HandResult& r = s.lastResult;
    putInts(out, "result", {s.handOver, r.washout, r.winner, r.fromSeat, r.selfDrawn, r.winTile, r.fanTotal,
                            r.winnerDelta, r.readingKind, r.pairTile});
    putInts(out, "deltas", std::vector<int>(r.deltas.begin(), r.deltas.end()));
    putFans(out, r.fans);
    out += "log=";
    for (const std::string& line : s.log) out += line + '|';
    out += ';';
    return out;
}

int pungIndex(const TableCore& state, int seat, int tile) {
    if (seat < 0 || seat >= kSeats) return -1;
    const auto& melds = state.melds[static_cast<std::size_t>(seat)];
    for (std::size_t i = 0; i < melds.size(); ++i)
        if (melds[i].kind == kPung && !melds[i].tiles.empty() && melds[i].tiles.front() == tile)
            return static_cast<int>(i);
    return -1;
}

}  // namespace mahjong

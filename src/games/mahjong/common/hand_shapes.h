#pragma once
// Hand analysis shared by every mahjong rule set: declared melds and the
// shapes the scoring sees, the splitter that finds every reading of a hand as
// one pair plus melds, the seven-pairs and thirteen-orphans tests, and the
// fan-list records. Pure functions over 34-slot histograms.
#include <string>
#include <utility>
#include <vector>

namespace mahjong {

// How a win came about, as the regional scorings read it; a rule set's own
// win context derives from it and adds what only it reads.
struct TableWinFlags {
    bool selfDrawn = false;
    bool lastTile = false;     // the win came with the live wall used up
    bool robKong = false;      // the tile is robbed from an added kong
    bool kongDraw = false;     // the winning draw replaced a kong
    bool kongDiscard = false;  // the discard follows the discarder's own kong

    bool operator==(const TableWinFlags&) const = default;
};

// Kinds of a declared meld.
enum MeldKind : int {
    kPung = 0,           // claimed pung
    kExposedKong = 1,    // claimed kong
    kConcealedKong = 2,  // four held tiles
    kAddedKong = 3,      // a claimed pung completed from the hand
    kChow = 4,
};

// One declared meld of a seat. Chow tiles ascend; pungs hold three equal ids,
// kongs four. fromSeat is the discarder (the declarer for a concealed kong;
// an added kong keeps its pung's).
struct Meld {
    int kind = kPung;
    std::vector<int> tiles;
    int fromSeat = -1;

    bool operator==(const Meld&) const = default;
};

// A meld as scoring sees it; a pung has both flags false. firstTile is the
// first of tiles (the lowest of a chow), 0 when tiles is empty.
struct MeldShape {
    bool isChow = false;
    bool isKong = false;
    int firstTile = 0;
    std::vector<int> tiles;

    bool operator==(const MeldShape&) const = default;
};

// One reading found by the splitter: the pair and the melds in the order found.
struct MeldSplit {
    int pairTile = -1;
    std::vector<MeldShape> melds;

    bool operator==(const MeldSplit&) const = default;
};

// Reading kinds every rule set shares; a rule set may add its own above these.
enum ReadingKind : int {
    kStandardReading = 0,  // a pair and four melds, declared melds included
    kSevenPairsReading = 1,
    kThirteenOrphansReading = 2,
};

// One complete reading of a seat's hand: the concealed melds found first,
// then the seat's declared melds. Special readings carry pair -1 and no melds.
struct Decomposition {
    int readingKind = kStandardReading;
    int pairTile = -1;
    std::vector<MeldShape> melds;

    bool operator==(const Decomposition&) const = default;
};

// The best reading of a win and its value, or why there is none (`reason`).
template <class Value>
struct ScoredReading {
    bool ok = false;
    std::string reason = "notAShape";
    Value value;
    Decomposition reading;

    // Takes `v` and its reading unless the best so far scores at least as
    // much by `score`.
    template <class Score>
    void keepBetter(Value&& v, const Decomposition& r, Score score) {
        if (ok && score(v) <= score(value)) return;
        ok = true;
        reason.clear();
        value = std::move(v);
        reading = r;
    }
};

// One line of a scored hand: an i18n key and its value.
struct FanEntry {
    std::string key;
    int value = 0;
    std::string text;  // empty unless a rule set fills it

    bool operator==(const FanEntry&) const = default;
};

// A win a seat's hand is ready for, as the result panel shows it for a seat
// that did not win: whether there is one, its total (in the rule set's unit:
// fans, tai, han or points), its fans and the tile (-1: the hand as it
// stands). A rule set names either its first winning tile or its best.
struct TileHint {
    bool found = false;
    int bestTotal = 0;
    std::vector<FanEntry> fans{};
    int tile = -1;
};

// The hint of the first of `tiles` on which `winOn` (tile -> TileHint, its
// found saying whether the tile wins) finds a win.
template <class Tiles, class WinOn>
TileHint firstWinningHint(const Tiles& tiles, WinOn&& winOn) {
    for (const int tile : tiles) {
        TileHint hint = winOn(tile);
        if (!hint.found) continue;
        hint.tile = tile;
        return hint;
    }
    return {};
}
// The hint of the tile of `tiles` whose win totals most (the first of them on
// a tie).
template <class Tiles, class WinOn>
TileHint bestWinningHint(const Tiles& tiles, WinOn&& winOn) {
    TileHint best;
    for (const int tile : tiles) {
        TileHint hint = winOn(tile);
        if (!hint.found || (best.found && hint.bestTotal <= best.bestTotal)) continue;
        best = std::move(hint);
        best.tile = tile;
    }
    return best;
}

// Seven pairs: no declared meld, 14 tiles, every count even (a kind held four
// times is two pairs).
bool isSevenPairs(const std::vector<int>& counts, int meldCount, int tileCount);
// Thirteen orphans: no declared meld, 14 tiles, every terminal and honour kind
// present and exactly one of them doubled.
bool isThirteenOrphans(const std::vector<int>& counts, int meldCount, int tileCount);
// Some pair whose removal leaves a pung or three consecutive suited kinds; on
// a five-tile remainder: is it a pair plus one pung or chow.
bool hasPairAndMore(std::vector<int> counts);

// Every reading of the histogram as one pair and `meldsNeeded` pungs or chows:
// pairs by kind ascending, and for one pair the pung branch's readings before
// the chow branch's. Nothing for meldsNeeded < 0.
std::vector<MeldSplit> splitHand(std::vector<int> counts, int meldsNeeded);
// The recursive step: appends to `out` every way of splitting `counts` into
// `meldsNeeded` more melds after `melds`, with `pairTile` as the pair.
void splitMelds(std::vector<int>& counts, int meldsNeeded, int pairTile, std::vector<MeldShape>& melds,
                std::vector<MeldSplit>& out);
// Appends a standard reading to `out` for every split of the histogram into
// a pair and `meldsNeeded` melds, in splitHand's order, each followed by the
// declared melds.
void appendStandardReadings(std::vector<Decomposition>& out, const std::vector<int>& counts, int meldsNeeded,
                            const std::vector<MeldShape>& declared);
// Whether splitHand would find at least one reading, without listing them.
bool hasAnySplit(const std::vector<int>& counts, int meldsNeeded);
// Whether `tile` could join a pair, set or run of the histogram: it is held,
// or a suited tile of its suit within two ranks is. Added to the counts, no
// other tile can take part in a split.
bool nearHeld(const std::vector<int>& counts, int tile);
// The tile kinds that, added to `concealed`, let it split into a pair and
// `meldsNeeded` melds, ascending; only kinds held or beside a held suited
// tile within two ranks are tried (no other can complete a reading).
std::vector<int> splitWaits(const std::vector<int>& concealed, int meldsNeeded);

// Declared melds as scoring shapes, in order.
std::vector<MeldShape> meldShapes(const std::vector<Meld>& melds);
bool isKongShape(const MeldShape& shape);

// Appends {key, value, ""} whatever the value.
void addFan(std::vector<FanEntry>& fans, const std::string& key, int value);
// The sum of the values of the lines with this key.
int fanValueOf(const std::vector<FanEntry>& fans, const std::string& key);

}  // namespace mahjong

/*
 * Scores a riichi hand and pays for it. scoreWin splits the tiles into readings, and chooseReading
 * finds each one's wait shape, has evaluateFans work out yaku, dora, han and fu, and keeps the
 * best reading that has a yaku. These steps only read their input. settlePoints then turns the
 * chosen win into a record, with payPoints moving the points and deposits in the PointsTable. Sums
 * run in 64 bits and are clamped on the way back to int.
 */
#include "games/mahjong/jp/jp_scoring.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "games/mahjong/gb/gb_rules.h"
#include "games/mahjong/common/seat_win.h"

namespace mahjong::jp {
namespace {

std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }

// Saturates at the int limits, where a plain cast would give an unrelated value.
int clampToInt(std::int64_t v) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(v, Limits::min(), Limits::max()));
}

// Rounds a non-negative amount up to a multiple of 100.
std::int64_t roundUp100(std::int64_t v) { return (v + 99) / 100 * 100; }

bool hasTerminal(const MeldShape& set) { return std::any_of(set.tiles.begin(), set.tiles.end(), isTerminal); }
bool hasTerminalOrHonour(const MeldShape& set) {
    return std::any_of(set.tiles.begin(), set.tiles.end(), isTerminalOrHonor);
}
bool allTerminalOrHonour(const MeldShape& set) {
    // all_of is true for an empty range, so the empty set is ruled out first.
    return !set.tiles.empty() && std::all_of(set.tiles.begin(), set.tiles.end(), isTerminalOrHonor);
}

// The declared pung or kong that a set of the reading stands for. Only a
// pung or kong can be the same set as a concealed-looking one, so declared
// chows are passed over: a chow starting on the same tile is another set.
const Meld* declaredSetFor(const std::vector<Meld>& melds, int firstTile) {
    for (const Meld& m : melds)
        if (m.kind != kChow && !m.tiles.empty() && m.tiles.front() == firstTile) return &m;
    return nullptr;
}

bool exposedSet(const std::vector<Meld>& melds, const MeldShape& set) {
    const Meld* m = declaredSetFor(melds, set.firstTile);
    // A set without a declared counterpart was formed in the hand and counts as concealed, as does
    // a declared concealed kong.
    return m != nullptr && m->kind != kConcealedKong;
}

// Pairs of a seven-pairs reading: every kind held twice or more (a four is
// two pairs of the same kind, which changes none of the tests below).
std::vector<int> pairKinds(const std::vector<int>& histogram) {
    std::vector<int> out;
    // The second bound guards against a histogram shorter than kKinds.
    for (int k = 0; k < kKinds && idx(k) < histogram.size(); ++k)
        if (histogram[idx(k)] >= 2) out.push_back(k);
    return out;
}

bool hasChowAt(const std::vector<MeldShape>& sets, int firstTile) {
    return std::any_of(sets.begin(), sets.end(),
                       [&](const MeldShape& s) { return s.isChow && s.firstTile == firstTile; });
}

bool hasPungAt(const std::vector<MeldShape>& sets, int tile) {
    // Any set that is not a chow matches, so kongs count as pungs here.
    return std::any_of(sets.begin(), sets.end(), [&](const MeldShape& s) { return !s.isChow && s.firstTile == tile; });
}

// The double runs: how many chows equal an earlier chow of the reading.
int repeatedChows(const std::vector<MeldShape>& sets) {
    int n = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (!sets[i].isChow) continue;
        for (std::size_t j = 0; j < i; ++j)
            if (sets[j].isChow && sets[j].tiles == sets[i].tiles) {
                ++n;
                // Stopping at the first match counts each chow at most once: A A B B gives 2, and
                // A A A gives 2, not 3.
                break;
            }
    }
    return n;
}

}  // namespace

// Holds every key evaluateFans can add, with dora last. A yaku added there needs its key here too.
const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{
        "fan.jp.guoShiWuShuang", "fan.jp.liZhi", "fan.jp.yiFa", "fan.jp.menQianQingZiMo", "fan.jp.daSanYuan",
        kDragonPungKey, "fan.jp.xiaoSanYuan", kRoundWindKey, kSeatWindKey, "fan.jp.duanYaoJiu", "fan.jp.pingHe",
        "fan.jp.erBeiKou", "fan.jp.yiBeiKou", "fan.jp.duiDuiHe", "fan.jp.sanSeTongShun", "fan.jp.yiQiTongGuan",
        "fan.jp.sanSeTongKe", "fan.jp.sanAnKe", "fan.jp.chunQuanDaiYaoJiu", "fan.jp.hunQuanDaiYaoJiu", "fan.jp.qiDui",
        "fan.jp.hunYiSe", "fan.jp.qingYiSe", "fan.jp.hunLaoTou", "fan.jp.qingLaoTou", "fan.jp.lingShangKaiHua",
        "fan.jp.qiangGangHe", "fan.jp.haiDiMoYue", "fan.jp.heDiLaoYu", kDoraKey,
    };
    return keys;
}

// Winds run on from the dealer, who is east: with dealer 2, seat 3 gets kEast + 1.
int seatWind(int dealer, int seat) { return kEast + seatMod(seat - dealer); }

// The dora is the tile after the indicator, wrapping inside its own group. Indicator 12 gives 9 +
// 4 = 13, and 8, the last of its suit, gives 0 + 0 = 0. Winds wrap after four and dragons after
// three. Anything else gives kNoTile, which doraCounts drops.
int indicatedTile(int indicator) {
    if (isSuited(indicator)) return indicator / 9 * 9 + (indicator % 9 + 1) % 9;
    if (isWind(indicator)) return kEast + (indicator - kEast + 1) % 4;
    if (isDragon(indicator)) return kRedDragon + (indicator - kRedDragon + 1) % 3;
    return kNoTile;
}

std::vector<int> doraCounts(const ScoreInput& input) {
    std::vector<int> counts(kKinds, 0);
    const auto add = [&](const std::vector<int>& indicators) {
        for (int ind : indicators) {
            const int t = indicatedTile(ind);
            // Counts add up, so two indicators pointing at the same tile make each copy of it
            // worth two.
            if (isKind(t)) ++counts[idx(t)];
        }
    };
    add(input.doraIndicators);
    // Ura indicators count only for a hand in riichi.
    if (input.riichi) add(input.uraIndicators);
    add(input.kanDoraIndicators);
    return counts;
}

std::vector<Decomposition> handReadings(const ScoreInput& input) {
    std::vector<int> held = input.concealed;
    // A win tile outside the tile kinds means a self-draw whose tile is already among the
    // concealed ones, so nothing is added.
    if (isKind(input.winTile)) held.push_back(input.winTile);
    // The national-standard splitter lists the same readings, plus special
    // shapes this rule set does not know.
    std::vector<Decomposition> out = gb::decomposeTiles(held, input.melds);
    // This relies on the order of the reading kinds: those numbered after kThirteenOrphansReading
    // are the ones to drop.
    std::erase_if(out, [](const Decomposition& d) { return d.readingKind > kThirteenOrphansReading; });
    return out;
}

std::string waitShapeOf(const Decomposition& reading, int winTile, std::size_t declaredSets) {
    // Seven pairs, thirteen orphans and a win without a known tile have no wait shape.
    if (reading.readingKind != kStandardReading || !isKind(winTile)) return kWaitNone;
    // The pair is tested first, so a tile that fits both the pair and a chow counts as a pair
    // wait.
    if (winTile == reading.pairTile) return kWaitTanki;
    // Declared sets are taken to stand last in the reading, so leaving out that many from the end
    // keeps the winning tile from being matched to one of them. The min prevents the unsigned
    // subtraction from wrapping.
    const std::size_t concealedSets = reading.melds.size() - std::min(declaredSets, reading.melds.size());
    for (std::size_t i = 0; i < concealedSets; ++i) {
        const MeldShape& set = reading.melds[i];
        // The first concealed chow holding the tile decides the shape.
        if (!set.isChow || std::find(set.tiles.begin(), set.tiles.end(), winTile) == set.tiles.end()) continue;
        const int first = set.firstTile;
        if (winTile == first + 1) return kWaitKanchan;
        // An edge wait is 1-2 completed by 3 or 8-9 completed by 7. For the chow 0, 1, 2, winning
        // on 2 is an edge wait, on 1 a closed wait, and on 0 a two-sided one.
        if ((tileRank(first) == 1 && winTile == first + 2) || (tileRank(first) == 7 && winTile == first))
            return kWaitPenchan;
        return kWaitRyanmen;
    }
    // Reached when the tile completed a pung, or when no concealed set contains it.
    return kWaitNone;
}

FanResult evaluateFans(const ScoreInput& input, const Decomposition& reading, const std::vector<int>& histogram,
                       const std::vector<int>& doraCountsById, const std::string& waitShape) {
    FanResult r;
    const WinFlags& flags = input.flags;

    // The histogram covers the concealed tiles and the winning tile; the melds are added below, so
    // full counts the whole hand. The list in tiles is built to cover the same tiles.
    std::vector<int> full(kKinds, 0);
    for (int k = 0; k < kKinds && idx(k) < histogram.size(); ++k) full[idx(k)] = histogram[idx(k)];
    std::vector<int> tiles = input.concealed;
    for (const Meld& m : input.melds)
        for (int t : m.tiles) {
            tiles.push_back(t);
            if (isKind(t)) ++full[idx(t)];
        }
    if (isKind(input.winTile)) tiles.push_back(input.winTile);

    // Any declared meld opens the hand, a concealed kong included.
    const bool closed = input.melds.empty();
    int suitSeen = -1;
    bool mixedSuits = false;
    bool hasHonours = false;
    for (int t : tiles) {
        if (isHonor(t)) hasHonours = true;
        if (!isSuited(t)) continue;
        if (suitSeen >= 0 && tileSuit(t) != suitSeen) mixedSuits = true;
        suitSeen = tileSuit(t);
    }
    // suitSeen stays -1 when there are only honours, so such a hand is not counted as one suit.
    const bool oneSuit = suitSeen >= 0 && !mixedSuits;

    const std::vector<MeldShape>& sets = reading.melds;
    const bool standard = reading.readingKind == kStandardReading;
    const bool sevenPairs = reading.readingKind == kSevenPairsReading;
    // none_of and all_of are true for an empty list, so without the count of four a reading with
    // no sets would pass as all pungs and all chows.
    const bool fourSets = standard && sets.size() == 4;
    const auto isChow = [](const MeldShape& s) { return s.isChow; };
    const bool allPungs = fourSets && std::none_of(sets.begin(), sets.end(), isChow);
    const bool allChows = fourSets && std::all_of(sets.begin(), sets.end(), isChow);
    const int ownWind = seatWind(input.dealer, input.seat);
    const int pair = reading.pairTile;
    const bool valuePair = isKind(pair) && (isDragon(pair) || pair == input.prevailingWind || pair == ownWind);
    // Answers 0 for a tile outside the kinds, which keeps the index in range.
    const auto copies = [&](int tile) { return isKind(tile) ? full[idx(tile)] : 0; };

    if (reading.readingKind == kThirteenOrphansReading) {
        // Thirteen orphans stands alone: none of the other yaku are added to it, only dora further
        // down.
        addFan(r.fans, "fan.jp.guoShiWuShuang", kYakumanHan);
    } else {
        if (input.riichi) addFan(r.fans, "fan.jp.liZhi", 1);
        if (flags.ippatsu) addFan(r.fans, "fan.jp.yiFa", 1);
        if (flags.selfDrawn && closed) addFan(r.fans, "fan.jp.menQianQingZiMo", 1);

        // Value tiles need a set of them, which only a pair-and-sets reading
        // has: four copies held as two of seven pairs are no pung.
        if (standard) {
            int dragonSets = 0;
            int dragonPairs = 0;
            for (int d = kRedDragon; d <= kWhiteDragon; ++d) {
                if (copies(d) >= 3) ++dragonSets;
                if (copies(d) == 2) ++dragonPairs;
            }
            // Three dragon sets replace the single dragon fans. Two sets and a dragon pair give 1
            // + 1 for the sets and 2 more, 4 han in all.
            if (dragonSets == 3) {
                addFan(r.fans, "fan.jp.daSanYuan", kYakumanHan);
            } else {
                for (int d = kRedDragon; d <= kWhiteDragon; ++d)
                    if (copies(d) >= 3) addFan(r.fans, kDragonPungKey, 1);
                if (dragonSets == 2 && dragonPairs == 1) addFan(r.fans, "fan.jp.xiaoSanYuan", 2);
            }
            if (copies(input.prevailingWind) >= 3) addFan(r.fans, kRoundWindKey, 1);
            if (ownWind != input.prevailingWind && copies(ownWind) >= 3) addFan(r.fans, kSeatWindKey, 1);
        }

        if (std::none_of(tiles.begin(), tiles.end(), isTerminalOrHonor)) addFan(r.fans, "fan.jp.duanYaoJiu", 1);
        // Needs four chows, a pair that earns no fu and a two-sided wait, all in a closed hand.
        if (closed && allChows && !valuePair && waitShape == kWaitRyanmen) addFan(r.fans, "fan.jp.pingHe", 1);
        if (closed && standard) {
            const int repeats = repeatedChows(sets);
            if (repeats == 2) addFan(r.fans, "fan.jp.erBeiKou", 3);
            if (repeats == 1) addFan(r.fans, "fan.jp.yiBeiKou", 1);
        }
        if (allPungs) addFan(r.fans, "fan.jp.duiDuiHe", 2);
        // The suits start at 0, 9 and 18, so rank 2 looks for chows at 2, 11 and 20. The break
        // keeps the yaku from being added twice.
        for (int rank = 0; rank < 9; ++rank)
            if (hasChowAt(sets, rank) && hasChowAt(sets, 9 + rank) && hasChowAt(sets, 18 + rank)) {
                addFan(r.fans, "fan.jp.sanSeTongShun", 2);
                break;
            }
        // The straight is made of chows starting at offsets 0, 3 and 6 of one suit; for suit 1
        // these are tiles 9, 12 and 15.
        for (int suit = 0; suit < 3; ++suit)
            if (hasChowAt(sets, suit * 9) && hasChowAt(sets, suit * 9 + 3) && hasChowAt(sets, suit * 9 + 6)) {
                addFan(r.fans, "fan.jp.yiQiTongGuan", 2);
                break;
            }
        for (int rank = 0; rank < 9; ++rank)
            if (hasPungAt(sets, rank) && hasPungAt(sets, 9 + rank) && hasPungAt(sets, 18 + rank)) {
                addFan(r.fans, "fan.jp.sanSeTongKe", 2);
                break;
            }
        // Counts pungs and kongs with no exposed meld behind them; a declared concealed kong is
        // included.
        const auto concealedSets = std::count_if(sets.begin(), sets.end(), [&](const MeldShape& s) {
            return !s.isChow && !exposedSet(input.melds, s);
        });
        if (concealedSets >= 3) addFan(r.fans, "fan.jp.sanAnKe", 2);

        // Outside hands and all terminals: seven pairs are judged pair by pair.
        if (sevenPairs) {
            const std::vector<int> pairs = pairKinds(histogram);
            if (std::all_of(pairs.begin(), pairs.end(), isTerminalOrHonor)) {
                const bool honourPair = std::any_of(pairs.begin(), pairs.end(), isHonor);
                addFan(r.fans, honourPair ? "fan.jp.hunQuanDaiYaoJiu" : "fan.jp.chunQuanDaiYaoJiu", 2);
            }
        } else if (standard && !sets.empty()) {
            // A reading without a pair tile is not held back by the pair test.
            const bool pairTerminal = !isKind(pair) || isTerminal(pair);
            const bool pairOuter = !isKind(pair) || isTerminalOrHonor(pair);
            // The stricter yaku is tried first. A hand that meets it also meets the looser one,
            // and the else keeps both from being given.
            if (std::all_of(sets.begin(), sets.end(), hasTerminal) && pairTerminal)
                addFan(r.fans, "fan.jp.chunQuanDaiYaoJiu", 2);
            else if (std::all_of(sets.begin(), sets.end(), hasTerminalOrHonour) && pairOuter)
                addFan(r.fans, "fan.jp.hunQuanDaiYaoJiu", 2);
        }
        if (sevenPairs) addFan(r.fans, "fan.jp.qiDui", 2);
        // Honours beside the single suit lower the value from 6 han to 3.
        if (oneSuit) addFan(r.fans, hasHonours ? "fan.jp.hunYiSe" : "fan.jp.qingYiSe", hasHonours ? 3 : 6);
        bool allOuter = false;
        if (sevenPairs) {
            const std::vector<int> pairs = pairKinds(histogram);
            allOuter = std::all_of(pairs.begin(), pairs.end(), isTerminalOrHonor);
        } else if (standard && !sets.empty()) {
            allOuter = std::all_of(sets.begin(), sets.end(), allTerminalOrHonour) &&
                       (!isKind(pair) || isTerminalOrHonor(pair));
        }
        if (allOuter) {
            if (allPungs && !hasHonours)
                addFan(r.fans, "fan.jp.qingLaoTou", kYakumanHan);
            else
                addFan(r.fans, "fan.jp.hunLaoTou", 2);
        }
        if (flags.afterKong) addFan(r.fans, "fan.jp.lingShangKaiHua", 1);
        if (flags.robKong) addFan(r.fans, "fan.jp.qiangGangHe", 1);
        if (flags.selfDrawn && flags.lastTile) addFan(r.fans, "fan.jp.haiDiMoYue", 1);
        if (!flags.selfDrawn && flags.lastTile) addFan(r.fans, "fan.jp.heDiLaoYu", 1);
    }

    // Every copy of a dora tile, melds and winning tile included, counts once
    // per indicator pointing at it.
    std::int64_t dora = 0;
    // With two indicators on a tile held three times this adds 2 * 3 = 6.
    for (int k = 0; k < kKinds && idx(k) < doraCountsById.size(); ++k)
        dora += static_cast<std::int64_t>(doraCountsById[idx(k)]) * full[idx(k)];
    r.dora = clampToInt(dora);
    // yakuHan is summed before the dora entry joins the list, because chooseReading uses it to
    // tell whether there is a yaku at all.
    for (const FanEntry& f : r.fans) r.yakuHan += f.value;
    if (r.dora > 0) addFan(r.fans, kDoraKey, r.dora);
    r.han = clampToInt(static_cast<std::int64_t>(r.yakuHan) + r.dora);

    if (sevenPairs) {
        // Seven pairs has a fixed 25 fu that is not rounded up.
        r.fu = 25;
    } else {
        // A closed win on a discard with a closed wait and one concealed pung gives 20 + 10 + 2 +
        // 4 = 36, which the last step rounds up to 40.
        int fu = 20;
        if (closed && !flags.selfDrawn) fu += 10;
        if (flags.selfDrawn) fu += 2;
        if (waitShape == kWaitKanchan || waitShape == kWaitPenchan || waitShape == kWaitTanki) fu += 2;
        if (valuePair) fu += 2;
        for (const MeldShape& s : sets) {
            if (s.isChow) continue;
            const bool exposed = exposedSet(input.melds, s);
            // Concealed sets are worth twice the exposed ones, and a kong four times a pung.
            fu += s.isKong ? (exposed ? 8 : 16) : (exposed ? 2 : 4);
        }
        r.fu = (fu + 9) / 10 * 10;
    }
    r.yakuman = std::any_of(r.fans.begin(), r.fans.end(), [](const FanEntry& f) { return f.value > 12; });
    return r;
}

ScoredWin chooseReading(const ScoreInput& input, const std::vector<Decomposition>& readings) {
    ScoredWin best;
    // With no reading at all the default result goes back unchanged; "noYaku" is only for tiles
    // that form a shape.
    if (readings.empty()) return best;
    best.reason = "noYaku";
    std::vector<int> held = input.concealed;
    if (isKind(input.winTile)) held.push_back(input.winTile);
    // The tiles are the same in every reading, so the histogram and dora counts are worked out
    // once.
    const std::vector<int> hist = tileHistogram(held);
    const std::vector<int> dora = doraCounts(input);
    for (const Decomposition& reading : readings) {
        const std::string shape = waitShapeOf(reading, input.winTile, input.melds.size());
        FanResult v = evaluateFans(input, reading, hist, dora, shape);
        // A reading without a yaku is no win however much dora it holds.
        if (v.yakuHan <= 0) continue;
        // Han decides first and fu breaks a tie: 3 han 40 fu beats 3 han 30 fu. On a full tie the
        // earlier reading stays.
        if (best.ok && !(v.han > best.value.han || (v.han == best.value.han && v.fu > best.value.fu))) continue;
        best.ok = true;
        best.reason.clear();
        best.value = std::move(v);
        best.readingKind = reading.readingKind;
        best.pairTile = reading.pairTile;
        best.sets = reading.melds;
        best.waitShape = shape;
    }
    return best;
}

ScoredWin scoreWin(const ScoreInput& input) { return chooseReading(input, handReadings(input)); }

int basePoints(int han, int fu, bool yakuman) {
    if (yakuman) return kBaseCap;
    // Without fu there is nothing to multiply, so the result is 0 whatever the han.
    if (fu <= 0) return 0;
    // In floating point with the cap applied before the conversion, so no
    // han count can overflow.
    const double base = std::min(std::ldexp(static_cast<double>(fu), std::clamp(han, -64, 64) + 2),
                                 static_cast<double>(kBaseCap));
    // The base is fu * 2^(han + 2), so 30 fu and 3 han give 30 * 32 = 960 before the cap. Rounding
    // up matters only when a negative han count leaves a fraction.
    return static_cast<int>(std::ceil(base));
}

std::array<int, kSeats> payPoints(PointsTable& table, int winner, int from, bool selfDrawn, const FanResult& value) {
    std::array<int, kSeats> delta{};
    // Seats that do not fit the kind of win give all zeros, and neither scores nor deposits are
    // touched.
    if (!winSeatsFit(winner, from, selfDrawn)) return delta;
    const std::int64_t base = basePoints(value.han, value.fu, value.yakuman);
    const int dealer = seatMod(table.dealer);
    std::array<std::int64_t, kSeats> d{};
    if (selfDrawn) {
        for (int p = 0; p < kSeats; ++p) {
            if (p == winner) continue;
            // Each payer's share is rounded on its own. With a base of 960 and a winner who is not
            // the dealer, the dealer pays 1920 rounded up to 2000 and the other two pay 1000 each.
            const std::int64_t pay = roundUp100(winner == dealer || p == dealer ? 2 * base : base);
            d[idx(p)] -= pay;
            d[idx(winner)] += pay;
        }
    } else {
        // 1.5 times the base for a dealer: ceil(3 * base / 200) hundreds.
        const std::int64_t main = winner == dealer ? (3 * base + 199) / 200 * 100 : roundUp100(base);
        // The repeat bonus is added after rounding and applies to wins on a discard only. A dealer
        // win with base 960 costs 1500, and two repeats at 300 make it 2100.
        const std::int64_t pay = main + static_cast<std::int64_t>(kRepeatBonus) * std::max(0, table.repeatCount);
        d[idx(from)] -= pay;
        d[idx(winner)] += pay;
    }
    if (table.riichiSticks > 0) {
        d[idx(winner)] += static_cast<std::int64_t>(table.riichiSticks) * kRiichiCost;
        // Cleared once paid, so the next win cannot collect the same deposits.
        table.riichiSticks = 0;
    }
    for (int p = 0; p < kSeats; ++p) {
        delta[idx(p)] = clampToInt(d[idx(p)]);
        // The score moves by the clamped delta, the same figure that is returned.
        table.scores[idx(p)] = clampToInt(static_cast<std::int64_t>(table.scores[idx(p)]) + delta[idx(p)]);
    }
    return delta;
}

WinRecord settlePoints(PointsTable& table, int winner, int from, int tile, bool selfDrawn, const ScoredWin& win) {
    // Fills in the fields that do not depend on the scoring.
    WinRecord rec = winRecordHead<WinRecord>(winner, from, tile, selfDrawn);
    rec.han = win.value.han;
    rec.fu = win.value.fu;
    rec.basePoints = basePoints(win.value.han, win.value.fu, win.value.yakuman);
    // payPoints changes table.scores, so scoresAfter has to be copied after this call.
    rec.delta = payPoints(table, winner, from, selfDrawn, win.value);
    rec.fans = win.value.fans;
    rec.scoresAfter = table.scores;
    return rec;
}

}  // namespace mahjong::jp

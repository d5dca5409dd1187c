/*
 * Values Changsha wins and settles them into scores, keeping no state between calls. Tiles are
 * split into readings, each reading is valued as a count of big hus or opening small wins, and the
 * best one becomes a WinCheck. Settlement starts from a WinClaim, runs that same check again,
 * turns the counts into payments and doubles those the bird touches. declareWins ties these steps
 * together for one declaration and is the path that changes both the caller's wall and scores. The
 * hand's result fields and the next dealer are then worked out separately.
 */
#include "games/mahjong/cs/cs_scoring.h"

#include <algorithm>

namespace mahjong::cs {
namespace {

// A negative id would turn into a huge index, so callers must rule out kNoTile before indexing
// with it.
std::size_t idx(int tile) { return static_cast<std::size_t>(tile); }

// These strings go into the fan lists of results. A key added here also has to be listed in
// fanKeys, which promises every key the evaluation can write.
const char* const kTianHu = "fan.cs.tianHu";
const char* const kDiHu = "fan.cs.diHu";
const char* const kPengPengHu = "fan.cs.pengPengHu";
const char* const kJiangJiangHu = "fan.cs.jiangJiangHu";
const char* const kQingYiSe = "fan.cs.qingYiSe";
const char* const kHaoHuaQiXiaoDui = "fan.cs.haoHuaQiXiaoDui";
const char* const kQiXiaoDui = "fan.cs.qiXiaoDui";
const char* const kGangKai = "fan.cs.gangKai";
const char* const kQiangGangHu = "fan.cs.qiangGangHu";
const char* const kGangShangPao = "fan.cs.gangShangPao";
const char* const kHaiDiLaoYue = "fan.cs.haiDiLaoYue";
const char* const kQuanQiuRen = "fan.cs.quanQiuRen";
const char* const kSiXi = "fan.cs.siXi";
const char* const kBanBanHu = "fan.cs.banBanHu";
const char* const kQueYiSe = "fan.cs.queYiSe";
const char* const kLiuLiuShun = "fan.cs.liuLiuShun";
const char* const kPingHu = "fan.cs.pingHu";

// Stops at the shorter of kKinds and the histogram's size, so a short histogram is accepted and
// extra entries are ignored.
int countedTiles(const std::vector<int>& histogram) {
    int n = 0;
    for (int k = 0; k < kKinds && idx(k) < histogram.size(); ++k) n += histogram[idx(k)];
    return n;
}

// Honours never qualify: isSuited is tested on each tile, so a hand of honours alone fails even
// though its tiles might share a suit value.
bool oneSuit(const std::vector<int>& tiles) {
    if (tiles.empty()) return false;
    const int suit = tileSuit(tiles.front());
    return std::all_of(tiles.begin(), tiles.end(), [&](int t) { return isSuited(t) && tileSuit(t) == suit; });
}

// all_of is true for an empty list, so emptiness is refused first; otherwise no tiles at all would
// count as a big hu.
bool all258(const std::vector<int>& tiles) {
    return !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), isPairOf258);
}

WinCheck failed(const char* reason) {
    WinCheck check;
    check.reason = reason;
    return check;
}

WinCheck accepted(const FanResult& value, const Decomposition& reading) {
    WinCheck check;
    check.ok = true;
    check.fans = value.fans;
    check.fanTotal = value.units;
    check.category = value.category;
    check.bigCount = value.bigCount;
    check.smallCount = value.smallCount;
    check.kind = reading.readingKind;
    check.pair = reading.pairTile;
    check.shapes = reading.melds;
    return check;
}

}  // namespace

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{
        kTianHu,    kDiHu,        kPengPengHu,  kJiangJiangHu, kQingYiSe, kHaoHuaQiXiaoDui,
        kQiXiaoDui, kGangKai,     kQiangGangHu, kGangShangPao, kHaiDiLaoYue, kQuanQiuRen,
        kSiXi,      kBanBanHu,    kQueYiSe,     kLiuLiuShun,   kPingHu,
    };
    return keys;
}

// The tests are independent, so one hand can collect several keys, and each further key raises the
// payment. An empty hand returns none, since it would otherwise pass the no-2/5/8 and missing-suit
// tests.
std::vector<std::string> openingSmallWins(const std::vector<int>& hand) {
    std::vector<std::string> keys;
    const std::vector<int> counts = tileHistogram(hand);
    if (countedTiles(counts) == 0) return keys;
    if (std::find(counts.begin(), counts.end(), 4) != counts.end()) keys.emplace_back(kSiXi);
    if (std::none_of(hand.begin(), hand.end(), isPairOf258)) keys.emplace_back(kBanBanHu);
    int suits = 0;
    for (int suit = 0; suit < 3; ++suit) {
        bool present = false;
        for (int r = 0; r < 9; ++r) present = present || counts[idx(suit * 9 + r)] > 0;
        if (present) ++suits;
    }
    if (suits <= 2) keys.emplace_back(kQueYiSe);
    // Only counts of exactly three are triplets here: 3, 3 gives this key, while 4, 3 gives the
    // four-of-a-kind key alone.
    if (std::count(counts.begin(), counts.end(), 3) >= 2) keys.emplace_back(kLiuLiuShun);
    return keys;
}

// Each declared meld replaces one of the four sets, so with two melds the concealed tiles must
// supply two sets and the pair. An empty result means the tiles form no winning shape.
std::vector<Decomposition> decompose(const SeatTiles& seat, int tile) {
    std::vector<Decomposition> out;
    const std::vector<int> counts = tileHistogram(withExtraTile(seat.concealed, tile));
    const int meldCount = static_cast<int>(seat.melds.size());
    const std::vector<MeldShape> declared = meldShapes(seat.melds);
    appendStandardReadings(out, counts, 4 - meldCount, declared);
    if (isSevenPairs(counts, meldCount, countedTiles(counts)))
        out.push_back(Decomposition{kSevenPairsReading, kNoTile, {}});
    return out;
}

// Adds each candidate to one shared histogram, tests it and takes it off again. The decrement must
// run for every candidate, or later ones would be tested against a hand with too many tiles.
// tileCount already includes the candidate.
std::vector<int> waitingTiles(const SeatTiles& seat) {
    std::vector<int> out;
    std::vector<int> counts = tileHistogram(seat.concealed);
    const int meldCount = static_cast<int>(seat.melds.size());
    const int tileCount = countedTiles(counts) + 1;
    // Whether one reading exists is all that counts here: no listing.
    for (int t = 0; t < kSuitedKinds; ++t) {
        ++counts[idx(t)];
        if (hasAnySplit(counts, 4 - meldCount) || isSevenPairs(counts, meldCount, tileCount)) out.push_back(t);
        --counts[idx(t)];
    }
    return out;
}

// The histogram must already hold the winning tile, while the melds are added here. The tile-based
// tests read the concealed hand and melds without a claimed tile. That is enough for a complete
// shape: a lone tile of another suit fits no set or pair, and a tile outside 2, 5, 8 cannot form a
// chow with two of those ranks.
FanResult evaluateFans(const SeatTiles& seat, const Decomposition& reading, const std::vector<int>& histogram,
                       const WinContext& context, int tile) {
    std::vector<int> all = seat.concealed;
    std::vector<int> counts = histogram;
    // Gives every kind an entry before meld tiles are counted by id, even when the caller's
    // histogram is shorter.
    counts.resize(kKinds, 0);
    for (const Meld& m : seat.melds) {
        all.insert(all.end(), m.tiles.begin(), m.tiles.end());
        for (int t : m.tiles)
            if (isKind(t)) ++counts[idx(t)];
    }
    const bool sevenPairs = reading.readingKind == kSevenPairsReading;
    const bool noChow = std::none_of(reading.melds.begin(), reading.melds.end(),
                                     [](const MeldShape& s) { return s.isChow; });
    const bool noConcealedKong = std::none_of(seat.melds.begin(), seat.melds.end(),
                                              [](const Meld& m) { return m.kind == kConcealedKong; });

    FanResult result;
    auto big = [&](bool holds, const char* key) {
        if (!holds) return;
        addFanKey(result.fans, key);
        ++result.bigCount;
    };
    big(context.heavenly, kTianHu);
    big(context.earthly, kDiHu);
    big(!sevenPairs && reading.melds.size() == 4 && noChow, kPengPengHu);
    big(all258(all), kJiangJiangHu);
    big(oneSuit(all), kQingYiSe);
    // Splits seven pairs into two exclusive hus, so such a reading earns exactly one of them. Four
    // 2s with five other pairs gets the kHaoHuaQiXiaoDui key and not the kQiXiaoDui one.
    const bool fourOfAKind = std::any_of(counts.begin(), counts.end(), [](int n) { return n >= 4; });
    big(sevenPairs && fourOfAKind, kHaoHuaQiXiaoDui);
    big(sevenPairs && !fourOfAKind, kQiXiaoDui);
    big(context.kongDraw, kGangKai);
    big(context.robKong, kQiangGangHu);
    big(context.kongDiscard && !context.selfDrawn, kGangShangPao);
    big(context.lastTile, kHaiDiLaoYue);
    // With four declared melds the claimed tile must complete the pair. The pairTile >= 0 test
    // stops two kNoTile values from matching each other.
    big(!sevenPairs && seat.melds.size() == 4 && noConcealedKong && !context.selfDrawn && reading.pairTile >= 0 &&
            reading.pairTile == tile,
        kQuanQiuRen);

    for (const std::string& key : context.openingKeys) addFanKey(result.fans, key);
    // Any big hu makes the whole win big, and units then count big hus only, though the opening
    // keys stay listed. Without one, two opening wins give 2 units and a plain win gives 1 through
    // the max.
    result.category = result.bigCount > 0 ? kBigHand : kSmallHand;
    if (result.bigCount == 0 && context.openingKeys.empty()) addFanKey(result.fans, kPingHu);
    result.smallCount = static_cast<int>(context.openingKeys.size());
    result.units = result.bigCount > 0 ? result.bigCount : std::max(result.smallCount, 1);
    return result;
}

// The pair rule applies to each reading after it is valued, because any big hu lifts it. A
// standard hand with a pair of 3s and no big hu fails with "pairRoot", yet the same tiles pass
// when kongDraw is set. "notAShape" means that there was no reading to value.
WinCheck checkWin(const SeatTiles& seat, int seatIndex, int tile, const WinContext& context) {
    if (!isSeat(seatIndex)) return failed("badSeat");
    const std::vector<Decomposition> readings = decompose(seat, tile);
    if (readings.empty()) return failed("notAShape");
    const std::vector<int> counts = tileHistogram(withExtraTile(seat.concealed, tile));

    const Decomposition* best = nullptr;
    FanResult bestValue;
    for (const Decomposition& reading : readings) {
        FanResult value = evaluateFans(seat, reading, counts, context, tile);
        // A plain win needs a pair of 2s, 5s or 8s; big hus and seven pairs do not.
        if (reading.readingKind == kStandardReading && value.category == kSmallHand &&
            !isPairOf258(reading.pairTile))
            continue;
        // Readings of the same tiles can differ in value: 222 333 444 is three triplets or three
        // 234 chows, and only the triplets can count towards kPengPengHu. The strict comparison
        // keeps the earlier reading on a tie.
        if (best == nullptr || value.bigCount > bestValue.bigCount) {
            best = &reading;
            bestValue = std::move(value);
        }
    }
    if (best == nullptr) return failed("pairRoot");
    return accepted(bestValue, *best);
}

// Skips decompose and the pair rule, since a dealt hand need not be complete. The stand-alone
// reading has no sets and no pair, so hus that depend on them cannot apply. Keys passed in are
// taken as they are; the hand is scanned only when there are none.
WinCheck checkOpeningWin(const SeatTiles& seat, int seatIndex, std::vector<std::string> keys) {
    if (!isSeat(seatIndex)) return failed("badSeat");
    if (keys.empty()) keys = openingSmallWins(seat.concealed);
    if (keys.empty()) return failed("noInitial");
    WinContext context;
    context.selfDrawn = true;
    context.openingKeys = std::move(keys);
    // The shape of the hand plays no part: the whole dealt hand is shown.
    const Decomposition reading{kStandardReading, kNoTile, {}};
    return accepted(evaluateFans(seat, reading, tileHistogram(seat.concealed), context, kNoTile), reading);
}

// The seat index is only range-checked, so 0 serves for any seat. Tiles that would win only
// through a circumstance such as a kong draw are left out.
std::vector<int> evaluateWinningTile(const SeatTiles& seat) {
    std::vector<int> out;
    for (int t = 0; t < kSuitedKinds; ++t)
        if (checkWin(seat, 0, t, WinContext{}).ok) out.push_back(t);
    return out;
}

TileHint winningTileHint(const SeatTiles& seat) {
    return firstWinningHint(evaluateWinningTile(seat), [&seat](int t) {
        WinCheck check = checkWin(seat, 0, t, WinContext{});
        return TileHint{check.ok, check.fanTotal, std::move(check.fans)};
    });
}

// The claim's selfDrawn overrides the one in its context, so the two cannot disagree. A self-drawn
// tile is already in the concealed hand, and passing it again would count it twice. Opening keys
// take precedence and lead to a check that uses none of the other flags.
WinCheck claimCheck(const WinClaim& claim) {
    WinContext context = claim.context;
    context.selfDrawn = claim.selfDrawn;
    if (!context.openingKeys.empty()) return checkOpeningWin(claim.hand, claim.seat, context.openingKeys);
    return checkWin(claim.hand, claim.seat, claim.selfDrawn ? kNoTile : claim.tile, context);
}

// Counts round the table from the dealer, with rank 1 on the dealer itself: dealer 3 and a rank 2
// tile give 3 + 2 - 1 = 4, which wraps to seat 0.
int birdSeat(int dealer, int tile) {
    if (!isSuited(tile)) return -1;
    return seatMod(dealer + tileRank(tile) - 1);
}

// Draws advance drawIndex while the bird comes off the back, so the wall gets shorter and
// drawIndex stays valid. The range test runs first, so an exhausted or empty wall is never popped.
Bird catchBird(std::vector<int>& wall, int drawIndex, int dealer) {
    if (drawIndex < 0 || static_cast<std::size_t>(drawIndex) >= wall.size()) return Bird{};
    const int tile = wall.back();
    wall.pop_back();
    return Bird{tile, birdSeat(dealer, tile)};
}

// A payment costs 10 or 30 more per opening win or big hu after the first, and more again when the
// winner or payer is the dealer. If a non-dealer self-draws with two big hus, the dealer pays 30 +
// 40 = 70 and the others 60 each. On a discard the same win costs 100 from the dealer and 90 from
// anyone else.
std::vector<Payment> winPayments(int dealer, int winner, int fromSeat, bool selfDrawn, bool big, int bigCount,
                                 int smallCount) {
    std::vector<Payment> out;
    if (!isSeat(winner)) return out;
    const int extra = big ? 30 * std::max(bigCount - 1, 0) : 10 * std::max(smallCount - 1, 0);
    auto involved = [&](int payer) { return winner == dealer || payer == dealer; };
    if (selfDrawn) {
        for (int payer = 0; payer < kSeats; ++payer) {
            if (payer == winner) continue;
            const int base = big ? (involved(payer) ? 40 : 30) : (involved(payer) ? 20 : 10);
            out.push_back(Payment{payer, extra + base});
        }
        return out;
    }
    if (!isSeat(fromSeat) || fromSeat == winner) return out;
    out.push_back(Payment{fromSeat, extra + (big ? 60 : 10) + (involved(fromSeat) ? 10 : 0)});
    return out;
}

// Both early returns come before scores is touched, so a refused claim leaves it unchanged.
std::optional<WinRecord> settleWin(const WinClaim& claim, int dealer, const Bird& bird,
                                   std::array<int, kSeats>& scores) {
    const WinCheck check = claimCheck(claim);
    if (!check.ok) return std::nullopt;
    const bool big = check.category == kBigHand;
    const std::vector<Payment> payments =
        winPayments(dealer, claim.seat, claim.fromSeat, claim.selfDrawn, big, check.bigCount, check.smallCount);
    // A win on a discard from nobody (or from the winner itself) has no one to pay it.
    if (payments.empty()) return std::nullopt;

    WinRecord record;
    record.seat = claim.seat;
    record.fromSeat = claim.selfDrawn ? claim.seat : claim.fromSeat;
    record.selfDrawn = claim.selfDrawn;
    record.tile = claim.tile;
    record.fanTotal = check.fanTotal;
    // Payers can owe different amounts, so this is only the first payer's share in seat order, not
    // the total won.
    record.points = payments.front().amount;
    record.category = check.category;
    record.bigCount = check.bigCount;
    record.smallCount = check.smallCount;
    record.birdTile = bird.tile;
    record.birdSeat = bird.seat;
    for (const Payment& p : payments) {
        int amount = p.amount;
        // A bird on the winner doubles every payment, and one on a payer doubles that payment
        // alone. With dealer 0, a plain self-drawn win by seat 1 and the bird on seat 2, the seats
        // pay 20, 20 and 10, so the deltas are -20, +50, -20, -10. birdHits marks the payers whose
        // payment doubled, not the bird's seat.
        if (bird.seat >= 0 && (bird.seat == claim.seat || bird.seat == p.payer)) {
            amount *= 2;
            record.birdHits[idx(p.payer)] = true;
        }
        record.deltas[idx(p.payer)] -= amount;
        record.deltas[idx(claim.seat)] += amount;
    }
    for (std::size_t s = 0; s < scores.size(); ++s) scores[s] += record.deltas[s];
    record.fans = check.fans;
    // Taken after this record's deltas, so with several winners each record shows the running
    // scores up to and including itself.
    record.scoresAfter = scores;
    return record;
}

Declaration declareWins(const std::vector<WinClaim>& claims, int dealer, std::vector<int>& wall, int drawIndex,
                        std::array<int, kSeats>& scores) {
    Declaration out;
    // Check before the bird leaves the wall: a declaration that settles
    // nothing must leave the table as it was.
    const bool anyWins = std::any_of(claims.begin(), claims.end(), [&](const WinClaim& c) {
        // Only whether anyone pays matters here, so the big flag and counts are dummies: they
        // change amounts, never the list of payers.
        return claimCheck(c).ok && !winPayments(dealer, c.seat, c.fromSeat, c.selfDrawn, false, 0, 0).empty();
    });
    if (!anyWins) return out;
    out.bird = catchBird(wall, drawIndex, dealer);
    // Claims that fail are skipped without stopping the rest. An exhausted wall gives a bird with
    // seat -1, which doubles nothing, and the wins still settle.
    for (const WinClaim& claim : claims)
        if (std::optional<WinRecord> record = settleWin(claim, dealer, out.bird, scores))
            out.records.push_back(std::move(*record));
    out.settled = !out.records.empty();
    out.multiWin = out.records.size() > 1;
    return out;
}

// Single-winner fields come from the last record, while deltas and bird hits cover all of them.
// With no records everything but the two flags keeps its default.
HandOutcome handOutcome(const std::vector<WinRecord>& wins, bool multiWin) {
    HandOutcome out;
    out.washout = wins.empty();
    out.multiWin = multiWin;
    if (wins.empty()) return out;
    const WinRecord& last = wins.back();
    out.winnerSeat = last.seat;
    out.winnerSource = last.fromSeat;
    out.winnerSelfDrawn = last.selfDrawn;
    out.winnerTile = last.tile;
    out.winnerFanTotal = last.fanTotal;
    out.winnerCategory = last.category;
    out.winnerBigCount = last.bigCount;
    out.winnerSmallCount = last.smallCount;
    out.winnerBirdTile = last.birdTile;
    out.winnerBirdSeat = last.birdSeat;
    out.winnerFans = last.fans;
    for (const WinRecord& r : wins)
        for (std::size_t s = 0; s < out.winnerDeltas.size(); ++s) {
            out.winnerDeltas[s] += r.deltas[s];
            out.birdHits[s] = out.birdHits[s] || r.birdHits[s];
        }
    return out;
}

// The order of the tests decides: several winners are handled before a dealer win, so if dealer 1
// and seat 3 both win on seat 2's discard, the deal goes to seat 2.
int nextDealer(int dealer, int winner, bool keep, bool multiWin, int source) {
    if (keep) return dealer;
    if (multiWin && source >= 0) return source;
    if (winner == dealer) return dealer;
    return seatMod(dealer + 1);
}

}  // namespace mahjong::cs

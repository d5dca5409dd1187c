/*
 * Works on tile counts: a hand becomes a histogram of kinds, and the shared splitter tells whether
 * it breaks into a pair and the melds still missing from four. The ready-form half tries tiles
 * against a form or leaves tiles out of a hand, and the ting rules filter the forms found. The win
 * half runs in order: checkWin builds on checkShape, payments turns the checked win into amounts,
 * and recordWin moves those into the scores. Nothing is kept between calls but the constant list
 * of fan keys; of the caller's data only the scores array changes.
 */
#include "games/mahjong/db/db_rules.h"

#include <algorithm>

namespace mahjong::db {

namespace {

constexpr int kCopies = 4;

std::size_t at(int tile) { return static_cast<std::size_t>(tile); }

// The hand less its first copy of `tile` (unchanged when it holds none).
std::vector<int> without(std::vector<int> hand, int tile) {
    const auto it = std::find(hand.begin(), hand.end(), tile);
    if (it != hand.end()) hand.erase(it);
    return hand;
}

bool holds(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

int meldCountOf(const ScoreInput& input) {
    return static_cast<int>(input.melds[at(seatMod(input.seat))].size());
}

}  // namespace

// ---- Ready forms -------------------------------------------------------------

int formSize(int meldCount) { return 13 - 3 * meldCount; }

std::vector<MeldSplit> decomposeForm(const std::vector<int>& form, int tile, int meldCount) {
    // The range test comes first because the tile indexes the counts below. Declared melds use up
    // part of the four: with one declared, the form's 10 tiles plus this one must split into a
    // pair and 3 melds.
    if (!isKind(tile)) return {};
    std::vector<int> counts = tileHistogram(form);
    ++counts[at(tile)];
    return splitHand(std::move(counts), 4 - meldCount);
}

namespace {

// The form's waits in order, up to the first one when `firstOnly`.
std::vector<int> waitsOf(const std::vector<int>& form, int meldCount, bool firstOnly) {
    std::vector<int> out;
    std::vector<int> counts = tileHistogram(form);
    for (int t = 0; t < kKinds; ++t) {
        // A kind the form holds four times cannot be drawn again; one far
        // from every held tile completes nothing.
        if (counts[at(t)] >= kCopies || !nearHeld(counts, t)) continue;
        // The trial copy is taken out again before any branch, so the next kind starts from the
        // form's own counts. With three melds declared, 4 6 9 9 of one suit waits on the 5 alone:
        // only that gives 456 and 99.
        ++counts[at(t)];
        const bool completes = hasAnySplit(counts, 4 - meldCount);
        --counts[at(t)];
        if (!completes) continue;
        out.push_back(t);
        // One wait answers a yes-or-no question, which spares the split test for the remaining
        // kinds.
        if (firstOnly) break;
    }
    return out;
}

bool waits(const std::vector<int>& form, int meldCount) { return !waitsOf(form, meldCount, true).empty(); }

// Every ready form of the hand in readyForms' order, to `take` until it
// returns true (then true).
template <class Take>
bool forEachReadyForm(const std::vector<int>& hand, int meldCount, Take take) {
    const int s = static_cast<int>(hand.size());
    const int c = formSize(meldCount);
    if (s == c) return waits(hand, meldCount) && take(hand);
    // With two melds the form size is 7: a hand of 7 was answered above, 8 goes on to the loop,
    // and any other size has no ready form.
    if (s != c + 1 || s == 0) return false;
    // Forms without one copy or another of a tile wait alike: each kind left
    // out is weighed once.
    std::vector<int> weighed, ready;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const auto known = std::find(weighed.begin(), weighed.end(), hand[i]);
        // Only kinds already found not to wait are skipped. A second copy of a waiting kind still
        // reaches `take`, without a new wait test, so a pair can yield its form twice. The two
        // vectors run in parallel, one entry per kind weighed.
        if (known != weighed.end() && ready[static_cast<std::size_t>(known - weighed.begin())] == 0) continue;
        std::vector<int> form = hand;
        form.erase(form.begin() + static_cast<std::ptrdiff_t>(i));
        if (known == weighed.end()) {
            const bool formWaits = waits(form, meldCount);
            weighed.push_back(hand[i]);
            ready.push_back(formWaits ? 1 : 0);
            if (!formWaits) continue;
        }
        if (take(form)) return true;
    }
    return false;
}

}  // namespace

std::vector<int> formWaits(const std::vector<int>& form, int meldCount) { return waitsOf(form, meldCount, false); }

std::vector<std::vector<int>> readyForms(const std::vector<int>& hand, int meldCount) {
    std::vector<std::vector<int>> out;
    // Returning false keeps the search going to the last form; true would end it at the first.
    forEachReadyForm(hand, meldCount, [&out](const std::vector<int>& form) {
        out.push_back(form);
        return false;
    });
    return out;
}

std::vector<int> tingDiscards(const std::vector<int>& hand, int meldCount) {
    std::vector<int> out;
    // Each position is tried on its own, so a tile held twice is listed twice.
    for (std::size_t i = 0; i < hand.size(); ++i) {
        std::vector<int> form = hand;
        form.erase(form.begin() + static_cast<std::ptrdiff_t>(i));
        if (waits(form, meldCount)) out.push_back(hand[i]);
    }
    return out;
}

std::vector<int> tingList(const std::vector<int>& hand, int meldCount) {
    // One flag per kind drops the repeats that equal forms bring, and reading the flags upward
    // gives sorted output without a sort.
    std::vector<bool> seen(kKinds, false);
    for (const std::vector<int>& form : readyForms(hand, meldCount))
        for (int t : formWaits(form, meldCount)) seen[at(t)] = true;
    std::vector<int> out;
    for (int t = 0; t < kKinds; ++t)
        if (seen[at(t)]) out.push_back(t);
    return out;
}

bool keepsTing(const std::vector<int>& hand, int meldCount, int tile) {
    if (!holds(hand, tile)) return false;
    // The wait matters only when the discard brings the hand down to form size: 8 tiles with two
    // melds count as 8 + 6 = 14. At other sizes any held tile passes.
    if (static_cast<int>(hand.size()) + 3 * meldCount != 14) return true;
    return waits(without(hand, tile), meldCount);
}

bool isClosed(const std::vector<Meld>& melds) {
    // all_of is true for an empty list, so a seat without melds is closed.
    return std::all_of(melds.begin(), melds.end(), [](const Meld& m) { return m.kind == kConcealedKong; });
}

bool hasChowShape(const std::vector<int>& form, const std::vector<Meld>& melds) {
    if (std::any_of(melds.begin(), melds.end(), [](const Meld& m) { return m.kind == kChow; })) return true;
    const std::vector<int> counts = tileHistogram(form);
    // A first rank of at most 7 keeps t + 2 in the same suit, 7-8-9 being the last run tried. Only
    // presence counts, so tiles of the run may also belong to a pair or pung.
    for (int t = 0; t < 27; ++t)
        if (tileRank(t) <= 7 && counts[at(t)] > 0 && counts[at(t + 1)] > 0 && counts[at(t + 2)] > 0) return true;
    return false;
}

int suitsPresent(const std::vector<int>& form, const std::vector<Meld>& melds) {
    std::array<bool, 3> seen{};
    const auto mark = [&seen](int t) {
        if (isSuited(t)) seen[at(tileSuit(t))] = true;
    };
    for (int t : form) mark(t);
    for (const Meld& m : melds)
        for (int t : m.tiles) mark(t);
    return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

bool anyFormMeets(const std::vector<int>& hand, const std::vector<Meld>& melds, TingRequirements meets) {
    const int meldCount = static_cast<int>(melds.size());
    // The requirement test doubles as the stop signal: the first waiting form that meets it ends
    // the search.
    return forEachReadyForm(hand, meldCount, [&](const std::vector<int>& form) { return meets(melds, form); });
}

std::vector<int> discardsMeeting(const std::vector<int>& hand, const std::vector<Meld>& melds,
                                 TingRequirements meets) {
    const int meldCount = static_cast<int>(melds.size());
    std::vector<int> out;
    // A hand at form size gives nothing here, though anyFormMeets may accept it as a ready form,
    // so the two can differ for the same hand.
    if (static_cast<int>(hand.size()) != formSize(meldCount) + 1) return out;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        std::vector<int> form = hand;
        form.erase(form.begin() + static_cast<std::ptrdiff_t>(i));
        if (waits(form, meldCount) && meets(melds, form)) out.push_back(hand[i]);
    }
    return out;
}

// ---- Dongbei ting --------------------------------------------------------------

bool meetsTingRequirements(const std::vector<Meld>& melds, const std::vector<int>& form) {
    // Three melds leave a form of 4 tiles, which passes; four leave a single tile, which does not.
    if (form.size() <= 3) return false;
    if (isClosed(melds)) return false;
    if (suitsPresent(form, melds) < 2) return false;

    const auto terminalOrRed = [](int t) { return (isSuited(t) && isTerminal(t)) || t == kRedDragon; };
    bool yaoJiu = std::any_of(form.begin(), form.end(), terminalOrRed);
    for (const Meld& m : melds) yaoJiu = yaoJiu || std::any_of(m.tiles.begin(), m.tiles.end(), terminalOrRed);
    if (!yaoJiu) return false;

    const std::vector<int> counts = tileHistogram(form);
    // Any meld other than a chow serves as the pung shape, kongs included.
    bool pungShape = std::any_of(melds.begin(), melds.end(), [](const Meld& m) { return m.kind != kChow; });
    int pairs = 0;
    for (int t = 0; t < kKinds; ++t) {
        const int n = counts[at(t)];
        if (n >= 3 && (isSuited(t) || t == kRedDragon)) pungShape = true;
        // A kind held three times counts as a pair too, so 5 5 5 with 8 8 makes two pairs and
        // passes below even without a run.
        if (n >= 2) ++pairs;
    }
    return (pungShape && hasChowShape(form, melds)) || pairs >= 2;
}

bool canDeclareTing(const std::vector<int>& hand, const std::vector<Meld>& melds) {
    return anyFormMeets(hand, melds, meetsTingRequirements);
}

std::vector<int> declaringDiscards(const std::vector<int>& hand, const std::vector<Meld>& melds) {
    return discardsMeeting(hand, melds, meetsTingRequirements);
}

// ---- Win check -------------------------------------------------------------------

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{kPingHuKey, kSelfDrawKey, kMoBaoKey, kBaoZhongBaoKey, kKaDangKey};
    return keys;
}

std::vector<MeldSplit> decompose(const ScoreInput& input) {
    const int meldCount = meldCountOf(input);
    // The drawn tile is already among the concealed ones; adding it again would leave one tile too
    // many to split.
    if (input.selfDrawn) return splitHand(tileHistogram(input.concealed), 4 - meldCount);
    return decomposeForm(input.concealed, input.winTile, meldCount);
}

std::vector<MeldSplit> baoReadings(const std::vector<int>& hand, int meldCount, int bao,
                                   const std::vector<int>& excluded) {
    if (!isKind(bao) || !holds(hand, bao)) return {};
    // Every copy of the bao tile gives the same counts, so one substitution
    // stands for them all.
    std::vector<int> counts = tileHistogram(hand);
    --counts[at(bao)];
    for (int t = 0; t < kKinds; ++t) {
        // The bao tile standing for itself is the natural reading, which checkShape has tried
        // before it calls here.
        if (t == bao || holds(excluded, t)) continue;
        ++counts[at(t)];
        std::vector<MeldSplit> readings = splitHand(counts, 4 - meldCount);
        --counts[at(t)];
        // Ids are tried upward, so when several would complete the hand the lowest allowed one
        // decides the pair and melds reported.
        if (!readings.empty()) return readings;
    }
    return {};
}

bool isKaDang(const std::vector<int>& hand, int meldCount, int tile, bool selfDrawn) {
    // Ranks 2 to 8 have both neighbours in their own suit, so tile - 1 and tile + 1 cannot cross
    // into another.
    if (!isSuited(tile) || tileRank(tile) < 2 || tileRank(tile) > 8) return false;
    if (meldCount >= 4) return false;
    const std::vector<int> form = selfDrawn ? without(hand, tile) : hand;
    if (static_cast<int>(form.size()) != formSize(meldCount)) return false;
    if (!holds(form, tile - 1) || !holds(form, tile + 1)) return false;
    const std::vector<int> waits = formWaits(form, meldCount);
    // Holding both neighbours is not enough: with three melds declared, 3 5 5 5 waits on 3 and 4,
    // so the 4 fails. The tile may also fill the pair: 4 5 5 6 waits on 5 alone, and that passes.
    return waits.size() == 1 && waits.front() == tile;
}

WinCheck checkShape(const ScoreInput& input, const std::vector<int>& excluded) {
    WinCheck w;
    // The seat is checked before it indexes any array. The tests run in a fixed order and the
    // first that fails gives the reason.
    if (input.seat < 0 || input.seat >= kSeats) {
        w.reason = "badSeat";
        return w;
    }
    if (!input.tingDeclared[at(input.seat)]) {
        w.reason = "noBaoTing";
        return w;
    }
    if (!isKind(input.winTile) || (input.selfDrawn && !holds(input.concealed, input.winTile))) {
        w.reason = "noTile";
        return w;
    }
    std::vector<MeldSplit> readings = decompose(input);
    // The wildcard is tried only when the natural reading fails and the drawn tile is the bao tile
    // itself; a bao copy already in hand does not help another draw. So moBao marks a hand that
    // wins in no other way.
    if (readings.empty() && input.selfDrawn && input.winTile == input.baoTile) {
        readings = baoReadings(input.concealed, meldCountOf(input), input.baoTile, excluded);
        w.moBao = !readings.empty();
    }
    if (readings.empty()) {
        w.reason = "notAShape";
        return w;
    }
    w.ok = true;
    w.pairTile = readings.front().pairTile;
    w.melds = readings.front().melds;
    return w;
}

WinCheck checkWin(const ScoreInput& input) {
    WinCheck w = checkShape(input, {kRedDragon});
    if (!w.ok) return w;
    const int tile = input.winTile;
    w.kaDang = !w.moBao && isKaDang(input.concealed, meldCountOf(input), tile, input.selfDrawn);
    // A bao tile drawn into a natural hand without the kaDang wait falls through to the plain
    // self-draw below.
    w.baoZhongBao = input.selfDrawn && !w.moBao && tile == input.baoTile && w.kaDang;
    if (w.baoZhongBao) {
        w.fanKey = kBaoZhongBaoKey, w.baseFan = 12, w.winKind = "baoZhongBao";
    } else if (w.moBao) {
        w.fanKey = kMoBaoKey, w.baseFan = 3, w.winKind = "moBao";
    } else if (input.selfDrawn) {
        w.fanKey = kSelfDrawKey, w.baseFan = 2, w.winKind = "selfDraw";
    } else {
        w.fanKey = kPingHuKey, w.baseFan = 1, w.winKind = "normal";
    }
    // kaDang doubles the base, so a self-drawn one totals 2 x 2 = 4, while baoZhongBao, which
    // already requires kaDang, stays at 12.
    w.multiplier = w.kaDang && !w.baoZhongBao ? 2 : 1;
    w.total = w.baseFan * w.multiplier;
    addFan(w.fans, w.fanKey, w.baseFan);
    // Listed with 0 because its worth is in the multiplier.
    if (w.kaDang) addFan(w.fans, kKaDangKey, 0);
    return w;
}

// ---- Settlement ---------------------------------------------------------------------

std::array<int, kSeats> payments(const ScoreInput& input, const WinCheck& win) {
    std::array<int, kSeats> pay{};
    if (!win.ok) return pay;
    const int winner = seatMod(input.seat);
    const int from = seatMod(input.from);
    const int e = win.multiplier;
    const auto closed = [&input](int p) { return isClosed(input.melds[at(p)]); };
    for (int p = 0; p < kSeats; ++p) {
        if (p == winner) continue;
        if (win.moBao || win.baoZhongBao) {
            // Each of the three pays the whole total: baoZhongBao brings the winner 3 x 12 = 36.
            pay[at(p)] = win.total;
        } else if (input.selfDrawn || input.robKong) {
            // The fan total is not read for ordinary wins, only the multiplier. With kaDang a
            // closed seat pays 2 x 3 = 6 and an open one 4; a robbed kong is paid by all three at
            // these rates.
            pay[at(p)] = e * (closed(p) ? 3 : 2);
        } else if (p == from) {
            // Added rather than assigned, since an earlier seat's share may already be here.
            // Winner 0, discarder 2 without ting, seat 1 closed, seat 3 open, multiplier 1: seat 2
            // pays 3 + 3 + 1 = 7 and the others nothing. Had it declared, seats 1, 2 and 3 would
            // pay 3, 1 and 1.
            pay[at(p)] += input.tingDeclared[at(from)] ? e : 3 * e;
        } else {
            const int share = e * (closed(p) ? 3 : 1);
            // A discarder that had not declared ting pays the others' shares too.
            pay[at(input.tingDeclared[at(from)] ? p : from)] += share;
        }
    }
    return pay;
}

WinRecord recordWin(const ScoreInput& input, const WinCheck& win, const std::array<int, kSeats>& pay,
                    std::array<int, kSeats>& scores) {
    WinRecord r;
    r.seat = seatMod(input.seat);
    r.from = input.selfDrawn ? r.seat : seatMod(input.from);
    r.selfDrawn = input.selfDrawn;
    r.robKong = input.robKong;
    r.tile = input.winTile;
    r.total = win.total;
    r.baseFan = win.baseFan;
    r.multiplier = win.multiplier;
    r.fanKey = win.fanKey;
    r.winKind = win.winKind;
    r.kaDang = win.kaDang;
    r.moBao = win.moBao;
    r.baoZhongBao = win.baoZhongBao;
    r.baoTile = input.baoTile;
    r.baoSwapCount = input.baoSwapCount;
    r.fans = win.fans;
    // Every amount leaves one seat and reaches the winner, so the deltas sum to zero; payments of
    // 3, 1 and 1 give the winner 5. Any amount in the winner's own slot is ignored.
    for (int p = 0; p < kSeats; ++p) {
        if (p == r.seat) continue;
        r.payment[at(p)] = pay[at(p)];
        r.delta[at(p)] -= pay[at(p)];
        r.delta[at(r.seat)] += pay[at(p)];
    }
    for (std::size_t p = 0; p < scores.size(); ++p) scores[p] += r.delta[p];
    // Copied after the deltas are applied, so the record holds the new scores.
    r.scoresAfter = scores;
    return r;
}

WinRecord settle(const ScoreInput& input, const WinCheck& win, std::array<int, kSeats>& scores) {
    return recordWin(input, win, db::payments(input, win), scores);
}

int nextDealer(int dealer, int winner, bool noWinner) {
    // A negative winner is treated like a washout, so seatMod below only sees a real winner.
    if (noWinner || winner < 0) return dealer;
    return seatMod(winner);
}

}  // namespace mahjong::db

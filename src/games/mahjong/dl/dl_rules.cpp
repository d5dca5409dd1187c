/*
 * Judges and prices a winning hand, and tests ting, claims and dealer changes, leaning on the db
 * namespace for ready forms, the win shape and the records. checkWin starts from the db shape
 * check and adds up fans into a total; payments turns that total into what each seat owes, and
 * settle passes both to db::recordWin with the scores. payments and settle therefore need the
 * WinCheck that checkWin returned for the same input. The two ting searches share one predicate,
 * handed to the db helpers.
 */
#include "games/mahjong/dl/dl_rules.h"

#include <algorithm>

namespace mahjong::dl {

namespace {

std::size_t at(int tile) { return static_cast<std::size_t>(tile); }

bool holds(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

}  // namespace

const std::vector<std::string>& fanKeys() {
    static const std::vector<std::string> keys{kBaseKey,     kSelfDrawKey, kFangPaoKey,     kJiaHuKey,     kMoBaoKey,
                                               kChongBaoKey, kDealerKey,   kThreeClosedKey, kKongBloomKey, kRobKongKey};
    return keys;
}

// Form and melds are searched together, so a meld may supply the terminal, the third suit or the
// pung shape. A form of three tiles or fewer is refused first, which rules out a hand reduced to
// one tile beside four melds.
bool meetsTingRequirements(const std::vector<Meld>& melds, const std::vector<int>& form) {
    if (form.size() <= 3) return false;
    if (db::isClosed(melds)) return false;
    if (db::suitsPresent(form, melds) < 3) return false;

    bool yaoJiu = std::any_of(form.begin(), form.end(), isTerminalOrHonor);
    for (const Meld& m : melds) yaoJiu = yaoJiu || std::any_of(m.tiles.begin(), m.tiles.end(), isTerminalOrHonor);
    if (!yaoJiu) return false;

    const std::vector<int> counts = tileHistogram(form);
    bool pungShape = std::any_of(melds.begin(), melds.end(), [](const Meld& m) { return m.kind != kChow; });
    for (int t = 0; t < kKinds; ++t) {
        const int n = counts[at(t)];
        if ((n >= 3 && (isSuited(t) || isWind(t))) || (n >= 2 && isDragon(t))) pungShape = true;
    }
    return pungShape && db::hasChowShape(form, melds);
}

bool canDeclareTing(const std::vector<int>& hand, const std::vector<Meld>& melds) {
    return db::anyFormMeets(hand, melds, dl::meetsTingRequirements);
}

std::vector<int> declaringDiscards(const std::vector<int>& hand, const std::vector<Meld>& melds) {
    return db::discardsMeeting(hand, melds, dl::meetsTingRequirements);
}

bool mayConcealKong(const std::vector<Meld>& melds) { return !db::isClosed(melds); }

DiscardClaims discardClaims(const std::vector<int>& hand, int tile, bool tingDeclared) {
    DiscardClaims c;
    if (tingDeclared || !isKind(tile)) return c;
    const auto copies = std::count(hand.begin(), hand.end(), tile);
    c.canPung = copies >= 2 && !isDragon(tile);
    c.canKong = copies >= 3;
    return c;
}

// For a self-drawn win the hand already holds the tile, so one copy is taken out to get back to
// the form that was waiting. For a discard the hand must come without the tile, or the size test
// fails.
bool isJiaHu(const std::vector<int>& hand, int meldCount, int tile, bool selfDrawn) {
    if (!isSuited(tile) || meldCount >= 4) return false;
    std::vector<int> form = hand;
    if (selfDrawn) {
        const auto it = std::find(form.begin(), form.end(), tile);
        if (it == form.end()) return false;
        form.erase(it);
    }
    if (static_cast<int>(form.size()) != db::formSize(meldCount)) return false;
    const int r = tileRank(tile);
    // The rank limits keep the neighbouring ids inside the tile's own suit.
    const bool closedWait = r >= 2 && r <= 8 && holds(form, tile - 1) && holds(form, tile + 1);
    const bool edgeOnThree = r == 3 && holds(form, tile - 2) && holds(form, tile - 1);
    const bool edgeOnSeven = r == 7 && holds(form, tile + 1) && holds(form, tile + 2);
    if (!closedWait && !edgeOnThree && !edgeOnSeven) return false;
    // Neighbours alone are not enough: 2-2-2-4 beside finished groups is completed by 3 and also
    // by 4, so a win on 3 passes the tests above and fails here.
    const std::vector<int> waits = db::formWaits(form, meldCount);
    return waits.size() == 1 && waits.front() == tile;
}

WinCheck checkWin(const ScoreInput& input) {
    WinCheck w = db::checkShape(input, {});
    if (!w.ok) return w;
    const int seat = input.seat;
    const int tile = input.winTile;
    const int meldCount = static_cast<int>(input.melds[at(seat)].size());
    // A moBao win takes neither of these two marks, so the two bao fans never appear together.
    w.kaDang = !w.moBao && isJiaHu(input.concealed, meldCount, tile, input.selfDrawn);
    w.baoZhongBao = !w.moBao && tile == input.baoTile;  // chongBao
    bool threeClosed = true;
    for (int p = 0; p < kSeats; ++p)
        if (p != seat && !db::isClosed(input.melds[at(p)])) threeClosed = false;

    addFan(w.fans, kBaseKey, 1);
    if (input.selfDrawn) addFan(w.fans, kSelfDrawKey, 1);
    if (!input.selfDrawn) addFan(w.fans, kFangPaoKey, 1);
    if (w.kaDang) addFan(w.fans, kJiaHuKey, 1);
    if (w.moBao) addFan(w.fans, kMoBaoKey, 2);
    if (w.baoZhongBao) addFan(w.fans, kChongBaoKey, 2);
    if (seat == seatMod(input.dealer)) addFan(w.fans, kDealerKey, 1);
    if (threeClosed) addFan(w.fans, kThreeClosedKey, 1);
    if (input.afterKong) addFan(w.fans, kKongBloomKey, 2);
    if (input.robKong) addFan(w.fans, kRobKongKey, 2);

    w.baseFan = 1;
    w.multiplier = 1;
    w.total = 0;
    for (const FanEntry& f : w.fans) w.total += f.value;
    w.fanKey = kBaseKey;
    int best = 0;
    // The search skips the base fan at index 0, and the strict comparison keeps the earliest of
    // equal fans. Base, selfDraw, chongBao and dealer make 1 + 1 + 2 + 1 = 5, with chongBao as the
    // key.
    for (std::size_t i = 1; i < w.fans.size(); ++i)
        if (w.fans[i].value > best) best = w.fans[i].value, w.fanKey = w.fans[i].key;
    w.winKind = w.moBao || w.baoZhongBao ? "bao" : input.selfDrawn ? "selfDraw" : "normal";
    return w;
}

int paymentFor(int total, bool closedPayer) {
    // A total of 5 costs an open payer 2^4 = 16 and a closed one 2^5 = 32. Both bounds are tested
    // before the shift, since a negative or too large shift count is undefined.
    const int exponent = total - 1 + (closedPayer ? 1 : 0);
    if (exponent < 0) return 1;
    if (exponent >= 10) return kPaymentCap;  // 2^10 already passes the cap
    return std::min(1 << exponent, kPaymentCap);
}

std::array<int, kSeats> payments(const ScoreInput& input, const WinCheck& win) {
    std::array<int, kSeats> pay{};
    if (!win.ok) return pay;
    const int winner = seatMod(input.seat);
    const bool everyone = input.selfDrawn || input.robKong;
    for (int p = 0; p < kSeats; ++p) {
        if (p == winner || (!everyone && p != seatMod(input.from))) continue;
        pay[at(p)] = paymentFor(win.total, db::isClosed(input.melds[at(p)]));
    }
    return pay;
}

WinRecord settle(const ScoreInput& input, const WinCheck& win, std::array<int, kSeats>& scores) {
    return db::recordWin(input, win, dl::payments(input, win), scores);
}

int nextDealer(int dealer, int winner, bool noWinner) {
    // With dealer 3 and winner 1 the deal passes to seat 0, not to the winner.
    if (noWinner || winner < 0 || winner == dealer) return dealer;
    return seatMod(dealer + 1);
}

}  // namespace mahjong::dl

// The Wuhan rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include <algorithm>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/wh/wh_rules.h"

namespace mahjong::wh {
namespace {

std::size_t seatAt(int seat) { return static_cast<std::size_t>(seat); }

WinContext fromCore(const mahjong::WinContext& c) { return {tableWinFlags(c)}; }

// A win on a discard learns from the table whether the discard followed its
// discarder's kong replacement.
WinContext withTableFlags(const TableState& s, WinContext c) {
    if (!c.selfDrawn && s.kongDiscardSeat >= 0 && s.kongDiscardSeat == s.lastDiscardSeat) c.kongDiscard = true;
    return c;
}

// Red dragon, pi zi, lai zi: the order special tiles are tested and offered in.
std::array<int, 3> specialOrder(const TableState& s) { return {kRedDragon, s.flipTile, s.laiZi}; }

// A special kan replaces every copy from the wall's end, so it needs a live
// wall tile for each.
bool specialKanPossible(const TableState& s, int seat, int tile) {
    if (!s.special().isSpecial(tile)) return false;
    const int copies = heldCount(s, seat, tile);
    return copies >= 1 && liveTilesLeft(rules(), s) >= copies;
}

void moveKongPoints(TableState& s, int from, int to, int amount) {
    s.scores[seatAt(from)] -= amount;
    s.kongPoints[seatAt(from)] -= amount;
    s.scores[seatAt(to)] += amount;
    s.kongPoints[seatAt(to)] += amount;
}

// Every copy of the special tile into one meld, 4 from each other seat, one
// replacement per copy: the hand keeps its size. The caller has checked it.
void declareSpecialKan(TableState& s, int seat, int tile) {
    auto& hand = s.hands[seatAt(seat)];
    Meld meld{kExposedKong, {}, seat};
    while (removeOneTile(hand, tile)) meld.tiles.push_back(tile);
    const int copies = static_cast<int>(meld.tiles.size());
    s.melds[seatAt(seat)].push_back(std::move(meld));
    const SpecialTiles special = s.special();
    appendLog(s,
              SpecialTiles::isHongZhong(tile) ? "log.kongZhong"
              : special.isPiZi(tile)          ? "log.kongPi"
                                              : "log.kongLai",
              seat, tile);
    for (int k = 1; k < kSeats; ++k) moveKongPoints(s, seatMod(seat + k), seat, kSpecialKanPayment);
    s.prompt = PlayerPrompt{};
    for (int i = 1; i < copies; ++i) {
        const int replacement = s.wall.back();
        s.wall.pop_back();
        addTileSorted(hand, replacement);
    }
    // The last replacement is the draw every kong ends with.
    mahjong::drawReplacement(rules(), s, seat);
}

class WhRules final : public RuleSetRules<TableState> {
public:
    WhRules() : RuleSetRules(tableDescription()) {}

    mahjong::WinCheck checkWin(const TableCore& s, int seat, int tile,
                               const mahjong::WinContext& context) const override {
        const WinCheck check = wh::checkWin(own(s), seat, tile, fromCore(context));
        // This rule set's check names no reading kind: the default stands.
        return mahjong::WinCheck{check.ok, check.reason, check.fans, check.fanTotal, kStandardReading,
                                 check.reading.pair, check.reading.shapes};
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   mahjong::WinContext context) const override {
        return wh::settleWin(own(s), winner, paying, tile, selfDrawn, fromCore(context));
    }
    std::vector<int> readyTiles(const TableCore& core, int seat) const override {
        const TableState& s = own(core);
        SeatTiles tiles = seatTiles(s, seat);
        // No win before the hand is opened, so no hint either.
        if (tiles.kouCount <= 0) return {};
        return bestTingTiles(s.hands[seatAt(seat)], [&](const std::vector<int>& rest) {
            tiles.concealed = rest;
            return wh::evaluateWinningTile(s.special(), tiles);
        });
    }

    void onHandStart(TableCore& core) const override {
        TableState& s = own(core);
        // The first wall tile is flipped; it is also the dealer's first tile.
        s.flipTile = s.wall.empty() ? kNoTile : s.wall.front();
        s.laiZi = laiZiFor(s.flipTile);
        if (!s.log.empty() && s.log.back().rfind("log.start", 0) == 0) s.log.pop_back();
        appendLog(s, "log.start", s.dealer, s.flipTile, s.laiZi);
    }
    void restrictClaims(const TableCore& s, int, int, int tile, ClaimOptions& options) const override {
        if (own(s).special().isSpecial(tile)) options = ClaimOptions{};
    }
    // Nobody wins on a discarded special tile either (a lai zi would
    // otherwise complete a hand as a wildcard).
    bool settleDiscardWins(TableCore& s, int from, int tile) const override {
        return !own(s).special().isSpecial(tile) && HandRules::settleDiscardWins(s, from, tile);
    }
    KongChoice kongChoice(const TableCore& core, int seat) const override {
        const TableState& s = own(core);
        for (int tile : specialOrder(s))
            if (specialKanPossible(s, seat, tile)) return KongChoice{true, tile, false};
        std::vector<KongOption> plain;
        HandRules::ownTurnKongs(s, seat, plain);
        for (const KongOption& k : plain)
            if (!s.special().isSpecial(k.tile)) return KongChoice{true, k.tile, k.added};
        return KongChoice{};
    }
    void payKong(TableCore& s, int seat, int kind, int payer) const override {
        wh::payKong(own(s), seat, kind, payer);
    }
    void ownTurnKongs(const TableCore& core, int seat, std::vector<KongOption>& options) const override {
        const TableState& s = own(core);
        // A tile is listed once for every test it passes: a red dragon that
        // is also the pi zi, or a special tile held four times, twice.
        for (int tile : specialOrder(s))
            if (specialKanPossible(s, seat, tile)) options.push_back(KongOption{tile, false});
        std::vector<KongOption> plain;
        HandRules::ownTurnKongs(s, seat, plain);
        for (const KongOption& k : plain)
            if (!s.special().isSpecial(k.tile) || specialKanPossible(s, seat, k.tile)) options.push_back(k);
    }
    bool declareChosenKong(TableCore& core, int seat, const KongChoice& kong) const override {
        TableState& s = own(core);
        const int kind = s.special().isSpecial(kong.tile) ? kKongSpecial : kong.added ? kKongAdded : kKongConcealed;
        return declareKongOfKind(s, seat, kong.tile, kind);
    }
    int setMelds(const TableCore& s, int seat) const override { return setMeldCount(own(s), seat); }
};

}  // namespace

// The row equals Guangdong's: 136 tiles, stacks 22/12/22/12, four-tile
// blocks, the same claim chances and the dealer kept on a washout.
const TableDescription& tableDescription() { return ruleSetTable("wh"); }

const HandRules& rules() { return onlyRules<WhRules>(); }

bool isLaiZi(const TableState& state, int tile) { return state.special().isLaiZi(tile); }
bool isPiZi(const TableState& state, int tile) { return state.special().isPiZi(tile); }
bool isHongZhong(int tile) { return SpecialTiles::isHongZhong(tile); }

int kouCount(const TableState& state, int seat) {
    if (!isSeat(seat)) return 0;
    const SpecialTiles special = state.special();
    int openings = 0;
    for (const Meld& m : state.melds[seatAt(seat)]) {
        if (isSpecialKan(special, m)) continue;
        if (m.kind == kChow || m.kind == kPung || m.kind == kExposedKong) ++openings;
        if (m.kind == kAddedKong) openings += 2;
    }
    return openings;
}

int setMeldCount(const TableState& state, int seat) {
    if (!isSeat(seat)) return 0;
    const SpecialTiles special = state.special();
    const auto& melds = state.melds[seatAt(seat)];
    return static_cast<int>(
        std::count_if(melds.begin(), melds.end(), [&](const Meld& m) { return !isSpecialKan(special, m); }));
}

SeatTiles seatTiles(const TableState& state, int seat) {
    if (!isSeat(seat)) return SeatTiles{};
    return SeatTiles{state.hands[seatAt(seat)], state.melds[seatAt(seat)], kouCount(state, seat)};
}

// ---- the hand --------------------------------------------------------------

const HandRules& rulesOf(const TableState&) { return rules(); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    return dealPreparedHand<TableState>(seed, dealer, scores);
}

ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile) {
    return mahjong::claimOptions(rules(), state, seat, discarder, tile);
}

bool claimMeld(TableState& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair) {
    // A special tile is never claimed.
    if (state.special().isSpecial(tile)) return false;
    return mahjong::claimMeld(rules(), state, seat, type, tile, from, chowPair);
}

bool declareKongOfKind(TableState& state, int seat, int tile, int kind) {
    if (state.handOver || !isSeat(seat) || state.currentSeat != seat || !isKind(tile)) return false;
    const bool special = state.special().isSpecial(tile);
    switch (kind) {
        case kKongConcealed:
            if (special || heldCount(state, seat, tile) < 4) return false;
            return mahjong::declareKong(rules(), state, seat, tile, true);
        case kKongAdded:
            if (pungIndex(state, seat, tile) < 0 || heldCount(state, seat, tile) < 1) return false;
            return mahjong::declareKong(rules(), state, seat, tile, false);
        case kKongSpecial:
            if (!specialKanPossible(state, seat, tile)) return false;
            declareSpecialKan(state, seat, tile);
            return true;
        default: return false;
    }
}

void payKong(TableState& state, int seat, int kind, int payer) {
    if (!isSeat(seat)) return;
    if (kind == kExposedKong) {
        if (isSeat(payer) && payer != seat) moveKongPoints(state, payer, seat, 2);
        return;
    }
    const int amount = kind == kConcealedKong ? 2 : 1;
    for (int k = 1; k < kSeats; ++k) moveKongPoints(state, seatMod(seat + k), seat, amount);
}

PlayerPrompt tingList(const TableState& state) { return preparePlayerTurn(state); }

int nextDealer(int dealer, int winner, bool keep) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, keep);
}

// ---- seat 0 ----------------------------------------------------------------

bool playerSelfKong(TableState& state, int tile) {
    if (!playerKongAllowed(rules(), state, tile)) return false;
    if (state.special().isSpecial(tile)) return declareKongOfKind(state, 0, tile, kKongSpecial);
    return mahjong::playerSelfKong(rules(), state, tile);
}

// ---- win check, settlement --------------------------------------------------

WinCheck checkWin(const TableState& state, int seat, int tile, const WinContext& context) {
    if (!isSeat(seat)) return wh::checkWin(state.special(), SeatTiles{}, seat, tile, context);
    return wh::checkWin(state.special(), seatTiles(state, seat), seat, tile, withTableFlags(state, context));
}

std::vector<int> evaluateWinningTile(const TableState& state, int seat) {
    if (!isSeat(seat)) return {};
    return wh::evaluateWinningTile(state.special(), seatTiles(state, seat));
}

TileHint winningTileHint(const TableState& state, int seat) {
    if (!isSeat(seat)) return TileHint{};
    return wh::winningTileHint(state.special(), seatTiles(state, seat));
}

bool settleWin(TableState& state, int winner, int fromSeat, int tile, bool selfDrawn, WinContext context) {
    if (state.handOver || !isSeat(winner)) return false;
    context.selfDrawn = selfDrawn;
    const WinClaim claim = seatWinClaim<WinClaim>(state, winner, fromSeat, tile, selfDrawn,
                                                  withTableFlags(state, context), seatTiles(state, winner));
    std::array<int, kSeats> scores = state.scores;
    const std::optional<WinRecord> record = wh::settleWin(state.special(), claim, scores);
    if (!record) return false;

    state.scores = scores;
    state.wins.push_back(*record);
    appendLog(state, "log.winFanUnit", winner, record->fanTotal, record->points);
    state.winnerSizeClass = record->sizeClass;
    state.winnerBigFanCount = record->bigFanCount;
    state.winnerLaiZiHeld = record->laiZiHeld;
    HandResult& r = closeHandOnWin(state, winner, record->fromSeat, selfDrawn, record->tile, record->deltas);
    r.fanTotal = record->fanTotal;
    r.fans = record->fans;
    appendLog(state, "log.endWinHu", winner);
    return true;
}

}  // namespace mahjong::wh

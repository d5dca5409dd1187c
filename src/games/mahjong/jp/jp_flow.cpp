// The riichi rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include <algorithm>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/jp/jp_rules.h"

namespace mahjong::jp {
namespace {

// Only casts; callers test isSeat first where the seat may be out of range.
std::size_t flowSlot(int seat) { return static_cast<std::size_t>(seat); }

bool holdsTile(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

// The prompt's riichi flag follows every action.
void syncRiichi(TableState& s) { s.canRiichi = riichiAllowed(s); }

// Overrides the shared flow's hooks with the riichi rules: furiten, the dead wall, ippatsu and the
// limits on a seat in riichi. The rules object holds no hand data; what changes during a hand
// lives in the TableState reached through own().
class JpRules final : public RuleSetRules<TableState> {
public:
    JpRules() : RuleSetRules(tableDescription()) {}

    // Wins on a discard or a robbed kong pass the furiten test here, so every
    // path of the flow (seat 0's prompt, computer wins, robbing) obeys it.
    WinCheck checkWin(const TableCore& core, int seat, int tile, const WinContext& context) const override {
        const TableState& s = own(core);
        WinCheck out;
        // Furiten is tested before scoring, so a blocked seat gets the reason "furiten" even if
        // the tiles would form no winning hand. A self-drawn win skips the test.
        if (!context.selfDrawn && isSeat(seat) && !furitenAllows(s, seat, tile)) {
            out.reason = "furiten";
            return out;
        }
        WinContext ctx = context;
        // For a plain discard the last-tile flag is worked out here from the wall and replaces the
        // caller's value; self-draws and robbed kongs keep the flag they came with.
        if (!ctx.selfDrawn && !ctx.robbingKong) ctx.lastTileFlag = wallExhausted(*this, s);
        // The jp:: prefix selects the free scoring function; the bare name would find this member
        // instead.
        const ScoredWin win = jp::checkWin(s, seat, tile, ctx);
        out.ok = win.ok;
        out.reason = win.reason;
        out.fans = win.value.fans;
        // The shared total carries han. Fu has no place in WinCheck.
        out.total = win.value.han;
        out.readingKind = win.readingKind;
        out.pairTile = win.pairTile;
        out.melds = win.sets;
        return out;
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return jp::settleWin(own(s), winner, paying, tile, selfDrawn, context);
    }
    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        return seatBestTingTiles(s, seat, &gd::waitingTilesOf);
    }

    // The dead wall leaves the wall's end once the deal is done (the deal
    // takes from the front only, so these are the wall's last tiles).
    void onHandStart(TableCore& core) const override {
        TableState& s = own(core);
        // The min keeps the iterator arithmetic inside the wall if it holds fewer tiles than the
        // dead wall needs.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(table.deadWall), s.wall.size());
        // The tiles are copied out before the resize below drops them from the live wall.
        s.deadWall.assign(s.wall.end() - static_cast<long>(n), s.wall.end());
        s.wall.resize(s.wall.size() - n);
        s.doraIndicators.clear();
        s.uraIndicators.clear();
        // Both indicators are copies; the tiles stay in the dead wall at places 0 and
        // kUraIndicatorAt. Kan-dora tiles are taken from the other end.
        if (!s.deadWall.empty()) s.doraIndicators.push_back(s.deadWall.front());
        if (s.deadWall.size() > kUraIndicatorAt) s.uraIndicators.push_back(s.deadWall[kUraIndicatorAt]);
    }

    // A seat in riichi may only win on a discard.
    void restrictClaims(const TableCore& core, int seat, int, int, ClaimOptions& options) const override {
        // canWin is left as it is, so only the calls that would form a meld are withdrawn.
        if (!own(core).riichi[flowSlot(seat)]) return;
        options.canPung = false;
        options.canKong = false;
        options.chowPairs.clear();
    }

    bool resolveClaims(TableCore& core, int from, int tile) const override {
        TableState& s = own(core);
        // The flag is assigned either way, so a later discard outside the waits clears it again.
        // It is set before the shared resolution runs.
        if (isSeat(from))
            s.discardFuriten[flowSlot(from)] =
                holdsTile(gd::waitingTilesOf(s.hands[flowSlot(from)], static_cast<int>(s.melds[flowSlot(from)].size())), tile);
        return HandRules::resolveClaims(core, from, tile);
    }

    void beforeLiveDraw(TableCore& core, int seat) const override {
        // Discard furiten lasts from a seat's discard to its next live draw. passFuriten is not
        // touched here and stays for the hand.
        if (isSeat(seat)) own(core).discardFuriten[flowSlot(seat)] = false;
    }

    void onClaimedMeld(TableCore& core, int, int type) const override {
        TableState& s = own(core);
        // A claim by one seat ends ippatsu for all four.
        s.ippatsu = {};
        if (type == kExposedKong && !s.deadWall.empty()) {
            // The tile moves from one list to the other, so their sizes still add up: 14 + 0
            // becomes 13 + 1.
            s.kanDoraIndicators.push_back(s.deadWall.back());
            s.deadWall.pop_back();
        }
    }

    void tilesSetAside(const TableCore& core, std::vector<int>& out) const override {
        // The dora and ura indicators are left out because they are copies of tiles already in
        // deadWall; adding them would count those tiles twice.
        const TableState& s = own(core);
        out.insert(out.end(), s.deadWall.begin(), s.deadWall.end());
        out.insert(out.end(), s.kanDoraIndicators.begin(), s.kanDoraIndicators.end());
    }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("jp"); }

const HandRules& rules() { return onlyRules<JpRules>(); }
const HandRules& rulesOf(const TableState&) { return rules(); }

void afterSharedStep(TableState& state) { syncRiichi(state); }

TableState startHand(std::uint32_t seed, int dealer, int prevailingWind, int roundNumber, int repeatCount,
                     std::optional<std::array<int, kSeats>> scores, int riichiSticks) {
    TableState s;
    // Negative carried-over counts are treated as 0.
    s.repeatCount = std::max(0, repeatCount);
    s.riichiSticks = std::max(0, riichiSticks);
    const std::array<int, kSeats> points =
        scores ? *scores : std::array<int, kSeats>{kStartingPoints, kStartingPoints, kStartingPoints, kStartingPoints};
    // The order matters: the deal fills the hands, the dealer's prompt is then prepared from them,
    // and syncRiichi comes last because riichiAllowed reads prompt.waitingTiles.
    mahjong::startHand(rules(), s, seed, dealer, prevailingWind, roundNumber, &points);
    if (s.currentSeat == 0) s.prompt = preparePlayerTurn(s);
    syncRiichi(s);
    return s;
}

bool furitenAllows(const TableState& state, int seat, int tile) {
    // Pass furiten refuses every tile, and so does a seat number out of range.
    if (!isSeat(seat) || state.passFuriten[flowSlot(seat)]) return false;
    if (!state.discardFuriten[flowSlot(seat)]) return true;
    // Under discard furiten a tile is refused if it is among the seat's current waits, whichever
    // of them was discarded: waiting on tiles 3 and 6 after discarding 3, the seat is refused 6 as
    // well.
    return !holdsTile(waitingTiles(state, seat), tile);
}

void resolveAiClaims(TableState& state, int discarder, int tile) {
    mahjong::resolveComputerClaims(rules(), state, discarder, tile, true);
    syncRiichi(state);
}

void endHand(TableState& state) {
    mahjong::endHand(state);
    // riichiAllowed depends on handOver, so the flag is recomputed once the hand has ended.
    syncRiichi(state);
}

bool riichiAllowed(const TableState& s) {
    return !s.handOver && s.phase == kPhaseAct && s.currentSeat == 0 && !s.riichi[0] && s.melds[0].empty() &&
           !s.prompt.waitingTiles.empty() && s.scores[0] >= kRiichiCost;
}

int nextPrevailingWind(int wind, int roundNumber) { return mahjong::nextPrevailingWind(wind, roundNumber); }

int nextDealer(int dealer, int winner, bool washout) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, washout);
}

int seatWind(const TableState& state, int seat) { return jp::seatWind(state.dealer, seat); }

// ---- seat 0 ----------------------------------------------------------------

bool playerRiichi(TableState& s) {
    // Everything below changes the state, so the test comes first and a refusal has no effect.
    if (!riichiAllowed(s)) return false;
    // The deposit moves from the score to the table, for example 25000 points and no stick to
    // 24000 and one stick.
    s.scores[0] -= kRiichiCost;
    ++s.riichiSticks;
    s.riichi[0] = true;
    s.ippatsu[0] = true;
    appendLog(s, "log.reach", 0);
    // The prompt is rebuilt with riichi already set; syncRiichi then turns canRiichi off, as a
    // seat can declare only once.
    s.prompt = preparePlayerTurn(s);
    syncRiichi(s);
    return true;
}

bool playerPass(TableState& s) {
    if (s.handOver || s.prompt.kind != kPromptClaim) return false;
    // Letting a winning discard go blocks every later win on a discard or a
    // robbed kong in this hand; a self-drawn win stays open.
    if (s.prompt.canWin) s.passFuriten[0] = true;
    // The flag above is set before the shared pass carries the hand on.
    return mahjong::playerPass(s);
}

// ---- computer seats --------------------------------------------------------

int chooseAiDiscard(const TableState& state, int seat) {
    // -1 stands for no discard when the seat number is out of range.
    if (!isSeat(seat)) return -1;
    const int melds = static_cast<int>(state.melds[flowSlot(seat)].size());
    // The callback rates the tiles left after a discard by the length of their wait list; yaku,
    // dora and furiten play no part in that number.
    return chooseRegionalDiscard(state.hands[flowSlot(seat)], melds, [melds](const std::vector<int>& rest) {
        return static_cast<int>(gd::waitingTilesOf(rest, melds).size());
    });
}

}  // namespace mahjong::jp

// The Guizhou rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it. Wins are checked and paid by
// gz_scoring over a ScoreTable copied from the table.
#include <algorithm>
#include <numeric>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/cs/cs_scoring.h"
#include "games/mahjong/gz/gz_rules.h"

namespace mahjong::gz {
namespace {

std::size_t seatAt(int i) { return static_cast<std::size_t>(i); }

// Settlements work on this copy, so one that is refused halfway leaves the real table as it was. A
// field the scoring reads must be copied here, or it would see the default value.
ScoreTable scoreTableOf(const TableState& s) {
    ScoreTable t;
    t.hands = s.hands;
    t.melds = s.melds;
    t.wall = s.wall;
    t.drawIndex = s.drawIndex;
    t.lastDraw = s.lastDrawnTile;
    t.lastDiscardSeat = s.lastDiscardSeat;
    t.kongDiscardSeat = s.kongDiscardSeat;
    t.tingDeclared = s.tingDeclared;
    t.lastKongKind = s.lastKongKind;
    t.scores = s.scores;
    t.handDelta = s.handDelta;
    t.wins = s.wins;
    t.multiWin = s.multiWin;
    return t;
}

// Takes back what a settlement changed. The turned chicken stays where it
// lies on the wall, so the live wall keeps counting it.
void takeSettlement(TableState& s, ScoreTable&& t) {
    // Just these four fields come back; other changes the scoring makes to its copy are dropped.
    s.scores = t.scores;
    s.handDelta = t.handDelta;
    s.wins = std::move(t.wins);
    s.multiWin = t.multiWin;
}

// The discarder of the tile a not self-drawn, not robbing check is about.
bool discarderInTing(const TableCore& s) {
    return isSeat(s.lastDiscardSeat) && RuleSetRules<TableState>::own(s).tingDeclared[seatAt(s.lastDiscardSeat)];
}

WinContext gzContext(const TableCore& s, const mahjong::WinContext& c) {
    WinContext out;
    takeTableFlags(out, c);
    // A self draw or a robbed kong does not win on a discard, so lastDiscardSeat would name the
    // seat of an earlier, unrelated one.
    out.discarderInTing = !c.selfDrawn && !c.robbingKong && discarderInTing(s);
    return out;
}

mahjong::WinCheck coreCheck(const WinCheck& c) {
    // The values are given by position and must follow the member order of the shared WinCheck.
    return mahjong::WinCheck{c.ok, c.reason, c.fans, c.total, c.reading.readingKind, c.reading.pairTile, c.reading.melds};
}

// The prompt and its Guizhou fields, rebuilt after every operation that may
// hand the turn to seat 0 or take it away.
void refreshPrompt(TableState& s) {
    // The offer is cleared before the early return, so none outlives seat 0's turn. Outside that
    // turn `prompt` is left alone, because it may hold a claim offer that playerRon still has to
    // read.
    s.promptInTing = s.tingDeclared[0];
    s.canDeclareTing = false;
    if (s.handOver || s.phase != kPhaseAct || s.currentSeat != 0) return;
    s.prompt = preparePlayerTurn(s);
    // The hint already holds the waits of the best discard.
    s.canDeclareTing = s.tingWindow && !s.tingDeclared[0] && !s.prompt.waitingTiles.empty();
}

// The shared flow calls these overrides with a TableCore, and `own` gives back the Guizhou table
// behind it. The class keeps no state of its own; everything lives in the table.
class GzRules final : public RuleSetRules<TableState> {
public:
    GzRules() : RuleSetRules(tableDescription()) {}

    mahjong::WinCheck checkWin(const TableCore& s, int seat, int tile,
                               const mahjong::WinContext& context) const override {
        return coreCheck(gz::checkWin(own(s), seat, tile, gzContext(s, context)));
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   mahjong::WinContext context) const override {
        TableState& state = own(s);
        // A computer seat in ting gives up its drawn tile instead of winning on it.
        if (selfDrawn && winner != 0 && isSeat(winner) && state.tingDeclared[seatAt(winner)]) return false;
        // Must be set before gzContext runs, which reads it to decide whether the discarder's ting
        // counts.
        context.selfDrawn = selfDrawn;
        return settleSingleWin(state, winner, paying, tile, selfDrawn, gzContext(s, context));
    }
    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        if (!isSeat(seat)) return {};
        const std::vector<Meld>& melds = s.melds[seatAt(seat)];
        // The predicate receives the hand after one discard and asks for its waits with the melds
        // unchanged. An empty result means that no discard leaves a waiting hand.
        return bestTingTiles(s.hands[seatAt(seat)], [&melds](const std::vector<int>& rest) { return waitsOf(rest, melds); });
    }

    void onHandStart(TableCore& s) const override {
        TableState& state = own(s);
        // Computer seats dealt a waiting hand are in ting from the start.
        for (int k = 0; k < kSeats; ++k) {
            const int seat = seatMod(s.dealer + k);
            // Seat 0 is left out because the player declares through playerDeclareTing.
            if (seat != 0 && !waitsOf(s.hands[seatAt(seat)], s.melds[seatAt(seat)]).empty())
                state.tingDeclared[seatAt(seat)] = true;
        }
    }
    void restrictClaims(const TableCore& s, int seat, int, int, ClaimOptions& options) const override {
        // A seat in ting keeps its hand, so pung and kong are withdrawn while its win option stays
        // untouched. kongChoice below does the same for kongs on its own turn.
        if (isSeat(seat) && RuleSetRules<TableState>::own(s).tingDeclared[seatAt(seat)]) {
            options.canPung = false;
            options.canKong = false;
        }
    }
    KongChoice kongChoice(const TableCore& s, int seat) const override {
        if (isSeat(seat) && RuleSetRules<TableState>::own(s).tingDeclared[seatAt(seat)]) return {};
        return firstKong(s, seat);
    }
    void payKong(TableCore& s, int seat, int kind, int payer) const override {
        if (!isSeat(seat)) return;
        TableState& state = own(s);
        switch (kind) {
            case kConcealedKong:
                // The kind is stored on the table itself because payDou copies back scores and
                // deltas alone. Later settlements receive it through scoreTableOf. Concealed and
                // added kongs name the seat itself as the other seat, an exposed one names the
                // payer.
                state.lastKongKind[seatAt(seat)] = kKongConcealed;
                payDou(state, seat, kDouKindConcealed, seat);
                break;
            case kAddedKong:
                state.lastKongKind[seatAt(seat)] = kKongAdded;
                payDou(state, seat, kDouKindAdded, seat);
                break;
            case kExposedKong:
                state.lastKongKind[seatAt(seat)] = kKongExposed;
                payDou(state, seat, kDouKindExposed, payer);
                break;
            default: break;
        }
    }
    bool settleDiscardWins(TableCore& s, int from, int tile) const override {
        TableState& state = own(s);
        // All claims on the discard are collected first and settled together, so one tile can have
        // several winners.
        return gz::settleDiscardWins(state, collectWinClaims(state, from, tile), from, tile);
    }
    bool resolveClaims(TableCore& s, int from, int tile) const override {
        TableState& state = own(s);
        // Both flags fall before the shared flow goes on, so everything it does after this discard
        // sees them closed. The dealer's discard ends the opening round; seat 0's own discard ends
        // its chance to declare ting. The base call is qualified because the bare name would
        // recurse.
        if (from == s.dealer) state.openingRound = false;
        if (from == 0) state.tingWindow = false;
        return HandRules::resolveClaims(s, from, tile);
    }
};

// Ends the hand on the settled win records.
void endWithWins(TableState& s) {
    // Makes a second call harmless: a closed hand is not closed or logged again.
    if (s.handOver || s.wins.empty()) return;
    s.canDeclareTing = false;
    const HandSummary sum = summarizeHand(s);
    // The result takes one winner and the summed deltas of all records from the summary. The fan
    // fields are filled in afterwards because no check is passed here.
    HandResult& r = closeHandOnWin(s, sum.winner, sum.from, sum.selfDrawn, sum.tile, sum.winDelta);
    r.fanTotal = sum.total;
    r.fans = s.wins.front().fans;  // the result panel's fan line is the first win's
    for (const WinRecord& w : s.wins) appendLog(s, "log.winFanUnit", w.seat, w.total, 0);
    appendLog(s, "log.endWinHu", sum.winner);
}

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("gz"); }

const HandRules& rules() { return onlyRules<GzRules>(); }

const HandRules& rulesOf(const TableState&) { return rules(); }
void afterSharedStep(TableState& state) { refreshPrompt(state); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    TableState state;
    // A null pointer stands for no carried scores. The pointer refers to this function's own
    // parameter, so it is valid just for the call. The prompt is refreshed afterwards, once dealt
    // waiting hands have been marked as ting.
    mahjong::startHand(rules(), state, seed, dealer, kEast, 1, scores ? &*scores : nullptr);
    refreshPrompt(state);
    return state;
}

std::vector<WinClaim> collectWinClaims(const TableState& state, int discarder, int tile) {
    if (!isSeat(discarder)) return {};
    // The discarder's ting flag is passed separately, since it belongs to the context of each
    // claim and not to one claimant.
    return collectWinClaims(scoreTableOf(state), discarder, tile, state.tingDeclared[seatAt(discarder)]);
}

bool settleDiscardWins(TableState& state, const std::vector<WinClaim>& claims, int discarder, int tile) {
    if (state.handOver) return false;
    ScoreTable t = scoreTableOf(state);
    if (!settleDiscardWins(t, claims, discarder, tile)) return false;
    // The results must be back in the table before endWithWins, which reads `state.wins` and does
    // nothing while it is empty.
    takeSettlement(state, std::move(t));
    endWithWins(state);
    return true;
}

// Follows the same path as the discard wins for one given winner: settle a copy, take the results
// back, then close the hand. A refusal returns before the table is touched.
bool settleSingleWin(TableState& state, int winner, int from, int tile, bool selfDrawn, const WinContext& context) {
    if (state.handOver) return false;
    ScoreTable t = scoreTableOf(state);
    if (!settleSingleWin(t, winner, from, tile, selfDrawn, context)) return false;
    takeSettlement(state, std::move(t));
    endWithWins(state);
    return true;
}

bool claimMeld(TableState& state, int seat, int type, int tile, int discarder) {
    // Chow and every other type are turned away here, before the shared flow sees them.
    if (type != kPung && type != kExposedKong) return false;
    const bool done = mahjong::claimMeld(rules(), state, seat, type, tile, discarder);
    // Claiming a meld costs seat 0 its chance to declare ting, but a refused claim leaves the
    // window open.
    if (done && seat == 0) state.tingWindow = false;
    refreshPrompt(state);
    return done;
}

bool declareKong(TableState& state, int seat, int tile, bool concealed) {
    if (isSeat(seat) && state.tingDeclared[seatAt(seat)]) return false;
    const bool done = mahjong::declareKong(rules(), state, seat, tile, concealed);
    refreshPrompt(state);
    return done;
}

bool payDou(TableState& state, int seat, int kind, int otherSeat) {
    // A partial copy is enough for a kong payment. It changes scores and hand deltas together, so
    // the two stay in step, and a refused payment changes neither.
    ScoreTable t;
    t.scores = state.scores;
    t.handDelta = state.handDelta;
    if (!payDou(t, seat, kind, otherSeat)) return false;
    state.scores = t.scores;
    state.handDelta = t.handDelta;
    return true;
}

void endHand(TableState& state) {
    // Settled records take precedence; without them the shared flow ends the hand.
    if (!state.wins.empty()) {
        endWithWins(state);
        return;
    }
    mahjong::endHand(state);
    state.canDeclareTing = false;
}

PlayerPrompt preparePlayerTurn(const TableState& state) {
    PlayerPrompt p = mahjong::preparePlayerTurn(rules(), state);
    // Keeps the offered kongs in line with selfKongAllowed, which refuses them in ting. The other
    // options stay.
    if (state.tingDeclared[0]) p.kongOptions.clear();
    return p;
}

bool declareTingAllowed(const TableState& state) {
    if (state.handOver || state.phase != kPhaseAct || state.currentSeat != 0) return false;
    if (!state.tingWindow || state.tingDeclared[0]) return false;
    // Tests the hand afresh instead of trusting `canDeclareTing`. The tile search comes last,
    // after the cheap flag tests.
    return !rules().readyTiles(state, 0).empty();
}

bool selfKongAllowed(const TableState& state, int tile) {
    return !state.tingDeclared[0] && mahjong::playerKongAllowed(rules(), state, tile);
}

bool playerSelfKong(TableState& state, int tile) {
    if (!selfKongAllowed(state, tile)) return false;
    const bool done = mahjong::playerSelfKong(rules(), state, tile);
    refreshPrompt(state);
    return done;
}

bool playerDeclareTing(TableState& state) {
    if (!declareTingAllowed(state)) return false;
    state.tingDeclared[0] = true;
    appendLog(state, "log.declareTing", 0);
    // The refresh withdraws the ting offer and the kong options that were valid a moment ago.
    refreshPrompt(state);
    return true;
}

bool playerPung(TableState& state) {
    const bool done = mahjong::playerPung(rules(), state);
    // As in claimMeld, just a successful claim closes the window. The refresh then gives seat 0
    // the options of the turn it has won.
    if (done) state.tingWindow = false;
    refreshPrompt(state);
    return done;
}

bool playerExposedKong(TableState& state) {
    const bool done = mahjong::playerExposedKong(rules(), state);
    if (done) state.tingWindow = false;
    refreshPrompt(state);
    return done;
}

bool playerRon(TableState& state) {
    if (state.handOver || state.prompt.kind != kPromptClaim || !state.prompt.canWin) return false;
    // Seat and tile are copied out of the prompt before settling, which may change it.
    const int from = state.prompt.seat;
    const int tile = state.prompt.tile;
    if (!isSeat(from)) return false;
    WinClaim mine;
    mine.seat = 0;
    // This claim is built by hand and does not pass through gzContext, so the discarder's ting has
    // to be set here. Without it seat 0's win would be checked and paid as if the discarder were
    // not in ting.
    mine.context.discarderInTing = state.tingDeclared[seatAt(from)];
    if (!checkWin(state, 0, tile, mine.context).ok) return false;
    std::vector<WinClaim> claims{mine};
    // Other seats that win on the same tile are paid in the same settlement, with seat 0's claim
    // at the head of the list.
    const std::vector<WinClaim> others = collectWinClaims(state, from, tile);
    claims.insert(claims.end(), others.begin(), others.end());
    // The offer closes only when the wins are settled.
    return settleDiscardWins(state, claims, from, tile);
}

WinCheck checkWin(const TableState& state, int seat, int tile, WinContext context) {
    return checkSeatWin(state, seat, tile, context);
}

std::vector<int> winningTiles(const TableState& state, int seat) { return checkedKinds(state, seat, kSuitedKinds); }

TileHint winningTileHint(const TableState& state, int seat) {
    // Tries the suited kinds in rising order through checkWin itself, because waitsOf looks at the
    // shape alone and gives no fans.
    std::vector<int> tiles(static_cast<std::size_t>(kSuitedKinds));
    std::iota(tiles.begin(), tiles.end(), 0);
    return firstWinningHint(tiles, [&](int t) {
        WinCheck check = checkWin(state, seat, t, WinContext{});
        return TileHint{check.ok, check.total, std::move(check.fans)};
    });
}

// Borrows the cs rule set's search, so a change to the waits there also changes ting, readyTiles
// and the computer discard here.
std::vector<int> waitsOf(const std::vector<int>& concealed, const std::vector<Meld>& melds) {
    return cs::waitingTiles(cs::SeatTiles{concealed, melds});
}

HandSummary summarizeHand(const TableState& state) {
    // Copies the payment fields and records alone, not hands or wall. If the summary comes to read
    // another field, it must be added here.
    ScoreTable t;
    t.scores = state.scores;
    t.handDelta = state.handDelta;
    t.wins = state.wins;
    t.multiWin = state.multiWin;
    return summarizeHand(t);
}

std::vector<int> winnerSeats(const TableState& state) {
    std::vector<int> out;
    for (const WinRecord& w : state.wins) out.push_back(w.seat);
    return out;
}

int nextDealer(const TableState& state) {
    // Works from the win records, so it has to run before the table is replaced by the next hand.
    // The dealer rule itself is the cs one, which is also told about a hand without a winner or
    // with several.
    const HandSummary sum = summarizeHand(state);
    return cs::nextDealer(state.dealer, sum.winner, sum.noWinner, sum.multiWin, sum.from);
}

}  // namespace mahjong::gz

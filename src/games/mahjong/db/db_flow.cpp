// The Dongbei and Dalian rules as a filling of the shared hand flow: the bao
// tile and its swaps, the ting discipline, one winner per discard (the first
// seat in turn order), the claim order and the computer seats.
#include "games/mahjong/db/db_flow.h"

#include <algorithm>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/regional_ai.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/dl/dl_rules.h"

namespace mahjong::db {
namespace {

// Bounds how many tiles one swapBao call can take from the back of the wall.
constexpr int kSwapsPerCall = 4;

std::size_t seatIx(int seat) { return static_cast<std::size_t>(seat); }
bool isDalian(const TableState& s) { return s.variant == Variant::Dalian; }

bool contains(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

int meldCount(const TableState& s, int seat) { return static_cast<int>(s.melds[seatIx(seat)].size()); }

bool seatZeroActs(const TableState& s) { return !s.handOver && s.phase == kPhaseAct && s.currentSeat == 0; }

std::vector<int> declaringDiscardsOf(const TableState& s, int seat) {
    const auto& hand = s.hands[seatIx(seat)];
    const auto& melds = s.melds[seatIx(seat)];
    return isDalian(s) ? dl::declaringDiscards(hand, melds) : db::declaringDiscards(hand, melds);
}

// Gathers everything the scoring reads, so the rule functions need no table. For a self-draw the
// tile argument is ignored and the last drawn tile is used, which is why callers may pass kNoTile.
ScoreInput inputFor(const TableState& s, int seat, int tile, const WinContext& context) {
    ScoreInput in;
    in.seat = seat;
    // If seat 2 wins on seat 1's discard, from is 1; if seat 2 draws the tile itself, from is 2. A
    // robbed kong names the seat that declared it.
    in.from = context.selfDrawn ? seat : (context.robbingKong ? s.robKongSeat : s.lastDiscardSeat);
    in.dealer = s.dealer;
    in.concealed = s.hands[seatIx(seat)];
    in.melds = s.melds;
    in.winTile = context.selfDrawn ? s.lastDrawnTile : tile;
    in.selfDrawn = context.selfDrawn;
    in.robKong = context.robbingKong;
    in.afterKong = context.afterKong;
    in.baoTile = s.baoTile;
    in.baoSwapCount = s.baoSwapCount;
    in.tingDeclared = s.tingDeclared;
    return in;
}

// A finished hand is refused before either rule set is asked, so no win can be reported on it.
db::WinCheck variantCheck(const TableState& s, const ScoreInput& in) {
    if (s.handOver) {
        db::WinCheck out;
        out.reason = "over";
        return out;
    }
    return isDalian(s) ? dl::checkWin(in) : db::checkWin(in);
}

mahjong::WinCheck toFrameCheck(const db::WinCheck& w) {
    // The values are matched by position, so their order must follow the member order of
    // mahjong::WinCheck.
    return mahjong::WinCheck{w.ok, w.reason, w.fans, w.total, w.readingKind, w.pairTile, w.melds};
}

// Seat 0's own-turn prompt again after the shared flow prepared its own.
void refreshPrompt(TableState& s) {
    // A prompt that is already there is kept; only an empty one on seat 0's own turn is filled.
    // Calling this again after any step therefore does no harm.
    if (seatZeroActs(s) && s.prompt.kind == kPromptNone) s.prompt = preparePlayerTurn(s);
}

// Declared ahead because DbRules calls both, while resolveAiClaims in turn needs dbRules.
bool settleOnTable(TableState& s, int winner, int paying, int tile, bool selfDrawn, WinContext context);
bool resolveAiClaims(const HandRules& rules, TableState& s, int from, int tile);

// The hooks through which the shared hand flow asks for these rules. The object holds only its
// variant; everything about a hand lives in the TableState reached through own(core), so one
// instance per variant can serve every table.
class DbRules final : public RuleSetRules<TableState> {
public:
    explicit DbRules(Variant variant) : RuleSetRules(tableDescription(variant)), variant_(variant) {}

    mahjong::WinCheck checkWin(const TableCore& core, int seat, int tile, const WinContext& context) const override {
        return toFrameCheck(db::checkWin(own(core), seat, tile, context));
    }
    bool settleWin(TableCore& core, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return settleOnTable(own(core), winner, paying, tile, selfDrawn, context);
    }
    std::vector<int> readyTiles(const TableCore& core, int seat) const override {
        const TableState& s = own(core);
        return tingList(s.hands[seatIx(seat)], meldCount(s, seat));
    }

    void onHandStart(TableCore& core) const override {
        TableState& s = own(core);
        if (wallEmpty(s)) return;
        // The bao leaves the back of the wall and from then on exists only in baoTile. With an
        // empty wall the field is left as it was.
        s.baoTile = s.wall.back();
        s.wall.pop_back();
    }
    void restrictClaims(const TableCore& core, int seat, int, int tile, ClaimOptions& options) const override {
        const TableState& s = own(core);
        // A seat in ting may no longer change its melds, but canWin is left alone so that it can
        // still take its winning tile.
        if (s.tingDeclared[seatIx(seat)]) {
            options.canPung = options.canKong = false;
            options.chowPairs.clear();
        }
        // canKong is not touched here. takeSureKong tests canPung as well, so clearing this flag
        // also keeps it from taking a dragon.
        if (variant_ == Variant::Dalian && isDragon(tile)) options.canPung = false;
    }
    // Looks for a concealed kong first, lowest tile kind first, then for a held tile that extends
    // an exposed pung. The last field of the answer is true for the added kind, and a default
    // answer means no kong. Dalian offers the concealed kind only when mayConcealKong accepts the
    // seat's melds.
    KongChoice kongChoice(const TableCore& core, int seat) const override {
        const TableState& s = own(core);
        KongChoice out;
        if (s.tingDeclared[seatIx(seat)]) return out;
        const bool open = dl::mayConcealKong(s.melds[seatIx(seat)]);
        if (variant_ == Variant::Dongbei || open) {
            const std::vector<int> counts = tileHistogram(s.hands[seatIx(seat)]);
            for (int t = 0; t < kKinds; ++t)
                if (counts[seatIx(t)] == 4) return KongChoice{true, t, false};
        }
        for (const Meld& m : s.melds[seatIx(seat)])
            if (m.kind == kPung && !m.tiles.empty() && heldCount(s, seat, m.tiles.front()) > 0)
                return KongChoice{true, m.tiles.front(), true};
        return out;
    }
    void payKong(TableCore& core, int seat, int kind, int) const override {
        // Kongs cost nothing here; a concealed or added one may kill the bao.
        TableState& s = own(core);
        if (!isSeat(seat)) return;
        s.lastKongKind[seatIx(seat)] = kind == kConcealedKong ? "ankong" : kind == kAddedKong ? "jiakong" : "kong";
        if (kind != kExposedKong) swapBao(s);
    }
    // Discard wins are settled in resolveClaims instead, where they are taken in turn order
    // together with seat 0's prompt.
    bool settleDiscardWins(TableCore&, int, int) const override { return false; }
    // Settles who gets a discard, in falling priority: a win, a sure kong, seat 0's meld, the
    // computer melds, and at last the next draw. It returns true when the discard was taken or
    // seat 0 has been asked, and false when play moved on to the next seat. The bao is swapped
    // first, so the win checks see the current one.
    bool resolveClaims(TableCore& core, int from, int tile) const override {
        TableState& s = own(core);
        swapBao(s);
        // The first seat after the discarder that can win takes the discard;
        // seat 0 is asked when it is that seat, and later seats never win it.
        for (int k = 1; k < kSeats; ++k) {
            // With from 2 the seats are tried in the order 3, 0, 1.
            const int seat = seatMod(from + k);
            const ClaimOptions o = claimOptions(*this, s, seat, from, tile);
            if (!o.canWin) continue;
            if (seat != 0) {
                if (settleOnTable(s, seat, from, tile, false, WinContext{})) return true;
                continue;
            }
            // The prompt carries the meld options as well as the win, so seat 0 chooses among them
            // at once.
            askSeatZero(s, from, tile, o, true);
            return true;
        }
        if (takeSureKong(s, from, tile)) return true;
        // Seat 0 cannot claim its own discard, so it is asked only about the others'. The loop
        // above found no win for it, hence the false.
        if (from != 0) {
            const ClaimOptions o = claimOptions(*this, s, 0, from, tile);
            if (o.anyMeld()) {
                askSeatZero(s, from, tile, o, false);
                return true;
            }
        }
        return resolveAiClaims(*this, s, from, tile);
    }
    void onClaimedMeld(TableCore& core, int, int) const override { swapBao(own(core)); }
    void tilesSetAside(const TableCore& core, std::vector<int>& out) const override {
        const TableState& s = own(core);
        // The bao lies in neither the wall nor a river, so a count of the whole tile set would
        // miss it without this.
        if (s.baoTile >= 0) out.push_back(s.baoTile);
    }

    // An AI seat holding three of the discard takes the kong before any chance.
    bool takeSureKong(TableState& s, int from, int tile) const {
        for (int k = 1; k < kSeats; ++k) {
            const int seat = seatMod(from + k);
            // Seat 0 decides for itself through a prompt, so its kong is not taken here.
            if (seat == 0) continue;
            const ClaimOptions o = claimOptions(*this, s, seat, from, tile);
            if (o.canKong && o.canPung && claimMeld(*this, s, seat, kExposedKong, tile, from)) return true;
        }
        return false;
    }

private:
    // Stops the flow until seat 0 answers. The prompt keeps the discarder and the tile, which
    // playerPass reads back to resume the claims.
    static void askSeatZero(TableState& s, int from, int tile, const ClaimOptions& o, bool withWin) {
        s.phase = kPhaseClaim;
        PlayerPrompt p;
        p.kind = kPromptClaim;
        p.seat = from;
        p.tile = tile;
        p.canWin = withWin && o.canWin;
        p.canPung = o.canPung;
        p.canKong = o.canKong;
        p.chowOptions = o.chowPairs;
        s.prompt = std::move(p);
    }

    Variant variant_;
};

const DbRules& dbRules(Variant variant) {
    // Both objects are built on the first call, not at program start, and live until exit, so
    // references to them stay valid.
    static const DbRules dongbei(Variant::Dongbei);
    static const DbRules dalian(Variant::Dalian);
    return variant == Variant::Dalian ? dalian : dongbei;
}

// Computer claims after seat 0 passed or had nothing: the sure kong, then
// each computer seat in turn order by its chances; else the next seat draws.
bool resolveAiClaims(const HandRules& rules, TableState& s, int from, int tile) {
    // resolveClaims may already have tried this, but when seat 0 was offered a win it returned
    // before that step. After a pass the kong still has to be tried here.
    if (dbRules(s.variant).takeSureKong(s, from, tile)) return true;
    if (claimComputerMelds(rules, s, from, tile, false)) return true;
    drawNext(rules, s, from);
    return false;
}

// Checks a win and books it: record, scores, log and the end of the hand. Everything that can
// refuse comes before settle, so a false answer leaves the table as it was. A win that is not
// self-drawn needs a valid payer other than the winner.
bool settleOnTable(TableState& s, int winner, int paying, int tile, bool selfDrawn, WinContext context) {
    if (s.handOver || !isSeat(winner) || (!selfDrawn && (!isSeat(paying) || paying == winner))) return false;
    context.selfDrawn = selfDrawn;
    ScoreInput in = inputFor(s, winner, selfDrawn ? kNoTile : tile, context);
    // The caller names the payer, which replaces the seat inputFor worked out from the table.
    in.from = selfDrawn ? winner : paying;
    const db::WinCheck check = variantCheck(s, in);
    if (!check.ok) return false;
    const WinRecord record = isDalian(s) ? dl::settle(in, check, s.scores) : db::settle(in, check, s.scores);
    s.wins.push_back(record);
    appendLog(s, "log.winFanUnit", winner, check.total, 0);

    // The tile comes from the record because the parameter may be kNoTile for a self-draw.
    closeHandOnWin(s, winner, record.from, selfDrawn, record.tile, record.delta, toFrameCheck(check));
    appendLog(s, "log.endWinHu", winner);
    return true;
}

}  // namespace

const TableDescription& tableDescription(Variant variant) {
    return ruleSetTable(variant == Variant::Dalian ? "dl" : "db");
}

const HandRules& rules(Variant variant) { return dbRules(variant); }
const HandRules& rulesOf(const TableState& state) { return dbRules(state.variant); }

void afterSharedStep(TableState& state) { refreshPrompt(state); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores, Variant variant) {
    TableState s;
    // Must come before the deal, since isDalian and rulesOf read the variant from the state.
    s.variant = variant;
    mahjong::startHand(rules(variant), s, seed, dealer, kEast, 1, scores ? &*scores : nullptr);
    // Replaces any prompt the shared deal left, unlike refreshPrompt, so the kong options are
    // filtered from the first turn on.
    if (s.currentSeat == 0) s.prompt = preparePlayerTurn(s);
    return s;
}

// Counts the copies every seat can see: those in the rivers and in melds other than concealed
// kongs. An exposed pung of the tile alone gives 3. The bao itself is not counted.
int visibleCount(const TableState& s, int tile) {
    int n = 0;
    for (const auto& river : s.rivers) n += static_cast<int>(std::count(river.begin(), river.end(), tile));
    for (const auto& melds : s.melds)
        for (const Meld& m : melds)
            if (m.kind != kConcealedKong) n += static_cast<int>(std::count(m.tiles.begin(), m.tiles.end(), tile));
    return n;
}

// Replaces the bao once more than two of its copies are visible: three shown plus the bao itself
// make all four, so none is left to draw. The new bao may be used up too, hence the loop. Each
// swap shortens the wall by one tile, and an empty wall ends the swapping with the old bao kept.
void swapBao(TableState& s) {
    for (int i = 0; i < kSwapsPerCall; ++i) {
        if (s.baoTile < 0 || visibleCount(s, s.baoTile) <= 2 || wallEmpty(s)) return;
        const int old = s.baoTile;
        s.baoTile = s.wall.back();
        s.wall.pop_back();
        // The retired bao joins the dealer's river; when that river ends with
        // the live discard, it goes just before it, so the discard can still
        // be claimed and stays the newest one.
        auto& river = s.rivers[seatIx(s.dealer)];
        const bool liveDealerDiscard = s.discardPending && s.lastDiscardSeat == s.dealer && !river.empty() &&
                                       river.back() == s.lastDiscardTile;
        // With a dealer river of 5, 9, where 9 is the live discard, and an old bao 3, the river
        // becomes 5, 3, 9.
        river.insert(liveDealerDiscard ? river.end() - 1 : river.end(), old);
        ++s.baoSwapCount;
        appendLog(s, "log.swapBao", old);
    }
}

// Looks at the tiles and the flags but not at whose turn it is; canTingNow adds that for seat 0
// and discardTile for the computer seats.
bool canDeclareTing(const TableState& s, int seat) {
    if (s.handOver || !isSeat(seat) || s.tingDeclared[seatIx(seat)]) return false;
    const auto& hand = s.hands[seatIx(seat)];
    const auto& melds = s.melds[seatIx(seat)];
    return isDalian(s) ? dl::canDeclareTing(hand, melds) : db::canDeclareTing(hand, melds);
}

bool declareTing(TableState& s, int seat) {
    if (!canDeclareTing(s, seat)) return false;
    // This flag stays for the hand, while declaringTurn below lasts only until the seat's discard.
    s.tingDeclared[seatIx(seat)] = true;
    s.declaringTurn[seatIx(seat)] = true;
    appendLog(s, "log.declareTing", seat);
    return true;
}

// The choice narrows in steps: any held tile before ting, only a declaring discard in the turn of
// the declaration, and after that only a tile that keeps the hand in ting.
bool discardAllowed(const TableState& s, int seat, int tile) {
    if (!isSeat(seat)) return false;
    const auto& hand = s.hands[seatIx(seat)];
    if (!contains(hand, tile)) return false;
    if (!s.tingDeclared[seatIx(seat)]) return true;
    if (s.declaringTurn[seatIx(seat)]) return contains(declaringDiscardsOf(s, seat), tile);
    return keepsTing(hand, meldCount(s, seat), tile);
}

bool discardTile(TableState& s, int seat, int tile) {
    if (s.handOver || !isSeat(seat) || s.phase != kPhaseAct || seat != s.currentSeat) return false;
    // A computer seat that may declare does so with a discard that keeps a
    // form meeting the requirements.
    const bool declares = seat != 0 && canDeclareTing(s, seat) && contains(declaringDiscardsOf(s, seat), tile);
    // A declaring tile was already checked against the list, so it skips the general test.
    if (!declares && !discardAllowed(s, seat, tile)) return false;
    if (declares) declareTing(s, seat);
    // Cleared only after the checks, because discardAllowed needs the flag to hold seat 0 to a
    // declaring discard. It must be gone before the shared discard passes the turn on.
    s.declaringTurn[seatIx(seat)] = false;
    if (seat == s.dealer) s.dealerFirstTurn = false;
    const bool done = mahjong::discardTile(rulesOf(s), s, seat, tile);
    refreshPrompt(s);
    return done;
}

PlayerPrompt preparePlayerTurn(const TableState& s) {
    PlayerPrompt p = mahjong::preparePlayerTurn(rulesOf(s), s);
    // The shared flow does not apply the ting and Dalian limits of selfKongAllowed, so options it
    // would refuse are dropped before seat 0 sees them.
    std::erase_if(p.kongOptions, [&s](const KongOption& k) { return !selfKongAllowed(s, k.tile); });
    return p;
}

bool canTingNow(const TableState& s) { return seatZeroActs(s) && canDeclareTing(s, 0); }

bool selfKongAllowed(const TableState& s, int tile) {
    if (!seatZeroActs(s) || s.tingDeclared[0] || !isKind(tile)) return false;
    const int copies = heldCount(s, 0, tile);
    // Four held copies make a concealed kong, which Dalian ties to the seat's melds.
    if (copies == 4) return !isDalian(s) || dl::mayConcealKong(s.melds[0]);
    // With fewer copies only an added kong is left: one held tile and a pung of the same kind.
    return copies >= 1 && pungIndex(s, 0, tile) >= 0;
}

db::WinCheck checkWin(const TableState& s, int seat, int tile, const WinContext& context) {
    // The seat is tested before inputFor uses it as an index into the hands.
    if (!isSeat(seat)) return refusedAnswer<WinCheck>("badSeat");
    return variantCheck(s, inputFor(s, seat, tile, context));
}

TileHint winningTileHint(const TableState& s, int seat) {
    // The hand as it stands, won on its last draw.
    WinContext context;
    context.selfDrawn = true;
    // No tile is passed because inputFor takes the last drawn one for a self-draw.
    WinCheck check = checkWin(s, seat, kNoTile, context);
    if (!check.ok) return {};
    return TileHint{true, check.total, std::move(check.fans), s.lastDrawnTile};
}

// ---- seat 0 ------------------------------------------------------------------

bool playerDeclareTing(TableState& s) {
    if (!canTingNow(s)) return false;
    declareTing(s, 0);
    // Built anew because the declaration changes the options: selfKongAllowed refuses every kong
    // once seat 0 is in ting.
    s.prompt = preparePlayerTurn(s);
    return true;
}

bool playerDiscard(TableState& s, int tile) { return seatZeroActs(s) && discardTile(s, 0, tile); }

bool playerRon(TableState& s) { return mahjong::playerRon(rulesOf(s), s); }

bool playerPass(TableState& s) {
    if (s.handOver || s.prompt.kind != kPromptClaim) return false;
    // Copied out first, since resetting the prompt erases the only record used here of what was
    // passed on.
    const int from = s.prompt.seat;
    const int tile = s.prompt.tile;
    s.prompt = PlayerPrompt{};
    s.phase = kPhaseClaim;
    // Goes straight to the kongs and melds, so passing on a win does not offer the tile to a later
    // seat as a win.
    resolveAiClaims(rulesOf(s), s, from, tile);
    // If no one claims and the draw falls to seat 0, for example after seat 3's discard, its turn
    // prompt is made here.
    refreshPrompt(s);
    return true;
}

bool playerSelfKong(TableState& s, int tile) {
    if (!selfKongAllowed(s, tile)) return false;
    // The last argument tells a concealed kong from an added one: four held copies give true, one
    // copy beside a pung gives false.
    const bool done = mahjong::declareKong(rulesOf(s), s, 0, tile, heldCount(s, 0, tile) == 4);
    refreshPrompt(s);
    return done;
}

bool playerTsumo(TableState& s) { return mahjong::playerTsumo(rulesOf(s), s); }

// ---- computer seats ----------------------------------------------------------

int shapeDistance(std::vector<int> counts, int declaredMelds) {
    counts.resize(kKinds, 0);
    // Winds and dragons are cleared, so they do not bring a hand nearer to completion and the
    // discard choice sees no progress in keeping them. The counts are a copy, and the caller's
    // stay unchanged.
    for (int t = kEast; t < kKinds; ++t) counts[seatIx(t)] = 0;
    return regionalShapeDistance(std::move(counts), declaredMelds);
}

// Picks a tile without changing the table, and returns -1 for a bad seat or an empty hand. A seat
// in ting keeps its ting, a computer seat that can declare picks a declaring discard, and
// otherwise the shared choice weighs shape distance and the number of waits.
int chooseAiDiscard(const TableState& s, int seat) {
    if (!isSeat(seat)) return -1;
    const auto& hand = s.hands[seatIx(seat)];
    if (hand.empty()) return -1;
    const int melds = meldCount(s, seat);
    auto preferDrawn = [&s](const std::vector<int>& choices) {
        // Discards the tile just drawn if it is among the choices, else the first one. The list
        // must not be empty, which both callers check.
        return contains(choices, s.lastDrawnTile) ? s.lastDrawnTile : choices.front();
    };
    if (s.tingDeclared[seatIx(seat)]) {
        const std::vector<int> keep =
            s.declaringTurn[seatIx(seat)] ? declaringDiscardsOf(s, seat) : tingDiscards(hand, melds);
        if (!keep.empty()) return preferDrawn(keep);
        // Only a fallback; runAi tests the tile again and looks for another when it is not
        // allowed.
        return hand.front();
    }
    if (seat != 0 && canDeclareTing(s, seat)) {
        const std::vector<int> declaring = declaringDiscardsOf(s, seat);
        if (!declaring.empty()) return preferDrawn(declaring);
    }
    return chooseRegionalDiscard(
        hand, melds, [melds](const std::vector<int>& rest) { return static_cast<int>(formWaits(rest, melds).size()); },
        &shapeDistance);
}

void runAi(TableState& s, int maxSteps) {
    int made = 0;
    // One discard can also settle claims, draw for the next seat or end the hand, so all
    // conditions are read afresh each round. maxSteps limits the discards made, not the claims
    // between them.
    while (!s.handOver && s.phase == kPhaseAct && s.currentSeat != 0 && made < maxSteps) {
        const int seat = s.currentSeat;
        int tile = chooseAiDiscard(s, seat);
        if (tile < 0 || !discardAllowed(s, seat, tile)) {
            // The first tile the rules accept.
            tile = -1;
            for (int t : s.hands[seatIx(seat)])
                if (discardAllowed(s, seat, t)) {
                    tile = t;
                    break;
                }
        }
        // Stopping here matters: a refused discard leaves the turn where it is, and the loop would
        // otherwise repeat without end.
        if (tile < 0 || !discardTile(s, seat, tile)) break;
        ++made;
    }
    refreshPrompt(s);
}

}  // namespace mahjong::db

namespace mahjong::dl {

// Dalian uses the same state and flow as Dongbei; the variant stored in the state selects its
// rules from here on.
TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    return db::startHand(seed, dealer, scores, db::Variant::Dalian);
}

}  // namespace mahjong::dl

/*
 * Plays one hand of mahjong on a TableCore, from shuffle and deal to a win or a washout, with
 * variant behaviour taken from HandRules hooks and table settings. Once startHand has dealt, a
 * draw goes through afterDraw, a discard through resolveClaims, and an unclaimed discard leads to
 * drawNext for the following seat. Seat 0 is the player: where it has a choice, a prompt is stored
 * and the call returns, and a later player call resumes the flow. The other seats decide within
 * these calls, and runAi makes their discards. Live draws advance drawIndex while replacements are
 * popped from the wall's back, so the undrawn tiles shrink from both ends.
 */
#include "games/mahjong/common/hand_flow.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

namespace mahjong {
namespace {

std::vector<int>& handOf(TableCore& s, int seat) { return s.hands[static_cast<std::size_t>(seat)]; }

// One tile from the front of the wall into a seat's hand (deal only).
void dealTiles(TableCore& s, int seat, int count) {
    // Stops quietly when the wall runs out, so a hand may end up short. Dealt tiles stay in the
    // wall vector as a used prefix; drawIndex marks where the undrawn part begins.
    for (int i = 0; i < count && s.drawIndex < static_cast<int>(s.wall.size()); ++i)
        handOf(s, seat).push_back(s.wall[static_cast<std::size_t>(s.drawIndex++)]);
}

// Deals one tile at a time for otherTiles - 1 rounds, then fills every hand to its full size. With
// 14 dealer tiles and 13 for the others: 12 rounds, one tile to the dealer, the two front tiles
// moved, then 14 - 12 - 1 = 1 more for the dealer and 13 - 12 = 1 for each other seat.
void dealSingles(const TableDescription& table, TableCore& s) {
    const int rounds = std::max(0, table.otherTiles - 1);
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < kSeats; ++k) dealTiles(s, seatMod(s.dealer + k), 1);
    dealTiles(s, s.dealer, 1);
    // The two tiles now at the front go to the wall's end, in order: they
    // become the first kong and flower replacements (the nearer one last).
    if (s.drawIndex + 2 <= static_cast<int>(s.wall.size())) {
        // Rotating only from drawIndex on leaves the dealt prefix and the index valid. Undealt
        // tiles A B C D become C D A B, and since replacements pop the back, B goes out first and
        // A second.
        const auto front = s.wall.begin() + s.drawIndex;
        std::rotate(front, front + 2, s.wall.end());
    }
    dealTiles(s, s.dealer, table.dealerTiles - rounds - 1);
    for (int k = 1; k < kSeats; ++k) dealTiles(s, seatMod(s.dealer + k), table.otherTiles - rounds);
}

// Deals blocks of four while the other seats still lack at least four tiles. With 14 and 13 tiles
// this makes three rounds (taken = 12), after which the dealer takes 2 at once and each other seat
// 1.
void dealBlocks(const TableDescription& table, TableCore& s) {
    int taken = 0;
    while (table.otherTiles - taken >= 4) {
        for (int k = 0; k < kSeats; ++k) dealTiles(s, seatMod(s.dealer + k), 4);
        taken += 4;
    }
    dealTiles(s, s.dealer, table.dealerTiles - taken);
    for (int k = 1; k < kSeats; ++k) dealTiles(s, seatMod(s.dealer + k), table.otherTiles - taken);
}

// Takes the last wall tile; the caller has checked the wall.
int takeFromEnd(TableCore& s) {
    const int tile = s.wall.back();
    s.wall.pop_back();
    return tile;
}

// Sets aside drawn flowers and replaces them from the wall's end. Returns the
// first tile that is no flower, or -1 when the wall ran out (hand over).
int replaceFlowers(const HandRules& rules, TableCore& s, int seat, int tile, const char* logKey) {
    // Loops because a replacement can itself be a flower. The flower is stored before the wall is
    // tested, so no tile goes missing from the table when the hand ends here.
    while (rules.isFlowerTile(tile)) {
        s.flowers[static_cast<std::size_t>(seat)].push_back(tile);
        appendLog(s, logKey, seat, tile);
        if (wallEmpty(s)) {
            endHand(s);
            return -1;
        }
        tile = takeFromEnd(s);
    }
    return tile;
}

// Starts at the dealer and clears each seat's flowers, including those drawn as replacements,
// before moving to the next seat. The search restarts from the front each time because erase and
// push_back invalidate the iterator.
void replaceDealtFlowers(const HandRules& rules, TableCore& s) {
    for (int k = 0; k < kSeats; ++k) {
        const int seat = seatMod(s.dealer + k);
        auto& hand = handOf(s, seat);
        for (;;) {
            const auto it = std::find_if(hand.begin(), hand.end(), [&](int t) { return rules.isFlowerTile(t); });
            if (it == hand.end()) break;
            const int flower = *it;
            hand.erase(it);
            s.flowers[static_cast<std::size_t>(seat)].push_back(flower);
            appendLog(s, "log.flowerStart", seat, flower);
            if (wallEmpty(s)) {
                endHand(s);
                break;
            }
            // Appended without sorting; startHand sorts all hands after this pass.
            hand.push_back(takeFromEnd(s));
        }
    }
}

// The drawn tile joins the hand and the after-draw decisions follow.
void takeDrawnTile(const HandRules& rules, TableCore& s, int seat, int tile) {
    // The tile is recorded and placed in the hand before the hook and afterDraw run. That is why
    // self-drawn win checks pass kNoTile: the winning tile is already among the hand's tiles.
    s.lastDrawnTile = tile;
    addTileSorted(handOf(s, seat), tile);
    rules.onDraw(s, seat);
    afterDraw(rules, s, seat);
}

bool flowersInPlay(const HandRules& rules) { return rules.table.flowers != FlowerRule::None; }

}  // namespace

// ---- rule hooks: the common behaviour -------------------------------------

void HandRules::onHandStart(TableCore&) const {}

// On a table without flowers this is false for every tile, so callers need not look at the flower
// rule first.
bool HandRules::isFlowerTile(int tile) const { return flowersInPlay(*this) && isFlower(tile); }

void HandRules::restrictClaims(const TableCore&, int, int, int, ClaimOptions&) const {}

// Takes the state as non-const because the rolls advance the table's random generator.
AiClaim HandRules::claimDecision(TableCore& state, int, const ClaimOptions& options) const {
    return claimByChances(state, table.aiChances, options);
}

KongChoice HandRules::kongChoice(const TableCore& state, int seat) const { return firstKong(state, seat); }

void HandRules::payKong(TableCore&, int, int, int) const {}

void HandRules::onDraw(TableCore&, int) const {}

void HandRules::onDiscard(TableCore&, int, int) const {}

// Goes round from the seat after the discarder and stops at the first win that settles, so a
// discard has one winner here. Seat 0 is skipped because it gets its chance through the claim
// prompt. With four seats and a discard from seat 2, seats 3 and 1 are asked. A refused settlement
// passes the chance on.
bool HandRules::settleDiscardWins(TableCore& state, int from, int tile) const {
    for (int k = 1; k < kSeats; ++k) {
        const int seat = seatMod(from + k);
        if (seat == 0) continue;
        if (checkWin(state, seat, tile, WinContext{}).ok && settleWin(state, seat, from, tile, false, WinContext{}))
            return true;
    }
    return false;
}

// Collects every possible kong, unlike firstKong, which stops at one. The flag is false for four
// of a kind in hand and true for a pung that a held tile can extend.
void HandRules::ownTurnKongs(const TableCore& state, int seat, std::vector<KongOption>& options) const {
    if (!isSeat(seat)) return;
    const std::vector<int> counts = tileHistogram(state.hands[static_cast<std::size_t>(seat)]);
    for (int k = 0; k < kKinds; ++k)
        if (counts[static_cast<std::size_t>(k)] == 4) options.push_back(KongOption{k, false});
    for (const Meld& m : state.melds[static_cast<std::size_t>(seat)])
        if (m.kind == kPung && !m.tiles.empty() && heldCount(state, seat, m.tiles.front()) > 0)
            options.push_back(KongOption{m.tiles.front(), true});
}

// The flag is inverted because KongChoice says whether the kong is added, while declareKong asks
// whether it is concealed.
bool HandRules::declareChosenKong(TableCore& state, int seat, const KongChoice& kong) const {
    return declareKong(*this, state, seat, kong.tile, !kong.added);
}

// tableInvariant derives the expected hand size from this number, so an override must count each
// set that has taken three tiles' worth of room out of the hand.
int HandRules::setMelds(const TableCore& state, int seat) const {
    return isSeat(seat) ? static_cast<int>(state.melds[static_cast<std::size_t>(seat)].size()) : 0;
}

// Seat 0 is asked before any computer seat is considered. If it has an option, the prompt is
// stored and true is returned with the discard still undecided; playerPass later continues with
// the computer seats. False means that nobody claimed and drawNext has already run.
bool HandRules::resolveClaims(TableCore& state, int from, int tile) const {
    if (from != 0) {
        const ClaimOptions seat0 = claimOptions(*this, state, 0, from, tile);
        if (seat0.any()) {
            state.phase = kPhaseClaim;
            PlayerPrompt p;
            p.kind = kPromptClaim;
            // The prompt's seat is the discarder, not the seat being asked; the player functions
            // pass it on as the seat the tile came from.
            p.seat = from;
            p.tile = tile;
            p.canWin = seat0.canWin;
            p.canPung = seat0.canPung;
            p.canKong = seat0.canKong;
            p.chowOptions = seat0.chowPairs;
            state.prompt = std::move(p);
            return true;
        }
    }
    return resolveComputerClaims(*this, state, from, tile);
}

void HandRules::beforeLiveDraw(TableCore&, int) const {}

void HandRules::onClaimedMeld(TableCore&, int, int) const {}

// A variant that keeps tiles outside the wall, hands, melds, rivers and flowers has to add them
// here, or tableInvariant reports them as lost.
void HandRules::tilesSetAside(const TableCore&, std::vector<int>&) const {}

// An override may return a negative seat, which makes drawNext end the hand.
int HandRules::nextDrawer(const TableCore&, int discarder) const { return nextSeat(discarder); }

bool HandRules::selfKongAllowed(const TableCore&, int, int) const { return true; }

// ---- wall -----------------------------------------------------------------

std::vector<int> buildDeck(DeckKind deck) {
    std::vector<int> out;
    // Room for the largest deck, so the inserts below need no reallocation.
    out.reserve(144);
    auto fourOf = [&](int first, int last) {
        for (int k = first; k <= last; ++k) out.insert(out.end(), 4, k);
    };
    // The suited kinds are ids 0 to 26, and 27 kinds of 4 give 108 tiles; the red dragon adds 4
    // more for 112. Flowers have an id of their own for each tile, so they go in once instead of
    // four times.
    switch (deck) {
        case DeckKind::Suited108: fourOf(0, 26); break;
        case DeckKind::SuitedRedDragons112:
            fourOf(0, 26);
            fourOf(kRedDragon, kRedDragon);
            break;
        case DeckKind::Standard136: fourOf(0, kKinds - 1); break;
        case DeckKind::WithFlowers144:
            fourOf(0, kKinds - 1);
            for (int f = kFirstFlower; f < kTileIds; ++f) out.push_back(f);
            break;
    }
    return out;
}

// Index of a side's first tile in the unbroken wall. Each stack is two tiles, so with 17 stacks on
// every side, side 2 starts at 2 * 17 + 2 * 17 = 68.
int wallSideStart(const TableDescription& table, int side) {
    int start = 0;
    for (int k = 0; k < seatMod(side); ++k) start += 2 * table.stacksPerSide[static_cast<std::size_t>(k)];
    return start;
}

// The dice total counts sides starting with the dealer's as one, then counts stacks into the side
// reached. With four seats, dealer 0, dice 3 and 4 and 17 stacks per side: side 6 % 4 = 2 starts
// at 68, and 7 stacks further in is 68 + 14 = 82.
int standardBreakOffset(const TableDescription& table, int die1, int die2, int dealer) {
    const int dice = die1 + die2;
    const int side = seatMod(dice - 1 + dealer);
    // At least 1, so that a side without stacks does not cause a division by zero in the remainder
    // below.
    const int stacks = std::max(1, table.stacksPerSide[static_cast<std::size_t>(side)]);
    return wallSideStart(table, side) + (dice % stacks) * 2;
}

// A dead wall still inside the wall vector is subtracted as a count, not as fixed tiles. A
// replacement popped from the back therefore lowers the result by one, just as a live draw does.
// Example: 136 tiles, drawIndex 53 and a dead wall of 14 leave 69.
int liveTilesLeft(const HandRules& rules, const TableCore& state) {
    const int kept = rules.table.deadWallSetApart ? 0 : rules.table.deadWall;
    return static_cast<int>(state.wall.size()) - state.drawIndex - kept;
}

// ---- the hand -------------------------------------------------------------

void startHand(const HandRules& rules, TableCore& s, std::uint32_t seed, int dealer, int prevailingWind,
               int roundNumber, const std::array<int, kSeats>* scores) {
    // Needs a fresh table: drawIndex, handOver, hands, melds, rivers and flowers are not reset
    // here, and dealing appends to whatever the hands hold.
    s.seed = seed;
    s.dealer = seatMod(dealer);
    s.prevailingWind = prevailingWind;
    s.roundNumber = roundNumber;
    s.currentSeat = s.dealer;
    s.phase = kPhaseAct;
    // The dice and the shuffle use the same generator, in this order. Swapping them, or adding a
    // roll in between, would give a different hand for the same seed.
    s.rng = Mulberry32(seed);
    s.die1 = rollDie(s.rng);
    s.die2 = rollDie(s.rng);
    s.breakOffset = standardBreakOffset(rules.table, s.die1, s.die2, s.dealer);

    std::vector<int> deck = buildDeck(rules.table.deck);
    shuffleTiles(deck, s.rng);
    const std::size_t n = deck.size();
    s.wall.assign(n, kNoTile);
    // Turns the deck so that the break becomes index 0. With offset 82 and 136 tiles, wall[0] is
    // deck[82] and wall[54] wraps round to deck[0].
    for (std::size_t i = 0; i < n; ++i)
        s.wall[i] = deck[(static_cast<std::size_t>(std::max(0, s.breakOffset)) + i) % n];
    // A null pointer keeps the scores already on the table.
    if (scores) s.scores = *scores;

    if (rules.table.deal == DealStyle::Singles)
        dealSingles(rules.table, s);
    else
        dealBlocks(rules.table, s);
    // Under any other flower rule, dealt flowers stay in the hand until discardTile sets them
    // aside. This has to come before the sort, because replacements are appended at the end.
    if (rules.table.flowers == FlowerRule::ReplacedAtOnce) replaceDealtFlowers(rules, s);
    for (auto& hand : s.hands) std::sort(hand.begin(), hand.end());
    appendLog(s, "log.start", s.dealer);
    // Replacing dealt flowers can empty the wall and end the hand, in which case the start hook
    // must not run.
    if (!s.handOver) rules.onHandStart(s);
}

// Decides what follows a draw. A computer seat tries to win, then to declare a kong, and otherwise
// waits in the act phase for runAi; seat 0 gets a prompt with its options.
void afterDraw(const HandRules& rules, TableCore& s, int seat) {
    s.selfDrawAllowed = true;
    // replacementPending is a one-time signal from drawReplacement. It is turned into
    // drawWasReplacement for the win context and into replacementSeat for the next discard, then
    // cleared so that an ordinary draw does not inherit it.
    s.drawWasReplacement = s.replacementPending;
    s.replacementPending = false;
    s.replacementSeat = s.drawWasReplacement ? seat : -1;
    WinContext context;
    context.selfDrawn = true;
    context.lastTileFlag = wallExhausted(rules, s);
    context.afterKong = s.drawWasReplacement;
    const bool wins = rules.checkWin(s, seat, kNoTile, context).ok;
    if (seat != 0) {
        // A refused settlement does not end the turn; the seat goes on to the kong choice.
        if (wins && rules.settleWin(s, seat, seat, kNoTile, true, context)) return;
        const KongChoice kong = rules.kongChoice(s, seat);
        // A declared kong has already drawn its replacement, ended the hand or opened a prompt,
        // possibly through a nested afterDraw. The phase it left behind must not be overwritten,
        // hence the return.
        if (kong.found && rules.declareChosenKong(s, seat, kong)) return;
        s.phase = kPhaseAct;
        return;
    }
    s.phase = kPhaseAct;
    s.prompt = preparePlayerTurn(rules, s);
    if (wins) s.prompt.canSelfDraw = true;
}

void drawNext(const HandRules& rules, TableCore& s, int discarder) {
    const int seat = rules.nextDrawer(s, discarder);
    if (seat < 0) {
        endHand(s);
        return;
    }
    // Runs before the wall is tested, so whatever the hook changes in the wall counts towards that
    // test.
    rules.beforeLiveDraw(s, seat);
    s.currentSeat = seat;
    s.discardPending = false;
    s.lastDiscardSeat = -1;
    s.lastDiscardTile = -1;
    if (wallExhausted(rules, s)) {
        endHand(s);
        return;
    }
    int tile = s.wall[static_cast<std::size_t>(s.drawIndex++)];
    if (rules.table.flowers == FlowerRule::ReplacedAtOnce) {
        tile = replaceFlowers(rules, s, seat, tile, "log.flowerDraw");
        // A negative tile means replaceFlowers has already ended the hand, so nothing may be added
        // to it.
        if (tile < 0) return;
    }
    takeDrawnTile(rules, s, seat, tile);
}

void drawReplacement(const HandRules& rules, TableCore& s, int seat) {
    // Set before the draw so that afterDraw sees it, even when the first replacement is a flower
    // and a later tile is the one that joins the hand.
    s.replacementPending = true;
    if (wallEmpty(s)) {
        endHand(s);
        return;
    }
    int tile = takeFromEnd(s);
    if (rules.table.flowers == FlowerRule::ReplacedAtOnce) {
        tile = replaceFlowers(rules, s, seat, tile, "log.flowerDraw");
        if (tile < 0) return;
    }
    takeDrawnTile(rules, s, seat, tile);
}

// True means the tile left the hand, not that anybody claimed it. By the time this returns,
// another seat may have melded, won or drawn, so callers must read the current seat and phase
// again.
bool discardTile(const HandRules& rules, TableCore& s, int seat, int tile) {
    if (s.handOver || !isSeat(seat)) return false;
    // The removal doubles as the test that the seat holds the tile. It comes before any other
    // change, so a refused discard leaves the table as it was.
    if (!removeOneTile(handOf(s, seat), tile)) return false;
    s.lastDrawnTile = -1;
    s.prompt = PlayerPrompt{};
    if (rules.isFlowerTile(tile)) {
        // A flower is set aside and replaced from the wall's end; the turn stays.
        s.flowers[static_cast<std::size_t>(seat)].push_back(tile);
        s.discardPending = false;
        s.lastDiscardSeat = -1;
        s.lastDiscardTile = -1;
        appendLog(s, "log.flowerReveal", seat, tile);
        if (wallEmpty(s)) {
            endHand(s);
            return true;
        }
        const int refill = takeFromEnd(s);
        s.lastDrawnTile = refill;
        addTileSorted(handOf(s, seat), refill);
        appendLog(s, "log.refill", seat, refill);
        // The refill may be a flower too. It then stays in the hand until it is discarded in its
        // turn, which leads back through this branch.
        afterDraw(rules, s, seat);
        return true;
    }
    // The hook sees the table before the tile enters the river and before the discard fields are
    // updated.
    rules.onDiscard(s, seat, tile);
    s.rivers[static_cast<std::size_t>(seat)].push_back(tile);
    // Marks a discard made straight after the seat's own kong replacement. If seat 2 draws a
    // replacement and discards, this becomes 2; clearing replacementSeat makes the next ordinary
    // discard set it back to -1.
    s.kongDiscardSeat = s.replacementSeat == seat ? seat : -1;
    s.replacementSeat = -1;
    s.discardPending = true;
    s.lastDiscardSeat = seat;
    s.lastDiscardTile = tile;
    appendLog(s, "log.discard", seat, tile);
    s.phase = kPhaseClaim;
    rules.resolveClaims(s, seat, tile);
    return true;
}

// Options are empty for the discarder itself, after the hand is over, and for flowers or ids that
// are no kind. Three held copies offer both pung and kong.
ClaimOptions claimOptions(const HandRules& rules, const TableCore& s, int seat, int from, int tile) {
    ClaimOptions o;
    if (!isSeat(seat) || seat == from || s.handOver || !isKind(tile) || rules.isFlowerTile(tile))
        return o;
    o.canWin = rules.checkWin(s, seat, tile, WinContext{}).ok;
    const int copies = heldCount(s, seat, tile);
    o.canPung = copies >= 2;
    o.canKong = copies >= 3;
    if (rules.table.chowAllowed && seat == nextSeat(from))
        listChowPairs(s.hands[static_cast<std::size_t>(seat)], tile, o.chowPairs);
    // Comes last so that a variant can strike out options that were already worked out.
    rules.restrictClaims(s, seat, from, tile, o);
    return o;
}

// The rank bounds keep runs from crossing into another suit: tile 9 has rank 0, so only 10 and 11
// can complete it. Holding 2, 3, 5 and 6 against tile 4 gives (2,3), (3,5) and (5,6). The lowest
// pair comes first, and the computer's claim functions take that one.
void listChowPairs(const std::vector<int>& hand, int tile, std::vector<std::pair<int, int>>& out) {
    if (!isSuited(tile)) return;
    const int r = tile % 9;
    auto held = [&hand](int t) { return std::find(hand.begin(), hand.end(), t) != hand.end(); };
    if (r >= 2 && held(tile - 2) && held(tile - 1)) out.emplace_back(tile - 2, tile - 1);
    if (r >= 1 && r <= 7 && held(tile - 1) && held(tile + 1)) out.emplace_back(tile - 1, tile + 1);
    if (r <= 6 && held(tile + 1) && held(tile + 2)) out.emplace_back(tile + 1, tile + 2);
}

// Every computer seat's win is tried before any meld, so a pung cannot beat a win by a seat
// further round. True means the discard was taken; false means the next draw has already been
// handled. After a pass by seat 0, the table setting can replace the rolled choice with
// surestClaim.
bool resolveComputerClaims(const HandRules& rules, TableCore& s, int from, int tile, bool afterPass) {
    if (rules.settleDiscardWins(s, from, tile)) return true;
    if (claimComputerMelds(rules, s, from, tile, afterPass && rules.table.sureClaimAfterPass)) return true;
    drawNext(rules, s, from);
    return false;
}

bool claimComputerMelds(const HandRules& rules, TableCore& s, int from, int tile, bool sure) {
    for (int k = 1; k < kSeats; ++k) {
        const int seat = seatMod(from + k);
        if (seat == 0) continue;
        const ClaimOptions o = claimOptions(rules, s, seat, from, tile);
        if (!o.anyMeld()) continue;
        const AiClaim choice = sure ? surestClaim(o) : rules.claimDecision(s, seat, o);
        bool claimed = false;
        // The choice comes from a hook, so kong and pung are checked against the options again. A
        // chow is left to claimMeld, which verifies the run and both held tiles itself.
        if (choice.action == 1 && o.canKong)
            claimed = claimMeld(rules, s, seat, kExposedKong, tile, from);
        else if (choice.action == 2 && o.canPung)
            claimed = claimMeld(rules, s, seat, kPung, tile, from);
        else if (choice.action == 3)
            claimed = claimMeld(rules, s, seat, kChow, tile, from, {choice.chowLow, choice.chowHigh});
        // A refused claim falls through to the next seat instead of ending the search.
        if (claimed) return true;
    }
    return false;
}

// All checks come before the first change, so false leaves the table untouched. claimOffered
// relies on that when it puts the prompt back.
bool claimMeld(const HandRules& rules, TableCore& s, int seat, int type, int tile, int from,
               std::pair<int, int> chowPair) {
    if (s.handOver || !isSeat(seat) || !isKind(tile)) return false;
    auto& hand = handOf(s, seat);
    Meld meld;
    meld.fromSeat = from;
    switch (type) {
        case kPung:
            if (heldCount(s, seat, tile) < 2) return false;
            meld.kind = kPung;
            meld.tiles.assign(3, tile);
            break;
        case kExposedKong:
            if (heldCount(s, seat, tile) < 3) return false;
            meld.kind = kExposedKong;
            meld.tiles.assign(4, tile);
            break;
        case kChow: {
            const auto [a, b] = chowPair;
            // Sorting lets the pair come in either order: tile 5 with (6,4) becomes 4, 5, 6. The
            // suit test compares the two ends, so 7, 8, 9 is refused although the ids are
            // consecutive.
            std::vector<int> run{tile, a, b};
            std::sort(run.begin(), run.end());
            const bool isRun = isSuited(run[0]) && tileSuit(run[0]) == tileSuit(run[2]) && run[1] == run[0] + 1 &&
                               run[2] == run[1] + 1;
            if (!isRun || heldCount(s, seat, a) < 1 || heldCount(s, seat, b) < 1) return false;
            meld.kind = kChow;
            meld.tiles = run;
            break;
        }
        default: return false;
    }
    // After a claim the seat has not drawn, so it may not declare a self-drawn win. An exposed
    // kong gets the permission back through its replacement draw and afterDraw.
    s.selfDrawAllowed = false;
    if (type == kChow) {
        removeOneTile(hand, chowPair.first);
        removeOneTile(hand, chowPair.second);
    } else {
        // Starts at 1 because one tile of the meld is the discard itself: the hand gives up 2 for
        // a pung and 3 for a kong.
        for (std::size_t i = 1; i < meld.tiles.size(); ++i) removeOneTile(hand, tile);
    }
    s.melds[static_cast<std::size_t>(seat)].push_back(std::move(meld));
    // The claimed tile now belongs to the meld. Left in the river as well, it would be counted
    // twice by tableInvariant.
    if (isSeat(from)) {
        auto& river = s.rivers[static_cast<std::size_t>(from)];
        if (!river.empty() && river.back() == tile) river.pop_back();
    }
    s.currentSeat = seat;
    s.phase = kPhaseAct;
    s.discardPending = false;
    s.lastDiscardSeat = -1;
    s.lastDiscardTile = -1;
    appendLog(s, type == kChow ? "log.meldChow" : type == kPung ? "log.meldPung" : "log.meldKong", seat, tile);
    rules.onClaimedMeld(s, seat, type);
    if (type == kExposedKong) {
        rules.payKong(s, seat, kExposedKong, from);
        // The replacement draw comes after the meld, the log line and the payment, because it can
        // lead to a win, another kong or the end of the hand.
        drawReplacement(rules, s, seat);
        return true;
    }
    // No draw follows a pung or chow, so a flag left from an earlier kong must not carry over into
    // this turn's win context.
    s.drawWasReplacement = false;
    s.prompt = seat == 0 ? preparePlayerTurn(rules, s) : PlayerPrompt{};
    return true;
}

// True means the declaration was handled, not that the kong stands: an added kong may have been
// robbed, or may be waiting for seat 0's answer. False means nothing was changed.
bool declareKong(const HandRules& rules, TableCore& s, int seat, int tile, bool concealed) {
    if (s.handOver || !isSeat(seat) || !isKind(tile)) return false;
    if (concealed) {
        if (heldCount(s, seat, tile) < 4) return false;
        auto& hand = handOf(s, seat);
        for (int i = 0; i < 4; ++i) removeOneTile(hand, tile);
        s.melds[static_cast<std::size_t>(seat)].push_back(Meld{kConcealedKong, {tile, tile, tile, tile}, seat});
        appendLog(s, "log.meldAnKong", seat, tile);
        rules.payKong(s, seat, kConcealedKong, seat);
        drawReplacement(rules, s, seat);
        return true;
    }
    // An added kong needs the pung and the fourth tile in hand.
    if (pungIndex(s, seat, tile) < 0 || heldCount(s, seat, tile) < 1) return false;
    WinContext rob;
    rob.robbingKong = true;
    // Seats are asked in turn order whether they can win on the fourth tile. The pung is not
    // extended until this loop ends, so the tile is still in the declaring hand while the question
    // is open.
    for (int k = 1; k < kSeats; ++k) {
        const int other = seatMod(seat + k);
        if (!rules.checkWin(s, other, tile, rob).ok) continue;
        if (other != 0) {
            if (rules.settleWin(s, other, seat, tile, false, rob)) return true;
            continue;
        }
        // Stores what answerRobKong needs to finish either way, then leaves. The claim phase
        // blocks seat 0's ordinary actions and runAi in the meantime.
        s.robKongPending = true;
        s.robKongSeat = seat;
        s.robKongTile = tile;
        s.phase = kPhaseClaim;
        PlayerPrompt p;
        p.kind = kPromptRobKong;
        p.seat = seat;
        p.tile = tile;
        s.prompt = std::move(p);
        return true;
    }
    completeAddedKong(s, seat, tile);
    rules.payKong(s, seat, kAddedKong, seat);
    drawReplacement(rules, s, seat);
    return true;
}

bool tryDeclareKong(const HandRules& rules, TableCore& s, int seat, int tile, bool concealed) {
    if (concealed ? heldCount(s, seat, tile) < 4 : pungIndex(s, seat, tile) < 0) return false;
    return declareKong(rules, s, seat, tile, concealed);
}

bool completeAddedKong(TableCore& s, int seat, int tile) {
    const int index = pungIndex(s, seat, tile);
    // The fourth tile must come out of the hand: never make one up.
    if (index < 0 || !removeOneTile(handOf(s, seat), tile)) return false;
    // The pung is changed in place, so it keeps its position among the melds and the seat it was
    // claimed from.
    Meld& meld = s.melds[static_cast<std::size_t>(seat)][static_cast<std::size_t>(index)];
    meld.kind = kAddedKong;
    meld.tiles.push_back(tile);
    appendLog(s, "log.meldJiaKong", seat, tile);
    return true;
}

void endHand(TableCore& s) {
    // Lets several paths call this without harm and protects the result of a finished hand from
    // being overwritten by a washout.
    if (s.handOver) return;
    s.handOver = true;
    s.phase = kPhaseHandOver;
    s.prompt = PlayerPrompt{};
    s.lastResult = HandResult{};
    s.lastResult.washout = true;
    s.lastResult.scoresAfter = s.scores;
    appendLog(s, "log.washout");
}

// The deltas are only recorded here, not added to anything. scoresAfter copies the table's scores
// as they stand, so the caller must have applied the deltas before the call. The returned
// reference points into s.lastResult and lets the caller fill in more fields.
HandResult& closeHandOnWin(TableCore& s, int winner, int fromSeat, bool selfDrawn, int winTile,
                           const std::array<int, kSeats>& deltas) {
    s.prompt = PlayerPrompt{};
    s.robKongPending = false;
    s.robKongSeat = -1;
    s.robKongTile = -1;
    s.handOver = true;
    s.phase = kPhaseHandOver;
    HandResult& r = s.lastResult;
    r = HandResult{};
    r.winner = winner;
    r.fromSeat = fromSeat;
    r.selfDrawn = selfDrawn;
    r.winTile = winTile;
    r.deltas = deltas;
    // A winner outside the seats leaves winnerDelta at its default instead of indexing out of
    // range.
    if (isSeat(winner)) r.winnerDelta = deltas[static_cast<std::size_t>(winner)];
    r.scoresAfter = s.scores;
    return r;
}

HandResult& closeHandOnWin(TableCore& s, int winner, int fromSeat, bool selfDrawn, int winTile,
                           const std::array<int, kSeats>& deltas, const WinCheck& check) {
    HandResult& r = closeHandOnWin(s, winner, fromSeat, selfDrawn, winTile, deltas);
    // The two ties match by position, so a field added to one side needs its partner at the same
    // place in the other.
    std::tie(r.fanTotal, r.fans, r.readingKind, r.pairTile, r.melds) =
        std::tie(check.total, check.fans, check.readingKind, check.pairTile, check.melds);
    return r;
}

HandResult& closeHandOnWin(TableCore& s, int winner, int fromSeat, bool selfDrawn, int winTile,
                           const std::array<int, kSeats>& deltas, int fanTotal, const std::vector<FanEntry>& fans,
                           const Decomposition& reading) {
    return closeHandOnWin(s, winner, fromSeat, selfDrawn, winTile, deltas,
                          WinCheck{true, {}, fans, fanTotal, reading.readingKind, reading.pairTile, reading.melds});
}

// Builds the prompt without storing it; callers assign the result. It is empty when the hand is
// over or another seat is to act.
PlayerPrompt preparePlayerTurn(const HandRules& rules, const TableCore& s) {
    PlayerPrompt p;
    if (s.handOver || s.currentSeat != 0) return p;
    TurnOptions options = turnOptions(rules, s);
    p.canSelfDraw = options.canTsumo;
    p.kongOptions = std::move(options.kongs);
    p.waitingTiles = std::move(options.tingTiles);
    return p;
}

// ---- seat 0 ---------------------------------------------------------------

namespace {

bool seatZeroActs(const TableCore& s) { return !s.handOver && s.phase == kPhaseAct && s.currentSeat == 0; }

// Tests the prompt's kind, not the phase, because a kong waiting to be robbed also uses the claim
// phase but must be answered through answerRobKong.
bool claimPromptOpen(const TableCore& s) { return !s.handOver && s.prompt.kind == kPromptClaim; }

// Seat 0 claims the offered discard as a meld of `type`; a refused claim
// leaves the offer open.
bool claimOffered(const HandRules& rules, TableCore& s, int type, std::pair<int, int> chowPair = {-1, -1}) {
    // The prompt is copied and cleared before the claim, since a successful claim may store a new
    // one for the player's turn. Clearing it afterwards would wipe that out.
    const PlayerPrompt p = s.prompt;
    s.prompt = PlayerPrompt{};
    if (claimMeld(rules, s, 0, type, p.tile, p.seat, chowPair)) return true;
    s.prompt = p;
    return false;
}

}  // namespace

bool playerDiscard(const HandRules& rules, TableCore& s, int tile) {
    return seatZeroActs(s) && discardTile(rules, s, 0, tile);
}

// Applies the same table setting and hooks as turnOptions, so a kong listed in the prompt is also
// accepted here.
bool playerKongAllowed(const HandRules& rules, const TableCore& s, int tile) {
    if (!seatZeroActs(s) || !isKind(tile)) return false;
    // After a claimed pung or chow the seat discards; kongs wait for its next draw.
    if (rules.table.kongsOnlyAfterDraw && !s.selfDrawAllowed) return false;
    if (!rules.selfKongAllowed(s, 0, tile)) return false;
    std::vector<KongOption> options;
    rules.ownTurnKongs(s, 0, options);
    return std::any_of(options.begin(), options.end(), [tile](const KongOption& k) { return k.tile == tile; });
}

bool playerSelfKong(const HandRules& rules, TableCore& s, int tile) {
    if (!playerKongAllowed(rules, s, tile)) return false;
    // Four copies in hand make a concealed kong; any other count means the tile extends a pung and
    // can still be robbed.
    if (heldCount(s, 0, tile) == 4) return tryDeclareKong(rules, s, 0, tile, true);
    return declareKong(rules, s, 0, tile, false);
}

// Checks the hand again instead of relying on the prompt. The context is built as in afterDraw, so
// the win is judged under the same circumstances.
bool playerTsumo(const HandRules& rules, TableCore& s) {
    if (!seatZeroActs(s) || !s.selfDrawAllowed) return false;
    WinContext context;
    context.selfDrawn = true;
    context.lastTileFlag = wallExhausted(rules, s);
    context.afterKong = s.drawWasReplacement;
    if (!rules.checkWin(s, 0, kNoTile, context).ok) return false;
    return rules.settleWin(s, 0, 0, kNoTile, true, context);
}

bool playerRon(const HandRules& rules, TableCore& s) {
    if (!claimPromptOpen(s) || !s.prompt.canWin) return false;
    const int from = s.prompt.seat;
    const int tile = s.prompt.tile;
    if (!rules.checkWin(s, 0, tile, WinContext{}).ok) return false;
    const PlayerPrompt offer = s.prompt;
    s.prompt = PlayerPrompt{};
    // A settlement that refuses changes nothing: the offer stays open.
    if (rules.settleWin(s, 0, from, tile, false, WinContext{})) return true;
    s.prompt = offer;
    return false;
}

bool playerPung(const HandRules& rules, TableCore& s) {
    if (!claimPromptOpen(s) || !s.prompt.canPung || heldCount(s, 0, s.prompt.tile) < 2) return false;
    return claimOffered(rules, s, kPung);
}

bool playerExposedKong(const HandRules& rules, TableCore& s) {
    if (!claimPromptOpen(s) || !s.prompt.canKong || heldCount(s, 0, s.prompt.tile) < 3) return false;
    return claimOffered(rules, s, kExposedKong);
}

// The option is an index into the pairs stored in the prompt, so the list must keep its order
// between offer and answer.
bool playerChow(const HandRules& rules, TableCore& s, int option) {
    if (!claimPromptOpen(s) || option < 0 || option >= static_cast<int>(s.prompt.chowOptions.size())) return false;
    const auto pair = s.prompt.chowOptions[static_cast<std::size_t>(option)];
    if (heldCount(s, 0, pair.first) < 1 || heldCount(s, 0, pair.second) < 1) return false;
    return claimOffered(rules, s, kChow, pair);
}

// Resumes the claim round that resolveClaims paused for seat 0. True says only that the pass was
// accepted; the computer seats may have won or melded, or the next seat may have drawn.
bool playerPass(const HandRules& rules, TableCore& s) {
    if (!claimPromptOpen(s)) return false;
    const int from = s.prompt.seat;
    const int tile = s.prompt.tile;
    s.prompt = PlayerPrompt{};
    s.phase = kPhaseClaim;
    resolveComputerClaims(rules, s, from, tile, true);
    return true;
}

// Finishes an added kong that declareKong left open for seat 0. Accepting needs a valid win on the
// tile; declining completes the kong and draws its replacement.
bool answerRobKong(const HandRules& rules, TableCore& s, bool rob) {
    if (s.handOver || !s.robKongPending) return false;
    const int seat = s.robKongSeat;
    const int tile = s.robKongTile;
    WinContext context;
    context.robbingKong = true;
    if (rob && !rules.checkWin(s, 0, tile, context).ok) return false;
    // Declining completes the kong: refuse, unchanged, if it cannot be.
    if (!rob && (pungIndex(s, seat, tile) < 0 || heldCount(s, seat, tile) < 1)) return false;
    const PlayerPrompt offer = s.prompt;
    // The pending state is cleared before going on, because the replacement draw below can open a
    // new prompt or a new chance to rob, which must not be overwritten.
    s.robKongPending = false;
    s.robKongSeat = -1;
    s.robKongTile = -1;
    s.prompt = PlayerPrompt{};
    if (rob) {
        if (rules.settleWin(s, 0, seat, tile, false, context)) return true;
        // A refused settlement changes nothing: the chance stays open.
        s.robKongPending = true;
        s.robKongSeat = seat;
        s.robKongTile = tile;
        s.prompt = offer;
        return false;
    }
    // The same closing steps as in declareKong: extend the meld, pay, then draw, with the draw
    // last because it may end the hand.
    completeAddedKong(s, seat, tile);
    rules.payKong(s, seat, kAddedKong, seat);
    drawReplacement(rules, s, seat);
    return true;
}

// ---- soundness ------------------------------------------------------------

namespace {

// The same tiles, as many of each, in any order. Counted: the table's check
// runs after every step of every soak.
bool sameTiles(const std::vector<int>& present, const std::vector<int>& deck) {
    if (present.size() != deck.size()) return false;
    // Ids 0 to 255 are counted in one pass; an id outside that range switches to comparing sorted
    // copies.
    std::array<int, 256> count{};
    for (int t : present) {
        if (t < 0 || t >= static_cast<int>(count.size())) {
            std::vector<int> a = present, b = deck;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            return a == b;
        }
        ++count[static_cast<std::size_t>(t)];
    }
    // The sizes are equal, so a count that never drops below zero proves a match and leftovers
    // need no look. For present 1, 1, 2 against deck 1, 2, 2, the second 2 brings its count to -1.
    for (int t : deck)
        if (t < 0 || t >= static_cast<int>(count.size()) || --count[static_cast<std::size_t>(t)] < 0) return false;
    return true;
}

}  // namespace

// Returns an empty string when the table is consistent, otherwise the first problem found.
std::string tableInvariant(const HandRules& rules, const TableCore& s) {
    std::vector<int> present;
    // Must come first: the index is used as an iterator offset just below, which is undefined
    // outside the vector.
    if (s.drawIndex < 0 || s.drawIndex > static_cast<int>(s.wall.size())) return "draw index outside the wall";
    // Only the undrawn part counts, because tiles before drawIndex have already gone to the hands
    // and would appear twice.
    present.insert(present.end(), s.wall.begin() + s.drawIndex, s.wall.end());
    rules.tilesSetAside(s, present);
    // A hand of 13 gives 4 sets, with one tile left over towards the pair.
    const int meldsPerHand = std::max(0, (rules.table.otherTiles - 1) / 3);
    for (int seat = 0; seat < kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        const auto who = [seat] { return "seat " + std::to_string(seat) + ": "; };
        present.insert(present.end(), s.hands[i].begin(), s.hands[i].end());
        present.insert(present.end(), s.rivers[i].begin(), s.rivers[i].end());
        present.insert(present.end(), s.flowers[i].begin(), s.flowers[i].end());
        for (const Meld& m : s.melds[i]) {
            present.insert(present.end(), m.tiles.begin(), m.tiles.end());
            for (int t : m.tiles)
                if (!isKind(t)) return who() + "meld holds tile " + std::to_string(t);
        }
        for (int t : s.rivers[i])
            if (!isKind(t)) return who() + "river holds tile " + std::to_string(t);
        if (!std::is_sorted(s.hands[i].begin(), s.hands[i].end())) return who() + "hand not sorted";
        const int n = meldsPerHand - rules.setMelds(s, seat);
        const int size = static_cast<int>(s.hands[i].size());
        const bool acting = seat == s.currentSeat && s.phase == kPhaseAct && !s.handOver;
        // With n sets still to form, a seat holds 3n + 1 tiles, plus one while it is to discard.
        // After one meld n is 3, so that is 10 or 11. The current seat may also hold the extra
        // tile outside the act phase, for instance while an added kong waits to be robbed.
        const bool ok = acting ? size == 3 * n + 2
                               : (size == 3 * n + 1 || (seat == s.currentSeat && size == 3 * n + 2));
        if (n < 0 || !ok) return who() + "holds " + std::to_string(size) + " tiles with " +
                                 std::to_string(s.melds[i].size()) + " melds";
    }
    if (!sameTiles(present, buildDeck(rules.table.deck)))
        return "tiles lost or doubled: " + std::to_string(present.size()) + " present";
    if (s.log.size() > kMaxLogLines) return "log holds " + std::to_string(s.log.size()) + " lines";
    // Points only move between seats, so what one gains the others must lose.
    int deltaSum = 0;
    for (int d : s.lastResult.deltas) deltaSum += d;
    if (deltaSum != 0) return "deltas sum to " + std::to_string(deltaSum);
    if (s.handOver != (s.phase == kPhaseHandOver)) return "hand over and phase disagree";
    return {};
}

// ---- computer seats -------------------------------------------------------

void runAi(const HandRules& rules, TableCore& s, int maxDiscards) {
    int made = 0;
    // Each pass discards for one computer seat, and discardTile then carries the table on to the
    // next decision. The loop ends at seat 0's turn, at an open claim, at the end of the hand or
    // after maxDiscards.
    while (!s.handOver && s.phase == kPhaseAct) {
        if (s.currentSeat == 0 || made >= maxDiscards) break;
        const int seat = s.currentSeat;
        const int tile = rules.chooseDiscard(s, seat);
        bool discarded = tile >= 0 && discardTile(rules, s, seat, tile);
        // A refused choice must not leave the seat stuck: the first tile the
        // hand may give up goes instead.
        for (int held : std::vector<int>(s.hands[static_cast<std::size_t>(seat)])) {
            // The loop runs over a copy of the hand, because discardTile changes the hand itself.
            // It stops here once a discard has gone through.
            if (discarded) break;
            discarded = discardTile(rules, s, seat, held);
        }
        if (!discarded) break;
        ++made;
    }
    if (!s.handOver && s.phase == kPhaseAct && s.currentSeat == 0) s.prompt = preparePlayerTurn(rules, s);
}

// Tries kong, pung and chow in that order with a separate roll for each. A kong chance of 1 or
// more skips its roll, which leaves the generator where it was and so affects every later roll of
// the same seed.
AiClaim claimByChances(TableCore& s, const ClaimChances& chances, const ClaimOptions& options) {
    AiClaim choice;
    if (options.canKong && (chances.kong >= 1.0 || takeChance(s.rng, chances.kong))) {
        choice.action = 1;
        return choice;
    }
    if (options.canPung && !s.handOver && takeChance(s.rng, chances.pung)) {
        choice.action = 2;
        return choice;
    }
    if (!options.chowPairs.empty() && takeChance(s.rng, chances.chow)) {
        choice.action = 3;
        choice.chowLow = options.chowPairs.front().first;
        choice.chowHigh = options.chowPairs.front().second;
    }
    return choice;
}

// Draws its first number whenever any meld is possible, even if no kong is. It uses up random
// numbers differently from claimByChances, so exchanging the two changes how a seeded hand plays
// out.
AiClaim claimByDrawnChances(TableCore& s, const ClaimChances& chances, const ClaimOptions& options) {
    AiClaim choice;
    if (!options.anyMeld()) return choice;
    const double r = nextRandom(s.rng);
    if (options.canKong && r < chances.kong) {
        choice.action = 1;
    } else if (options.canPung && takeChance(s.rng, chances.pung)) {
        choice.action = 2;
    } else if (!options.chowPairs.empty() && takeChance(s.rng, chances.chow)) {
        choice.action = 3;
        choice.chowLow = options.chowPairs.front().first;
        choice.chowHigh = options.chowPairs.front().second;
    }
    return choice;
}

// Uses no random numbers: the first possible of kong, pung and chow is taken. The action codes 1,
// 2 and 3 are the ones claimComputerMelds reads.
AiClaim surestClaim(const ClaimOptions& options) {
    AiClaim choice;
    if (options.canKong) {
        choice.action = 1;
    } else if (options.canPung) {
        choice.action = 2;
    } else if (!options.chowPairs.empty()) {
        choice.action = 3;
        choice.chowLow = options.chowPairs.front().first;
        choice.chowHigh = options.chowPairs.front().second;
    }
    return choice;
}

// Tries each distinct discard once and returns the longest list of waits, not the discard that
// leads to it. On a tie the earlier tile's list stays; the result is empty when no discard leaves
// a wait.
std::vector<int> bestTingTiles(const std::vector<int>& hand,
                               const std::function<std::vector<int>(const std::vector<int>& rest)>& waitsOf) {
    std::vector<int> best;
    std::vector<int> tried;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const int tile = hand[i];
        if (isFlower(tile) || std::find(tried.begin(), tried.end(), tile) != tried.end()) continue;
        tried.push_back(tile);
        std::vector<int> rest = hand;
        rest.erase(rest.begin() + static_cast<long>(i));
        std::vector<int> waits = waitsOf(rest);
        if (waits.size() > best.size()) best = std::move(waits);
    }
    return best;
}

// Prefers four of a kind in hand, lowest id first, over extending a pung.
KongChoice firstKong(const TableCore& s, int seat) {
    KongChoice choice;
    if (!isSeat(seat)) return choice;
    const std::vector<int> counts = tileHistogram(s.hands[static_cast<std::size_t>(seat)]);
    for (int k = 0; k < kKinds; ++k)
        if (counts[static_cast<std::size_t>(k)] == 4) return KongChoice{true, k, false};
    for (const Meld& m : s.melds[static_cast<std::size_t>(seat)])
        if (m.kind == kPung && !m.tiles.empty() && counts[static_cast<std::size_t>(m.tiles.front())] > 0)
            return KongChoice{true, m.tiles.front(), true};
    return choice;
}

// ---- between hands --------------------------------------------------------

int nextDealer(DealerRule rule, int dealer, int winner, bool washout) {
    dealer = seatMod(dealer);
    // With dealer 1, a washout gives the next seat under the first rule and keeps 1 under the
    // other two. A win by seat 3 passes the deal to the next seat under the first two rules and to
    // 3 under WinnerDeals.
    switch (rule) {
        case DealerRule::PassUnlessDealerWins: return (!washout && winner == dealer) ? dealer : nextSeat(dealer);
        case DealerRule::KeepOnWashout: return (washout || winner == dealer) ? dealer : nextSeat(dealer);
        case DealerRule::WinnerDeals: return (washout || winner < 0) ? dealer : seatMod(winner);
    }
    return nextSeat(dealer);
}

// The wind moves on only when the rotation is a multiple of 4, 0 included: wind 27 becomes 28 at
// rotation 4 and stays as it is at rotation 5. After 30 it wraps to 27, and an unknown wind is
// treated like 27.
int nextPrevailingWind(int wind, int rotation) {
    if (rotation % 4 != 0) return wind;
    switch (wind) {
        case 27: return 28;
        case 28: return 29;
        case 29: return 30;
        case 30: return 27;
        default: return 28;
    }
}

// ---- seat 0's own turn ------------------------------------------------------

TurnOptions turnOptions(const HandRules& rules, const TableCore& s) {
    TurnOptions o;
    if (s.handOver || s.currentSeat != 0) return o;
    WinContext context;
    context.selfDrawn = true;
    context.lastTileFlag = wallExhausted(rules, s);
    context.afterKong = s.drawWasReplacement;
    // The permission is tested first, so no win check runs right after a claimed pung or chow.
    o.canTsumo = s.selfDrawAllowed && rules.checkWin(s, 0, kNoTile, context).ok;
    if (s.selfDrawAllowed || !rules.table.kongsOnlyAfterDraw) {
        rules.ownTurnKongs(s, 0, o.kongs);
        // ownTurnKongs lists what the tiles allow; the variant's veto is applied to each entry
        // afterwards, so the prompt does not offer a kong that playerKongAllowed would refuse.
        std::erase_if(o.kongs, [&](const KongOption& k) { return !rules.selfKongAllowed(s, 0, k.tile); });
    }
    o.tingTiles = rules.readyTiles(s, 0);
    return o;
}

}  // namespace mahjong

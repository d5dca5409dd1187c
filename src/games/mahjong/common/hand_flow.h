#pragma once
// The play of one mahjong hand, written once for every rule set: the wall and
// its break, the deal, live and replacement draws, flowers, discards, the
// claim window and its resolution, chows, pungs and kongs, robbing an added
// kong, the washout, seat 0's actions and the computer turn loop.
//
// A rule set fills it with two things:
// - a TableDescription: the plain facts (deck, wall sides, dealt counts, deal
//   style, dead wall, flower handling, chows allowed, the computer seats'
//   claim chances, whether kongs may follow a claim, the next-dealer rule);
// - a HandRules object: its scoring (win check, settlement), seat 0's ready
//   hand, the computer discard, and hooks whose defaults are the common
//   behaviour (wall break, steps at hand start, claim decisions, kong choice,
//   kong payments, claim restrictions, discard wins, the whole claim
//   resolution and who draws next).
//
// The regional rule sets (gd first; later sc, cs, wh, ...) fill it the same
// way and share three more pieces: claimByDrawnChances for their computer
// claims, sureClaimAfterPass in the description, and bestTingTiles for seat
// 0's ready-hand hint; their computer discard is regional_ai.h with their own
// waits and distance.
// Its own free functions then call these with its rules. The hooks get the
// TableCore that the rule set's functions passed in, which is always that
// rule set's own TableState.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/mahjong/common/table_core.h"

namespace mahjong {

enum class DeckKind {
    Suited108,            // ids 0..26, four each
    SuitedRedDragons112,  // ids 0..26 and the red dragon, four each
    Standard136,          // ids 0..33, four each
    WithFlowers144,       // ids 0..33 four each, then the eight flowers
};

enum class DealStyle {
    Singles,  // one tile a seat a round; before the dealer's last tile the two front tiles go to the wall's end
    Blocks,   // four tiles a seat a round, then the remainder one by one
};

enum class FlowerRule {
    None,                // no flowers in the deck
    HeldUntilDiscarded,  // a flower stays in the hand until its holder discards it
    ReplacedAtOnce,      // set aside and replaced from the wall's end as soon as it is dealt or drawn
};

enum class DealerRule {
    PassUnlessDealerWins,  // the dealer keeps the deal only by winning
    KeepOnWashout,         // the dealer also keeps it after a washout
    WinnerDeals,           // the winner deals next; the dealer stays after a washout
};

// Chances of a computer seat claiming a discard it cannot win on; a chance
// of 1 or more is taken without a draw from the generator.
struct ClaimChances {
    double kong = 1.0;
    double pung = 0.6;
    double chow = 0.45;
};

struct TableDescription {
    DeckKind deck = DeckKind::WithFlowers144;
    std::array<int, kSeats> stacksPerSide{23, 13, 23, 13};  // two tiles a stack
    int dealerTiles = 14;
    int otherTiles = 13;
    DealStyle deal = DealStyle::Singles;
    int deadWall = 0;  // tiles at the wall's end that live draws never reach
    // false: the dead wall stays at the wall's end and still feeds the
    // replacement draws; true: the rule set cuts it off the wall after the
    // deal and keeps it apart, so the wall that is left is all live.
    bool deadWallSetApart = false;
    FlowerRule flowers = FlowerRule::HeldUntilDiscarded;
    bool chowAllowed = true;
    ClaimChances aiChances;
    bool kongsOnlyAfterDraw = true;  // no kong in a turn that began with a claimed pung or chow
    // After seat 0 passes on a discard, the first computer seat with a meld
    // chance takes it without a chance draw (kong, else pung, else first chow).
    bool sureClaimAfterPass = false;
    DealerRule nextDealer = DealerRule::PassUnlessDealerWins;
};

class HandRules {
public:
    explicit HandRules(const TableDescription& description) : table(description) {}
    virtual ~HandRules() = default;
    HandRules(const HandRules&) = delete;
    HandRules& operator=(const HandRules&) = delete;

    const TableDescription table;

    // The rule set's own scoring.
    virtual WinCheck checkWin(const TableCore& state, int seat, int tile, const WinContext& context) const = 0;
    // Pays a win and ends the hand; false (nothing changed) when it does not win.
    virtual bool settleWin(TableCore& state, int winner, int paying, int tile, bool selfDrawn,
                           WinContext context) const = 0;
    // Seat 0's ready-hand tiles, shown on its turn.
    virtual std::vector<int> readyTiles(const TableCore& state, int seat) const = 0;
    // A computer seat's discard (-1 only for an empty hand).
    virtual int chooseDiscard(const TableCore& state, int seat) const = 0;

    // Hooks with the common behaviour as their default.
    // After the deal (and flower replacement): a bao tile, ting seats, dora...
    virtual void onHandStart(TableCore& state) const;
    virtual bool isFlowerTile(int tile) const;
    // Restricts what a seat may do with a discard: tiles that are never
    // claimed, a missed win, a declaration a win needs first.
    virtual void restrictClaims(const TableCore& state, int seat, int from, int tile, ClaimOptions& options) const;
    virtual AiClaim claimDecision(TableCore& state, int seat, const ClaimOptions& options) const;
    virtual KongChoice kongChoice(const TableCore& state, int seat) const;
    // A kong was made (kind kConcealedKong, kExposedKong or kAddedKong; payer
    // the discarder of an exposed kong). Default: kongs pay nothing at once.
    virtual void payKong(TableCore& state, int seat, int kind, int payer) const;
    // Wins of computer seats on a discard; default: the first in turn order
    // after the discarder wins alone. True when the discard was won.
    virtual bool settleDiscardWins(TableCore& state, int from, int tile) const;
    // The whole claim resolution after a discard; default: seat 0 is asked
    // first, then computer wins, then computer melds in turn order, else the
    // next seat draws. False when nobody claimed and the next seat drew.
    virtual bool resolveClaims(TableCore& state, int from, int tile) const;
    // A seat is about to make a live draw (not a kong replacement); called
    // even when the wall turns out empty. Default: nothing.
    virtual void beforeLiveDraw(TableCore& state, int seat) const;
    // A claimed chow, pung or exposed kong has joined the seat's melds (before
    // the exposed kong's replacement draw). Default: nothing.
    virtual void onClaimedMeld(TableCore& state, int seat, int type) const;
    // Tiles the rule set keeps off the table (a dead wall cut from the wall,
    // indicators), so the tile count still finds them. Default: none.
    virtual void tilesSetAside(const TableCore& state, std::vector<int>& out) const;
    // A seat took a drawn tile (live or replacement) into its hand, before
    // the after-draw checks; default: nothing.
    virtual void onDraw(TableCore& state, int seat) const;
    // A seat is discarding a tile (no flower), before the discard is logged;
    // default: nothing.
    virtual void onDiscard(TableCore& state, int seat, int tile) const;
    // The seat that draws after `discarder` when nobody claimed; -1 ends the
    // hand (nobody is left to draw). Default: the next seat in turn order.
    virtual int nextDrawer(const TableCore& state, int discarder) const;
    // Whether seat 0 may declare a kong of this tile on its own turn, on top
    // of the held tiles (a hand fixed by a declaration). Default: yes.
    virtual bool selfKongAllowed(const TableCore& state, int seat, int tile) const;
    // The kongs a seat may declare on its own turn, in the order offered;
    // default: each tile held four times, then each pung whose fourth tile is
    // held. playerKongAllowed reads the same list.
    virtual void ownTurnKongs(const TableCore& state, int seat, std::vector<KongOption>& options) const;
    // Makes the kong a computer seat chose after its draw; default: the
    // concealed or added kong of the tile.
    virtual bool declareChosenKong(TableCore& state, int seat, const KongChoice& kong) const;
    // The seat's melds that stand for a set of its hand, for the hand-size
    // check; default: every meld.
    virtual int setMelds(const TableCore& state, int seat) const;
};

// The one instance of a rule set's filling, built on first use: what its
// rules() hands out.
template <class Rules>
const HandRules& onlyRules() {
    static const Rules rules;
    return rules;
}

// The deck in id order, before shuffling.
std::vector<int> buildDeck(DeckKind deck);
// Where each side of the wall starts: twice the stacks of the sides before it.
int wallSideStart(const TableDescription& table, int side);
// The break every rule set uses unless it says otherwise: side (d - 1 + dealer)
// mod 4 for dice d, and (d mod that side's stacks) stacks into it.
int standardBreakOffset(const TableDescription& table, int die1, int die2, int dealer);

// The tiles of a deck (buildDeck's length), the wall it builds.
constexpr int deckSize(DeckKind deck) {
    switch (deck) {
        case DeckKind::Suited108: return 108;
        case DeckKind::SuitedRedDragons112: return 112;
        case DeckKind::Standard136: return 136;
        case DeckKind::WithFlowers144: return 144;
    }
    return 0;
}

// Live tiles left: the wall from drawIndex, less a dead wall kept at its end.
int liveTilesLeft(const HandRules& rules, const TableCore& state);
// No live draw is left.
inline bool wallExhausted(const HandRules& rules, const TableCore& state) { return liveTilesLeft(rules, state) <= 0; }
// No tile at all is left for a draw from the wall's end (kong and flower
// replacements reach into a dead wall kept there).
inline bool wallEmpty(const TableCore& state) { return state.drawIndex >= static_cast<int>(state.wall.size()); }

// Fills a default state for a new hand: dice, break, shuffled wall, deal.
void startHand(const HandRules& rules, TableCore& state, std::uint32_t seed, int dealer, int prevailingWind,
               int roundNumber, const std::array<int, kSeats>* scores);

void afterDraw(const HandRules& rules, TableCore& state, int seat);
void drawNext(const HandRules& rules, TableCore& state, int discarder);
void drawReplacement(const HandRules& rules, TableCore& state, int seat);
bool discardTile(const HandRules& rules, TableCore& state, int seat, int tile);
ClaimOptions claimOptions(const HandRules& rules, const TableCore& state, int seat, int from, int tile);
// Appends the held pairs that chow `tile`, lower run first: (t-2, t-1),
// (t-1, t+1), (t+1, t+2). None for honours.
void listChowPairs(const std::vector<int>& hand, int tile, std::vector<std::pair<int, int>>& out);
// Steps after seat 0's chance: computer wins, computer melds, else the next
// draw. afterPass: seat 0 has just declined this discard.
bool resolveComputerClaims(const HandRules& rules, TableCore& state, int from, int tile, bool afterPass = false);
// The computer seats after the discarder, in turn order, each claim the meld
// its choice picks (`sure`: the surest, without a draw); false, with nothing
// drawn, when none did.
bool claimComputerMelds(const HandRules& rules, TableCore& state, int from, int tile, bool sure);
// Claim types: kPung, kExposedKong, kChow. False when the tiles are not held.
bool claimMeld(const HandRules& rules, TableCore& state, int seat, int type, int tile, int from,
               std::pair<int, int> chowPair = {-1, -1});
bool declareKong(const HandRules& rules, TableCore& state, int seat, int tile, bool concealed);
bool tryDeclareKong(const HandRules& rules, TableCore& state, int seat, int tile, bool concealed);
// Turns the seat's pung into an added kong with the held fourth tile; false
// (nothing changed) without them.
bool completeAddedKong(TableCore& state, int seat, int tile);
// Ends the hand as a washout; does nothing once the hand is over.
void endHand(TableCore& state);
// Ends the hand on a win: no prompt and no robbing chance are left, and
// lastResult names the winner, the paying seat (the winner on a self-draw),
// the tile and the payments, with the scores as they now stand; the rule set
// adds the fans and the reading, or gives them as its check.
HandResult& closeHandOnWin(TableCore& state, int winner, int fromSeat, bool selfDrawn, int winTile,
                           const std::array<int, kSeats>& deltas);
HandResult& closeHandOnWin(TableCore& state, int winner, int fromSeat, bool selfDrawn, int winTile,
                           const std::array<int, kSeats>& deltas, const WinCheck& check);
HandResult& closeHandOnWin(TableCore& state, int winner, int fromSeat, bool selfDrawn, int winTile,
                           const std::array<int, kSeats>& deltas, int fanTotal, const std::vector<FanEntry>& fans,
                           const Decomposition& reading);
PlayerPrompt preparePlayerTurn(const HandRules& rules, const TableCore& state);

// Seat 0's actions: true when they acted; false, changing nothing, otherwise.
bool playerDiscard(const HandRules& rules, TableCore& state, int tile);
bool playerSelfKong(const HandRules& rules, TableCore& state, int tile);
bool playerTsumo(const HandRules& rules, TableCore& state);
bool playerRon(const HandRules& rules, TableCore& state);
bool playerPung(const HandRules& rules, TableCore& state);
bool playerExposedKong(const HandRules& rules, TableCore& state);
bool playerChow(const HandRules& rules, TableCore& state, int option);
bool playerPass(const HandRules& rules, TableCore& state);
bool answerRobKong(const HandRules& rules, TableCore& state, bool rob);
// Whether seat 0 may declare a kong of this tile now (concealed or added).
bool playerKongAllowed(const HandRules& rules, const TableCore& state, int tile);

// Computer discards while it is a computer seat's turn, at most maxDiscards.
void runAi(const HandRules& rules, TableCore& state, int maxDiscards);

// "" when the state is sound, else what is wrong: a tile lost or doubled
// against the rule set's deck, a hand of the wrong size, a flower in a river
// or meld, too long a log, deltas that do not sum to 0.
std::string tableInvariant(const HandRules& rules, const TableCore& state);

// The common claim choice by chances, and the common kong choice.
AiClaim claimByChances(TableCore& state, const ClaimChances& chances, const ClaimOptions& options);
KongChoice firstKong(const TableCore& state, int seat);
// The regional claim choice: one draw r for every seat that has a chance,
// kong when possible and r < kong; else pung on a fresh draw < pung; else the
// first chow pair on a fresh draw < chow.
AiClaim claimByDrawnChances(TableCore& state, const ClaimChances& chances, const ClaimOptions& options);
// Kong, else pung, else the first chow pair; no draw.
AiClaim surestClaim(const ClaimOptions& options);

// Seat 0's ready-hand hint on its own turn: for each position of the hand
// whose tile (no flower) has not been tried, the waits of the hand without
// it; the longest list, ties to the earlier. waitsOf gets the rest in hand
// order.
std::vector<int> bestTingTiles(const std::vector<int>& hand,
                               const std::function<std::vector<int>(const std::vector<int>& rest)>& waitsOf);
// The same over the seat's hand, with waitsOf(rest, declaredMelds) the rule
// set's waits.
template <class State, class WaitsOf>
std::vector<int> seatBestTingTiles(const State& state, int seat, WaitsOf waitsOf) {
    if (!isSeat(seat)) return {};
    const auto i = static_cast<std::size_t>(seat);
    const int melds = static_cast<int>(state.melds[i].size());
    return bestTingTiles(state.hands[i], [&](const std::vector<int>& rest) { return waitsOf(rest, melds); });
}

int nextDealer(DealerRule rule, int dealer, int winner, bool washout);
// East -> south -> west -> north -> east when the rotation count is a multiple
// of 4 (0 included); any other wind becomes south then.
int nextPrevailingWind(int wind, int rotation);

// Seat 0's own-turn options (empty unless it is seat 0's turn in a running
// hand): preparePlayerTurn opens the prompt from them.
TurnOptions turnOptions(const HandRules& rules, const TableCore& state);

}  // namespace mahjong

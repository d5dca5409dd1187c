// The Shanghai rules as a filling of the shared hand flow: the knock, the
// dragons as flowers in "qm", the contract log, and the named operations of
// this rule set as calls into the flow.
#include <algorithm>

#include "games/mahjong/common/named_flow.h"
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/common/seat_win.h"
#include "games/mahjong/sh/sh_rules.h"

namespace mahjong::sh {
namespace {

bool knockRules(const TableState& s) { return s.knockMode != kModeQhp; }
bool isKnocked(const TableState& s, int seat) {
    return knockRules(s) && isSeat(seat) && s.knocked[static_cast<std::size_t>(seat)];
}
bool isClaimedMeld(const Meld& m) { return m.kind != kConcealedKong; }

int claimedFrom(const TableState& s, int claimer, int source) {
    const auto& melds = s.melds[static_cast<std::size_t>(claimer)];
    return static_cast<int>(
        std::count_if(melds.begin(), melds.end(), [&](const Meld& m) { return isClaimedMeld(m) && m.fromSeat == source; }));
}

class ShRules final : public RuleSetRules<TableState> {
public:
    explicit ShRules(int mode) : RuleSetRules(tableDescription()), mode_(mode) {}

    WinCheck checkWin(const TableCore& s, int seat, int tile, const WinContext& context) const override {
        const ScoredWin win = sh::checkWin(own(s), seat, tile, context);
        return scoredCheck(win, win.value.points);
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return sh::settleWin(own(s), winner, paying, tile, selfDrawn, context);
    }
    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        return sh::bestTingTiles(own(s), seat);
    }
    bool isFlowerTile(int tile) const override { return sh::isFlowerTile(tile, mode_); }

    // A knocked seat keeps its hand: a win is all it may take.
    void restrictClaims(const TableCore& s, int seat, int, int, ClaimOptions& options) const override {
        if (!isKnocked(own(s), seat)) return;
        options.canPung = false;
        options.canKong = false;
        options.chowPairs.clear();
    }
    // Under the suit-hand rules a computer seat chows only in the suit its
    // hand leans to: a chow of another suit leaves no hand that may win.
    AiClaim claimDecision(TableCore& s, int seat, const ClaimOptions& options) const override {
        if (mode_ != kModeQhp || options.chowPairs.empty()) return claimByDrawnChances(s, table.aiChances, options);
        ClaimOptions kept = options;
        const int suit = leaningSuit(own(s), seat);
        std::erase_if(kept.chowPairs, [suit](const std::pair<int, int>& p) { return tileSuit(p.first) != suit; });
        return claimByDrawnChances(s, table.aiChances, kept);
    }
    // Four held tiles make a concealed kong, knocked or not; a knocked seat
    // adds no tile to a pung.
    KongChoice kongChoice(const TableCore& s, int seat) const override {
        KongChoice choice = firstKong(s, seat);
        if (choice.found && choice.added && isKnocked(own(s), seat)) return KongChoice{};
        return choice;
    }
    // A computer seat knocks as soon as some discard leaves it ready.
    void onDraw(TableCore& core, int seat) const override {
        TableState& s = own(core);
        if (!knockRules(s) || seat == 0 || !isSeat(seat) || s.knocked[static_cast<std::size_t>(seat)]) return;
        if (sh::bestTingTiles(s, seat).empty()) return;
        s.knocked[static_cast<std::size_t>(seat)] = true;
        appendLog(s, "log.declareTing", seat);
    }
    void onClaimedMeld(TableCore& core, int seat, int) const override {
        TableState& s = own(core);
        if (!isSeat(seat)) return;
        for (int other = 0; other < kSeats; ++other) {
            if (other == seat) continue;
            if (claimedFrom(s, seat, other) == kContractClaims || claimedFrom(s, other, seat) == kContractClaims)
                appendLog(s, "log.sh.contractFormed", seat, other);
        }
    }
    // Seat 0 makes no kong once it has pressed knock: the knock fixes its hand.
    bool selfKongAllowed(const TableCore& s, int seat, int) const override {
        const TableState& t = own(s);
        if (!knockRules(t) || !isSeat(seat)) return true;
        return !t.knocked[static_cast<std::size_t>(seat)] && !t.knockDeclared[static_cast<std::size_t>(seat)];
    }

private:
    int mode_;
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("sh"); }

const HandRules& rules(int knockMode) {
    static const ShRules qm(kModeQm);
    static const ShRules qhp(kModeQhp);
    return knockMode != kModeQhp ? static_cast<const HandRules&>(qm) : static_cast<const HandRules&>(qhp);
}

const HandRules& rules(const TableState& state) { return rules(state.knockMode); }

bool isFlowerTile(const TableState& state, int tile) { return sh::isFlowerTile(tile, state.knockMode); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores, int mode) {
    TableState state;
    state.knockMode = mode != 0 ? kModeQm : kModeQhp;
    mahjong::startHand(rules(state), state, seed, dealer, kEast, 1, scores ? &*scores : nullptr);
    // The start line also names the mode.
    if (!state.log.empty() && state.log.back() == "log.start " + std::to_string(state.dealer))
        state.log.back() += " " + std::to_string(state.knockMode);
    if (!state.handOver && state.currentSeat == 0) state.prompt = preparePlayerTurn(state);
    return state;
}

bool discardAccepted(const TableState& state, int seat, int tile) {
    if (state.handOver || !isSeat(seat) || heldCount(state, seat, tile) < 1) return false;
    if (!knockRules(state)) return true;
    const auto i = static_cast<std::size_t>(seat);
    // A knocked seat gives up only the tile it drew.
    if (state.knocked[i] && state.lastDrawnTile >= 0 && tile != state.lastDrawnTile) return false;
    if (!state.knockDeclared[i]) return true;
    // The discard that completes a pressed knock must leave the hand waiting.
    std::vector<int> rest = state.hands[i];
    removeOneTile(rest, tile);
    return !waitingTilesOf(rest, static_cast<int>(state.melds[i].size())).empty();
}

bool discardTile(TableState& state, int seat, int tile) {
    if (!discardAccepted(state, seat, tile)) return false;
    const auto i = static_cast<std::size_t>(seat);
    if (state.knockDeclared[i]) {
        state.knockDeclared[i] = false;
        state.knocked[i] = true;
    }
    return mahjong::discardTile(rules(state), state, seat, tile);
}

bool canKnock(const TableState& state) {
    if (!knockRules(state) || state.handOver || state.phase != kPhaseAct || state.currentSeat != 0) return false;
    if (state.knocked[0] || state.knockDeclared[0]) return false;
    return !bestTingTiles(state, 0).empty();
}

TurnOptions turnOptions(const TableState& state) {
    TurnOptions out;
    if (state.handOver || state.currentSeat != 0) return out;
    const PlayerPrompt p = preparePlayerTurn(state);
    out.canWin = p.canSelfDraw;
    out.kongOptions = p.kongOptions;
    out.tingTiles = p.waitingTiles;
    out.canKnock = canKnock(state);
    return out;
}

bool playerDiscard(TableState& state, int tile) {
    if (state.handOver || state.phase != kPhaseAct || state.currentSeat != 0) return false;
    return discardTile(state, 0, tile);
}

bool playerDeclareTing(TableState& state) {
    if (!canKnock(state)) return false;
    state.knockDeclared[0] = true;
    appendLog(state, "log.declareTing", 0);
    state.prompt = preparePlayerTurn(state);
    return true;
}

std::vector<int> bestTingTiles(const TableState& state, int seat) {
    return seatBestTingTiles(state, seat, &waitingTilesOf);
}

std::vector<Contract> contracts(const TableState& state, int seat) { return sh::contracts(state.melds, seat); }

void contractsOf(const TableState& state, int seat, std::vector<int>& seats, std::vector<int>& directions) {
    seats.clear();
    directions.clear();
    if (!isSeat(seat)) return;
    for (const Contract& c : contracts(state, seat)) {
        seats.push_back(c.seat);
        directions.push_back(c.direction);
    }
}

void runAi(TableState& state, int steps) {
    int made = 0;
    while (!state.handOver && state.phase == kPhaseAct) {
        if (state.currentSeat == 0 || made >= steps) break;
        const int seat = state.currentSeat;
        const int tile = chooseAiDiscard(state, seat);
        bool done = tile >= 0 && discardTile(state, seat, tile);
        if (!done) {
            // The choice was refused: the first tile the rules accept.
            for (int held : std::vector<int>(state.hands[static_cast<std::size_t>(seat)]))
                if (discardTile(state, seat, held)) {
                    done = true;
                    break;
                }
        }
        if (!done) break;
        ++made;
    }
    if (!state.handOver && state.phase == kPhaseAct && state.currentSeat == 0) state.prompt = preparePlayerTurn(state);
}

}  // namespace mahjong::sh

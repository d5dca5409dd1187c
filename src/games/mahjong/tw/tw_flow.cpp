// The Taiwan rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/tw/tw_rules.h"

namespace mahjong::tw {
namespace {

// The flow hands back the state this rule set's operations passed in.
const TableState& twState(const TableCore& core) { return static_cast<const TableState&>(core); }
TableState& twState(TableCore& core) { return static_cast<TableState&>(core); }

class TwRules final : public HandRules {
public:
    TwRules() : HandRules(tableDescription()) {}

    WinCheck checkWin(const TableCore& s, int seat, int tile, const WinContext& context) const override {
        return tw::checkWin(twState(s), seat, tile, context);
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return tw::settleWin(twState(s), winner, paying, tile, selfDrawn, context);
    }
    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        return tw::bestTingTiles(twState(s), seat);
    }
    int chooseDiscard(const TableCore& s, int seat) const override { return chooseAiDiscard(twState(s), seat); }
    AiClaim claimDecision(TableCore& s, int, const ClaimOptions& options) const override {
        return claimByDrawnChances(s, table.aiChances, options);
    }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("tw"); }

const HandRules& rules() {
    static const TwRules twRules;
    return twRules;
}

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    TableState state;
    mahjong::startHand(rules(), state, seed, dealer, kEast, 1, scores ? &*scores : nullptr);
    if (state.currentSeat == 0 && !state.handOver) state.prompt = preparePlayerTurn(state);
    return state;
}

void afterDraw(TableState& state, int seat) { mahjong::afterDraw(rules(), state, seat); }
void drawNext(TableState& state, int discarder) { mahjong::drawNext(rules(), state, discarder); }
void drawReplacement(TableState& state, int seat) { mahjong::drawReplacement(rules(), state, seat); }
bool discardTile(TableState& state, int seat, int tile) { return mahjong::discardTile(rules(), state, seat, tile); }
bool resolveClaims(TableState& state, int from, int tile) { return rules().resolveClaims(state, from, tile); }

ClaimOptions claimOptions(const TableState& state, int seat, int from, int tile) {
    return mahjong::claimOptions(rules(), state, seat, from, tile);
}

bool claimMeld(TableState& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair) {
    return mahjong::claimMeld(rules(), state, seat, type, tile, from, chowPair);
}

bool declareKong(TableState& state, int seat, int tile, bool concealed) {
    return mahjong::declareKong(rules(), state, seat, tile, concealed);
}

void endHand(TableState& state) { mahjong::endHand(state); }
PlayerPrompt preparePlayerTurn(const TableState& state) { return mahjong::preparePlayerTurn(rules(), state); }
PlayerPrompt turnOptions(const TableState& state) { return preparePlayerTurn(state); }

int nextDealer(int dealer, int winner, bool noWinner) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, noWinner);
}

bool playerDiscard(TableState& state, int tile) { return mahjong::playerDiscard(rules(), state, tile); }
bool playerChow(TableState& state, int option) { return mahjong::playerChow(rules(), state, option); }
bool playerPung(TableState& state) { return mahjong::playerPung(rules(), state); }
bool playerExposedKong(TableState& state) { return mahjong::playerExposedKong(rules(), state); }
bool playerRon(TableState& state) { return mahjong::playerRon(rules(), state); }
bool playerPass(TableState& state) { return mahjong::playerPass(rules(), state); }
bool playerSelfKong(TableState& state, int tile) { return mahjong::playerSelfKong(rules(), state, tile); }
bool playerTsumo(TableState& state) { return mahjong::playerTsumo(rules(), state); }
bool answerRobKong(TableState& state, bool rob) { return mahjong::answerRobKong(rules(), state, rob); }

void runAi(TableState& state, int steps) { mahjong::runAi(rules(), state, steps); }

}  // namespace mahjong::tw

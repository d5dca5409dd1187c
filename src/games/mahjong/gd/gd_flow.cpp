// The Guangdong rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {
namespace {

// The flow hands back the state this rule set's operations passed in.
const TableState& gdState(const TableCore& core) { return static_cast<const TableState&>(core); }
TableState& gdState(TableCore& core) { return static_cast<TableState&>(core); }

class GdRules final : public HandRules {
public:
    GdRules() : HandRules(tableDescription()) {}

    WinCheck checkWin(const TableCore& s, int seat, int tile, const WinContext& context) const override {
        return gd::checkWin(gdState(s), seat, tile, context);
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return gd::settleWin(gdState(s), winner, paying, tile, selfDrawn, context);
    }
    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        const int melds = static_cast<int>(s.melds[static_cast<std::size_t>(seat)].size());
        return bestTingTiles(s.hands[static_cast<std::size_t>(seat)],
                             [melds](const std::vector<int>& rest) { return waitingTilesOf(rest, melds); });
    }
    int chooseDiscard(const TableCore& s, int seat) const override { return chooseAiDiscard(gdState(s), seat); }
    AiClaim claimDecision(TableCore& s, int, const ClaimOptions& options) const override {
        return claimByDrawnChances(s, table.aiChances, options);
    }
    void payKong(TableCore& s, int seat, int kind, int payer) const override {
        gd::payKong(gdState(s), seat, kind, payer);
    }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("gd"); }

const HandRules& rules() {
    static const GdRules gdRules;
    return gdRules;
}

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    TableState state;
    mahjong::startHand(rules(), state, seed, dealer, kEast, 1, scores ? &*scores : nullptr);
    if (state.currentSeat == 0) state.prompt = preparePlayerTurn(state);
    return state;
}

void afterDraw(TableState& state, int seat) { mahjong::afterDraw(rules(), state, seat); }
void drawNext(TableState& state, int discarder) { mahjong::drawNext(rules(), state, discarder); }
void drawReplacement(TableState& state, int seat) { mahjong::drawReplacement(rules(), state, seat); }
bool discardTile(TableState& state, int seat, int tile) { return mahjong::discardTile(rules(), state, seat, tile); }
bool resolveClaims(TableState& state, int from, int tile) { return rules().resolveClaims(state, from, tile); }

ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile) {
    return mahjong::claimOptions(rules(), state, seat, discarder, tile);
}

bool claimMeld(TableState& state, int seat, int type, int tile, int from, std::pair<int, int> chowPair) {
    return mahjong::claimMeld(rules(), state, seat, type, tile, from, chowPair);
}

bool declareKong(TableState& state, int seat, int tile, bool concealed) {
    return mahjong::declareKong(rules(), state, seat, tile, concealed);
}

void payKong(TableState& state, int seat, int kind, int payer) { payKong(state, state.kongPoints, seat, kind, payer); }

void payKong(TableCore& state, std::array<int, kSeats>& kongPoints, int seat, int kind, int payer) {
    if (seat < 0 || seat >= kSeats) return;
    auto pay = [&state, &kongPoints, seat](int from, int amount) {
        state.scores[static_cast<std::size_t>(from)] -= amount;
        kongPoints[static_cast<std::size_t>(from)] -= amount;
        state.scores[static_cast<std::size_t>(seat)] += amount;
        kongPoints[static_cast<std::size_t>(seat)] += amount;
    };
    if (kind == kExposedKong) {
        if (payer >= 0 && payer < kSeats && payer != seat) pay(payer, 2);
        return;
    }
    const int amount = kind == kConcealedKong ? 2 : 1;
    for (int k = 1; k < kSeats; ++k) pay(seatMod(seat + k), amount);
}

void endHand(TableState& state) { mahjong::endHand(state); }
PlayerPrompt preparePlayerTurn(const TableState& state) { return mahjong::preparePlayerTurn(rules(), state); }
PlayerPrompt tingList(const TableState& state) { return preparePlayerTurn(state); }

int nextDealer(int dealer, int winner, bool keep) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, keep);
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

}  // namespace mahjong::gd

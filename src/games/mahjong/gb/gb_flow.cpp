// The national-standard rules as a filling of the shared hand flow, and the
// named operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

// The flow hands back the state this rule set's operations passed in.
const TableState& gbState(const TableCore& core) { return static_cast<const TableState&>(core); }
TableState& gbState(TableCore& core) { return static_cast<TableState&>(core); }

class GbRules final : public HandRules {
public:
    GbRules() : HandRules(tableDescription()) {}

    WinCheck checkWin(const TableCore& s, int seat, int tile, const WinContext& context) const override {
        return gb::checkWin(gbState(s), seat, tile, context);
    }
    bool settleWin(TableCore& s, int winner, int paying, int tile, bool selfDrawn,
                   WinContext context) const override {
        return gb::settleWin(gbState(s), winner, paying, tile, selfDrawn, context);
    }
    std::vector<int> readyTiles(const TableCore& s, int seat) const override { return tingList(gbState(s), seat); }
    int chooseDiscard(const TableCore& s, int seat) const override { return chooseAiDiscard(gbState(s), seat); }
    AiClaim claimDecision(TableCore& s, int seat, const ClaimOptions& options) const override {
        return aiClaimDecision(gbState(s), seat, options);
    }
    KongChoice kongChoice(const TableCore& s, int seat) const override { return aiKongChoice(gbState(s), seat); }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("gb"); }

const HandRules& rules() {
    static const GbRules gbRules;
    return gbRules;
}

TableState startHand(std::uint32_t seed, int dealer, int prevailingWind, int roundNumber,
                     std::optional<std::array<int, kSeats>> scores) {
    TableState state;
    mahjong::startHand(rules(), state, seed, dealer, prevailingWind, roundNumber, scores ? &*scores : nullptr);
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

bool tryDeclareKong(TableState& state, int seat, int tile, bool concealed) {
    return mahjong::tryDeclareKong(rules(), state, seat, tile, concealed);
}

void completeAddedKong(TableState& state, int seat, int tile) { mahjong::completeAddedKong(state, seat, tile); }
void endHand(TableState& state) { mahjong::endHand(state); }
PlayerPrompt preparePlayerTurn(const TableState& state) { return mahjong::preparePlayerTurn(rules(), state); }

int nextDealer(int dealer, int winner, bool washout) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, washout);
}

int nextPrevailingWind(int wind, int rotation) { return mahjong::nextPrevailingWind(wind, rotation); }

bool playerDiscard(TableState& state, int tile) { return mahjong::playerDiscard(rules(), state, tile); }
bool playerSelfKong(TableState& state, int tile) { return mahjong::playerSelfKong(rules(), state, tile); }
bool playerTsumo(TableState& state) { return mahjong::playerTsumo(rules(), state); }
bool playerRon(TableState& state) { return mahjong::playerRon(rules(), state); }
bool playerPung(TableState& state) { return mahjong::playerPung(rules(), state); }
bool playerExposedKong(TableState& state) { return mahjong::playerExposedKong(rules(), state); }
bool playerChow(TableState& state, int option) { return mahjong::playerChow(rules(), state, option); }
bool playerPass(TableState& state) { return mahjong::playerPass(rules(), state); }
bool answerRobKong(TableState& state, bool rob) { return mahjong::answerRobKong(rules(), state, rob); }

void runAi(TableState& state, int maxDiscards) { mahjong::runAi(rules(), state, maxDiscards); }

}  // namespace mahjong::gb

// The Guangdong rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gd/gd_rules.h"

namespace mahjong::gd {
namespace {

// Adds ready tiles and kong payments to the shared scored rules; the table description is passed
// to the base on construction.
class GdRules final : public ScoredRuleSetRules<TableState> {
public:
    GdRules() : ScoredRuleSetRules(tableDescription()) {}

    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        return seatBestTingTiles(s, seat, &waitingTilesOf);
    }
    void payKong(TableCore& s, int seat, int kind, int payer) const override {
        // own(s) turns the shared core into this rule set's state, which is needed to reach
        // kongPoints.
        gd::payKong(own(s), seat, kind, payer);
    }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("gd"); }

const HandRules& rules() { return onlyRules<GdRules>(); }

// The state is ignored, since one rules object serves them all.
const HandRules& rulesOf(const TableState&) { return rules(); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    return dealPreparedHand<TableState>(seed, dealer, scores);
}

ClaimOptions aiClaimDecision(const TableState& state, int seat, int discarder, int tile) {
    return mahjong::claimOptions(rules(), state, seat, discarder, tile);
}

void payKong(TableState& state, int seat, int kind, int payer) { payKong(state, state.kongPoints, seat, kind, payer); }

// Every payment changes scores and kongPoints by equal and opposite amounts, so kongPoints stays
// balanced, as the engine's invariant requires. An invalid seat changes nothing.
void payKong(TableCore& state, std::array<int, kSeats>& kongPoints, int seat, int kind, int payer) {
    if (!isSeat(seat)) return;
    auto pay = [&state, &kongPoints, seat](int from, int amount) {
        state.scores[static_cast<std::size_t>(from)] -= amount;
        kongPoints[static_cast<std::size_t>(from)] -= amount;
        state.scores[static_cast<std::size_t>(seat)] += amount;
        kongPoints[static_cast<std::size_t>(seat)] += amount;
    };
    if (kind == kExposedKong) {
        // An exposed kong is paid by one seat alone; if the payer is invalid or the seat itself,
        // nobody pays.
        if (isSeat(payer) && payer != seat) pay(payer, 2);
        return;
    }
    const int amount = kind == kConcealedKong ? 2 : 1;
    // Starting at 1 skips the kong's owner. With four seats a concealed kong earns 3 * 2 = 6, and
    // the remaining kinds earn 3.
    for (int k = 1; k < kSeats; ++k) pay(seatMod(seat + k), amount);
}

PlayerPrompt tingList(const TableState& state) { return preparePlayerTurn(state); }

int nextDealer(int dealer, int winner, bool keep) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, keep);
}

}  // namespace mahjong::gd

// The Hong Kong rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/hk/hk_rules.h"

namespace mahjong::hk {
namespace {

class HkRules final : public ScoredRuleSetRules<TableState> {
public:
    HkRules() : ScoredRuleSetRules(tableDescription()) {}

    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        return seatBestTingTiles(s, seat, &waitingTilesOf);
    }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("hk"); }

const HandRules& rules() { return onlyRules<HkRules>(); }

const HandRules& rulesOf(const TableState&) { return rules(); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    return dealPreparedHand<TableState>(seed, dealer, scores);
}

int nextDealer(int dealer, int winner, bool washout) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, washout);
}

}  // namespace mahjong::hk

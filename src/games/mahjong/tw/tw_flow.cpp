// The Taiwan rules as a filling of the shared hand flow, and the named
// operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/tw/tw_rules.h"

namespace mahjong::tw {
namespace {

class TwRules final : public ScoredRuleSetRules<TableState> {
public:
    TwRules() : ScoredRuleSetRules(tableDescription()) {}

    std::vector<int> readyTiles(const TableCore& s, int seat) const override {
        return tw::bestTingTiles(own(s), seat);
    }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("tw"); }

const HandRules& rules() { return onlyRules<TwRules>(); }

const HandRules& rulesOf(const TableState&) { return rules(); }

TableState startHand(std::uint32_t seed, int dealer, std::optional<std::array<int, kSeats>> scores) {
    return dealPreparedHand<TableState>(seed, dealer, scores);
}

PlayerPrompt turnOptions(const TableState& state) { return preparePlayerTurn(state); }

int nextDealer(int dealer, int winner, bool noWinner) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, noWinner);
}

}  // namespace mahjong::tw

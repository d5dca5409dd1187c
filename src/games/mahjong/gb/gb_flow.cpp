// The national-standard rules as a filling of the shared hand flow, and the
// named operations of this rule set as calls into it.
#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/gb/gb_rules.h"

namespace mahjong::gb {
namespace {

// Plugs this rule set into the shared hand flow. The flow hands over a TableCore, and each
// override passes it through own() to get the TableState that the functions of this namespace
// take.
class GbRules final : public ScoredRuleSetRules<TableState> {
public:
    GbRules() : ScoredRuleSetRules(tableDescription()) {}

    std::vector<int> readyTiles(const TableCore& s, int seat) const override { return tingList(own(s), seat); }
    AiClaim claimDecision(TableCore& s, int seat, const ClaimOptions& options) const override {
        return aiClaimDecision(own(s), seat, options);
    }
    KongChoice kongChoice(const TableCore& s, int seat) const override { return aiKongChoice(own(s), seat); }
};

}  // namespace

const TableDescription& tableDescription() { return ruleSetTable("gb"); }

const HandRules& rules() { return onlyRules<GbRules>(); }

const HandRules& rulesOf(const TableState&) { return rules(); }

TableState startHand(std::uint32_t seed, int dealer, int prevailingWind, int roundNumber,
                     std::optional<std::array<int, kSeats>> scores) {
    TableState state;
    // The hand is built in place in the local state. The score pointer aims into the by-value
    // parameter, so it stays valid for the whole call; without scores a null pointer is passed.
    mahjong::startHand(rules(), state, seed, dealer, prevailingWind, roundNumber, scores ? &*scores : nullptr);
    return state;
}

bool tryDeclareKong(TableState& state, int seat, int tile, bool concealed) {
    return mahjong::tryDeclareKong(rules(), state, seat, tile, concealed);
}

void completeAddedKong(TableState& state, int seat, int tile) { mahjong::completeAddedKong(state, seat, tile); }

// The dealer rule comes from the table description, so a change of that data changes the result
// here.
int nextDealer(int dealer, int winner, bool washout) {
    return mahjong::nextDealer(tableDescription().nextDealer, dealer, winner, washout);
}

// The mahjong:: prefix is needed: unqualified, the call would find this same function and recurse
// without end.
int nextPrevailingWind(int wind, int rotation) { return mahjong::nextPrevailingWind(wind, rotation); }

}  // namespace mahjong::gb

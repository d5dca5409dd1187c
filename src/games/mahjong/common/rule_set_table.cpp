#include "games/mahjong/common/rule_set_table.h"

namespace mahjong {
namespace {

TableDescription describe(DeckKind deck, std::array<int, kSeats> stacks, int dealerTiles, int otherTiles,
                          DealStyle deal, int deadWall, FlowerRule flowers, bool chows, ClaimChances chances,
                          bool kongsOnlyAfterDraw, bool sureClaimAfterPass, DealerRule dealer) {
    TableDescription t;
    t.deck = deck;
    t.stacksPerSide = stacks;
    t.dealerTiles = dealerTiles;
    t.otherTiles = otherTiles;
    t.deal = deal;
    t.deadWall = deadWall;
    t.flowers = flowers;
    t.chowAllowed = chows;
    t.aiChances = chances;
    t.kongsOnlyAfterDraw = kongsOnlyAfterDraw;
    t.sureClaimAfterPass = sureClaimAfterPass;
    t.nextDealer = dealer;
    return t;
}

constexpr ClaimChances kRegionalChances{0.9, 0.6, 0.45};

std::vector<RuleSetRow> buildRows() {
    using D = DeckKind;
    using F = FlowerRule;
    const DealStyle blocks = DealStyle::Blocks;
    std::vector<RuleSetRow> rows;
    // The national standard: flowers stay in hand until discarded; kongs only
    // after a draw; the dealer keeps the deal only by winning.
    rows.push_back({"gb", describe(D::WithFlowers144, {23, 13, 23, 13}, 14, 13, DealStyle::Singles, 0,
                                   F::HeldUntilDiscarded, true, {1.0, 0.6, 0.45}, true, false,
                                   DealerRule::PassUnlessDealerWins)});
    rows.push_back({"gd", describe(D::Standard136, {22, 12, 22, 12}, 14, 13, blocks, 0, F::None, true,
                                   kRegionalChances, false, true, DealerRule::KeepOnWashout)});
    // Sichuan: no chows; a computer seat with a pung or kong claims it without
    // a chance draw; the deal always moves on.
    rows.push_back({"sc",
                    describe(D::Suited108, {14, 13, 14, 13}, 14, 13, blocks, 0, F::None, false, {1.0, 1.0, 0.0},
                             false, true, DealerRule::KeepOnWashout),
                    false, true});
    // Changsha: several seats may win one discard (then the discarder deals).
    rows.push_back({"cs",
                    describe(D::Suited108, {14, 13, 14, 13}, 14, 13, blocks, 0, F::None, true, kRegionalChances,
                             false, true, DealerRule::KeepOnWashout),
                    true});
    rows.push_back({"wh", describe(D::Standard136, {22, 12, 22, 12}, 14, 13, blocks, 0, F::None, true,
                                   kRegionalChances, false, true, DealerRule::KeepOnWashout)});
    // Guizhou: no chows; every computer seat that can win a discard wins it.
    rows.push_back({"gz",
                    describe(D::Suited108, {14, 13, 14, 13}, 14, 13, blocks, 0, F::None, false, {0.9, 0.6, 0.0},
                             false, true, DealerRule::KeepOnWashout),
                    true});
    // Dongbei and Dalian: the chances hold after seat 0 passes too.
    rows.push_back({"db", describe(D::SuitedRedDragons112, {16, 12, 16, 12}, 14, 13, blocks, 0, F::None, true,
                                   kRegionalChances, false, false, DealerRule::WinnerDeals)});
    rows.push_back({"dl", describe(D::Standard136, {21, 13, 21, 13}, 14, 13, blocks, 14, F::None, true,
                                   kRegionalChances, false, false, DealerRule::KeepOnWashout)});
    // Japan: fourteen tiles at the wall's end form the dead wall.
    rows.push_back({"jp", describe(D::Standard136, {22, 12, 22, 12}, 14, 13, blocks, 14, F::None, true,
                                   kRegionalChances, false, true, DealerRule::KeepOnWashout)});
    rows.push_back({"hk", describe(D::WithFlowers144, {23, 13, 23, 13}, 14, 13, blocks, 0, F::ReplacedAtOnce, true,
                                   kRegionalChances, false, true, DealerRule::KeepOnWashout)});
    // Taiwan: 16-tile hands.
    rows.push_back({"tw", describe(D::WithFlowers144, {23, 13, 23, 13}, 17, 16, blocks, 0, F::ReplacedAtOnce, true,
                                   kRegionalChances, false, true, DealerRule::KeepOnWashout)});
    rows.push_back({"sh", describe(D::WithFlowers144, {23, 13, 23, 13}, 14, 13, blocks, 0, F::ReplacedAtOnce, true,
                                   kRegionalChances, false, true, DealerRule::KeepOnWashout)});
    return rows;
}

}  // namespace

const std::vector<RuleSetRow>& ruleSetRows() {
    static const std::vector<RuleSetRow> rows = buildRows();
    return rows;
}

const RuleSetRow* findRuleSet(std::string_view code) {
    for (const RuleSetRow& row : ruleSetRows())
        if (row.code == code) return &row;
    return nullptr;
}

const TableDescription& ruleSetTable(std::string_view code) {
    static const TableDescription fallback;
    const RuleSetRow* row = findRuleSet(code);
    return row ? row->table : fallback;
}

}  // namespace mahjong

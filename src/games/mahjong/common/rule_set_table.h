#pragma once
// The constants in which the mahjong rule sets on the shared hand flow
// differ, side by side: deck, wall sides, tiles dealt, deal style, dead wall,
// flowers, chows, the computer seats' claim chances, kongs after a claim, the
// sure claim after seat 0 passes and the next-dealer rule. Every rule set
// reads its own row as its TableDescription, and its screen takes the wall
// sides and deck size from it, so nothing else holds these numbers; its
// scoring, win minimum and special steps stay in its own folder.
#include <array>
#include <span>
#include <string_view>

#include "games/mahjong/common/hand_flow.h"

namespace mahjong {

struct RuleSetRow {
    std::string_view code;  // "gb", "gd", "sc", "cs", "wh", "gz", "db", "dl", "jp", "hk", "tw", "sh"
    TableDescription table;
    // More than one seat may win on one discard (the hand still ends then).
    bool severalWinners = false;
    // The deal passes to the next seat after every hand, whoever won;
    // table.nextDealer is not used then.
    bool dealAlwaysPasses = false;
};

namespace rule_set_detail {

constexpr TableDescription describe(DeckKind deck, std::array<int, kSeats> stacks, int dealerTiles, int otherTiles,
                                    DealStyle deal, int deadWall, FlowerRule flowers, bool chows,
                                    ClaimChances chances, bool kongsOnlyAfterDraw, bool sureClaimAfterPass,
                                    DealerRule dealer, bool deadWallSetApart = false) {
    TableDescription t;
    t.deck = deck;
    t.stacksPerSide = stacks;
    t.dealerTiles = dealerTiles;
    t.otherTiles = otherTiles;
    t.deal = deal;
    t.deadWall = deadWall;
    t.deadWallSetApart = deadWallSetApart;
    t.flowers = flowers;
    t.chowAllowed = chows;
    t.aiChances = chances;
    t.kongsOnlyAfterDraw = kongsOnlyAfterDraw;
    t.sureClaimAfterPass = sureClaimAfterPass;
    t.nextDealer = dealer;
    return t;
}

inline constexpr ClaimChances kRegionalChances{0.9, 0.6, 0.45};
using D = DeckKind;
using F = FlowerRule;
inline constexpr DealStyle kBlocks = DealStyle::Blocks;

inline constexpr std::array<RuleSetRow, 12> kRows{{
    // The national standard: one tile a seat a round; flowers stay in hand
    // until discarded; kongs only after a draw; the dealer keeps the deal
    // only by winning.
    {"gb", describe(D::WithFlowers144, {23, 13, 23, 13}, 14, 13, DealStyle::Singles, 0, F::HeldUntilDiscarded, true,
                    {1.0, 0.6, 0.45}, true, false, DealerRule::PassUnlessDealerWins)},
    {"gd", describe(D::Standard136, {22, 12, 22, 12}, 14, 13, kBlocks, 0, F::None, true, kRegionalChances, false, true,
                    DealerRule::KeepOnWashout)},
    // Sichuan: no chows; a computer seat with a pung or kong claims it without
    // a chance draw; the deal always moves on.
    {"sc",
     describe(D::Suited108, {14, 13, 14, 13}, 14, 13, kBlocks, 0, F::None, false, {1.0, 1.0, 0.0}, false, true,
              DealerRule::KeepOnWashout),
     false, true},
    // Changsha: several seats may win one discard (then the discarder deals).
    {"cs",
     describe(D::Suited108, {14, 13, 14, 13}, 14, 13, kBlocks, 0, F::None, true, kRegionalChances, false, true,
              DealerRule::KeepOnWashout),
     true},
    {"wh", describe(D::Standard136, {22, 12, 22, 12}, 14, 13, kBlocks, 0, F::None, true, kRegionalChances, false, true,
                    DealerRule::KeepOnWashout)},
    // Guizhou: no chows; every computer seat that can win a discard wins it.
    {"gz",
     describe(D::Suited108, {14, 13, 14, 13}, 14, 13, kBlocks, 0, F::None, false, {0.9, 0.6, 0.0}, false, true,
              DealerRule::KeepOnWashout),
     true},
    // Dongbei and Dalian: the chances hold after seat 0 passes too.
    {"db", describe(D::SuitedRedDragons112, {16, 12, 16, 12}, 14, 13, kBlocks, 0, F::None, true, kRegionalChances,
                    false, false, DealerRule::WinnerDeals)},
    // Dalian: live draws leave the last fourteen tiles, which the kong
    // replacements and the bao swaps still take from.
    {"dl", describe(D::Standard136, {21, 13, 21, 13}, 14, 13, kBlocks, 14, F::None, true, kRegionalChances, false,
                    false, DealerRule::KeepOnWashout)},
    // Japan: fourteen tiles at the wall's end form the dead wall, cut off the
    // wall after the deal (its indicators and replacements are the rule set's).
    {"jp", describe(D::Standard136, {22, 12, 22, 12}, 14, 13, kBlocks, 14, F::None, true, kRegionalChances, false, true,
                    DealerRule::KeepOnWashout, true)},
    {"hk", describe(D::WithFlowers144, {23, 13, 23, 13}, 14, 13, kBlocks, 0, F::ReplacedAtOnce, true, kRegionalChances,
                    false, true, DealerRule::KeepOnWashout)},
    // Taiwan: 16-tile hands, four blocks of four and the dealer's last tile.
    {"tw", describe(D::WithFlowers144, {23, 13, 23, 13}, 17, 16, kBlocks, 0, F::ReplacedAtOnce, true, kRegionalChances,
                    false, true, DealerRule::KeepOnWashout)},
    // Shanghai (in the knock mode the dragons are flowers too).
    {"sh", describe(D::WithFlowers144, {23, 13, 23, 13}, 14, 13, kBlocks, 0, F::ReplacedAtOnce, true, kRegionalChances,
                    false, true, DealerRule::KeepOnWashout)},
}};

inline constexpr TableDescription kUnknown{};

}  // namespace rule_set_detail

// Every row, in the order above.
constexpr std::span<const RuleSetRow> ruleSetRows() { return rule_set_detail::kRows; }

// The row of a code; nullptr for an unknown one.
constexpr const RuleSetRow* findRuleSet(std::string_view code) {
    for (const RuleSetRow& row : rule_set_detail::kRows)
        if (row.code == code) return &row;
    return nullptr;
}

// The table of a code; an unknown code gets the default TableDescription.
constexpr const TableDescription& ruleSetTable(std::string_view code) {
    for (const RuleSetRow& row : rule_set_detail::kRows)
        if (row.code == code) return row.table;
    return rule_set_detail::kUnknown;
}

}  // namespace mahjong

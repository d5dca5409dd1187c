#pragma once
// The constants in which the mahjong rule sets on the shared hand flow
// differ, side by side: deck, wall sides, tiles dealt, deal style, dead wall,
// flowers, chows, the computer seats' claim chances, kongs after a claim, the
// sure claim after seat 0 passes and the next-dealer rule. A rule set reads
// its own row as its TableDescription (or keeps an equal one of its own);
// its scoring, win minimum and special steps stay in its own folder.
#include <string_view>
#include <vector>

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

// Every row, in the order above.
const std::vector<RuleSetRow>& ruleSetRows();
// The row of a code; nullptr for an unknown one.
const RuleSetRow* findRuleSet(std::string_view code);
// The table of a code; an unknown code gets the default TableDescription.
const TableDescription& ruleSetTable(std::string_view code);

}  // namespace mahjong

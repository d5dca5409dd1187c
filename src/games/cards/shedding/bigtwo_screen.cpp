/*
 * Fits the BigTwo rules into the shared shedding table. The overrides read the dealt hand from
 * game_, and the combination on the table comes from bigtwo::currentCombo. At the end of a hand
 * the values go from game_ to the status line and into score_, and score_ then decides between the
 * result panel and another deal. The hooks use game_ without a null check, so they need a hand to
 * have been dealt.
 */
#include "games/cards/shedding/bigtwo_screen.h"

#include <algorithm>

#include "games/cards/card_screens.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

BigTwoScreen::BigTwoScreen(const MiniGameContext& context) : SheddingMatchOf(context, "bigtwo", "OV_BT") {}

bool BigTwoScreen::beatsTable(const std::vector<int>& cards) const {
    return bigtwo::comboBeats(bigtwo::classifyCombo(cards), bigtwo::currentCombo(*game_));
}

// A pass while a play stands, else the lowest card.
std::vector<int> BigTwoScreen::fallbackFor(int seat) const {
    if (bigtwo::currentCombo(*game_)) return {};
    const std::vector<int>& hand = game_->hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return {};
    return {*std::min_element(hand.begin(), hand.end(), bigtwo::powerLess)};
}

// Difficulty 0 and 1 play those levels; anything else (negative included) 2.
int BigTwoScreen::computerLevel() const {
    const int d = context_.difficulty;
    return d == 0 || d == 1 ? d : 2;
}

void BigTwoScreen::finishHand() {
    const std::array<int, 4> v = bigtwo::handValues(*game_);
    // The last player and then seat 0 stand in for a missing winner, so setLastWinner gets a seat
    // index and not the -1 of an undecided hand.
    const int winner = game_->winner >= 0 ? game_->winner : game_->lastPlayer >= 0 ? game_->lastPlayer : 0;
    setLastWinner(winner);
    setStatus(fillPlaceholders(lookupText("ui.bigtwo.log.round_row"), std::to_string(v[0]), std::to_string(v[1]),
                               std::to_string(v[2]), std::to_string(v[3])),
              2400);
    // Settling comes before score_.over is read, since this hand may be the one that ends the
    // match.
    bigtwo::settleHand(score_, *game_);
    playSound(context_, "winSoft");
    // Only the end of the match opens the result panel. Between hands the values stay on the
    // status line, and the pause before the next deal is given the same 2400 as that line.
    if (score_.over)
        showResult(score_.winner == 0);
    else
        armNextHand(2400);
}

std::vector<const char*> BigTwoScreen::ruleKeys() const {
    return {"ui.bigtwo.rule.setup",          "ui.bigtwo.rule.power",       "ui.bigtwo.rule.combo_types",
            "ui.bigtwo.rule.five_kinds",     "ui.bigtwo.rule.straight_order", "ui.bigtwo.rule.follow_rule",
            "ui.bigtwo.rule.scoring",        "ui.bigtwo.rule.total_score"};
}

std::string BigTwoScreen::comboKey(int type) const {
    switch (type) {
        case bigtwo::kSingle: return "ui.bigtwo.label.single";
        case bigtwo::kPair: return "ui.bigtwo.label.pair_kind";
        case bigtwo::kTriple: return "ui.bigtwo.label.three_kind";
        case bigtwo::kStraight: return "ui.bigtwo.label.straight";
        case bigtwo::kFlush: return "ui.bigtwo.label.flush";
        case bigtwo::kFullHouse: return "ui.bigtwo.label.gourd";
        case bigtwo::kFourWithOne: return "ui.bigtwo.label.four_with_one";
        case bigtwo::kStraightFlush: return "ui.bigtwo.label.straight_flush";
        // A selection of any other type gets the prompt to choose one.
        default: return "ui.bigtwo.action.choose_type";
    }
}

std::string BigTwoScreen::resultTotals() const {
    const auto& s = score_.scores;
    return fillPlaceholders(lookupText("ui.bigtwo.log.total_score_row"), std::to_string(s[0]), std::to_string(s[1]),
                            std::to_string(s[2]), std::to_string(s[3]));
}

std::unique_ptr<MiniGameScreen> makeBigTwoScreen(const MiniGameContext& context) {
    return std::make_unique<BigTwoScreen>(context);
}

}  // namespace ui

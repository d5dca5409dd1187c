/*
 * Fits the three-seat game into the shared shedding table, adding the duty to beat, the one-card
 * warning and a result panel after every hand. Questions about cards go to the paodekuai functions
 * with the hand and table in game_, while match totals live in score_. finishHand ties the two
 * together: it shows the panel, settles game_ into score_ and arms the next deal unless the match
 * is over or the panel is held.
 */
#include "games/cards/shedding/paodekuai_screen.h"

#include <algorithm>

#include "games/cards/card_screens.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

PaodekuaiScreen::PaodekuaiScreen(const MiniGameContext& context) : SheddingMatchOf(context, "paodekuai", "OV_PDK") {}

bool PaodekuaiScreen::beatsTable(const std::vector<int>& cards) const {
    return paodekuai::comboBeats(paodekuai::classifyCombo(cards), paodekuai::currentCombo(*game_));
}

bool PaodekuaiScreen::mustPlay() const {
    // The duty concerns seat 0 on its own turn only. With no hand dealt or the hand over, the
    // answer is false.
    if (!game_ || game_->over || game_->turn != 0) return false;
    const paodekuai::Combo* c = paodekuai::currentCombo(*game_);
    // A free table gives false too, since there is nothing to beat.
    return c && paodekuai::canBeat(game_->hands[0], c);
}

// A pass when nothing beats the table, else the first play that does, or
// the lowest card on a free table.
std::vector<int> PaodekuaiScreen::fallbackFor(int seat) const {
    const std::vector<int>& hand = game_->hands[static_cast<std::size_t>(seat)];
    const paodekuai::Combo* table = paodekuai::currentCombo(*game_);
    if (hand.empty()) return {};
    if (!table) return {*std::min_element(hand.begin(), hand.end(), paodekuai::rankSuitLess)};
    // The first match in list order is taken, with no thought of saving a bomb as aiChoosePlay
    // has. Candidates run up by rank, so against a pair of 9s four 4s go before J J.
    for (const paodekuai::Combo& c : paodekuai::candidatePlays(hand))
        if (paodekuai::comboBeats(c, table)) return c.cards;
    return {};
}

void PaodekuaiScreen::finishHand() {
    // The last player, then seat 0, replaces a missing winner, so a valid seat goes on to the next
    // deal.
    const int winner = game_->winner >= 0 ? game_->winner : game_->lastPlayer >= 0 ? game_->lastPlayer : 0;
    showResult(winner == 0);
    paodekuai::settleHand(score_, *game_);
    // Leaving here arms no next hand, so the panel stays up at the end of the match or while held.
    if (holdSwitch() || score_.over) return;
    // The panel's "next hand" button goes on once this pause has run.
    setLastWinner(winner);
    message_.clear();
    // What was picked belongs to the finished hand and must not carry over to the next one.
    selection_.clear();
    cursor_ = 0;
    armNextHand(1400);
}

std::string PaodekuaiScreen::defaultStatus() const {
    const int single = game_->lastSingleSeat;
    if (single >= 0) {
        // Seat 2 sits on the left and takes the text key seat.3, the number the left seat has at
        // the four-seat BigTwo table.
        const char* name = single == 0 ? "ui.bigtwo.label.me" : single == 1 ? "seat.1" : "seat.3";
        return fillPlaceholders(lookupText("ui.paodekuai.log.declare_single"), lookupText(name), "", "", "");
    }
    // The usual status line returns as soon as a play resets lastSingleSeat to -1.
    return SheddingTableScreen::defaultStatus();
}

std::vector<const char*> PaodekuaiScreen::ruleKeys() const {
    return {"ui.paodekuai.rule.setup",         "ui.paodekuai.rule.power",          "ui.paodekuai.rule.combo_types",
            "ui.paodekuai.rule.bomb_compare",  "ui.paodekuai.rule.must_play_big", "ui.paodekuai.rule.declare_single",
            "ui.paodekuai.rule.round_end",     "ui.paodekuai.rule.scoring",        "ui.paodekuai.rule.total_score"};
}

std::string PaodekuaiScreen::comboKey(int type) const {
    switch (type) {
        case paodekuai::kSingle: return "ui.bigtwo.label.single";
        case paodekuai::kPair: return "ui.bigtwo.label.pair_kind";
        case paodekuai::kTriple: return "ui.paodekuai.label.three_kind";
        case paodekuai::kThreeWithOne: return "ui.paodekuai.label.three_with_one";
        case paodekuai::kStraight: return "ui.bigtwo.label.straight";
        case paodekuai::kConsecutivePairs: return "ui.paodekuai.label.consecutive_pairs";
        case paodekuai::kBomb: return "ui.paodekuai.label.bomb";
        // A selection that forms no combination has type kNone and ends here with the prompt.
        default: return "ui.bigtwo.action.choose_type";
    }
}

std::string PaodekuaiScreen::resultTotals() const {
    const auto& s = score_.scores;
    // The last argument stays empty because this game has three seats and the call takes four
    // values.
    return fillPlaceholders(lookupText("ui.paodekuai.log.total_row"), std::to_string(s[0]), std::to_string(s[1]),
                            std::to_string(s[2]), "");
}

// A hand's panel tells that hand's result; the match's only once it is over.
SheddingTableScreen::ResultTitle PaodekuaiScreen::resultTitle() const {
    if (score_.over) {
        // The match is judged by its own winner and not by won_, since seat 0 can lose the last
        // hand and still win on the totals.
        const bool first = score_.winner == 0;
        return {lookupText(first ? "ui.bigtwo.result.you_win" : "ui.bigtwo.result.you_lose"), first};
    }
    return {fillNumbered(lookupText(won_ ? "ui.paodekuai.result.hand_won" : "ui.paodekuai.result.hand_lost"),
                         {std::to_string(score_.handsPlayed)}),
            won_};
}

std::unique_ptr<MiniGameScreen> makePaodekuaiScreen(const MiniGameContext& context) {
    return std::make_unique<PaodekuaiScreen>(context);
}

}  // namespace ui

#pragma once
// The Paodekuai table: seat 0 against two computer seats (right and left),
// must play when able, the one-card warning, the result panel after every
// hand and four hands to a match. OV_PDK_AUTOPLAY (present) lets the computer
// play seat 0 too, 40 ms apart; OV_PDK_HOLD keeps the first result panel up;
// OV_PDK_WARM=N plays N moves of the first hand before the table shows.
#include <optional>

#include "games/cards/shedding/paodekuai_game.h"
#include "games/cards/shedding/shedding_table_screen.h"

namespace ui {

class PaodekuaiScreen : public SheddingMatchOf<paodekuai::GameState, paodekuai::MatchScore> {
public:
    explicit PaodekuaiScreen(const MiniGameContext& context);

    bool mustPlay() const override;
    ResultTitle resultTitle() const override;

protected:
    void newMatchRecord() override { score_ = paodekuai::newMatch(); }
    int classifyType(const std::vector<int>& cards) const override { return paodekuai::classifyCombo(cards).type; }
    bool beatsTable(const std::vector<int>& cards) const override;
    std::vector<int> fallbackFor(int seat) const override;
    void finishHand() override;
    int computerLevel() const override { return 2; }
    int singleSeat() const override { return game_ ? game_->lastSingleSeat : -1; }

    const char* gameId() const override { return "paodekuai"; }
    std::vector<const char*> ruleKeys() const override;
    std::string comboKey(int type) const override;
    std::string resultTotals() const override;
    std::string defaultStatus() const override;
};

}  // namespace ui

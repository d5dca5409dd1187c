#pragma once
// The BigTwo table: seat 0 against three computer seats (right, across,
// left), four hands to a match, each hand's values shown on the status line.
// OV_BT_AUTOPLAY (present) lets the computer play seat 0 too, 40 ms apart;
// OV_BT_HOLD keeps the result panel up; OV_BT_WARM=N plays N moves of the
// first hand before the table shows.
#include <optional>

#include "games/cards/shedding/bigtwo_game.h"
#include "games/cards/shedding/shedding_table_screen.h"

namespace ui {

class BigTwoScreen : public SheddingMatchOf<bigtwo::GameState, bigtwo::MatchScore> {
public:
    explicit BigTwoScreen(const MiniGameContext& context);

    bool waitsAfterPass() const override { return true; }

protected:
    void newMatchRecord() override { score_ = bigtwo::newMatch(); }
    int classifyType(const std::vector<int>& cards) const override { return bigtwo::classifyCombo(cards).type; }
    bool beatsTable(const std::vector<int>& cards) const override;
    std::vector<int> fallbackFor(int seat) const override;
    void finishHand() override;
    int computerLevel() const override;

    const char* gameId() const override { return "bigTwo"; }
    std::vector<const char*> ruleKeys() const override;
    std::string comboKey(int type) const override;
    std::string resultTotals() const override;
};

}  // namespace ui

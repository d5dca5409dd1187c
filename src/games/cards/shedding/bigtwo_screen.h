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

class BigTwoScreen : public SheddingTableScreen {
public:
    explicit BigTwoScreen(const MiniGameContext& context);

    const bigtwo::MatchScore& match() const { return score_; }
    std::optional<bigtwo::GameState>& gameForTests() { return game_; }
    bigtwo::MatchScore& matchForTests() { return score_; }

protected:
    int seats() const override { return bigtwo::kSeats; }
    void newMatchRecord() override { score_ = bigtwo::newMatch(); }
    void dealHand() override { game_ = bigtwo::newGame(score_, seed(), lastWinner()); }
    bool hasGame() const override { return game_.has_value(); }
    const std::vector<int>& handOf(int seat) const override { return game_->hands[static_cast<std::size_t>(seat)]; }
    int turnSeat() const override { return game_->turn; }
    bool handOver() const override { return game_->over; }
    int handWinner() const override { return game_->winner; }
    int tableType() const override;
    int tableSeat() const override { return game_->lastPlayer; }
    std::vector<int> tableCards() const override;
    int classifyType(const std::vector<int>& cards) const override { return bigtwo::classifyCombo(cards).type; }
    bool beatsTable(const std::vector<int>& cards) const override;
    bool playOnEngine(int seat, const std::vector<int>& cards) override { return bigtwo::playCards(*game_, seat, cards); }
    bool passOnEngine(int seat) override { return bigtwo::pass(*game_, seat); }
    bool computerChoice(int seat, int level, std::vector<int>* out) const override {
        return bigtwo::aiChoosePlay(*game_, seat, level, out);
    }
    std::vector<int> fallbackFor(int seat) const override;
    int handsPlayed() const override { return score_.handsPlayed; }
    bool engineMatchOver() const override { return score_.over; }
    std::vector<int> totals() const override { return {score_.scores.begin(), score_.scores.end()}; }
    void finishHand() override;
    int computerLevel() const override;

    const char* gameId() const override { return "bigTwo"; }
    std::vector<const char*> ruleKeys() const override;
    const char* comboKey(int type) const override;
    std::string resultTotals() const override;

private:
    bigtwo::MatchScore score_;
    std::optional<bigtwo::GameState> game_;
};

}  // namespace ui

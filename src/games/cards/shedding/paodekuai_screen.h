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

class PaodekuaiScreen : public SheddingTableScreen {
public:
    explicit PaodekuaiScreen(const MiniGameContext& context);

    const paodekuai::MatchScore& match() const { return score_; }
    std::optional<paodekuai::GameState>& gameForTests() { return game_; }
    paodekuai::MatchScore& matchForTests() { return score_; }
    bool mustPlay() const override;

protected:
    int seats() const override { return paodekuai::kSeats; }
    void newMatchRecord() override { score_ = paodekuai::newMatch(); }
    void dealHand() override { game_ = paodekuai::newGame(score_, seed(), lastWinner()); }
    bool hasGame() const override { return game_.has_value(); }
    const std::vector<int>& handOf(int seat) const override { return game_->hands[static_cast<std::size_t>(seat)]; }
    int turnSeat() const override { return game_->turn; }
    bool handOver() const override { return game_->over; }
    int handWinner() const override { return game_->winner; }
    int tableType() const override;
    int tableSeat() const override { return game_->lastPlayer; }
    std::vector<int> tableCards() const override;
    int classifyType(const std::vector<int>& cards) const override { return paodekuai::classifyCombo(cards).type; }
    bool beatsTable(const std::vector<int>& cards) const override;
    bool playOnEngine(int seat, const std::vector<int>& cards) override {
        return paodekuai::playCards(*game_, seat, cards);
    }
    bool passOnEngine(int seat) override { return paodekuai::pass(*game_, seat); }
    bool computerChoice(int seat, int level, std::vector<int>* out) const override {
        return paodekuai::aiChoosePlay(*game_, seat, level, out);
    }
    std::vector<int> fallbackFor(int seat) const override;
    int handsPlayed() const override { return score_.handsPlayed; }
    bool engineMatchOver() const override { return score_.over; }
    std::vector<int> totals() const override { return {score_.scores.begin(), score_.scores.end()}; }
    void finishHand() override;
    int computerLevel() const override { return 2; }
    int singleSeat() const override { return game_ ? game_->lastSingleSeat : -1; }

    const char* gameId() const override { return "paodekuai"; }
    std::vector<const char*> ruleKeys() const override;
    const char* comboKey(int type) const override;
    std::string resultTotals() const override;
    std::string defaultStatus() const override;

private:
    paodekuai::MatchScore score_;
    std::optional<paodekuai::GameState> game_;
};

}  // namespace ui

#pragma once
// The ZhuGong table: seat 0 against three computer seats, four hands to a
// match, optionally a score target (the context's, or 5 x (pos + 20) in a
// life's challenge). OV_ZG_AUTOPLAY (present) lets the computer play for the
// player; OV_ZG_HOLD keeps the result panel up whatever the input.
#include <optional>

#include "games/cards/trick/trick_table_screen.h"
#include "games/cards/trick/zhugong_game.h"

namespace ui {

class ZhuGongScreen : public TrickTableScreen {
public:
    explicit ZhuGongScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    int target() const { return target_; }
    int aiLevel() const { return level(); }
    const zhugong::MatchScore& match() const { return match_; }
    zhugong::MatchScore& matchForTests() { return match_; }
    std::optional<zhugong::HandState>& gameForTests() { return game_; }

protected:
    void newMatchRecord() override { match_ = zhugong::newMatch(); }
    void dealHand() override { game_ = zhugong::newHand(match_, seed()); }
    bool hasGame() const override { return game_.has_value(); }
    std::vector<int> hand(int seat) const override { return game_->hands[seat]; }
    int turn() const override { return game_->turn; }
    int tricksPlayed() const override { return game_->tricksPlayed; }
    std::vector<SeatCard> currentTrick() const override;
    bool handFinished() const override { return game_->handOver; }
    std::vector<int> legal(int seat) const override { return zhugong::legalCards(*game_, seat); }
    int computerCard(int seat) const override;
    Played playOnEngine(int seat, int card) override;
    std::array<int, 4> handPoints() const override { return zhugong::handScores(*game_); }
    void settle() override { zhugong::settleHand(match_, *game_); }
    bool engineMatchOver() const override { return match_.over; }
    bool playerWonMatch() const override;
    std::array<int, 4> totals() const override { return match_.scores; }

    const char* gameId() const override { return "zhugong"; }
    const char* totalRowKey() const override { return "ui.bigtwo.log.total_score_row"; }
    std::vector<const char*> ruleKeys() const override;
    void drawHeader(SDL_Renderer* r, TextCache& text, int x0) override;
    bool resultHeld() const override { return hold_; }

private:
    int target_ = 0;
    bool hold_ = false;
    zhugong::MatchScore match_;
    std::optional<zhugong::HandState> game_;
};

}  // namespace ui

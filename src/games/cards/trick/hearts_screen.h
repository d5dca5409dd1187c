#pragma once
// The Hearts table: seat 0 against three computer seats, a three-card pass
// before three hands in four, the match to 100. OV_HEARTS_AUTOPLAY (present)
// lets the computer pass and play for the player, 40 ms apart.
#include <array>
#include <optional>
#include <vector>

#include "games/cards/trick/hearts_game.h"
#include "games/cards/trick/trick_table_screen.h"

namespace ui {

class HeartsScreen : public TrickTableScreen {
public:
    explicit HeartsScreen(const MiniGameContext& context);

    const hearts::MatchScore& match() const { return match_; }
    std::optional<hearts::HandState>& gameForTests() { return game_; }
    hearts::MatchScore& matchForTests() { return match_; }
    const std::vector<int>& passSelection() const { return passSelection_; }
    void togglePassCard(int index);
    void confirmPass();
    // Where this hand's cards go: the seat's name, "" when nothing is passed.
    static std::string passDirectionLabel(int direction);
    SDL_Rect passButtonRect() const;

protected:
    void newMatchRecord() override { match_ = hearts::newMatch(); }
    void dealHand() override;
    bool hasGame() const override { return game_.has_value(); }
    std::vector<int> hand(int seat) const override { return game_->hands[seat]; }
    int turn() const override { return game_->turn; }
    int tricksPlayed() const override { return game_->tricksPlayed; }
    std::vector<SeatCard> currentTrick() const override;
    bool handFinished() const override { return game_->handOver; }
    std::vector<int> legal(int seat) const override { return hearts::legalCards(*game_, seat); }
    int computerCard(int seat) const override;
    Played playOnEngine(int seat, int card) override;
    std::array<int, 4> handPoints() const override { return hearts::handScores(*game_); }
    void settle() override { hearts::settleHand(match_, *game_); }
    bool engineMatchOver() const override { return match_.over; }
    bool playerWonMatch() const override { return match_.winner == 0; }
    std::array<int, 4> totals() const override { return match_.scores; }

    const char* gameId() const override { return "hearts"; }
    const char* totalRowKey() const override { return "ui.hearts.log.total_row"; }
    std::vector<const char*> ruleKeys() const override;
    void drawHeader(SDL_Renderer* r, TextCache& text, int x0) override;
    bool passing() const override { return game_ && game_->passing; }
    void passingTick() override;
    void passingTap(int x, int y) override;
    void passingConfirm() override;
    std::string passingTip() const override;
    bool passChosen(int card) const override;
    void drawPassButton(SDL_Renderer* r, TextCache& text) override;
    bool hasPassButton() const override { return true; }
    bool passReady() const override { return passSelection_.size() == 3; }

private:
    hearts::MatchScore match_;
    std::optional<hearts::HandState> game_;
    std::array<std::vector<int>, 4> aiPass_;
    std::vector<int> passSelection_;
};

}  // namespace ui

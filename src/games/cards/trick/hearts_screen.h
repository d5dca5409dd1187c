#pragma once
// The Hearts table: seat 0 against three computer seats, a three-card pass
// before three hands in four, the match to 100. OV_HEARTS_AUTOPLAY (present)
// lets the computer pass and play for the player, 40 ms apart.
#include <array>
#include <vector>

#include "games/cards/trick/hearts_game.h"
#include "games/cards/trick/trick_rules_screen.h"

namespace ui {

class HeartsScreen : public TrickRulesScreen<hearts::MatchScore, hearts::HandState> {
public:
    explicit HeartsScreen(const MiniGameContext& context);

    const std::vector<int>& passSelection() const { return passSelection_; }
    void togglePassCard(int index);
    void confirmPass();
    // Where this hand's cards go: the seat's name, "" when nothing is passed.
    static std::string passDirectionLabel(int direction);
    SDL_Rect passButtonRect() const;

protected:
    void newMatchRecord() override { match_ = hearts::newMatch(); }
    void dealHand() override;
    bool playerWonMatch() const override { return match_.winner == 0; }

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
    std::array<std::vector<int>, 4> aiPass_;
    std::vector<int> passSelection_;
};

}  // namespace ui

#pragma once
// The ZhuGong table: seat 0 against three computer seats, four hands to a
// match, optionally a score target (the context's, or 5 x (pos + 20) in a
// life's challenge). OV_ZG_AUTOPLAY (present) lets the computer play for the
// player; OV_ZG_HOLD keeps the result panel up whatever the input.

#include "games/cards/trick/trick_rules_screen.h"
#include "games/cards/trick/zhugong_game.h"

namespace ui {

class ZhuGongScreen : public TrickRulesScreen<zhugong::MatchScore, zhugong::HandState> {
public:
    explicit ZhuGongScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    int target() const { return target_; }
    int aiLevel() const { return level(); }

protected:
    void newMatchRecord() override { match_ = zhugong::newMatch(); }
    void dealHand() override { game_ = zhugong::newHand(match_, seed()); }
    bool playerWonMatch() const override;

    const char* gameId() const override { return "zhugong"; }
    const char* totalRowKey() const override { return "ui.bigtwo.log.total_score_row"; }
    std::vector<const char*> ruleKeys() const override;
    void drawHeader(SDL_Renderer* r, TextCache& text, int x0) override;
    bool resultHeld() const override { return hold_; }

private:
    int target_ = 0;
    bool hold_ = false;
};

}  // namespace ui

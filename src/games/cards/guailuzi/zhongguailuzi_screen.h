#pragma once
// The four-seat guailuzi table: the player (seat 0, bottom), the computer
// seats 1 (right), 2 (the partner, top) and 3 (left). The flow is the
// six-seat table's (GuailuziTableScreen); this screen names its seats, lays
// out its table and words its team finish.
#include "games/cards/guailuzi/daguailuzi_screen.h"

namespace ui {

class ZhongGuaiLuZiScreen : public GuailuziScreenOf<zhongguailuzi::Game, zhongguailuzi::newGame, zhongguailuzi::hintPlay,
                                                    zhongguailuzi::analyzeCombo> {
public:
    explicit ZhongGuaiLuZiScreen(const MiniGameContext& context);

    std::string seatLabel(int seat) const override;
    std::string placeLabel(int place) const override;
    std::string seatStatusLine(int seat) const override;

protected:
    std::string teamFinishText(int seat, const daguailuzi::PlayResult& result) const override;
    std::string roundOverRankLine() const override;
    void drawTable(SDL_Renderer* r, TextCache& text) override;

private:
    void drawBackStack(SDL_Renderer* r, TextCache& text, int seat, int x, int top, cards::Anchor anchor);
    void drawSeatPile(SDL_Renderer* r, TextCache& text, int seat, int x, int top, cards::Anchor anchor);
};

}  // namespace ui

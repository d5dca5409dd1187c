#pragma once
// The ShowHand minigame: five-card stud on the poker table (poker_table_screen.h)
// over the ShowHand engine (showhand_table.h). Ante 10, one card down and one
// up, a card more before each of the next three betting rounds, raises from
// 10 above the current bet.
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/poker/poker_table_screen.h"
#include "games/cards/poker/showhand_table.h"

namespace ui {

// The newest three log lines show.
class ShowHandScreen : public PokerScreenOf<showhand::Table, 3> {
public:
    explicit ShowHandScreen(const MiniGameContext& context);

    const char* gameId() const override { return "showHand"; }
    MatchOutcome outcome() const override;
    int chipsInPlay() const override;

    std::string statusText() const override;
    int paidOut() const override { return hand_.lastPot; }
    int potNow() const override { return hand_.pot; }
    std::vector<int> handWinners() const override;
    std::string seatName(int seat) const override;
    PokerPlate plate(int seat) const override;
    std::string logLineText(const showhand::LogEntry& entry) const override;

    // Rectangles of a seat's cards, in deal order.
    std::vector<SDL_Rect> cardRects(int seat) const;
    // Whether card i of the seat is drawn face up.
    bool faceUp(int seat, int index) const;

protected:
    void deal(bool newMatch, const std::int32_t* carried) override;
    bool leaveWins() const override { return outcome() == MatchOutcome::Won; }
    int raiseStep(const showhand::Legal&) const override { return showhand::kAnte; }
    void drawTable(SDL_Renderer* r, TextCache& text) override;
};

}  // namespace ui

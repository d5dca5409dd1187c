#pragma once
// The Texas hold'em minigame on the poker table (poker_table_screen.h) over
// the Texas engine (texas_table.h): blinds 10/20 with a dealer button that
// moves one seat a hand, the board of five, no-limit raises and side pots.
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/poker/poker_table_screen.h"
#include "games/cards/poker/texas_table.h"

namespace ui {

// The computer's pace: OV_TEXAS_STEP_MS when above 0, else 460 ms; read once
// per process.
std::uint32_t texasStepMs();

// The newest two log lines show.
class TexasScreen : public PokerScreenOf<texas::Table, 2> {
public:
    explicit TexasScreen(const MiniGameContext& context);

    const char* gameId() const override { return "texas"; }
    MatchOutcome outcome() const override;
    int chipsInPlay() const override;

    std::string statusText() const override;
    int paidOut() const override { return hand_.wonTotal; }
    int potNow() const override { return texas::pot(hand_); }
    std::vector<int> handWinners() const override;
    std::string seatName(int seat) const override;
    PokerPlate plate(int seat) const override;
    std::string logLineText(const texas::LogEntry& entry) const override;

    // Rectangles of a seat's hole cards and of the five board slots.
    std::vector<SDL_Rect> cardRects(int seat) const;
    static SDL_Rect boardSlot(int index);
    int nextDealer() const { return nextDealer_; }

protected:
    void deal(bool newMatch, const std::int32_t* carried) override;
    bool leaveWins() const override;
    int raiseStep(const showhand::Legal& legal) const override;
    void drawTable(SDL_Renderer* r, TextCache& text) override;

private:
    bool playerWon() const;

    int nextDealer_ = 0;
};

}  // namespace ui

#pragma once
// The GenHua table: the player (seat 0) against three computer seats on one
// or two decks, chosen when the screen opens. The computer seats move one at
// a time on the frame clock; the player selects a card and plays it, or
// passes. Again deals a new game with the same decks.
// Switches: OV_GH_DECKS (> 0 skips the chooser: 1 one deck, 2 or more two,
// and the game starts with warm-up), OV_GH_WARM (computer moves for every
// seat right after a warm-up start), OV_GH_AUTOPLAY (present: the computer
// plays seat 0 too, every 40 ms), OV_GH_HOLD (present: the result panel
// ignores input).
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "games/cards/genhua/genhua_game.h"
#include "games/cards/genpai/gen_table_screen.h"

namespace ui {

struct GenHuaMetrics {
    int cardW = 64, cardH = 89;
    int tableCardW = 67, tableCardH = 93;
    int gap = 4;
    int perRow = 14, rows = 1;
    int buttonH = 36, buttonFont = 22;
};

// Card and button sizes on a w x h canvas for a hand of `handSize` cards.
GenHuaMetrics genHuaLayout(int w, int h, int handSize);

class GenHuaScreen : public GenTableScreen {
public:
    explicit GenHuaScreen(const MiniGameContext& context);

    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    void startGame(int decks, bool warmUp);
    void humanPlay() override;
    void humanPass();
    void secondAction() override { humanPass(); }
    void selectCard(int index) override;
    // One computer move for the seat to act, as the pacing makes it.
    void aiStep();

    static std::string seatName(int seat);
    std::string hintText() const;
    // The seat whose pass marker the table shows, -1 none. The player's own
    // marker sits where the status line goes and waits while a status shows.
    int shownPassMarker() const;
    // Where a computer seat's card backs lie (at most five shown; empty when
    // it holds none), and the top centre of a seat's pass marker: beside the
    // side seats' columns, under the row across, above the player's hand.
    SDL_Rect seatBacksRect(int seat) const;
    SDL_Point passMarkerAt(int seat) const;
    SDL_Rect passButtonRect() const { return secondButtonRect(); }
    SDL_Rect handCardRect(int index) const override;

    const std::optional<genhua::GameState>& game() const { return game_; }
    genhua::GameState& gameForTests() { return *game_; }
    const GenHuaMetrics& metrics() const { return metrics_; }
    bool resultShown() const { return resultShown_; }
    int selected() const { return selected_; }
    // Recomputes the metrics for the current hand, as the screen does after
    // each of the player's cards.
    void layout() override;

protected:
    void pace() override;
    bool resultOpenNow() const override { return resultShown_; }
    const char* decksSwitchName() const override { return "OV_GH_DECKS"; }
    void startWithDecks(int decks, bool warmUp) override { startGame(decks, warmUp); }
    bool playerToMove() const override { return humanTurn(); }
    bool secondActionOpen() const override;
    const char* playKey() const override { return "ui.genhua.action.play"; }
    const char* secondKey() const override { return "ui.genhua.action.pass"; }
    const DeckChooserLook& chooserLook() const override;
    int handSize() const override { return game_ ? static_cast<int>(game_->hands[0].size()) : 0; }
    int rowStep() const override { return metrics_.perRow; }
    int buttonHeight() const override { return metrics_.buttonH; }

private:
    TurnDriver<int>::Rules driverRules();
    // Plays a card (-1 passes) for a computer seat, with its sound and status.
    bool computerPlays(int seat, int card);
    // The computer rule for the seat to act without sound or status; falls
    // back to a pass or the first legal card. False when nothing was accepted.
    bool silentMove();
    void finishGame();
    bool humanTurn() const;

    void drawTitle(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text);

    std::mt19937 rng_;
    std::optional<genhua::GameState> game_;
    GenHuaMetrics metrics_;
    int selected_ = -1;
    bool resultShown_ = false;
};

std::unique_ptr<MiniGameScreen> makeGenHuaScreen(const MiniGameContext& context);

}  // namespace ui

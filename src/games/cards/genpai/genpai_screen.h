#pragma once
// The GenPai table: a match of rounds, the player (seat 0) against three
// computer seats on one or two decks, chosen when the screen opens. The
// computer seats move one at a time on the frame clock; the player plays a
// card (or, with two decks, a pair) or draws. A finished round shows its
// points for a moment before the next deal; the match ends with a result
// panel offering another match, another deck count or leaving.
// Switches: OV_GP_DECKS (> 0 skips the chooser: 1 one deck, 2 or more two,
// and the first match starts with warm-up), OV_GP_WARM (computer moves for
// every seat at that start), OV_GP_AUTOPLAY (present: the computer plays
// seat 0 too, every 40 ms), OV_GP_HOLD (present: the result panel ignores
// input).
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/cards/genpai/gen_table_screen.h"
#include "games/cards/genpai/genpai_game.h"
#include "rules/records.h"

namespace ui {

struct GenPaiMetrics {
    int cardW = 64, cardH = 89;
    int tableCardW = 67, tableCardH = 93;
    int gap = 3;
    int columns = 5, rows = 1;
    int buttonH = 36, buttonFont = 22;
};

// Card and button sizes on a w x h canvas for a hand of `handSize` cards.
GenPaiMetrics genPaiLayout(int w, int h, int handSize);

class GenPaiScreen : public GenTableScreen {
public:
    explicit GenPaiScreen(const MiniGameContext& context);

    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    void startMatch(int decks, bool warmUp);
    void selectCard(int index) override;
    void humanPlay() override;
    void humanDraw();
    void secondAction() override { humanDraw(); }
    // One computer move for the seat in turn, as the pacing makes it.
    void aiStep();

    static std::string seatName(int seat);
    static std::string suitGlyph(int suit);
    std::string hintText() const;
    SDL_Rect drawButtonRect() const { return secondButtonRect(); }
    SDL_Rect handCardRect(int index) const override;
    // Where the card to follow lies.
    SDL_Rect followCardRect() const;
    // The size of the computer seats' card backs.
    SDL_Point backSize() const;

    const std::optional<genpai::GameState>& match() const { return match_; }
    genpai::GameState& matchForTests() { return *match_; }
    const GenPaiMetrics& metrics() const { return metrics_; }
    const std::vector<int>& selection() const { return selection_; }
    bool resultOpen() const { return resultOpen_; }
    // The end of the pause after a round; nullopt while none is armed.
    std::optional<std::uint32_t> roundEndDue() const { return roundEndDue_; }
    void layout() override;

protected:
    void pace() override;
    bool resultOpenNow() const override { return resultOpen_; }
    const char* decksSwitchName() const override { return "OV_GP_DECKS"; }
    void startWithDecks(int decks, bool warmUp) override { startMatch(decks, warmUp); }
    bool playerToMove() const override { return humanTurn(); }
    bool secondActionOpen() const override { return humanTurn(); }
    const char* playKey() const override { return "ui.genpai.action.play"; }
    const char* secondKey() const override { return "ui.genpai.action.draw_card"; }
    const DeckChooserLook& chooserLook() const override;
    int handSize() const override { return match_ ? static_cast<int>(match_->hands[0].size()) : 0; }
    int rowStep() const override { return metrics_.columns; }
    int buttonHeight() const override { return metrics_.buttonH; }

private:
    TurnDriver<int>::Rules driverRules();
    bool computerPlays(int seat, int card);
    // The computer rule for the seat in turn without sound or status; a
    // refused card falls back to a draw.
    bool silentMove();
    // The suit-change and penalty statuses of a play; `penalised` names the next seat.
    void announcePlay(const genpai::PlayResult& r, const std::string& penalised, bool playerPenalised);
    bool humanTurn() const;
    bool roundRuns() const;
    void resultChoice(int button);
    void onResultTap(const input::Event& e);
    std::string seatLabel(int seat) const;

    void drawTitle(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    core::CountedRng rng_;
    std::optional<genpai::GameState> match_;
    GenPaiMetrics metrics_;
    std::vector<int> selection_;
    std::optional<std::uint32_t> roundEndDue_;
    bool resultOpen_ = false;
};

std::unique_ptr<MiniGameScreen> makeGenPaiScreen(const MiniGameContext& context);

}  // namespace ui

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

#include "games/cards/card_table_screen.h"
#include "games/cards/genpai/genpai_game.h"
#include "minigame/turn_driver.h"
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

class GenPaiScreen : public CardTableScreen {
public:
    explicit GenPaiScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;

    void startMatch(int decks, bool warmUp);
    void selectCard(int index);
    void humanPlay();
    void humanDraw();
    // One computer move for the seat in turn, as the pacing makes it.
    void aiStep();

    static std::string seatName(int seat);
    static std::string suitGlyph(int suit);
    std::string hintText() const;
    SDL_Rect playButtonRect() const;
    SDL_Rect drawButtonRect() const;
    SDL_Rect rulesButtonRect() const;
    // Card i of the player's hand, unlifted.
    SDL_Rect handCardRect(int index) const;
    // Where the card to follow lies.
    SDL_Rect followCardRect() const;
    // The size of the computer seats' card backs.
    SDL_Point backSize() const;

    const std::optional<genpai::GameState>& match() const { return match_; }
    genpai::GameState& matchForTests() { return *match_; }
    const GenPaiMetrics& metrics() const { return metrics_; }
    const std::vector<int>& selection() const { return selection_; }
    bool chooserOpen() const { return chooserOpen_; }
    bool resultOpen() const { return resultOpen_; }
    int decks() const { return decks_; }
    int cursor() const { return cursor_; }
    int chooserChoice() const { return chooserChoice_; }
    int resultFocus() const { return resultFocus_; }
    std::uint32_t aiDue() const { return driver_.dueAt(); }
    // The end of the pause after a round; nullopt while none is armed.
    std::optional<std::uint32_t> roundEndDue() const { return roundEndDue_; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    void setSwitchesForTests(bool autoplay, bool hold);
    void layout();

private:
    TurnDriver<int>::Rules driverRules();
    bool computerPlays(int seat, int card);
    // The computer rule for the seat in turn without sound or status; a
    // refused card falls back to a draw.
    bool silentMove();
    void setStatus(const std::string& text, std::uint32_t ms);
    // The suit-change and penalty statuses of a play; `penalised` names the next seat.
    void announcePlay(const genpai::PlayResult& r, const std::string& penalised);
    bool humanTurn() const;
    bool roundRuns() const;
    void onPlayEvent(const input::Event& e);
    void onResultEvent(const input::Event& e);
    void onChooserEvent(const input::Event& e);
    void resultChoice(int button);
    std::string seatLabel(int seat) const;

    void drawTitle(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawDeckChooser(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    FrameClock clock_;
    TurnDriver<int> driver_;
    core::CountedRng rng_;
    bool chooserOpen_ = false;
    int decks_ = 0;
    std::optional<genpai::GameState> match_;
    GenPaiMetrics metrics_;
    std::vector<int> selection_;
    int cursor_ = 0;
    int chooserChoice_ = 0;
    std::optional<std::uint32_t> roundEndDue_;
    bool resultOpen_ = false;
    bool autoplay_ = false;
    bool hold_ = false;
    int lastW_ = 0, lastH_ = 0;
};

std::unique_ptr<MiniGameScreen> makeGenPaiScreen(const MiniGameContext& context);

}  // namespace ui

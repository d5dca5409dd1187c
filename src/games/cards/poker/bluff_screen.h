#pragma once
// The Bluff table: the player (seat 0) against the next seat (drawn on the
// right) and the previous seat (on the left). The player picks one to four
// cards and a rank and declares, or challenges the standing declaration; the
// computer seats act 420 ms after the last action through the turn driver.
// A finished game is redealt 2200 ms after its end unless the player leaves;
// won() reports the last finished game, so a win survives that redeal.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/poker/bluff_game.h"
#include "minigame/turn_driver.h"
#include "rules/records.h"

namespace bluff {

// The seat's name on the table: "seat.0", the next or the previous player.
std::string seatName(int seat);
// Pixels between the left edges of the player's cards for a hand of n.
int handSpacing(int n);
// The x of the first of the player's n cards.
int handLeft(int n);
// Backs drawn for an opponent holding `count` cards (at most eight), and the
// count line under them (" (+k)" for the cards not drawn).
int opponentBacks(int count);
std::string opponentCountText(int count);

}  // namespace bluff

namespace ui {

class BluffScreen : public CardTableScreen {
public:
    explicit BluffScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // The player's actions, each checking phase and turn.
    void deal();
    void toggleCard(int card);
    void selectRank(int index);
    void playOrAccept();
    void challengeByHuman();

    // What the buttons offer now.
    bool rankEnabled(int rank) const;
    bool playEnabled() const;
    bool acceptAllowed() const;
    bool challengeEnabled() const;

    std::string statusText() const;
    std::string subtitle() const;
    std::vector<std::string> logLines() const;
    SDL_Rect cardRect(int index) const;

    const bluff::Game& game() const { return game_; }
    bluff::Game& gameForTests() { return game_; }
    const std::vector<int>& selection() const { return selection_; }
    int selectedRank() const { return selectedRank_; }
    int focus() const { return focus_; }
    bool focusRing() const { return focusRing_; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }

private:
    enum Move : int { kOwnChoice = 0, kFallback = 1 };

    TurnDriver<int>::Rules driverRules();
    void buildKeys();
    // Whether Confirm on the focused item would change something.
    bool focusActs() const;
    void tapTable(const input::Event& e);
    bool myTurn() const;
    void recordOutcome();
    void showMessage(const std::string& text);
    void activate(int index);
    void leave();
    void drawOpponent(SDL_Renderer* r, TextCache& text, int seat, int cx);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int w);

    KeyTable playKeys_;
    KeyTable overKeys_;
    KeyTable idleKeys_;  // before the first deal
    KeyTable rulesKeys_;
    core::CountedRng rng_;
    FrameClock clock_;
    TurnDriver<int> driver_;
    bluff::Game game_;
    bool dealt_ = false;
    bool outcomeRecorded_ = false;
    std::vector<int> selection_;
    int selectedRank_ = -1;
    int focus_ = 0;
    bool focusRing_ = false;
    std::uint32_t endTime_ = 0;
    std::uint32_t messageTime_ = 0;
    int lastAiResult_ = 0;
};

std::unique_ptr<MiniGameScreen> makeBluffScreen(const MiniGameContext& context);

}  // namespace ui

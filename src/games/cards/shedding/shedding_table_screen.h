#pragma once
// The table the shedding games (BigTwo, four seats; Paodekuai, three;
// Guandan, four in two teams) are played on: the player at the bottom (seat
// 0), the computer seats around the table paced by the turn driver, the
// player's selection played or passed with the buttons or the keys, the
// status line, the hands of a match and the result panel. A game supplies its
// engine through the hooks below and decides what happens at the end of a
// hand; a game with a table of its own (Guandan) replaces the layout, the
// drawing and the keys. UI thread only.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// Sizes of the table at a canvas of w x h; `threeSeats` fits sixteen cards.
struct SheddingLayout {
    int tableH = 0, handTop = 0, side = 0;
    int handW = 0, handH = 0;
    int cardW = 0, cardH = 0;
    int tableCardW = 0, tableCardH = 0;
    int gap = 4;
    int handY = 0;
    int buttonH = 0, buttonFont = 0;
    int backW = 0, backH = 0;
};
SheddingLayout layoutShedding(int w, int h, bool threeSeats);

class SheddingTableScreen : public ClimbingTableScreen {
public:
    // `tag` names the game in the driver's log lines; `envPrefix` the
    // switches: <prefix>_HOLD, <prefix>_AUTOPLAY, <prefix>_WARM.
    SheddingTableScreen(const MiniGameContext& context, const char* tag, const char* envPrefix);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override { clock_.frame(nowTicks); }
    // The pacing step, the layout for a new size, then the frame.
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    // The rules page opens through its button (or a Help event reaching onEvent).
    bool showRules() override { return false; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void humanPlay() override { playSelection(); }
    void humanPass() override { passTurn(); }
    void hint() override {}

    // Pacing and status read this clock (the runner's ticks by default).
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    // The <prefix>_AUTOPLAY and <prefix>_HOLD switches, read at construction.
    void setSwitchesForTests(bool autoplay, bool hold) {
        autoplay_ = autoplay;
        hold_ = hold;
    }
    // The pacing step every frame runs first.
    void tick();
    void playSelection();
    void passTurn();
    // Selects or unselects the card at a position of the player's hand.
    void toggleAt(int index);
    void startMatch();
    // The selected cards in the order they were picked: the order a play
    // lies on the table in.
    std::vector<int> selectionInOrder() const;

    const SheddingLayout& layout() const { return layout_; }
    const std::string& status() const { return message_; }
    // What the status line shows: the message, else the table's state.
    std::string statusLine() const { return !message_.empty() ? message_ : hasGame() ? defaultStatus() : ""; }
    std::uint32_t statusUntil() const { return messageUntil_; }
    std::uint32_t nextActionAt() const { return driver_.dueAt(); }
    bool betweenHands() const { return betweenHands_; }
    bool resultShown() const { return resultShown_; }
    int resultFocus() const { return resultFocus_; }
    int passSeat() const { return passSeat_; }
    std::uint32_t seed() const { return seed_; }
    int lastWinner() const { return lastWinner_; }
    // The buttons' places on the canvas (the pass button under the play button).
    virtual SDL_Rect playButton() const;
    SDL_Rect passButton() const;
    virtual SDL_Rect rulesButton() const;
    // Where card i of a hand of n lies.
    virtual int handCardX(int i, int n) const;
    // The left button of the result panel: "again", or "next hand" while the
    // match goes on.
    std::string resultLeftLabel() const;
    // The pass is refused while the player can beat the table (Paodekuai).
    virtual bool mustPlay() const { return false; }
    // The result panel's title and whether it reads as a win (its colour).
    struct ResultTitle {
        std::string text;
        bool good = false;
    };
    virtual ResultTitle resultTitle() const;
    // After the player's pass the next computer seat waits as after a play
    // (BigTwo); otherwise the wait already running goes on.
    virtual bool waitsAfterPass() const { return false; }

protected:
    // --- the game's engine ---
    virtual int seats() const = 0;
    virtual void newMatchRecord() = 0;
    virtual void dealHand() = 0;  // from seed() and lastWinner()
    virtual bool hasGame() const = 0;
    virtual const std::vector<int>& handOf(int seat) const = 0;
    virtual int turnSeat() const = 0;
    virtual bool handOver() const = 0;
    virtual int handWinner() const = 0;
    // The combination on the table: its type (0 for none), its seat, its cards.
    virtual int tableType() const = 0;
    virtual int tableSeat() const = 0;
    virtual std::vector<int> tableCards() const = 0;
    virtual int classifyType(const std::vector<int>& cards) const = 0;
    virtual bool beatsTable(const std::vector<int>& cards) const = 0;
    virtual bool playOnEngine(int seat, const std::vector<int>& cards) = 0;
    // True when the pass cleared the table.
    virtual bool passOnEngine(int seat) = 0;
    virtual bool computerChoice(int seat, int level, std::vector<int>* out) const = 0;
    // A move the game accepts when the computer's was refused: empty = pass.
    virtual std::vector<int> fallbackFor(int seat) const = 0;
    virtual int handsPlayed() const = 0;
    virtual bool engineMatchOver() const = 0;
    virtual std::vector<int> totals() const = 0;
    // What the end of a hand does: settle, status, next hand or result.
    virtual void finishHand() = 0;
    // The computer's level.
    virtual int computerLevel() const = 0;
    // The seat that announced its last card (Paodekuai), or -1.
    virtual int singleSeat() const { return -1; }

    // --- texts ---
    virtual const char* gameId() const = 0;  // the factory id: the title is its catalogue name
    virtual std::vector<const char*> ruleKeys() const = 0;
    virtual std::string comboKey(int type) const = 0;
    virtual std::string resultTotals() const = 0;
    // The status line's text when no message shows.
    virtual std::string defaultStatus() const;

    // --- a table of the game's own ---
    // The layout for the context's size.
    virtual void relayout();
    // Everything a frame shows.
    virtual void drawFrame(SDL_Renderer* r, TextCache& text, int w, int h);
    // Where a tap picks a card: the hand area and a card's width.
    virtual SDL_Rect handArea() const;
    virtual int handCardW() const { return layout_.cardW; }

    bool holdSwitch() const { return hold_; }
    bool autoplaySwitch() const { return autoplay_; }
    void setStatus(const std::string& text, std::uint32_t ms);
    void armNextHand(std::uint32_t ms);
    void setLastWinner(int seat) { lastWinner_ = seat; }
    void showResult(bool won);
    bool seatToMoveIsLive(int seat) const { return hasGame() && !handOver() && turnSeat() == seat; }
    // The play keys of the shedding tables.
    PlayKeys sheddingPlayKeys();

    // A tap on the table: the rules, exit, play and pass buttons, or a card.
    void onTap(const input::Event& e);

    FrameClock clock_;
    TurnDriver<std::vector<int>> driver_;
    SheddingLayout layout_;
    bool resultShown_ = false;
    int passSeat_ = -1;  // the seat whose pass shows, while a play stands
    int lastW_ = 0, lastH_ = 0;
    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable heldKeys_;  // the result panel held open by the hold switch: no key acts

private:
    TurnDriver<std::vector<int>>::Rules makeRules();
    std::string applyMove(int seat, const std::vector<int>& cards);
    void warmUp();
    void nextHand();
    const char* seatKey(int seat) const;
    void drawHeader(SDL_Renderer* r, TextCache& text, int w);
    void drawTable(SDL_Renderer* r, TextCache& text, int w);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);
    void buildKeys();
    void resultLeft();
    // Where the play keys are listed: the button column under the buttons.
    SDL_Rect keyHintArea() const;

    std::string envPrefix_;
    std::uint32_t seed_ = 0;
    int lastWinner_ = -1;
    bool betweenHands_ = false;
    bool quiet_ = false;  // the warm-up plays without sounds or messages
    bool autoplay_ = false;
    bool hold_ = false;
    std::vector<int> picked_;  // the order of picking; selection_ says what is selected
};

// A game's records held by its screen and what reads straight from them; the
// game's currentCombo, playCards and pass are found through the records'
// namespace. The game adds its deal, its computer, its combination test, its
// match and its texts.
template <class State, class Score>
class SheddingScreenOf : public SheddingTableScreen {
public:
    using SheddingTableScreen::SheddingTableScreen;

    const Score& match() const { return score_; }
    std::optional<State>& gameForTests() { return game_; }
    Score& matchForTests() { return score_; }

protected:
    int seats() const override { return static_cast<int>(std::tuple_size_v<decltype(State::hands)>); }
    bool hasGame() const override { return game_.has_value(); }
    const std::vector<int>& handOf(int seat) const override { return game_->hands[static_cast<std::size_t>(seat)]; }
    int turnSeat() const override { return game_->turn; }
    bool handOver() const override { return game_->over; }
    int handWinner() const override { return game_->winner; }
    int tableType() const override {
        const auto* c = currentCombo(*game_);
        return c ? c->type : 0;
    }
    int tableSeat() const override { return game_->lastPlayer; }
    std::vector<int> tableCards() const override {
        const auto* c = currentCombo(*game_);
        return c ? c->cards : std::vector<int>{};
    }
    bool playOnEngine(int seat, const std::vector<int>& cards) override { return playCards(*game_, seat, cards); }
    bool passOnEngine(int seat) override { return pass(*game_, seat); }

    Score score_;
    std::optional<State> game_;
};

// ... for a game of hands to a match: its newGame from the seed and the last
// winner, its aiChoosePlay at the computer's level, and the match record's
// hands played, totals and end.
template <class State, class Score>
class SheddingMatchOf : public SheddingScreenOf<State, Score> {
public:
    using SheddingScreenOf<State, Score>::SheddingScreenOf;

protected:
    using SheddingScreenOf<State, Score>::game_;
    using SheddingScreenOf<State, Score>::score_;

    void dealHand() override { game_ = newGame(score_, this->seed(), this->lastWinner()); }
    bool computerChoice(int seat, int level, std::vector<int>* out) const override {
        return aiChoosePlay(*game_, seat, level, out);
    }
    int handsPlayed() const override { return score_.handsPlayed; }
    bool engineMatchOver() const override { return score_.over; }
    std::vector<int> totals() const override { return {score_.scores.begin(), score_.scores.end()}; }
};

}  // namespace ui

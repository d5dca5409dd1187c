#pragma once
// The table both four-seat trick games (Hearts, ZhuGong) are played on: the
// player at the bottom (seat 0), seat 1 on the right, 2 across, 3 on the
// left; the computer seats paced by the turn driver, the trick kept on the
// table for a moment, the hand's points, then the next hand, and the result
// panel at the end of the match. A game supplies its engine through the hooks
// below. UI thread only.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// Sizes of the table at a canvas of w x h.
struct TrickLayout {
    int tableH = 0;  // T
    int handAreaH = 0;  // A
    int cardW = 0, cardH = 0;
    int smallW = 0, smallH = 0;
    int gap = 4;
    int handY = 0;
    int buttonH = 0, buttonFont = 0;
};
TrickLayout layoutTable(int w, int h);
// Where a seat's card of the trick lies.
SDL_Point trickCardPos(const TrickLayout& layout, int w, int seat);

class TrickTableScreen : public MiniGameScreen {
public:
    struct SeatCard {
        int seat = 0;
        int card = -1;
    };

    // `tag` names the game in the driver's log lines.
    TrickTableScreen(const MiniGameContext& context, const char* tag);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override { clock_.frame(nowTicks); }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    const KeyTable* keyTable() const override;
    bool done() const override { return quit_; }
    bool won() const override { return playerWon_; }
    std::string debugState() const override;

    // Pacing and messages read this clock (the runner's ticks by default).
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    // One step of the timed progress, as every frame runs it first.
    void tick();

    const TrickLayout& layout() const { return layout_; }
    const std::string& message() const { return message_; }
    std::uint32_t nextActionAt() const { return driver_.dueAt(); }
    bool matchOver() const { return matchOver_; }
    bool rulesOpen() const { return rulesOpen_; }
    bool waitingNextHand() const { return waitingNextHand_; }
    int cursor() const { return cursor_; }
    const std::vector<SeatCard>& shownTrick() const { return shownTrick_; }
    std::uint32_t seed() const { return seed_; }
    // The hand hit test: the index of seat 0's card under (x, y), or -1.
    int handCardAt(int x, int y) const;
    void playHumanCard(int index);
    std::uint32_t messageUntil() const { return messageUntil_; }
    // The result panel's focus: 0 again, 1 quit.
    int resultChoice() const { return resultChoice_; }
    // The result panel up as at the match's end, "again" focused.
    void endMatchForTests() {
        matchOver_ = true;
        resultChoice_ = 0;
    }
    // Deals the match's next hand as the screen does between hands.
    void dealForTests() {
        dealHand();
        resetTable();
    }

protected:
    // --- the game's engine ---
    virtual void newMatchRecord() = 0;
    virtual void dealHand() = 0;
    virtual bool hasGame() const = 0;
    virtual std::vector<int> hand(int seat) const = 0;
    virtual int turn() const = 0;
    virtual int tricksPlayed() const = 0;
    virtual std::vector<SeatCard> currentTrick() const = 0;
    virtual bool handFinished() const = 0;
    virtual std::vector<int> legal(int seat) const = 0;
    virtual int computerCard(int seat) const = 0;
    struct Played {
        int winner = -1;
        bool handDone = false;
        std::vector<SeatCard> trick;
    };
    virtual Played playOnEngine(int seat, int card) = 0;
    virtual std::array<int, 4> handPoints() const = 0;
    virtual void settle() = 0;
    virtual bool engineMatchOver() const = 0;
    virtual bool playerWonMatch() const = 0;
    virtual std::array<int, 4> totals() const = 0;

    // --- what the games differ in ---
    virtual const char* gameId() const = 0;
    virtual const char* totalRowKey() const = 0;
    virtual std::vector<const char*> ruleKeys() const = 0;
    virtual void drawHeader(SDL_Renderer* r, TextCache& text, int x0) = 0;
    // The passing phase (Hearts): nothing else advances while it lasts.
    virtual bool passing() const { return false; }
    virtual void passingTick() {}
    virtual void passingTap(int, int) {}
    virtual void passingConfirm() {}
    virtual std::string passingTip() const { return {}; }
    // Enough cards are marked: Confirm passes them (else it marks the cursor card).
    virtual bool passReady() const { return false; }
    virtual bool passChosen(int) const { return false; }
    virtual void drawPassButton(SDL_Renderer*, TextCache&) {}
    // Taps in the pass button's place are ignored outside the passing phase.
    virtual bool hasPassButton() const { return false; }
    // True: the result panel ignores every input.
    virtual bool resultHeld() const { return false; }

    void startMatch();
    void playSeatCard(int seat, int card);
    void setMessage(const std::string& text, std::uint32_t ms);
    int level() const { return level_; }
    bool autoplay() const { return autoplay_; }
    void setLevel(int level) { level_ = level; }
    void setAutoplay(bool on) {
        autoplay_ = on;
        driver_.autoRun.on = on;
    }

    MiniGameContext context_;
    FrameClock clock_;
    TurnDriver<int> driver_;
    TrickLayout layout_;
    int cursor_ = 0;

    void resetTable();

private:
    void buildKeys();
    bool playerToMove() const;
    // The card Confirm would play: the cursor's, or the first when the cursor is off the hand.
    int cursorCard() const;
    void tapTable(const input::Event& e);
    void tapResult(const input::Event& e);
    TurnDriver<int>::Rules makeRules();
    void finishTrick();
    void finishHand();
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);

    KeyTable playKeys_;
    KeyTable passKeys_;
    KeyTable resultKeys_;
    KeyTable heldKeys_;  // a held result panel takes no input
    KeyTable rulesKeys_;
    std::uint32_t seed_ = 0;
    int level_ = 1;
    bool autoplay_ = false;
    std::vector<SeatCard> shownTrick_;
    std::uint32_t shownUntil_ = 0;
    int pendingWinner_ = -1;
    bool pendingHandOver_ = false;
    std::string message_;
    std::uint32_t messageUntil_ = 0;
    bool waitingNextHand_ = false;
    bool matchOver_ = false;
    bool playerWon_ = false;
    bool quit_ = false;
    bool rulesOpen_ = false;
    int resultChoice_ = 0;
};

// The four score cells of the title band at x0 (seat 2, 1, 3, 0).
void drawSeatTotals(SDL_Renderer* r, TextCache& text, int x0, const std::array<int, 4>& totals);

}  // namespace ui

#pragma once
// The poker table both stud and hold'em play on: the player at seat 0 against
// three computer seats, one betting action at a time, the four stacks carried
// from hand to hand, and a match won above 2000 chips and lost at 0. The
// variants (showhand_screen.h, texas_screen.h) plug in their engine, texts and
// layout; this class owns the flow: pacing of the computer seats through the
// shared turn driver, the action bar with its raise control, the result panel,
// the rules page, and the OV_* switches.
//
// The layout needs a 1240 x 714 canvas; there is no compact layout.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/poker/betting_moves.h"
#include "games/cards/poker/showhand_table.h"
#include "minigame/turn_driver.h"
#include "rules/records.h"

namespace ui {

// How a match stands after a hand. The engines encode a loss differently (a
// lost stud match is -1, a lost hold'em match 2), so the table reads only this.
enum class MatchOutcome { Won, GoesOn, Lost };

// An engine's match code as an outcome: 1 won, 0 on, any other code lost.
MatchOutcome matchOutcome(int code);

// The computer's pace from a switch: its value in ms when above 0, else
// `fallback` (a value beyond the int range saturates).
std::uint32_t paceSwitchMs(const char* var, std::uint32_t fallback);

// The four stacks of a carry switch "a,b,c,d" (decimal integers, nothing
// else around them). None for any other text, or when a number lies outside
// int or above a million chips; values of 0 or less become 1000.
std::optional<std::array<std::int32_t, 4>> parseCarry(const char* text);

// The i18n keys of one variant, all written out so that every key is in the
// source.
struct PokerKeys {
    const char* rulesButton;
    const char* restartButton;
    const char* errorPrefix;
    const char* fold;
    const char* check;
    const char* call;
    const char* raise;
    const char* allIn;
    const char* next;
    const char* restart;
    const char* plateStack;
    const char* plateBet;
    const char* plateFolded;
    const char* plateAllIn;
    const char* tipYour;
    const char* pot;
    const char* resultTarget;
    // The hand's end and the turn ("{p0}" the winners' or seat's names; the
    // end's keys have the player's own form).
    const char* tipShowdown;
    const char* tipFoldWin;
    const char* tipTurn;
    // Log lines with only a seat's name; the others add an amount.
    const char* logFold;
    const char* logCheck;
    // The result title: the match decided, else the hand won or lost.
    const char* matchWin;
    const char* matchLose;
    const char* handWin;
    const char* handLose;
    std::array<const char*, 10> rules;
    // A pot shared at the showdown: "{p0}" the sharers' names, listed with
    // the language's joiners (the player's own form names the others); null
    // for a variant whose hands have one winner.
    const char* tipSplit;
    const char* listSep;
    const char* listLast;
};

// The result panel of a hand: the panel, the rectangles its lines are
// fitted into, its two buttons and the hint of its keys. `dim` darkens the
// table behind it.
struct PokerResultLayout {
    SDL_Rect panel{};
    bool dim = true;
    SDL_Rect title{}, pot{}, stack{}, target{};
    SDL_Rect next{}, exit{};
    SDL_Rect hint{};
};

// Where a variant puts the shared parts, and its colours.
struct PokerLayout {
    std::uint32_t background = 0;
    std::uint32_t neutralFill = 0;
    int actionY = 0;
    int potY = 0;
    int tipY = 0;
    int logY = 0;
    int hintY = 0;
    std::uint32_t targetColour = 0;
    PokerResultLayout result;
    int stepBase = 0;  // the raise button's amount while the player cannot act
};

// Where a seat's n cards of w x h lie, in deal order: a row at height y
// centred on span / 2 (card i at x (span - step * (n - 1)) / 2 + step * i),
// or a column at x running down from y.
std::vector<SDL_Rect> pokerCardRow(int n, int span, int y, int step, int w, int h);
std::vector<SDL_Rect> pokerCardColumn(int n, int x, int y, int step, int w, int h);

// One seat's plate: the lines under its name.
struct PokerPlate {
    std::string name;        // with the variant's badges
    int stack = 0;
    int bet = 0;
    bool folded = false;
    bool allIn = false;
    std::string handName;    // "" when none is shown
    bool handNameGold = false;
};

// A computer move: the engine's decision record.
using PokerMove = showhand::Decision;

class PokerTableScreen : public CardTableScreen {
public:
    // Button indices of the action bar.
    enum { kFoldButton = 0, kCallButton, kLessButton, kRaiseButton, kMoreButton, kAllInButton, kButtons };

    // `autoVar`, `nextVar`, `carryVar`: the variant's switches; `tag` names
    // it in log lines.
    PokerTableScreen(const MiniGameContext& context, const PokerKeys& keys, const PokerLayout& layout,
                     const char* autoVar, const char* nextVar, const char* carryVar, const char* tag);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void startHand(bool newMatch);
    void continueMatch();
    void finishHand();
    void humanAct(int action, int amount);
    void adjustRaise(int direction);
    // Presses action button `index` as a tap or Confirm does.
    void press(int index);
    // The player leaves the table (not from the result panel).
    void leave();

    // The raise-to amount the raise button shows: the chosen target brought
    // into the player's range, or the step base when the player cannot act.
    int shownRaiseTarget();
    SDL_Rect actionRect(int index) const;
    std::string actionLabel(int index) const;
    bool actionEnabled(int index) const;
    // Whether pressing the button changes something: an action the engine
    // takes, or a raise target that can still move that way.
    bool pressActs(int index) const;
    std::string nextButtonLabel() const;

    // The game's id in the catalogue (its title).
    virtual const char* gameId() const = 0;
    // Engine access the table needs from a variant.
    virtual bool over() const = 0;
    virtual int turn() const = 0;
    // The hand ended by comparing hands, not by folds.
    virtual bool showdown() const = 0;
    virtual std::array<int, 4> stacks() const = 0;
    virtual showhand::Legal legal(int seat) const = 0;
    virtual MatchOutcome outcome() const = 0;
    // Stacks plus the chips still in the pot.
    virtual int chipsInPlay() const = 0;

    // Texts.
    virtual std::string statusText() const = 0;
    // The pot, or once the hand is over what it paid out.
    std::string potLine() const;
    // Who took the hand, or whose turn it is.
    std::string tipText() const;
    virtual std::vector<std::string> logLines() const = 0;
    std::string resultTitle() const;
    virtual int paidOut() const = 0;
    // The chips in the pot now.
    virtual int potNow() const = 0;
    // The seats that took chips from the hand, in seat order.
    virtual std::vector<int> handWinners() const = 0;
    virtual std::string seatName(int seat) const = 0;
    virtual PokerPlate plate(int seat) const = 0;

    // State, for the lab and the tests.
    bool resultShown() const { return resultShown_; }
    const PokerResultLayout& resultLayout() const { return layout_.result; }
    int raiseTarget() const { return raiseTarget_; }
    int focus() const { return focus_; }
    bool keyboardFocus() const { return keyboardFocus_; }
    bool autoPlay() const { return autoPlay_; }
    bool autoNext() const { return autoNext_; }
    bool carryValid() const { return carryValid_; }
    bool carryEnvUsed() const { return carryEnvUsed_; }
    const std::array<std::int32_t, 4>& carried() const { return carried_; }
    std::uint32_t aiIntervalMs() const { return aiIntervalMs_; }
    // Computer moves the engine refused (each then played the fallback).
    int refusedSteps() const { return refusedSteps_; }
    // Actions applied by the computer (seat 0's in autoplay included).
    int computerActions() const { return computerActions_; }
    // Hands dealt since construction.
    int handsDealt() const { return handsDealt_; }
    FrameClock& clock() { return clock_; }

protected:
    // The variant's engine.
    virtual void deal(bool newMatch, const std::int32_t* carried) = 0;
    virtual bool act(int seat, int action, int amount) = 0;
    virtual PokerMove decide() = 0;
    // won() when the player leaves the table during a hand.
    virtual bool leaveWins() const = 0;
    // How far one press of - or + moves the raise target.
    virtual int raiseStep(const showhand::Legal& legal) const = 0;
    // Plates, board and cards.
    virtual void drawTable(SDL_Renderer* r, TextCache& text) = 0;

    void setAiInterval(std::uint32_t ms) { aiIntervalMs_ = ms; }
    // A log line about seat entry.a, in the player's own form for seat 0:
    // with only the seat's name for a fold or check, else with entry.b.
    std::string seatLogLine(const showhand::LogEntry& entry) const;
    core::CountedRng& rng() { return rng_; }

    // Drawing pieces the variants use.
    void drawPlate(SDL_Renderer* r, TextCache& text, int seat, int x, int y, bool rightAligned) const;
    void drawCard(SDL_Renderer* r, TextCache& text, int card, const SDL_Rect& rect, bool faceUp) const;

    const PokerKeys& keys_;
    const PokerLayout& layout_;

private:
    void buildKeys();
    void tapTable(const input::Event& e);
    void drawTopButtons(SDL_Renderer* r, TextCache& text);
    void drawCenter(SDL_Renderer* r, TextCache& text);
    void drawActionBar(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);
    void afterAction();
    // The turn driver's view of this table.
    TurnDriver<PokerMove>::Rules driverRules();

    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable rulesKeys_;
    core::CountedRng rng_;
    FrameClock clock_;
    TurnDriver<PokerMove> driver_;
    const char* carryVar_;
    std::uint32_t aiIntervalMs_ = 420;
    bool resultShown_ = false;
    int raiseTarget_ = 0;
    int focus_ = 0;
    bool keyboardFocus_ = false;
    std::array<std::int32_t, 4> carried_{1000, 1000, 1000, 1000};
    bool carryValid_ = false;
    bool carryEnvUsed_ = false;
    bool autoPlay_ = false;
    bool autoNext_ = false;
    std::uint32_t lastAutoNextTick_ = 0;
    bool computerAsked_ = false;
    int refusedSteps_ = 0;
    int computerActions_ = 0;
    int handsDealt_ = 0;
};

// A variant's table held by its screen: the record and what reads straight
// from it, the table's action and computer (through the table's namespace),
// the newest LogShown log lines as the variant words them, and the plate
// fields every variant shows alike.
template <class Table, std::size_t LogShown>
class PokerScreenOf : public PokerTableScreen {
public:
    using PokerTableScreen::PokerTableScreen;

    bool over() const override { return hand_.over; }
    int turn() const override { return hand_.turn; }
    bool showdown() const override { return hand_.showdown; }
    std::array<int, 4> stacks() const override { return hand_.stacks; }
    showhand::Legal legal(int seat) const override { return legalActions(hand_, seat); }
    std::vector<std::string> logLines() const override {
        std::vector<std::string> out;
        const size_t n = hand_.log.size();
        for (size_t i = n > LogShown ? n - LogShown : 0; i < n; ++i) out.push_back(logLineText(hand_.log[i]));
        return out;
    }
    virtual std::string logLineText(const showhand::LogEntry& entry) const = 0;

    const Table& hand() const { return hand_; }
    Table& handForTests() { return hand_; }

protected:
    bool act(int seat, int action, int amount) override {
        return poker::betting_detail::tableAct(hand_, seat, action, amount);
    }
    PokerMove decide() override { return aiDecide(hand_, rng()); }

    // The seat's name, chips and state; the variant adds its badges and hand.
    PokerPlate seatPlate(int seat, std::string name) const {
        const size_t s = static_cast<size_t>(seat);
        PokerPlate p;
        p.name = std::move(name);
        p.stack = hand_.stacks[s];
        p.bet = hand_.bets[s];
        p.folded = hand_.folded[s];
        p.allIn = hand_.allIn[s];
        return p;
    }

    Table hand_;
};

}  // namespace ui

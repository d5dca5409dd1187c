#pragma once
// The table both follow games (GenHua, GenPai) are played on: the player at
// the bottom (seat 0), seat 1 on the right, 2 across, 3 on the left; a deck
// chooser when the screen opens, computer seats paced on the frame clock by
// the turn driver, the player's hand in the hand area, the rules page and a
// result panel. A game supplies its engine, its pacing and its drawing.
// UI thread only.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/turn_driver.h"

namespace ui {

// Where a game's deck chooser puts its parts, relative to the canvas centre.
struct DeckChooserLook {
    const char* titleKey = "";
    int titleDy = 0;
    int oneDeckDx = 0;  // the left edges of the two buttons
    int twoDecksDx = 0;
    int buttonW = 0;
    int labelSize = 0;
    const char* labels[2][2] = {};  // per button: the deck count, then its note
    const char* confirmKey = "";
};

class GenTableScreen : public CardTableScreen {
public:
    // Checks the renderer, the text cache and the card table, then starts a
    // match when the game's deck count switch is set (with warm-up), else
    // opens the deck chooser.
    bool init(std::string* error) override;
    // Paces the computer seats (and the game's own timers) on this tick.
    void update(std::uint32_t nowTicks) override;
    void onEvent(const input::Event& event) override;
    const KeyTable* keyTable() const override;
    // The deck chooser stands still but for a status line on its timer: the
    // runner need not draw it again until input comes.
    bool continuous() const override;

    // Card i of the player's hand, unraised.
    virtual SDL_Rect handCardRect(int index) const = 0;
    // The player's actions: play the selection, the game's second action
    // (pass or draw), select or drop a card of the hand.
    virtual void humanPlay() = 0;
    virtual void secondAction() = 0;
    virtual void selectCard(int index) = 0;

    SDL_Rect rulesButtonRect() const;
    SDL_Rect playButtonRect() const;
    // Below the play button: pass or draw.
    SDL_Rect secondButtonRect() const;
    int cursor() const { return cursor_; }
    bool chooserOpen() const { return chooserOpen_; }
    // The match's deck count; 0 before the first match and while choosing.
    int decks() const { return decks_; }
    // Recomputes the card metrics for the current hand and canvas.
    virtual void layout() = 0;

    int deckChoice() const { return deckChoice_; }
    // The label lines of deck chooser button k (0 one deck): the deck count
    // and its note on one line when they fit the button, else on two.
    std::vector<std::string> deckButtonLines(TextCache& text, int k) const;
    std::uint32_t statusUntil() const { return messageUntil_; }
    std::uint32_t nextAiTick() const { return driver_.dueAt(); }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    void setSwitchesForTests(bool autoplay, bool hold);

protected:
    // `tag` names the game in the driver's log lines.
    GenTableScreen(const MiniGameContext& context, const char* tag, TurnDriver<int>::Rules rules, bool autoplay,
                   bool hold);

    // A deck count switch: 1 or 2 when it is set above 0, else 0 (the chooser).
    static int deckSwitch(const char* name);
    void setStatus(const std::string& text, std::uint32_t ms);
    // True once when the render size differs from the last one.
    bool sizeChanged(int width, int height);
    // A new match's table: the chooser, rules page and status closed, the
    // cursor home, then as restartPacing leaves it.
    void openTable();
    // The computer's first move scheduled and the layout redone.
    void restartPacing();
    // The warm-up switch `var`: up to that many moves by `move` (a silent
    // computer move, false when refused) while `runs` holds, stopping at the
    // first refused one. False when the switch is not set.
    bool playWarmUp(const char* var, const std::function<bool()>& runs, const std::function<bool()>& move);

    // The game's side.
    virtual void pace() = 0;
    virtual bool resultOpenNow() const = 0;
    // The name of the deck count switch init reads.
    virtual const char* decksSwitchName() const = 0;
    // A new match on one or two decks; a warm-up start also plays the
    // game's warm-up switch.
    virtual void startWithDecks(int decks, bool warmUp) = 0;
    virtual const DeckChooserLook& chooserLook() const = 0;
    virtual int handSize() const = 0;
    // How far up and down move the cursor: a row of the hand.
    virtual int rowStep() const = 0;
    // Where a move by (dx, dy) takes the cursor: a card left or right, a row
    // up or down, kept on the hand.
    int cursorAfter(int dx, int dy) const;
    virtual int buttonHeight() const = 0;
    // The player may act now; the second action (pass or draw) may be taken
    // now, and its words and the play's.
    virtual bool playerToMove() const = 0;
    virtual bool secondActionOpen() const = 0;
    virtual const char* playKey() const = 0;
    virtual const char* secondKey() const = 0;

    // The index of the hand card whose rectangle (edges included) holds the
    // point, the first in hand order; -1 for none.
    int handCardAt(int x, int y, int count) const;
    // The table (`paintTable` draws it whole, backdrop first), dimmed while
    // the deck chooser is open: then it stands still, so it is painted once
    // and copied until its status line changes or the chooser closes.
    void drawTableUnderChooser(SDL_Renderer* r, int w, int h, const std::function<void()>& paintTable);
    // The chooser's title, buttons and keys over the dimmed table.
    void drawDeckChooser(SDL_Renderer* r, TextCache& text);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h, const char* titleKey,
                       std::initializer_list<const char*> keys);
    // Where the play keys are listed: the button column under the buttons.
    SDL_Rect keyHintArea() const;
    void drawPlayKeys(SDL_Renderer* r, TextCache& text);

    FrameClock clock_;
    TurnDriver<int> driver_;
    bool autoplay_ = false;
    bool hold_ = false;
    bool chooserOpen_ = false;
    int decks_ = 0;
    int deckChoice_ = 0;
    int cursor_ = 0;  // the keyboard's card in the player's hand
    // The result panel's keys; each game builds its own.
    KeyTable resultKeys_;

    // Builds the play and chooser keys from the game's words; the game's
    // constructor calls it once (the words are the game's virtuals).
    void buildKeys();

private:
    void onChooserTap(const input::Event& e);
    void onPlayTap(const input::Event& e);

    KeyTable playKeys_;
    KeyTable chooserKeys_;
    KeyTable heldKeys_;  // the result panel held open by the hold switch: no key acts
    CachedLayer dimmedTable_;

    int lastW_ = 0, lastH_ = 0;
};

}  // namespace ui

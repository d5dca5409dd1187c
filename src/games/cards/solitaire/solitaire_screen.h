#pragma once
// What the four solitaire tables (FreeCell, Klondike, Spider, Pyramid)
// share: the deal seeds (k x 7919 + base seed), the context's clock (a test
// may swap it), a timed message on the tip line, the won phase whose result
// panel deals again after 2400 ms, and the keys of play, result panel and
// rules page. The win stays reported across the automatic redeal.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "games/cards/card_draw.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/card_utils.h"

namespace ui {

// The size of the cards and the colours the solitaire tables share.
namespace solitaire_look {
inline constexpr int kCardW = 116;
inline constexpr int kCardH = 161;
inline constexpr std::uint32_t kBackground = cards::palette::kTableFill;
inline constexpr std::uint32_t kSlotFill = 0xff242b30;
inline constexpr std::uint32_t kSlotLine = 0xff3a6a8b;  // rgb(139, 106, 58)
inline constexpr std::uint32_t kFocus = cards::palette::kCursor;
inline constexpr std::uint32_t kMuted = theme::textDim;
inline constexpr std::uint32_t kLight = theme::text;
inline constexpr std::uint32_t kGold = cards::palette::kGold;
// The pace of the cards going home by themselves, and the automatic new deal.
inline constexpr std::uint32_t kStepMs = 90;
inline constexpr std::uint32_t kRedealMs = 2400;
inline bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }  // inclusive
// The ink of a single-deck card's face.
inline std::uint32_t inkOf(int card) { return cards::isRedSuit(card) ? cards::kCardRed : cards::kCardBlack; }
}  // namespace solitaire_look

// The solitaires' result panel over a dimmed table: congratulations, the
// status line of `statusKey`, the move count, the "again"/`endKey` buttons
// and under them the hint of the panel's keys.
void drawSolitaireResult(SDL_Renderer* r, TextCache& text, int w, int h, const char* statusKey, const char* endKey,
                         int moves, const KeyTable& keys);
// The same with a status line already translated.
void drawSolitaireResultText(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& status,
                             const char* endKey, int moves, const KeyTable& keys);
// The panel's buttons, where they are drawn and tapped: 0 "again", 1 the end
// button.
SDL_Rect solitaireResultButton(int index);
// The panel's keys: a tap on "again" or on the end button; Confirm deals
// again, Back ends the game (named with `endKey`, the end button's words) and
// Start ends it unnamed.
void addSolitaireResultRows(KeyTable& keys, const std::function<void()>& again, const std::function<void()>& end,
                            const char* endKey);
// The rules overlay: one section, a line a key of `lineKeys` and then the
// `extra` lines, and the hint of the overlay's keys.
void drawSolitaireRules(SDL_Renderer* r, TextCache& text, int w, int h, std::initializer_list<const char*> lineKeys,
                        const KeyTable& keys, const std::vector<std::string>& extra = {});
// A face-up card of the solitaire size, outlined and framed in gold when
// selected. An unselected face is drawn once a process (and renderer) and
// copied from then on: fitting a card's character is most of what a cold
// table's first frame costs.
void drawSolitaireFace(SDL_Renderer* r, TextCache& text, int card, int x, int y, bool selected);
// Drops the faces drawn for `r` (every renderer when null).
void forgetSolitaireFaces(SDL_Renderer* r);
// An empty place for a card: the slot's fill and outline.
void drawSolitaireSlot(SDL_Renderer* r, int x, int y, int w = solitaire_look::kCardW, int h = solitaire_look::kCardH);
// Where the solitaires draw the hint of their play keys: across the foot of
// the table.
SDL_Rect solitaireHintRect(int w, int h);
// A pile's caption centred on x in the strip between the title bar's divider
// and a top row of cards at y 104, smaller where a script's ink needs it.
void drawPileCaption(SDL_Renderer* r, TextCache& text, const std::string& caption, int cx);

// What a solitaire table does in play, for the keys all four share. Hooks
// left empty stay empty (SolitaireScreen fills in its own).
struct SolitairePlay {
    const char* pickWords = "ui.solitaire.key.pick_place";  // a tap and Confirm: pick up, put down, remove
    const char* moveWords = "ui.solitaire.key.choose_pile";  // left and right: the focus over the places
    std::function<void(const input::Event&)> tap{};
    std::function<void()> confirm{};
    std::function<bool()> confirmActs{};  // Confirm is offered only where it acts
    std::function<void(int dx)> moveFocus{};
    std::function<bool()> picked{};  // something is picked: Back drops it
    std::function<void()> drop{};
    std::function<void()> quit{};
    std::function<void()> openRules{};
};
// The play rows: Tap and Confirm (unnamed where it only refuses), Left/Right,
// Back (drop the pick, else quit; F2 alike, unnamed), H for the rules and
// PageNext alike, unnamed.
void addSolitairePlayRows(KeyTable& keys, const SolitairePlay& play);
// A tap on the top bar's rules or restart button or the title bar's exit
// button runs it; false when the tap is on none of them.
bool tapSolitaireTopBar(const input::Event& e, int width, const std::function<void()>& rules,
                        const std::function<void()>& restart, const std::function<void()>& quit);
// The same where the rules button sets `rulesOpen` and the exit `quitRequested`.
bool tapSolitaireTopBar(const input::Event& e, int width, bool& rulesOpen, const std::function<void()>& restart,
                        bool& quitRequested);
// Left/right over `places` focus places, wrapping, with the card click.
void stepSolitaireFocus(int& focus, int dx, int places, const MiniGameContext& context);

class SolitaireScreen : public CardTableScreen {
public:
    // The base seed is the context's seed, or a random one when that is 0.
    // `errorPrefix` names the refusals of a window too small.
    SolitaireScreen(const MiniGameContext& context, const char* errorPrefix);

    // Checks the window and the card table, then deals.
    bool init(std::string* error) override;
    bool continuous() const override { return phase_ == 1 && !quitRequested_; }
    std::string debugState() const override;
    void onEvent(const input::Event& event) override { keyTable()->dispatch(event); }
    // The rules page's keys while it is open, else the result panel's in the
    // won phase, else the play keys.
    const KeyTable* keyTable() const override;

    void setClockForTests(FrameClock::Source clock) { clock_.setSource(std::move(clock)); }
    int phase() const { return phase_; }
    int dealCount() const { return dealCount_; }
    std::uint32_t baseSeed() const { return baseSeed_; }
    // The tip line's message while it shows, else "".
    std::string shownMessage() const;
    // The seed of deal k (0 = the first): k x 7919 + base seed in 32 bits,
    // 1 where that sum is 0.
    static std::uint32_t dealSeed(std::uint32_t base, int k);

    // The deal won as by its last move (the result panel, after any
    // animation).
    virtual void winForTests() { enterWon(); }

    // A new deal: the restart button, the result panel's "again" and the
    // automatic redeal.
    virtual void newDeal() = 0;

protected:
    std::uint32_t ticks() const { return clock_.now(); }
    // Counts a new deal and returns its seed; resets the phase, the exit
    // request, the win time and the message, and plays the deal sound.
    std::uint32_t startDeal();
    void say(const std::string& text);
    // The move that wins: the won phase, its time and the win sound.
    void enterWon();
    // The automatic new deal is due (the caller checks its own overlays).
    bool redealDue(std::uint32_t now) const;

    // A tap in play: the top bar's buttons, else hitTest.
    virtual void tapTable(const input::Event& e);
    virtual void hitTest(int x, int y) = 0;
    // Whether Confirm on the focused place would act, and acting there.
    virtual bool focusActs() const = 0;
    virtual void confirmFocus() = 0;
    // The play, result and rules keys over the hooks above: `play` gives the
    // words, the focus steps and the pick; `endKey` names the result panel's
    // end button.
    void buildTableKeys(SolitairePlay play, const char* endKey);
    // The foot of the table: the message while it shows, else (in play) the
    // hint of `keys`.
    void drawFoot(SDL_Renderer* r, TextCache& text, int w, int h, const KeyTable& keys) const;
    // The result panel when `resultShown` (status of `statusKey`), then the
    // rules page of `ruleKeys` over it when open.
    void drawPanels(SDL_Renderer* r, TextCache& text, int w, int h, bool resultShown, const char* statusKey, int moves,
                    std::initializer_list<const char*> ruleKeys) const;

    int phase_ = 0;
    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable closeRulesKeys_;  // Start and H close the rules page too

private:
    const char* errorPrefix_;
    const char* endKey_ = "";
    std::uint32_t baseSeed_ = 0;
    int dealCount_ = 0;
    std::uint32_t winTick_ = 0;
    std::uint32_t tipTick_ = 0;
    std::string tip_;
};

}  // namespace ui

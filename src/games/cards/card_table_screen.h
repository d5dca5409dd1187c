#pragma once
// Pieces the card-table screens share: the table palette, tick and text
// helpers, framed table and side panel, the hand row with its cursor and hit
// test, the result panel with its input, the rules page, and two small bases
// for the state every table screen keeps. Logical units, packed 0xAABBGGRR
// colours. UI thread only.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "app/card_layout.h"
#include "app/input.h"
#include "games/cards/table_style.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {
class TextCache;
}

namespace cards {

// The colours of the card tables: the shared palette's under the tables'
// names, and the tables' own.
namespace palette {
inline constexpr std::uint32_t kTableFill = 0xff161a1e;
inline constexpr std::uint32_t kTableInner = 0xff2c3a4a;
inline constexpr std::uint32_t kPanelFill = ui::theme::panel;
inline constexpr std::uint32_t kPanelInner = ui::theme::panelRaised;
inline constexpr std::uint32_t kOutline = ui::theme::border;
inline constexpr std::uint32_t kTitle = ui::theme::accent;
inline constexpr std::uint32_t kOnTitle = ui::theme::background;
inline constexpr std::uint32_t kText = ui::theme::text;
inline constexpr std::uint32_t kMuted = ui::theme::textDim;
inline constexpr std::uint32_t kGold = 0xff4fd5ff;
inline constexpr std::uint32_t kCursor = ui::theme::info;
inline constexpr std::uint32_t kWin = ui::theme::good;
inline constexpr std::uint32_t kLose = ui::theme::bad;
inline constexpr std::uint32_t kResultPanel = 0xff1e2226;
inline constexpr std::uint32_t kDim = 0xb8000000;
inline constexpr std::uint32_t kBand = 0xaa000000;
}  // namespace palette

// Texts the card tables share. Each was first written for one game and keeps
// that game's key; every other screen reaches it by these names.
namespace keys {
inline constexpr const char* kPlaying = "ui.doudizhu.status.playing";  // the game goes on
inline constexpr const char* kWin = "ui.doudizhu.result.win";  // the player won
inline constexpr const char* kLose = "ui.doudizhu.result.lose";  // the player lost
inline constexpr const char* kIllegalCombo = "ui.doudizhu.error.illegal_combo";  // the selection forms no combination
inline constexpr const char* kCannotBeat = "ui.doudizhu.error.cannot_beat";  // the selection does not beat the table
inline constexpr const char* kLeadCannotPass = "ui.doudizhu.toast.lead_cannot_pass";  // the leader may not pass
inline constexpr const char* kSelectFirst = "ui.doudizhu.toast.select_first";  // nothing is selected
inline constexpr const char* kNoPlayable = "ui.doudizhu.toast.no_playable";  // no play beats the table
inline constexpr const char* kCardsLeft = "ui.doudizhu.label.remaining";  // {p0} cards left
inline constexpr const char* kBottomCards = "ui.doudizhu.label.bottom_cards";  // the bottom cards
inline constexpr const char* kRoundOver = "ui.qiwang523.status.this_round_over";  // this round is over
inline constexpr const char* kRoundEnded = "ui.qiwang523.status.round_over";  // the round has ended
inline constexpr const char* kWaitingFor = "ui.qiwang523.status.waiting";  // waiting for {p0}
inline constexpr const char* kYouLead = "ui.qiwang523.tip.you_lead";  // the player leads
inline constexpr const char* kYouFollow = "ui.qiwang523.tip.you_follow";  // the player beats the table or passes
inline constexpr const char* kStrength = "ui.qiwang523.label.ai_difficulty";  // computer strength: {p0}
inline constexpr const char* kStrengthChanged = "ui.qiwang523.toast.difficulty_changed";  // the strength changed: a new deal
inline constexpr const char* kNextPlayer = "ui.bluff.label.next_player";  // the next player
inline constexpr const char* kPrevPlayer = "ui.bluff.label.prev_player";  // the previous player
inline constexpr const char* kRestart = "ui.bluff.action.restart";  // restart (a solitaire's top bar)
inline constexpr const char* kSeatPlaying = "ui.bieqi.status.playing";  // (a seat) is playing
inline constexpr const char* kDealWon = "ui.bieqi.result.win";  // the deal is won
inline constexpr const char* kDealLost = "ui.bieqi.result.lose";  // the deal is lost
inline constexpr const char* kPair = "ui.bigtwo.label.pair";  // pair
inline constexpr const char* kPointsShort = "ui.fivetenk.label.points_short";  // points, short
inline constexpr const char* kMyTeam = "ui.guandan.label.my_team";  // the player's team
inline constexpr const char* kOpponentTeam = "ui.guandan.label.opponent_team";  // the opponents' team
inline constexpr const char* kFinish = "ui.fishing.status.ended";  // finish (the match is over)
inline constexpr const char* kOn = "ui.settings.label.on";  // on
inline constexpr const char* kOff = "ui.settings.label.off";  // off
}  // namespace keys

// The computer's strength 1..4 in words: easy, normal, hard, expert.
std::string strengthName(int level);

// The geometry the table layouts share: the table, the hand, the side panel
// and its buttons. Compact layouts have no side panel (all of it zero).
struct TableGeometry {
    bool compact = false;
    int tableX = 12, tableY = 12, tableW = 855, tableH = 696;
    int cardW = 90, cardH = 120;  // hand cards
    int lift = 18;                // rise of a selected hand card
    int handX = 16, handTop = 578;
    int panelX = 887, panelY = 12, panelW = 381, panelH = 696;
    int titleY = 30, statusY = 82, separatorY = 128;
    int buttonX = 927, buttonTop = 220, buttonPitch = 68, buttonW = 300, buttonH = 56;
    int messageTop = 568;

    // Takes the card-table values of a wide layout.
    void takeWide(const ui::CardTableLayout& base);
    // Takes the wide layout's values derived afresh with the game's variant.
    void deriveWide(const ui::CardLayoutVariant& variant);
    void dropPanel();
    // The side panel below its buttons, where messages and the key hints go.
    SDL_Rect messageArea() const { return SDL_Rect{panelX + 18, messageTop, panelW - 36, panelY + panelH - messageTop - 10}; }

    // The hand card height of a compact layout `height` high: the window
    // shared between table and hand, 56 to 150 units.
    static int compactCardHeight(int height);
    // The compact frame of a width x height window (taken as at least 320 x
    // 240): the table under a 34-unit top bar, hand cards `cardHeight` high
    // under it, 46-unit buttons and no side panel.
    void takeCompact(int width, int height, int cardHeight);
    void takeCompact(int width, int height) { takeCompact(width, height, compactCardHeight(height)); }
    // The top of the compact button row, under the hand.
    int compactButtonY() const { return tableY + tableH + cardH + 26; }
    // Button `slot`: one of the side panel's column, or in a compact layout
    // one of a row of `count` equal buttons (at least 44 wide) `gap` apart,
    // centred across the table with its top at `rowTop`.
    SDL_Rect buttonAt(int slot, int count, int rowTop, int gap) const;
    // The step between the cards of a hand row of `count` (0 for one card or
    // none): the width of the table shared out, at most `maxStep`.
    int handStep(int count, int maxStep) const;
    // The left edge of hand card `index` of `count`, the row centred.
    int handCardX(int index, int count, int maxStep) const;
};

// A layout of a table's own type with the wide values derived afresh (a
// compact window never leaks into the next screen).
template <class Layout>
Layout wideLayout(const ui::CardLayoutVariant& variant = {}) {
    Layout l;
    l.deriveWide(variant);
    return l;
}

// The card backs of a compact layout: 0.47 of the hand card's height, 0.76 as
// wide, overlapping to 0.45 of their width (at least 6).
struct BackSize {
    int w = 0, h = 0, step = 0;
};
BackSize compactBacks(int cardH);
// The width of a computer seat's column beside a compact table.
int compactSideColumn(int width);

// Wrap-safe: due when now - deadline >= 0 as a signed 32-bit difference.
bool tickDue(std::uint32_t now, std::uint32_t deadline);
// Halves away from zero.
int roundHalfAway(double v);
int textWidth(ui::TextCache& text, const std::string& s, int size);
// The translated text of `key` with {p0} (and {p1}) filled in, count words
// agreeing ("{p1:card|cards}").
std::string fillText(const char* key, const std::string& p0);
std::string fillText(const char* key, const std::string& p0, const std::string& p1);
// The same for a sentence about a seat: the key's ".you" form when the seat
// is the player's and the language has one ("You take" where others "take").
std::string seatFillText(const char* key, bool player, const std::string& p0, const std::string& p1 = "");

// The translated title of a round's result key: "win", "draw" (in the game's
// own words, `drawKey`) or anything else as a loss.
std::string resultTitle(const std::string& resultKey, const char* drawKey);

ui::Button tableButton(const SDL_Rect& rect, const std::string& label, bool enabled);
// A tap on a set of buttons: runs the action of the first slot whose button
// (`rect` of the slot) holds (x, y). False when none does.
struct SlotAction {
    int slot;
    std::function<void()> run;
};
bool tapSlots(int x, int y, const std::function<SDL_Rect(int slot)>& rect, std::initializer_list<SlotAction> actions);
// The largest size up to `size` at which a label stays on one line in a
// button of this width (the kit wraps labels wider than the button less 16).
int fittedLabelSize(ui::TextCache& text, const std::string& label, int size, int buttonWidth);

// A filled area outlined in the frame colour, with an inner outline 2 in.
void drawFramedArea(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t fill, std::uint32_t inner);
// The table of a layout, framed in the table colours.
void drawTableArea(SDL_Renderer* r, const TableGeometry& layout);
// The side panel's frame, title, status line and divider; the status shrinks
// and wraps to stay inside panelStatusArea.
void drawPanelHeading(SDL_Renderer* r, ui::TextCache& text, const SDL_Rect& panel, int titleY, int statusY,
                      int dividerY, const std::string& title, const std::string& status);
// The compact layout's top bar: band, rule, title and status line (which
// ends by rightEnd, or width - 8 when it is 0).
void drawTopBarHeading(SDL_Renderer* r, ui::TextCache& text, int width, const std::string& title,
                       const std::string& status, int rightEnd = 0);
// --- Keys -------------------------------------------------------------------
// Each card screen declares its keys once per mode in a ui::KeyTable; its
// input goes through the table and its footer, the keys paragraph of its
// rules page and the rules page's footer are drawn from it, so they cannot
// tell the player different things. These build the rows the tables share.

// The words of the key actions the card tables share.
namespace actions {
inline constexpr const char* kChooseCards = "ui.cards.action.choose_cards";  // move the cursor, or click a card
inline constexpr const char* kPickCard = "ui.cards.action.pick_card";          // (un)select the card at the cursor
inline constexpr const char* kPlay = "ui.common.action.play";
inline constexpr const char* kPass = "ui.common.action.pass";
inline constexpr const char* kHint = "ui.common.action.hint";
inline constexpr const char* kRules = "ui.common.action.rules";
inline constexpr const char* kClear = "ui.cards.action.clear";  // drop the selection
inline constexpr const char* kQuit = "ui.common.action.quit";
inline constexpr const char* kClose = "ui.common.action.close";
inline constexpr const char* kSwitch = "ui.cards.action.switch";  // the other button
}  // namespace actions

// The last rows of a table's play mode: H opens the rules (PageNext too, and
// Tab unless `tabOpensRules` is off, unlisted); Esc drops the selection
// while `hasSelection` holds, else quits (F2 the same, unlisted).
// `hasSelection` may be empty: Esc always quits.
struct TableExits {
    std::function<void()> openRules;
    std::function<bool()> hasSelection;
    std::function<void()> clearSelection;
    std::function<void()> quit;
    // Off where Tab is the table's own key (a game whose Tab picks a card).
    bool tabOpensRules = true;
};
void addTableExits(ui::KeyTable& table, const TableExits& exits);
void addTableExits(ui::KeyTable& table, const std::function<void()>& openRules,
                   const std::function<bool()>& hasSelection, const std::function<void()>& clearSelection,
                   const std::function<void()>& quit);
// The keys of an open rules page: Space, Enter, Esc and H close it (a tap,
// F2 and, with `tabCloses`, Tab too, unlisted); every other key is ignored.
ui::KeyTable rulesPageKeys(const std::function<void()>& close, bool tabCloses = true);
// The keys of a result panel with two buttons (again-or-next on the left,
// quit on the right) and `focus` on one of them: Left/Right switch, Space or
// Enter press the focused one (named by its words), Esc quits (F2 too), a
// tap goes to `tap`. `againKey` names the left button, or `nextKey` while
// `next` holds.
struct ResultPanelKeys {
    int* focus = nullptr;
    const char* againKey = "ui.common.action.again";
    const char* nextKey = nullptr;
    std::function<bool()> next;
    const char* quitKey = "ui.common.action.quit";  // the right button's words
    std::function<void()> again;
    std::function<void()> quit;
    std::function<void(const input::Event&)> tap;
};
ui::KeyTable resultPanelKeys(const ResultPanelKeys& panel);
// A tap on the kit's result buttons (drawResultButtons at cx, top): again,
// quit or nothing.
void tapResultButtons(const input::Event& e, int cx, int top, int& focus, const std::function<void()>& again,
                      const std::function<void()>& quit);

// "Space Play": an item of a table's hint, keys named for the device in use.
std::string keyItemText(const ui::KeyTable::HintItem& item);
// The rules page's paragraph: "Keys: " and every key of the table with
// words, named once with the words of all its rows, whether they act now or
// not ("Esc Clear selection/Quit").
std::string keyRulesLine(const ui::KeyTable& table);
// The footer: the table's hint items packed whole into lines (" · " between
// them) at the largest size from maxSize down to 12 that fits the area,
// centred there.
void drawKeyHints(SDL_Renderer* r, ui::TextCache& text, const ui::KeyTable& table, const SDL_Rect& area,
                  std::uint32_t colour, int maxSize);
// The lines drawKeyHints draws, and their size and line step.
ui::FittedText fitKeyHints(ui::TextCache& text, const ui::KeyTable& table, int width, int height, int maxSize);

// --- Status lines -------------------------------------------------------------
// Where a side panel's status line goes: between the title and the divider.
SDL_Rect panelStatusArea(const SDL_Rect& panel, int statusY, int dividerY);
// Where the compact top bar's status goes: right of the title, up to rightEnd.
SDL_Rect topBarStatusArea(ui::TextCache* text, const std::string& title, int rightEnd);
// A message as a dark band across the middle of a compact table, at most two
// lines.
void drawToastBand(SDL_Renderer* r, ui::TextCache& text, const std::string& message, int tableX, int tableW,
                   int midY);

// Text anchored at x: centred, ending there (growing left) or starting there.
enum class Anchor { Centre, Right, Left };
void drawAnchoredText(SDL_Renderer* r, ui::TextCache& text, const std::string& s, int x, int y, std::uint32_t colour,
                      int size, Anchor anchor);
// The pass word of a seat's trick display `height` high.
void drawPassWord(SDL_Renderer* r, ui::TextCache& text, int x, int y, int height, bool compact, Anchor anchor);

// A computer seat's corner of the table: its name in gold, the count of its
// cards left, and up to eight card backs. Wide: name and count on one line,
// the backs below; compact: name, backs squeezed into `columnW`, then count.
// `growLeft` ends everything at x.
struct SeatCorner {
    std::string name;
    std::string remaining;
    int cards = 0;
    int backW = 0, backH = 0, backStep = 0;
    int columnW = 0;
};
void drawSeatCorner(SDL_Renderer* r, ui::TextCache& text, const SeatCorner& seat, int x, int y, bool growLeft,
                    bool compact);

// A face-up card with its character in the card's ink, outlined in gold when
// selected.
void drawFaceCard(SDL_Renderer* r, ui::TextCache& text, int id, int x, int y, int w, int h, bool selected);

// A hand drawn in a row: selected cards lifted, the cursor card (when
// `cursor` is an index of the hand) framed.
struct HandRow {
    std::function<int(int index, int count)> cardX;
    int top = 0;
    int cardW = 0;
    int cardH = 0;
    int lift = 0;
};
void drawHandRow(SDL_Renderer* r, ui::TextCache& text, const HandRow& row, const std::vector<int>& hand,
                 const std::set<int>& selection, int cursor);
// The hand row of a layout (kept by reference), its cards stepping at most
// `maxStep` apart.
HandRow handRowOf(const TableGeometry& layout, int maxStep);
// The topmost of `count` cards drawn in index order (the last on top) whose
// rectangle (`rect` of its index) holds the point: its index, or -1.
int topmostCardAt(int count, int x, int y, const std::function<SDL_Rect(int index)>& rect);
// The card id under the point, or -1: the topmost card whose column holds x
// decides (lifted or not); it moves the cursor there.
int handCardUnder(const HandRow& row, const std::vector<int>& hand, int x, int y, int& cursor);

// What a hand cursor does at the hand's ends: stops there, or goes round to
// the other end.
enum class CursorEnds { Clamp, Wrap };
// Left/right moves the cursor over a hand of `count` cards, stopping at the
// ends or wrapping round ((n + (cursor + dx) rem n) rem n, from wherever the
// cursor is, even past the hand's end); up/down toggles the card under it.
void moveHandCursor(const input::Event& e, int count, int& cursor, CursorEnds ends,
                    const std::function<void(int index)>& toggle);
// The cursor one step (dx -1 or +1) over a hand of `count` cards; unchanged
// with no cards.
int stepHandCursor(int cursor, int dx, int count, CursorEnds ends);

// Whether the event closes an open rules page.
bool closesRules(const input::Event& e);
// The rules page: the game's keys paragraph (keyRulesLine of its play
// table), then one section a text key; the footer is the rules page's table.
void drawRulesPage(SDL_Renderer* r, ui::TextCache& text, int w, int h, const ui::KeyTable& playKeys,
                   const ui::KeyTable& rulesKeys, std::initializer_list<const char*> keys);

// The result panel: the screen dimmed, the panel framed in the title colour.
void drawResultFrame(SDL_Renderer* r, int w, int h, const SDL_Rect& panel, std::uint32_t fill);
// The panel's two buttons (again-or-next on the left, quit on the right) with
// their top at `top`; `focus` 0 is the left one.
void drawResultButtons(SDL_Renderer* r, ui::TextCache& text, int cx, int top, const std::string& leftLabel,
                       int focus);
enum class ResultChoice { None, Again, Quit };
// The panel's input: left/right moves the focus, Confirm/Enter picks it,
// Back/Start quits, a tap picks the button under it.
ResultChoice resultPanelInput(const input::Event& e, int cx, int top, int& focus);

}  // namespace cards

namespace ui {

// How a window suits a table screen.
enum class TableFit { Refused, Wide, Compact };

// What each seat last did in the current trick: the cards it played, or a pass.
template <int Seats>
struct TrickDisplay {
    std::array<std::vector<int>, Seats> shown;
    std::array<bool, Seats> passed{};

    void play(int seat, const std::vector<int>& cards) {
        shown[static_cast<size_t>(seat)] = cards;
        passed[static_cast<size_t>(seat)] = false;
    }
    void pass(int seat) {
        shown[static_cast<size_t>(seat)].clear();
        passed[static_cast<size_t>(seat)] = true;
    }
    void clear() {
        for (auto& cards : shown) cards.clear();
        passed = {};
    }
};

// What every card-table screen keeps besides its game: the context, the rules
// page, quit and win flags, the result panel's focus and a timed message.
class CardTableScreen : public MiniGameScreen {
public:
    explicit CardTableScreen(const MiniGameContext& context);

    // Input goes through the key table in force.
    void onEvent(const input::Event& event) override {
        if (const KeyTable* keys = keyTable()) keys->dispatch(event);
    }
    bool showRules() override;
    bool done() const override { return quitRequested_; }
    bool won() const override { return won_; }

    bool rulesOpen() const { return rulesOpen_; }
    const std::string& message() const { return message_; }
    // The result panel's focused button (0 the left one).
    int resultFocus() const { return resultFocus_; }
    // Shows a message for `ms` milliseconds.
    void showToast(const std::string& text, std::uint32_t ms);

protected:
    // The start of every update: the clock takes the frame's tick and an
    // expired message goes.
    void beginFrame(std::uint32_t now);
    // Clears the message once its time is up.
    void expireMessage(std::uint32_t now);
    // For a game whose rules page stays open on Tab (and PageNext).
    void rulesPageIgnoresTab() { rulesKeys_ = cards::rulesPageKeys([this] { rulesOpen_ = false; }, false); }
    // The start-up check of the window: a renderer and a text cache, then a
    // canvas of at least 1240 x 714 or, with `compactAllowed`, a landscape
    // window under 500 high of at least 320 x 240. Refusals say
    // <errorPrefix>.no_renderer, .res_1280 or .res_320.
    TableFit fitWindow(const std::string& errorPrefix, bool compactAllowed, std::string* error) const;
    // Loads the shared card table; false with its error.
    static bool cardTableReady(std::string* error);
    // Both checks for a table that needs the full-size window.
    bool fullTableReady(const std::string& errorPrefix, std::string* error) const {
        return fitWindow(errorPrefix, false, error) != TableFit::Refused && cardTableReady(error);
    }
    // The game's one name (the catalogue's, translated) for its title bar.
    std::string gameName(const char* id) const;
    // The keys of a result panel drawn with the kit's buttons (drawResultButtons
    // at the canvas's centre x, `buttonsDy` below its middle): `again` on the
    // left (named by `nextKey` while `next` holds), quitting on the right. A
    // tap goes to `tapFirst` first when given and it takes it.
    struct KitResult {
        std::function<void()> again;
        int buttonsDy = 0;
        const char* nextKey = nullptr;
        std::function<bool()> next{};
        std::function<bool(const input::Event&)> tapFirst{};
    };
    KeyTable kitResultKeys(const KitResult& result);
    // The keys of a match's round-end panel (the screen's own buttons): the
    // left one opens the next round while `nextRound` holds, else finishes
    // the match, both through `primary`; the right one quits; a tap goes to
    // `tap`.
    KeyTable roundEndKeys(std::function<bool()> nextRound, std::function<void()> primary,
                          std::function<void(const input::Event&)> tap);

    MiniGameContext context_;
    // The clock the screen paces by: the context's (SDL's ticks when it has
    // none) until the first frame, then the frames' ticks.
    FrameClock clock_;
    std::string message_;
    std::uint32_t messageUntil_ = 0;
    int resultFocus_ = 0;
    bool rulesOpen_ = false;
    // The keys of the open rules page: each closes it.
    KeyTable rulesKeys_;
    bool quitRequested_ = false;
    bool won_ = false;
};

// A table screen whose player picks several cards of a hand: the selection,
// the hand cursor and the feedback of the play and hint actions.
class ClimbingTableScreen : public CardTableScreen {
public:
    using CardTableScreen::CardTableScreen;

    const std::set<int>& selection() const { return selection_; }
    int cursor() const { return cursor_; }
    // Selects or unselects a card, with the click.
    void toggleCard(int card);
    // The player's actions; each checks its phase and turn.
    virtual void humanPlay() = 0;
    virtual void humanPass() = 0;
    virtual void hint() = 0;

protected:
    // A tap on the action buttons: play, pass and hint (slots 0 to 2, only
    // while `playing`), then rules and quit (`rulesSlot` and the slot after).
    bool tapActions(int x, int y, bool playing, int rulesSlot, const std::function<SDL_Rect(int slot)>& rect);
    // The play rows of a climbing table, added after any rows of the screen's
    // own: while `choosing` holds a click (to `tap`, which also takes the
    // buttons) chooses cards; while `moving` holds Left/Right move the cursor
    // (stopping at the ends or wrapping, `ends`) and Up/Down do what
    // `vertical` says; Space plays, Enter passes and Q hints while each is
    // possible (Enter on the player's turn where no pass is allowed gets the
    // pass's refusal); then the exits (addTableExits) over the selection.
    // The games differ in these, so each says its own.
    enum class Vertical {
        Ignored,    // Up/Down do nothing
        Pick,       // (un)select the card at the cursor (`pickAt`)
        StepRight,  // step the cursor right, as Right does
    };
    struct PlayKeys {
        std::function<bool()> choosing;
        std::function<bool()> moving;  // empty: while choosing
        std::function<int()> handSize;
        std::function<void(int index)> pickAt;
        std::function<bool()> canPlay;
        std::function<bool()> canPass;
        std::function<bool()> canHint;
        std::function<void(const input::Event&)> tap;
        cards::CursorEnds ends = cards::CursorEnds::Clamp;
        Vertical vertical = Vertical::Ignored;
        // The screen's own cursor keys: they replace the kit's Left/Right and
        // Up/Down (still under `moving` and the kit's words).
        std::function<void(const input::Event&)> move;
        // Tab (un)selects the card at the cursor, held to the hand, while
        // choosing; off, Tab opens the rules page.
        bool tabPicks = false;
        // Esc drops a selection before it quits; off, Esc always quits.
        bool escClears = true;
        const char* passWords = cards::actions::kPass;
    };
    void addPlayKeys(KeyTable& table, const PlayKeys& keys);
    // With nothing selected, selects the card under the cursor (with the click
    // when `click`); false, with the "select first" message, when the cursor
    // is off the hand.
    bool takeCursorCard(const std::vector<int>& hand, std::uint32_t ms, bool click);
    // Refuses the player's action: the "illegal" sound and the message of `key`.
    void refuse(const char* key, std::uint32_t ms);
    // Selects the hinted cards with the click; with none, refuses.
    void offerHint(const std::vector<int>& cards, std::uint32_t ms);

    std::set<int> selection_;
    int cursor_ = 0;
};

}  // namespace ui

#pragma once
// Pieces the small board-game tables share: the start-up check of the
// canvas, the game's name, the tap that closes a rules page, and the result
// panel's frame.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/rules_overlay.h"

namespace ui {

class TextCache;

// False, with the key's text in *error when given, for a context without a
// renderer or text cache or a canvas below 1024 x 700.
bool boardCanvasUsable(const MiniGameContext& context, const char* noRendererKey, const char* tooSmallKey,
                       std::string* error);

// The game's one name (the catalogue's, translated) for its title; the id
// when the context carries no rule documents.
std::string boardGameName(const MiniGameContext& context, const char* id);

// The names of keys for a sentence of a rules page ("Space/Enter"), on the
// device in use: the same names the key hints give.
std::string boardKeyNames(std::initializer_list<KeyInput> inputs);

// The play keys of a board with a keyboard cursor: a tap (listed with the
// action's words while `tapActs`, taken always), Space and Enter acting on
// the cursor while `cursorActs`, the arrows moving the cursor (listed while
// `cursorShown`, empty: always; unlisted while only `cursorMoves` holds,
// empty: never), Esc leaving, F2 too, unlisted, and H opening the rules.
// The cell of a row-major grid of columns x rows that a cursor moves to for
// a direction event: one step along each axis the event points on, kept on
// the grid.
int stepGridCursor(int cursor, int columns, int rows, const input::Event& e);

struct CursorBoardKeys {
    const char* actWords = "";
    const char* cursorWords = "";
    KeyTable::Run tap;
    KeyTable::When tapActs;
    KeyTable::Action act;
    KeyTable::When cursorActs;
    // Space and Enter still act, unlisted, while this holds and `cursorActs`
    // does not (the selected piece chosen again); empty: never.
    KeyTable::When actsUnlisted;
    KeyTable::Run moveCursor;
    KeyTable::When cursorShown;
    KeyTable::When cursorMoves;
    KeyTable::Action leave;
    KeyTable::Action rules;
    KeyTable table() const;
};

// The base of the board tables: the flags of their rules page (which
// showRules raises), of leaving and of a won game, and events handed to the
// key table in force. Their key tables act on `this`, so a table is never
// copied.
class BoardScreen : public MiniGameScreen {
public:
    BoardScreen() = default;
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;
    bool showRules() override {
        rulesOpen_ = true;
        return true;
    }
    void onEvent(const input::Event& event) override { keyTable()->dispatch(event); }
    bool done() const override { return done_; }
    bool won() const override { return won_; }

protected:
    bool rulesOpen_ = false;
    bool done_ = false;
    bool won_ = false;
};

// A cursor board's three key tables: `play`'s (its leave and rules set
// here), a result panel that only leaves, said with `overWords`, and a rules
// page whose taps close it on its close zone or outside its box of at most
// maxW x maxH centred on the context's canvas. H sets `rulesOpen`, the page's
// keys clear it; both references must outlive the tables.
struct BoardKeyTables {
    KeyTable play, over, rules;
    // The rules page while open, else the result panel once the game is
    // over, else the play keys.
    const KeyTable* current(bool rulesOpen, bool gameOver) const {
        return rulesOpen ? &rules : gameOver ? &over : &play;
    }
};
BoardKeyTables cursorBoardTables(CursorBoardKeys play, const char* overWords, KeyTable::Action leave, bool& rulesOpen,
                                 const MiniGameContext& context, int maxW, int maxH);

// The texts of the keys prefix1 .. prefixN, in order.
std::vector<std::string> numberedTexts(const std::string& prefix, int count);
// A table's rules page in three sections: the game's introduction, its rules
// numbered from 1, and its controls and tips, each after a middle dot.
std::vector<RulesSection> boardRulesSections(const std::string& intro, const std::vector<std::string>& rules,
                                             const std::vector<std::string>& tips);

// The keys of a rules page: a tap (where `tapCloses` says so, anywhere
// when it is empty), Space, Enter, Esc and H close it; F2 too, unlisted.
KeyTable rulesPageKeys(KeyTable::Action close, std::function<bool(int x, int y)> tapCloses = {});
// The keys of a result panel that only leaves: a tap, Space, Enter and Esc
// leave, said with `words`; F2 too, unlisted; H opens the rules.
KeyTable leaveOnlyKeys(const char* words, KeyTable::Action leave, KeyTable::Action rules);

// The keys of a result panel with two buttons, again and exit: a tap on
// either rectangle (read when tapped), Left and Right moving `focus`
// between them (0 again, 1 exit), Space pressing the focused one, Esc
// leaving, F2 too, unlisted, and H opening the rules; all only while `live`
// holds (empty: always). References must outlive the table.
struct AgainExitKeys {
    const char* chooseWords = "";
    const char* againWords = "";
    const char* exitWords = "";
    const SDL_Rect* againRect = nullptr;
    const SDL_Rect* exitRect = nullptr;
    int* focus = nullptr;
    KeyTable::Action again;
    KeyTable::Action leave;
    KeyTable::Action rules;
    KeyTable::When live;
    KeyTable table() const;
};

// A result panel's two buttons (again and exit, say) on their rectangles,
// the one `focus` names (0 the first, 1 the second) lit; a fill of 0 keeps
// the buttons' own colour.
void drawResultButtons(SDL_Renderer* r, TextCache& text, const SDL_Rect& firstRect, const std::string& firstLabel,
                       const SDL_Rect& secondRect, const std::string& secondLabel, int focus, int size,
                       std::uint32_t firstFill = 0, std::uint32_t secondFill = 0);

// A key hint inside a rectangle: on one line when it fits at four fifths of
// maxSize or more, else at the largest size down to minSize whose lines,
// broken only between the hint's items, fit the rectangle (so no key or
// action is split across lines); centred. A hint too long even so is laid
// out as any fitted text.
FittedText fitHintToRect(TextCache& text, const std::string& hint, int w, int h, int maxSize, int minSize);
void drawHintInRect(SDL_Renderer* r, TextCache& text, const std::string& hint, const SDL_Rect& rect,
                    std::uint32_t colour, int maxSize, int minSize);

// Whether a tap closes a rules page whose hit box is at most maxW x maxH,
// centred on the w x h canvas: outside the box, or on its close zone.
bool rulesTapCloses(int w, int h, int maxW, int maxH, int x, int y);

// A filled circle and a ring of `width` units on whole-unit centres.
void fillDisc(SDL_Renderer* r, int cx, int cy, int radius, std::uint32_t colour);
void strokeRing(SDL_Renderer* r, int cx, int cy, int radius, std::uint32_t colour, float width = 1.0f);

// A side panel's rules button on `rulesRect`, lit while the rules are open,
// and below it, at `resetY`, a reset button of the same size; labels at
// `size`.
void drawRulesAndReset(SDL_Renderer* r, TextCache& text, const SDL_Rect& rulesRect, int resetY,
                       const std::string& resetLabel, bool rulesOpen, int size);

// Where the result panel's rows stand: their tops from the canvas centre,
// and the detail row's height and text size. Each table keeps its own.
struct ResultRows {
    int titleTop = -102;
    int detailTop = -28;
    int detailHeight = 64;
    int detailSize = 24;
    int hintTop = 50;
    int hintHeight = 40;
    int footnoteTop = 88;
};
// The result panel: the canvas dimmed, a 660 x 300 framed panel at its
// centre, and in it the title in its colour, a line of detail, the keys'
// hint and, when not empty, a footnote.
void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& title,
                     std::uint32_t titleColour, const std::string& detail, const std::string& hint,
                     const std::string& footnote = {}, const ResultRows& rows = {});

}  // namespace ui

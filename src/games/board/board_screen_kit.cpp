/*
 * Holds what the board screens share: hint fitting, grid cursor steps, key tables, rules text and
 * result panels. A screen fills in a CursorBoardKeys with its callbacks, and cursorBoardTables
 * turns it into three tables, for play, for a finished game and for the open rules page. Those
 * tables store callbacks that point back into the screen, so the screen must outlive them. The
 * drawing helpers keep no state of their own and work from the rectangles and colours passed in.
 */
#include "games/board/board_screen_kit.h"

#include <algorithm>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"

namespace ui {

bool boardCanvasUsable(const MiniGameContext& context, const char* noRendererKey, const char* tooSmallKey,
                       std::string* error) {
    return canvasReady(context, "", 1024, 700, error, {noRendererKey, tooSmallKey});
}

// Without loaded rules the raw id stands in for the display name.
std::string boardGameName(const MiniGameContext& context, const char* id) {
    return context.rules ? gameDisplayName(context.rules->minigame_rules, id) : std::string(id);
}

namespace {

// The hint's items packed greedily onto lines of at most `room` at `size`,
// joined by the separator; empty when an item alone is wider.
std::vector<std::string> hintLines(TextCache& text, const std::vector<std::string>& items, const std::string& separator,
                                   int size, int room) {
    std::vector<std::string> lines;
    int w = 0, h = 0;
    for (const std::string& item : items) {
        if (!lines.empty()) {
            // The joined line is measured as a whole, separator included, so the width tested is
            // the width that will be drawn.
            text.measureText(lines.back() + separator + item, size, w, h);
            if (w <= room) {
                lines.back() += separator + item;
                continue;
            }
        }
        text.measureText(item, size, w, h);
        if (w > room) return {};
        lines.push_back(item);
    }
    return lines;
}

}  // namespace

// Breaks a hint only between its items, so a key never parts from its words. The first pass looks
// for a single line at a size close to the largest, the second accepts several lines at any
// allowed size, and plain text fitting is the last resort.
FittedText fitHintToRect(TextCache& text, const std::string& hint, int w, int h, int maxSize, int minSize) {
    const std::string separator = lookupText("ui.key.separator");
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        // An empty separator would be found at every position without moving forward and the loop
        // would not end, so the hint then counts as one item.
        const std::size_t at = separator.empty() ? std::string::npos : hint.find(separator, start);
        items.push_back(hint.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    const int room = std::max(1, w - 2);  // a glyph's ink may overhang its advance
    // Four fifths of the largest size, rounded up: 20 gives 84 / 5 = 16. A hint that would need 14
    // to stay on one line is therefore tried on several lines from 20 down instead.
    const int oneLineFloor = std::max(minSize, (maxSize * 4 + 4) / 5);
    for (int pass = 0; pass < 2; ++pass) {
        for (int size = maxSize; size >= (pass == 0 ? oneLineFloor : minSize); --size) {
            FittedText fit;
            fit.lines = hintLines(text, items, separator, size, room);
            int lw = 0;
            text.measureText("Ag\xE5\x9B\xBD", size, lw, fit.lineStep);  // the tallest ink of both scripts
            // An empty list means one item alone is too wide, which only a smaller size can cure;
            // the total height has to fit as well.
            if (fit.lines.empty() || (pass == 0 && fit.lines.size() > 1) ||
                static_cast<int>(fit.lines.size()) * fit.lineStep > h)
                continue;
            fit.size = size;
            return fit;
        }
    }
    return fitTextToRect(text, hint, w, h, maxSize, minSize);
}

void drawHintInRect(SDL_Renderer* r, TextCache& text, const std::string& hint, const SDL_Rect& rect,
                    std::uint32_t colour, int maxSize, int minSize) {
    if (hint.empty()) return;
    const FittedText fit = fitHintToRect(text, hint, rect.w, rect.h, maxSize, minSize);
    // A cut fit no longer holds the whole hint in its lines, so the full text goes to the general
    // fitting routine.
    if (fit.cut) {
        drawTextInRectFitted(r, text, hint, rect, colour, maxSize, minSize);
        return;
    }
    const TextBox box(text, rect);
    if (fit.lines.size() > 1) audit::noteWrapped(hint, fit.lines);
    // Centres the block of lines: two lines of 22 in a height of 60 start 8 below the top. The max
    // keeps a block that is too tall from starting above the rectangle.
    int y = rect.y + std::max(0, (rect.h - fit.lineStep * static_cast<int>(fit.lines.size())) / 2);
    for (const std::string& line : fit.lines) {
        int lw = 0, lh = 0;
        text.measureText(line, fit.size, lw, lh);
        text.drawText(line, rect.x + (rect.w - lw) / 2, y, colour, fit.size);
        y += fit.lineStep;
    }
}

// The device is looked up on each call, so the names follow a switch between input devices only if
// the caller asks again.
std::string boardKeyNames(std::initializer_list<KeyInput> inputs) {
    return KeyTable::keyNames(KeyTable::HintItem{std::vector<KeyInput>(inputs), ""}, lastInputDevice());
}

// Moves one cell along each axis however large dx or dy is, and stops at the edges. On a grid of 8
// columns, a step right from 27 gives 28, while from 7 it stays at 7 instead of slipping to 8 in
// the next row.
int stepGridCursor(int cursor, int columns, int rows, const input::Event& e) {
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const int column = std::clamp(cursor % columns + sign(e.dx), 0, columns - 1);
    const int row = std::clamp(cursor / columns + sign(e.dy), 0, rows - 1);
    return row * columns + column;
}

// An action can be bound twice: with words under the condition in which the hint should name it,
// and with empty words where it should work unnamed. leave and rules are copied into the table
// here, so they must be set beforehand.
KeyTable CursorBoardKeys::table() const {
    KeyTable keys;
    keys.on(input::Tap, actWords, tap, tapActs)
        .on(input::Tap, "", tap)
        .on(input::Confirm, actWords, act, cursorActs)
        .on(input::Enter, actWords, act, cursorActs);
    // actsUnlisted and cursorMoves are optional; a screen that leaves them unset gets no unnamed
    // binding.
    if (actsUnlisted) keys.on(input::Confirm, "", act, actsUnlisted).on(input::Enter, "", act, actsUnlisted);
    keys.on(input::Move, cursorWords, moveCursor, cursorShown);
    if (cursorMoves) keys.on(input::Move, "", moveCursor, cursorMoves);
    return keys.on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);
}

// Keys count from 1: a prefix of x. with a count of 3 reads x.1, x.2 and x.3, and a count of 0
// gives an empty list.
std::vector<std::string> numberedTexts(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(trString((prefix + std::to_string(i)).c_str()));
    return out;
}

std::vector<RulesSection> boardRulesSections(const std::string& intro, const std::vector<std::string>& rules,
                                             const std::vector<std::string>& tips) {
    std::vector<RulesSection> sections(3);
    // The headings use text keys that belong to other screens, so rewording those texts changes
    // them here too.
    sections[0].heading = tr("ui.chain_reaction.label.game_intro");
    sections[0].lines = {intro};
    sections[1].heading = tr("ui.parking.label.basic_rules");
    for (std::size_t i = 0; i < rules.size(); ++i)
        sections[1].lines.push_back(std::to_string(i + 1) + ". " + rules[i]);
    sections[2].heading = tr("ui.chain_reaction.label.controls_tips");
    for (const std::string& tip : tips) sections[2].lines.push_back("\u00b7 " + tip);
    return sections;
}

// Without a tapCloses test any tap closes the page; with one, only the taps it accepts do.
KeyTable rulesPageKeys(KeyTable::Action close, std::function<bool(int x, int y)> tapCloses) {
    KeyTable keys;
    keys.on(input::Tap, "ui.common.action.close",
            [close, tapCloses](const input::Event& e) {
                if (!tapCloses || tapCloses(e.x, e.y)) close();
            });
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.common.action.close", close);
    return keys.on(input::Start, "", close);
}

KeyTable leaveOnlyKeys(const char* words, KeyTable::Action leave, KeyTable::Action rules) {
    KeyTable keys;
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back}) keys.on(kind, words, leave);
    return keys.on(input::Start, "", leave).on(input::Help, "ui.common.action.rules", rules);
}

// rulesOpen and context are captured by reference in callbacks that live on in the returned
// tables, so both must outlast them. That also lets the tap test use the canvas size at the time
// of the tap.
BoardKeyTables cursorBoardTables(CursorBoardKeys play, const char* overWords, KeyTable::Action leave, bool& rulesOpen,
                                 const MiniGameContext& context, int maxW, int maxH) {
    const KeyTable::Action rules = [&rulesOpen] { rulesOpen = true; };
    // Set on the by-value copy before table() runs, which replaces whatever the caller had put
    // there.
    play.leave = leave;
    play.rules = rules;
    BoardKeyTables keys;
    keys.play = play.table();
    keys.over = leaveOnlyKeys(overWords, leave, rules);
    keys.rules = rulesPageKeys([&rulesOpen] { rulesOpen = false; }, [&context, maxW, maxH](int x, int y) {
        return rulesTapCloses(context.width, context.height, maxW, maxH, x, y);
    });
    return keys;
}

KeyTable AgainExitKeys::table() const {
    // The members are copied into the callbacks, so the table does not depend on this object, but
    // focus and the two rectangles are pointers and must stay valid. An unset live counts as true.
    const auto focusIs = [live = live, focus = focus](int which) {
        return [live, focus, which] { return (!live || live()) && *focus == which; };
    };
    int* const f = focus;
    KeyTable keys;
    keys.on(input::Tap, "",
            [again = again, leave = leave, againRect = againRect, exitRect = exitRect](const input::Event& e) {
                if (rectContains(*againRect, e.x, e.y))
                    again();
                else if (rectContains(*exitRect, e.x, e.y))
                    leave();
            },
            live)
        .on(KeyInput(input::Move, MoveAxis::Left), chooseWords, [f] { *f = 0; }, focusIs(1))
        .on(KeyInput(input::Move, MoveAxis::Right), chooseWords, [f] { *f = 1; }, focusIs(0))
        .on(input::Confirm, againWords, again, focusIs(0))
        .on(input::Confirm, exitWords, leave, focusIs(1))
        .on(input::Back, exitWords, leave, live)
        .on(input::Start, "", leave, live)
        .on(input::Help, "ui.common.action.rules", rules, live);
    return keys;
}

// The hovered look marks the focus; a value other than 0 or 1 leaves both buttons plain.
void drawResultButtons(SDL_Renderer* r, TextCache& text, const SDL_Rect& firstRect, const std::string& firstLabel,
                       const SDL_Rect& secondRect, const std::string& secondLabel, int focus, int size,
                       std::uint32_t firstFill, std::uint32_t secondFill) {
    Button first = buttonOn(firstRect, firstLabel, firstFill);
    first.hovered = focus == 0;
    drawButton(r, text, first, size);
    Button second = buttonOn(secondRect, secondLabel, secondFill);
    second.hovered = focus == 1;
    drawButton(r, text, second, size);
}

bool rulesTapCloses(int w, int h, int maxW, int maxH, int x, int y) {
    // The page is capped at maxW x maxH and keeps 40 units free at the canvas edges. At 1024 x 700
    // with caps of 940 x 640 it measures 940 x 620 and starts at (42, 40), so the closing zone
    // runs over x 802 to 951 and y 58 to 107. The caps must be those the page is drawn with.
    const int bw = std::min(w - 80, maxW), bh = std::min(h - 80, maxH);
    const int left = (w - bw) / 2, top = (h - bh) / 2;
    const bool outside = x < left || x >= left + bw || y < top || y >= top + bh;
    const bool closeZone = x >= left + bw - 180 && x < left + bw - 30 && y >= top + 18 && y < top + 68;
    return outside || closeZone;
}

void fillDisc(SDL_Renderer* r, int cx, int cy, int radius, std::uint32_t colour) {
    drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), colour, true);
}

void strokeRing(SDL_Renderer* r, int cx, int cy, int radius, std::uint32_t colour, float width) {
    drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), colour, false, width);
}

void drawRulesAndReset(SDL_Renderer* r, TextCache& text, const SDL_Rect& rulesRect, int resetY,
                       const std::string& resetLabel, bool rulesOpen, int size) {
    Button rules = buttonOn(rulesRect, tr("ui.common.action.rules"));
    rules.hovered = rulesOpen;
    drawButton(r, text, rules, size);
    // Reset borrows everything but its y from the rules button, so the two stay aligned when that
    // rectangle changes.
    Button reset = buttonOn(SDL_Rect{rulesRect.x, resetY, rulesRect.w, rulesRect.h}, resetLabel);
    drawButton(r, text, reset, size);
}

void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& title,
                     std::uint32_t titleColour, const std::string& detail, const std::string& hint,
                     const std::string& footnote, const ResultRows& rows) {
    const int cx = w / 2, cy = h / 2;
    // Blending is needed only for the veil, whose alpha lets the board show through; it is
    // switched off again so the panel covers what lies below.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, 0xaa000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 330, cy - 150, 660, 300, theme::panel);
    strokeRect(r, cx - 330, cy - 150, 660, 300, theme::border);
    strokeRect(r, cx - 326, cy - 146, 652, 292, theme::highlightDeep);
    const auto row = [&](const std::string& s, int top, int height, std::uint32_t colour, int size, int minSize) {
        // Row tops count from the middle of the canvas, so a negative top lies in the upper half
        // of the panel. The width of 620 leaves 20 units on both sides of the 660-unit panel.
        drawTextInRectFitted(r, text, s, SDL_Rect{cx - 310, cy + top, 620, height}, colour, size, minSize);
    };
    row(title, rows.titleTop, 64, titleColour, 42, 24);
    row(detail, rows.detailTop, rows.detailHeight, theme::text, rows.detailSize, 14);
    row(hint, rows.hintTop, rows.hintHeight, theme::textDim, 20, 12);
    if (!footnote.empty()) row(footnote, rows.footnoteTop, 30, theme::textDim, 16, 11);
}

}  // namespace ui

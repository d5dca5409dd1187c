/*
 * Supplies what the card table screens have in common: layout numbers, card and text drawing, hit
 * tests, key tables and the base screens' shared behaviour. A window is first judged by fitWindow,
 * then given a wide or compact TableGeometry, and drawing and taps both read positions from the
 * same functions so that they agree. Input runs through key tables whose callbacks change the
 * screen's own members, such as the selection, the cursor and the rules and quit flags. Those
 * callbacks keep pointers to the screen, so a table must not outlive the screen that built it.
 */
#include "games/cards/card_table_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "data/game_rules.h"
#include "games/cards/card_table.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace cards {

// Copies positions only: cardW, lift and compact keep the values they had, so a geometry that was
// compact before stays marked compact.
void TableGeometry::takeWide(const ui::CardTableLayout& base) {
    tableX = base.tableX;
    tableY = base.tableY;
    tableW = base.tableWidth;
    tableH = base.tableHeight;
    cardH = base.cardHeight;
    handX = base.handLeft;
    handTop = base.handTop;
    panelX = base.panelLeft;
    panelY = base.panelTop;
    panelW = base.panelWidth;
    panelH = base.panelHeight;
    titleY = base.titleY;
    statusY = base.statusY;
    separatorY = base.dividerY;
    buttonX = base.buttonX;
    buttonTop = base.buttonTop;
    buttonPitch = base.buttonPitch;
    buttonW = base.buttonWidth;
    buttonH = base.buttonHeight;
    messageTop = base.messageTop;
}

// Starts from a default CardTableLayout each time, so nothing is carried over from an earlier
// variant.
void TableGeometry::deriveWide(const ui::CardLayoutVariant& variant) {
    ui::CardTableLayout base;
    ui::deriveCardLayout(base, variant);
    takeWide(base);
}

// Leaves buttonH out, because buttonAt still uses it in the compact layout; takeCompact sets it
// right after this call.
void TableGeometry::dropPanel() {
    panelX = panelY = panelW = panelH = 0;
    titleY = statusY = separatorY = messageTop = 0;
    buttonX = buttonTop = buttonPitch = buttonW = 0;
}

int TableGeometry::compactCardHeight(int height) {
    // Height 360 gives (360 - 128) / 2.38 = 97.5, rounded to 97. Height 240 would give 47 and is
    // raised to 56, and height 500 would give 156 and is held at 150.
    return roundHalfAway(std::clamp((std::max(height, 240) - 128) / 2.38, 56.0, 150.0));
}

// Stacks a 34-pixel top bar, the table and the hand from top to bottom. Height 360 with cards of
// 97 gives cardW 73, lift 15, tableH 157 and handTop 200, so the hand ends at 297 and 63 pixels
// remain below it. Small windows are treated as at least 320 by 240.
void TableGeometry::takeCompact(int width, int height, int cardHeight) {
    compact = true;
    cardH = cardHeight;
    cardW = std::max(roundHalfAway(cardH * 0.75), 1);
    lift = std::max(roundHalfAway(cardH * 0.15), 6);
    tableX = 0;
    tableY = 34;
    tableW = std::max(width, 320);
    tableH = std::max(std::max(height, 240) - cardH - 106, 96);
    handX = 0;
    handTop = tableY + tableH + 9;
    dropPanel();
    buttonH = 46;
}

// The wide layout stacks buttons in the panel and ignores count, rowTop and gap. The compact one
// spreads them in a row and divides by count, which must be at least 1. For a table 640 wide, 5
// buttons and a gap of 8, room is 608, each button 118 wide and the first starts at 9; the last
// ends at 631, leaving 9 again.
SDL_Rect TableGeometry::buttonAt(int slot, int count, int rowTop, int gap) const {
    if (!compact) return SDL_Rect{buttonX, buttonTop + slot * buttonPitch, buttonW, buttonH};
    const int room = tableW - (count - 1) * gap;
    const int w = std::max(44, std::max(1, room - 16) / count);
    return SDL_Rect{slot * (w + gap) + (room - count * w) / 2, rowTop, w, buttonH};
}

// Distance between neighbouring cards' left edges. One card or none returns early, which also
// avoids dividing by zero. Compact, 640 wide with cards of 73 and 17 in hand: (567 - 12) / 16 =
// 34, then capped by maxStep. The compact floor of 1 keeps a crowded hand in order from left to
// right.
int TableGeometry::handStep(int count, int maxStep) const {
    if (count <= 1) return 0;
    const int free = tableW - cardW;
    if (!compact) return std::min((free - 10) / (count - 1), maxStep);
    return std::min(std::max((free - 12) / (count - 1), 1), maxStep);
}

// Centres the whole row. In the compact case above with a step of 30, the first card lies at (567
// - 480) / 2 = 43 and the last ends at 596, 44 from the edge. Drawing and hit tests must pass the
// same count and maxStep, or taps would miss the drawn cards.
int TableGeometry::handCardX(int index, int count, int maxStep) const {
    const int step = handStep(count, maxStep);
    const int free = tableW - cardW;
    if (!compact) return (free - (count - 1) * step - 8) / 2 + handX + index * step;
    if (count <= 1) return free / 2;
    return (free - (count - 1) * step) / 2 + index * step;
}

// Width follows the rounded height and step the rounded width: cards of 97 give backs 46 high, 35
// wide and 16 apart.
BackSize compactBacks(int cardH) {
    BackSize b;
    b.h = roundHalfAway(cardH * 0.47);
    b.w = roundHalfAway(b.h * 0.76);
    b.step = std::max(roundHalfAway(b.w * 0.45), 6);
    return b;
}

void drawTableArea(SDL_Renderer* r, const TableGeometry& l) {
    drawFramedArea(r, l.tableX, l.tableY, l.tableW, l.tableH, palette::kTableFill, palette::kTableInner);
}

// The row keeps a reference to `layout`, which must outlive it. The other fields are copied, so
// build the row again after the layout changes, or cardX would follow the new layout while the
// size stayed old.
HandRow handRowOf(const TableGeometry& layout, int maxStep) {
    return {[&layout, maxStep](int index, int count) { return layout.handCardX(index, count, maxStep); },
            layout.handTop, layout.cardW, layout.cardH, layout.lift};
}

// Width 640 gives 109 and is raised to 118; 1000 gives 170; 1300 gives 221 and is held at 210.
int compactSideColumn(int width) { return std::clamp(roundHalfAway(width * 0.17), 118, 210); }

bool tickDue(std::uint32_t now, std::uint32_t deadline) { return ui::ticksReached(now, deadline); }

// lround rounds halves away from zero whatever the rounding mode: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

int textWidth(ui::TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return w;
}

std::string fillText(const char* key, const std::string& p0) { return ui::fillNumbered(ui::lookupText(key), {p0}); }

std::string fillText(const char* key, const std::string& p0, const std::string& p1) {
    return ui::fillNumbered(ui::lookupText(key), {p0, p1});
}

std::string seatFillText(const char* key, bool player, const std::string& p0, const std::string& p1) {
    return ui::fillNumbered(ui::lookupText(ui::seatTemplateKey(key, player)), {p0, p1});
}

// Covers every int: 0 and below read as easy, 4 and above as expert.
std::string strengthName(int level) {
    if (level <= 1) return ui::lookupText("ui.qiwang523.difficulty.easy");
    if (level == 2) return ui::lookupText("ui.qiwang523.difficulty.normal");
    if (level == 3) return ui::lookupText("ui.qiwang523.difficulty.hard");
    return ui::lookupText("ui.qiwang523.difficulty.expert");
}

// Any key other than "win" or "draw" reads as a loss, an empty one included. Each game passes its
// own words for a draw.
std::string resultTitle(const std::string& resultKey, const char* drawKey) {
    return ui::lookupText(resultKey == "win"    ? cards::keys::kWin
                          : resultKey == "draw" ? drawKey
                                                : cards::keys::kLose);
}

ui::Button tableButton(const SDL_Rect& rect, const std::string& label, bool enabled) {
    ui::Button b;
    b.x = rect.x;
    b.y = rect.y;
    b.w = rect.w;
    b.h = rect.h;
    b.label = label;
    b.disabled = !enabled;
    return b;
}

// Leaves 16 pixels of the button free and stops at size 9 even if the label is still too wide
// there. A starting size of 9 or less comes back unchanged.
int fittedLabelSize(ui::TextCache& text, const std::string& label, int size, int buttonWidth) {
    while (size > 9 && textWidth(text, label, size) > buttonWidth - 16) --size;
    return size;
}

void drawFramedArea(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t fill, std::uint32_t inner) {
    ui::fillRect(r, x, y, w, h, fill);
    ui::strokeRect(r, x, y, w, h, palette::kOutline);
    // Two pixels in on each side, hence 4 less in width and height.
    ui::strokeRect(r, x + 2, y + 2, w - 4, h - 4, inner);
}

void drawPanelHeading(SDL_Renderer* r, ui::TextCache& text, const SDL_Rect& panel, int titleY, int statusY,
                      int dividerY, const std::string& title, const std::string& status) {
    drawFramedArea(r, panel.x, panel.y, panel.w, panel.h, palette::kPanelFill, palette::kPanelInner);
    const int cx = panel.x + panel.w / 2;
    ui::drawTextCentered(r, text, title, cx, titleY, palette::kTitle, 34);
    ui::drawTextInRectFitted(r, text, status, panelStatusArea(panel, statusY, dividerY), palette::kText, 20, 12);
    ui::drawLine(r, panel.x + 20, dividerY, panel.x + panel.w - 20, dividerY, palette::kOutline);
}

void drawTopBarHeading(SDL_Renderer* r, ui::TextCache& text, int width, const std::string& title,
                       const std::string& status, int rightEnd) {
    ui::fillRect(r, 0, 0, width, 34, palette::kPanelFill);
    ui::drawLine(r, 0, 33, width, 33, palette::kOutline);
    text.drawText(title, 8, 4, palette::kTitle, 20);
    // The status starts where the title ends. A positive rightEnd keeps space free at the right;
    // zero or less lets it run to 8 pixels from the window's edge.
    ui::drawTextInRectFitted(r, text, status, topBarStatusArea(&text, title, rightEnd > 0 ? rightEnd : width - 8),
                             palette::kText, 14, 9);
}

// Back and Start each get a clearing row, open only with a selection, ahead of the unconditional
// quit row. Keep that order, so that the narrower row is met first. An empty hasSelection means no
// clearing rows at all.
void addTableExits(ui::KeyTable& table, const TableExits& exits) {
    table.on(input::Help, actions::kRules, exits.openRules);
    if (exits.tabOpensRules) table.on(input::Tab, "", exits.openRules);
    table.on(input::PageNext, "", exits.openRules);
    if (exits.hasSelection) {
        table.on(input::Back, actions::kClear, exits.clearSelection, exits.hasSelection)
            .on(input::Start, "", exits.clearSelection, exits.hasSelection);
    }
    table.on(input::Back, actions::kQuit, exits.quit).on(input::Start, "", exits.quit);
}

void addTableExits(ui::KeyTable& table, const std::function<void()>& openRules,
                   const std::function<bool()>& hasSelection, const std::function<void()>& clearSelection,
                   const std::function<void()>& quit) {
    // The values go in by position, so this line depends on the order of TableExits' fields;
    // tabOpensRules keeps its default.
    addTableExits(table, TableExits{openRules, hasSelection, clearSelection, quit});
}

// Rows with an empty action work without being named in the key texts, here the tap, Start and
// Tab.
ui::KeyTable rulesPageKeys(const std::function<void()>& close, bool tabCloses) {
    ui::KeyTable table;
    table.on(input::Tap, "", close);
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        table.on(kind, actions::kClose, close);
    table.on(input::Start, "", close);
    if (tabCloses) table.on(input::Tab, "", close);
    return table;
}

// Focus 0 is the left button and any other value the right one. The table keeps the focus pointer
// itself, so the int must live as long as the table. Each direction has a row only while it would
// move the focus.
ui::KeyTable resultPanelKeys(const ResultPanelKeys& panel) {
    int* focus = panel.focus;
    auto onLeft = [focus] { return *focus == 0; };
    auto onRight = [focus] { return *focus != 0; };
    ui::KeyTable table;
    if (panel.tap) table.on(input::Tap, "", panel.tap);
    // Left focuses the left button, right the right one.
    table.on(ui::KeyInput(input::Move, ui::MoveAxis::Left), actions::kSwitch, [focus] { *focus = 0; }, onRight)
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Right), actions::kSwitch, [focus] { *focus = 1; }, onLeft);
    // Both the label and the predicate are needed; if either is missing, the left button has just
    // its one fixed label.
    const std::function<bool()> next = panel.nextKey && panel.next ? panel.next : std::function<bool()>();
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        if (next) {
            // This pair runs the same action and differs only in the words. `next` is asked
            // whenever the row is tested, so the label can change while the panel is open.
            table.on(kind, panel.nextKey, panel.again, [onLeft, next] { return onLeft() && next(); });
            table.on(kind, panel.againKey, panel.again, [onLeft, next] { return onLeft() && !next(); });
        } else {
            table.on(kind, panel.againKey, panel.again, onLeft);
        }
        table.on(kind, panel.quitKey, panel.quit, onRight);
    }
    // Quits whichever button has the focus.
    table.on(input::Back, actions::kQuit, panel.quit).on(input::Start, "", panel.quit);
    return table;
}

// Accepts any event, not just taps: a move changes `focus` and runs neither callback, while
// confirming runs the one in focus.
void tapResultButtons(const input::Event& e, int cx, int top, int& focus, const std::function<void()>& again,
                      const std::function<void()>& quit) {
    switch (resultPanelInput(e, cx, top, focus)) {
    case ResultChoice::Again: again(); break;
    case ResultChoice::Quit: quit(); break;
    default: break;
    }
}

std::string keyItemText(const ui::KeyTable::HintItem& item) {
    return ui::trFormat("ui.key.tpl.item", ui::KeyTable::keyNames(item, ui::lastInputDevice()),
                        ui::translate(item.action));
}

namespace {

std::vector<std::string> keyHintItems(const ui::KeyTable& table) {
    std::vector<std::string> items;
    for (const ui::KeyTable::HintItem& item : table.hintItems())
        if (!ui::KeyTable::keyNames(item, ui::lastInputDevice()).empty()) items.push_back(keyItemText(item));
    return items;
}

}  // namespace

namespace {

// One entry of the rules page's keys: the keys, and the words of every row
// they answer in one state or another, in table order.
struct KeyEntry {
    // Borrowed for its list of inputs, which is what keyNames reads.
    ui::KeyTable::HintItem keys;  // its action unused
    std::vector<std::string> words;
};

// Every key with words once, its words gathered from all its rows; keys
// whose words are the same share an entry ("Left/Right Choose card").
std::vector<KeyEntry> keyEntries(const ui::KeyTable& table) {
    // Works in two passes: one gathers the words of each key, the next joins keys with equal
    // words. Rows Left "choose", Right "choose", Back "clear", Back "quit" give two entries: Left
    // and Right with "choose", Back with "clear" and "quit". Vectors keep the order of the table,
    // which a sorted map would lose.
    std::vector<std::pair<ui::KeyInput, std::vector<std::string>>> perKey;
    for (const ui::KeyTable::Row& row : table.rows()) {
        // Row conditions are not asked, so the result also covers keys that do nothing at the
        // moment.
        if (row.action.empty()) continue;
        auto it = std::find_if(perKey.begin(), perKey.end(), [&](const auto& k) { return k.first == row.input; });
        // insert may move the vector's storage, so the iterator it returns replaces the old one.
        if (it == perKey.end()) it = perKey.insert(perKey.end(), {row.input, {}});
        if (std::find(it->second.begin(), it->second.end(), row.action) == it->second.end())
            it->second.push_back(row.action);
    }
    std::vector<KeyEntry> entries;
    for (const auto& [input, words] : perKey) {
        // Compares the words in order, so the same words gathered in another order form an entry
        // of their own.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const KeyEntry& e) { return e.words == words; });
        if (it == entries.end())
            entries.push_back(KeyEntry{ui::KeyTable::HintItem{{input}, ""}, words});
        else
            it->keys.inputs.push_back(input);
    }
    return entries;
}

}  // namespace

std::string keyRulesLine(const ui::KeyTable& table) {
    // A key whose action depends on the state is named once with all its
    // actions: "Esc Clear selection/Quit".
    std::string line;
    for (const KeyEntry& entry : keyEntries(table)) {
        const std::string names = ui::KeyTable::keyNames(entry.keys, ui::lastInputDevice());
        if (names.empty()) continue;
        std::string words;
        for (const std::string& w : entry.words) words += (words.empty() ? "" : "/") + ui::translate(w);
        if (!line.empty()) line += ui::lookupText("ui.key.separator");
        line += ui::trFormat("ui.key.tpl.item", names, words);
    }
    return ui::lookupText("ui.common.label.keys") + line;
}

// Tries sizes from maxSize down and keeps the first whose lines fit both ways. Lines break only
// between items, so keys stay beside their words. When no size fits, the lines of the smallest
// readable size are returned, and the caller may draw past the area.
ui::FittedText fitKeyHints(ui::TextCache& text, const ui::KeyTable& table, int width, int height, int maxSize) {
    const std::vector<std::string> items = keyHintItems(table);
    const std::string separator = ui::lookupText("ui.key.separator");
    ui::FittedText fit;
    for (int size = maxSize; size >= ui::kMinReadableTextSize; --size) {
        int lw = 0, lh = 0;
        // One sample sets the line step, so all lines of a size are spaced alike whatever they
        // contain.
        text.measureText("Ag\xE5\x9B\xBD", size, lw, lh);
        fit.size = size;
        fit.lineStep = lh;
        fit.lines.clear();
        bool wide = false;
        std::string line;
        for (const std::string& item : items) {
            const std::string joined = line.empty() ? item : line + separator + item;
            // The first item of a line is taken even when it is too wide, as there is nowhere else
            // to put it; the width test after the loop then rejects this size.
            if (line.empty() || textWidth(text, joined, size) <= width - 2) {
                line = joined;
                continue;
            }
            fit.lines.push_back(line);
            line = item;
        }
        if (!line.empty()) fit.lines.push_back(line);
        for (const std::string& l : fit.lines) wide = wide || textWidth(text, l, size) > width - 2;
        if (!wide && static_cast<int>(fit.lines.size()) * lh <= height) break;
    }
    return fit;
}

void drawKeyHints(SDL_Renderer*, ui::TextCache& text, const ui::KeyTable& table, const SDL_Rect& area,
                  std::uint32_t colour, int maxSize) {
    const ui::TextBox box(text, area);
    // Fitted again on each call, so the hint follows the table's current state. Lines start at the
    // top of the area and are centred only across it.
    const ui::FittedText fit = fitKeyHints(text, table, area.w, area.h, maxSize);
    int y = area.y;
    for (const std::string& line : fit.lines) {
        text.drawText(line, area.x + (area.w - textWidth(text, line, fit.size)) / 2, y, colour, fit.size);
        y += fit.lineStep;
    }
}

SDL_Rect panelStatusArea(const SDL_Rect& panel, int statusY, int dividerY) {
    // With statusY 100 and dividerY 140 the area runs from 94 to 136, 4 pixels short of the
    // divider. The floor of 12 keeps a usable height when the two lie close together.
    return SDL_Rect{panel.x + 12, statusY - 6, panel.w - 24, std::max(12, dividerY - statusY + 2)};
}

SDL_Rect topBarStatusArea(ui::TextCache* text, const std::string& title, int rightEnd) {
    // Without a text cache the title is taken as 12 pixels per byte: 5 letters give 8 + 60 + 12 =
    // 80. Characters of several bytes make that estimate wider.
    const int left = 8 + (text ? textWidth(*text, title, 20) : 12 * static_cast<int>(title.size())) + 12;
    return SDL_Rect{left, 1, std::max(1, rightEnd - left), 31};
}

void drawToastBand(SDL_Renderer* r, ui::TextCache& text, const std::string& message, int tableX, int tableW,
                   int midY) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ui::fillRect(r, tableX + 12, midY - 22, tableW - 24, 44, palette::kBand);
    // Sets blending to none and does not bring back the mode from before the call, so a caller
    // that was blending must turn it on again.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    std::vector<std::string> lines = ui::wrapText(text, message, 15, tableW - 40);
    // The 44-pixel band has room for two lines, at midY - 18 and midY; the rest of a longer
    // message is cut.
    if (lines.size() > 2) lines.resize(2);
    for (size_t i = 0; i < lines.size(); ++i)
        ui::drawTextCentered(r, text, lines[i], tableX + tableW / 2, midY - 18 + static_cast<int>(i) * 18,
                             palette::kGold, 15);
}

void drawAnchoredText(SDL_Renderer* r, ui::TextCache& text, const std::string& s, int x, int y, std::uint32_t colour,
                      int size, Anchor anchor) {
    if (anchor == Anchor::Centre)
        ui::drawTextCentered(r, text, s, x, y, colour, size);
    else if (anchor == Anchor::Right)
        ui::drawTextRight(r, text, s, x, y, colour, size);
    else
        text.drawText(s, x, y, colour, size);
}

void drawPassWord(SDL_Renderer* r, ui::TextCache& text, int x, int y, int height, bool compact, Anchor anchor) {
    // 8 and 10 are half of the text sizes 16 and 20, which puts the word about level with the
    // middle of `height`.
    drawAnchoredText(r, text, ui::lookupText("ui.common.action.pass"), x, y + height / 2 - (compact ? 8 : 10),
                     palette::kMuted, compact ? 16 : 20, anchor);
}

// With growLeft, x is the right edge and everything extends to its left. The wide form puts the
// remaining count beside the name, the compact one below the backs.
void drawSeatCorner(SDL_Renderer* r, ui::TextCache& text, const SeatCorner& seat, int x, int y, bool growLeft,
                    bool compact) {
    const Anchor anchor = growLeft ? Anchor::Right : Anchor::Left;
    // At most 8 backs are drawn; the text carries the real count. Zero cards give k = 0 and the
    // loops below draw nothing.
    const int k = std::min(seat.cards, 8);
    if (!compact) {
        const int nameW = textWidth(text, seat.name, 22);
        drawAnchoredText(r, text, seat.name, x, y, palette::kGold, 22, anchor);
        drawAnchoredText(r, text, seat.remaining, growLeft ? x - nameW - 14 : x + nameW + 14, y + 3, palette::kMuted, 18,
                         anchor);
        // With x 600, backs 40 wide, a step of 16 and k = 5, the first back starts at 496 and the
        // last ends exactly at 600.
        const int first = growLeft ? x - seat.backW - (k - 1) * seat.backStep : x;
        for (int i = 0; i < k; ++i) drawCardBack(r, text, first + i * seat.backStep, y + 30, seat.backW, seat.backH);
        return;
    }
    drawAnchoredText(r, text, seat.name, x, y, palette::kGold, 13, anchor);
    // Backs close up to stay in the column: width 118, backs of 35 and k = 8 give 83 / 7 = 11
    // pixels a step, 112 in all. The test for k >= 2 avoids dividing by zero.
    const int step = k >= 2 ? std::min(seat.backStep, std::max(4, (seat.columnW - seat.backW) / (k - 1))) : 0;
    const int first = growLeft ? x - seat.backW - (k - 1) * step : x;
    for (int i = 0; i < k; ++i) drawCardBack(r, text, first + i * step, y + 16, seat.backW, seat.backH);
    drawAnchoredText(r, text, seat.remaining, x, y + 16 + seat.backH + 2, palette::kMuted, 12, anchor);
}

void drawFaceCard(SDL_Renderer* r, ui::TextCache& text, int id, int x, int y, int w, int h, bool selected) {
    drawCardBase(r, x, y, w, h);
    drawFittedGlyph(r, text, cardGlyph(id), cardInk(id), x, y, w, h, selected, palette::kGold);
}

// Draws from left to right, so each card covers part of the one before it. Selection goes by card
// id, not by position. A cursor outside the hand draws no frame.
void drawHandRow(SDL_Renderer* r, ui::TextCache& text, const HandRow& row, const std::vector<int>& hand,
                 const std::set<int>& selection, int cursor) {
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<size_t>(i)];
        const bool selected = selection.count(id) != 0;
        drawFaceCard(r, text, id, row.cardX(i, n), row.top - (selected ? row.lift : 0), row.cardW, row.cardH,
                     selected);
    }
    // The frame comes after all the cards so that no neighbour covers it, and it rises with a
    // selected card.
    if (cursor >= 0 && cursor < n) {
        const bool selected = selection.count(hand[static_cast<size_t>(cursor)]) != 0;
        ui::strokeRect(r, row.cardX(cursor, n) - 1, row.top - (selected ? row.lift : 0) - 1, row.cardW + 2,
                       row.cardH + 2, palette::kCursor);
    }
}

int topmostCardAt(int count, int x, int y, const std::function<SDL_Rect(int index)>& rect) {
    // Runs backwards because later cards are drawn on top: where two overlap, the tap belongs to
    // the later one.
    for (int i = count - 1; i >= 0; --i)
        if (ui::rectContains(rect(i), x, y)) return i;
    return -1;
}

int handCardUnder(const HandRow& row, const std::vector<int>& hand, int x, int y, int& cursor) {
    const int n = static_cast<int>(hand.size());
    // Every card's column reaches from a lifted card's top to a lowered one's foot.
    const int i = topmostCardAt(n, x, y, [&row, n](int index) {
        return SDL_Rect{row.cardX(index, n), row.top - row.lift, row.cardW, row.cardH + row.lift};
    });
    // A miss leaves the cursor where it was.
    if (i < 0) return -1;
    cursor = i;
    return hand[static_cast<size_t>(i)];
}

// An empty row or a dx of 0 returns the cursor unchanged, which also keeps count out of the
// division when it is 0. Clamp stops at the ends; otherwise the cursor wraps, so with 5 cards a
// step of -1 from 0 gives 5 + (-1) = 4.
int stepHandCursor(int cursor, int dx, int count, CursorEnds ends) {
    if (count <= 0 || dx == 0) return cursor;
    if (ends == CursorEnds::Clamp) return std::clamp(cursor + dx, 0, count - 1);
    // C++'s % keeps the dividend's sign: n + (c + dx) % n is never negative.
    return (count + (cursor + dx) % count) % count;
}

// Any vertical part makes the event a toggle, even a diagonal one. Sideways only the sign counts,
// so one event moves one card at most. Without a toggle function vertical moves do nothing.
void moveHandCursor(const input::Event& e, int count, int& cursor, CursorEnds ends,
                    const std::function<void(int index)>& toggle) {
    if (e.dy == 0 && e.dx != 0)
        cursor = stepHandCursor(cursor, e.dx < 0 ? -1 : 1, count, ends);
    else if (e.dy != 0 && toggle && cursor >= 0 && cursor < count)
        toggle(cursor);
}

// Matches the kinds that rulesPageKeys answers without its optional Tab row; change both together.
bool closesRules(const input::Event& e) {
    return e.kind == input::Tap || e.kind == input::Confirm || e.kind == input::Back || e.kind == input::Enter ||
           e.kind == input::Start || e.kind == input::Help;
}

void drawRulesPage(SDL_Renderer* r, ui::TextCache& text, int w, int h, const ui::KeyTable& playKeys,
                   const ui::KeyTable& rulesKeys, std::initializer_list<const char*> keys) {
    std::vector<ui::RulesSection> sections;
    // The page opens with the keys of play, while the footer takes its hint from the keys of the
    // page itself.
    sections.push_back({"", {keyRulesLine(playKeys)}});
    for (const char* key : keys) sections.push_back({"", {ui::lookupText(key)}});
    ui::drawRulesOverlay(r, text, w, h, ui::lookupText("ui.common.action.rules"), sections, rulesKeys.hint());
}

void drawResultFrame(SDL_Renderer* r, int w, int h, const SDL_Rect& panel, std::uint32_t fill) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Needs blending on to darken the table instead of hiding it; the panel is then drawn with
    // blending off.
    ui::fillRect(r, 0, 0, w, h, palette::kDim);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    ui::fillSdlRect(r, panel, fill);
    ui::strokeSdlRect(r, panel, palette::kTitle);
}

void drawResultButtons(SDL_Renderer* r, ui::TextCache& text, int cx, int top, const std::string& leftLabel,
                       int focus) {
    // The left button covers cx - 230 to cx - 20 and the right one cx + 20 to cx + 230, both 54
    // high. resultPanelInput tests taps against these same numbers, so a change here must be made
    // there too.
    ui::Button left = tableButton(SDL_Rect{cx - 230, top, 210, 54}, leftLabel, true);
    left.hovered = focus == 0;
    ui::Button right = tableButton(SDL_Rect{cx + 20, top, 210, 54}, ui::lookupText("ui.common.action.quit"), true);
    right.hovered = focus == 1;
    ui::drawButton(r, text, left, 24);
    ui::drawButton(r, text, right, 24);
}

// Runs the action of the first slot hit and stops, so overlapping slots never run two. False tells
// the caller that the tap is still free.
bool tapSlots(int x, int y, const std::function<SDL_Rect(int slot)>& rect, std::initializer_list<SlotAction> actions) {
    for (const SlotAction& a : actions) {
        if (ui::rectContains(rect(a.slot), x, y)) {
            a.run();
            return true;
        }
    }
    return false;
}

// Only a move changes `focus`; a tap picks its button directly and leaves the focus alone.
ResultChoice resultPanelInput(const input::Event& e, int cx, int top, int& focus) {
    switch (e.kind) {
    case input::Move:
        if (e.dx < 0) focus = 0;
        if (e.dx > 0) focus = 1;
        return ResultChoice::None;
    case input::Confirm:
    case input::Enter:
        return focus == 1 ? ResultChoice::Quit : ResultChoice::Again;
    case input::Back:
    case input::Start:
        return ResultChoice::Quit;
    case input::Tap:
        // The bounds are half-open, so y = top counts and y = top + 54 does not; the 40 pixels
        // between the buttons choose nothing.
        if (e.y < top || e.y >= top + 54) return ResultChoice::None;
        if (e.x >= cx - 230 && e.x < cx - 20) return ResultChoice::Again;
        if (e.x >= cx + 20 && e.x < cx + 230) return ResultChoice::Quit;
        return ResultChoice::None;
    default:
        return ResultChoice::None;
    }
}

}  // namespace cards

namespace ui {

// The rules page's close callback holds `this`, so a copied or moved screen would still close the
// rules of the one it came from.
CardTableScreen::CardTableScreen(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)), rulesKeys_(cards::rulesPageKeys([this] { rulesOpen_ = false; })) {}

bool CardTableScreen::showRules() {
    rulesOpen_ = true;
    return true;
}

// A new message replaces the one on show along with its deadline; messages are not queued.
void CardTableScreen::showToast(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = clock_.after(ms);
}

// Sorts a window into wide, compact or refused. 640 x 360 is compact where allowed, 1280 x 720 is
// wide, and 800 x 600 is refused as too small. A portrait window of 400 x 480 is not compact,
// since h < w fails, and is then refused too. `error` may be null.
TableFit CardTableScreen::fitWindow(const std::string& errorPrefix, bool compactAllowed, std::string* error) const {
    auto refuse = [&](const char* suffix) {
        if (error) *error = lookupText(errorPrefix + suffix);
        return TableFit::Refused;
    };
    const std::string noRenderer = errorPrefix + ".no_renderer";
    // The minimum size passed here is 0 x 0, because the limits depend on the layout and are
    // tested below.
    if (!canvasReady(context_, "", 0, 0, error, {noRenderer.c_str()})) return TableFit::Refused;
    const int w = context_.width;
    const int h = context_.height;
    if (compactAllowed && h < 500 && h < w) {
        // These are the smallest sizes that takeCompact lays out without raising them.
        if (w < 320 || h < 240) return refuse(".res_320");
        return TableFit::Compact;
    }
    if (w < 1240 || h < 714) return refuse(".res_1280");
    return TableFit::Wide;
}

bool CardTableScreen::cardTableReady(std::string* error) {
    std::string tableError;
    if (cards::tryCardTable(tableError)) return true;
    if (error) *error = tableError;
    return false;
}

std::string CardTableScreen::gameName(const char* id) const {
    // Both arms are references: a temporary in one would copy the whole
    // rules document on every frame that draws the title.
    static const nlohmann::json kNoRules;
    return gameDisplayName(context_.rules ? context_.rules->minigame_rules : kNoRules, id);
}

// Captures a copy of `result`, so the caller's record may go, but also `this` and the address of
// resultFocus_, which tie the table to the screen.
KeyTable CardTableScreen::kitResultKeys(const KitResult& result) {
    cards::ResultPanelKeys panel;
    panel.focus = &resultFocus_;
    panel.nextKey = result.nextKey;
    panel.next = result.next;
    panel.again = result.again;
    panel.quit = [this] { quitRequested_ = true; };
    panel.tap = [this, result](const input::Event& e) {
        // The game sees the tap first, for things of its own on the panel; returning true keeps
        // the tap from the two buttons.
        if (result.tapFirst && result.tapFirst(e)) return;
        cards::tapResultButtons(e, context_.width / 2, context_.height / 2 + result.buttonsDy, resultFocus_,
                                result.again, [this] { quitRequested_ = true; });
    };
    return cards::resultPanelKeys(panel);
}

// The left button runs `primary` both ways and is named for a next round while nextRound() is
// true, otherwise for finishing. `primary` must tell the two cases apart itself.
KeyTable CardTableScreen::roundEndKeys(std::function<bool()> nextRound, std::function<void()> primary,
                                       std::function<void(const input::Event&)> tap) {
    cards::ResultPanelKeys panel;
    panel.focus = &resultFocus_;
    panel.againKey = cards::keys::kFinish;
    panel.nextKey = "ui.fivetenk.action.next_round";
    panel.next = std::move(nextRound);
    panel.again = std::move(primary);
    panel.quit = [this] { quitRequested_ = true; };
    panel.tap = std::move(tap);
    return cards::resultPanelKeys(panel);
}

void CardTableScreen::beginFrame(std::uint32_t now) {
    // The clock takes the frame's time first, since showToast sets its deadlines from this clock.
    clock_.frame(now);
    expireMessage(now);
}

void CardTableScreen::expireMessage(std::uint32_t now) {
    // An empty message is skipped, so a deadline left from an earlier one has no effect.
    if (!message_.empty() && cards::tickDue(now, messageUntil_)) message_.clear();
}

void ClimbingTableScreen::toggleCard(int card) {
    // erase returns how many cards it removed, so 0 means the card was not selected and is added.
    if (!selection_.erase(card)) selection_.insert(card);
    playSound(context_, "cardClick");
}

// Slots 0 to 2 answer only while `playing`; rules and quit answer at any time. On a match in the
// first group the second is not tried, so one tap has one effect.
bool ClimbingTableScreen::tapActions(int x, int y, bool playing, int rulesSlot,
                                     const std::function<SDL_Rect(int slot)>& rect) {
    const std::initializer_list<cards::SlotAction> actions{
        {0, [this] { humanPlay(); }}, {1, [this] { humanPass(); }}, {2, [this] { hint(); }}};
    if (playing && cards::tapSlots(x, y, rect, actions)) return true;
    return cards::tapSlots(x, y, rect, {{rulesSlot, [this] { rulesOpen_ = true; }},
                                        {rulesSlot + 1, [this] { quitRequested_ = true; }}});
}

// Adds the rows in pairs, a named one with the tighter condition and then an unnamed one with the
// same action, so a key can work without being shown. The callbacks copy `keys`, so the caller's
// record may go. `choosing` and `handSize` must be set, as they are called without a test.
void ClimbingTableScreen::addPlayKeys(KeyTable& table, const PlayKeys& keys) {
    namespace act = cards::actions;
    auto choosing = [keys] { return keys.choosing() && keys.handSize() > 0; };
    auto moving = [keys] { return (keys.moving ? keys.moving() : keys.choosing()) && keys.handSize() > 0; };
    // The footer names the cursor keys while the player chooses cards; off
    // the player's turn they still act, unnamed.
    auto named = [keys, moving] { return keys.choosing() && moving(); };
    table.on(input::Tap, act::kChooseCards, keys.tap, choosing).on(input::Tap, "", keys.tap);
    const auto step = [this, keys](const input::Event& e) {
        // A game's own move function replaces the whole cursor step and receives the raw event.
        if (keys.move) {
            keys.move(e);
            return;
        }
        // A vertical step goes right.
        const int dx = e.dy != 0 && e.dx == 0 ? 1 : e.dx;
        // Reduces dx to one step of -1 or +1, however large the event's value is.
        cursor_ = cards::stepHandCursor(cursor_, dx < 0 ? -1 : 1, keys.handSize(), keys.ends);
    };
    table.on(KeyInput(input::Move, MoveAxis::Horizontal), act::kChooseCards, step, named)
        .on(KeyInput(input::Move, MoveAxis::Horizontal), "", step, moving);
    // At most one of these three forms is added: the game's own move, picking the card at the
    // cursor, or stepping right.
    if (keys.move) {
        table.on(KeyInput(input::Move, MoveAxis::Vertical), act::kPickCard, step, named)
            .on(KeyInput(input::Move, MoveAxis::Vertical), "", step, moving);
    } else if (keys.vertical == Vertical::Pick) {
        const auto pick = [this, keys] {
            if (cursor_ >= 0 && cursor_ < keys.handSize()) keys.pickAt(cursor_);
        };
        table.on(KeyInput(input::Move, MoveAxis::Vertical), act::kPickCard, pick, named)
            .on(KeyInput(input::Move, MoveAxis::Vertical), "", pick, moving);
    } else if (keys.vertical == Vertical::StepRight) {
        table.on(KeyInput(input::Move, MoveAxis::Vertical), "", step, moving);
    }
    if (keys.tabPicks) {
        // `choosing` requires a card in hand, so the clamp's upper bound is at least 0. A cursor
        // left past the end of a shorter hand picks the last card.
        table.on(
            input::Tab, act::kPickCard, [this, keys] { keys.pickAt(std::clamp(cursor_, 0, keys.handSize() - 1)); },
            choosing);
    }
    // On the player's turn Enter answers even where no pass is allowed (a
    // lead): the pass says why not.
    table.on(input::Confirm, act::kPlay, [this] { humanPlay(); }, keys.canPlay)
        .on(input::Enter, keys.passWords, [this] { humanPass(); }, keys.canPass)
        .orRefuse([this] { humanPass(); }, keys.canPlay)
        .on(input::PagePrev, act::kHint, [this] { hint(); }, keys.canHint);
    cards::TableExits exits;
    exits.openRules = [this] { rulesOpen_ = true; };
    // Without escClears both functions stay empty, so addTableExits adds no clearing rows and Back
    // only quits.
    if (keys.escClears) {
        exits.hasSelection = [this] { return !selection_.empty(); };
        exits.clearSelection = [this] { selection_.clear(); };
    }
    exits.quit = [this] { quitRequested_ = true; };
    // Tab has one job per table: it picks a card, or else opens the rules.
    exits.tabOpensRules = !keys.tabPicks;
    cards::addTableExits(table, exits);
}

// Lets a play go ahead with just the card under the cursor. An existing selection is kept as it
// is; otherwise the cursor's card becomes the selection. False means there was no card to take and
// the player has been told, so the caller should stop.
bool ClimbingTableScreen::takeCursorCard(const std::vector<int>& hand, std::uint32_t ms, bool click) {
    if (!selection_.empty()) return true;
    if (cursor_ < 0 || cursor_ >= static_cast<int>(hand.size())) {
        showToast(lookupText(cards::keys::kSelectFirst), ms);
        return false;
    }
    selection_.insert(hand[static_cast<size_t>(cursor_)]);
    if (click) playSound(context_, "cardClick");
    return true;
}

void ClimbingTableScreen::refuse(const char* key, std::uint32_t ms) {
    playSound(context_, "illegal");
    showToast(lookupText(key), ms);
}

// Only selects the suggested cards and does not play them; whatever was selected before is
// replaced. An empty suggestion leaves the selection alone and shows the refusal instead.
void ClimbingTableScreen::offerHint(const std::vector<int>& cards, std::uint32_t ms) {
    if (cards.empty()) {
        refuse(cards::keys::kNoPlayable, ms);
        return;
    }
    selection_ = std::set<int>(cards.begin(), cards.end());
    playSound(context_, "cardClick");
}

}  // namespace ui

/*
 * Puts a year5000 board on screen and plays it from keys, swipes and taps. Moves from keys and
 * swipes end in applyMove(), which changes board_ through slide() and raises the win or lose
 * popup; a restart deals a new board and clears both. keyTable() and render() choose among the
 * era, win and lose popups in the same order, so the keys match what is shown. render() also
 * stores the button rectangles that handleTap() tests, so a tap is judged against the last frame
 * drawn.
 */
#include "games/arcade/year5000/year5000_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/year5000/year5000_draw.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Colours are packed with red in the lowest byte and alpha in the highest: 0xff32465b is red 5b,
// green 46, blue 32, fully opaque.
struct TileColours {
    std::uint32_t fill, label;
};
// Indexed by tileLevel(), so entry 0 colours tile 1 and entry 11 colours tile 2048.
constexpr TileColours kTile[12] = {
    {0xff32465b, 0xffcde7f4}, {0xff334d6b, 0xffd2ebf7}, {0xff35557c, 0xffdaf0fa}, {0xff36588b, 0xffe0f4fd},
    {0xff385a9b, 0xffe6f7ff}, {0xff3a58a8, 0xffeaf8ff}, {0xff3c4bb0, 0xffdfefff}, {0xff343cb8, 0xffd9e9ff},
    {0xff2f30a8, 0xffd4e3ff}, {0xff312a8c, 0xffcde0ff}, {0xff3c2a6f, 0xffc6dcff}, {0xff1f6a8a, 0xffc4f3ff},
};

void centred(SDL_Renderer* r, TextCache& text, const std::string& s, int cx, int top, std::uint32_t colour,
             int size) {
    drawTextCentered(r, text, s, cx, top, colour, size);
}

// A tile's era as shown: an era name, in Chinese characters in every
// language and in traditional ones in Traditional Chinese.
std::string eraText(int value) { return translateComposedName(year5000::eraName(value)); }

// The colour's alpha sets how much of the view below shows through. Blending is switched off again
// at the end, so code that fills through SDL directly after this has to set the mode it needs.
void dim(SDL_Renderer* r, int w, int h, std::uint32_t colour) {
    fillRect(r, 0, 0, w, h, colour);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

void popupBox(SDL_Renderer* r, const SDL_Rect& box) {
    fillSdlRect(r, box, theme::panel);
    strokeSdlRect(r, box, theme::border);
}

// hovered comes from the caller, not from the pointer. The popups pass true for the button that
// Confirm also triggers, which marks it as the default.
void button(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const char* key, bool hovered, int size,
            std::uint32_t fill = 0) {
    Button b = buttonOn(rect, tr(key), fill);
    b.hovered = hovered;
    drawButton(r, text, b, size);
}

}  // namespace

// Gives the placeholder board a non-zero random state, since the generator cannot leave zero.
// init() replaces this board with a dealt one.
Year5000Game::Year5000Game(const MiniGameContext& context) : context_(context) {
    board_.rngState = 0x9e3779b9u;
    buildKeys();
}

// One table is built for play and one for each popup. The handlers capture this, so the tables
// belong to the object that built them.
void Year5000Game::buildKeys() {
    const auto leave = [this] { done_ = true; };
    const auto drag = [this](const input::Event& e) { handleDrag(e); };
    const auto tap = [this](const input::Event& e) { handleTap(e.x, e.y); };
    const auto canMove = [this] { return !board_.over; };
    // A horizontal step wins over a vertical one, and whatever is neither left, right nor up
    // counts as down.
    const auto direction = [](int dx, int dy) {
        return dx < 0 ? year5000::Left : dx > 0 ? year5000::Right : dy < 0 ? year5000::Up : year5000::Down;
    };
    // A slide that moves no tile is not offered.
    playKeys_.onMoves("ui.year5000.key.move", [this, direction](int dx, int dy) { applyMove(direction(dx, dy)); },
                [this, direction](int dx, int dy) {
                    // The trial is a copy because slide() would otherwise score and spawn a tile
                    // just to answer whether the move is possible.
                    year5000::Board trial = board_;
                    return year5000::slide(trial, direction(dx, dy)).moved;
                });
    // DragMove is entered twice with the same handler: here with a hint, tied to a board that can
    // still move, and below without hint or condition.
    playKeys_.on(input::DragMove, "ui.year5000.key.move", drag, canMove)
        .on(input::DragStart, "", drag)
        .on(input::DragMove, "", drag)
        .on(input::DragEnd, "", drag)
        .on(input::Tap, "", tap)
        // A fixed seed deals the same opening again: the hint offers no
        // restart before the first move, though Enter still deals it anew.
        .on(input::Enter, "ui.year5000.key.restart", [this] { restart(); },
            [this] { return context_.seed == 0 || board_.moves > 0 || won_; })
        .on(input::Enter, "", [this] { restart(); })
        .on(input::Back, "ui.year5000.key.exit", leave)
        .on(input::Start, "", leave);

    // Any tap closes the era page.
    const auto closeEra = [this] { eraPopup_ = false; };
    // Dropping the drag here means that a swipe begun on the board cannot go on to make a second
    // move once the popup is closed. DragEnd still reaches handleDrag(), which clears both drag
    // flags.
    const auto cancelDrag = [this] { dragActive_ = false; };
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Back})
        eraKeys_.on(kind, "ui.year5000.key.close", closeEra);
    eraKeys_.on(input::Start, "", closeEra).on(input::DragMove, "", cancelDrag).on(input::DragEnd, "", drag);

    // In a campaign the win ends the game. Elsewhere just the popup closes and won_ stays set, so
    // play goes on without a second win message.
    const auto keepPlaying = [this] {
        if (context_.campaign)
            done_ = true;
        else
            winPopup_ = false;
    };
    winKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, context_.campaign ? "ui.year5000.key.done" : "ui.year5000.key.continue", keepPlaying)
        .on(input::Back, "ui.year5000.key.exit", leave)
        .on(input::Start, "", leave)
        .on(input::DragMove, "", cancelDrag)
        .on(input::DragEnd, "", drag);
    loseKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, "ui.year5000.key.restart", [this] { restart(); })
        .on(input::Back, "ui.year5000.key.exit", leave)
        .on(input::Start, "", leave)
        .on(input::DragMove, "", cancelDrag)
        .on(input::DragEnd, "", drag);
}

// The era page can be opened just while no popup is up, but it is tested first all the same, as in
// render() and handleTap(); keep the three in step.
const KeyTable* Year5000Game::keyTable() const {
    if (eraPopup_) return &eraKeys_;
    if (winPopup_) return &winKeys_;
    if (losePopup_) return &loseKeys_;
    return &playKeys_;
}

bool Year5000Game::init(std::string* error) {
    if (!canvasReady(context_, "year5000", 0, 0, error)) return false;
    const std::uint32_t seed = contextSeed(context_);
    board_ = year5000::newBoard(seed);
    return true;
}

// won_ is cleared with the board so that the new game can announce its own 2048. eraPopup_ is left
// alone, because neither the era page's keys nor a tap on that page leads here.
void Year5000Game::restart() {
    const std::uint32_t seed = contextSeed(context_);
    board_ = year5000::newBoard(seed);
    won_ = false;
    winPopup_ = false;
    losePopup_ = false;
    play("select");
}

// A direction that shifts nothing returns before any sound. That also covers a finished board,
// where slide() reports no move.
void Year5000Game::applyMove(int direction) {
    const year5000::MoveResult r = year5000::slide(board_, direction);
    if (!r.moved) return;
    play(r.merges > 0 ? "capture" : "move");
    // The win popup is raised here before the end of the board is looked at, because the test
    // below depends on winPopup_.
    if (r.reachedNow && !won_) {
        won_ = true;
        play("win");
        winPopup_ = true;
    }
    if (board_.over) {
        if (!board_.reached) {
            play("lose");
            losePopup_ = true;
        } else {
            // Once 2048 has been reached the end is no defeat, so the popup comes without the lose
            // sound, and it gives way to a win popup raised by the same move.
            losePopup_ = !winPopup_;
        }
    }
}

void Year5000Game::handleTap(int x, int y) {
    // A tap on the era page just closes it, wherever it lands, even over a button that shows
    // behind it.
    if (eraPopup_) {
        eraPopup_ = false;
        return;
    }
    // Tested before the win and lose popups, so the side panel's exit button still works while one
    // of them is up.
    if (rectContains(exitRect_, x, y)) {
        done_ = true;
    } else if (winPopup_) {
        if (rectContains(winPrimaryRect_, x, y)) {
            if (context_.campaign)
                done_ = true;
            else
                winPopup_ = false;
        } else if (rectContains(winRestartRect_, x, y)) {
            winPopup_ = false;
            restart();
        }
    } else if (losePopup_) {
        if (rectContains(loseRestartRect_, x, y)) restart();
    } else if (rectContains(restartRect_, x, y)) {
        restart();
    } else {
        // Every era can be opened, whether or not its tile has been made.
        for (int i = 0; i < 12; ++i) {
            if (rectContains(eraRects_[i], x, y)) {
                selectedEra_ = i;
                eraPopup_ = true;
                play("select");
                break;
            }
        }
    }
}

// The table is chosen before its handler runs, so a popup opened by this event takes over from the
// next one.
void Year5000Game::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

// One swipe of at least 24 units makes one move; a popup cancels the drag.
void Year5000Game::handleDrag(const input::Event& e) {
    switch (e.kind) {
    case input::DragStart:
        dragActive_ = true;
        dragUsed_ = false;
        dragStartX_ = e.x;
        dragStartY_ = e.y;
        break;
    case input::DragMove: {
        // After the swipe has made its move, further motion is ignored until a new DragStart. A
        // move without a DragStart before it is ignored as well.
        if (!dragActive_ || dragUsed_) break;
        const int dx = e.x - dragStartX_, dy = e.y - dragStartY_;
        // The longer axis decides. From (500, 300) to (520, 270) dx is 20 and dy is -30, so the
        // distance of 30 passes the threshold and the tiles go up. Equal distances count as
        // horizontal.
        if (std::max(std::abs(dx), std::abs(dy)) >= 24) {
            // Set before the move is tried, so a swipe toward a blocked side is spent too.
            dragUsed_ = true;
            if (std::abs(dx) < std::abs(dy))
                applyMove(dy < 0 ? year5000::Up : year5000::Down);
            else
                applyMove(dx < 0 ? year5000::Left : year5000::Right);
        }
        break;
    }
    // DragEnd lands here, and so would other kinds of event: both flags go back to rest.
    default:
        dragActive_ = false;
        dragUsed_ = false;
        break;
    }
}

void Year5000Game::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    // The board is sized from the height alone and centred on x = 430, the middle of its 820-wide
    // panel. At h = 720 a cell is 168, the board starts at x = 430 - 336 = 94 and y = 12 + 12 =
    // 24, and it ends at 696.
    cellSize_ = std::clamp((h - 48) / 4, 40, 195);
    const int b = cellSize_;
    boardX_ = 430 - 2 * b;
    boardY_ = (h - (4 * b + 24)) / 2 + 12;
    // The board changes only with a move: painted once, then copied.
    std::string key = currentLanguage() + ',' + std::to_string(h);
    // The key has to name everything the painting below depends on: language for the names, height
    // for the sizes, and the cells. Something new drawn in this layer must be added to it, or the
    // old picture stays.
    for (int v : board_.cells) key += ',' + std::to_string(v);
    boardLayer_.draw(r, SDL_Rect{20, 12, 820, h - 24}, key, [&] {
        fillRect(r, 20, 12, 820, h - 24, theme::panel);
        strokeRect(r, 20, 12, 820, h - 24, theme::border);
        year5000::fillRoundedRect(r, boardX_ - 10, boardY_ - 10, 4 * b + 20, 4 * b + 20, 14, 0xff12171b);
        year5000::drawRoundedRectOutline(r, boardX_ - 10, boardY_ - 10, 4 * b + 20, 4 * b + 20, 14, 0xff243a4a);
        const int labelSize = std::max(16, static_cast<int>(std::lround(0.52 * b)));
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // An inset of 6 on each side leaves 12 between neighbouring tiles. At a cell size
                // of 168 the tile is 156 wide.
                const int x = boardX_ + j * b + 6, y = boardY_ + i * b + 6, s = b - 12;
                const int v = board_.cells[i * 4 + j];
                if (v == 0) {
                    year5000::fillRoundedRect(r, x, y, s, s, 10, 0xff1a232a);
                    continue;
                }
                // The clamp keeps the index inside kTile even for a value that tileLevel() answers
                // with -1.
                const int k = std::clamp(year5000::tileLevel(v), 0, 11);
                year5000::fillRoundedRect(r, x, y, s, s, 10, kTile[k].fill);
                year5000::drawRoundedRectOutline(r, x + 3, y + 3, b - 18, b - 18, 8, 0xff80a8c4);
                const std::string name = eraText(v);
                const TextRoleScope era(TextRole::Name);
                int ix = 0, iy = 0, iw = 0, ih = 0;
                // Centres the visible ink, not the text box, so ix and iy are taken off again. For
                // a tile 156 wide with ink 80 wide starting at 5, the text goes to x + 78 - 40 - 5
                // = x + 33. Without usable ink bounds the measured box is centred instead.
                if (text.computeInkBounds(name.c_str(), labelSize, ix, iy, iw, ih) && iw > 0 && ih > 0) {
                    text.drawText(name, x + s / 2 - iw / 2 - ix, y + s / 2 - ih / 2 - iy, kTile[k].label, labelSize);
                } else {
                    int tw = 0, th = 0;
                    text.measureText(name, labelSize, tw, th);
                    text.drawText(name, x + s / 2 - tw / 2, y + s / 2 - th / 2, kTile[k].label, labelSize);
                }
            }
        }
    });
    // Drawn outside the cached layer, so score, hints and button rectangles are refreshed each
    // frame. It has to come before the popups, which lie on top.
    drawSidePanel(r, text, w, h);
    if (eraPopup_)
        drawEraPopup(r, text, w, h);
    else if (winPopup_)
        drawWinPopup(r, text, w, h);
    else if (losePopup_)
        drawLosePopup(r, text, w, h);
}

void Year5000Game::drawStatRow(SDL_Renderer* r, TextCache& text, const char* labelKey, int top,
                               const std::string& value, std::uint32_t colour) {
    text.drawText(tr(labelKey), 890, top, theme::textDim, 20);
    drawTextRight(r, text, value, 1230, top, colour, 24);
}

void Year5000Game::drawSidePanel(SDL_Renderer* r, TextCache& text, int, int h) {
    fillRect(r, 860, 12, 400, h - 24, theme::panel);
    strokeRect(r, 860, 12, 400, h - 24, theme::border);
    const TextBox panelBox(text, SDL_Rect{860, 12, 400, h - 24});
    centred(r, text, contextGameName(context_, "year5000"), 1060, 34, theme::accent, 32);
    centred(r, text, tr("ui.year5000.sub"), 1060, 78, theme::textDim, 16);
    drawLine(r, 884, 110, 1236, 110, theme::border);
    const int top = year5000::maxTile(board_);
    drawStatRow(r, text, "ui.year5000.label.score", 132, std::to_string(board_.score), 0xff8ad9ff);
    drawStatRow(r, text, "ui.year5000.label.moves", 170, std::to_string(board_.moves), theme::text);
    {
        const TextRoleScope era({eraText(top)});
        drawStatRow(r, text, "ui.year5000.label.era", 208, eraText(top), 0xff77c4f0);
    }
    // Eras up to the highest tile on the board are lit: with a top tile of 8 the level is 3, so
    // the first four show their colours. Merging cannot lower the highest tile, so a lit era stays
    // lit until a new board is dealt.
    const int current = year5000::tileLevel(top);
    for (int i = 0; i < 12; ++i) {
        // Two rows of six. Era 7 is in column 1 of row 1, at x = 890 + 57 = 947 and y = 248 + 42 =
        // 290.
        const SDL_Rect rect{890 + (i % 6) * 57, 248 + (i / 6) * 42, 51, 34};
        eraRects_[i] = rect;
        const bool unlocked = i <= current;
        year5000::fillRoundedRect(r, rect.x, rect.y, rect.w, rect.h, 6, unlocked ? kTile[i].fill : 0xff151d24);
        year5000::drawRoundedRectOutline(r, rect.x, rect.y, rect.w, rect.h, 6, unlocked ? 0xff6086a0 : 0xff24303a);
        const TextRoleScope era(TextRole::Name);
        // Era i belongs to the tile of value 1 << i, which turns the index back into a tile value.
        centred(r, text, eraText(1 << i), rect.x + 25, rect.y + 6, unlocked ? kTile[i].label : 0xff52616d,
                18);
    }
    text.drawText(tr("ui.year5000.rule.item1"), 890, 348, theme::textDim, 16);
    text.drawText(tr("ui.year5000.rule.item2"), 890, 378, theme::textDim, 16);
    {
        // "Make a Qing (清) tile": the last era's name.
        const TextRoleScope era({year5000::eraName(1 << 11)});
        text.drawText(tr("ui.year5000.rule.item3"), 890, 408, theme::textDim, 16);
    }
    // Measured from the bottom edge, so these two move with the canvas height while the rows above
    // keep their places.
    restartRect_ = {890, h - 202, 160, 54};
    exitRect_ = {1070, h - 202, 160, 54};
    button(r, text, restartRect_, "ui.year5000.action.restart", false, 24);
    button(r, text, exitRect_, "ui.common.action.exit", false, 24, 0xff2f2f5a);
    // A popup names its own keys; the board's would show dimmed behind it
    // though they do nothing there.
    if (!eraPopup_ && !winPopup_ && !losePopup_)
        drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{872, h - 56, 376, 36}, theme::textDim, 14, 11);
}

void Year5000Game::drawEraPopup(SDL_Renderer* r, TextCache& text, int w, int h) {
    dim(r, w, h, 0xb4000000);
    const SDL_Rect box{(w - 640) / 2, (h - 300) / 2, 640, 300};
    popupBox(r, box);
    const TextBox inBox(text, box);
    const int e = selectedEra_;
    {
        const TextRoleScope era(TextRole::Name);
        centred(r, text, eraText(1 << e), w / 2, box.y + 24, theme::accent, 50);
    }
    char key[32];
    // Keys count from 01 while selectedEra_ counts from 0: era 3 reads "ui.year5000.era.04".
    std::snprintf(key, sizeof key, "ui.year5000.era.%02d", e + 1);
    const std::string full = trString(key);
    // The translated entry has the form title|line;line. "A|b;c" gives the title A over the lines
    // b and c; without a bar the whole text becomes the lines and no title is drawn.
    const std::size_t bar = full.find('|');
    const std::string title = bar == std::string::npos ? std::string() : full.substr(0, bar);
    const std::string desc = bar == std::string::npos ? full : full.substr(bar + 1);
    if (!title.empty()) centred(r, text, title, w / 2, box.y + 92, 0xff8cc5e2, 20);
    int k = 0;
    for (const std::string& piece : year5000::splitText(desc, ';')) {
        // Empty pieces are skipped without raising k, so they leave no gap. Lines start at 140
        // with a step of 36, so a fourth would begin at 248 and run into the hint row at 262.
        if (piece.empty()) continue;
        text.drawText(piece, box.x + 44, box.y + 140 + 36 * k, theme::text, 20);
        ++k;
    }
    drawTextInRectFitted(r, text, eraKeys_.hint(), SDL_Rect{box.x + 16, box.y + 262, box.w - 32, 30},
                         theme::textDim, 15, 11);
}

void Year5000Game::drawWinPopup(SDL_Renderer* r, TextCache& text, int w, int h) {
    dim(r, w, h, 0xaa000000);
    const SDL_Rect box{(w - 560) / 2, (h - 280) / 2, 560, 280};
    popupBox(r, box);
    const TextBox inBox(text, box);
    centred(r, text, tr("ui.year5000.win.title"), w / 2, box.y + 32, theme::accent, 30);
    centred(r, text, tr("ui.year5000.win.body"), w / 2, box.y + 92, theme::text, 20);
    centred(r, text, trFormat("ui.year5000.tpl.final_score", std::to_string(board_.score), std::to_string(board_.moves)), w / 2,
            box.y + 128, theme::textDim, 18);
    const int top = box.y + 180;
    // A campaign win offers a single button that ends the game, and the restart rectangle is
    // emptied to match. Otherwise two buttons of 240 with a gap of 40 form a row of 520, centred
    // on the canvas.
    if (context_.campaign) {
        winPrimaryRect_ = {(w - 260) / 2, top, 260, 58};
        winRestartRect_ = {0, 0, 0, 0};
        button(r, text, winPrimaryRect_, "ui.common.action.done", true, 24);
    } else {
        winPrimaryRect_ = {(w - 520) / 2, top, 240, 58};
        winRestartRect_ = {(w - 520) / 2 + 280, top, 240, 58};
        button(r, text, winPrimaryRect_, "ui.year5000.action.continue", true, 22);
        button(r, text, winRestartRect_, "ui.year5000.action.restart", false, 22);
    }
    // The hint row hangs from the button row, starting 4 below the 58-high buttons, so moving top
    // moves both.
    drawTextInRectFitted(r, text, winKeys_.hint(), SDL_Rect{box.x + 16, top + 62, box.w - 32, 34}, theme::textDim,
                         15, 11);
}

void Year5000Game::drawLosePopup(SDL_Renderer* r, TextCache& text, int w, int h) {
    dim(r, w, h, 0xaa000000);
    const SDL_Rect box{(w - 560) / 2, (h - 260) / 2, 560, 260};
    popupBox(r, box);
    const TextBox inBox(text, box);
    centred(r, text, tr("ui.year5000.lose.title"), w / 2, box.y + 32, 0xff8296f0, 30);
    centred(r, text, tr("ui.year5000.lose.body"), w / 2, box.y + 96, theme::text, 20);
    // Stored while drawing, for handleTap(). Confirm does the same as this button, so it is drawn
    // highlighted.
    loseRestartRect_ = {(w - 260) / 2, box.y + 164, 260, 58};
    button(r, text, loseRestartRect_, "ui.year5000.action.restart", true, 24);
    drawTextInRectFitted(r, text, loseKeys_.hint(), SDL_Rect{box.x + 16, box.y + 224, box.w - 32, 32},
                         theme::textDim, 15, 11);
}

// The era is the plain name from the rules, not the translated one, so the line reads the same in
// every language. won tells whether the win was announced, and over comes from the board.
std::string Year5000Game::debugState() const {
    return "score=" + std::to_string(board_.score) + " moves=" + std::to_string(board_.moves) +
           " era=" + year5000::eraName(year5000::maxTile(board_)) + " won=" + (won_ ? "1" : "0") +
           " over=" + (board_.over ? "1" : "0");
}

}  // namespace ui

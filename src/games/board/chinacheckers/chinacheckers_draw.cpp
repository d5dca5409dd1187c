// The star board, its pieces and hop animation, the side panel, the mode
// menu, the result panel and the rules page.
#include <SDL.h>

#include <cmath>
#include <string>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/board/board_screen_kit.h"
#include "games/board/chinacheckers/chinacheckers_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace chinacheckers_view {

// Both tables are indexed by seat % 6. The bytes run alpha, blue, green, red from the top, so
// 0xff2f40c8 is red 200, green 64, blue 47.
constexpr std::uint32_t kBody[6] = {0xff2f40c8, 0xffc46f2f, 0xff569a3f, 0xff2fa0c9, 0xffc85c8a, 0xff2a71d9};
constexpr std::uint32_t kRim[6] = {0xff17217d, 0xff743f1b, 0xff345e24, 0xff125f7d, 0xff732f4e, 0xff15448a};

// Filled circle around a centre given in whole pixels; the other drawing code pairs it with ring
// for outlined shapes.
void disc(SDL_Renderer* r, int x, int y, int radius, std::uint32_t colour) {
    drawCircle(r, static_cast<float>(x), static_cast<float>(y), static_cast<float>(radius), colour, true);
}
void ring(SDL_Renderer* r, int x, int y, int radius, std::uint32_t colour) {
    drawCircle(r, static_cast<float>(x), static_cast<float>(y), static_cast<float>(radius), colour, false, 1.0f);
}
// The seat's body colour darkened for its home camp's tint.
std::uint32_t homeTint(int seat) {
    // Each channel gets a small lift and is then divided by 6. Seat 0 goes from red 200, green 64,
    // blue 47 to 53, 27, 21. The largest possible result is (255 + 120) / 6 = 62, so no channel
    // can spill into its neighbour when the bytes are joined again.
    const std::uint32_t c = kBody[seat % 6];
    const std::uint32_t red = ((c & 0xff) + 120) / 6, green = (((c >> 8) & 0xff) + 100) / 6,
                        blue = (((c >> 16) & 0xff) + 80) / 6;
    return 0xff000000u | blue << 16 | green << 8 | red;
}

}  // namespace chinacheckers_view

using namespace chinacheckers_view;

// Runs first in render, because the drawing methods size everything from spacing_ and rowHeight_
// and start the plate at boardTop_.
void ChinaCheckersGame::layout(int h) {
    // 13.856406 is 16 row gaps of 0.8660254 (the height of a triangle with side 1), the 17 rows of
    // the large board. The small board uses the same spacing and so comes out smaller. At h = 720
    // this gives 644 / 13.856 = 46.
    spacing_ = std::clamp(static_cast<int>((h - 76) / 13.856406), 18, 60);
    rowHeight_ = static_cast<float>(spacing_ * 0.8660254);
    // The middle of the board panel, which starts at 20 and is 820 wide; the plate in drawBoard
    // repeats the same 430.
    centreX_ = 430;
    const int rows = chinacheckers::rowCount(state_.pieces);
    // Centres the rows in the panel. At h = 720 with 17 rows they span 637 pixels, so the top row
    // lies at (720 - 637 - 24) / 2 + 12 = 41.
    boardTop_ = (h - static_cast<int>(std::lroundf((rows - 1) * rowHeight_)) - 24) / 2 + 12;
}

void ChinaCheckersGame::render(SDL_Renderer* renderer, TextCache& text, int width, int height) {
    layout(height);
    // The board changes only with a move: painted once, then copied; the
    // hopping piece and the cursor go on top.
    const int travelling = animating_ && !animPath_.empty() ? animPath_.back() : -1;
    // The key must name everything drawBoard reads. A value used there but left out here would
    // leave the old picture on screen after it changed. Cursor position and hop progress are left
    // out on purpose, since they belong to drawBoardTop and would force a repaint for every
    // change.
    std::string key = std::to_string(height) + ',' + std::to_string(state_.pieces) + ',' +
                      std::to_string(state_.players) + ',' + std::to_string(selected_) + ',' +
                      std::to_string(travelling) + ',' + std::to_string(lastFrom_) + ',' + std::to_string(lastTo_);
    for (int c : state_.camps) key += ',' + std::to_string(c);
    key += '|';
    // One character per cell, always kMaxCells of them, so the board needs no separators. The
    // lists around it vary in length, and the bars keep a number at the end of one from being read
    // as part of the next.
    for (std::uint8_t v : state_.board) key += static_cast<char>('0' + v);
    for (const chinacheckers::Move& m : destinations_) key += ',' + std::to_string(m.to);
    key += '|';
    for (int c : lastPath_) key += std::to_string(c) + ',';
    // Without a running hop the start is written as -1 and the path is skipped, so leftover values
    // in animFrom_ and animPath_ do not cause a repaint.
    key += '|' + std::to_string(animating_ ? animFrom_ : -1) + ':';
    if (animating_)
        for (int c : animPath_) key += std::to_string(c) + ',';
    boardLayer_.draw(renderer, SDL_Rect{20, 12, 820, height - 24}, key, [&] {
        fillRect(renderer, 20, 12, 820, height - 24, theme::panel);
        strokeRect(renderer, 20, 12, 820, height - 24, theme::border);
        drawBoard(renderer);
    });
    drawBoardTop(renderer);
    drawSidePanel(renderer, text, height);
    // The menu takes precedence over the result panel, so at most one of them is drawn. The rules
    // page comes last and can cover either.
    if (menuOpen_)
        drawModeMenu(renderer, text, height);
    else if (resultShown_)
        drawResultPanel(renderer, text, width, height);
    if (rulesOpen_) drawRulesPage(renderer, text, width, height);
}

// Paints from back to front: plate, camp tints, holes, rings on vacated home cells, destinations,
// last move, hop path, pieces. The tints must come before the holes, which would otherwise be
// covered by the larger discs.
void ChinaCheckersGame::drawBoard(SDL_Renderer* r) const {
    // k is the hole radius. A spacing of 46 gives 13, while 23 or less gives 6 or less and
    // switches to the fixed small sizes, so that holes and rings stay visible in a low window.
    const int k = static_cast<int>(spacing_ * 0.3);
    const bool small = k < 7;
    const int longest = chinacheckers::maxRowLength(state_.pieces), rows = chinacheckers::rowCount(state_.pieces);
    // Spans the longest row and all rows from centre to centre, plus 14 pixels on each side. With
    // 13 cells at spacing 46 it starts at 430 - 276 - 14 = 140 and is 580 wide.
    const SDL_Rect plate{430 - (longest - 1) * spacing_ / 2 - 14, boardTop_ - 14, (longest - 1) * spacing_ + 28,
                         static_cast<int>((rows - 1) * rowHeight_) + 28};
    fillRoundedRect(r, plate, 14, 0xff101317);
    strokeRoundedRect(r, plate, 14, 0xff243a4a);
    const int cells = chinacheckers::cellCount(state_.pieces);
    for (int seat = 0; seat < state_.players; ++seat)
        for (int c : chinacheckers::campCellsFor(state_, state_.camps[static_cast<std::size_t>(seat)]))
            disc(r, cellX(c), cellY(c), small ? 14 : k + 8, homeTint(seat));
    for (int c = 0; c < cells; ++c) {
        disc(r, cellX(c), cellY(c), small ? 6 : k, 0xff171e24);
        ring(r, cellX(c), cellY(c), small ? 6 : k, 0xff24303a);
    }
    // Marks the home cells that stand empty in their owner's colour, so a camp can still be told
    // apart after its pieces have left.
    for (int seat = 0; seat < state_.players; ++seat)
        for (int c : chinacheckers::campCellsFor(state_, state_.camps[static_cast<std::size_t>(seat)]))
            if (state_.board[static_cast<std::size_t>(c)] == 0) ring(r, cellX(c), cellY(c), small ? 10 : k + 4, kBody[seat % 6]);
    for (const chinacheckers::Move& m : destinations_) {
        disc(r, cellX(m.to), cellY(m.to), (small ? 6 : k) / 2, 0x5a4ad2ff);
        ring(r, cellX(m.to), cellY(m.to), small ? 7 : k + 1, 0xff4ad2ff);
    }
    // Only lastFrom_ is tested, so lastTo_ has to hold a valid cell whenever lastFrom_ does.
    if (lastFrom_ >= 0) {
        ring(r, cellX(lastFrom_), cellY(lastFrom_), small ? 10 : k + 4, 0x8cffc878);
        ring(r, cellX(lastTo_), cellY(lastTo_), small ? 10 : k + 4, 0x8cffc878);
        drawMovePath(r, lastFrom_, lastPath_, 0x8cffc878);
    }
    if (animating_) drawMovePath(r, animFrom_, animPath_, 0xd74ad2ff);
    // A piece on the last cell of a running hop is left out of the layer, because drawBoardTop
    // shows it in flight. Without the skip it would appear twice.
    const int travelling = animating_ && !animPath_.empty() ? animPath_.back() : -1;
    for (int c = 0; c < cells; ++c) {
        const int v = state_.board[static_cast<std::size_t>(c)];
        if (v == 0 || c == travelling) continue;
        drawPiece(r, cellX(c), cellY(c), v - 1, c == selected_);
    }
}

// Drawn afresh on every frame on top of the copied board layer, so movement here costs no repaint
// of the board.
void ChinaCheckersGame::drawBoardTop(SDL_Renderer* r) const {
    const int k = static_cast<int>(spacing_ * 0.3);
    const bool small = k < 7;
    const int travelling = animating_ && !animPath_.empty() ? animPath_.back() : -1;
    if (travelling >= 0) {
        // A frozen screen takes its time from frozenMs_ instead of the clock. The clock difference
        // is read as signed, so a start slightly ahead of now becomes a small negative number,
        // which the steps below hold at zero, and not a huge one.
        const long elapsed = frozen_ ? std::max(frozenMs_, 0)
                                     : static_cast<long>(static_cast<std::int32_t>(clock_.now() - animStart_));
        // Time per leg; paths of more than four cells run faster so that long chains do not drag.
        const int seg = animPath_.size() <= 4 ? 120 : 90;
        // Finds the current leg and stops at the last one. With three cells and 300 elapsed, i is
        // 300 / 120 = 2 and t is (300 - 240) / 120 = 0.5. Once the time has run out, t stays at 1
        // and the piece rests on the final cell.
        const std::size_t i = std::min(static_cast<std::size_t>(std::max(elapsed, 0L) / seg), animPath_.size() - 1);
        const double t = std::clamp(static_cast<double>(elapsed - seg * static_cast<long>(i)) / seg, 0.0, 1.0);
        // The path does not contain the starting cell, so the first leg takes it from animFrom_.
        const int a = i == 0 ? animFrom_ : animPath_[i - 1], b = animPath_[i];
        const int x = cellX(a) + static_cast<int>(std::lround((cellX(b) - cellX(a)) * t));
        // The sine lifts the piece in an arc that is zero at both ends of a leg and highest
        // halfway, about 20 pixels at spacing 46. It is subtracted because y grows downwards.
        const int y = cellY(a) + static_cast<int>(std::lround((cellY(b) - cellY(a)) * t)) -
                      static_cast<int>(std::sin(t * 3.14159265) * spacing_ * 0.45);
        drawPiece(r, x, y, animSeat_, false);
    }
    if (!menuOpen_ && !resultShown_) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        ring(r, cellX(cursor_), cellY(cursor_), small ? 9 : k + 3, 0x82ffffff);
    }
}

// Shared by the last move and the running hop; an empty path or a negative start draws nothing.
void ChinaCheckersGame::drawMovePath(SDL_Renderer* r, int from, const std::vector<std::int32_t>& path,
                                     std::uint32_t colour) const {
    if (from < 0 || path.empty()) return;
    const int k = static_cast<int>(spacing_ * 0.3);
    const int rad = k < 7 ? 6 : k;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Three passes, each moved one pixel sideways, thicken the sloping legs. Each pass starts
    // again from the first cell.
    for (int shift = -1; shift <= 1; ++shift) {
        int px = cellX(from), py = cellY(from);
        for (int c : path) {
            drawLine(r, px + shift, py, cellX(c) + shift, cellY(c), colour);
            px = cellX(c);
            py = cellY(c);
        }
    }
    for (int c : path) {
        // Every cell of the path gets a dot with a light core. A hole radius of 13 gives 12
        // outside and 4 inside; the core never falls below 2.
        const int outer = rad * 95 / 100, inner = rad * 36 / 100;
        disc(r, cellX(c), cellY(c), outer < 4 ? 3 : outer, colour);
        disc(r, cellX(c), cellY(c), inner < 3 ? 2 : inner, 0xcdffffff);
    }
}

void ChinaCheckersGame::drawPiece(SDL_Renderer* r, int x, int y, int seat, bool selected) const {
    // Wider than the hole so the piece covers it: spacing 46 gives 18 against 13, and leaves 10
    // pixels between neighbouring pieces.
    int rad = static_cast<int>(spacing_ * 0.4);
    if (rad < 6) rad = 5;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // The flattened shadow lies slightly right and below, and must come first so that the body
    // covers most of it.
    drawEllipse(r, static_cast<float>(x + 1), static_cast<float>(y + 3), static_cast<float>(rad),
                static_cast<float>(static_cast<int>(rad * 0.7)), 0x6e000000, true);
    disc(r, x, y, rad, kBody[seat % 6]);
    ring(r, x, y, rad, kRim[seat % 6]);
    disc(r, x - rad * 3 / 10, y - rad / 3, rad / 3, 0x5affffff);
    if (selected) ring(r, x, y, rad + 3, 0xff4ad2ff);
}

void ChinaCheckersGame::drawSidePanel(SDL_Renderer* r, TextCache& text, int h) {
    fillRect(r, 860, 12, 400, h - 24, theme::panel);
    strokeRect(r, 860, 12, 400, h - 24, theme::border);
    drawTextInRectFitted(r, text, boardGameName(context_, "chinaCheckers"), SDL_Rect{872, 28, 376, 46}, theme::accent, 32,
                         20);
    drawTextInRectFitted(r, text,
                         trFormat("ui.chinaCheckers.sub", std::to_string(chinacheckers::cellCount(state_.pieces))),
                         SDL_Rect{872, 76, 376, 26}, theme::textDim, 15, 12);
    drawLine(r, 884, 110, 1236, 110, theme::border);
    // No game runs behind the mode menu: its turn row stays empty until a mode starts.
    if (!menuOpen_) {
        disc(r, 904, 140, 9, kBody[state_.turn % 6]);
        ring(r, 904, 140, 9, kRim[state_.turn % 6]);
        // Over is tested first because state_.turn still names a seat after the game has ended.
        // Seat 0 is the player, and the other seats are shown as numbered computers.
        const std::string turn = state_.over        ? trString("ui.chinaCheckers.label.over")
                                 : state_.turn != 0 ? trFormat("ui.chinaCheckers.tpl.computer", std::to_string(state_.turn))
                                                    : trString("ui.chinaCheckers.label.you");
        drawTextInRectFitted(r, text, turn, SDL_Rect{922, 122, 240, 34}, theme::text, 22, 14, false);
        const TextBox box(text, SDL_Rect{1166, 122, 66, 34});
        drawTextRight(r, text, std::to_string(state_.moves), 1230, 130, theme::textDim, 18);
    }
    drawTextInRectFitted(r, text, trString(chinaCheckersModeKey(chinacheckers::modeInfo(state_.mode).name).c_str()),
                         SDL_Rect{890, 162, 346, 30}, theme::textDim, 17, 12, false);
    drawLine(r, 884, 198, 1236, 198, theme::border);
    // The rules and the tip share the space between the divider and the buttons.
    const int bottom = h - 116;
    // Each call returns the y where the next block starts, so a longer translation pushes the
    // following text down. The height left shrinks to match, and bottom stays 8 pixels above the
    // buttons.
    int y = drawTextBlock(r, text, trString("ui.chinaCheckers.rule.item1"), SDL_Rect{890, 212, 340, bottom - 212},
                          theme::textDim, 15, 24, 0, false);
    y = drawTextBlock(r, text, trString("ui.chinaCheckers.rule.item2"), SDL_Rect{890, y, 340, bottom - y}, theme::textDim, 15,
                      24, 0, false);
    drawTextBlock(r, text, trString("ui.chinaCheckers.hint"), SDL_Rect{890, y + 6, 340, bottom - y - 6}, theme::textDim, 14,
                  20, 0, false);
    // Worked out from the height on each draw and kept in a member, so the stored rectangles match
    // what is on screen.
    sideButtons_ = {SDL_Rect{890, h - 108, 108, 52}, SDL_Rect{1006, h - 108, 108, 52}, SDL_Rect{1122, h - 108, 108, 52}};
    drawButton(r, text, buttonOn(sideButtons_[0], trString("ui.chinaCheckers.action.restart")), 18);
    Button mode = buttonOn(sideButtons_[1], trString("ui.chinaCheckers.action.mode"));
    mode.fill = 0xff5c4133;
    drawButton(r, text, mode, 18);
    Button exit = buttonOn(sideButtons_[2], trString("ui.common.action.exit"));
    exit.fill = 0xff2f2f5a;
    drawButton(r, text, exit, 18);
    // The menu, the result panel and the rules page list their keys on
    // themselves; this line names the keys of play only.
    if (keyTable() == &playKeys_)
        drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{872, h - 52, 376, 38}, theme::textDim, 14, 11);
}

void ChinaCheckersGame::drawModeMenu(SDL_Renderer* r, TextCache& text, int h) {
    fillRect(r, 20, 12, 820, h - 24, 0xe606080a);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    drawTextInRectFitted(r, text, trString("ui.chinaCheckers.mode.title"), SDL_Rect{40, 64, 780, 48}, theme::accent, 26, 18);
    const int modes = chinacheckers::modeCount();
    // Button height that fits the rows, at most 64, with the row count rounded up for an odd
    // number of modes. At h = 720 and eight modes, 506 / 4 - 14 = 112 is cut to 64, and the rows
    // lie 82 apart.
    const int e = std::min((h - 214) / ((modes + 1) / 2) - 14, 64), f = e + 18;
    // Refilled on every draw; without the clear the list would grow with each frame.
    modeButtons_.clear();
    for (int i = 0; i < modes; ++i) {
        // Two columns, filled row by row. Index 5 is the right column of the third row: x = 442,
        // and y = 142 + 2 * 82 = 306 at full button height.
        const SDL_Rect rect{118 + (i % 2) * 324, 142 + (i / 2) * f, 300, e};
        modeButtons_.push_back(rect);
        Button b = buttonOn(rect, trString(chinaCheckersModeKey(chinacheckers::modeInfo(i).name).c_str()));
        b.hovered = i == modeCursor_;
        drawButton(r, text, b, 20);
    }
    // The 4 stands for the four rows of eight modes, so it has to change along with the number of
    // rows.
    drawTextInRectFitted(r, text, menuKeys_.hint(), SDL_Rect{40, 4 * f + 148, 780, 30}, theme::textDim, 15, 11);
}

void ChinaCheckersGame::drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, 0xaa000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int px = (w - 560) / 2, py = (h - 280) / 2;
    fillRect(r, px, py, 560, 280, theme::panel);
    strokeRect(r, px, py, 560, 280, theme::border);
    // The outcome is told from seat 0's side: a winner of -1 is a draw and any other seat is a
    // loss. The word also picks the title and body texts, so it must match their keys.
    const char* outcome = state_.winner == 0 ? "win" : state_.winner == -1 ? "draw" : "lose";
    drawTextInRectFitted(r, text, trString(("ui.chinaCheckers." + std::string(outcome) + ".title").c_str()),
                         SDL_Rect{px + 20, py + 26, 520, 52}, state_.winner == 0 ? theme::accent : 0xff8296f0, 30, 20);
    drawTextInRectFitted(r, text,
                         trFormat("ui.chinaCheckers." + std::string(outcome) + ".body", std::to_string(state_.pieces)),
                         SDL_Rect{px + 20, py + 84, 520, 70}, theme::text, 19, 13);
    // Two buttons of 240 with a gap of 40, centred as one block of 520. At w = 1280 they start at
    // 380 and 660.
    resultButtons_ = {SDL_Rect{(w - 520) / 2, py + 168, 240, 58}, SDL_Rect{(w - 520) / 2 + 280, py + 168, 240, 58}};
    Button again = buttonOn(resultButtons_[0], trString("ui.chinaCheckers.action.restart"));
    again.hovered = true;
    drawButton(r, text, again, 22);
    Button exit = buttonOn(resultButtons_[1], trString("ui.common.action.exit"));
    exit.fill = 0xff2f2f5a;
    drawButton(r, text, exit, 22);
    drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{px + 20, py + 236, 520, 34}, theme::textDim, 15, 11);
}

void ChinaCheckersGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) const {
    std::vector<RulesSection> sections(2);
    // Both headings use texts stored under other screens' keys, so editing those texts changes
    // this page too. The third rule is shown here but not in the side panel.
    sections[0].heading = trString("ui.parking.label.basic_rules");
    sections[0].lines = {trString("ui.chinaCheckers.rule.item1"), trString("ui.chinaCheckers.rule.item2"),
                         trString("ui.chinaCheckers.rule.item3")};
    sections[1].heading = trString("ui.chain_reaction.label.controls_tips");
    sections[1].lines = {trString("ui.chinaCheckers.hint")};
    drawRulesOverlay(r, text, w, h, trString("ui.common.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui

// What the dark-chess table draws: title bar, board, side panel, and the
// rules and result overlays. Drawing reads the state and changes nothing.
#include <algorithm>

#include "app/draw.h"
#include "games/board/anqi/anqi_screen.h"
#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

// Paint order matters: the overlays come last so that they cover the board and panel, and the
// result lies over the rules if both are open. The hint line comes from whichever key table is
// current.
void AnqiGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const AnqiLayout l = AnqiLayout::of(w, h);
    drawTitleBar(r, text, w, boardGameName(context_, "anqi"), tr("ui.anqi.title_sub"));
    drawBoard(r, text, l);
    drawSidePanel(r, text, l, w, h);
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{40, h - 56, w - 80, 44}, theme::textDim, 18, 12);
    if (rulesOpen_) drawRules(r, text, w, h);
    if (over_) drawResult(r, text, w, h);
}

void AnqiGame::drawBoard(SDL_Renderer* r, TextCache& text, const AnqiLayout& l) {
    const int c = l.cell, m = l.margin, y0 = l.y0;
    // Targets disappear as soon as the game is over, even if a piece is still selected.
    const bool showTargets = !over_ && selected_ >= 0;
    // The frame, grid, dots and pieces change only with a move or a
    // selection: painted once, then copied.
    std::string key = std::to_string(c) + ',' + std::to_string(m) + ',' + std::to_string(y0) + ',' +
                      (boardFace_.loaded() ? 'f' : '-');
    for (const anqi::Cell& cell : board_.cells)
        key += std::to_string(cell.type) + (cell.faceDown ? 'd' : 'u') + std::to_string(cell.owner) + ',' +
               std::to_string(cell.shownColour) + ';';
    if (showTargets)
        for (const anqi::Move& t : targets_) key += 't' + std::to_string(t.to);
    // Matches the outermost rectangle painted inside the layer. For a cell of 80 and a margin of
    // 20 it starts at x 32 and is 688 wide. Widen both together if the frame grows.
    const SDL_Rect area{52 - m, y0 - m - 4, 8 * c + 2 * m + 8, 4 * c + 2 * m + 8};
    boardLayer_.draw(r, area, key, [&] {
        fillRect(r, 52 - m, y0 - m - 4, 8 * c + 2 * m + 8, 4 * c + 2 * m + 8, disc::frame);
        fillRect(r, 56 - m, y0 - m, 8 * c + 2 * m, 4 * c + 2 * m, disc::wood);
        strokeRect(r, 56 - m, y0 - m, 8 * c + 2 * m, 4 * c + 2 * m, disc::frame);
        strokeRect(r, 51, y0 - 5, 8 * c + 10, 4 * c + 10, disc::line);
        for (int k = 0; k <= 4; ++k) drawLine(r, 56, y0 + k * c, 56 + 8 * c, y0 + k * c, disc::line);
        for (int k = 0; k <= 8; ++k) drawLine(r, 56 + k * c, y0, 56 + k * c, y0 + 4 * c, disc::line);
        // Repaints the middle grid line in the frame colour and adds a second one 2 pixels below,
        // which sets the two halves of the board apart.
        drawLine(r, 56, y0 + 2 * c, 56 + 8 * c, y0 + 2 * c, disc::frame);
        drawLine(r, 56, y0 + 2 * c + 2, 56 + 8 * c, y0 + 2 * c + 2, disc::frame);
        // Dots mark the empty targets and belong to the cached layer, as the key lists the
        // targets. Captures get a ring later, above the piece. The radius is 12% of the cell but
        // at least 4: a cell of 80 gives 9, a cell of 30 gives 4 instead of 3.
        if (showTargets)
            for (const anqi::Move& t : targets_)
                if (!board_.cells[static_cast<std::size_t>(t.to)].faceUp())
                    fillDisc(r, l.centreX(t.to), l.centreY(t.to), std::max(4, c * 12 / 100), disc::targetDot);
        for (int i = 0; i < anqi::kCells; ++i) {
            const anqi::Cell& cell = board_.cells[static_cast<std::size_t>(i)];
            if (!cell.empty()) drawPiece(r, text, l.centreX(i), l.centreY(i), cell, c);
        }
    });
    // From here on the marks are drawn on each call, outside the layer. The cursor and last-move
    // cells are not in the key, so moving them costs no repaint of the board. A cell of 80 gives a
    // radius of 33 + 3 = 36.
    const int ringRadius = c * 42 / 100 + 3;
    for (int mark : {markFrom_, markTo_})
        if (mark >= 0) strokeRing(r, l.centreX(mark), l.centreY(mark), ringRadius, disc::lastMove);
    if (showTargets)
        for (const anqi::Move& t : targets_)
            if (board_.cells[static_cast<std::size_t>(t.to)].faceUp())
                strokeRing(r, l.centreX(t.to), l.centreY(t.to), ringRadius, theme::bad);
    // One pixel wider than the other rings, so the selection does not fall exactly on a last-move
    // ring around the same cell.
    if (selected_ >= 0) strokeRing(r, l.centreX(selected_), l.centreY(selected_), c * 42 / 100 + 4, disc::selection);
    if (!over_) {
        const int row = cursor_ / anqi::kColumns, column = cursor_ % anqi::kColumns;
        // Inset by 2 pixels on each side, which keeps the cursor frame off the grid lines that
        // start at x 56.
        strokeRect(r, 58 + c * column, y0 + 2 + c * row, c - 4, c - 4, theme::accent);
    }
}

// For a face-down cell neither the colour nor the glyph is passed on, so what is drawn cannot
// reveal the hidden piece.
void AnqiGame::drawPiece(SDL_Renderer* r, TextCache& text, int cx, int cy, const anqi::Cell& cell, int size) {
    drawDiscPiece(r, boardFace_.cacheOr(text), cx, cy, size, cell.faceDown, !cell.faceDown && anqi::cellColour(cell) == anqi::kRed,
                  cell.faceDown ? std::string() : anqi::boardGlyph(cell));
}

// Rows sit at fixed heights from the top, while the panel itself stretches with the window and
// ends at h - 64, just above the hint line at h - 56.
void AnqiGame::drawSidePanel(SDL_Renderer* r, TextCache& text, const AnqiLayout& l, int /*w*/, int h) {
    const int px = l.panelX, pw = l.panelW;
    fillRect(r, px, 116, pw, h - 180, theme::panel);
    strokeRect(r, px, 116, pw, h - 180, theme::border);
    strokeRect(r, px + 4, 120, pw - 8, h - 188, theme::panelRaised);
    const int lineW = pw - 56;
    drawTextInRectFitted(r, text, tr("ui.anqi.label.current_state"), SDL_Rect{px + 28, 130, lineW, 24}, theme::textDim, 16,
                         12, false);
    drawTextInRectFitted(r, text, status_, SDL_Rect{px + 28, 152, lineW, 44}, theme::info, 26, 14, false);

    struct Side {
        int colour;
        const char* label;
        int y;
    };
    for (const Side& s : {Side{anqi::kRed, "ui.anqi.label.red", 216}, Side{anqi::kBlack, "ui.anqi.label.black", 254}}) {
        // A made-up face-up king serves as the colour's icon; it is not taken from the board.
        drawPiece(r, text, px + 46, s.y, anqi::Cell{s.colour, anqi::kKing, s.colour, false}, 34);
        // Counts face-up pieces alone, because hidden ones show colour 0. Both numbers start at 0,
        // rise with flips and fall with captures.
        const auto shown = std::count_if(board_.cells.begin(), board_.cells.end(),
                                         [&s](const anqi::Cell& c) { return c.shownColour == s.colour; });
        drawTextInRectFitted(r, text, std::string(tr(s.label)) + " " + std::to_string(shown),
                             SDL_Rect{px + 72, s.y - 17, 134, 34}, theme::text, 21, 13, false);
        // Before the first flip nobody owns a colour, so neither row gets an owner label. After
        // it, the first revealed colour is labelled as the player's and the other as the
        // computer's.
        if (board_.firstColour != 0)
            drawTextInRectFitted(r, text,
                                 tr(board_.firstColour == s.colour ? "ui.anqi.label.you" : "ui.anqi.label.computer"),
                                 SDL_Rect{px + 210, s.y - 14, pw - 238, 28}, theme::textDim, 15, 11, false);
    }
    drawLine(r, px + 28, 272, px + pw - 28, 272, theme::panelRaised);
    drawTextInRectFitted(r, text, tr("ui.anqi.label.last_move"), SDL_Rect{px + 28, 280, lineW, 24}, theme::textDim, 16, 12,
                         false);
    const std::string lastMove = lastMoveText();
    drawTextInRectFitted(r, text, lastMove.empty() ? std::string("-") : lastMove,
                         SDL_Rect{px + 28, 302, lineW, 26}, theme::text, 17, 11, false);

    drawRulesAndReset(r, text, SDL_Rect{px + 32, 330, pw - 64, 52}, 394, tr("ui.anqi.action.reset"), rulesOpen_, 24);
    // Takes the height left below y 458 and ends at h - 72, 8 pixels inside the panel. A window
    // 720 high leaves 190 for the tip.
    drawTextInRectFitted(r, text, tr("ui.anqi.tip.pick_own"), SDL_Rect{px + 28, 458, lineW, h - 72 - 458}, theme::textDim,
                         15, 11, false);
}

// The key names in the tip are looked up from the input actions and inserted into the translated
// text, so the wording holds no fixed key. The number of rule texts is passed by hand and has to
// change along with them.
void AnqiGame::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    const std::vector<RulesSection> sections = boardRulesSections(
        tr("ui.anqi.rule.intro"), numberedTexts("ui.anqi.rule.item", 7),
        {trFormat("ui.anqi.tip.click_board", boardKeyNames({input::Move}), boardKeyNames({input::Confirm, input::Enter})),
         tr("ui.anqi.tip.pick_own")});
    drawRulesOverlay(r, text, w, h, tr("ui.common.action.rules"), sections, keys_.rules.hint());
}

// Shows the title, colour and reason already stored in the members; the outcome is not worked out
// again while drawing.
void AnqiGame::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawResultPanel(r, text, w, h, resultTitle_, resultColour_, resultReason_, keys_.over.hint());
}

}  // namespace ui

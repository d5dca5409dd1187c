/*
 * Paints one frame of the sliding-block screen from the game state, which it only reads. render
 * computes the layout afresh from the window size and paints back to front: board, empty cells,
 * previews of the possible slides, pieces, focus ring, side panel. The rules page or the result
 * goes on top of that, and the key hint is drawn when neither is open. The helpers take their
 * coordinates from the same computeLayout that the tap handling calls, so what is painted and what
 * can be hit stay in step.
 */
#include <algorithm>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/slide_draw.h"
#include "games/puzzles/huarong/huarong_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Red goes into the lowest byte and alpha into the highest, the same order as the hex literals in
// this code: rgba(48, 45, 40) gives 0xff282d30.
std::uint32_t rgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r);
}

// Each of red, green and blue less `by`, not below 0; alpha kept.
std::uint32_t darker(std::uint32_t c, int by) { return shiftColor(c, -by); }

}  // namespace

void HuarongRoadGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const Layout l = computeLayout(w, h);
    const huarong::Controls& ui = game_.ui;
    const huarong::Position& pos = game_.pos;
    drawTitleBar(r, text, w, puzzleTitle(context_, "huarongRoad"), translate(game_.setup.layoutName));

    drawSlideBoardFrame(r, l);
    for (int row = 0; row < huarong::kRows; ++row)
        for (int col = 0; col < huarong::kCols; ++col) {
            // Occupied cells are skipped because the pieces are painted over them further down.
            if (pos.board[row][col] != 0) continue;
            const SDL_Rect c = l.cellRect(row, col);
            fillSdlRect(r, c, 0xff1a1a1a);
            strokeSdlRect(r, c, rgba(48, 45, 40));
        }
    // Marks the two middle cells of the bottom row. The offsets follow from a 16-pixel frame and
    // 4-pixel gaps: column 1 starts at 16 + cell + 4 and row 4 at 16 + 4 * (cell + 4). Change them
    // together with computeLayout.
    drawDashedRect(r, SDL_Rect{l.boardX + l.cell + 20, l.boardY + 4 * l.cell + 32, 2 * l.cell + 4, l.cell}, 10, 6,
                   0xff666666);

    const int sel = ui.selected;
    // A negative index means that nothing is selected; the upper bound protects the lookup in
    // pieces.
    const bool validSel = sel >= 0 && sel < static_cast<int>(pos.pieces.size());
    if (validSel && !ui.resultShown) {
        const huarong::Piece& p = pos.pieces[static_cast<std::size_t>(sel)];
        for (int d : huarong::legalDirections(pos, sel)) {
            // The preview shifts a copy by one cell, so the piece in the game stays where it is.
            huarong::Piece moved = p;
            moved.row += d == huarong::kUp ? -1 : d == huarong::kDown ? 1 : 0;
            moved.col += d == huarong::kLeft ? -1 : d == huarong::kRight ? 1 : 0;
            const SDL_Rect g = l.pieceRect(moved);
            // Alpha 0x34 is 52 of 255, a light tint. Pieces are painted later, so when a piece two
            // cells wide can go right, its own body hides the shared column and only the newly
            // entered one stays tinted.
            fillSdlRectKeepingBlend(r, g, 0x3400ffff);
            drawDashedRect(r, g, 8, 5, 0xff469eaa);
        }
    }
    for (std::size_t i = 0; i < pos.pieces.size(); ++i)
        drawPiece(r, text, l, pos.pieces[i], validSel && static_cast<int>(i) == sel);

    // focusArea 0 is the board; higher values stand for the panel buttons, which drawSidePanel
    // highlights.
    if (!ui.resultShown && ui.focusArea == 0) {
        SDL_Rect f = l.cellRect(ui.focusRow, ui.focusCol);
        const int at = huarong::pieceAt(pos, ui.focusRow, ui.focusCol);
        // On an occupied cell the ring goes round the whole piece instead of the single cell.
        if (at >= 0) f = l.pieceRect(pos.pieces[static_cast<std::size_t>(at)]);
        strokeRect(r, f.x - 3, f.y - 3, f.w + 6, f.h + 6, theme::info);
        strokeRect(r, f.x - 2, f.y - 2, f.w + 4, f.h + 4, theme::info);
    }
    drawSidePanel(r, text, l);

    // The rules are tested first, so they win when a result is showing as well.
    if (ui.rulesShown) {
        drawRulesPage(r, text, w, h);
    } else if (ui.resultShown) {
        drawResult(r, text, w, h);
    } else {
        drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{20, h - 52, w - 40, 36}, theme::textDim, 18, 12);
    }
}

// The name runs downwards, one character to a line, on blocks one cell wide and two high; on other
// shapes it is centred on a single line.
void HuarongRoadGame::drawPiece(SDL_Renderer* r, TextCache& text, const Layout& l, const huarong::Piece& piece,
                                bool selected) {
    const SDL_Rect rect = l.pieceRect(piece);
    const std::uint32_t colour = parseHexColor(piece.color, 0xff787878);
    fillSdlRect(r, rect, colour);
    strokeSdlRect(r, rect, rgba(68, 68, 68));
    strokeRect(r, rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4, darker(colour, 55));
    // 27 percent of the cell but at least 18: a cell of 104 gives 28, while a cell of 64 would
    // give 17 and is raised to 18.
    const int size = std::max(18, l.cell * 27 / 100);
    const std::string name = toTraditionalFullName(piece.name);
    const TextBox box(text, rect);
    const TextRoleScope person(TextRole::Name);
    if (piece.width == 1 && piece.height == 2) {
        const std::vector<std::string> chars = splitUtf8Chars(name);
        const int n = static_cast<int>(chars.size());
        // Each character takes size + 6, but the last needs no gap below it, hence the + 6. Two
        // characters of size 28 in a rect 212 high start at (212 - 68 + 6) / 2 = 75, which leaves
        // 75 below them too.
        int y = rect.y + (rect.h - (size + 6) * n + 6) / 2;
        for (const std::string& ch : chars) {
            int cw = 0, ch_h = 0;
            text.measureText(ch, size, cw, ch_h);
            text.drawText(ch, rect.x + (rect.w - cw) / 2, y, theme::white, size);
            y += size + 6;
        }
    } else if (!name.empty()) {
        int tw = 0, th = 0;
        text.measureText(name, size, tw, th);
        text.drawText(name, rect.x + (rect.w - tw) / 2, rect.y + (rect.h - th) / 2, theme::white, size);
    }
    if (selected) {
        // Both lines lie outside the block but within the 4-pixel gap, so neighbours painted later
        // don't cover them.
        strokeRect(r, rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4, kSlideGold);
        strokeRect(r, rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2, kSlideGold);
    }
}

void HuarongRoadGame::drawSidePanel(SDL_Renderer* r, TextCache& text, const Layout& l) {
    const huarong::Controls& ui = game_.ui;
    const huarong::Position& pos = game_.pos;
    const int x = l.panelX + 28;
    fillRect(r, l.panelX, l.panelY, l.panelW, l.panelH, theme::panel);
    strokeRect(r, l.panelX, l.panelY, l.panelW, l.panelH, theme::border);
    const TextBox panel(text, SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH});
    text.drawText(std::string(tr("ui.huarong.label.move_count")) + std::to_string(pos.moves), x, l.panelY + 20,
                  theme::accent, 30);
    const int sel = ui.selected;
    const bool validSel = sel >= 0 && sel < static_cast<int>(pos.pieces.size());
    const int textW = l.panelW - 56;
    if (!validSel) {
        drawTextInRectFitted(r, text, tr("ui.huarong.status.no_selection"), SDL_Rect{x, l.panelY + 60, textW, 34},
                             theme::textDim, 24, 12, false);
    } else {
        const std::string name = toTraditionalFullName(pos.pieces[static_cast<std::size_t>(sel)].name);
        const TextRoleScope person({name});
        drawTextInRectFitted(r, text,
                             std::string(tr("ui.parking.status.selected")) + name,
                             SDL_Rect{x, l.panelY + 60, textW, 34}, kSlideGold, 24, 12, false);
    }
    // legalDirections is asked only about a valid index; without a selection the tip gets an empty
    // list.
    const std::string tip =
        slideTipText(validSel, validSel ? huarong::legalDirections(pos, sel) : std::vector<int>{},
                     "ui.huarong.tip.place_after_select", "ui.huarong.tip.all_blocked", "ui.huarong.label.place_dirs");
    drawTextInRectFitted(r, text, tip, SDL_Rect{x, l.panelY + 96, textW, 34}, theme::text, 20, 12, false);
    drawLine(r, l.panelX + 24, l.panelY + 138, l.panelX + l.panelW - 24, l.panelY + 138, kSlideRule);
    const std::string help[7] = {
        tr("ui.huarong.label.focus_cyan"),
        tr("ui.huarong.label.selected_gold"),
        keyNames({input::Confirm, input::Enter}) + tr("ui.huarong.tip.select_place_key"),
        keyNames({input::Move}) + tr("ui.huarong.tip.move_focus_key"),
        tr("ui.huarong.tip.board_nav_right"),
        tr("ui.huarong.rule.exit_cell"),
        keyNames({input::Back}) + tr("ui.chain_reaction.tip.exit_suffix"),
    };
    drawSlideHelpLines(r, text, help, SDL_Rect{x, l.panelY + 150, l.panelW - 56, 24}, 19, 12);
    // The order must match the indices of Layout::button, since the position in this array picks
    // the rectangle.
    static constexpr SlideButton kButtons[] = {
        {"ui.chain_reaction.action.reset", 0xff3a9ec4, 0xff12181c},
        {"ui.common.action.rules", 0xff46843a, theme::white},
        {"ui.common.action.quit", 0xff363ca8, theme::white},
    };
    // Button i has focusArea i + 1, so the board's 0 turns into -1 and highlights no button. An
    // open result forces -1 as well.
    drawSlideButtons(r, text, kButtons, [&l](int i) { return l.button(i); },
                     ui.resultShown ? -1 : ui.focusArea - 1, SlideButtonStyle{30, 4, 26, 14});
}

void HuarongRoadGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) {
    const std::vector<RulesSection> sections{
        {tr("ui.parking.label.basic_rules"),
         {tr("ui.huarong.rule.board_intro"), tr("ui.huarong.rule.click_piece"), tr("ui.huarong.rule.multi_slot"),
          tr("ui.huarong.rule.slide_only")}},
        {tr("ui.huarong.label.goal"), {tr("ui.huarong.rule.exit_middle"), tr("ui.huarong.rule.goal")}},
        {tr("ui.river_crossing.label.controls"),
         {keyNames({input::Move}) + tr("ui.huarong.rule.move_focus") + keyNames({input::Confirm, input::Enter}) +
          tr("ui.huarong.action.select_place")}},
    };
    drawRulesOverlay(r, text, w, h, tr("ui.common.action.rules"), sections, rulesKeys_.hint());
}

void HuarongRoadGame::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawSlideResult(r, text, w, h, 0xbe000000, 340, tr("ui.huarong.result.win"),
                    std::string(tr("ui.huarong.label.move_count")) + std::to_string(game_.pos.moves),
                    std::string(tr("ui.huarong.label.layout")) + translate(game_.setup.layoutName), resultKeys_.hint());
}

}  // namespace ui

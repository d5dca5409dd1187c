// What the Reversi table draws: title bar, board, side panel, hint line, and
// the rules and result overlays. Drawing changes no state.
#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "games/board/reversi/reversi_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

// Paints one frame back to front, with the board and side panel placed from a single cell size c,
// so both must get the same value. SDL paints in call order, so the overlays come last, and the
// result covers the rules when both flags are set. Stones, counts, status and result strings are
// read as the game left them; the dots for black's places are worked out afresh from the board in
// each frame.
void ReversiGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const int c = cellSize(w, h);
    drawTitleBar(r, text, w, boardGameName(context_, "reversi"), tr("ui.reversi.title_sub"));
    drawBoard(r, c);
    drawSidePanel(r, text, c, w);
    drawHintLine(r, text, w, h);
    if (rulesOpen_) drawRules(r, text, w, h);
    if (over_) drawResult(r, text, w, h);
}

// The three nested frames use literal corners, 4 pixels further in each time. Their margins are
// even only around a board at (64, 112), since 48 + 16 = 64 and 96 + 16 = 112, so moving kBoardX
// or kBoardY means moving these too.
void ReversiGame::drawBoard(SDL_Renderer* r, int c) {
    const int b = 8 * c;
    fillRect(r, 48, 96, b + 32, b + 32, packColor(42, 30, 20));
    fillRect(r, 52, 100, b + 24, b + 24, theme::highlightDeep);
    strokeRect(r, 52, 100, b + 24, b + 24, theme::border);
    strokeRect(r, 56, 104, b + 16, b + 16, packColor(120, 78, 40));
    fillRect(r, kBoardX, kBoardY, b, b, packColor(97, 97, 97));
    // Nine lines each way bound eight cells, hence <= 8.
    for (int i = 0; i <= 8; ++i) {
        drawLine(r, kBoardX, kBoardY + i * c, kBoardX + b, kBoardY + i * c, packColor(66, 66, 66));
        drawLine(r, kBoardX + i * c, kBoardY, kBoardX + i * c, kBoardY + b, packColor(66, 66, 66));
    }
    auto cx = [c](int column) { return kBoardX + column * c + c / 2; };
    auto cy = [c](int row) { return kBoardY + row * c + c / 2; };
    // Black's places, shown while the game is on: on white's turn too, as
    // a preview of the player's next choice.
    if (!over_) {
        // Integer arithmetic: c = 80 gives 12, and c = 26 gives 3. Anything below 4 becomes 3, so
        // the dots stay visible on tiny cells.
        int dot = 15 * c / 100;
        if (dot < 4) dot = 3;
        for (const reversi::Move& m : legalMoves(board_, reversi::kBlack))
            fillDisc(r, cx(m.column), cy(m.row), dot, packColor(48, 48, 48));
    }
    // At c = 80 the radius is 32, so the last-move ring at 35 still fits inside the half cell of
    // 40.
    const int radius = std::max(6, 2 * c / 5);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const int v = board_[static_cast<std::size_t>(row * 8 + column)];
            if (v != reversi::kEmpty) drawStone(r, cx(column), cy(row), radius, v);
        }
    // A negative lastRow_ means there is no move to mark.
    if (lastRow_ >= 0) strokeRing(r, cx(lastColumn_), cy(lastRow_), radius + 3, theme::highlight);
    // The cursor shows only while black may choose; it disappears once the game ends or while the
    // computer's move is pending.
    if (!over_ && turn_ == reversi::kBlack && !aiPending_) {
        const int x = kBoardX + cursorColumn_ * c, y = kBoardY + cursorRow_ * c;
        strokeRect(r, x + 2, y + 2, c - 4, c - 4, theme::accent);
        strokeRect(r, x + 4, y + 4, c - 8, c - 8, theme::accent);
    }
}

// The highlight is a smaller disc shifted equally up and left. Dividing by the square root of two
// makes its diagonal distance radius - rim - t, so it stays within the rim: radius 32 gives t =
// 19, rim = 1 and off = 8. The outline goes last to cover the disc's edge. Any player other than
// black is drawn white, so callers must skip empty cells.
void ReversiGame::drawStone(SDL_Renderer* r, int cx, int cy, int radius, int player) {
    if (radius < 3) return;
    const int t = std::max(2, 3 * radius / 5);
    const int rim = radius < 20 ? 0 : std::max(1, radius / 18);
    const int off = static_cast<int>(std::floor(std::max(0, radius - rim - t) / 1.4142135));
    const bool black = player == reversi::kBlack;
    fillDisc(r, cx, cy, radius, black ? packColor(8, 8, 8) : packColor(204, 204, 204));
    fillDisc(r, cx - off, cy - off, t, black ? packColor(86, 86, 86) : theme::white);
    strokeRing(r, cx, cy, radius, packColor(51, 51, 51));
}

// The panel starts to the right of the board and keeps a 64 pixel right margin, but is never
// narrower than 360. With w = 1280 and c = 80, x0 is 744 and pw is 472.
void ReversiGame::drawSidePanel(SDL_Renderer* r, TextCache& text, int c, int w) {
    const int b = 8 * c, x0 = b + 104, pw = std::max(w - x0 - 64, 360);
    fillRect(r, x0, 112, pw, b, theme::panel);
    strokeRect(r, x0, 112, pw, b, theme::border);
    strokeRect(r, b + 108, 116, pw - 8, b - 8, theme::panelRaised);
    const int lineW = pw - 56;
    drawTextInRectFitted(r, text, tr("ui.reversi.label.current_state"), SDL_Rect{b + 132, 126, lineW, 24},
                         theme::textDim, 16, 12, false);
    drawTextInRectFitted(r, text, statusText_, SDL_Rect{b + 132, 148, lineW, 60}, statusColour_, 30, 16, false);

    // A score line and, after it, whose stones they are.
    const auto score = [&](const std::string& line, const std::string& who, int y, std::uint32_t colour) {
        const TextBox box(text, SDL_Rect{b + 172, y - 4, lineW - 40, 40});
        text.drawText(line, b + 176, y, colour, 26);
        int tw = 0, th = 0;
        text.measureText(line, 26, tw, th);
        // The name starts 8 pixels after the measured score, so it moves along as the number gains
        // digits.
        text.drawText(who, b + 184 + tw, y + 8, theme::textDim, 15);
    };
    drawStone(r, b + 148, 236, 15, reversi::kBlack);
    score(std::string(tr("ui.reversi.label.black_score")) + std::to_string(blackCount_), tr("seat.0"), 220,
          theme::text);
    drawStone(r, b + 148, 280, 15, reversi::kWhite);
    score(std::string(tr("ui.reversi.label.white_score")) + std::to_string(whiteCount_), tr("ui.reversi.label.computer"),
          264, theme::white);
    drawLine(r, b + 132, 308, x0 + pw - 28, 308, theme::panelRaised);

    // The reset label is shared with another game's key, so rewording that entry changes this
    // button too.
    drawRulesAndReset(r, text, SDL_Rect{b + 136, 336, pw - 64, 56}, 408, tr("ui.chain_reaction.action.reset"),
                      rulesOpen_, 26);

    drawTextInRectFitted(r, text, tr("ui.reversi.label.gameplay_points"), SDL_Rect{b + 132, 472, lineW, 24},
                         theme::textDim, 16, 12, false);
    const char* points[] = {"ui.reversi.rule.flip_bullet", "ui.reversi.rule.skip_turn_bullet",
                            "ui.reversi.rule.win_more", "ui.reversi.rule.you_black"};
    // The bound must match the length of points.
    for (int i = 0; i < 4; ++i)
        drawTextInRectFitted(r, text, tr(points[i]), SDL_Rect{b + 132, 500 + 26 * i, lineW, 26}, theme::text,
                             17, 11, false);
}

// Goes through keyTable(), whereas the overlays name their own tables.
void ReversiGame::drawHintLine(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{40, h - 52, w - 80, 40}, theme::textDim, 18, 12);
}

void ReversiGame::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    std::vector<std::string> rules;
    for (const char* key : {"ui.reversi.rule.board_intro", "ui.reversi.rule.black_first", "ui.reversi.rule.must_flip",
                            "ui.reversi.rule.flip_condition", "ui.reversi.rule.flip_all", "ui.reversi.rule.skip_turn",
                            "ui.reversi.rule.game_end", "ui.reversi.rule.win_count"})
        rules.push_back(tr(key));
    const std::vector<RulesSection> sections = boardRulesSections(
        tr("ui.reversi.rule.intro"), rules,
        {tr("ui.reversi.rule.hint_dots"),
         trFormat("ui.reversi.rule.click_place", boardKeyNames({input::Move}), boardKeyNames({input::Confirm, input::Enter})),
         tr("ui.reversi.rule.auto_score")});
    drawRulesOverlay(r, text, w, h, tr("ui.common.action.rules"), sections, keys_.rules.hint());
}

// The result and score strings must be filled in by the time over_ is set, because the next render
// shows them.
void ReversiGame::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawResultPanel(r, text, w, h, resultText_, resultColour_, scoreText_, keys_.over.hint(),
                    tr("ui.reversi.label.auto_back"), ResultRows{-106, -22, 44, 26, 48, 34, 86});
}

}  // namespace ui

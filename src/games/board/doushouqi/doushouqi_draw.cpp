// The animal-chess board, the side panel, the hint, the result dialog and the
// rules page.
#include <SDL.h>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/board/board_screen_kit.h"
#include "games/board/doushouqi/doushouqi_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace doushouqi_view {

constexpr std::uint32_t kLines = 0xff23446b;
constexpr std::uint32_t kLabel = 0xff27323b;
constexpr std::uint32_t kPlayerColour = 0xff262ab0;
constexpr std::uint32_t kComputerColour = 0xff111111;
constexpr std::uint32_t kWin = 0xff7ed07e;
constexpr std::uint32_t kLoss = 0xff7a8ae0;
constexpr std::uint32_t kPanelLine = 0xff32465a;

// The grid's top left corner is at x 56, y 54 and cells are 68 pixels square, so a centre lies 34
// further in: column 0 gives x 90, column 6 gives 498, row 8 gives y 632. tapPlaying divides by
// the same 68 from the same corner, so the two have to change together.
int centreX(int column) { return 90 + 68 * column; }
int centreY(int row) { return 88 + 68 * row; }

}  // namespace doushouqi_view

using namespace doushouqi_view;

// Paints from back to front: the cached board, the cursor, the side panel, then one of the rules
// page, the result dialog or the key hint. The cursor stays out of the cached layer so that moving
// it does not repaint the board.
void DouShouQiScreen::render(SDL_Renderer* renderer, TextCache& text, int width, int height) {
    // The board changes only with a move or a pick: painted once, then
    // copied; the cursor goes on top.
    std::string key(state_.board.begin(), state_.board.end());
    // The key has to cover the game state drawBoard reads; a new dependency there that is missing
    // here would leave an old picture on screen. The selection counts as off once the game is
    // over, just as drawBoard treats it.
    key += ',' + std::to_string(selected_ && !gameOver_) + ',' + std::to_string(selRow_) + ',' + std::to_string(selCol_);
    // newGame clears hasLastMove_ but leaves lastMove_ as it was, so the value joins the key only
    // while the flag says it is current.
    if (hasLastMove_) key += ',' + std::to_string(lastMove_.value());
    boardLayer_.draw(renderer, SDL_Rect{8, 8, 572, 704}, key, [&] { drawBoard(renderer, text); });
    if (cursorShown()) {
        // The cell's corner is at 56, 54, so 58, 56 with a side of 64 leaves a margin of 2 pixels
        // all round. The second outline one pixel further in makes the frame two pixels thick.
        strokeRect(renderer, 68 * cursorCol_ + 58, 68 * cursorRow_ + 56, 64, 64, theme::info);
        strokeRect(renderer, 68 * cursorCol_ + 59, 68 * cursorRow_ + 57, 62, 62, theme::info);
    }
    drawSidePanel(renderer, text);
    // The rules page comes before the result dialog because it can be opened over a finished game.
    // keyTable tests in the same order, which keeps the keys that work in step with the page
    // shown.
    if (rulesOpen_)
        drawRulesPage(renderer, text, width, height);
    else if (gameOver_)
        drawResultDialog(renderer, text, width, height);
    else
        drawHint(renderer, text);
}

// The order of painting matters: terrain fills whole cells and would cover the grid, so the grid
// follows it; the move marks come next, then the pieces, and the last move's rings on top.
void DouShouQiScreen::drawBoard(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 8, 8, 572, 704, 0xff101b2a);
    // Three bands shade the board from top to bottom and meet without a gap: 17 + 228 = 245, 245 +
    // 230 = 475, 475 + 228 = 703.
    fillRect(r, 17, 17, 554, 228, 0xff8ab9dc);
    fillRect(r, 17, 245, 554, 230, 0xff6aa0c9);
    fillRect(r, 17, 475, 554, 228, 0xff568cb8);
    strokeRect(r, 23, 23, 542, 674, kLines);

    for (int row = 0; row < doushouqi::kRows; ++row)
        for (int column = 0; column < doushouqi::kColumns; ++column) {
            const std::uint8_t terrain = doushouqi::terrainAt(row, column);
            // sx, sy is the cell's own corner, used for fills. x0, y0 is an inner reference point
            // 15 right and 4 down from it, so the frames at x0 - 11, y0 with a side of 60 sit 4
            // pixels inside the cell on each edge.
            const int x0 = 71 + 68 * column, y0 = 58 + 68 * row;
            const int sx = 56 + 68 * column, sy = 54 + 68 * row;
            if (terrain == doushouqi::kWater) {
                fillRect(r, sx, sy, 68, 68, 0xffb37f3f);
                // Two copies of the same four-stroke wave, 14 pixels apart. They span y0 + 15 to
                // y0 + 39, well within the cell.
                for (const int v : {y0 - 14, y0}) {
                    drawLine(r, x0, v + 33, x0 + 12, v + 39, 0xfffaebd6);
                    drawLine(r, x0 + 12, v + 39, x0 + 20, v + 33, 0xfffaebd6);
                    drawLine(r, x0 + 20, v + 33, x0 + 30, v + 29, 0xfffaebd6);
                    drawLine(r, x0 + 30, v + 29, x0 + 39, v + 33, 0xfffaebd6);
                }
            } else if (doushouqi::isTrap(terrain)) {
                fillRect(r, sx, sy, 68, 68, 0xffc2e0ef);
                strokeRect(r, x0 - 11, y0, 60, 60, 0xff456a8a);
                drawTextCentered(r, text,
                            trString(terrain == doushouqi::kTrap1 ? "ui.doushouqi.label.trap_short"
                                                           : "ui.doushouqi.label.trap_char"),
                            centreX(column), y0 + 18, kLabel, 23);
            } else if (terrain == doushouqi::kDen1 || terrain == doushouqi::kDen2) {
                fillRect(r, sx, sy, 68, 68, 0xffbde7f7);
                strokeRect(r, x0 - 11, y0, 60, 60, 0xff2f76a3);
                drawTextCentered(r, text,
                            trString(terrain == doushouqi::kDen1 ? "ui.doushouqi.label.den" : "ui.doushouqi.label.nest_short"),
                            centreX(column), y0 + 16, kLabel, 27);
            }
        }

    // Nine rows need ten horizontal lines and seven columns need eight vertical ones; the last
    // fall at 54 + 612 = 666 and 56 + 476 = 532, the far edges of the frame drawn below.
    for (int k = 0; k < 10; ++k) drawLine(r, 56, 54 + 68 * k, 532, 54 + 68 * k, kLines);
    for (int k = 0; k < 8; ++k) drawLine(r, 56 + 68 * k, 54, 56 + 68 * k, 666, kLines);
    strokeRect(r, 56, 54, 476, 612, kLines);
    strokeRect(r, 57, 55, 474, 610, kLines);

    // The marks come from pieceMoves, as do cursorTargets and the test in actAt, so a marked cell
    // is one the player can really choose. pieceMoves sees the board but no history, so a move
    // that would break a repetition rule is marked like the others.
    if (selected_ && !gameOver_)
        for (const doushouqi::Move& m : doushouqi::pieceMoves(state_.board, selRow_, selCol_)) {
            // A capture gets a ring of radius 29, which shows around the piece's disc of radius 25
            // painted later; a dot there would be hidden.
            if (doushouqi::pieceAt(state_.board, m.toRow, m.toColumn) != 0)
                strokeRing(r, centreX(m.toColumn), centreY(m.toRow), 29, 0xff2b39c0, 3.0f);
            else
                fillDisc(r, centreX(m.toColumn), centreY(m.toRow), 7, 0xff3a7d2f);
        }

    for (int row = 0; row < doushouqi::kRows; ++row)
        for (int column = 0; column < doushouqi::kColumns; ++column) {
            const std::uint8_t piece = doushouqi::pieceAt(state_.board, row, column);
            if (piece == 0) continue;
            const int cx = centreX(column), cy = centreY(row);
            const std::uint32_t colour = doushouqi::ownerOf(piece) == 1 ? kPlayerColour : kComputerColour;
            // The shadow, shifted 2 right and 3 down, has to go first so that the disc covers all
            // but its edge.
            fillDisc(r, cx + 2, cy + 3, 25, 0xff4a6a8a);
            fillDisc(r, cx, cy, 25, 0xffd6ecf6);
            strokeRing(r, cx, cy, 25, colour, 2.0f);
            strokeRing(r, cx, cy, 21, colour, 1.0f);
            const std::string name = faceName(doushouqi::kindOf(piece));
            // Longer names (not one character) shrink to stay inside the
            // inner ring with a margin: 32 wide where its chord is about 40.
            int size = 30, w = 0, h = 0;
            text.measureText(name, size, w, h);
            // The loop ends at kMinReadableTextSize even when the name is still wider than 32, so
            // a very long name may reach past the ring rather than become unreadable. w and h keep
            // the last measurement, which the centring below relies on.
            while (w > 32 && size > kMinReadableTextSize) {
                --size;
                text.measureText(name, size, w, h);
            }
            const TextBox face(text, SDL_Rect{cx - 22, cy - 22, 44, 44});
            text.drawText(name, cx - w / 2, cy - h / 2 + 1, colour, size);
            if (selected_ && row == selRow_ && column == selCol_) strokeRing(r, cx, cy, 29, 0xffffffff, 3.0f);
        }

    // Both ends are marked: the origin cell is empty after the move, so its ring is the sign of
    // where the piece came from.
    if (hasLastMove_) {
        strokeRing(r, centreX(lastMove_.fromColumn), centreY(lastMove_.fromRow), 30, 0xff5ac8f0, 2.0f);
        strokeRing(r, centreX(lastMove_.toColumn), centreY(lastMove_.toRow), 30, 0xff5ac8f0, 2.0f);
    }
}

void DouShouQiScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 596, 8, 660, 704, 0xff181f26);
    strokeRect(r, 596, 8, 660, 704, theme::border);
    strokeRect(r, 599, 11, 654, 698, kPanelLine);
    drawTextInRectFitted(r, text, boardGameName(context_, "douShouQi"), SDL_Rect{612, 16, 628, 48}, theme::accent, 38, 24,
                         false);
    drawTextInRectFitted(r, text, trString("ui.doushouqi.rule.board_setup"), SDL_Rect{612, 64, 628, 30}, theme::textDim, 20, 12,
                         false);

    std::string line;
    // kLoss is also the colour of the your-turn line, which sets none of its own; the other
    // branches replace it.
    std::uint32_t colour = kLoss;
    if (gameOver_) {
        // status_ holds text only when a broken rule, or a computer left with nothing but
        // forbidden moves, ended the game. Its being non-empty is therefore what selects the
        // forbidden wording, and won_ tells which side was at fault.
        if (!status_.empty())
            line = trString(won_ ? "ui.doushouqi.result.ai_forbidden" : "ui.doushouqi.result.you_forbidden");
        else
            line = trString(won_ ? "ui.doushouqi.result.you_win" : "ui.doushouqi.result.ai_win");
        colour = won_ ? kWin : kLoss;
    } else if (aiThinking_ == 1) {
        line = trString("ui.doushouqi.status.ai_thinking");
        colour = 0xffb3c1c9;
    } else {
        line = trString("ui.doushouqi.status.your_turn");
    }
    drawTextInRectFitted(r, text, line, SDL_Rect{612, 96, 628, 40}, colour, 30, 16, false);
    drawTextInRectFitted(r, text, logLine_, SDL_Rect{612, 136, 628, 34}, theme::highlight, 22, 12, false);
    drawTextInRectFitted(r, text, trString("ui.doushouqi.tip.ban_summary"), SDL_Rect{612, 172, 628, 52}, theme::textDim, 18, 12,
                         false);

    fillRect(r, 614, 228, 624, 1, kPanelLine);
    drawTextInRectFitted(r, text, trString("ui.doushouqi.label.remaining_pieces"), SDL_Rect{612, 236, 628, 34}, theme::accent,
                         24, 14, false);
    // The counts are taken from the board on each draw, so there is no separate tally to keep in
    // step with captures or a new game.
    int mine = 0, theirs = 0;
    for (std::uint8_t piece : state_.board) {
        if (piece == 0) continue;
        // Side 1's bytes are 17 to 24 (16 + kind) and side 2's are 33 to 40, so with empty cells
        // skipped the rest belong to the computer.
        if (piece >= 16 && piece <= 31)
            ++mine;
        else
            ++theirs;
    }
    drawTextInRectFitted(r, text,
                         trFormat("ui.doushouqi.tpl.count", trString("ui.doushouqi.label.you_red"), std::to_string(mine)),
                         SDL_Rect{612, 272, 296, 36}, 0xff6078e0, 24, 14, false);
    drawTextInRectFitted(r, text,
                         trFormat("ui.doushouqi.tpl.count", trString("ui.doushouqi.label.black_ai"),
                                  std::to_string(theirs)),
                         SDL_Rect{912, 272, 326, 36}, 0xffb3c1c9, 24, 14, false);
    fillRect(r, 614, 314, 624, 1, kPanelLine);

    // tapPlaying repeats these rectangles as plain numbers: 614 + 194 gives its last column 807,
    // and 608 + 52 its last row 659. Moving a button here without changing it there would separate
    // the picture from the part that responds.
    Button reset = buttonOn(SDL_Rect{614, 608, 194, 52}, trString("ui.river_crossing.action.reset"));
    Button rules = buttonOn(SDL_Rect{820, 608, 194, 52}, trString("ui.common.action.rules"));
    Button exit = buttonOn(SDL_Rect{1026, 608, 194, 52}, trString("ui.common.action.exit"));
    drawButton(r, text, reset, 24);
    drawButton(r, text, rules, 24);
    drawButton(r, text, exit, 24);
}

void DouShouQiScreen::drawHint(SDL_Renderer* r, TextCache& text) const {
    drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{606, 664, 640, 42}, theme::textDim, 17, 12);
}

void DouShouQiScreen::drawResultDialog(SDL_Renderer* r, TextCache& text, int width, int height) const {
    const int cx = width / 2, cy = height / 2;
    // The dimming fill has alpha b8, about 72 percent, and needs blending to let the board show
    // through. Blending is then switched off again for the opaque dialog.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, width, height, 0xb8000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 310, cy - 170, 620, 340, 0xff1e2226);
    strokeRect(r, cx - 310, cy - 170, 620, 340, theme::accent);
    drawTextInRectFitted(r, text, trString(won_ ? "ui.doushouqi.result.you_win" : "ui.doushouqi.result.ai_win"),
                         SDL_Rect{cx - 300, cy - 144, 600, 64}, won_ ? kWin : kLoss, 44, 24);
    const bool hasStatus = !status_.empty();
    // An explanation of a broken rule takes precedence over the general win or loss text and is
    // drawn in the highlight colour.
    const std::string body =
        hasStatus ? status_ : trString(won_ ? "ui.doushouqi.result.win_attack" : "ui.doushouqi.result.try_again");
    drawTextInRectFitted(r, text, body, SDL_Rect{cx - 280, cy - 74, 560, 100}, hasStatus ? theme::highlight : theme::textDim, 24, 14);
    drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{cx - 300, cy + 30, 600, 40}, theme::textDim, 17, 12);
    // tapResult tests the same two rectangles, measured from the centre of the context's width and
    // height, so the size passed to render has to agree with those for taps to land on the
    // buttons.
    drawResultButtons(r, text, SDL_Rect{cx - 230, cy + 76, 210, 54}, trString("ui.common.action.again"),
                      SDL_Rect{cx + 20, cy + 76, 210, 54}, trString("ui.common.action.exit"), resultFocus_, 24);
}

void DouShouQiScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) const {
    // Pairs of heading and body, held as text keys and looked up at each draw, so the page follows
    // the language in force at that moment.
    static const char* const kSections[][2] = {
        {"ui.doushouqi.label.rank", "ui.doushouqi.rule.rank_order"},
        {"ui.doushouqi.label.rat_elephant", "ui.doushouqi.rule.rat_elephant"},
        {"ui.doushouqi.label.moves", "ui.doushouqi.rule.move_one"},
        {"ui.doushouqi.label.river_short", "ui.doushouqi.rule.river"},
        {"ui.doushouqi.label.trap", "ui.doushouqi.rule.trap"},
        {"ui.doushouqi.label.nest", "ui.doushouqi.rule.win_condition"},
        {"ui.doushouqi.label.triple", "ui.doushouqi.rule.triple_repetition"},
        {"ui.doushouqi.rule.ban_17_5", "ui.doushouqi.rule.ban_17_5_detail"},
        {"ui.doushouqi.rule.ban_7_3", "ui.doushouqi.rule.ban_7_3_detail"},
    };
    std::vector<RulesSection> sections;
    for (const auto& s : kSections) sections.push_back(RulesSection{trString(s[0]), {trString(s[1])}});
    drawRulesOverlay(r, text, width, height, trString("ui.doushouqi.title_rules"), sections, rulesKeys_.hint());
}

}  // namespace ui

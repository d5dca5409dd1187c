// The chess board, side panel, hint line, promotion dialog, result overlay
// and rules page.
#include <SDL.h>

#include <string>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/board/board_screen_kit.h"
#include "games/board/chess/chess_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace chess_view {

// Two colour pairs for outlinedGlyph. Each side's edge contrasts with its own fill, so a piece
// stays readable on both light and dark squares even though both sides use the same solid glyphs.
constexpr std::uint32_t kWhiteFill = 0xffe8f3f7;
constexpr std::uint32_t kWhiteEdge = 0xff16222e;
constexpr std::uint32_t kBlackFill = 0xff181818;
constexpr std::uint32_t kBlackEdge = 0xffdce8ee;

// U+265A king .. U+265F pawn, UTF-8.
std::string glyph(int kind) {
    // Kinds run 1 to 6 and the code points run the other way, so a king (6) gives 0x265A and a
    // pawn (1) gives 0x265F. Pass the kind without its sign: -6 would give 0x2666, which is a card
    // suit.
    const int code = 0x2660 - kind;
    std::string s;
    // Three-byte UTF-8 form, enough for this range. The king 0x265A becomes E2 99 9A.
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
    return s;
}

void dim(SDL_Renderer* r, int w, int h) {
    fillRect(r, 0, 0, w, h, 0xaa000000);
    // Blending stays off after the veil, so later draws that set no mode of their own write their
    // pixels unmixed.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// Fakes an outline by drawing the glyph in the edge colour one pixel left, right, up and down,
// then the fill on top. The fill has to come last or the shifted copies would cover it.
void outlinedGlyph(TextCache& text, const std::string& g, int x, int y, int size, std::uint32_t fill,
                   std::uint32_t edge) {
    text.drawText(g, x - 1, y, edge, size);
    text.drawText(g, x + 1, y, edge, size);
    text.drawText(g, x, y - 1, edge, size);
    text.drawText(g, x, y + 1, edge, size);
    text.drawText(g, x, y, fill, size);
}

}  // namespace chess_view

using namespace chess_view;

// Paints back to front: the promotion dialog, rules page and result each go over what is already
// there, so the result ends up on top if several are open. The layout is worked out anew from the
// window size on every call.
void ChessGame::render(SDL_Renderer* renderer, TextCache& text, int width, int height) {
    const ChessLayout l = ChessLayout::of(width, height);
    drawTitleBar(renderer, text, width, boardGameName(context_, "chess"), trString("ui.chess.title_sub"));
    drawBoard(renderer, text, l);
    drawSidePanel(renderer, text, l);
    drawHintLine(renderer, text, width, height);
    if (promotionOpen_) drawPromotionDialog(renderer, text, width, height);
    if (rulesOpen_) drawRulesPage(renderer, text, width, height);
    if (over_) drawResult(renderer, text, width, height);
}

void ChessGame::drawBoard(SDL_Renderer* r, TextCache& text, const ChessLayout& l) const {
    const int c = l.cell, S = l.board;
    // True only while the human, who plays white, may act. It gates the target markers and the
    // cursor, so both vanish while the computer's move is pending or the game is over.
    const bool playerTurn = !over_ && position_.side == chess::kWhite && !aiPending_;
    // The board changes only with a move or a selection: painted once, then
    // copied under the cursor.
    std::string key = std::to_string(c) + ',' + std::to_string(lastFrom_) + ',' + std::to_string(lastTo_) + ',' +
                      std::to_string(selected_) + ',' + (over_ ? 'o' : '-') + std::to_string(position_.side) +
                      (playerTurn ? 'p' : '-');
    // The comma after each piece keeps neighbouring values apart, so 1 then 2 cannot read as 12.
    // Anything new that the paint callback below depends on must join this key, or the old picture
    // would stay on screen.
    for (std::int32_t piece : position_.cells) key += std::to_string(piece) + ',';
    if (playerTurn && selected_ >= 0)
        for (const Move& m : selectedMoves_) key += 'm' + std::to_string(m.to) + ',' + std::to_string(m.flags);
    // The layer reaches 16 pixels beyond the squares on each side: they start at (64, 112), the
    // layer at (48, 96). The callback draws in window coordinates.
    boardLayer_.draw(r, SDL_Rect{48, 96, S + 32, S + 32}, key, [&] {
        fillRect(r, 48, 96, S + 32, S + 32, 0xff141e2a);
        fillRect(r, 52, 100, S + 24, S + 24, theme::highlightDeep);
        strokeRect(r, 52, 100, S + 24, S + 24, theme::border);
        const auto fillSquare = [&](int sq, std::uint32_t colour) {
            fillRect(r, 64 + (sq % 8) * c, 112 + (sq / 8) * c, c, c, colour);
        };
        // An even row plus column is a light square: a8 is 0 + 0 and h1 is 7 + 7, both light.
        for (int sq = 0; sq < 64; ++sq) fillSquare(sq, (sq / 8 + sq % 8) % 2 == 0 ? 0xffb5d9f0 : 0xff6388b5);
        // The two squares are set as a pair: only lastFrom_ is tested, so lastTo_ must be valid
        // whenever lastFrom_ is not negative.
        if (lastFrom_ >= 0) {
            fillSquare(lastFrom_, 0xff6ec4d6);
            fillSquare(lastTo_, 0xff6ec4d6);
        }
        // These fills replace one another, so the later one wins: a selected king that stands in
        // check shows the check colour, not the selection colour.
        if (selected_ >= 0) fillSquare(selected_, 0xff78e0f7);
        if (!over_ && chess::inCheck(position_, position_.side))
            for (int sq = 0; sq < 64; ++sq)
                if (position_.cells[static_cast<std::size_t>(sq)] == chess::kKing * position_.side) {
                    // Stops at the first king, the same one chess::inCheck tests.
                    fillSquare(sq, 0xff505cd6);
                    break;
                }
        for (int i = 0; i < 8; ++i) {
            // File letters sit 16 pixels above the board's bottom edge (112 + S), inside the last
            // row. Rank digits run down the first column from 8, because row 0 is rank 8.
            text.drawText(std::string(1, static_cast<char>('a' + i)), 68 + i * c, S + 96, 0xff233c5a, 13);
            text.drawText(std::string(1, static_cast<char>('8' - i)), 68, 115 + i * c, 0xff233c5a, 13);
        }
        if (playerTurn && selected_ >= 0)
            for (const Move& m : selectedMoves_) {
                const float cx = static_cast<float>(64 + (m.to % 8) * c + c / 2);
                const float cy = static_cast<float>(112 + (m.to / 8) * c + c / 2);
                // A ring marks a capture, a dot a quiet move. En passant needs its flag tested
                // because the target square is empty: a pawn on e5 taking one on d5 lands on d6.
                // The dot's radius is 12 for a cell of 80 and never drops below 4.
                if (position_.cells[static_cast<std::size_t>(m.to)] != 0 || (m.flags & chess::kEnPassant))
                    drawCircle(r, cx, cy, static_cast<float>(c * 42 / 100), 0xff1e2d46, false, 1.0f);
                else
                    drawCircle(r, cx, cy, static_cast<float>(std::max(c * 15 / 100, 4)), 0xff1e2d46, true);
            }
        // Pieces are painted after the rings and so lie over them. A cell of 80 gives a glyph size
        // of 59.
        const int size = static_cast<int>(c * 0.74);
        for (int sq = 0; sq < 64; ++sq) {
            const int piece = position_.cells[static_cast<std::size_t>(sq)];
            if (piece == 0) continue;
            drawPiece(text, 64 + (sq % 8) * c + c / 2, 112 + (sq / 8) * c + c / 2, piece > 0 ? piece : -piece,
                      piece > 0 ? chess::kWhite : chess::kBlack, size);
        }
    });
    // The cursor in a colour that shows on the light squares as well as on
    // the dark ones (the highlight colour is close to the light squares').
    if (playerTurn && !promotionOpen_) {
        // Drawn outside the cached layer, so moving the cursor does not repaint the board. Three
        // nested outlines, each a pixel further in, make one thicker frame.
        const int x = 64 + (cursor_ % 8) * c, y = 112 + (cursor_ / 8) * c;
        strokeRect(r, x + 2, y + 2, c - 4, c - 4, theme::info);
        strokeRect(r, x + 3, y + 3, c - 6, c - 6, theme::info);
        strokeRect(r, x + 4, y + 4, c - 8, c - 8, theme::info);
    }
}

void ChessGame::drawPiece(TextCache& text, int cx, int cy, int kind, int side, int size) const {
    const std::string g = glyph(kind);
    int w = 0, h = 0;
    text.measureText(g, size, w, h);
    // Centres the measured glyph on (cx, cy), then lifts it by a twelfth of its size, 4 pixels at
    // size 59.
    const int x = cx - w / 2, y = cy - size / 12 - h / 2;
    if (side == chess::kWhite)
        outlinedGlyph(text, g, x, y, size, kWhiteFill, kWhiteEdge);
    else
        outlinedGlyph(text, g, x, y, size, kBlackFill, kBlackEdge);
}

void ChessGame::drawSidePanel(SDL_Renderer* r, TextCache& text, const ChessLayout& l) const {
    const int x = l.panelX, pw = l.panelW, S = l.board, tx = x + 28;
    fillRect(r, x, 112, pw, S, theme::panel);
    strokeRect(r, x, 112, pw, S, theme::border);
    strokeRect(r, x + 4, 116, pw - 8, S - 8, theme::panelRaised);
    // Leaves 28 pixels free on both sides of the panel, since tx is x + 28.
    const int lineW = pw - 56;
    const auto line = [&](const std::string& s, int px, int y, int w, int h, std::uint32_t colour, int size) {
        drawTextInRectFitted(r, text, s, SDL_Rect{px, y, w, h}, colour, size, 11, false);
    };
    line(trString("ui.chess.label.current_state"), tx, 126, lineW, 24, theme::textDim, 16);
    line(status_, tx, 148, lineW, 40, statusColour_, 28);
    drawPiece(text, x + 46, 210, chess::kKing, chess::kWhite, 32);
    // The label starts at x + 72, 44 pixels right of tx to clear the king, so its width shrinks by
    // 44 to keep the same right edge.
    line(trString("ui.chess.label.you_white"), x + 72, 192, lineW - 44, 32, theme::text, 21);
    drawPiece(text, x + 46, 248, chess::kKing, chess::kBlack, 32);
    line(trString("ui.chess.label.ai_black"), x + 72, 230, lineW - 44, 30, theme::text, 21);
    drawLine(r, tx, 262, x + pw - 28, 262, theme::panelRaised);
    line(trString("ui.chess.label.mode"), tx, 270, lineW, 24, theme::textDim, 16);
    line(trString("ui.chess.label.last_move") + (lastMoveText_.empty() ? "-" : lastMoveText_), tx, 294, lineW, 24,
         theme::text, 17);
    const SDL_Rect rb = l.rulesButton(), nb = l.newGameButton();
    Button rules = buttonOn(rb, trString("ui.common.action.rules"));
    // The button keeps its hovered look for as long as the rules page is open.
    rules.hovered = rulesOpen_;
    drawButton(r, text, rules, 24);
    drawButton(r, text, buttonOn(nb, trString("ui.chess.action.reset")), 24);
    line(trString("ui.chess.label.gameplay_points"), tx, 448, lineW, 24, theme::textDim, 16);
    static const char* const kBullets[] = {"ui.chess.rule.bullet_move", "ui.chess.rule.bullet_special",
                                           "ui.chess.rule.bullet_promo", "ui.chess.rule.bullet_checkmate"};
    // The bullets share the panel below the heading.
    const int step = std::min(36, (S + 100 - 476) / 4);
    // With S = 480 the step is (580 - 476) / 4 = 26; from S = 520 it stays at 36. The last bullet
    // ends at least 12 pixels above the panel's bottom edge. Below S = 380 the step falls to zero
    // or less and the rows collapse. The 4 here, the divisor and the array length must change
    // together.
    for (int i = 0; i < 4; ++i) line(trString(kBullets[i]), tx, 476 + step * i, lineW, step, theme::text, 16);
}

void ChessGame::drawHintLine(SDL_Renderer* r, TextCache& text, int w, int h) const {
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{40, h - 56, w - 80, 44}, theme::textDim, 18, 12);
}

void ChessGame::drawPromotionDialog(SDL_Renderer* r, TextCache& text, int w, int h) const {
    dim(r, w, h);
    fillRect(r, w / 2 - 280, h / 2 - 110, 560, 220, theme::panel);
    strokeRect(r, w / 2 - 280, h / 2 - 110, 560, 220, theme::border);
    drawTextInRectFitted(r, text, trString("ui.chess.status.promotion"), SDL_Rect{w / 2 - 270, h / 2 - 100, 540, 56},
                         theme::accent, 26, 14);
    // promotionChoice_ indexes this array and the boxes alike, so 0 is the queen and 3 the knight,
    // the order listed for Move::promotion.
    static const int kKinds[4] = {chess::kQueen, chess::kRook, chess::kBishop, chess::kKnight};
    for (int i = 0; i < 4; ++i) {
        const SDL_Rect box = ChessLayout::promotionBox(w, h, i);
        const bool current = i == promotionChoice_;
        fillSdlRect(r, box, current ? theme::highlight : 0xff405c78);
        strokeSdlRect(r, box, current ? theme::accent : theme::border);
        const std::string g = glyph(kKinds[i]);
        int gw = 0, gh = 0;
        text.measureText(g, 64, gw, gh);
        // The column comes from the box but the height from the window's centre, so moving the
        // boxes vertically means changing this line too. White colours suffice because the human
        // plays white.
        outlinedGlyph(text, g, box.x + box.w / 2 - gw / 2, h / 2 + 9 - gh / 2, 64, kWhiteFill, kWhiteEdge);
    }
}

void ChessGame::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) const {
    // Shows result_ and resultColour_ as already stored; nothing about the outcome is worked out
    // while drawing.
    drawResultPanel(r, text, w, h, result_, resultColour_, trString("ui.chess.result.sub"), overKeys_.hint(),
                    trString("ui.chess.fragment.back_suffix"), ResultRows{-100, -28, 44, 24, 48, 40, 88});
}

void ChessGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) const {
    // Key names are filled in from input actions instead of being written into the texts. The
    // promotion hint takes two, Move first and then Back, so its text must expect them in that
    // order.
    const std::vector<RulesSection> sections = boardRulesSections(
        trString("ui.chess.rule.intro"), numberedTexts("ui.chess.rule.item", 8),
        {trFormat("ui.chess.rule.hint_select", boardKeyNames({input::Confirm, input::Enter})),
         trString("ui.chess.rule.hint_move"),
         trFormat("ui.chess.rule.hint_promo", boardKeyNames({input::Move}), boardKeyNames({input::Back}))});
    drawRulesOverlay(r, text, w, h, trString("ui.common.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui

// The puzzle screen's board, side panel, result dialog and rules page, and
// the mapping of taps, keys and directions to its actions.
#include <cmath>
#include <cstdio>
#include <map>

#include "app/box_draw.h"
#include "app/draw.h"
#include "app/text_audit.h"
#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "games/board/xiangqi/xiangqi_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr int kRuleWidth = 1010;  // the rules page's text column

// Board points lie 67 pixels apart: files 0 to 8 run from x 38 to 574, and ranks 0 to 9 from y 661
// up to 58. onPlayingTap turns taps back with the same numbers, so they have to change together.
int pointX(int file) { return 38 + 67 * file; }
int pointY(int rank) { return 661 - 67 * rank; }

// Red's file numbers along the bottom, nine to one from file 0 to file 8, in
// the current language (kept per language: the settings can switch it).
const std::vector<std::string>& fileNumerals() {
    static std::map<std::string, std::vector<std::string>> byLanguage;
    // operator[] adds an empty list for a language seen for the first time, which the loop then
    // fills. A map never moves its elements, so references handed out earlier stay valid.
    std::vector<std::string>& numerals = byLanguage[currentLanguage()];
    if (numerals.empty())
        for (int n = xiangqi::kFiles; n >= 1; --n) numerals.push_back(lookupText("ui.xiangqi.label.file_" + std::to_string(n)));
    return numerals;
}

void drawCentred(TextCache& cache, const std::string& s, int cx, int cy, std::uint32_t colour, int size) {
    int w = 0, h = 0;
    cache.measureText(s, size, w, h);
    cache.drawText(s, cx - w / 2, cy - h / 2, colour, size);
}

bool inRect(int x, int y, int rx, int ry, int rw, int rh) { return x >= rx && x < rx + rw && y >= ry && y < ry + rh; }

}  // namespace

void XiangqiGame::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    // The board, its words and the pieces change only with a move or a
    // selection: painted once, then copied under the cursor. The board's
    // frame covers the whole area, so the copy is opaque.
    std::string key = board_.toFen();
    // These squares are part of the key because drawPieces paints the selection, its targets and
    // the last move into the layer. The cursor is not, so moving it costs no repaint.
    for (xiangqi::Square s : {selection_, lastFrom_, lastTo_})
        key += ',' + std::to_string(s.file) + ',' + std::to_string(s.rank);
    key += boardFace_.loaded() ? 'f' : '-';
    boardLayer_.draw(r, SDL_Rect{0, 0, 614, 720}, key, [&] {
        drawBoard(r);
        TextCache& bt = boardFace_.cacheOr(text);
        // River words and file numbers, printed on the board: the cursor and
        // the pieces go over them.
        {
            const TextRoleScope boardFace(TextRole::Artwork);
            int rw = 0, rh = 0;
            const std::string river = translate("ui.xiangqi.label.river");
            bt.measureText(river, 32, rw, rh);
            // The river is the gap between rank 5 at y 326 and rank 4 at 393; a word of height rh
            // is centred in those 67 pixels. The first word's height serves both, which keeps them
            // on one line.
            drawTextCentered(r, bt, river, 172, 326 + (67 - rh) / 2, disc::line, 32);
            drawTextCentered(r, bt, translate("ui.xiangqi.label.border"), 440, 326 + (67 - rh) / 2, disc::line, 32);
            int nw = 0, nh = 0;
            bt.measureText(fileNumerals()[0], 17, nw, nh);
            for (int f = 0; f < xiangqi::kFiles; ++f) {
                drawTextCentered(r, bt, std::to_string(f + 1), pointX(f), 4, disc::line, 17);
                drawTextCentered(r, bt, fileNumerals()[static_cast<std::size_t>(f)], pointX(f), 717 - nh,
                                 disc::line, 17);
            }
        }
        drawPieces(r);
    });
    // Two nested outlines centred on the point: for file 0 the outer one starts at x 7 and is 63
    // wide, around 38.
    strokeRect(r, 67 * cursor_.file + 7, 630 - 67 * cursor_.rank, 63, 63, theme::info);
    strokeRect(r, 67 * cursor_.file + 8, 631 - 67 * cursor_.rank, 61, 61, theme::info);
    drawSidePanel(r, text, width);
    // The rules page comes before the result, as in keyTable(): it can be opened over a finished
    // game, and closing it shows the result again.
    if (rulesOpen_) {
        drawRulesPage(r, text, width);
    } else if (finished_) {
        drawResultDialog(r, text, width, height);
    } else {
        drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{622, 662, 646, 52}, theme::textDim, 17, 12);
    }
}

void XiangqiGame::drawBoard(SDL_Renderer* r) {
    // Starts outside the layer and reaches its far edges or beyond: from -2 over 616 to x 614,
    // from -4 over 727 to y 723, against a layer of 614 by 720.
    fillRect(r, -2, -4, 616, 727, disc::frame);
    fillRect(r, 2, 0, 608, 719, disc::wood);
    strokeRect(r, 2, 0, 608, 719, disc::frame);
    strokeRect(r, 28, 48, 556, 623, disc::line);
    strokeRect(r, 29, 49, 554, 621, disc::line);
    for (int rank = 0; rank < xiangqi::kRanks; ++rank) drawLine(r, 38, pointY(rank), 574, pointY(rank), disc::line);
    for (int f = 0; f < xiangqi::kFiles; ++f) {
        if (f == 0 || f == 8) {
            drawLine(r, pointX(f), 58, pointX(f), 661, disc::line);
        } else {
            drawLine(r, pointX(f), 58, pointX(f), 326, disc::line);
            drawLine(r, pointX(f), 393, pointX(f), 661, disc::line);
        }
    }
    // Palace diagonals.
    drawLine(r, 239, 58, 373, 192, disc::line);
    drawLine(r, 373, 58, 239, 192, disc::line);
    drawLine(r, 239, 527, 373, 661, disc::line);
    drawLine(r, 373, 527, 239, 661, disc::line);
    // The palaces' corners, so the diagonals end on a full point.
    for (int x : {239, 373})
        for (int y : {58, 192, 527, 661}) drawLine(r, x, y, x, y, disc::line);
    // Point marks of the cannons and pawns.
    auto mark = [&](int f, int rank) {
        const int x = pointX(f), y = pointY(rank);
        for (int sx : {-1, 1}) {
            if ((f == 0 && sx < 0) || (f == 8 && sx > 0)) continue;
            for (int sy : {-1, 1}) {
                // Each corner sits 6 pixels off the point, with two arms of 8 leading away. For
                // file 1, rank 2 the point is (105, 527), and the lower right corner at (111, 533)
                // reaches to x 119 and y 541.
                const int cx = x + 6 * sx, cy = y + 6 * sy;
                drawLine(r, cx, cy, cx + 8 * sx, cy, disc::line);
                drawLine(r, cx, cy, cx, cy + 8 * sy, disc::line);
            }
        }
    };
    for (int f = 0; f <= 8; f += 2) {
        mark(f, 3);
        mark(f, 6);
    }
    for (int f : {1, 7}) {
        mark(f, 2);
        mark(f, 7);
    }
}

void XiangqiGame::drawPieces(SDL_Renderer* r) {
    TextCache& bt = boardFace_.cacheOr(*context_.textCache);
    if (hasSelection()) {
        // The list covers the whole side to move, so the moves of other pieces are skipped. A
        // target with a piece on it is a capture and gets a ring instead of a dot.
        for (const xiangqi::Move& m : board_.legalMoves()) {
            if (!(m.from == selection_)) continue;
            const int x = pointX(m.to.file), y = pointY(m.to.rank);
            if (board_.at(m.to))
                drawCircle(r, x, y, 26, theme::bad, false);
            else
                drawCircle(r, x, y, 7, 0xff50a03c, true);
        }
    }
    for (int f = 0; f < xiangqi::kFiles; ++f)
        for (int rank = 0; rank < xiangqi::kRanks; ++rank) {
            const int code = board_.at(f, rank);
            if (!code) continue;
            const int x = pointX(f), y = pointY(rank);
            const std::uint32_t side = xiangqi::isRedPiece(code) ? disc::redInk : disc::blackInk;
            drawDiscFace(r, x, y, 26, side);
            {
                const TextRoleScope face(TextRole::Artwork);
                drawCentred(bt, xiangqi::pieceGlyph(code), x, y, side, 28);
            }
            // Radius 30 lies outside the disc's 26, so the ring stays visible around the piece.
            if (selection_ == xiangqi::Square{f, rank}) drawCircle(r, x, y, 30, theme::accent, false, 2.0f);
        }
    // Drawn after all the pieces, so that no disc covers a ring. Nothing is marked unless both
    // squares are on the board.
    if (lastFrom_.onBoard() && lastTo_.onBoard())
        for (xiangqi::Square s : {lastFrom_, lastTo_}) drawCircle(r, pointX(s.file), pointY(s.rank), 29, disc::lastMove, false);
}

void XiangqiGame::drawSidePanel(SDL_Renderer* r, TextCache& text, int width) {
    // The move record (and the status line quoting a move) in the rules'
    // own notation and glyphs, in every language.
    const TextRoleScope notation(std::vector<std::string>(moveTexts_.begin(), moveTexts_.end()));
    fillRect(r, 614, 0, 662, 719, theme::panel);
    strokeRect(r, 614, 0, 662, 719, theme::border);
    strokeRect(r, 618, 4, 654, 711, theme::panelRaised);
    drawTextInRectFitted(r, text, boardGameName(context_, "xiangqi"), SDL_Rect{780, 8, 330, 40}, theme::accent, 30,
                         20);
    drawTextInRectFitted(r, text, translate("ui.xiangqi.title_endgame_sub"), SDL_Rect{780, 48, 330, 26},
                         theme::textDim, 17, 12);
    // onPlayingTap tests this same rectangle by its own numbers, 144 by 52 from (width - 168, 20),
    // and the buttons further down likewise; a button moved here has to move there too.
    fillRect(r, width - 168, 20, 144, 52, 0xff323e46);
    strokeRect(r, width - 168, 20, 144, 52, theme::border);
    drawTextInBox(text, translate("ui.common.action.exit"), width - 168, 20, 144, 52, 0xffbec8eb, 24);

    const xiangqi::PuzzleEntry& entry = (*active_)[static_cast<std::size_t>(index_)];
    // Each line keeps to its own row of the panel.
    const auto line = [&](const std::string& s, int y, int h, std::uint32_t colour, int size) {
        drawTextInRectFitted(r, text, s, SDL_Rect{636, y, 618, h}, colour, size, 12, false);
    };
    line(translate("ui.xiangqi.label.endgame") + lookupText(puzzleName_), 80, 32, theme::accent, 24);
    drawTextInRectFitted(r, text,
                         trFormat("ui.xiangqi.tpl.round_prefix_game_unit", std::to_string(index_ + 1),
                                  std::to_string(active_->size())),
                      SDL_Rect{636, 112, 470, 26}, theme::textDim, 18, 12, false);
    if (context_.labList && isSolved(entry.puzzleId)) {
        const TextBox box(text, SDL_Rect{1110, 112, 146, 26});
        drawTextRight(r, text, translate("ui.xiangqi.status.completed"), 1252, 116, theme::good, 18);
    }
    std::string record;
    // For a puzzle with a line, having run out of it outranks having left it; every other case
    // shows the puzzle's series.
    if (entry.hasLine && replay_.exhausted)
        record = translate("ui.xiangqi.tip.record_end_engine");
    else if (entry.hasLine && replay_.stopped)
        record = translate("ui.xiangqi.tip.deviate_engine");
    else
        record = translate("ui.xiangqi.label.record") + lookupText(entry.series);
    line(record, 136, 26, theme::textDim, 18);
    if (board_.sideToMove == xiangqi::kBlack)
        line(translate("ui.xiangqi.status.black_turn_ai"), 162, 28, theme::info, 22);
    else
        line(translate("ui.xiangqi.status.red_turn_you"), 162, 28, 0xff6478e6, 22);
    // Plies are rounded up to full moves: 1 and 2 plies show 1, 3 plies show 2.
    line(translate("ui.xiangqi.label.moves") + std::to_string((plies_ + 1) / 2), 188, 26, theme::text, 18);
    line(statusText(), 214, 28, theme::highlight, 20);
    drawLine(r, 634, 244, 1256, 244, theme::border);
    line(translate("ui.xiangqi.label.move"), 250, 28, theme::accent, 20);
    drawMoveList(r, text, 638, 282);

    auto button = [&](const char* key, int x, int y, int w, int h, int size) {
        drawButton(r, text, buttonOn(SDL_Rect{x, y, w, h}, translate(key)), size);
    };
    // Inside a campaign the puzzle cannot be switched: these two buttons are missing here, and the
    // taps and page keys check the same flag.
    if (!context_.campaign) button("ui.xiangqi.action.prev_game", 634, 560, 196, 40, 21);
    button("ui.xiangqi.action.restart", 846, 560, 196, 40, 21);
    if (!context_.campaign) button("ui.xiangqi.action.next_game", 1058, 560, 196, 40, 21);
    button("ui.common.action.rules", 634, 610, 622, 40, 22);
}

void XiangqiGame::drawMoveList(SDL_Renderer*, TextCache& text, int x, int y) {
    const int n = static_cast<int>(moveTexts_.size());
    if (n == 0) {
        text.drawText(translate("ui.xiangqi.status.no_move_red_first"), x, y, theme::textDim, 18);
        return;
    }
    // The last ten plies are shown, or eleven, since the start must be an even index for red's
    // move to open each row. With 13 plies start goes from 3 to 2, k is 2, and six rows numbered 2
    // to 7 follow.
    int start = std::max(n - 10, 0);
    if (start % 2) --start;
    int k = start / 2 + 1;
    for (int i = start; i < n; i += 2, ++k, y += 25) {
        {
            const TextBox box(text, SDL_Rect{x - 2, y - 2, 46, 26});
            text.drawText(std::to_string(k) + ".", x, y, theme::textDim, 18);
        }
        {
            const TextBox box(text, SDL_Rect{x + 42, y - 2, 113, 26});
            text.drawText(moveTexts_[static_cast<std::size_t>(i)], x + 44, y, theme::text, 18);
        }
        if (i + 1 < n) {
            const TextBox box(text, SDL_Rect{x + 153, y - 2, 160, 26});
            text.drawText(moveTexts_[static_cast<std::size_t>(i + 1)], x + 155, y, theme::text, 18);
        }
    }
}

void XiangqiGame::drawResultDialog(SDL_Renderer* r, TextCache& text, int width, int height) {
    const TextRoleScope notation(std::vector<std::string>(moveTexts_.begin(), moveTexts_.end()));
    const int cx = width / 2, cy = height / 2;
    fillRect(r, 0, 0, width, height, 0xaa000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 320, cy - 150, 640, 300, theme::panel);
    strokeRect(r, cx - 320, cy - 150, 640, 300, theme::border);
    drawTextInRectFitted(r, text,
                         translate(won_ ? "ui.xiangqi.result.endgame_win_exclaim" : "ui.xiangqi.result.endgame_fail"),
                      SDL_Rect{cx - 300, cy - 120, 600, 64}, won_ ? theme::good : theme::bad, 40, 24);
    drawTextInRectFitted(r, text, translate("ui.xiangqi.label.endgame") + lookupText(puzzleName_),
                      SDL_Rect{cx - 300, cy - 42, 600, 36}, theme::text, 24, 14);
    drawTextInRectFitted(r, text, statusText(), SDL_Rect{cx - 300, cy - 2, 600, 32}, theme::textDim, 20, 12);
    drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{cx - 300, cy + 34, 600, 44}, theme::textDim, 17, 12);
    drawResultButtons(r, text, SDL_Rect{cx - 220, cy + 82, 200, 52}, translate("ui.xiangqi.action.back_list"),
                      SDL_Rect{cx + 20, cy + 82, 200, 52}, translate("ui.xiangqi.action.next_game"), resultFocus_,
                      22);
}

// Draws the line character by character, because the piece names before the colon come from the
// board's face and the rest from the normal one. x moves on by each character's measured width.
void XiangqiGame::drawRuleLine(TextCache& text, const std::string& line, int x, int y) {
    // Long translations shrink to the page's width.
    const int size = fittedTextSize(text, line, 26, kRuleWidth);
    static const char* const kGlyphs[] = {"帅", "将", "仕", "士", "相", "象", "马", "車", "车",
                                          "炮", "砲", "兵", "卒", "帥", "將", "馬", "俥"};
    TextCache& bt = boardFace_.cacheOr(text);
    // Only the part up to the full-width colon names pieces; the same characters in the
    // explanation after it stay in the text face. A line without that colon is treated as all
    // name.
    bool beforeColon = true;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Length of the UTF-8 sequence from its lead byte: 0xC2 gives 2, 0xE5 gives 3, and a byte
        // that fits no pattern counts as 1, so the loop always moves on.
        const std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > line.size()) break;
        std::string ch = line.substr(i, len);
        i += len;
        if (ch == "：") beforeColon = false;
        bool glyph = false;
        if (beforeColon)
            for (const char* g : kGlyphs) glyph = glyph || ch == g;
        if (glyph) {
            // These simplified forms are drawn as their traditional ones; the other listed
            // characters keep their shape. The swap comes before measuring, so the width belongs
            // to the character drawn.
            if (ch == "帅") ch = "帥";
            else if (ch == "将") ch = "將";
            else if (ch == "马") ch = "馬";
            else if (ch == "车") ch = "車";
        }
        TextCache& cache = glyph ? bt : text;
        int w = 0, h = 0;
        cache.measureText(ch, size, w, h);
        cache.drawText(ch, x, y, theme::text, size);
        x += w;
    }
}

void XiangqiGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int width) {
    const int cx = width / 2;
    fillRect(r, 0, 0, width, context_.height, 0xc8000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 560, 46, 1120, 610, 0xff333333);
    strokeRect(r, cx - 560, 46, 1120, 610, theme::accent);
    const TextBox page(text, SDL_Rect{cx - 556, 50, 1112, 602});
    drawTextCentered(r, text, translate("ui.common.action.rules"), cx, 62, theme::accent, 40);
    const std::string board = translate("ui.xiangqi.rule.board");
    text.drawText(board, cx - 496, 126, theme::text, fittedTextSize(text, board, 26, kRuleWidth));
    static const char* const kLines[] = {"ui.xiangqi.rule.king_move",    "ui.xiangqi.rule.shi_move",
                                         "ui.xiangqi.rule.elephant_move", "ui.xiangqi.rule.horse_move",
                                         "ui.xiangqi.rule.chariot_move", "ui.xiangqi.rule.cannon_move",
                                         "ui.xiangqi.rule.pawn_move"};
    int y = 176;
    for (const char* key : kLines) {
        // The two bytes are a middle dot in UTF-8; the space after them also ends the hex escape,
        // which would otherwise take in any hex digit that follows.
        drawRuleLine(text, "\xC2\xB7 " + translate(key), cx - 496, y);
        y += 50;
    }
    const std::string mate = translate("ui.xiangqi.rule.checkmate_rule");
    text.drawText(mate, cx - 496, 530, theme::text, fittedTextSize(text, mate, 26, kRuleWidth));
    drawTextInRectFitted(r, text, rulesKeys_.hint(), SDL_Rect{cx - 540, 600, 1080, 50}, theme::textDim, 22, 12);
}

// ---------------------------------------------------------------- input

void XiangqiGame::moveCursor(int dx, int dy) {
    std::vector<xiangqi::Square> candidates;
    // With a piece selected the cursor visits only its legal targets, otherwise only red's pieces;
    // it jumps from one to the next instead of going point by point.
    if (hasSelection()) {
        for (const xiangqi::Move& m : board_.legalMoves())
            if (m.from == selection_) candidates.push_back(m.to);
    } else {
        for (int f = 0; f < xiangqi::kFiles; ++f)
            for (int rank = 0; rank < xiangqi::kRanks; ++rank)
                if (xiangqi::isRedPiece(board_.at(f, rank))) candidates.push_back({f, rank});
    }
    if (candidates.empty()) return;
    // How far a square lies in the pressed direction, negative behind the cursor. Up is dy < 0 but
    // a higher rank, hence the swapped signs; a horizontal direction outranks a vertical one given
    // with it.
    auto advanceOf = [&](xiangqi::Square c) {
        const int df = c.file - cursor_.file, dr = c.rank - cursor_.rank;
        return dx > 0 ? df : dx < 0 ? -df : dy < 0 ? dr : dy > 0 ? -dr : 0;
    };
    auto distanceOf = [&](xiangqi::Square c) { return std::abs(c.file - cursor_.file) + std::abs(c.rank - cursor_.rank); };
    const xiangqi::Square* best = nullptr;
    for (const xiangqi::Square& c : candidates) {
        if (advanceOf(c) <= 0) continue;
        // The smallest step forward wins, and the distance only settles ties. Going right from (4,
        // 0), (5, 6) is taken before (6, 0): its step is 1 against 2, though it is farther away.
        if (!best || advanceOf(c) < advanceOf(*best) ||
            (advanceOf(c) == advanceOf(*best) && distanceOf(c) < distanceOf(*best)))
            best = &c;
    }
    // Nothing lies ahead, so wrap round. No candidate has a positive step now, and the smallest is
    // the farthest one behind: going right from file 8 with pieces on files 0 and 4, steps of -8
    // and -4 lead to file 0.
    if (!best)
        for (const xiangqi::Square& c : candidates)
            if (!best || advanceOf(c) < advanceOf(*best) ||
                (advanceOf(c) == advanceOf(*best) && distanceOf(c) < distanceOf(*best)))
                best = &c;
    const xiangqi::Square old = cursor_;
    cursor_ = *best;
    if (inputDebug_)
        std::fprintf(stderr, "[xq-focus] (%d,%d)->(%d,%d) sel=%d cand=%d\n", old.file, old.rank, cursor_.file,
                     cursor_.rank, hasSelection() ? 1 : 0, static_cast<int>(candidates.size()));
}

// Decides whether Confirm and Enter apply. With a piece selected the cursor's square always acts;
// without one it has to hold a red piece.
bool XiangqiGame::cursorActs() const {
    return !busy() && (hasSelection() || xiangqi::isRedPiece(board_.at(cursor_.file, cursor_.rank)));
}

// Fills the three tables keyTable() chooses from. A key may stand in several entries, whose last
// argument, a condition, tells them apart. The handlers capture this, so the object has to stay at
// its address as long as the tables are used.
void XiangqiGame::buildKeyTables() {
    const auto rules = [this] { rulesOpen_ = true; };
    const auto leave = [this] { done_ = true; };
    const auto free = [this] { return !busy(); };
    const auto lab = [this] { return !context_.campaign; };
    const auto labFree = [this] { return !context_.campaign && !busy(); };
    // Drops a selection first and leaves only without one. Back is entered twice with opposite
    // conditions, so that its text names what it will do; Start shares the handler.
    const auto back = [this] {
        if (hasSelection())
            selection_ = {-1, -1};
        else
            done_ = true;
    };
    const auto act = [this] { actAt(cursor_.file, cursor_.rank); };
    playKeys_.on(input::Tap, "ui.xiangqi.key.select", [this](const input::Event& e) { onPlayingTap(e.x, e.y); }, free)
        .on(input::Confirm, "ui.xiangqi.key.select", act, [this] { return cursorActs(); })
        .on(input::Enter, "ui.xiangqi.key.select", act, [this] { return cursorActs(); })
        .on(input::Move, "ui.xiangqi.key.move", [this](const input::Event& e) { moveCursor(e.dx, e.dy); }, free)
        .on(input::Back, "ui.xiangqi.key.deselect", back, [this] { return !busy() && hasSelection(); })
        .on(input::Back, "ui.common.action.exit", back, [this] { return !busy() && !hasSelection(); })
        .on(input::Start, "", back, free)
        .on(input::PagePrev, "ui.xiangqi.key.switch", [this] { switchPuzzle(-1); }, labFree)
        .on(input::PageNext, "ui.xiangqi.key.switch", [this] { switchPuzzle(1); }, labFree)
        .on(input::Help, "ui.common.action.rules", rules)
        .on(input::Tab, "ui.common.action.rules", rules, free);

    const auto next = [this] { switchPuzzle(1); };
    const auto nextFocused = [this] { return resultFocus_ == 1 && !context_.campaign; };
    // Exactly one of the two holds while the focus is 0 or 1: in a campaign Confirm leads back to
    // the list even with focus 1.
    const auto backFocused = [this] { return resultFocus_ == 0 || context_.campaign; };
    resultKeys_.on(input::Tap, "", [this](const input::Event& e) { onResultTap(e.x, e.y); })
        .on(KeyInput(input::Move, MoveAxis::Left), "ui.xiangqi.key.choose", [this] { resultFocus_ = 0; },
            [this] { return resultFocus_ == 1; })
        .on(KeyInput(input::Move, MoveAxis::Right), "ui.xiangqi.key.choose", [this] { resultFocus_ = 1; },
            [this] { return resultFocus_ == 0; })
        .on(input::Confirm, "ui.xiangqi.action.next_game", next, nextFocused)
        .on(input::Enter, "ui.xiangqi.action.next_game", next, nextFocused)
        .on(input::Confirm, "ui.xiangqi.action.back_list", leave, backFocused)
        .on(input::Enter, "ui.xiangqi.action.back_list", leave, backFocused)
        .on(input::Back, "ui.xiangqi.action.back_list", leave)
        .on(input::Start, "", leave)
        .on(input::PagePrev, "ui.xiangqi.key.switch", [this] { switchPuzzle(-1); }, lab)
        .on(input::PageNext, "ui.xiangqi.key.switch", next, lab)
        .on(input::Help, "ui.common.action.rules", rules);

    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; });
}

const KeyTable* XiangqiGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (finished_) return &resultKeys_;
    return &playKeys_;
}

void XiangqiGame::onResultTap(int x, int y) {
    const int cx = context_.width / 2, cy = context_.height / 2;
    // Only the next-puzzle button is tested; a tap anywhere else leaves, and in a campaign every
    // tap does.
    if (inRect(x, y, cx + 20, cy + 82, 200, 52) && !context_.campaign)
        switchPuzzle(1);
    else
        done_ = true;
}

void XiangqiGame::onPlayingTap(int x, int y) {
    const int w = context_.width;
    if (x >= w - 168 && x < w - 24 && y >= 20 && y <= 71) {
        done_ = true;
        return;
    }
    if (x >= 634 && x <= 1255 && y >= 610 && y <= 649) {
        rulesOpen_ = true;
        return;
    }
    // No return for the rest of this row: y 560 to 599 also crosses the board, and a tap there has
    // to go on to it. Beside the buttons nothing happens, as the panel's left edge at x 614
    // already rounds to file 9.
    if (y >= 560 && y <= 599) {
        if (x >= 846 && x <= 1041) {
            startPuzzle();
            return;
        }
        if (!context_.campaign && x >= 634 && x <= 829) {
            switchPuzzle(-1);
            return;
        }
        if (!context_.campaign && x >= 1058 && x <= 1253) {
            switchPuzzle(1);
            return;
        }
    }
    // Rounds to the nearest point: a tap at (110, 520) gives 72 / 67, file 1, and 462 / 67, row 7
    // from the top, which is rank 2.
    const int f = static_cast<int>(std::lround((x - 38) / 67.0));
    const int q = static_cast<int>(std::lround((y - 58) / 67.0));
    const int rank = 9 - q;
    // Taps well beyond the outer points, the panel among them, round to a file or rank off the
    // board and are dropped here, before the cursor or actAt() sees them.
    if (f < 0 || f > 8 || rank < 0 || rank > 9) return;
    if (std::abs(x - pointX(f)) > 33 || std::abs(y - pointY(rank)) > 33) return;
    cursor_ = {f, rank};
    actAt(f, rank);
}

}  // namespace ui

// The puzzle screen's board, side panel, result dialog and rules page, and
// the mapping of taps, keys and directions to its actions.
#include <cmath>
#include <cstdio>

#include "app/box_draw.h"
#include "app/draw.h"
#include "games/board/xiangqi/xiangqi_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kXiangqiLineColour = 0xff182c46;
constexpr std::uint32_t kRedPiece = 0xff262ab0;
constexpr std::uint32_t kBlackPiece = 0xff1e2226;
constexpr int kRuleWidth = 1010;  // the rules page's text column

int pointX(int file) { return 38 + 67 * file; }
int pointY(int rank) { return 661 - 67 * rank; }

const std::vector<std::string>& fileNumerals() {
    static const std::vector<std::string> numerals = [] {
        std::vector<std::string> out;
        for (const char* key : {"ui.mahjong_sh.label.jiu", "ui.mahjong_sh.label.ba", "ui.mahjong_sh.label.qi",
                                "ui.mahjong_sh.label.liu", "ui.mahjong_sh.label.wu", "ui.mahjong_sh.label.si",
                                "ui.mahjong_sh.label.san", "ui.mahjong_sh.label.er", "ui.tractor.label.one"})
            out.push_back(translate(key));
        return out;
    }();
    return numerals;
}

void drawCentred(TextCache& cache, const std::string& s, int cx, int cy, std::uint32_t colour, int size) {
    int w = 0, h = 0;
    cache.measureText(s, size, w, h);
    cache.drawText(s, cx - w / 2, cy - h / 2, colour, size);
}

bool inRect(int x, int y, int rx, int ry, int rw, int rh) { return x >= rx && x < rx + rw && y >= ry && y < ry + rh; }

}  // namespace

TextCache& XiangqiGame::boardCache(TextCache& fallback) { return boardFontLoaded_ ? boardText_ : fallback; }

void XiangqiGame::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    drawBoard(r);
    TextCache& bt = boardCache(text);
    // River words and file numbers.
    int rw = 0, rh = 0;
    const std::string river = translate("ui.xiangqi.label.river");
    bt.measureText(river, 32, rw, rh);
    drawTextCentered(r, bt, river, 172, 326 + (67 - rh) / 2, kXiangqiLineColour, 32);
    drawTextCentered(r, bt, translate("ui.xiangqi.label.border"), 440, 326 + (67 - rh) / 2, kXiangqiLineColour, 32);
    int nw = 0, nh = 0;
    bt.measureText(fileNumerals()[0], 17, nw, nh);
    for (int f = 0; f < xiangqi::kFiles; ++f) {
        drawTextCentered(r, bt, std::to_string(f + 1), pointX(f), 4, kXiangqiLineColour, 17);
        drawTextCentered(r, bt, fileNumerals()[static_cast<std::size_t>(f)], pointX(f), 717 - nh, kXiangqiLineColour, 17);
    }
    drawPieces(r);
    drawSidePanel(r, text, width);
    if (rulesOpen_) {
        drawRulesPage(r, text, width);
    } else if (finished_) {
        drawResultDialog(r, text, width, height);
    } else {
        const std::string hint = trFormat("ui.xiangqi.tpl.point_click_place_sep_exit",
                                          translate("ui.huarong.fragment.click_prefix"),
                                          translate("ui.common.key.arrows_wasd"),
                                          translate("ui.common.key.space_enter"), "Esc");
        drawTextCentered(r, text, hint, 945, 687, theme::textDim, 17);
    }
}

void XiangqiGame::drawBoard(SDL_Renderer* r) {
    fillRect(r, -2, -4, 616, 727, 0xff305278);
    fillRect(r, 2, 0, 608, 719, 0xff4e7ca8);
    strokeRect(r, 2, 0, 608, 719, 0xff305278);
    strokeRect(r, 28, 48, 556, 623, kXiangqiLineColour);
    strokeRect(r, 29, 49, 554, 621, kXiangqiLineColour);
    for (int rank = 0; rank < xiangqi::kRanks; ++rank) drawLine(r, 38, pointY(rank), 574, pointY(rank), kXiangqiLineColour);
    for (int f = 0; f < xiangqi::kFiles; ++f) {
        if (f == 0 || f == 8) {
            drawLine(r, pointX(f), 58, pointX(f), 661, kXiangqiLineColour);
        } else {
            drawLine(r, pointX(f), 58, pointX(f), 326, kXiangqiLineColour);
            drawLine(r, pointX(f), 393, pointX(f), 661, kXiangqiLineColour);
        }
    }
    // Palace diagonals.
    drawLine(r, 239, 58, 373, 192, kXiangqiLineColour);
    drawLine(r, 373, 58, 239, 192, kXiangqiLineColour);
    drawLine(r, 239, 527, 373, 661, kXiangqiLineColour);
    drawLine(r, 373, 527, 239, 661, kXiangqiLineColour);
    // The palaces' corners, so the diagonals end on a full point.
    for (int x : {239, 373})
        for (int y : {58, 192, 527, 661}) drawLine(r, x, y, x, y, kXiangqiLineColour);
    // Point marks of the cannons and pawns.
    auto mark = [&](int f, int rank) {
        const int x = pointX(f), y = pointY(rank);
        for (int sx : {-1, 1}) {
            if ((f == 0 && sx < 0) || (f == 8 && sx > 0)) continue;
            for (int sy : {-1, 1}) {
                const int cx = x + 6 * sx, cy = y + 6 * sy;
                drawLine(r, cx, cy, cx + 8 * sx, cy, kXiangqiLineColour);
                drawLine(r, cx, cy, cx, cy + 8 * sy, kXiangqiLineColour);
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
    TextCache& bt = boardCache(*context_.textCache);
    if (hasSelection()) {
        for (const xiangqi::Move& m : board_.legalMoves()) {
            if (!(m.from == selection_)) continue;
            const int x = pointX(m.to.file), y = pointY(m.to.rank);
            if (board_.at(m.to))
                drawCircle(r, x, y, 26, 0xff3c46dc, false);
            else
                drawCircle(r, x, y, 7, 0xff50a03c, true);
        }
    }
    for (int f = 0; f < xiangqi::kFiles; ++f)
        for (int rank = 0; rank < xiangqi::kRanks; ++rank) {
            const int code = board_.at(f, rank);
            if (!code) continue;
            const int x = pointX(f), y = pointY(rank);
            const std::uint32_t side = xiangqi::isRedPiece(code) ? kRedPiece : kBlackPiece;
            drawCircle(r, x, y, 28, 0xff18283c, true);
            drawCircle(r, x, y, 26, 0xffcce6f2, true);
            drawCircle(r, x, y, 26, side, false);
            drawCircle(r, x, y, 22, side, false);
            drawCentred(bt, xiangqi::pieceGlyph(code), x, y, side, 28);
            if (selection_ == xiangqi::Square{f, rank}) drawCircle(r, x, y, 30, theme::accent, false, 2.0f);
        }
    if (lastFrom_.onBoard() && lastTo_.onBoard())
        for (xiangqi::Square s : {lastFrom_, lastTo_}) drawCircle(r, pointX(s.file), pointY(s.rank), 29, 0xff5ac8f0, false);
    strokeRect(r, 67 * cursor_.file + 7, 630 - 67 * cursor_.rank, 63, 63, theme::info);
    strokeRect(r, 67 * cursor_.file + 8, 631 - 67 * cursor_.rank, 61, 61, theme::info);
}

void XiangqiGame::drawSidePanel(SDL_Renderer* r, TextCache& text, int width) {
    fillRect(r, 614, 0, 662, 719, theme::panel);
    strokeRect(r, 614, 0, 662, 719, theme::border);
    strokeRect(r, 618, 4, 654, 711, theme::panelRaised);
    drawTextCentered(r, text, translate("ui.xiangqi.title"), 945, 14, theme::accent, 30);
    drawTextCentered(r, text, translate("ui.xiangqi.title_endgame_sub"), 945, 50, theme::textDim, 17);
    fillRect(r, width - 168, 20, 144, 52, 0xff323e46);
    strokeRect(r, width - 168, 20, 144, 52, theme::border);
    drawTextInBox(text, translate("ui.common.action.exit"), width - 168, 20, 144, 52, 0xffbec8eb, 24);

    const xiangqi::PuzzleEntry& entry = (*active_)[static_cast<std::size_t>(index_)];
    text.drawText(translate("ui.xiangqi.label.endgame") + lookupText(puzzleName_), 638, 84, theme::accent, 24);
    text.drawText(trFormat("ui.xiangqi.tpl.round_prefix_game_unit", std::to_string(index_ + 1),
                           std::to_string(active_->size())),
                  638, 116, theme::textDim, 18);
    if (context_.labList && isSolved(entry.puzzleId))
        drawTextRight(r, text, translate("ui.xiangqi.status.completed"), 1252, 116, theme::good, 18);
    std::string record;
    if (entry.hasLine && replay_.exhausted)
        record = translate("ui.xiangqi.tip.record_end_engine");
    else if (entry.hasLine && replay_.stopped)
        record = translate("ui.xiangqi.tip.deviate_engine");
    else
        record = translate("ui.xiangqi.label.record") + lookupText(entry.series);
    text.drawText(record, 638, 140, theme::textDim, 18);
    if (board_.sideToMove == xiangqi::kBlack)
        text.drawText(translate("ui.xiangqi.status.black_turn_ai"), 638, 166, theme::info, 22);
    else
        text.drawText(translate("ui.xiangqi.status.red_turn_you"), 638, 166, 0xff6478e6, 22);
    text.drawText(translate("ui.xiangqi.label.moves") + std::to_string((plies_ + 1) / 2), 638, 192, theme::text, 18);
    text.drawText(statusText(), 638, 218, theme::highlight, 20);
    drawLine(r, 634, 244, 1256, 244, theme::border);
    text.drawText(translate("ui.xiangqi.label.move"), 638, 254, theme::accent, 20);
    drawMoveList(r, text, 638, 282);

    auto button = [&](const char* key, int x, int y, int w, int h, int size) {
        Button b;
        b.x = x;
        b.y = y;
        b.w = w;
        b.h = h;
        b.label = translate(key);
        drawButton(r, text, b, size);
    };
    if (!context_.campaign) button("ui.xiangqi.action.prev_game", 634, 560, 196, 40, 21);
    button("ui.xiangqi.action.restart", 846, 560, 196, 40, 21);
    if (!context_.campaign) button("ui.fivetenk.action.next_round", 1058, 560, 196, 40, 21);
    button("ui.common.action.rules", 634, 610, 622, 40, 22);
}

void XiangqiGame::drawMoveList(SDL_Renderer*, TextCache& text, int x, int y) {
    const int n = static_cast<int>(moveTexts_.size());
    if (n == 0) {
        text.drawText(translate("ui.xiangqi.status.no_move_red_first"), x, y, theme::textDim, 18);
        return;
    }
    int start = std::max(n - 10, 0);
    if (start % 2) --start;
    int k = start / 2 + 1;
    for (int i = start; i < n; i += 2, ++k, y += 25) {
        text.drawText(std::to_string(k) + ".", x, y, theme::textDim, 18);
        text.drawText(moveTexts_[static_cast<std::size_t>(i)], x + 44, y, theme::text, 18);
        if (i + 1 < n) text.drawText(moveTexts_[static_cast<std::size_t>(i + 1)], x + 155, y, theme::text, 18);
    }
}

void XiangqiGame::drawResultDialog(SDL_Renderer* r, TextCache& text, int width, int height) {
    const int cx = width / 2, cy = height / 2;
    fillRect(r, 0, 0, width, height, 0xaa000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 320, cy - 150, 640, 300, theme::panel);
    strokeRect(r, cx - 320, cy - 150, 640, 300, theme::border);
    drawTextCentered(r, text,
                     translate(won_ ? "ui.xiangqi.result.endgame_win_exclaim" : "ui.xiangqi.result.endgame_fail"),
                     cx, cy - 110, won_ ? theme::good : theme::bad, 40);
    drawTextCentered(r, text, translate("ui.xiangqi.label.endgame") + lookupText(puzzleName_), cx, cy - 34,
                     theme::text, 24);
    drawTextCentered(r, text, statusText(), cx, cy + 6, theme::textDim, 20);
    drawTextCentered(r, text,
                     trFormat("ui.xiangqi.tpl.select_sep_exec_sep_switch_endgame",
                              translate("ui.common.key.arrows_wasd"), translate("ui.common.key.space_enter"), "Q",
                              "E"),
                     cx, cy + 46, theme::textDim, 17);
    Button back;
    back.x = cx - 220;
    back.y = cy + 82;
    back.w = 200;
    back.h = 52;
    back.label = translate("ui.xiangqi.action.back_list");
    back.hovered = resultFocus_ == 0;
    drawButton(r, text, back, 22);
    Button next = back;
    next.x = cx + 20;
    next.label = translate("ui.fivetenk.action.next_round");
    next.hovered = resultFocus_ == 1;
    drawButton(r, text, next, 22);
}

void XiangqiGame::drawRuleLine(TextCache& text, const std::string& line, int x, int y) {
    // Long translations shrink to the page's width.
    const int size = fittedTextSize(text, line, 26, kRuleWidth);
    static const char* const kGlyphs[] = {"帅", "将", "仕", "士", "相", "象", "马", "車", "车",
                                          "炮", "砲", "兵", "卒", "帥", "將", "馬", "俥"};
    TextCache& bt = boardCache(text);
    bool beforeColon = true;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > line.size()) break;
        std::string ch = line.substr(i, len);
        i += len;
        if (ch == "：") beforeColon = false;
        bool glyph = false;
        if (beforeColon)
            for (const char* g : kGlyphs) glyph = glyph || ch == g;
        if (glyph) {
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
    drawTextCentered(r, text, translate("ui.common.action.rules"), cx, 62, theme::accent, 40);
    const std::string board = translate("ui.xiangqi.rule.board");
    text.drawText(board, cx - 496, 126, theme::text, fittedTextSize(text, board, 26, kRuleWidth));
    static const char* const kLines[] = {"ui.xiangqi.rule.king_move",    "ui.xiangqi.rule.shi_move",
                                         "ui.xiangqi.rule.elephant_move", "ui.xiangqi.rule.horse_move",
                                         "ui.xiangqi.rule.chariot_move", "ui.xiangqi.rule.cannon_move",
                                         "ui.xiangqi.rule.pawn_move"};
    int y = 176;
    for (const char* key : kLines) {
        drawRuleLine(text, "\xC2\xB7 " + translate(key), cx - 496, y);
        y += 50;
    }
    const std::string mate = translate("ui.xiangqi.rule.checkmate_rule");
    text.drawText(mate, cx - 496, 530, theme::text, fittedTextSize(text, mate, 26, kRuleWidth));
    drawTextCentered(r, text,
                     translate("ui.huarong.fragment.click_prefix") + wordGap() + translate("ui.common.key.space_enter") +
                         " / Esc" + wordGap() + translate("ui.xiangqi.action.close_short"),
                     cx, 612, theme::textDim, 22);
}

// ---------------------------------------------------------------- input

void XiangqiGame::moveCursor(int dx, int dy) {
    std::vector<xiangqi::Square> candidates;
    if (hasSelection()) {
        for (const xiangqi::Move& m : board_.legalMoves())
            if (m.from == selection_) candidates.push_back(m.to);
    } else {
        for (int f = 0; f < xiangqi::kFiles; ++f)
            for (int rank = 0; rank < xiangqi::kRanks; ++rank)
                if (xiangqi::isRedPiece(board_.at(f, rank))) candidates.push_back({f, rank});
    }
    if (candidates.empty()) return;
    auto advanceOf = [&](xiangqi::Square c) {
        const int df = c.file - cursor_.file, dr = c.rank - cursor_.rank;
        return dx > 0 ? df : dx < 0 ? -df : dy < 0 ? dr : dy > 0 ? -dr : 0;
    };
    auto distanceOf = [&](xiangqi::Square c) { return std::abs(c.file - cursor_.file) + std::abs(c.rank - cursor_.rank); };
    const xiangqi::Square* best = nullptr;
    for (const xiangqi::Square& c : candidates) {
        if (advanceOf(c) <= 0) continue;
        if (!best || advanceOf(c) < advanceOf(*best) ||
            (advanceOf(c) == advanceOf(*best) && distanceOf(c) < distanceOf(*best)))
            best = &c;
    }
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

void XiangqiGame::onResultEvent(const input::Event& e) {
    const int cx = context_.width / 2, cy = context_.height / 2;
    const bool onBack = inRect(e.x, e.y, cx - 220, cy + 82, 200, 52);
    const bool onNext = inRect(e.x, e.y, cx + 20, cy + 82, 200, 52);
    switch (e.kind) {
    case input::PagePrev:
    case input::PageNext:
        if (!context_.campaign) switchPuzzle(e.kind == input::PagePrev ? -1 : 1);
        break;
    case input::Move:
        if (e.dx < 0) resultFocus_ = 0;
        if (e.dx > 0) resultFocus_ = 1;
        break;
    case input::Tap:
        if (onNext && !context_.campaign)
            switchPuzzle(1);
        else
            done_ = true;
        break;
    case input::Confirm:
    case input::Enter:
        if ((resultFocus_ == 1 || onNext) && !context_.campaign)
            switchPuzzle(1);
        else
            done_ = true;
        break;
    case input::Back:
    case input::Start:
        done_ = true;
        break;
    default:
        break;
    }
    (void)onBack;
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
    const int f = static_cast<int>(std::lround((x - 38) / 67.0));
    const int q = static_cast<int>(std::lround((y - 58) / 67.0));
    const int rank = 9 - q;
    if (f < 0 || f > 8 || rank < 0 || rank > 9) return;
    if (std::abs(x - pointX(f)) > 33 || std::abs(y - pointY(rank)) > 33) return;
    cursor_ = {f, rank};
    actAt(f, rank);
}

void XiangqiGame::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    if (rulesOpen_) {
        if (e.kind == input::Tap || e.kind == input::Confirm || e.kind == input::Back || e.kind == input::Enter ||
            e.kind == input::Start)
            rulesOpen_ = false;
        return;
    }
    if (finished_) {
        onResultEvent(e);
        return;
    }
    if (aiPending_ || searching_) return;
    switch (e.kind) {
    case input::Tap:
        onPlayingTap(e.x, e.y);
        break;
    case input::Confirm:
    case input::Enter:
        actAt(cursor_.file, cursor_.rank);
        break;
    case input::Back:
    case input::Start:
        if (hasSelection())
            selection_ = {-1, -1};
        else
            done_ = true;
        break;
    case input::Move:
        moveCursor(e.dx, e.dy);
        break;
    case input::Tab:
        rulesOpen_ = true;
        break;
    case input::PagePrev:
    case input::PageNext:
        if (!context_.campaign) switchPuzzle(e.kind == input::PagePrev ? -1 : 1);
        break;
    default:
        break;
    }
}

}  // namespace ui

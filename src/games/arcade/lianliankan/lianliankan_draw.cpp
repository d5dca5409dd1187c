// Drawing of the LianLianKan screen: the board with its tiles, cursor and
// link lines, the side panel, the end dialog and the rules page, and the
// blank tile image. Nothing here changes the screen's state.
#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/lianliankan/lianliankan_screen.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace lianliankan {

// Paints the blank tile pixel by pixel: a vertical gradient inside a two-pixel border and, unless
// flat, one more column on the right and two more rows below in a plain edge colour. The caller
// owns the surface and has to free it. Null comes back for a size of zero or less, or when SDL
// cannot create the surface.
SDL_Surface* makeTileSurface(int w, int h, bool flat) {
    if (w <= 0 || h <= 0) return nullptr;
    const int sw = flat ? w : w + 1, sh = flat ? h : h + 2;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto put = [s](int x, int y, int r, int g, int b) {
        // The pitch counts bytes and may exceed sw * 4, so the row is found on a byte pointer
        // before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        row[x] = 0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
                 static_cast<std::uint32_t>(b);
    };
    SDL_LockSurface(s);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            if (x >= w || y >= h) {
                put(x, y, 199, 174, 134);
                continue;
            }
            // Runs from 0 in the top row to 1 in the bottom row; a tile one pixel high would
            // otherwise divide by zero.
            const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
            double r, g, b;
            // The two slopes meet at t = 0.58 in one colour, 245, 232, 203, where f reaches 1 and
            // e starts from 0. Changing one side of the join without the other would show as a
            // band across the tile. The bottom of the gradient is 227, 208, 168.
            if (t < 0.58) {
                const double f = t / 0.58;
                r = 255 - 10 * f, g = 253 - 21 * f, b = 244 - 41 * f;
            } else {
                const double e = (t - 0.58) / 0.42;
                r = 245 - 18 * e, g = 232 - 24 * e, b = 203 - 35 * e;
            }
            int ri = static_cast<int>(r), gi = static_cast<int>(g), bi = static_cast<int>(b);
            // The outermost ring is one solid colour, and the ring inside it moves 55 percent of
            // the way toward 205, 186, 152. In row 1 of a tile 78 high, red is 254, and 254 - 49 *
            // 0.55 = 227.05 is stored as 227.
            if (x == 0 || x == w - 1 || y == 0 || y == h - 1) {
                ri = 169, gi = 132, bi = 85;
            } else if (x == 1 || x == w - 2 || y == 1 || y == h - 2) {
                ri = static_cast<int>(ri + (205 - ri) * 0.55);
                gi = static_cast<int>(gi + (186 - gi) * 0.55);
                bi = static_cast<int>(bi + (152 - bi) * 0.55);
            }
            put(x, y, ri, gi, bi);
        }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace lianliankan

namespace ui {
namespace {

constexpr std::uint32_t kBoardFill = 0xff161a1e;
constexpr std::uint32_t kBoardInner = 0xff2c3a4a;
constexpr std::uint32_t kCursor = 0xffd7cd5a;
constexpr std::uint32_t kSelected = 0xff4fd5ff;
constexpr std::uint32_t kHinted = 0xff7ad89c;
constexpr std::uint32_t kMessage = 0xff4fd5ff;
constexpr std::uint32_t kBackdrop = 0xb8000000;
constexpr std::uint32_t kResultFill = 0xff1e2226;
constexpr std::uint32_t kWonTitle = 0xff7ed07e;
constexpr std::uint32_t kLostTitle = 0xff7a8ae0;

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; a bare cast would cut the fraction
// off.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

// Each channel moved `amount` of the way toward white, truncated.
std::uint32_t lightened(const std::array<std::uint8_t, 3>& ink, double amount) {
    // A channel of 100 with amount 0.45 becomes 100 + 155 * 0.45 = 169.75, stored as 169. Amounts
    // from 0 to 1 keep the result within a byte.
    auto up = [amount](int c) { return static_cast<int>(c + (255 - c) * amount); };
    return packColor(up(ink[0]), up(ink[1]), up(ink[2]));
}

// Gives at least one piece: text without the separator comes back whole, and separators side by
// side or at an end give empty pieces. sep must not be empty, or start would never advance.
std::vector<std::string> splitOn(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

}  // namespace

// Gives the pixel where a link line passes a cell. Tiles start one pitch in from the origin, since
// the ring takes the first place, and their point is the tile's centre. A ring cell's point lies
// midway between the frame and the nearest tile edge: with originX 20, boardRect.x 10 and pitchX
// 50, column -1 gives (20 + 10 + 50) / 2 = 40, halfway from the frame at 10 to the tile edge at
// 70.
SDL_Point LianLianKanScreen::pathPoint(const lianliankan::CellPos& p) const {
    int x, y;
    if (p.col < 0) x = (originX + boardRect.x + pitchX) / 2;
    else if (p.col >= board.cols) x = (pitchX * board.cols + boardRect.w + tileW + boardRect.x + originX) / 2;
    else x = originX + pitchX * (p.col + 1) + tileW / 2;
    if (p.row < 0) y = (originY + boardRect.y + pitchY) / 2;
    else if (p.row >= board.rows) y = (pitchY * board.rows + boardRect.h + boardRect.y + originY + tileH) / 2;
    else y = originY + pitchY * (p.row + 1) + tileH / 2;
    return SDL_Point{x, y};
}

// Paints back to front, so the overlays have to come last. An open rules page takes precedence
// over the result dialog, which shows again when the page closes and gameOver still holds.
void LianLianKanScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawBoard(r, text);
    drawSidePanel(r, text);
    drawSidePanelControls(r, text);
    if (rulesOpen) drawRulesPage(r, text, w, h);
    else if (gameOver) drawResultPanel(r, text, w, h);
}

void LianLianKanScreen::drawBoard(SDL_Renderer* r, TextCache& text) {
    fillSdlRect(r, boardRect, kBoardFill);
    strokeSdlRect(r, boardRect, theme::accent);
    strokeRect(r, boardRect.x + 2, boardRect.y + 2, boardRect.w - 4, boardRect.h - 4, kBoardInner);
    for (int row = 0; row < board.rows; ++row)
        for (int col = 0; col < board.cols; ++col) {
            const lianliankan::CellPos cell{row, col};
            const int face = board.at(cell);
            if (face < 0) continue;
            const SDL_Point corner = tileCorner(cell);
            const bool isSelected = selected && selectedCell == cell;
            const bool hinted = hintShown && (hintA == cell || hintB == cell);
            drawTile(r, text, face, corner.x, corner.y, isSelected, hinted);
        }
    // The cursor is left out while tiles are being removed or a link is shown, and over an empty
    // cell. at() gives -1 outside the board, so a cursor position out of range draws nothing.
    if (!gameOver && !removing && !linkShown && board.at({cursorRow, cursorCol}) >= 0) {
        const SDL_Point c = tileCorner({cursorRow, cursorCol});
        strokeRect(r, c.x - 4, c.y - 4, tileW + 8, tileH + 8, kCursor);
        strokeRect(r, c.x - 3, c.y - 3, tileW + 6, tileH + 6, kCursor);
        strokeRect(r, c.x - 2, c.y - 2, tileW + 4, tileH + 4, kCursor);
        // Length of the corner bars: a tile 58 wide gives 9, and 41 or less gives 6. The
        // right-hand bars are placed to end 4 pixels past the tile, level with the outermost
        // frame.
        int len = tileW / 6;
        if (len < 7) len = 6;
        fillRect(r, c.x - 4, c.y - 4, len, 4, kCursor);
        fillRect(r, c.x + tileW - len + 4, c.y - 4, len, 4, kCursor);
        fillRect(r, c.x - 4, c.y + tileH, len, 4, kCursor);
        fillRect(r, c.x + tileW - len + 4, c.y + tileH, len, 4, kCursor);
    }
    // Link lines are drawn after the tiles so that they stay visible where they cross them. A
    // match route displaces the hint route.
    if (!matchPath.empty()) drawPath(r, matchPath, kSelected, 4);
    else if (hintShown && !hintPath.empty()) drawPath(r, hintPath, kHinted, 4);
}

void LianLianKanScreen::drawPath(SDL_Renderer* r, const lianliankan::Path& path, std::uint32_t colour,
                                 int thickness) {
    // Each segment is a bundle of parallel lines: thickness 4 gives offsets -2 to 1, thickness 3
    // gives -1 to 1. Segments must be horizontal or vertical, as findPath makes them; a slanted
    // one fits neither branch and is not drawn. Writing i + 1 < size keeps an empty path from
    // wrapping below zero.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const SDL_Point a = pathPoint(path[i]), b = pathPoint(path[i + 1]);
        for (int t = -(thickness / 2); t < thickness - thickness / 2; ++t) {
            if (a.y == b.y) drawLine(r, a.x, a.y + t, b.x, b.y + t, colour);
            else if (a.x == b.x) drawLine(r, a.x + t, a.y, b.x + t, b.y, colour);
        }
    }
}

void LianLianKanScreen::drawTile(SDL_Renderer* r, TextCache& text, int faceIndex, int x, int y, bool isSelected,
                                 bool hinted) {
    const bool poker = style == lianliankan::kPokerStyle;
    if (tileTexture) {
        // Except for cards, the target is one pixel wider and two taller than the tile, the same
        // surplus makeTileSurface adds when not flat, so the face area keeps its tileW x tileH.
        const SDL_Rect dst{x, y, poker ? tileW : tileW + 1, poker ? tileH : tileH + 2};
        SDL_RenderCopy(r, tileTexture, nullptr, &dst);
    }
    const lianliankan::Face& face = lianliankan::faceAt(faceIndex);
    const bool isText = face.kind == lianliankan::kText;
    std::string label;
    // The traditional label needs both the zh_tw language and a face that has one; otherwise the
    // plain label serves.
    if (isText) label = currentLanguage() == "zh_tw" && !face.labelTrad.empty() ? face.labelTrad : face.label;
    else label = cards::codePointToUtf8(static_cast<std::uint32_t>(face.codePoint));
    std::uint32_t ink = packColor(face.ink[0], face.ink[1], face.ink[2]);
    std::uint32_t outline = 0;
    const bool marked = isSelected || hinted;
    // Tested before the hint, so a tile that is both selected and hinted shows as selected.
    if (isSelected) {
        outline = kSelected;
        ink = lightened(face.ink, 0.45);
    } else if (hinted) {
        outline = kHinted;
        ink = lightened(face.ink, 0.30);
    }
    if (marked) {
        strokeRect(r, x - 2, y - 2, tileW + 4, tileH + 4, outline);
        strokeRect(r, x - 3, y - 3, tileW + 6, tileH + 6, outline);
    }
    if (label.empty()) return;
    const TextRoleScope tileFace(TextRole::Artwork);
    if (!isText) {
        // Card and mahjong glyphs are fitted by their ink and clipped to the
        // tile: the font's mahjong glyphs carry a frame of their own that
        // would spill over the neighbours at the plain text size.
        const int inset = poker ? 0 : 2;
        // Leaves very small tiles without a glyph; past this test the inset box is at least 4
        // pixels each way.
        if (tileW <= 7 || tileH <= 7) return;
        cards::drawFittedGlyph(r, text, label, ink, x + inset, y + inset, tileW - 2 * inset, tileH - 2 * inset, marked,
                               outline);
        return;
    }
    int size = std::max(12, roundHalfAway(tileW * 0.86));
    int w = 0, h = 0;
    text.measureText(label, size, w, h);
    // A group's head has two or more characters: shrink it to the tile.
    const int room = tileW - 6;
    // Scales the size by room over measured width: on a tile 100 wide, size 86 measuring 172
    // becomes 86 * 94 / 172 = 47. The multiplication must come first, as 94 / 172 is 0 in
    // integers. The floor of 8 can leave a very long label wider than its tile.
    if (w > room && w > 0 && room > 0) {
        size = std::max(8, size * room / w);
        text.measureText(label, size, w, h);
    }
    cards::drawCenteredLabel(r, text, label, ink, x, y, tileW, tileH, size, roundHalfAway(size * 0.045), marked, outline,
                             0);
}

void LianLianKanScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    fillRect(r, panelX, 12, panelW, 696, theme::panel);
    strokeRect(r, panelX, 12, panelW, 696, theme::accent);
    strokeRect(r, panelX + 2, 14, panelW - 4, 692, theme::panelRaised);
    const int cx = panelX + panelW / 2;
    const TextBox panelBox(text, SDL_Rect{panelX, 12, panelW, 696});
    drawTextCentered(r, text, contextGameName(context, "lianLianKan"), cx, 30, theme::accent, 34);
    const std::string progress =
        trFormat("ui.lianlian_kan.label.progress", std::to_string(stage + 1), std::to_string(lianliankan::kStageCount),
                 std::to_string(board.pairsLeft()), std::to_string(combo));
    // The separator is a space, a middle dot and a space in UTF-8. It cuts the one translated
    // string into lines lineStep apart; a translation without it stays on a single line.
    const std::vector<std::string> lines = splitOn(progress, " \xC2\xB7 ");
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawTextCentered(r, text, lines[i], cx, 68 + lineStep * static_cast<int>(i), theme::text, 19);
    drawTextCentered(r, text, tr(styleLabelKey(style)), cx, faceLabelY, theme::textDim, 17);
    drawLine(r, panelX + 20, separatorY, panelX + panelW - 20, separatorY, theme::accent);
}

void LianLianKanScreen::drawSidePanelControls(SDL_Renderer* r, TextCache& text) {
    // The order has to match the indices of sideButton. Hint and shuffle must stay at 0 and 1,
    // since the loop below applies busy() to those two.
    const char* labels[5] = {"ui.common.action.hint", "ui.lianlian_kan.action.shuffle", styleLabelKey(style),
                             "ui.common.action.rules", "ui.common.action.quit"};
    for (int i = 0; i < 5; ++i) {
        const SDL_Rect rect = sideButton(i);
        drawButton(r, text, buttonOn(rect, tr(labels[i]), 0, i < 2 && busy()), 26);
    }
    // The space under the buttons, down to y 698, is shared: a toast replaces the key lines until
    // its text is empty again. It is tested before rulesOpen, so a toast is drawn with the rules
    // open too.
    const int y0 = buttonsTop + 320;
    if (!toastText.empty()) {
        drawTextBlock(r, text, toastText, SDL_Rect{panelX + 14, y0, panelW - 28, 698 - y0}, kMessage, 18, 24, 3, true);
        return;
    }
    // What the keys do now, one line each, from the key table. The rules
    // page names its own keys in its footer; under it these lines would show
    // past its edge.
    if (rulesOpen) return;
    int y = y0;
    for (const std::string& line : keyHintLines(*keyTable())) {
        // A line starting at 676 still ends at 698; one starting lower is dropped together with
        // those after it.
        if (y + 22 > 698) break;
        drawTextInRectFitted(r, text, line, SDL_Rect{panelX + 12, y, panelW - 24, 22}, theme::textDim, 16, 11);
        y += 24;
    }
}

void LianLianKanScreen::drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, kBackdrop);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, w / 2 - 310, h / 2 - 170, 620, 340, kResultFill);
    strokeRect(r, w / 2 - 310, h / 2 - 170, 620, 340, theme::accent);
    // A board won before the last stage names the cleared stage and the next, counted from 1, so
    // stage 4 shows 5 and 6. Winning the last stage has its own title, and a board not won shows
    // the deadlock title.
    const bool last = stage >= lianliankan::kLastStage;
    std::string title;
    if (wonBoard && !last)
        title = trFormat("ui.lianlian_kan.toast.level_clear", std::to_string(stage + 1), std::to_string(stage + 2));
    else if (wonBoard)
        title = trFormat("ui.lianlian_kan.result.all_clear", std::to_string(lianliankan::kStageCount));
    else
        title = trString("ui.lianlian_kan.status.deadlock");
    drawTextCentered(r, text, title, w / 2, h / 2 - 130, wonBoard ? kWonTitle : kLostTitle, 34);
    const std::string line =
        trFormat("ui.lianlian_kan.label.remaining_combo", std::to_string(board.pairsLeft()), std::to_string(combo));
    const std::vector<std::string> lines = wrapText(text, line, 22, 540);
    // Two lines at most: the second is drawn at h / 2 - 40, well above the buttons at h / 2 + 76.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
        drawTextCentered(r, text, lines[i], w / 2, h / 2 - 70 + 30 * static_cast<int>(i), theme::textDim, 22);
    Button left = buttonOn(SDL_Rect{w / 2 - 230, h / 2 + 76, 210, 54},
                           tr(wonBoard && !last ? "ui.lianlian_kan.action.next_level" : "ui.common.action.again"));
    left.hovered = endChoice == 0;
    // The copy takes over size and state, so position, label and hovered must be set again after
    // it. The left button ends at w / 2 - 20 and the right one starts at w / 2 + 20, which centres
    // the gap.
    Button right = left;
    right.x = w / 2 + 20;
    right.label = tr("ui.common.action.exit");
    right.hovered = endChoice == 1;
    drawButton(r, text, left, 24);
    drawButton(r, text, right, 24);
}

void LianLianKanScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) {
    auto T = [](const char* key) { return std::string(tr(key)); };
    // The stage count is passed in as a value, so the rules text follows a change of kStageCount
    // without a new translation.
    const std::string levels =
        trFormat("ui.lianlian_kan.rule.levels", std::to_string(lianliankan::kStageCount), std::to_string(pairCount));
    const std::vector<RulesSection> sections = {
        {"", {T("ui.lianlian_kan.tip.select_pair")}},
        {"", {T("ui.lianlian_kan.rule.wrap_connection")}},
        {"", {levels}},
        {"", {T("ui.lianlian_kan.rule.faces")}},
        {"", {trFormat("ui.lianlian_kan.rule.face_switch", keyName(input::Enter))}},
    };
    drawRulesOverlay(r, text, w, h, T("ui.common.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui

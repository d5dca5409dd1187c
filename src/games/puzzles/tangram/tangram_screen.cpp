/*
 * Shows a tangram puzzle with a board panel on the left and a piece tray on the right, and turns
 * taps, drags and keys into Board calls. render runs layout first, which sets the scale and origin
 * that toPuzzle and the drawing share; the first layout after loadLevel also spreads the pieces
 * over the tray. Drawing stores the button rectangles that the tap handlers test. A drag goes
 * through dragStart, dragMove and dragEnd, with dragging_ holding the piece and dragSlot_ the slot
 * it is caught in. A win is tested when a drag ends.
 */
#include "games/puzzles/tangram/tangram_screen.h"

#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kBackground = 0xff0d1012;
constexpr std::uint32_t kBoardPanel = 0xff101519;
constexpr std::uint32_t kTrayPanel = 0xff13191e;
constexpr std::uint32_t kPanelOutline = 0xff293b4a;
constexpr std::uint32_t kSlot = 0xff2d373e;
constexpr std::uint32_t kHighlight = 0xff6ac4e8;
constexpr std::uint32_t kPieceOutline = 0xff0f151a;
constexpr std::uint32_t kDialogFill = 0xff459ac7;
constexpr std::uint32_t kDialogLabel = 0xff09151b;
constexpr std::uint32_t kVeil = 0xc8030608;
// Centroid distances in puzzle units. A dragged piece is caught within 0.14 and let go beyond
// 0.19; the gap keeps it from flickering in and out when the pointer hovers near the limit.
constexpr double kCatch = 0.14;
constexpr double kRelease = 0.19;

// Tray cell (column, row) of each piece, in catalogue order.
constexpr int kTrayColumn[7] = {0, 1, 1, 0, 0, 1, 0};
// Read together with kTrayColumn: piece 2, the medium triangle, sits in column 1, row 1. The
// parallelogram is alone in the last row.
constexpr int kTrayRow[7] = {0, 0, 1, 1, 2, 2, 3};

// Indexes buttons_ and must keep the order of kLabels in drawTopBar.
enum ButtonIndex { kPrev = 0, kNext, kFlip, kRetry, kHint, kExit };

}  // namespace

// Fills row by row between pairs of edge crossings. For the triangle (0,0), (4,0), (0,4), row 1 is
// sampled at y = 1.5, crosses at x = 0 and 2.5 and fills three pixels, 0 to 2.
void fillPolygon(SDL_Renderer* r, const std::vector<tangram::Point>& pts, std::uint32_t colour) {
    if (pts.size() < 3) return;
    setPackedDrawColor(r, colour);
    double yMin = pts[0].y, yMax = pts[0].y;
    for (const auto& p : pts) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    std::vector<double> xs;
    for (int row = static_cast<int>(std::floor(yMin)); row <= static_cast<int>(std::ceil(yMax)); ++row) {
        const double yc = row + 0.5;
        xs.clear();
        for (std::size_t j = 0; j < pts.size(); ++j) {
            const auto& a = pts[j];
            const auto& b = pts[(j + 1) % pts.size()];
            // An edge counts when its ends lie on different sides of the row's middle. Horizontal
            // edges drop out, so there is no division by zero, and a closed outline gives an even
            // number of crossings.
            if ((a.y > yc) != (b.y > yc)) xs.push_back(a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Crossings arrive in edge order; the pairs below need them from left to right.
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Rounding outwards lets neighbouring shapes overlap by a pixel rather than leave a
            // gap.
            const int x0 = static_cast<int>(std::floor(xs[k]));
            const int x1 = static_cast<int>(std::ceil(xs[k + 1]));
            if (x0 < x1) {
                const SDL_Rect rc{x0, row, x1 - x0, 1};
                SDL_RenderFillRect(r, &rc);
            }
        }
    }
}

// Thickness comes from redrawing the outline shifted one pixel right and down each time. Values
// below 1 still draw one line.
void strokePolygon(SDL_Renderer* r, const std::vector<tangram::Point>& pts, std::uint32_t colour, int thickness) {
    setPackedDrawColor(r, colour);
    for (int i = 0; i < std::max(thickness, 1); ++i)
        for (std::size_t j = 0; j < pts.size(); ++j) {
            const auto& a = pts[j];
            const auto& b = pts[(j + 1) % pts.size()];
            SDL_RenderDrawLine(r, static_cast<int>(std::lround(a.x)) + i, static_cast<int>(std::lround(a.y)) + i,
                               static_cast<int>(std::lround(b.x)) + i, static_cast<int>(std::lround(b.y)) + i);
        }
}

// The border is a full rectangle with a smaller one painted over it. The inner radius shrinks by
// the inset: radius 6 with inset 1 gives 5 inside.
void fillBorderedRoundedRect(SDL_Renderer* r, const SDL_Rect& rect, int radius, std::uint32_t fill,
                             std::uint32_t border, int inset) {
    fillRoundedRect(r, rect, radius, border);
    fillRoundedRect(r, {rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset},
                    std::max(radius - inset, 0), fill);
}

std::unique_ptr<MiniGameScreen> makeTangramGame(const MiniGameContext& context) {
    return std::make_unique<TangramGame>(context);
}

TangramGame::TangramGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

// Fills two key tables, one for play and one for the solved dialog. The handlers capture this, so
// they are valid as long as the screen stays at its address.
void TangramGame::buildKeys() {
    const auto leave = [this] { finished_ = true; };
    playKeys_.on(input::DragStart, "ui.tangram.key.drag", [this](const input::Event& e) { dragStart(e.x, e.y); })
        .on(input::DragMove, "", [this](const input::Event& e) { dragMove(e.x, e.y); })
        .on(input::DragEnd, "", [this](const input::Event&) { dragEnd(); })
        .on(input::Tap, "ui.tangram.key.turn", [this](const input::Event& e) { tap(e.x, e.y); })
        .on(input::PagePrev, "ui.tangram.action.flip", [this] { flipSelected(); }, [this] { return canFlip(); })
        .on(input::PageNext, "ui.lianlian_kan.action.next_level", [this] { stepLevel(1); },
            [this] { return puzzleCount() > 1; })
        .on(input::Enter, "ui.sokoban.action.retry", [this] { loadLevel(level_); }, [this] { return touched_; })
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave);
    // Space goes on as the dialog's button says: the next puzzle, or puzzle 1
    // after the last.
    const auto more = [this] { return level_ < puzzleCount() - 1; };
    // The two Confirm entries have opposite conditions, so one of them applies at a time and
    // carries the label that fits what goOn will do.
    solvedKeys_
        .on(input::Tap, "",
            [this](const input::Event& e) {
                if (rectContains(dialogButtonRect_, e.x, e.y)) goOn();
            })
        .on(input::Confirm, "ui.lianlian_kan.action.next_level", [this] { goOn(); }, more)
        .on(input::Confirm, "ui.sokoban.action.restart_level1", [this] { goOn(); }, [more] { return !more(); })
        .on(input::DragMove, "", [this](const input::Event&) { dragging_ = -1; })
        .on(input::DragEnd, "", [this](const input::Event&) { dragging_ = -1; })
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave);
}

// Tries the flip on a copy, so the answer follows the rules in Board::flip without changing the
// game. It is true for a loose parallelogram that is selected.
bool TangramGame::canFlip() const {
    if (!board_.validPiece(selected_)) return false;
    tangram::Board probe = board_;
    return probe.flip(selected_);
}

bool TangramGame::init(std::string* error) {
    if (!canvasReady(context_, "tangram", 0, 0, error)) return false;
    const std::string path = core::joinPath(core::findDataDir(), "minigame/tangram_puzzles.json");
    std::string why;
    puzzles_ = tangram::loadPuzzles(path, &why);
    if (puzzles_.empty()) {
        if (error) *error = why;
        return false;
    }
    // context_.pos counts from 1: 3 opens index 2, zero or less opens the first puzzle, and a
    // number past the end opens the last.
    loadLevel(context_.pos <= 0 ? 0 : std::min(context_.pos - 1, puzzleCount() - 1));
    return true;
}

// Starts a puzzle afresh, and serves as retry when given the current level. Out-of-range numbers
// are clamped. wonAny_ is left as it is, so an earlier win survives a change of puzzle.
void TangramGame::loadLevel(int n) {
    if (puzzles_.empty()) return;
    level_ = std::clamp(n, 0, puzzleCount() - 1);
    board_ = tangram::Board(puzzles_[static_cast<std::size_t>(level_)]);
    solved_ = finished_ = false;
    selected_ = dragging_ = -1;
    hintOn_ = dragMoved_ = touched_ = false;
    dragSlot_ = -1;
    // The scale depends on the puzzle's size, so the pieces can't be put in the tray until the
    // next layout has worked it out.
    trayLaidOut_ = false;
}

void TangramGame::stepLevel(int delta) {
    const int n = puzzleCount();
    if (n < 1) return;
    // Wraps at both ends; with 10 puzzles, one step back from index 0 gives -1, then 9.
    loadLevel(((level_ + delta) % n + n) % n);
    sound("select");
}

// The flip button is not disabled when a flip is impossible, so a refusal is answered with a
// sound.
void TangramGame::flipSelected() {
    if (selected_ < 0) {
        sound("illegal");
        return;
    }
    const bool flipped = board_.flip(selected_);
    touched_ = touched_ || flipped;
    sound(flipped ? "select" : "illegal");
}

// Inverse of the mapping from puzzle to canvas. Until layout has set a usable scale it returns the
// origin instead of dividing by almost zero.
tangram::Point TangramGame::toPuzzle(int px, int py) const {
    if (scale_ <= 1e-6) return {0, 0};
    return {(px - originX_) / scale_, (py - originY_) / scale_};
}

int TangramGame::pieceAtScreen(int x, int y) const {
    const tangram::Point p = toPuzzle(x, y);
    return board_.pieceAt(p.x, p.y);
}

void TangramGame::layout(int w, int h) {
    (void)w;
    boardHeight_ = h - 88;
    // Takes the smallest of three scales: box width into 836 pixels, box height into the panel
    // less 44, and at most 72 pixels for one unit of a piece. A box of 8 by 6 with u = 1 on a
    // canvas 720 high gives 104.5, 98 and 72, so 72 wins.
    scale_ = std::min({836.0 / std::max(0.2, board_.w), (h - 132) / std::max(0.2, board_.h),
                       72.0 / std::max(0.001, board_.u)});
    // Centres the box in the panel whose corner is at (20, 64). In that example the box is 576 by
    // 432 pixels and its origin lands at (172, 164).
    originX_ = static_cast<double>((880 - static_cast<int>(std::lround(scale_ * board_.w))) / 2 + 20);
    originY_ = static_cast<double>((boardHeight_ - static_cast<int>(std::lround(scale_ * board_.h))) / 2 + 64);
    // Done once per puzzle, because layout runs in each frame and would otherwise put moved pieces
    // back.
    if (!trayLaidOut_) {
        layoutTray();
        trayLaidOut_ = true;
    }
}

// Needs the scale and origin set by layout, since tray positions are given in pixels and stored in
// puzzle units.
void TangramGame::layoutTray() {
    const int height = boardHeight_ > 0 ? boardHeight_ : 632;
    // Spacing of the four rows. A panel height of 632 gives 478 / 3, about 159.3, so the rows are
    // centred at 146, 305, 465 and 624.
    const double step = (height - 82 - 72) / 3.0;
    for (std::size_t i = 0; i < board_.pieces.size(); ++i) {
        tangram::Placement& p = board_.pieces[i];
        p.k = 0;
        p.f = 0;
        p.link = -1;
        const double cx = kTrayColumn[i % 7] == 0 ? 1008.0 : 1172.0;
        const double cy = static_cast<double>(std::lround(146 + kTrayRow[i % 7] * step));
        const tangram::Point at = toPuzzle(static_cast<int>(cx), static_cast<int>(cy));
        p.x = at.x;
        p.y = at.y;
        keepInTray(static_cast<int>(i));
    }
    board_.drawOrder = {0, 1, 2, 3, 4, 5, 6};
    // Slots and pieces are both unlinked here; resetting one side alone would leave links that
    // don't pair up.
    board_.slots = board_.targetSlots;
    for (tangram::Placement& s : board_.slots) s.link = -1;
}

// Shifts a piece by the least amount that brings its bounding box inside the tray, measured in
// pixels because its size there depends on the scale.
void TangramGame::keepInTray(int i) {
    if (!board_.validPiece(i)) return;
    const std::vector<tangram::Point> out = toScreen(board_.outlineOf(board_.pieces[static_cast<std::size_t>(i)]));
    if (out.empty()) return;
    double left = out[0].x, right = out[0].x, top = out[0].y, bottom = out[0].y;
    for (const auto& p : out) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double limit = boardHeight_ + 56;
    // If the box sticks out on both sides the left edge wins, and the top edge likewise below. A
    // left edge at 900 gives a shift of 28 pixels, about 0.39 units at scale 72.
    const double dx = left < 928 ? 928 - left : right > 1252 ? 1252 - right : 0;
    const double dy = top < 124 ? 124 - top : bottom > limit ? limit - bottom : 0;
    if (scale_ > 1e-6) {
        board_.pieces[static_cast<std::size_t>(i)].x += dx / scale_;
        board_.pieces[static_cast<std::size_t>(i)].y += dy / scale_;
    }
}

std::vector<tangram::Point> TangramGame::toScreen(const std::vector<tangram::Point>& outline) const {
    std::vector<tangram::Point> out;
    out.reserve(outline.size());
    for (const auto& p : outline) out.push_back(toCanvas(p.x, p.y));
    return out;
}

void TangramGame::goOn() {
    loadLevel(level_ < puzzleCount() - 1 ? level_ + 1 : 0);
    sound("select");
}

// Called after a drop has put a piece in a slot, so the dialog doesn't appear while a piece is
// still being held.
void TangramGame::solvedTest() {
    if (board_.solved()) {
        solved_ = true;
        wonAny_ = true;
        sound("win");
    }
}

// Buttons are tested before pieces, against the rectangles of the last drawn frame.
void TangramGame::tap(int x, int y) {
    if (rectContains(buttons_[kExit], x, y)) {
        finished_ = true;
    } else if (rectContains(buttons_[kPrev], x, y)) {
        stepLevel(-1);
    } else if (rectContains(buttons_[kNext], x, y)) {
        stepLevel(1);
    } else if (rectContains(buttons_[kFlip], x, y)) {
        flipSelected();
    } else if (rectContains(buttons_[kRetry], x, y)) {
        loadLevel(level_);
        sound("select");
    } else if (rectContains(buttons_[kHint], x, y)) {
        hintOn_ = !hintOn_;
        // Counts as a touch, so retry becomes available even if no piece has been moved.
        touched_ = true;
        sound("select");
    } else {
        const int piece = pieceAtScreen(x, y);
        if (piece < 0) return;
        selected_ = piece;
        touched_ = true;
        // Lifting comes first because rotate refuses a piece in a slot. The piece stays loose
        // after the turn; dragging is what puts pieces into slots.
        board_.lift(piece);
        board_.rotate(piece, 1);
        sound("select");
    }
}

void TangramGame::dragStart(int x, int y) {
    const tangram::Point at = toPuzzle(x, y);
    dragging_ = board_.pieceAt(at.x, at.y);
    if (dragging_ < 0) return;
    selected_ = dragging_;
    dragMoved_ = false;
    dragSlot_ = -1;
    touched_ = true;
    board_.lift(dragging_);
    const tangram::Placement& p = board_.pieces[static_cast<std::size_t>(dragging_)];
    // Keeps the distance from the grabbed point to the centroid, so the piece doesn't jump to the
    // pointer on the first move.
    dragOffsetX_ = p.x - at.x;
    dragOffsetY_ = p.y - at.y;
}

void TangramGame::dragMove(int x, int y) {
    if (dragging_ < 0) return;
    dragMoved_ = true;
    const tangram::Point at = toPuzzle(x, y);
    // Follows the pointer even while the piece is caught, so that the distance below is measured
    // from where the hand is and not from the slot.
    board_.movePiece(dragging_, at.x + dragOffsetX_, at.y + dragOffsetY_);
    const tangram::Placement& p = board_.pieces[static_cast<std::size_t>(dragging_)];
    if (dragSlot_ >= 0) {
        const tangram::Placement& s = board_.slots[static_cast<std::size_t>(dragSlot_)];
        if (std::hypot(s.x - p.x, s.y - p.y) > kRelease) {
            board_.unplace(dragging_);
            dragSlot_ = -1;
        } else {
            // Still within reach: the piece goes back onto the slot centre, and its link was not
            // touched by the move.
            board_.movePiece(dragging_, s.x, s.y);
        }
    } else {
        const int s = board_.nearestFreeSlot(dragging_, kCatch);
        // place also gives the piece the slot's k and f. The shape is the same, so nothing visible
        // turns.
        if (s >= 0 && board_.place(dragging_, s)) {
            dragSlot_ = s;
            sound("select");
        }
    }
}

void TangramGame::dragEnd() {
    if (dragging_ < 0) return;
    const int piece = dragging_;
    // Cleared before anything else, so each way out below leaves no drag behind.
    dragging_ = -1;
    if (!dragMoved_) {
        dragSlot_ = -1;
        return;
    }
    // dragMove has already placed the piece, so there is nothing left to snap.
    if (dragSlot_ >= 0) {
        dragSlot_ = -1;
        sound("select");
        solvedTest();
        return;
    }
    // Uses the wider limit: a piece let go 0.16 from its slot wasn't caught while moving, but
    // snaps in now.
    if (board_.snap(piece, kRelease) < 0) {
        sound("move");
    } else {
        sound("select");
        solvedTest();
    }
}

// render takes its hint line from the same keyTable(), so the hints shown belong to the keys in
// force.
void TangramGame::onEvent(const input::Event& event) { keyTable()->dispatch(event); }

std::string TangramGame::debugState() const {
    return "level=" + std::to_string(level_ + 1) + "/" + std::to_string(puzzleCount()) +
           " placed=" + std::to_string(board_.filledCount()) + "/" + std::to_string(board_.slots.size());
}

void TangramGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    // Must come first, because the slots and pieces below are drawn with the scale, origin and
    // panel height it sets.
    layout(w, h);
    fillRect(r, 0, 0, w, h, kBackground);
    drawTopBar(r, text, w);
    fillRect(r, 20, 64, 880, boardHeight_, kBoardPanel);
    strokeRect(r, 20, 64, 880, boardHeight_, kPanelOutline);
    fillRect(r, 920, 64, 340, boardHeight_, kTrayPanel);
    strokeRect(r, 920, 64, 340, boardHeight_, kPanelOutline);
    for (std::size_t s = 0; s < board_.slots.size(); ++s) {
        const tangram::Placement& slot = board_.slots[s];
        const std::vector<tangram::Point> out = toScreen(board_.outlineOf(slot));
        // Hints colour the empty slots. The colour follows the slot's id, yet the twin piece of
        // the same kind fits there too.
        if (hintOn_ && slot.link < 0) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            // Replaces the top byte, the alpha, with 0x59, which is 89 of 255 or about 35 percent;
            // that is why blending is switched on around this call.
            fillPolygon(r, out, (tangram::pieceColor(slot.id) & 0x00ffffffu) | 0x59000000u);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        } else {
            fillPolygon(r, out, kSlot);
        }
        if (static_cast<int>(s) == dragSlot_) strokePolygon(r, out, kHighlight, 2);
    }
    // Same order as pieceAt reads backwards, so the piece seen on top is the one a touch picks up.
    for (int i : board_.drawOrder) {
        if (!board_.validPiece(i)) continue;
        const tangram::Placement& p = board_.pieces[static_cast<std::size_t>(i)];
        const std::vector<tangram::Point> out = toScreen(board_.outlineOf(p));
        fillPolygon(r, out, tangram::pieceColor(p.id));
        if (i == selected_)
            strokePolygon(r, out, kHighlight, 2);
        else
            strokePolygon(r, out, kPieceOutline, 1);
    }
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{20, 64 + boardHeight_, w - 40, h - 64 - boardHeight_},
                         theme::textDim, 16, 12);
    if (solved_) drawWinOverlay(r, text, w, h);
}

void TangramGame::drawTopBar(SDL_Renderer* r, TextCache& text, int w) {
    fillRect(r, 0, 0, w, 56, kBackground);
    // Six buttons 104 apart, the last 96 wide, take 616 pixels. With w = 1280 they start at 644
    // and end at 1260, in line with the tray's right edge. The floor of 260 leaves room for the
    // title on a narrow canvas.
    const int x0 = std::max(w - 636, 260);
    // The counter follows the game's name, however long the language makes it.
    const std::string title = puzzleTitle(context_, "tangram");
    int titleW = 0, titleH = 0;
    text.measureText(title, 30, titleW, titleH);
    {
        const TextBox box(text, SDL_Rect{16, 4, x0 - 24, 48});
        text.drawText(title, 22, 12, kHighlight, 30);
        text.drawText(std::to_string(level_ + 1) + " / " + std::to_string(puzzleCount()), std::max(158, 22 + titleW + 16),
                      18, theme::textDim, 19);
    }
    static const char* const kLabels[6] = {"ui.river_crossing.action.prev_level", "ui.lianlian_kan.action.next_level",
                                           "ui.tangram.action.flip",              "ui.sokoban.action.retry",
                                           "ui.common.action.hint",               "ui.common.action.exit"};
    for (int i = 0; i < 6; ++i) {
        // Stored for tap, which has no layout of its own for the buttons.
        buttons_[i] = {x0 + 104 * i, 10, 96, 36};
        Button b;
        b.x = buttons_[i].x;
        b.y = buttons_[i].y;
        b.w = buttons_[i].w;
        b.h = buttons_[i].h;
        b.label = tr(kLabels[i]);
        // One line: a label wider than the button shrinks (down to 12).
        int size = 19;
        // Goes down from 19 until the label fits 80 pixels, the button's 96 less 16. Size 12 is
        // used without measuring, so a very long label can still be wider.
        for (int tw = 0, th = 0; size > 12; --size) {
            text.measureText(b.label, size, tw, th);
            if (tw <= b.w - 16) break;
        }
        drawButton(r, text, b, size);
    }
}

void TangramGame::drawWinOverlay(SDL_Renderer* r, TextCache& text, int w, int h) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, kVeil);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect panel{(w - 420) / 2, (h - 196) / 2, 420, 196};
    // The panel's border is a highlighted rectangle under a smaller one, 2 pixels in on each side.
    fillRoundedRect(r, panel, 10, kHighlight);
    fillRoundedRect(r, {panel.x + 2, panel.y + 2, 416, 192}, 8, kTrayPanel);
    // Same test as in goOn, so the message and button label announce the step that will follow.
    const bool more = level_ < puzzleCount() - 1;
    const std::string message = more ? trFormat("ui.sokoban.tpl.round_prefix_level_done", std::to_string(level_ + 1))
                                     : trFormat("ui.sokoban.tpl.all_nuclei_level_clear_2", std::to_string(puzzleCount()));
    const TextBox box(text, panel);
    drawTextCenteredAt(text, message, w / 2, panel.y + 55, kHighlight, 34);
    // Stored for the Tap handler in solvedKeys_, which compares touches with the button as last
    // drawn.
    dialogButtonRect_ = {(w - 280) / 2, panel.y + 101, 280, 60};
    fillBorderedRoundedRect(r, dialogButtonRect_, 6, kDialogFill, kHighlight, 1);
    drawTextCenteredAt(text, tr(more ? "ui.lianlian_kan.action.next_level" : "ui.sokoban.action.restart_level1"),
                       dialogButtonRect_.x + dialogButtonRect_.w / 2, dialogButtonRect_.y + dialogButtonRect_.h / 2,
                       kDialogLabel, 26);
}

}  // namespace ui

/*
 * Shows an adjustable grid beside a panel of five controls that change its rows and columns and
 * switch between placing on cells and on lines. Input goes through a key table to handlers that
 * change the size, the selected control or the end flags, and rendering works out the geometry
 * afresh from that state. Rendering also stores the board's rectangle, which later taps are tested
 * against. A tap on the board finishes the game as won, while the exit button only marks it done.
 */
#include "minigame/test_board.h"

#include <algorithm>

#include "app/text_cache.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Colours are packed as 0xAABBGGRR with red in the lowest byte: kExitLabel is rgb(235, 200, 190).
constexpr std::uint32_t kBoardFrame = 0xff487696;
constexpr std::uint32_t kGridLine = 0xff464646;
constexpr std::uint32_t kCell = 0xff1c1c1c;       // rgb(28, 28, 28)
constexpr std::uint32_t kGridFrame = 0xff969696;  // rgb(150, 150, 150)
constexpr std::uint32_t kControl = 0xff3e5260;
constexpr std::uint32_t kExitFill = 0xff323e46;
constexpr std::uint32_t kExitLabel = 0xffbec8eb;

// The order is the control index that applyControl decodes: the first pair changes rows, the
// second columns, and the even one of each pair lowers the value.
const char* const kControlLabels[4] = {"ui.test_board.action.rows_less", "ui.test_board.action.rows_more",
                                       "ui.test_board.action.cols_less", "ui.test_board.action.cols_more"};

// The selection ring lies 3 px outside the control, so it needs free space around it; the
// control's own rectangle does not change.
void drawControl(SDL_Renderer* r, int x, int y, int w, int h, bool selected) {
    fillRect(r, x, y, w, h, selected ? theme::highlight : kControl);
    strokeRect(r, x, y, w, h, theme::border);
    if (selected) strokeRect(r, x - 3, y - 3, w + 6, h + 6, theme::accent);
}

}  // namespace

// At height 720 a 6 x 6 grid in cell mode gets 110 px cells and a 660 px board at 30. In line mode
// one more cell is counted, so cells shrink to 94 and the 658 px board starts at 31. rows and cols
// must be positive, since their maximum is a divisor.
TestBoardLayout testBoardLayout(int rows, int cols, bool onLine, int height) {
    TestBoardLayout L;
    const int s = height - 16;
    L.n = std::max(rows, cols) + (onLine ? 1 : 0);
    L.cell = std::max(1, (s - 44) / L.n);
    const int t = L.n * L.cell;
    const int b = 8 + (s - t) / 2;
    L.board = SDL_Rect{b, b, t, t};
    // The additional cell of line mode is split into half a cell on each side, leaving room around
    // the outermost lines: 47 px in the example, which puts the grid at x = 78.
    L.margin = onLine ? L.cell / 2 : 0;
    L.gridW = cols * L.cell;
    L.gridH = rows * L.cell;
    // Centres the grid in the square board, which matters when rows and columns differ: 4 rows by
    // 8 columns at height 720 leave 164 px above and below the grid.
    L.gridX = b + (t - 2 * L.margin - L.gridW) / 2 + L.margin;
    L.gridY = b + (t - 2 * L.margin - L.gridH) / 2 + L.margin;
    return L;
}

// The handlers capture this, so they stay bound to this very object; a copied or moved game would
// carry handlers that act on the old one.
TestBoardGame::TestBoardGame(const MiniGameContext& context) : ctx_(context) {
    const auto adjust = [this] { applyControl(selected_); };
    const auto leave = [this] { doneFlag_ = true; };
    keys_.on(input::Tap, "", [this](const input::Event& e) { onTap(e.x, e.y); });
    // The second function tells whether a move would change the selection, using the same
    // calculation as the move itself so that the two cannot disagree.
    keys_.onMoves("ui.test_board.key.select", [this](int dx, int dy) { selected_ = focusAfterMove(dx, dy); },
                  [this](int dx, int dy) { return focusAfterMove(dx, dy) != selected_; });
    keys_.on(input::Confirm, "ui.test_board.key.adjust", adjust)
        .on(input::Enter, "ui.test_board.key.adjust", adjust)
        .on(input::Back, "ui.test_board.key.leave", leave)
        .on(input::Start, "", leave);
    // In the finished table these inputs all just leave, so a tap anywhere closes the game.
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back})
        finishedKeys_.on(kind, "ui.test_board.key.return", leave);
    finishedKeys_.on(input::Start, "", leave);
}

bool TestBoardGame::init(std::string* error) {
    if (!canvasReady(ctx_, "testBoard", 0, 0, error)) return false;
    // Set only once the canvas check has passed. The placement mode and the selection are not
    // reset here.
    rows_ = 6;
    cols_ = 6;
    return true;
}

// Gives for example "6x6(cells)" right after a default start.
std::string TestBoardGame::debugState() const {
    return std::to_string(rows_) + "x" + std::to_string(cols_) + (onLine_ ? "(lines)" : "(cells)");
}

// The click sounds even if the value is already at its limit. Index 3 is odd and in the second
// pair, so it adds a column: 18 becomes 19, and 19 stays 19.
void TestBoardGame::applyControl(int index) {
    playSound(ctx_, "softClick");
    if (index == 4) {
        onLine_ = !onLine_;
    } else if (index >= 0 && index < 4) {
        int& field = index < 2 ? rows_ : cols_;
        field = std::clamp(field + (index % 2 == 0 ? -1 : 1), 2, 19);
    }
}

// Repeats the rectangles of renderPanel, so a change to either must be made in both. On 1280 x 720
// the small buttons are 242 px wide, starting at x = 752 and 1006; a tap in the 12 px gap between
// them gives -1.
int TestBoardGame::controlAt(int x, int y) const {
    const int W = ctx_.width, H = ctx_.height;
    const int bw = (W - H - 76) / 2;
    for (int i = 0; i < 4; ++i) {
        const int x0 = H + 32 + (i % 2) * (bw + 12), y0 = 164 + 64 * (i / 2);
        if (x >= x0 && x < x0 + bw && y >= y0 && y < y0 + 52) return i;
    }
    if (x >= H + 32 && x < W - 32 && y >= 292 && y < 344) return 4;
    return -1;
}

// Controls 0 to 3 form two rows of two, with 4 across the bottom, so a vertical step is 2. Down
// from 3 would be 5 and is clamped to 4; up from 4 lands on 2. A step right from 1 goes on to 2,
// in the next row.
int TestBoardGame::focusAfterMove(int dx, int dy) const {
    int to = selected_;
    if (dx != 0) to = std::clamp(to + (dx > 0 ? 1 : -1), 0, 4);
    if (dy != 0) to = std::clamp(to + (dy > 0 ? 2 : -2), 0, 4);
    return to;
}

void TestBoardGame::onTap(int x, int y) {
    if (onExitButton(ctx_.width, x, y)) {
        doneFlag_ = true;
        return;
    }
    const int control = controlAt(x, y);
    if (control >= 0) {
        // A tap also moves the selection, so a following Confirm repeats the same control.
        selected_ = control;
        applyControl(control);
    } else if (rectContains(boardRect_, x, y)) {
        // All three flags are set together: this is the only path here that marks the game
        // finished and won.
        finished_ = wonFlag_ = doneFlag_ = true;
        playSound(ctx_, "pop");
    }
}

void TestBoardGame::onEvent(const input::Event& ev) {
    if (ev.kind == input::Quit) return;
    keyTable()->dispatch(ev);
}

void TestBoardGame::render(SDL_Renderer* r, TextCache& text, int W, int H) {
    const int s = H - 16;
    strokeRect(r, 8, 8, s, s, kBoardFrame);
    strokeRect(r, 9, 9, s - 2, s - 2, kBoardFrame);

    const TestBoardLayout L = testBoardLayout(rows_, cols_, onLine_, H);
    // Kept for onTap, so taps are matched with the board as last drawn, even if the size has
    // changed since.
    boardRect_ = L.board;
    // The lines are what remains visible of this fill: each cell is inset by 1 px on every side,
    // giving 2 px between neighbours and 1 px at the outer edge.
    fillRect(r, L.gridX, L.gridY, L.gridW, L.gridH, kGridLine);
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            fillRect(r, L.gridX + 1 + col * L.cell, L.gridY + 1 + row * L.cell, L.cell - 2, L.cell - 2, kCell);
    strokeRect(r, L.gridX - 6, L.gridY - 6, L.gridW + 12, L.gridH + 12, kGridFrame);
    strokeRect(r, L.gridX - 5, L.gridY - 5, L.gridW + 10, L.gridH + 10, kGridFrame);

    // Must come before the status texts below, because it fills the whole panel area they are
    // drawn on.
    renderPanel(r, text, W, H);

    // The panel's horizontal centre, 1000 on a 1280 x 720 canvas. The status block hangs from c =
    // 542, measured from the bottom, whereas the controls have fixed heights from the top.
    const int cx = (H + 8) + (W - H - 16) / 2;
    const int c = H - 178;
    drawTextCentered(r, text, trFormat("ui.test_board.tpl.generated", std::to_string(rows_), std::to_string(cols_)),
                     cx, c, theme::textDim, 18);
    drawTextCentered(r, text, trFormat("ui.test_board.tpl.cell_px", std::to_string(L.cell)), cx, c + 26,
                     theme::textDim, 18);
    drawTextCentered(r, text, tr(onLine_ ? "ui.test_board.status.on_lines" : "ui.test_board.status.in_cells"), cx,
                     c + 52, theme::textDim, 16);
    drawTextCentered(r, text, tr("ui.test_board.tip.tap_board"), cx, c + 80, theme::accent, 22);
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{H + 16, c + 110, W - H - 32, 30}, theme::textDim, 16,
                         11);
}

void TestBoardGame::renderPanel(SDL_Renderer* r, TextCache& text, int W, int H) {
    const int px = H + 8, pw = W - H - 16;
    fillRect(r, px, 8, pw, H - 16, theme::panel);
    strokeRect(r, px, 8, pw, H - 16, theme::border);
    text.drawText(tr("ui.test_board.title"), H + 32, 28, theme::accent, 30);
    text.drawText(tr("ui.test_board.subtitle"), H + 32, 68, theme::textDim, 15);

    const SDL_Rect exit = exitButtonRect(W);
    fillSdlRect(r, exit, kExitFill);
    strokeSdlRect(r, exit, theme::border);
    const char* exitLabel = tr("ui.test_board.action.exit");
    int lw = 0, lh = 0;
    text.measureText(exitLabel, 24, lw, lh);
    text.drawText(exitLabel, exit.x + (exit.w - lw) / 2, exit.y + (exit.h - lh) / 2, kExitLabel, 24);

    const int pcx = px + pw / 2;
    drawTextCentered(r, text, tr("ui.test_board.heading.size"), pcx, 104, theme::accent, 22);
    drawTextCentered(r, text, trFormat("ui.test_board.tpl.size_line", std::to_string(rows_), std::to_string(cols_)),
                     pcx, 134, theme::highlight, 20);

    // The same width and offsets as in controlAt, where px + 24 is written as H + 32.
    const int bw = (W - H - 76) / 2;
    for (int i = 0; i < 4; ++i) {
        const int x = px + 24 + (i % 2) * (bw + 12), y = 164 + 64 * (i / 2);
        drawControl(r, x, y, bw, 52, i == selected_);
        const char* label = tr(kControlLabels[i]);
        text.measureText(label, 24, lw, lh);
        // (W - H - 76) / 4 is half a button's width, so the label is centred: 121 of 242 px on a
        // 1280 px wide, 720 px high canvas.
        text.drawText(label, x + (W - H - 76) / 4 - lw / 2, y + 13, theme::white, 24);
    }
    // The fifth control spans both columns of buttons, and its label follows the current placement
    // mode.
    drawControl(r, px + 24, 292, pw - 48, 52, selected_ == 4);
    drawTextCentered(r, text, tr(onLine_ ? "ui.test_board.action.place_lines" : "ui.test_board.action.place_cells"),
                     px + 24 + (pw - 48) / 2, 306, theme::white, 22);

    drawLine(r, px + 24, 362, px + pw - 24, 362, theme::border);
    text.drawText(tr("ui.test_board.note.range"), px + 24, 374, theme::textDim, 16);
    text.drawText(tr("ui.test_board.note.square"), px + 24, 400, theme::textDim, 16);
    text.drawText(tr("ui.test_board.note.placement"), px + 24, 426, theme::textDim, 16);
}

}  // namespace ui

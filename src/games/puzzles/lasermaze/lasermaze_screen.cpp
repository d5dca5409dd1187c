/*
 * Runs the laser maze on screen: key, pad and pointer events change one board, and the board,
 * stock and side panel are drawn from it. init loads the levels and builds the first board, so it
 * has to succeed before events or drawing make sense. onEvent sends a tap to onTap, which tests
 * fixed rectangles, and other input to a key table; both end in a few shared methods that change
 * board_ and play a sound. Pieces answer only while the laser is off, and switching it on traces
 * the beam and decides the win. Drawing stores no beam and traces board_ again instead.
 */
#include "games/puzzles/lasermaze/lasermaze_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::uint32_t kAccent = theme::border;
constexpr std::uint32_t kTitle = theme::accent;
constexpr std::uint32_t kAccentDark = 0xff3e78be;

// Cells are 112 pixels wide from (30, 88), so column 4 spans 478 to 590. renderBoard and the tap
// test in onTap repeat these numbers as literals: change them together, or taps and pictures drift
// apart.
int cellLeft(int col) { return 30 + 112 * col; }
int cellTop(int row) { return 88 + 112 * row; }
float centreX(int col) { return 86.0f + 112.0f * static_cast<float>(col); }
float centreY(int row) { return 144.0f + 112.0f * static_cast<float>(row); }
// Used for both drawing and hit testing. Slots are 76 pixels high at a pitch of 86, which leaves
// 10-pixel gaps where a tap picks nothing.
SDL_Rect stockSlot(int i) { return {624, 88 + 86 * i, 76, 76}; }

Button button(const SDL_Rect& rc, const std::string& label, std::uint32_t fill, bool disabled, bool hovered = false) {
    Button b = buttonIn(rc, label, disabled);
    b.fill = fill;
    b.hovered = hovered;
    return b;
}

}  // namespace

std::unique_ptr<MiniGameScreen> makeLaserMazeGame(const MiniGameContext& context) {
    return std::make_unique<LaserMazeGame>(context);
}

// Only the key tables are built here; levels and board come from init. The handlers capture
// `this`, so the object must stay at its address for as long as the tables are in use.
LaserMazeGame::LaserMazeGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

void LaserMazeGame::buildKeys() {
    // Shared guard of the rows that touch the board: with the laser on, the cursor and the pieces
    // stay as they are.
    const auto laserOff = [this] { return !board_.laserOn; };
    // Each row pairs an action with an optional condition. Where a row has an orRefuse, that
    // handler calls the same action while the condition fails, so the action itself has to
    // recognise the refusal and play its sound.
    playKeys_
        .on(input::Move, "ui.laserMaze.key.cursor",
            [this](const input::Event& e) {
                if (e.dx == 0 && e.dy == 0) return;
                board_.moveCursor(e.dx, e.dy);
                sound("select");
            },
            laserOff)
        .on(input::Confirm, "ui.laserMaze.key.pick_place", [this] { actAt(board_.cursorCol, board_.cursorRow); },
            [this] { return !board_.laserOn && cursorActs(); })
        .orRefuse([this] { actAt(board_.cursorCol, board_.cursorRow); }, laserOff)  // "illegal"
        .on(input::Tab, "ui.laserMaze.key.stock", [this] { takeNextStock(); },
            [this] { return !board_.laserOn && board_.stockCount() > 0; })
        .on(input::Enter, "ui.laserMaze.key.laser", [this] { toggleLaser(); })
        .on(input::PagePrev, "ui.laserMaze.key.turn", [this] { turnByKey(); },
            [this] {
                // rotateSelected changes the board when it succeeds, so the condition tries it on
                // a copy. Calling it on board_ would turn the piece whenever the condition was
                // evaluated.
                lasermaze::Board probe = board_;
                return !board_.laserOn && probe.rotateSelected();
            })
        .on(input::PageNext, "ui.lianlian_kan.action.next_level", [this] { nextLevel(); },
            [this] { return board_.levelIndex + 1 < levelCount(); })
        .orRefuse([this] { nextLevel(); })  // on the last level: "illegal"
        .on(input::Help, "ui.common.action.rules", [this] { showRules(); })
        .on(input::Back, "ui.common.action.exit", [this] { finished_ = true; })
        .on(input::Start, "", [this] { finished_ = true; });
    addPageCloseRows(rulesKeys_, "ui.common.action.close", [this] { rulesOpen_ = false; });
    // Every other key closes the page too, the arrows included.
    addCloseOnOtherInputs(rulesKeys_, [this] { rulesOpen_ = false; }, true);
}

// Asks the rules themselves whether Confirm would do anything, by acting on a throwaway copy; 0 is
// the refused result. This keeps the condition in step with actAt without repeating its logic.
bool LaserMazeGame::cursorActs() const {
    lasermaze::Board probe = board_;
    return probe.actAt(board_.cursorCol, board_.cursorRow) != 0;
}

// Order matters: the canvas check comes first, then the levels, then the board built from them. On
// failure it returns false and, if the caller passed a string, leaves the reason there.
bool LaserMazeGame::init(std::string* error) {
    if (!canvasReady(context_, "laserMaze", 0, 0, error)) return false;
    const std::string path = core::joinPath(core::findDataDir(), "minigame/lasermaze_levels.json");
    std::string why;
    if (!lasermaze::loadLevels(path, levels_, &why)) {
        // A failed load may have left some entries behind; clearing them keeps levelCount() from
        // offering a partial set.
        levels_.clear();
        if (error) *error = why;
        return false;
    }
    const std::uint32_t seed = contextSeed(context_);
    // A campaign starts at the first level. Otherwise pos is limited to the valid range: with 10
    // levels, pos 12 gives index 9. The clamp relies on there being at least one level, since its
    // upper bound is levelCount() - 1.
    const int index = context_.campaign ? 0 : std::clamp(context_.pos, 0, levelCount() - 1);
    loadLevel(index, seed);
    return true;
}

// Replaces the whole board, so selection, cursor, laser flag and placed pieces all start over.
// over_ is cleared to let the new board be won; everWon_ is left alone, so an earlier win still
// counts.
void LaserMazeGame::loadLevel(int index, std::uint32_t seed) {
    board_ = lasermaze::newBoard(levels_, index, seed);
    over_ = false;
}

// Counts a win only with the laser on, and only once per solved state: over_ blocks a second sound
// while the board stays solved.
void LaserMazeGame::checkWin() {
    if (!board_.laserOn) return;
    if (lasermaze::trace(board_).solved && !over_) {
        everWon_ = true;
        over_ = true;
        sound("win");
    }
}

// Maps the result of the rules to a sound: 0 is refused, 2 is a selection, and both 1 (placed or
// moved) and 3 (turned) sound as a move.
void LaserMazeGame::actAt(int col, int row) {
    const int r = board_.actAt(col, row);
    sound(r == 0 ? "illegal" : r == 2 ? "select" : "move");
    checkWin();
}

// Switching off changes neither over_ nor everWon_. Switching on traces the board and settles
// whether it is won.
void LaserMazeGame::toggleLaser() {
    board_.setLaser(!board_.laserOn);
    if (!board_.laserOn) {
        sound("select");
        return;
    }
    const bool solved = lasermaze::trace(board_).solved;
    // An unsolved trace clears over_, so a board that was won, changed and solved again sounds the
    // win again. Switching the laser off and on over an unchanged solved board leaves over_ set
    // and plays nothing.
    if (!solved) {
        over_ = false;
        sound("select");
    } else if (!over_) {
        everWon_ = true;
        over_ = true;
        sound("win");
    }
}

// Checks the range itself because the refusal row of the key table and the Next button also call
// it on the last level. Seed 0 gives the level the generator's fixed start.
void LaserMazeGame::nextLevel() {
    if (board_.levelIndex + 1 >= levelCount()) {
        sound("illegal");
        return;
    }
    loadLevel(board_.levelIndex + 1, 0);
    sound("select");
}

bool LaserMazeGame::showRules() {
    rulesOpen_ = true;
    return true;
}

// The stock is otherwise reached only by pointer: Tab takes the next stock
// piece after the one held, so keys and pads can place pieces too.
void LaserMazeGame::takeNextStock() {
    // The search starts after the held slot and wraps. With slot 3 held the order is 4, 0, 1, 2,
    // 3, so the held slot is tried last; with nothing held, or a board piece held, it starts at
    // slot 0.
    const int start = board_.hasSelection && board_.fromStock ? board_.selectedSlot + 1 : 0;
    for (int k = 0; k < lasermaze::kStockSlots; ++k)
        if (board_.selectStock((start + k) % lasermaze::kStockSlots)) {
            sound("select");
            return;
        }
}

// Unlike the Turn button, a refused turn is silent here.
void LaserMazeGame::turnByKey() {
    if (!board_.laserOn && board_.rotateSelected()) {
        sound("select");
        checkWin();
    }
}

// While the rules page is open a tap is not read as a position on the board behind it; it goes to
// the key table like any other event.
void LaserMazeGame::onEvent(const input::Event& event) {
    if (event.kind == input::Tap && !rulesOpen_) {
        onTap(event.x, event.y);
        return;
    }
    keyTable()->dispatch(event);
}

// The buttons are tested before the laser check, so the laser can be switched off and levels
// changed while the beam is on.
void LaserMazeGame::onTap(int x, int y) {
    if (rectContains(kLaserButton, x, y)) {
        toggleLaser();
        return;
    }
    if (rectContains(kTurnButton, x, y)) {
        // The && order matters: rotateSelected changes the board, so it must not run while the
        // laser is on.
        if (!board_.laserOn && board_.rotateSelected()) {
            sound("select");
            checkWin();
        } else {
            sound("illegal");
        }
        return;
    }
    if (rectContains(kRestartButton, x, y)) {
        // A restart always passes seed 0, so repeated restarts begin alike. The first level was
        // built with the context's seed, so its restart can show other orientations than its first
        // start.
        loadLevel(board_.levelIndex, 0);
        sound("select");
        return;
    }
    if (rectContains(kPrevButton, x, y)) {
        if (board_.levelIndex < 1) {
            sound("illegal");
        } else {
            loadLevel(board_.levelIndex - 1, 0);
            sound("select");
        }
        return;
    }
    if (rectContains(kNextButton, x, y)) {
        nextLevel();
        return;
    }
    if (rectContains(kExitButton, x, y)) {
        finished_ = true;
        return;
    }
    // From here on taps would reach pieces, which are held while the beam is on; such taps are
    // dropped without a sound.
    if (board_.laserOn) return;
    for (int i = 0; i < lasermaze::kStockSlots; ++i)
        if (rectContains(stockSlot(i), x, y)) {
            sound(board_.selectStock(i) ? "select" : "illegal");
            return;
        }
    // The bounds are half open so that the divisions give 0 to 4: x = 589 gives column 4, while
    // 590 would give 5. The lower bound is needed too, as integer division would turn x = 29 into
    // column 0.
    if (x >= 30 && x < 590 && y >= 88 && y < 648) {
        board_.cursorCol = (x - 30) / 112;
        board_.cursorRow = (y - 88) / 112;
        actAt(board_.cursorCol, board_.cursorRow);
    }
}

// Levels are counted from 1 here, so the third of ten with one of two targets lit reads
// "level=3/10 hit=1/2 laser=on".
std::string LaserMazeGame::debugState() const {
    const lasermaze::Trace t = lasermaze::trace(board_);
    return "level=" + std::to_string(board_.levelIndex + 1) + "/" + std::to_string(levelCount()) +
           " hit=" + std::to_string(t.lit) + "/" + std::to_string(t.targets) +
           " laser=" + (board_.laserOn ? "on" : "off");
}

// Builds thickness from parallel one-pixel lines shifted along the unit normal. The shifts run
// from -(width / 2) to width / 2: width 5 gives five lines, and an even width gives one extra, so
// 6 gives seven.
void LaserMazeGame::drawThickLine(SDL_Renderer* r, float x1, float y1, float x2, float y2, int width,
                                  std::uint32_t colour) {
    setPackedDrawColor(r, colour);
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A line this short has no usable direction, and dividing by its length could divide by zero.
    // A square stands in for it, with its top left corner at the start point.
    if (len < 0.5f) {
        const int side = std::max(width, 1);
        const SDL_Rect rc{static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)), side, side};
        SDL_RenderFillRect(r, &rc);
        return;
    }
    const float nx = -dy / len;
    const float ny = dx / len;
    for (int i = -(width / 2); i <= width / 2; ++i) {
        const float ox = nx * static_cast<float>(i);
        const float oy = ny * static_cast<float>(i);
        SDL_RenderDrawLine(r, static_cast<int>(std::lround(x1 + ox)), static_cast<int>(std::lround(y1 + oy)),
                           static_cast<int>(std::lround(x2 + ox)), static_cast<int>(std::lround(y2 + oy)));
    }
}

// Walks along the line in steps of dash + gap and trims the last dash to the end. A cursor side of
// 102 pixels with dash 9 and gap 7 has its last dash from 96 to 102. The pattern restarts with
// every call.
void LaserMazeGame::drawDashedLine(SDL_Renderer* r, float x1, float y1, float x2, float y2, float dash, float gap,
                                   int width, std::uint32_t colour) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Without a positive step the loop below would never reach the end of the line.
    if (len < 1.0f || dash + gap <= 0.0f) return;
    const float ux = dx / len;
    const float uy = dy / len;
    for (float s = 0; s < len; s += dash + gap) {
        const float e = std::min(s + dash, len);
        drawThickLine(r, x1 + ux * s, y1 + uy * s, x1 + ux * e, y1 + uy * e, width, colour);
    }
}

// Approximates the arc by straight chords of about 3 pixels, and at least eight. Angles are in
// radians and grow clockwise on screen, because y points down. A target ring of radius 30.24 and
// sweep 5.04 gets 50 chords.
void LaserMazeGame::drawArc(SDL_Renderer* r, float cx, float cy, float radius, float a0, float a1, int width,
                            std::uint32_t colour) {
    const int n = std::max(8, static_cast<int>((a1 - a0) * radius / 3.0f));
    for (int k = 0; k < n; ++k) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(n);
        const float t1 = a0 + (a1 - a0) * static_cast<float>(k + 1) / static_cast<float>(n);
        drawThickLine(r, cx + radius * std::cos(t0), cy + radius * std::sin(t0), cx + radius * std::cos(t1),
                      cy + radius * std::sin(t1), width, colour);
    }
}

// Draws every other 0.16 radian step as one chord, about 4.8 pixels long at the target ring's
// radius. a1 must be above a0, or nothing is drawn.
void LaserMazeGame::drawDashedArc(SDL_Renderer* r, float cx, float cy, float radius, float a0, float a1,
                                  std::uint32_t colour) {
    bool draw = true;
    // The toggle sits in the loop's increment, so it also runs after the continue that skips a
    // gap; inside the body, below that continue, it would stop after the first dash.
    for (float t = a0; t < a1; t += 0.16f, draw = !draw) {
        if (!draw) continue;
        const float e = std::min(t + 0.16f, a1);
        drawThickLine(r, cx + radius * std::cos(t), cy + radius * std::sin(t), cx + radius * std::cos(e),
                      cy + radius * std::sin(e), 3, colour);
    }
}

// Fills row by row: for each pixel row it finds where the edges cross the row's middle and fills
// from the leftmost to the rightmost crossing. The corners may come in any order.
void LaserMazeGame::fillTriangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, std::uint32_t colour) {
    setPackedDrawColor(r, colour);
    // The blend mode belongs to the renderer and is not put back here, so a translucent fill
    // leaves blending on for later drawing.
    if ((colour >> 24) < 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const SDL_FPoint pts[3] = {a, b, c};
    const int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
    const int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
    for (int y = y0; y <= y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < 3; ++i) {
            const SDL_FPoint& p = pts[i];
            const SDL_FPoint& q = pts[(i + 1) % 3];
            // A horizontal edge would divide by almost zero below. Skipping it loses nothing,
            // since its ends belong to the other two edges.
            if (std::abs(q.y - p.y) < 0.0001f) continue;
            if ((p.y <= yc && q.y >= yc) || (q.y <= yc && p.y >= yc)) {
                const float x = p.x + (yc - p.y) / (q.y - p.y) * (q.x - p.x);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // No edge crossed this row, so left and right still hold their start values. This happens
        // at the top or bottom, where rounding outwards adds rows beyond the shape.
        if (left > right) continue;
        const int lx = static_cast<int>(std::lround(left));
        const SDL_Rect rc{lx, y, std::max(static_cast<int>(std::lround(right)) - lx + 1, 1), 1};
        SDL_RenderFillRect(r, &rc);
    }
}

// Puts the letter on the side away from the ring's opening where that matters: a beam travelling
// north enters from below, so the letter goes above. The other three facings have no opening below
// and take it there.
int LaserMazeGame::targetLabelY(int code, int cy) {
    constexpr int kFacingNorth = 0;  // travelling north: the ring opens at the bottom
    return lasermaze::targetFacing(code) == kFacingNorth ? cy - 43 : cy + 43;
}

// Draws one piece centred on (cx, cy), for board cells at size 90 and stock slots at size 62.
// Codes outside 1 to 8 draw nothing. The selection is a wider line laid down first, so it shows as
// a rim around the piece.
void LaserMazeGame::drawPiece(SDL_Renderer* r, float cx, float cy, float size, int code, bool selected) {
    const float half = size / 2.0f;
    // Odd codes lie along the diagonal from top left to bottom right, even ones from bottom left
    // to top right. This holds for mirrors and both kinds of splitter.
    const bool odd = code % 2 != 0;
    const SDL_FPoint p0 = odd ? SDL_FPoint{cx - half, cy - half} : SDL_FPoint{cx - half, cy + half};
    const SDL_FPoint p1 = odd ? SDL_FPoint{cx + half, cy + half} : SDL_FPoint{cx + half, cy - half};
    const SDL_FPoint tl{cx - half, cy - half}, tr{cx + half, cy - half}, bl{cx - half, cy + half},
        br{cx + half, cy + half};
    if (lasermaze::isOneSidedMirror(code)) {
        constexpr std::uint32_t shade = 0xff392f27;
        // The shaded half tells apart mirrors on the same diagonal: 1 and 3 lie alike, but 1 is
        // shaded at the bottom left and 3 at the top right.
        switch (code) {
            case 1: fillTriangle(r, tl, br, bl, shade); break;
            case 2: fillTriangle(r, bl, tr, tl, shade); break;
            case 3: fillTriangle(r, tl, br, tr, shade); break;
            default: fillTriangle(r, bl, tr, br, shade); break;
        }
        if (selected) drawThickLine(r, p0.x, p0.y, p1.x, p1.y, 18, 0xff493f37);
        drawThickLine(r, p0.x, p0.y, p1.x, p1.y, selected ? 8 : 6, 0xfff3e9df);
        drawCircle(r, p0.x, p0.y, selected ? 4.0f : 3.0f, 0xfff3e9df);
        drawCircle(r, p1.x, p1.y, selected ? 4.0f : 3.0f, 0xfff3e9df);
    } else if (lasermaze::isSplitter(code)) {
        if (selected) drawThickLine(r, p0.x, p0.y, p1.x, p1.y, 16, 0xff493f37);
        drawThickLine(r, p0.x, p0.y, p1.x, p1.y, selected ? 6 : 4, 0xffe8d77f);
        // The thin second line is shifted at right angles to the diagonal: up and right for code
        // 5, up and left for code 6. With the wrong sign it would slide along the main line and be
        // hidden by it.
        const float sx = code == 5 ? 7.0f : -7.0f;
        drawThickLine(r, p0.x + sx, p0.y - 7.0f, p1.x + sx, p1.y - 7.0f, 2, 0xff5e5a3d);
    } else if (lasermaze::isColourSplitter(code)) {
        if (selected) drawThickLine(r, p0.x, p0.y, p1.x, p1.y, 25, 0xff493f37);
        drawThickLine(r, p0.x, p0.y, p1.x, p1.y, selected ? 14 : 11, 0xffffb2c9);
        // Dots at 1/7 to 6/7 of the length, which leaves both ends bare.
        for (int k = 1; k <= 6; ++k) {
            const float t = static_cast<float>(k) / 7.0f;
            drawCircle(r, std::round(p0.x + (p1.x - p0.x) * t), std::round(p0.y + (p1.y - p0.y) * t), 2.0f,
                       0xff1b140e);
        }
    }
}

// Later calls paint over earlier ones, so the rules page has to come last. The size arguments are
// ignored; the layout uses fixed positions and the context's size.
void LaserMazeGame::render(SDL_Renderer* r, TextCache& text, int, int) {
    renderBoard(r, text);
    renderStock(r, text);
    renderPanel(r, text);
    if (rulesOpen_) renderRules(r, text);
}

void LaserMazeGame::renderBoard(SDL_Renderer* r, TextCache& text) {
    fillRect(r, 30, 88, 560, 560, 0xff241a12);
    for (int i = 0; i <= 5; ++i) {
        drawLine(r, 30, 88 + 112 * i, 590, 88 + 112 * i, 0xff503d2b);
        drawLine(r, 30 + 112 * i, 88, 30 + 112 * i, 648, 0xff503d2b);
    }
    fillRect(r, 30, 88, 560, 3, kAccent);
    fillRect(r, 30, 645, 560, 3, kAccent);
    fillRect(r, 30, 91, 3, 554, kAccent);
    fillRect(r, 587, 91, 3, 554, kAccent);
    // Traced again on each draw, so no stored beam has to be invalidated when a piece moves or
    // turns.
    const lasermaze::Trace t = lasermaze::trace(board_);
    for (int row = 0; row < lasermaze::kSize; ++row)
        for (int col = 0; col < lasermaze::kSize; ++col) {
            const int code = board_.at(col, row);
            const float cx = centreX(col);
            const float cy = centreY(row);
            const int left = cellLeft(col);
            const int top = cellTop(row);
            const auto i = static_cast<std::size_t>(row * lasermaze::kSize + col);
            const TextBox cell(text, SDL_Rect{left, top, 112, 112});
            if (lasermaze::isPiece(code)) {
                const bool sel = board_.hasSelection && !board_.fromStock && board_.selectedCol == col &&
                                 board_.selectedRow == row;
                drawPiece(r, cx, cy, 90.0f, code, sel);
                // Four corner marks show a piece that stood there from the start and can be turned
                // but not moved.
                if (board_.locked[i]) {
                    fillRect(r, left + 9, top + 9, 4, 4, kAccentDark);
                    fillRect(r, left + 99, top + 9, 4, 4, kAccentDark);
                    fillRect(r, left + 9, top + 99, 4, 4, kAccentDark);
                    fillRect(r, left + 99, top + 99, 4, 4, kAccentDark);
                }
            } else if (lasermaze::isTarget(code)) {
                // The laser flag is tested as well as the hit, so targets do not light up before
                // the player switches the beam on.
                const bool lit = board_.laserOn && t.hits[i] != 0;
                const bool colourA = lasermaze::isTargetA(code);
                const std::uint32_t colour = lit ? 0xff8ae9ff : colourA ? 0xffffd08f : 0xff7acfff;
                // Degrees by direction, with y pointing down: north is -90. The opening is half a
                // turn away, so a target facing north gets -90 + 180 = 90, the bottom. The ring
                // leaves 0.62 radians free on each side of that angle.
                static constexpr float kFacingAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
                // The ring opens towards the side the beam must come from.
                const float v = (kFacingAngle[lasermaze::targetFacing(code)] + 180.0f) * kPi / 180.0f;
                if (lit) {
                    drawCircle(r, cx, cy, 30.0f, 0x288ae9ff);
                    // The halo has an alpha of 0x28. The blend mode would stay on the renderer, so
                    // it is set back to none before the ring is drawn.
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                }
                // Lit targets of both kinds share one colour, so the solid or dashed ring and the
                // letter are what still tell them apart. Beams follow the same pattern.
                if (colourA)
                    drawArc(r, cx, cy, 30.24f, v + 0.62f, v + 2 * kPi - 0.62f, lit ? 5 : 3, colour);
                else
                    drawDashedArc(r, cx, cy, 30.24f, v + 0.62f, v + 2 * kPi - 0.62f, colour);
                drawCircle(r, cx, cy, 7.0f, colour, colourA, 1.0f);
                drawTextCenteredAt(text, colourA ? "A" : "B", static_cast<int>(cx),
                                   targetLabelY(code, static_cast<int>(cy)), lit ? 0xff8ae9ff : theme::textDim, 15);
            } else if (lasermaze::isSource(code)) {
                fillRect(r, static_cast<int>(cx) - 22, static_cast<int>(cy) - 22, 44, 44, 0xff141434);
                strokeRect(r, static_cast<int>(cx) - 22, static_cast<int>(cy) - 22, 44, 44, 0xff5460ff);
                static constexpr float kUx[4] = {0, 1, 0, -1};
                static constexpr float kUy[4] = {-1, 0, 1, 0};
                // The mask keeps the index within the four entries. The arrow follows sourceDir,
                // not the cell's code.
                const float ux = kUx[board_.sourceDir & 3];
                const float uy = kUy[board_.sourceDir & 3];
                // The tip lies 30 pixels from the centre, and the base 10 pixels out and 11 to
                // each side. Facing east, that is (cx + 30, cy), (cx + 10, cy + 11) and (cx + 10,
                // cy - 11).
                fillTriangle(r, {cx + 30 * ux, cy + 30 * uy}, {cx + 10 * ux - 11 * uy, cy + 10 * uy + 11 * ux},
                             {cx + 10 * ux + 11 * uy, cy + 10 * uy - 11 * ux}, 0xff5460ff);
                // The label sits below the source, or above it when the arrow points down.
                drawTextCenteredAt(text, tr("ui.laserMaze.label.source"), static_cast<int>(cx),
                                   static_cast<int>(cy) + (uy > 0 ? -32 : 32), theme::textDim, 12);
            } else if (lasermaze::isBlock(code)) {
                fillRect(r, left + 10, top + 10, 92, 92, 0xff222c3a);
                setPackedDrawColor(r, 0xff2c3d50);
                // Diagonal hatching: each row starts one pixel further right than the last, and
                // after 14 rows the pattern repeats.
                for (int oy = 0; oy < 92; ++oy)
                    for (int ox = oy % 14; ox < 92; ox += 14) SDL_RenderDrawPoint(r, left + 10 + ox, top + 10 + oy);
                fillRect(r, left + 10, top + 10, 92, 2, 0xff39526d);
                fillRect(r, left + 10, top + 100, 92, 2, 0xff39526d);
                fillRect(r, left + 10, top + 12, 2, 88, 0xff39526d);
                fillRect(r, left + 100, top + 12, 2, 88, 0xff39526d);
            } else if (code == 0 && board_.hasSelection && col == board_.cursorCol && row == board_.cursorRow) {
                // With a piece held, an empty cell under the cursor is outlined as the place it
                // could go.
                strokeRect(r, static_cast<int>(cx) - 44, top + 12, 88, 88, 0xff3d4627);
            }
        }
    // Drawn after all cells so that the beam lies on top of the pieces. A path with fewer than two
    // points draws nothing. The cursor frame appears only with the laser off, when the cursor can
    // move.
    if (board_.laserOn) {
        for (const lasermaze::BeamPath& p : t.paths)
            for (std::size_t k = 1; k < p.points.size(); ++k) {
                const float x1 = centreX(p.points[k - 1].first), y1 = centreY(p.points[k - 1].second);
                const float x2 = centreX(p.points[k].first), y2 = centreY(p.points[k].second);
                if (p.colour == 2)
                    drawDashedLine(r, x1, y1, x2, y2, 6, 10, 5, 0xff4db1ff);
                else
                    drawThickLine(r, x1, y1, x2, y2, 5, 0xff5460ff);
            }
    } else {
        // The frame sits 5 pixels inside the cell: 30 + 5 = 35, and 112 - 10 = 102 for each side.
        const float x0 = 35.0f + 112.0f * static_cast<float>(board_.cursorCol);
        const float y0 = 93.0f + 112.0f * static_cast<float>(board_.cursorRow);
        const float x1 = x0 + 102.0f, y1 = y0 + 102.0f;
        drawDashedLine(r, x0, y0, x1, y0, 9, 7, 2, 0xffb8e9ff);
        drawDashedLine(r, x1, y0, x1, y1, 9, 7, 2, 0xffb8e9ff);
        drawDashedLine(r, x1, y1, x0, y1, 9, 7, 2, 0xffb8e9ff);
        drawDashedLine(r, x0, y1, x0, y0, 9, 7, 2, 0xffb8e9ff);
    }
    const char* status = !board_.laserOn ? "ui.laserMaze.hint.toggle"
                         : t.solved      ? "ui.laserMaze.state.solved"
                                         : "ui.laserMaze.state.unsolved";
    const TextBox statusLine(text, SDL_Rect{30, 672, 560, 36});
    drawTextCentered(r, text, tr(status), 310, 678, board_.laserOn && t.solved ? 0xffa0f77c : theme::textDim, 20);
}

// A selected slot needs fromStock as well as the slot number, because selectedSlot alone does not
// say whether the held piece is from the stock or the board. Empty slots show only their frame.
void LaserMazeGame::renderStock(SDL_Renderer* r, TextCache& text) {
    fillRect(r, 616, 80, 92, 436, 0xff241a12);
    fillRect(r, 616, 80, 92, 2, kAccent);
    fillRect(r, 616, 514, 92, 2, kAccent);
    fillRect(r, 616, 82, 2, 432, kAccent);
    fillRect(r, 706, 82, 2, 432, kAccent);
    for (int i = 0; i < lasermaze::kStockSlots; ++i) {
        const SDL_Rect rc = stockSlot(i);
        const bool sel = board_.hasSelection && board_.fromStock && board_.selectedSlot == i;
        fillSdlRect(r, rc, sel ? 0xff3c4128 : 0xff2b2017);
        strokeSdlRect(r, rc, 0xff584738);
        const int code = board_.stock[static_cast<std::size_t>(i)];
        if (lasermaze::isPiece(code))
            drawPiece(r, 662.0f, static_cast<float>(88 + 86 * i + 38), 62.0f, code, sel);
    }
    const TextBox label(text, SDL_Rect{616, 520, 92, 28});
    drawTextCentered(r, text, tr("ui.laserMaze.label.stock"), 662, 530, theme::textDim, 16);
}

// The panel's height follows the context, while its contents stay at fixed heights except for the
// key hint, which takes the space left at the bottom.
void LaserMazeGame::renderPanel(SDL_Renderer* r, TextCache& text) {
    const int H = context_.height;
    fillRect(r, 744, 12, 506, H - 24, theme::panel);
    strokeRect(r, 744, 12, 506, H - 24, kAccent);
    const TextBox panel(text, SDL_Rect{744, 12, 506, H - 24});
    {
        const TextBox line(text, SDL_Rect{756, 20, 482, 44});
        drawTextCentered(r, text, puzzleTitle(context_, "laserMaze"), 997, 42 - 15, kTitle, 30);
    }
    drawTextInRectFitted(r, text, tr("ui.laserMaze.sub"), SDL_Rect{756, 64, 482, 30}, theme::textDim, 16, 12);
    drawLine(r, 766, 100, 1228, 100, kAccent);
    const lasermaze::Trace t = lasermaze::trace(board_);
    const struct {
        int y;
        const char* label;
        std::string value;
    } rows[] = {
        {124, "ui.laserMaze.label.level", std::to_string(board_.levelIndex + 1) + " / " + std::to_string(levelCount())},
        {156, "ui.laserMaze.label.targets", std::to_string(t.lit) + " / " + std::to_string(t.targets)},
        {188, "ui.laserMaze.label.stock", std::to_string(board_.stockCount())},
        {220, "ui.laserMaze.label.laser", tr(board_.laserOn ? "ui.laserMaze.state.on" : "ui.laserMaze.state.off")},
    };
    for (const auto& row : rows) {
        const TextBox line(text, SDL_Rect{766, row.y - 6, 462, 30});
        text.drawText(tr(row.label), 770, row.y, theme::textDim, 17);
        drawTextRight(r, text, row.value, 1224, row.y - 2, theme::text, 19);
    }
    fillRect(r, 764, 256, 466, 70, theme::panelRaised);
    strokeRect(r, 764, 256, 466, 70, 0xff3c4e5a);
    const TextBox selectionBox(text, SDL_Rect{764, 256, 466, 70});
    // fromStock is read only when something is selected; without a selection its value has no
    // meaning for the text.
    const char* sel = !board_.hasSelection ? "ui.laserMaze.sel.none"
                      : board_.fromStock   ? "ui.laserMaze.sel.stock"
                                           : "ui.laserMaze.sel.board";
    // While the laser is on the pieces do not answer taps: the box says so
    // instead of telling how to place or turn.
    if (board_.laserOn && board_.hasSelection) sel = "ui.laserMaze.sel.held";
    text.drawText(tr(sel), 778, 270, theme::text, 17);
    // The second line depends on the case: held by the laser, fixed in place, or free to move. A
    // stock piece and an empty selection have none.
    if (board_.laserOn && board_.hasSelection) {
        text.drawText(tr("ui.laserMaze.sel.laser_on"), 778, 298, theme::textDim, 15);
    } else if (board_.hasSelection && !board_.fromStock) {
        const bool locked =
            board_.locked[static_cast<std::size_t>(board_.selectedRow * lasermaze::kSize + board_.selectedCol)] != 0;
        text.drawText(tr(locked ? "ui.laserMaze.sel.fixed" : "ui.laserMaze.sel.hint"), 778, 298, theme::textDim, 15);
    }
    // The buttons use the same rectangles as onTap. Greying one out here changes only its look;
    // onTap and nextLevel repeat the conditions, so a change to one has to be made in the other.
    drawButton(r, text,
               button(kLaserButton, tr(board_.laserOn ? "ui.laserMaze.action.laserOff" : "ui.laserMaze.action.laser"),
                      board_.laserOn ? 0xff303876 : 0xff28607e, false, true),
               24);
    drawButton(r, text,
               button(kTurnButton, tr("ui.laserMaze.action.rotate"), 0xff4a3e34,
                      !board_.hasSelection || board_.laserOn),
               20);
    drawButton(r, text, button(kRestartButton, tr("ui.laserMaze.action.restart"), 0xff4a3e34, false), 20);
    drawButton(r, text,
               button(kPrevButton, tr("ui.river_crossing.action.prev_level"), 0xff4a3e34, board_.levelIndex < 1), 20);
    drawButton(r, text,
               button(kNextButton, tr("ui.lianlian_kan.action.next_level"), 0xff4a3e34,
                      board_.levelIndex + 1 >= levelCount()),
               20);
    drawButton(r, text, button(kExitButton, tr("ui.common.action.exit"), 0xff282c56, false), 20);
    // With a height of 720 the hint runs from 626 to 704, which is 4 pixels short of the panel's
    // lower edge at 708.
    drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{764, 626, 466, H - 642}, theme::textDim, 16, 12);
}

// Collects the texts numbered 0 to 5; adding a rule takes both a new text and a higher loop limit.
// The hint comes from the rules table, as those keys are the ones in force while the page is open.
void LaserMazeGame::renderRules(SDL_Renderer* r, TextCache& text) {
    RulesSection section;
    for (int i = 0; i < 6; ++i) section.lines.push_back(tr(("ui.laserMaze.rule." + std::to_string(i)).c_str()));
    drawRulesOverlay(r, text, context_.width, context_.height, puzzleTitle(context_, "laserMaze"), {section}, rulesKeys_.hint());
}

}  // namespace ui

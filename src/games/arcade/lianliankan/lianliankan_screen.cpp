/*
 * Drives the tile-matching screen: it turns taps and keys into picks on the board and lets timed
 * effects run out by tick deadlines. Input goes to the key table that keyTable() picks, whose
 * handlers change the state fields. A matched pair goes in two steps: selectCell() records the
 * pair, its link line and a deadline, and update() later calls finishRemoval() to take the tiles
 * off and judge the board. Between the two, busy() holds back other board actions. init() has to
 * come before play, because it picks style and stage and deals the first board. Style and stage
 * are written back to the settings when they change.
 */
#include "games/arcade/lianliankan/lianliankan_screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "services/text_format.h"

namespace ui {
namespace {

using lianliankan::CellPos;

// Signed tick comparison: true once `now` has reached `at`.
bool reached(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; }

// The inverse of styleSettingName(); a name it does not know falls back to mahjong.
int styleFromSetting(const std::string& name) {
    if (name == "text") return lianliankan::kTextStyle;
    if (name == "poker") return lianliankan::kPokerStyle;
    return lianliankan::kMahjongStyle;
}

}  // namespace

// Sets up the clock, the generator and the key tables; the stage and the tiles come with init(),
// which can fail and report why. The tables capture `this`, so the object has to stay at its
// address.
LianLianKanScreen::LianLianKanScreen(const MiniGameContext& ctx)
    : context(ctx),
      clock(contextTicks(ctx)),
      rng(contextSeed(ctx)) {
    buildKeys();
}

// The closures read the state when they are called, not when they are built, so the tables are
// filled once and follow the selection, the end choice and the busy state by themselves.
void LianLianKanScreen::buildKeys() {
    const auto onTap = [this](const input::Event& e) { tap(e.x, e.y); };
    const auto leave = [this] { leaveRequested = true; };
    const auto openRules = [this] { rulesOpen = true; };
    const auto idle = [this] { return !busy(); };
    // Leaving takes two steps while a tile is picked: the first press drops the selection, the
    // next one leaves. Back is entered twice below with this same action, so that its label can
    // tell which of the two will happen.
    const auto leaveOrDrop = [this] {
        if (selected)
            selected = false;
        else
            leaveRequested = true;
    };
    playKeys_.on(input::Tap, "", onTap);
    // The last closure asks cursorTarget() in advance, so a direction with no tile ahead counts as
    // unavailable.
    playKeys_.onMoves("ui.lianlian_kan.key.move", [this](int dx, int dy) { moveCursor(dx, dy); },
                [this](int dx, int dy) {
                    const CellPos to = cursorTarget(dx, dy);
                    return to.row != cursorRow || to.col != cursorCol;
                });
    playKeys_
        .on(input::Confirm, "ui.lianlian_kan.key.select", [this] { selectCell(cursorRow, cursorCol); },
            [this] { return !removing && !linkShown; })
        .on(input::Enter, "ui.lianlian_kan.key.faces", [this] { cycleFaceStyle(); }, idle)
        .on(input::PagePrev, "ui.lianlian_kan.key.hint", [this] { showHint(); }, idle)
        .on(input::PageNext, "ui.lianlian_kan.key.shuffle", [this] { shuffleTiles(); },
            [this] { return !busy() && board.tilesLeft() > 0; })
        .on(input::Help, "ui.lianlian_kan.key.rules", openRules)
        .on(input::Tab, "", openRules)
        .on(input::Back, "ui.lianlian_kan.key.deselect", leaveOrDrop, [this] { return selected; })
        .on(input::Back, "ui.lianlian_kan.key.leave", leaveOrDrop)
        .on(input::Start, "", leaveOrDrop);

    // The end dialog: left button next stage or again, right button exit.
    const int cx = context.width / 2, cy = context.height / 2;
    // Makes a condition for one button. Left is tied to choice(1) and Right to choice(0), so a
    // direction applies only when it would change the choice.
    const auto choice = [this](int c) { return [this, c] { return endChoice == c; }; };
    const auto goOn = [this] {
        if (endChoice == 1)
            leaveRequested = true;
        else
            nextOrRetry();
    };
    // These two split the left button by its label. Winning the last stage counts as "again",
    // because no higher stage follows.
    const auto nextStage = [this] { return endChoice == 0 && wonBoard && stage < lianliankan::kLastStage; };
    const auto again = [this] { return endChoice == 0 && !(wonBoard && stage < lianliankan::kLastStage); };
    // The centre is captured by value, so the hit areas follow the canvas size given at
    // construction. On a 1280 x 720 canvas the centre is 640, 360: both buttons span y 436 to 489,
    // the left one x 410 to 619 and the right one x 660 to 869.
    endKeys_.on(input::Tap, "", [this, cx, cy](const input::Event& e) {
                if (e.y < cy + 76 || e.y >= cy + 130) return;
                if (e.x >= cx - 230 && e.x < cx - 20)
                    nextOrRetry();
                else if (e.x >= cx + 20 && e.x < cx + 230)
                    leaveRequested = true;
            })
        .on(KeyInput(input::Move, MoveAxis::Left), "ui.lianlian_kan.key.choose", [this] { endChoice = 0; }, choice(1))
        .on(KeyInput(input::Move, MoveAxis::Right), "ui.lianlian_kan.key.choose", [this] { endChoice = 1; }, choice(0));
    // Exactly one of the three conditions holds at a time, since endChoice is 0 or 1 and the first
    // two split the 0 case.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        endKeys_.on(kind, "ui.lianlian_kan.action.next_level", goOn, nextStage);
        endKeys_.on(kind, "ui.lianlian_kan.key.again", goOn, again);
        endKeys_.on(kind, "ui.lianlian_kan.key.leave", goOn, choice(1));
    }
    endKeys_.on(input::Back, "ui.lianlian_kan.key.leave", leave).on(input::Start, "", leave);

    const auto close = [this] { rulesOpen = false; };
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back, input::Help})
        rulesKeys_.on(kind, "ui.lianlian_kan.key.close", close);
    rulesKeys_.on(input::Start, "", close);
}

// The rules page comes first, so closing it returns to whatever lay below, be it play or the end
// dialog.
const KeyTable* LianLianKanScreen::keyTable() const {
    if (rulesOpen) return &rulesKeys_;
    return gameOver ? &endKeys_ : &playKeys_;
}

// The screen has to go before its renderer: SDL_DestroyRenderer frees that renderer's textures
// too, and this pointer would then be stale.
LianLianKanScreen::~LianLianKanScreen() {
    if (tileTexture) SDL_DestroyTexture(tileTexture);
}

const char* LianLianKanScreen::styleLabelKey(int s) {
    if (s == lianliankan::kTextStyle) return "ui.lianlian_kan.label.face_text";
    if (s == lianliankan::kPokerStyle) return "ui.lianlian_kan.label.face_poker";
    return "ui.lianlian_kan.label.face_mahjong";
}

const char* LianLianKanScreen::styleSettingName(int s) {
    if (s == lianliankan::kTextStyle) return "text";
    if (s == lianliankan::kPokerStyle) return "poker";
    return "mahjong";
}

// A position below 1 resumes the saved stage; otherwise the stage index is the position plus 4, so
// position 1 opens index 5. The clamp covers both sources. Style and stage must be set before
// newBoard(), which reads them.
bool LianLianKanScreen::init(std::string* error) {
    if (!canvasReady(context, "lianLianKan", 1240, 714, error,
                     {"ui.lianlian_kan.error.no_renderer", "ui.lianlian_kan.error.res_1280"}))
        return false;
    style = styleFromSetting(settings().llkStyle);
    // In 64 bits: the largest route position must not wrap to stage 0.
    stage = static_cast<int>(std::clamp<long long>(
        context.pos < 1 ? settings().llkStage : static_cast<long long>(context.pos) + 4, 0, lianliankan::kLastStage));
    lianliankan::resetTextGroups();
    newBoard();
    rulesOpen = false;
    return true;
}

// Works out all sizes from stage and style, so it has to run again whenever either changes;
// newBoard() sees to that.
void LianLianKanScreen::layout() {
    panelX = 1008;
    panelW = 260;
    lineStep = 32;
    faceLabelY = 168;
    separatorY = 192;
    buttonsTop = 204;
    areaW = 976;
    areaH = 696;
    pairCount = lianliankan::stagePairs(stage);
    const int bw = lianliankan::baseTileW(style), bh = lianliankan::baseTileH(style);
    const lianliankan::GridFit grid = lianliankan::stageGrid(stage, style);
    gridCols = grid.cols;
    gridRows = grid.rows;
    textStyle = style == lianliankan::kTextStyle;
    // The scale is the tightest of height fit, width fit and a cap of 2.1; the two extra rows and
    // columns leave a ring one cell wide around the tiles. For a 40 x 50 base tile on 10 columns
    // and 8 rows, height gives 700 / 540 = 1.296 and width 980 / 528 = 1.856, so tiles become 51 x
    // 64 with a gap of 5.
    const float e = std::min({700.0f / static_cast<float>((gridRows + 2) * (bh + 4)),
                              980.0f / static_cast<float>((gridCols + 2) * (bw + 4)), 2.1f});
    tileW = std::max(12, static_cast<int>(std::floor(e * static_cast<float>(bw))));
    tileH = std::max(16, static_cast<int>(std::floor(e * static_cast<float>(bh))));
    gap = std::max(1, static_cast<int>(std::floor(e * 4.0f)));
    pitchX = tileW + gap;
    pitchY = tileH + gap;
    boardRect = SDL_Rect{12, 12, 976, 696};
    // Centres grid and ring in the board area. The gap is added back because no gap follows the
    // last column. With 10 columns and a pitch of 56 that is (5 - 672 + 976) / 2 + 12 = 166.
    originX = (gap - (gridCols + 2) * pitchX + 976) / 2 + 12;
    originY = (gap - (gridRows + 2) * pitchY + 696) / 2 + 12;
    // The old texture has the old tile size. The pointer is cleared at once, so a failed surface
    // or texture leaves null and not a freed texture.
    if (tileTexture) SDL_DestroyTexture(tileTexture);
    tileTexture = nullptr;
    if (SDL_Surface* surface = lianliankan::makeTileSurface(tileW, tileH, style == lianliankan::kPokerStyle)) {
        if (context.renderer) tileTexture = SDL_CreateTextureFromSurface(context.renderer, surface);
        SDL_FreeSurface(surface);
    }
}

void LianLianKanScreen::newBoard() {
    // The fallback from text or cards to mahjong comes first, so that the
    // layout and the tiles are the mahjong style's.
    const bool unavailable = (style == lianliankan::kTextStyle && lianliankan::textFaceCount() <= 0) ||
                             (style == lianliankan::kPokerStyle && lianliankan::pokerFaceCount() <= 0);
    // Only the field changes here; the saved style stays as the player chose it.
    if (unavailable) style = lianliankan::kMahjongStyle;
    layout();
    const lianliankan::BoardConfig config = lianliankan::stageConfig(stage, style, lastSuitMask, rng);
    board = lianliankan::generateBoard(config, rng);
    selected = hintShown = removing = linkShown = comboActive = gameOver = wonBoard = false;
    hintPath.clear();
    matchPath.clear();
    toastText.clear();
    combo = 0;
    lastMatchTicks = 0;
    endChoice = 0;
    cursorToFirstTile();
    // Has to follow the reset above, which empties toastText.
    if (unavailable) showToast(tr("ui.lianlian_kan.toast.style_unavailable"));
}

// Scans row by row from the top left; an empty board puts the cursor at 0, 0.
void LianLianKanScreen::cursorToFirstTile() {
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c)
            if (board.at({r, c}) >= 0) {
                cursorRow = r;
                cursorCol = c;
                return;
            }
    cursorRow = cursorCol = 0;
}

void LianLianKanScreen::showToast(const std::string& text) {
    toastText = text;
    toastUntil = now() + kToastTime;
}

// The first pick selects, the same tile again deselects, and a second tile either matches or
// becomes the new selection. Empty cells are ignored.
void LianLianKanScreen::selectCell(int row, int col) {
    if (busy()) return;
    const CellPos cell{row, col};
    if (board.at(cell) < 0) return;
    if (selected && selectedCell == cell) {
        selected = false;
        return;
    }
    if (!selected) {
        selected = true;
        selectedCell = cell;
        sound("select");
        return;
    }
    lianliankan::Path path;
    if (board.findPath(selectedCell, cell, &path)) {
        const std::uint32_t t = now();
        selected = false;
        hintShown = false;
        hintPath.clear();
        // Each match within 3500 ticks of the one before raises the combo. Matches at 1000, 4000
        // and 7600 give 1, 2 and 1 again, as the last interval is 3600. The unsigned difference
        // stays right when the tick counter wraps.
        combo = comboActive && t - lastMatchTicks < kComboWindow ? combo + 1 : 1;
        comboActive = true;
        lastMatchTicks = t;
        // The tiles stay on the board for now, so they can be shown with their link line until the
        // deadline.
        removing = linkShown = true;
        removeA = selectedCell;
        removeB = cell;
        removeAt = t + kRemoveDelay;
        matchPath = std::move(path);
        sound("pop");
    } else {
        sound("illegal");
        selectedCell = cell;
    }
}

void LianLianKanScreen::finishRemoval() {
    board.set(removeA, -1);
    board.set(removeB, -1);
    matchPath.clear();
    linkShown = false;
    removing = false;
    // Tested before hasMove(), because a cleared board has no move either and would otherwise be
    // taken for a deadlock.
    if (board.tilesLeft() == 0) {
        gameOver = wonBoard = true;
        endChoice = 0;
        sound("winSoft");
        return;
    }
    if (!board.hasMove()) {
        // The board is lost only when no reshuffle succeeds.
        if (!board.reshuffle(rng, kShuffleTries)) {
            gameOver = true;
            wonBoard = false;
            endChoice = 0;
            sound("loseSoft");
            return;
        }
        selected = false;
        showToast(lookupText("ui.lianlian_kan.toast.auto_shuffle"));
    }
    // After every removal the cursor starts again from the first tile.
    cursorToFirstTile();
}

void LianLianKanScreen::showHint() {
    if (busy()) return;
    CellPos a, b;
    lianliankan::Path path;
    if (board.findMove(&a, &b, &path)) {
        hintShown = true;
        hintA = a;
        hintB = b;
        hintPath = std::move(path);
        hintUntil = now() + kHintTime;
        sound("tick");
    } else {
        sound("illegal");
        showToast(lookupText("ui.lianlian_kan.status.no_match"));
    }
}

void LianLianKanScreen::shuffleTiles() {
    if (busy() || board.tilesLeft() == 0) return;
    if (board.reshuffle(rng, kShuffleTries)) {
        // Selection and hint name cells, not tiles, so neither means anything once the tiles have
        // moved.
        selected = false;
        hintShown = false;
        hintPath.clear();
        sound("tick");
        showToast(lookupText("ui.lianlian_kan.toast.reshuffled"));
    } else {
        sound("illegal");
        showToast(lookupText("ui.lianlian_kan.status.no_pairs"));
    }
}

// After a win it moves on one stage, from the last back to 0, and saves that at once; after a loss
// it deals the same stage anew.
void LianLianKanScreen::nextOrRetry() {
    if (gameOver && wonBoard) {
        stage = stage >= lianliankan::kLastStage ? 0 : stage + 1;
        if (stage == 0) lianliankan::resetTextGroups();
        const int reached = stage;
        changeSettings([reached](Settings& s) { s.llkStage = reached; });
    }
    newBoard();
}

void LianLianKanScreen::cycleFaceStyle() {
    if (busy()) return;
    int next = (style + 1) % 3;
    // Without character or card faces their style is skipped.
    if (next == lianliankan::kTextStyle && lianliankan::textFaceCount() <= 0) next = lianliankan::kPokerStyle;
    if (next == lianliankan::kPokerStyle && lianliankan::pokerFaceCount() <= 0) next = lianliankan::kMahjongStyle;
    style = next;
    newBoard();
    // Read after newBoard(), which may have changed the style; the toast also has to wait, because
    // newBoard() clears it.
    const std::string name = styleSettingName(style);
    changeSettings([&name](Settings& s) { s.llkStyle = name; });
    const char* key = style == lianliankan::kTextStyle    ? "ui.lianlian_kan.toast.face_text"
                      : style == lianliankan::kPokerStyle ? "ui.lianlian_kan.toast.face_poker"
                                                          : "ui.lianlian_kan.toast.face_mahjong";
    showToast(trString(key));
}

void LianLianKanScreen::moveCursor(int dx, int dy) {
    const CellPos to = cursorTarget(dx, dy);
    cursorRow = to.row;
    cursorCol = to.col;
}

// Weighs every tile ahead by its distance plus three times its sideways offset. From row 2, column
// 2 moving right, a tile at 2, 5 scores 3 and one at 3, 3 scores 2 + 3 = 5, so the farther tile in
// line wins. Ties go to the first in scan order.
CellPos LianLianKanScreen::cursorTarget(int dx, int dy) const {
    if (dx == 0 && dy == 0) return CellPos{cursorRow, cursorCol};
    int best = INT_MAX, bestRow = cursorRow, bestCol = cursorCol;
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c) {
            if ((r == cursorRow && c == cursorCol) || board.at({r, c}) < 0) continue;
            const int dr = r - cursorRow, dc = c - cursorCol;
            // The dot product with the direction is positive only for tiles ahead.
            if (dx * dc + dy * dr <= 0) continue;
            const int penalty = std::abs(dr) + std::abs(dc) + 3 * std::abs(dx * dr) + 3 * std::abs(dy * dc);
            if (penalty < best) {
                best = penalty;
                bestRow = r;
                bestCol = c;
            }
        }
    return CellPos{bestRow, bestCol};
}

// Nothing here looks at rulesOpen, so the deadlines also run out behind the rules page.
void LianLianKanScreen::update(std::uint32_t nowTicks) {
    if (removing && reached(nowTicks, removeAt)) finishRemoval();
    if (hintShown && reached(nowTicks, hintUntil)) {
        hintShown = false;
        hintPath.clear();
        if (!removing) matchPath.clear();
    }
    if (!toastText.empty() && reached(nowTicks, toastUntil)) toastText.clear();
}

bool LianLianKanScreen::showRules() {
    rulesOpen = true;
    return true;
}

// With the 260 wide panel a button is 224 wide at x 1026, and button 3 starts at y 204 + 192 =
// 396.
SDL_Rect LianLianKanScreen::sideButton(int i) const {
    const int bw = std::min(panelW - 36, 300);
    return SDL_Rect{panelX + (panelW - bw) / 2, buttonsTop + 64 * i, bw, 52};
}

SDL_Point LianLianKanScreen::tileCorner(const CellPos& cell) const {
    return SDL_Point{originX + (cell.col + 1) * pitchX, originY + (cell.row + 1) * pitchY};
}

void LianLianKanScreen::tap(int x, int y) {
    for (int i = 0; i < 5; ++i)
        if (rectContains(sideButton(i), x, y)) {
            switch (i) {
                case 0: showHint(); break;
                case 1: shuffleTiles(); break;
                case 2: cycleFaceStyle(); break;
                case 3: rulesOpen = true; break;
                default: leaveRequested = true; break;
            }
            return;
        }
    // The pitches are 0 until layout() has run, so they are tested before the division.
    if (x < originX || y < originY || pitchX <= 0 || pitchY <= 0) return;
    // The inverse of tileCorner(): the 1 taken off is the ring. With origin 166 and pitch 56, x
    // 230 gives 64 / 56 = 1, so column 0. A tap in a gap counts for the tile to its left or above.
    // Ring cells come out as -1 or past the last index, and the next line relies on at() answering
    // below 0 for them.
    const CellPos cell{(y - originY) / pitchY - 1, (x - originX) / pitchX - 1};
    if (board.at(cell) < 0) return;
    cursorRow = cell.row;
    cursorCol = cell.col;
    selectCell(cell.row, cell.col);
}

void LianLianKanScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    keyTable()->dispatch(e);
}

std::string LianLianKanScreen::debugState() const {
    if (gameOver && wonBoard)
        return replaceAll(lookupText("ui.lianlian_kan.result.all_clear"), "{p0}",
                          std::to_string(lianliankan::kStageCount));
    if (gameOver) return lookupText("ui.lianlian_kan.status.deadlock");
    return tr("ui.doudizhu.status.playing");
}

}  // namespace ui

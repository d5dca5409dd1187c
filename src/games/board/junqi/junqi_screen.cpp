#include "games/board/junqi/junqi_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/board/board_screen_kit.h"
#include "games/board/board_screens.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kInactiveFill = 0xff1a232a;
constexpr std::uint32_t kMessageMs = 2600;
constexpr std::uint32_t kOwnTile = 0xff6ac4e8;    // the player's tiles, and its status line
constexpr std::uint32_t kEnemyText = 0xffcadcf0;  // names on the computer's tiles, and its status line

std::string txt(const char* key) { return ui::tr(key); }

bool within(int x, int y, int rx, int ry, int rw, int rh) { return x >= rx && x < rx + rw && y >= ry && y < ry + rh; }

int centreX(int col) { return 74 + 100 * col; }
int centreY(int row) { return row <= 5 ? 120 + 49 * row : 148 + 49 * row; }
int tileTop(int row) { return row <= 5 ? 99 + 49 * row : 127 + 49 * row; }
int frameTop(int row) { return row <= 5 ? 97 + 49 * row : 125 + 49 * row; }

// The board cell under a point, or false (off the board or on the front band).
bool hitCell(int x, int y, int& row, int& col) {
    if (x - 24 < 0 || x - 24 > 499 || y < 96 || y > 711) return false;
    col = (x - 24) / 100;
    if (y <= 389) {
        row = (y - 96) / 49;
    } else if (y <= 417) {
        return false;
    } else {
        row = 6 + (y - 418) / 49;
    }
    return row >= 0 && row < junqi::kRows;
}

void button(SDL_Renderer* r, TextCache& text, int x, int y, int w, int h, const char* key, bool active,
            bool outline) {
    drawButton(r, text, buttonOn(SDL_Rect{x, y, w, h}, txt(key), active ? theme::highlightDeep : kInactiveFill), 22);
    if (outline && active) strokeRect(r, x - 2, y - 2, w + 4, h + 4, theme::accent);
}

// A dashed stretch 4 px thick: dashes of 11 px every 18 px from the start.
void dashedStretch(SDL_Renderer* r, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    const int len = std::abs(x2 - x1) + std::abs(y2 - y1);
    const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
    for (int s = 0; s < len; s += 18) {
        const int e = std::min(s + 11, len);
        if (dx != 0)
            fillRect(r, std::min(x1 + dx * s, x1 + dx * e), y1 - 2, e - s, 4, colour);
        else
            fillRect(r, x1 - 2, std::min(y1 + dy * s, y1 + dy * e), 4, e - s, colour);
    }
}

}  // namespace

JunQiGame::JunQiGame(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)) {
    buildKeyTables();
}

void JunQiGame::buildKeyTables() {
    const auto onTap = [this](const input::Event& e) { tap(e.x, e.y); };
    const auto rules = [this] { rulesOpen_ = true; };
    const auto leave = [this] { done_ = true; };
    const auto back = [this] {
        if (selRow_ >= 0)
            clearSelection();
        else
            done_ = true;
    };
    const auto start = [this] { startFromSetup(); };
    // The battle starts from a complete layout; before that the keys only
    // say what is missing.
    const auto complete = [this] { return junqi::setupError(setupGrid_).empty(); };
    // The cursor moves in every phase, kept on the board; it acts only in
    // play and is not drawn on the result.
    const auto moveCursor = [this](const input::Event& e) {
        cursorRow_ = std::clamp(cursorRow_ + e.dy, 0, junqi::kRows - 1);
        cursorCol_ = std::clamp(cursorCol_ + e.dx, 0, junqi::kCols - 1);
    };
    setupKeys_.on(input::Tap, "ui.junqi.key.place", onTap)
        .on(input::Move, "ui.junqi.key.cursor", moveCursor)
        .on(input::Confirm, "ui.junqi.setup.start", start, complete)
        .on(input::Enter, "ui.junqi.setup.start", start, complete)
        .on(input::Confirm, "", start)
        .on(input::Enter, "", start)
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);

    const auto act = [this] { clickBoard(centreX(cursorCol_), centreY(cursorRow_)); };
    const auto canAct = [this] { return cursorActs(); };
    // Only the flip variant turns pieces over; the hidden-piece variant
    // selects and moves.
    const auto canTurn = [this] { return flipMode_ != 0; };
    const auto flipActs = [this, canTurn] { return canTurn() && !state_.over && state_.turn == 1; };
    const auto hiddenActs = [this, canTurn] { return !canTurn() && !state_.over && state_.turn == 1; };
    playKeys_.on(input::Tap, "ui.junqi.key.act", onTap, flipActs)
        .on(input::Tap, "ui.junqi.key.select_move", onTap, hiddenActs)
        .on(input::Tap, "", onTap)
        .on(input::Confirm, "ui.junqi.key.act", act, [canAct, canTurn] { return canTurn() && canAct(); })
        .on(input::Confirm, "ui.junqi.key.select_move", act, [canAct, canTurn] { return !canTurn() && canAct(); })
        .on(input::Enter, "ui.junqi.key.act", act, [canAct, canTurn] { return canTurn() && canAct(); })
        .on(input::Enter, "ui.junqi.key.select_move", act, [canAct, canTurn] { return !canTurn() && canAct(); })
        .on(input::Move, "ui.junqi.key.cursor", moveCursor)
        .on(input::Back, "ui.junqi.key.deselect", back, [this] { return selRow_ >= 0; })
        .on(input::Back, "ui.common.action.exit", back, [this] { return selRow_ < 0; })
        .on(input::Start, "", back)
        .on(input::Help, "ui.common.action.rules", rules);

    const auto again = [this] { restart(); };
    overKeys_.on(input::Tap, "", onTap)
        .on(input::Move, "", moveCursor)
        .on(input::Confirm, "ui.junqi.result.again", again)
        .on(input::Enter, "ui.junqi.result.again", again)
        .on(input::Back, "ui.junqi.result.back", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);

    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; });
}

const KeyTable* JunQiGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (phase_ == 0) return &setupKeys_;
    if (phase_ == 2) return &overKeys_;
    return &playKeys_;
}

const char* JunQiGame::gameId() const {
    if (flipMode_) return "junqi_flip";
    return context_.variant == "dark" ? "junqi_dark" : "junqi";
}

bool JunQiGame::cursorActs() const {
    if (state_.over || state_.turn != 1) return false;
    if (selRow_ >= 0) return true;
    const int p = state_.pieceAt(cursorRow_, cursorCol_);
    if (p < 0) return false;
    const junqi::Piece& piece = state_.pieces[static_cast<std::size_t>(p)];
    if (state_.flipMode && !piece.faceUp) return true;
    return piece.side == state_.humanSide && (!state_.flipMode || piece.faceUp);
}

JunQiGame::~JunQiGame() = default;

bool JunQiGame::init(std::string* error) {
    if (!canvasReady(context_, "junqi", 1240, 700, error)) return false;
    const std::uint32_t seed = contextSeed(context_);
    rng_ = std::make_unique<core::CountedRng>(seed);
    setupGrid_.fill(0);
    placedCount_ = 0;
    flipMode_ = context_.variant == "flip" ? 1 : 0;
    if (flipMode_)
        startFlip();
    else
        startSetup();
    return true;
}

std::string JunQiGame::debugState() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "mode=%d phase=%d turn=%d over=%d winner=%d moves=%d", flipMode_, phase_,
                  state_.turn, state_.over ? 1 : 0, state_.winner, state_.moveCount);
    return buf;
}

void JunQiGame::sound(const char* name) const { MiniGameScreen::playSound(context_, name); }

void JunQiGame::startSetup() {
    flipMode_ = 0;
    phase_ = 0;
    state_ = junqi::State{};
    setupGrid_.fill(0);
    placedCount_ = 0;
    paletteKind_ = 0;
    clearSelection();
    message_.clear();
}

void JunQiGame::startFlip() {
    flipMode_ = 1;
    phase_ = 1;
    state_ = junqi::newFlipGame(*rng_);
    clearSelection();
    message_.clear();
    won_ = false;
}

void JunQiGame::restart() {
    if (flipMode_)
        startFlip();
    else
        startSetup();
    done_ = false;
}

void JunQiGame::finish() {
    won_ = state_.winner == state_.humanSide;
    phase_ = 2;
    if (won_)
        sound("win");
    else if (state_.winner == state_.aiSide)
        sound("lose");
}

void JunQiGame::showMessage(const char* key) {
    message_ = ui::trString(key);
    messageTicks_ = clock_.now();
}

int JunQiGame::remainingToPlace(int kind) const {
    int used = 0;
    for (std::uint8_t k : setupGrid_) used += k == kind;
    return junqi::kindCount(kind) - used;
}

void JunQiGame::randomSetup() {
    setupGrid_ = junqi::randomSetupGrid(*rng_);
    placedCount_ = 0;
    for (std::uint8_t k : setupGrid_) placedCount_ += k != 0;
    paletteKind_ = 0;
}

bool JunQiGame::startFromSetup() {
    const std::string problem = junqi::setupError(setupGrid_);
    if (!problem.empty()) {
        showMessage(problem.c_str());
        return false;
    }
    state_ = junqi::startFromGrid(setupGrid_, *rng_);
    phase_ = 1;
    // A set-up complaint ("all 25 pieces must be placed") has no business
    // over the battle.
    message_.clear();
    clearSelection();
    won_ = false;
    return true;
}

void JunQiGame::clickSetup(int x, int y) {
    if (within(x, y, 562, 600, 328, 56)) {
        randomSetup();
        return;
    }
    if (within(x, y, 902, 600, 328, 56)) {
        startFromSetup();
        return;
    }
    for (int i = 0; i < 12; ++i) {
        if (!within(x, y, 562 + 172 * (i % 4), 228 + 122 * (i / 4), 160, 110)) continue;
        const int kind = junqi::kindOrder()[static_cast<std::size_t>(i)];
        if (remainingToPlace(kind) > 0) paletteKind_ = kind;
        return;
    }
    if (x < 24 || x > 523 || y < 96 || y > 711) return;
    int row = 0, col = 0;
    if (!hitCell(x, y, row, col)) return;
    std::uint8_t& at = setupGrid_[static_cast<std::size_t>(row * junqi::kCols + col)];
    if (at != 0) {
        if (paletteKind_ == 0) paletteKind_ = at;
        at = 0;
        --placedCount_;
        return;
    }
    if (row < 6) return;
    if (junqi::isCamp(row, col)) {
        showMessage("ui.junqi.setup.err.camp");
        return;
    }
    if (paletteKind_ == 0 || remainingToPlace(paletteKind_) <= 0) return;
    if (paletteKind_ == junqi::kFlag && !junqi::isHeadquarters(row, col)) {
        showMessage("ui.junqi.setup.err.flag_hq");
        return;
    }
    if ((paletteKind_ == junqi::kMine || paletteKind_ == junqi::kBomb) && row == 6) {
        showMessage("ui.junqi.setup.err.front");
        return;
    }
    at = static_cast<std::uint8_t>(paletteKind_);
    ++placedCount_;
    if (remainingToPlace(paletteKind_) <= 0) paletteKind_ = 0;
    sound("select");
}

bool JunQiGame::isLegal(int piece, int row, int col) const {
    for (const junqi::CellPos& c : junqi::legalMoves(state_, piece))
        if (c.first == row && c.second == col) return true;
    return false;
}

void JunQiGame::clickBoard(int x, int y) {
    int row = 0, col = 0;
    if (!hitCell(x, y, row, col)) return;
    const int p = state_.pieceAt(row, col);
    const junqi::Piece* P = p >= 0 ? &state_.pieces[static_cast<std::size_t>(p)] : nullptr;
    if (state_.flipMode && P && !P->faceUp) {
        if (state_.flip(row, col)) {
            clearSelection();
            afterHumanAction(0, false);
        }
        return;
    }
    const bool ownMovable = P && P->side == state_.humanSide && (!state_.flipMode || P->faceUp);
    if (selRow_ < 0) {
        if (ownMovable) {
            selRow_ = row;
            selCol_ = col;
        }
        return;
    }
    if (ownMovable && !(row == selRow_ && col == selCol_)) {
        selRow_ = row;
        selCol_ = col;
        return;
    }
    const int sel = state_.pieceAt(selRow_, selCol_);
    if (sel >= 0 && isLegal(sel, row, col)) {
        const int fromRow = selRow_, fromCol = selCol_;
        clearSelection();
        const int result = state_.applyMove(fromRow, fromCol, row, col);
        afterHumanAction(result, true);
        return;
    }
    clearSelection();
    sound("illegal");
}

void JunQiGame::afterHumanAction(int combat, bool moved) {
    sound(combat != 0 ? "capture" : moved ? "move" : "select");
    if (!state_.over) state_.checkEnd();
    // The computer replies at once; a turn it cannot take ends the game.
    if (!state_.over) junqi::runComputerTurn(state_, *rng_);
    if (state_.over) finish();
}

void JunQiGame::tap(int x, int y) {
    if (x >= context_.width - 168 && x <= context_.width - 25 && y >= 20 && y <= 71) {
        done_ = true;
        return;
    }
    if (!context_.campaign) {
        if (within(x, y, 20, 20, 110, 48)) {
            if (flipMode_) startSetup();
            return;
        }
        if (within(x, y, 140, 20, 110, 48)) {
            if (!flipMode_) startFlip();
            return;
        }
    }
    if (within(x, y, 990, 20, 104, 52)) {
        rulesOpen_ = true;
        return;
    }
    if (phase_ == 0) {
        clickSetup(x, y);
    } else if (phase_ == 1) {
        if (within(x, y, 562, 656, 300, 48))
            restart();
        else if (!state_.over && state_.turn == 1)
            clickBoard(x, y);
    } else {
        if (within(x, y, 470, 420, 160, 52))
            restart();
        else if (within(x, y, 650, 420, 160, 52))
            done_ = true;
    }
}

// --- Drawing ------------------------------------------------------------

std::uint32_t JunQiGame::resultColour() const {
    if (state_.winner == state_.humanSide) return theme::accent;
    return state_.winner != 0 ? 0xff7a8ad9 : theme::text;
}

std::string JunQiGame::resultTitle() const {
    if (state_.winner == state_.humanSide) return txt("ui.junqi.result.win");
    if (state_.winner == state_.aiSide && state_.winner != 0) return txt("ui.junqi.result.lose");
    return txt("ui.junqi.result.draw");
}

std::string JunQiGame::subtitle() const {
    std::string out = txt(flipMode_ ? "ui.junqi.mode.flip" : "ui.junqi.mode.dark");
    out += "  |  ";
    if (phase_ == 0)
        out += txt("ui.junqi.setup.title");
    else if (state_.over)
        out += resultTitle();
    else if (state_.flipMode && !state_.sidesAssigned)
        out += txt("ui.junqi.turn.flipfirst");
    else
        out += txt(state_.turn == 1 ? "ui.junqi.turn.you" : "ui.junqi.turn.ai");
    return out;
}

void JunQiGame::drawPieceFace(SDL_Renderer* r, TextCache& text, int row, int col, int kind, bool own) {
    const int left = 27 + 100 * col, top = tileTop(row);
    fillRect(r, left, top, 94, 43, own ? kOwnTile : 0xff4a5b6c);
    strokeRect(r, left, top, 94, 43, own ? theme::border : packColor(74, 59, 41));
    drawTextInRectFitted(r, text, txt(junqi::pieceKey(kind)), SDL_Rect{left + 3, top + 2, 88, 39},
                         own ? 0xff121a24 : kEnemyText, 24, 12);
}

void JunQiGame::drawPiece(SDL_Renderer* r, TextCache& text, int row, int col) {
    const int p = state_.pieceAt(row, col);
    if (p < 0) return;
    const junqi::Piece& piece = state_.pieces[static_cast<std::size_t>(p)];
    const bool own = piece.side == state_.humanSide;
    const bool visible = state_.flipMode ? piece.faceUp : (own || piece.knownTo(state_.humanSide));
    if (visible) {
        drawPieceFace(r, text, row, col, piece.kind, own);
        return;
    }
    const int left = 27 + 100 * col, top = tileTop(row), cx = centreX(col);
    fillRect(r, left, top, 94, 43, 0xff20262e);
    strokeRect(r, left, top, 94, 43, packColor(107, 89, 66));
    const std::uint8_t beaten = piece.strongestDefeated();
    const int e = beaten ? 16 : 8;
    const std::uint32_t diamond = (static_cast<std::uint32_t>(beaten ? 60 : 90) << 24) | (packColor(232, 196, 106) & 0xffffff);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    drawLine(r, cx, top + 7, left + 94 - e, top + 21, diamond);
    drawLine(r, left + 94 - e, top + 21, cx, top + 36, diamond);
    drawLine(r, cx, top + 36, left + e, top + 21, diamond);
    drawLine(r, left + e, top + 21, cx, top + 7, diamond);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (beaten)
        drawTextInRectFitted(r, text, ">" + txt(junqi::pieceKey(beaten)), SDL_Rect{left + 3, top + 6, 88, 31},
                             0xff84d6f6, 14, 11);
}

void JunQiGame::drawBoard(SDL_Renderer* r, TextCache& text) {
    // The board without its pieces never changes: painted once, then copied.
    boardLayer_.draw(r, SDL_Rect{16, 88, 516, 632}, "", [&] { drawEmptyBoard(r, text); });
    drawPieces(r, text);
}

void JunQiGame::drawEmptyBoard(SDL_Renderer* r, TextCache& text) {
    fillRect(r, 16, 88, 516, 632, packColor(36, 28, 20));
    strokeRect(r, 16, 88, 516, 632, theme::border);
    // Roads, pulled back from camp circles.
    auto road = [&](int r1, int c1, int r2, int c2, std::uint32_t colour, bool diagonal) {
        double x1 = centreX(c1), y1 = centreY(r1), x2 = centreX(c2), y2 = centreY(r2);
        const double len = std::hypot(x2 - x1, y2 - y1);
        if (len <= 1) return;
        const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
        if (junqi::isCamp(r1, c1) || diagonal) x1 += ux * 22, y1 += uy * 22;
        if (junqi::isCamp(r2, c2)) x2 -= ux * 22, y2 -= uy * 22;
        drawLine(r, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), colour);
    };
    for (int row = 0; row < junqi::kRows; ++row)
        for (int col = 0; col < junqi::kCols; ++col) {
            if (col + 1 < junqi::kCols) road(row, col, row, col + 1, 0xff334757, false);
            if (row + 1 < junqi::kRows && row != 5 && row != 11) road(row, col, row + 1, col, 0xff334757, false);
            if (junqi::isCamp(row, col))
                for (int dr : {-1, 1})
                    for (int dc : {-1, 1})
                        if (junqi::onBoard(row + dr, col + dc)) road(row, col, row + dr, col + dc, 0xff435c6e, true);
        }
    const std::uint32_t rail = packColor(160, 134, 90);
    for (int row : {1, 5, 6, 10})
        for (int col = 0; col < 4; ++col) dashedStretch(r, centreX(col), centreY(row), centreX(col + 1), centreY(row), rail);
    for (int col : {0, 4})
        for (int row = 1; row < 10; ++row)
            if (row != 5) dashedStretch(r, centreX(col), centreY(row), centreX(col), centreY(row + 1), rail);
    // The words printed on the board are part of its picture: the pieces
    // and the move marks go over them.
    const TextRoleScope printed(TextRole::Artwork);
    // The front band with its crossings and mountains.
    fillRect(r, 24, 390, 500, 28, 0xff10151a);
    drawLine(r, 24, 390, 524, 390, packColor(107, 82, 56));
    drawLine(r, 24, 417, 524, 417, packColor(107, 82, 56));
    for (int col : {0, 2, 4}) dashedStretch(r, centreX(col), 365, centreX(col), 442, rail);
    drawTextCentered(r, text, txt("ui.junqi.board.front"), 51, 398, 0xdc8cb4c8, 12);
    drawTextCentered(r, text, txt("ui.junqi.board.front"), 497, 398, 0xdc8cb4c8, 12);
    for (int col : {1, 3}) {
        drawCircle(r, static_cast<float>(centreX(col)), 404.f, 15.f, 0xff141c24, true);
        drawCircle(r, static_cast<float>(centreX(col)), 404.f, 15.f, 0xff50738a, false);
        drawTextCentered(r, text, txt("ui.junqi.board.mountain"), centreX(col), 399, 0xe69ec4d6, 11);
    }
    for (int row = 0; row < junqi::kRows; ++row)
        for (int col = 0; col < junqi::kCols; ++col) {
            const int cx = centreX(col), cy = centreY(row);
            if (junqi::isHeadquarters(row, col)) {
                fillRect(r, cx - 36, cy - 15, 72, 30, 0xff141d24);
                strokeRect(r, cx - 36, cy - 15, 72, 30, packColor(139, 108, 60));
                drawTextCentered(r, text, txt("ui.junqi.board.hq"), cx, cy - 8, 0xdc6ac4e8, 14);
            } else if (junqi::isCamp(row, col)) {
                drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), 22.f, 0xa02f4033, true);
                drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), 22.f, 0xff58735c, false);
                drawTextCentered(r, text, txt("ui.junqi.board.camp"), cx, cy - 7, 0xbebad6be, 14);
            } else {
                fillRect(r, cx - 9, cy - 9, 18, 18, 0xff1a232a);
                strokeRect(r, cx - 9, cy - 9, 18, 18, packColor(107, 82, 56));
            }
        }
}

void JunQiGame::drawPieces(SDL_Renderer* r, TextCache& text) {
    if (selRow_ >= 0) {
        fillBorder(r, 25 + 100 * selCol_, frameTop(selRow_), 98, 47, 2, theme::accent);
        const int p = state_.pieceAt(selRow_, selCol_);
        if (p >= 0)
            for (const junqi::CellPos& c : junqi::legalMoves(state_, p))
                drawCircle(r, static_cast<float>(centreX(c.second)), static_cast<float>(centreY(c.first)), 11.f,
                           state_.pieceAt(c.first, c.second) < 0 ? 0xd27ed07e : 0xdc6078e0, true);
    }
    if (state_.lastToRow >= 0 && !state_.lastWasFlip && state_.pieceAt(state_.lastToRow, state_.lastToCol) >= 0)
        fillBorder(r, 25 + 100 * state_.lastToCol, frameTop(state_.lastToRow), 98, 47, 2, 0x8c6ac4e8);
    for (int row = 0; row < junqi::kRows; ++row)
        for (int col = 0; col < junqi::kCols; ++col) {
            if (phase_ == 0) {
                const int kind = setupGrid_[static_cast<std::size_t>(row * junqi::kCols + col)];
                if (kind) drawPieceFace(r, text, row, col, kind, true);
            } else {
                drawPiece(r, text, row, col);
            }
        }
    // The keyboard cursor goes over the pieces, so it shows on occupied
    // cells too; it shows in the set-up as in play, not on the result.
    if (phase_ != 2) {
        const int left = 27 + 100 * cursorCol_, top = tileTop(cursorRow_);
        fillBorder(r, left, top, 94, 43, 3, packColor(40, 150, 255));
        strokeRect(r, left + 3, top + 3, 88, 37, theme::white);
    }
}

void JunQiGame::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    fillRect(r, 540, 96, 720, 616, theme::panel);
    strokeRect(r, 540, 96, 720, 616, theme::border);
    const auto line = [&](const std::string& s, int y, int h, std::uint32_t colour, int size) {
        drawTextInRectFitted(r, text, s, SDL_Rect{560, y, 680, h}, colour, size, 12, false);
    };
    drawTextInRectFitted(r, text,
                         txt(phase_ == 0 ? "ui.junqi.setup.title" : flipMode_ ? "ui.junqi.mode.flip" : "ui.junqi.mode.dark"),
                         SDL_Rect{560, 124, phase_ == 0 ? 330 : 680, 34}, theme::accent, 24, 14, false);
    if (phase_ == 0) {
        drawTextInRectFitted(r, text, txt("ui.junqi.setup.tip"), SDL_Rect{560, 158, 680, 58}, theme::text, 18, 12, false);
        // The counts share the heading's line: below the tip the palette begins.
        {
            const TextBox box(text, SDL_Rect{894, 126, 346, 32});
            drawTextRight(r, text,
                          txt("ui.junqi.setup.placed") + " " + std::to_string(placedCount_) + "/25   " +
                              txt("ui.junqi.setup.remain") + " " + std::to_string(25 - placedCount_),
                          1238, 134, theme::accent, 20);
        }
        for (int i = 0; i < 12; ++i) {
            const int kind = junqi::kindOrder()[static_cast<std::size_t>(i)];
            const int x = 562 + 172 * (i % 4), y = 228 + 122 * (i / 4);
            const bool chosen = kind == paletteKind_;
            fillRect(r, x, y, 160, 110, chosen ? 0xff26313a : 0xff161d23);
            strokeRect(r, x, y, 160, 110, chosen ? theme::accent : 0xff293b4a);
            const int left = remainingToPlace(kind);
            drawTextInRectFitted(r, text, txt(junqi::pieceKey(kind)), SDL_Rect{x + 4, y + 26, 152, 36},
                                 left < 1 ? 0xff46535c : theme::text, 22, 12);
            drawTextInRectFitted(r, text, "x" + std::to_string(left), SDL_Rect{x + 4, y + 66, 152, 32},
                                 left < 1 ? 0xff46535c : theme::accent, 20, 12);
        }
        button(r, text, 562, 600, 328, 56, "ui.junqi.setup.random", false, false);
        button(r, text, 902, 600, 328, 56, "ui.junqi.setup.start", true, false);
        // Right of the set-up message box (x 336 to 736), which it would
        // otherwise run under.
        drawHintInRect(r, text, keyTable()->hint(), SDL_Rect{744, 662, 496, 44}, theme::textDim, 16, 12);
        return;
    }
    const char* turnKey = state_.flipMode && !state_.sidesAssigned ? "ui.junqi.turn.flipfirst"
                          : state_.turn == 2                        ? "ui.junqi.turn.ai"
                                                                    : "ui.junqi.turn.you";
    // Over, the heading is the result in the result dialog's colours (a win
    // stays green): a loss must not read in the "your move" green.
    const std::uint32_t heading = !state_.over || state_.winner == state_.humanSide ? theme::good : resultColour();
    line(state_.over ? resultTitle() : txt(turnKey), 154, 32, heading, 22);
    auto live = [this](int side) {
        int n = 0;
        for (const junqi::Piece& p : state_.pieces) n += !p.dead && p.side == side;
        return n;
    };
    // The sides are told apart by their tiles: the player's yellow, the
    // computer's grey. In the flip game they are dealt by the first flip.
    if (state_.flipMode && !state_.sidesAssigned) {
        line(trFormat("ui.junqi.status.undecided", std::to_string(live(1))), 190, 30, theme::text, 20);
    } else {
        line(trFormat("ui.junqi.status.you_tiles", std::to_string(live(state_.humanSide))), 190, 30, kOwnTile, 20);
        line(trFormat("ui.junqi.status.ai_tiles", std::to_string(live(state_.aiSide))), 222, 30, kEnemyText, 20);
    }
    line(txt(state_.flipMode ? "ui.junqi.status.flipped" : "ui.junqi.status.known"), 260, 28, theme::accent, 19);
    std::string enemies;
    for (const junqi::Piece& p : state_.pieces) {
        if (p.dead || p.side == state_.humanSide) continue;
        const std::string label = junqi::cellLabel(p.row, p.col);
        // A name and its point: "Captain B8" in English, "连长B8" in Chinese.
        if (state_.flipMode) {
            if (p.faceUp) enemies += txt(junqi::pieceKey(p.kind)) + wordGap() + label + " ";
        } else if (p.knownTo(state_.humanSide)) {
            enemies += txt(junqi::pieceKey(p.kind)) + wordGap() + label + " ";
        } else if (p.strongestDefeated()) {
            enemies += ">" + txt(junqi::pieceKey(p.strongestDefeated())) + wordGap() + label + " ";
        }
    }
    if (enemies.empty()) enemies = "-";
    const std::vector<std::string> lines = wrapText(text, enemies, 18, 676);
    int K = 292;
    for (std::size_t i = 0; i < lines.size() && i < 6; ++i, K += 26) {
        const TextBox box(text, SDL_Rect{560, K - 2, 680, 26});
        text.drawText(lines[i], 562, K, theme::text, 18);
    }
    if (state_.lastWasFlip || state_.lastToRow >= 0) {
        line(txt("ui.junqi.status.last"), K + 10, 28, theme::textDim, 18);
        const std::string last =
            state_.lastWasFlip ? txt("ui.junqi.log.flip") + " " + junqi::cellLabel(state_.lastToRow, state_.lastToCol)
                               : junqi::cellLabel(state_.lastFromRow, state_.lastFromCol) + " -> " +
                                     junqi::cellLabel(state_.lastToRow, state_.lastToCol);
        line(last, K + 36, 28, theme::text, 19);
    }
    button(r, text, 562, 656, 300, 48, "ui.junqi.restart", false, false);
    if (phase_ == 1) drawHintInRect(r, text, keyTable()->hint(), SDL_Rect{872, 652, 372, 56}, theme::textDim, 16, 11);
}

void JunQiGame::drawResult(SDL_Renderer* r, TextCache& text, int width, int height) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, width, height, 0x96000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int px = (width - 440) / 2;
    fillRect(r, px, 200, 440, 300, theme::panel);
    strokeRect(r, px, 200, 440, 300, theme::accent);
    drawTextInRectFitted(r, text, resultTitle(), SDL_Rect{px + 12, 250, 416, 60}, resultColour(), 40, 22);
    const std::string reason = junqi::reasonKey(state_.reason);
    if (!reason.empty())
        drawTextInRectFitted(r, text, txt(reason.c_str()), SDL_Rect{px + 12, 314, 416, 66}, theme::textDim, 22, 13);
    drawHintInRect(r, text, overKeys_.hint(), SDL_Rect{px + 12, 382, 416, 34}, theme::textDim, 16, 11);
    button(r, text, 470, 420, 160, 52, "ui.junqi.result.again", true, false);
    button(r, text, 650, 420, 160, 52, "ui.junqi.result.back", false, false);
}

void JunQiGame::drawRules(SDL_Renderer* r, TextCache& text, int width, int height) {
    auto section = [](const char* heading, std::initializer_list<const char*> keys) {
        RulesSection s;
        s.heading = heading ? txt(heading) : std::string();
        for (const char* k : keys) s.lines.push_back(txt(k));
        return s;
    };
    const std::vector<RulesSection> sections = {
        section(nullptr, {"ui.junqi.rule.board"}),
        section("ui.junqi.rule.basic", {"ui.junqi.rule.rank", "ui.junqi.rule.move", "ui.junqi.rule.camp", "ui.junqi.rule.hq"}),
        section("ui.junqi.rule.fight", {"ui.junqi.rule.bomb", "ui.junqi.rule.mine", "ui.junqi.rule.equal", "ui.junqi.rule.flag"}),
        section("ui.junqi.mode.dark", {"ui.junqi.rule.dark.setup", "ui.junqi.rule.dark.hidden"}),
        section("ui.junqi.mode.flip", {"ui.junqi.rule.flip.first", "ui.junqi.rule.flip.turn"}),
        section("ui.junqi.rule.win", {"ui.junqi.rule.win.line", "ui.junqi.rule.draw.line"}),
    };
    // Titled with the catalogue's name; the page covers every mode.
    drawRulesOverlay(r, text, width, height, trFormat("ui.junqi.rule.title", boardGameName(context_, "junqi")), sections,
                     rulesKeys_.hint());
}

void JunQiGame::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    drawTitleBar(r, text, width, boardGameName(context_, gameId()), subtitle());
    if (context_.campaign) {
        if (flipMode_)
            button(r, text, 140, 20, 110, 48, "ui.junqi.mode.flip", true, true);
        else
            button(r, text, 20, 20, 110, 48, "ui.junqi.mode.dark", true, true);
    } else {
        button(r, text, 20, 20, 110, 48, "ui.junqi.mode.dark", !flipMode_, true);
        button(r, text, 140, 20, 110, 48, "ui.junqi.mode.flip", flipMode_ != 0, true);
    }
    button(r, text, 990, 20, 104, 52, "ui.junqi.rules", false, false);
    drawBoard(r, text);
    drawSidePanel(r, text);
    // The message box covers the board while it shows; the rules page and
    // the result dialog go over it, so it never hides their keys.
    if (!message_.empty() && clock_.now() - messageTicks_ < kMessageMs) {
        const int y0 = phase_ == 0 ? 664 : 604;
        const SDL_Rect box{336, y0, 400, 36};
        coverBelow(box);
        fillRect(r, box.x, box.y, box.w, box.h, 0xeb222b7a);
        strokeRect(r, box.x, box.y, box.w, box.h, theme::accent);
        drawTextInRectFitted(r, text, message_, SDL_Rect{340, y0 + 2, 392, 32}, 0xffc8e7f6, 18, 12);
    }
    if (rulesOpen_)
        drawRules(r, text, width, height);
    else if (phase_ == 2)
        drawResult(r, text, width, height);
}

std::unique_ptr<MiniGameScreen> makeJunQiGame(const MiniGameContext& context) {
    return std::make_unique<JunQiGame>(context);
}

}  // namespace ui

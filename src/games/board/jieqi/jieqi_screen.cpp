/*
 * Runs the Jieqi board on screen, with the player as red and the computer as black. Taps and keys
 * meet in choose, which selects a piece or plays a move, while the computer's move arrives through
 * driver_ from update. Both paths end in commitMove, which changes the position and calls
 * refreshStatus to show the result or start the next turn. aiPending_ marks the computer's turn
 * and keeps the player off the board until it has moved. render paints the board through a cached
 * layer and draws the cursor, panel and overlays over it.
 */
#include "games/board/jieqi/jieqi_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "games/board/board_screens.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Passed to driver_.schedule when black's turn begins, so the reply does not follow the player's
// move at once.
constexpr std::uint32_t kComputerDelayMs = 380;

std::string t(const char* key) { return ui::tr(key); }

// The right and bottom edges lie outside, so areas that touch do not overlap.
bool inside(int x, int y, int rx, int ry, int rw, int rh) { return x >= rx && x < rx + rw && y >= ry && y < ry + rh; }


}  // namespace

JieqiLayout JieqiLayout::forSize(int w, int h) {
    JieqiLayout L;
    // At 1280 by 720 the width allows 520 / 9 = 57 and the height 584 / 10 = 58, so the cell is
    // 57. The upper limit goes with the panel's offset: at 62 the board's frame ends at 8 * cell +
    // 91, one pixel before panelX. A larger cell would need a wider gap.
    L.cell = std::clamp(std::min((w - 760) / 9, (h - 136) / 10), 30, 62);
    L.half = L.cell / 2;
    // Keeps the top edge of the wood at 112 for any cell size; tapPlaying uses that number
    // directly.
    L.y0 = L.half + 112;
    L.panelX = 8 * L.cell + 92;
    L.panelY = L.y0;
    L.panelW = std::max(w - L.panelX - 56, 340);
    L.panelH = 9 * L.cell;
    return L;
}

JieqiGame::JieqiGame(const MiniGameContext& context)
    : context_(context),
      driver_("jieqi", clock_,
              TurnDriver<jieqi::Move>::Rules{
                  [this] { return aiPending_ && !over_ && !done_ ? 1 : -1; },
                  [this](int) {
                      jieqi::Move m;
                      // With no move to offer, the default Move with both cells -1 goes back. It
                      // is in no legal list, so the next callback would answer "illegal".
                      if (!jieqi::chooseMove(position_, jieqi::kBlack, rng_.get(), m)) return jieqi::Move{};
                      return m;
                  },
                  [this](int, const jieqi::Move& m) -> std::string {
                      const auto moves = jieqi::legalMoves(position_);
                      if (std::find(moves.begin(), moves.end(), m) == moves.end()) return "illegal";
                      // refreshStatus raises this flag for black but does not lower it for red, so
                      // without this line the player would stay locked out after the computer's
                      // move.
                      aiPending_ = false;
                      commitMove(m);
                      return {};
                  },
                  [this](int) { return jieqi::legalMoves(position_); },
                  nullptr,
                  [this] { return over_; },
                  [this](int, const std::string&) {
                      // No move at all: the end test decides.
                      aiPending_ = false;
                      // If the game is not over after all, this finds black to move, raises
                      // aiPending_ again and schedules another try.
                      refreshStatus();
                      return std::string("ending the game");
                  },
              }) {
    // The board stays empty until init deals.
    jieqi::Position fresh;
    position_ = fresh;
    driver_.playerSeat = 0;
    buildKeyTables();
}

void JieqiGame::buildKeyTables() {
    CursorBoardKeys play;
    play.actWords = "ui.jieqi.key.select";
    play.cursorWords = "ui.jieqi.key.cursor";
    play.tap = [this](const input::Event& e) { tapPlaying(e.x, e.y); };
    play.tapActs = [this] { return !aiPending_; };
    // The key passes false for fromTap, so choosing an opponent's piece that cannot be taken is
    // silent here, while a tap sounds "illegal".
    play.act = [this] { choose(cursor_, false); };
    play.cursorActs = [this] { return cursorActs(); };
    // On the selected piece Space chooses it again ("select"), unlisted:
    // nothing changes on the board.
    play.actsUnlisted = [this] { return !aiPending_ && !over_; };
    play.moveCursor = [this](const input::Event& e) { cursor_ = stepGridCursor(cursor_, 9, 10, e); };
    keys_ = cursorBoardTables(play, "ui.common.action.exit", [this] { done_ = true; }, rulesOpen_, context_, 940, 640);
}

const KeyTable* JieqiGame::keyTable() const { return keys_.current(rulesOpen_, over_); }

// True when acting on the cursor's cell would change something. An own piece counts unless it is
// already selected; any other cell counts only while a piece is selected, since choosing it either
// moves there or drops the selection.
bool JieqiGame::cursorActs() const {
    if (aiPending_ || over_) return false;
    const bool own = position_.cells[static_cast<std::size_t>(cursor_)].side != 0 &&
                     jieqi::ownerOf(position_, cursor_) == position_.sideToMove;
    return own ? cursor_ != selected_ : selected_ >= 0;
}

JieqiGame::~JieqiGame() = default;

bool JieqiGame::init(std::string* error) {
    if (!boardCanvasUsable(context_, "ui.jieqi.error.no_renderer", "ui.jieqi.error.window_too_small", error))
        return false;
    boardFace_.load(context_.renderer, core::findDataDir());
    const std::uint32_t seed = contextSeed(context_);
    // Must exist before newGame, which deals from it. It is seeded once: later games and the
    // computer's choices go on drawing from the same stream, so a reset brings another deal.
    rng_ = std::make_unique<core::CountedRng>(seed);
    newGame();
    if (jieqi::legalMoves(position_).empty()) {
        if (error) *error = t("ui.jieqi.error.no_legal_opening");
        return false;
    }
    return true;
}

void JieqiGame::newGame() {
    jieqi::deal(position_, *rng_);
    over_ = won_ = done_ = rulesOpen_ = false;
    // Drops a computer move still waiting from the previous game, since the driver's first
    // callback then reports no seat to move.
    aiPending_ = false;
    selected_ = -1;
    targets_.clear();
    lastFrom_ = lastTo_ = -1;
    lastMoveText_.clear();
    // Cell 85 is the red king's, row 9, column 4.
    cursor_ = 85;
    resultTitle_.clear();
    resultReason_.clear();
    resultColour_ = theme::accent;
    statusText_ = t("ui.jieqi.status.red_turn");
    statusColour_ = theme::info;
}

void JieqiGame::sound(const char* name) const { MiniGameScreen::playSound(context_, name); }

// Run after a committed move, and when the computer has no move to give. A finished game goes to
// showResult and nothing more is scheduled. The check text takes the place of the turn text for
// either side, so it also appears while the computer is thinking.
void JieqiGame::refreshStatus() {
    const jieqi::Outcome o = jieqi::outcome(position_);
    if (o.over) {
        showResult(o);
        return;
    }
    if (position_.sideToMove == jieqi::kBlack) {
        aiPending_ = true;
        driver_.schedule(kComputerDelayMs);
        selected_ = -1;
        targets_.clear();
    }
    const int king = jieqi::kingCell(position_, position_.sideToMove);
    if (king >= 0 && jieqi::isAttacked(position_, king, -position_.sideToMove)) {
        statusText_ = t("ui.jieqi.status.check");
        statusColour_ = theme::bad;
    } else {
        statusText_ = t(position_.sideToMove == jieqi::kRed ? "ui.jieqi.status.red_turn" : "ui.jieqi.status.black_thinking");
        statusColour_ = theme::info;
    }
}

// Clears aiPending_ and sets over_, which stops update from running the driver. The reasons
// compared here are the exact strings that the rules store in Outcome, so a new one needs a line
// of its own or the text stays as it was.
void JieqiGame::showResult(const jieqi::Outcome& o) {
    over_ = true;
    aiPending_ = false;
    won_ = o.winner == jieqi::kRed;
    if (o.winner == jieqi::kRed) {
        resultTitle_ = t("ui.jieqi.result.red_win");
        resultColour_ = theme::good;
    } else if (o.winner == jieqi::kBlack) {
        resultTitle_ = t("ui.jieqi.result.black_win");
        resultColour_ = theme::bad;
    } else {
        resultTitle_ = t("ui.jieqi.result.draw");
        resultColour_ = theme::accent;
    }
    // Both decided results sound the same; a draw sounds softer.
    sound(o.winner == 0 ? "drawSoft" : "winSoft");
    if (o.reason == "checkmate") resultReason_ = t("ui.jieqi.result.reason_checkmate");
    if (o.reason == "stalemate") resultReason_ = t("ui.jieqi.result.reason_stalemate");
    if (o.reason == "capture") resultReason_ = t("ui.jieqi.result.reason_capture");
    if (o.reason == "no_capture") resultReason_ = t("ui.jieqi.result.reason_no_capture");
    statusText_ = resultTitle_;
    statusColour_ = resultColour_;
}

// The caller vouches for the move: choose takes it from targets_, and the driver's callback looks
// it up in the legal list first. When it comes from choose, the reference points into targets_, so
// move must not be read after the clear below.
void JieqiGame::commitMove(const jieqi::Move& move) {
    // Read before the move is made, because afterwards the target cell is always occupied.
    const bool wasCapture = position_.cells[static_cast<std::size_t>(move.to)].side != 0;
    jieqi::playMove(position_, move);
    lastFrom_ = move.from;
    lastTo_ = move.to;
    // moveText needs the position as it is after playMove, when the piece has turned face up.
    lastMoveText_ = jieqi::moveText(position_, move);
    selected_ = -1;
    targets_.clear();
    sound(wasCapture ? "capture" : "move");
    refreshStatus();
}

std::vector<jieqi::Move> JieqiGame::movesFrom(int cell) const {
    std::vector<jieqi::Move> out;
    for (const jieqi::Move& m : jieqi::legalMoves(position_))
        if (m.from == cell) out.push_back(m);
    return out;
}

// A piece with no legal move can be selected too; targets_ is then empty and no cell is marked.
void JieqiGame::selectPiece(int cell) {
    selected_ = cell;
    targets_ = movesFrom(cell);
    sound("select");
}

// Targets are tried before selection because one cell can be both: a face-down piece on red's half
// is red's to move and also a piece red may take. With a piece selected that can reach it,
// choosing it captures; otherwise it becomes the selection.
void JieqiGame::choose(int cell, bool fromTap) {
    if (selected_ >= 0)
        for (const jieqi::Move& m : targets_)
            if (m.to == cell) {
                // This empties the list being looped over, so the return must follow at once.
                commitMove(m);
                return;
            }
    const bool occupied = position_.cells[static_cast<std::size_t>(cell)].side != 0;
    if (occupied && jieqi::ownerOf(position_, cell) == position_.sideToMove) {
        selectPiece(cell);
        return;
    }
    selected_ = -1;
    targets_.clear();
    if (fromTap && occupied) sound("illegal");
}

void JieqiGame::tapBoard(int x, int y) {
    const JieqiLayout L = JieqiLayout::forSize(context_.width, context_.height);
    // Rounds to the nearest crossing, since pieces stand on points and not in squares. With a cell
    // of 57, x = 200 gives 144 / 57 = 2.53 and so column 3.
    const int col = static_cast<int>(std::lround(static_cast<double>(x - 56) / L.cell));
    const int row = static_cast<int>(std::lround(static_cast<double>(y - L.y0) / L.cell));
    if (row < 0 || row > 9 || col < 0 || col > 8) return;
    if (std::abs(x - L.x(col)) > L.half || std::abs(y - L.y(row)) > L.half) return;
    // The cursor follows the tap even after the end, but a move is tried only in a running game.
    cursor_ = row * 9 + col;
    if (over_) return;
    choose(cursor_, true);
}

void JieqiGame::update(std::uint32_t nowTicks) {
    // The driver was given this clock, so the clock takes the new time before the turn is run.
    clock_.frame(nowTicks);
    if (!over_ && !done_) driver_.turn();
}

// The two button areas repeat the rectangles that drawSidePanel draws, at 210 and 270 below the
// panel's top, and must change with them. Only the board waits for the computer; exit, rules and
// reset work during its turn as well.
void JieqiGame::tapPlaying(int x, int y) {
    const JieqiLayout L = JieqiLayout::forSize(context_.width, context_.height);
    if (onExitButton(context_.width, x, y)) {
        done_ = true;
    } else if (inside(x, y, L.panelX + 32, L.panelY + 210, L.panelW - 64, 50)) {
        rulesOpen_ = true;
    } else if (inside(x, y, L.panelX + 32, L.panelY + 270, L.panelW - 64, 50)) {
        newGame();
    } else if (inside(x, y, 56 - L.half, 112, 8 * L.cell + 2 * L.half, L.y0 + 9 * L.cell + L.half - 112) &&
               !aiPending_) {
        tapBoard(x, y);
    }
}

// --- Drawing ------------------------------------------------------------

void JieqiGame::drawPiece(SDL_Renderer* r, TextCache& text, int x, int y, const jieqi::Cell& cell, int size) {
    // boardGlyph would reveal the piece, so a face-down one is drawn with an empty glyph.
    drawDiscPiece(r, boardFace_.cacheOr(text), x, y, size, cell.hidden, cell.side == jieqi::kRed,
                  cell.hidden ? std::string() : jieqi::boardGlyph(cell));
}

// Draws from back to front: wood and lines, the dots on empty targets, the pieces, then the rings,
// which would be hidden if drawn before the pieces.
void JieqiGame::drawBoard(SDL_Renderer* r, TextCache& text, const JieqiLayout& L) {
    const int c = L.cell, half = L.half, y0 = L.y0;
    fillRect(r, 56 - half - 4, y0 - half - 4, 8 * c + 2 * half + 8, 9 * c + 2 * half + 8, disc::frame);
    fillRect(r, 56 - half, y0 - half, 8 * c + 2 * half, 9 * c + 2 * half, disc::wood);
    strokeRect(r, 56 - half, y0 - half, 8 * c + 2 * half, 9 * c + 2 * half, disc::frame);
    strokeRect(r, 48, y0 - 8, 8 * c + 16, 9 * c + 16, disc::line);
    strokeRect(r, 49, y0 - 7, 8 * c + 14, 9 * c + 14, disc::line);
    for (int row = 0; row < 10; ++row) drawLine(r, 56, L.y(row), 56 + 8 * c, L.y(row), disc::line);
    for (int col = 0; col < 9; ++col) {
        // The outer files run the full height; the others break between rows 4 and 5 for the
        // river.
        if (col == 0 || col == 8) {
            drawLine(r, L.x(col), y0, L.x(col), y0 + 9 * c, disc::line);
        } else {
            drawLine(r, L.x(col), y0, L.x(col), y0 + 4 * c, disc::line);
            drawLine(r, L.x(col), y0 + 5 * c, L.x(col), y0 + 9 * c, disc::line);
        }
    }
    for (int top : {0, 7}) {
        // One pixel wider and higher than two cells, so that the lines' end points fall inside the
        // clip.
        const SDL_Rect clip{56 + 3 * c, y0 + top * c, 2 * c + 1, 2 * c + 1};
        SDL_RenderSetClipRect(r, &clip);
        drawLine(r, 56 + 3 * c, y0 + top * c, 56 + 5 * c, y0 + (top + 2) * c, disc::line);
        drawLine(r, 56 + 5 * c, y0 + top * c, 56 + 3 * c, y0 + (top + 2) * c, disc::line);
        // The square's corners, so the diagonals end on a full point whatever
        // the line rasteriser leaves off at the clip.
        for (int cx : {56 + 3 * c, 56 + 5 * c})
            for (int cy : {y0 + top * c, y0 + (top + 2) * c}) drawLine(r, cx, cy, cx, cy, disc::line);
        // Without this the marks, pieces and rings drawn later would be cut to the palace.
        SDL_RenderSetClipRect(r, nullptr);
    }
    TextCache& words = boardFace_.cacheOr(text);
    const int riverSize = std::max(c * 45 / 100, 12);
    // Halfway between rows 4 and 5: with a cell of 57 and y0 at 140 this is 793 / 2 = 396, between
    // the lines at 368 and 425.
    const int riverY = (9 * c + 2 * y0) / 2;
    {
        const TextRoleScope boardFace(TextRole::Artwork);
        drawTextCenteredAt(words, "楚 河", 56 + 2 * c, riverY, disc::line, riverSize);
        drawTextCenteredAt(words, "漢 界", 56 + 6 * c, riverY, disc::line, riverSize);
    }
    // Point marks at the pawn and cannon start points.
    const int g = std::max(c / 8, 4), a = std::max(c / 7, 5);
    auto mark = [&](int row, int col) {
        const int px = L.x(col), py = L.y(row);
        for (int sx : {-1, 1}) {
            // On the edge files the half of the mark that would fall outside the grid is left out.
            if ((sx < 0 && col == 0) || (sx > 0 && col == 8)) continue;
            for (int sy : {-1, 1}) {
                drawLine(r, px + sx * g, py + sy * g, px + sx * (g + a), py + sy * g, disc::line);
                drawLine(r, px + sx * g, py + sy * g, px + sx * g, py + sy * (g + a), disc::line);
            }
        }
    };
    for (int row : {3, 6})
        for (int col = 0; col <= 8; col += 2) mark(row, col);
    for (int row : {2, 7})
        for (int col : {1, 7}) mark(row, col);

    const int ringR = c * 42 / 100 + 3;
    // Empty targets get a dot here; occupied ones get a ring further down, once their piece is
    // drawn.
    if (!over_ && selected_ >= 0)
        for (const jieqi::Move& m : targets_)
            if (position_.cells[static_cast<std::size_t>(m.to)].side == 0)
                drawCircle(r, static_cast<float>(L.x(m.to % 9)), static_cast<float>(L.y(m.to / 9)),
                           static_cast<float>(std::max(c * 14 / 100, 4)), disc::targetDot, true);
    for (int i = 0; i < jieqi::kCells; ++i) {
        const jieqi::Cell& cell = position_.cells[static_cast<std::size_t>(i)];
        if (cell.side != 0) drawPiece(r, text, L.x(i % 9), L.y(i / 9), cell, c);
    }
    auto ring = [&](int cellIndex, int radius, std::uint32_t colour) {
        drawCircle(r, static_cast<float>(L.x(cellIndex % 9)), static_cast<float>(L.y(cellIndex / 9)),
                   static_cast<float>(radius), colour, false);
    };
    // Marks both ends of the last move. lastFrom_ and lastTo_ are set together, so one test is
    // enough.
    if (lastFrom_ >= 0) {
        ring(lastFrom_, ringR, disc::lastMove);
        ring(lastTo_, ringR, disc::lastMove);
    }
    if (!over_) {
        for (const jieqi::Move& m : targets_)
            if (position_.cells[static_cast<std::size_t>(m.to)].side != 0) ring(m.to, ringR, theme::bad);
        const int king = jieqi::kingCell(position_, position_.sideToMove);
        if (king >= 0 && jieqi::isAttacked(position_, king, -position_.sideToMove)) ring(king, ringR, theme::bad);
    }
    // One pixel larger than the other rings, so that it still shows when it shares a cell with one
    // of them.
    if (selected_ >= 0) ring(selected_, c * 42 / 100 + 4, disc::selection);
}

void JieqiGame::drawSidePanel(SDL_Renderer* r, TextCache& text, const JieqiLayout& L, int) {
    const int X = L.panelX, Y = L.panelY, W = L.panelW, H = L.panelH;
    fillRect(r, X, Y, W, H, theme::panel);
    strokeRect(r, X, Y, W, H, theme::border);
    strokeRect(r, X + 4, Y + 4, W - 8, H - 8, theme::panelRaised);
    const auto line = [&](const std::string& s, int x, int y, int w, int h, std::uint32_t colour, int size) {
        drawTextInRectFitted(r, text, s, SDL_Rect{x, y, w, h}, colour, size, 11, false);
    };
    line(t("ui.jieqi.label.current_state"), X + 26, Y + 14, W - 52, 24, theme::textDim, 16);
    line(statusText_, X + 26, Y + 36, W - 52, 40, statusColour_, 26);
    // Face-up kings serve as the colour samples for the two players.
    drawPiece(r, text, X + 46, Y + 100, jieqi::Cell{jieqi::kRed, jieqi::kKing, false}, 34);
    line(t("ui.jieqi.label.red"), X + 70, Y + 82, 76, 32, theme::text, 21);
    line(t("ui.jieqi.label.you"), X + 150, Y + 86, W - 178, 24, theme::textDim, 15);
    drawPiece(r, text, X + 46, Y + 138, jieqi::Cell{jieqi::kBlack, jieqi::kKing, false}, 34);
    line(t("ui.jieqi.label.black"), X + 70, Y + 120, 76, 32, theme::text, 21);
    line(t("ui.jieqi.label.computer"), X + 150, Y + 124, W - 178, 24, theme::textDim, 15);
    drawLine(r, X + 28, Y + 152, X + W - 28, Y + 152, theme::panelRaised);
    line(t("ui.jieqi.label.last_move"), X + 26, Y + 160, W - 52, 24, theme::textDim, 16);
    {
        // The last move in the rules' own notation and glyphs, in every language.
        const TextRoleScope notation({lastMoveText_});
        line(lastMoveText_.empty() ? std::string("-") : lastMoveText_, X + 26, Y + 182, W - 52, 26, theme::text, 17);
    }
    // These rectangles are the ones tapPlaying tests for taps.
    drawRulesAndReset(r, text, SDL_Rect{X + 32, Y + 210, W - 64, 50}, Y + 270, t("ui.jieqi.action.reset"), rulesOpen_, 24);
    drawTextInRectFitted(r, text, t("ui.jieqi.tip.click_board"), SDL_Rect{X + 26, Y + 330, W - 52, H - 340}, theme::textDim, 15,
                         11, false);
}

void JieqiGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) {
    const std::vector<RulesSection> sections =
        boardRulesSections(t("ui.jieqi.rule.intro"), numberedTexts("ui.jieqi.rule.item", 8),
                           {t("ui.jieqi.tip.pick_own"), t("ui.jieqi.tip.click_board")});
    drawRulesOverlay(r, text, w, h, t("ui.common.action.rules"), sections, keys_.rules.hint());
}

void JieqiGame::drawResultOverlay(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawResultPanel(r, text, w, h, resultTitle_, resultColour_, resultReason_, keys_.over.hint());
}

void JieqiGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const JieqiLayout L = JieqiLayout::forSize(w, h);
    drawTitleBar(r, text, w, boardGameName(context_, "jieqi"), t("ui.jieqi.title_sub"));
    // The board changes only with a move or a pick: painted once, then
    // copied; the cursor goes on top.
    std::string key = std::to_string(L.cell) + ',' + std::to_string(L.y0) + ',' + std::to_string(over_) + ',' +
                      std::to_string(selected_) + ',' + std::to_string(lastFrom_) + ',' + std::to_string(lastTo_) + ',' +
                      std::to_string(position_.sideToMove) + '|';
    // One character for each cell: side, type and face fall into separate ranges, so different
    // cells cannot give the same letter. A face-down red rook is 65 + 32 + 10 + 1 = 108, an empty
    // cell 65 + 16 = 81.
    for (const jieqi::Cell& cell : position_.cells)
        key += static_cast<char>('A' + (cell.side + 1) * 16 + cell.type * 2 + (cell.hidden ? 1 : 0));
    for (const jieqi::Move& m : targets_) key += ',' + std::to_string(m.to);
    const int c = L.cell, half = L.half;
    // The key has to hold all that drawBoard reads and that can change; state missing from it
    // would leave an old picture on screen. The rectangle is the one drawBoard fills with the
    // frame colour.
    boardLayer_.draw(r, SDL_Rect{56 - half - 4, L.y0 - half - 4, 8 * c + 2 * half + 8, 9 * c + 2 * half + 8}, key,
                     [&] { drawBoard(r, text, L); });
    // Outside the layer and its key, so moving the cursor does not repaint the board.
    if (!over_)
        strokeRect(r, L.x(cursor_ % 9) - half + 2, L.y(cursor_ / 9) - half + 2, c - 4, c - 4, theme::accent);
    drawSidePanel(r, text, L, w);
    // Below the board's frame, across the canvas; the rules page has a footer of its own.
    if (!rulesOpen_)
        drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{40, h - 34, w - 80, 32}, theme::textDim, 18, 12);
    if (rulesOpen_) drawRulesPage(r, text, w, h);
    // Drawn last, so the result lies on top of the rules page if both are showing.
    if (over_) drawResultOverlay(r, text, w, h);
}

std::unique_ptr<MiniGameScreen> makeJieqiGame(const MiniGameContext& context) {
    return std::make_unique<JieqiGame>(context);
}

}  // namespace ui

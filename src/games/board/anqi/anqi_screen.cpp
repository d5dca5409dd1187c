/*
 * Runs a dark-chess game between the player and the computer: layout, input, turn order and
 * result. Taps and the cursor key both end in actOn, which selects a piece or passes a move to
 * commitMove; that changes the board and calls refreshStatus, which ends the game, hands the turn
 * to the player or sets thinking_ and schedules the computer. update waits for the scheduled time
 * and then lets the turn driver play, whose apply rule comes back through commitMove. thinking_ is
 * the shared switch: it keeps the player off the board, and clearing it drops a pending answer.
 */
#include "games/board/anqi/anqi_screen.h"

#include <algorithm>

#include "app/app_services.h"
#include "data/paths.h"
#include "games/board/board_screen_kit.h"
#include "games/board/board_screens.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

// The cell takes the tighter of the height and width limits, held between 24 and 86. A 1024 x 700
// canvas gives min(110, 50) = 50, so the board starts at y 116 + 160 = 276 and the panel at x 500
// with a width of 468.
AnqiLayout AnqiLayout::of(int w, int h) {
    AnqiLayout l;
    l.cell = std::max(24, std::min(std::min((h - 260) / 4, (w - 620) / 8), 86));
    l.y0 = 116 + std::max(0, (h - 4 * l.cell - 180) / 2);
    l.margin = std::max(10, l.cell / 4);
    l.panelX = 8 * l.cell + 100;
    l.panelW = std::max(340, w - l.panelX - 56);
    return l;
}

// clock_ is declared before driver_ and so is ready when the driver receives it. The rules and key
// tables keep callbacks that capture this, so the game must stay at one address for its whole
// life.
AnqiGame::AnqiGame(const MiniGameContext& context)
    : context_(context),
      clock_(contextTicks(context)),
      driver_("anqi", clock_, driverRules()) {
    driver_.playerSeat = 0;
    buildKeyTables();
}

void AnqiGame::buildKeyTables() {
    CursorBoardKeys play;
    play.actWords = "ui.anqi.key.act";
    play.cursorWords = "ui.anqi.key.cursor";
    play.tap = [this](const input::Event& e) { tapPlaying(e.x, e.y); };
    // Governs only the tap entry that carries hint words; the table binds the tap a second time
    // without a condition, so the panel buttons still answer during the computer's turn.
    play.tapActs = [this] { return playersTurn() && !thinking_; };
    play.act = [this] { confirmCursor(); };
    play.cursorActs = [this] { return cursorActs(); };
    // On the selected piece Space chooses it again ("select"), which the
    // hint does not name: nothing changes on the board.
    play.actsUnlisted = [this] { return !over_ && !thinking_ && playersTurn(); };
    play.moveCursor = [this](const input::Event& e) {
        cursor_ = stepGridCursor(cursor_, anqi::kColumns, anqi::kRows, e);
    };
    keys_ = cursorBoardTables(play, "ui.common.action.exit", [this] { done_ = true; }, rulesOpen_, context_, 940, 640);
}

const KeyTable* AnqiGame::keyTable() const { return keys_.current(rulesOpen_, over_); }

bool AnqiGame::cursorActs() const {
    if (over_ || thinking_ || !playersTurn()) return false;
    const anqi::Cell& c = board_.cells[static_cast<std::size_t>(cursor_)];
    // With a piece selected, any other cell counts as acting, since the key there at least clears
    // the selection.
    if (cursor_ == selected_) return false;
    return c.faceDown || selected_ >= 0 || (!c.empty() && c.shownColour == board_.firstColour);
}

std::unique_ptr<MiniGameScreen> makeAnqiGame(const MiniGameContext& context) {
    return std::make_unique<AnqiGame>(context);
}

// These callbacks are the turn driver's whole view of the game. Seat 1 is the computer and is to
// move only while thinking_ is set; -1 means the driver has nobody to play for.
TurnDriver<anqi::Move>::Rules AnqiGame::driverRules() {
    TurnDriver<anqi::Move>::Rules rules;
    rules.seatToMove = [this] { return thinking_ && !over_ && !done_ ? 1 : -1; };
    rules.computerMove = [this](int) {
        // Starts as a step between cells that do not exist, so if chooseMove leaves it untouched
        // the apply rule refuses it as illegal.
        anqi::Move m{anqi::Move::kStep, -1, -1};
        board_.chooseMove(computerColour(), &rng_, m);
        return m;
    };
    rules.apply = [this](int, const anqi::Move& m) -> std::string {
        const std::vector<anqi::Move> legal = anqi::legalMoves(board_);
        // An empty string means the move was accepted. The side is tested as well as the move, so
        // nothing is played for the computer on the player's turn.
        if (board_.sideToMove != computerColour() || std::find(legal.begin(), legal.end(), m) == legal.end())
            return "illegal";
        commitMove(m);
        return {};
    };
    rules.legalMoves = [this](int) { return anqi::legalMoves(board_); };
    rules.over = [this] { return over_; };
    rules.stuck = [this](int, const std::string&) {
        // Looks at the board again: this either finishes the game or, if the computer is still to
        // move, schedules another attempt.
        refreshStatus();
        return std::string("status refreshed");
    };
    return rules;
}

bool AnqiGame::init(std::string* error) {
    if (!boardCanvasUsable(context_, "ui.anqi.error.no_renderer", "ui.anqi.error.window_too_small", error))
        return false;
    boardFace_.load(context_.renderer, core::findDataDir());
    // Must be seeded before newGame, which deals from it. A later new game carries on in the same
    // stream, after the draws already used by deals and computer moves.
    rng_ = core::CountedRng(contextSeed(context_));
    newGame();
    return true;
}

void AnqiGame::newGame() {
    board_ = anqi::newBoard(anqi::dealPieces(&rng_));
    // Clearing thinking_ also cancels an answer still waiting from the old game, because update
    // does nothing without it.
    over_ = won_ = done_ = rulesOpen_ = thinking_ = false;
    clearSelection();
    markFrom_ = markTo_ = -1;
    lastMove_.reset();
    cursor_ = kStartCursor;
    resultTitle_.clear();
    resultReason_.clear();
    resultColour_ = theme::accent;
    status_ = tr("ui.anqi.status.pick_color");
}

std::string AnqiGame::lastMoveText() const {
    if (!lastMove_) return {};
    const anqi::MoveRecord& m = *lastMove_;
    // The type is checked before it becomes part of a text key: red type 3 looks up
    // ui.anqi.piece.red.3, while a type out of range shows a question mark.
    const std::string piece =
        m.type >= anqi::kKing && m.type <= anqi::kPawn
            ? lookupText("ui.anqi.piece." + std::string(m.colour == anqi::kRed ? "red." : "black.") + std::to_string(m.type))
            : std::string("?");
    if (m.kind == anqi::Move::kFlip) return trFormat("ui.anqi.tpl.last_flip", piece, anqi::cellName(m.to));
    return trFormat("ui.anqi.tpl.last_step", piece, anqi::cellName(m.from), anqi::cellName(m.to));
}

void AnqiGame::clearSelection() {
    selected_ = -1;
    targets_.clear();
}

void AnqiGame::commitMove(const anqi::Move& move) {
    // Both this flag and the move record describe the board before the move, so they are taken
    // ahead of apply; the marks below are read after it.
    const bool capture =
        move.kind == anqi::Move::kStep && board_.cells[static_cast<std::size_t>(move.to)].faceUp();
    lastMove_ = anqi::moveRecord(board_, move);
    board_.apply(move);
    markFrom_ = board_.lastFrom;
    markTo_ = board_.lastTo;
    clearSelection();
    playSound(context_, capture ? "capture" : move.kind == anqi::Move::kStep ? "move" : "select");
    refreshStatus();
}

// Decides from the board alone who goes next, so it must run after each change to it. The end of
// the game is tested first, or the computer could be scheduled in a finished game.
void AnqiGame::refreshStatus() {
    const anqi::Outcome end = anqi::outcome(board_);
    if (end.over) {
        finishGame(end);
        return;
    }
    if (board_.firstColour == 0) {
        status_ = tr("ui.anqi.status.pick_color");
    } else if (board_.sideToMove == board_.firstColour) {
        status_ = tr("ui.anqi.status.your_turn");
    } else {
        thinking_ = true;
        driver_.schedule(kThinkMs);
        clearSelection();
        status_ = tr("ui.anqi.status.ai_thinking");
    }
}

void AnqiGame::finishGame(const anqi::Outcome& outcome) {
    over_ = true;
    thinking_ = false;
    // A winner of 0 is a draw and firstColour is 0 before the first flip, so without the first
    // test the two could match and count as a win.
    won_ = outcome.winner != 0 && outcome.winner == board_.firstColour;
    if (outcome.winner == 0) {
        resultTitle_ = tr("ui.anqi.result.draw");
        resultColour_ = theme::accent;
        playSound(context_, "drawSoft");
    } else if (won_) {
        resultTitle_ = tr("ui.anqi.result.you_win");
        resultColour_ = theme::good;
        playSound(context_, "winSoft");
    } else {
        resultTitle_ = tr("ui.anqi.result.computer_win");
        resultColour_ = theme::bad;
        playSound(context_, "winSoft");
    }
    // For any other reason the line stays empty, as newGame left it.
    if (outcome.reason == "stuck") resultReason_ = tr("ui.anqi.result.reason_stuck");
    if (outcome.reason == "no_action") resultReason_ = tr("ui.anqi.result.reason_no_action");
    status_ = resultTitle_;
}

// targets_ holds only for the board as it is now, so commitMove and newGame clear it. A piece
// without a legal step is still selected, with no targets.
void AnqiGame::selectPiece(int cell) {
    selected_ = cell;
    targets_.clear();
    for (const anqi::Move& m : anqi::legalMoves(board_))
        if (m.kind == anqi::Move::kStep && m.from == cell) targets_.push_back(m);
}

void AnqiGame::actOn(int cell, bool loud) {
    if (over_) return;
    // Targets come before a look at the cell's contents, so an enemy piece within reach is
    // captured instead of being refused as not the player's own.
    if (selected_ >= 0) {
        for (const anqi::Move& t : targets_) {
            if (t.to == cell) {
                commitMove(t);
                return;
            }
        }
    }
    const anqi::Cell& c = board_.cells[static_cast<std::size_t>(cell)];
    if (c.faceDown) {
        commitMove(anqi::Move::flip(cell));
    } else if (c.empty()) {
        clearSelection();
    } else if (c.shownColour == board_.firstColour) {
        selectPiece(cell);
        playSound(context_, "select");
    } else {
        clearSelection();
        if (loud) playSound(context_, "illegal");
    }
}

void AnqiGame::tapBoard(int x, int y) {
    if (!playersTurn()) return;
    const AnqiLayout l = AnqiLayout::of(context_.width, context_.height);
    // Tested before dividing, because integer division rounds towards zero: with 50-unit cells a
    // tap at x 30 would give -26 / 50 = 0 and land in the first column.
    if (x < 56 || y < l.y0) return;
    const int column = (x - 56) / l.cell, row = (y - l.y0) / l.cell;
    if (row < 0 || row >= anqi::kRows || column < 0 || column >= anqi::kColumns) return;
    // With 50-unit cells and y0 at 276, a tap at (170, 330) is column 2, row 1, and so cell 10.
    // The cursor follows the tap, so the keys carry on from there.
    cursor_ = row * anqi::kColumns + column;
    actOn(cursor_, true);
}

void AnqiGame::confirmCursor() {
    if (!playersTurn()) return;
    actOn(cursor_, false);
}

void AnqiGame::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (!thinking_ || over_ || done_ || !driver_.due()) return;
    // Cleared before the move is played: once it is the player's turn refreshStatus does not touch
    // this flag, and the board would stay locked.
    thinking_ = false;
    if (anqi::legalMoves(board_).empty()) {
        refreshStatus();
        return;
    }
    driver_.play(1);
}

void AnqiGame::tapPlaying(int x, int y) {
    const int w = context_.width;
    const AnqiLayout l = AnqiLayout::of(w, context_.height);
    if (onExitButton(w, x, y)) {
        done_ = true;
        return;
    }
    // The buttons are inset 32 units on both sides of the panel. They are tested without regard to
    // thinking_, so the rules and a new game stay available during the computer's turn; only the
    // board waits.
    const bool inButtons = x >= l.panelX + 32 && x < l.panelX + 32 + l.panelW - 64;
    if (inButtons && y >= 330 && y < 382)
        rulesOpen_ = true;
    else if (inButtons && y >= 394 && y < 446)
        newGame();
    else if (x >= 56 && x < 56 + 8 * l.cell && y >= l.y0 && y < l.y0 + 4 * l.cell && !thinking_)
        tapBoard(x, y);
}

}  // namespace ui

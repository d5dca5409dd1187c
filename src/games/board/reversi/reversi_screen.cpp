/*
 * Runs a reversi game on screen as a small state machine driven by update(). Input arrives through
 * the key tables and leads to placePlayerStone(), which hands the turn to white and starts a
 * timer. When the timer is due, update() calls aiTurn(), the turn driver picks white's move and
 * calls back into the apply rule, and that rule decides who moves next or that the game ends. The
 * flags aiPending_, endPending_ and over_ tell which stage is running; black may act while turn_
 * is black and none of them is set.
 */
#include "games/board/reversi/reversi_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "games/board/board_screen_kit.h"
#include "games/board/board_screens.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

ReversiGame::ReversiGame(const MiniGameContext& context)
    : context_(context),
      clock_(contextTicks(context)),
      driver_("reversi", clock_, driverRules()) {
    driver_.playerSeat = 0;
    buildKeyTables();
}

// The callbacks capture this and read the members when they run, so they see later turns and
// cursors, and the object must stay where it was built.
void ReversiGame::buildKeyTables() {
    const auto blackToMove = [this] { return turn_ == reversi::kBlack && !aiPending_ && !endPending_; };
    CursorBoardKeys play;
    play.actWords = "ui.reversi.key.place";
    play.cursorWords = "ui.reversi.key.cursor";
    play.tap = [this](const input::Event& e) { tapPlaying(e.x, e.y); };
    play.tapActs = blackToMove;
    // Space places on a legal cursor cell, else moves the cursor to the
    // nearest legal one.
    play.act = [this] {
        if (isLegalMove(board_, cursorRow_, cursorColumn_, reversi::kBlack))
            placePlayerStone(cursorRow_, cursorColumn_);
        else
            snapCursor();
    };
    play.cursorActs = blackToMove;
    play.moveCursor = [this](const input::Event& e) {
        // Row and column travel as one index for the step: row 2, column 3 is 2 * 8 + 3 = 19.
        const int cell = stepGridCursor(cursorRow_ * reversi::kSize + cursorColumn_, reversi::kSize, reversi::kSize, e);
        cursorRow_ = cell / reversi::kSize;
        cursorColumn_ = cell % reversi::kSize;
    };
    // The cursor is hidden while white answers, but still moves.
    play.cursorShown = blackToMove;
    play.cursorMoves = [] { return true; };
    keys_ = cursorBoardTables(play, "ui.reversi.key.back", [this] { done_ = true; }, rulesOpen_, context_, 920, 620);
}

const KeyTable* ReversiGame::keyTable() const { return keys_.current(rulesOpen_, over_); }

std::unique_ptr<MiniGameScreen> makeReversiGame(const MiniGameContext& context) {
    return std::make_unique<ReversiGame>(context);
}

// The smaller of the two fits wins, held within 28 to 70 pixels. A 1100 x 700 canvas gives min(400
// / 8, 520 / 8) = 50.
int ReversiGame::cellSize(int w, int h) { return std::clamp(std::min((w - 700) / 8, (h - 180) / 8), 28, 70); }

TurnDriver<reversi::Move>::Rules ReversiGame::driverRules() {
    TurnDriver<reversi::Move>::Rules rules;
    rules.seatToMove = [this] { return !over_ && turn_ == reversi::kWhite ? 1 : -1; };
    rules.computerMove = [this](int) { return chooseAiMove(legalMoves(board_, reversi::kWhite)); };
    // An empty string means the move was played, any other text is the reason it was refused.
    // After the stone, the mobility of both sides picks the next step: black if it can place, the
    // end if neither can, otherwise white again with turn_ left unchanged.
    rules.apply = [this](int, const reversi::Move& m) -> std::string {
        if (turn_ != reversi::kWhite || !isLegalMove(board_, m.row, m.column, reversi::kWhite)) return "illegal";
        applyMove(board_, m.row, m.column, reversi::kWhite);
        lastRow_ = m.row;
        lastColumn_ = m.column;
        updateCounts();
        const bool blackCan = !legalMoves(board_, reversi::kBlack).empty();
        const bool whiteCan = !legalMoves(board_, reversi::kWhite).empty();
        if (blackCan) {
            yourTurn();
        } else if (!whiteCan) {
            scheduleEnd();
        } else {
            // Black cannot answer: white moves again.
            setStatus("ui.reversi.status.black_no_move", theme::highlight);
            aiPending_ = true;
            driver_.schedule(kAiDelayMs);
        }
        return {};
    };
    rules.legalMoves = [this](int) { return legalMoves(board_, reversi::kWhite); };
    rules.over = [this] { return over_; };
    rules.stuck = [this](int, const std::string&) {
        yourTurn();
        return std::string("black moves");
    };
    return rules;
}

bool ReversiGame::init(std::string* error) {
    if (!boardCanvasUsable(context_, "ui.reversi.error.no_renderer", "ui.reversi.error.window_too_small", error))
        return false;
    // Seeded once here and not in newGame(), so a restarted game goes on with the same random
    // sequence.
    rng_ = core::CountedRng(contextSeed(context_));
    newGame();
    if (legalMoves(board_, reversi::kBlack).empty()) {
        if (error) *error = tr("ui.reversi.error.no_legal_opening");
        return false;
    }
    return true;
}

void ReversiGame::setStatus(const char* key, std::uint32_t colour) {
    statusText_ = tr(key);
    statusColour_ = colour;
}

void ReversiGame::newGame() {
    board_ = reversi::openingBoard();
    turn_ = reversi::kBlack;
    // Clearing aiPending_ also cancels a white reply already scheduled: update() tests the flag
    // before it asks the driver whether the time is up.
    over_ = won_ = aiPending_ = endPending_ = rulesOpen_ = false;
    resultText_.clear();
    scoreText_.clear();
    resultColour_ = theme::accent;
    finishedTicks_ = 0;
    lastRow_ = lastColumn_ = -1;
    cursorRow_ = 2;
    cursorColumn_ = 3;
    updateCounts();
    setStatus("ui.reversi.status.your_turn_black", theme::info);
    snapCursor();
}

void ReversiGame::updateCounts() {
    blackCount_ = reversi::countStones(board_, reversi::kBlack);
    whiteCount_ = reversi::countStones(board_, reversi::kWhite);
}

void ReversiGame::snapCursor() {
    if (isLegalMove(board_, cursorRow_, cursorColumn_, reversi::kBlack)) return;
    // Squared distance is enough for comparing. From row 2, column 3 a legal cell at (3, 2) scores
    // 1 + 1 = 2 and beats (4, 5) with 8; on a tie the first in the list stays.
    int best = -1;
    reversi::Move pick;
    for (const reversi::Move& m : legalMoves(board_, reversi::kBlack)) {
        const int d = (m.row - cursorRow_) * (m.row - cursorRow_) + (m.column - cursorColumn_) * (m.column - cursorColumn_);
        if (best < 0 || d < best) {
            best = d;
            pick = m;
        }
    }
    if (best < 0) return;
    cursorRow_ = pick.row;
    cursorColumn_ = pick.column;
}

void ReversiGame::yourTurn() {
    turn_ = reversi::kBlack;
    setStatus("ui.reversi.status.your_turn_black", theme::info);
    snapCursor();
}

void ReversiGame::placePlayerStone(int row, int column) {
    // In the pause before the end neither side has a legal cell, so the legality test alone
    // refuses stones there.
    if (over_ || aiPending_ || turn_ != reversi::kBlack || !isLegalMove(board_, row, column, reversi::kBlack)) return;
    applyMove(board_, row, column, reversi::kBlack);
    lastRow_ = row;
    lastColumn_ = column;
    updateCounts();
    playSound(context_, "stonePlace");
    // When black's stone ends the game the result shows at once; the extra delay applies after
    // white's turn.
    if (legalMoves(board_, reversi::kBlack).empty() && legalMoves(board_, reversi::kWhite).empty()) {
        finishGame();
        return;
    }
    // White gets the turn even if it cannot place; aiTurn() then hands it back after the delay.
    turn_ = reversi::kWhite;
    aiPending_ = true;
    driver_.schedule(kAiDelayMs);
    setStatus("ui.reversi.status.ai_thinking", theme::accent);
}

void ReversiGame::aiTurn() {
    if (over_) return;
    if (legalMoves(board_, reversi::kWhite).empty()) {
        if (legalMoves(board_, reversi::kBlack).empty())
            scheduleEnd();
        else
            yourTurn();
        return;
    }
    driver_.play(1);
}

void ReversiGame::scheduleEnd() {
    aiPending_ = false;
    endPending_ = true;
    endDueTicks_ = clock_.after(kEndDelayMs);
    setStatus("ui.reversi.status.both_no_move", theme::accent);
}

void ReversiGame::finishGame() {
    if (over_) return;
    over_ = true;
    aiPending_ = endPending_ = false;
    updateCounts();
    finishedTicks_ = clock_.now();
    scoreText_ = std::string(tr("ui.reversi.log.final_score")) + std::to_string(blackCount_) + " - " +
                 std::to_string(whiteCount_) + tr("ui.reversi.label.white");
    if (blackCount_ > whiteCount_) {
        won_ = true;
        resultText_ = tr("ui.reversi.result.you_win");
        resultColour_ = theme::good;
        playSound(context_, "winSoft");
    } else if (whiteCount_ > blackCount_) {
        won_ = false;
        resultText_ = tr("ui.reversi.result.ai_win");
        resultColour_ = theme::bad;
        playSound(context_, "loseSoft");
    } else {
        won_ = false;
        resultText_ = tr("ui.reversi.result.draw");
        resultColour_ = theme::accent;
        playSound(context_, "drawSoft");
    }
    statusText_ = resultText_;
    statusColour_ = resultColour_;
}

void ReversiGame::tapBoard(int x, int y) {
    const int c = cellSize(context_.width, context_.height);
    // With 50-pixel cells, x = 230 gives (230 - 64) / 50 = column 3. The clamp keeps edge taps on
    // the board.
    const int column = std::clamp((x - kBoardX) / c, 0, 7), row = std::clamp((y - kBoardY) / c, 0, 7);
    if (isLegalMove(board_, row, column, reversi::kBlack)) {
        cursorRow_ = row;
        cursorColumn_ = column;
        placePlayerStone(row, column);
        return;
    }
    // A tap on an illegal cell still counts for a legal cell whose centre is less than 0.7 of a
    // cell away: 35 pixels with 50-pixel cells.
    double best = 0.7 * c;
    const reversi::Move* pick = nullptr;
    // Kept in a local because pick points into it after the loop.
    const std::vector<reversi::Move> moves = legalMoves(board_, reversi::kBlack);
    for (const reversi::Move& m : moves) {
        const double dx = kBoardX + m.column * c + 0.5 * c - x, dy = kBoardY + m.row * c + 0.5 * c - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            pick = &m;
        }
    }
    if (pick) {
        cursorRow_ = pick->row;
        cursorColumn_ = pick->column;
        placePlayerStone(pick->row, pick->column);
        return;
    }
    cursorRow_ = row;
    cursorColumn_ = column;
}

std::string ReversiGame::debugState() const {
    return trFormat("ui.reversi.tpl.title_black_white", std::to_string(blackCount_), std::to_string(whiteCount_),
                    statusText_);
}

void ReversiGame::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (done_) return;
    if (!over_) {
        if (endPending_ && clock_.reached(endDueTicks_)) {
            endPending_ = false;
            finishGame();
        } else if (aiPending_ && driver_.due()) {
            // Cleared before the call because the apply rule sets it again when black cannot
            // answer and white moves twice; clearing it afterwards would stop the game there.
            aiPending_ = false;
            aiTurn();
        }
        return;
    }
    if (clock_.reached(finishedTicks_ + kLeaveAfterMs)) done_ = true;
}

void ReversiGame::tapPlaying(int x, int y) {
    const int w = context_.width, h = context_.height;
    const int b = 8 * cellSize(w, h);
    if (onExitButton(w, x, y)) {
        done_ = true;
        return;
    }
    // The width of the side panel's buttons. With w = 1100 and b = 400 it is max(532, 360) - 64 =
    // 468, so they span x from 536 to 1003.
    const int bw = std::max(w - b - 168, 360) - 64;
    const bool inButtons = x >= b + 136 && x < b + 136 + bw;
    if (inButtons && y >= 336 && y <= 391)
        rulesOpen_ = true;
    else if (inButtons && y >= 408 && y <= 463)
        newGame();
    else if (x > kBoardX - 1 && x < b + kBoardX && y > kBoardY - 1 && y < b + kBoardY)
        tapBoard(x, y);
}

}  // namespace ui

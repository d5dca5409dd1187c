/*
 * Runs the player's game against the computer as a set of flags over one position. Taps and keys
 * end in squareAction, which selects a piece, opens the promotion dialog or plays a move; the
 * player's and the computer's moves both finish in afterMove, which ends the game, arms the
 * computer's pause or gives the turn back. update fires the pending reply once the driver says it
 * is due, and after the end it counts down to leaving. init must run before play, because it
 * creates the random generator and sets up the first game.
 */
#include "games/board/chess/chess_screen.h"

#include <SDL.h>

#include <algorithm>

#include "app/app_services.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"

namespace ui {
namespace chess_flow {

constexpr std::uint32_t kAiPauseMs = 550;
constexpr std::uint32_t kLeaveAfterMs = 2200;
constexpr int kComputerSeat = 1;
// Promotion dialog boxes in order: queen, rook, bishop, knight.
constexpr int kPromotionKinds[4] = {chess::kQueen, chess::kRook, chess::kBishop, chess::kKnight};

}  // namespace chess_flow

using namespace chess_flow;

// The cell is the tighter of the width and height fits, kept within 30 to 72. For 1280 x 720 these
// are 70 and 66, so the cell is 66, the board 528, the panel starts at 632 and is 584 wide.
ChessLayout ChessLayout::of(int w, int h) {
    ChessLayout l;
    l.cell = std::clamp(std::min((w - 720) / 8, (h - 190) / 8), 30, 72);
    l.board = 8 * l.cell;
    l.panelX = l.board + 104;
    l.panelW = std::max(w - l.panelX - 64, 360);
    return l;
}

SDL_Rect ChessLayout::rulesPage(int w, int h) {
    // Leaves at least 40 on each side and stops growing at 940 x 640; on 1280 x 720 the page sits
    // at (170, 40).
    const int pw = std::min(w - 80, 940), ph = std::min(h - 80, 640);
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// clock_ is declared before driver_, so it exists when the driver takes it. driverRules only
// builds lambdas over this and reads no game state yet.
ChessGame::ChessGame(const MiniGameContext& context)
    : context_(context),
      clock_(contextTicks(context)),
      driver_("chess", clock_, driverRules()) {
    driver_.playerSeat = 0;
    buildKeyTables();
}

// The tables hold lambdas that capture this, so they serve only the object that built them.
void ChessGame::buildKeyTables() {
    const auto leave = [this] { done_ = true; };
    const auto rules = [this] { rulesOpen_ = true; };
    CursorBoardKeys play;
    play.actWords = "ui.chess.key.select";
    play.cursorWords = "ui.chess.key.cursor";
    play.tap = [this](const input::Event& e) { tapPlaying(e.x, e.y); };
    play.tapActs = [this] { return playerTurn(); };
    play.act = [this] { confirmCursor(); };
    play.cursorActs = [this] { return cursorActs(); };
    // On the selected piece Space chooses it again ("select"), unlisted:
    // nothing changes on the board.
    play.actsUnlisted = [this] { return playerTurn(); };
    play.moveCursor = [this](const input::Event& e) { cursor_ = stepGridCursor(cursor_, 8, 8, e); };
    // The cursor is hidden while the computer thinks, but still moves.
    play.cursorShown = [this] { return playerTurn(); };
    play.cursorMoves = [this] { return !over_; };
    play.leave = leave;
    play.rules = rules;
    playKeys_ = play.table();

    const auto promote = [this] { choosePromotion(promotionChoice_); };
    const auto cancel = [this] { cancelPromotion(); };
    promotionKeys_
        .on(input::Tap, "",
            [this](const input::Event& e) {
                for (int i = 0; i < 4; ++i)
                    if (rectContains(ChessLayout::promotionBox(context_.width, context_.height, i), e.x, e.y)) {
                        choosePromotion(i);
                        return;
                    }
                cancelPromotion();
            })
        .on(input::Move, "ui.chess.key.choose_piece",
            [this](const input::Event& e) {
                // Adding 3 modulo 4 is one step back without going negative: from box 0 it wraps
                // to box 3.
                promotionChoice_ = (promotionChoice_ + (e.dx > 0 || e.dy > 0 ? 1 : 3)) % 4;
            })
        .on(input::Confirm, "ui.chess.key.promote", promote)
        .on(input::Enter, "ui.chess.key.promote", promote)
        .on(input::Back, "ui.common.action.cancel", cancel)
        .on(input::Start, "", cancel)
        .on(input::Help, "ui.common.action.rules", rules);

    overKeys_ = leaveOnlyKeys("ui.common.action.exit", leave, rules);

    // A tap closes the page on its close zone or outside it.
    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; }, [this](int x, int y) {
        const SDL_Rect page = ChessLayout::rulesPage(context_.width, context_.height);
        const SDL_Rect closeZone{page.x + page.w - 180, page.y + 18, 150, 50};
        return rectContains(closeZone, x, y) || !rectContains(page, x, y);
    });
}

// The order is the precedence. The rules page can lie over a finished game or an open promotion
// dialog, and closing it uncovers that table again because the other flags were left alone.
const KeyTable* ChessGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (over_) return &overKeys_;
    if (promotionOpen_) return &promotionKeys_;
    return &playKeys_;
}

// On a white piece the key acts unless that piece is already selected; on other squares it needs a
// selection to move or drop.
bool ChessGame::cursorActs() const {
    if (!playerTurn()) return false;
    return position_.cells[static_cast<std::size_t>(cursor_)] > 0 ? cursor_ != selected_ : selected_ >= 0;
}

std::unique_ptr<MiniGameScreen> makeChessGame(const MiniGameContext& context) {
    return std::make_unique<ChessGame>(context);
}

void ChessGame::setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }

bool ChessGame::init(std::string* error) {
    if (!boardCanvasUsable(context_, "ui.chess.error.no_renderer", "ui.chess.error.window_too_small", error))
        return false;
    const std::uint32_t seed = contextSeed(context_);
    // Made once for the screen, so a later newGame carries on the same random sequence instead of
    // repeating it.
    rng_ = std::make_unique<core::CountedRng>(seed);
    newGame();
    if (!chess::hasLegalMove(position_)) {
        if (error) *error = trString("ui.chess.error.no_legal_opening");
        return false;
    }
    return true;
}

TurnDriver<chess::Move>::Rules ChessGame::driverRules() {
    TurnDriver<Move>::Rules rules;
    rules.seatToMove = [this] { return !over_ && position_.side == chess::kBlack ? kComputerSeat : -1; };
    rules.computerMove = [this](int) { return chess::chooseAiMove(position_, chess::legalMoves(position_), rng_.get()); };
    rules.apply = [this](int, const Move& m) {
        // The move is checked against a fresh list before the board is touched, and an empty
        // string reports success.
        const std::vector<Move> legal = chess::legalMoves(position_);
        if (std::find(legal.begin(), legal.end(), m) == legal.end()) return std::string("illegal move");
        chess::applyMove(position_, m);
        lastFrom_ = m.from;
        lastTo_ = m.to;
        lastMoveText_ = chess::moveText(m);
        sound("move");
        afterMove();
        return std::string();
    };
    rules.legalMoves = [this](int) { return chess::legalMoves(position_); };
    rules.over = [this] { return over_; };
    // finishGame(false) judges the position itself: it gives mate if the side to move is mated,
    // otherwise a draw.
    rules.stuck = [this](int, const std::string&) {
        finishGame(false);
        return std::string("the game ends");
    };
    return rules;
}

void ChessGame::newGame() {
    position_.reset();
    // Clearing aiPending_ also drops a reply that was already scheduled, as update tests the flag
    // before it asks the driver.
    over_ = won_ = done_ = rulesOpen_ = aiPending_ = promotionOpen_ = false;
    clearSelection();
    promotionChoice_ = 0;
    lastFrom_ = lastTo_ = -1;
    // Square 52 is row 6, column 4, the pawn in front of white's king.
    cursor_ = 52;
    endTicks_ = 0;
    result_.clear();
    resultColour_ = theme::accent;
    lastMoveText_.clear();
    status_ = trString("ui.chess.status.your_turn");
    statusColour_ = theme::info;
}

void ChessGame::update(std::uint32_t ticks) {
    // The clock is advanced first because finishGame stamps the end of the game from it.
    clock_.frame(ticks);
    if (done_) return;
    if (over_) {
        if (ticksReached(ticks, endTicks_ + kLeaveAfterMs)) done_ = true;
        return;
    }
    if (aiPending_ && driver_.due()) {
        // Cleared before the move so that the reply fires once and the player can act when the
        // turn comes back.
        aiPending_ = false;
        aiMove();
    }
}

void ChessGame::aiMove() {
    if (over_) return;
    // afterMove already ends such games; this also covers a board changed through position().
    if (!chess::hasLegalMove(position_)) {
        finishGame(false);
        return;
    }
    driver_.play(kComputerSeat);
}

void ChessGame::clearSelection() {
    selected_ = -1;
    selectedMoves_.clear();
}

// The stored moves are valid only for the present position, so the selection has to be cleared
// when the board changes.
void ChessGame::selectSquare(int square) {
    selected_ = square;
    selectedMoves_ = chess::legalMovesFrom(position_, square);
}

// A target of the selected piece is tried first, then another white piece takes over the
// selection, and any other square drops it. With e2 selected at the opening, e4 plays, d2 switches
// and e5 drops.
void ChessGame::squareAction(int q) {
    if (selected_ >= 0) {
        for (const Move& m : selectedMoves_) {
            if (m.to != q) continue;
            // The promotion choices share this target, so the first one found is enough to open
            // the dialog; nothing is played until a kind is chosen.
            if (m.flags & chess::kPromotion) {
                promotionFrom_ = m.from;
                promotionTo_ = m.to;
                promotionOpen_ = true;
                promotionChoice_ = 0;
            } else {
                playerMove(m);
            }
            return;
        }
    }
    if (position_.cells[static_cast<std::size_t>(q)] > 0) {
        selectSquare(q);
        sound("select");
    } else {
        clearSelection();
    }
}

void ChessGame::tapBoard(int x, int y) {
    const ChessLayout l = ChessLayout::of(context_.width, context_.height);
    // Tested before dividing because integer division rounds towards zero: x = 60 would give
    // column 0 instead of missing the board.
    if (x < 64 || y < 112) return;
    const int column = (x - 64) / l.cell, row = (y - 112) / l.cell;
    if (column > 7 || row > 7) return;
    cursor_ = row * 8 + column;
    if (position_.side == chess::kWhite && !aiPending_ && !over_) squareAction(cursor_);
}

void ChessGame::confirmCursor() { squareAction(cursor_); }

void ChessGame::playerMove(const Move& move) {
    // Read before applyMove, which puts the moving piece on the target. En passant lands on an
    // empty square, so its flag is tested too.
    const bool capture =
        position_.cells[static_cast<std::size_t>(move.to)] != 0 || (move.flags & chess::kEnPassant) != 0;
    chess::applyMove(position_, move);
    lastFrom_ = move.from;
    lastTo_ = move.to;
    lastMoveText_ = chess::moveText(move);
    // squareAction passes a reference into selectedMoves_, so move must not be used after this
    // clears the list.
    clearSelection();
    sound(capture ? "capture" : "move");
    afterMove();
}

void ChessGame::choosePromotion(int choice) {
    promotionOpen_ = false;
    Move m;
    m.from = promotionFrom_;
    m.to = promotionTo_;
    m.promotion = kPromotionKinds[choice & 3];
    m.flags = chess::kPromotion;
    playerMove(m);
}

// The board has not changed since the dialog opened, so closing it and dropping the selection
// undoes everything.
void ChessGame::cancelPromotion() {
    promotionOpen_ = false;
    clearSelection();
}

void ChessGame::afterMove() {
    // Comes before the draw tests so that a mate on the very ply that fills the half-move clock
    // still counts as mate.
    if (!chess::hasLegalMove(position_)) {
        finishGame(false);
    } else if (position_.halfMoveClock >= chess::kFiftyMovePlies || chess::insufficientMaterial(position_)) {
        finishGame(true);
    } else if (position_.side == chess::kBlack) {
        aiPending_ = true;
        driver_.schedule(kAiPauseMs);
        status_ = trString("ui.chess.status.ai_thinking");
        statusColour_ = theme::accent;
    } else if (chess::inCheck(position_, chess::kWhite)) {
        status_ = trString("ui.chess.status.check");
        statusColour_ = theme::bad;
    } else {
        status_ = trString("ui.chess.status.your_turn");
        statusColour_ = theme::info;
    }
}

void ChessGame::finishGame(bool forcedDraw) {
    over_ = true;
    aiPending_ = false;
    endTicks_ = clock_.now();
    // The side to move is the one mated. A position that still has moves, or has none without
    // check, ends as a draw.
    const bool mated = !forcedDraw && !chess::hasLegalMove(position_) && chess::inCheck(position_, position_.side);
    if (mated && position_.side == chess::kWhite) {
        won_ = false;
        result_ = trString("ui.chess.result.ai_win");
        resultColour_ = theme::bad;
        sound("loseSoft");
    } else if (mated) {
        won_ = true;
        result_ = trString("ui.chess.result.you_win");
        resultColour_ = theme::good;
        sound("winSoft");
    } else {
        won_ = false;
        result_ = trString("ui.chess.result.draw");
        resultColour_ = theme::accent;
        sound("drawSoft");
    }
    status_ = result_;
    statusColour_ = resultColour_;
}

void ChessGame::tapPlaying(int x, int y) {
    const ChessLayout l = ChessLayout::of(context_.width, context_.height);
    if (onExitButton(context_.width, x, y))
        done_ = true;
    else if (rectContains(l.rulesButton(), x, y))
        rulesOpen_ = true;
    else if (rectContains(l.newGameButton(), x, y))
        newGame();
    else
        tapBoard(x, y);
}

}  // namespace ui

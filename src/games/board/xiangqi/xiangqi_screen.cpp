/*
 * Loads the puzzle lists, settles on one puzzle and plays it out frame by frame. actAt turns a
 * board point into red's selection or move, and update, driven by the frame ticks, brings black's
 * answer. Moves of both sides end in afterMove, which either closes the game through finish or
 * arms the pause after which blackDue looks for a reply. The flags aiPending_, searching_ and
 * finished_ tell update which stage the game is in, and startPuzzle clears them. init has to come
 * first: it fills the lists, points active_ at one of them and sets up the engine.
 */
#include "games/board/xiangqi/xiangqi_screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "data/paths.h"
#include "services/i18n.h"

namespace ui {
namespace {

constexpr std::uint32_t kBlackReplyMs = 380;
constexpr std::uint32_t kEndSoundMs = 130;
// Handed both to startSearch and to each pollResult, so the search and the wait for it share one
// limit.
constexpr int kEngineWaitMs = 3000;

// Declared apart from its body because GCC takes the format attribute on a declaration, not on a
// definition; it makes the compiler check the arguments against the format. Text beyond 511 bytes
// is cut.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fputs(text, stderr);
    std::fflush(stderr);
}

bool onBoard(xiangqi::Square s) { return s.onBoard(); }

}  // namespace

XiangqiGame::XiangqiGame(const MiniGameContext& context) : XiangqiGame(context, Hooks{}) {}

XiangqiGame::XiangqiGame(const MiniGameContext& context, Hooks hooks)
    : context_(context), hooks_(std::move(hooks)) {
    // Tests the member, not the parameter, which has been moved from by now.
    if (hooks_.clock) clock_.setSource(hooks_.clock);
    inputDebug_ = std::getenv("OV_INPUT_DEBUG") != nullptr;
    buildKeyTables();
}

XiangqiGame::~XiangqiGame() {
    if (engine_) engine_->shutdown();
}

std::unique_ptr<MiniGameScreen> makeXiangqiGame(const MiniGameContext& context) {
    return std::make_unique<XiangqiGame>(context);
}

bool XiangqiGame::init(std::string* error) {
    auto fail = [&](const char* key) {
        if (error) *error = translate(key);
        return false;
    };
    if (!canvasReady(context_, "xiangqi", 1180, 700, error,
                     {"ui.xiangqi.error.no_renderer", "ui.xiangqi.error.res_1280"}))
        return false;
    if (!loadPuzzleLists(error)) return false;
    const std::string dataDir = hooks_.dataDir.empty() ? core::findDataDir() : hooks_.dataDir;
    boardFace_.load(context_.renderer, dataDir);
    const std::uint32_t seed = contextSeed(context_);
    // The same generator picks the route puzzle and later feeds playBuiltinAi, so an extra draw
    // anywhere shifts every later choice for a given seed.
    rng_.seed(seed);

    active_ = context_.labList ? &lists_.lab : &lists_.route;
    if (active_->empty()) return fail("ui.xiangqi.error.list_empty");
    if (context_.labList) {
        const int n = static_cast<int>(lists_.lab.size());
        index_ = xiangqi::labIndexFor(context_.pos, n);
        logLine("[xiangqi] lab list=%d solvable=%d cbl=%d index=%d\n", n,
                n - static_cast<int>(lists_.route.size()), static_cast<int>(lists_.route.size()), index_);
    } else {
        // Position 4 asks for puzzles of 5 turns; when several fit, the generator picks one. The
        // pool holds indices into lists_.route, so routeLengths must stay in step with that list.
        const std::vector<int> pool = xiangqi::selectPoolByTurns(lists_.routeLengths, context_.pos);
        if (pool.empty()) return fail("ui.xiangqi.error.pool_empty");
        index_ = pool[rng_() % pool.size()];
        const xiangqi::PuzzleEntry& e = lists_.route[static_cast<std::size_t>(index_)];
        // Widened before the addition so that the largest int position cannot overflow.
        logLine("[xiangqi] route pos=%d target=%lld pool=%d index=%d id=%d rounds=%d\n", context_.pos,
                static_cast<long long>(context_.pos) + 1, static_cast<int>(pool.size()), index_, e.number,
                e.fullMoves);
    }

    aiDepth_ = 2;
    // An engine from the hook is used as it comes: start() is called only on the one created here,
    // so the hook must hand over a started engine, or null to play with the built-in player.
    if (hooks_.engine) {
        engine_ = hooks_.engine();
    } else {
        engine_ = std::make_unique<xiangqi::EngineClient>();
        if (!engine_->start()) {
            engine_->shutdown();
            engine_.reset();
        }
    }
    if (engine_) {
        engine_->sendCommand("setoption usebook off");
        engine_->sendCommand("setoption randomness none");
        engineDepth_ = 10;
        logLine("[xiangqi] engine ready depth=%d\n", engineDepth_);
    } else {
        logLine("[xiangqi] engine start failed; builtin fallback\n");
    }
    // startPuzzle sets its own status line, so the notice about damaged rows has to follow it.
    startPuzzle();
    // The lab shows fewer puzzles than the files hold: say so.
    if (lists_.damagedRows > 0) setStatus("ui.xiangqi.status.list_damaged", std::to_string(lists_.damagedRows));
    return true;
}

// Fails only when the loader reports an error; a file with damaged rows still counts as loaded.
// The name doubles as the key in lists_.found, which is compared with the sums, so it must be
// spelled as in the sums file.
bool XiangqiGame::loadPuzzleFile(const std::string& name, int kind) {
    const std::string dir = hooks_.dataDir.empty() ? core::findDataDir() : hooks_.dataDir;
    std::string err;
    xiangqi::TsvDamage damage;
    const std::vector<xiangqi::PuzzleRecord> rows =
        xiangqi::loadPuzzleTsv(core::joinPath(dir, name), &err, &damage);
    if (!err.empty()) {
        logLine("[xiangqi] %s skipped: %s\n", name.c_str(), err.c_str());
        return false;
    }
    lists_.add(kind, rows);
    lists_.damagedRows += damage.rows;
    lists_.found[name] = xiangqi::ListSum{static_cast<int>(rows.size()), damage.crc32};
    // Every damaged row counts: dropped ones as well as those kept with a cut line.
    logLine("[xiangqi] %s loaded=%d (truncated=%d)\n", name.c_str(), static_cast<int>(rows.size()), damage.rows);
    if (damage.rows > 0)
        logLine("[xiangqi] %s damaged rows=%d first line=%d\n", name.c_str(), damage.rows, damage.firstLine);
    return true;
}

// One missing list is tolerated as long as the lab list ends up with a puzzle. With only the
// checkmate list missing the lab still works, while a route is refused later in init, when its
// list proves empty.
bool XiangqiGame::loadPuzzleLists(std::string* error) {
    lists_.solvableLoaded = loadPuzzleFile("minigame/solvable_moves.tsv", xiangqi::kSolvableList);
    lists_.checkmateLoaded = loadPuzzleFile("minigame/cbl_checkmate_puzzles.tsv", xiangqi::kCheckmateList);
    if (lists_.lab.empty()) {
        if (error) *error = translate("ui.xiangqi.error.list_empty_solvable");
        return false;
    }
    if (!lists_.solvableLoaded) logLine("[xiangqi] solvable_moves.tsv missing; lab list = cbl only\n");
    if (!lists_.checkmateLoaded) logLine("[xiangqi] cbl_checkmate_puzzles.tsv missing; route disabled\n");
    // Pruning against a list that is not whole would drop the solved marks of
    // what it lost for good: only lists the data's sums vouch for prune.
    const std::string dir = hooks_.dataDir.empty() ? core::findDataDir() : hooks_.dataDir;
    std::map<std::string, xiangqi::ListSum> sums;
    std::string why;
    // The second test runs only if the sums could be read, and whichever fails leaves its reason
    // in why for the log line below.
    if (xiangqi::loadListSums(core::joinPath(dir, xiangqi::kListSumsFile), sums, &why) &&
        lists_.mayPrune(sums, &why)) {
        if (hooks_.progress)
            hooks_.progress->prune(lists_.labIds());
        else
            xiangqi::labPruneProgress(lists_.labIds());
    } else {
        logLine("[xiangqi] solved marks kept: %s\n", why.c_str());
    }
    return true;
}

bool XiangqiGame::isSolved(const std::string& id) {
    return hooks_.progress ? hooks_.progress->isDone(id) : xiangqi::labIsDone(id);
}

// Relies on won_, so finish must set that first. Losses, draws and route games leave the progress
// untouched.
void XiangqiGame::markSolved() {
    if (!context_.labList || !won_ || active_->empty()) return;
    const std::string& id = (*active_)[static_cast<std::size_t>(index_)].puzzleId;
    if (hooks_.progress)
        hooks_.progress->markDone(id);
    else
        xiangqi::labMarkDone(id);
}

void XiangqiGame::sound(const char* name) { MiniGameScreen::playSound(context_, name); }

// Keeps the key rather than the finished text; statusText translates it on each call and appends
// the suffix unchanged, which suits move notations and counts.
void XiangqiGame::setStatus(const std::string& key, const std::string& suffix) {
    statusKey_ = key;
    statusSuffix_ = suffix;
}

std::string XiangqiGame::statusText() const {
    return statusKey_.empty() ? std::string() : translate(statusKey_) + statusSuffix_;
}

void XiangqiGame::startPuzzle() {
    // Ends a search still running for the previous position; searching_ is cleared below, so
    // update no longer polls for its result.
    if (engine_) engine_->sendStop();
    const xiangqi::PuzzleEntry& entry = (*active_)[static_cast<std::size_t>(index_)];
    if (!board_.loadFen(entry.fen)) board_.loadFen((*active_)[0].fen);
    puzzleName_ = entry.name;
    // The cursor keeps a pointer into the active list's entry, so that list must not grow or be
    // reordered while a puzzle is in play. Null means there is no line to follow.
    replay_.reset(entry.hasLine ? &entry.record : nullptr);
    logLine("[xiangqi] round index=%d id=%d kind=%s line=%d%s\n", index_, entry.number,
            entry.hasLine ? "record" : "endgame", static_cast<int>(entry.record.recordedMoves.size()),
            entry.hasLine && entry.record.firstBadMove >= 0 ? " (truncated)" : "");
    selection_ = lastFrom_ = lastTo_ = {-1, -1};
    cursor_ = {4, 0};
    finished_ = won_ = done_ = rulesOpen_ = aiPending_ = searching_ = false;
    resultFocus_ = 0;
    setStatus("ui.xiangqi.tip.red_first");
    moveTexts_.clear();
    plies_ = 0;
    // An end sound still waiting from the last game would otherwise play over the new puzzle.
    pendingSound_.clear();
}

void XiangqiGame::switchPuzzle(int delta) {
    const int n = static_cast<int>(active_->size());
    if (n == 0) return;
    // C++ remainders keep the sign of the dividend, hence the added n: with 5 puzzles, stepping
    // back from index 0 gives -1 % 5 = -1, then (5 - 1) % 5 = 4, the last one.
    index_ = (n + (index_ + delta) % n) % n;
    startPuzzle();
}

void XiangqiGame::actAt(int file, int rank) {
    const int piece = board_.at(file, rank);
    const bool red = xiangqi::isRedPiece(piece);
    if (inputDebug_)
        logLine("[xq-act] (%d,%d) piece=%d color=%d sel=%d redTurn=%d\n", file, rank, piece,
                xiangqi::pieceSide(piece), hasSelection() ? 1 : 0, board_.sideToMove == xiangqi::kRed ? 1 : 0);
    const xiangqi::Square point{file, rank};
    if (!hasSelection()) {
        if (red) selection_ = point;
        return;
    }
    // With a piece selected, an empty point or a black piece is a destination, and an illegal one
    // drops the selection. A red piece takes over the selection instead, or clears it when it is
    // the selected piece itself.
    if (!red) {
        if (xiangqi::isLegalMove(board_, selection_, point))
            playPlayerMove(selection_, point);
        else
            selection_ = {-1, -1};
        return;
    }
    selection_ = point == selection_ ? xiangqi::Square{-1, -1} : point;
}

void XiangqiGame::playPlayerMove(xiangqi::Square from, xiangqi::Square to) {
    const int code = board_.at(from);
    // The capture flag and the notation describe the position before the move, so both are taken
    // before tryMove changes the board.
    const bool capture = board_.at(to) != 0;
    const std::string text = xiangqi::moveNotation(board_, from, to, code);
    lastFrom_ = from;
    lastTo_ = to;
    const bool wasStopped = replay_.stopped;
    replay_.followPlayerMove(from, to);
    // Logs only the move on which the line is left, not every later move.
    if (!wasStopped && replay_.stopped)
        logLine("[xiangqi] player deviated ply=%d -> engine\n", static_cast<int>(replay_.next));
    board_.tryMove(from, to);
    setStatus("ui.xiangqi.label.red_colon", text);
    moveTexts_.push_back(text);
    selection_ = {-1, -1};
    sound(capture ? "chessCapture" : "chessMove");
    afterMove();
}

void XiangqiGame::finish(bool won, const std::string& statusKey, const char* endSound) {
    finished_ = true;
    won_ = won;
    if (!statusKey.empty()) setStatus(statusKey);
    markSolved();
    pendingSound_ = endSound;
    // The delay keeps the end sound apart from the move sound just played; update plays it even
    // though the game is already finished.
    soundDueAt_ = clock_.after(kEndSoundMs);
}

void XiangqiGame::afterMove() {
    ++plies_;
    if (board_.status == xiangqi::kCheckmated || board_.status == xiangqi::kNoMove) {
        // sideToMove is now the side that has to answer. If black is stuck, red has won, and
        // having no move counts as a loss just like checkmate.
        const bool w = board_.sideToMove == xiangqi::kBlack;
        finish(w, "", w ? "chessWin" : "chessLose");
        return;
    }
    if (xiangqi::pliesSinceCapture(board_) >= xiangqi::kNoCaptureDrawPlies) {
        finish(false, "ui.xiangqi.rule.draw_60", "chessDraw");
        return;
    }
    if (board_.inCheck) sound("chessCheck");
    if (board_.sideToMove == xiangqi::kBlack) {
        aiPending_ = true;
        aiDueAt_ = clock_.after(kBlackReplyMs);
    }
}

// Common gate for black's moves from the record, the engine and the built-in player. False means
// the move was refused and the caller must find another; true may also mean that the move ended
// the game.
bool XiangqiGame::applyAiMove(xiangqi::Square from, xiangqi::Square to) {
    if (!onBoard(from) || !onBoard(to) || !xiangqi::isLegalMove(board_, from, to)) return false;
    if (xiangqi::pieceSide(board_.at(from)) != xiangqi::kBlack) return false;
    const std::string text = xiangqi::moveNotation(board_, from, to, board_.at(from));
    const bool capture = board_.at(to) != 0;
    lastFrom_ = from;
    lastTo_ = to;
    if (!board_.tryMove(from, to)) return false;
    setStatus("ui.xiangqi.label.black_colon", text);
    moveTexts_.push_back(text);
    sound(capture ? "chessCapture" : "chessMove");
    afterMove();
    return true;
}

void XiangqiGame::playBuiltinAi() {
    const std::uint32_t r = rng_() % 1000000000u;
    const xiangqi::Move m = board_.chooseAiMove(aiDepth_, r);
    if (m.from.onBoard() && applyAiMove(m.from, m.to)) return;
    const bool w = board_.sideToMove == xiangqi::kBlack;
    finish(w, "ui.xiangqi.status.ai_no_move", w ? "chessWin" : "chessLose");
}

void XiangqiGame::blackDue() {
    // Cleared first, since update would otherwise call this again on the next frame.
    aiPending_ = false;
    if (!replay_.stopped) {
        xiangqi::Square from, to;
        if (replay_.nextReply(from, to)) {
            // nextReply has already advanced the cursor, so the move just taken is one back.
            logLine("[xiangqi] record move ply=%d\n", static_cast<int>(replay_.next) - 1);
            if (applyAiMove(from, to)) return;
        }
    }
    if (replay_.record)
        logLine("[xiangqi] record %s ply=%d -> engine\n", replay_.exhausted ? "exhausted" : "deviated",
                static_cast<int>(replay_.next));
    if (engine_) {
        // The whole position is sent with no move list, so the engine needs nothing from earlier
        // turns.
        engine_->sendPosition(board_.toFen(), {});
        engine_->startSearch(engineDepth_, kEngineWaitMs, true);
        searching_ = true;
    } else {
        playBuiltinAi();
    }
}

void XiangqiGame::pollEngine() {
    if (!engine_) {
        searching_ = false;
        playBuiltinAi();
        return;
    }
    std::string move;
    // A best move that cannot be parsed or is refused, and a timeout, fall back to the built-in
    // player for this turn only; engine_ is kept and asked again next time. An answer of no best
    // move ends the game as a draw, which does not mark the puzzle solved. Any other result leaves
    // searching_ set, so the next frame polls again.
    switch (engine_->pollResult(move, kEngineWaitMs)) {
    case xiangqi::kPollBestMove: {
        searching_ = false;
        xiangqi::Move m;
        if (xiangqi::parseMoveText(move, m) && applyAiMove(m.from, m.to)) {
            logLine("[xiangqi] engine move %s\n", move.substr(0, 4).c_str());
            return;
        }
        playBuiltinAi();
        return;
    }
    case xiangqi::kPollNoBestMove:
        searching_ = false;
        finish(false, "ui.xiangqi.status.engine_draw", "chessDraw");
        return;
    case xiangqi::kPollTimeout:
        searching_ = false;
        playBuiltinAi();
        return;
    default:
        return;
    }
}

void XiangqiGame::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (done_) return;
    // Stands before the finished_ test because end sounds fall due after the game is over.
    if (!pendingSound_.empty() && clock_.reached(soundDueAt_)) {
        sound(pendingSound_.c_str());
        pendingSound_.clear();
    }
    if (finished_) return;
    if (searching_) {
        pollEngine();
        return;
    }
    if (aiPending_ && clock_.reached(aiDueAt_)) blackDue();
}

std::string XiangqiGame::debugState() const {
    if (finished_) return translate(won_ ? "ui.xiangqi.result.endgame_win" : "ui.xiangqi.result.endgame_fail");
    return translate("ui.doudizhu.status.playing");
}

}  // namespace ui

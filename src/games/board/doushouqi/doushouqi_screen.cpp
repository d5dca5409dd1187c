/*
 * Runs a game between a person (side 1) and the computer (side 2), from taps and keys to the
 * result. The player's move is applied at once, then a worker thread searches a copy of the game
 * while a 400 ms pause runs; when update finds the pause over, the turn driver calls back to
 * collect the move and play it. Flags for thinking, pending and game over lock input meanwhile and
 * choose the live key table. A search's thread must be joined before its thread object is reused
 * or destroyed, and its result is taken once.
 */
#include "games/board/doushouqi/doushouqi_screen.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "app/app_services.h"
#include "games/board/board_screen_kit.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace doushouqi_flow {

constexpr int kPlayer = 1;
constexpr int kComputer = 2;
constexpr std::uint32_t kComputerPauseMs = 400;

// Owner 1 in the high four bits gives bytes 16 to 31; an empty cell, 0, is not the player's.
bool playerPiece(std::uint8_t piece) { return piece >= 16 && piece <= 31; }

}  // namespace doushouqi_flow

using namespace doushouqi_flow;

DouShouQiScreen::DouShouQiScreen(const MiniGameContext& context)
    : context_(context),
      rng_(contextSeed(context)),
      live_(contextTicks(context)),
      clock_(live_),
      driver_("douShouQi", clock_, driverRules()) {
    // Seat numbers are one below side numbers: the player is seat 0 and the computer, side 2, is
    // seat 1.
    driver_.playerSeat = 0;
    buildKeyTables();
}

// What the worker searches with: copies of the game and the random source,
// handed back whole when the search is taken.
struct DouShouQiScreen::SearchJob {
    doushouqi::State state;
    core::CountedRng rng;
    doushouqi::SearchParams params;
    // Atomic because the screen's thread sets it while the worker reads it.
    std::atomic<bool> cancelled{false};
    std::int64_t lateBy = 0;  // the worker's own: a dropped search's clock runs away
    // Written by the worker and read after the join, which is what makes a plain field enough
    // here.
    doushouqi::SearchResult result;
};

// The worker has to be joined before the members go: destroying a std::thread that is still
// joinable ends the program.
DouShouQiScreen::~DouShouQiScreen() { dropSearch(); }

std::unique_ptr<MiniGameScreen> makeDouShouQiScreen(const MiniGameContext& context) {
    return std::make_unique<DouShouQiScreen>(context);
}

void DouShouQiScreen::setClockForTests(FrameClock::Source source) {
    // Copied before the move below empties source.
    live_ = source;
    clock_.setSource(std::move(source));
}

bool DouShouQiScreen::init(std::string* error) {
    if (!canvasReady(context_, "douShouQi", 1240, 714, error,
                     {"ui.doushouqi.error.no_renderer", "ui.doushouqi.error.res_1280"}))
        return false;
    newGame();
    return true;
}

// Connects the turn driver to this screen. The lambdas capture this and work on the live game
// state; moves travel as the 32-bit values of Move::value, with kNoMove for a search that found
// nothing playable.
TurnDriver<std::uint32_t>::Rules DouShouQiScreen::driverRules() {
    TurnDriver<std::uint32_t>::Rules rules;
    // Reports the computer's seat while it owes a move and -1 otherwise. The player's moves do not
    // pass through the driver; actAt plays them directly.
    rules.seatToMove = [this] { return !gameOver_ && aiThinking_ != 0 ? 1 : -1; };
    rules.computerMove = [this](int) { return computerMove(); };
    rules.apply = [this](int, const std::uint32_t& move) {
        // No move to play means that the computer's moves are all forbidden. explainForbidden ends
        // the game, and the empty string tells the driver that the turn was dealt with.
        if (move == kNoMove) {
            explainForbidden();
            return std::string();
        }
        return applyComputerMove(move);
    };
    rules.legalMoves = [this](int) {
        std::vector<std::uint32_t> out;
        for (const doushouqi::Move& m : doushouqi::allMoves(state_.board, kComputer)) out.push_back(m.value());
        return out;
    };
    rules.over = [this] { return gameOver_; };
    rules.stuck = [this](int, const std::string&) {
        endGame(true);
        return std::string("the computer loses");
    };
    return rules;
}

void DouShouQiScreen::newGame() {
    // Dropped first: a search left over from the old game would otherwise be picked up by
    // computerMove and its move tried on the new board.
    dropSearch();
    state_.reset();
    selected_ = false;
    gameOver_ = won_ = false;
    status_.clear();
    logLine_ = trString("ui.doushouqi.tip.select_move");
    aiThinking_ = 0;
    aiPending_ = false;
    hasLastMove_ = false;
    cursorRow_ = 6;
    cursorCol_ = 0;
    const auto targets = cursorTargets();
    // Targets are listed row by row from the top, so the cursor starts on the player's uppermost
    // piece, leftmost within that row. Row 6, column 0 serves only if there is none.
    if (!targets.empty()) std::tie(cursorRow_, cursorCol_) = targets.front();
}

// Where the cursor may go: the destinations of the selected piece, or the player's pieces when
// none is selected. The list can be empty when the selected piece is blocked.
std::vector<std::pair<int, int>> DouShouQiScreen::cursorTargets() const {
    std::vector<std::pair<int, int>> out;
    if (selected_) {
        for (const doushouqi::Move& m : doushouqi::pieceMoves(state_.board, selRow_, selCol_))
            out.emplace_back(m.toRow, m.toColumn);
        return out;
    }
    for (int r = 0; r < doushouqi::kRows; ++r)
        for (int c = 0; c < doushouqi::kColumns; ++c)
            if (playerPiece(doushouqi::pieceAt(state_.board, r, c))) out.emplace_back(r, c);
    return out;
}

// One entry for taps and the confirm key. The first choice selects a piece; the next plays a move
// if the cell is a destination, switches to another of the player's pieces, or clears the
// selection. Choosing the selected piece again leaves it selected.
void DouShouQiScreen::actAt(int row, int column) {
    // Besides the bounds, this refuses input from the player's move until the computer has
    // answered, since the running search works from a copy of the position as it stands.
    if (gameOver_ || aiThinking_ != 0 || aiPending_ || row < 0 || column < 0 || row > 8 || column > 6) return;
    const bool own = playerPiece(doushouqi::pieceAt(state_.board, row, column));
    if (selected_) {
        for (const doushouqi::Move& m : doushouqi::pieceMoves(state_.board, selRow_, selCol_))
            if (m.toRow == row && m.toColumn == column) {
                playerMove(m);
                return;
            }
        if (own) {
            selRow_ = row;
            selCol_ = column;
            sound("select");
        } else {
            selected_ = false;
            sound("illegal");
        }
        return;
    }
    if (own) {
        selected_ = true;
        selRow_ = row;
        selCol_ = column;
        sound("select");
    }
}

void DouShouQiScreen::playerMove(doushouqi::Move move) {
    // Read before applyMove, which puts the moving piece on that cell.
    const std::uint8_t captured = doushouqi::pieceAt(state_.board, move.toRow, move.toColumn);
    doushouqi::RuleEvent result;
    if (!doushouqi::applyMove(state_, kPlayer, move, &result)) return;
    hasLastMove_ = true;
    lastMove_ = move;
    selected_ = false;
    cursorRow_ = move.toRow;
    cursorCol_ = move.toColumn;
    // Tested before the win: a move that breaks a rule loses even if it also reached the den.
    if (result.type != doushouqi::kNoEvent) {
        status_ = banMessage(result);
        logLine_ = status_;
        sound("illegal");
        endGame(false);
        return;
    }
    logMove(kPlayer, captured);
    const int w = doushouqi::winner(state_.board);
    if (w != 0) {
        endGame(w == kPlayer);
        return;
    }
    // The two flags end at different times: aiPending_ when the pause is over, aiThinking_ when
    // the computer's move has been played.
    aiThinking_ = 1;
    aiPending_ = true;
    driver_.schedule(kComputerPauseMs);
    // The search begins together with the pause, so its time is hidden behind the 400 ms and the
    // frame that collects the move seldom has long to wait.
    startSearch();
}

void DouShouQiScreen::logMove(int side, std::uint8_t captured) {
    const bool player = side == kPlayer;
    if (captured != 0) {
        logLine_ = trString(player ? "ui.doushouqi.log.you_ate" : "ui.doushouqi.log.ai_ate") +
                   pieceName(doushouqi::kindOf(captured));
        sound("capture");
    } else {
        logLine_ = trString(player ? "ui.doushouqi.log.you_moved" : "ui.doushouqi.log.ai_moved");
        sound(player ? "move" : "aiMove");
    }
}

void DouShouQiScreen::update(std::uint32_t ticks) {
    // The clock advances first, so that the driver's due test below sees this frame's time.
    clock_.frame(ticks);
    if (done_ || gameOver_ || !aiPending_ || !driver_.due()) return;
    // Cleared before the turn is played, so one scheduled pause leads to one computer turn.
    aiPending_ = false;
    aiTurn();
}

void DouShouQiScreen::aiTurn() {
    if (gameOver_) return;
    // winner() does not cover a side without moves, so it is tested here, before the driver asks
    // for a move that does not exist.
    if (doushouqi::allMoves(state_.board, kComputer).empty()) {
        endGame(true);
        return;
    }
    driver_.play(1);
}

void DouShouQiScreen::startSearch() {
    // Also makes searchThread_ free for the assignment below; assigning to a std::thread that is
    // still joinable ends the program.
    dropSearch();
    auto job = std::make_shared<SearchJob>();
    job->state = state_;
    // The worker advances its own copy of the random source. It returns to rng_ in computerMove
    // alone, so a dropped search leaves the screen's random sequence where it was.
    job->rng = rng_;
    job->params = params_;
    // The search reads this clock for its time budget, and a dropped search
    // finds its deadline passed. A seeded game is reproducible: its clock
    // stands still, so the node limit alone bounds its search; so does a
    // clock of the context's own (the lab's, a test's), which moves only
    // between frames. The program's clock, SDL's ticks, may be read from
    // any thread.
    const bool timed = context_.seed == 0 && !context_.ticks;
    // The clock function keeps a raw pointer because it is stored inside the job: a shared pointer
    // there would make the job own itself and it would not be freed. The thread's own shared
    // pointer keeps the job alive while the search runs.
    job->params.now = [raw = job.get(), clock = timed ? contextTicks(context_) : FrameClock::Source()]() -> std::int64_t {
        // After cancelling, each reading is 2^40 ms, some 34 years, later than the one before. A
        // growing value is needed because a search that first reads the clock after being
        // cancelled would set its deadline from a late time; the next reading passes that too.
        if (raw->cancelled.load(std::memory_order_relaxed)) return raw->lateBy += std::int64_t{1} << 40;
        return clock ? static_cast<std::int64_t>(clock()) : 0;
    };
    searchThread_ = std::thread([job] { job->result = doushouqi::searchBestMove(job->state, job->rng, job->params); });
    search_ = std::move(job);
}

void DouShouQiScreen::dropSearch() {
    if (!search_) return;
    // Set before the join, so the wait lasts until the search next consults its clock. Result and
    // random source are discarded with the job.
    search_->cancelled = true;
    if (searchThread_.joinable()) searchThread_.join();
    search_.reset();
}

// Waits for the worker, then takes the result and the advanced random source. Input has been
// locked since the search began, so the move still fits the board.
std::uint32_t DouShouQiScreen::computerMove() {
    // Covers a turn for which no search was started beforehand; the join below then waits for the
    // whole of it.
    if (!search_) startSearch();
    if (searchThread_.joinable()) searchThread_.join();
    const doushouqi::SearchResult r = search_->result;
    rng_ = search_->rng;
    search_.reset();
    return r.found ? r.move : kNoMove;
}

// Plays the computer's move and returns an empty string when it was accepted, or a reason when it
// was not, in which case the game is unchanged.
std::string DouShouQiScreen::applyComputerMove(std::uint32_t value) {
    const doushouqi::Move move = doushouqi::Move::fromValue(value);
    // The value's four bytes can each be as high as 255, so they are checked before pieceAt uses
    // them as an index.
    if (move.fromRow >= doushouqi::kRows || move.toRow >= doushouqi::kRows ||
        move.fromColumn >= doushouqi::kColumns || move.toColumn >= doushouqi::kColumns)
        return "off the board";
    const std::uint8_t captured = doushouqi::pieceAt(state_.board, move.toRow, move.toColumn);
    doushouqi::RuleEvent outcome;
    if (!doushouqi::applyMove(state_, kComputer, move, &outcome)) return "illegal";
    hasLastMove_ = true;
    lastMove_ = move;
    if (outcome.type != doushouqi::kNoEvent) {
        status_ = banMessage(outcome);
        logLine_ = status_;
        endGame(true);
        return {};
    }
    logMove(kComputer, captured);
    const int w = doushouqi::winner(state_.board);
    // With no winner on the board, the turn returns to the player by clearing aiThinking_, unless
    // the player has no move left, which counts as a loss.
    if (w != 0)
        endGame(w == kPlayer);
    else if (!doushouqi::allMoves(state_.board, kPlayer).empty())
        aiThinking_ = 0;
    else
        endGame(false);
    return {};
}

// Goes through the computer's moves again to find which rule bars each one, and shows the
// different reasons in one sentence before awarding the game to the player.
void DouShouQiScreen::explainForbidden() {
    std::vector<std::string> reasons;
    const auto& history = state_.history[kComputer];
    for (const doushouqi::Move& m : doushouqi::allMoves(state_.board, kComputer)) {
        const std::uint8_t piece = doushouqi::pieceAt(state_.board, m.fromRow, m.fromColumn);
        const int kind = doushouqi::kindOf(piece);
        const doushouqi::RuleEvent e =
            doushouqi::checkRuleEvent(history, state_.board, doushouqi::pieceId(kComputer, kind), kind, m.fromRow,
                                      m.fromColumn, m.toRow, m.toColumn);
        std::string reason;
        if (e.type == doushouqi::kRule17of5) {
            reason = "17-5";
        } else if (e.type == doushouqi::kRule7of3) {
            reason = "7-3";
        } else if (e.type != doushouqi::kNoEvent) {
            reason = trString("ui.doushouqi.label.triple");
        } else {
            // checkRuleEvent covers the 17-5 and 7-3 rules, so repetition is tested here by making
            // the move on a copy of the board. The key uses the player as side to move, as it
            // would be afterwards; a count of 2 means this move would bring the third occurrence.
            doushouqi::Board after = state_.board;
            after[static_cast<std::size_t>(doushouqi::cellIndex(m.toRow, m.toColumn))] = piece;
            after[static_cast<std::size_t>(doushouqi::cellIndex(m.fromRow, m.fromColumn))] = 0;
            const auto found = state_.repetitionCounts.find(doushouqi::positionKey(after, kPlayer));
            if (found != state_.repetitionCounts.end() && found->second >= 2) reason = trString("ui.doushouqi.label.triple");
        }
        // Many moves tend to share a reason; each is listed once, in the order first met.
        if (!reason.empty() && std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
            reasons.push_back(reason);
    }
    std::string joined;
    for (std::size_t i = 0; i < reasons.size(); ++i) joined += (i ? trString("ui.doushouqi.label.list_sep") : "") + reasons[i];
    status_ = replaceAll(trString("ui.doushouqi.status.ai_all_forbidden"), "{rules}", joined);
    logLine_ = status_;
    endGame(true);
}

// Callers set status_ beforehand if there is a rule to explain. aiThinking_ may remain set, which
// does no harm because gameOver_ is tested alongside it; the focus returns to the play-again
// button.
void DouShouQiScreen::endGame(bool playerWon) {
    gameOver_ = true;
    won_ = playerWon;
    aiPending_ = false;
    selected_ = false;
    resultFocus_ = 0;
    sound(playerWon ? "win" : "lose");
}

std::string DouShouQiScreen::banMessage(const doushouqi::RuleEvent& event) {
    const std::string piece = pieceName(event.kind);
    if (event.type == doushouqi::kRule17of5) return replaceAll(trString("ui.doushouqi.log.ban_17_5"), "{piece}", piece);
    if (event.type == doushouqi::kRule7of3) {
        // Rows and columns count from 0 in the code and from 1 for the reader, so row 2, column 3
        // is shown as 3 and 4.
        const std::string cell = trFormat("ui.doushouqi.tpl.round_prefix_row_col_column", std::to_string(event.row + 1),
                                          std::to_string(event.column + 1));
        return replaceAll(replaceAll(trString("ui.doushouqi.log.ban_7_3"), "{piece}", piece), "{cell}", cell);
    }
    return replaceAll(trString("ui.doushouqi.log.ban_triple"), "{piece}", piece);
}

namespace {

// Each animal's name in the log and its face on the board, rat (rank 1) first.
struct AnimalKeys {
    const char* name;
    const char* face;
};
constexpr AnimalKeys kAnimals[] = {
    {"ui.doushouqi.label.rat", "ui.doushouqi.face.rat"},
    {"ui.doushouqi.label.cat", "ui.doushouqi.face.cat"},
    {"ui.doushouqi.label.dog", "ui.doushouqi.face.dog"},
    {"ui.doushouqi.label.wolf", "ui.doushouqi.face.wolf"},
    {"ui.doushouqi.label.leopard", "ui.doushouqi.face.leopard"},
    {"ui.doushouqi.label.tiger", "ui.doushouqi.face.tiger"},
    {"ui.doushouqi.label.lion", "ui.doushouqi.face.lion"},
    {"ui.doushouqi.label.elephant", "ui.doushouqi.face.elephant"},
};

// Kinds start at 1 and the table at 0, hence rank - 1. Other values give null, which the two name
// functions turn into an empty string.
const AnimalKeys* animalKeys(int rank) { return rank < 1 || rank > 8 ? nullptr : &kAnimals[rank - 1]; }

}  // namespace

std::string DouShouQiScreen::pieceName(int rank) {
    const AnimalKeys* keys = animalKeys(rank);
    return keys ? trString(keys->name) : std::string();
}

std::string DouShouQiScreen::faceName(int rank) {
    const AnimalKeys* keys = animalKeys(rank);
    return keys ? trString(keys->face) : std::string();
}

std::string DouShouQiScreen::debugState() const {
    if (gameOver_) return trString(won_ ? "ui.doushouqi.result.win" : "ui.doushouqi.result.forbidden");
    return trString("ui.doudizhu.status.playing");
}

// The target ahead with the highest 10·m − distance; with none ahead the
// cursor stays.
void DouShouQiScreen::moveCursor(int dx, int dy) {
    int bestScore = 0;
    std::pair<int, int> best{cursorRow_, cursorCol_};
    bool found = false;
    for (const auto& [row, column] : cursorTargets()) {
        if (row == cursorRow_ && column == cursorCol_) continue;
        const int dc = column - cursorCol_, dr = row - cursorRow_;
        // The distance along the pressed direction: with dx 1 it is the column difference. Targets
        // level with the cursor or behind it give less than 1 and are skipped.
        const int m = dc * dx + dr * dy;
        if (m < 1) continue;
        // Progress outweighs sideways distance. From row 6, column 0 with dx 1, a target at column
        // 2 of the same row scores 20 - 2 = 18 and one at column 4 scores 40 - 4 = 36, so the
        // farther one is taken. On a tie the earlier in the list stays.
        const int score = 10 * m - std::abs(dr) - std::abs(dc);
        if (!found || score > bestScore) {
            found = true;
            bestScore = score;
            best = {row, column};
        }
    }
    std::tie(cursorRow_, cursorCol_) = best;
}

// While the computer is due the screen takes no key but H: the rules page
// opens over the pause, whose timer runs on under it.
void DouShouQiScreen::buildKeyTables() {
    const auto leave = [this] { done_ = true; };
    const auto rules = [this] { rulesOpen_ = true; };
    const auto free = [this] { return !aiPending_; };
    const auto act = [this] { actAt(cursorRow_, cursorCol_); };
    // Leaves in two steps: the first press clears a selection, the next closes the screen.
    const auto back = [this] {
        if (selected_)
            selected_ = false;
        else
            done_ = true;
    };
    playKeys_.on(input::Tap, "ui.doushouqi.key.select", [this](const input::Event& e) { tapPlaying(e.x, e.y); }, free)
        .on(input::Confirm, "ui.doushouqi.key.select", act, free)
        .on(input::Enter, "ui.doushouqi.key.select", act, free)
        .on(input::Move, "ui.doushouqi.key.cursor", [this](const input::Event& e) { moveCursor(e.dx, e.dy); },
            [this] {
                // A target other than the cursor's own cell: a selected piece
                // with a single move still reaches it by the arrows.
                if (aiPending_) return false;
                for (const auto& cell : cursorTargets())
                    if (cell != std::pair{cursorRow_, cursorCol_}) return true;
                return false;
            })
        .on(input::Back, "ui.doushouqi.key.deselect", back, [this] { return !aiPending_ && selected_; })
        .on(input::Back, "ui.common.action.exit", back, [this] { return !aiPending_ && !selected_; })
        .on(input::Start, "", back, free)
        .on(input::Help, "ui.common.action.rules", rules)
        .on(input::Tab, "ui.common.action.rules", rules, free);

    const auto again = [this] { newGame(); };
    // Confirm and Enter are each entered twice, with conditions on resultFocus_ that exclude each
    // other, so the focused button decides what they do. Left and Right are active only when the
    // focus can move that way.
    resultKeys_.on(input::Tap, "", [this](const input::Event& e) { tapResult(e.x, e.y); })
        .on(KeyInput(input::Move, MoveAxis::Left), "ui.doushouqi.key.choose", [this] { resultFocus_ = 0; },
            [this] { return resultFocus_ == 1; })
        .on(KeyInput(input::Move, MoveAxis::Right), "ui.doushouqi.key.choose", [this] { resultFocus_ = 1; },
            [this] { return resultFocus_ == 0; })
        .on(input::Confirm, "ui.common.action.again", again, [this] { return resultFocus_ == 0; })
        .on(input::Enter, "ui.common.action.again", again, [this] { return resultFocus_ == 0; })
        .on(input::Confirm, "ui.common.action.exit", leave, [this] { return resultFocus_ == 1; })
        .on(input::Enter, "ui.common.action.exit", leave, [this] { return resultFocus_ == 1; })
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);

    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; });
}

// Follows the order in render, so closing the rules page uncovers the result dialog or the game,
// whichever was beneath it.
const KeyTable* DouShouQiScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (gameOver_) return &resultKeys_;
    return &playKeys_;
}

void DouShouQiScreen::tapResult(int x, int y) {
    const int cx = context_.width / 2, cy = context_.height / 2;
    // The upper bounds are exclusive: the buttons are 54 high from cy + 76, so cy + 129 is the
    // last row that counts. The 40 pixels between them do nothing.
    if (y < cy + 76 || y >= cy + 130) return;
    if (x >= cx - 230 && x < cx - 20)
        newGame();
    else if (x >= cx + 20 && x < cx + 230)
        done_ = true;
}

void DouShouQiScreen::tapPlaying(int x, int y) {
    // This band also crosses the board's bottom row, so a miss on the buttons must fall through: a
    // tap at x 100, y 620 goes on to row 8, column 0.
    if (y >= 608 && y <= 659) {
        if (x >= 614 && x <= 807) {
            newGame();
            return;
        }
        if (x >= 820 && x <= 1013) {
            rulesOpen_ = true;
            return;
        }
        if (x >= 1026 && x <= 1219) {
            done_ = true;
            return;
        }
    }
    // Needed because integer division rounds towards zero: x 50 would give -6 / 68 = 0 and count
    // as column 0. On the far side x 532 gives column 7 and is turned away below.
    if (x >= 56 && y >= 54) {
        const int row = (y - 54) / 68, column = (x - 56) / 68;
        if (row <= 8 && column <= 6) {
            cursorRow_ = row;
            cursorCol_ = column;
            actAt(row, column);
        }
    }
}

}  // namespace ui

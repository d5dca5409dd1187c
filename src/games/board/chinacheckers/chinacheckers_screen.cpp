/*
 * Turns taps and keys into moves on the rules state, animates each move, and passes the turn on
 * when the animation ends. Seat 0 and the computer seats both go through moveStart, which applies
 * the move at once and leaves the picture to catch up. update waits for the animation and calls
 * afterMove, which shows the result or schedules the next computer seat on the turn driver. The
 * flags for menu, result, animation and pending computer move decide which input counts, so they
 * must stay consistent. init has to run before play, because it sets up seeds, board and cursor
 * table.
 */
#include "games/board/chinacheckers/chinacheckers_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/numbers.h"
#include "games/board/board_screen_kit.h"
#include "games/engine.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"

namespace ui {
namespace chinacheckers_flow {

constexpr std::uint32_t kComputerPauseMs = 320;
// Seeds the board that exists before init, and the one behind the menu when the context's seed is
// 0.
constexpr std::uint32_t kShownBoardSeed = 0x9e3779b9u;
// moveCursor uses the same order for the second index of nav_. y grows downwards, so up is -1.
constexpr int kDirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left


}  // namespace chinacheckers_flow

using namespace chinacheckers_flow;

std::string chinaCheckersModeKey(const std::string& modeName) { return "ui.chinaCheckers.mode." + modeName; }

// Gives state_ a whole game already, so the accessors have a board before init replaces it.
// driver_ is handed clock_, which must therefore be declared before it in the class. In nav_, -1
// means no cell in that direction.
ChinaCheckersGame::ChinaCheckersGame(const MiniGameContext& context)
    : context_(context),
      state_(chinacheckers::newGame(1, kShownBoardSeed)),
      seeds_(&games::roundSeed),
      chooser_([](chinacheckers::State& s, int seat) { return chinacheckers::chooseMove(s, seat); }),
      clock_(contextTicks(context)),
      driver_("chinaCheckers", clock_, {}) {
    for (auto& row : nav_) row.fill(-1);
    buildKeyTables();
}

// While a move is animated only the rules and leaving answer, so the move
// always runs to its end on the board.
void ChinaCheckersGame::buildKeyTables() {
    // The handlers capture this, so the tables hold only while the object stays at its address.
    const auto tap = [this](const input::Event& e) { onTap(e.x, e.y); };
    const auto still = [this] { return !animating_; };
    const auto rules = [this] { showRules(); };
    const auto leave = [this] { done_ = true; };
    const auto restart = [this] { startMode(modeCursor_); };

    menuKeys_.on(input::Tap, "ui.chinaCheckers.key.start", tap)
        .on(input::Confirm, "ui.chinaCheckers.key.start", restart)
        .on(input::Enter, "ui.chinaCheckers.key.start", restart)
        .on(input::Back, "ui.chinaCheckers.key.leave", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);

    const auto canMoveCursor = [this] { return !animating_ && !computerPending_; };
    const auto back = [this] {
        if (selected_ >= 0)
            clearSelection();
        else
            done_ = true;
    };
    // Tap is bound twice to one handler: the first entry carries the hint for seat 0's turn, the
    // second has none and keeps the side buttons working during a computer's pause. Back is split
    // only for its label, since the handler itself looks at selected_.
    playKeys_.on(input::Tap, "ui.chinaCheckers.key.select", tap, [this] { return playerToMove(); })
        .on(input::Tap, "", tap, still)
        .on(input::Move, "ui.chinaCheckers.key.move", [this](const input::Event& e) { moveCursor(e.dx, e.dy); },
            canMoveCursor)
        .on(input::Confirm, "ui.chinaCheckers.key.select", [this] { activateCell(cursor_); },
            [this] { return cursorActs(); })
        .on(input::Back, "ui.chinaCheckers.key.deselect", back, [this] { return !animating_ && selected_ >= 0; })
        .on(input::Back, "ui.chinaCheckers.key.leave", back, [this] { return !animating_ && selected_ < 0; })
        .on(input::Start, "", back, still)
        .on(input::Help, "ui.common.action.rules", rules, still)
        // A hop under way takes every key and does nothing: H too, which
        // the runner would otherwise hand to the rules page.
        .on(input::Help, "", [] {}, [this] { return animating_; });

    resultKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, "ui.chinaCheckers.action.restart", restart)
        .on(input::Enter, "ui.chinaCheckers.action.restart", restart)
        .on(input::Back, "ui.chinaCheckers.key.leave", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);

    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; });
}

// The order is a priority. The rules can be opened over the menu, the result or the board, and the
// menu can be opened with resultShown_ still set, so each is tested before what it covers.
const KeyTable* ChinaCheckersGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (menuOpen_) return &menuKeys_;
    if (resultShown_) return &resultKeys_;
    return &playKeys_;
}

bool ChinaCheckersGame::playerToMove() const {
    return !animating_ && !computerPending_ && !state_.over && state_.turn == 0;
}

// The board stores seat + 1, so 1 is a piece of seat 0.
bool ChinaCheckersGame::cursorActs() const {
    return playerToMove() && (selected_ >= 0 || state_.board[static_cast<std::size_t>(cursor_)] == 1);
}

std::unique_ptr<MiniGameScreen> makeChinaCheckersGame(const MiniGameContext& context) {
    return std::make_unique<ChinaCheckersGame>(context);
}

// Game 0 of the screen plays the match seed, game k after a restart the
// seed derived from it.
std::uint32_t ChinaCheckersGame::nextSeed() {
    ++gamesStarted_;
    return seeds_.nextDeal();
}

// The mode is settled in rising priority: the default, a known variant from the context, then
// OV_CC_MODE. An unknown variant keeps the default mode but still suppresses the menu, which opens
// only for an empty variant outside a campaign.
bool ChinaCheckersGame::init(std::string* error) {
    // Every frame draws text: without a renderer and a text cache there is no game.
    if (!canvasReady(context_, "chinaCheckers", 0, 0, error, {"ui.chinaCheckers.error.no_renderer"})) return false;
    seeds_.startMatch(context_.seed);
    modeCursor_ = chinacheckers::defaultMode();
    if (!context_.variant.empty() && chinacheckers::modeIndex(context_.variant) >= 0)
        modeCursor_ = chinacheckers::modeIndex(context_.variant);
    menuOpen_ = !context_.campaign && context_.variant.empty();
    const std::uint32_t shownSeed = context_.seed != 0 ? static_cast<std::uint32_t>(context_.seed) : kShownBoardSeed;
    if (const char* mode = std::getenv("OV_CC_MODE"); mode && chinacheckers::modeIndex(mode) >= 0) {
        modeCursor_ = chinacheckers::modeIndex(mode);
        menuOpen_ = false;
    }
    // The menu's board uses shownSeed and deals nothing from seeds_. Calling nextSeed for it would
    // spend the match seed on a backdrop, and the first game picked from the menu would get a
    // derived one.
    if (menuOpen_)
        state_ = chinacheckers::newGame(modeCursor_, shownSeed);
    else
        state_ = chinacheckers::newGame(modeCursor_, nextSeed());
    cursor_ = chinacheckers::campCells(state_.pieces, state_.camps[0]).front();
    buildKeyNav();
    // Only the result flags are set, the board is not played out. A value other than "win" or
    // "lose" gives winner -1, a draw.
    if (const char* over = std::getenv("OV_CC_OVER")) {
        const std::string v = over;
        state_.over = true;
        state_.winner = v == "win" ? 0 : v == "lose" ? 1 : -1;
        menuOpen_ = false;
        resultShown_ = true;
    }
    if (const char* anim = std::getenv("OV_CC_ANIM")) {
        menuOpen_ = false;
        setupAnimationShot(core::parseIntSaturating(anim));
    }
    return true;
}

// Serves both the menu and a restart. Lowering computerPending_ is what keeps a computer move
// scheduled in the old game from firing in the new one, as update tests that flag before it asks
// the driver.
void ChinaCheckersGame::startMode(int mode) {
    modeCursor_ = std::clamp(mode, 0, chinacheckers::modeCount() - 1);
    state_ = chinacheckers::newGame(modeCursor_, nextSeed());
    menuOpen_ = resultShown_ = computerPending_ = animating_ = false;
    clearSelection();
    lastFrom_ = lastTo_ = -1;
    lastPath_.clear();
    animPath_.clear();
    // The cells depend on state_.pieces, which belongs to the new game, so the table is rebuilt
    // and the cursor placed afresh. An index from the old board could name another place or none.
    buildKeyNav();
    cursor_ = chinacheckers::campCells(state_.pieces, state_.camps[0]).front();
    sound("select");
}

void ChinaCheckersGame::clearSelection() {
    selected_ = -1;
    destinations_.clear();
}

// Paths of more than 4 cells get shorter hops: 2 cells take 2 * 120 + 40 = 280 ms, 4 take 520 ms
// and 5 take 5 * 90 + 40 = 490 ms.
std::uint32_t ChinaCheckersGame::animationMs(std::size_t cells) {
    const std::uint32_t seg = cells <= 4 ? 120 : 90;
    return seg * static_cast<std::uint32_t>(cells) + 40;
}

// Returns false when the move is refused; the selection, the last-move marks and the animation
// fields are then as before.
bool ChinaCheckersGame::moveStart(const chinacheckers::Move& move, bool human) {
    if (move.from < 0 || move.from >= chinacheckers::kMaxCells) return false;
    // Path and piece are read before applyMove, because afterwards the piece has left its from
    // cell.
    std::vector<std::int32_t> path = chinacheckers::hopPath(state_, move.from, move.to);
    const int piece = state_.board[static_cast<std::size_t>(move.from)];
    if (!chinacheckers::applyMove(state_, move).ok) return false;
    lastFrom_ = move.from;
    lastTo_ = move.to;
    lastPath_ = path;
    if (human) clearSelection();
    sound("move");
    animFrom_ = move.from;
    animPath_ = std::move(path);
    animSeat_ = piece - 1;
    animStart_ = clock_.now();
    animating_ = true;
    return true;
}

// Runs when a move has been fully shown, or straight after a pass, which has no animation. With
// the turn back at seat 0 nothing is scheduled, and playerToMove becomes true.
void ChinaCheckersGame::afterMove() {
    if (state_.over) {
        resultShown_ = true;
        computerPending_ = false;
        sound(state_.winner == 0 ? "win" : "lose");
    } else if (state_.turn != 0) {
        computerPending_ = true;
        driver_.schedule(kComputerPauseMs);
    }
}

void ChinaCheckersGame::computerMove() {
    if (resultShown_ || state_.turn == 0) return;
    const int seat = state_.turn;
    const chinacheckers::Move move = chooser_(state_, seat);
    // A negative from or to is the chooser's answer for no move. The pass goes through afterMove,
    // so several stuck seats in a row each wait for their own pause.
    if (move.from < 0 || move.to < 0) {
        chinacheckers::passTurn(state_);
        afterMove();
        return;
    }
    if (!moveStart(move, false)) {
        // Asking again would pick the same move forever: the seat passes.
        turnLog("[chinaCheckers] seat " + std::to_string(seat) + ": computer move " + std::to_string(move.from) +
                "-" + std::to_string(move.to) + " refused, the seat passes");
        chinacheckers::passTurn(state_);
        afterMove();
    }
}

void ChinaCheckersGame::update(std::uint32_t ticks) {
    // The clock takes the frame's ticks before the early return, so times read from it are current
    // even after a stay in the menu. frozen_ also returns there, which keeps a still animation
    // from ending.
    clock_.frame(ticks);
    if (done_ || menuOpen_ || frozen_) return;
    if (animating_) {
        if (ticksReached(ticks, animStart_ + animationMs(animPath_.size()))) {
            animating_ = false;
            afterMove();
        }
        return;
    }
    if (computerPending_ && !resultShown_ && driver_.due()) {
        // The flag is lowered first because a pass inside computerMove raises it again through
        // afterMove; lowering it afterwards would drop the next seat's move and stall the game.
        computerPending_ = false;
        computerMove();
    }
}

// A cell is matched against the selected piece's destinations first and only then treated as a
// pick. Another piece of seat 0 takes over the selection, the same piece again drops it, and a
// negative cell or anything else clears it.
void ChinaCheckersGame::activateCell(int cell) {
    if (resultShown_ || menuOpen_) return;
    if (cell < 0) {
        clearSelection();
        return;
    }
    if (selected_ >= 0)
        for (const chinacheckers::Move& m : destinations_)
            if (m.to == cell) {
                moveStart(m, true);
                return;
            }
    if (state_.board[static_cast<std::size_t>(cell)] != 1 || state_.turn != 0) {
        clearSelection();
    } else if (cell == selected_) {
        clearSelection();
        sound("select");
    } else {
        // destinations_ belongs to selected_ and is refilled with it. A piece without moves can be
        // selected too and leaves the list empty.
        selected_ = cell;
        destinations_ = chinacheckers::legalMoves(state_, cell);
        sound("select");
    }
}

// x counts half spacings from the centre line: with spacing_ 40, x = 3 lies 60 px right of
// centreX_.
int ChinaCheckersGame::cellX(int cell) const {
    return centreX_ + static_cast<int>(std::lround(spacing_ * chinacheckers::cellAt(state_.pieces, cell).x * 0.5));
}

int ChinaCheckersGame::cellY(int cell) const {
    return static_cast<int>(std::lroundf(static_cast<float>(chinacheckers::cellAt(state_.pieces, cell).row) * rowHeight_)) +
           boardTop_;
}

void ChinaCheckersGame::onTap(int px, int py) {
    if (menuOpen_) {
        for (std::size_t i = 0; i < modeButtons_.size(); ++i)
            if (rectContains(modeButtons_[i], px, py)) {
                startMode(static_cast<int>(i));
                return;
            }
        return;
    }
    // The side buttons are tested before the result panel and the computer's pause, so they answer
    // in both.
    if (rectContains(sideButtons_[2], px, py)) {
        done_ = true;
        return;
    }
    if (rectContains(sideButtons_[0], px, py)) {
        startMode(modeCursor_);
        return;
    }
    if (rectContains(sideButtons_[1], px, py)) {
        menuOpen_ = true;
        computerPending_ = false;
        clearSelection();
        return;
    }
    if (resultShown_) {
        if (rectContains(resultButtons_[0], px, py))
            startMode(modeCursor_);
        else if (rectContains(resultButtons_[1], px, py))
            done_ = true;
        return;
    }
    if (computerPending_) return;
    // With spacing_ 40 the reach is 24.8 px. Circles of cells 40 px apart overlap, so the nearest
    // centre wins, not the first hit.
    const double limit = 0.62 * spacing_;
    int best = -1;
    double bestDist = 0;
    for (int c = 0; c < chinacheckers::cellCount(state_.pieces); ++c) {
        const double d = std::hypot(px - cellX(c), py - cellY(c));
        if (d < limit && (best < 0 || d < bestDist)) {
            best = c;
            bestDist = d;
        }
    }
    if (best >= 0) {
        cursor_ = best;
        activateCell(best);
    }
}

// A diagonal input is settled by the order of the tests, so (1, 1) goes right and (1, -1) goes up.
void ChinaCheckersGame::moveCursor(int dx, int dy) {
    int dir = -1;
    if (dy < 0)
        dir = 0;
    else if (dx > 0)
        dir = 1;
    else if (dy > 0)
        dir = 2;
    else if (dx < 0)
        dir = 3;
    if (dir < 0) return;
    const int next = nav_[static_cast<std::size_t>(cursor_)][static_cast<std::size_t>(dir)];
    if (next >= 0) cursor_ = next;
}

// Compares every pair of cells, work that is done once per board and not per key press.
void ChinaCheckersGame::buildKeyNav() {
    ++navBuilds_;
    for (auto& row : nav_) row.fill(-1);
    const int n = chinacheckers::cellCount(state_.pieces);
    for (int i = 0; i < n; ++i) {
        const chinacheckers::Cell a = chinacheckers::cellAt(state_.pieces, i);
        for (int d = 0; d < 4; ++d) {
            int best = -1;
            double bestScore = 0;
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                const chinacheckers::Cell b = chinacheckers::cellAt(state_.pieces, j);
                // Distances are in cell spacings: x counts halves, and rows of a triangular grid
                // lie sqrt(3)/2 apart.
                const double dx = (b.x - a.x) * 0.5, dy = (b.row - a.row) * 0.8660254;
                const double dist = std::sqrt(dx * dx + dy * dy);
                if (dist < 0.01) continue;
                // The cosine between the wanted direction and the way to the cell; above 0.2
                // admits cells up to about 78 degrees off.
                const double c = (kDirs[d][0] * dx + kDirs[d][1] * dy) / dist;
                if (c <= 0.2) continue;
                // Alignment far outweighs distance. Going up, a cell exactly two rows above scores
                // 100 - 1.732 * 0.6 = 98.96, while a neighbour half a step aside in the next row
                // scores 86.6 - 0.6 = 86.0. On a tie the lower index stays.
                const double score = c * 100 - dist * 0.6;
                if (best < 0 || score > bestScore) {
                    best = j;
                    bestScore = score;
                }
            }
            nav_[static_cast<std::size_t>(i)][static_cast<std::size_t>(d)] = best;
        }
    }
}

// Plays on until the seat to move has a path of at least 2 cells, then starts that move with the
// screen frozen. After 30 attempts without one, the board stays as played and nothing is animated.
void ChinaCheckersGame::setupAnimationShot(int frozenMs) {
    frozen_ = true;
    frozenMs_ = frozenMs < 0 ? 90 : frozenMs;
    for (int attempt = 0; attempt < 30; ++attempt) {
        chinacheckers::Move candidate;
        std::vector<std::int32_t> candidatePath;
        const int seat = state_.turn;
        for (int c = 0; c < chinacheckers::cellCount(state_.pieces); ++c) {
            if (state_.board[static_cast<std::size_t>(c)] != seat + 1) continue;
            for (const chinacheckers::Move& m : chinacheckers::legalMoves(state_, c)) {
                std::vector<std::int32_t> path = chinacheckers::hopPath(state_, m.from, m.to);
                if (path.size() < 2) continue;
                // Takes the first path, then a longer one only while the held path has fewer than
                // 3 cells: lengths 2, 4, 6 in that order end with 4.
                if (candidatePath.empty() || (candidatePath.size() < 3 && path.size() > candidatePath.size())) {
                    candidate = m;
                    candidatePath = std::move(path);
                }
            }
        }
        if (!candidatePath.empty()) {
            const int piece = state_.board[static_cast<std::size_t>(candidate.from)];
            if (!chinacheckers::applyMove(state_, candidate).ok) return;
            lastFrom_ = animFrom_ = candidate.from;
            lastTo_ = candidate.to;
            lastPath_ = animPath_ = candidatePath;
            animSeat_ = piece - 1;
            animStart_ = clock_.now();
            animating_ = true;
            const int seg = candidatePath.size() <= 4 ? 120 : 90;
            // Lifts a time inside the first hop to one and a half hops. The default 90 becomes 180
            // for 3 cells, where seg is 120, and stays 90 for 5 cells, where seg is 90.
            if (frozenMs_ < seg) frozenMs_ = seg * 3 / 2;
            return;
        }
        const chinacheckers::Move m = chooser_(state_, seat);
        if (m.from < 0 || !chinacheckers::applyMove(state_, m).ok) chinacheckers::passTurn(state_);
    }
}

std::string ChinaCheckersGame::debugState() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "mode=%s turn=%d moves=%d winner=%d over=%d sel=%d",
                  chinacheckers::modeInfo(state_.mode).name, state_.turn, state_.moves, state_.winner,
                  state_.over ? 1 : 0, selected_);
    return buffer;
}

}  // namespace ui

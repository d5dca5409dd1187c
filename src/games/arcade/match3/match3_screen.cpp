/*
 * Plays a match-3 game on screen: it turns taps, drags and keys into swaps, times the steps of
 * each move and draws the result. Input works on the board in the Idle phase; beginSwap then hands
 * control to update, which steps through swapping, clearing and falling until no run is left and
 * settleMove picks the next phase. The board array changes at the ends of those steps, while
 * drawing works out tile positions in between from now_ and phaseStart_. init has to succeed
 * before a level starts, since it creates the generator that fills and refills the board. Tiles at
 * rest are drawn through a cached picture whose key describes them, and moving tiles go on top.
 */
#include "games/arcade/match3/match3_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "games/arcade/arcade_colour.h"
#include "games/arcade/arcade_frame_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "rules/records.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Packed colours hold alpha in the top byte, then blue, green and red in the lowest, so 0xFF0000FF
// is opaque red.
struct FruitColours {
    std::uint32_t body, highlight, leaf, label;
};
// Indexed by tile kind, so the rows have to stay in the order of the ui.match3.fruit.0 to
// ui.match3.fruit.5 names drawn on them.
constexpr FruitColours kFruit[6] = {
    {0xFFB8A8F7, 0xFFDCD1FF, 0xFF50AF4C, 0xFF442C8A}, {0xFF983C7D, 0xFFD39BC3, 0xFF4E996A, 0xFFFFFFFF},
    {0xFF61A2F4, 0xFFA8D8FF, 0xFF4E996A, 0xFF00346B}, {0xFF84E3C5, 0xFFE9F8F1, 0xFF3D6B8B, 0xFF175A3C},
    {0xFF288CF2, 0xFF78C0FF, 0xFF50AF4C, 0xFF003066}, {0xFF6AC4E9, 0xFFA1E1F4, 0xFF8F9D2A, 0xFF004E6B},
};
constexpr std::uint32_t kShapeColours[6] = {0xFF6B6BFF, 0xFFC4CD4E, 0xFF6DE6FF, 0xFFA0D888, 0xFFF9B3C7, 0xFF569AFF};
// Red, blue, green, yellow, purple, orange, pink: the colours the colour
// names paint.
constexpr std::uint32_t kHanziColours[7] = {0xFF0000FF, 0xFFFF0000, 0xFF008000, 0xFF00FFFF,
                                            0xFF800080, 0xFF00A5FF, 0xFFCBC0FF};

// Label key and button fill of one tile style. The table is indexed with pattern_, so its rows
// follow the enum's values.
struct PatternInfo {
    const char* key;
    std::uint32_t fill;
};
constexpr PatternInfo kPatterns[3] = {{"ui.match3.action.pattern_shape", 0xFF3C505A},
                                      {"ui.match3.action.pattern_fruit", 0xFF748A26},
                                      {"ui.match3.action.pattern_hanzi", 0xFF914A76}};

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }
// Alpha is clamped but the colour parts are masked, so a part of 256 would wrap to 0 and callers
// have to keep them within 0 to 255. packRgb(24, 21, 18, 255) gives 0xFF121518.
std::uint32_t packRgb(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>(r & 0xFF) | static_cast<std::uint32_t>(g & 0xFF) << 8 |
           static_cast<std::uint32_t>(b & 0xFF) << 16 | static_cast<std::uint32_t>(std::clamp(a, 0, 255)) << 24;
}
void setColour(SDL_Renderer* r, std::uint32_t colour) {
    SDL_SetRenderDrawColor(r, channel(colour, 0), channel(colour, 8), channel(colour, 16), channel(colour, 24));
}
// The centre of a cell's 71-pixel square: column 0 is drawn from x = 342, and 342 + 35 = 377.
// Drawing, the drag distance and the score texts share these two formulas, so they have to change
// together with the square's origin.
int cellCentreX(int col) { return 377 + Match3Game::kCell * col; }
int cellCentreY(int row) { return 133 + Match3Game::kCell * row; }
// Eases in and out with 3t² - 2t³: 0, 0.5 and 1 map to themselves, while 0.25 gives about 0.16.
// Callers clamp t to 0..1 first, as values outside would overshoot.
float smooth(float t) { return (3.0f - 2.0f * t) * t * t; }
bool noCell(const match3::Cell& c) { return c.row < 0; }

}  // namespace

// The position follows the same order as kHanziColours and can index it, once -1 for an unknown
// text has been ruled out.
int match3ColourIndex(const std::string& text) { return match3::colourIndex(text); }

// Builds a leaf outline from two mirrored parabolas, rotates it and fills it by scanline, then
// traces a faint dark edge. It leaves the renderer's blend mode at NONE, whatever it was before.
void fillLeafShape(SDL_Renderer* r, int cx, int cy, float halfLength, float halfWidth, float angleDeg,
                   std::uint32_t colour, int alpha) {
    if (halfLength <= 0 || halfWidth <= 0 || alpha <= 0) return;
    const double a = angleDeg * 3.1415927 / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    struct P {
        double x, y;
    };
    std::vector<P> raw;
    // t runs from tip to tip: u goes from -halfLength to +halfLength, and 4t(1 - t) makes the
    // width 0 at both tips and halfWidth at t = 0.5. The sign picks the side.
    auto add = [&](int i, double sign) {
        const double t = i / 12.0;
        const double u = (2 * t - 1) * halfLength;
        const double v = sign * 4 * halfWidth * t * (1 - t);
        raw.push_back({cx + u * ca - v * sa, cy + u * sa + v * ca});
    };
    // One side forwards, then the other backwards, so the 26 points go round the outline in order.
    // Both tips occur twice, which gives zero-length edges that the crossing test skips.
    for (int i = 0; i <= 12; ++i) add(i, -1.0);
    for (int i = 12; i >= 0; --i) add(i, 1.0);
    double lo = raw[0].y, hi = raw[0].y;
    std::vector<SDL_Point> pts;
    for (const P& p : raw) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        pts.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    setColour(r, withAlpha(colour, alpha));
    const int n = static_cast<int>(pts.size());
    std::vector<int> xs;
    // Fills row by row: collects where the outline crosses y, sorts the crossings and paints
    // between each pair.
    for (int y = static_cast<int>(std::floor(lo)); y <= static_cast<int>(std::ceil(hi)); ++y) {
        xs.clear();
        for (int j = 0; j < n; ++j) {
            const SDL_Point& p1 = pts[j];
            const SDL_Point& p2 = pts[(j + 1) % n];
            // An edge counts at its upper end but not at its lower one, so a vertex shared by two
            // edges is not counted twice on the way down and the crossings pair up. Horizontal
            // edges never pass, which also keeps the division below from meeting a zero height.
            if ((p1.y <= y && y < p2.y) || (p2.y <= y && y < p1.y)) {
                const double t = static_cast<double>(y - p1.y) / (p2.y - p1.y);
                xs.push_back(static_cast<int>(std::lround(p1.x + t * (p2.x - p1.x))));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) SDL_RenderDrawLine(r, xs[k], y, xs[k + 1], y);
    }
    setColour(r, withAlpha(0xFF000000u, static_cast<int>(alpha * 0.18)));
    for (int j = 0; j < n; ++j) {
        const SDL_Point& p1 = pts[j];
        const SDL_Point& p2 = pts[(j + 1) % n];
        SDL_RenderDrawLine(r, p1.x, p1.y, p2.x, p2.y);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// Sets up all that can be set without a generator: default faces, one colour per kind and the
// button rectangles, so that taps have targets before the first frame is drawn.
Match3Game::Match3Game(const MiniGameContext& context) : context_(context), clock_(contextTicks(context)) {
    selection_ = press_ = hintA_ = hintB_ = {-1, -1};
    faces_ = match3::defaultFaces();
    for (int k = 0; k < match3::kKinds; ++k) faceColours_[k] = k;
    hintRect_ = {52, 392, 248, 48};
    restartRect_ = {52, 448, 248, 48};
    rulesRect_ = {52, 504, 248, 48};
    patternRect_ = {52, 560, 248, 48};
    overlayRect_ = {530, 400, 220, 54};
    buildKeys();
}

// Fills one key table per situation; keyTable picks among them for every event. The handlers
// capture this, so the tables are tied to this object and must not outlive it or be carried over
// to another one.
void Match3Game::buildKeys() {
    const auto tap = [this](const input::Event& e) { handleTap(e.x, e.y); };
    const auto drag = [this](const input::Event& e) { handleDrag(e); };
    const auto leave = [this] { done_ = true; };
    const auto rules = [this] { rulesOpen_ = true; };
    const auto select = [this] { tapCell(cursor_.row, cursor_.col); };
    // Clamped at the edges, so a step off the board returns the same cell. The second lambda given
    // to onMoves uses that to tell whether a direction leads anywhere.
    const auto stepCursor = [this](int dx, int dy) {
        return match3::Cell{std::clamp(cursor_.row + dy, 0, match3::kSize - 1),
                            std::clamp(cursor_.col + dx, 0, match3::kSize - 1)};
    };
    playKeys_.onMoves("ui.match3.key.cursor", [this, stepCursor](int dx, int dy) { cursor_ = stepCursor(dx, dy); },
                [this, stepCursor](int dx, int dy) { return !(stepCursor(dx, dy) == cursor_); });
    playKeys_.on(input::Tap, "", tap)
        .on(input::DragStart, "", drag)
        .on(input::DragMove, "", drag)
        .on(input::DragEnd, "", drag)
        .on(input::Confirm, "ui.match3.key.select", select)
        .on(input::Enter, "ui.match3.key.select", select);
    const auto next = [this] { onOverlayButton(); };
    // Confirm and Enter are bound twice with opposite conditions, so one action gets the label for
    // the next level after a win and the one for a retry after a loss.
    resultKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, "ui.match3.key.next", next, [this] { return phase_ == LevelWon; })
        .on(input::Enter, "ui.match3.key.next", next, [this] { return phase_ == LevelWon; })
        .on(input::Confirm, "ui.match3.key.retry", next, [this] { return phase_ == LevelLost; })
        .on(input::Enter, "ui.match3.key.retry", next, [this] { return phase_ == LevelLost; });
    // Taps stay bound during animations because the exit, rules and pattern buttons work in every
    // phase. Drags are not bound here, so the end of a drag that started a swap may never reach
    // handleDrag.
    busyKeys_.on(input::Tap, "", tap);
    for (KeyTable* keys : {&playKeys_, &resultKeys_, &busyKeys_})
        keys->on(input::Help, "ui.match3.key.rules", rules)
            .on(input::Back, "ui.match3.key.leave", leave)
            .on(input::Start, "", leave);

    addRulesPanelKeys(rulesKeys_, "ui.match3.key.close", rulesOpen_);
}

// An open rules page takes over the input in any phase. The rest follows from the phase: board
// keys when Idle, result keys after a win or loss, the busy table in between.
const KeyTable* Match3Game::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (phase_ == Idle) return &playKeys_;
    return phase_ == LevelWon || phase_ == LevelLost ? &resultKeys_ : &busyKeys_;
}

Match3Game::~Match3Game() = default;

// The order matters: the generator has to exist before faces or tiles are drawn from it, and the
// character sets have to be loaded before faces are picked from them. On failure nothing has been
// set up and no level may be started.
bool Match3Game::init(std::string* error) {
    if (!canvasReady(context_, "match3", 1248, 700, error)) return false;
    const std::uint32_t seed = contextSeed(context_);
    rng_ = std::make_unique<core::CountedRng>(seed);
    now_ = clock_();
    high_ = settings().match3High;
    level_ = 1;
    loadHanziSets();
    // startLevel picks again on level 1, so with sets loaded the generator has served two picks
    // before the first board. Dropping or moving a pick changes the board that a given seed
    // produces.
    chooseFaces();
    done_ = false;
    won_ = false;
    rulesOpen_ = false;
    startLevel();
    return true;
}

// Clearing first means that an unreadable file leaves no sets at all, and the choice then falls
// back on the default faces.
void Match3Game::loadHanziSets() {
    hanziSets_.clear();
    std::string text;
    if (!core::readDataFile(core::joinPath(core::findDataDir(), "minigame/codebreaker_data.json"), text)) return;
    hanziSets_ = match3::parseHanziSets(text);
}

void Match3Game::chooseFaces() {
    if (!rng_) return;
    const match3::Faces f = match3::chooseFaces(*rng_, hanziSets_);
    faces_ = f.faces;
    faceColours_ = f.colours;
}

// Stamps the start time that the timed phases and their animations measure from. Idle is assigned
// directly elsewhere, as nothing in it is timed from phaseStart_.
void Match3Game::enter(Phase phase) {
    phase_ = phase;
    phaseStart_ = now_;
}

// Starts level_ from scratch and serves first start, restart, next level, retry and a board
// without moves alike. Score and moves do not carry over: level 3 begins at 0 points with 40 moves
// and a target of 1650.
void Match3Game::startLevel() {
    // Faces change when a run starts at level 1 and are kept through the levels won after it.
    if (level_ == 1) chooseFaces();
    score_ = 0;
    selection_ = press_ = {-1, -1};
    dragConsumed_ = false;
    cursor_ = {0, 0};
    movesLeft_ = match3::levelMoves(level_);
    cascade_ = 0;
    target_ = match3::levelTarget(level_);
    cleared_.clear();
    falls_.clear();
    floatTexts_.clear();
    hintExpiry_ = 0;
    phase_ = Idle;
    match3::fillBoard(board_, *rng_);
}

// Starts the swap animation without touching the board; update exchanges the cells when the time
// is up. Both cells have to lie on the board, since at() does not check, and callers make sure of
// that.
void Match3Game::beginSwap(const match3::Cell& a, const match3::Cell& b) {
    swapA_ = a;
    swapB_ = b;
    // The kinds are remembered because the board is exchanged between the way out and the way
    // back, while each drawn tile has to keep its kind throughout.
    swapKindA_ = match3::at(board_, a.row, a.col);
    swapKindB_ = match3::at(board_, b.row, b.col);
    selection_ = {-1, -1};
    enter(Swapping);
    play("move");
}

// Scores one clear step and starts its fade; the cells stay in the board until update empties
// them. cascade_ has to be set before the call, as it decides the wording of the floating text.
void Match3Game::beginClear(const std::vector<match3::Cell>& cells) {
    cleared_ = cells;
    enter(Clearing);
    // All cells of the step count together, so two separate runs of three score as six: (5 * 6 * 5
    // + 30) / 2 = 90, not 30 twice. Four cells give 45.
    const int gain = match3::points(static_cast<int>(cells.size()));
    score_ += gain;
    FloatText f;
    f.text = cascade_ < 2 ? "+" + std::to_string(gain)
                          : trFormat("ui.match3.float.cascade", std::to_string(cascade_)) + " +" + std::to_string(gain);
    // The text starts at the mean of the cell centres, so a run over columns 2 to 4 shows it at
    // column 3. The divisor is at least 1, which covers an empty list.
    int sx = 0, sy = 0;
    for (const match3::Cell& c : cells) {
        sx += cellCentreX(c.col);
        sy += cellCentreY(c.row);
    }
    const int n = std::max<int>(1, static_cast<int>(cells.size()));
    f.x = sx / n;
    f.y = sy / n;
    f.start = now_;
    f.colour = theme::accent;
    floatTexts_.push_back(std::move(f));
}

// Runs once the board holds no run after a move. The high score is updated here, before the
// outcome is judged, so it is kept even when a board without moves restarts the level and resets
// the score.
void Match3Game::settleMove() {
    if (score_ > high_) {
        high_ = score_;
        const int best = score_;
        changeSettings([best](Settings& s) { s.match3High = best; });
    }
    const match3::Level standing{board_, level_, score_, movesLeft_, target_, 0};
    switch (match3::settleOutcome(standing)) {
    case match3::Settle::Won:
        won_ = true;
        enter(LevelWon);
        play("winSoft");
        break;
    case match3::Settle::Idle:
        phase_ = Idle;
        break;
    case match3::Settle::NoMoves:
        // Timed, unlike Idle: update shows the notice for kNoMovesMs and then starts the same
        // level again.
        enter(NoMoves);
        break;
    case match3::Settle::Lost:
        won_ = false;
        enter(LevelLost);
        play("loseSoft");
        break;
    }
}

// The phase check matters because startLevel wipes the score and the board. A win leads to the
// next level, a loss back to level 1.
void Match3Game::onOverlayButton() {
    if (phase_ == LevelWon) {
        ++level_;
    } else if (phase_ == LevelLost) {
        level_ = 1;
        won_ = false;
    } else {
        return;
    }
    startLevel();
}

// Advances the move by at most one phase per call, so a long frame delays the following steps
// instead of skipping them. It does not look at rulesOpen_, so a move goes on behind the rules
// page.
void Match3Game::update(std::uint32_t nowTicks) {
    now_ = nowTicks;
    switch (phase_) {
    case Swapping:
        if (elapsed(kSwapMs)) {
            // The exchange is made first and judged afterwards; a swap without a run is animated
            // back and undone when that ends.
            match3::swapCells(board_, swapA_, swapB_);
            const std::vector<match3::Cell> found = match3::findMatches(board_);
            if (found.empty()) {
                enter(SwappingBack);
            } else {
                // A move is paid for here, once the swap has matched. Swaps that go back and the
                // cascades that follow are free.
                --movesLeft_;
                cascade_ = 1;
                beginClear(found);
            }
        }
        break;
    case SwappingBack:
        if (elapsed(kSwapMs)) {
            match3::swapCells(board_, swapA_, swapB_);
            phase_ = Idle;
        }
        break;
    case Clearing:
        if (elapsed(kClearMs)) {
            // Emptying and refilling happen in the same call, so no frame is drawn while cells
            // hold kEmpty.
            match3::clearCells(board_, cleared_);
            cleared_.clear();
            // The falls start at now_, the same time that enter stamps, so the tiles land as the
            // phase ends. The board already holds the final tiles while they are still drawn
            // falling.
            falls_ = match3::collapseAndRefill(board_, *rng_, now_);
            enter(Falling);
        }
        break;
    case Falling:
        if (elapsed(match3::kFallMs)) {
            falls_.clear();
            const std::vector<match3::Cell> found = match3::findMatches(board_);
            // Tiles that fell may form new runs. Clearing and Falling alternate until none is
            // found, with cascade_ at 2 for the first follow-up.
            if (!found.empty()) {
                ++cascade_;
                beginClear(found);
            } else {
                settleMove();
            }
        }
        break;
    case NoMoves:
        if (now_ - phaseStart_ > kNoMovesMs - 1) startLevel();
        break;
    default:
        break;
    }
    // The unsigned difference stays right when the tick counter wraps, provided f.start is not
    // later than now_.
    floatTexts_.erase(std::remove_if(floatTexts_.begin(), floatTexts_.end(),
                                     [this](const FloatText& f) { return now_ - f.start >= 1000u; }),
                      floatTexts_.end());
    wake_.afterFrame(context_);
}

bool Match3Game::showRules() {
    rulesOpen_ = true;
    return true;
}

// The first tap selects, a tap on the same cell drops the selection, a tap on a direct neighbour
// swaps, and a tap elsewhere moves the selection. Whether the swap matches is left to update.
void Match3Game::tapCell(int row, int col) {
    const match3::Cell here{row, col};
    if (noCell(selection_)) {
        selection_ = here;
        play("select");
    } else if (selection_ == here) {
        selection_ = {-1, -1};
    } else if (match3::adjacent(selection_, here)) {
        beginSwap(selection_, here);
    } else {
        selection_ = here;
        play("select");
    }
}

// Buttons are tested before the board. Exit, rules and pattern work in any phase that passes taps
// here; hint and restart wait for Idle, because they would otherwise act on a board in the middle
// of a move.
void Match3Game::handleTap(int x, int y) {
    if (onExitButton(context_.width, x, y)) {
        done_ = true;
    } else if (rectContains(rulesRect_, x, y)) {
        rulesOpen_ = true;
    } else if (rectContains(patternRect_, x, y)) {
        pattern_ = static_cast<Pattern>((pattern_ + 1) % 3);
    } else if (rectContains(hintRect_, x, y)) {
        if (phase_ != Idle) return;
        match3::Cell a, b;
        if (match3::findHintMove(board_, a, b)) {
            hintA_ = a;
            hintB_ = b;
            hintExpiry_ = now_ + kHintMs;
            play("select");
        }
    } else if (rectContains(restartRect_, x, y)) {
        if (phase_ != Idle) return;
        level_ = 1;
        won_ = false;
        startLevel();
    } else if (phase_ == Idle) {
        const int bx = x - kBoardX, by = y - kBoardY;
        // The lower bound has to be tested before dividing: integer division rounds towards zero,
        // so a tap slightly left of or above the board would otherwise count as column or row 0.
        if (bx >= 0 && bx <= 599 && by >= 0 && by <= 599) {
            cursor_ = {by / kCell, bx / kCell};
            tapCell(cursor_.row, cursor_.col);
        }
    } else if (phase_ == LevelWon || phase_ == LevelLost) {
        if (rectContains(overlayRect_, x, y)) onOverlayButton();
    }
}

void Match3Game::onEvent(const input::Event& e) {
    if (takeFrameEvent(e, wake_, done_)) return;
    // Without this a swap would be stamped with the time of the last frame and lose part of its
    // animation. The clock and the ticks given to update have to share one time base, because
    // their differences are unsigned.
    now_ = clock_();
    keyTable()->dispatch(e);
}

// A drag swaps the pressed cell with its neighbour once the pointer is a
// step away from the cell's centre; one swap per drag.
void Match3Game::handleDrag(const input::Event& e) {
    switch (e.kind) {
    case input::DragStart: {
        const int bx = e.x - kBoardX, by = e.y - kBoardY;
        if (bx >= 0 && bx <= 599 && by >= 0 && by <= 599) {
            press_ = {by / kCell, bx / kCell};
            dragConsumed_ = false;
        }
        break;
    }
    case input::DragMove: {
        if (noCell(press_) || dragConsumed_) break;
        const int dx = e.x - cellCentreX(press_.col), dy = e.y - cellCentreY(press_.row);
        // Distance is measured from the centre of the pressed cell, not from where the pointer
        // went down, and the larger of the two offsets counts.
        if (std::max(std::abs(dx), std::abs(dy)) < kDragStep) break;
        match3::Cell to = press_;
        // The longer offset picks the axis and a tie goes sideways: (-50, 20) swaps with the left
        // neighbour, (40, -40) with the right one.
        if (std::abs(dx) < std::abs(dy))
            to.row += dy < 0 ? -1 : 1;
        else
            to.col += dx < 0 ? -1 : 1;
        const match3::Cell from = press_;
        // Cleared before the swap starts, since the end of the drag may arrive in a phase that
        // does not bind it. A drag off the board is used up as well, but swaps nothing.
        dragConsumed_ = true;
        press_ = {-1, -1};
        if (match3::onBoard(to.row, to.col)) {
            cursor_ = to;
            beginSwap(from, to);
        }
        break;
    }
    default:
        press_ = {-1, -1};
        dragConsumed_ = false;
        break;
    }
}

// The fixed text is 38 characters and eight 32-bit values take at most 11 each, 126 in all, so the
// line fits the buffer.
std::string Match3Game::debugState() const {
    char line[160];
    std::snprintf(line, sizeof line, "lvl=%d score=%d/%d moves=%d high=%d phase=%d sel=%d,%d", level_, score_,
                  target_, movesLeft_, high_, static_cast<int>(phase_), selection_.row, selection_.col);
    return line;
}

// --- Drawing ---------------------------------------------------------------

void Match3Game::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    drawTitleBar(r, text, width, contextGameName(context_, "match3"), trFormat("ui.match3.subtitle", std::to_string(level_), std::to_string(target_)));
    drawSidePanel(r, text);
    drawKeyTips(r, text);
    drawBoard(r, text);
    if (rulesOpen_)
        drawRulesPage(r, text, width, height);
    else if (phase_ == LevelWon || phase_ == LevelLost || phase_ == NoMoves)
        drawResultOverlay(r, text, width, height);
}

// Draws one tile around its centre. Sizes follow from the radius, 30 at full scale, so a shrinking
// tile keeps its look; the label is the exception, with a fixed size that just fades.
void Match3Game::drawTile(SDL_Renderer* r, TextCache& text, int x, int y, int kind, float scale, int alpha) {
    const int rad = static_cast<int>(30 * scale);
    if (rad <= 2 || alpha <= 0) return;
    const int k = ((kind % 6) + 6) % 6;
    std::uint32_t base = 0;
    if (pattern_ == Shape)
        base = kShapeColours[std::clamp(kind, 0, 5)];
    else if (pattern_ == Fruit)
        base = kFruit[k].body;
    else
        base = kHanziColours[((faceColours_[k] % 7) + 7) % 7];
    const int br = channel(base, 0), bg = channel(base, 8), bb = channel(base, 16);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    drawCircle(r, fx + 1, fy + 2, static_cast<float>(rad + 2), withAlpha(0xFF000000u, alpha / 3), true, 1.0f);
    // A rim at 45% of the base colour, one pixel wider than the body, on top of the offset shadow.
    drawCircle(r, fx, fy, static_cast<float>(rad + 1),
               packRgb(static_cast<int>(br * 0.45), static_cast<int>(bg * 0.45), static_cast<int>(bb * 0.45), alpha),
               true, 1.0f);
    drawCircle(r, fx, fy, static_cast<float>(rad), withAlpha(base, alpha), true, 1.0f);
    auto drawLabel = [&](const std::string& label, std::uint32_t colour) {
        const TextRoleScope tileFace(TextRole::Artwork);
        int w = 0, h = 0;
        text.measureText(label, 30, w, h);
        // A tile still sliding in from above shows its face once the face is on the board.
        if (y - h / 2 - 2 < kBoardY) return;
        text.drawTextFaded(label, x - w / 2, y - h / 2 - 2, colour, 30, alpha);
    };
    if (pattern_ == Shape) {
        drawCircle(r, fx - rad / 3, fy - rad / 3, static_cast<float>(std::max(rad / 4, 2)),
                   withAlpha(theme::white, static_cast<int>(alpha * 0.35)), true, 1.0f);
        const std::uint32_t sym = withAlpha(theme::white, static_cast<int>(alpha * 0.85));
        const int s = rad / 2;
        // Kind 0 has no symbol of its own and shows the highlight alone.
        switch (kind) {
        case 1:
            drawCircle(r, fx, fy, static_cast<float>(static_cast<int>(0.52 * rad)), sym, false, 1.0f);
            break;
        case 2:
            drawCircle(r, fx, fy, static_cast<float>(std::max(rad / 4, 2)), sym, true, 1.0f);
            break;
        case 3:
            drawLine(r, x - s, y, x + s, y, sym);
            drawLine(r, x, y - s, x, y + s, sym);
            break;
        case 4:
            drawLine(r, x - s, y - s, x + s, y + s, sym);
            drawLine(r, x - s, y + s, x + s, y - s, sym);
            break;
        case 5:
            fillRect(r, x - rad / 4, y - rad / 4, s, s, sym);
            break;
        default:
            break;
        }
    } else if (pattern_ == Fruit) {
        drawCircle(r, fx - rad / 3, fy - rad / 3, static_cast<float>(std::max(rad / 4, 2)),
                   withAlpha(kFruit[k].highlight, static_cast<int>(alpha * 0.45)), true, 1.0f);
        // The leaf sits at the upper right, at (18, -22) for radius 30. With y pointing down, the
        // negative angle raises its right end.
        fillLeafShape(r, x + static_cast<int>(0.62 * rad), y - static_cast<int>(0.75 * rad), 6 * scale, 4 * scale,
                      -28.0f, kFruit[k].leaf, alpha);
        drawLabel(translate("ui.match3.fruit." + std::to_string(k)), kFruit[k].label);
    } else {
        // Seven ever smaller and lighter discs, shifted up and to the left, give a rounded shine.
        // At radius 30 the last has radius 11, sits 9 left and 10 up, and lifts a colour part of 0
        // to 158.
        for (int i = 1; i <= 7; ++i) {
            const double t = i / 7.0, b = 0.62 * t;
            auto lift = [b](int c) { return static_cast<int>(c + (255 - c) * b); };
            const int rr = std::max(static_cast<int>((1 - b) * rad), 2);
            drawCircle(r, static_cast<float>(x - static_cast<int>(0.3 * rad * t)),
                       static_cast<float>(y - static_cast<int>(0.34 * rad * t)), static_cast<float>(rr),
                       packRgb(lift(br), lift(bg), lift(bb), alpha), true, 1.0f);
        }
        // Perceived brightness chooses the text colour: yellow comes to about 226 and gets dark
        // text, red to about 76 and gets white.
        const double lum = 0.299 * br + 0.587 * bg + 0.114 * bb;
        drawLabel(faces_[k], lum > 150 ? 0xFF0A283Cu : theme::white);
    }
}

// Decides which of the two drawing passes a cell belongs to. In Falling a tile is matched by the
// row it lands in, because the board already holds it there.
bool Match3Game::tileMoves(const match3::Cell& here) const {
    if (phase_ == Swapping || phase_ == SwappingBack) return here == swapA_ || here == swapB_;
    if (phase_ == Falling)
        return std::any_of(falls_.begin(), falls_.end(),
                           [&here](const match3::FallAnim& f) { return f.col == here.col && f.row == here.row; });
    if (phase_ == Clearing) return std::find(cleared_.begin(), cleared_.end(), here) != cleared_.end();
    return false;
}

// Called in two passes that share the cells between them by tileMoves. The still pass also paints
// the chequered ground and fills the cached picture; the other draws the moving tiles over it.
void Match3Game::drawTiles(SDL_Renderer* r, TextCache& text, bool still) {
    if (still) {
        fillRect(r, kBoardX, kBoardY, 600, 600, 0xFF141618);
        for (int row = 0; row < match3::kSize; ++row)
            for (int col = 0; col < match3::kSize; ++col)
                fillRect(r, 342 + kCell * col, 98 + kCell * row, 71, 71, (row + col) % 2 ? 0xFF16191C : 0xFF191D20);
    }
    const bool swapping = phase_ == Swapping || phase_ == SwappingBack;
    float e = 0.0f;
    if (swapping) {
        const float p = std::clamp(static_cast<float>(now_ - phaseStart_) / kSwapMs, 0.0f, 1.0f);
        e = smooth(p);
    }
    const float clearH = std::min(static_cast<float>(now_ - phaseStart_) / kClearMs, 1.0f);
    for (int row = 0; row < match3::kSize; ++row) {
        for (int col = 0; col < match3::kSize; ++col) {
            const int kind = match3::at(board_, row, col);
            if (kind < 0) continue;
            const match3::Cell here{row, col};
            if (tileMoves(here) == still) continue;
            if (!still && swapping) continue;  // the two swapped tiles are drawn last, on their way
            float rowF = static_cast<float>(row);
            if (phase_ == Falling) {
                for (const match3::FallAnim& f : falls_) {
                    if (f.col != col || f.row != row) continue;
                    const float m =
                        std::clamp(static_cast<float>(now_ - f.start) / static_cast<float>(f.duration), 0.0f, 1.0f);
                    // fromRow may be negative for tiles that enter from above. A fall from -1 to 2
                    // is at -1 + 3 * 0.5 = 0.5 at half time, midway between rows 0 and 1.
                    rowF = f.fromRow + (row - f.fromRow) * smooth(m);
                    break;
                }
            }
            int alpha = 255;
            float scale = 1.0f;
            // Tiles being cleared fade from 255 to 0 and shrink to 15% of their size. Halfway that
            // is alpha 127 and scale 0.575.
            if (phase_ == Clearing && !still) {
                alpha = static_cast<int>((1.0f - clearH) * 255);
                scale = 1.0f - 0.85f * clearH;
            }
            drawTile(r, text, cellCentreX(col), 133 + static_cast<int>(kCell * rowF), kind, scale, alpha);
        }
    }
    if (swapping && !still) {
        const float ax = cellCentreX(swapA_.col), ay = cellCentreY(swapA_.row);
        const float bx = cellCentreX(swapB_.col), by = cellCentreY(swapB_.row);
        // Going out in phase 1; coming back in phase 2 while the board
        // already holds the tiles exchanged.
        const float fromAx = phase_ == Swapping ? ax : bx, fromAy = phase_ == Swapping ? ay : by;
        const float toAx = phase_ == Swapping ? bx : ax, toAy = phase_ == Swapping ? by : ay;
        // The first tile runs from its start to its goal and the second the opposite way with the
        // same easing, so they pass each other midway.
        drawTile(r, text, static_cast<int>(fromAx + (toAx - fromAx) * e), static_cast<int>(fromAy + (toAy - fromAy) * e),
                 swapKindA_, 1.0f, 255);
        drawTile(r, text, static_cast<int>(toAx + (fromAx - toAx) * e), static_cast<int>(toAy + (fromAy - toAy) * e),
                 swapKindB_, 1.0f, 255);
    }
}

void Match3Game::drawBoard(SDL_Renderer* r, TextCache& text) {
    // The tiles that stand still are painted once per board and copied; the
    // ones that move or fade (none at rest) are drawn over them. No tile
    // reaches into another's cell, so the order they are drawn in does not
    // show.
    std::string key(board_.size() + 2 * faceColours_.size() + 1, '\0');
    // The first 77 bytes have fixed places: 64 kinds shifted by 1 so that empty is 0, six colours
    // with a separator each, and the pattern. Whatever else comes to affect a resting tile's look
    // has to join the key, or an old picture stays on screen.
    std::size_t i = 0;
    for (int kind : board_) key[i++] = static_cast<char>(kind + 1);
    for (int c : faceColours_) key[i++] = static_cast<char>(c), key[i++] = '|';
    key[i] = static_cast<char>(pattern_);
    for (const std::string& face : faces_) key += face + '|';
    bool moving = false;
    for (int row = 0; row < match3::kSize; ++row)
        for (int col = 0; col < match3::kSize; ++col)
            if (tileMoves(match3::Cell{row, col})) {
                // Cells in motion are part of the key, numbered 1 to 64, because the picture has
                // to leave them out. Otherwise a tile would show at rest and on its way at the
                // same time.
                key += static_cast<char>(1 + row * match3::kSize + col);
                moving = true;
            }
    restingTiles_.draw(r, SDL_Rect{kBoardX, kBoardY, 600, 600}, key, [&] { drawTiles(r, text, true); });
    if (moving) {
        // New tiles slide in from above the board: the board's square clips
        // them, so they never cover the title bar.
        const SDL_Rect square{kBoardX, kBoardY, 600, 600};
        SDL_RenderSetClipRect(r, &square);
        drawTiles(r, text, false);
        // The clip has to be lifted again, since the frames drawn next lie outside it.
        SDL_RenderSetClipRect(r, nullptr);
    }
    // The frames lie outside the square the tiles are drawn in.
    strokeRect(r, 334, 90, 612, 612, theme::border);
    strokeRect(r, 338, 94, 604, 604, theme::highlightDeep);
    if (phase_ == Idle) {
        // The ring's radius swings between 31 and 36 pixels about every 754 ms.
        const float pulse = static_cast<float>(static_cast<int>((1 + 0.06 * std::sin(now_ / 120.0)) * 34));
        if (!noCell(selection_))
            drawCircle(r, cellCentreX(selection_.col), cellCentreY(selection_.row), pulse, theme::accent, false, 1.0f);
        else if (!noCell(press_))
            drawCircle(r, cellCentreX(press_.col), cellCentreY(press_.row), pulse, theme::accent, false, 1.0f);
        // The keyboard cursor shows beside a selection too, so the keys can
        // be followed while one tile is picked.
        if (!(cursor_ == selection_) && !(cursor_ == press_))
            drawCircle(r, cellCentreX(cursor_.col), cellCentreY(cursor_.row), 33.0f, 0x6EFFFFFFu, false, 1.0f);
        // Both hint cells are set together, so testing the first is enough.
        if (now_ < hintExpiry_ && !noCell(hintA_)) {
            const float hr = static_cast<float>(static_cast<int>((1 + 0.08 * std::sin(now_ / 100.0)) * 34));
            drawCircle(r, cellCentreX(hintA_.col), cellCentreY(hintA_.row), hr, theme::accent, false, 1.0f);
            drawCircle(r, cellCentreX(hintB_.col), cellCentreY(hintB_.row), hr, theme::accent, false, 1.0f);
        }
    }
    for (const FloatText& f : floatTexts_) {
        const std::uint32_t age = now_ - f.start;
        // onEvent can move now_ on after update has removed old texts, so age is checked again
        // here; beyond 1000 the alpha would turn negative. At 500 ms a text has risen 25 pixels
        // and has alpha 127.
        if (age > 999) continue;
        text.drawTextFaded(f.text, f.x - 40, f.y - static_cast<int>(age / 20) - 14, f.colour, 22,
                           static_cast<int>((1.0 - age / 1000.0) * 255));
    }
}

void Match3Game::drawPanelButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                                 std::uint32_t fill) {
    fillSdlRect(r, rect, fill);
    strokeSdlRect(r, rect, theme::border);
    strokeRect(r, rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4, theme::highlightDeep);
    const TextBox box(text, rect);
    drawTextCentered(r, text, label, rect.x + rect.w / 2, rect.y + (rect.h - 24) / 2, theme::white, 20);
}

// Draws the score column and sets the button rectangles that handleTap tests, so the drawn and the
// tappable areas stay the same.
void Match3Game::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    drawFramedPanel(r, SDL_Rect{32, 96, 288, 600});
    const TextBox panelBox(text, SDL_Rect{32, 96, 288, 600});
    text.drawText(tr("ui.match3.label.score"), 52, 112, theme::accent, 20);
    text.drawText(std::to_string(score_), 52, 138, theme::white, 34);
    auto row = [&](const char* key, int top, int value, std::uint32_t colour) {
        text.drawText(tr(key), 52, top, theme::textDim, 18);
        drawTextRight(r, text, std::to_string(value), 300, top - 4, colour, 24);
    };
    row("ui.match3.label.target", 196, target_, theme::accent);
    row("ui.match3.label.moves", 232, movesLeft_, movesLeft_ <= 5 ? theme::bad : theme::text);
    row("ui.match3.label.level", 268, level_, theme::text);
    row("ui.match3.label.high", 304, high_, theme::info);
    fillRect(r, 52, 330, 248, 14, packRgb(24, 21, 18, 255));
    strokeRect(r, 52, 330, 248, 14, theme::border);
    // The target is a divisor, hence the test. 400 of 550 points give 72%, or 175 of the 244
    // pixels inside the border; above the target the bar stays full.
    if (target_ > 0) {
        const int p = score_ * 100 / target_;
        if (p > 0) fillRect(r, 54, 332, std::min(p, 100) * 244 / 100, 10, theme::good);
    }
    hintRect_ = {52, 392, 248, 48};
    restartRect_ = {52, 448, 248, 48};
    rulesRect_ = {52, 504, 248, 48};
    patternRect_ = {52, 560, 248, 48};
    drawPanelButton(r, text, hintRect_, tr("ui.match3.action.hint"), 0xFFBE641E);
    drawPanelButton(r, text, restartRect_, tr("ui.match3.action.restart"), 0xFF1A64C4);
    drawPanelButton(r, text, rulesRect_, tr("ui.match3.action.rules"), 0xFF3C505A);
    drawPanelButton(r, text, patternRect_, tr(kPatterns[pattern_].key), kPatterns[pattern_].fill);
    const std::vector<std::string> lines = wrapText(text, tr("ui.match3.tip.tap_swap"), 15, 248);
    // Three lines at most, so that a long translation stays inside the panel; the rest is dropped.
    for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
        text.drawText(lines[i], 52, 616 + 21 * static_cast<int>(i), theme::textDim, 15);
}

// Lays the texts out downwards through y, because the number of key lines changes with the phase
// and the length of the tip with the language. The rules heading follows wherever the key lines
// end.
void Match3Game::drawKeyTips(SDL_Renderer* r, TextCache& text) {
    drawFramedPanel(r, SDL_Rect{960, 96, 288, 600});
    const TextBox panelBox(text, SDL_Rect{960, 96, 288, 600});
    text.drawText(tr("ui.river_crossing.label.controls"), 980, 114, theme::accent, 24);
    drawLine(r, 980, 148, 1228, 148, theme::border);
    // The pointer tip, then what the keys do now (one line each).
    int y = 162;
    for (const std::string& line : wrapText(text, tr("ui.match3.tip.tap_swap"), 19, 248)) {
        text.drawText(line, 980, y, theme::text, 19);
        y += 26;
    }
    for (const std::string& line : keyHintLines(*keyTable())) {
        y += 10;
        drawTextInRectFitted(r, text, line, SDL_Rect{980, y, 248, 26}, theme::text, 19, 12, false);
        y += 26;
    }
    drawLine(r, 980, y + 14, 1228, y + 14, theme::border);
    text.drawText(tr("ui.mahjong.label.rules"), 980, y + 26, theme::accent, 24);
    const std::vector<std::string> intro = wrapText(text, tr("ui.match3.rule.intro"), 19, 248);
    // Capped at seven lines, as the start depends on what was drawn above.
    for (std::size_t i = 0; i < intro.size() && i < 7; ++i)
        text.drawText(intro[i], 980, y + 60 + 28 * static_cast<int>(i), theme::text, 19);
}

// Dims everything below the top 88 rows and shows the win, loss or no-moves notice. Any phase
// other than the first two gets the no-moves text, so render has to call it for these three phases
// and no others.
void Match3Game::drawResultOverlay(SDL_Renderer* r, TextCache& text, int width, int height) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 88, width, height - 88, 0xAA000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, 390, 190, 500, 330, 0xF514181C);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    strokeRect(r, 390, 190, 500, 330, theme::accent);
    strokeRect(r, 394, 194, 492, 322, theme::border);
    if (phase_ == LevelWon) {
        drawTextCentered(r, text, tr("ui.match3.result.win"), 640, 224, theme::good, 38);
        drawTextCentered(r, text, trFormat("ui.match3.tpl.score_suffix", std::to_string(score_)), 640, 294,
                         theme::accent, 26);
        drawTextCentered(r, text, trFormat("ui.match3.tpl.moves_left", std::to_string(movesLeft_)), 640, 332,
                         theme::text, 20);
        overlayRect_ = {530, 400, 220, 54};
        drawPanelButton(r, text, overlayRect_, tr("ui.match3.action.next"), theme::good);
    } else if (phase_ == LevelLost) {
        drawTextCentered(r, text, tr("ui.match3.result.lose"), 640, 224, theme::bad, 38);
        drawTextCentered(r, text,
                         trFormat("ui.match3.tpl.score_target", std::to_string(score_), std::to_string(target_)), 640,
                         298, theme::text, 24);
        overlayRect_ = {530, 400, 220, 54};
        drawPanelButton(r, text, overlayRect_, tr("ui.match3.action.retry"), 0xFF1A64C4);
    } else {
        drawTextCentered(r, text, tr("ui.match3.result.shuffle"), 640, 310, theme::info, 32);
        drawTextCentered(r, text, tr("ui.match3.tip.shuffle_wait"), 640, 362, theme::textDim, 18);
        // This notice has no button and ends by time, so the rectangle is emptied.
        overlayRect_ = {0, 0, 0, 0};
    }
}

void Match3Game::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) {
    std::vector<RulesSection> sections = {
        {tr("ui.match3.label.game_intro"), {tr("ui.match3.rule.intro")}},
        {tr("ui.match3.label.rule_items"),
         {tr("ui.match3.rule.items.1"), tr("ui.match3.rule.items.2"), tr("ui.match3.rule.items.3"),
          tr("ui.match3.rule.items.4")}},
        {tr("ui.match3.label.controls_tips"), {tr("ui.match3.tip.tap_swap")}},
    };
    // Takes the hints from playKeys_ rather than keyTable(), which returns the page's own keys
    // while the page is open. They are added to the last section, so the controls section has to
    // stay last.
    for (const std::string& line : keyHintLines(playKeys_)) sections.back().lines.push_back(line);
    drawRulesOverlay(r, text, width, height, tr("ui.match3.action.rules"), sections, rulesKeys_.hint());
}

}  // namespace ui

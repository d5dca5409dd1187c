/*
 * Shows the race on screen and lets seat 0 play it by touch or keys while a turn driver plays the
 * other seats. The rules engine is changed at once when a move starts, whereas shown_ holds the
 * positions being drawn and catches up segment by segment until finishMove. Each frame, update
 * either advances that animation or lets the driver act, and render rebuilds layout and buttons
 * before drawing. The still board is kept in a texture and redrawn only when its size, renderer or
 * words change.
 */
#include "games/board/feixingqi/feixingqi_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/board/board_screen_kit.h"
#include "games/engine.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using namespace feixingqi;

constexpr std::uint32_t kSeatColour[4] = {0xff2b39c0, 0xff189ac7, 0xffb46d2e, 0xff578b2e};
constexpr std::uint32_t kSeatTint[4] = {0xffc2c9f3, 0xffb0e2f6, 0xfff0dac6, 0xffcee2c4};

// Walking costs this much per square, while a flight takes its fixed time whatever the distance.
constexpr std::uint32_t kWalkMs = 78;
constexpr std::uint32_t kFlightMs = 520;
constexpr int kAutoTurnBudget = 2000;

// The alpha sits in the top byte; the other three are kept as they are.
std::uint32_t withAlpha(std::uint32_t c, int alpha) {
    return (c & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

// Centre of the half of a split cell that carries `colour`, in cells from
// the cell's top-left; the cell's centre otherwise.
void markOffset(int cell, int colour, float& ox, float& oy) {
    ox = oy = 0.5f;
    int a = -1, b = -1, corner = -1;
    if (!splitCellInfo(cell, &a, &b, &corner)) return;
    static const float kB[4][2] = {{1.f / 3, 1.f / 3}, {2.f / 3, 1.f / 3}, {1.f / 3, 2.f / 3}, {2.f / 3, 2.f / 3}};
    // The offsets are the centres of the two triangles. Corners are numbered so that 3 - corner is
    // the opposite one. Cell 6 has half b at bottom-left, so colour 0 is marked at (1/3, 2/3) and
    // colour 3 at (2/3, 1/3).
    const int use = colour == b ? corner : 3 - corner;
    ox = kB[use][0];
    oy = kB[use][1];
}

// Degrees turn clockwise on screen because rows grow downwards: 0 points right and 90 down.
// Colours 0 to 3 get 0, 90, 180 and 270.
double flightAngle(int colour) {
    const GridPos a = cellGrid(cellAt(colour, kFlySquare));
    const GridPos b = cellGrid(cellAt(colour, pathTable().flyTarget[colour]));
    if (a.row == b.row) return b.col > a.col ? 0.0 : 180.0;
    return b.row > a.row ? 90.0 : 270.0;
}

const char* const kDieFaces[6] = {"\xE2\x9A\x80", "\xE2\x9A\x81", "\xE2\x9A\x82",
                                  "\xE2\x9A\x83", "\xE2\x9A\x84", "\xE2\x9A\x85"};

}  // namespace

std::unique_ptr<MiniGameScreen> makeFeiXingQiScreen(const MiniGameContext& context) {
    return std::make_unique<FeiXingQiScreen>(context);
}

// Reads comma-separated seat:plane:position entries into the drawn positions only. "0:1:31,2:0:57"
// draws seat 0's second plane on 31 and seat 2's first plane at the goal. A piece that does not
// parse, or names no such seat or plane, is skipped.
void applyFeiXingQiDisplay(const char* text, int shown[kColours][kPlanes]) {
    if (!text) return;
    std::string all(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t comma = all.find(',', start);
        const std::string piece = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int seat = 0, plane = 0, pos = 0;
        if (std::sscanf(piece.c_str(), "%d:%d:%d", &seat, &plane, &pos) == 3 && seat >= 0 && seat < kColours &&
            plane >= 0 && plane < kPlanes)
            shown[seat][plane] = pos;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

namespace {

// Live screens, so a renderer going away takes their cached boards with it.
std::vector<FeiXingQiScreen*>& liveScreens() {
    static std::vector<FeiXingQiScreen*> screens;
    return screens;
}

// Runs over all live screens; releaseBoard itself ignores a renderer that does not own the cached
// board.
void forgetBoards(SDL_Renderer* renderer) {
    for (FeiXingQiScreen* screen : liveScreens()) screen->releaseBoard(renderer);
}

}  // namespace

FeiXingQiScreen::FeiXingQiScreen(const MiniGameContext& context)
    : context_(context),
      clock_(contextTicks(context)),
      seeds_(&games::roundSeed) {
    // The static initialiser registers the hook once for the whole program, however many screens
    // are made.
    static const bool hooked = (addRendererForgetHook(&forgetBoards), true);
    (void)hooked;
    // The list holds plain pointers, so the destructor must take this one out again.
    liveScreens().push_back(this);
    buildKeyTables();
}

// Builds the key tables for play, the result panel and the rules page. The handlers capture this,
// so the tables are tied to this very object.
void FeiXingQiScreen::buildKeyTables() {
    const auto leave = [this] { done_ = true; };
    const auto rules = [this] { rulesOpen_ = true; };
    // Space runs the focused button: the roll, or the plane it names.
    const auto focused = [this] {
        // Rebuilding first matters: buildButtons may shift the focus off a disabled button, and
        // actions_ must match the buttons it is indexed with. The result is -1 for the roll, a
        // plane number, or -2 when nothing can be pressed.
        buildButtons();
        const auto at = static_cast<std::size_t>(focus_);
        return at < buttons_.size() && !buttons_[at].disabled ? actions_[at] : -2;
    };
    const auto press = [this] {
        buildButtons();
        runAction(actions_[static_cast<std::size_t>(focus_)]);
    };
    // Confirm is bound twice with conditions that exclude each other, so that the label can name
    // what the press will do, a roll or a plane move.
    playKeys_.on(input::Tap, "", [this](const input::Event& e) { tapPlaying(e.x, e.y); })
        .on(input::Confirm, "ui.fxq.action.roll", press, [this, focused] { return mine() && focused() == -1; })
        .on(input::Confirm, "ui.fxq.key.move_plane", press, [this, focused] { return mine() && focused() >= 0; })
        .on(input::Move, "ui.fxq.key.choose",
            [this](const input::Event& e) {
                buildButtons();
                const int n = static_cast<int>(buttons_.size());
                // A horizontal step takes precedence over a vertical one; left and up go back,
                // right and down go forward.
                const int dir = (e.dx != 0 ? e.dx : e.dy) < 0 ? -1 : 1;
                for (int i = 0; i < n; ++i) {
                    // Wraps in both directions: with 3 buttons, going back from 0 gives 2. The
                    // loop passes over disabled buttons and stops after one full round.
                    focus_ = ((focus_ + dir) % n + n) % n;
                    if (!buttons_[static_cast<std::size_t>(focus_)].disabled) break;
                }
            },
            [this] { return mine() && enabledButtons() > 1; })
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);

    // The rectangles go in by address because drawResult sets them only when the panel is drawn.
    resultKeys_ = AgainExitKeys{"ui.fxq.key.choose", "ui.fxq.action.again", "ui.fxq.action.exit", &againRect_,
                                &resultExitRect_, &resultFocus_, [this] { newGame(); }, leave, rules, {}}
                      .table();

    rulesKeys_ = rulesPageKeys([this] { rulesOpen_ = false; });
    // Every other key closes the page too; the arrows do nothing there.
    addCloseOnOtherInputs(rulesKeys_, [this] { rulesOpen_ = false; }, false);
}

// The rules page comes first because it can be opened from the result panel as well, and its keys
// must then win.
const KeyTable* FeiXingQiScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (engine_.over) return &resultKeys_;
    return &playKeys_;
}

int FeiXingQiScreen::enabledButtons() {
    buildButtons();
    int n = 0;
    for (const Button& b : buttons_) n += b.disabled ? 0 : 1;
    return n;
}

FeiXingQiScreen::~FeiXingQiScreen() {
    // A null renderer frees the texture whoever owns it.
    releaseBoard(nullptr);
    auto& screens = liveScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

// A texture belongs to the renderer that made it, so a call naming another renderer leaves it
// alone. Both fields are cleared, which makes a second call harmless and has drawCachedBoard build
// a new board.
void FeiXingQiScreen::releaseBoard(SDL_Renderer* renderer) {
    if (!boardTexture_ || (renderer && renderer != boardRenderer_)) return;
    SDL_DestroyTexture(boardTexture_);
    boardTexture_ = nullptr;
    boardRenderer_ = nullptr;
}

bool FeiXingQiScreen::init(std::string* error) {
    // Text is drawn every frame: a context without a text cache cannot run.
    if (!canvasReady(context_, "feixingqi", 0, 0, error)) return false;
    automatic_ = std::getenv("OV_FXQ_AUTO") != nullptr;
    TurnDriver<int>::Rules rules;
    // The engine already names the next seat while the last move is still being shown. Reporting
    // no seat until then keeps the driver from playing into the animation.
    rules.seatToMove = [this] { return engine_.over || animating_ ? -1 : engine_.current; };
    // Actions are plain numbers throughout this screen: -1 rolls the die and 0 to 3 move that
    // plane.
    rules.computerMove = [this](int) { return engine_.phase == 0 ? -1 : aiChoosePlane(engine_); };
    // A refusal comes back as a word and an accepted action as an empty string. startMove returns
    // nothing, so whatever it would reject has to be caught here beforehand.
    rules.apply = [this](int, const int& action) {
        if (action < 0) {
            if (engine_.phase != 0) return std::string("pick");
            rollDie();
            return std::string();
        }
        if (engine_.phase != 1) return std::string("roll");
        // The bound protects the array access; a number past the last plane becomes position 0 and
        // is refused as illegal.
        const int from = action < kPlanes ? engine_.pos[engine_.current][action] : 0;
        if (from < 1 || from >= kGoal) return std::string("illegal");
        startMove(action);
        return std::string();
    };
    rules.legalMoves = [this](int) {
        std::vector<int> moves;
        if (engine_.phase == 0) return std::vector<int>{-1};
        for (int k = 0; k < kPlanes; ++k)
            if (engine_.pos[engine_.current][k] >= 1 && engine_.pos[engine_.current][k] < kGoal) moves.push_back(k);
        return moves;
    };
    rules.over = [this] { return engine_.over; };
    // newGame uses driver_, so the driver has to exist before the call below.
    driver_ = std::make_unique<TurnDriver<int>>("fxq", clock_, std::move(rules));
    driver_->autoRun.on = automatic_;
    driver_->autoRun.budget = kAutoTurnBudget;
    newGame();
    return true;
}

// Serves the first game and each replay. The match seed is taken once, and every new game draws
// the next deal from it, so replays differ from each other but follow from the context's seed.
void FeiXingQiScreen::newGame() {
    if (!seeded_) seeds_.startMatch(context_.seed);
    seeded_ = true;
    const std::uint32_t seed = seeds_.nextDeal();
    // The qualified name is needed, since this member function hides the rules' newGame.
    engine_ = feixingqi::newGame(seed);
    std::memset(shown_, 0, sizeof shown_);
    log_.clear();
    addLog("ui.fxq.log.start");
    segments_.clear();
    segment_ = 0;
    animating_ = false;
    animSeat_ = animPlane_ = -1;
    done_ = won_ = rulesOpen_ = false;
    resultFocus_ = 0;
    focus_ = 0;
    turns_ = 0;
    driver_->autoRun.reported = false;
    driver_->schedule(700);
    // Comes last so that the cleared positions do not overwrite it. The engine is not changed: the
    // planes are only drawn elsewhere until a move, launch or hit updates them.
    applyFeiXingQiDisplay(std::getenv("OV_FXQ_DISPLAY"), shown_);
}

// Takes over a whole state and copies its positions to the drawn ones, dropping any animation that
// would otherwise write an old move's positions over them.
void FeiXingQiScreen::setEngine(const GameState& state) {
    engine_ = state;
    for (int c = 0; c < kColours; ++c)
        for (int k = 0; k < kPlanes; ++k) shown_[c][k] = state.pos[c][k];
    animating_ = false;
}

// The seat is clamped, so an out-of-range number gets the nearest seat's name.
std::string FeiXingQiScreen::seatName(int seat) const {
    static const char* const kKeys[4] = {"ui.fxq.seat.me", "ui.fxq.seat.ai1", "ui.fxq.seat.ai2", "ui.fxq.seat.ai3"};
    return lookupText(kKeys[std::clamp(seat, 0, 3)]);
}

// The key is looked up and filled in now, so lines already logged keep their language. The oldest
// line goes once there are more than seven.
void FeiXingQiScreen::addLog(const std::string& key, const std::string& p0, const std::string& p1,
                             const std::string& p2) {
    log_.push_back(fillPlaceholders(lookupText(key), p0, p1, p2, ""));
    while (log_.size() > 7) log_.pop_front();
}

// Rolls for the seat to move and reports the result in sound and log. A launch is shown at once,
// without an animation.
void FeiXingQiScreen::rollDie() {
    if (engine_.over || engine_.phase != 0) return;
    // Read before the roll, because a roll with nothing to move already passes the turn to the
    // next seat.
    const int seat = engine_.current;
    const RollResult r = roll(engine_);
    if (!r.ok) return;
    playSound(context_, "thud");
    const bool player = seat == 0;
    addLog(seatTemplateKey("ui.fxq.log.roll", player), seatName(seat), std::to_string(r.die));
    if (r.launched) {
        addLog(seatTemplateKey("ui.fxq.log.launch", player), seatName(seat), std::to_string(r.launchedPlane + 1));
        shown_[seat][r.launchedPlane] = 1;
        playSound(context_, "select");
        driver_->schedule(700);
    }
    // A roll that leaves nothing to move counts as a turn; otherwise startMove does the counting.
    if (r.turnEnded) {
        addLog(seatTemplateKey("ui.fxq.log.none", player), seatName(seat));
        ++turns_;
    }
    if (r.rollAgain) addLog(seatTemplateKey("ui.fxq.log.six", player), seatName(seat));
    if (engine_.phase == 1 && seat != 0) driver_->schedule(520);
}

// Applies the whole move to the engine first and then splits it into segments to show. From here
// until finishMove the engine and the drawn positions differ.
void FeiXingQiScreen::startMove(int plane) {
    if (engine_.over || engine_.phase != 1 || plane < 0 || plane >= kPlanes) return;
    const int seat = engine_.current;
    // Must be read before applyMove overwrites it; the first segment starts here.
    const int from = engine_.pos[seat][plane];
    const MoveResult r = applyMove(engine_, plane);
    if (!r.ok) return;
    ++turns_;
    moveResult_ = r;
    animSeat_ = seat;
    animPlane_ = plane;
    segments_.clear();
    // The walk goes straight to the landing, even after a bounce: from 55 with a 5 it is one step
    // back to 54, not a trip to the goal and back. A jump adds a second walk of 4 squares, and a
    // flight a segment that glides.
    segments_.push_back(MoveSegment{from, r.stops[0], false});
    if (r.stageCount == 2) segments_.push_back(MoveSegment{r.stops[0], r.stops[1], r.flew});
    segment_ = 0;
    segmentStart_ = clock_.now();
    flightProgress_ = 0.0f;
    animating_ = true;
}

// Each segment is timed from its own start, so a late frame in one does not shorten the next.
void FeiXingQiScreen::nextSegment(std::uint32_t now) {
    ++segment_;
    segmentStart_ = now;
    flightProgress_ = 0.0f;
    if (segment_ >= segments_.size()) finishMove();
}

void FeiXingQiScreen::animate(std::uint32_t now) {
    if (segment_ >= segments_.size()) {
        finishMove();
        return;
    }
    const MoveSegment& s = segments_[segment_];
    if (s.flight) {
        // Capped at 1 so that a late frame cannot carry the plane past its target.
        flightProgress_ = std::min(static_cast<float>(now - segmentStart_) / static_cast<float>(kFlightMs), 1.0f);
        if (flightProgress_ >= 1.0f) {
            shown_[animSeat_][animPlane_] = s.to;
            nextSegment(now);
        }
        return;
    }
    // A bounce can end where it began, as from 54 with a 6 (60 becomes 54). There is then nothing
    // to walk and the segment ends at once.
    const int d = std::abs(s.to - s.from);
    if (d > 0) {
        // Position follows elapsed time, not frames. On a walk from 5 to 7 the plane stands on 6
        // after 78 ms and on 7 after 156. A slow frame may skip squares, but min stops it at the
        // target.
        const int k = static_cast<int>((now - segmentStart_) / kWalkMs);
        const int step = std::min(k, d);
        const int at = s.from + (s.to > s.from ? step : -step);
        // The sound plays once per change of square, not once per frame.
        if (at != shown_[animSeat_][animPlane_]) {
            shown_[animSeat_][animPlane_] = at;
            playSound(context_, "step");
        }
        if (k < d) return;
    }
    nextSegment(now);
}

// Brings the drawn positions in line with the engine and reports the move. It needs only
// moveResult_ and the animated seat and plane, so computerStep can call it straight after
// startMove without showing any segment.
void FeiXingQiScreen::finishMove() {
    animating_ = false;
    const MoveResult& r = moveResult_;
    const int seat = animSeat_;
    const std::string plane = std::to_string(animPlane_ + 1);
    shown_[seat][animPlane_] = r.final;
    addLog(seatTemplateKey("ui.fxq.log.move", seat == 0), seatName(seat), plane,
           std::to_string(std::abs(r.final - r.from)));
    // Logs the length of the second stage: 4 for a jump, 16 for a flight from 15 to 31.
    if (r.jumped) addLog("ui.fxq.log.jump", plane, std::to_string(r.stops[1] - r.stops[0]));
    if (r.flew) addLog("ui.fxq.log.fly", plane, std::to_string(r.stops[1] - r.stops[0]));
    // Every plane sent home is listed, so the drawing never keeps one where it stood.
    for (int i = 0; i < r.hitCount; ++i) {
        shown_[r.hits[i].colour][r.hits[i].plane] = 0;
        addLog(seatTemplateKey("ui.fxq.log.hit", r.hits[i].colour == 0), plane, seatName(r.hits[i].colour),
               std::to_string(r.hits[i].plane + 1));
        playSound(context_, "capture");
    }
    if (r.reachedGoal) {
        addLog("ui.fxq.log.home", plane);
        playSound(context_, "win");
    }
    // The engine has been over since startMove, but the result flag and its sound wait until the
    // last move has been shown.
    if (engine_.over) {
        won_ = engine_.winner == 0;
        playSound(context_, won_ ? "win" : "lose");
    } else {
        driver_->schedule(650);
    }
}

// Returns false when the game has ended or the guard runs out on an ended game, and true after a
// move or a passed turn.
bool FeiXingQiScreen::computerStep() {
    // One turn of the seat to move: rolls until it moves a plane or the turn passes.
    const int seat = engine_.current;
    for (int guard = 0; guard < 64 && !engine_.over && engine_.current == seat; ++guard) {
        if (engine_.phase == 0) {
            rollDie();
            // The roll passed the turn. After a launch the seat is unchanged, so the loop goes
            // round for its extra roll.
            if (engine_.phase == 0 && engine_.current != seat) return true;
            continue;
        }
        // Phase 1 always has a movable plane, so the choice is valid here, and the animation is
        // finished on the spot.
        startMove(aiChoosePlane(engine_));
        while (animating_) finishMove();
        return true;
    }
    return !engine_.over;
}

void FeiXingQiScreen::runAutomatic() {
    driver_->runAuto(
        [this](bool finished) {
            return finished ? "winner=" + std::to_string(engine_.winner) + " turns=" + std::to_string(turns_)
                            : std::string();
        },
        [this] { return computerStep(); });
}

// Advances the clock first, then does one thing per frame: animate, play automatically or let the
// driver take a turn.
void FeiXingQiScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    // Must come before the test for the end. A winning move sets engine_.over at its start, and
    // returning early would leave its animation and finishMove undone.
    if (animating_) {
        animate(nowTicks);
        return;
    }
    if (engine_.over) return;
    if (automatic_ && driver_->autoRun.on) {
        runAutomatic();
        return;
    }
    if (driver_->turn()) driver_->schedule(650);
}

void FeiXingQiScreen::runAction(int action) {
    if (action < 0)
        rollDie();
    else
        startMove(action);
}

// Exit and rules answer during any seat's turn; the action buttons only during seat 0's.
void FeiXingQiScreen::tapPlaying(int x, int y) {
    if (rectContains(exitRect_, x, y)) {
        done_ = true;
        return;
    }
    if (rectContains(rulesRect_, x, y)) {
        rulesOpen_ = true;
        return;
    }
    if (engine_.current != 0) return;
    // Rebuilt so that the rectangles tested here belong to the engine's present phase and not to
    // the last frame drawn.
    buildButtons();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (b.disabled || !rectContains(SDL_Rect{b.x, b.y, b.w, b.h}, x, y)) continue;
        // The focus follows the tap, so a later key press continues from the button that was
        // touched.
        focus_ = static_cast<int>(i);
        runAction(actions_[i]);
        return;
    }
}

std::string FeiXingQiScreen::debugState() const {
    if (engine_.over) return won_ ? "win" : "lose";
    return "playing seat " + std::to_string(engine_.current);
}

// ---------------------------------------------------------------- layout

void FeiXingQiScreen::computeLayout(int w, int h) {
    w_ = w;
    h_ = h;
    boardSize_ = std::max(std::min(static_cast<int>(w * 0.62), h - 24), 320);
    bx_ = 12;
    by_ = (h - boardSize_) / 2;
    cell_ = static_cast<float>(boardSize_) / 13.0f;
    px_ = boardSize_ + 28;
    py_ = 12;
    ph_ = h - 24;
    pw_ = std::max(w - px_ - 12, 200);
    exitRect_ = SDL_Rect{px_ + pw_ - 96, 12, 96, 40};
    rulesRect_ = SDL_Rect{px_ + pw_ - 200, 12, 96, 40};
}

// Rebuilds the buttons and their parallel list of actions; both must be filled in the same order,
// since one index serves both. The roll button is added in every phase, so the lists are never
// empty and focus 0 is valid.
void FeiXingQiScreen::buildButtons() {
    buttons_.clear();
    actions_.clear();
    const bool playable = mine();
    buttons_.push_back(buttonOn(SDL_Rect{px_, py_ + ph_ - 68, pw_, 40},
                                lookupText(engine_.phase == 1 ? "ui.fxq.action.pick" : "ui.fxq.action.roll"), 0xff1e4b7a,
                                !(playable && engine_.phase == 0)));
    actions_.push_back(-1);
    if (playable && engine_.phase == 1) {
        const int t = (pw_ - 6) / 2;
        int n = 0;
        for (int k = 0; k < kPlanes; ++k) {
            const int p = engine_.pos[0][k];
            if (p < 1 || p >= kGoal) continue;
            // Shows the full gain, with jump, flight or bounce included: from 9 with a 6 the plane
            // lands on 15 and flies to 31, shown as +22, while 55 with a 5 shows -1.
            const int delta = computeMove(0, p, engine_.lastRoll).final - p;
            // Buttons go two to a row and the rows grow upwards from the roll button. n counts the
            // buttons made, so planes that cannot move leave no gaps.
            buttons_.push_back(buttonOn(SDL_Rect{px_ + (n % 2) * (t + 6), py_ + ph_ - 68 - 46 - (n / 2) * 44, t, 40},
                                        fillPlaceholders(lookupText("ui.fxq.plane.btm"), std::to_string(k + 1),
                                                         (delta >= 0 ? "+" : "") + std::to_string(delta), "", ""),
                                        0xff2a4a5a));
            actions_.push_back(k);
            ++n;
        }
    }
    // The number of buttons shrinks when a pick is over, so an old focus may point past the end.
    if (focus_ < 0 || focus_ >= static_cast<int>(buttons_.size())) focus_ = 0;
    // Space always has a button to press when there is one: a disabled focus
    // moves to the first enabled button (a plane, while the roll waits).
    if (buttons_[static_cast<std::size_t>(focus_)].disabled)
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (!buttons_[i].disabled) {
                focus_ = static_cast<int>(i);
                break;
            }
    // The focused button is drawn like one under the pointer.
    buttons_[static_cast<std::size_t>(focus_)].hovered = true;
}

// ---------------------------------------------------------------- drawing

// The fly squares' mark, the same face in every language but written in
// Traditional Chinese as Traditional Chinese writes it.
const char* FeiXingQiScreen::flyMark() { return currentLanguage() == "zh_tw" ? "飛" : "飞"; }

// Centres the visible ink of the text on (x, y), not its line box, so single digits and symbols
// sit in the middle of their discs and cells.
void FeiXingQiScreen::drawCentredText(TextCache& text, const std::string& s, float x, float y, double angle,
                                      std::uint32_t colour, int size) const {
    int tw = 0, th = 0;
    text.measureText(s, size, tw, th);
    int ix = 0, iy = 0, iw = tw, ih = th;
    // When no ink can be measured, the whole text box stands in for it.
    if (!text.computeInkBounds(s.c_str(), size, ix, iy, iw, ih) || iw <= 0 || ih <= 0) {
        ix = iy = 0;
        iw = tw;
        ih = th;
    }
    // Ink centre relative to the bottom-centre anchor, turned with the text.
    const double dx = ix + iw / 2.0 - tw / 2.0;
    // With a text height of 20 and ink from 4 to 14, the ink centre lies 11 above the anchor.
    // Unrotated, the anchor is then placed 11 below y.
    const double dy = iy + ih / 2.0 - th;
    const double a = angle * M_PI / 180.0;
    // The offset has to turn by the same angle as the text, or rotated marks would drift away from
    // their centre.
    const double rx = dx * std::cos(a) - dy * std::sin(a);
    const double ry = dx * std::sin(a) + dy * std::cos(a);
    text.drawTextRotated(s.c_str(), static_cast<int>(std::lround(x - rx)), static_cast<int>(std::lround(y - ry)), angle,
                         colour, size);
}

// Gives the place relative to the board's corner; callers add bx_ and by_. On a split cell it
// moves to the centre of the half the path uses.
void FeiXingQiScreen::planePixel(int colour, int position, float& fx, float& fy) const {
    const GridPos g = positionGrid(colour, position, 0);
    float ox = 0.5f, oy = 0.5f;
    if (position >= 1 && position <= kLastRing) {
        const int cell = cellAt(colour, position);
        const int half = halfAt(colour, position);
        int a = -1, b = -1, corner = -1;
        if (half >= 0 && splitCellInfo(cell, &a, &b, &corner)) markOffset(cell, half == 1 ? b : a, ox, oy);
    }
    fx = (static_cast<float>(g.col) + ox) * cell_;
    fy = (static_cast<float>(g.row) + oy) * cell_;
}

// Layout comes first because the buttons and all drawing use its measures. Planes go on after the
// board, as they are not part of the cached picture, and the rules and result panels cover the
// rest.
void FeiXingQiScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    computeLayout(width, height);
    buildButtons();
    if (!drawCachedBoard(r, text)) {
        fillRect(r, 0, 0, width, height, theme::background);
        drawBoard(r, text);
    }
    drawPlanes(r, text);
    drawPanel(r, text);
    if (rulesOpen_) drawRules(r, text);
    if (engine_.over) drawResult(r, text);
}

// Returns false whenever the copy cannot be used, and render then draws background and board
// directly, so a failure here costs speed but not the picture.
bool FeiXingQiScreen::drawCachedBoard(SDL_Renderer* r, TextCache& text) {
    // Only an unscaled output: a scaled one would blur the copy.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    int ow = 0, oh = 0;
    // The output must also match the layout size, because the texture is made in layout pixels and
    // copied one to one.
    if (sx != 1.0f || sy != 1.0f || SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ow != w_ || oh != h_) {
        releaseBoard(nullptr);
        return false;
    }
    // The two words painted into the board are part of the cache key, so a change of language
    // redraws it. The board's place and cell size follow from width and height, which are compared
    // as well.
    const std::string word = lookupText("ui.fxq.mark.goal") + "|" + flyMark();
    if (!boardTexture_ || boardRenderer_ != r || boardW_ != w_ || boardH_ != h_ || boardWord_ != word) {
        releaseBoard(nullptr);
        SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w_, h_);
        if (!made) return false;
        // The target and draw colour in use are saved here and put back after drawing, since the
        // caller may itself be drawing into a texture.
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
        SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
        if (SDL_SetRenderTarget(r, made) != 0) {
            // The new texture is not yet stored in boardTexture_, so it has to be freed here.
            SDL_DestroyTexture(made);
            return false;
        }
        // The board's own backdrop is opaque and covers everything it draws,
        // so the copied square matches drawing straight onto the frame.
        drawBoard(r, text);
        SDL_SetRenderTarget(r, previous);
        SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
        // Without blending the copy simply replaces the pixels below it, which is cheaper and
        // right for an opaque square.
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
        boardTexture_ = made;
        boardRenderer_ = r;
        boardW_ = w_;
        boardH_ = h_;
        boardWord_ = word;
    }
    // The opaque board square replaces the background under it, so only the
    // strips around it are filled.
    const SDL_Rect area{bx_ - 2, by_ - 2, boardSize_ + 4, boardSize_ + 4};
    if (SDL_RenderCopy(r, boardTexture_, &area, &area) != 0) return false;
    const SDL_Rect strips[] = {{0, 0, w_, area.y},
                               {0, area.y + area.h, w_, h_ - area.y - area.h},
                               {0, area.y, area.x, area.h},
                               {area.x + area.w, area.y, w_ - area.x - area.w, area.h}};
    // In a window smaller than the board a strip can come out with no width or height, or a
    // negative one, and is skipped.
    for (const SDL_Rect& s : strips)
        if (s.w > 0 && s.h > 0) fillRect(r, s.x, s.y, s.w, s.h, theme::background);
    return true;
}

// Draws everything that does not change during a game: hangars, flight lines, ring, marks, home
// columns and goal. Whatever depends on positions or turns must stay out, or the cached copy would
// show it outdated.
void FeiXingQiScreen::drawBoard(SDL_Renderer* r, TextCache& text) {
    const auto cellRect = [this](GridPos g) {
        const int side = static_cast<int>(cell_);
        return SDL_Rect{static_cast<int>(g.col * cell_) + bx_, static_cast<int>(g.row * cell_) + by_, side, side};
    };
    // Covers the same area that drawCachedBoard copies, with 2 pixels of margin; the two must stay
    // equal.
    fillRect(r, bx_ - 2, by_ - 2, boardSize_ + 4, boardSize_ + 4, 0xffd8ecf4);
    for (int c = 0; c < kColours; ++c) {
        const GridPos o = hangarOrigin(c);
        const SDL_Rect base = cellRect(o);
        const int side = static_cast<int>(3 * cell_);
        fillRect(r, base.x, base.y, side, side, kSeatTint[c]);
        fillBorder(r, base.x, base.y, side, side, 2, kSeatColour[c]);
        for (int k = 0; k < kPlanes; ++k) {
            // These discs mark the parking places; drawPlanes uses the same 0.48 offsets to stand
            // the planes on them.
            const float cx = (o.col + 1.5f + (k % 2 ? 0.48f : -0.48f)) * cell_ + bx_;
            const float cy = (o.row + 1.5f + (k > 1 ? 0.48f : -0.48f)) * cell_ + by_;
            drawCircle(r, cx, cy, static_cast<float>(static_cast<int>(0.3f * cell_)), theme::white);
        }
    }
    // Flight lines across the middle of the board.
    for (int c = 0; c < kColours; ++c) {
        const GridPos a = cellGrid(cellAt(c, kFlySquare));
        const GridPos b = cellGrid(cellAt(c, pathTable().flyTarget[c]));
        const bool horizontal = a.row == b.row;
        const int lo = horizontal ? std::min(a.col, b.col) : std::min(a.row, b.row);
        const int hi = horizontal ? std::max(a.col, b.col) : std::max(a.row, b.row);
        const double angle = flightAngle(c);
        for (int v = lo; v <= hi; ++v) {
            const GridPos g = horizontal ? GridPos{a.row, v} : GridPos{v, a.col};
            // A line shows only on cells nothing else uses. Colour 0 crosses row 3 from column 0
            // to 9, where the ring takes 0 to 3 and 9 and a home column takes 6, so it is drawn on
            // 4, 5, 7 and 8.
            bool occupied = g == goalGrid();
            for (int cell = 0; cell < kRingCells && !occupied; ++cell) occupied = cellGrid(cell) == g;
            for (int o = 0; o < kColours && !occupied; ++o)
                for (int i = 1; i <= 5; ++i) occupied = occupied || homeColumnGrid(o, i) == g;
            if (occupied) continue;
            const SDL_Rect rc = cellRect(g);
            // Setting the lowest bit makes the thickness odd, so the bar has a middle row of
            // pixels to centre on.
            const int thick = static_cast<int>(0.46f * cell_) | 1;
            if (horizontal)
                fillRect(r, rc.x, rc.y + rc.h / 2 - thick / 2, rc.w, thick, withAlpha(theme::white, 235));
            else
                fillRect(r, rc.x + rc.w / 2 - thick / 2, rc.y, thick, rc.h, withAlpha(theme::white, 235));
            drawCentredText(text, "\xE2\x9E\xA0", rc.x + rc.w / 2.0f, rc.y + rc.h / 2.0f, angle,
                            withAlpha(kSeatColour[c], 205), std::max(static_cast<int>(0.4f * cell_), 9));
        }
    }
    for (int cell = 0; cell < kRingCells; ++cell) {
        const SDL_Rect rc = cellRect(cellGrid(cell));
        const int ix = rc.x + 1, iy = rc.y + 1, iw = rc.w - 2, ih = rc.h - 2;
        // The whole cell gets the colour of half a first; on a split cell half b is then laid over
        // it.
        fillRect(r, ix, iy, iw, ih, withAlpha(kSeatColour[cellColour(cell)], 235));
        int a = -1, b = -1, corner = -1;
        if (splitCellInfo(cell, &a, &b, &corner)) {
            const bool top = corner <= 1;
            const bool left = corner == 0 || corner == 2;
            for (int row = 0; row < ih; ++row) {
                const float f = ih > 1 ? static_cast<float>(row) / static_cast<float>(ih - 1) : 0.0f;
                // Builds the triangle of half b one pixel row at a time. At a top corner the rows
                // shrink from full width to nothing, at a bottom corner they grow, and they hug
                // the side the corner is on.
                const int width = static_cast<int>(std::lround(iw * (top ? 1.0f - f : f)));
                if (width <= 0) continue;
                fillRect(r, left ? ix : ix + iw - width, iy + row, width, 1, withAlpha(kSeatColour[b], 235));
            }
        }
        strokeRect(r, ix, iy, iw, ih, 0x8cffffff);
    }
    for (int c = 0; c < kColours; ++c) {
        // Puts a mark on the half of the cell that carries the given colour, or in the middle of a
        // whole cell.
        const auto mark = [&](int cell, int colour, const char* s, double angle, float scale, int minSize) {
            const GridPos g = cellGrid(cell);
            float ox = 0.5f, oy = 0.5f;
            markOffset(cell, colour, ox, oy);
            drawCentredText(text, s, (g.col + ox) * cell_ + bx_, (g.row + oy) * cell_ + by_, angle, theme::white,
                            std::max(static_cast<int>(scale * cell_), minSize));
        };
        mark(startCell(c), c, std::to_string(c + 1).c_str(), 0.0, 0.42f, 9);
        {
            const TextRoleScope boardFace(TextRole::Artwork);
            mark(cellAt(c, kFlySquare), c, flyMark(), 0.0, 0.4f, 9);
        }
        mark(cellAt(c, pathTable().flyTarget[c]), c, "\xE2\x9C\x88", flightAngle(c) + 45.0, 0.36f, 10);
        for (int l = 1; l <= 5; ++l) {
            const SDL_Rect rc = cellRect(homeColumnGrid(c, l));
            // The opacity rises from 140 beside the ring to 220 beside the goal.
            fillRect(r, rc.x + 1, rc.y + 1, rc.w - 2, rc.h - 2, withAlpha(kSeatColour[c], 120 + 20 * l));
        }
    }
    const SDL_Rect goal = cellRect(goalGrid());
    fillRect(r, goal.x + 1, goal.y + 1, goal.w - 2, goal.h - 2, 0xff2a4a5a);
    fillBorder(r, goal.x + 1, goal.y + 1, goal.w - 2, goal.h - 2, 2, theme::white);
    // The word shrinks until it fits the cell ("Goal" is wider than one glyph).
    const std::string goalWord = lookupText("ui.fxq.mark.goal");
    int goalSize = std::max(static_cast<int>(0.52f * cell_), 10);
    // Measures at each size and stops at the first that leaves 8 pixels spare; size 8 is taken
    // without measuring.
    for (int tw = 0, th = 0; goalSize > 8; --goalSize) {
        text.measureText(goalWord, goalSize, tw, th);
        if (tw <= goal.w - 8) break;
    }
    drawCentredText(text, goalWord, goal.x + goal.w / 2.0f, goal.y + goal.h / 2.0f, 0.0, theme::white, goalSize);
}

// Draws from shown_, not from the engine, so planes stay where the animation has them and a hit
// plane goes home only when the move is finished.
void FeiXingQiScreen::drawPlanes(SDL_Renderer* r, TextCache& text) {
    struct Marker {
        int colour, plane;
        float fx, fy;
    };
    std::vector<Marker> markers;
    for (int c = 0; c < kColours; ++c) {
        const GridPos o = hangarOrigin(c);
        for (int k = 0; k < kPlanes; ++k) {
            const int p = shown_[c][k];
            // A finished plane is drawn in a corner of its own hangar, turned towards the hangar's
            // centre. It is left out of the markers, so it is not counted when planes are spread
            // apart.
            if (p >= kGoal) {
                const float fx = (o.col + 3 * (k % 2 ? 0.83f : 0.17f)) * cell_;
                const float fy = (o.row + 3 * (k > 1 ? 0.83f : 0.17f)) * cell_;
                const float cx = (o.col + 1.5f) * cell_, cy = (o.row + 1.5f) * cell_;
                const double angle = std::atan2(cy - fy, cx - fx) * 180.0 / M_PI + 45.0;
                drawCentredText(text, "\xE2\x9C\x88", fx + bx_, fy + by_, angle, kSeatColour[c],
                                std::max(static_cast<int>(0.44f * cell_), 10));
                continue;
            }
            Marker m{c, k, 0, 0};
            const bool flying = animating_ && c == animSeat_ && k == animPlane_ && segment_ < segments_.size() &&
                                segments_[segment_].flight;
            if (flying) {
                float ax = 0, ay = 0, bx = 0, by = 0;
                planePixel(c, segments_[segment_].from, ax, ay);
                planePixel(c, segments_[segment_].to, bx, by);
                // During a flight shown_ still holds the starting square, so the place is taken
                // from the segment's ends, in a straight line.
                m.fx = ax + (bx - ax) * flightProgress_;
                m.fy = ay + (by - ay) * flightProgress_;
            } else if (p > 0) {
                planePixel(c, p, m.fx, m.fy);
            } else {
                m.fx = (o.col + 1.5f + (k % 2 ? 0.48f : -0.48f)) * cell_;
                m.fy = (o.row + 1.5f + (k > 1 ? 0.48f : -0.48f)) * cell_;
            }
            markers.push_back(m);
        }
    }
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const Marker& m = markers[i];
        int n = 0, j = 0;
        for (std::size_t q = 0; q < markers.size(); ++q) {
            // Counts the markers on the same spot, this one included; j is its rank among them.
            // The pixel of tolerance absorbs rounding in the float positions.
            if (std::fabs(markers[q].fx - m.fx) < 1.0f && std::fabs(markers[q].fy - m.fy) < 1.0f) {
                ++n;
                if (q < i) ++j;
            }
        }
        // Spreads a stack evenly about the spot: two planes shift by 0.13 of a cell to either
        // side, and three by 0.26 with one in the middle.
        const float x = static_cast<float>(static_cast<int>((j - (n - 1) * 0.5f) * 0.26f * cell_ + m.fx) + bx_);
        const float y = static_cast<float>(static_cast<int>(m.fy) + by_);
        const int radius = static_cast<int>(cell_ * (n > 1 ? 0.27f : 0.32f));
        drawCircle(r, x, y, static_cast<float>(radius), theme::white);
        drawCircle(r, x, y, static_cast<float>(std::max(radius - 3, 3)), kSeatColour[m.colour]);
        drawCentredText(text, std::to_string(m.plane + 1), x, y, 0.0, theme::white, std::max(radius, 9));
    }
}

// Draws the side panel from top to bottom: title, seats, die and state, log, buttons and key hint.
void FeiXingQiScreen::drawPanel(SDL_Renderer* r, TextCache& text) {
    fillRect(r, px_, py_, pw_, ph_, 0xff161a1e);
    strokeRect(r, px_, py_, pw_, ph_, theme::border);
    // The title ends 8 pixels short of the rules button, whose left edge lies 200 from the panel's
    // right.
    drawTextInRectFitted(r, text, boardGameName(context_, "feixingqi"), SDL_Rect{px_ + 8, py_ + 2, pw_ - 216, 40},
                         theme::accent, 24, 14, false);
    for (auto [rect, key] : {std::pair{rulesRect_, "ui.fxq.action.rules"}, {exitRect_, "ui.fxq.action.exit"}}) {
        fillSdlRect(r, rect, 0xff34404a);
        strokeSdlRect(r, rect, theme::border);
        drawTextInRectFitted(r, text, lookupText(key), SDL_Rect{rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4},
                             0xffc8dceb, 16, 11);
    }
    for (int i = 0; i < kColours; ++i) {
        const int y = py_ + 52 + 24 * i;
        fillRect(r, px_ + 10, y + 4, 12, 12, kSeatColour[i]);
        drawTextInRectFitted(r, text, seatName(i), SDL_Rect{px_ + 28, y - 2, pw_ - 150, 24},
                             !engine_.over && engine_.current == i ? theme::accent : theme::text, 17, 11, false);
        const TextBox box(text, SDL_Rect{px_ + pw_ - 120, y - 2, 108, 24});
        drawTextRight(r, text, fillPlaceholders(lookupText("ui.fxq.count"), std::to_string(planesHome(engine_, i)), "",
                                                "", ""),
                      px_ + pw_ - 16, y + 1, theme::textDim, 16);
    }
    // lastRoll is 0 once a turn has passed, and then no die is shown.
    if (engine_.lastRoll >= 1 && engine_.lastRoll <= 6)
        drawCentredText(text, kDieFaces[engine_.lastRoll - 1], static_cast<float>(px_ + 33),
                        static_cast<float>(py_ + 171), 0.0, theme::accent, 46);
    const int b = py_ + 124;
    std::string state;
    if (engine_.over)
        state = lookupText(engine_.winner == 0 ? "ui.fxq.state.winMe" : "ui.fxq.state.loseMe");
    else
        state = fillPlaceholders(lookupText(seatTemplateKey(engine_.phase == 1 ? "ui.fxq.state.pick" : "ui.fxq.state.turn",
                                                            engine_.current == 0)),
                                 seatName(engine_.current), "", "", "");
    drawTextInRectFitted(r, text, state, SDL_Rect{px_ + 64, b + 20, pw_ - 74, 44}, theme::text, 16, 11, false);
    const int top = b + 78;
    const int height = ph_ - 280;
    if (height > 20) {
        fillRect(r, px_ + 10, top, pw_ - 20, height, 0xff0e1012);
        strokeRect(r, px_ + 10, top, pw_ - 20, height, 0xff34404a);
        // The log box ends 78 pixels above the panel's bottom, and two rows of plane buttons can
        // cover its lowest 80 pixels. Keeping 90 free holds the text clear of them. At least one
        // line is shown.
        const int fits = std::max(height - 90, 20) / 20;
        // When not all lines fit, the oldest are left out.
        const int first = std::max(static_cast<int>(log_.size()) - fits, 0);
        for (int i = first, row = 0; i < static_cast<int>(log_.size()); ++i, ++row)
            drawTextInRectFitted(r, text, log_[static_cast<std::size_t>(i)],
                                 SDL_Rect{px_ + 16, top + 1 + 20 * row, pw_ - 32, 20}, theme::textDim, 14, 11, false);
    }
    // Comes after the log because the plane buttons lie on top of its lower part.
    for (const Button& btn : buttons_) drawButton(r, text, btn, 17);
    // The rules page and the result panel list their keys on themselves.
    if (keyTable() == &playKeys_)
        drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{px_ + 4, py_ + ph_ - 26, pw_ - 8, 24},
                             theme::textDim, 14, 11);
}

void FeiXingQiScreen::drawResult(SDL_Renderer* r, TextCache& text) {
    // The dimming layer is translucent and needs blending, which is switched off again for the
    // opaque panel.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w_, h_, 0xd2000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int pw = std::min(w_ - 80, 560);
    const int ph = 320;
    const int x = (w_ - pw) / 2;
    const int y = (h_ - ph) / 2;
    const int cx = w_ / 2;
    fillRect(r, x, y, pw, ph, theme::panel);
    fillBorder(r, x, y, pw, ph, 2, theme::border);
    // Read from the engine and not from won_: the panel appears as soon as the engine is over,
    // while won_ is set only when the last move has finished showing.
    const bool win = engine_.winner == 0;
    drawTextInRectFitted(r, text, lookupText(win ? "ui.fxq.state.winMe" : "ui.fxq.state.loseMe"),
                      SDL_Rect{x + 16, y + 12, pw - 32, 60}, win ? theme::accent : theme::bad, 26, 16);
    for (int i = 0; i < kColours; ++i)
        drawTextInRectFitted(r, text,
                             seatName(i) + "  " +
                                 fillPlaceholders(lookupText("ui.fxq.count"), std::to_string(planesHome(engine_, i)),
                                                  "", "", ""),
                             SDL_Rect{x + 16, y + 78 + 28 * i, pw - 32, 28}, kSeatTint[i], 18, 12);
    drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{x + 16, y + 200, pw - 32, 44}, theme::textDim, 15, 11);
    // Stored in members because the result keys were given their addresses. They lie 20 pixels
    // apart, centred in the panel.
    againRect_ = SDL_Rect{cx - 160, y + 250, 150, 48};
    resultExitRect_ = SDL_Rect{cx + 10, y + 250, 150, 48};
    drawResultButtons(r, text, againRect_, lookupText("ui.fxq.action.again"), resultExitRect_,
                      lookupText("ui.fxq.action.exit"), resultFocus_, 18, 0xff1e4b7a, 0xff2a3a8b);
}

void FeiXingQiScreen::drawRules(SDL_Renderer* r, TextCache& text) {
    RulesSection section;
    for (const char* key : {"ui.fxq.rule.setup", "ui.fxq.rule.launch", "ui.fxq.rule.move", "ui.fxq.rule.jump",
                            "ui.fxq.rule.fly", "ui.fxq.rule.home", "ui.fxq.rule.extra", "ui.fxq.rule.win"})
        section.lines.push_back(lookupText(key));
    drawRulesOverlay(r, text, w_, h_, boardGameName(context_, "feixingqi"), {section}, rulesKeys_.hint());
}

}  // namespace ui

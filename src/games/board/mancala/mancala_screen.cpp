/*
 * Runs the mancala screen as a machine of phases over the rules in mancala. A move from a tap, a
 * key or the turn driver enters startMove, which plans it and launches bean flights while the
 * board stays unchanged; update waits for the phase to end, writes the result to the board and
 * goes on to capture, settling, the next turn or the final collection. Drawing combines the board
 * with flights_ and inFlight_, so that counts follow the beans on screen. init must succeed before
 * frames are run, since it supplies the layout, palette, generator and driver.
 */
#include "games/board/mancala/mancala_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "games/board/board_screen_kit.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Colours are packed 0xAABBGGRR, so this one is red 0x68, green 0x3A and blue 0x1C.
constexpr std::uint32_t kBoardFill = 0xFF1C3A68;
constexpr std::uint32_t kGrain = 0xFF22447C;
constexpr std::uint32_t kPitOuter = 0xFF2B5A8B;
constexpr std::uint32_t kPitInner = 0xFF88BBDD;
constexpr std::uint32_t kPitActive = 0xFFB2AE90;
constexpr std::uint32_t kPitActiveRim = 0xFFBE963C;
constexpr std::uint32_t kBadge = 0xFF182028;
constexpr std::uint32_t kDark = 0xFF161A1E;

constexpr std::uint32_t kThinkMs = 1300;
// Gap between the take-offs of two beans. A sowing flight lasts two such steps, and startMove
// relies on that when it computes the end of the phase.
constexpr std::uint32_t kSowStepMs = 150;
constexpr std::uint32_t kSowFlightMs = 300;
constexpr std::uint32_t kCaptureMs = 400;
constexpr std::uint32_t kSettleMs = 150;
constexpr std::uint32_t kCollectMs = 400;
constexpr std::uint32_t kResultDelayMs = 500;
// Longest wait for beans still in flight once the result is pending; after it the game is finished
// regardless.
constexpr std::uint32_t kResultForceMs = 5000;

const char* const kRuleKeys[7] = {"ui.mancala.rule.item1", "ui.mancala.rule.item2", "ui.mancala.rule.item3",
                                  "ui.mancala.rule.item4", "ui.mancala.rule.item5", "ui.mancala.rule.item6",
                                  "ui.mancala.rule.item7"};

// Only the presence of the variable counts: setting it to 0 still turns the traces on.
bool inputDebug() { return std::getenv("OV_INPUT_DEBUG") != nullptr; }

const char* phaseName(MoreDockLockGame::Phase p) {
    switch (p) {
        case MoreDockLockGame::Phase::Idle: return "idle";
        case MoreDockLockGame::Phase::Sowing: return "sowing";
        case MoreDockLockGame::Phase::Settling: return "settling";
        case MoreDockLockGame::Phase::Capturing: return "capturing";
        case MoreDockLockGame::Phase::AiWait: return "ai-wait";
        case MoreDockLockGame::Phase::Collecting: return "collecting";
        case MoreDockLockGame::Phase::Ended: return "ended";
    }
    return "?";
}

SDL_Rect sdlRect(const LayoutRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// Shifts the three colour channels by delta and makes the result opaque. Clamping keeps a channel
// from wrapping into its neighbour: 80 - 89 becomes 0 and 200 + 102 becomes 255.
std::uint32_t shade(std::uint32_t c, int delta) {
    const auto ch = [&](int shift) {
        const int v = static_cast<int>((c >> shift) & 0xFF) + delta;
        return static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// The number beside each pit: its text size and its gap to the pit.
struct PitCountFont {
    int size;
    int gap;
};
// Used both to draw the counts and to keep the status pill off them, so the two must share it. A
// pit 98 wide gives size 24 and gap 31; the lower limits of 14 and 8 hold for narrow pits.
PitCountFont pitCountFont(const MoreDockLockLayout& layout) {
    return {std::max(static_cast<int>(layout.pits.w * 0.25), 14), std::max(static_cast<int>(layout.pits.w * 0.32), 8)};
}

}  // namespace

std::unique_ptr<MiniGameScreen> makeMoreDockLockGame(const MiniGameContext& context) {
    return std::make_unique<MoreDockLockGame>(context);
}

MoreDockLockGame::MoreDockLockGame(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)) {
    // The handlers capture this, so the object must stay where it was built; a copy's handlers
    // would still act on the original.
    buildKeyTables();
}

// The arrows are listed by the directions that move the focus now.
void MoreDockLockGame::buildKeyTables() {
    // Leaving early never counts as a win, whatever won_ held before.
    const auto quit = [this] {
        won_ = false;
        done_ = true;
    };
    // The focus is tested for the pit range first, because 6 and 7 stand for the restart and exit
    // buttons and are no pit indices.
    const auto canSow = [this] {
        return phase_ == Phase::Idle && game_.turn == 0 && focus_ >= 0 && focus_ < mancala::kPits &&
               mancala::pitCount(game_.board, 0, focus_) > 0;
    };
    const auto sow = [this] { sowFocusedPit(focus_); };
    const auto restartNow = [this] { restart(clock_.now()); };
    // Builds a condition for one button; which is captured by value because the condition outlives
    // this call.
    const auto onButton = [this](int which) { return [this, which] { return focus_ == which; }; };
    const auto tap = [this](const input::Event& e) { tapPlaying(e.x, e.y); };
    // The same handler is entered twice, first with the sowing label and its condition, then
    // without a condition, because tapPlaying also serves the exit and restart areas outside the
    // player's turn.
    playKeys_.on(input::Tap, "ui.mancala.key.sow", tap, [this] { return phase_ == Phase::Idle && game_.turn == 0; })
        .on(input::Tap, "", tap);
    for (const MoveAxis axis : {MoveAxis::Up, MoveAxis::Down, MoveAxis::Left, MoveAxis::Right}) {
        // The condition below asks focusAfter about this step, which computes the target without
        // moving the focus.
        const input::Event step = KeyInput(input::Move, axis).event();
        playKeys_.on(KeyInput(input::Move, axis), "ui.mancala.key.choose",
                     [this](const input::Event& e) { moveFocus(e.dx, e.dy); },
                     [this, step] { return focusAfter(step.dx, step.dy) != focus_; });
    }
    // The three conditions exclude each other, since the focus is either on a pit, on 6 or on 7; a
    // press can mean only one of them.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        playKeys_.on(kind, "ui.mancala.key.sow", sow, canSow)
            .on(kind, "ui.mancala.action.restart", restartNow, onButton(6))
            .on(kind, "ui.common.action.exit", quit, onButton(7));
    }
    playKeys_.on(input::Back, "ui.common.action.exit", quit).on(input::Start, "", quit);

    // Unlike quit, this leaves won_ as finishGame set it.
    const auto leave = [this] { done_ = true; };
    endedKeys_.on(input::Tap, "ui.mancala.key.back", leave)
        .on(input::Confirm, "ui.mancala.key.back", leave)
        .on(input::Enter, "ui.mancala.key.back", leave)
        .on(input::Back, "ui.mancala.key.back", leave)
        .on(input::Start, "", leave);
}

// onEvent and the hint line both ask here, so the keys shown are those that work in the present
// phase.
const KeyTable* MoreDockLockGame::keyTable() const { return phase_ == Phase::Ended ? &endedKeys_ : &playKeys_; }

bool MoreDockLockGame::init(std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Text is drawn every frame, so a missing text cache is as fatal as a
    // missing renderer.
    if (!canvasReady(context_, "moreDockLock", 1280, 720, error,
                     {"ui.mancala.error.no_renderer", "ui.mancala.error.res_1280"}))
        return false;
    // Starts from the defaults on each init, because applying the rules changes only the keys that
    // are present.
    layout_ = MoreDockLockLayout{};
    if (context_.rules) applyMoreDockLockLayout(layout_, context_.rules->minigame_rules);
    std::string why;
    // The palette has to be there before restart below, which gives each bean its colour index
    // from the palette's size.
    if (!loadMoreDockLockColors(core::joinPath(core::findDataDir(), "minigame/moredocklock_colors.json"), palette_,
                                &why))
        return fail(why);
    const std::uint32_t seed = contextSeed(context_);
    // Seeded here and not in restart, so a restarted game continues the noise sequence instead of
    // repeating it.
    rng_ = std::make_unique<core::CountedRng>(seed);

    TurnDriver<int>::Rules rules;
    // Names the computer's seat only while it is waiting to move; during the player's turn and
    // every animation there is no seat for the driver to play.
    rules.seatToMove = [this] { return phase_ == Phase::AiWait ? 1 : -1; };
    rules.computerMove = [this](int) { return computerPit(); };
    // The driver's move takes the same path as the player's, so both get the same checks and
    // flights.
    rules.apply = [this](int seat, const int& pit) {
        return startMove(seat, pit, clock_.now()) ? std::string() : std::string("illegal");
    };
    rules.legalMoves = [this](int seat) {
        std::vector<int> pits;
        for (int p = 0; p < mancala::kPits; ++p)
            if (mancala::pitCount(game_.board, seat, p) > 0) pits.push_back(p);
        return pits;
    };
    rules.over = [this] { return phase_ == Phase::Ended; };
    driver_ = std::make_unique<TurnDriver<int>>("mdl", clock_, std::move(rules));
    // Comes last because it places the beans with the layout and palette loaded above.
    restart(clock_.now());
    return true;
}

// Returns the game, the flights and the pending result to their starting values. A delay already
// scheduled in the driver is not cancelled here, but update consults the driver only in AiWait,
// and nextTurn schedules anew on entering that phase.
void MoreDockLockGame::restart(std::uint32_t now) {
    game_ = mancala::newGame();
    flights_.clear();
    std::fill(inFlight_.begin(), inFlight_.end(), false);
    plan_ = mancala::SowPlan{};
    phase_ = Phase::Idle;
    phaseEnd_ = 0;
    sowSide_ = 0;
    sowPit_ = -1;
    collectSide_ = focus_ = playerScore_ = computerScore_ = 0;
    won_ = done_ = false;
    resultText_.clear();
    finalPending_ = false;
    // Zero in finalAt_ means that no time for the result has been set yet.
    finalStart_ = finalAt_ = 0;
    collectApplied_ = false;
    settleAt_ = 0;
    extraTurn_ = false;
    turnsPassed_ = 0;
    now_ = now;
    // Needs the new board in place, since it reads the pits to find each bean's slot.
    dealSeedPositions();
    autoFocus();
}

// Replaces the position of a running game. restart comes first to drop flights and any pending
// result of the old game, and the beans are placed a second time because restart placed them for
// the starting board.
void MoreDockLockGame::setBoard(const mancala::Board& board, int turn) {
    restart(clock_.now());
    game_.board = board;
    game_.turn = turn;
    dealSeedPositions();
    phase_ = turn == 1 ? Phase::AiWait : Phase::Idle;
    // The driver does not exist before init, hence the null test.
    if (turn == 1 && driver_) driver_->schedule(kThinkMs);
}

// Puts every bean straight into its slot, without a flight. The index of an id in its pit or store
// is its slot number, so the order of those lists decides where beans lie.
void MoreDockLockGame::dealSeedPositions() {
    const int colours = static_cast<int>(palette_.size());
    // The colour depends on the id alone, so a bean keeps it all game: with 5 colours bean 7 gets
    // index 2. An empty palette gives 0 and avoids a remainder by zero.
    for (int i = 0; i < mancala::kSeeds; ++i) seeds_[static_cast<std::size_t>(i)].colourIndex = colours ? i % colours : 0;
    for (int s = 0; s < mancala::kSides; ++s) {
        for (int p = 0; p < mancala::kPits; ++p) {
            const auto& pit = game_.board.pits[s][p];
            for (std::size_t k = 0; k < pit.size(); ++k) {
                const SlotPos at = mancalaPitSlot(layout_, s, p, static_cast<int>(k));
                seeds_[static_cast<std::size_t>(pit[k])].x = at.x;
                seeds_[static_cast<std::size_t>(pit[k])].y = at.y;
            }
        }
        const auto& store = game_.board.stores[s];
        for (std::size_t k = 0; k < store.size(); ++k) {
            const SlotPos at = mancalaStoreSlot(layout_, s, static_cast<int>(k));
            seeds_[static_cast<std::size_t>(store[k])].x = at.x;
            seeds_[static_cast<std::size_t>(store[k])].y = at.y;
        }
    }
}

// Moves the focus off a pit that has become empty, to the first filled one. A focused button is
// left alone, so the player's choice survives the computer's turn.
void MoreDockLockGame::autoFocus() {
    if (focus_ == 6 || focus_ == 7) return;
    if (focus_ >= 0 && focus_ < mancala::kPits && mancala::pitCount(game_.board, 0, focus_) > 0) return;
    // Stays on the restart button if the loop finds the whole row empty.
    focus_ = 6;
    for (int p = 0; p < mancala::kPits; ++p) {
        if (mancala::pitCount(game_.board, 0, p) > 0) {
            focus_ = p;
            break;
        }
    }
    if (inputDebug()) std::fprintf(stderr, "[mdl-focus] auto -> %d\n", focus_);
}

// Computes where a step would lead without changing anything, as the key conditions need. Among
// the pits only vertical steps count, and empty pits are skipped: with beans only in pits 1 and 3,
// down goes from 1 to 3 and then to 6, while up from 1 stays.
int MoreDockLockGame::focusAfter(int dx, int dy) const {
    if (dx == 0 && dy == 0) return focus_;
    const auto filled = [this](int p) { return mancala::pitCount(game_.board, 0, p) > 0; };
    if (focus_ >= 0 && focus_ < mancala::kPits) {
        if (dy < 0) {
            for (int p = focus_ - 1; p >= 0; --p)
                if (filled(p)) return p;
        } else if (dy > 0) {
            for (int p = focus_ + 1; p < mancala::kPits; ++p)
                if (filled(p)) return p;
            // No filled pit lies below, so the focus leaves the column for the restart button.
            return 6;
        }
        return focus_;
    }
    if (dy < 0) {
        // Up from exit passes through restart first; from restart it goes to the lowest filled
        // pit, or to pit 0 when there is none.
        if (focus_ == 7) return 6;
        for (int p = mancala::kPits - 1; p >= 0; --p)
            if (filled(p)) return p;
        return 0;
    }
    // Of the two buttons, down and right lead towards 7 and left towards 6; the limits make
    // further steps stay put.
    if (dy > 0 || dx > 0) return std::min(focus_ + 1, 7);
    return std::max(focus_ - 1, 6);
}

void MoreDockLockGame::moveFocus(int dx, int dy) {
    const int before = focus_;
    focus_ = focusAfter(dx, dy);
    // Traces only the return from a button to a pit. empty=1 marks the fallback to pit 0 when the
    // row has no beans.
    if (before >= 6 && focus_ < 6 && inputDebug())
        std::fprintf(stderr, "[mdl-focus] move -> %d empty=%d\n", focus_,
                     mancala::pitCount(game_.board, 0, focus_) > 0 ? 0 : 1);
}

void MoreDockLockGame::sowFocusedPit(int pit) {
    // startMove also accepts the AiWait phase, so the player's turn has to be established here.
    if (phase_ == Phase::Idle && game_.turn == 0 && pit >= 0 && pit < mancala::kPits &&
        mancala::pitCount(game_.board, 0, pit) > 0)
        startMove(0, pit, clock_.now());
}

// Turns a legal move into flights. The board is read but not changed; the beans change places only
// in finishSowing, so until then sowSide_, sowPit_ and plan_ must be kept. False means that no
// flight was started and the phase is as before.
bool MoreDockLockGame::startMove(int side, int pit, std::uint32_t now) {
    // Refuses a second move while beans are flying or the board is settling, as it would overwrite
    // the plan still to be applied.
    if (phase_ != Phase::Idle && phase_ != Phase::AiWait) return false;
    if (!mancala::isLegalMove(game_, side, pit)) return false;
    plan_ = mancala::SowPlan{};
    mancala::planSowing(game_.board, side, pit, plan_);
    if (plan_.steps.empty()) return false;
    // Each destination fills from its count before the move; the sown pit
    // starts empty.
    int pitNext[mancala::kSides][mancala::kPits];
    int storeNext[mancala::kSides];
    for (int s = 0; s < mancala::kSides; ++s) {
        for (int p = 0; p < mancala::kPits; ++p) pitNext[s][p] = mancala::pitCount(game_.board, s, p);
        storeNext[s] = mancala::storeCount(game_.board, s);
    }
    pitNext[side][pit] = 0;
    flights_.clear();
    for (std::size_t i = 0; i < plan_.steps.size(); ++i) {
        const mancala::SowStep& st = plan_.steps[i];
        SeedFlight f;
        f.seed = st.seed;
        f.toStore = st.toStore;
        f.side = st.side;
        f.pit = st.pit;
        // The counter advances with each bean, so two beans for the same pit get different slots:
        // a pit that holds 4 receives them in slots 4 and 5.
        f.slot = st.toStore ? storeNext[st.side]++ : pitNext[st.side][st.pit]++;
        const SlotPos to = st.toStore ? mancalaStoreSlot(layout_, st.side, f.slot)
                                      : mancalaPitSlot(layout_, st.side, st.pit, f.slot);
        f.fromSide = side;
        f.fromPit = pit;
        // Starts from the bean's recorded position, so it leaves from exactly where it was drawn.
        f.fromX = seeds_[static_cast<std::size_t>(st.seed)].x;
        f.fromY = seeds_[static_cast<std::size_t>(st.seed)].y;
        f.toX = to.x;
        f.toY = to.y;
        // Beans leave one after another: the fourth, with i = 3, takes off 450 ms after the first.
        f.start = now + kSowStepMs * static_cast<std::uint32_t>(i);
        f.duration = kSowFlightMs;
        flights_.push_back(f);
        // The id is still listed in its old pit; this mark keeps drawPit from drawing it there a
        // second time.
        inFlight_[static_cast<std::size_t>(st.seed)] = true;
    }
    sowSide_ = side;
    sowPit_ = pit;
    phase_ = Phase::Sowing;
    // The moment the last bean lands: of 4 beans the last leaves at 450 and flies 300, which is
    // 750 = 150 * 5.
    phaseEnd_ = now + kSowStepMs * static_cast<std::uint32_t>(plan_.steps.size() + 1);
    return true;
}

// Applies the sowing to the board once all its beans have landed, then either settles or sends the
// captured beans on their way.
void MoreDockLockGame::finishSowing(std::uint32_t now) {
    mancala::finishSowing(game_.board, sowSide_, sowPit_, plan_);
    // Records the landing positions before any capture below reads them, so a bean that was just
    // sown and is captured at once starts from where it landed.
    for (const SeedFlight& f : flights_) {
        seeds_[static_cast<std::size_t>(f.seed)].x = f.toX;
        seeds_[static_cast<std::size_t>(f.seed)].y = f.toY;
        inFlight_[static_cast<std::size_t>(f.seed)] = false;
    }
    flights_.clear();
    if (!plan_.capture) {
        beginSettling(now, plan_.extraTurn);
        return;
    }
    const int side = plan_.captureSide;
    // The store's list does not grow during the capture, so slots are counted from this fixed
    // base: with 5 beans stored the captured ones take slots 5, 6, 7 and so on.
    const int base = mancala::storeCount(game_.board, side);
    for (std::size_t i = 0; i < plan_.capturedSeeds.size(); ++i) {
        const int seed = plan_.capturedSeeds[i];
        SeedFlight f;
        f.seed = seed;
        f.toStore = true;
        f.side = side;
        f.pit = -1;
        f.slot = base + static_cast<int>(i);
        const SlotPos to = mancalaStoreSlot(layout_, side, f.slot);
        f.fromX = seeds_[static_cast<std::size_t>(seed)].x;
        f.fromY = seeds_[static_cast<std::size_t>(seed)].y;
        f.toX = to.x;
        f.toY = to.y;
        // Captured beans leave together, so one flight time covers the whole phase.
        f.start = now;
        f.duration = kCaptureMs;
        flights_.push_back(f);
        inFlight_[static_cast<std::size_t>(seed)] = true;
    }
    phase_ = Phase::Capturing;
    phaseEnd_ = now + kCaptureMs;
    // From here flights_ is the only record of which beans the store is owed; it must not be
    // cleared until update has added them.
    plan_ = mancala::SowPlan{};
}

// Holds the board still for a moment before the turn passes. The extra-turn flag is stored because
// the status texts show it during the pause and update hands it to nextTurn afterwards.
void MoreDockLockGame::beginSettling(std::uint32_t now, bool extra) {
    settleAt_ = now + kSettleMs;
    extraTurn_ = extra;
    phase_ = Phase::Settling;
    if (inputDebug()) std::fprintf(stderr, "[mdl-settle] t=%u extra=%d\n", now, extra ? 1 : 0);
}

// Lets the rules decide who moves next and enters the matching phase. The mover comes from
// sowSide_, which startMove set and the phases since have left alone.
void MoreDockLockGame::nextTurn(std::uint32_t now, bool extra) {
    sowPit_ = -1;
    const mancala::After after = mancala::nextTurn(game_, sowSide_, extra);
    plan_ = mancala::SowPlan{};
    ++turnsPassed_;
    if (inputDebug()) std::fprintf(stderr, "[mdl-turn] t=%u current=%d\n", now, game_.turn);
    switch (after) {
        case mancala::After::Collect: startCollecting(now); break;
        case mancala::After::ComputerMoves:
            phase_ = Phase::AiWait;
            // The delay starts only now, after the settling, so the player sees the board at rest
            // before the computer moves.
            driver_->schedule(kThinkMs);
            break;
        case mancala::After::PlayerMoves:
            phase_ = Phase::Idle;
            // The pit just sown may be empty now, which would leave the focus on a pit that cannot
            // be played.
            autoFocus();
            break;
    }
}

// Sends the remaining beans of one side to its store at the end of the game. As in sowing, the
// board keeps them in their pits until the flights are over.
void MoreDockLockGame::startCollecting(std::uint32_t now) {
    const int side = mancala::collectSide(game_.board);
    if (side < 0) {
        // With no beans left to fly the phase does not change; update sees finalPending_ and will
        // not pass the turn again.
        scheduleResult(now);
        return;
    }
    collectSide_ = side;
    const int base = mancala::storeCount(game_.board, side);
    flights_.clear();
    // Runs on across the pits, so it gives each bean both its own slot and its own take-off time.
    int l = 0;
    for (int p = 0; p < mancala::kPits; ++p) {
        for (int seed : game_.board.pits[side][p]) {
            SeedFlight f;
            f.seed = seed;
            f.toStore = true;
            f.side = side;
            f.pit = -1;
            f.slot = base + l;
            f.fromSide = side;
            f.fromPit = p;
            const SlotPos to = mancalaStoreSlot(layout_, side, f.slot);
            f.fromX = seeds_[static_cast<std::size_t>(seed)].x;
            f.fromY = seeds_[static_cast<std::size_t>(seed)].y;
            f.toX = to.x;
            f.toY = to.y;
            f.start = now + kSowStepMs * static_cast<std::uint32_t>(l);
            f.duration = kCollectMs;
            flights_.push_back(f);
            inFlight_[static_cast<std::size_t>(seed)] = true;
            ++l;
        }
    }
    phase_ = Phase::Collecting;
    // The 250 is kCollectMs less one step, so the phase ends as the last bean lands: of 3 beans it
    // leaves at 300 and lands at 700 = 450 + 250. It has to change together with those two
    // constants.
    phaseEnd_ = now + kSowStepMs * static_cast<std::uint32_t>(l) + 250;
}

void MoreDockLockGame::finishCollecting(std::uint32_t now) {
    // The phase stays Collecting until the result appears, so update calls this again on every
    // frame; the flag lets the collection be applied once.
    if (collectApplied_) return;
    collectApplied_ = true;
    for (const SeedFlight& f : flights_) {
        seeds_[static_cast<std::size_t>(f.seed)].x = f.toX;
        seeds_[static_cast<std::size_t>(f.seed)].y = f.toY;
        inFlight_[static_cast<std::size_t>(f.seed)] = false;
    }
    flights_.clear();
    mancala::finishCollecting(game_.board, collectSide_);
    // The flights are cleared by now, so the delay before the result starts at once.
    scheduleResult(now);
}

// Can be called repeatedly: the first call starts the wait and later ones do not restart it. With
// beans still in the air finalAt_ stays zero, and update sets it once they are gone.
void MoreDockLockGame::scheduleResult(std::uint32_t now) {
    if (!finalPending_) {
        finalPending_ = true;
        finalStart_ = now;
        finalAt_ = 0;
    }
    if (flights_.empty() && finalAt_ == 0) finalAt_ = now + kResultDelayMs;
}

void MoreDockLockGame::finishGame() {
    finalPending_ = false;
    if (inputDebug()) {
        const int flying = static_cast<int>(std::count(inFlight_.begin(), inFlight_.end(), true));
        std::fprintf(stderr, "[mdl-final] anims=%d flying=%d phase=%d\n", static_cast<int>(flights_.size()), flying,
                     static_cast<int>(phase_));
    }
    // Read after the collection, so these are the final counts; drawResult uses these copies.
    playerScore_ = mancala::storeCount(game_.board, 0);
    computerScore_ = mancala::storeCount(game_.board, 1);
    // Covers the draw; the two other results replace it.
    const char* sound = "drawSoft";
    switch (mancala::result(game_.board)) {
        case mancala::Result::PlayerWin:
            resultText_ = tr("ui.mancala.result.player_win");
            won_ = true;
            sound = "winSoft";
            break;
        case mancala::Result::ComputerWin:
            resultText_ = tr("ui.mancala.result.computer_win");
            won_ = false;
            sound = "loseSoft";
            break;
        case mancala::Result::Draw:
            resultText_ = tr("ui.mancala.result.draw");
            won_ = false;
            break;
    }
    playSound(context_, sound);
    game_.over = true;
    phase_ = Phase::Ended;
    // A forced finish can arrive with beans still flying, so their flights and marks are dropped
    // here.
    flights_.clear();
    std::fill(inFlight_.begin(), inFlight_.end(), false);
}

// Plays a drop sound for beans that have landed since the last frame. If several land within one
// frame, all are marked but only the first is heard, so a capture makes a single sound.
void MoreDockLockGame::playLandingSounds(std::uint32_t now) {
    bool first = true;
    for (SeedFlight& f : flights_) {
        if (f.landed || !ticksReached(now, f.start + f.duration)) continue;
        f.landed = true;
        if (!first) continue;
        first = false;
        // Keeps its own state instead of drawing from rng_, so sounds never disturb the computer's
        // noise. The unsigned arithmetic wraps on overflow by definition.
        soundState_ = soundState_ * 1664525u + 1013904223u;
        static const char* const kDrops[3] = {"beanDrop", "beanDrop2", "beanDrop3"};
        // Uses the upper bits, because the low bits of such a generator repeat after a short
        // period.
        playSound(context_, kDrops[(soundState_ >> 16) % 3]);
    }
}

int MoreDockLockGame::computerPit() {
    return mancala::chooseComputerPit(game_.board, 1, [this] { return rng_->uniform(); });
}

// Advances the game by one frame: first the clock, then the step due in the present phase, then
// the pending result. At most one phase change is made by the switch in a call.
void MoreDockLockGame::update(std::uint32_t nowTicks) {
    if (done_) return;
    // Set before the phases run, since moves started by the driver take their time from the clock.
    clock_.frame(nowTicks);
    // Rendering measures flights against this value, so everything drawn in a frame refers to the
    // same moment.
    now_ = nowTicks;
    switch (phase_) {
        case Phase::Sowing:
            // Must come before finishSowing, which clears the flights: the last bean lands just as
            // the phase ends and would otherwise be silent.
            playLandingSounds(now_);
            if (ticksReached(now_, phaseEnd_)) finishSowing(now_);
            break;
        case Phase::Settling:
            // Once the result is scheduled the turn has been passed for good.
            if (!finalPending_ && ticksReached(now_, settleAt_)) nextTurn(now_, extraTurn_);
            break;
        case Phase::Capturing:
            playLandingSounds(now_);
            if (ticksReached(now_, phaseEnd_)) {
                // Captured beans enter the store's list in flight order, so their indices there
                // equal the slots they flew to.
                for (const SeedFlight& f : flights_) {
                    game_.board.stores[f.side].push_back(f.seed);
                    seeds_[static_cast<std::size_t>(f.seed)].x = f.toX;
                    seeds_[static_cast<std::size_t>(f.seed)].y = f.toY;
                    inFlight_[static_cast<std::size_t>(f.seed)] = false;
                }
                flights_.clear();
                // A capture never carries an extra turn.
                beginSettling(now_, false);
            }
            break;
        case Phase::AiWait:
            // play makes the move as a side effect, so the order of the tests matters: the row is
            // examined only when the delay is over and no move was made. An empty row then leads
            // to the collection.
            if (driver_->due() && !driver_->play(1) && mancala::rowEmpty(game_.board, 1)) startCollecting(now_);
            break;
        case Phase::Collecting:
            playLandingSounds(now_);
            if (ticksReached(now_, phaseEnd_)) finishCollecting(now_);
            break;
        case Phase::Idle:
        case Phase::Ended: break;
    }
    // Stands outside the switch because the result can be pending in Settling as well as in
    // Collecting.
    if (finalPending_ && !done_) {
        if (flights_.empty()) {
            // The last flight has gone only now, so the delay starts from this frame.
            if (finalAt_ == 0) finalAt_ = now_ + kResultDelayMs;
            if (ticksReached(now_, finalAt_)) finishGame();
        } else if (now_ - finalStart_ > kResultForceMs) {
            // Beans that are still in flight no longer hold up the result; finishGame removes
            // them.
            finishGame();
        }
    }
}

void MoreDockLockGame::tapPlaying(int x, int y) {
    const int w = context_.width;
    // The exit area: at a width of 1280 it covers x from 1112 to 1255 and y from 20 to 71. render
    // draws its focus frame 3 units outside it, so both have to move together.
    if (x >= w - 168 && x < w - 24 && y >= 20 && y < 72) {
        won_ = false;
        done_ = true;
        return;
    }
    if (mancalaResetRect(layout_).contains(x, y)) {
        restart(clock_.now());
        return;
    }
    for (int i = 0; i < mancala::kPits; ++i) {
        const LayoutRect r = mancalaPitRect(layout_, 0, i);
        if (!r.contains(x, y)) continue;
        // A tap on a filled pit moves the focus even when it is not the player's turn, but it sows
        // only in Idle.
        if (mancala::pitCount(game_.board, 0, i) > 0) {
            focus_ = i;
            if (phase_ == Phase::Idle && game_.turn == 0) startMove(0, i, clock_.now());
        }
        // A tap inside a pit is used up even if the pit is empty.
        return;
    }
}

void MoreDockLockGame::onEvent(const input::Event& e) {
    if (done_) return;
    keyTable()->dispatch(e);
}

std::string MoreDockLockGame::debugState() const {
    char buf[160];
    // snprintf cuts the text to the buffer and always ends it with a zero.
    std::snprintf(buf, sizeof buf, "phase=%s turn=%d stores=%d/%d focus=%d anims=%d", phaseName(phase_), game_.turn,
                  mancala::storeCount(game_.board, 0), mancala::storeCount(game_.board, 1), focus_,
                  static_cast<int>(flights_.size()));
    return buf;
}

// ---------------------------------------------------------------- drawing

std::uint32_t MoreDockLockGame::seedColour(int seed) const {
    // White keeps the beans visible when no palette is loaded.
    if (palette_.empty()) return 0xFFFFFFFF;
    const int idx = seeds_[static_cast<std::size_t>(seed)].colourIndex;
    return palette_[static_cast<std::size_t>(idx) % palette_.size()];
}

bool MoreDockLockGame::landedBy(const SeedFlight& f) const { return ticksReached(now_, f.start + f.duration); }
bool MoreDockLockGame::tookOff(const SeedFlight& f) const { return ticksReached(now_, f.start); }

// Wraps a rule text to lines that fit the width when measured whole, then mends lines that would
// begin with closing punctuation.
std::vector<std::string> wrapRuleLines(TextCache& cache, const std::string& text, int size, int width) {
    // wrapText adds up the widths of its pieces, which can come out a little
    // narrower than the drawn line; wrap narrower until every line fits.
    std::vector<std::string> lines;
    // Tries the full width and then up to seven limits, each 8 narrower, down to width - 56; the
    // last result is used even if a line is still too wide.
    for (int limit = width, tries = 0; tries < 8; ++tries, limit -= 8) {
        lines = wrapText(cache, text, size, limit);
        bool fits = true;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            cache.measureText(line, size, w, h);
            // Compared with the real width and not with the reduced limit, which is only a means
            // to make the lines come out shorter.
            if (w > width) fits = false;
        }
        if (fits) break;
    }
    // Chinese typesetting does not let these marks begin a line.
    static const char* const kClosers[] = {"。", "，", "、", "；", "：", "！", "？", "）", "】"};
    // Starts at 1 because the first line has none before it to join.
    for (std::size_t i = 1; i < lines.size();) {
        bool joined = false;
        for (const char* c : kClosers) {
            const std::string mark(c);
            if (lines[i].compare(0, mark.size(), mark) == 0) {
                lines[i - 1] += lines[i];
                // The following line moves to index i, so i is not advanced and that line gets
                // tested too.
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
        if (!joined) ++i;
    }
    return lines;
}

// Paints from back to front; the result box comes last so that it covers the board and the panels.
void MoreDockLockGame::render(SDL_Renderer* r, TextCache& text, int width, int) {
    drawTitleBar(r, text, width, boardGameName(context_, "moreDockLock"), subtitleText());
    drawBoard(r, text);
    drawSidePanel(r, text);
    drawRestartButton(r, text);
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{layout_.sideX + 8, layout_.hint.y - 2, layout_.sideW - 16, 34},
                         theme::textDim, layout_.hint.size, 12);
    if (focus_ == 7 && phase_ != Phase::Ended) strokeRect(r, width - 171, 17, 150, 58, theme::accent);
    if (phase_ == Phase::Ended) drawResult(r, text, width);
}

void MoreDockLockGame::drawBoard(SDL_Renderer* r, TextCache& text) {
    const auto& pn = layout_.panel;
    fillRect(r, pn.x, pn.y, pn.w, pn.h, kBoardFill);
    for (int x = pn.x + 8; x < pn.x + pn.w - 8; x += 46) fillRect(r, x, pn.y + 8, 6, pn.h - 16, kGrain);
    strokeRect(r, pn.x, pn.y, pn.w, pn.h, theme::border);
    strokeRect(r, pn.x + 3, pn.y + 3, pn.w - 6, pn.h - 6, theme::border);
    strokeRect(r, pn.x + 5, pn.y + 5, pn.w - 10, pn.h - 10, theme::highlightDeep);
    for (auto [sx, sy] : {std::pair{pn.x + 12, pn.y + 12}, {pn.x + pn.w - 13, pn.y + 12},
                          {pn.x + 12, pn.y + pn.h - 13}, {pn.x + pn.w - 13, pn.y + pn.h - 13}})
        drawCircle(r, static_cast<float>(sx), static_cast<float>(sy), 4.0f, theme::highlightDeep);
    // The column labels stand in the band between the panel's top and the
    // first row of pits, each over its column.
    const int band = std::max(layout_.pits.y0 - pn.y - 6, 12);
    for (const auto& [key, x] : {std::pair{"ui.mancala.label.player_dock", layout_.pits.x0},
                                 std::pair{"ui.mancala.label.computer_dock", layout_.pits.x1}})
        drawTextInRectFitted(r, text, tr(key), SDL_Rect{x + layout_.pits.w / 2 - 80, pn.y + 5, 160, band}, theme::highlight, 14,
                             11);
    // Stores and pits are painted before the flights, so a moving bean passes over them.
    drawStore(r, text, 1);
    drawStore(r, text, 0);
    for (int s = 0; s < mancala::kSides; ++s)
        for (int p = 0; p < mancala::kPits; ++p) drawPit(r, text, s, p);
    for (const SeedFlight& f : flights_) {
        // A bean that has not yet taken off stays at 0 and is drawn at its origin, since drawPit
        // skips it. One that left at 1000 with 300 to fly is halfway at 1150.
        float t = 0.0f;
        // A flight without duration counts as landed, which avoids a division by zero.
        if (f.duration == 0) {
            t = 1.0f;
        } else if (tookOff(f)) {
            t = std::min(static_cast<float>(now_ - f.start) / static_cast<float>(f.duration), 1.0f);
        }
        drawBean(r, f.fromX + (f.toX - f.fromX) * t, f.fromY + (f.toY - f.fromY) * t, seedColour(f.seed));
    }
    drawStatus(r, text);
}

void MoreDockLockGame::drawStore(SDL_Renderer* r, TextCache& text, int side) {
    const LayoutRect rect = mancalaStoreRect(layout_, side);
    fillRoundedRect(r, sdlRect(rect), 16, kPitOuter);
    fillRoundedRect(r, SDL_Rect{rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4}, 14, kPitInner);
    const auto& store = game_.board.stores[side];
    // Beans beyond the last slot are not drawn, but the number below still includes them.
    for (int i = 0; i < static_cast<int>(store.size()) && i < layout_.stores.capacity; ++i) {
        const int seed = store[static_cast<std::size_t>(i)];
        if (inFlight_[static_cast<std::size_t>(seed)]) continue;
        const SlotPos at = mancalaStoreSlot(layout_, side, i);
        drawBean(r, at.x, at.y, seedColour(seed));
    }
    // The list gains its beans only when the phase ends, so landed flights are added: 5 stored and
    // 1 landed show 6. When they move into the list the flights are cleared, and the number stays
    // the same.
    int shown = static_cast<int>(store.size());
    for (const SeedFlight& f : flights_) {
        if (!f.toStore || f.side != side || !landedBy(f)) continue;
        drawBean(r, f.toX, f.toY, seedColour(f.seed));
        ++shown;
    }
    const std::string label =
        std::string(tr(side == 1 ? "ui.mancala.label.computer" : "ui.mancala.label.player")) + ": " +
        std::to_string(shown);
    const int top = side == 1 ? layout_.status.computerCountY : layout_.status.playerCountY;
    drawTextInRectFitted(r, text, label, SDL_Rect{layout_.stores.x - 40, top - 2, layout_.stores.w + 80, layout_.status.countSize + 12},
                         theme::accent, layout_.status.countSize, 12);
}

void MoreDockLockGame::drawPit(SDL_Renderer* r, TextCache& text, int side, int pit) {
    const LayoutRect rect = mancalaPitRect(layout_, side, pit);
    const auto& seeds = game_.board.pits[side][pit];
    const int count = static_cast<int>(seeds.size());
    // Marks the filled pits of the side to move, whether that is the player or the computer, until
    // the game starts to be counted out.
    const bool active =
        phase_ != Phase::Collecting && phase_ != Phase::Ended && side == game_.turn && count > 0;
    fillRoundedRect(r, sdlRect(rect), 10, kPitOuter);
    fillRoundedRect(r, SDL_Rect{rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4}, 8, active ? kPitActive : kPitInner);
    if (active) strokeRect(r, rect.x + 3, rect.y + 3, rect.w - 6, rect.h - 6, kPitActiveRim);
    if (side == 0 && pit == focus_ && phase_ != Phase::Ended) {
        strokeRect(r, rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4, theme::accent);
        strokeRect(r, rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8, theme::accent);
    }
    for (int i = 0; i < count && i < layout_.pits.capacity; ++i) {
        const int seed = seeds[static_cast<std::size_t>(i)];
        if (inFlight_[static_cast<std::size_t>(seed)]) continue;
        const SlotPos at = mancalaPitSlot(layout_, side, pit, i);
        drawBean(r, at.x, at.y, seedColour(seed));
    }
    // Follows the beans rather than the list, which changes only at the end of the phase: a pit of
    // 4 from which two have taken off shows 2, and a landing adds one.
    int shown = count;
    for (const SeedFlight& f : flights_) {
        if (f.fromSide == side && f.fromPit == pit && tookOff(f)) --shown;
        if (!f.toStore && f.side == side && f.pit == pit && landedBy(f)) {
            drawBean(r, f.toX, f.toY, seedColour(f.seed));
            ++shown;
        }
    }
    shown = std::max(shown, 0);
    // The slots cannot show such a pile in full, so from 25 beans on, with the default grid, a
    // badge also gives the number over the pit.
    if (shown > layout_.pits.capacity) {
        const std::string n = std::to_string(shown);
        int tw = 0, th = 0;
        text.measureText(n, 20, tw, th);
        const int bw = tw + 16;
        const SDL_Rect badge{rect.x + layout_.pits.w / 2 - bw / 2, rect.y + layout_.pits.h / 2 - 14, bw, 28};
        fillRoundedRect(r, badge, 8, kBadge);
        strokeSdlRect(r, badge, theme::accent);
        text.drawText(n, badge.x + 8, badge.y + (28 - th) / 2, theme::accent, 20);
    }
    const auto [size, gap] = pitCountFont(layout_);
    const std::string n = std::to_string(shown);
    int tw = 0, th = 0;
    text.measureText(n, size, tw, th);
    const int y = rect.y + (layout_.pits.h - th) / 2;
    // Both columns put their counts on the inner side, towards the stores: side 0 to the right of
    // the pit, side 1 to the left, where the text's width must be subtracted.
    if (side == 0)
        text.drawText(n, rect.x + layout_.pits.w + gap, y, theme::accent, size);
    else
        text.drawText(n, rect.x - tw - gap, y, theme::highlight, size);
}

// Paints a bean centred on x and y: first a darker ellipse one unit larger, whose edge remains
// visible as a rim, then the body and a small light spot at the upper left.
void MoreDockLockGame::drawBean(SDL_Renderer* r, float x, float y, std::uint32_t c) const {
    const float rx = layout_.pill.rx;
    const float ry = layout_.pill.ry;
    drawEllipse(r, x, y, rx + 1.0f, ry + 1.0f, shade(c, -89));
    drawEllipse(r, x, y, rx, ry, c);
    // The lower limits keep the light spot from vanishing when the layout makes the beans very
    // small.
    const float hw = std::max(rx * 0.2f, 1.0f);
    const float hh = std::max(ry * 0.4f, 2.0f);
    fillRect(r, static_cast<int>(std::lround(x - rx * 0.4f - hw * 0.5f)),
             static_cast<int>(std::lround(y - ry * 0.4f - hh * 0.5f)), static_cast<int>(std::lround(hw)),
             static_cast<int>(std::lround(hh)), shade(c, 102));
}

// Shows the state in the middle of the board: a pill while the game runs, and the result with the
// score once it has ended.
void MoreDockLockGame::drawStatus(SDL_Renderer* r, TextCache& text) {
    const int cx = layout_.panel.x + layout_.panel.w / 2;
    const auto& st = layout_.status;
    if (phase_ == Phase::Ended) {
        drawTextInRectFitted(r, text, resultText_, SDL_Rect{cx - 120, st.turnTextY - 4, 240, st.textSize + 8}, theme::accent,
                             st.textSize, 12);
        const std::string line = std::string(tr("ui.mancala.label.player")) + " " +
                                 std::to_string(mancala::storeCount(game_.board, 0)) + " : " +
                                 std::to_string(mancala::storeCount(game_.board, 1)) + " " +
                                 tr("ui.mancala.label.computer");
        drawTextInRectFitted(r, text, line, SDL_Rect{cx - 120, st.winLine2Y - 2, 240, 28}, theme::textDim, 20, 11);
        return;
    }
    const char* key = "ui.mancala.status.player_turn";
    std::uint32_t colour = theme::highlight;
    switch (phase_) {
        case Phase::Idle:
            key = "ui.mancala.status.player_turn";
            colour = theme::good;
            break;
        case Phase::Sowing:
            key = sowSide_ == 0 ? "ui.mancala.status.player_sowing" : "ui.mancala.status.computer_sowing";
            break;
        case Phase::Settling:
            // An extra turn keeps the mover: the pill already says whose
            // turn it is, as the title bar does.
            if (!extraTurn_) {
                key = "ui.mancala.status.swap_turn";
            } else if (sowSide_ == 0) {
                key = "ui.mancala.status.player_turn";
                colour = theme::good;
            } else {
                key = "ui.mancala.status.computer_thinking";
                colour = theme::info;
            }
            break;
        case Phase::Capturing: key = "ui.mancala.status.collecting"; break;
        case Phase::AiWait:
            key = "ui.mancala.status.computer_thinking";
            colour = theme::info;
            break;
        case Phase::Collecting: key = "ui.mancala.status.counting"; break;
        case Phase::Ended: break;
    }
    const std::string label = tr(key);
    int tw = 0, th = 0;
    text.measureText(label, 20, tw, th);
    // Wide enough for the text with its padding, but at least 96, so short texts do not shrink the
    // pill.
    const int pw = std::max(tw + 2 * st.pillPadX, 96);
    // A pill wide enough to reach the pit counts beside it steps down below
    // the count row it would cover.
    int top = st.pillY;
    {
        const auto [size, gap] = pitCountFont(layout_);
        int nw = 0, nh = 0;
        // Two digits stand for the widest count expected beside a pit.
        text.measureText("00", size, nw, nh);
        // The space between the counts: with the defaults it runs from 208 plus the text's width
        // to 416 minus it, around the centre at 312.
        const int leftCounts = layout_.pits.x0 + layout_.pits.w + gap + nw;
        const int rightCounts = layout_.pits.x1 - gap - nw;
        if (cx - pw / 2 < leftCounts || cx + pw / 2 > rightCounts)
            for (int pit = 0; pit < 6; ++pit) {
                // The player's column is enough, because both columns have their rows at the same
                // heights.
                const LayoutRect rect = mancalaPitRect(layout_, 0, pit);
                const int countTop = rect.y + (layout_.pits.h - nh) / 2;
                // Rows are tested from the top down against the pill's new place. With a text
                // height of 28 the count of pit 2 covers 345 to 373, so a pill at 363 moves to
                // 373; it then ends at 413, above the next count at 440.
                if (countTop < top + st.pillH && countTop + nh > top) top = countTop + nh;
            }
    }
    fillRoundedRect(r, SDL_Rect{cx - pw / 2, top, pw, st.pillH}, st.pillH / 2, theme::border);
    fillRoundedRect(r, SDL_Rect{cx - pw / 2 + 2, top + 2, pw - 4, st.pillH - 4}, std::max(st.pillH / 2 - 2, 0), kDark);
    drawTextCentered(r, text, label, cx, top + 2 + (st.pillH - 4 - th) / 2, colour, 20);
}

void MoreDockLockGame::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    const int x = layout_.sideX;
    const int y = layout_.panel.y;
    const int w = layout_.sideW;
    const int h = layout_.panel.h;
    fillRect(r, x, y, w, h, theme::panel);
    strokeRect(r, x, y, w, h, theme::border);
    strokeRect(r, x + 4, y + 4, w - 8, h - 8, theme::panelRaised);
    drawTextCentered(r, text, tr("ui.common.action.rules"), x + w / 2, y + 16, theme::accent, 24);
    drawLine(r, x + 20, y + 52, x + w - 20, y + 52, theme::border);
    int ty = y + 64;
    const int size = layout_.side.ruleSize;
    for (int i = 0; i < 7; ++i) {
        const std::string label = std::to_string(i + 1) + ". ";
        int nw = 0, nh = 0;
        text.measureText(label, size, nw, nh);
        // Leaves 20 units free on each side and room for the number, so the wrapped lines all
        // start behind it.
        const std::vector<std::string> lines = wrapRuleLines(text, tr(kRuleKeys[i]), size, w - nw - 40);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Only the first line carries the number; the others keep the same indent.
            if (k == 0) text.drawText(label, x + 20, ty, theme::highlight, size);
            text.drawText(lines[k], x + 20 + nw, ty, theme::text, size);
            // The running height moves down with every line, so a longer translation pushes the
            // later rules down instead of overlapping them.
            ty += layout_.side.ruleLine;
        }
        ty += 4;
    }
}

void MoreDockLockGame::drawRestartButton(SDL_Renderer* r, TextCache& text) {
    // The same rectangle that tapPlaying tests, so the button is tapped where it is drawn.
    const LayoutRect rr = mancalaResetRect(layout_);
    Button b = buttonOn(SDL_Rect{rr.x, rr.y, rr.w, rr.h}, tr("ui.mancala.action.restart"), 0, phase_ == Phase::Ended);
    // Keyboard focus borrows the button's hover look.
    b.hovered = phase_ != Phase::Ended && focus_ == 6;
    drawButton(r, text, b, 20);
}

void MoreDockLockGame::drawResult(SDL_Renderer* r, TextCache& text, int width) {
    const int cx = width / 2;
    fillRect(r, cx - 320, 170, 640, 330, kDark);
    strokeRect(r, cx - 320, 170, 640, 330, theme::accent);
    strokeRect(r, cx - 316, 174, 632, 322, theme::border);
    const auto line = [&](const std::string& s, int y, int h, std::uint32_t colour, int size) {
        drawTextInRectFitted(r, text, s, SDL_Rect{cx - 300, y, 600, h}, colour, size, 12);
    };
    line(tr("ui.codebreaker.status.game_over"), 182, 60, theme::accent, 40);
    // The colour and the closing remark are chosen from the scores that finishGame stored, so they
    // agree with the numbers shown between them.
    const std::uint32_t colour =
        playerScore_ > computerScore_ ? theme::accent : computerScore_ > playerScore_ ? theme::bad : theme::info;
    line(resultText_, 248, 46, colour, 32);
    line(std::string(tr("ui.mancala.label.player_colon")) + std::to_string(playerScore_) +
             tr("ui.mancala.label.score_row") + std::to_string(computerScore_),
         300, 38, theme::text, 24);
    drawLine(r, cx - 280, 358, cx + 280, 358, theme::border);
    const char* category = playerScore_ > computerScore_   ? "ui.mancala.result.you_win"
                           : playerScore_ == computerScore_ ? "ui.mancala.result.draw_close"
                                                            : "ui.mancala.result.computer_slight_win";
    line(tr(category), 370, 40, theme::textDim, 20);
    // Takes the hint from the ended table, the one that onEvent uses in this phase.
    line(endedKeys_.hint(), 432, 40, theme::info, 20);
}

std::string MoreDockLockGame::subtitleText() const {
    switch (phase_) {
        case Phase::Idle: return tr("ui.mancala.rule.controls");
        case Phase::Sowing: return tr("ui.mancala.status.sowing");
        // Reads the same flag as drawStatus, so the title bar and the pill tell the same story
        // about an extra turn.
        case Phase::Settling: return tr(extraTurn_ ? "ui.mancala.toast.last_seed" : "ui.mancala.status.settled_swap");
        case Phase::Capturing: return tr("ui.mancala.tip.capture");
        case Phase::AiWait: return tr("ui.mancala.status.computer_thinking_wait");
        case Phase::Collecting: return tr("ui.mancala.status.dock_empty");
        case Phase::Ended: return resultText_;
    }
    return "";
}


}  // namespace ui

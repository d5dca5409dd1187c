/*
 * Runs the river-crossing puzzle from loading its level data to handling input. init reads the
 * levels and recorded solutions, and must succeed before play, because resetLevel indexes the
 * level list. Keys reach the game through the table that keyTable picks for the current state, and
 * taps are hit-tested against rectangles; both end in the same player methods. Those methods call
 * the river:: rules on the shared game_ and then afterRulesOp, which plays queued sounds and
 * notices the end of a game. update feeds the same rules from a recorded solution while a demo
 * runs.
 */
#include "games/puzzles/river/river_screen.h"

#include <algorithm>
#include <random>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

using river::Place;

// Pieces are joined in order. A Key piece renders its arguments first, by recursion, so an
// argument may itself be a translated message with its own arguments before it is put into the
// numbered slots.
std::string showText(const river::Text& text) {
    std::string out;
    for (const river::Text::Piece& p : text.pieces) {
        switch (p.kind) {
            case river::Text::Piece::Literal: out += p.value; break;
            case river::Text::Piece::Translated: out += translate(p.value); break;
            case river::Text::Piece::Key: {
                std::vector<std::string> args;
                for (const river::Text& a : p.args) args.push_back(showText(a));
                out += fillNumbered(lookupText(p.value), args);
                break;
            }
        }
    }
    return out;
}

namespace {

constexpr std::uint32_t kDemoStepMs = 500;

}  // namespace

std::string riverText(const char* tail) { return lookupText(std::string("ui.river_crossing.") + tail); }

RiverCrossingGame::RiverCrossingGame(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)) {
    buildKeys();
}

// The tables are filled once, but their handlers and conditions read the members at the time of
// the press. Changing focus or game state therefore never needs a rebuild.
void RiverCrossingGame::buildKeys() {
    const auto leave = [this] { done_ = true; };
    playKeys_.on(input::Move, "ui.river_crossing.tip.controls", [this](const input::Event& e) { moveFocus(e.dx, e.dy); })
        .on(input::Confirm, "ui.puzzles.key.ok", [this] { activateFocus(); },
            [this] { return rowItemCount(focusRow_) > 0; })
        .on(input::Enter, "ui.puzzles.key.ok", [this] { activateFocus(); },
            [this] { return rowItemCount(focusRow_) > 0; })
        .on(input::Help, "ui.common.action.rules", [this] { showRules(); })
        .on(input::Back, "ui.river_crossing.action.exit", leave)
        .on(input::Start, "", leave);
    const auto choose = [this] { chooseAt(destinationFocus_); };
    destinationKeys_
        .on(ui::KeyInput(input::Move, MoveAxis::Horizontal), "ui.river_crossing.tip.controls",
            [this](const input::Event& e) {
                const int n = static_cast<int>(game_.destinations.size());
                // Adding n - 1 steps back without a negative remainder: with 3 destinations, left
                // from 0 gives (0 + 2) % 3 = 2, and right from 2 gives 0. The check on n keeps the
                // remainder from dividing by zero.
                if (n > 0) destinationFocus_ = (destinationFocus_ + (e.dx < 0 ? n - 1 : 1)) % n;
            },
            [this] { return game_.destinations.size() > 1; })
        .on(input::Confirm, "ui.puzzles.key.ok", choose)
        .on(input::Enter, "ui.puzzles.key.ok", choose)
        .on(input::Back, "ui.river_crossing.action.exit", leave)
        .on(input::Start, "", leave);
    const auto activate = [this] { activateLosePanel(); };
    loseKeys_
        .on(input::Move, "ui.river_crossing.tip.controls",
            [this](const input::Event& e) {
                // Both axes walk the same three buttons, and the horizontal one wins when an event
                // carries both.
                const int step = e.dx != 0 ? e.dx : e.dy;
                // Adding 2 modulo 3 is one step back, so 0 wraps to 2.
                if (step < 0) losePanelFocus_ = (losePanelFocus_ + 2) % 3;
                else if (step > 0) losePanelFocus_ = (losePanelFocus_ + 1) % 3;
            })
        .on(input::Confirm, "ui.puzzles.key.ok", activate)
        .on(input::Enter, "ui.puzzles.key.ok", activate)
        .on(input::Back, "ui.river_crossing.key.leave_unsolved", leave)
        .on(input::Start, "", leave);
    addPageCloseRows(winKeys_, "ui.puzzles.key.back", leave);
    addPageCloseRows(rulesKeys_, "ui.common.action.close", [this] { rulesOpen_ = false; });
}

// The order of the tests is the order of precedence. Rules come first because they can be opened
// over the lose panel; closing them clears only rulesOpen_, so the lose table takes over again.
// onEvent relies on this choice too, to decide which taps it hit-tests itself.
const KeyTable* RiverCrossingGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (game_.finished) return &winKeys_;
    if (game_.lost) return &loseKeys_;
    if (game_.choosingDestination) return &destinationKeys_;
    return &playKeys_;
}

std::unique_ptr<MiniGameScreen> makeRiverCrossingGame(const MiniGameContext& context) {
    return std::make_unique<RiverCrossingGame>(context);
}

// Returns false with the reason in `error`, if one was given, as soon as a step fails. The level
// list is kept only when the solutions load and pass their check as well.
bool RiverCrossingGame::init(std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    if (!canvasReady(context_, "riverCrossing", 1180, 700, error,
                     {nullptr, "ui.river_crossing.error.window_too_small"}))
        return false;
    const std::string title = riverText("title");
    const std::string levelsPath = core::joinPath(core::findDataDir(), "minigame/rivercrossing_levels.json");
    nlohmann::json doc;
    if (!readMiniGameJson(levelsPath, doc, error, title.c_str())) return false;
    river::Text why;
    if (!river::parseLevels(doc, levelsPath, levels_, why)) return fail(showText(why));
    const std::string solPath = core::joinPath(core::findDataDir(), "minigame/rivercrossing_solutions.json");
    if (!readMiniGameJson(solPath, solutions_, error, title.c_str())) {
        // Dropping the levels already parsed leaves no half-loaded screen behind: debugState takes
        // an empty list to mean that there is nothing to describe.
        levels_.clear();
        return false;
    }
    if (!river::checkSolutions(solutions_, solPath, why)) {
        levels_.clear();
        return fail(showText(why));
    }
    levelIndex_ = 0;
    levelFixed_ = false;
    // A requested position is matched against level ids, not list indexes: 3 picks the level whose
    // id is 3, wherever it stands. If it is out of range or no id matches, the first level is used
    // and the player may still switch levels.
    if (context_.pos >= 1 && context_.pos <= static_cast<int>(levels_.size())) {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            if (levels_[i].id == context_.pos) {
                levelIndex_ = static_cast<int>(i);
                levelFixed_ = true;
                break;
            }
        }
    }
    const std::uint32_t seed = contextSeed(context_);
    std::mt19937 rng(seed);
    // The mask keeps the low two bits, so each phase is 0 to 3.
    for (int& w : wavePhase_) w = static_cast<int>(rng() & 3u);
    done_ = false;
    resetLevel();
    return true;
}

// Has to follow each call that can change the game through the rules. It turns what they left in
// game_ into effects on the screen: sounds are played, and a finished or lost game ends the demo
// and puts the lose panel on its first button.
void RiverCrossingGame::afterRulesOp() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    // Without this, the next rules call would play the same sounds again.
    game_.sounds.clear();
    if (river::isOver(game_)) {
        stopDemo();
        losePanelFocus_ = 0;
    }
}

// Builds a new game from levelIndex_, which the caller must set beforehand. All of game_ is
// replaced, including its status line, so a message meant to outlast the reset has to be written
// afterwards, as toggleDemo does.
void RiverCrossingGame::resetLevel() {
    stopDemo();
    game_ = river::newGame(levels_[static_cast<std::size_t>(levelIndex_)]);
    destinationFocus_ = 0;
    rulesOpen_ = false;
    losePanelFocus_ = 0;
    focusRow_ = FocusRow::NearShoreRow;
    focusIndex_ = 0;
    afterRulesOp();
}

void RiverCrossingGame::stopDemo() {
    demoRunning_ = false;
    demoSteps_.clear();
    demoNext_ = 0;
}

bool RiverCrossingGame::interruptDemo() {
    if (!demoRunning_) return false;
    // Only the replay ends here. The board stays as the demo left it, and the player's next move
    // goes on from that position.
    stopDemo();
    game_.status = river::key("ui.river_crossing.toast.demo_stopped");
    game_.statusKind = river::StatusKind::Info;
    return true;
}

// The order matters: tap and activateFocus use a position in this list as the button index. With a
// fixed level, index 0 is therefore Reset rather than Demo.
std::vector<RiverCrossingGame::Action> RiverCrossingGame::actionList() const {
    if (levelFixed_) return {Action::Reset, Action::Rules};
    return {Action::Demo, Action::PrevLevel, Action::Reset, Action::NextLevel, Action::Rules};
}

// ---- demo ----

void RiverCrossingGame::toggleDemo() {
    if (demoRunning_) {
        stopDemo();
        game_.status = river::key("ui.river_crossing.status.demo_stopped");
        game_.statusKind = river::StatusKind::Info;
        return;
    }
    // The replay starts from the level's opening position. The reset also empties demoSteps_, so
    // it has to come before the steps are loaded.
    resetLevel();
    if (river::isOver(game_)) return;
    // Solutions are keyed by the level's id as text, so level 7 is looked up under "7".
    const auto member = solutions_.find(std::to_string(game_.level.id));
    int count = 0;
    if (member != solutions_.end() && member->is_array() && !member->empty())
        demoSteps_ = river::demoSteps(*member, count);
    // One test covers a level with no entry, an entry that is not a filled array, and one that
    // yields no steps.
    if (demoSteps_.empty()) {
        game_.status = river::key("ui.river_crossing.status.no_solution");
        game_.statusKind = river::StatusKind::Error;
        return;
    }
    demoRunning_ = true;
    demoNext_ = 0;
    // Timed from the press: an idle screen's last update may lie long before it.
    demoDue_ = clock_() + kDemoStepMs;
    game_.status = river::key("ui.river_crossing.tpl.demo_started_step_unit", {river::number(count)});
    game_.statusKind = river::StatusKind::Info;
}

// Plays at most one demo step per call. Does nothing unless a demo is running, and its ticks must
// come from the same time base as clock_, which set the first deadline.
void RiverCrossingGame::update(std::uint32_t nowTicks) {
    if (!demoRunning_) return;
    if (river::isOver(game_) || done_) {
        stopDemo();
        return;
    }
    if (nowTicks < demoDue_) return;
    // The next deadline counts from now, not from the missed one, so a slow frame causes no burst:
    // a step due at 1500 but played at 1730 puts the next at 2230.
    demoDue_ = nowTicks + kDemoStepMs;
    if (demoNext_ < demoSteps_.size()) {
        river::playStep(game_, demoSteps_[demoNext_++]);
        // If the step ended the game, this has already stopped the demo and emptied its steps, so
        // the "demo done" message below is not reached. Otherwise that message comes one interval
        // after the last step.
        afterRulesOp();
        return;
    }
    stopDemo();
    game_.status = river::key("ui.river_crossing.status.demo_done");
    game_.statusKind = river::StatusKind::Info;
}

// ---- player moves ----

void RiverCrossingGame::playerToggle(Place place, int index) {
    // The press that interrupts a demo is used up by doing so; the same press again makes the
    // move.
    if (interruptDemo()) return;
    if (river::isOver(game_)) return;
    const auto& group = river::groupAt(game_, place);
    if (index < 0 || index >= static_cast<int>(group.size())) return;
    // Only someone in the boat, or at the place where the boat lies, can change sides. Other picks
    // still go to the rules, but the focus stays where it is.
    const bool acts = place == Place::Boat || place == game_.boatPlace;
    river::toggleRole(game_, place, index);
    afterRulesOp();
    if (acts && !river::isOver(game_)) focusAfterToggle(place, place == Place::Boat);
}

void RiverCrossingGame::playerSail() {
    if (interruptDemo()) return;
    river::sail(game_);
    // Sailing may open a choice of landing places instead of moving at once. The chooser then
    // starts on its first entry, whatever was focused last time.
    if (game_.choosingDestination) destinationFocus_ = 0;
    afterRulesOp();
}

namespace {
RiverCrossingGame::FocusRow rowOf(Place p) {
    switch (p) {
        case Place::Island: return RiverCrossingGame::FocusRow::IslandRow;
        case Place::FarShore: return RiverCrossingGame::FocusRow::FarShoreRow;
        case Place::Boat: return RiverCrossingGame::FocusRow::BoatRow;
        default: return RiverCrossingGame::FocusRow::NearShoreRow;
    }
}
}  // namespace

// Keeps the focus on something useful after a move, so that several can be loaded or unloaded by
// repeated presses. Unloading stays in the boat until it is empty, then goes to the bank beside
// it; boarding stays on the bank until nobody is left there, then goes to the boat.
void RiverCrossingGame::focusAfterToggle(Place from, bool wasInBoat) {
    focusIndex_ = 0;
    if (wasInBoat) {
        if (game_.boat.empty()) {
            focusRow_ = rowOf(game_.boatPlace);
        } else {
            focusRow_ = FocusRow::BoatRow;
            // Index 0 in the boat row is the sail action, so the first passenger is at 1.
            focusIndex_ = 1;
        }
        return;
    }
    if (!river::groupAt(game_, from).empty() || game_.boat.empty()) {
        focusRow_ = rowOf(from);
    } else {
        focusRow_ = FocusRow::BoatRow;
        focusIndex_ = 1;
    }
}

void RiverCrossingGame::runAction(Action action) {
    const int n = static_cast<int>(levels_.size());
    switch (action) {
        case Action::Demo: toggleDemo(); break;
        case Action::PrevLevel:
            stopDemo();
            // Adding n before subtracting keeps the index from going negative: with 5 levels,
            // going back from 0 gives 4.
            levelIndex_ = (levelIndex_ + n - 1) % n;
            resetLevel();
            break;
        case Action::Reset: resetLevel(); break;
        case Action::NextLevel:
            stopDemo();
            levelIndex_ = (levelIndex_ + 1) % n;
            resetLevel();
            break;
        case Action::Rules:
            stopDemo();
            rulesOpen_ = true;
            break;
    }
}

bool RiverCrossingGame::showRules() {
    rulesOpen_ = true;
    return true;
}

std::string RiverCrossingGame::debugState() const {
    if (levels_.empty()) return {};
    return trFormat("ui.river_crossing.tpl.title_with_prefix_level_quote_level_step_sep", std::to_string(game_.level.id),
                    translate(game_.level.name), std::to_string(game_.crossings));
}

// ---- focus and input ----

int RiverCrossingGame::rowItemCount(FocusRow row) const {
    switch (row) {
        case FocusRow::Actions: return static_cast<int>(actionList().size());
        case FocusRow::FarShoreRow: return static_cast<int>(game_.farShore.size());
        // The extra item is the sail action at index 0, so this row is never empty, even when the
        // boat is.
        case FocusRow::BoatRow: return static_cast<int>(game_.boat.size()) + 1;
        case FocusRow::IslandRow: return river::hasIsland(game_.level) ? static_cast<int>(game_.island.size()) : 0;
        case FocusRow::NearShoreRow: return static_cast<int>(game_.nearShore.size());
    }
    return 0;
}

void RiverCrossingGame::activateFocus() {
    const int n = rowItemCount(focusRow_);
    // Rows shrink and grow as the game is played, also by demo steps, so a stored index may lie
    // past the end. It is pulled back into range before it is used.
    focusIndex_ = n == 0 ? 0 : std::clamp(focusIndex_, 0, n - 1);
    switch (focusRow_) {
        case FocusRow::Actions:
            if (n > 0) runAction(actionList()[static_cast<std::size_t>(focusIndex_)]);
            break;
        case FocusRow::BoatRow:
            if (focusIndex_ == 0) playerSail();
            else playerToggle(Place::Boat, focusIndex_ - 1);
            break;
        case FocusRow::FarShoreRow:
            if (n > 0) playerToggle(Place::FarShore, focusIndex_);
            break;
        case FocusRow::IslandRow:
            if (n > 0) playerToggle(Place::Island, focusIndex_);
            break;
        case FocusRow::NearShoreRow:
            if (n > 0) playerToggle(Place::NearShore, focusIndex_);
            break;
    }
}

// Up and down walk through actions, far shore, boat and near shore, and entering a row starts at
// its first item. The island lies beside that path: it is reached by going left from the sail
// slot, and only if the level has one.
void RiverCrossingGame::moveFocus(int dx, int dy) {
    auto within = [&](int count) {
        if (count > 0) focusIndex_ = std::clamp(focusIndex_ + dx, 0, count - 1);
    };
    auto go = [&](FocusRow row) {
        focusRow_ = row;
        focusIndex_ = 0;
    };
    const bool island = river::hasIsland(game_.level);
    switch (focusRow_) {
        case FocusRow::Actions:
            if (dx) within(rowItemCount(FocusRow::Actions));
            else if (dy == 1) go(FocusRow::FarShoreRow);
            break;
        case FocusRow::FarShoreRow:
            if (dx) within(rowItemCount(FocusRow::FarShoreRow));
            else if (dy == -1) go(FocusRow::Actions);
            else if (dy == 1) go(FocusRow::BoatRow);
            break;
        case FocusRow::BoatRow:
            if (dx == -1 && focusIndex_ == 0 && island) go(FocusRow::IslandRow);
            else if (dx) focusIndex_ = std::clamp(focusIndex_ + dx, 0, static_cast<int>(game_.boat.size()));
            else if (dy == -1) go(FocusRow::FarShoreRow);
            else if (dy == 1) go(FocusRow::NearShoreRow);
            break;
        case FocusRow::IslandRow: {
            const int count = static_cast<int>(game_.island.size());
            if (dx == -1) {
                if (count > 0) focusIndex_ = std::max(0, focusIndex_ - 1);
            } else if (dx == 1) {
                // Right from the last one on the island, or from an empty island, goes back to the
                // boat.
                if (count > 0 && focusIndex_ < count - 1) ++focusIndex_;
                else go(FocusRow::BoatRow);
            } else if (dy == -1) {
                go(FocusRow::FarShoreRow);
            } else if (dy == 1) {
                go(FocusRow::NearShoreRow);
            }
            break;
        }
        case FocusRow::NearShoreRow:
            if (dx) within(rowItemCount(FocusRow::NearShoreRow));
            else if (dy == -1) go(FocusRow::BoatRow);
            break;
    }
    const int n = rowItemCount(focusRow_);
    focusIndex_ = n == 0 ? 0 : std::clamp(focusIndex_, 0, n - 1);
}

// Shared by keys and taps. The range check also makes a confirm with no destinations do nothing.
void RiverCrossingGame::chooseAt(int i) {
    if (i < 0 || i >= static_cast<int>(game_.destinations.size())) return;
    destinationFocus_ = i;
    river::chooseDestination(game_, game_.destinations[static_cast<std::size_t>(i)]);
    afterRulesOp();
}

// Tests the targets from the most specific to the widest, and the first hit wins. A hit also moves
// the focus, so that keys carry on from where the tap was.
void RiverCrossingGame::tap(int x, int y) {
    const int w = context_.width;
    if (onExitButton(w, x, y)) {
        done_ = true;
        return;
    }
    const std::vector<Action> actions = actionList();
    const int n = static_cast<int>(actions.size());
    for (int i = 0; i < n; ++i) {
        // The buttons are right-aligned, 122 apart and 112 wide. At width 1280 with five of them,
        // the first starts at 656 and the last at 1144.
        const SDL_Rect r{w - 14 - 122 * (n - i), 96, 112, 40};
        if (rectContains(r, x, y)) {
            // Set before the action runs, because a reset or a level change moves the focus to the
            // near shore and that must be the last word.
            focusRow_ = FocusRow::Actions;
            focusIndex_ = i;
            runAction(actions[static_cast<std::size_t>(i)]);
            return;
        }
    }
    const Layout lay = currentLayout();
    const auto boatSlots = tokenSlots(boatArea(lay.boat), static_cast<int>(game_.boat.size()), 34);
    for (std::size_t i = 0; i < boatSlots.size(); ++i) {
        if (rectContains(boatSlots[i], x, y)) {
            focusRow_ = FocusRow::BoatRow;
            focusIndex_ = static_cast<int>(i) + 1;
            playerToggle(Place::Boat, static_cast<int>(i));
            return;
        }
    }
    // Comes after the passengers, so a tap on one of them unloads it and a tap anywhere else on
    // the boat sails.
    if (rectContains(lay.boat, x, y)) {
        focusRow_ = FocusRow::BoatRow;
        focusIndex_ = 0;
        playerSail();
        return;
    }
    struct Bank {
        Place place;
        FocusRow row;
        SDL_Rect area;
    };
    std::vector<Bank> banks;
    // The island is tested before the shores and is left out when the level has none.
    if (river::hasIsland(game_.level)) banks.push_back({Place::Island, FocusRow::IslandRow, islandArea(lay.island)});
    banks.push_back({Place::FarShore, FocusRow::FarShoreRow, shoreArea(lay.farShore)});
    banks.push_back({Place::NearShore, FocusRow::NearShoreRow, shoreArea(lay.nearShore)});
    for (const Bank& b : banks) {
        const auto slots = tokenSlots(b.area, static_cast<int>(river::groupAt(game_, b.place).size()), 44);
        for (std::size_t j = 0; j < slots.size(); ++j) {
            if (rectContains(slots[j], x, y)) {
                focusRow_ = b.row;
                focusIndex_ = static_cast<int>(j);
                playerToggle(b.place, static_cast<int>(j));
                return;
            }
        }
    }
}

// Button 0 restarts, 1 opens the rules and 2 leaves. Opening the rules leaves the game lost, so
// the panel is back once they close.
void RiverCrossingGame::activateLosePanel() {
    if (losePanelFocus_ == 0) resetLevel();
    else if (losePanelFocus_ == 1) rulesOpen_ = true;
    else done_ = true;
}

void RiverCrossingGame::onEvent(const input::Event& e) {
    if (e.kind == input::Quit || done_) return;
    const KeyTable* keys = keyTable();
    // Keys of all kinds, and taps on the rules and win pages, are handled by the table. Below this
    // point the event is a tap, and the state is lost, choosing or normal play, tested in
    // keyTable's order.
    if (e.kind != input::Tap || keys == &rulesKeys_ || keys == &winKeys_) {
        keys->dispatch(e);
        return;
    }
    const int w = context_.width;
    const int h = context_.height;
    if (game_.lost) {
        for (int i = 0; i < 3; ++i) {
            // The three buttons sit 224 apart in a centred 760 by 330 box. On a 1280 by 720 canvas
            // they start at x = 316, 540 and 764, with y = 435.
            const SDL_Rect r{(w - 760) / 2 + 56 + 224 * i, (h - 330) / 2 + 240, 200, 56};
            if (rectContains(r, e.x, e.y)) {
                losePanelFocus_ = i;
                activateLosePanel();
                return;
            }
        }
        // A tap beside the buttons is swallowed, so the board under the panel cannot be played.
        return;
    }
    if (game_.choosingDestination) {
        const int n = static_cast<int>(game_.destinations.size());
        const Layout lay = currentLayout();
        const int px = lay.boat.x + lay.boat.w / 2 - 250;
        for (int i = 0; i < n; ++i) {
            // Centres n buttons, 170 wide with gaps of 16, in a strip of 500 around the boat's
            // middle; 516 is 500 plus the gap that the last button does not need. Two buttons get
            // a margin of (516 - 372) / 2 = 72 on each side.
            const SDL_Rect r{px + (516 - 186 * n) / 2 + 186 * i, lay.boat.y - 72, 170, 46};
            if (rectContains(r, e.x, e.y)) {
                chooseAt(i);
                return;
            }
        }
        return;
    }
    tap(e.x, e.y);
}

}  // namespace ui

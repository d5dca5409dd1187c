/*
 * Turns keys and taps into walks and pushes on a sokoban::State, and draws the board, the side
 * panel and the solved overlay. init loads the levels, seeds the generator and picks a level;
 * loadLevel then draws one of its allowed orientations and replaces state_. over_ chooses the
 * active key table and stops walking and undo, while finished_ is what done() reports. Drawing
 * also feeds input: layout sets the cell size and origin, renderSolved sets resultButton_, and tap
 * reads them to tell what was hit. init must succeed before a level can be played or drawn,
 * because levelCount and currentLevel need a non-empty difficulties_.
 */
#include "games/puzzles/sokoban/sokoban_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/minigame_draw.h"
#include "rules/minigame_rules.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kBoardFill = theme::panel;
constexpr std::uint32_t kAccent = theme::border;
constexpr std::uint32_t kWallFill = 0xff262e34;
constexpr std::uint32_t kWallEdge = 0xff3a464e;
constexpr std::uint32_t kWallLabel = 0xff748a96;
constexpr std::uint32_t kGoal = 0xff44789e;
constexpr std::uint32_t kTitle = theme::accent;

std::string num(long long v) { return std::to_string(v); }

// The dashed square of a goal cell.
void drawGoal(SDL_Renderer* r, int x, int y, int cell) {
    // Dash and gap grow with the cell but keep a minimum, so the square still reads as dashed when
    // cells are small.
    const int u = std::max(3, cell / 5);
    const int gap = std::max(2, cell / 8);
    const int stepLen = u + gap;
    if (cell - 2 < u) return;
    // A further dash is drawn only if it ends within cell - 2. For a 30 pixel cell the dash is 6
    // and the gap 3, so dashes start at 0, 9 and 18; one at 27 would reach 33, past 28, and is
    // left out.
    for (int o = 0; o == 0 || o + u <= cell - 2; o += stepLen) {
        drawLine(r, x + 1 + o, y + 1, x + 1 + o + u, y + 1, kGoal);
        drawLine(r, x + 1 + o, y + cell - 2, x + 1 + o + u, y + cell - 2, kGoal);
        drawLine(r, x + 1, y + 1 + o, x + 1, y + 1 + o + u, kGoal);
        drawLine(r, x + cell - 2, y + 1 + o, x + cell - 2, y + 1 + o + u, kGoal);
    }
}

}  // namespace

std::unique_ptr<MiniGameScreen> makeSokobanGame(const MiniGameContext& context) {
    return std::make_unique<SokobanGame>(context);
}

SokobanGame::SokobanGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

// Fills both key tables once, from the constructor and before any level is loaded. The lambdas
// hold this and read the fields when they are called, so labels and conditions follow the current
// level without rebuilding the tables.
void SokobanGame::buildKeys() {
    const auto leave = [this] { finished_ = true; };
    const auto tapAt = [this](const input::Event& e) { tap(e.x, e.y); };
    const auto otherDifficulty = [this] { return !context_.campaign && difficulties_.size() > 1; };
    playKeys_.on(input::Tap, "", tapAt)
        .on(input::Move, "ui.sokoban.key.walk",
            [this](const input::Event& e) {
                // The event gives x and y, while step takes the row change first, hence dy before
                // dx. An event with no direction is dropped here, so it makes no sound.
                if (e.dx != 0 || e.dy != 0) step(e.dy, e.dx);
            })
        .on(input::PagePrev, "ui.sokoban.action.undo", [this] { undo(); }, [this] { return !state_.history.empty(); })
        .on(input::Enter, "ui.sokoban.action.retry", [this] { retry(); }, [this] { return state_.moves > 0; })
        .on(input::PageNext, "ui.sokoban.key.difficulty", [this] { nextDifficulty(); }, otherDifficulty)
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave);
    // Space and Enter do what the solved panel's button says.
    const auto goOn = [this] { continueAfterWin(); };
    solvedKeys_.on(input::Tap, "", tapAt);
    // The button's label changes with the level, so each possible label gets its own pair of
    // entries, and a condition lets through just the one that continueWords returns now. The
    // action is the same for all three.
    for (const char* words : {"ui.common.action.done", "ui.sokoban.action.restart_level1",
                              "ui.lianlian_kan.action.next_level"}) {
        const auto shown = [this, words] { return std::string(continueWords()) == words; };
        solvedKeys_.on(input::Confirm, words, goOn, shown).on(input::Enter, words, goOn, shown);
    }
    solvedKeys_.on(input::PageNext, "ui.sokoban.key.difficulty", [this] { nextDifficulty(); }, otherDifficulty)
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave);
}

// Makes the same choice as continueAfterWin and nextLevel: leave in a campaign, wrap to level 1
// after the last level, else go one further. The three have to change together, or the button
// would promise something else than it does.
const char* SokobanGame::continueWords() const {
    if (context_.campaign) return "ui.common.action.done";
    return levelIndex_ + 1 >= levelCount() ? "ui.sokoban.action.restart_level1" : "ui.lianlian_kan.action.next_level";
}

bool SokobanGame::init(std::string* error) {
    if (!canvasReady(context_, "sokoban", 0, 0, error)) return false;
    const std::string path = core::joinPath(core::findDataDir(), "minigame/sokoban_levels.json");
    std::string why;
    // An empty result is the failure signal; the reason is passed on only if the caller gave a
    // place for it.
    difficulties_ = sokoban::loadLevels(path, &why);
    if (difficulties_.empty()) {
        if (error) *error = why;
        return false;
    }
    // Seeding comes before loadLevel, which takes its orientation from rng_. The same seed and the
    // same sequence of level loads therefore give the same orientations.
    const std::uint32_t seed = contextSeed(context_);
    rng_.seed(seed);
    draws_ = 0;
    sokoban::LevelChoice choice;
    if (context_.campaign) {
        // Without rules a campaign starts at stage 1.
        const int stage = context_.rules ? core::miniGameStageLevel(context_.rules->minigame_rules, "sokoban",
                                                                    context_.pos, context_.routeLength, 565)
                                         : 1;
        choice = sokoban::campaignLevel(difficulties_, stage);
    } else {
        choice = sokoban::freeLevel(difficulties_, context_.pos);
    }
    // The difficulty is set first because loadLevel clamps its index against the level count of
    // the current difficulty.
    difficultyIndex_ = choice.difficulty;
    loadLevel(choice.level);
    return true;
}

int SokobanGame::levelCount() const {
    return static_cast<int>(difficulties_[static_cast<std::size_t>(difficultyIndex_)].levels.size());
}

// The reference points into difficulties_, which is filled in init and not changed by later level
// switches.
const sokoban::Level& SokobanGame::currentLevel() const {
    return difficulties_[static_cast<std::size_t>(difficultyIndex_)].levels[static_cast<std::size_t>(levelIndex_)];
}

// Starts a level afresh, and is the one place where state_ is replaced. Out-of-range indices are
// clamped, so with 10 levels 12 becomes 9 and -1 becomes 0. Each call takes one number from rng_,
// so coming back to a level may show it turned differently. everWon_ is left alone: a win still
// counts after the player moves on to another level.
void SokobanGame::loadLevel(int index) {
    if (difficulties_.empty()) return;
    levelIndex_ = std::clamp(index, 0, std::max(0, levelCount() - 1));
    const sokoban::Level& level = currentLevel();
    turns_ = sokoban::allowedTurns(level);
    // turnChoice_ is a position in turns_, not a number of quarter turns. With turns_ {1, 3},
    // choice 1 means three quarter turns.
    turnChoice_ = static_cast<int>(rng_() % static_cast<std::uint32_t>(turns_.size()));
    ++draws_;
    state_ = sokoban::startState(sokoban::orientLevel(level, turns_[static_cast<std::size_t>(turnChoice_)]));
    // Taken from the state rather than set to false, so a level that is solved from the start
    // opens with the solved panel.
    over_ = state_.solved;
}

// Tries one step of the keeper and reports the result by sound: refused, pushed or plain walk. The
// step that solves the level plays its own sound and then the win sound, and from then on over_
// holds back further steps.
void SokobanGame::step(int dRow, int dCol) {
    if (over_) return;
    const sokoban::MoveResult r = state_.tryMove(dRow, dCol);
    if (!r.moved) {
        sound("illegal");
        return;
    }
    sound(r.pushed ? "move" : "select");
    if (r.solved) {
        everWon_ = true;
        over_ = true;
        sound("win");
    }
}

void SokobanGame::undo() {
    if (over_) return;
    sound(state_.undo() ? "select" : "illegal");
}

// Goes back to the start of the level in the same orientation, because reset works on the state
// already turned and rng_ is not used.
void SokobanGame::retry() {
    state_.reset();
    over_ = state_.solved;
    sound("select");
}

void SokobanGame::nextLevel() {
    loadLevel(levelIndex_ + 1 >= levelCount() ? 0 : levelIndex_ + 1);
    sound("select");
}

// Adding count before the modulo keeps the value from going negative: with 10 levels, index 0
// gives (0 + 10 - 1) % 10 = 9.
void SokobanGame::previousLevel() {
    const int count = levelCount();
    loadLevel((levelIndex_ + count - 1) % count);
    sound("select");
}

// Goes round the difficulties in a circle and opens the first level of the new one. The index
// changes before loadLevel, which reads it.
void SokobanGame::nextDifficulty() {
    difficultyIndex_ = (difficultyIndex_ + 1) % static_cast<int>(difficulties_.size());
    loadLevel(0);
    sound("select");
}

void SokobanGame::continueAfterWin() {
    if (context_.campaign) {
        finished_ = true;
        return;
    }
    nextLevel();
}

void SokobanGame::onEvent(const input::Event& event) { keyTable()->dispatch(event); }

// Checks the targets in order of priority. Exit and difficulty work even on a solved level; after
// that a solved level accepts only the result button, so the buttons and board behind the overlay
// do not react. What remains is a tap on the board, which makes at most one step.
void SokobanGame::tap(int x, int y) {
    if (rectContains(kExitButton, x, y)) {
        finished_ = true;
        return;
    }
    if (!context_.campaign && rectContains(kDifficultyButton, x, y)) {
        nextDifficulty();
        return;
    }
    if (over_) {
        if (rectContains(resultButton_, x, y)) continueAfterWin();
        return;
    }
    // The level buttons are not shown in a campaign.
    const struct {
        SDL_Rect rect;
        bool shown;
        void (SokobanGame::*act)();
    } buttons[] = {
        {kPrevButton, !context_.campaign, &SokobanGame::previousLevel},
        {kNextButton, !context_.campaign, &SokobanGame::nextLevel},
        {kRetryButton, true, &SokobanGame::retry},
        {kUndoButton, true, &SokobanGame::undo},
    };
    for (const auto& b : buttons)
        if (b.shown && rectContains(b.rect, x, y)) {
            (this->*b.act)();
            return;
        }
    // Taps left of or above the board have to go before the division, since integer division
    // rounds toward zero: with 30 pixel cells, 5 pixels left of the origin gives -5 / 30 = 0 and
    // would count as column 0.
    if (x < originX_ || y < originY_ || cell_ <= 0) return;
    const int row = (y - originY_) / cell_;
    const int col = (x - originX_) / cell_;
    if (!state_.inside(row, col) || (row == state_.playerRow && col == state_.playerCol)) return;
    // Only a tap in the keeper's own row walks sideways; any other tap walks up or down, however
    // far to the side it is. With the keeper at row 4, column 2, a tap on row 1, column 7 steps up
    // to row 3.
    if (row == state_.playerRow)
        step(0, col > state_.playerCol ? 1 : -1);
    else
        step(row > state_.playerRow ? 1 : -1, 0);
}

// The variant here is the quarter turns plus one, unlike the panel, which shows the position in
// turns_. For turns_ {1, 3} and choice 1 this gives 4, while the panel shows 2 of 2.
std::string SokobanGame::debugState() const {
    return "level=" + num(levelIndex_ + 1) + "/" + num(difficulties_.empty() ? 0 : levelCount()) +
           " variant=" + num(state_.quarterTurns + 1) + " moves=" + num(state_.moves) +
           " placed=" + num(state_.placedCount()) + "/" + num(state_.boxCount);
}

// Picks the largest whole cell that fits both ways, but at least 12, and centres the board in its
// frame. For h = 720 and a level 20 wide and 12 high: min(668 / 12, 852 / 20) = 42, originX_ =
// (880 - 840) / 2 + 20 = 40 and originY_ = (696 - 504) / 2 + 12 = 108. The lower bound of 1 on
// width and height avoids a division by zero while no level is loaded.
void SokobanGame::layout(int h) {
    const int width = std::max(state_.width, 1);
    const int height = std::max(state_.height, 1);
    cell_ = std::max(12, std::min((h - 52) / height, 852 / width));
    originX_ = (880 - state_.width * cell_) / 2 + 20;
    originY_ = (h - 24 - state_.height * cell_) / 2 + 12;
}

void SokobanGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 20, 12, 880, h - 24, kBoardFill);
    strokeRect(r, 20, 12, 880, h - 24, kAccent);
    // Has to run before the cells are drawn; the next tap is measured with the same values.
    layout(h);
    const int label = std::max(10, static_cast<int>(std::lround(0.74 * cell_)));
    const std::string wallText = tr("ui.sokoban.label.wall");
    const std::string boxText = tr("ui.sokoban.label.box");
    const std::string personText = tr("ui.sokoban.label.person");
    for (int row = 0; row < state_.height; ++row)
        for (int col = 0; col < state_.width; ++col) {
            const auto i = static_cast<std::size_t>(state_.index(row, col));
            const int x = originX_ + col * cell_;
            const int y = originY_ + row * cell_;
            const int cx = x + cell_ / 2;
            const int cy = y + cell_ / 2;
            const TextBox cellBox(text, SDL_Rect{x, y, cell_, cell_});
            if (state_.walls[i]) {
                fillRect(r, x, y, cell_, cell_, kWallFill);
                strokeRect(r, x, y, cell_, cell_, kWallEdge);
                drawTextCenteredAt(text, wallText, cx, cy, kWallLabel, label);
                continue;
            }
            // The goal is drawn first, so a box or the keeper on the same cell covers it. A box
            // then shows by its colours whether it stands on a goal.
            if (state_.goals[i]) drawGoal(r, x, y, cell_);
            if (state_.boxes[i]) {
                const bool home = state_.goals[i] != 0;
                fillRect(r, x + 1, y + 1, cell_ - 2, cell_ - 2, home ? 0xff40644e : 0xff405c78);
                const std::uint32_t edge = home ? 0xff5aa086 : kAccent;
                strokeRect(r, x + 1, y + 1, cell_ - 2, cell_ - 2, edge);
                strokeRect(r, x + 2, y + 2, cell_ - 4, cell_ - 4, edge);
                drawTextCenteredAt(text, boxText, cx, cy, home ? 0xffccf6ea : kTitle, label);
            }
            if (row == state_.playerRow && col == state_.playerCol) {
                const float radius = static_cast<float>(cell_) / 2.0f - 2.0f;
                drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), radius, 0xff3e7cbe, true);
                drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), radius, 0xff50a0e0, false, 1.0f);
                drawTextCenteredAt(text, personText, cx, cy, 0xffd8f2ff, label);
            }
        }
    renderPanel(r, text, w, h);
    if (over_) renderSolved(r, text, w, h);
}

void SokobanGame::renderPanel(SDL_Renderer* r, TextCache& text, int, int h) {
    fillRect(r, 920, 12, 340, h - 24, theme::panel);
    strokeRect(r, 920, 12, 340, h - 24, kAccent);
    drawTextInRectFitted(r, text, puzzleTitle(context_, "sokoban"), SDL_Rect{930, 24, 320, 44}, kTitle, 30, 16);
    drawTextInRectFitted(r, text,
                         trFormat("ui.sokoban.tpl.round_prefix_level_variant", num(levelIndex_ + 1), num(levelCount()),
                                  num(turnChoice_ + 1), num(static_cast<long long>(turns_.size()))),
                         SDL_Rect{930, 80, 320, 28}, theme::textDim, 18, 12);
    drawTextInRectFitted(r, text,
                         trFormat("ui.sokoban.tpl.placed_prefix_steps_sep", num(state_.placedCount()),
                                  num(state_.boxCount), num(state_.moves)),
                         SDL_Rect{930, 110, 320, 28}, theme::textDim, 18, 12);
    drawLine(r, 944, 148, 1236, 148, kAccent);
    // A difficulty's name in the current language when its key has one.
    const sokoban::Difficulty& diff = difficulties_[static_cast<std::size_t>(difficultyIndex_)];
    const std::string nameKey = "ui.sokoban.difficulty." + diff.key;
    // A lookup that returns the key itself counts as no translation, and the name from the level
    // file is used instead.
    const std::string named = lookupText(nameKey);
    const std::string diffText =
        tr("ui.sokoban.label.difficulty_colon") + (named != nameKey ? named : translate(diff.name));
    auto button = [&](const SDL_Rect& rc, const std::string& label, int size, bool disabled) {
        drawButton(r, text, buttonIn(rc, label, disabled), size);
    };
    if (context_.campaign) {
        drawTextInRectFitted(r, text, diffText, SDL_Rect{930, 154, 320, 40}, theme::textDim, 24, 14);
    } else {
        button(kDifficultyButton, diffText, 26, false);
        button(kPrevButton, tr("ui.river_crossing.action.prev_level"), 24, false);
        button(kNextButton, tr("ui.lianlian_kan.action.next_level"), 24, false);
    }
    // The disabled looks repeat the conditions for input: neither button works once the level is
    // solved, and undo also needs a step to take back.
    button(kRetryButton, tr("ui.sokoban.action.retry"), 26, over_);
    button(kUndoButton, tr("ui.sokoban.action.undo"), 26, over_ || state_.history.empty());
    fillSdlRect(r, kExitButton, 0xff323e46);
    strokeSdlRect(r, kExitButton, kAccent);
    {
        const TextBox box(text, kExitButton);
        drawTextCenteredAt(text, tr("ui.common.action.exit"), kExitButton.x + kExitButton.w / 2,
                           kExitButton.y + kExitButton.h / 2, 0xffbec8eb, 24);
    }
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{930, h - 112, 320, 92}, theme::textDim, 16, 12);
}

void SokobanGame::renderSolved(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, 0xa0000000);
    // The blend mode stays set on the renderer after this call, so later draws that choose no mode
    // of their own are opaque.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect panel{(w - 560) / 2, (h - 300) / 2, 560, 300};
    fillSdlRect(r, panel, theme::panel);
    strokeSdlRect(r, panel, kAccent);
    const TextBox box(text, panel);
    const bool last = levelIndex_ + 1 >= levelCount();
    // The message for finishing all levels appears only outside a campaign, where the last level
    // of a difficulty leads back to its first.
    const std::string message = (context_.campaign || !last)
                                    ? trFormat("ui.sokoban.tpl.round_prefix_level_done", num(levelIndex_ + 1))
                                    : trFormat("ui.sokoban.tpl.all_nuclei_level_clear_2", num(levelCount()));
    drawTextCentered(r, text, message, w / 2, panel.y + 40, kTitle, 32);
    drawTextCentered(r, text,
                     trFormat("ui.sokoban.tpl.steps_used_steps_push_times", num(state_.moves), num(state_.pushes)),
                     w / 2, panel.y + 104, theme::text, 22);
    // Stored for tap, which compares against this rectangle while the level is solved.
    resultButton_ = {(w - 280) / 2, panel.y + 196, 280, 60};
    Button b = buttonIn(resultButton_, tr(continueWords()), false);
    b.hovered = true;
    drawButton(r, text, b, 26);
}

}  // namespace ui

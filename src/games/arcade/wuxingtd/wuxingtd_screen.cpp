/*
 * Turns frame ticks into battle steps, and taps or keys into calls on the wuxingtd functions, with
 * game_ as the state both sides work on. Flags choose the mode: keyTable() tests the rules page,
 * then the level select, then the finished game, and onTap() tests the last two in that same
 * order, so a new overlay has to enter both in step. init() seeds the game before it starts the
 * first map. After that, update() drives the battle until the game is finished, left, or held up
 * by the rules page.
 */
#include "games/arcade/wuxingtd/wuxingtd_screen.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_services.h"
#include "games/arcade/arcade_frame_screen.h"
#include "minigame/minigame_draw.h"

namespace ui {
namespace {

// True as soon as the variable exists, whatever its value: setting it to 0 still switches the demo
// on.
bool envSet(const char* name) { return std::getenv(name) != nullptr; }

// The size test keeps an empty rectangle from taking a tap, which layoutEndButtons() relies on
// when it leaves next unset.
bool inRect(const SDL_Rect& r, int x, int y) { return r.w > 0 && r.h > 0 && rectContains(r, x, y); }

// The title bar's exit button, as drawTitleBar draws it on the 1280-wide canvas.
bool onTitleExit(int x, int y) { return x >= 1112 && x <= 1255 && y >= 20 && y <= 71; }

// A demo set-up steps this much game time per frame.
constexpr float kDemoFrame = 1.0f / 60.0f;

}  // namespace

WuxingTdGame::WuxingTdGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

// The handlers capture this, so they act on the object that built them. A copied screen would
// carry tables that still steer the original.
void WuxingTdGame::buildKeys() {
    const auto tap = [this](const input::Event& e) { onTap(e.x, e.y); };
    const auto levels = [this] { levelSelectShown_ = true; };
    playKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, "ui.wuxing_td.key.wave", [this] { wuxingtd::startWave(game_); },
            [this] { return !game_.waveRunning && game_.state == wuxingtd::kPreparing; })
        .on(input::Back, "ui.wuxing_td.key.levels", levels)
        .on(input::Start, "", levels);
    // The battle goes on under the level select, so Back closes it again:
    // to the map as it stands, or to the end overlay of a finished game.
    // The game ends only by an exit button.
    const auto closeLevels = [this] { levelSelectShown_ = false; };
    // The two Back entries do the same thing under opposite conditions. They differ in the hint
    // text, which says whether closing leads to the battle or to the result overlay.
    levelKeys_.on(input::Tap, "", tap)
        .on(input::Confirm, "ui.wuxing_td.key.first_map", [this] { startLevel(0, false); })
        .on(input::Back, "ui.wuxing_td.key.to_battle", closeLevels, [this] { return !gameOver_; })
        .on(input::Back, "ui.wuxing_td.key.to_result", closeLevels, [this] { return gameOver_; });
    // Retry repeats the map in the mode just played, so an endless game restarts as endless.
    endKeys_.on(input::Tap, "", tap).on(input::Confirm, "ui.wuxing_td.key.retry", [this] {
        startLevel(game_.levelIndex, game_.endless);
    });
    // Help is added to the three other tables but not to rulesKeys_, where Tap, Confirm, Back and
    // Start close the page instead.
    for (KeyTable* keys : {&playKeys_, &levelKeys_, &endKeys_})
        keys->on(input::Help, "ui.wuxing_td.key.rules", [this] { showRules(); });
    const auto close = [this] { rulesOpen_ = false; };
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Back})
        rulesKeys_.on(kind, "ui.wuxing_td.key.close", close);
    rulesKeys_.on(input::Start, "", close);
}

bool WuxingTdGame::showRules() {
    rulesOpen_ = true;
    return true;
}

// The rules page can lie over the other views, so it is tested first. The level select comes
// before the end overlay because it can be opened from there while gameOver_ stays set.
const KeyTable* WuxingTdGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (levelSelectShown_) return &levelKeys_;
    return gameOver_ ? &endKeys_ : &playKeys_;
}

void WuxingTdGame::play(const char* sound) const { playSound(context_, sound); }

// Clearing lastTick_ makes the next update() record the time without stepping, so the time before
// the restart is not played into the new map.
void WuxingTdGame::startLevel(int levelIndex, bool endless) {
    wuxingtd::startLevel(game_, levelIndex, endless);
    levelSelectShown_ = false;
    gameOver_ = false;
    wonFlag_ = false;
    doneFlag_ = false;
    lastTick_ = 0;
}

bool WuxingTdGame::init(std::string* error) {
    if (!canvasReady(context_, "wuxingTd", 1024, 700, error)) return false;
    const std::uint32_t seed = contextSeed(context_);
    wuxingtd::seedGame(game_, seed);
    startLevel(0, false);
    // A demo is laid over the map just started. The tests form a chain, so with several variables
    // set the first one decides.
    if (envSet("OV_TD_DEMO"))
        wuxingtd::setupDemo(game_, wuxingtd::Demo::Phantoms);
    else if (envSet("OV_TD_DEMO_SHIELD"))
        wuxingtd::setupDemo(game_, wuxingtd::Demo::Shield);
    else if (envSet("OV_TD_DEMO_RABBIT"))
        wuxingtd::setupDemo(game_, wuxingtd::Demo::Rabbits);
    else
        return true;
    demo_ = true;
    return true;
}

void WuxingTdGame::update(std::uint32_t ticks) {
    // The battle waits while the rules are read.
    if (doneFlag_ || gameOver_ || rulesOpen_) {
        // The clock is still followed while the battle stands. Otherwise closing the rules would
        // hand the whole reading time to the next step.
        lastTick_ = ticks;
        return;
    }
    const std::uint32_t prev = lastTick_;
    lastTick_ = ticks;
    // Zero stands for no earlier frame, so there is no span to step yet.
    if (prev == 0) return;
    // Real time is capped at 0.05 s a frame: a stall of 400 ms moves the battle on by 50 ms rather
    // than letting enemies jump ahead.
    const float dt = demo_ ? kDemoFrame : std::min(static_cast<float>(ticks - prev) / 1000.0f, 0.05f);
    wuxingtd::step(game_, dt);
    // Setting gameOver_ makes the next update() return early, so the closing sound plays once per
    // game.
    if (wuxingtd::finished(game_)) {
        gameOver_ = true;
        wonFlag_ = game_.state == wuxingtd::kWon;
        play(wonFlag_ ? "win" : "lose");
    }
}

// The table is picked before its handler runs, so a handler that opens or closes an overlay takes
// effect from the next event on.
void WuxingTdGame::onEvent(const input::Event& event) { keyTable()->dispatch(event); }

// A next map is offered after a win on map 0 or 1 outside endless mode. Both rows use 150-wide
// buttons at a pitch of 165, centred on the 1280-wide canvas: four start at 317, three at 400.
WuxingTdGame::EndButtons WuxingTdGame::layoutEndButtons() const {
    EndButtons b;
    const bool next = game_.state == wuxingtd::kWon && game_.levelIndex <= 1 && !game_.endless;
    if (next) {
        b.retry = SDL_Rect{317, 430, 150, 40};
        b.next = SDL_Rect{482, 430, 150, 40};
        b.back = SDL_Rect{647, 430, 150, 40};
        b.exit = SDL_Rect{812, 430, 150, 40};
    } else {
        b.retry = SDL_Rect{400, 430, 150, 40};
        b.back = SDL_Rect{565, 430, 150, 40};
        b.exit = SDL_Rect{730, 430, 150, 40};
    }
    return b;
}

// Centres the 220 by 228 menu on the build cell and then clamps it. Column 5, row 4 gives x = 30 +
// 310 + 31 - 110 = 261 and y = 96 + 248 + 31 - 114 = 261, while column 0 gives x = -49, which
// becomes 34.
SDL_Rect WuxingTdGame::buildMenuRect() const {
    const wuxingtd::GridPoint c = game_.buildCell;
    int x = 30 + 62 * c.col + 31 - 110;
    int y = 96 + 62 * c.row + 31 - 114;
    x = std::max(34, std::min(x, 674));
    y = std::max(100, std::min(y, 422));
    return SDL_Rect{x, y, 220, 228};
}

// Rows are 34 high at a pitch of 38. Option 4 ends at 30 + 152 + 34 = 216, inside the menu's 228.
SDL_Rect WuxingTdGame::buildOptionRect(int i) const {
    const SDL_Rect m = buildMenuRect();
    return SDL_Rect{m.x + 8, m.y + 30 + 38 * i, 204, 34};
}

// The title exit is tested first, so it works over the level select and the end overlay too.
void WuxingTdGame::onTap(int x, int y) {
    if (onTitleExit(x, y)) {
        doneFlag_ = true;
        return;
    }
    if (levelSelectShown_) {
        for (int i = 0; i < 4; ++i)
            if (inRect(levelCard(i), x, y)) {
                play("select");
                // Cards 0 to 2 start their own map; card 3 starts map 2 in endless mode.
                startLevel(std::min(i, 2), i == 3);
                return;
            }
        if (inRect(kLevelExitButton, x, y)) {
            play("select");
            doneFlag_ = true;
        }
        return;
    }
    if (gameOver_) {
        const EndButtons b = layoutEndButtons();
        if (inRect(b.retry, x, y)) {
            play("select");
            startLevel(game_.levelIndex, game_.endless);
        } else if (inRect(b.next, x, y)) {
            play("select");
            startLevel(std::min(game_.levelIndex + 1, 2), false);
        } else if (inRect(b.back, x, y)) {
            play("select");
            levelSelectShown_ = true;
        } else if (inRect(b.exit, x, y)) {
            play("select");
            doneFlag_ = true;
        }
        return;
    }
    tapPlaying(x, y);
}

// An open build menu gets the tap first. A refused tower leaves the menu open for another choice.
void WuxingTdGame::tapPlaying(int x, int y) {
    if (game_.buildMenuOpen) {
        for (int i = 0; i < 5; ++i)
            if (inRect(buildOptionRect(i), x, y)) {
                if (wuxingtd::placeTower(game_, game_.buildCell.col, game_.buildCell.row, i)) {
                    play("move");
                    game_.buildMenuOpen = false;
                } else {
                    play("illegal");
                }
                return;
            }
        // A tap between the options is swallowed. A tap outside closes the menu and goes on, so
        // the same tap can press a button or pick another cell.
        if (inRect(buildMenuRect(), x, y)) return;
        game_.buildMenuOpen = false;
    }
    if (inRect(kUpgradeButton, x, y)) {
        play(wuxingtd::upgradeSelected(game_) ? "move" : "illegal");
        return;
    }
    if (inRect(kSellButton, x, y)) {
        // The stored id is looked up before the sale, so an id with no tower behind it sells
        // nothing and plays no sound.
        if (game_.selectedTower >= 0 && wuxingtd::findTower(game_, game_.selectedTower)) {
            wuxingtd::sellTower(game_, game_.selectedTower);
            play("select");
        }
        return;
    }
    if (inRect(kWaveButton, x, y)) {
        play(wuxingtd::startWave(game_) ? "move" : "illegal");
        return;
    }
    if (inRect(kPauseButton, x, y)) {
        game_.paused = !game_.paused;
        play("select");
        return;
    }
    if (inRect(kSpeedButton, x, y)) {
        game_.speed = game_.speed == 1 ? 2 : 1;
        play("select");
        return;
    }
    if (inRect(kRestartButton, x, y)) {
        play("select");
        startLevel(game_.levelIndex, game_.endless);
        return;
    }
    if (inRect(kLevelButton, x, y)) {
        play("select");
        game_.buildMenuOpen = false;
        levelSelectShown_ = true;
        return;
    }
    tapBoard(x, y);
}

void WuxingTdGame::tapBoard(int x, int y) {
    // Only taps on the board itself pick a cell: the title band and the
    // margin left of the board are no cell of row or column 0.
    if (!inRect(kBoard, x, y)) return;
    // Integer division rounds toward zero, so one pixel left of the board would give column 0 and
    // not -1. The kBoard test above has to come first for that reason.
    const int column = (x - wuxingtd::kBoardX) / wuxingtd::kCell;
    const int row = (y - wuxingtd::kBoardY) / wuxingtd::kCell;
    if (column < 0 || column >= wuxingtd::kBoardCols || row < 0 || row >= wuxingtd::kBoardRows) return;
    if (const wuxingtd::Tower* tower = wuxingtd::towerAt(game_, column, row)) {
        game_.buildMenuOpen = false;
        // The selection is held as an id, not as the pointer, and -1 means no tower is selected.
        game_.selectedTower = tower->id;
        game_.selectedCell = wuxingtd::GridPoint{column, row};
        play("select");
        return;
    }
    game_.selectedTower = -1;
    if (wuxingtd::canBuild(game_, column, row)) {
        // buildCell places the menu and receives the tower, so it has to be set before the menu
        // opens.
        game_.selectedCell = game_.buildCell = wuxingtd::GridPoint{column, row};
        game_.buildMenuOpen = true;
        play("select");
    } else {
        game_.buildMenuOpen = false;
        game_.selectedCell = wuxingtd::GridPoint{-1, -1};
    }
}

std::string WuxingTdGame::debugState() const { return wuxingtd::statusLine(game_); }

}  // namespace ui

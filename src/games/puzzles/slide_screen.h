#pragma once
// What the sliding-block puzzle screens (Huarong road, parking) share: the
// board-and-panel geometry, the three key tables (play, result, rules) and
// the screen calls that only read the game's controls. A game supplies its
// Game record (with `ui.rulesShown`, `ui.resultShown`, `ui.won`, `ui.done`),
// its keys, loading and drawing.
#include <SDL.h>

#include "app/key_table.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace ui {

// A board of square cells with 4 px between them, 16 px inside its frame,
// and the side panel beside it.
struct SlideLayout {
    int cell = 0;
    int boardX = 0, boardY = 0, boardW = 0, boardH = 0;
    int panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    SDL_Rect cellRect(int row, int col) const {
        return SDL_Rect{boardX + 16 + col * (cell + 4), boardY + 16 + row * (cell + 4), cell, cell};
    }
    // The rectangle of a piece of `width` x `height` cells at (row, col).
    SDL_Rect blockRect(int row, int col, int width, int height) const {
        const SDL_Rect c = cellRect(row, col);
        return SDL_Rect{c.x, c.y, width * cell + 4 * (width - 1), height * cell + 4 * (height - 1)};
    }
};

template <class Game>
class SlideScreen : public MiniGameScreen {
public:
    explicit SlideScreen(const MiniGameContext& context) : context_(context) {}
    // Its key tables call back into it.
    SlideScreen(const SlideScreen&) = delete;
    SlideScreen& operator=(const SlideScreen&) = delete;

    bool continuous() const override { return false; }
    bool showRules() override {
        game_.ui.rulesShown = true;
        return true;
    }
    bool done() const override { return game_.ui.done; }
    bool won() const override { return game_.ui.won; }
    const KeyTable* keyTable() const override {
        if (game_.ui.rulesShown) return &rulesKeys_;
        if (game_.ui.resultShown) return &resultKeys_;
        return &playKeys_;
    }
    void onEvent(const input::Event& e) override {
        if (e.kind == input::Quit || game_.ui.done) return;
        keyTable()->dispatch(e);
    }

    // For tests and the lab.
    const Game& game() const { return game_; }
    Game& mutableGame() { return game_; }

protected:
    // The play table's last rows (rules, leave) and the result and rules
    // pages' tables, after a game has added its own play rows.
    void finishKeys() {
        auto& ui = game_.ui;
        const auto leave = [&ui] { ui.done = true; };
        playKeys_.on(input::Help, "ui.common.action.rules", [this] { showRules(); })
            .on(input::Back, "ui.common.action.exit", leave)
            .on(input::Start, "", leave);
        addPageCloseRows(resultKeys_, "ui.puzzles.key.back", leave);
        addPageCloseRows(rulesKeys_, "ui.common.action.close", [&ui] { ui.rulesShown = false; });
    }

    // A tap on the exit button leaves; a tap on one of the first `buttons`
    // panel buttons of `layout` focuses it and runs `activate` on the game.
    // False when the tap hit neither.
    template <class Layout, class Activate>
    bool tapPanel(const Layout& layout, int buttons, int x, int y, Activate activate) {
        if (onExitButton(context_.width, x, y)) {
            game_.ui.done = true;
            return true;
        }
        for (int i = 0; i < buttons; ++i) {
            if (rectContains(layout.button(i), x, y)) {
                game_.ui.focusArea = i + 1;
                activate(game_);
                return true;
            }
        }
        return false;
    }

    MiniGameContext context_;
    Game game_;
    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable rulesKeys_;
};

}  // namespace ui

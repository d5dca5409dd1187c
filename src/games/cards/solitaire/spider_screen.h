#pragma once
// The Spider table: a difficulty button (four, one or two suits), ten
// columns, the stock and the removed runs; pick a card or run by tap, keys
// or pad and move it with a second tap; a result panel at the win that deals
// again after 2400 ms.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "games/cards/solitaire/solitaire_screen.h"
#include "games/cards/solitaire/spider_game.h"
#include "minigame/minigame_draw.h"

namespace ui {

class SpiderScreen : public SolitaireScreen {
public:
    explicit SpiderScreen(const MiniGameContext& context);

    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;

    void setGameForTests(const spider::State& s) { game_ = s; }
    const spider::State& game() const { return game_; }
    int focus() const { return focus_; }
    int difficulty() const { return difficulty_; }

    void newDeal() override;
    void cycleDifficulty();
    std::string difficultyLabel() const;
    std::string statusText() const;
    void tapCard(int column, int j);
    void tapSlot(int column);
    void dealFromStock();
    // Where card j of a column is drawn, raised when picked.
    SDL_Rect cardRect(int column, int j) const;

private:
    // Whether Confirm on the focused place would pick, drop, move, deal or
    // change the difficulty.
    bool focusActs() const override;
    void confirmFocus() override;
    void tapTable(const input::Event& e) override;
    void hitTest(int x, int y) override;
    void afterMove(int completed);

    spider::State game_;
    int focus_ = 0;
    int difficulty_ = 4;
    CachedLayer tableLayer_;  // stock, completed runs and columns between moves
};

std::unique_ptr<MiniGameScreen> makeSpiderScreen(const MiniGameContext& context);

}  // namespace ui

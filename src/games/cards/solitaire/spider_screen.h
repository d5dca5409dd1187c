#pragma once
// The Spider table: a difficulty button (four, one or two suits), ten
// columns, the stock and the removed runs; pick a card or run by tap, keys
// or pad and move it with a second tap; a result panel at the win that deals
// again after 2400 ms.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "games/cards/card_table_screen.h"
#include "games/cards/solitaire/spider_game.h"

namespace ui {

class SpiderScreen : public CardTableScreen {
public:
    explicit SpiderScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    bool continuous() const override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;

    void setClockForTests(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }
    void setGameForTests(const spider::State& s) { game_ = s; }
    const spider::State& game() const { return game_; }
    int phase() const { return phase_; }
    int focus() const { return focus_; }
    int difficulty() const { return difficulty_; }
    int gameCount() const { return gameCount_; }
    std::uint32_t baseSeed() const { return baseSeed_; }
    // The bottom line's message while it shows, else "".
    std::string shownMessage() const;

    void newGame();
    void cycleDifficulty();
    std::string difficultyLabel() const;
    std::string statusText() const;
    void tapCard(int column, int j);
    void tapSlot(int column);
    void dealFromStock();
    // Where card j of a column is drawn, raised when picked.
    SDL_Rect cardRect(int column, int j) const;

private:
    std::uint32_t ticks() const;
    void afterMove(int completed);
    void hitTest(int x, int y);
    void say(const std::string& text);

    std::function<std::uint32_t()> clock_;
    std::uint32_t baseSeed_ = 0;
    int gameCount_ = 0;
    spider::State game_;
    int phase_ = 0;
    int focus_ = 0;
    int difficulty_ = 4;
    std::uint32_t winTick_ = 0;
    std::uint32_t tipTick_ = 0;
    std::string tip_;
};

std::unique_ptr<MiniGameScreen> makeSpiderScreen(const MiniGameContext& context);

}  // namespace ui

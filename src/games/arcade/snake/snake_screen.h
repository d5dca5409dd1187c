#pragma once
// The button snake screen: one big button whose label carries the Braille
// row the snake plays in, a status panel and a hint line.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "games/arcade/snake/snake_game.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

class ButtonSnakeGame : public MiniGameScreen {
public:
    explicit ButtonSnakeGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return game_.finished; }
    bool won() const override { return game_.stopped; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override { return &keys_; }

    // For tests.
    snake::Game& gameForTests() { return game_; }
    const snake::Game& game() const { return game_; }
    // The status panel's second line: the crash notice while it shows, else
    // the rule and, once the stop is armed, the stop keys the footer lists.
    std::string noticeText() const;
    std::string statusLine() const;

private:
    void flushSounds();
    void handleTap(int x, int y);
    bool armed() const { return game_.now >= game_.armTime; }

    MiniGameContext context_;
    KeyTable keys_;
    FrameClock clock_;
    snake::Game game_;
};

}  // namespace ui

#pragma once
// The twenty-four points screen: four number cards, four operators, five
// actions and the expression box, laid out from the "twentyFourPoint" view;
// taps, keys and pad over the thirteen buttons; the 30 s clock in update.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "games/puzzles/twentyfour/twentyfour_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

// This screen's layout: defaults, then the view's integer values key by key.
struct TwentyFourPointLayout {
    struct Row {
        int y, w, h, gap;
    };
    Row cards{116, 120, 120, 24};
    Row ops{258, 100, 100, 28};
    Row actions{548, 192, 64, 16};
    SDL_Rect expression{140, 384, 1000, 84};
};

void applyTwentyFourPointView(TwentyFourPointLayout& layout, const nlohmann::json& minigameRules);

class TwentyFourPointGame : public MiniGameScreen {
public:
    explicit TwentyFourPointGame(const MiniGameContext& context);
    // Its key tables call back into it.
    TwentyFourPointGame(const TwentyFourPointGame&) = delete;
    TwentyFourPointGame& operator=(const TwentyFourPointGame&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return game_.done; }
    bool won() const override { return game_.won; }
    const KeyTable* keyTable() const override { return game_.over ? &overKeys_ : &playKeys_; }

    // For tests and the lab.
    const twentyfour::Game& game() const { return game_; }
    twentyfour::Game& mutableGame() { return game_; }
    int focus() const { return focus_; }
    const TwentyFourPointLayout& layout() const { return layout_; }
    // Button 0..12 on a canvas of the context's width.
    SDL_Rect buttonRect(int index) const;
    std::string statusText() const;
    std::uint32_t statusColour() const;

private:
    void press(int index);
    void buildKeys();
    // Pressing the focused button would change something or sound.
    bool pressActs() const;
    void flushSounds();

    MiniGameContext context_;
    TwentyFourPointLayout layout_;
    twentyfour::Game game_;
    int focus_ = 0;
    std::uint32_t now_ = 0;
    KeyTable playKeys_;
    KeyTable overKeys_;
};

}  // namespace ui

#pragma once
// The breakout screen: the 208 x 240 unit field shown at 2.5 pixels a unit
// (x 380..899, y 96..695) between a status panel and a hint panel, the
// result panel and the rules page. The paddle follows taps and drags or moves
// by keys. In a life's challenge one level is played, the one the route
// position gives; otherwise the levels follow on from OV_BREAKOUT_LEVEL.
// OV_BREAKOUT_AUTO ("1") plays unattended.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/breakout/breakout_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

class BreakoutGame : public ArcadeFrameScreen {
public:
    explicit BreakoutGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    void restart();
    void handleEvents(const std::vector<breakout::Event>& events);
    void spawnSparks(float brickX, float brickY, char kind);

    // Canvas pixels of a world point, and the world x of a canvas x.
    static int canvasX(float wx) { return 380 + static_cast<int>((wx - 56.0f) * 2.5f); }
    static int canvasY(float wy) { return 96 + static_cast<int>(wy * 2.5f); }
    static float worldX(int x) { return static_cast<float>(x - 380) / 2.5f + 56.0f; }

    // For tests.
    const breakout::GameState& state() const { return state_; }
    breakout::GameState& mutableState() { return state_; }
    int startLevel() const { return startLevel_; }
    const std::vector<Spark>& sparks() const { return sparks_; }

private:
    bool resultShown() const override { return state_.phase == breakout::Lost || state_.phase == breakout::Won; }
    void finish();
    void buildKeys();
    void onPlayTap(int x, int y);
    void autoplayFrame();
    void drawSidePanels(SDL_Renderer* r, TextCache& text) const;
    void drawField(SDL_Renderer* r, TextCache& text) const;
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height, bool cleared) const;
    void drawRules(SDL_Renderer* r, TextCache& text, int width, int height) const;

    breakout::GameState state_;
    int startLevel_ = 1;
    int autoplayFrames_ = 0;
    int levelOfBudget_ = -1;  // the level whose frames the budget counts
    std::vector<Spark> sparks_;
};

}  // namespace ui

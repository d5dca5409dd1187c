#pragma once
// The chain-reaction screen: the status panel, the 600x600 board and the
// tips panel on the 1280x720 canvas, a dialog per phase and the rules page.
// The simulation runs at a fixed 60 steps a second inside update.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/chainreaction/chainreaction_game.h"
#include "minigame/minigame_screen.h"
#include "minigame/rules_overlay.h"
#include "minigame/turn_driver.h"

namespace ui {

class ChainReactionGame : public MiniGameScreen {
public:
    explicit ChainReactionGame(const MiniGameContext& context);
    ~ChainReactionGame() override;
    ChainReactionGame(const ChainReactionGame&) = delete;
    ChainReactionGame& operator=(const ChainReactionGame&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return game_.done; }
    bool won() const override { return game_.won; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // For tests.
    chainreaction::Game& gameForTests() { return game_; }
    const chainreaction::Game& game() const { return game_; }
    bool rulesOpen() const { return rulesOpen_; }
    bool hasBallTexture() const { return ballTexture_ != nullptr; }
    int pendingWakes() const { return wake_.pending(); }
    // The rules page's sections and the tips panel's rules text.
    std::vector<RulesSection> rulesSections() const;
    static std::string tipsRulesText();
    // The status panel's remaining-time value and its colour.
    std::string remainingTimeText(std::uint32_t& colour) const;

private:
    void flushSounds();
    void resetLevel();
    void handleTap(int x, int y);
    void onTap(int x, int y);
    void buildKeys();
    void leave() { game_.done = true; }
    void drawStatusPanel(SDL_Renderer* r, TextCache& text);
    void drawStatRow(SDL_Renderer* r, TextCache& text, int y, const char* labelKey, const std::string& value,
                     std::uint32_t colour);
    void drawPanelButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                         std::uint32_t fill);
    void drawPanelHint(SDL_Renderer* r, TextCache& text, const std::string& hint);
    void drawTipsPanel(SDL_Renderer* r, TextCache& text);
    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawBall(SDL_Renderer* r, const chainreaction::Ball& ball);
    void drawAllClearBonus(SDL_Renderer* r, TextCache& text);
    void drawPhasePanel(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    // One table per phase (chain and failing share one; failed, all clear
    // and wealth too) and the rules page's.
    KeyTable readyKeys_, aimKeys_, chainKeys_, levelDoneKeys_, endKeys_, rulesKeys_;
    chainreaction::Game game_;
    FrameClock clock_;
    SDL_Texture* ballTexture_ = nullptr;
    bool rulesOpen_ = false;
    FrameWake wake_;
};

}  // namespace ui

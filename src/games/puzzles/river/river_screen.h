#pragma once
// The river-crossing screen: levels from the data files, taps, keys and pad
// over five focus rows, and a demo that replays a recorded solution.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/puzzles/river/river_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

// The current-language form of a rules message.
std::string showText(const river::Text& text);
// The current-language text of "ui.river_crossing." + tail.
std::string riverText(const char* tail);

class RiverCrossingGame : public MiniGameScreen {
public:
    enum class Action { Demo = 0, PrevLevel = 1, Reset = 2, NextLevel = 3, Rules = 4 };
    enum class FocusRow { Actions = 0, FarShoreRow = 1, BoatRow = 2, IslandRow = 3, NearShoreRow = 4 };

    struct Layout {
        SDL_Rect farShore{}, river{}, nearShore{}, statusBar{}, island{}, boat{};
    };

    explicit RiverCrossingGame(const MiniGameContext& context);
    // Its key tables call back into it.
    RiverCrossingGame(const RiverCrossingGame&) = delete;
    RiverCrossingGame& operator=(const RiverCrossingGame&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    bool continuous() const override { return demoRunning_; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return done_; }
    bool won() const override { return game_.won; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // For tests and the lab.
    const river::Game& game() const { return game_; }
    river::Game& mutableGame() { return game_; }
    const std::vector<river::Level>& levels() const { return levels_; }
    bool levelFixed() const { return levelFixed_; }
    std::vector<Action> actionList() const;
    FocusRow focusRow() const { return focusRow_; }
    int focusIndex() const { return focusIndex_; }
    bool demoRunning() const { return demoRunning_; }
    bool rulesOpen() const { return rulesOpen_; }
    int losePanelFocus() const { return losePanelFocus_; }
    int destinationFocus() const { return destinationFocus_; }
    Layout currentLayout() const;
    static Layout computeLayout(int w, int h, const river::Level& level, river::Place boatPlace);
    static std::vector<SDL_Rect> tokenSlots(const SDL_Rect& area, int count, int size);
    static SDL_Rect shoreArea(const SDL_Rect& panel);
    static SDL_Rect islandArea(const SDL_Rect& island);
    static SDL_Rect boatArea(const SDL_Rect& boat);

    void runAction(Action action);
    void toggleDemo();
    void playerToggle(river::Place place, int index);
    void playerSail();

private:
    void resetLevel();
    void stopDemo();
    // A player's move while the demo runs only stops it, with a toast: true then.
    bool interruptDemo();
    void afterRulesOp();
    void focusAfterToggle(river::Place from, bool wasInBoat);
    int rowItemCount(FocusRow row) const;
    void activateFocus();
    void moveFocus(int dx, int dy);
    void tap(int x, int y);
    void chooseAt(int i);
    void activateLosePanel();
    void buildKeys();

    MiniGameContext context_;
    std::vector<river::Level> levels_;
    nlohmann::json solutions_;
    int levelIndex_ = 0;
    bool levelFixed_ = false;
    int wavePhase_[3] = {0, 0, 0};
    river::Game game_;

    bool done_ = false;
    bool rulesOpen_ = false;
    int losePanelFocus_ = 0;
    int destinationFocus_ = 0;
    FocusRow focusRow_ = FocusRow::NearShoreRow;
    int focusIndex_ = 0;

    bool demoRunning_ = false;
    std::vector<river::DemoStep> demoSteps_;
    std::size_t demoNext_ = 0;
    std::uint32_t demoDue_ = 0;
    std::function<std::uint32_t()> clock_;  // the run's clock, read when the demo starts

    KeyTable playKeys_;
    KeyTable destinationKeys_;
    KeyTable loseKeys_;
    KeyTable winKeys_;
    KeyTable rulesKeys_;
};

}  // namespace ui

#pragma once
// The Sokoban screen: a level chosen by route progress (campaign) or by
// position, shown in a randomly drawn allowed orientation; keys and taps walk,
// push, undo and retry.
#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/puzzles/sokoban/sokoban_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

class SokobanGame : public MiniGameScreen {
public:
    explicit SokobanGame(const MiniGameContext& context);
    // Its key tables call back into it.
    SokobanGame(const SokobanGame&) = delete;
    SokobanGame& operator=(const SokobanGame&) = delete;

    bool init(std::string* error) override;
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return finished_; }
    bool won() const override { return everWon_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override { return over_ ? &solvedKeys_ : &playKeys_; }

    void loadLevel(int index);
    void nextLevel();
    void previousLevel();
    void nextDifficulty();
    void retry();
    void undo();
    void step(int dRow, int dCol);
    // The board geometry for a canvas h high (every render starts with it).
    void layout(int h);

    // For tests and the lab.
    const sokoban::State& state() const { return state_; }
    int difficultyIndex() const { return difficultyIndex_; }
    int levelIndex() const { return levelIndex_; }
    const std::vector<int>& turns() const { return turns_; }
    int turnChoice() const { return turnChoice_; }
    bool over() const { return over_; }
    const std::vector<sokoban::Difficulty>& difficulties() const { return difficulties_; }
    int cell() const { return cell_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    static constexpr SDL_Rect kDifficultyButton{940, 150, 300, 64};
    static constexpr SDL_Rect kPrevButton{940, 228, 300, 56};
    static constexpr SDL_Rect kNextButton{940, 292, 300, 56};
    static constexpr SDL_Rect kRetryButton{940, 360, 300, 60};
    static constexpr SDL_Rect kUndoButton{940, 428, 300, 60};
    static constexpr SDL_Rect kExitButton{940, 496, 300, 56};
    SDL_Rect resultButton() const { return resultButton_; }

private:
    void renderPanel(SDL_Renderer* renderer, TextCache& text, int w, int h);
    void renderSolved(SDL_Renderer* renderer, TextCache& text, int w, int h);
    void continueAfterWin();
    void tap(int x, int y);
    void buildKeys();
    // The words of the solved panel's button: done, back to level 1 or next.
    const char* continueWords() const;
    int levelCount() const;
    const sokoban::Level& currentLevel() const;
    void sound(const char* name) const { playSound(context_, name); }

    MiniGameContext context_;
    std::vector<sokoban::Difficulty> difficulties_;
    int difficultyIndex_ = 0;
    int levelIndex_ = 0;
    std::vector<int> turns_{0};
    int turnChoice_ = 0;
    sokoban::State state_;
    std::mt19937 rng_;
    std::uint64_t draws_ = 0;
    int cell_ = 30;
    int originX_ = 0;
    int originY_ = 0;
    bool over_ = false;
    bool finished_ = false;
    bool everWon_ = false;
    SDL_Rect resultButton_{500, 300, 280, 60};
    KeyTable playKeys_;
    KeyTable solvedKeys_;
};

}  // namespace ui

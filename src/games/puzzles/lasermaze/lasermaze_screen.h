#pragma once
// The laser-maze screen: the 5 x 5 board, the stock of five pieces and a
// side panel; pieces are placed and turned with the laser off, and the
// switched-on laser that lights every target wins.
#include <SDL.h>

#include <string>
#include <vector>

#include "games/puzzles/lasermaze/lasermaze_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

class LaserMazeGame : public MiniGameScreen {
public:
    explicit LaserMazeGame(const MiniGameContext& context);
    // Its key tables call back into it.
    LaserMazeGame(const LaserMazeGame&) = delete;
    LaserMazeGame& operator=(const LaserMazeGame&) = delete;

    bool init(std::string* error) override;
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return finished_; }
    bool won() const override { return everWon_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override { return rulesOpen_ ? &rulesKeys_ : &playKeys_; }

    void loadLevel(int index, std::uint32_t seed);
    void checkWin();
    void actAt(int col, int row);
    void toggleLaser();
    void turnByKey();
    void takeNextStock();
    void nextLevel();
    void onTap(int x, int y);

    // For tests and the lab.
    const lasermaze::Board& board() const { return board_; }
    lasermaze::Board& mutableBoard() { return board_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    bool over() const { return over_; }
    bool rulesOpen() const { return rulesOpen_; }

    static constexpr SDL_Rect kLaserButton{764, 348, 466, 64};
    static constexpr SDL_Rect kTurnButton{764, 424, 228, 56};
    static constexpr SDL_Rect kRestartButton{1002, 424, 228, 56};
    static constexpr SDL_Rect kPrevButton{764, 492, 228, 56};
    static constexpr SDL_Rect kNextButton{1002, 492, 228, 56};
    static constexpr SDL_Rect kExitButton{764, 560, 466, 56};

    // Drawing helpers (logical units, colours 0xAABBGGRR).
    static void drawThickLine(SDL_Renderer* r, float x1, float y1, float x2, float y2, int width, std::uint32_t colour);
    static void drawDashedLine(SDL_Renderer* r, float x1, float y1, float x2, float y2, float dash, float gap, int width,
                               std::uint32_t colour);
    static void drawArc(SDL_Renderer* r, float cx, float cy, float radius, float a0, float a1, int width,
                        std::uint32_t colour);
    static void drawDashedArc(SDL_Renderer* r, float cx, float cy, float radius, float a0, float a1,
                              std::uint32_t colour);
    static void fillTriangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, std::uint32_t colour);
    static void drawPiece(SDL_Renderer* r, float cx, float cy, float size, int code, bool selected);
    // The middle of a target's letter: below the ring, or above it when the
    // ring opens downwards, where the lighting beam comes up through the gap.
    static int targetLabelY(int code, int cy);

private:
    void renderBoard(SDL_Renderer* r, TextCache& text);
    void renderStock(SDL_Renderer* r, TextCache& text);
    void renderPanel(SDL_Renderer* r, TextCache& text);
    void renderRules(SDL_Renderer* r, TextCache& text);
    void sound(const char* name) const { playSound(context_, name); }
    void buildKeys();
    // Space at the cursor would place, move, select or turn something.
    bool cursorActs() const;

    MiniGameContext context_;
    std::vector<lasermaze::Level> levels_;
    lasermaze::Board board_;
    bool finished_ = false;
    bool everWon_ = false;
    bool over_ = false;
    bool rulesOpen_ = false;
    KeyTable playKeys_;
    KeyTable rulesKeys_;
};

}  // namespace ui

#pragma once
// Chinese checkers on the star board: the player (seat 0, red) against one,
// two, three or five computer seats in one of eight modes picked from a menu.
// Every move is animated hop by hop; each computer seat moves 320 ms after
// the previous move ends (paced on the turn driver). A computer move the game
// refuses counts as that seat's pass. Seat 0 has no pass: a stuck player
// restarts, changes mode or leaves.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/board/board_screen_kit.h"
#include "games/board/board_screens.h"
#include "games/board/chinacheckers/chinacheckers.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// "ui.chinaCheckers.mode." + the mode's name.
std::string chinaCheckersModeKey(const std::string& modeName);

class ChinaCheckersGame : public BoardScreen {
public:
    using Chooser = std::function<chinacheckers::Move(chinacheckers::State&, int seat)>;

    explicit ChinaCheckersGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    bool continuous() const override { return computerPending_ || animating_; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    bool won() const override { return state_.over && state_.winner == 0; }
    std::string debugState() const override;

    void startMode(int mode);
    void activateCell(int cell);
    void onTap(int px, int py);

    // The animation of a path of `cells` cells, in ms.
    static std::uint32_t animationMs(std::size_t cells);
    // Cell centres at the last rendered layout.
    int cellX(int cell) const;
    int cellY(int cell) const;

    // State, for tests.
    chinacheckers::State& state() { return state_; }
    const chinacheckers::State& state() const { return state_; }
    bool menuOpen() const { return menuOpen_; }
    bool resultShown() const { return resultShown_; }
    bool animating() const { return animating_; }
    bool computerPending() const { return computerPending_; }
    bool rulesOpen() const { return rulesOpen_; }
    int selected() const { return selected_; }
    int cursor() const { return cursor_; }
    int modeCursor() const { return modeCursor_; }
    const std::vector<chinacheckers::Move>& destinations() const { return destinations_; }
    int keyNav(int cell, int direction) const { return nav_[static_cast<std::size_t>(cell)][static_cast<std::size_t>(direction)]; }
    int keyNavBuilds() const { return navBuilds_; }
    std::uint32_t computerDue() const { return driver_.dueAt(); }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    // The computer's move choice (chinacheckers::chooseMove unless replaced).
    void setChooserForTests(Chooser chooser) { chooser_ = std::move(chooser); }

private:
    void buildKeyTables();
    // Seat 0 may pick a piece: its turn, nothing animated or pending.
    bool playerToMove() const;
    // Space acts on the cursor cell: seat 0 to move, nothing pending, and a
    // selection to change or one of the player's pieces under the cursor.
    bool cursorActs() const;
    void afterMove();
    void computerMove();
    bool moveStart(const chinacheckers::Move& move, bool human);
    void buildKeyNav();
    void setupAnimationShot(int frozenMs);
    void clearSelection();
    void moveCursor(int dx, int dy);
    std::uint32_t nextSeed();
    void layout(int h);
    void sound(const char* name) const { playSound(context_, name); }

    // The board without what moves between frames: the hopping piece and
    // the cursor, which drawBoardTop draws over it.
    void drawBoard(SDL_Renderer* r) const;
    void drawBoardTop(SDL_Renderer* r) const;
    void drawPiece(SDL_Renderer* r, int x, int y, int seat, bool selected) const;
    void drawMovePath(SDL_Renderer* r, int from, const std::vector<std::int32_t>& path, std::uint32_t colour) const;
    void drawSidePanel(SDL_Renderer* r, TextCache& text, int h);
    void drawModeMenu(SDL_Renderer* r, TextCache& text, int h);
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) const;

    MiniGameContext context_;
    chinacheckers::State state_;
    int modeCursor_ = 1;
    bool menuOpen_ = false;
    bool resultShown_ = false;
    int selected_ = -1;
    std::vector<chinacheckers::Move> destinations_;
    int cursor_ = 0;
    int lastFrom_ = -1;
    int lastTo_ = -1;
    std::vector<std::int32_t> lastPath_;
    bool computerPending_ = false;
    bool animating_ = false;
    int animFrom_ = -1;
    int animSeat_ = 0;
    std::vector<std::int32_t> animPath_;
    std::uint32_t animStart_ = 0;
    bool frozen_ = false;
    int frozenMs_ = -1;
    int spacing_ = 40;
    float rowHeight_ = 35.0f;
    int centreX_ = 0;
    int boardTop_ = 0;
    std::array<std::array<int, 4>, chinacheckers::kMaxCells> nav_{};
    int navBuilds_ = 0;
    std::array<SDL_Rect, 3> sideButtons_{};
    std::vector<SDL_Rect> modeButtons_;
    std::array<SDL_Rect, 2> resultButtons_{};
    int gamesStarted_ = 0;
    RoundSeeds seeds_;
    Chooser chooser_;

    CachedLayer boardLayer_;
    FrameClock clock_;
    TurnDriver<chinacheckers::Move> driver_;
    KeyTable menuKeys_, playKeys_, resultKeys_, rulesKeys_;
};

}  // namespace ui

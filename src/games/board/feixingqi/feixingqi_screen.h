#pragma once
// Aeroplane chess for four colours: the player holds red (seat 0) against
// three computer seats paced by the turn driver. Moves are walked spot by
// spot, flights glide across the board.
//
// Switches: OV_FXQ_AUTO (present: the computer plays seat 0 too; the whole
// game runs at once and prints "[fxq-auto] winner=W turns=N", or
// "[fxq-auto] budget=2000 exhausted" past 2000 turns) and OV_FXQ_DISPLAY
// ("seat:plane:pos" pieces, comma-separated: drawn positions only).
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "games/board/board_screen_kit.h"
#include "games/board/feixingqi/feixingqi.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeFeiXingQiScreen(const MiniGameContext& context);

// Applies "seat:plane:pos" pieces over the drawn positions; malformed pieces
// and seats or planes outside 0 to 3 are skipped.
void applyFeiXingQiDisplay(const char* text, int shown[feixingqi::kColours][feixingqi::kPlanes]);

class FeiXingQiScreen : public BoardScreen {
public:
    struct MoveSegment {
        int from = 0;
        int to = 0;
        bool flight = false;
    };

    explicit FeiXingQiScreen(const MiniGameContext& context);
    ~FeiXingQiScreen() override;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    // For tests.
    void setClockSource(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    const feixingqi::GameState& engine() const { return engine_; }
    int shownPos(int colour, int plane) const { return shown_[colour][plane]; }
    const std::deque<std::string>& log() const { return log_; }
    bool animating() const { return animating_; }
    // The button Space presses: the roll, or a plane's.
    int focus() const { return focus_; }
    int resultFocus() const { return resultFocus_; }
    void rollDie();
    void startMove(int plane);
    // Replaces the engine state (tests); drawn positions follow it.
    void setEngine(const feixingqi::GameState& state);
    // Destroys the cached board picture made on `renderer` (any renderer when null).
    void releaseBoard(SDL_Renderer* renderer);
    bool boardCached() const { return boardTexture_ != nullptr; }

private:
    void newGame();
    void animate(std::uint32_t now);
    void nextSegment(std::uint32_t now);
    void finishMove();
    void addLog(const std::string& key, const std::string& p0 = {}, const std::string& p1 = {},
                const std::string& p2 = {});
    std::string seatName(int seat) const;
    void buildButtons();
    void buildKeyTables();
    void tapPlaying(int x, int y);
    // The player may act on the panel's buttons now.
    bool mine() const { return !engine_.over && engine_.current == 0 && !animating_; }
    // Enabled panel buttons, after rebuilding them for the state.
    int enabledButtons();
    void computeLayout(int w, int h);
    bool computerStep();
    void runAutomatic();
    void runAction(int action);

    void drawBoard(SDL_Renderer* r, TextCache& text);
    bool drawCachedBoard(SDL_Renderer* r, TextCache& text);
    void drawPlanes(SDL_Renderer* r, TextCache& text);
    void drawPanel(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text);
    void planePixel(int colour, int position, float& fx, float& fy) const;
    void drawCentredText(TextCache& text, const std::string& s, float x, float y, double angle,
                         std::uint32_t colour, int size) const;
    static const char* flyMark();

    MiniGameContext context_;
    FrameClock clock_;
    RoundSeeds seeds_;
    bool seeded_ = false;
    std::unique_ptr<TurnDriver<int>> driver_;
    feixingqi::GameState engine_;
    int shown_[feixingqi::kColours][feixingqi::kPlanes] = {};
    bool automatic_ = false;
    int resultFocus_ = 0;
    std::vector<MoveSegment> segments_;
    std::size_t segment_ = 0;
    int animSeat_ = -1, animPlane_ = -1;
    bool animating_ = false;
    std::uint32_t segmentStart_ = 0;
    float flightProgress_ = 0.0f;
    feixingqi::MoveResult moveResult_;
    std::deque<std::string> log_;
    int turns_ = 0;

    int w_ = 1280, h_ = 720, boardSize_ = 696, bx_ = 12, by_ = 12;
    float cell_ = 696.0f / 13.0f;
    int px_ = 724, py_ = 12, pw_ = 544, ph_ = 696;
    SDL_Rect exitRect_{}, rulesRect_{}, againRect_{}, resultExitRect_{};
    std::vector<Button> buttons_;
    std::vector<int> actions_;
    int focus_ = 0;

    // The fixed board (cells, flight lines, marks) drawn once per size,
    // language and renderer; planes and the panel go on top each frame.
    SDL_Texture* boardTexture_ = nullptr;
    SDL_Renderer* boardRenderer_ = nullptr;
    int boardW_ = 0, boardH_ = 0;
    std::string boardWord_;
    KeyTable playKeys_, resultKeys_, rulesKeys_;
};

}  // namespace ui

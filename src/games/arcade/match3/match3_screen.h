#pragma once
// The match-3 screen: an 8 x 8 board of six tile kinds, swaps by tap, drag or
// keyboard, timed swap, clear and fall animations with cascades, levels with
// a score target and a move allowance, three tile patterns and a remembered
// best level score. The board rules live in match3_rules.h; this class
// sequences them between its animation delays and draws them.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/match3/match3_rules.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace core {
class CountedRng;
}

namespace ui {

// Position of a text among the seven colour names, or -1.
int match3ColourIndex(const std::string& text);

// A filled leaf polygon with a faint outline, centred at (cx, cy) and turned
// by angleDeg.
void fillLeafShape(SDL_Renderer* r, int cx, int cy, float halfLength, float halfWidth, float angleDeg,
                   std::uint32_t colour, int alpha);

class Match3Game : public MiniGameScreen {
public:
    enum Phase : int {
        Idle = 0,
        Swapping = 1,
        SwappingBack = 2,
        Clearing = 3,
        Falling = 4,
        LevelWon = 5,
        LevelLost = 6,
        NoMoves = 7,
    };
    enum Pattern : int { Shape = 0, Fruit = 1, Hanzi = 2 };

    struct FloatText {
        std::string text;
        int x = 0;
        int y = 0;
        std::uint32_t start = 0;
        std::uint32_t colour = 0;
    };

    // Board geometry on the 1280 x 720 canvas.
    static constexpr int kBoardX = 340;
    static constexpr int kBoardY = 96;
    static constexpr int kCell = 75;
    static constexpr int kSwapMs = 180;
    static constexpr int kClearMs = 300;
    static constexpr int kHintMs = 1500;
    static constexpr int kNoMovesMs = 1500;
    static constexpr int kDragStep = 25;

    explicit Match3Game(const MiniGameContext& context);
    ~Match3Game() override;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return done_; }
    bool won() const override { return won_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void startLevel();
    void beginSwap(const match3::Cell& a, const match3::Cell& b);
    void beginClear(const std::vector<match3::Cell>& cells);
    void settleMove();
    void onOverlayButton();
    void tapCell(int row, int col);
    void loadHanziSets();
    void chooseFaces();

    // State for tests and the drawing.
    const match3::Board& board() const { return board_; }
    match3::Board& boardForTests() { return board_; }
    int score() const { return score_; }
    int movesLeft() const { return movesLeft_; }
    int level() const { return level_; }
    int target() const { return target_; }
    int high() const { return high_; }
    Phase phase() const { return phase_; }
    Pattern pattern() const { return pattern_; }
    bool rulesOpen() const { return rulesOpen_; }
    match3::Cell selection() const { return selection_; }
    match3::Cell cursor() const { return cursor_; }
    match3::Cell hintFirst() const { return hintA_; }
    match3::Cell hintSecond() const { return hintB_; }
    std::uint32_t hintExpiry() const { return hintExpiry_; }
    const std::vector<FloatText>& floatTexts() const { return floatTexts_; }
    const std::array<std::string, match3::kKinds>& faces() const { return faces_; }
    const std::array<int, match3::kKinds>& faceColours() const { return faceColours_; }
    const std::vector<std::vector<std::string>>& hanziSets() const { return hanziSets_; }
    void setMovesLeftForTests(int n) { movesLeft_ = n; }
    void setScoreForTests(int n) { score_ = n; }
    const SDL_Rect& hintRect() const { return hintRect_; }
    const SDL_Rect& restartRect() const { return restartRect_; }
    const SDL_Rect& rulesRect() const { return rulesRect_; }
    const SDL_Rect& patternRect() const { return patternRect_; }
    const SDL_Rect& overlayRect() const { return overlayRect_; }

private:
    void drawSidePanel(SDL_Renderer* r, TextCache& text);
    void drawKeyTips(SDL_Renderer* r, TextCache& text);
    void drawBoard(SDL_Renderer* r, TextCache& text);
    // The board square: its cells and the tiles, moving ones where they are now.
    // Whether the tile on `here` moves or fades in the current phase.
    bool tileMoves(const match3::Cell& here) const;
    // The board and the tiles that stand still, or the tiles that move.
    void drawTiles(SDL_Renderer* r, TextCache& text, bool still);
    void drawTile(SDL_Renderer* r, TextCache& text, int x, int y, int kind, float scale, int alpha);
    void drawResultOverlay(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawPanelButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                         std::uint32_t fill);
    void handleTap(int x, int y);
    void handleDrag(const input::Event& e);
    void buildKeys();
    void enter(Phase phase);
    bool elapsed(std::uint32_t ms) const { return now_ - phaseStart_ >= ms; }
    void play(const char* name) { playSound(context_, name); }

    MiniGameContext context_;
    // Idle play, animations, the result overlay and the rules page.
    KeyTable playKeys_, busyKeys_, resultKeys_, rulesKeys_;
    std::function<std::uint32_t()> clock_;
    std::unique_ptr<core::CountedRng> rng_;
    match3::Board board_{};
    int score_ = 0, movesLeft_ = 0, level_ = 1, target_ = 550, high_ = 0;
    match3::Cell selection_{};
    match3::Cell press_{};
    bool dragConsumed_ = false;
    match3::Cell cursor_{0, 0};
    Phase phase_ = Idle;
    std::uint32_t phaseStart_ = 0, now_ = 0;
    match3::Cell swapA_{}, swapB_{};
    int swapKindA_ = 0, swapKindB_ = 0;
    std::vector<match3::Cell> cleared_;
    int cascade_ = 0;
    std::vector<match3::FallAnim> falls_;
    match3::Cell hintA_{}, hintB_{};
    std::uint32_t hintExpiry_ = 0;
    std::vector<FloatText> floatTexts_;
    bool rulesOpen_ = false;
    Pattern pattern_ = Fruit;
    std::vector<std::vector<std::string>> hanziSets_;
    std::array<std::string, match3::kKinds> faces_{};
    std::array<int, match3::kKinds> faceColours_{};
    CachedLayer restingTiles_;
    bool done_ = false, won_ = false;
    SDL_Rect hintRect_{}, restartRect_{}, rulesRect_{}, patternRect_{}, overlayRect_{};
    FrameWake wake_;
};

}  // namespace ui

#pragma once
// The LianLianKan screen: 35 stages of growing boards in three face styles
// (mahjong tiles, coloured characters, playing cards). The player picks two
// equal tiles that a line of at most two bends joins; hints, reshuffles and
// combos help, a deadlock reshuffles itself or loses the board. The face
// style and the stage reached are kept in the settings.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "games/arcade/lianliankan/lianliankan_board.h"
#include "minigame/minigame_screen.h"

namespace lianliankan {

// The blank tile image: a cream face with a brown rim; mahjong and text tiles
// get one extra column and two extra rows of edge, poker cards (flat) none.
// Null when w or h is 0 or less.
SDL_Surface* makeTileSurface(int w, int h, bool flat);

}  // namespace lianliankan

namespace ui {

class LianLianKanScreen : public MiniGameScreen {
public:
    static constexpr std::uint32_t kRemoveDelay = 260;
    static constexpr std::uint32_t kHintTime = 1000;
    static constexpr std::uint32_t kToastTime = 1600;
    static constexpr std::uint32_t kComboWindow = 3500;
    static constexpr int kShuffleTries = 80;

    explicit LianLianKanScreen(const MiniGameContext& context);
    ~LianLianKanScreen() override;
    LianLianKanScreen(const LianLianKanScreen&) = delete;
    LianLianKanScreen& operator=(const LianLianKanScreen&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return leaveRequested; }
    // A board cleared at any time during the run counts, even after the
    // player went on to the next stage and then left.
    bool won() const override { return wonBoard; }
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    // Steps the input and the end dialog run; public for tests.
    void newBoard();
    void layout();
    void selectCell(int row, int col);
    void finishRemoval();
    void showHint();
    void shuffleTiles();
    void nextOrRetry();
    void cycleFaceStyle();
    void moveCursor(int dx, int dy);
    // Where a cursor move would land: the cursor itself when nothing lies ahead.
    lianliankan::CellPos cursorTarget(int dx, int dy) const;
    void cursorToFirstTile();

    // Read-only views for tests and the lab.
    const lianliankan::Board& currentBoard() const { return board; }
    lianliankan::Board& mutableBoard() { return board; }
    core::CountedRng& generator() { return rng; }
    int currentStage() const { return stage; }
    int currentStyle() const { return style; }

    // State (names as the drawing and tests read them).
    MiniGameContext context;
    std::function<std::uint32_t()> clock;
    core::CountedRng rng;
    lianliankan::Board board;
    SDL_Texture* tileTexture = nullptr;
    int gridCols = 0, gridRows = 0, pairCount = 0;
    int tileW = 0, tileH = 0, gap = 0, pitchX = 0, pitchY = 0;
    int originX = 0, originY = 0;
    SDL_Rect boardRect{12, 12, 976, 696};
    bool textStyle = false;
    int panelX = 1008, panelW = 260;
    int lineStep = 32, faceLabelY = 168, separatorY = 192;
    int buttonsTop = 204;
    int areaW = 976, areaH = 696;
    int style = lianliankan::kMahjongStyle;
    int stage = 0;
    int lastSuitMask = 0;
    bool selected = false;
    lianliankan::CellPos selectedCell;
    bool hintShown = false;
    lianliankan::CellPos hintA, hintB;
    lianliankan::Path hintPath;
    std::uint32_t hintUntil = 0;
    bool removing = false, linkShown = false;
    lianliankan::CellPos removeA, removeB;
    std::uint32_t removeAt = 0;
    lianliankan::Path matchPath;
    int combo = 0;
    bool comboActive = false;
    std::uint32_t lastMatchTicks = 0;
    std::string toastText;
    std::uint32_t toastUntil = 0;
    int cursorRow = 0, cursorCol = 0;
    bool gameOver = false, wonBoard = false, leaveRequested = false, rulesOpen = false;
    int endChoice = 0;

    // Side-panel button i (0 hint, 1 shuffle, 2 face, 3 rules, 4 quit).
    SDL_Rect sideButton(int i) const;
    // The tile corner of a cell and the drawing point of a path point.
    SDL_Point tileCorner(const lianliankan::CellPos& cell) const;
    SDL_Point pathPoint(const lianliankan::CellPos& point) const;
    // The i18n key naming a face style.
    static const char* styleLabelKey(int style);
    static const char* styleSettingName(int style);

private:
    std::uint32_t now() const { return clock ? clock() : 0; }
    void showToast(const std::string& text);
    void sound(const char* name) const { playSound(context, name); }
    bool busy() const { return gameOver || removing || linkShown; }
    void tap(int x, int y);
    void buildKeys();
    // Playing, the end dialog and the rules page.
    KeyTable playKeys_, endKeys_, rulesKeys_;

    // Drawing (lianliankan_draw.cpp).
    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawTile(SDL_Renderer* r, TextCache& text, int face, int x, int y, bool isSelected, bool hinted);
    void drawPath(SDL_Renderer* r, const lianliankan::Path& path, std::uint32_t colour, int thickness);
    void drawSidePanel(SDL_Renderer* r, TextCache& text);
    void drawSidePanelControls(SDL_Renderer* r, TextCache& text);
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h);
};

}  // namespace ui

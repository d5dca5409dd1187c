#pragma once
// The property-trading board game: the player (seat 0) against three computer
// seats on a ring of 40 tiles. Tokens walk tile by tile, a seat sent to jail
// rides an ambulance off the board and back in at the jail, drawn cards pop up
// for a moment, and the log shows the latest events.
//
// Switches, read once by init: OV_QSQ_AUTO (the computer plays seat 0 too),
// OV_QSQ_RUSH (no animations, and every frame runs driver steps: up to
// OV_QSQ_STEPS on the first one, at most 2000, then 3 a frame), OV_QSQ_HOLD
// (the result view ignores input). An automatic game prints
// "[qsq-auto] winner=W rounds=R" when it ends, or "[qsq-auto] budget=1000
// exhausted" once after 1000 rounds, and then leaves seat 0 to the player.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "games/board/board_screen_kit.h"
#include "games/board/qiangshouqi/qiangshouqi_auto.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"
#include "games/board/qiangshouqi/qiangshouqi_rules.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

std::unique_ptr<MiniGameScreen> makeQiangShouQiScreen(const MiniGameContext& context);

// Where everything sits on a W x H canvas: the ring fills an 11 x 11 grid,
// the panels sit inside it.
struct QsqLayout {
    int width = 1280, height = 720;
    int cellW = 116, cellH = 65;
    int originX = 2, originY = 2;
    int unit = 65, pad = 10;
    int innerX = 128, innerW = 1024;
    int titleY = 77, titleH = 42;
    SDL_Rect exitButton{};
    SDL_Rect rulesButton{};
    int rowsY = 129, rowH = 33;
    int infoY = 287, infoH = 55;
    int itemsY = 352, itemW = 252, itemH = 29;
    int actionW = 508, actionH = 40, actionsY = 546;
    int logY = 464, logH = 72;

    SDL_Rect tileRect(int tile) const;
    SDL_Rect itemCell(int kind) const;
    SDL_Rect actionRect(int id) const;
};
QsqLayout computeQsqLayout(int width, int height);

// Where a token sits in its cell, as fractions of the cell, by how many tokens
// share the tile (1..4) and its rank among them (lower seats first).
void qsqTokenSpot(int count, int rank, float& fx, float& fy);

// 65 % of the tile's fill and 35 % of the owner's colour, channel by channel.
std::uint32_t qsqOwnedFill(std::uint32_t fill, std::uint32_t owner);

class QiangShouQiScreen : public BoardScreen {
public:
    explicit QiangShouQiScreen(const MiniGameContext& context);
    ~QiangShouQiScreen() override;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    // 1234567 -> "1,234,567"; negatives get "-".
    static std::string formatMoney(long long amount);
    std::string seatName(int seat) const;
    // The tile's name in the current language (the board file names it in
    // Chinese); the file's name where no language key lists it.
    std::string tileName(int tile) const;
    // The event's log line; "" when its kind has no text.
    std::string logLine(const qiangshouqi::Event& event) const;

    // Player actions: 0 roll, 1 buy, 2 build, 3 end the turn.
    void performAction(int id);
    void useItemFromGrid(int kind);
    // One step of the turn driver at `now`.
    void step(std::uint32_t now);

    // For tests.
    void setClockSource(std::function<std::uint32_t()> source);
    const qiangshouqi::GameState& state() const { return state_; }
    const qiangshouqi::Board& board() const { return board_; }
    // Replaces the state (its board becomes this screen's); tokens are drawn
    // where the state puts them and nothing is moving.
    void setState(const qiangshouqi::GameState& state);
    int shownTile(int seat) const { return shown_[static_cast<std::size_t>(seat & 3)]; }
    int walker() const { return walker_; }
    int stepsLeft() const { return stepsLeft_; }
    bool moving() const { return moving_; }
    bool cardUp() const;
    bool resultShown() const { return resultShown_; }
    bool rulesShown() const { return rulesOpen_; }
    int resultFocus() const { return resultFocus_; }
    int pickerItem() const { return pickerItem_; }
    int pickerTargetCount() const { return targetCount_; }
    int pickerFocus() const { return pickerFocus_; }
    int selectedItem() const { return selectedItem_; }
    int focusedAction() const { return focusedAction_; }
    const std::string& tip() const { return tip_; }
    bool flying() const { return flying_; }
    int flyingSeat() const { return flyingSeat_; }
    int transferSeat() const { return transferSeat_; }
    float flightX() const { return flightX_; }
    float flightY() const { return flightY_; }
    bool autoPlay() const { return autoPlay_; }
    bool rush() const { return rush_; }
    int rounds() const { return roundCounter_.rounds; }
    bool inputAllowed() const;
    const QsqLayout& layout() const { return layout_; }
    const SDL_Rect& againRect() const { return againRect_; }
    const SDL_Rect& resultExitRect() const { return resultExitRect_; }
    SDL_Rect pickerRow(int row) const;

private:
    void newGame();
    void finishGame();
    // Moves drawn tokens towards the state's positions; true when a walk
    // started.
    bool syncTokens();
    void scheduleAt(std::uint32_t tick);
    std::uint32_t walkEnd(std::uint32_t extra) const;
    void afterStep();
    bool stepWanted() const;
    void applyComputerAnswer();
    void showTip(const std::string& text, std::uint32_t ms);
    void itemTip(int kind);
    void afterItemAttempt(int kind);
    void pickerChoice(int row);
    void refreshSelection(int tried);
    // A Move changes the focus or the chosen item.
    bool focusMoves() const;
    void moveFocus(int direction);
    std::vector<int> focusStops() const;
    bool actionEnabled(int id) const;
    void buildKeyTables();
    void tapPlaying(int x, int y);
    void startFlight();
    void advanceFlight();
    SDL_FPoint tileCentre(int tile) const;
    bool holds(int kind) const;

    // Drawing (qiangshouqi_draw.cpp).
    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawTokens(SDL_Renderer* r, TextCache& text);
    void drawPanels(SDL_Renderer* r, TextCache& text);
    void drawHeader(SDL_Renderer* r, TextCache& text);
    void drawCard(SDL_Renderer* r, TextCache& text);
    void drawPicker(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text);
    void buildActionButtons();
    std::string seatGlyph(int seat) const;

    MiniGameContext context_;
    std::function<std::uint32_t()> ticks_;
    FrameClock clock_;
    RoundSeeds seeds_;
    bool seeded_ = false;
    std::unique_ptr<TurnDriver<std::string>> driver_;

    qiangshouqi::Board board_;
    qiangshouqi::GameState state_;
    bool hasState_ = false;

    bool resultShown_ = false;
    bool autoPlay_ = false, rush_ = false, rushPrimed_ = false, holdResult_ = false;
    bool autoReported_ = false;
    qiangshouqi::RoundCounter roundCounter_;

    int resultFocus_ = 0;
    int focusedAction_ = 0;
    int selectedItem_ = -1;
    int pickerItem_ = -1;
    std::array<int, 4> targets_{};
    int targetCount_ = 0;
    int pickerFocus_ = 0;

    std::array<Button, 4> actionButtons_{};
    std::array<bool, 4> actionEnabled_{};

    std::uint32_t cardUntil_ = 0;
    // What the pop-up shows, kept from the draw: in rush play goes on under it.
    int cardSeat_ = 0;
    std::int32_t cardShownId_ = 0;
    std::string cardShownText_;
    bool moving_ = false, chainMove_ = false, longWalk_ = false;
    std::uint32_t now_ = 0;

    std::array<int, qiangshouqi::kSeats> shown_{};
    int walker_ = -1;
    int stepsLeft_ = 0;
    std::uint32_t nextStepTime_ = 0;

    int jailTile_ = -1, goJailTile_ = -1;
    int transferSeat_ = -1, transferFrom_ = -1, flightStartTile_ = -1;
    bool flying_ = false;
    int flyingSeat_ = -1, flightStage_ = 0;
    float flightX_ = 0.0f, flightY_ = 0.0f;
    std::uint32_t stageStart_ = 0;
    int flightGlyphSize_ = 18;

    std::string tip_;
    std::uint32_t tipUntil_ = 0;

    QsqLayout layout_;
    SDL_Rect againRect_{};
    SDL_Rect resultExitRect_{};
    KeyTable playKeys_, pickerKeys_, resultKeys_, rulesKeys_;
};

}  // namespace ui

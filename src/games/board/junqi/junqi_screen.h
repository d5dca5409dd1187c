#pragma once
// JunQi against the computer, game ids "junqi" and "junqi_dark" (the
// hidden-piece game with a set-up phase) and "junqi_flip" (every piece dealt
// face down). The computer answers at once, inside the player's input.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "games/board/board_screen_kit.h"
#include "games/board/junqi/junqi.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

class JunQiGame final : public BoardScreen {
public:
    explicit JunQiGame(const MiniGameContext& context);
    ~JunQiGame() override;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override { clock_.frame(nowTicks); }
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override;

    // For tests.
    const junqi::State& state() const { return state_; }
    junqi::State& stateForTests() { return state_; }
    int phase() const { return phase_; }
    int remainingToPlace(int kind) const;
    int placedCount() const { return placedCount_; }
    int paletteKind() const { return paletteKind_; }
    const std::string& message() const { return message_; }
    int selRow() const { return selRow_; }
    std::pair<int, int> cursor() const { return {cursorRow_, cursorCol_}; }
    const core::CountedRng* rng() const { return rng_.get(); }
    void randomSetup();
    bool startFromSetup();
    // The result of the game as the state has it (its winner set).
    void finishForTests() { finish(); }

private:
    void buildKeyTables();
    void tap(int x, int y);
    // The catalogue id of the running mode, for the game's name.
    const char* gameId() const;
    // Space acts on the cursor cell: the player's turn, and a piece to turn
    // over or select there, or a selection to move or drop.
    bool cursorActs() const;
    void startSetup();
    void startFlip();
    void restart();
    void clickSetup(int x, int y);
    void clickBoard(int x, int y);
    bool isLegal(int piece, int row, int col) const;
    void afterHumanAction(int combat, bool moved);
    void finish();
    void showMessage(const char* key);
    void sound(const char* name) const;
    void clearSelection() { selRow_ = selCol_ = -1; }

    std::string subtitle() const;
    std::string resultTitle() const;
    // The result title's colour: highlight for a win, red for a loss, text for a draw.
    std::uint32_t resultColour() const;
    // The empty board (copied from its layer), then the pieces and marks.
    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawEmptyBoard(SDL_Renderer* r, TextCache& text);
    void drawPieces(SDL_Renderer* r, TextCache& text);
    void drawPieceFace(SDL_Renderer* r, TextCache& text, int row, int col, int kind, bool own);
    void drawPiece(SDL_Renderer* r, TextCache& text, int row, int col);
    void drawSidePanel(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawRules(SDL_Renderer* r, TextCache& text, int width, int height);

    MiniGameContext context_;
    std::unique_ptr<core::CountedRng> rng_;
    junqi::State state_;
    int flipMode_ = 0;
    int phase_ = 0;  // 0 set-up, 1 play, 2 over
    junqi::SetupGrid setupGrid_{};
    int placedCount_ = 0;
    int paletteKind_ = 0;
    int selRow_ = -1, selCol_ = -1;
    int cursorRow_ = 10, cursorCol_ = 2;
    std::string message_;
    std::uint32_t messageTicks_ = 0;
    CachedLayer boardLayer_;
    FrameClock clock_;
    KeyTable setupKeys_, playKeys_, overKeys_, rulesKeys_;
};

}  // namespace ui

#pragma once
// Jieqi against the computer, game id "jieqi": the player is red at the
// bottom, the computer black at the top and answers 380 ms after each move.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/board/board_disc_draw.h"
#include "games/board/board_screen_kit.h"
#include "games/board/jieqi/jieqi.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

// Board geometry for a logical canvas of w x h.
struct JieqiLayout {
    int cell = 57;
    int half = 28;
    int y0 = 140;
    int panelX = 548, panelY = 140, panelW = 676, panelH = 513;
    static JieqiLayout forSize(int w, int h);
    int x(int col) const { return 56 + col * cell; }
    int y(int row) const { return y0 + row * cell; }
};

class JieqiGame final : public BoardScreen {
public:
    explicit JieqiGame(const MiniGameContext& context);
    ~JieqiGame() override;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    bool continuous() const override { return aiPending_; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    const KeyTable* keyTable() const override;
    std::string debugState() const override { return statusText_; }

    // For tests: the position, the due computer move and the pieces' state.
    const jieqi::Position& position() const { return position_; }
    bool aiPending() const { return aiPending_; }
    bool over() const { return over_; }
    int selected() const { return selected_; }
    int cursor() const { return cursor_; }
    const std::string& resultTitle() const { return resultTitle_; }
    const core::CountedRng* rng() const { return rng_.get(); }
    void setPosition(const jieqi::Position& p) { position_ = p; }
    void finishForTests(const jieqi::Outcome& o) { showResult(o); }

private:
    void buildKeyTables();
    void tapPlaying(int x, int y);
    // Space selects, moves or drops at the cursor.
    bool cursorActs() const;
    void newGame();
    void refreshStatus();
    void showResult(const jieqi::Outcome& o);
    void commitMove(const jieqi::Move& move);
    void selectPiece(int cell);
    std::vector<jieqi::Move> movesFrom(int cell) const;
    void choose(int cell, bool fromTap);
    void tapBoard(int x, int y);
    void sound(const char* name) const;

    // The board, its pieces and marks; the cursor is drawn over it.
    void drawBoard(SDL_Renderer* r, TextCache& text, const JieqiLayout& L);
    void drawPiece(SDL_Renderer* r, TextCache& text, int x, int y, const jieqi::Cell& cell, int size);
    void drawSidePanel(SDL_Renderer* r, TextCache& text, const JieqiLayout& L, int w);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResultOverlay(SDL_Renderer* r, TextCache& text, int w, int h);

    MiniGameContext context_;
    BoardFace boardFace_;
    std::unique_ptr<core::CountedRng> rng_;
    jieqi::Position position_;
    int cursor_ = 85;
    int selected_ = -1;
    std::vector<jieqi::Move> targets_;
    int lastFrom_ = -1, lastTo_ = -1;
    std::string lastMoveText_;
    bool over_ = false;
    bool aiPending_ = false;
    std::string statusText_;
    std::uint32_t statusColour_ = theme::info;
    std::string resultTitle_, resultReason_;
    std::uint32_t resultColour_ = theme::accent;
    CachedLayer boardLayer_;
    FrameClock clock_;
    TurnDriver<jieqi::Move> driver_;
    BoardKeyTables keys_;
};

}  // namespace ui

#pragma once
// The Pyramid table: a mode chooser (seven ways to play), the pyramid, the
// stock and the waste; pick cards by tap, keys or pad (kings go alone, two
// cards making 13 go together); a result panel at a clear that deals again
// after 2400 ms.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "games/cards/solitaire/pyramid_game.h"
#include "games/cards/solitaire/solitaire_screen.h"
#include "minigame/minigame_draw.h"

namespace ui {

class PyramidScreen : public SolitaireScreen {
public:
    explicit PyramidScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    bool continuous() const override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;
    const KeyTable* keyTable() const override;

    void setGameForTests(const pyramid::State& s) { game_ = s; }
    const pyramid::State& game() const { return game_; }
    int cursor() const { return cursor_; }
    int mode() const { return mode_; }
    bool chooserOpen() const { return chooserOpen_; }
    int chooserCursor() const { return chooserCursor_; }
    std::string statusText() const;
    // The translated name and description of a mode.
    static std::string modeName(int mode);
    static std::string modeDescription(int mode);

    void newDeal() override;
    void tapPyramidCard(int row, int col);
    void tapStock();
    void tapWaste();
    void moveChooserCursor(int d);
    // Where the card at (row, col) is drawn, unlifted.
    SDL_Rect cardRect(int row, int col) const;

private:
    void afterPick(pyramid::PickResult result);
    void hitTest(int x, int y) override;
    // The pyramid position under a cursor below cardCount: x the row, y the column.
    SDL_Point cursorPlace() const;
    void buildChooserKeys();
    void chooseMode(int mode);
    void tapChooser(const input::Event& e);
    // Whether Confirm on the cursor's place would pick or turn cards.
    bool focusActs() const override;
    void confirmFocus() override;
    void tapTable(const input::Event& e) override;
    void drawCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, bool selected) const;
    // Everything under the chooser and the rules page.
    // `foot`: the tip line and the keys at the foot (not under the chooser,
    // which has keys of its own there).
    void drawTable(SDL_Renderer* r, TextCache& text, int w, int h, bool foot) const;
    // The part of the table that changes only with a move: the bars, the
    // stock, the waste and the pyramid.
    void drawStillTable(SDL_Renderer* r, TextCache& text, int w, int h) const;
    void drawChooser(SDL_Renderer* r, TextCache& text, int w, int h) const;

    KeyTable chooserKeys_;
    int mode_ = 0;
    pyramid::State game_;
    int cursor_ = 0;
    bool chooserOpen_ = false;
    int chooserCursor_ = 0;
    CachedLayer dimmedTable_;
    mutable CachedLayer stillTable_;
};

std::unique_ptr<MiniGameScreen> makePyramidScreen(const MiniGameContext& context);

}  // namespace ui

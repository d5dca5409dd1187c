#pragma once
// The Klondike table: select a card or run by tap, keys or pad and move it
// with a second tap, turn the stock, a collect button that finishes a deal
// one card every 90 ms, and a result panel that deals again after 2400 ms.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "games/cards/solitaire/klondike_game.h"
#include "games/cards/solitaire/solitaire_screen.h"
#include "minigame/minigame_draw.h"

namespace ui {

class KlondikeScreen : public SolitaireScreen {
public:
    explicit KlondikeScreen(const MiniGameContext& context);

    void update(std::uint32_t now) override;
    bool continuous() const override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;
    const KeyTable* keyTable() const override;

    void setGameForTests(const klondike::State& s) { game_ = s; }
    const klondike::State& game() const { return game_; }
    int cursor() const { return cursor_; }
    bool collecting() const { return collecting_; }

    void newDeal() override;
    bool canOfferCollect() const;
    void startCollect();
    void tapStock();
    void tapWaste();
    void tapFoundation(int k);
    void tapColumnCard(int c, int p);
    void tapEmptyColumn(int c);
    SDL_Rect cardRect(int c, int i) const;

private:
    bool focusActs() const override;
    void confirmFocus() override;
    void hitTest(int x, int y) override;
    bool tryMoveSelection(int kind, int index);

    KeyTable collectKeys_;
    CachedLayer tableLayer_;  // stock, waste, foundations and columns between moves
    klondike::State game_;
    int cursor_ = 0;
    bool collecting_ = false;
    std::uint32_t lastCollectTick_ = 0;
};

std::unique_ptr<MiniGameScreen> makeKlondikeScreen(const MiniGameContext& context);

// The recycle mark of an empty stock: a dotted arc with an arrowhead.
void drawRecycleIcon(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t colour);

}  // namespace ui

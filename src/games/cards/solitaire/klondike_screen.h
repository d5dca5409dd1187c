#pragma once
// The Klondike table: select a card or run by tap, keys or pad and move it
// with a second tap, turn the stock, a collect button that finishes a deal
// one card every 90 ms, and a result panel that deals again after 2400 ms.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "games/cards/card_table_screen.h"
#include "games/cards/solitaire/klondike_game.h"

namespace ui {

class KlondikeScreen : public CardTableScreen {
public:
    explicit KlondikeScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    bool continuous() const override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void setClockForTests(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }
    void setGameForTests(const klondike::State& s) { game_ = s; }
    const klondike::State& game() const { return game_; }
    int phase() const { return phase_; }
    int cursor() const { return cursor_; }
    bool collecting() const { return collecting_; }
    int dealCount() const { return dealCount_; }
    std::uint32_t baseSeed() const { return baseSeed_; }

    void newDeal();
    bool canOfferCollect() const;
    void startCollect();
    void tapStock();
    void tapWaste();
    void tapFoundation(int k);
    void tapColumnCard(int c, int p);
    void tapEmptyColumn(int c);
    SDL_Rect cardRect(int c, int i) const;

private:
    std::uint32_t ticks() const;
    void buildKeys();
    // Whether Confirm on the cursor's place would pick, drop, move or turn.
    bool focusActs() const;
    void confirmFocus();
    void tapTable(const input::Event& e);
    bool tryMoveSelection(int kind, int index);
    void enterWon();
    void hitTest(int x, int y);
    void say(const std::string& text);

    KeyTable playKeys_;
    KeyTable collectKeys_;
    KeyTable resultKeys_;
    KeyTable rulesKeys_;
    std::function<std::uint32_t()> clock_;
    std::uint32_t baseSeed_ = 0;
    int dealCount_ = 0;
    klondike::State game_;
    int phase_ = 0;
    int cursor_ = 0;
    std::uint32_t winTick_ = 0;
    std::uint32_t messageTick_ = 0;
    std::string tip_;
    bool collecting_ = false;
    std::uint32_t lastCollectTick_ = 0;
};

std::unique_ptr<MiniGameScreen> makeKlondikeScreen(const MiniGameContext& context);

// The recycle mark of an empty stock: a dotted arc with an arrowhead.
void drawRecycleIcon(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t colour);

}  // namespace ui

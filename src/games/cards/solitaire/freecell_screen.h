#pragma once
// The FreeCell table: picks and moves by tap, keys or pad, cards going home
// by themselves 90 ms apart, a cascading win animation and a result panel
// that deals again after 2400 ms.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/solitaire/freecell_game.h"
#include "games/cards/solitaire/solitaire_screen.h"
#include "minigame/minigame_draw.h"

namespace ui {

class FreeCellScreen : public SolitaireScreen {
public:
    struct FlyingCard {
        int card = 0;
        int place = 0;
        float startX = 0, startY = 0;
        float endX = 0, restX = 0, restY = 540;
        std::uint32_t startTime = 0;
        std::vector<std::pair<float, float>> trail;
    };

    explicit FreeCellScreen(const MiniGameContext& context);

    void update(std::uint32_t now) override;
    bool continuous() const override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;
    const KeyTable* keyTable() const override;

    const freecell::State& game() const { return game_; }
    int focus() const { return focus_; }
    bool resultShown() const { return resultShown_; }
    std::uint32_t animationEnd() const { return animationEnd_; }
    const std::vector<FlyingCard>& flyingCards() const { return flying_; }
    std::string statusText() const;
    // Installs a position (tests build near-won tables with it), with an
    // automatic step due 90 ms later as after a deal.
    void setGameForTests(const freecell::State& s);
    void winForTests() override { startWin(ticks()); }

    void newDeal() override;
    void tapCard(int column, int j);
    void tapSlot(const std::string& kind, int index);
    bool isValidRun(int column, int start) const;

private:
    bool focusActs() const override;
    void confirmFocus() override;
    void hitTest(int x, int y) override;
    void afterMove();
    void startWin(std::uint32_t now);
    void buildWinAnimation(std::uint32_t t0);
    void drawWin(SDL_Renderer* r, TextCache& text, std::uint32_t now) const;

    KeyTable animationKeys_;  // the win animation takes no input
    freecell::State game_;
    int focus_ = 0;
    std::vector<FlyingCard> flying_;
    std::uint32_t animationEnd_ = 0;
    std::uint32_t resultTime_ = 0;
    bool resultShown_ = false;
    std::uint32_t nextAuto_ = 0;
    bool autoFinish_ = false;
    CachedLayer tableLayer_;  // cells, foundations and columns between moves
};

std::unique_ptr<MiniGameScreen> makeFreeCellScreen(const MiniGameContext& context);

}  // namespace ui

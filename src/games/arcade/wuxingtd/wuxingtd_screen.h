#pragma once
// The five-element tower defence screen: the board with its paths, towers
// and enemies, the side panel with stats, the tower catalogue, the selected
// tower and the buttons, the build menu, the level select and the end
// overlay. The game itself is wuxingtd::Game; this class turns frames into
// steps and taps into game actions. Its texts are fixed Chinese.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/arcade/wuxingtd/wuxingtd_game.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace ui {

class WuxingTdGame : public MiniGameScreen {
public:
    struct EndButtons {
        SDL_Rect retry{};
        SDL_Rect next{};  // empty when there is no next map to offer
        SDL_Rect back{};
        SDL_Rect exit{};
    };

    explicit WuxingTdGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return doneFlag_; }
    bool won() const override { return wonFlag_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;
    // The rules page: the side panel keeps only the five-element cycle.
    bool showRules() override;
    bool rulesOpen() const { return rulesOpen_; }
    // The rules, one sentence a line.
    static std::vector<std::string> rulesLines();

    // (Re)starts a map in a mode and clears the overlays and flags.
    void startLevel(int levelIndex, bool endless);
    void onTap(int x, int y);
    EndButtons layoutEndButtons() const;
    // The build menu and option i (0..4) for the current build cell.
    SDL_Rect buildMenuRect() const;
    SDL_Rect buildOptionRect(int i) const;

    const wuxingtd::Game& game() const { return game_; }
    wuxingtd::Game& game() { return game_; }
    bool levelSelectShown() const { return levelSelectShown_; }
    bool gameOver() const { return gameOver_; }

    // Fixed hit rectangles of the playing view and the level select.
    static constexpr SDL_Rect kBoard{wuxingtd::kBoardX, wuxingtd::kBoardY, wuxingtd::kBoardW, wuxingtd::kBoardH};
    static constexpr SDL_Rect kTowerPanel{918, 358, 324, 80};
    static constexpr SDL_Rect kUpgradeButton{926, 410, 150, 24};
    static constexpr SDL_Rect kSellButton{1084, 410, 150, 24};
    static constexpr SDL_Rect kWaveButton{918, 446, 324, 34};
    static constexpr SDL_Rect kPauseButton{918, 488, 156, 30};
    static constexpr SDL_Rect kSpeedButton{1086, 488, 156, 30};
    static constexpr SDL_Rect kRestartButton{918, 524, 156, 30};
    static constexpr SDL_Rect kLevelButton{1086, 524, 156, 30};
    static constexpr SDL_Rect kLevelExitButton{540, 560, 200, 44};
    static SDL_Rect levelCard(int i) { return SDL_Rect{239 + 204 * i, 300, 190, 96}; }

private:
    void play(const char* sound) const;
    void buildKeys();
    void tapPlaying(int x, int y);
    void tapBoard(int x, int y);

    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawHud(SDL_Renderer* r, TextCache& text);
    void drawBuildMenu(SDL_Renderer* r, TextCache& text);
    void drawLevelSelect(SDL_Renderer* r, TextCache& text, int width, int height);
    void drawEndOverlay(SDL_Renderer* r, TextCache& text, int width, int height);

    MiniGameContext context_;
    // Playing, the level select, the end overlay and the rules page.
    KeyTable playKeys_, levelKeys_, endKeys_, rulesKeys_;
    bool rulesOpen_ = false;
    wuxingtd::Game game_;
    std::uint32_t lastTick_ = 0;
    bool levelSelectShown_ = true;
    CachedLayer mapLayer_;  // the board with its grid and paths
    bool gameOver_ = false;
    bool wonFlag_ = false;
    bool doneFlag_ = false;
    // Demo set-ups step a fixed frame time so that every run looks alike.
    bool demo_ = false;
};

}  // namespace ui

namespace wuxingtd {
// Draws a text with its inked pixels centred on (cx, cy).
void drawGlyphCentered(ui::TextCache& text, const std::string& s, float cx, float cy, std::uint32_t colour, int size);
}  // namespace wuxingtd

#pragma once
// The Se7en screen: number buttons for the free-practice target, the rule,
// the clock, the mode, the current number, the avoid counter, and the count
// and knock buttons. Space acts on the focused control, Enter knocks once the
// count runs. Input acts at the tick of the last update.
#include <string>
#include <vector>

#include "games/arcade/se7en/se7en_game.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_screen.h"

namespace ui {

class Se7enGame : public MiniGameScreen {
public:
    struct FocusTarget {
        int id = 0;  // 0..7 numbers 2..9, 8 count, 9 avoid, 10 exit
        SDL_Rect rect{};
    };

    explicit Se7enGame(const MiniGameContext& context);
    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return game_.done; }
    bool won() const override { return game_.won; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    const se7en::Game& game() const { return game_; }
    int focus() const { return focus_; }
    std::string ruleText() const;
    std::string goalText() const;
    std::string statusText() const;
    std::string footerHint() const;
    std::vector<FocusTarget> focusTargets() const;
    void moveFocus(int dx, int dy);
    // The focus a move would give; the focus itself when nothing lies that way.
    int focusAfterMove(int dx, int dy) const;

private:
    struct Layout {
        int colW, rowH, left, bw;
        SDL_Rect numberButton(int i) const;
        SDL_Rect countButton() const;
        SDL_Rect avoidButton() const;
        SDL_Rect panel(int col, int row) const;
        SDL_Rect statusPanel() const;
    };
    static Layout layoutFor(int w, int h);
    void activateFocus();
    void handleTap(int x, int y);
    void press(bool avoid);
    void flushSounds();
    void buildKeys();

    MiniGameContext context_;
    // Before the start, while counting, and while the result shows.
    KeyTable readyKeys_, playKeys_, resultKeys_;
    se7en::Game game_;
    int focus_ = 8;
    std::uint32_t now_ = 0;
};

}  // namespace ui

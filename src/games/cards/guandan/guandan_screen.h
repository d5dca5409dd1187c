#pragma once
// Guandan at the table: the player is seat 0 at the bottom with the computer
// partner opposite (seat 2) against two computer opponents (1 on the right,
// 3 on the left). One hand a game; the first seat out wins for its team.
// Computer seats are paced on the frame clock (460 ms apart, 320 ms after
// the player's play). Switches: OV_GD_AUTOPLAY (the computer plays seat 0
// too, 40 ms apart), OV_GD_HOLD (the result stays up whatever the input),
// OV_GD_WARM (that many computer moves at once after every deal).
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/guandan/guandan_game.h"
#include "minigame/turn_driver.h"

namespace ui {

// The table's geometry for a w x h canvas.
struct GuandanLayout {
    int w = 1280, h = 720;
    int tableH = 417;
    int side = 179;  // the button column's width
    int handTop = 519;
    int handW = 1065, handH = 195;
    int cw = 96, ch = 133;    // hand card
    int tcw = 83, tch = 114;  // table card
    int step = 96;
    int handY = 520;
    int bh = 36, bfont = 22;

    SDL_Rect table() const { return SDL_Rect{14, 96, w - 28, tableH}; }
    SDL_Rect handArea() const { return SDL_Rect{14, handTop, handW, handH}; }
    SDL_Rect rulesButton() const;
    SDL_Rect playButton() const;
    SDL_Rect passButton() const;
    // The x of card i of a hand of n.
    int cardX(int i, int n) const;
};
GuandanLayout guandanLayout(int w, int h);

class GuandanScreen : public CardTableScreen {
public:
    explicit GuandanScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void startHand();
    void playSelected();
    void passTurn();
    // Selects or unselects card `index` of the player's hand on the player's turn.
    void toggleCard(int index);

    const std::optional<guandan::GameState>& state() const { return state_; }
    guandan::GameState& gameForTests() { return *state_; }
    const guandan::Score& score() const { return score_; }
    const std::vector<int>& selection() const { return selection_; }
    const GuandanLayout& layout() const { return layout_; }
    const std::string& status() const { return message_; }
    int lastPasser() const { return lastPasser_; }
    int cursor() const { return cursor_; }
    bool resultShown() const { return resultShown_; }
    int resultChoice() const { return resultFocus_; }
    std::uint32_t nextAiTick() const { return driver_.dueAt(); }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    void setSwitchesForTests(bool autoplay, bool hold) {
        autoplay_ = autoplay;
        hold_ = hold;
        driver_.autoRun.on = autoplay;
    }
    // Ends the hand now, as the play that empties a hand does.
    void finishHandForTests() { finishHand(); }

private:
    // A computer move: the cards of a play, none for a pass.
    using Move = std::vector<int>;

    TurnDriver<Move>::Rules driverRules();
    bool playerToMove() const;
    std::string applyMove(int seat, const Move& cards);
    void paceAi();
    void applyWarm();
    void finishHand();
    void setStatus(const std::string& text, std::uint32_t ms);
    void computeLayout(int w, int h);
    void buildKeys();
    void onTap(const input::Event& e);

    void drawTopBar(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text);
    void drawCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha) const;

    FrameClock clock_;
    TurnDriver<Move> driver_;
    std::uint32_t rng_ = 0;
    guandan::Score score_;
    std::optional<guandan::GameState> state_;
    GuandanLayout layout_;
    std::vector<int> selection_;
    int lastPasser_ = -1;
    int cursor_ = 0;
    bool resultShown_ = false;
    bool quiet_ = false;  // the warm-up's moves make no sound and no status
    bool autoplay_ = false;
    bool hold_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;
    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable heldKeys_;  // the result panel held open by the hold switch: no key acts
};

std::unique_ptr<MiniGameScreen> makeGuandanScreen(const MiniGameContext& context);

}  // namespace ui

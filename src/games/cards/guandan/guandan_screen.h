#pragma once
// Guandan at the table: the player is seat 0 at the bottom with the computer
// partner opposite (seat 2) against two computer opponents (1 on the right,
// 3 on the left). One hand a game; the first seat out wins for its team.
// The play, the pacing and the switches are the shedding table's: computer
// seats 460 ms apart, 320 ms after the player's play (a pass leaves the wait
// running as it is); OV_GD_AUTOPLAY (the computer plays seat 0 too, 40 ms apart), OV_GD_HOLD
// (the result stays up whatever the input), OV_GD_WARM (that many computer
// moves at once after every deal).
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/cards/guandan/guandan_game.h"
#include "games/cards/shedding/shedding_table_screen.h"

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

// Guandan as a rule set of the shedding table: its engine, one hand a match
// (the result panel deals the next), its own table and keys.
class GuandanScreen : public SheddingScreenOf<guandan::GameState, guandan::Score> {
public:
    explicit GuandanScreen(const MiniGameContext& context);

    // Guandan's geometry, in place of the shedding table's.
    const GuandanLayout& layout() const { return table_; }
    SDL_Rect playButton() const override { return table_.playButton(); }
    SDL_Rect rulesButton() const override { return table_.rulesButton(); }
    int handCardX(int i, int n) const override { return table_.cardX(i, n); }
    // Ends the hand now, as the play that empties a hand does.
    void finishHandForTests() { finishHand(); }

protected:
    void newMatchRecord() override;
    void dealHand() override;
    bool computerChoice(int seat, int level, std::vector<int>* out) const override;
    // The computer plays Guandan at one strength.
    int computerLevel() const override { return 0; }
    int classifyType(const std::vector<int>& cards) const override;
    bool beatsTable(const std::vector<int>& cards) const override;
    std::vector<int> fallbackFor(int seat) const override;
    int handsPlayed() const override { return score_.handsPlayed; }
    // Every hand is a match of its own.
    bool engineMatchOver() const override { return !game_ || game_->over; }
    std::vector<int> totals() const override { return {score_.wins.begin(), score_.wins.end()}; }
    void finishHand() override;

    const char* gameId() const override { return "guandan"; }
    std::vector<const char*> ruleKeys() const override;
    std::string comboKey(int type) const override { return guandan::comboTypeKey(type); }
    // The seats left with their cards: the player, the partner, right, left.
    std::string resultTotals() const override;
    std::string defaultStatus() const override;

    void relayout() override;
    void drawFrame(SDL_Renderer* r, TextCache& text, int w, int h) override;
    SDL_Rect handArea() const override { return table_.handArea(); }
    int handCardW() const override { return table_.cw; }

private:
    bool playerToMove() const { return seatToMoveIsLive(0) && !resultShown_; }
    void buildGuandanKeys();
    void drawTopBar(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawRules(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text);
    void drawCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha) const;

    std::uint32_t rng_ = 0;  // each hand's deal: the next of the context seed's sequence
    GuandanLayout table_;
};

std::unique_ptr<MiniGameScreen> makeGuandanScreen(const MiniGameContext& context);

}  // namespace ui

#pragma once
// The BieQi minigame: the player (seat 0) against two computer seats on one
// board of four suit rows. The player lays cards (a joker through the slots
// it may take), asks the next player for a card, and hands one over when a
// computer seat asks; the result panel offers another deal or leaving. The
// rules and the computer seats are the engine's (bieqi_game.h).
//
// The layout needs a 1240 x 714 canvas; there is no compact layout.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/bieqi/bieqi_game.h"
#include "games/cards/card_table_screen.h"
#include "games/engine.h"
#include "minigame/minigame_screen.h"

namespace ui {

struct BieQiLayout {
    int boardTop = 78;
    int rowHeight = 102;
    int cellWidth = 88;
    int boardLeft = 52;
    int handAreaWidth = 1216;
    int cardWidth = 67;
    int cardHeight = 90;
    int buttonY = 622;
    int footerY = 684;
};
BieQiLayout bieQiLayout();

class BieQiScreen : public CardTableScreen {
public:
    explicit BieQiScreen(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;

    void startRound();
    void afterAction();
    void requestCard();
    // "" when handed over, else the engine's refusal.
    std::string handOver(int requester, int card);
    void humanPlay();
    void placeInSlot(int index);
    void rebuildSlots();
    void toggleAtCursor();
    void moveCursor(int step);

    std::string statusText() const;
    // Where the status line goes in the top bar, right of the difficulty.
    SDL_Rect statusArea() const;
    std::string logText() const;
    std::string seatLabel(int seat) const;

    // Geometry.
    SDL_Rect cellRect(int suitRow, int natural) const;
    // Hand step: the card width up to 18 cards, then compressed so that the
    // whole hand stays inside the hand area.
    int handStep(int count) const;
    int handCardXAt(int index, int count) const;
    int handY() const;
    SDL_Rect cursorRect(int index, int count) const;
    // The card under the point, topmost first, or -1; moves the cursor.
    int handCardAt(int x, int y);
    SDL_Rect buttonRect(int index) const;  // 0 play, 1 request, 2 rules, 3 quit
    // The difficulty chips: at x 200, 58 wide, 64 apart, moved right of the
    // label and widened as far as the language's words need.
    SDL_Rect chipRect(int tier) const;
    // The label before the chips ("computer:"), its box.
    SDL_Rect chipLabelRect() const;
    bool chipsShown() const { return context_.labList || context_.pos < 1; }

    const bieqi::Game& game() const { return game_; }
    bieqi::Game& gameForTests() { return game_; }
    const BieQiLayout& layout() const { return layout_; }
    int selectedCard() const { return selectedCard_; }
    int handCursor() const { return handCursor_; }
    const std::vector<bieqi::Move>& slots() const { return slots_; }
    int pendingGiveTo() const { return pendingGiveTo_; }
    bool resultShown() const { return resultShown_; }
    int aiTier() const { return aiTier_; }

    const KeyTable* keyTable() const override;

private:
    bool myTurn() const { return !resultShown_ && pendingGiveTo_ < 0 && game_.turn == 0 && !game_.over; }
    std::vector<int> sortedMine() const { return bieqi::sortedHand(game_.hands[0]); }
    TurnDriver<bieqi::Move>::Rules turnRules();
    // A computer seat's move; a request asks the next seat holding cards.
    std::string computerApply(int seat, const bieqi::Move& move);
    // After a move by `actor`: "" and its sound and the table moving on, or why it was refused.
    std::string acted(const bieqi::MoveResult& result, int actor, const char* sound);
    std::vector<bieqi::Move> seatMoves(int seat) const;
    void playMove(const bieqi::Move& move);
    void giveFromCursor();

    void drawHeader(SDL_Renderer* r, TextCache& text);
    void drawBoard(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, bool selected);
    void drawButtons(SDL_Renderer* r, TextCache& text);
    void drawFooter(SDL_Renderer* r, TextCache& text);
    void drawResult(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);

    bieqi::Game game_;
    bieqi::GiveLog giveLog_;  // set when BIEQI_GIVE_LOG asks for the hand-over lines
    int aiTier_ = 2;
    int labTier_ = 2;
    int selectedCard_ = -1;
    int handCursor_ = 0;
    int slotCursor_ = 0;
    std::vector<bieqi::Move> slots_;
    int pendingGiveTo_ = -1;
    int lastActor_ = -1;
    bool resultShown_ = false;
    BieQiLayout layout_;
    // Every deal after the first is dealt from the match seed's next round.
    RoundSeeds seeds_{&games::roundSeed};
    TurnDriver<bieqi::Move> driver_;
    void buildKeys();
    void onTap(const input::Event& e);
    // A tap on a strength chip (free play); true when one took it.
    bool tapChip(const input::Event& e);
    KeyTable playKeys_;
    KeyTable resultKeys_;
};

}  // namespace ui

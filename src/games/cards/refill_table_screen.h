#pragma once
// The refill tables (QiWang523, QiWuZhang): the player (seat 0) against
// computer seats, hands of five refilled from the pile, each deal opening on
// the seats' lowest cards, then climbing tricks until the game ends. The
// game record, the trick display, the computer's turns, the player's keys and
// pass, and how a move goes through the game live here. A game supplies its
// record's playCards and pass (found beside its record), its sorted hands,
// the computer's choice and what follows a move. UI thread only.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/side_table_screen.h"
#include "games/engine.h"
#include "services/i18n.h"

namespace ui {

namespace refill_detail {
// Reach the game's own functions through its record's namespace (a member of
// the screen with the same name would hide them inside the class).
template <class G>
auto playOf(G& game, int seat, const std::vector<int>& cards) {
    return playCards(game, seat, cards);
}
template <class G>
auto passOf(G& game, int seat) {
    return pass(game, seat);
}
}  // namespace refill_detail

template <class Game, class Result, int Seats>
class RefillTableScreen : public SideTableScreen {
public:
    const Game& game() const { return game_; }
    Game& gameForTests() { return game_; }
    int phase() const { return phase_; }

    // The selection (the cursor card when none) as the player's play: one
    // that is no combination, or that the game refuses, is refused.
    void humanPlay() override {
        if (!myTurn()) return;
        if (!takeCursorCard(sortedHandOf(0), pacing_.messageMs, true)) return;
        const std::vector<int> cards(selection_.begin(), selection_.end());
        if (!isCombination(cards)) {
            refuse(cards::keys::kIllegalCombo, pacing_.messageMs);
            return;
        }
        const std::string refusal = seatMove(0, cards);
        if (!refusal.empty()) refuse(refusalKey(refusal), pacing_.messageMs);
    }

    void humanPass() override {
        if (!myTurn()) return;
        if (!following()) {
            showToast(lookupText(cards::keys::kLeadCannotPass), pacing_.messageMs);
            return;
        }
        selection_.clear();
        seatMove(0, {});
    }

    // A seat's play, or its pass with no cards: "" when the game took it,
    // else the game's refusal.
    std::string seatMove(int seat, const std::vector<int>& cards) {
        const auto after = [this](const Result& result) { afterMove(result); };
        if (cards.empty()) return showMove(refill_detail::passOf(game_, seat), trick_, seat, cards, after);
        return showMove(refill_detail::playOf(game_, seat, cards), trick_, seat, cards, after);
    }
    // What follows a move the game took: messages, the round's end or the
    // next turn.
    virtual void afterMove(const Result& result) = 0;

protected:
    RefillTableScreen(const MiniGameContext& context, const char* driverName, const cards::TablePacing& pacing)
        : SideTableScreen(context), pacing_(pacing), driver_(driverName, clock_, turnRules()) {
        driver_.retryMs = pacing.computerMs;
        rulesPageIgnoresTab();
        addRefillPlayKeys();
    }

    bool myTurn() const { return phase_ == 1 && game_.turn == 0 && !game_.over; }
    // A play stands on the table: the seat to move may pass.
    bool following() const { return game_.current.type != 0; }

    // The seat's hand in the order it is shown.
    virtual std::vector<int> sortedHandOf(int seat) const = 0;
    virtual std::vector<int> computerPlay(int seat) const = 0;
    virtual bool isCombination(const std::vector<int>& cards) const = 0;
    // The message key of the game's refusal of the player's play.
    virtual const char* refusalKey(const std::string& reason) const = 0;
    // The computer waits while this holds (a pause on the table).
    virtual bool holding() const { return false; }
    virtual void onTap(const input::Event& e) = 0;

    // The layout and the widest step between hand cards.
    virtual const cards::TableGeometry& geometry() const = 0;
    virtual int handStepLimit() const = 0;
    cards::HandRow handRow() const { return cards::handRowOf(geometry(), handStepLimit()); }
    // The card id of the player's hand under the point, or -1; moves the
    // cursor there.
    int handCardUnder(int x, int y) { return cards::handCardUnder(handRow(), sortedHandOf(0), x, y, cursor_); }

    // The player's hand with the lines about it: the player's own (`mine`)
    // and what lies on the table (`onTable`) above the hand in the wide
    // layout, along the table's foot in the compact one; the pile's count
    // (`pile`) below the hand, wide only.
    void drawHandAndLines(SDL_Renderer* r, TextCache& text, const std::string& mine, const std::string& onTable,
                          const std::string& pile) {
        const cards::TableGeometry& l = geometry();
        if (l.compact) {
            const int lineY = l.tableY + l.tableH - 18;
            text.drawText(mine, 8, lineY, cards::palette::kGold, 12);
            drawTextRight(r, text, onTable, l.tableW - 8, lineY, cards::palette::kGold, 12);
        } else {
            text.drawText(pile, l.tableX + 16, l.handTop + 26, cards::palette::kMuted, 18);
            drawTextRight(r, text, onTable, l.tableX + l.tableW - 16, l.handTop - 34, cards::palette::kGold, 22);
            text.drawText(mine, l.tableX + 14, l.handTop - 34, cards::palette::kGold, 22);
        }
        cards::drawHandRow(r, text, handRow(), sortedHandOf(0), selection_, myTurn() ? cursor_ : -1);
    }

    // Opens the table (refusals under `errorKey`); the automatic run and the
    // rules page on opening follow the two switches.
    bool openRefillTable(const char* errorKey, const char* autoSwitch, const char* rulesSwitch, std::string* error) {
        if (!openTable(errorKey, error)) return false;
        if (std::getenv(autoSwitch)) driver_.autoRun.on = true;
        if (std::getenv(rulesSwitch)) rulesOpen_ = true;
        seeds_.startMatch(context_.seed);
        return true;
    }

private:
    // The play rows: cards chosen while it is the player's turn, the pass
    // only over a standing play.
    void addRefillPlayKeys() {
        auto mine = [this] { return myTurn(); };
        PlayKeys keys;
        keys.choosing = mine;
        keys.handSize = [this] { return static_cast<int>(game_.seats[0].hand.size()); };
        keys.pickAt = [this](int index) { toggleCard(sortedHandOf(0)[static_cast<size_t>(index)]); };
        keys.vertical = Vertical::Pick;
        keys.canPlay = mine;
        keys.canPass = [this] { return myTurn() && following(); };
        keys.canHint = mine;
        keys.tap = [this](const input::Event& e) { onTap(e); };
        addPlayKeys(playKeys_, keys);
    }

protected:

    // A fresh deal (already in game_) opens: the seats' lowest cards (-1:
    // none) on the table, nothing selected, the result gone.
    void openDeal(const std::array<int, Seats>& lowest) {
        trick_.clear();
        selection_.clear();
        cursor_ = 0;
        phase_ = 0;
        quitRequested_ = false;
        won_ = false;
        resultFocus_ = 0;
        for (size_t s = 0; s < lowest.size(); ++s)
            if (lowest[s] >= 0) trick_.shown[s] = {lowest[s]};
        playSound(context_, "ddzDeal");
    }

    // After a move that did not end the game: the selection goes, the cursor
    // stays on the hand and the next seat is due after the computer's wait.
    void nextTurn() {
        selection_.clear();
        cursor_ = std::max(0, std::min(cursor_, static_cast<int>(game_.seats[0].hand.size()) - 1));
        driver_.schedule(pacing_.computerDelay(driver_.autoRun.on));
    }

    // The turn in play: a player out of cards passes at once, else the
    // driver moves the seat on turn.
    void playTurn() {
        if (phase_ != 1 || game_.over) return;
        if (game_.turn == 0 && game_.seats[0].hand.empty() && following())
            seatMove(0, {});
        else
            driver_.turn();
    }

    Game game_;
    int phase_ = 1;  // 0 the opening pause, 1 play, 2 round over
    TrickDisplay<Seats> trick_;
    // Every deal after the first is dealt from the match seed's next round.
    RoundSeeds seeds_{&games::roundSeed};
    cards::TablePacing pacing_;
    // Moves are card lists; an empty one passes.
    TurnDriver<std::vector<int>> driver_;

private:
    TurnDriver<std::vector<int>>::Rules turnRules() {
        TurnDriver<std::vector<int>>::Rules rules;
        rules.seatToMove = [this] { return phase_ == 1 && !game_.over && !holding() ? game_.turn : -1; };
        rules.computerMove = [this](int seat) { return computerPlay(seat); };
        rules.apply = [this](int seat, const std::vector<int>& cards) { return seatMove(seat, cards); };
        // A pass over a standing play, else the seat's first single.
        rules.fallbackMove = [this](int seat) {
            const std::vector<int> hand = sortedHandOf(seat);
            return following() || hand.empty() ? std::vector<int>{} : std::vector<int>{hand.front()};
        };
        rules.over = [this] { return phase_ == 2; };
        return rules;
    }
};

}  // namespace ui

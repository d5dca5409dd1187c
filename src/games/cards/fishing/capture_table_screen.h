#pragma once
// What the two single-deck capture screens (fishing and pick-red-dot) share:
// the base seed and the rounds dealt from it, the clock that paces the
// computer seats and times messages, the playing and ended phases, the
// automatic run's report lines, the map from taps and keys to the player's
// actions, and the side panel with its buttons.
//
// The computer's pacing, the refused-move fallback and the automatic run sit
// in each screen's aiStep / update and in the report helpers here, so they
// can move onto a shared turn driver as one piece.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/fishing/fishing_game.h"

namespace ui {

class CaptureTableScreen : public CardTableScreen {
public:
    static constexpr std::uint32_t kSeedStep = 7919;

    // The base seed is the context's, a fresh one when that is 0, or the value
    // of the environment switch `seedSwitch` when it reads above 0.
    CaptureTableScreen(const MiniGameContext& context, const char* seedSwitch);

    // Rules page first, then the result panel's choices, then the player's
    // actions by the panel buttons, taps on the board and keys.
    void onEvent(const input::Event& event) final;
    const KeyTable* keyTable() const final;

    // The player's actions: panel slot 0 and Confirm, slot 1 and Enter, slot
    // 2 and PagePrev. Each checks that the player may act.
    virtual void confirmAction() = 0;
    virtual void secondAction() = 0;
    virtual void hint() = 0;
    // Deals the next round; false (with the reason in `error`) when the deal
    // failed, leaving the screen as it was.
    virtual bool startRound(std::string* error) = 0;

    void showMessage(const std::string& text, std::uint32_t ms);

    std::uint32_t baseSeed() const { return baseSeed_; }
    int round() const { return round_; }
    int phase() const { return phase_; }
    std::uint32_t aiDueAt() const { return aiDueAt_; }
    bool autoPlay() const { return autoPlay_; }
    // Pacing and messages read this clock (the runner's ticks by default).
    void setClockForTests(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }

protected:
    std::uint32_t now() const { return clock_ ? clock_() : SDL_GetTicks(); }
    // The seed of the next round: the base seed plus 7919 per round dealt, in
    // unsigned arithmetic so that a large base wraps instead of overflowing.
    std::uint32_t nextRoundSeed() const { return baseSeed_ + static_cast<std::uint32_t>(round_) * kSeedStep; }
    // Runs a deal; an exception from it becomes the error text.
    template <class Game, class Deal>
    static bool tryDeal(Game& out, const Deal& deal, std::string* error) {
        try {
            out = deal();
            return true;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return false;
        }
    }
    // Deals the next round into `game` with `deal(seed)` (as tryDeal) and
    // opens it: counted, playing, the result panel's state cleared. False,
    // with nothing changed, when the deal failed.
    template <class Game, class Deal>
    bool dealRound(Game& game, const Deal& deal, std::string* error) {
        const std::uint32_t seed = nextRoundSeed();
        Game next;
        if (!tryDeal(next, [&] { return deal(seed); }, error)) return false;
        game = std::move(next);
        ++round_;
        phase_ = 0;
        resultFocus_ = 0;
        quitRequested_ = false;
        won_ = false;
        return true;
    }
    // The player's place once the round is over, in the template `key`
    // ("{p0}" the rank); the round-over line when seat 0 has none.
    static std::string playerRankText(const std::vector<fishing::SeatRank>& ranking, const char* key);
    // Another round from the result panel; a failed deal is shown and the
    // panel stays.
    void again();

    virtual void tapBoard(int x, int y) = 0;
    virtual void moveHorizontal(int dx) = 0;
    virtual void moveVertical(int dy) = 0;
    // Drops the selection; false when there was none.
    virtual bool clearSelection() = 0;
    virtual bool hasSelection() const = 0;

    // The automatic run met a refused move: one line, and the run stops.
    void reportStall(const char* tag, int turn);
    // The automatic run's report, printed once: `head`, the entries, `tail`
    // (language texts are written as data, never used as a format). Then the
    // screen is done unless the switch `holdSwitch` is present.
    void reportRanking(const std::string& head, const std::vector<std::string>& entries, const std::string& tail,
                       const char* holdSwitch);

    // The side panel: title, status, deck count, the three action buttons
    // (again and end in the ended phase), rules, quit, then an optional note
    // and the keys of the current mode.
    void drawPanel(SDL_Renderer* r, TextCache& text, const std::string& title, const std::string& status,
                   int wrappedLines, int deckSize, const std::array<std::string, 3>& actions, bool actionsEnabled,
                   const std::string& note = "");

    // The play keys a game builds in its constructor: first the choosing rows
    // (a click on a card or Left/Right move the focus, Up/Down pick or drop the
    // card at it, while `mayAct` holds), then its own Space/Enter rows, then
    // the rest (Q hints while `mayAct` holds, the rules, Esc).
    void addChoosingKeys(const std::function<bool()>& mayAct);
    void addActionExits(const std::function<bool()>& mayAct);
    KeyTable playKeys_;
    KeyTable resultKeys_;

    std::uint32_t baseSeed_ = 0;
    int round_ = 0;
    int phase_ = 0;  // 0 playing, 1 ended
    std::uint32_t aiDueAt_ = 0;
    bool autoPlay_ = false;
    bool autoReported_ = false;
    std::function<std::uint32_t()> clock_;
};

}  // namespace ui

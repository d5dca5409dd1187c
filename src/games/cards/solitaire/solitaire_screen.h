#pragma once
// What the Spider and Pyramid tables share: the deal seeds (k x 7919 + base
// seed), an injectable clock, a timed message on the tip line, and the won
// phase whose result panel deals again after 2400 ms. The win stays reported
// across the automatic redeal.
#include <cstdint>
#include <functional>
#include <string>

#include "games/cards/card_table_screen.h"

namespace ui {

class SolitaireScreen : public CardTableScreen {
public:
    // The base seed is the context's seed, or a random one when that is 0.
    explicit SolitaireScreen(const MiniGameContext& context);

    bool continuous() const override { return phase_ == 1 && !quitRequested_; }
    std::string debugState() const override;

    void setClockForTests(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }
    int phase() const { return phase_; }
    int dealCount() const { return dealCount_; }
    std::uint32_t baseSeed() const { return baseSeed_; }
    // The tip line's message while it shows, else "".
    std::string shownMessage() const;

protected:
    std::uint32_t ticks() const;
    // Counts a new deal and returns its seed; resets the phase, the exit
    // request, the win time and the message, and plays the deal sound.
    std::uint32_t startDeal();
    void say(const std::string& text);
    // The move that wins: the won phase, its time and the win sound.
    void enterWon();
    // The automatic new deal is due (the caller checks its own overlays).
    bool redealDue(std::uint32_t now) const;

    int phase_ = 0;

private:
    std::function<std::uint32_t()> clock_;
    std::uint32_t baseSeed_ = 0;
    int dealCount_ = 0;
    std::uint32_t winTick_ = 0;
    std::uint32_t tipTick_ = 0;
    std::string tip_;
};

}  // namespace ui

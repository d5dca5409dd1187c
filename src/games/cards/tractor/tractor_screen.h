#pragma once
// The tractor minigame screens: "tractor" (two decks) and "shengji" (one
// deck). The factory builds them through makeTractorScreen and
// makeShengjiScreen (card_screens.h); the screen class itself is private to
// its source file.
// Its geometry is one TractorLayout, recomputed from the window size, the
// player's hand and the phase for every frame and before input is hit-tested.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/card_screens.h"
#include "games/cards/tractor/tractor_state.h"
#include "minigame/minigame_screen.h"

namespace ui {

struct TractorLayout {
    bool landscape = true;
    int width = 1280;
    int height = 720;
    int topBarHeight = 30;
    int infoBarHeight = 28;
    int handCardHeight = 80;
    int handLift = 8;  // room above the first hand row; a selected card rises by half
    int handRowGap = 4;
    int handColumnGap = 4;
    int handPerRow = 13;  // portrait: 7; landscape works it out when drawing
    int handRows = 2;
    int handX = 6;
    int handY = 0;
    int buttonHeight = 48;
    int buttonY = 0;
    int tableCardWidth = 40;
    int tableCardHeight = 54;
    int labelSize = 14;
    SDL_Rect tableRect{0, 0, 0, 0};
    SDL_Rect playRect{0, 0, 0, 0};
    SDL_Rect declarePanelRect{0, 0, 0, 0};
    std::array<SDL_Rect, 4> seatRects{};
};

struct TractorActionButton {
    std::string label;  // translated
    int id = 0;         // 1 pass, 2 bury, 3 play, 4 hint, 5 twos-trump switch, 6 rules, 7 exit
    bool disabled = false;
};

// What the tests see of a tractor screen besides the screen contract
// (the screens built by the two factories implement it).
class TractorScreenProbe {
public:
    virtual ~TractorScreenProbe() = default;
    virtual tractor::RoundState& probeRound() = 0;
    virtual TractorLayout probeLayout(int width, int height) const = 0;
    virtual std::vector<TractorActionButton> probeActions() const = 0;
    // 0 the result panel, 1 its next-round button, 2 its leave button.
    virtual SDL_Rect probeResultRect(int which) const = 0;
    virtual std::string probeStatus() const = 0;
    // Where the table's status line goes, in a width x height window.
    virtual SDL_Rect probeStatusArea(int width, int height) const = 0;
    virtual bool probeHolding() const = 0;
    virtual bool probeResultShown() const = 0;
    virtual bool probeRulesOpen() const = 0;
    virtual std::vector<int> probeSelected() const = 0;
    virtual std::array<int, 2> probeTeamLevels() const = 0;
    virtual bool probeFixedTrumpTwo() const = 0;
    virtual int probeAiTier() const = 0;
    virtual std::uint32_t probeNextActionAt() const = 0;
    // The tick the screen takes as "now" outside update (input, init).
    virtual void probeSetClock(std::uint32_t now) = 0;
};

}  // namespace ui

#pragma once
// How a turn-based card table paces and looks: how long it waits, in
// milliseconds on its frame clock (each table screen keeps one TablePacing
// value; a wait a table does not have stays 0), and the colours its
// background, hand area, result panel and plain buttons share.
#include <cstdint>

namespace cards {

struct TablePacing {
    std::uint32_t firstMoveMs = 0;     // from the deal to the first computer move
    std::uint32_t computerMs = 0;      // between computer moves
    std::uint32_t afterPlayerMs = 0;   // from the player's play to the next computer move
    std::uint32_t afterPassMs = 0;     // from the player's pass or draw to the next computer move
    std::uint32_t autoplayMs = 0;      // between moves while the computer plays the player's seat too
    std::uint32_t messageMs = 0;       // a refusal or a tip on the status line
    std::uint32_t pauseMs = 0;         // a finished trick or a new lead shown before play goes on
    std::uint32_t betweenDealsMs = 0;  // a finished deal shown before the next

    // A computer seat's wait, at the table or in an automatic run.
    std::uint32_t computerDelay(bool autoRun) const { return autoRun ? autoplayMs : computerMs; }
};

// The table's background, the frame of the player's hand area, and the
// result panel over the dimmed table.
inline constexpr std::uint32_t kTableBackground = 0xff141516;
inline constexpr std::uint32_t kHandAreaFrame = 0xff303c46;  // rgb(70, 60, 48)
inline constexpr std::uint32_t kResultPanelFill = 0xff1b2126;
inline constexpr std::uint32_t kResultDim = 0xbe000000;
// A plain button's fill, as the title bar's exit button has it.
inline constexpr std::uint32_t kPlainButtonFill = 0xff323e46;

}  // namespace cards

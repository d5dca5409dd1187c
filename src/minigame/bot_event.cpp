/*
 * Builds one random input event: the first draw picks its kind, and further draws pick a tap's
 * position or a move's direction.
 */
#include "minigame/bot_event.h"

#include <algorithm>

#include "minigame/minigame_draw.h"

namespace ui {

input::Event randomBotEvent(core::CountedRng& rng, int width, int height, bool tapsOnly) {
    input::Event ev{};
    // With tapsOnly, draws 55 to 91 become taps too, so 70 is Confirm normally but a tap there; 92
    // and above is Enter in both cases.
    const std::uint32_t r = rng.below(100);
    if (r < 55 || (tapsOnly && r < 92)) {
        const std::uint32_t w = static_cast<std::uint32_t>(std::max(width, 1));
        const std::uint32_t h = static_cast<std::uint32_t>(std::max(height, 1));
        for (int attempt = 0; attempt < 4; ++attempt) {
            ev.x = static_cast<int>(rng.below(w));
            ev.y = static_cast<int>(rng.below(h));
            if (!onExitButton(width, ev.x, ev.y)) break;
        }
        ev.kind = input::Tap;
    } else if (r < 80) {
        ev.kind = input::Confirm;
    } else if (r < 92) {
        static const int kDirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const std::uint32_t d = rng.below(4);
        ev.kind = input::Move;
        ev.dx = kDirs[d][0];
        ev.dy = kDirs[d][1];
    } else {
        ev.kind = input::Enter;
    }
    return ev;
}

}  // namespace ui

#pragma once
// One canvas with its text cache for a whole test program, for tests that
// need a screen to start (every screen refuses a context it cannot draw on)
// but draw nothing themselves.
#include "minigame/minigame_screen.h"
#include "support/render_fixture.h"

namespace testutil {

inline rendertest::TextCanvas& sharedCanvas() {
    static rendertest::TextCanvas canvas;
    return canvas;
}

// The context, on the shared canvas.
inline ui::MiniGameContext onSharedCanvas(ui::MiniGameContext context) {
    context.renderer = sharedCanvas().renderer();
    context.textCache = &sharedCanvas().text;
    return context;
}

}  // namespace testutil

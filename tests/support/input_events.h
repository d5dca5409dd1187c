#pragma once
// Input events for tests that feed screens, the runner or the input queue.
#include "app/input.h"

namespace testutil {

inline input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) {
    input::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    return e;
}

}  // namespace testutil

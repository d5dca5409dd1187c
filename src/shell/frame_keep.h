#pragma once
// What the frame loop keeps of the screen it drew last (software renderer
// only): its pixels and the state they were drawn from.
#include <SDL.h>

#include <cstdint>

#include "app/kept_canvas.h"
#include "screens/main_screen.h"

namespace ui {

struct FrameKeep {
    FrameKeep(SDL_Renderer* renderer, std::uint32_t format) : canvas(renderer, format) {}
    KeptCanvas canvas;
    DrawnState drawn;
};

}  // namespace ui

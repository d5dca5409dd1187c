#pragma once
#include <atomic>

#include "shell/shell.h"

namespace ui {

// Requests every image, then shows the loading screen until nothing is pending,
// the biography has loaded and at least 40 frames and 600 ms have passed;
// then pre-renders the title log. False when the player quit meanwhile.
bool runLoadingPhase(Shell& sh, const std::atomic<bool>& bioDone);

}  // namespace ui

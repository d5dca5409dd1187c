#pragma once
#include "shell/shell.h"

namespace ui {

// Requests every image, then shows the loading screen until nothing is pending,
// the biography has loaded (the main screen's bioLoaded) and at least 40
// frames and 600 ms have passed; then pre-renders the info panel. False when
// the player quit meanwhile.
bool runLoadingPhase(Shell& sh);

}  // namespace ui

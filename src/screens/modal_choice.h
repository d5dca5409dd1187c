#pragma once
// A blocking choice with its own event loop, for questions that must be
// answered in the middle of a year while the frame loop waits.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/input.h"

namespace ui {

class TextCache;

struct ModalChoiceResult {
    int index = 0;
    bool cancelled = false;
};

using WaitEventFn = std::function<bool(input::Event&)>;

// Option boxes fill two columns row by row; a tap answers with the tapped
// option, Confirm with the focused one, Back and Start cancel. Texts are
// drawn as given. `drawBackdrop`, when set, draws the screen under the
// dialog once; that frame is read back and shown under every pass (without
// it the dialog sits on a plain dark canvas).
ModalChoiceResult runModalChoice(SDL_Renderer* renderer, TextCache* textCache, const std::string& title,
                                 const std::vector<std::string>& options, int initialFocus, const WaitEventFn& wait,
                                 const std::string& detail = {}, const std::function<void()>& drawBackdrop = {});

// Geometry of the dialog for n options.
struct ModalChoiceLayout {
    int rows = 0;
    int T = 0;  // top of the first row of options
    SDL_Rect panel{};
    SDL_Rect option(int i) const { return {368 + (i % 2) * 284, T + (i / 2) * 96, 260, 72}; }
};
ModalChoiceLayout modalChoiceLayout(int n);

// The focus after one Move event.
int modalChoiceMove(int focus, int n, int dx, int dy);
// The option whose box holds the point (edges included), or -1.
int modalChoiceHit(int n, int x, int y);

}  // namespace ui

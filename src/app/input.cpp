/*
 * Translates SDL events into a queue of small input events and keeps track of the open
 * controllers. poll drains SDL into handle, which updates the press, finger, stick and trigger
 * state of the EventQueue and pushes zero or more events; pollEvent and waitEvent then pop them.
 * Pointer positions are clamped to the canvas before they are queued. The counters, the quit flag
 * and the current gamepad are process-wide, shared by all queues. Device arrivals and removals are
 * only queued by handle and take effect in pollEvent, so a loop that calls pop directly has to act
 * on them itself.
 */
#include "app/input.h"

#include "app/key_table.h"

#include <cstdio>
#include <cstdlib>

namespace input {

namespace {

Stats g_stats;

// Rumble strengths: low-frequency motor, high-frequency motor, milliseconds.
struct RumbleLevel {
    Uint16 low;
    Uint16 high;
    Uint32 ms;
};
constexpr RumbleLevel kRumble[3] = {
    {11796, 7864, 35},    // light
    {27525, 18350, 60},   // medium
    {52428, 39321, 120},  // strong
};

int iabs(int v) { return v < 0 ? -v : v; }

bool fromTouchEmulation(Uint32 which, bool touchSeen) {
    // SDL also sends mouse events for touches. Once a real finger event has been seen they are
    // ignored, or one touch would act twice; until then they are taken as a mouse.
    return which == SDL_TOUCH_MOUSEID && touchSeen;
}

bool isControllerInstance(SDL_JoystickID id) {
    return SDL_GameControllerFromInstanceID(id) != nullptr;
}

SDL_JoystickID controllerInstance(SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
}

}  // namespace

int EventQueue::clampX(int x) const { return x < 0 ? 0 : (x > width - 1 ? width - 1 : x); }
int EventQueue::clampY(int y) const { return y < 0 ? 0 : (y > height - 1 ? height - 1 : y); }

void EventQueue::push(std::int32_t kind, int x, int y, int dx, int dy) {
    Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    events.push_back(e);
}

void EventQueue::pushPointer(std::int32_t kind, int x, int y) {
    // DragMove takes its own path so that it can merge with a DragMove already at the back of the
    // queue.
    if (kind == DragMove) {
        pushDragMove(x, y);
        return;
    }
    push(kind, clampX(x), clampY(y));
}

void EventQueue::pushDragMove(int x, int y) {
    const int cx = clampX(x);
    const int cy = clampY(y);
    // Only the last queued event is merged, which keeps the order intact: three motions in a row
    // leave one DragMove at the third position, but a Tap in between leaves two.
    if (!events.empty() && events.back().kind == DragMove) {
        events.back().x = cx;
        events.back().y = cy;
        return;
    }
    push(DragMove, cx, cy);
}

void EventQueue::onAxis(int axis, int value) {
    // Bounds the index into axes; 0 and 1 belong to latch[0], 2 and 3 to latch[1].
    if (axis < 0 || axis > 3) return;
    axes[static_cast<size_t>(axis)] = value;
    const size_t stick = static_cast<size_t>(axis / 2);
    const int x = axes[stick * 2];
    const int y = axes[stick * 2 + 1];
    Dir& l = latch[stick];
    if (l.dx != 0 || l.dy != 0) {
        // A latched stick sends nothing more until both its axes are back under the release limit.
        // The gap between 8000 and 20000 stops a stick hovering near one threshold from firing
        // repeatedly.
        if (iabs(x) < kStickRelease && iabs(y) < kStickRelease) l = Dir{};
        return;
    }
    if (iabs(x) > kStickLatch || iabs(y) > kStickLatch) {
        // The larger deflection picks the single direction, and a tie goes to x. With x = 21000
        // and y = -25000 the result is {0, -1}, one step up.
        if (iabs(x) < iabs(y))
            l = Dir{0, y > 0 ? 1 : -1};
        else
            l = Dir{x > 0 ? 1 : -1, 0};
        ui::setLastInputDevice(ui::InputDevice::Gamepad);
        push(Move, 0, 0, l.dx, l.dy);
    }
}

std::optional<Event> EventQueue::pop() {
    if (events.empty()) return std::nullopt;
    Event e = events.front();
    events.pop_front();
    return e;
}

void EventQueue::poll() {
    SDL_Event e;
    int handled = 0;
    while (SDL_PollEvent(&e)) {
        handle(e);
        // The limit keeps a flood of events from holding up the frame; what is left stays in SDL's
        // queue for the next poll.
        if (++handled >= kPollLimit) {
            // Counts a poll as cut short only when something is still waiting, so exactly 256
            // events do not raise the counter.
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                ++g_stats.fullPolls;
            break;
        }
    }
}

void EventQueue::onKeyDown(const SDL_KeyboardEvent& k) {
    // Only the counter skips auto-repeat. Repeated key-downs still queue events below, so holding
    // W keeps sending Move.
    if (!k.repeat) ++g_stats.presses;
    ui::setLastInputDevice(ui::InputDevice::Keyboard);
    const SDL_Scancode sc = k.keysym.scancode;
    const SDL_Keycode key = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    // Has to come before the switch, where a plain Q means PagePrev. The position and the letter
    // are both accepted, so the shortcut works on layouts that place Q elsewhere.
    if ((mod & KMOD_CTRL) && (sc == SDL_SCANCODE_Q || key == SDLK_q)) {
        quitRequested = true;
        push(Quit);
        return;
    }
    // Letters and page keys by physical position, so any layout works.
    switch (sc) {
    case SDL_SCANCODE_W: push(Move, 0, 0, 0, -1); return;
    case SDL_SCANCODE_S: push(Move, 0, 0, 0, 1); return;
    case SDL_SCANCODE_A: push(Move, 0, 0, -1, 0); return;
    case SDL_SCANCODE_D: push(Move, 0, 0, 1, 0); return;
    case SDL_SCANCODE_E: push(PageNext); return;
    case SDL_SCANCODE_Q: push(PagePrev); return;
    case SDL_SCANCODE_F: push(KeyF); return;
    case SDL_SCANCODE_H: push(Help); return;
    case SDL_SCANCODE_P: push(KeyP); return;
    case SDL_SCANCODE_PAGEUP: push(PagePrev); return;
    case SDL_SCANCODE_PAGEDOWN: push(PageNext); return;
    default: break;
    }
    // These go by key code rather than position. Keys handled in the first switch have returned,
    // so one press queues at most one event.
    switch (key) {
    case SDLK_TAB: push(Tab); return;
    case SDLK_RETURN: push((mod & KMOD_ALT) ? ToggleFullscreen : Enter); return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: push(Back); return;
    case SDLK_SPACE: push(Confirm); return;
    case SDLK_F2: push(Start); return;
    case SDLK_F11: push(ToggleFullscreen); return;
    case SDLK_UP: push(Move, 0, 0, 0, -1); return;
    case SDLK_DOWN: push(Move, 0, 0, 0, 1); return;
    case SDLK_LEFT: push(Move, 0, 0, -1, 0); return;
    case SDLK_RIGHT: push(Move, 0, 0, 1, 0); return;
    default: return;
    }
}

void EventQueue::onFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Normalised finger coordinates to canvas units, truncated toward zero.
    const int x = static_cast<int>(static_cast<double>(width) * f.x);
    // 0.5 gives 360 and 1.0 gives 720, one past the last row. The clamp happens only when an event
    // is queued; the drag test below compares the unclamped values.
    const int y = static_cast<int>(static_cast<double>(height) * f.y);
    if (type == SDL_FINGERDOWN) {
        ++g_stats.fingerDowns;
        touchSeen = true;
        // A mouse press queues nothing by itself, so clearing the flag is enough to drop it: the
        // later button-up finds no held press.
        mouseHeld = false;  // cancels the press SDL emulates from this touch
        // A repeated down for the tracked finger must not restart the gesture. A different finger
        // takes over, and later events from the earlier one fail the id test below.
        if (fingerActive && fingerId == f.fingerId) return;
        fingerActive = true;
        fingerId = f.fingerId;
        fingerStartX = x;
        fingerStartY = y;
        fingerDragging = false;
        pushPointer(DragStart, x, y);
        return;
    }
    if (!fingerActive || f.fingerId != fingerId) return;
    if (type == SDL_FINGERMOTION) {
        if (fingerDragging) {
            pushDragMove(x, y);
        } else if (iabs(x - fingerStartX) > kFingerDragSlop || iabs(y - fingerStartY) > kFingerDragSlop) {
            fingerDragging = true;
            pushDragMove(x, y);
        }
        return;
    }
    // Finger up.
    pushPointer(DragEnd, x, y);
    // A touch sends DragStart at once and DragEnd on release, so a tap arrives as DragStart,
    // DragEnd, Tap. A mouse click gives Tap alone.
    if (!fingerDragging) {
        ++g_stats.taps;
        pushPointer(Tap, x, y);
    }
    fingerActive = false;
    fingerDragging = false;
}

void EventQueue::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
        // A close request arrives as a window event and, for the last window,
        // again as SDL_QUIT; one Quit per request is queued.
        if ((e.type == SDL_QUIT || e.window.event == SDL_WINDOWEVENT_CLOSE) && !quitRequested) {
            quitRequested = true;
            push(Quit);
        }
        return;
    case SDL_KEYDOWN:
        onKeyDown(e.key);
        return;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || fromTouchEmulation(e.button.which, touchSeen)) return;
        // Nothing is queued yet: whether this is a tap or a drag is decided by later motion or by
        // the release.
        pressX = e.button.x;
        pressY = e.button.y;
        mouseHeld = true;
        mouseDragging = false;
        return;
    case SDL_MOUSEMOTION: {
        // The button state carried by the motion is checked as well, so motion after a release
        // that was never delivered does not drag.
        if (!mouseHeld || !(e.motion.state & SDL_BUTTON_LMASK)) return;
        const int cx = clampX(e.motion.x), cy = clampY(e.motion.y);
        const int px = clampX(pressX), py = clampY(pressY);
        if (!mouseDragging && iabs(cx - px) <= kMouseDragSlop && iabs(cy - py) <= kMouseDragSlop) return;
        if (!mouseDragging) {
            mouseDragging = true;
            // The drag starts at the press point, not where the slop was exceeded. A press at
            // (100, 100) moved to (109, 100) queues DragStart at 100, then DragMove at 109.
            pushPointer(DragStart, px, py);
        }
        pushDragMove(cx, cy);
        return;
    }
    case SDL_MOUSEBUTTONUP:
        // Without a held press there is nothing to finish, for example when a touch cancelled it.
        if (e.button.button != SDL_BUTTON_LEFT || fromTouchEmulation(e.button.which, touchSeen) || !mouseHeld)
            return;
        if (mouseDragging) {
            pushPointer(DragEnd, e.button.x, e.button.y);
        } else {
            ++g_stats.taps;
            const int lx = clampX(e.button.x), ly = clampY(e.button.y);
            if (std::getenv("OV_INPUT_DEBUG"))
                std::fprintf(stderr, "[input] tap window=(%d,%d) logical=(%d,%d) lw=%d lh=%d\n", e.button.x,
                             e.button.y, lx, ly, width, height);
            push(Tap, lx, ly);
        }
        mouseHeld = false;
        mouseDragging = false;
        return;
    case SDL_MOUSEWHEEL: {
        // Positive away from the user, whatever the system's scroll direction.
        int steps = e.wheel.y;
        // SDL flips the sign of y under a reversed ("natural") scroll setting; this undoes it.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        push(Wheel, 0, 0, 0, steps);
        return;
    }
    case SDL_JOYAXISMOTION:
        // SDL reports an open game controller through joystick events too. Those are dropped in
        // favour of the SDL_CONTROLLER events, or one movement would be handled twice.
        if (isControllerInstance(e.jaxis.which)) return;
        onAxis(e.jaxis.axis, e.jaxis.value);
        return;
    case SDL_JOYBUTTONDOWN: {
        if (isControllerInstance(e.jbutton.which)) return;
        ++g_stats.presses;
        ui::setLastInputDevice(ui::InputDevice::Gamepad);
        switch (e.jbutton.button) {
        case 0: push(Help); break;
        case 1: push(Back); break;
        case 2: push(Confirm); break;
        case 3: push(Enter); break;
        case 4: push(PagePrev); break;
        case 5: push(PageNext); break;
        case 6: push(Move, 0, 0, 0, 1); break;
        case 7: push(Move, 0, 0, -1, 0); break;
        case 8: push(Move, 0, 0, 0, -1); break;
        case 9: push(Move, 0, 0, 1, 0); break;
        case 10: push(Tab); break;
        case 11: push(Start); break;
        default: break;
        }
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // Rumble follows the controller used last. This changes only the process-wide pointer, not
        // PadLists::current, so the next bindGamepad or closeGamepad sets it back.
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which)) gamepad().set(c);
        const int axis = e.caxis.axis;
        const int value = e.caxis.value;
        // Controller axes 0 to 3 are the two sticks in the order onAxis expects. The right trigger
        // matches neither branch and is ignored.
        if (axis <= 3) {
            onAxis(axis, value);
        } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            // One event per pull: readings of 17000, 12000 and 18000 fire once, because the
            // trigger must drop below 8000 before it can fire again.
            if (triggerLatched) {
                if (value < kTriggerRelease) triggerLatched = false;
            } else if (value > kTriggerFire) {
                triggerLatched = true;
                ui::setLastInputDevice(ui::InputDevice::Gamepad);
                push(TriggerLeft);
            }
        }
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        ++g_stats.presses;
        ui::setLastInputDevice(ui::InputDevice::Gamepad);
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cbutton.which)) gamepad().set(c);
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: push(Confirm); break;
        case SDL_CONTROLLER_BUTTON_B: push(Back); break;
        case SDL_CONTROLLER_BUTTON_X: push(Enter); break;
        case SDL_CONTROLLER_BUTTON_Y: push(Help); break;
        case SDL_CONTROLLER_BUTTON_BACK: push(Tab); break;
        case SDL_CONTROLLER_BUTTON_START: push(Start); break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: push(KeyP); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: push(Quit); break;  // leaves the quit flag alone
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: push(PagePrev); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: push(PageNext); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: push(Move, 0, 0, 0, -1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: push(Move, 0, 0, 0, 1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: push(Move, 0, 0, -1, 0); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: push(Move, 0, 0, 1, 0); break;
        default: break;
        }
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL's which is a device index, for a removed one an instance id.
        // Both travel in x, and pollEvent passes each to the function that expects it.
        push(PadAdded, e.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        push(PadRemoved, e.cdevice.which);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        onFinger(e.tfinger, e.type);
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- controllers

void Gamepad::rumble(int strength) const {
    // strength indexes kRumble, so the range test guards the table as well as ignoring other
    // values.
    if (!current_ || strength < 0 || strength > 2) return;
    const RumbleLevel& r = kRumble[strength];
    SDL_GameControllerRumble(current_, r.low, r.high, r.ms);  // no-op without rumble support
}

Gamepad& gamepad() {
    static Gamepad pad;
    return pad;
}

void rumble(std::int32_t kind) {
    switch (kind) {
    case Back:
    case Start: gamepad().rumble(2); break;
    case Move: gamepad().rumble(0); break;
    case Tap:
    case Confirm:
    case Enter: gamepad().rumble(1); break;
    default: break;
    }
}

Stats stats() { return g_stats; }
void resetStats() { g_stats = Stats{}; }

void openGamepad(PadLists& pads, int deviceIndex) {
    if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks()) return;
    // Device indices shift as devices come and go, while the instance id stays with a device for
    // as long as it is connected, so duplicates are found by id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : pads.controllers)
        if (controllerInstance(c) == id) return;
    for (SDL_Joystick* j : pads.joysticks)
        if (SDL_JoystickInstanceID(j) == id) return;
    if (SDL_IsGameController(deviceIndex)) {
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        pads.controllers.push_back(c);
        if (!pads.current) pads.current = c;
        const char* name = SDL_GameControllerName(c);
        std::printf("[pad] + %s\n", name ? name : "GameController");
        return;
    }
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    if (!j) return;
    pads.joysticks.push_back(j);
    const char* name = SDL_JoystickName(j);
    std::printf("[pad] + %s (joystick)\n", name ? name : "Joystick");
}

void closeGamepad(PadLists& pads, SDL_JoystickID instanceId) {
    bool closed = false;
    for (auto it = pads.controllers.begin(); it != pads.controllers.end(); ++it) {
        if (controllerInstance(*it) != instanceId) continue;
        // The current pointer is cleared before the close so that it is never left on a freed
        // handle; a replacement is picked below.
        if (pads.current == *it) pads.current = nullptr;
        SDL_GameControllerClose(*it);
        // The erase invalidates the iterator, so the loop has to end here.
        pads.controllers.erase(it);
        closed = true;
        break;
    }
    if (!closed) {
        for (auto it = pads.joysticks.begin(); it != pads.joysticks.end(); ++it) {
            if (SDL_JoystickInstanceID(*it) != instanceId) continue;
            SDL_JoystickClose(*it);
            pads.joysticks.erase(it);
            break;
        }
    }
    // The longest-open remaining controller takes over. Plain joysticks are never current, as they
    // have no SDL_GameController handle.
    if (!pads.current && !pads.controllers.empty()) pads.current = pads.controllers.front();
    // Done even if the current pad did not change: input handling may have pointed the
    // process-wide gamepad at the controller just closed.
    gamepad().set(pads.current);
}

void bindGamepad(const PadLists& pads) { gamepad().set(pads.current); }

void closeAllGamepads(PadLists& pads) {
    // Cleared first, so that rumble has no handle to use once the devices are closed.
    gamepad().set(nullptr);
    for (SDL_GameController* c : pads.controllers) SDL_GameControllerClose(c);
    for (SDL_Joystick* j : pads.joysticks) SDL_JoystickClose(j);
    // Emptying the lists makes a second call harmless, since no closed handle remains in them.
    pads = PadLists{};
}

// ---------------------------------------------------------------- pumps

bool pollEvent(EventQueue& queue, PadLists& pads, Event& out) {
    queue.poll();
    // Stops at the first event that is not a device change; the rest stay queued for later calls.
    // When false is returned, out is untouched.
    while (auto e = queue.pop()) {
        if (e->kind == PadAdded) {
            openGamepad(pads, e->x);
            bindGamepad(pads);
            continue;
        }
        if (e->kind == PadRemoved) {
            closeGamepad(pads, e->x);
            continue;
        }
        out = *e;
        return true;
    }
    return false;
}

bool waitEvent(EventQueue& queue, PadLists& pads, Event& out) {
    for (;;) {
        // Quit is consumed and reported as false, also when it came from a controller and
        // quitRequested is not set.
        if (pollEvent(queue, pads, out)) return out.kind != Quit;
        // Once the program is quitting no further Quit may come: a modal loop
        // that waits again must not block forever.
        if (quitRequested) return false;
        SDL_Delay(8);
    }
}

}  // namespace input

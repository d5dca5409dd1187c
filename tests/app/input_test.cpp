// Input translation: SDL events pushed into SDL's own queue, polled and
// translated by input::EventQueue, compared with the expected input::Events.
#include "app/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/input_events.h"

namespace {

using input::Event;

// Brings up SDL's event and controller subsystems once for the suite and gives each test an empty
// SDL queue, a cleared quit flag and fresh counters.
class SdlEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_JoystickEventState(SDL_ENABLE);
        SDL_GameControllerEventState(SDL_ENABLE);
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER); }
    void SetUp() override {
        // Pumping first moves waiting system events into SDL's queue, so the flush removes them
        // too. In the other order they could turn up in the middle of a test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The flag is global and outlives the EventQueue that set it, so it is cleared before and
        // after each test.
        input::quitRequested = false;
        input::resetStats();
    }
    void TearDown() override { input::quitRequested = false; }
};

// ---------------------------------------------------------------- event makers

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    // The state follows from the type, so a press and a release cannot carry contradictory fields.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Passing SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch; the default 0
// stands for an ordinary mouse.
SDL_Event down(int x, int y, Uint8 b = SDL_BUTTON_LEFT, Uint32 which = 0) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, b, which);
}
SDL_Event up(int x, int y, Uint8 b = SDL_BUTTON_LEFT, Uint32 which = 0) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y, b, which);
}
// The state is the mask of held buttons. It defaults to the left button so that a motion after
// down() can drag; a case passes 0 to test motion with nothing held.
SDL_Event motion(int x, int y, Uint32 state = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// When the direction is flipped, SDL reports y with its sign reversed, so the translation has to
// turn -3 back into 3.
SDL_Event wheel(int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}
// Scancode (position) and key code (symbol) are separate arguments so that a case can make them
// disagree, as on a layout where the W position types z.
SDL_Event key(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
// Finger positions are fractions of the window, not pixels. On the 1280x720 canvas (0.5, 0.5)
// becomes (640, 360).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// The default id is a made-up instance id. Tests that depend on which controller sent the event
// pass a real one.
SDL_Event cbutton(Uint8 button, SDL_JoystickID which = 4242) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = which;
    e.cbutton.button = button;
    e.cbutton.state = SDL_PRESSED;
    return e;
}
SDL_Event caxis(Uint8 axis, Sint16 value, SDL_JoystickID which = 4242) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}
SDL_Event jbutton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = 4343;
    e.jbutton.button = button;
    e.jbutton.state = SDL_PRESSED;
    return e;
}
SDL_Event jaxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = 4343;
    e.jaxis.axis = axis;
    e.jaxis.value = value;
    return e;
}
SDL_Event windowClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}
SDL_Event sdlQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}
// SDL gives the same field two meanings: a device index when a controller is added, an instance id
// when it is removed. Callers must pass the matching kind.
SDL_Event device(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

using testutil::ev;
// A Move carries its direction in dx and dy, and its position stays zero.
Event move(int dx, int dy) { return ev(input::Move, 0, 0, dx, dy); }

// Used for failure messages; the kind is printed as its enum number.
std::string show(const std::vector<Event>& v) {
    std::string s;
    for (const Event& e : v)
        s += "{" + std::to_string(e.kind) + " " + std::to_string(e.x) + "," + std::to_string(e.y) + " d" +
             std::to_string(e.dx) + "," + std::to_string(e.dy) + "} ";
    return s;
}

// Takes what is already translated and leaves the queue empty. It does not poll, so events still
// in SDL's queue stay there.
std::vector<Event> drain(input::EventQueue& q) {
    std::vector<Event> out;
    while (auto e = q.pop()) out.push_back(*e);
    return out;
}

// Length and order count as well as the contents, so an extra or a missing event fails the
// comparison.
bool same(const std::vector<Event>& a, const std::vector<Event>& b) { return a == b; }

// One row of the translation table: the SDL events of a single poll, the input events they must
// give in order, and the expected value of the global quit flag afterwards.
struct Case {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<Event> out;
    bool quit = false;
};

// The values are arbitrary and only need to differ. When F2 goes down while F1 is held, F2 becomes
// the tracked finger: F1's later motion and release give nothing, and its drag gets no DragEnd.
constexpr SDL_FingerID F1 = 11;
constexpr SDL_FingerID F2 = 22;
constexpr Uint16 LCTRL = KMOD_LCTRL;
// Held with Return, this gives the full-screen toggle in place of Enter.
constexpr Uint16 RALT = KMOD_RALT;

// A mouse press turns into a drag once it is more than 8 units away on an axis: from (100, 100),
// (108, 92) is still a tap and (109, 100) a drag. A finger sends DragStart at once and DragEnd on
// release, followed by a Tap if it stayed within 32 units. A move from 0.5 to (0.52, 0.53) ends at
// (665, 381), 25 and 21 units away, so it is a tap. Positions are cut to whole units and clamped
// to 0..1279 and 0..719.
std::vector<Case> cases() {
    using namespace input;
    // A stick fires once per push and must come back near the centre first: after 25000, a drop to
    // 9000 does not re-arm it but 7000 does. The axis with the larger deflection picks the
    // direction, so 15000 sideways with -30000 vertically moves up. The left trigger works alike:
    // 17000 fires, 9000 keeps it latched, 7000 releases it and 16001 fires again. Inputs without a
    // meaning add nothing to the expected list, such as the controller's guide button, joystick
    // button 12 and joystick axis 6.
    return {
        // Mouse.
        {"tap inside the drag square", {down(100, 100), up(105, 108)}, {ev(Tap, 105, 108)}},
        {"drag past 8 units",
         {down(100, 100), motion(109, 100), up(109, 100)},
         {ev(DragStart, 100, 100), ev(DragMove, 109, 100), ev(DragEnd, 109, 100)}},
        {"motion inside the square is no drag", {down(100, 100), motion(108, 92), up(104, 96)}, {ev(Tap, 104, 96)}},
        {"off-canvas release clamps", {down(-5, 900), up(-5, 900)}, {ev(Tap, 0, 719)}},
        {"drag moves coalesce within a poll",
         {down(100, 100), motion(120, 100), motion(130, 100), motion(140, 110)},
         {ev(DragStart, 100, 100), ev(DragMove, 140, 110)}},
        {"drag outside the canvas clamps",
         {down(1270, 700), motion(1400, 800), up(1400, 800)},
         {ev(DragStart, 1270, 700), ev(DragMove, 1279, 719), ev(DragEnd, 1279, 719)}},
        {"right button ignored", {down(10, 10, SDL_BUTTON_RIGHT), up(10, 10, SDL_BUTTON_RIGHT)}, {}},
        {"motion without a press ignored", {motion(300, 300), up(300, 300)}, {}},
        {"motion without the left button held ignored", {down(10, 10), motion(200, 200, 0), up(12, 12)},
         {ev(Tap, 12, 12)}},
        {"touch-emulated mouse before any finger counts",
         {down(50, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), up(50, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {ev(Tap, 50, 60)}},
        {"wheel steps", {wheel(2), wheel(-1)}, {ev(Wheel, 0, 0, 0, 2), ev(Wheel, 0, 0, 0, -1)}},
        {"flipped wheel still positive away from the user", {wheel(-3, true)}, {ev(Wheel, 0, 0, 0, 3)}},

        // Touch.
        {"finger tap",
         {finger(SDL_FINGERDOWN, F1, 0.5f, 0.5f), finger(SDL_FINGERUP, F1, 0.5f, 0.5f)},
         {ev(DragStart, 640, 360), ev(DragEnd, 640, 360), ev(Tap, 640, 360)}},
        {"finger drag after 32 units",
         {finger(SDL_FINGERDOWN, F1, 0.1f, 0.1f), finger(SDL_FINGERMOTION, F1, 0.12f, 0.1f),
          finger(SDL_FINGERMOTION, F1, 0.2f, 0.1f), finger(SDL_FINGERMOTION, F1, 0.3f, 0.2f),
          finger(SDL_FINGERUP, F1, 0.3f, 0.2f)},
         {ev(DragStart, 128, 72), ev(DragMove, 384, 144), ev(DragEnd, 384, 144)}},
        {"finger small wiggle is still a tap",
         {finger(SDL_FINGERDOWN, F1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, F1, 0.52f, 0.53f),
          finger(SDL_FINGERUP, F1, 0.52f, 0.53f)},
         {ev(DragStart, 640, 360), ev(DragEnd, 665, 381), ev(Tap, 665, 381)}},
        {"second finger takes over",
         {finger(SDL_FINGERDOWN, F1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, F2, 0.5f, 0.5f),
          finger(SDL_FINGERMOTION, F1, 0.9f, 0.9f), finger(SDL_FINGERUP, F1, 0.1f, 0.1f),
          finger(SDL_FINGERUP, F2, 0.5f, 0.5f)},
         {ev(DragStart, 128, 72), ev(DragStart, 640, 360), ev(DragEnd, 640, 360), ev(Tap, 640, 360)}},
        {"finger at the far edge clamps",
         {finger(SDL_FINGERDOWN, F1, 1.0f, 1.0f), finger(SDL_FINGERUP, F1, 1.0f, 1.0f)},
         {ev(DragStart, 1279, 719), ev(DragEnd, 1279, 719), ev(Tap, 1279, 719)}},
        {"touch-emulated mouse ignored after a finger",
         {finger(SDL_FINGERDOWN, F1, 0.5f, 0.5f), down(640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, F1, 0.5f, 0.5f), up(640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {ev(DragStart, 640, 360), ev(DragEnd, 640, 360), ev(Tap, 640, 360)}},
        {"finger cancels a held mouse press",
         {down(10, 10), finger(SDL_FINGERDOWN, F1, 0.5f, 0.5f), up(10, 10)},
         {ev(DragStart, 640, 360)}},
        {"stray finger up ignored", {finger(SDL_FINGERUP, F2, 0.5f, 0.5f)}, {}},

        // Keyboard: letters by position (an AZERTY layout's symbols here), the rest by key code.
        {"WASD by scancode",
         {key(SDL_SCANCODE_W, SDLK_z), key(SDL_SCANCODE_A, SDLK_q), key(SDL_SCANCODE_S, SDLK_s),
          key(SDL_SCANCODE_D, SDLK_d)},
         {move(0, -1), move(-1, 0), move(0, 1), move(1, 0)}},
        {"arrows by key code",
         {key(SDL_SCANCODE_UP, SDLK_UP), key(SDL_SCANCODE_DOWN, SDLK_DOWN), key(SDL_SCANCODE_LEFT, SDLK_LEFT),
          key(SDL_SCANCODE_RIGHT, SDLK_RIGHT)},
         {move(0, -1), move(0, 1), move(-1, 0), move(1, 0)}},
        {"held arrow repeats",
         {key(SDL_SCANCODE_DOWN, SDLK_DOWN), key(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 1),
          key(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 1)},
         {move(0, 1), move(0, 1), move(0, 1)}},
        {"command keys",
         {key(SDL_SCANCODE_SPACE, SDLK_SPACE), key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
          key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), key(SDL_SCANCODE_RETURN, SDLK_RETURN),
          key(SDL_SCANCODE_F2, SDLK_F2), key(SDL_SCANCODE_F11, SDLK_F11), key(SDL_SCANCODE_TAB, SDLK_TAB)},
         {ev(Confirm), ev(Back), ev(Back), ev(Enter), ev(Start), ev(ToggleFullscreen), ev(Tab)}},
        {"letter and page keys",
         {key(SDL_SCANCODE_E, SDLK_e), key(SDL_SCANCODE_Q, SDLK_a), key(SDL_SCANCODE_F, SDLK_f),
          key(SDL_SCANCODE_H, SDLK_h), key(SDL_SCANCODE_P, SDLK_p), key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP),
          key(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)},
         {ev(PageNext), ev(PagePrev), ev(KeyF), ev(Help), ev(KeyP), ev(PagePrev), ev(PageNext)}},
        {"Alt+Return toggles full screen, no Enter", {key(SDL_SCANCODE_RETURN, SDLK_RETURN, RALT)},
         {ev(ToggleFullscreen)}},
        {"other keys give nothing", {key(SDL_SCANCODE_Z, SDLK_z), key(SDL_SCANCODE_1, SDLK_1)}, {}},
        {"Q alone pages back", {key(SDL_SCANCODE_Q, SDLK_q)}, {ev(PagePrev)}},
        {"Ctrl+Q quits", {key(SDL_SCANCODE_Q, SDLK_q, LCTRL)}, {ev(Quit)}, true},
        {"Ctrl with the q key code quits on another layout", {key(SDL_SCANCODE_A, SDLK_q, KMOD_RCTRL)}, {ev(Quit)},
         true},
        {"Ctrl+W is still a move", {key(SDL_SCANCODE_W, SDLK_w, LCTRL)}, {move(0, -1)}},

        // Window.
        {"window close quits", {windowClose()}, {ev(Quit)}, true},
        {"close followed by SDL_QUIT queues one Quit", {windowClose(), sdlQuit()}, {ev(Quit)}, true},

        // Game controller.
        {"controller buttons",
         {cbutton(SDL_CONTROLLER_BUTTON_A), cbutton(SDL_CONTROLLER_BUTTON_B), cbutton(SDL_CONTROLLER_BUTTON_X),
          cbutton(SDL_CONTROLLER_BUTTON_Y), cbutton(SDL_CONTROLLER_BUTTON_BACK), cbutton(SDL_CONTROLLER_BUTTON_START),
          cbutton(SDL_CONTROLLER_BUTTON_LEFTSTICK), cbutton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
          cbutton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), cbutton(SDL_CONTROLLER_BUTTON_GUIDE)},
         {ev(Confirm), ev(Back), ev(Enter), ev(Help), ev(Tab), ev(Start), ev(KeyP), ev(PagePrev), ev(PageNext)}},
        {"d-pad",
         {cbutton(SDL_CONTROLLER_BUTTON_DPAD_UP), cbutton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          cbutton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), cbutton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
         {move(0, -1), move(0, 1), move(-1, 0), move(1, 0)}},
        {"right stick button quits without the flag", {cbutton(SDL_CONTROLLER_BUTTON_RIGHTSTICK)}, {ev(Quit)},
         false},
        {"stick latches once per push",
         {caxis(0, 0), caxis(0, 25000), caxis(0, 21000), caxis(0, 9000), caxis(0, 25000), caxis(0, 7000),
          caxis(0, 25000)},
         {move(1, 0), move(1, 0)}},
        {"stick dominant axis decides",
         {caxis(0, 15000), caxis(1, -30000), caxis(1, 0), caxis(0, 0), caxis(0, -32768)},
         {move(0, -1), move(-1, 0)}},
        {"right stick latches on its own", {caxis(0, 30000), caxis(3, 30000)}, {move(1, 0), move(0, 1)}},
        {"left trigger fires and re-arms below 8000",
         {caxis(4, 17000), caxis(4, 30000), caxis(4, 9000), caxis(4, 20000), caxis(4, 7000), caxis(4, 16001)},
         {ev(TriggerLeft), ev(TriggerLeft)}},
        {"right trigger gives nothing", {caxis(5, 30000)}, {}},
        {"device added and removed",
         {device(SDL_CONTROLLERDEVICEADDED, 3), device(SDL_CONTROLLERDEVICEREMOVED, 17)},
         {ev(PadAdded, 3), ev(PadRemoved, 17)}},

        // Plain joystick.
        {"joystick buttons",
         {jbutton(0), jbutton(1), jbutton(2), jbutton(3), jbutton(4), jbutton(5), jbutton(6), jbutton(7), jbutton(8),
          jbutton(9), jbutton(10), jbutton(11), jbutton(12)},
         {ev(Help), ev(Back), ev(Confirm), ev(Enter), ev(PagePrev), ev(PageNext), move(0, 1), move(-1, 0),
          move(0, -1), move(1, 0), ev(Tab), ev(Start)}},
        {"joystick stick", {jaxis(1, 26000), jaxis(1, 100), jaxis(6, 30000)}, {move(0, 1)}},
    };
}

TEST_F(SdlEvents, TranslatesPushedEvents) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty SDL queue, a cleared flag and a new EventQueue, because
        // some cases end with a press or a drag still held.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input::quitRequested = false;
        input::EventQueue q;
        // Copied by value because SDL_PushEvent takes a pointer to a non-const event while the
        // table is const. SDL stores its own copy, so reusing the loop variable is fine.
        for (SDL_Event e : c.in) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // One poll for the whole case, since drag moves are merged only with moves still waiting
        // in the queue.
        q.poll();
        const std::vector<Event> got = drain(q);
        EXPECT_TRUE(same(got, c.out)) << "got:  " << show(got) << "\nwant: " << show(c.out);
        // Checked apart from the events because the two can differ: the right stick button queues
        // a Quit but leaves the flag false.
        EXPECT_EQ(input::quitRequested.load(), c.quit);
    }
}

TEST_F(SdlEvents, StateCarriesAcrossPolls) {
    // A drag spread over several frames: one DragMove per frame, not per poll.
    input::EventQueue q;
    SDL_Event e = down(100, 100);
    SDL_PushEvent(&e);
    e = motion(150, 100);
    SDL_PushEvent(&e);
    // The first poll leaves the drag open with no release seen, so the queue object has to
    // remember the press for the next one.
    q.poll();
    EXPECT_TRUE(same(drain(q), {ev(input::DragStart, 100, 100), ev(input::DragMove, 150, 100)}));
    // The earlier DragMove has been drained, so this motion has nothing to merge with and makes a
    // new event. No second DragStart may appear.
    e = motion(160, 120);
    SDL_PushEvent(&e);
    // The release lies beyond the last motion, and DragEnd must report the release point (170,
    // 130), not (160, 120).
    e = up(170, 130);
    SDL_PushEvent(&e);
    q.poll();
    EXPECT_TRUE(same(drain(q), {ev(input::DragMove, 160, 120), ev(input::DragEnd, 170, 130)}));
    // The release ends the press, so later motion cannot continue the old drag.
    EXPECT_FALSE(q.mouseHeld);
    EXPECT_FALSE(q.pop().has_value());
}

TEST_F(SdlEvents, CountersTrackTapsPressesAndFingers) {
    input::EventQueue q;
    // Presses are counted whether or not they translate into an event: Z, the guide button and
    // joystick button 15 give none, yet make three. The key repeat is not counted again.
    std::vector<SDL_Event> in = {down(1, 1), up(1, 1),                                          // tap
                                 finger(SDL_FINGERDOWN, F1, 0.2f, 0.2f), finger(SDL_FINGERUP, F1, 0.2f, 0.2f),  // tap
                                 key(SDL_SCANCODE_Z, SDLK_z), key(SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, 1),  // 1 press
                                 cbutton(SDL_CONTROLLER_BUTTON_GUIDE), jbutton(15)};              // 2 presses
    for (SDL_Event e : in) SDL_PushEvent(&e);
    q.poll();
    const input::Stats s = input::stats();
    EXPECT_EQ(s.fingerDowns, 1u);
    EXPECT_EQ(s.unused, 0u);
    EXPECT_EQ(s.taps, 2u);
    EXPECT_EQ(s.presses, 3u);
    // Eight events are far below the limit of a single poll.
    EXPECT_EQ(s.fullPolls, 0u);
}

TEST_F(SdlEvents, PollStopsAt256Events) {
    input::EventQueue q;
    // Space gives one Confirm for each event and these do not merge, so the queue size equals the
    // number of SDL events handled.
    for (int i = 0; i < 300; ++i) {
        SDL_Event e = key(SDL_SCANCODE_SPACE, SDLK_SPACE);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    q.poll();
    EXPECT_EQ(q.events.size(), 256u);
    EXPECT_EQ(input::stats().fullPolls, 1u);
    // The remaining 44 events are read now. The queue was not drained in between, so 256 + 44 =
    // 300 are waiting, and this poll ends below its limit without raising the counter.
    q.poll();
    EXPECT_EQ(q.events.size(), 300u);
    EXPECT_EQ(input::stats().fullPolls, 1u);
}

TEST_F(SdlEvents, PushPointerClampsAndDragMoveOnlyCoalescesWithDragMove) {
    input::EventQueue q;
    // Clamped to (1279, 0), but not visible in the result: the next DragMove overwrites it because
    // it is still the last entry.
    q.pushPointer(input::DragMove, 5000, -3);
    q.pushDragMove(10, 20);
    // The Tap is clamped to (0, 719) and ends the run of moves, so the DragMove after it becomes
    // an entry of its own instead of changing the first.
    q.pushPointer(input::Tap, -1, 2000);
    q.pushDragMove(30, 40);
    EXPECT_TRUE(same(drain(q), {ev(input::DragMove, 10, 20), ev(input::Tap, 0, 719), ev(input::DragMove, 30, 40)}));
}

// ---------------------------------------------------------------- devices

// Virtual devices stand in for real pads; skipped where SDL lacks them.
class Pads : public SdlEvents {
protected:
    // Makes a virtual device with 6 axes, 15 buttons and one hat. The result is a device index, or
    // negative on failure, which callers turn into a skip.
    int attach(SDL_JoystickType type) {
        const int index = SDL_JoystickAttachVirtual(type, 6, 15, 1);
        return index;
    }
    void TearDown() override {
        // Handles are closed before their devices are detached.
        input::closeAllGamepads(pads);
        // Counts down because detaching a device shifts the indices of those after it; counting up
        // would skip some.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        // Detaching can leave removal events behind; they are collected and dropped so that the
        // next test does not see them.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SdlEvents::TearDown();
    }
    // Held by the fixture so that TearDown closes the handles even when an ASSERT ends the test
    // early.
    input::PadLists pads;
};

// Follows two related values: pads.current, the controller the lists regard as current, and
// input::gamepad(), the one rumble goes to. The first opened controller starts as both.
TEST_F(Pads, RemovingTheCurrentControllerPromotesTheFirstRemaining) {
    const int a = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    const int b = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    const int c = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    // An attached device may still lack a controller mapping, in which case it would be opened as
    // a plain joystick and the test would make no sense.
    if (a < 0 || b < 0 || c < 0 || !SDL_IsGameController(a)) GTEST_SKIP() << "no virtual game controllers";
    for (int i : {a, b, c}) input::openGamepad(pads, i);
    input::openGamepad(pads, b);     // already open: ignored
    input::openGamepad(pads, 99);    // no such device: ignored
    input::openGamepad(pads, -1);
    ASSERT_EQ(pads.controllers.size(), 3u);
    EXPECT_EQ(pads.current, pads.controllers[0]);
    // Makes the current controller the one input::gamepad() returns.
    input::bindGamepad(pads);
    EXPECT_EQ(input::gamepad().get(), pads.controllers[0]);

    // Saved now because closing the first controller shifts the positions in the list.
    SDL_GameController* second = pads.controllers[1];
    SDL_GameController* third = pads.controllers[2];
    // A button on the third controller makes it the one that rumbles.
    input::EventQueue q;
    // Needs the real instance id, since the controller that sent the event is found by it; the
    // made-up default would match none of them.
    SDL_Event e = cbutton(SDL_CONTROLLER_BUTTON_A, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(third)));
    SDL_PushEvent(&e);
    q.poll();
    EXPECT_EQ(input::gamepad().get(), third);

    // Closing the first controller promotes the next one in the list and binds it too, even though
    // the third was the last to send a button.
    input::closeGamepad(pads, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads.controllers[0])));
    ASSERT_EQ(pads.controllers.size(), 2u);
    EXPECT_EQ(pads.current, second);
    EXPECT_EQ(input::gamepad().get(), second);
    input::rumble(input::Back);  // a virtual pad without rumble: nothing happens, nothing breaks

    // Closing a controller that is not current leaves the current one alone.
    input::closeGamepad(pads, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(third)));
    EXPECT_EQ(pads.current, second);
    // With the last controller gone both values must be null, not a pointer to a closed handle.
    input::closeGamepad(pads, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(second)));
    EXPECT_EQ(pads.current, nullptr);
    EXPECT_EQ(input::gamepad().get(), nullptr);
    input::rumble(input::Back);  // no controller: no-op
}

TEST_F(Pads, PlainJoystickOpensAsJoystickAndItsEventsAreTranslated) {
    const int j = attach(SDL_JOYSTICK_TYPE_UNKNOWN);
    if (j < 0) GTEST_SKIP() << "no virtual joysticks";
    // If SDL finds a mapping for the device it counts as a controller, and the joystick path
    // tested here would not run.
    if (SDL_IsGameController(j)) GTEST_SKIP() << "virtual joystick got a controller mapping";
    input::openGamepad(pads, j);
    ASSERT_EQ(pads.joysticks.size(), 1u);
    EXPECT_TRUE(pads.controllers.empty());
    // A plain joystick has its own list and does not become the current controller.
    EXPECT_EQ(pads.current, nullptr);

    SDL_Event e = jbutton(2);
    // Replaces the made-up id with that of the joystick just opened.
    e.jbutton.which = SDL_JoystickInstanceID(pads.joysticks[0]);
    SDL_PushEvent(&e);
    input::EventQueue q;
    q.poll();
    EXPECT_TRUE(same(drain(q), {ev(input::Confirm)}));

    input::closeGamepad(pads, SDL_JoystickInstanceID(pads.joysticks[0]));
    EXPECT_TRUE(pads.joysticks.empty());
}

TEST_F(Pads, PumpOpensAddedDevicesAndHandsOutOtherEvents) {
    const int a = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    if (a < 0 || !SDL_IsGameController(a)) GTEST_SKIP() << "no virtual game controllers";
    // Attaching the device can queue SDL's own added events. They are dropped so that the ones
    // pushed below are the first to be handled.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input::EventQueue q;
    // The added event comes first and carries the device index from attach().
    std::vector<SDL_Event> in = {device(SDL_CONTROLLERDEVICEADDED, a), key(SDL_SCANCODE_SPACE, SDLK_SPACE)};
    for (SDL_Event e : in) SDL_PushEvent(&e);
    Event out;
    // The added event is dealt with inside the call, which opens and binds the controller and goes
    // on to the key press. The caller sees just the Confirm.
    ASSERT_TRUE(input::pollEvent(q, pads, out));
    EXPECT_EQ(out.kind, input::Confirm);
    ASSERT_EQ(pads.controllers.size(), 1u);
    EXPECT_EQ(input::gamepad().get(), pads.controllers[0]);
    EXPECT_FALSE(input::pollEvent(q, pads, out));

    // Removal is reported by instance id, so it is read from the open controller; the index used
    // for adding would be the wrong kind of number.
    SDL_Event removed = device(SDL_CONTROLLERDEVICEREMOVED,
                               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads.controllers[0])));
    SDL_PushEvent(&removed);
    // False means that there is nothing to hand out, yet the removal has been handled: the
    // controller is closed and unbound.
    EXPECT_FALSE(input::pollEvent(q, pads, out));
    EXPECT_TRUE(pads.controllers.empty());
    EXPECT_EQ(input::gamepad().get(), nullptr);
}

// waitEvent returns true for an ordinary event and false for Quit, which it still stores in out,
// so a modal loop can use the result as its condition.
TEST_F(SdlEvents, BlockingPumpEndsOnQuitAndNeverBlocksOnceQuitting) {
    input::EventQueue q;
    input::PadLists pads;
    SDL_Event e = key(SDL_SCANCODE_H, SDLK_h);
    SDL_PushEvent(&e);
    // Both events are queued before the first wait, so neither of the first two calls has to block
    // for input.
    e = windowClose();
    SDL_PushEvent(&e);
    Event out;
    EXPECT_TRUE(input::waitEvent(q, pads, out));
    EXPECT_EQ(out.kind, input::Help);
    EXPECT_FALSE(input::waitEvent(q, pads, out));
    EXPECT_EQ(out.kind, input::Quit);
    // The Quit is consumed; a modal loop asking again must not hang.
    EXPECT_FALSE(input::waitEvent(q, pads, out));
}

}  // namespace

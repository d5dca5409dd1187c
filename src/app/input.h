#pragma once
// Input translation: every keyboard, mouse, touch, game-controller and joystick
// event becomes one small input::Event on the 1280x720 logical canvas. Screens
// never see SDL events. UI thread only.
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace input {

enum EventKind : std::int32_t {
    Tap = 0,
    Confirm = 1,
    Back = 2,
    Enter = 3,
    Start = 4,
    Move = 5,
    Wheel = 6,
    DragStart = 7,
    DragMove = 8,
    DragEnd = 9,
    TriggerLeft = 10,
    Quit = 11,
    KeyF = 13,
    Help = 14,
    KeyP = 17,
    Tab = 18,
    PagePrev = 19,
    PageNext = 20,
    PadAdded = 21,
    PadRemoved = 22,
    ToggleFullscreen = 23,
    // No input this frame: what a headless run's event source hands the
    // minigame runner so that it draws the next frame. Never reaches a screen.
    Idle = 24,
};

// Fields a kind does not use stay 0. Pointer kinds carry logical x, y; Move a
// direction in dx, dy; Wheel its steps in dy.
struct Event {
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const Event&, const Event&) = default;
};
static_assert(sizeof(Event) == 20, "input::Event is five 32-bit fields");

// Set on a window close or Ctrl+Q; every loop (main, minigame runner, lab,
// modal pages) stops when it is set.
inline std::atomic<bool> quitRequested{false};

// Stick and trigger thresholds.
inline constexpr int kStickLatch = 20000;
inline constexpr int kStickRelease = 8000;
inline constexpr int kTriggerFire = 16000;
inline constexpr int kTriggerRelease = 8000;
// Pointer travel before a press becomes a drag.
inline constexpr int kMouseDragSlop = 8;
inline constexpr int kFingerDragSlop = 32;
// SDL events translated per poll at most.
inline constexpr int kPollLimit = 256;

class EventQueue {
public:
    EventQueue() = default;
    // The renderer already converts window coordinates into logical units
    // (SDL's logical-size event watch); the queue only keeps it for its owner.
    explicit EventQueue(SDL_Renderer* r) : renderer(r) {}

    // Translates up to 256 waiting SDL events and appends the results.
    void poll();
    // Translates one SDL event (poll's per-event step).
    void handle(const SDL_Event& e);
    // Oldest queued event, removed; nothing when the queue is empty.
    std::optional<Event> pop();
    // Queues a pointer event clamped to the canvas; DragMove coalesces.
    void pushPointer(std::int32_t kind, int x, int y);
    // Queues a DragMove, or moves the last queued one when it is a DragMove.
    void pushDragMove(int x, int y);
    // Stick latch for axes 0..3 (left x, left y, right x, right y).
    void onAxis(int axis, int value);

    SDL_Renderer* renderer = nullptr;
    int width = 1280;
    int height = 720;
    std::deque<Event> events;
    std::array<int, 4> axes{};
    struct Dir {
        int dx = 0;
        int dy = 0;
    };
    std::array<Dir, 2> latch{};
    bool triggerLatched = false;

    bool fingerActive = false;
    SDL_FingerID fingerId = 0;
    int fingerStartX = 0;
    int fingerStartY = 0;
    bool fingerDragging = false;

    bool mouseHeld = false;
    bool mouseDragging = false;
    int pressX = 0;
    int pressY = 0;

    bool touchSeen = false;

private:
    void push(std::int32_t kind, int x = 0, int y = 0, int dx = 0, int dy = 0);
    void onKeyDown(const SDL_KeyboardEvent& k);
    void onFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    int clampX(int x) const;
    int clampY(int y) const;
};

// The current game controller; rumble goes to it.
class Gamepad {
public:
    void set(SDL_GameController* controller) { current_ = controller; }
    SDL_GameController* get() const { return current_; }
    // 0 light, 1 medium, 2 strong; other values do nothing.
    void rumble(int strength) const;

private:
    SDL_GameController* current_ = nullptr;
};

Gamepad& gamepad();
// Rumble for an event kind: Back and Start strong, Move light, Tap, Confirm
// and Enter medium, others none.
void rumble(std::int32_t kind);

// Input counters, in this order: finger downs, an unused counter (always 0),
// taps, polls cut at the 256-event limit, presses.
struct Stats {
    std::uint64_t fingerDowns = 0;
    std::uint64_t unused = 0;
    std::uint64_t taps = 0;
    std::uint64_t fullPolls = 0;
    std::uint64_t presses = 0;
};
Stats stats();
void resetStats();  // for tests

// The devices the main function keeps open.
struct PadLists {
    std::vector<SDL_GameController*> controllers;
    std::vector<SDL_Joystick*> joysticks;
    SDL_GameController* current = nullptr;
};

void openGamepad(PadLists& pads, int deviceIndex);
void closeGamepad(PadLists& pads, SDL_JoystickID instanceId);
// Makes the lists' current controller the process-wide one.
void bindGamepad(const PadLists& pads);
// Closes every open device and clears the process-wide controller.
void closeAllGamepads(PadLists& pads);

// Pump helpers for nested loops: poll once, consume PadAdded/PadRemoved
// (opening or closing the device), hand out the first other event.
bool pollEvent(EventQueue& queue, PadLists& pads, Event& out);
// Blocking form: sleeps 8 ms between polls; false on Quit.
bool waitEvent(EventQueue& queue, PadLists& pads, Event& out);

}  // namespace input

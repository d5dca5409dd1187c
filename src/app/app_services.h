#pragma once
// Process-wide services of the shell that nested loops (minigame runner, lab,
// modal pages) use: the input pumps over main's event queue, the display
// refresh hook, fresh random seeds and the numeric environment switches.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/input.h"

namespace ui {

// A fresh 32-bit seed: steady clock ticks ^ calendar seconds ^ random device.
std::uint32_t randomSeed();

// A numeric environment switch (OV_*): nullopt when the variable is not set;
// otherwise its text read as a saturating decimal number (text reads as 0).
std::optional<int> envInt(const char* name);

// Re-runs the display scale; main sets it once the scaler exists. Nested loops
// call it when the renderer's output size changes.
std::function<void()>& displayRefreshHook();

// The queue and pad lists the pumps work on; main registers them before its
// frame loop and clears them afterwards.
struct InputPumps {
    input::EventQueue* queue = nullptr;
    input::PadLists* pads = nullptr;
};
InputPumps& inputPumps();

// Non-blocking: polls once, consumes pad arrivals and removals, hands out the
// first other event. False when nothing is queued (or no queue is registered).
bool pollInputEvent(input::Event& out);
// Blocking: sleeps 8 ms between polls; false on Quit (or without a queue).
bool waitInputEvent(input::Event& out);

}  // namespace ui

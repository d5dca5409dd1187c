/*
 * Hands out the shell's shared refresh hook and input pumps by reference from function-local
 * statics, so an assignment through the reference is what later callers see. The event functions
 * read the pumps afresh on each call.
 */
#include "app/app_services.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

#include "data/numbers.h"

namespace ui {

std::uint32_t randomSeed() {
    const auto ticks = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    std::random_device rd;
    return ticks ^ now ^ static_cast<std::uint32_t>(rd());
}

std::optional<int> envInt(const char* name) {
    // A variable that is set but empty still goes to the parser.
    const char* text = std::getenv(name);
    if (!text) return std::nullopt;
    return core::parseIntSaturating(text);
}

std::function<void()>& displayRefreshHook() {
    static std::function<void()> hook;
    return hook;
}

InputPumps& inputPumps() {
    static InputPumps pumps;
    return pumps;
}

bool pollInputEvent(input::Event& out) {
    InputPumps& p = inputPumps();
    // Both pointers are dereferenced below, so one alone is not enough.
    if (!p.queue || !p.pads) return false;
    return input::pollEvent(*p.queue, *p.pads, out);
}

bool waitInputEvent(input::Event& out) {
    InputPumps& p = inputPumps();
    if (!p.queue || !p.pads) return false;
    return input::waitEvent(*p.queue, *p.pads, out);
}

}  // namespace ui

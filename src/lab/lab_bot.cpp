// The lab's bot: when the lab runs a game with a bot event count, every event
// the runner asks for is invented here, first from the script in OV_BOT_SCRIPT
// (one step per event, in order), then from the lab's counted random source.
#include <climits>
#include <cstdlib>
#include <optional>

#include "lab/minigame_lab.h"

namespace ui {
namespace {

// The script's steps, read from OV_BOT_SCRIPT on the first bot event of the
// process and kept for later lab runs.
std::optional<std::vector<std::string>>& botScript() {
    static std::optional<std::vector<std::string>> script;
    return script;
}

// A decimal int at text[pos] (leading spaces and a sign allowed, as scanf's
// "%d"); false when there are no digits or the value leaves the int range.
bool readInt(const std::string& text, size_t& pos, int& out) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
        ++digits;
    }
    if (digits == 0) return false;
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN) return false;
    out = static_cast<int>(value);
    return true;
}

// "x,y" from `pos` on.
bool readPair(const std::string& text, size_t pos, int& a, int& b) {
    if (!readInt(text, pos, a)) return false;
    if (pos >= text.size() || text[pos] != ',') return false;
    ++pos;
    return readInt(text, pos, b);
}

}  // namespace

std::vector<std::string> splitBotScript(const std::string& script) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= script.size()) {
        const size_t end = script.find(';', start);
        const std::string step = script.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!step.empty()) steps.push_back(step);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return steps;
}

bool parseBotStep(const std::string& step, input::Event& out) {
    input::Event ev{};
    if (step == "c") {
        ev.kind = input::Confirm;
    } else if (step == "x") {
        ev.kind = input::Back;
    } else if (step == "p") {
        ev.kind = input::Enter;
    } else if (step.size() >= 2 && (step[0] == 't' || step[0] == 'f')) {
        int a = 0, b = 0;
        if (!readPair(step, 2, a, b)) return false;
        if (step[0] == 't') {
            ev.kind = input::Tap;
            ev.x = a;
            ev.y = b;
        } else {
            ev.kind = input::Move;
            ev.dx = a;
            ev.dy = b;
        }
    } else if (step.size() >= 2 && step[0] == 'd' && step.find(':') != std::string::npos) {
        int a = 0, b = 0;
        if (!readPair(step, step.find(':') + 1, a, b)) return false;
        ev.kind = step[1] == 'm' ? input::DragMove : step[1] == 'e' ? input::DragEnd : input::DragStart;
        ev.x = a;
        ev.y = b;
    } else {
        return false;
    }
    out = ev;
    return true;
}

void resetBotScript() { botScript().reset(); }

bool MiniGameLab::botEvent(input::Event& ev) {
    if (botEventCount >= opt.botEvents) return false;
    const int n = ++botEventCount;
    std::optional<std::vector<std::string>>& script = botScript();
    if (!script) {
        const char* text = std::getenv("OV_BOT_SCRIPT");
        script = text ? splitBotScript(text) : std::vector<std::string>{};
    }
    if (n <= static_cast<int>(script->size()) && parseBotStep((*script)[static_cast<size_t>(n - 1)], ev)) return true;

    if (!rng) rng = std::make_unique<core::CountedRng>(opt.seed);
    ev = randomBotEvent(*rng, ctx.width, ctx.height, std::getenv("OV_BOT_TAPS_ONLY") != nullptr);
    return true;
}

}  // namespace ui

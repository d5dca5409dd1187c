#pragma once
// Test clocks and a scripted line source for the xiangqi engine and its client.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_clock.h"
#include "games/board/xiangqi/xiangqi_ucci.h"

namespace testutil {

// Time moves only when someone sleeps.
class ManualClock final : public xiangqi::EngineClock {
public:
    std::int64_t nowNs() const override { return now_.load(); }
    void sleepMs(int ms) const override {
        if (ms > 0) now_ += static_cast<std::int64_t>(ms) * 1000000;
    }
    void advanceMs(int ms) const { sleepMs(ms); }

private:
    mutable std::atomic<std::int64_t> now_{1000000000};
};

// Every reading of the time moves it on by `StepNs`; a sleep moves it on by
// its length.
template <std::int64_t StepNs>
class SteppingClock final : public xiangqi::EngineClock {
public:
    std::int64_t nowNs() const override { return now_ += StepNs; }
    void sleepMs(int ms) const override {
        if (ms > 0) now_ += static_cast<std::int64_t>(ms) * 1000000;
    }

private:
    mutable std::atomic<std::int64_t> now_{0};
};

// One millisecond a reading: a search limited by time ends after a fixed
// number of looks, the same every run.
using TickingClock = SteppingClock<1000000>;
// A second a reading: as if each look at the clock came after a long stall.
using CrawlingClock = SteppingClock<1000000000>;

// Runs the engine's protocol loop on a script: each command is handed over
// once the engine has printed `answersBefore` answers (bestmove/nobestmove)
// in all, so a command meant for a running search arrives during it.
struct ScriptedCommand {
    std::string line;
    int answersBefore = 0;
};

inline std::vector<ScriptedCommand>& scriptCommands() {
    static std::vector<ScriptedCommand> commands;
    return commands;
}
inline std::size_t& scriptNext() {
    static std::size_t next = 0;
    return next;
}
inline std::vector<std::string>& scriptOutput() {
    static std::vector<std::string> output;
    return output;
}
inline int scriptAnswers() {
    int n = 0;
    for (const std::string& l : scriptOutput())
        n += l.rfind("bestmove", 0) == 0 || l.rfind("nobestmove", 0) == 0;
    return n;
}

// The engine's output for the script, quit appended when missing, on the
// given clock (a ticking one when none).
inline std::vector<std::string> runUcciScript(std::vector<ScriptedCommand> commands,
                                              const xiangqi::EngineClock* on = nullptr) {
    static TickingClock ticking;
    const xiangqi::EngineClock& clock = on ? *on : ticking;
    if (commands.empty() || commands.back().line != "quit") commands.push_back({"quit", 0});
    scriptCommands() = std::move(commands);
    scriptNext() = 0;
    scriptOutput().clear();
    xiangqi::UcciIo io;
    io.popCommand = [](char* buffer, std::size_t size) {
        if (scriptNext() >= scriptCommands().size()) return false;
        const ScriptedCommand& c = scriptCommands()[scriptNext()];
        if (scriptAnswers() < c.answersBefore) return false;
        ++scriptNext();
        std::snprintf(buffer, size, "%s", c.line.c_str());
        return true;
    };
    io.printLine = [](const char* line) { scriptOutput().push_back(line); };
    io.clock = &clock;
    xiangqi::runUcciLoop(io);
    return scriptOutput();
}

}  // namespace testutil

#pragma once
// The engine's line protocol: commands in, answers out, one search at a time
// on the calling thread. runUcciLoop works on any line source and sink and
// clock (tests drive it directly); engineThreadMain runs it on the line rings
// with the steady clock, as the engine thread.
//
// Commands: ucci, isready, setoption (usebook, usehash, hashsize,
// randomness), position fen|startpos [moves ...], go depth|time|nodes, stop,
// quit; anything else is ignored. A "go" with a node limit and no time runs
// until its depth or its nodes, whatever the clock says, so that it answers
// the same on every machine. Every "go" gets exactly one answer:
// "bestmove <move>", "nobestmove" when the side to move has no legal move, or
// "bestmove " with no move when no position was set.
#include <cstddef>
#include <cstdint>

namespace xiangqi {

class EngineClock;

inline constexpr const char* kEngineName = "Orinvale Xiangqi";
// No search runs longer than this, whatever "go" asks, unless it is bounded
// by nodes alone.
inline constexpr int kSearchCeilingMs = 2500;

struct UcciIo {
    // Takes the next command line into the buffer; false when none waits.
    bool (*popCommand)(char* buffer, std::size_t size) = nullptr;
    // Blocks until a command may be waiting; when null, the idle loop looks
    // again after a millisecond of its clock.
    void (*waitCommand)() = nullptr;
    // Puts one answer line (without its newline).
    void (*printLine)(const char* line) = nullptr;
    const EngineClock* clock = nullptr;
};

// Handles commands until "quit" (answered with "bye"); returns 0.
int runUcciLoop(const UcciIo& io);

// The engine thread's entry: the loop on the line rings and the steady clock;
// while idle it blocks on the command ring.
int engineThreadMain();

}  // namespace xiangqi

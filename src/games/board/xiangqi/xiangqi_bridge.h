#pragma once
// The in-process text channel between the xiangqi engine client (UI thread)
// and the engine (its own thread): two rings of 512 lines of at most 383
// bytes, one for commands and one for the engine's output. Each ring has one
// producer and one consumer and never allocates: a full ring drops the line,
// an empty one answers false at once. Only the idle engine blocks, on its own
// choice, until a command arrives. All of it is process-wide static storage,
// so at most one engine runs at a time.
#include <cstddef>
#include <string>

namespace xiangqi {

inline constexpr int kRingSlots = 512;
inline constexpr int kRingLineBytes = 384;  // 383 characters and a zero byte

// Client side: one command line (a null or empty text is ignored; longer
// texts keep their first 383 bytes).
void bridgePushCommand(const char* text);
// Engine side: copies the oldest command, at most size - 1 bytes and a zero
// byte, into `buffer`. False when the ring is empty or size is 0 (nothing is
// taken then).
bool bridgePopCommand(char* buffer, std::size_t size);
// Engine side: blocks until the command ring holds a line (returns at once
// when one waits). The idle engine's wait: no polling, no time-out.
void bridgeWaitCommand();
// Client side: the oldest output line; false (line unchanged) when none.
bool bridgePopOutput(std::string& line);
// Engine side: printf-style output, cut into lines at each newline. A line
// printed over several calls arrives whole; a line longer than 383 characters
// arrives as one empty line (its rest up to the newline is dropped). Answers
// the number of characters formatted (at most 8191).
int bridgePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool bridgeIsActive();
void bridgeSetActive(bool active);
// Empties both rings and the pending output line; only while no engine runs.
void bridgeReset();

}  // namespace xiangqi

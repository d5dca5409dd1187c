#pragma once
// The screen's side of the xiangqi engine: starts the engine thread, does
// the handshake, sends positions and searches, polls answers without
// blocking, stops searches and shuts the engine down. Every wait is bounded;
// an answer that does not come in time is reported so the caller can fall
// back to the built-in player. Only one engine thread lives in the process at
// a time (the line rings are process-wide): while an earlier one has not
// ended, start answers false.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_clock.h"

namespace xiangqi {

enum PollResult : int { kPollNothing = 0, kPollBestMove = 1, kPollNoBestMove = 2, kPollTimeout = 3 };

inline constexpr int kHandshakeMs = 4000;
inline constexpr int kQuitWaitMs = 3000;

// Black's reply on the puzzle screen: a search to this depth, cut at this
// many nodes, so that it answers within the screen's pause on a usual
// machine and with the same move on every machine; on the program's own
// clock also cut at this many milliseconds, so that a slow or busy machine
// still answers in time (a run on a clock of its own leaves the time out).
inline constexpr int kReplyDepth = 10;
inline constexpr std::uint64_t kReplyNodes = 700000;
inline constexpr int kReplyTimeMs = 450;

struct EngineClient {
    std::uintptr_t thread = 0;  // the engine thread's handle; 0 when none
    std::atomic<bool> running{false};
    std::int64_t goTime = 0;    // when the last "go" was sent, nanoseconds of the client's clock
    // Every "go" owes one answer; answers owed to earlier searches are
    // discarded so a late one is never played in a new position.
    std::uint32_t searchesSent = 0;
    std::uint32_t answersRead = 0;
    const EngineClock* clock = &steadyClock();

    EngineClient() = default;
    explicit EngineClient(const EngineClock& c) : clock(&c) {}
    EngineClient(const EngineClient&) = delete;
    EngineClient& operator=(const EngineClient&) = delete;
    ~EngineClient() { shutdown(); }

    bool start();
    void sendCommand(const std::string& line);
    void sendPosition(const std::string& fen, const std::vector<std::string>& moves);
    // "go depth <value>" or "go time <value>", followed by " nodes <nodes>"
    // and " time <timeMs>" (after a depth) when those are not 0.
    void startSearch(int value, int readyTimeoutMs, bool byDepth, std::uint64_t nodes = 0, int timeMs = 0);
    // Never blocks: 0 nothing yet, 1 bestmove (move = its first word), 2
    // nobestmove, 3 time-out counted from the last "go" ("stop" was sent).
    int pollResult(std::string& move, int timeoutMs);
    // Polls until the answer comes or the time-out passes (1, 2 or 3).
    int waitResult(std::string& move, int timeoutMs);
    void syncReady(int timeoutMs);
    void sendStop();
    void shutdown();

private:
    // Waits for the thread's end at most `ms`; joins it, or releases it to be
    // joined at exit.
    void finishThread(int ms);
    // Counts a "bestmove"/"nobestmove" line; true when it answers the latest "go".
    bool takeAnswer();
};

// Whether an engine thread of this process has not ended yet.
bool engineThreadAlive();

}  // namespace xiangqi

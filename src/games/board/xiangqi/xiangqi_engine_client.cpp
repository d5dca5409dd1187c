/*
 * Runs the engine on a thread of its own and exchanges text lines with it through the bridge. A
 * successful start comes first; a search is then sendPosition, startSearch and repeated pollResult
 * calls, and shutdown ends the thread. Two counters shared by startSearch and takeAnswer tell a
 * late answer from the current one. The alive flag belongs to the process and not to a client, so
 * a new start is refused until the earlier thread has ended.
 */
#include "games/board/xiangqi/xiangqi_engine_client.h"

#include <pthread.h>

#include <cstdio>
#include <mutex>

#include "games/board/xiangqi/xiangqi_bridge.h"
#include "games/board/xiangqi/xiangqi_ucci.h"

namespace xiangqi {
namespace {

constexpr std::size_t kEngineStackBytes = 16u * 1024u * 1024u;
constexpr int kPollSleepMs = 10;

// Set by start before the thread exists and cleared by the thread as its last act, so once it
// reads false a join has next to nothing to wait for.
std::atomic<bool> gThreadAlive{false};

void* engineThreadEntry(void*) {
    engineThreadMain();
    gThreadAlive.store(false);
    return nullptr;
}

// Threads released while still running: told to quit, joined at exit so
// none outlives the process's static storage (the rings) unobserved.
struct ReleasedThreads {
    std::mutex mutex;
    std::vector<pthread_t> threads;
    ~ReleasedThreads() {
        std::lock_guard<std::mutex> lock(mutex);
        if (threads.empty()) return;
        // One quit is enough: start refuses to run an engine beside a live one, so at most one of
        // these threads is still running. The joins below have no time limit.
        bridgePushCommand("quit");
        for (pthread_t t : threads) pthread_join(t, nullptr);
    }
};

ReleasedThreads& releasedThreads() {
    static ReleasedThreads released;
    return released;
}

bool beginsWith(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

}  // namespace

bool engineThreadAlive() { return gThreadAlive.load(); }

bool EngineClient::start() {
    if (running.load()) return true;
    if (gThreadAlive.load()) return false;  // an earlier engine still owns the rings
    releasedThreads();  // constructed before any thread it may have to join
    bridgeSetActive(true);
    bridgeReset();
    searchesSent = answersRead = 0;

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, kEngineStackBytes);
    pthread_t handle{};
    // Set before the thread is created: a thread that ended at once would otherwise clear the flag
    // first, and it would then stay true for good.
    gThreadAlive.store(true);
    const int rc = pthread_create(&handle, &attr, engineThreadEntry, nullptr);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        gThreadAlive.store(false);
        return false;
    }
    thread = static_cast<std::uintptr_t>(handle);

    sendCommand("ucci");
    const std::int64_t started = clock->nowNs();
    std::string line;
    while (clock->nowNs() - started <= static_cast<std::int64_t>(kHandshakeMs) * 1000000) {
        if (!bridgePopOutput(line)) {
            clock->sleepMs(kPollSleepMs);
            continue;
        }
        if (line.size() > 5 && line.find("ucciok") != std::string::npos) {
            sendCommand("setoption usebook off");
            sendCommand("setoption usehash on");
            sendCommand("setoption hashsize 25");
            // Set only after the handshake, so shutdown does nothing for a client whose start
            // failed; the path below the loop ends that thread itself.
            running.store(true);
            return true;
        }
    }
    sendCommand("quit");
    finishThread(kQuitWaitMs);
    return false;
}

void EngineClient::sendCommand(const std::string& line) { bridgePushCommand(line.c_str()); }

void EngineClient::sendPosition(const std::string& fen, const std::vector<std::string>& moves) {
    std::string line = "position fen " + fen;
    if (!moves.empty()) {
        line += " moves";
        for (const std::string& m : moves) line += " " + m;
    }
    sendCommand(line);
}

// Counts the answers it passes while waiting for readyok. Going on after a time-out is allowed: an
// answer still owed stays in the counters, and pollResult skips it later.
void EngineClient::syncReady(int timeoutMs) {
    sendCommand("stop");
    sendCommand("isready");
    const std::int64_t started = clock->nowNs();
    std::string line;
    while (clock->nowNs() - started < static_cast<std::int64_t>(timeoutMs) * 1000000) {
        if (!bridgePopOutput(line)) {
            clock->sleepMs(kPollSleepMs);
            continue;
        }
        if (beginsWith(line, "readyok")) break;
        if (beginsWith(line, "bestmove ") || beginsWith(line, "nobestmove")) takeAnswer();
    }
    // Whatever the stop ended is not the next search's answer.
    while (bridgePopOutput(line))
        if (beginsWith(line, "bestmove ") || beginsWith(line, "nobestmove")) takeAnswer();
}

// Depth 10 with 700000 nodes and 450 ms gives "go depth 10 nodes 700000 time 450"; timeMs is
// ignored in a search by time.
void EngineClient::startSearch(int value, int readyTimeoutMs, bool byDepth, std::uint64_t nodes, int timeMs) {
    syncReady(readyTimeoutMs);
    char text[64];
    std::snprintf(text, sizeof text, byDepth ? "go depth %d" : "go time %d", value);
    std::string line = text;
    if (nodes != 0) line += " nodes " + std::to_string(nodes);
    if (byDepth && timeMs != 0) line += " time " + std::to_string(timeMs);
    sendCommand(line);
    // Counted after syncReady, so answers read there are credited to earlier searches. goTime
    // comes last, which keeps the wait for readyok out of the time-out.
    ++searchesSent;
    goTime = clock->nowNs();
}

// With two searches sent and nothing read, the first answer makes the count 1 of 2 and gives
// false, the second makes it 2 of 2 and gives true.
bool EngineClient::takeAnswer() {
    if (answersRead < searchesSent) ++answersRead;
    return answersRead == searchesSent;
}

int EngineClient::pollResult(std::string& move, int timeoutMs) {
    std::string line;
    // Waiting lines are read before the clock is looked at, so an answer that has already arrived
    // wins over a time-out.
    while (bridgePopOutput(line)) {
        if (beginsWith(line, "bestmove ")) {
            if (!takeAnswer()) continue;  // owed to an earlier search
            const std::string rest = line.substr(9);
            // "h2e2 ponder h9g7" gives "h2e2"; without a blank, find returns npos and the whole
            // rest is taken.
            move = rest.substr(0, rest.find(' '));
            return kPollBestMove;
        }
        if (beginsWith(line, "nobestmove")) {
            if (!takeAnswer()) continue;
            move.clear();
            return kPollNoBestMove;
        }
    }
    const std::int64_t elapsedMs = (clock->nowNs() - goTime) / 1000000;
    if (elapsedMs > timeoutMs) {
        sendStop();
        move.clear();
        return kPollTimeout;
    }
    return kPollNothing;
}

int EngineClient::waitResult(std::string& move, int timeoutMs) {
    for (;;) {
        const int result = pollResult(move, timeoutMs);
        if (result != kPollNothing) return result;
        clock->sleepMs(1);
    }
}

void EngineClient::sendStop() { sendCommand("stop"); }

void EngineClient::shutdown() {
    if (!running.load()) return;
    sendCommand("quit");
    if (thread != 0) finishThread(kQuitWaitMs);
    running.store(false);
}

void EngineClient::finishThread(int ms) {
    const std::int64_t started = clock->nowNs();
    while (gThreadAlive.load() && clock->nowNs() - started < static_cast<std::int64_t>(ms) * 1000000)
        clock->sleepMs(1);
    const auto handle = static_cast<pthread_t>(thread);
    // The client gives up the handle here whichever way the thread ends, so it cannot be joined
    // twice.
    thread = 0;
    if (!gThreadAlive.load()) {
        pthread_join(handle, nullptr);
        return;
    }
    ReleasedThreads& released = releasedThreads();
    std::lock_guard<std::mutex> lock(released.mutex);
    released.threads.push_back(handle);
}

}  // namespace xiangqi

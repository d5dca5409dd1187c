#pragma once
// The shared state of the update check, read by the screens every frame and
// written by the check's worker thread. Only the UI thread writes the
// settings: the worker publishes its outcome here and the UI thread applies
// it once (applyPendingOutcome).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "net/update_check.h"
#include "ov_version.h"

namespace update {

enum State : int { Idle = 0, Checking = 1, UpToDate = 2, UpdateAvailable = 3, Failed = 4, Unsupported = 5 };

inline constexpr const char* kCurrentVersion = ORINVALE_VERSION;

struct UpdateStatus {
    int state = Idle;
    std::string current;
    std::string latest;
    std::string url;
    std::string notes;
    std::string error;
};

struct HeartbeatInfo {
    bool netAllowed = true;
    bool hasUid = false;
    std::string uid;
    std::string notice;
    std::int64_t lastOkTs = 0;
    std::int32_t failCount = 0;
};

// Guards the status record and the outcome waiting to be applied. No other
// lock is taken while it is held.
extern std::mutex statusMutex;

// Start-up: state Idle, current version set, other texts empty.
void resetState();
// Returns at once. When no check runs and the state is not Checking: the
// device id is made if missing (and saved), the check's input is copied from
// the settings, the state becomes Checking (latest, url and notes emptied)
// and one worker thread starts.
void startCheck();
// Copy of the status, taken under statusMutex.
UpdateStatus snapshot();
// Back to Idle unless a check is running.
void dismissResult();
// True while a worker thread runs.
bool checkRunning();
// UI thread: applies a finished check's settings changes (once) and saves
// them. True when there was one to apply.
bool applyPendingOutcome();
// The settings' ids and counters, copied under the settings lock.
HeartbeatInfo heartbeatInfo();
// Opens an http or https URL (scheme in lower case) in the default browser,
// without a shell; other schemes and control characters are refused.
bool openUrl(const std::string& url);
// True for "http://..." and "https://..." (scheme compared without case).
bool isWebUrl(const std::string& url);
// UI thread: gives the settings a device id when they have none, and saves.
void ensureDeviceId();

// The check itself, run on the worker thread. Replaceable for tests; the
// default is the real exchange with the update service.
using CheckBody = std::function<CheckOutcome(const CheckInput&)>;
void setCheckBody(CheckBody body);
// Per-attempt time limit and the pause between attempts (tests shorten them).
void setCheckTiming(long timeoutMs, long retryDelayMs);

// The network library for the whole process: initialised on the main thread
// before any check; at the end a running check is cancelled and joined before
// the library is released.
struct NetRuntime {
    NetRuntime();
    ~NetRuntime();
    NetRuntime(const NetRuntime&) = delete;
    NetRuntime& operator=(const NetRuntime&) = delete;
};
// Cancels a running check and waits for its thread.
void stopCheck();

}  // namespace update

#pragma once
// The shared state of the update check, read by the screens every frame and
// written by the check's worker thread. Until the signed request to the update
// service is built, a check ends in the "unsupported" state: nothing claims a
// result that was not obtained.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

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

// Guards the status record and every change or save of ui::Settings. No other
// lock is taken while it is held.
extern std::mutex statusMutex;

// Start-up: state Idle, current version set, other texts empty.
void resetState();
// Returns at once. When no check runs and the state is not Checking: state
// Checking (latest, url and notes emptied) and one detached worker thread.
void startCheck();
// Copy of the status, taken under statusMutex.
UpdateStatus snapshot();
// Back to Idle unless a check is running.
void dismissResult();
// True while a worker thread runs.
bool checkRunning();
// The settings' ids and counters, copied under the settings lock.
HeartbeatInfo heartbeatInfo();
// Opens an http or https URL in the default browser; other schemes refused.
bool openUrl(const std::string& url);
// True for "http://..." and "https://..." (scheme compared without case).
bool isWebUrl(const std::string& url);

// The check itself: fills the outcome fields of the record (state 2..5 and
// the texts). Replaceable so that the real request can plug in; the default
// reports Unsupported.
using CheckBody = std::function<void(UpdateStatus& outcome)>;
void setCheckBody(CheckBody body);
void unsupportedCheck(UpdateStatus& outcome);

}  // namespace update

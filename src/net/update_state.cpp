#include "net/update_state.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <thread>

#include "app/settings.h"

extern char** environ;

namespace update {

std::mutex statusMutex;

namespace {

UpdateStatus gStatus;
std::atomic<bool> gBusy{false};
CheckBody gBody = unsupportedCheck;  // guarded by statusMutex

void runCheck(CheckBody body) {
    UpdateStatus outcome;
    if (body) body(outcome);
    if (outcome.state < UpToDate || outcome.state > Unsupported) {
        outcome.state = Failed;
        if (outcome.error.empty()) outcome.error = "no result";
    }
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        gStatus.state = outcome.state;
        gStatus.latest = outcome.latest;
        gStatus.url = outcome.url;
        gStatus.notes = outcome.notes;
        gStatus.error = outcome.error;
    }
    gBusy.store(false);
}

}  // namespace

void unsupportedCheck(UpdateStatus& outcome) {
    outcome.state = Unsupported;
    outcome.error = "update service client not available in this build";
}

void setCheckBody(CheckBody body) {
    std::lock_guard<std::mutex> lock(statusMutex);
    gBody = body ? std::move(body) : CheckBody(unsupportedCheck);
}

void resetState() {
    std::lock_guard<std::mutex> lock(statusMutex);
    gStatus = UpdateStatus{};
    gStatus.current = kCurrentVersion;
}

void startCheck() {
    CheckBody body;
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        if (gBusy.load() || gStatus.state == Checking) return;
        gStatus.state = Checking;
        gStatus.current = kCurrentVersion;
        gStatus.latest.clear();
        gStatus.url.clear();
        gStatus.notes.clear();
        gStatus.error.clear();
        body = gBody;
        gBusy.store(true);
    }
    try {
        std::thread(runCheck, std::move(body)).detach();
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(statusMutex);
        gStatus.state = Failed;
        gStatus.error = e.what();
        gBusy.store(false);
    }
}

UpdateStatus snapshot() {
    std::lock_guard<std::mutex> lock(statusMutex);
    return gStatus;
}

void dismissResult() {
    std::lock_guard<std::mutex> lock(statusMutex);
    if (gBusy.load() || gStatus.state == Checking) return;
    gStatus.state = Idle;
}

bool checkRunning() { return gBusy.load(); }

HeartbeatInfo heartbeatInfo() {
    std::lock_guard<std::mutex> lock(statusMutex);
    const ui::Settings& s = ui::settings();
    HeartbeatInfo info;
    info.netAllowed = true;
    info.hasUid = !s.uid.empty();
    info.uid = s.uid;
    info.notice = s.notice;
    info.lastOkTs = s.hbLastTs;
    info.failCount = s.hbFail;
    return info;
}

bool isWebUrl(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

bool openUrl(const std::string& url) {
    if (!isWebUrl(url)) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    // The desktop's opener, without a shell, so the URL is never interpreted.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace update

#include "net/update_state.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <thread>

#include "services/settings.h"

extern char** environ;

namespace update {

std::mutex statusMutex;

namespace {

// The check's detached thread may still finish after main has returned, so
// the records it writes are never destroyed.
UpdateStatus& statusRecord() {
    static UpdateStatus* s = new UpdateStatus();
    return *s;
}
CheckBody& checkBody() {  // guarded by statusMutex
    static CheckBody* b = new CheckBody(unsupportedCheck);
    return *b;
}
std::atomic<bool> gBusy{false};

void runCheck(CheckBody body) {
    UpdateStatus outcome;
    if (body) body(outcome);
    if (outcome.state < UpToDate || outcome.state > Unsupported) {
        outcome.state = Failed;
        if (outcome.error.empty()) outcome.error = "no result";
    }
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        statusRecord().state = outcome.state;
        statusRecord().latest = outcome.latest;
        statusRecord().url = outcome.url;
        statusRecord().notes = outcome.notes;
        statusRecord().error = outcome.error;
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
    checkBody() = body ? std::move(body) : CheckBody(unsupportedCheck);
}

void resetState() {
    std::lock_guard<std::mutex> lock(statusMutex);
    statusRecord() = UpdateStatus{};
    statusRecord().current = kCurrentVersion;
}

void startCheck() {
    CheckBody body;
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        if (gBusy.load() || statusRecord().state == Checking) return;
        statusRecord().state = Checking;
        statusRecord().current = kCurrentVersion;
        statusRecord().latest.clear();
        statusRecord().url.clear();
        statusRecord().notes.clear();
        statusRecord().error.clear();
        body = checkBody();
        gBusy.store(true);
    }
    try {
        std::thread(runCheck, std::move(body)).detach();
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(statusMutex);
        statusRecord().state = Failed;
        statusRecord().error = e.what();
        gBusy.store(false);
    }
}

UpdateStatus snapshot() {
    std::lock_guard<std::mutex> lock(statusMutex);
    return statusRecord();
}

void dismissResult() {
    std::lock_guard<std::mutex> lock(statusMutex);
    if (gBusy.load() || statusRecord().state == Checking) return;
    statusRecord().state = Idle;
}

bool checkRunning() { return gBusy.load(); }

HeartbeatInfo heartbeatInfo() {
    std::lock_guard<std::mutex> lock(ui::settingsMutex());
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

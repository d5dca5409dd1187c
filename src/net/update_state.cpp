/*
 * Runs one update check at a time on a background thread and passes its result on in two parts: a
 * status record that the screens copy, and a pending outcome that is merged into the settings
 * later. startCheck copies its input from the settings, marks the state Checking and launches
 * runWorker, which publishes both parts under statusMutex and then clears gBusy.
 * applyPendingOutcome takes the outcome out once and changes the settings after releasing that
 * lock. Where two locks are held together, the control lock is taken first and statusMutex second.
 */
#include "net/update_state.h"

#include <spawn.h>
#include <sys/wait.h>

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

#include "services/settings.h"

extern char** environ;

namespace update {

std::mutex statusMutex;

namespace {

// The worker may still be joined while static objects go away, so the
// records it touches are never destroyed.
UpdateStatus& statusRecord() {
    static UpdateStatus* s = new UpdateStatus();
    return *s;
}
// The outcome counts only while ready is true; a check that finishes before the last outcome was
// applied replaces it.
struct Pending {
    bool ready = false;
    CheckOutcome outcome;
};
Pending& pending() {  // guarded by statusMutex
    static Pending* p = new Pending();
    return *p;
}
// A finished worker stays joinable until the next startCheck or stopCheck joins it. cancel is
// atomic because stopCheck sets it while a running check holds a pointer to it.
struct Control {
    std::mutex lock;  // guards the thread handle, the body and the timing
    std::thread worker;
    CheckBody body;
    long timeoutMs = 6000;
    long retryDelayMs = 800;
    std::atomic<bool> cancel{false};
};
Control& control() {
    static Control* c = new Control();
    return *c;
}
std::atomic<bool> gBusy{false};

void runWorker(CheckBody body, CheckInput input) {
    CheckOutcome outcome = body ? body(input) : CheckOutcome{};
    // Idle and Checking are no results: a body returning 1 would leave the state at Checking, in
    // which startCheck refuses to run. So 0, 1 or 6 becomes Failed, and an error text already
    // given is kept.
    if (outcome.state < UpToDate || outcome.state > Unsupported) {
        outcome.state = Failed;
        if (outcome.error.empty()) outcome.error = "无响应";
    }
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        UpdateStatus& st = statusRecord();
        st.state = outcome.state;
        st.current = kCurrentVersion;
        st.latest = outcome.latest;
        st.url = outcome.url;
        st.notes = outcome.notes;
        st.error = outcome.error;
        // Moved last because the status texts above are copied from it, and under the same lock,
        // so whoever sees the final state also finds the outcome ready.
        pending().outcome = std::move(outcome);
        pending().ready = true;
    }
    gBusy.store(false);
}

}  // namespace

void setCheckBody(CheckBody body) {
    std::lock_guard<std::mutex> lock(control().lock);
    control().body = std::move(body);
}

void setCheckTiming(long timeoutMs, long retryDelayMs) {
    std::lock_guard<std::mutex> lock(control().lock);
    control().timeoutMs = timeoutMs;
    control().retryDelayMs = retryDelayMs;
}

void resetState() {
    std::lock_guard<std::mutex> lock(statusMutex);
    statusRecord() = UpdateStatus{};
    statusRecord().current = kCurrentVersion;
    pending() = Pending{};
}

void ensureDeviceId() {
    {
        std::lock_guard<std::mutex> lock(ui::settingsMutex());
        if (!ui::settings().did.empty()) return;
    }
    // No machine identifier is read on this platform: the id is random once
    // and then kept in settings.json.
    std::random_device rd;
    char source[96];
    // The cast widens the first draw before the shift, so with a 64-bit long its upper bits
    // survive: 0x12345678 and 0x9ABCDEF0 give 0x1234CCC4DEF0. The longest text is 63 characters,
    // well within the buffer.
    std::snprintf(source, sizeof source, "ov-%lld-%p-%lu",
                  static_cast<long long>(std::time(nullptr)), static_cast<void*>(&statusMutex),
                  static_cast<unsigned long>(rd()) << 16 ^ rd());
    const std::string did = deviceIdFrom(source);
    ui::changeSettings([&](ui::Settings& s) {
        // Tested again because the settings lock was free while the id was made; an id stored in
        // between is kept.
        if (s.did.empty()) s.did = did;
    });
}

void startCheck() {
    if (gBusy.load()) return;
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        if (statusRecord().state == Checking) return;
    }
    ensureDeviceId();
    CheckInput input;
    {
        std::lock_guard<std::mutex> lock(ui::settingsMutex());
        const ui::Settings& s = ui::settings();
        input.did = s.did;
        input.uid = s.uid;
        input.language = s.language;
        input.hbSeq = s.hbSeq;
    }
    input.base = serviceBase();
    if (const char* ca = std::getenv("OV_HB_CAFILE")) input.transport.extraCaFile = ca;
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        // The lock was released after the first test, so the state is tested again in the same
        // locked step that changes it.
        if (statusRecord().state == Checking) return;
        statusRecord().state = Checking;
        statusRecord().current = kCurrentVersion;
        statusRecord().latest.clear();
        statusRecord().url.clear();
        statusRecord().notes.clear();
    }
    if (gBusy.exchange(true)) return;

    Control& c = control();
    std::lock_guard<std::mutex> lock(c.lock);
    // The previous worker has published (busy was clear), so this join is
    // immediate.
    if (c.worker.joinable()) c.worker.join();
    c.cancel.store(false);
    input.transport.timeoutMs = c.timeoutMs;
    input.transport.cancel = &c.cancel;
    input.retryDelayMs = c.retryDelayMs;
    CheckBody body = c.body ? c.body : CheckBody(runCheck);
    try {
        // Assigning to a std::thread that is still joinable ends the program, hence the join
        // above. The worker owns its body and input, so later setCheckBody or setCheckTiming calls
        // affect the next check only.
        c.worker = std::thread(runWorker, std::move(body), std::move(input));
    } catch (const std::exception&) {
        // Without a worker nobody else would leave Checking or clear gBusy, and no later check
        // could start. No outcome becomes pending, so the settings stay as they are.
        std::lock_guard<std::mutex> status(statusMutex);
        statusRecord().state = Failed;
        statusRecord().error = "无响应";
        gBusy.store(false);
    }
}

// Joins while holding the control lock, which works because runWorker takes only statusMutex; a
// caller must therefore not hold statusMutex. The flag is lowered again after the join, and
// whatever the stopped worker published stays pending.
void stopCheck() {
    Control& c = control();
    std::lock_guard<std::mutex> lock(c.lock);
    c.cancel.store(true);
    if (c.worker.joinable()) c.worker.join();
    c.cancel.store(false);
}

bool applyPendingOutcome() {
    CheckOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        if (!pending().ready) return false;
        outcome = std::move(pending().outcome);
        pending() = Pending{};
    }
    ui::changeSettings([&](ui::Settings& s) {
        // Positional initialisation: the order must match the members of HeartbeatFields. Swapping
        // hbLastTs and hbTryTs, both 64-bit, would still compile.
        HeartbeatFields f{s.uid, s.uidAt, s.hbSeq, s.hbLastTs, s.hbTryTs, s.hbFail, s.notice};
        applyOutcome(f, outcome);
        s.uid = f.uid;
        s.uidAt = f.uidAt;
        s.hbSeq = f.hbSeq;
        s.hbLastTs = f.hbLastTs;
        s.hbTryTs = f.hbTryTs;
        s.hbFail = f.hbFail;
        s.notice = f.notice;
    });
    return true;
}

NetRuntime::NetRuntime() { curl_global_init(CURL_GLOBAL_DEFAULT); }

NetRuntime::~NetRuntime() {
    stopCheck();
    curl_global_cleanup();
}

UpdateStatus snapshot() {
    std::lock_guard<std::mutex> lock(statusMutex);
    return statusRecord();
}

void dismissResult() {
    std::lock_guard<std::mutex> lock(statusMutex);
    // gBusy is still set for a moment after the final state is published, and a dismissal in that
    // moment does nothing. Only the state is reset; the texts and a pending outcome remain.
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
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // The cast keeps UTF-8 bytes from 0x80 up; as negative chars they would compare below 0x20 and
    // be refused.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    // The desktop's opener, without a shell, so the URL is never interpreted.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // Blocks until the opener exits, which also reaps the child. Only a normal exit with code 0
    // counts as opened.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace update

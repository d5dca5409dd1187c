#include "data/durable_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "data/fd_read.h"
#include "data/text_chars.h"

namespace core {
namespace {

bool writeAll(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
        const ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<std::size_t>(n);
    }
    return true;
}

// A failure here loses nothing already renamed into place.
void syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `text` to `tmp` and forces it to disk; on failure no `tmp` remains.
bool writeTemporary(const std::string& tmp, const std::string& text) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool moveIntoPlace(const std::string& tmp, const std::string& path) {
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

// Every hard link fails as it does on a file system without them: for tests
// of the copying path, which the machines the tests run on never take.
std::atomic<bool> g_linksRefused{false};

int linkFile(const char* from, const char* to) {
    if (g_linksRefused.load(std::memory_order_relaxed)) {
        errno = EPERM;
        return -1;
    }
    return ::link(from, to);
}

// The damaged file being kept: its status, and its bytes once something
// needed them (a copy to write, or a kept copy of the same size to compare).
struct Damaged {
    explicit Damaged(const std::string& file) : path(file) {}

    const std::string& path;
    struct stat st {};
    std::string bytes;
    bool tried = false;
    bool held = false;

    // The files kept so are small: a huge one stays where it is.
    bool readBytes() {
        if (!tried) held = readRegularFile(path, bytes, 64u << 20);
        tried = true;
        return held;
    }
};

// `bad` holds what the damaged file holds already: a link to it (a
// replacement that failed after keeping it), or a regular file of the same
// bytes (a copy made where links fail, or an earlier damage alike to the
// byte). Keeping it again would only use up a name.
bool keptAlready(const std::string& bad, Damaged& damaged) {
    struct stat there {};
    if (::lstat(bad.c_str(), &there) != 0) return false;
    if (there.st_dev == damaged.st.st_dev && there.st_ino == damaged.st.st_ino) return true;
    if (!S_ISREG(there.st_mode) || there.st_size != damaged.st.st_size || !damaged.readBytes()) return false;
    std::string copy;
    return readRegularFile(bad, copy, 64u << 20) && copy == damaged.bytes;
}

enum class Copy { kMade, kNameTaken, kFailed };

// Makes `bad` a copy of the damaged file without ever replacing whatever
// holds that name already: a second link to the file, or where the file
// system has no links a copy written into a name created for it alone.
Copy makeCopy(const std::string& bad, Damaged& damaged) {
    if (linkFile(damaged.path.c_str(), bad.c_str()) == 0) {
        syncDirectoryOf(bad);
        return Copy::kMade;
    }
    if (errno == EEXIST) return Copy::kNameTaken;
    if (!damaged.readBytes()) return Copy::kFailed;
    const int fd = ::open(bad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Copy::kNameTaken : Copy::kFailed;
    bool ok = writeAll(fd, damaged.bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(bad.c_str());  // made here: half a copy is no copy
        return Copy::kFailed;
    }
    syncDirectoryOf(bad);
    return Copy::kMade;
}

}  // namespace

void refuseLinksForTests(bool refused) { g_linksRefused.store(refused, std::memory_order_relaxed); }

std::string badCopyName(const std::string& path, int n) {
    return n == 0 ? path + ".bad" : path + ".bad." + std::to_string(n);
}

bool keepAsBad(const std::string& path) {
    Damaged damaged(path);
    if (::lstat(path.c_str(), &damaged.st) != 0) return false;
    for (int n = 0; n < kMaxBadCopies; ++n)
        if (keptAlready(badCopyName(path, n), damaged)) return true;
    for (int n = 0; n < kMaxBadCopies; ++n) {
        switch (makeCopy(badCopyName(path, n), damaged)) {
            case Copy::kMade:
                return true;
            case Copy::kNameTaken:
                continue;
            case Copy::kFailed:
                return false;
        }
    }
    std::fprintf(stderr, "[data] %s: %d damaged copies are kept already; no newer one is kept\n",
                 clipForLog(path).c_str(), kMaxBadCopies);
    return true;
}

bool writeFileDurably(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    return writeTemporary(tmp, text) && moveIntoPlace(tmp, path);
}

bool replaceKeepingOld(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    if (!writeTemporary(tmp, text)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return moveIntoPlace(tmp, path);
    } else if (S_ISREG(st.st_mode) && keepAsBad(path)) {
        return moveIntoPlace(tmp, path);
    }
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace core

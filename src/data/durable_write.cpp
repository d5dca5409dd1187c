#include "data/durable_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

enum class Copy { kMade, kAlreadyKept, kNameTaken, kFailed };

// Makes `bad` a copy of the file at `path` (whose status is `kept`) without
// ever replacing whatever holds that name already: a second link to the
// file, or where the file system has no links a copy written into a name
// created for it alone. `old` caches the file's bytes between names.
Copy makeCopy(const std::string& path, const std::string& bad, const struct stat& kept, std::string& old) {
    if (::link(path.c_str(), bad.c_str()) == 0) {
        syncDirectoryOf(bad);
        return Copy::kMade;
    }
    if (errno == EEXIST) {
        // A save that failed after keeping the file has linked it already.
        struct stat there {};
        const bool same = ::lstat(bad.c_str(), &there) == 0 && there.st_dev == kept.st_dev &&
                          there.st_ino == kept.st_ino;
        return same ? Copy::kAlreadyKept : Copy::kNameTaken;
    }
    if (old.empty() && !readRegularFile(path, old, 64u << 20)) return Copy::kFailed;
    const int fd = ::open(bad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Copy::kNameTaken : Copy::kFailed;
    bool ok = writeAll(fd, old) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(bad.c_str());  // made here: half a copy is no copy
        return Copy::kFailed;
    }
    syncDirectoryOf(bad);
    return Copy::kMade;
}

}  // namespace

std::string badCopyName(const std::string& path, int n) {
    return n == 0 ? path + ".bad" : path + ".bad." + std::to_string(n);
}

bool keepAsBad(const std::string& path) {
    struct stat kept {};
    if (::lstat(path.c_str(), &kept) != 0) return false;
    std::string old;  // read only where links fail; the files kept so are small, a huge one stays where it is
    for (int n = 0; n < kMaxBadCopies; ++n) {
        const std::string bad = badCopyName(path, n);
        switch (makeCopy(path, bad, kept, old)) {
            case Copy::kMade:
            case Copy::kAlreadyKept:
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

#include "data/durable_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "data/fd_read.h"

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

}  // namespace

bool keepAsBad(const std::string& path) {
    const std::string bad = path + ".bad";
    if (::unlink(bad.c_str()) != 0 && errno != ENOENT) return false;
    if (::link(path.c_str(), bad.c_str()) == 0) return true;
    std::string old;  // the files kept so are small; a huge one stays where it is
    return readRegularFile(path, old, 64u << 20) && writeFileDurably(bad, old);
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

/*
 * Reads regular files through POSIX descriptors, either copied into a string or held as a memory
 * mapping. Each opener checks the descriptor with fstat rather than the path, so the file that was
 * checked is the one that is read. The string readers fill a local string through the shared read
 * loop and swap it into the caller's only on success. FileBytes falls back to the same loop when
 * mapping fails.
 */
#include "data/fd_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

bool readFdAll(int fd, std::string& out, uint64_t limit, uint64_t sizeHint) {
    try {
        if (sizeHint > 0) out.reserve(out.size() + size_t(sizeHint));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                // A signal that interrupts the read before any byte arrives is no failure, so the
                // read is tried again.
                if (errno == EINTR) continue;
                return false;
            }
            if (n == 0) return true;
            out.append(buf, size_t(n));
            // Tested after the append, so out can end up to one buffer past the limit; that excess
            // is how callers recognise a larger file.
            if (limit > 0 && out.size() > limit) return true;  // the caller reports the size
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

FileRead readRegularFileCapped(const std::string& path, std::string& out, uint64_t limit) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before fstat could
    // refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FileRead::kUnreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileRead::kUnreadable;
    }
    if (limit > 0 && uint64_t(st.st_size) > limit) {
        ::close(fd);
        return FileRead::kTooLarge;
    }
    std::string s;
    const bool read = readFdAll(fd, s, limit, st.st_size > 0 ? uint64_t(st.st_size) : 0);
    ::close(fd);
    if (!read) return FileRead::kUnreadable;
    // Catches a file that grew after fstat.
    if (limit > 0 && s.size() > limit) return FileRead::kTooLarge;
    out.swap(s);
    return FileRead::kOk;
}

bool readRegularFile(const std::string& path, std::string& out, uint64_t limit) {
    return readRegularFileCapped(path, out, limit) == FileRead::kOk;
}

bool readRegularFileHead(const std::string& path, std::string& out, uint64_t limit, bool& whole) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string s;
    // One byte beyond the limit is enough to show there is more: with limit 100 and a 5000-byte
    // file, 101 bytes are reserved, the read passes 100, and the text is cut back to 100.
    const uint64_t hint = st.st_size > 0 ? std::min<uint64_t>(uint64_t(st.st_size), limit + 1) : 0;
    const bool ok = readFdAll(fd, s, limit, hint);
    ::close(fd);
    if (!ok) return false;
    whole = s.size() <= limit;
    if (!whole) s.resize(size_t(limit));
    out.swap(s);
    return true;
}

std::shared_ptr<const FileBytes> FileBytes::open(const std::string& path, uint64_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        (limit > 0 && uint64_t(st.st_size) > limit) || uint64_t(st.st_size) > SIZE_MAX) {
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<FileBytes> bytes(new FileBytes);
    void* map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
        bytes->data_ = static_cast<const char*>(map);
        bytes->size_ = size_t(st.st_size);
        bytes->mapped_ = true;
    } else {
        const bool read = readFdAll(fd, bytes->copy_, limit, uint64_t(st.st_size));
        if (!read || bytes->copy_.empty() || (limit > 0 && bytes->copy_.size() > limit)) bytes.reset();
        else {
            // Points into the object's own string, which must not change from here on.
            bytes->data_ = bytes->copy_.data();
            bytes->size_ = bytes->copy_.size();
        }
    }
    ::close(fd);
    return bytes;
}

FileBytes::~FileBytes() {
    // A mapping outlives its closed descriptor, so it is released here; copied bytes go with
    // copy_.
    if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace core

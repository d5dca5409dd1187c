#include "data/fd_read.h"

#include <cerrno>
#include <new>

#include <unistd.h>

namespace core {

bool readFdAll(int fd, std::string& out, uint64_t limit, uint64_t sizeHint) {
    try {
        if (sizeHint > 0) out.reserve(out.size() + size_t(sizeHint));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (n == 0) return true;
            out.append(buf, size_t(n));
            if (limit > 0 && out.size() > limit) return true;  // the caller reports the size
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace core

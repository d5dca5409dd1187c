#pragma once
// Reading a whole open file descriptor into memory, shared by the data-file
// reader and the save slot.
#include <cstdint>
#include <string>

namespace core {

// Appends the descriptor's bytes to `out` until end of file, or until more
// than `limit` bytes were read when `limit` is above 0. False on a read error
// or when the bytes cannot be held in memory. `sizeHint` reserves up front.
bool readFdAll(int fd, std::string& out, uint64_t limit = 0, uint64_t sizeHint = 0);

}  // namespace core

namespace core {

enum class FileRead {
    kOk,
    kUnreadable,  // missing, no regular file (a directory, a device, a pipe), or a read error
    kTooLarge,    // more than the limit: refused by its size before a byte is read
};

// Reads a whole regular file (links followed) into `out`; with `limit` above
// 0 a larger file is refused by its size before anything is read (and one
// that grows past the limit while it is read is refused too). `out` is
// untouched unless the result is kOk.
FileRead readRegularFileCapped(const std::string& path, std::string& out, uint64_t limit);

// The same as a yes or no.
bool readRegularFile(const std::string& path, std::string& out, uint64_t limit = 0);

// Reads at most the first `limit` bytes (limit above 0) of a regular file
// into `out`; `whole` tells whether that was the whole file. False, with
// `out` untouched, when the path cannot be opened, is not a regular file or
// cannot be read.
bool readRegularFileHead(const std::string& path, std::string& out, uint64_t limit, bool& whole);

}  // namespace core

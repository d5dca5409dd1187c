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

// Reads a whole regular file (links followed) into `out`. False, with `out`
// untouched, when the path cannot be opened, is not a regular file (a
// directory, a device, a pipe), cannot be read, or holds more than `limit`
// bytes when `limit` is above 0.
bool readRegularFile(const std::string& path, std::string& out, uint64_t limit = 0);

// Reads at most the first `limit` bytes (limit above 0) of a regular file
// into `out`; `whole` tells whether that was the whole file. False, with
// `out` untouched, when the path cannot be opened, is not a regular file or
// cannot be read.
bool readRegularFileHead(const std::string& path, std::string& out, uint64_t limit, bool& whole);

}  // namespace core

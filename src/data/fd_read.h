#pragma once
// Reading a whole open file descriptor into memory, shared by the data-file
// reader and the save slot.
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A regular file's bytes, held for as long as a reader uses them. The file is
// mapped read-only where the system allows, so only the pages that are read
// take memory (a CJK font is megabytes, of which a screen reads a part) and
// the system may drop them again; elsewhere the file is read whole.
// A mapped file must not be rewritten in place while it is held: the build
// replaces the font files by rename, and the program never writes them.
class FileBytes {
public:
    // Null when the path is no readable, non-empty regular file, or when it
    // is larger than `limit` (limit above 0).
    static std::shared_ptr<const FileBytes> open(const std::string& path, uint64_t limit = 0);
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool mapped() const { return mapped_; }

private:
    FileBytes() = default;
    const char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::string copy_;
};

}  // namespace core

#pragma once
// Replacing a small file so that a crash never leaves it half written: the
// text goes to "<path>.tmp", is forced to disk, and is renamed over the old
// file, whose directory is then synced so that the rename itself lasts.
#include <string>

namespace core {

// True when `path` now holds `text`. On failure the old file is untouched and
// no temporary file remains.
bool writeFileDurably(const std::string& path, const std::string& text);

// Moves a damaged file out of the way before it is replaced, so that what it
// held is never lost to a rewrite: `path` becomes "<path>.bad" (replacing an
// older one). True when it was moved or nothing is there; false, leaving it,
// when it cannot be moved or is no regular file (a directory in its place).
bool setAsideDamaged(const std::string& path);

}  // namespace core

#pragma once
// Replacing a small file so that a crash never leaves it half written: the
// text goes to "<path>.tmp", is forced to disk, and is renamed over the old
// file, whose directory is then synced so that the rename itself lasts.
#include <string>

namespace core {

// True when `path` now holds `text`. On failure the old file is untouched and
// no temporary file remains.
bool writeFileDurably(const std::string& path, const std::string& text);

// Makes "<path>.bad" (replacing an older one) a copy of the regular file at
// `path`, which stays where it is: a second link to it, or a durable copy
// where the file system has no links. False when no copy could be made.
bool keepAsBad(const std::string& path);

// Replaces a damaged file without ever losing what it held: `text` is
// written and forced to disk as writeFileDurably does, then the old file is
// kept as "<path>.bad" (replacing an older one) by a second link to it, and
// only then is the new file renamed into place. At every moment one of the
// two is at `path`. False, with the old file in place and no temporary file
// left, when the new text cannot be written or the old file cannot be kept;
// a missing old file is nothing to keep, and a directory in its place is no
// file to replace.
bool replaceKeepingOld(const std::string& path, const std::string& text);

}  // namespace core

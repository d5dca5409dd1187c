#pragma once
// Replacing a small file so that a crash never leaves it half written: the
// text goes to "<path>.tmp", is forced to disk, and is renamed over the old
// file, whose directory is then synced so that the rename itself lasts.
#include <string>

namespace core {

// True when `path` now holds `text`. On failure the old file is untouched and
// no temporary file remains.
bool writeFileDurably(const std::string& path, const std::string& text);

// How many copies of damaged versions of one file are kept side by side.
inline constexpr int kMaxBadCopies = 5;

// The name of the n-th copy kept of a damaged `path`: "<path>.bad" for the
// first (n 0), then "<path>.bad.1" up to "<path>.bad.4".
std::string badCopyName(const std::string& path, int n);

// Keeps a copy of the regular file at `path`, which stays where it is, under
// the first copy name that nothing holds: a second link to it, or a durable
// copy where the file system has no links. An existing copy is never
// replaced or deleted: it may be the only one left of what the player had.
// When every copy name is taken the oldest copies stay, no newer one is
// made (a "[data]" line says so) and the result is true, so that the damaged
// file can still be replaced. True too, with no new copy, when one of the
// names holds the file already: linked there, or a regular file of the same
// bytes. False when no copy could be made.
bool keepAsBad(const std::string& path);

// For tests: while refused, every hard link the writer makes fails as on a
// file system without links, so that keepAsBad copies the bytes instead.
void refuseLinksForTests(bool refused);

// Replaces a damaged file without ever losing what it held: `text` is
// written and forced to disk as writeFileDurably does, then the old file is
// kept by keepAsBad, and only then is the new file renamed into place. At
// every moment one of the two is at `path`. False, with the old file in
// place and no temporary file left, when the new text cannot be written or
// the old file cannot be kept; a missing old file is nothing to keep, and a
// directory in its place is no file to replace.
bool replaceKeepingOld(const std::string& path, const std::string& text);

}  // namespace core

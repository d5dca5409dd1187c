#pragma once
// The lab's record of solved xiangqi puzzles: a set of puzzle ids (see
// puzzleKey) kept in "xiangqi_lab.json" in the data directory as
//   {"done": [ids in ascending order], "version": 1}
// with an indent of 2 and a final line feed. The file is read once per
// process; every change is written at once, through a temporary file renamed
// over the old one. A file in any other form (not JSON, cut off, another
// root, no "done" array, a key written twice) is damaged: every id it still holds is read, and it
// is kept as "xiangqi_lab.json.bad" (or the next free copy name,
// core::keepAsBad) once its first replacement is written, so no readable
// mark is ever lost to a save. Failures are silent: the set in
// memory stays right either way.
#include <set>
#include <string>
#include <vector>

namespace xiangqi {

// One progress file.
class LabProgress {
public:
    explicit LabProgress(std::string path);

    // Reads the file on the first call; later calls do nothing.
    void load();
    bool isDone(const std::string& id);
    // Adds a solved id and saves; an empty or known id changes nothing.
    void markDone(const std::string& id);
    // Drops every id not in `existing` and saves when any was dropped; the
    // only way a mark that was read is ever dropped. Precondition: `existing`
    // holds the ids of every puzzle list the lab offers, each known to be
    // whole (PuzzleLists::mayPrune); otherwise the solved ids of what a list
    // lost would be dropped for good, so callers skip the pruning then.
    void prune(const std::vector<std::string>& existing);
    // Writes the file; false when it could not be written (or when a damaged
    // file could not be kept aside, in which case it is left alone).
    bool save();

    const std::set<std::string>& done() const { return done_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::set<std::string> done_;
    bool loaded_ = false;
    bool damaged_ = false;  // the file exists but is not in the form the game writes
};

// The file's text for a set of ids.
std::string labProgressText(const std::set<std::string>& done);

// The process-wide progress of the lab, in the data directory.
std::string labProgressPath();
void labLoadProgress();
bool labIsDone(const std::string& id);
void labMarkDone(const std::string& id);
// Same precondition as LabProgress::prune: both puzzle lists known whole.
void labPruneProgress(const std::vector<std::string>& existingIds);
void labSaveProgress();

}  // namespace xiangqi

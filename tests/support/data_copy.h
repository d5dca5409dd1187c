#pragma once
// The scratch copy of the data directory that tests read and write: every
// file and folder copied, so that a test (or a program it starts) writing
// below game/, ui/ or anywhere else writes the copy, never the checkout. The
// generated fonts, large and only ever read, are linked. The player's own
// files of the source (settings, save slots, the xiangqi lab's record and
// the damaged copies kept of them) are left out: a test starts without them.
#include <filesystem>
#include <string>
#include <system_error>

namespace testutil {

inline bool isPlayerFileName(const std::string& name) {
    if (name.find(".bad") != std::string::npos) return true;  // <file>.bad, <file>.bad.N
    for (const char* file : {"settings.json", "orinvale_save.json", "xiangqi_lab.json"})
        if (name.rfind(file, 0) == 0) return true;
    return false;
}

// Copies `from` into the existing folder `to`; false (with `ec` set) when an
// entry cannot be read or made.
inline bool copyDataTree(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec,
                         bool top = true) {
    namespace fs = std::filesystem;
    fs::directory_iterator it(from, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& entry = it->path();
        const std::string name = entry.filename().string();
        if (top && isPlayerFileName(name)) continue;
        const bool folder = it->is_directory(ec);
        if (ec) return false;
        if (folder) {
            fs::create_directory(to / name, ec);
            if (ec || !copyDataTree(entry, to / name, ec, false)) return false;
        } else if (entry.extension() == ".ttf") {
            const fs::path font = fs::canonical(entry, ec);  // the file itself, not a link to it
            if (!ec) fs::create_symlink(font, to / name, ec);
        } else {
            fs::copy_file(entry, to / name, ec);
        }
        if (ec) return false;
    }
    return !ec;
}

}  // namespace testutil

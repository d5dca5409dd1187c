#pragma once
// Temporary directories, scoped environment variables, working directory and
// file helpers shared by the test programs.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "support/data_copy.h"

namespace testutil {

// A fresh directory under the system temp dir, removed with its contents.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "ov_test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

private:
    std::filesystem::path path_;
};

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Changes the working directory for one scope.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }

private:
    std::filesystem::path old_;
};

// For one scope, the data directory (ORINVALE_DATA) is a scratch copy of the
// current one (data_copy.h): screens read what they always read, and what
// they save (settings.json, the save slots) lands in the scratch directory,
// never in the source tree. The real directory's own settings and saves are
// left out.
class ScratchDataDir {
public:
    explicit ScratchDataDir(const std::string& prefix = "ov_data") : dir_(prefix) {
        const char* real = std::getenv("ORINVALE_DATA");
        const std::filesystem::path source = std::filesystem::absolute(real && *real ? real : "data");
        std::error_code ec;
        if (!copyDataTree(source, dir_.path(), ec))
            throw std::filesystem::filesystem_error("cannot copy the data directory", source, ec);
        env_.emplace("ORINVALE_DATA", dir_.str());
    }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::optional<ScopedEnv> env_;
};

// A death test's child ends with _Exit, so what it made is not cleaned up by
// destructors: a folder it made (its own TempDir, in a child that runs the
// test's body again) goes first.
[[noreturn]] inline void exitRemoving(const std::filesystem::path& dir, int code) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::_Exit(code);
}

// The names in the temporary directory that start with `prefix`: taken before
// and after a child runs, they show what it left behind.
inline std::set<std::string> tempEntriesStartingWith(const std::string& prefix) {
    std::set<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(std::filesystem::temp_directory_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.insert(name);
    }
    return out;
}

inline void writeFile(const std::filesystem::path& p, const std::string& content) {
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(content.data(), std::streamsize(content.size()));
}

// Read in one block: a character-by-character read of a screenshot costs
// seconds under the sanitizers.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary | std::ios::ate);
    if (!f) return {};
    std::string out(static_cast<std::size_t>(std::max<std::streamoff>(f.tellg(), 0)), '\0');
    f.seekg(0);
    f.read(out.data(), std::streamsize(out.size()));
    out.resize(static_cast<std::size_t>(f.gcount()));
    return out;
}

}  // namespace testutil

#pragma once
// Runs the built program with arguments (standard error merged into the
// output) and returns its exit code and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testutil {

struct ProgramResult {
    int exitCode = -1;
    std::string output;
};

// `env` is prepended to the command line ("NAME=value ..."); arguments are
// passed to the shell as written. A run that waits for input it never gets
// is ended after five minutes (exit code 124) instead of holding the suite.
inline ProgramResult runProgram(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + (env.empty() ? "" : " ") + "timeout -k 10 300 \"" + OV_BINARY_DIR + "/orinvale\" " + args + " 2>&1";
    ProgramResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testutil

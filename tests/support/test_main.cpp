// The main of every test program. It gives tests the environment of a
// headless run from any build directory: SDL's dummy drivers, the
// repository's data and the build directory's assets. Values the caller
// already set are kept.
//
// The data directory is a scratch one of this process: the repository's
// folders linked in, its files copied, so that a settings file a test or a
// program it starts writes (a language chosen on a screen, say) stays out of
// the checkout and out of the test programs that run beside this one.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "support/data_copy.h"

namespace {

namespace fs = std::filesystem;

// The scratch data directory, or "" when it cannot be made (the tests then
// read the repository's own).
std::string scratchData(const fs::path& source) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return "";
    std::string pattern = (temp / "ov-test-data-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return "";
    const fs::path dir = pattern;
    testutil::copyDataTree(source, dir, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        return "";
    }
    return dir.string();
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string scratch;
    if (!std::getenv("ORINVALE_DATA")) {
        scratch = scratchData(OV_SOURCE_DIR "/data");
        ::setenv("ORINVALE_DATA", scratch.empty() ? OV_SOURCE_DIR "/data" : scratch.c_str(), 1);
    }
    ::setenv("ORINVALE_ASSETS", OV_BINARY_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!scratch.empty()) {
        std::error_code ec;
        fs::remove_all(scratch, ec);  // the font links, not the fonts
    }
    return result;
}

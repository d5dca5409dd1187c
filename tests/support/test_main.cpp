// The main of every test program. It gives tests the environment of a
// headless run from any build directory: SDL's dummy drivers, the
// repository's data directory and the build directory's assets. Values the
// caller already set are kept.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("ORINVALE_DATA", OV_SOURCE_DIR "/data", 0);
    ::setenv("ORINVALE_ASSETS", OV_BINARY_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs without a display or a sound card, whoever starts it (ctest,
// a developer, CI): SDL's offscreen video and dummy audio unless told otherwise.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlFontRasteriser.h"

// Every test program runs without a display or a sound card, whoever starts it (ctest,
// a developer, CI): SDL's offscreen video and dummy audio unless told otherwise.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A new profile speaks the system's language: the tests read English, whatever the
    // developer's locale.
    setenv("LANGUAGE", "en", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Texts draw with the real faces, as in the game.
    jp::SdlFontRasteriser fonts;
    jp::FontRasteriser::setCurrent(&fonts);
    return RUN_ALL_TESTS();
}

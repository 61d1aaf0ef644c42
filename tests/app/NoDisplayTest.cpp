#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// Opens the window in a child process started as from a bare console: no X or Wayland
// display, no XDG_RUNTIME_DIR, no driver chosen. Everything the child printed on its
// stderr (the libraries' own lines too) lands in `printed`; true when it opened none.
bool openWithoutADisplay(const std::filesystem::path& printed) {
    const pid_t child = fork();
    if (child == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
        const int file = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(100);
        const bool opened = SdlPlatform::open("Jetpurr test", WindowPlacement{200, 200}) != nullptr;
        _exit(opened ? 1 : 0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(NoDisplay, TheGameSaysSoAndNothingElseComesFirst) {
    test::TempFolder folder;
    const std::filesystem::path printed = folder.path() / "stderr.txt";
    ASSERT_TRUE(openWithoutADisplay(printed));
    std::ifstream in(printed);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "[error] No display found: start the game from a desktop session, or run it with --headless\n");
}

} // namespace
} // namespace jp

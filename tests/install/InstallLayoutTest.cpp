#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataFolderCheck.h"
#include "install/Installation.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/ImageCodec.h"

namespace jp::test {
namespace {

using InstallLayout = Installation;

// Every file below `folder`, relative to it.
std::set<std::string> filesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return files;
}

TEST_F(InstallLayout, TheProgramAndEveryDesktopFileAreWhereADesktopLooks) {
    struct stat info {};
    ASSERT_EQ(stat(program().c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u) << "the program is not executable";
    for (const char* file : {"share/applications/jetpurr.desktop",
                             "share/metainfo/io.github.jetpurr.jetpurr.metainfo.xml", "share/man/man6/jetpurr.6",
                             "share/icons/hicolor/scalable/apps/jetpurr.svg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / file)) << file;
    }
}

// The section names of an ELF file are plain text in it; stripping takes ".symtab"
// (and its name) away while the program still runs, as the other install tests show.
TEST_F(InstallLayout, AReleaseInstallsItsProgramWithoutTheSymbolTable) {
    const std::string built = readFile(JETPURR_BUILD_TREE "/jetpurr");
    const std::string installed = readFile(program());
    ASSERT_FALSE(installed.empty());
    EXPECT_NE(built.find(".symtab"), std::string::npos) << "the build's own program keeps its symbols";
    if (JETPURR_INSTALL_STRIPS) {
        EXPECT_EQ(installed.find(".symtab"), std::string::npos);
        EXPECT_LT(installed.size(), built.size());
    } else {
        EXPECT_EQ(installed, built);
    }
}

TEST_F(InstallLayout, TheIconComesInEverySizeOfTheHicolorTheme) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path file =
            prefix() / "share" / "icons" / "hicolor" / (side + "x" + side) / "apps" / "jetpurr.png";
        Bitmap icon;
        std::string error;
        ASSERT_TRUE(ImageCodec::loadPng(file, icon, error)) << file << ": " << error;
        EXPECT_EQ(icon.width, size) << file;
        EXPECT_EQ(icon.height, size) << file;
        // The ginger fur at the face's middle, not an empty picture.
        const uint8_t* middle = icon.pixel(size / 2, size * 6 / 10);
        EXPECT_GT(middle[0], 200) << file;
        EXPECT_GT(middle[3], 200) << file;
    }
}

TEST_F(InstallLayout, TheDataHoldsTheBuiltAssetsAndTheContentButNoSources) {
    EXPECT_EQ(DataFolderCheck::problem(data() / "assets", data() / "content"), "");
    const std::set<std::string> assets = filesBelow(data() / "assets");
    // What the build made, exactly: its manifest names every file but itself.
    std::set<std::string> listed;
    std::istringstream manifest(readFile(data() / "assets" / DataFolderCheck::manifestName));
    for (std::string line; std::getline(manifest, line);) {
        if (!line.empty()) listed.insert(line);
    }
    listed.insert(DataFolderCheck::manifestName);
    EXPECT_EQ(assets, listed);
    for (const std::string& file : assets) {
        const std::string extension = std::filesystem::path(file).extension().string();
        EXPECT_TRUE(extension == ".png" || extension == ".ogg" || file == DataFolderCheck::manifestName) << file;
    }

    std::set<std::string> content;
    for (const std::string& file : filesBelow(JETPURR_SOURCE_TREE "/content")) {
        if (std::filesystem::path(file).extension() == ".json") content.insert(file);
    }
    EXPECT_FALSE(content.empty());
    EXPECT_EQ(filesBelow(data() / "content"), content);
}

// A distribution ships the licences with the game's documentation: the code's (MIT) and
// the notices of the art, sounds and music and of the content (CC BY 4.0), as the
// repository holds them beside what they cover.
TEST_F(InstallLayout, TheLicencesLieWithTheDocumentation) {
    const struct {
        const char* source;
        const char* installed;
        const char* licence;
    } licences[] = {
        {"LICENSE", "share/doc/jetpurr/LICENSE", "MIT License\n\nCopyright (c) the Jetpurr developers\n"},
        {"assets/LICENSE", "share/doc/jetpurr/LICENSE.assets",
         "Creative Commons Attribution 4.0 International licence (CC BY 4.0)"},
        {"content/LICENSE", "share/doc/jetpurr/LICENSE.content",
         "Creative Commons Attribution 4.0 International licence (CC BY 4.0)"},
    };
    for (const auto& licence : licences) {
        const std::string text = readFile(std::filesystem::path(JETPURR_SOURCE_TREE) / licence.source);
        EXPECT_NE(text.find(licence.licence), std::string::npos) << licence.source;
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / licence.installed)) << licence.installed;
        EXPECT_EQ(readFile(prefix() / licence.installed), text) << licence.installed;
    }
}

// A person's install_manifest.txt and install_folders.txt are what they uninstall with;
// a test install (run by the test command after the person installed) must not replace
// them with its own lists.
TEST_F(InstallLayout, ATestInstallLeavesThePersonsInstallManifestAlone) {
    struct List {
        std::filesystem::path file;
        bool existed = false;
        std::string text;
    };
    std::vector<List> lists;
    for (const char* name : {"install_manifest.txt", "install_folders.txt"}) {
        const std::filesystem::path file = std::filesystem::path(JETPURR_BUILD_TREE) / name;
        const bool existed = std::filesystem::exists(file);
        lists.push_back({file, existed, existed ? readFile(file) : ""});
    }
    const CommandResult r = run(installCommand(scratch() / "second"), scratch());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const List& list : lists) {
        EXPECT_EQ(std::filesystem::exists(list.file), list.existed) << list.file;
        if (list.existed) {
            EXPECT_EQ(readFile(list.file), list.text) << list.file;
        }
    }
    // And the component holds everything: the second install is the whole game.
    EXPECT_EQ(filesBelow(scratch() / "second" / "share" / "jetpurr"), filesBelow(data()));
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch() / "second" / "share" / "applications" / "jetpurr.desktop"));
}

} // namespace
} // namespace jp::test

/*
 * Checks the files that present an installed copy to the desktop: the menu entry, the metainfo and
 * the manual page. The tests read them from the prefix of the Installation fixture, pass them to
 * the standard validators and then compare their text with another source. That source is the
 * program's own version and help output, the README in the source tree, or text fixed here. A new
 * flag, release or screenshot therefore has to be entered in each place that lists it. Small
 * parsers bring the escaped or marked-up forms to plain strings and sets before they are compared.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "install/Installation.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/ImageCodec.h"

namespace jp::test {
namespace {

using DesktopFiles = Installation;

// The tools come from Debian's desktop-file-utils, appstream and groff-base.
constexpr const char* toolHint = " (bash scripts/setup.sh test installs it)";

TEST_F(DesktopFiles, TheMenuEntryIsValidAndStartsTheInstalledProgram) {
    const std::string entry = (prefix() / "share" / "applications" / "jetpurr.desktop").string();
    const CommandResult check = run("desktop-file-validate " + shellQuoted(entry), scratch());
    EXPECT_EQ(check.exitCode, 0) << "desktop-file-validate" << toolHint << "\n" << check.out << check.err;
    const std::string text = readFile(entry);
    // The prefix holds a space, so the path is quoted.
    EXPECT_NE(text.find("\nExec=\"" + program().string() + "\"\n"), std::string::npos) << text;
    // The line breaks on both sides make the search match a whole line, so a longer value that
    // merely starts with jetpurr fails.
    EXPECT_NE(text.find("\nIcon=jetpurr\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Jetpurr\n"), std::string::npos) << text;
}

// The program's path as the menu reads the entry's Exec value back: the string rule
// first (\\ is one backslash), then the quoting rule (\" \` \$ \\ inside quotes), and %%.
std::string execPath(const std::string& entry) {
    // The entry needs an Exec line that is not its first line. The line break and "Exec=" take six
    // characters, so the value starts right after them.
    const size_t from = entry.find("\nExec=") + 6;
    const std::string value = entry.substr(from, entry.find('\n', from) - from);
    std::string unstrung;
    for (size_t i = 0; i < value.size(); ++i) {
        // Of two backslashes the first is skipped and the second kept; a single one stays for the
        // next pass.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') ++i;
        unstrung += value[i];
    }
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    const bool quoted = unstrung.size() >= 2 && unstrung.front() == '"' && unstrung.back() == '"';
    if (quoted) unstrung = unstrung.substr(1, unstrung.size() - 2);
    std::string path;
    for (size_t i = 0; i < unstrung.size(); ++i) {
        // Inside quotes a backslash is dropped and the next character kept as it is. So \\$HOME in
        // the file is \$HOME after the first pass and $HOME here, and 100%% becomes 100%.
        if (quoted && unstrung[i] == '\\' && i + 1 < unstrung.size()) ++i;
        else if (unstrung[i] == '%' && i + 1 < unstrung.size() && unstrung[i + 1] == '%') ++i;
        path += unstrung[i];
    }
    return path;
}

TEST_F(DesktopFiles, TheMenuEntryNamesAnyPrefixAsTheMenuWillReadIt) {
    // (CMake itself installs into no path with a backslash.)
    for (const char* name : {"plain", "with space", "odd $HOME \"q\" `tick` 100% 'single'"}) {
        // In the third name the dollar, double quotes and backticks need escaping inside the
        // quotes and the percent sign needs doubling, while spaces and single quotes need only the
        // quotes around them.
        const std::filesystem::path odd = scratch() / name;
        const CommandResult install = run(installCommand(odd), scratch());
        ASSERT_EQ(install.exitCode, 0) << name << "\n" << install.out << install.err;
        const std::filesystem::path entry = odd / "share" / "applications" / "jetpurr.desktop";
        const CommandResult check = run("desktop-file-validate " + shellQuoted(entry.string()), scratch());
        EXPECT_EQ(check.exitCode, 0) << name << "\n" << check.out << check.err;
        // Comparing the path read back, not the escaped text, leaves the installer free in how it
        // quotes.
        EXPECT_EQ(execPath(readFile(entry)), (odd / "bin" / "jetpurr").string()) << name;
        std::filesystem::remove_all(odd);
    }
}

TEST_F(DesktopFiles, TheMetainfoIsValidNamesTheMenuEntryAndTheVersion) {
    const std::string metainfo = (prefix() / "share" / "metainfo" / "io.github.jetpurr.jetpurr.metainfo.xml").string();
    // Without the network the links are not fetched, so the result does not depend on a
    // connection.
    const CommandResult check = run("appstreamcli validate --no-net --pedantic " + shellQuoted(metainfo), scratch());
    EXPECT_EQ(check.exitCode, 0) << "appstreamcli" << toolHint << "\n" << check.out << check.err;
    const std::string text = readFile(metainfo);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">jetpurr.desktop</launchable>"), std::string::npos);
    // The newest release, listed first, is the program's own version.
    const CommandResult version = runGame("--version");
    ASSERT_EQ(version.exitCode, 0);
    std::smatch newest;
    // The search stops at the first release in the file, so a new one has to go on top. The match
    // points into text, which must outlive it.
    ASSERT_TRUE(std::regex_search(text, newest, std::regex("<release version=\"([^\"]+)\"")));
    EXPECT_EQ("jetpurr " + newest[1].str() + "\n", version.out);
}

// The code is MIT, the art, sounds, music and content CC BY 4.0; the metainfo itself is
// free to copy into any catalogue.
TEST_F(DesktopFiles, TheMetainfoNamesTheGamesLicences) {
    const std::string text = readFile(prefix() / "share" / "metainfo" / "io.github.jetpurr.jetpurr.metainfo.xml");
    // Indentation and line breaks are part of the match, so a changed layout fails here just as a
    // changed licence does.
    EXPECT_NE(text.find("\n  <project_license>MIT AND CC-BY-4.0</project_license>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  <metadata_license>CC0-1.0</metadata_license>\n"), std::string::npos) << text;
}

// The id io.github.OWNER.NAME is the project at github.com/OWNER/NAME: its page is the
// home page, and its files there (raw, from the main branch) are what a catalogue fetches.
constexpr const char* projectPage = "https://github.com/jetpurr/jetpurr";
// Ends in a slash because the README's relative paths are appended to it directly.
constexpr const char* projectFiles = "https://raw.githubusercontent.com/jetpurr/jetpurr/main/";

TEST_F(DesktopFiles, TheMetainfoNamesTheHomePageAndTheDevelopers) {
    const std::string text = readFile(prefix() / "share" / "metainfo" / "io.github.jetpurr.jetpurr.metainfo.xml");
    EXPECT_NE(text.find("\n  <url type=\"homepage\">" + std::string(projectPage) + "</url>\n"), std::string::npos)
        << text;
    // The white space between these tags is free, unlike in the homepage line above.
    EXPECT_TRUE(std::regex_search(
        text, std::regex("\n  <developer id=\"io\\.github\\.jetpurr\">\\s*<name>The Jetpurr developers</name>\\s*</developer>\n")))
        << text;
}

// A catalogue shows the README's screenshots, in its order and with its words, each at
// its picture's own size, the first as the one to show alone.
TEST_F(DesktopFiles, TheMetainfoShowsTheReadmesScreenshotsFromTheProjectsPage) {
    // One picture as the README gives it: the caption is the alt text, and the size is read from
    // the PNG itself.
    struct Shot {
        std::string file, caption;
        int width = 0, height = 0;
        bool isDefault = false;
    };
    const std::string readme = readFile(JETPURR_SOURCE_TREE "/README.md");
    std::vector<Shot> expected;
    // An image is picked up when src is its first attribute and a non-empty alt follows within the
    // same tag.
    static const std::regex image(R"re(<img src="(docs/screenshots/[^"]+\.png)"[^>]*alt="([^"]+)")re");
    for (std::sregex_iterator i(readme.begin(), readme.end(), image), end; i != end; ++i) {
        Shot shot{(*i)[1], (*i)[2]};
        Bitmap picture;
        std::string error;
        // A picture that fails to load is reported but stays in the list, so the ones after it
        // keep their positions.
        EXPECT_TRUE(ImageCodec::loadPng(std::filesystem::path(JETPURR_SOURCE_TREE) / shot.file, picture, error))
            << shot.file << ": " << error;
        shot.width = picture.width;
        shot.height = picture.height;
        // The list is still empty only for the first picture, which makes that one the default.
        shot.isDefault = expected.empty();
        expected.push_back(shot);
    }
    // Without this, a pattern that matched nothing would leave two empty lists that agree.
    ASSERT_GE(expected.size(), 3u) << "the README's screenshots";

    const std::string text = readFile(prefix() / "share" / "metainfo" / "io.github.jetpurr.jetpurr.metainfo.xml");
    // The groups are, in order, the default mark, the caption, the width, the height and the
    // address.
    static const std::regex screenshot(
        R"re(<screenshot( type="default")?>\s*<caption>([^<]*)</caption>\s*)re"
        R"re(<image type="source" width="(\d+)" height="(\d+)">([^<]*)</image>\s*</screenshot>)re");
    size_t count = 0;
    for (std::sregex_iterator i(text.begin(), text.end(), screenshot), end; i != end; ++i, ++count) {
        // Surplus entries are counted but not compared, as there is no picture to hold them
        // against; the count check below then fails.
        if (count >= expected.size()) continue;
        const Shot& shot = expected[count];
        // The optional group takes part in the match only when the entry is marked as default.
        EXPECT_EQ((*i)[1].matched, shot.isDefault) << shot.file;
        EXPECT_EQ((*i)[2].str(), shot.caption) << shot.file;
        EXPECT_EQ(std::stoi((*i)[3]), shot.width) << shot.file;
        EXPECT_EQ(std::stoi((*i)[4]), shot.height) << shot.file;
        EXPECT_EQ((*i)[5].str(), projectFiles + shot.file);
    }
    EXPECT_EQ(count, expected.size()) << text;
    // And no screenshot in another form.
    static const std::regex anyScreenshot("<screenshot[ >]");
    // The strict pattern passes over an entry with, say, another attribute. This one counts each
    // opening tag, and the space or bracket after the word keeps the enclosing screenshots tag
    // out.
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), anyScreenshot), std::sregex_iterator()),
              static_cast<std::ptrdiff_t>(expected.size()));
}

TEST_F(DesktopFiles, TheManualPageReadsCleanly) {
    const std::string page = (prefix() / "share" / "man" / "man6" / "jetpurr.6").string();
    const CommandResult check = run("groff -man -Tutf8 -ww -z " + shellQuoted(page), scratch());
    EXPECT_EQ(check.exitCode, 0) << "groff" << toolHint << "\n" << check.err;
    // With -ww groff reports all its warnings and with -z it prints no page. Warnings need not
    // change the exit code, so the error output has to be empty too.
    EXPECT_EQ(check.err, "");
    const CommandResult version = runGame("--version");
    // Drops the 8 characters of "jetpurr " and the final line break, 9 in all: "jetpurr 1.2" and
    // its line break leave "1.2".
    EXPECT_NE(readFile(page).find("\"Jetpurr " + version.out.substr(8, version.out.size() - 9) + "\""),
              std::string::npos);
}

// The flags a tag line of the manual's OPTIONS section names ("\-\-frames").
std::set<std::string> manualFlags(const std::string& page) {
    const size_t from = page.find("\n.SH OPTIONS\n");
    // Searching from one character on skips the OPTIONS heading itself. If no heading follows, the
    // section runs to the end of the page.
    const size_t to = page.find("\n.SH ", from + 1);
    const std::string options = page.substr(from, to - from);
    // Takes only the line right after each .TP, so a flag mentioned in a description does not
    // count as listed.
    static const std::regex tag(R"(\n\.TP\n[^\n]*)");
    static const std::regex flag(R"(\\-\\-([a-z][a-z\\-]*))");
    std::set<std::string> flags;
    for (std::sregex_iterator t(options.begin(), options.end(), tag), end; t != end; ++t) {
        // The flag iterator points into this string, so it needs a name that lives through the
        // inner loop.
        const std::string line = t->str();
        for (std::sregex_iterator f(line.begin(), line.end(), flag); f != end; ++f) {
            // The manual escapes hyphens within a name too: \-\-a\-b is captured as a\-b and
            // stored as --a-b.
            flags.insert("--" + std::regex_replace((*f)[1].str(), std::regex(R"(\\-)"), "-"));
        }
    }
    return flags;
}

// The flags of the README's block under "## Running".
std::set<std::string> readmeFlags(const std::string& readme) {
    const size_t section = readme.find("\n## Running\n");
    const size_t from = readme.find("```", section);
    // Starts past the three backticks of the opening fence, or it would find that fence again.
    const size_t to = readme.find("```", from + 3);
    return Installation::leadingFlags(readme.substr(from, to - from));
}

TEST_F(DesktopFiles, TheManualAndTheReadmeListTheFlagsOfHelp) {
    const CommandResult help = runGame("--help");
    ASSERT_EQ(help.exitCode, 0);
    const std::set<std::string> flags = leadingFlags(help.out);
    // Guards the comparisons below, which would also hold if all three sets came out empty.
    ASSERT_GT(flags.size(), 10u) << help.out;
    // Sets are compared, so order and repeats are free, but a flag missing or extra on either side
    // fails.
    EXPECT_EQ(manualFlags(readFile(prefix() / "share" / "man" / "man6" / "jetpurr.6")), flags);
    EXPECT_EQ(readmeFlags(readFile(JETPURR_SOURCE_TREE "/README.md")), flags);
}

} // namespace
} // namespace jp::test

/*
 * Covers the way from a locale name to a language, from JSON tables to translated texts, and from
 * an engine's chosen language to its text components. The fixture writes tables into a temporary
 * folder and loads them against a list of source texts; load returns the faults it found, and an
 * empty list means the tables were accepted. Choosing a language comes after loading. Where no
 * usable translation exists, the English source text is shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/content/Translations.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

TEST(TranslationsTest, LocaleNamesTheLanguage) {
    // Encoding and modifier, after the dot and the at sign, do not count, and neither does the
    // country: pt_PT gives pt_BR as well. Japanese, C, POSIX and the empty name fall back to en.
    // The name deu also gives en, so matching its first two letters is not enough.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "de"}, {"de_AT", "de"},    {"fr_FR.UTF-8@euro", "fr"}, {"fr_CA", "fr"},
        {"es_ES.UTF-8", "es"}, {"es", "es"},       {"pt_BR.UTF-8", "pt_BR"},   {"pt_BR", "pt_BR"},
        {"pt_PT", "pt_BR"},    {"en_GB", "en"},    {"C", "en"},                {"POSIX", "en"},
        {"C.UTF-8", "en"},     {"", "en"},         {"ja_JP.UTF-8", "en"},      {"deu", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(Translations::languageOfLocale(c.locale), c.language) << c.locale;
}

class TranslationsLoad : public ::testing::Test {
protected:
    // May be called again for the same language: an existing folder is no error, and opening the
    // stream empties the old file. The temporary stream closes at the end of its statement, so the
    // text is on disk before a load reads it.
    void write(const std::string& language, const std::string& text) {
        std::filesystem::create_directories(folder.path() / "translations");
        std::ofstream(folder.path() / "translations" / (language + ".json")) << text;
    }
    // Every table holds `body`; the German one `german` instead.
    std::vector<std::string> load(const std::string& german, const std::string& body = R"({"Play": "x", "{count} lives left": "{count} x"})") {
        // A missing table is itself a fault, so the other three get a valid body and the faults
        // left over come from the German one.
        for (const char* language : {"fr", "es", "pt_BR"}) write(language, body);
        write("de", german);
        return translations.load(folder.path(), texts);
    }
    // Searches for a part of the message, so a case can give just the file and line, such as
    // "de.json: 1:", and leave the rest of the wording open.
    static bool mentions(const std::vector<std::string>& faults, const std::string& what) {
        for (const std::string& fault : faults)
            if (fault.find(what) != std::string::npos) return true;
        return false;
    }

    test::TempFolder folder;
    Translations translations;
    // A table is held against this list in both directions: a text without a translation and a
    // translation without a text are both faults.
    const std::vector<std::string> texts{"Play", "{count} lives left"};
};

TEST_F(TranslationsLoad, CleanTablesTranslateAndFillPlaceholders) {
    ASSERT_TRUE(load(R"({"Play": "Spielen", "{count} lives left": "Noch {count} Leben"})").empty());
    EXPECT_EQ(translations.tr("Play"), "Play"); // English until chosen
    ASSERT_TRUE(translations.setLanguage("de"));
    EXPECT_EQ(translations.tr("Play"), "Spielen");
    EXPECT_EQ(translations.format("{count} lives left", {{"count", "3"}}), "Noch 3 Leben");
    // An unknown language is refused and the current choice stays.
    EXPECT_FALSE(translations.setLanguage("xx"));
    EXPECT_EQ(translations.language(), "de");
    ASSERT_TRUE(translations.setLanguage("en"));
    EXPECT_EQ(translations.tr("Play"), "Play");
    EXPECT_EQ(translations.format("{count} lives left", {{"count", "3"}}), "3 lives left");
}

TEST_F(TranslationsLoad, FaultsNameFileLineAndWhat) {
    // The line is that of the faulty entry, so the surplus "Shop" on the third line reports 3,
    // while a missing entry has no line of its own and reports 1. In the fourth case the doubled
    // backslash reaches the JSON as an escape, so the file still has one line; a line break inside
    // a single string is a fault.
    const struct {
        const char* german;
        const char* fault;
    } cases[] = {
        {"{\"Play\": \"Spielen\"}", "de.json: 1: missing the translation of \"{count} lives left\""},
        {"{\"Play\": \"Spielen\",\n \"{count} lives left\": \"{count}\",\n \"Shop\": \"Laden\"}",
         "de.json: 3: \"Shop\" is not a text the game shows"},
        {"{\"Play\": \"Spielen\",\n \"{count} lives left\": \"Noch Leben\"}",
         "de.json: 2: the translation of \"{count} lives left\" must hold the placeholders {count}"},
        {"{\"Play\": \"Spie\\nlen\", \"{count} lives left\": \"{count}\"}", "de.json: 1:"},
        {"{\"Play\": 3, \"{count} lives left\": \"{count}\"}", "de.json: 1: the translation of \"Play\" must be a text"},
        {"{\"Play\": \"Spielen\",\n \"{count} lives left\": ", "de.json: 2:"},
        {"[\"Play\"]", "de.json: 1:"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = load(c.german);
        EXPECT_TRUE(mentions(faults, c.fault)) << c.german << "\nfirst fault: " << (faults.empty() ? "none" : faults[0]);
        // German can be chosen even though its table was rejected; the texts then stay English,
        // with placeholders still filled in.
        ASSERT_TRUE(translations.setLanguage("de"));
        EXPECT_EQ(translations.tr("Play"), "Play") << "a damaged table is not used";
        EXPECT_EQ(translations.format("{count} lives left", {{"count", "2"}}), "2 lives left");
    }
}

TEST_F(TranslationsLoad, ATextOfSeveralLinesIsAListOfThem) {
    const std::vector<std::string> lines{"Play", "Now"};
    EXPECT_FALSE(translations.load(folder.path(), lines).empty()) << "no tables yet";
    for (const char* language : {"de", "fr", "es", "pt_BR"}) write(language, R"({"Play": "x", "Now": "y"})");
    // Replaces the German table written just before. The entries of a list are joined with line
    // breaks, and a plain string may stand beside a list in the same table.
    write("de", R"({"Play": ["Jetzt", "spielen"], "Now": "Jetzt"})");
    ASSERT_TRUE(translations.load(folder.path(), lines).empty());
    ASSERT_TRUE(translations.setLanguage("de"));
    EXPECT_EQ(translations.tr("Play"), "Jetzt\nspielen");
}

TEST_F(TranslationsLoad, AMissingTableIsAFault) {
    for (const char* language : {"de", "fr", "es"}) write(language, R"({"Play": "x", "{count} lives left": "{count}"})");
    EXPECT_TRUE(mentions(translations.load(folder.path(), texts), "pt_BR.json: 1:"));
}

// The language is one engine's choice: texts of another engine in the same process, made
// while the first lives or after it, keep their own.
TEST_F(TranslationsLoad, EachEngineShowsTextsInItsOwnLanguage) {
    // Writes the tables to the folder; the engines below each load them into their own
    // Translations.
    ASSERT_TRUE(load(R"({"Play": "Spielen", "{count} lives left": "Noch {count} Leben"})").empty());
    // No engine is passed in, so the text belongs to the engine that is current when it is made.
    const auto shown = [](const char* english) -> Text& {
        Text& text = SceneObject::create("Label").addComponent<Text>();
        text.setSourceText(english);
        return text;
    };
    {
        Engine german;
        ASSERT_TRUE(german.owned<Translations>().load(folder.path(), texts).empty());
        ASSERT_TRUE(german.owned<Translations>().setLanguage("de"));
        Text& play = shown("Play");
        EXPECT_EQ(play.text(), "Spielen");
        {
            Engine english;
            ASSERT_TRUE(english.owned<Translations>().load(folder.path(), texts).empty());
            EXPECT_EQ(shown("Play").text(), "Play");
            // Looks the text up again while the English engine is the newer one; the text must
            // still ask the engine it was made in.
            play.followLanguage();
            EXPECT_EQ(play.text(), "Spielen");
        }
        play.followLanguage();
        EXPECT_EQ(play.text(), "Spielen");
    }
    // The German engine is gone by now, and its choice must not carry over: no language is set
    // here, so the text is English.
    Engine later;
    ASSERT_TRUE(later.owned<Translations>().load(folder.path(), texts).empty());
    EXPECT_EQ(shown("Play").text(), "Play");
}

} // namespace
} // namespace jp

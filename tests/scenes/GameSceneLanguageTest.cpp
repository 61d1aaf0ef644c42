/*
 * Checks which language the game scene starts in, how the settings button changes it and whether
 * the choice lasts. The first-start tests set the process's locale variables, open a scene and
 * compare both the stored code and the text on the play button, so detection and display are
 * checked together. The later tests press the real buttons instead and read the labels back
 * through the same helper. Locale variables belong to the whole process, so each test that changes
 * them has to put them back before the next one runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// The locale variables a first start reads, set for one test and put back after it (the
// test programs run with LANGUAGE=en and nothing else).
class Locale {
public:
    // Null means unset, not empty. All four variables are written each time, so nothing from the
    // surrounding environment reaches a case.
    Locale(const char* language, const char* all, const char* messages, const char* lang) {
        set("LANGUAGE", language);
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    // Returns to the fixed state the test programs run with, not to values saved by the
    // constructor.
    ~Locale() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        setenv("LANGUAGE", "en", 1);
    }

private:
    static void set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
};

// Neither the child nor its Text is checked for null, so the named button must have both.
std::string label(test::GameSceneFixture& scene, const std::string& button) {
    return scene.find(button).findChild("Label")->getComponent<Text>()->text();
}

TEST(GameSceneLanguageTest, AFirstStartSpeaksTheSystemsLanguage) {
    // Each row sets a stronger variable against a weaker one: with LC_ALL "C" and LANG
    // "de_DE.UTF-8" the result is "en", as LC_ALL wins. Japanese, which has no translation here,
    // also ends in "en".
    const struct {
        const char *language, *all, *messages, *lang;
        const char* stored;
        const char* play;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de", "Spielen"},
        {"pt_BR:en", nullptr, nullptr, "de_DE.UTF-8", "pt_BR", "Jogar"},
        {nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "fr", "Jouer"},
        {nullptr, nullptr, "es_ES.UTF-8", "C", "es", "Jugar"},
        {nullptr, "C", nullptr, "de_DE.UTF-8", "en", "Play"},
        {nullptr, nullptr, nullptr, "POSIX", "en", "Play"},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "en", "Play"},
        {nullptr, nullptr, nullptr, nullptr, "en", "Play"},
    };
    for (const auto& c : cases) {
        // LANG is null in the last row, and adding a null pointer to a std::string is undefined.
        SCOPED_TRACE(std::string(c.stored) + " from " + (c.lang ? c.lang : "no LANG"));
        // Declared before the scene, so the variables are set when it is built and restored only
        // after it is destroyed.
        const Locale locale(c.language, c.all, c.messages, c.lang);
        test::GameSceneFixture scene;
        ASSERT_TRUE(scene.open());
        scene.step(2);
        EXPECT_EQ(scene.store().getString(PlayerProfileData::languageKey), c.stored);
        EXPECT_EQ(label(scene, "Play Button"), c.play);
    }
}

TEST(GameSceneLanguageTest, AStoredLanguageOutweighsTheLocale) {
    const Locale locale(nullptr, nullptr, nullptr, "fr_FR.UTF-8");
    test::GameSceneFixture scene;
    // Must come before open(), so that the start finds a language already stored.
    scene.store().setString(PlayerProfileData::languageKey, "es");
    ASSERT_TRUE(scene.open());
    scene.step(2);
    EXPECT_EQ(label(scene, "Play Button"), "Jugar");
}

class GameSceneLanguageSettingsTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    void openSettings() {
        step(40);
        press("Settings Button");
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(find("Settings Screen").activeInHierarchy());
    }
};

// The language row is made when the settings first open, so that a session that never
// opens them has none of its objects and plays the games it always did.
TEST_F(GameSceneLanguageSettingsTest, TheButtonGoesThroughEveryLanguageAndEveryTextFollowsAtOnce) {
    ASSERT_TRUE(open());
    step(40);
    // Asks the engine's scene directly, since its find() can answer nullptr for a missing object.
    EXPECT_EQ(engine().scene().find("Language Button"), nullptr);
    openSettings();
    EXPECT_EQ(label(*this, "Language Button"), "English");
    // Starting from English, five presses visit the other four and wrap round to "en".
    // "Fran\xC3\xA7" is split from "ais" because a hex escape would take the following "a" as
    // another digit.
    const struct {
        const char* code;
        const char* name;
        const char* done;
        const char* play;
    } order[] = {
        {"de", "Deutsch", "Fertig", "Spielen"},
        {"fr", "Fran\xC3\xA7" "ais", "OK", "Jouer"},
        {"es", "Espa\xC3\xB1ol", "Listo", "Jugar"},
        {"pt_BR", "Portugu\xC3\xAAs (Brasil)", "Pronto", "Jogar"},
        {"en", "English", "Done", "Play"},
    };
    for (const auto& next : order) {
        SCOPED_TRACE(next.code);
        press("Language Button");
        step();
        EXPECT_EQ(store().getString(PlayerProfileData::languageKey), next.code);
        EXPECT_EQ(label(*this, "Language Button"), next.name);
        EXPECT_EQ(label(*this, "Settings Done Button"), next.done);
        // The title under the settings has followed too.
        EXPECT_EQ(label(*this, "Play Button"), next.play);
    }
}

TEST(GameSceneLanguageProfileTest, TheChosenLanguageSurvivesARestart) {
    test::TempFolder folder;
    const auto path = folder.path() / "profile.sqlite";
    {
        // The inner block destroys the first scene and its store before the second opens the same
        // file, so the language can only come from disk.
        test::GameSceneFixture first(SettingsStore::open(path));
        ASSERT_TRUE(first.open());
        first.step(40);
        first.press("Settings Button");
        first.press("Language Button");
        first.step();
        ASSERT_EQ(label(first, "Play Button"), "Spielen");
    }
    test::GameSceneFixture second(SettingsStore::open(path));
    ASSERT_TRUE(second.open());
    second.step(2);
    EXPECT_EQ(label(second, "Play Button"), "Spielen");
}

} // namespace
} // namespace jp

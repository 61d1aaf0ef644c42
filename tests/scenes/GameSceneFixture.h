#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "platform/base/Vector2.h"
#include "scenes/GameServices.h"
#include "support/SceneFixture.h"

namespace jp {

class AdService;
class CatEntry;
class GameController;
class FuelMeter;
class PlayerCatController;

namespace test {

// The real "GameScene", driven headless on a 1080 x 1920 screen with the built assets,
// the game's content folder ($JETPURR_CONTENT_DIR when set) and a profile store the test
// chooses (in memory unless it
// passes one). The scene is built by open(): a test can prepare the profile or the cats
// first. The game's values are the fixture engine's, so every test starts from them as a
// fresh program does.
class GameSceneFixture : public SceneFixture {
public:
    static constexpr int screenWidth = 1080;
    static constexpr int screenHeight = 1920;

    explicit GameSceneFixture(std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory());
    ~GameSceneFixture() override;

    SettingsStore& store() { return *store_; }
    PlayerProfileData& profile() { return profile_; }
    // What the scenes are built with: this engine's content and the adverts handed in
    // (none until a test hands some in).
    GameServices services();
    // `adverts` for the scenes, handed in before open(). Not owned: it must outlive the
    // fixture's scenes.
    void useAdverts(AdService& adverts) { adverts_ = &adverts; }
    // Loads the content (which restores the cats' saved state from the store), builds
    // the scene and steps its first frame (every start() runs). False, with the reason
    // reported, when the content or the scene would not load.
    bool open();

    // The object of that name (the first in scene order); fails the test when missing.
    SceneObject& find(const std::string& name);
    template <class T>
    T& component(const std::string& objectName) {
        T* found = find(objectName).getComponent<T>();
        EXPECT_NE(found, nullptr) << objectName;
        return *found;
    }
    GameController& game();
    PlayerCatController& cat();
    FuelMeter& fuel();
    // The record with that catId in the engine's roster; fails when missing.
    CatEntry& catRecord(const std::string& catId);
    // The state of the screens' (main UI) animator.
    std::string screen();

    // A tap on the centre of a widget, as a finger would press it: down, then up in the
    // next frame (two frames stepped).
    void press(const std::string& widgetName);
    // Enter, stepped; the frame the title's play button answers in.
    void pressEnter();
    // Makes `catId` the chosen cat (with 3 lives unless it can be played already) and
    // starts the scene again, as coming back from the cat selection does.
    bool chooseCat(const std::string& catId);
    // A game started with Enter in which the cat hovers where it is (no vertical speed,
    // the development key "o"'s trick), so that it touches no jaw while the world
    // scrolls on (at once, also in a tutorial game). With `takesPickups` false its solid
    // circle is off and it takes nothing.
    void startHoveringGame(bool takesPickups);
    // Steps with the tank topped up before every frame.
    void stepKeepingFuel(int frames);

    int quits() const { return quits_; }

private:
    std::unique_ptr<SettingsStore> store_;
    PlayerProfileData profile_;
    AdService* adverts_;
    int quits_ = 0;
};

} // namespace test
} // namespace jp

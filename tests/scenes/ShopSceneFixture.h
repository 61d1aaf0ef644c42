#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/adverts/ScriptedAdService.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameServices.h"
#include "support/SceneFixture.h"

namespace jp {

class ShopItem;

namespace test {

// The real "ShopScene", driven headless on a 1080 x 1920 screen with the built assets,
// the game's content, a profile in memory and a scripted advertising service (no
// advert ready until the test says so). The cat selection it goes back to is a stand-in
// scene of that name with one object, "Cat Select Stand-in".
class ShopSceneFixture : public SceneFixture {
public:
    static constexpr int screenWidth = 1080;
    static constexpr int screenHeight = 1920;

    ShopSceneFixture();
    ~ShopSceneFixture() override;

    SettingsStore& store() { return *store_; }
    PlayerProfileData& profile() { return profile_; }
    ScriptedAdService& ads() { return ads_; }
    // What the scenes are built with: this engine's content and the adverts (ads() until
    // a test hands others in).
    GameServices services();
    // `adverts` for the scenes built from now on and for the advert players of the one
    // open. Not owned: it must outlive the scene.
    void useAdverts(AdService& adverts);

    // Loads the content, builds the shop and steps its first frame.
    bool open();
    void setTotals(int coins, int gems, int inf);
    int coins() const;
    int gems() const;
    int inf() const;

    // The first object of that name in scene order; "a/b" is the child b of that object.
    SceneObject* find(const std::string& name);
    std::string text(const std::string& objectName);
    // The offer of the catalogue with that name; fails when missing.
    std::shared_ptr<ShopItem> offer(const std::string& assetName);
    // A finger's press on the widget's centre (down, then up in the next frame), after
    // dragging the list (through its ScrollView) until the widget is on screen.
    void press(const std::string& widgetName);
    bool popoverShown();

private:
    std::unique_ptr<SettingsStore> store_;
    PlayerProfileData profile_;
    ScriptedAdService ads_;
    AdService* adverts_ = &ads_;
};

} // namespace test
} // namespace jp

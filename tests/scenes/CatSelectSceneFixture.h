#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "scenes/GameSceneFixture.h"

namespace jp {

class CatDisplay;
class CatSelectParallax;
class CatSelectSceneManager;

namespace test {

// The real "CatSelectScene", reached as a player reaches it: the main scene opens and
// the title's Cats button is pressed. Every clip the audio devices are asked to start
// is written down by name, in order.
class CatSelectSceneFixture : public GameSceneFixture {
public:
    explicit CatSelectSceneFixture(std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory());
    ~CatSelectSceneFixture() override;

    // Opens the main scene, then enterCatSelect().
    bool openCatSelect();
    // From the main scene's title: presses Cats and steps until the cat selection has
    // started. False, with the reason reported, when it did not come.
    bool enterCatSelect();

    CatSelectSceneManager& manager();
    CatSelectParallax& parallax();
    CatDisplay& stage(const char* name);
    // The stage flagged as in view.
    CatDisplay& stageInView();
    bool interactable(const std::string& buttonName);
    // A press of the named button as a finger gives it (two frames).
    void click(const std::string& buttonName) { press(buttonName); }
    // Steps until no stage, layer or box ease of a switch is running any more.
    void settle();
    int32_t gems() { return store().getInt("totalGems", -1); }
    int32_t inf() { return store().getInt("totalInf", -1); }

    std::vector<std::string> heard;
};

} // namespace test
} // namespace jp

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "platform/base/Vector2.h"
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
    // Plays a replay script (see ReplayScript) for `frames` frames, its frame 1 being the
    // next frame stepped, as the app feeds one.
    void play(const std::string& script, int frames);
    // "FRAME drag X1 Y1 X2 Y2 N" from `from` to `to`, screen pixels.
    static std::string dragLine(int frame, Vector2 from, Vector2 to, int frames);
    // The centre of the named widget on the screen.
    Vector2 centreOf(const std::string& widgetName);
    int32_t gems() { return store().getInt("totalGems", -1); }
    int32_t inf() { return store().getInt("totalInf", -1); }

    std::vector<std::string> heard;
};

} // namespace test
} // namespace jp

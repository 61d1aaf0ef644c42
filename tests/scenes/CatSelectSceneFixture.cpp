/*
 * Takes a test from the main scene into the cat selection by the same button press a player makes,
 * then gives short access to the scene's components. While a fixture exists, an observer on the
 * audio device writes clip names into heard. The component accessors for the cat scene are meant
 * for after openCatSelect() or enterCatSelect() has returned true.
 */
#include "scenes/CatSelectSceneFixture.h"

#include "cats/CatDisplay.h"
#include "cats/CatSelectParallax.h"
#include "cats/CatSelectSceneManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Button.h"

namespace jp::test {

CatSelectSceneFixture::CatSelectSceneFixture(std::unique_ptr<SettingsStore> store)
    : GameSceneFixture(std::move(store)) {
    AudioDevice::setPlayObserver([this](const AudioClip& clip, float, bool) { heard.push_back(clip.name()); });
}

// The observer captured this, so it is taken away before the members go; a clip started later
// would write into a destroyed vector.
CatSelectSceneFixture::~CatSelectSceneFixture() { AudioDevice::setPlayObserver({}); }

bool CatSelectSceneFixture::openCatSelect() { return open() && enterCatSelect(); }

bool CatSelectSceneFixture::enterCatSelect() {
    // The title's buttons answer once its screen has slid in.
    step(30);
    press("Cat Select Button");
    if (!stepUntil([this] { return engine().scene().name() == "CatSelectScene"; }, 5)) {
        ADD_FAILURE() << "the Cats button did not open the cat selection";
        return false;
    }
    step(); // its start()
    return true;
}

CatSelectSceneManager& CatSelectSceneFixture::manager() { return component<CatSelectSceneManager>("Cat Select"); }
CatSelectParallax& CatSelectSceneFixture::parallax() { return component<CatSelectParallax>("Parallax"); }
CatDisplay& CatSelectSceneFixture::stage(const char* name) { return component<CatDisplay>(name); }
CatDisplay& CatSelectSceneFixture::stageInView() {
    // Stage B is returned whenever stage A is not flagged, without a look at its own flag.
    return stage("Stage A").onScreen ? stage("Stage A") : stage("Stage B");
}

bool CatSelectSceneFixture::interactable(const std::string& buttonName) {
    return component<Button>(buttonName).interactable();
}

void CatSelectSceneFixture::settle() {
    // The longest switch: 0.5 s of stages, then the box's 0.5 s drop and return.
    step(75);
}

} // namespace jp::test

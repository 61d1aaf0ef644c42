/*
 * Drives the cat selection from a test: it opens the scene through the title's button, hands out
 * the scene's objects by name, and feeds replay scripts or waits frame by frame. The scene's own
 * objects are there only once openCatSelect() or enterCatSelect() has returned true, so lookups
 * come after that. The names of clips pile up in heard until a test clears it.
 */
#include "scenes/CatSelectSceneFixture.h"

#include "app/ReplayScript.h"
#include "app/ScriptedInput.h"
#include "catselect/CatDisplay.h"
#include "catselect/CatSelectParallax.h"
#include "catselect/CatSelectSceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/ReplayText.h"

namespace jp::test {

CatSelectSceneFixture::CatSelectSceneFixture(std::unique_ptr<SettingsStore> store)
    : GameSceneFixture(std::move(store)) {
    AudioDevice::setPlayObserver([this](const AudioClip& clip, float, bool) { heard.push_back(clip.name()); });
}

// The observer holds this fixture's address, so it has to be taken off before heard is destroyed.
CatSelectSceneFixture::~CatSelectSceneFixture() { AudioDevice::setPlayObserver({}); }

bool CatSelectSceneFixture::openCatSelect() { return open() && enterCatSelect(); }

bool CatSelectSceneFixture::enterCatSelect() {
    // The title's buttons answer once its screen has slid in.
    step(30);
    press("Cat Select Button");
    // ADD_FAILURE does not leave the function or the test, so callers have to stop on the false.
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
    // Only Stage A's flag is read: with neither stage flagged, this gives Stage B.
    return stage("Stage A").onScreen ? stage("Stage A") : stage("Stage B");
}

bool CatSelectSceneFixture::interactable(const std::string& buttonName) {
    return component<Button>(buttonName).interactable();
}

void CatSelectSceneFixture::settle() {
    // The longest switch: 0.5 s of stages, then the box's 0.5 s drop and return.
    step(75);
}

void CatSelectSceneFixture::play(const std::string& script, int frames) {
    std::vector<std::string> errors;
    test::ReplayText parsed(script, "script", errors);
    // ASSERT leaves play() alone, not the calling test: after a script with errors the test runs
    // on with nothing played.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ScriptedInput input;
    input.setScript(&parsed.script());
    // Scripts count frames from 1, and the input is fed before the step that acts on it.
    for (int frame = 1; frame <= frames; ++frame) {
        input.feed(frame, engine().input(), screenWidth, screenHeight, &engine().scene());
        step();
    }
}

std::string CatSelectSceneFixture::dragLine(int frame, Vector2 from, Vector2 to, int frames) {
    ScriptEvent drag;
    drag.frame = frame;
    drag.type = ScriptEvent::Type::Drag;
    drag.atCentre = false;
    drag.position = from;
    drag.end = to;
    drag.frames = frames;
    std::string line;
    ReplayScript::appendLine(drag, line);
    return line + "\n";
}

Vector2 CatSelectSceneFixture::centreOf(const std::string& widgetName) {
    return component<RectTransform>(widgetName).screenRect().centre();
}

} // namespace jp::test

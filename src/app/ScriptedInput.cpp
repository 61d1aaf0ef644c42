#include "app/ScriptedInput.h"

#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FaultText.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UiEventSystem.h"

namespace jp {

namespace {

// Room for a busy frame's presses without growing during play.
constexpr size_t reservedPresses = 16;
// Taps of odd frames use fingers from here, so that they never meet the finger of the
// tap before, which is still coming up.
constexpr int oddFrameFingers = 16;

// Where a finger must go down to click the button named `name` in `scene`: the centre of
// its widget, when the button is there, shown and the topmost there. False, with the
// reason logged, otherwise.
bool clickPoint(const Scene* scene, const std::string& name, int frame, Vector2& point) {
    const auto fault = [&](const char* what) {
        // The name comes from a file: cut short and with control bytes escaped.
        Log::error("replay: frame " + std::to_string(frame) + ": click " + FaultText::quote(name, 80) + ": " + what);
        return false;
    };
    const SceneObject* object = scene ? scene->find(name) : nullptr;
    Button* button = object ? object->getComponent<Button>() : nullptr;
    if (!button) return fault("there is no button of that name in this scene");
    const RectTransform* rect = object->getComponent<RectTransform>();
    if (!button->isActiveAndEnabled() || !rect) return fault("the button is hidden");
    point = rect->screenRect().centre();
    if (scene->engine().ui().buttonAt(point) == button) return true;
    return fault(button->interactable() ? "the button is covered" : "the button cannot be pressed now");
}

} // namespace

ScriptedInput::ScriptedInput() {
    pressed_.reserve(reservedPresses);
    releases_.reserve(reservedPresses);
}

void ScriptedInput::press(const ScriptEvent& event) { pressed_.push_back(event); }

size_t ScriptedInput::remaining() const { return script_ ? script_->events().size() - next_ : 0; }

void ScriptedInput::feed(int frame, Input& input, int screenWidth, int screenHeight, const Scene* scene) {
    for (const InputEvent& release : releases_) input.queue(release);
    releases_.clear();
    tapsThisFrame_ = 0;

    if (script_) {
        const std::vector<ScriptEvent>& events = script_->events();
        // Events of frames that were never fed are over and done.
        while (next_ < events.size() && events[next_].frame < frame) ++next_;
        while (next_ < events.size() && events[next_].frame == frame) {
            pressNow(events[next_], frame, input, screenWidth, screenHeight, scene);
            ++next_;
        }
    }
    for (const ScriptEvent& event : pressed_) pressNow(event, frame, input, screenWidth, screenHeight, scene);
    pressed_.clear();
}

void ScriptedInput::pressNow(const ScriptEvent& event, int frame, Input& input, int screenWidth, int screenHeight,
                             const Scene* scene) {
    InputEvent down;
    InputEvent up;
    if (event.type == ScriptEvent::Type::FocusLost) {
        // Nothing comes up: the loss is one event.
        down.type = InputEvent::Type::FocusLost;
        input.queue(down);
        return;
    }
    Vector2 clickAt{};
    if (event.type == ScriptEvent::Type::Click && !clickPoint(scene, event.buttonName, frame, clickAt)) return;
    if (event.type == ScriptEvent::Type::Key) {
        down.type = InputEvent::Type::KeyDown;
        up.type = InputEvent::Type::KeyUp;
        down.key = up.key = event.key;
    } else {
        down.type = InputEvent::Type::TouchDown;
        up.type = InputEvent::Type::TouchUp;
        down.fingerId = up.fingerId = (frame % 2 == 1 ? oddFrameFingers : 0) + tapsThisFrame_++;
        down.position = up.position = event.type == ScriptEvent::Type::Click ? clickAt
                                      : event.atCentre
                                          ? Vector2(static_cast<float>(screenWidth) / 2.0f,
                                                    static_cast<float>(screenHeight) / 2.0f)
                                          : event.position;
    }
    input.queue(down);
    releases_.push_back(up);
}

} // namespace jp

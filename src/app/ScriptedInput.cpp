#include "app/ScriptedInput.h"

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/UiEventSystem.h"

namespace jp {

namespace {

// Room for a busy frame's presses without growing during play.
constexpr size_t reservedPresses = 16;
// Taps of odd frames use fingers from here, so that they never meet the finger of the
// tap before, which is still coming up.
constexpr int oddFrameFingers = 16;
// Drags, which stay down longer, use fingers from here, clear of every tap's.
constexpr int strokeFingers = 32;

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
    strokes_.reserve(reservedPresses);
}

void ScriptedInput::press(const ScriptEvent& event) { pressed_.push_back(event); }

void ScriptedInput::setScript(ReplayScript* script) {
    script_ = script;
    readAhead();
}

void ScriptedInput::readAhead() {
    ahead_ = false;
    while (script_) {
        const ReplayScript::Read read = script_->next(next_, fault_);
        if (read == ReplayScript::Read::End) return;
        if (read == ReplayScript::Read::Event) {
            ahead_ = true;
            return;
        }
        // The file was checked whole before the first frame, so only a change to it since
        // gets here: the line is left out, as the check would have said, and play goes on.
        Log::error("replay: " + fault_);
    }
}

void ScriptedInput::feed(int frame, Input& input, int screenWidth, int screenHeight, const Scene* scene) {
    for (const InputEvent& release : releases_) input.queue(release);
    releases_.clear();
    moveStrokes(frame, input);
    tapsThisFrame_ = 0;

    // Events of frames that were never fed are over and done.
    while (ahead_ && next_.frame < frame) readAhead();
    while (ahead_ && next_.frame == frame) {
        pressNow(next_, frame, input, screenWidth, screenHeight, scene);
        readAhead();
    }
    for (const ScriptEvent& event : pressed_) pressNow(event, frame, input, screenWidth, screenHeight, scene);
    pressed_.clear();
}

void ScriptedInput::moveStrokes(int frame, Input& input) {
    for (const Stroke& stroke : strokes_) {
        const int done = frame - stroke.downFrame;
        InputEvent event;
        event.fingerId = stroke.fingerId;
        if (done >= stroke.frames) {
            event.type = InputEvent::Type::TouchUp;
            event.position = stroke.to;
        } else {
            event.type = InputEvent::Type::TouchMove;
            const float share = static_cast<float>(done) / static_cast<float>(stroke.frames);
            event.position = {stroke.from.x + (stroke.to.x - stroke.from.x) * share,
                              stroke.from.y + (stroke.to.y - stroke.from.y) * share};
        }
        input.queue(event);
    }
    std::erase_if(strokes_, [frame](const Stroke& s) { return frame - s.downFrame >= s.frames; });
}

int ScriptedInput::strokeFinger() const {
    for (int finger = strokeFingers;; ++finger) {
        const auto holds = [finger](const Stroke& s) { return s.fingerId == finger; };
        if (std::none_of(strokes_.begin(), strokes_.end(), holds)) return finger;
    }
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
    if (event.type == ScriptEvent::Type::Drag) {
        down.type = InputEvent::Type::TouchDown;
        down.fingerId = strokeFinger();
        down.position = event.position;
        input.queue(down);
        strokes_.push_back({down.fingerId, frame, event.frames, event.position, event.end});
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

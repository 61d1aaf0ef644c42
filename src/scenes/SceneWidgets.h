#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Colour.h"
#include "platform/pictures/UiTextAlign.h"
#include "platform/base/Vector2.h"

namespace jp {

class AudioClip;
class Button;
class ButtonPressEffect;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;

// The small vocabulary the scene builders lay widgets out with, in reference pixels
// (1080 x 1920, y up). Every call works on objects the caller just made; the results
// are transient references for the same build call.
class SceneWidgets {
public:
    // A sprite or clip by resource path ("ui/button@1x", "sound/sfx/tap_1"); a missing
    // one is warned about with the path and gives nullptr, so the scene still builds.
    static std::shared_ptr<Sprite> sprite(std::string_view path);
    static std::shared_ptr<AudioClip> clip(std::string_view path);

    // A widget pinned at `anchor` of its parent (both anchors and the pivot there),
    // `position` away from it, of `size`.
    static RectTransform& pin(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size);
    // A widget that fills its parent's rect.
    static RectTransform& fill(SceneObject& object);

    // A child widget named `name` under `parent`, pinned as pin() says.
    static SceneObject& child(SceneObject& parent, std::string name, Vector2 anchor, Vector2 position,
                              Vector2 size);
    // A picture on `object` (a widget), tinted `colour`.
    static Image& picture(SceneObject& object, std::string_view spritePath, Colour colour = Colour::white());
    // A bold (or regular) text on `object` (a widget).
    static Text& words(SceneObject& object, std::string_view text, int fontSize, Colour colour,
                       bool bold = true, HorizontalAlign align = HorizontalAlign::Centre);
    // A button: `spritePath` as its face, a "Label" child filling it with `label`, and,
    // when `iconPath` is not empty, an "Icon" child on its left. Bind clicks on the result.
    static Button& button(SceneObject& object, std::string_view spritePath, std::string_view label,
                          int fontSize, Colour labelColour, std::string_view iconPath = {});
    // The pressed look every button of the game has (see ButtonPressEffect): its label
    // and icon sink a little and shrink while it is held.
    static ButtonPressEffect& pressFeedback(Button& button);
    // The keyboard and gamepad focus highlight of a button: a "Focus" child drawn round
    // it, over its face, catching no touches (see ButtonFocus, which shows and hides it).
    static SceneObject& focusRing(Button& button, bool round = false);
};

} // namespace jp

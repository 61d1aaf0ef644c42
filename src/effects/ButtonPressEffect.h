#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class Button;
class Image;
class SceneObject;
class Text;

// A button's pressed look: while it is held its label (and its icon, when it has one)
// sinks by `offset` and shrinks, and it springs back on release. Sliding the finger off
// the button releases it; sliding back on while the finger is still down presses it
// again; lifting the finger anywhere ends the press for good.
//
// States: at rest (pressed and rollOnPress false), pressed (pressed), slid off
// (rollOnPress). Offsets are in the button's local units (reference pixels for a
// widget); the label and icon are found when the scene starts.
class ButtonPressEffect : public Behaviour {
public:
    Ref<SceneObject> textTransform; // the label's object
    Ref<Text> textText;             // the first Text on the object or below it
    Vector2 startPos{};             // the label's resting local position
    Vector2 imgStartPos{};          // the icon's resting local position
    float offset = 0.0f;            // scene data: how far label and icon sink
    int fontSizeShrink = 0;         // scene data: points the label's font loses
    Ref<Image> buttonIcon;          // the second Image below the button, or none
    Ref<SceneObject> iconTransform; // the icon's object
    float imageSizeShrink = 0.0f;   // scene data: taken from each scale component of the icon
    bool pressed = false;
    bool rollOnPress = false;

    // Wires the usual pointer events of `button` to a new effect on its object: down
    // presses, up and sliding off release, sliding back on re-presses. The effect finds
    // its label and icon when the scene starts. Returns the effect for its tuning.
    static ButtonPressEffect& attachTo(Button& button, float offset, int fontSizeShrink, float imageSizeShrink);

    // Finds the label (first Text) and the icon (second Image, the first being the
    // button's own face) on the object and below it.
    void start() override;
    // A slid-off press ends once no finger touches the screen.
    void update() override;

    // Sinks and shrinks the label and icon; nothing while already pressed, so a button
    // sinks at most once and its upPress always brings it back to rest.
    void downPress();
    // Undoes one downPress; nothing when not pressed. Leaves the effect slid off.
    void upPress();
    // Re-presses a slid-off button.
    void rollOn();
    // Brings a label that is not at its resting height back (upPress).
    void resetDisplay();

private:
    // Has the label's font made ready at its resting and pressed sizes.
    void prepareLabel(Text* text) const;
};

} // namespace jp

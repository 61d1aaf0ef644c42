#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameController;
class SceneObject;

// The first thing a new player reads: "Tap to fly" beside the cat, from the first frame
// of a game that shows the tutorial until that game's first tap. It asks the game every
// frame rather than being told, so every way a game starts (the play buttons, Enter, the
// development key "r") and ends shows or hides it alike.
//
// It must update after whatever starts a game or takes its taps in a frame (the screens'
// canvas, the keyboard, the controller): the scene builder creates it last, so the card
// comes and goes in the very frame of the play press and of the first tap.
// Both references are scene data and must be set; `card` is a child of this object.
class TapPrompt : public Behaviour {
public:
    Ref<GameController> gameController;
    Ref<SceneObject> card; // the prompt's widgets, shown and hidden as a whole

    // Hidden until a game asks for it.
    void start() override;
    // Shown exactly while a tutorial game runs without a tap yet.
    void update() override;

    // Whether the prompt is wanted now.
    bool wanted() const;
};

} // namespace jp

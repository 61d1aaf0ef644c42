#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Colour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;
class SceneObject;
class SpriteRenderer;

// The tutorial's guide lines: a horizontal line where the jaw just sent after the cat
// is heading, and a vertical line from there whose height is the distance the jaw still
// has to go. Spawned by GameController at each tutorial tap; it grows and fades in,
// follows the jaw, and once the jaw has arrived fades out and destroys itself.
// The three references are set by the template that builds it.
class TutorialLinesDisplay : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    Ref<SceneObject> horizontalTransform; // the horizontal line, grown from zero width
    Ref<SpriteRenderer> verticalSprite;   // drawn with an adjustable size
    Ref<SpriteRenderer> horizontalSprite;
    Vector2 newVertSize{}; // x fixed at start, y the remaining distance
    bool done = false;     // the jaw has arrived
    float horizTargetWidth = 0.0f;  // the horizontal line's scale in the template
    float horizTargetHeight = 0.0f;
    Vector2 horizScaleTarget{};
    RoutineHandle easeHorizOn;
    RoutineHandle easeAlphaIn;
    RoutineHandle easeAlphaOut; // empty until a fade-out starts
    Colour visible{1, 1, 1, 1};
    Colour transparent{1, 1, 1, 0};
    Vector2 pos{};        // the display's position, taken at start
    Ref<SceneObject> t;   // the display's own object

    // Mirrors the lines downwards when the cat now flies up, makes them transparent
    // and starts the grow and fade-in.
    void start() override;
    // Follows the jaw until it has arrived, then fades out 0.2 s later.
    void update() override;

    // Grows the horizontal line over 0.7 s and fades the vertical one in over 3 s.
    void startAnimation();
    // Fades both lines out over 0.2 s, then destroys the display.
    void fadeOut();
    // After `time` seconds, fades out unless a fade-out has started already.
    Routine killAfterTime(float time);
    // Moves the display left by gameXSpeed. Nothing calls it: the lines stay put.
    void scroll();
};

} // namespace jp

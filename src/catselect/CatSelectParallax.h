#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/base/Vector2.h"

namespace jp {

class CatSelectSceneManager;
class ResolutionCompensation;
class SceneObject;
class SpriteRenderer;
class SpritesArray;

// The three picture layers behind the cat-selection stages. Each layer's x is a linear
// function of the selected cat's index, x = -(pVal x index + xOffset), with a factor per
// layer, so browsing slides them by different amounts and gives depth. The layers are
// placed when the scene starts and eased to their new places at each switch, in step
// with the stages; their heights never change. World units; references are scene data.
class CatSelectParallax : public Behaviour {
public:
    enum class Layer : int { fg = 0, mg = 1, bg = 2 };

    Ref<CatSelectSceneManager> catSelectSceneManager;
    float bg_pVal = 0.0f;
    float bg_xOffset = 0.0f;
    float mg_pVal = 0.0f;
    float mg_xOffset = 0.0f;
    float fg_pVal = 0.0f;
    float fg_xOffset = 0.0f;
    Ref<SpriteRenderer> bg_spriteRenderer;
    Ref<SpritesArray> bg_spritesArray;
    Ref<SceneObject> bg_transform;
    Ref<SpriteRenderer> mg_spriteRenderer;
    Ref<SpritesArray> mg_spritesArray;
    Ref<SceneObject> mg_transform;
    Ref<SpriteRenderer> fg_spriteRenderer;
    Ref<SpritesArray> fg_spritesArray;
    Ref<SceneObject> fg_transform;
    int bg_currentSprite = 0;
    int mg_currentSprite = 0;
    int fg_currentSprite = 0;
    Ref<ResolutionCompensation> rescomp;
    Vector2 screenBoundsInWorld{}; // the screen in world units, taken at start
    int targetInt = 0;  // the cat index the layers are heading for
    int currentInt = 0; // the cat index the layers were last sent to
    Vector2 bg_target{};
    Vector2 mg_target{};
    Vector2 fg_target{};
    RoutineHandle bg_coroutine;
    RoutineHandle mg_coroutine;
    RoutineHandle fg_coroutine;

    // Every layer shows the first sprite of its list (a warning for an empty list) and
    // stands at its place for the manager's starting index.
    void start() override;

    // After each browse step of the manager (its index already changed): +1 forward,
    // -1 back. Eases the layers towards the targets of the new index.
    void onSwitchCat(int dir);

    void setNewTargetPos();
    // Puts each layer straight at its target.
    void setPosition();
    void easeToNewPos();
    void stopEaseCoroutines();
    // Whether the layers may set off for the manager's new index.
    bool canStartParallax(int dir);
    void applyNewSprite(SpriteRenderer* sprr, SpritesArray* spra, Layer layer);
    // The layer's next sprite index, wrapping to 0 at its list's length.
    int incrementSprite(Layer layer);

private:
    Vector2 targetFor(float pVal, float xOffset, const Ref<SceneObject>& layer) const;
    int listLength(Layer layer) const;
    int& currentSprite(Layer layer);
    RoutineHandle easeLayer(const Ref<SceneObject>& layer, Vector2 target);
};

} // namespace jp

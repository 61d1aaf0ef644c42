#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class AnimationClip;
class Animator;
class GameState;
class SceneObject;
class Sprite;
class SpriteRenderer;

// The player cat's frame animation: frames, masks and the fall picture loaded from
// the folders named after the current cat, "player_cat_animations/<catName>/...",
// in the quality setAssetSize("4x"). Each nextFrame() shows the next frame of the
// direction the cat flies in (the index is shared by both directions) with that
// direction's mask and jetpack flame; with no game running it shows the fall picture.
//
// nextFrame is driven by the cat's Animator: build its "fly-up" and "fly-down"
// states from frameEventClip(), whose events call nextFrame at a steady rate.
class ReuseCatAnimation : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    std::string catName; // the folder name in use
    std::vector<std::shared_ptr<Sprite>> upSprites;
    std::shared_ptr<Sprite> upMask;
    std::vector<std::shared_ptr<Sprite>> downSprites; // at least as many as upSprites
    std::shared_ptr<Sprite> downMask;
    std::shared_ptr<Sprite> fallSprite;
    Ref<SpriteRenderer> animRenderer; // draws the frames
    Ref<SpriteRenderer> maskRenderer; // draws the mask
    Ref<Animator> catAnimator;        // the cat's animation controller; not read here
    Ref<SceneObject> upJetpackParent;   // flames shown while flying up
    Ref<SceneObject> downJetpackParent; // flames shown while flying down
    bool l_movingDown = false; // the direction last drawn
    int frameToDraw = 0;       // next frame index

    // changeCat().
    void start() override;

    // Loads the current cat's frames, masks and fall picture, and sets the
    // state's playerHeight (world height of the first upward frame) and
    // playerCollisionOffset (playerHeight x 0.5 x 0.8). Missing art is logged and
    // leaves the affected sprites empty.
    void changeCat();
    // One frame of the animation (see the class comment).
    void nextFrame();
    // Takes the shared direction: its mask and jetpack flame show, the other's hide.
    void switchDirection();
    // nextFrame, then switchDirection.
    void resetAnimation();
    // The first of `masks` whose name is for quality setAssetSize("4x"); nullptr if none.
    static std::shared_ptr<Sprite> findMaskSize(const std::vector<std::shared_ptr<Sprite>>& masks);

    // A looping clip for the cat's Animator that calls target->nextFrame() `frames`
    // times per pass, one every 1 / framesPerSecond seconds, the first on entering the
    // state. The clip holds the Ref, not the behaviour: safe to outlive it.
    static std::shared_ptr<AnimationClip> frameEventClip(std::string name, Ref<ReuseCatAnimation> target,
                                                         int frames, float framesPerSecond);

private:
    // False from creation and after each fall picture until the next switchDirection:
    // a game that starts in the direction last drawn still gets its mask and flames.
    bool directionShown_ = false;
};

} // namespace jp

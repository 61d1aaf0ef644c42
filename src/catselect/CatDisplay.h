#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Animator;
class CatEntry;
class CatSelectSceneManager;
class SkinManager;
class SpriteRenderer;

// One of the two stages of the cat-selection scene: the scenery base, the cat's picture
// and the bone-animated cat model dressed in the cat's skin, with the stage animator's
// states "shop-unlockedidle", "shop-locked-idle" and "cage-unlock". References are
// scene data.
class CatDisplay : public Behaviour {
public:
    Ref<CatSelectSceneManager> catSelectSceneManager;
    bool onScreen = false;          // this stage is the one in view; set by the switches
    Ref<SpriteRenderer> catDisplay; // the cat's picture (catPic, or catLockedPic while locked)
    Ref<SpriteRenderer> baseDisplay; // the stage sprite, one of the manager's sceneryBases
    Ref<Animator> stageAnimator;
    Ref<SkinManager> skinManager; // dresses the model on this stage

    // Dresses the stage for `catToSet`. With `scrolling` (a new cat comes onto the stage)
    // the model takes the cat's skin (named by its catId) and the base its scenery;
    // either way the picture and the idle state follow whether the cat can be played.
    void setCatDisplay(const std::shared_ptr<CatEntry>& catToSet, bool scrolling);
    // Plays "cage-unlock".
    void unlockCatDisplay();
};

} // namespace jp

/*
 * Dresses a stage in two parts: skin and scenery change only when a new cat scrolls in, while
 * picture and idle animation are set on each call with a cat, so a stage can be refreshed without
 * dressing its model again.
 */
#include "catselect/CatDisplay.h"

#include "roster/CatEntry.h"
#include "catselect/CatSelectSceneManager.h"
#include "cats/SkinManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

void CatDisplay::setCatDisplay(const std::shared_ptr<CatEntry>& catToSet, bool scrolling) {
    if (!catToSet) return;
    CatEntry& cat = *catToSet;
    if (scrolling) {
        if (skinManager) skinManager->LoadSkinByString(cat.catId);
        const CatSelectSceneManager* manager = catSelectSceneManager.get();
        SpriteRenderer* base = baseDisplay.get();
        if (manager && base) {
            const auto& bases = manager->sceneryBases;
            // With five bases, 0 to 4 are accepted; any other number logs a warning and leaves the
            // previous base in place.
            if (cat.sceneryNo >= 0 && static_cast<size_t>(cat.sceneryNo) < bases.size()) {
                base->setSprite(bases[static_cast<size_t>(cat.sceneryNo)]);
            } else {
                Log::warning("CatDisplay: " + cat.objectName + " asks for scenery " +
                             std::to_string(cat.sceneryNo) + ", the scene has " + std::to_string(bases.size()));
            }
        }
    }
    const bool playable = cat.isPlayable();
    if (stageAnimator) stageAnimator->play(playable ? "shop-unlockedidle" : "shop-locked-idle");
    if (catDisplay) catDisplay->setSprite(playable ? cat.getCatPic() : cat.getCatLockedPic());
}

void CatDisplay::unlockCatDisplay() {
    if (stageAnimator) stageAnimator->play("cage-unlock");
}

} // namespace jp

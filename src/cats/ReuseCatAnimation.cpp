/*
 * Loads the current cat's art and steps through it, one frame per call. changeCat fills the sprite
 * lists and must run before frames can show; after that the clip from frameEventClip drives
 * nextFrame, which reads the shared game state for whether a game runs and which way the cat
 * flies. One frame index serves both directions and wraps on the upward count, so a turn in
 * mid-cycle carries on at the same position. Mask and flames are touched only on a change of
 * direction or after the fall picture.
 */
#include "cats/ReuseCatAnimation.h"

#include <algorithm>

#include "roster/CatEntry.h"
#include "cats/SpriteQuality.h"
#include "platform/animation/AnimationClip.h"
#include "platform/base/Assert.h"
#include "platform/base/Log.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "state/GameState.h"

namespace jp {

namespace {

// A frame folder holds every quality variant the build made of each frame
// ("0@1x", "0@4x", ...): only the ones for `quality` are frames of this animation.
std::vector<std::shared_ptr<Sprite>> framesFor(const std::string& folder, const std::string& quality) {
    std::vector<std::shared_ptr<Sprite>> frames = Resources::loadAll<Sprite>(
        folder, [&](std::string_view stem) { return SpriteQuality::isForQuality(std::string(stem), quality); });
    if (frames.empty()) Log::error("ReuseCatAnimation: no " + quality + " frames in " + folder);
    return frames;
}

std::shared_ptr<Sprite> singleFor(const std::string& folder) {
    // Only the wanted variant is decoded; findMaskSize still makes the choice.
    const std::string quality = SpriteQuality::setAssetSize("4x");
    std::shared_ptr<Sprite> found = ReuseCatAnimation::findMaskSize(Resources::loadAll<Sprite>(
        folder, [&](std::string_view stem) { return SpriteQuality::isForQuality(std::string(stem), quality); }));
    if (!found) Log::warning("ReuseCatAnimation: no " + SpriteQuality::setAssetSize("4x") + " picture in " + folder);
    return found;
}

// An unset or destroyed object is skipped, so a cat without flames still animates.
void showObject(const Ref<SceneObject>& object, bool show) {
    if (SceneObject* o = object.get()) o->setActive(show);
}

} // namespace

void ReuseCatAnimation::start() { changeCat(); }

void ReuseCatAnimation::changeCat() {
    // Returning here keeps the art and sizes of the cat loaded before.
    if (!state->currentCat) {
        Log::error("ReuseCatAnimation: there is no current cat to animate");
        return;
    }
    catName = state->currentCat->catName;

    const std::string quality = SpriteQuality::setAssetSize("4x");
    const std::string folder = "player_cat_animations/" + catName;
    upSprites = framesFor(folder + "/cat_up/" + quality, quality);
    upMask = singleFor(folder + "/cat_up/mask");
    downSprites = framesFor(folder + "/cat_down/" + quality, quality);
    downMask = singleFor(folder + "/cat_down/mask");
    fallSprite = singleFor(folder + "/cat_fall");

    // Only a shorter downward list matters, because the index wraps on the upward count: with 6 up
    // and 4 down, indexes 4 and 5 draw nothing. Extra downward frames would never be reached.
    if (downSprites.size() < upSprites.size()) {
        Log::error("ReuseCatAnimation: " + folder + "/cat_down has fewer frames than cat_up; the missing ones show nothing");
    }
    // A cat with fewer frames than the last one must not start past its end.
    if (frameToDraw >= static_cast<int>(upSprites.size())) frameToDraw = 0;

    // Without an upward frame there is nothing to measure, so the state keeps its previous height
    // and offset.
    if (upSprites.empty()) return;
    state->playerHeight = upSprites.front()->size().y;
    // Half the height, reduced to 80 percent: a height of 2.0 gives an offset of 0.8.
    state->playerCollisionOffset = state->playerHeight * 0.5f * 0.8f;
}

void ReuseCatAnimation::nextFrame() {
    if (!state->gameOn) {
        if (SpriteRenderer* r = animRenderer.get()) r->setSprite(fallSprite);
        showObject(upJetpackParent, false);
        showObject(downJetpackParent, false);
        if (SpriteRenderer* m = maskRenderer.get()) m->setSprite(nullptr);
        // Mask and flames were just cleared, so the next running frame has to set them again even
        // if the direction is unchanged.
        directionShown_ = false;
        return;
    }

    if (state->movingDown != l_movingDown || !directionShown_) switchDirection();

    const auto& frames = state->movingDown ? downSprites : upSprites;
    if (SpriteRenderer* r = animRenderer.get()) {
        const auto index = static_cast<size_t>(frameToDraw);
        // The bounds check covers a downward list shorter than the upward one, and both lists
        // being empty.
        r->setSprite(index < frames.size() ? frames[index] : nullptr);
    }

    ++frameToDraw;
    // With 3 upward frames the index runs 0, 1, 2, 0; with none it returns to 0 on each call.
    if (frameToDraw >= static_cast<int>(upSprites.size())) frameToDraw = 0;
}

void ReuseCatAnimation::switchDirection() {
    l_movingDown = state->movingDown;
    directionShown_ = true;
    if (SpriteRenderer* m = maskRenderer.get()) m->setSprite(l_movingDown ? downMask : upMask);
    showObject(downJetpackParent, l_movingDown);
    showObject(upJetpackParent, !l_movingDown);
}

void ReuseCatAnimation::resetAnimation() {
    nextFrame();
    switchDirection();
}

std::shared_ptr<Sprite> ReuseCatAnimation::findMaskSize(const std::vector<std::shared_ptr<Sprite>>& masks) {
    const std::string quality = SpriteQuality::setAssetSize("4x");
    for (const auto& mask : masks) {
        if (mask && SpriteQuality::isForQuality(mask->name(), quality)) return mask;
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> ReuseCatAnimation::frameEventClip(std::string name, Ref<ReuseCatAnimation> target,
                                                                 int frames, float framesPerSecond) {
    JP_ASSERT(frames > 0 && framesPerSecond > 0.0f, "frameEventClip needs at least one frame and a positive rate");
    // 6 frames at 12 per second make a clip of 0.5 s with events at 0, 1/12 and so on up to 5/12
    // s. The last event falls one interval before the end, so the spacing stays even across the
    // loop.
    auto clip = std::make_shared<AnimationClip>(std::move(name), static_cast<float>(frames) / framesPerSecond, true);
    for (int i = 0; i < frames; ++i) {
        clip->addEvent(static_cast<float>(i) / framesPerSecond, [target] {
            if (ReuseCatAnimation* animation = target.get()) animation->nextFrame();
        });
    }
    return clip;
}

} // namespace jp

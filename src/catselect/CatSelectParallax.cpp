/*
 * Slides three background layers sideways as the selected cat changes. start gives each layer its
 * first sprite and places the layers without movement; after that the scene manager calls
 * onSwitchCat once its index has changed, which works out new targets, stops the running eases and
 * starts one per layer. targetInt holds the index aimed at and currentInt the one last accepted,
 * which canStartParallax judges at the ends of the roster.
 */
#include "catselect/CatSelectParallax.h"

#include <string>

#include "catselect/CatSelectSceneManager.h"
#include "cats/SpritesArray.h"
#include "core/ResolutionCompensation.h"
#include "easing/Easing.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/scene/Time.h"

namespace jp {

namespace {

void placeAt(SceneObject& layer, Vector2 p) { layer.transform().setPosition({p.x, p.y, 0.0f}); }

} // namespace

void CatSelectParallax::start() {
    // Starts one before the first sprite, because applyNewSprite advances before it shows: with 3
    // sprites the index goes from 2 to 3 and wraps to 0. An empty list goes from -1 to 0 and is
    // caught before it is indexed.
    bg_currentSprite = listLength(Layer::bg) - 1;
    mg_currentSprite = listLength(Layer::mg) - 1;
    fg_currentSprite = listLength(Layer::fg) - 1;
    applyNewSprite(bg_spriteRenderer.get(), bg_spritesArray.get(), Layer::bg);
    applyNewSprite(mg_spriteRenderer.get(), mg_spritesArray.get(), Layer::mg);
    applyNewSprite(fg_spriteRenderer.get(), fg_spritesArray.get(), Layer::fg);

    // The layer objects must be known before setPosition below, which skips a layer without one.
    if (bg_spriteRenderer) bg_transform = bg_spriteRenderer->sceneObject();
    if (mg_spriteRenderer) mg_transform = mg_spriteRenderer->sceneObject();
    if (fg_spriteRenderer) fg_transform = fg_spriteRenderer->sceneObject();
    if (const ResolutionCompensation* fitting = rescomp.get()) {
        const Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        screenBoundsInWorld = {pixels.x / fitting->WorldToPixelAmount.x, pixels.y / fitting->WorldToPixelAmount.y};
    }
    // The scene opens on the chosen cat: the layers stand where that cat's would, or the
    // first switch would slide them from the first cat's places.
    if (const CatSelectSceneManager* manager = catSelectSceneManager.get()) targetInt = manager->c;
    currentInt = targetInt;
    setPosition();
}

void CatSelectParallax::onSwitchCat(int dir) {
    const CatSelectSceneManager* manager = catSelectSceneManager.get();
    if (!manager) return;
    targetInt = manager->c;
    if (!canStartParallax(dir)) {
        stopEaseCoroutines();
        return;
    }
    setNewTargetPos();
    // The old eases are stopped before easeToNewPos overwrites their handles; otherwise they could
    // not be stopped later and would pull the same layers towards the old targets.
    stopEaseCoroutines();
    easeToNewPos();
    currentInt = targetInt;
}

// With pVal 2, xOffset 1 and index 3, x is -(2 * 3 + 1) = -7, so a higher index moves a layer left
// when pVal is positive. The height is the layer's own, or 0 without a layer.
Vector2 CatSelectParallax::targetFor(float pVal, float xOffset, const Ref<SceneObject>& layer) const {
    const float y = layer ? layer->transform().position().y : 0.0f;
    return {-(pVal * static_cast<float>(targetInt) + xOffset), y};
}

void CatSelectParallax::setNewTargetPos() {
    bg_target = targetFor(bg_pVal, bg_xOffset, bg_transform);
    mg_target = targetFor(mg_pVal, mg_xOffset, mg_transform);
    fg_target = targetFor(fg_pVal, fg_xOffset, fg_transform);
}

void CatSelectParallax::setPosition() {
    setNewTargetPos();
    if (SceneObject* layer = bg_transform.get()) placeAt(*layer, bg_target);
    if (SceneObject* layer = mg_transform.get()) placeAt(*layer, mg_target);
    if (SceneObject* layer = fg_transform.get()) placeAt(*layer, fg_target);
}

// Starts from where the layer stands now, so a slide cut short continues without a jump. The
// duration is read at the call, after the manager has adjusted scrolltime for this switch, so
// layers and stages move for equally long.
RoutineHandle CatSelectParallax::easeLayer(const Ref<SceneObject>& layer, Vector2 target) {
    if (!layer) return {};
    const Vector3 at = layer->transform().position();
    const float seconds = catSelectSceneManager ? catSelectSceneManager->scrolltime : 0.0f;
    const Ref<CatSelectParallax> self(*this);
    return Easing::EaseVector(
        Vector2{at.x, at.y}, target, seconds, Ease::CubicIn,
        [layer](Vector2 p) {
            if (SceneObject* o = layer.get()) placeAt(*o, p);
        },
        [self] {
            if (self) self->currentInt = self->targetInt;
        });
}

void CatSelectParallax::easeToNewPos() {
    bg_coroutine = easeLayer(bg_transform, bg_target);
    mg_coroutine = easeLayer(mg_transform, mg_target);
    fg_coroutine = easeLayer(fg_transform, fg_target);
}

void CatSelectParallax::stopEaseCoroutines() {
    if (!bg_coroutine) return;
    Easing::Stop(bg_coroutine);
    Easing::Stop(mg_coroutine);
    Easing::Stop(fg_coroutine);
}

// Runs before onSwitchCat updates currentInt, which is therefore still the index being left. In a
// roster of 5, stepping forward onto index 4 is allowed from 3 and held back from 1.
bool CatSelectParallax::canStartParallax(int dir) {
    const CatSelectSceneManager* manager = catSelectSceneManager.get();
    const int n = manager ? static_cast<int>(manager->catEntries.size()) : 0;
    const int c = manager ? manager->c : 0;
    Log::info("parallax: direction " + std::to_string(dir) + ", target " + std::to_string(targetInt));
    if (dir > 0 && currentInt == 0) {
        Log::info("parallax: leaving the first cat");
        return true;
    }
    if (dir < 0 && currentInt == n - 1) {
        Log::info("parallax: leaving the last cat");
        return true;
    }
    if (dir < 0 && c == 0 && currentInt != 1) {
        Log::info("parallax: held back from the first cat");
        return false;
    }
    if (dir > 0 && c == n - 1 && currentInt != n - 2) {
        Log::info("parallax: held back from the last cat");
        return false;
    }
    Log::info("parallax: one step");
    return true;
}

int CatSelectParallax::listLength(Layer layer) const {
    const Ref<SpritesArray>& array =
        layer == Layer::bg ? bg_spritesArray : layer == Layer::mg ? mg_spritesArray : fg_spritesArray;
    return array ? static_cast<int>(array->sprites.size()) : 0;
}

int& CatSelectParallax::currentSprite(Layer layer) {
    return layer == Layer::bg ? bg_currentSprite : layer == Layer::mg ? mg_currentSprite : fg_currentSprite;
}

int CatSelectParallax::incrementSprite(Layer layer) {
    int& index = currentSprite(layer);
    ++index;
    if (index >= listLength(layer)) index = 0;
    return index;
}

// The index advances even when the renderer or the list is missing.
void CatSelectParallax::applyNewSprite(SpriteRenderer* sprr, SpritesArray* spra, Layer layer) {
    const int index = incrementSprite(layer);
    if (!sprr || !spra) return;
    if (spra->sprites.empty()) {
        Log::warning("CatSelectParallax: the layer " + sprr->sceneObject().name() + " has no sprites");
        return;
    }
    sprr->setSprite(spra->sprites[static_cast<size_t>(index)]);
}

} // namespace jp

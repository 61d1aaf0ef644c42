/*
 * Moves three sprite layers sideways while a game runs and sends each back to the right once it
 * has passed the left limit. start fills a renderer, an object and a sprite list per layer, and
 * updateSprites places them; update then scrolls first and tests the edges after, handing a layer
 * that is past the limit to updateSprites again. GameState supplies speed and screen extent, so
 * state must be set and its camera size measured before start runs.
 */
#include "effects/BackgroundParallax.h"

#include "cats/SpriteQuality.h"
#include "cats/SpritesArray.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/base/Vector3.h"
#include "state/GameState.h"

namespace jp {

namespace {

// Fills one layer's references. An object without a SpritesArray leaves the list untouched, so at
// start it stays empty and updateSprites warns about it.
void takeLayer(BackgroundParallax& parallax, SceneObject& object, Ref<SpriteRenderer>& sprr, Ref<SceneObject>& t,
               std::vector<std::shared_ptr<Sprite>>& sprites) {
    sprr = object.getComponent<SpriteRenderer>();
    t = object;
    if (SpritesArray* holder = object.getComponent<SpritesArray>()) {
        sprites = holder->sprites;
        holder->backgroundParallax = parallax;
    }
    SpriteQuality::SetQualityBatch("background", sprites);
}

float halfWidth(const SpriteRenderer& sprr) { return sprr.bounds().extents.x; }

} // namespace

void BackgroundParallax::start() {
    // Inactive layers count too: a layer switched off by the scene is still its layer.
    for (SpriteRenderer* renderer : sceneObject().getComponentsInChildren<SpriteRenderer>(true)) {
        SceneObject& object = renderer->sceneObject();
        // The search goes by renderer, so a layer object without a SpriteRenderer is not found; of
        // two with the same name the later one wins.
        if (object.name() == "background") takeLayer(*this, object, bgSpr, bgTr, bgSprites);
        if (object.name() == "midground") takeLayer(*this, object, mgSpr, mgTr, mgSprites);
        if (object.name() == "foreground") takeLayer(*this, object, fgSpr, fgTr, fgSprites);
    }
    if (bgSpr && bgTr) updateSprites(*bgSpr, bgSprites, *bgTr);
    firstSet = true;
    if (mgSpr && mgTr) updateSprites(*mgSpr, mgSprites, *mgTr);
    // updateSprites clears this itself only after placing a layer; with the midground missing or
    // without sprites it would still be true and centre the foreground instead.
    firstSet = false;
    if (fgSpr && fgTr) updateSprites(*fgSpr, fgSprites, *fgTr);
    startRoutine(getScreenWidth());
}

void BackgroundParallax::update() {
    if (!state->gameOn) return;
    ScrollParallax();
    CheckOffscreen();
}

void BackgroundParallax::updateSprites(SpriteRenderer& sprr, const std::vector<std::shared_ptr<Sprite>>& spra,
                                       SceneObject& t) {
    if (spra.empty()) {
        Log::warning("BackgroundParallax: the layer " + t.name() + " has no sprites");
        return;
    }
    rnd = Random::range(0, static_cast<int>(spra.size()));
    sprr.setSprite(spra[static_cast<size_t>(rnd)]);
    // Measured after setSprite, since the new sprite may differ in size. With cameraWidth 5 and a
    // sprite 20 wide, x becomes 15, so the left edge sits at 5.
    const Vector3 size = sprr.bounds().size();
    resetPos.x = state->cameraWidth + size.x * 0.5f;
    resetPos.y = t.name() != "background" ? state->cameraHeight - size.y * 0.5f : t.transform().position().y;
    t.transform().setPosition({resetPos.x, resetPos.y, 0.0f});
    if (firstSet) {
        firstSet = false;
        resetPos.x = 0.0f;
        t.transform().setPosition({0.0f, resetPos.y, 0.0f});
    }
}

void BackgroundParallax::scroll(SceneObject* layer, float amount) {
    if (!layer) return;
    const Vector3 at = layer->transform().position();
    scrollTo = {at.x - amount * state->gameXSpeed, at.y};
    layer->transform().setPosition({scrollTo.x, scrollTo.y, 0.0f});
}

void BackgroundParallax::ScrollParallax() {
    scroll(bgTr.get(), bgScrollAmount);
    scroll(mgTr.get(), mgScrollAmount);
    scroll(fgTr.get(), fgScrollAmount);
}

void BackgroundParallax::replaceIfOffscreen(const Ref<SpriteRenderer>& sprr,
                                            const std::vector<std::shared_ptr<Sprite>>& spra,
                                            const Ref<SceneObject>& t) {
    SpriteRenderer* renderer = sprr.get();
    SceneObject* layer = t.get();
    // A layer without sprites was warned about at start and is never re-placed.
    if (!renderer || !layer || spra.empty()) return;
    // With the limit at -5 and a half width of 10, a layer is re-placed once its centre is below
    // -15.
    if (offScreen.x > layer->transform().position().x + halfWidth(*renderer)) updateSprites(*renderer, spra, *layer);
}

void BackgroundParallax::CheckOffscreen() {
    replaceIfOffscreen(bgSpr, bgSprites, bgTr);
    replaceIfOffscreen(mgSpr, mgSprites, mgTr);
    replaceIfOffscreen(fgSpr, fgSprites, fgTr);
}

Routine BackgroundParallax::getScreenWidth() {
    co_await waitSeconds(1.0f);
    offScreen.x = -state->cameraWidth;
}

} // namespace jp

#include "scenes/GameSceneBuilder.h"

#include "core/GameController.h"
#include "effects/BiteFeedback.h"
#include "effects/ScreenFlash.h"
#include "effects/ScreenShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/base/Ref.h"
#include "platform/scene/SceneObject.h"
#include "player/FuelMeter.h"
#include "player/LowFuelWarning.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// A few chips of tooth off the jaw that bit, falling away.
Template teethChips() {
    GameSceneBuilder::BurstLook look;
    look.spritePath = "particles/tooth_chip@1x";
    look.count = 7;
    look.speed = {2.5f, 5.0f};
    look.lifetime = {0.6f, 1.0f};
    look.size = {0.16f, 0.28f};
    look.gravity = {0.0f, -12.0f};
    return GameSceneBuilder::burst("Teeth Chips", look);
}

ScreenFlash& flashCanvas() {
    SceneObject& object = SceneObject::create("Bite Flash");
    // Over the world and the gauge, under the counters and the screens.
    object.addComponent<Canvas>().setSortingOrder(8);
    SceneWidgets::fill(object);
    SceneObject& wash = SceneObject::create("Bite Flash Wash", &object);
    // Beyond the reference rect: on a wider game area the canvas is centred in it.
    SceneWidgets::fill(wash).setSizeDelta({1200.0f, 400.0f});
    // No picture: a plain wash of the flash's colour.
    Image& image = wash.addComponent<Image>();
    image.setRaycastTarget(false);
    ScreenFlash& flash = object.addComponent<ScreenFlash>();
    flash.image = image;
    return flash;
}

} // namespace

void GameSceneBuilder::feel(SceneObject& camera, GameController& game) {
    ScreenShake& shake = camera.addComponent<ScreenShake>();
    ScreenFlash& flash = flashCanvas();
    // The game spawns its collision burst at a bite and nowhere else: the bite's jolt,
    // flash and chips come with it.
    const Template burst = game.collisionParticles;
    const Template chips = teethChips();
    const Ref<ScreenShake> shaker(shake);
    const Ref<ScreenFlash> washer(flash);
    PlayerProfileData* profile = game.profile;
    game.collisionParticles = [burst, chips, shaker, washer, profile](SceneObject* parent) -> SceneObject& {
        SceneObject& made = burst(parent);
        BiteFeedback& feedback = made.addComponent<BiteFeedback>();
        feedback.profile = profile;
        feedback.screenShake = shaker;
        feedback.screenFlash = washer;
        feedback.teethChips = chips;
        return made;
    };

    if (FuelMeter* meter = game.fuelMeter.get()) {
        SceneObject& object = SceneObject::create("Low Fuel Warning", &meter->sceneObject());
        AudioSource& beep = object.addComponent<AudioSource>();
        beep.setClip(SceneWidgets::clip("sound/sfx/low_fuel"));
        beep.setVolume(0.6f);
        LowFuelWarning& warning = object.addComponent<LowFuelWarning>();
        warning.state = game.state;
        warning.profile = game.profile;
        warning.fuelMeter = *meter;
        warning.warningSound = beep;
    }
}

} // namespace jp

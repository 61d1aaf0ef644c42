#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Camera;
class ResolutionCompensation;
class SceneObject;
class Text;
class Translations;
class uiParticleSpawner;

// The game-over panel's account of the game just ended: its score, coins and gems, and
// on a new best the banner that says so. It sits on the panel. Its widgets are made
// (through makeWidgets) when the first game over is shown: the objects of the first
// game are the ones they were before the panel told any of it.
class GameOverSummary : public Behaviour {
public:
    static constexpr float bannerPopSeconds = 0.35f;
    static constexpr float bannerPopScale = 1.35f;

    // Scene data: makes the widgets below on the panel, the scene builder's own outline of
    // them, which the summary runs rather than knows.
    std::function<void(GameOverSummary&)> makeWidgets;
    // Scene data for the banner's burst, a world burst placed through the camera.
    Ref<Camera> cam;
    Ref<ResolutionCompensation> fitting;
    const Translations* translations = nullptr; // scene data: the score's words
    // Made with the widgets.
    Ref<Text> scoreText; // "Score 16"
    Ref<Text> coinsText; // the game's coins
    Ref<Text> gemsText;  // the game's gems
    Ref<SceneObject> newBestBanner;   // "New best!", shown only for a new best
    Ref<uiParticleSpawner> bestBurst; // the banner's burst

    // Writes the game's figures and takes down the banner of an earlier game.
    void show(int64_t score, int64_t coins, int64_t gems);
    // Puts the banner up. `gently` (reduced motion): the banner alone, standing still;
    // otherwise it pops in with a burst of sparks.
    void celebrate(bool gently);
};

} // namespace jp

#pragma once

namespace jp {

class Animator;
class Hud;
class PlayerProfileData;
class SceneObject;
class Text;

// The currency counters every scene's HUD shows along the top of the screen: coins and
// gems on the left, inf on the right, each a pill with its icon and its number. In this
// order below the HUD object, so the main scene's controller finds the three texts.
class SceneHud {
public:
    struct Counters {
        Text& coins;
        Text& gems;
        Text& inf;
        SceneObject& coinIcon; // where the coin bursts start
        SceneObject& gemIcon;
    };

    // A "Counters" widget filling `hud` (an object with a Canvas), whatever the game
    // area's shape (see GameAreaFill), with the "Coin Counter", "Gem Counter" and "Inf
    // Counter" pills; their texts are "<name> Count", their icons "<name> Icon".
    static Counters counters(SceneObject& hud);

    // The HUD animator of the scenes beside the main one: the state "HudShop" (every
    // counter shown, fading in) on the trigger "toShop", which those scenes fire when
    // they start. `hud` is the animator on the object given to counters().
    static void addShopStates(Animator& hud);

    // The whole HUD of the scenes beside the main one: a "HUD" object with its canvas
    // over the scene, the counters, and the Hud behaviour in its shop layout.
    static Hud& shopHud(PlayerProfileData& profile);
};

} // namespace jp

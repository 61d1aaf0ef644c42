#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;
class SceneObject;
class Sprite;
class SpriteRenderer;

// The three decorative layers behind the jaws of the main scene. While a game runs each
// drifts left by its own fraction of the game's horizontal speed; once a layer has
// drifted fully past the left limit it comes back just beyond the right edge of the
// screen showing a random sprite of its list. Between games the layers stand still.
//
// The layers are the objects named "background", "midground" and "foreground" on this
// object or below it, each with a SpriteRenderer and a SpritesArray holding its sprites
// (of the folder "background"). The midground and foreground hang from the top edge of
// the screen; the background keeps the height the scene gave it.
//
// Reads GameController's screen extent at start: create it after the GameController,
// whose start measures the screen.
class BackgroundParallax : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // Scene data: the fraction of the game's horizontal speed each layer moves by. 0
    // keeps a layer still; a negative one makes it drift right (and never re-placed).
    float bgScrollAmount = 0.0f;
    float mgScrollAmount = 0.0f;
    float fgScrollAmount = 0.0f;
    // Found at start from the layer objects.
    Ref<SpriteRenderer> bgSpr;
    Ref<SpriteRenderer> mgSpr;
    Ref<SpriteRenderer> fgSpr;
    Ref<SceneObject> fgTr;
    Ref<SceneObject> mgTr;
    Ref<SceneObject> bgTr;
    Vector2 scrollTo{}; // scratch: the layer being moved
    std::vector<std::shared_ptr<Sprite>> bgSprites;
    std::vector<std::shared_ptr<Sprite>> mgSprites;
    std::vector<std::shared_ptr<Sprite>> fgSprites;
    // x: the left limit a layer's right edge must pass to be re-placed; 0 for the first
    // second after start, then -cameraWidth.
    Vector2 offScreen{};
    Vector2 resetPos{}; // the position last given to a re-placed layer
    bool firstSet = false; // true only while the midground is placed at start
    int rnd = 0;           // the last random sprite index

    // Finds the layers, loads their sprites in the current quality, places them (the
    // midground in the middle, the others just beyond the right edge) and starts
    // getScreenWidth.
    void start() override;
    // While a game runs: ScrollParallax, then CheckOffscreen.
    void update() override;

    // Shows a random sprite of `spra` in `sprr` and puts `t` with its left edge on the
    // screen's right edge. An empty list warns and leaves the layer as it is.
    void updateSprites(SpriteRenderer& sprr, const std::vector<std::shared_ptr<Sprite>>& spra, SceneObject& t);
    // Each layer moves left by its scroll amount x gameXSpeed (the frame's distance).
    void ScrollParallax();
    // Re-places each layer whose right edge is left of offScreen.x.
    void CheckOffscreen();
    // Waits one second, then sets the left limit to the screen's left edge.
    Routine getScreenWidth();

private:
    void scroll(SceneObject* layer, float amount);
    void replaceIfOffscreen(const Ref<SpriteRenderer>& sprr, const std::vector<std::shared_ptr<Sprite>>& spra,
                            const Ref<SceneObject>& t);
};

} // namespace jp

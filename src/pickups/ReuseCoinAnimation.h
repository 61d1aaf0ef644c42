#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Sprite;
class SpriteRenderer;

// Shows a pickup's spin frames one after another: the looping spin clip of the
// pickup's animator calls nextFrame() at each of its events. The frames are the "@1x"
// sprites of the resource folder "coins/<coinName>/1x", in the folder's order.
class ReuseCoinAnimation : public Behaviour {
public:
    // Authoring data: the coin animation name ("coin_money", "coin_gem", ...).
    std::string coinName;
    // Loaded at start; shared with Resources' cache.
    std::vector<std::shared_ptr<Sprite>> sprites;
    Ref<SpriteRenderer> sprRenderer;
    int frameToDraw = 0; // the next frame
    bool hasStarted = false;

    // Loads the frames (a folder without any logs a warning: the pickup keeps its sprite).
    void start() override;
    // Shows the next frame, wrapping after the last; nothing before start.
    void nextFrame();
};

} // namespace jp

#pragma once

#include "platform/adverts/AdService.h"
#include "platform/scene/Behaviour.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/base/Ref.h"

namespace jp {

class Button;
class Image;
class Text;

// The screen of one house advert: a full-screen canvas over everything (it takes every
// touch), the card with its picture and tip, a countdown and a close button. It ends
// the advert exactly once: Finished when the countdown runs out, Skipped on the close
// button, Esc or the pad's east button, and Skipped when its object goes away before
// either (a scene load).
class HouseAdvertOverlay : public Behaviour {
public:
    static constexpr int canvasOrder = 1000;

    // Where the result goes; the service clears it when it ends first.
    HouseAdService* service = nullptr;
    float endsAt = 0.0f; // game time (Time::time()) at which the advert has been watched
    Ref<Text> countdownText;
    Ref<Image> countdownFill;

    // Builds the overlay in the current scene for `card`, counting down to `endsAt`.
    static Ref<HouseAdvertOverlay> open(HouseAdService& service, const HouseAdService::Card& card, float endsAt);

    void update() override;
    void onDestroy() override;
    // Ends the advert with `result` and removes the overlay.
    void close(ShowResult result);

private:
    void showRemaining(float seconds);

    float length_ = 0.0f;
    int shownSeconds_ = -1;
    std::string countdownLine_; // the countdown's words, remade once a second
};

} // namespace jp
